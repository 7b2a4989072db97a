#include "results/ui/ResultsForm.h"

#include "calc/ResultSet.h"
#include "common/CommandGuard.h"
#include "common/DisplayFont.h"
#include "common/MiniHelpSink.h"
#include "common/Twips.h"
#include "common/ui/MiniHelpWatcher.h"
#include "common/ui/TwipsGeometry.h"
#include "common/ui/WindowManagerHints.h"
#include "results/CompositionPlacement.h"
#include "results/CompositionTable.h"
#include "results/FigureFile.h"
#include "results/GraphPicture.h"
#include "results/MixtureComposition.h"
#include "results/NumberTable.h"
#include "results/ResultsPlacement.h"
#include "results/ui/CandidateListForm.h"
#include "results/ui/ClassicFrame.h"
#include "results/ui/CompositionForm.h"
#include "results/ui/FigureMenu.h"
#include "results/ui/PictureArea.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

namespace {

// Client area of the window, twips.
const QSizeF ClientSize(4815, 6120);

constexpr int PrintTimerInterval = 2000;  // ms

const char* const PlotModeNames[3] = {"PlotMode0", "PlotMode1", "PlotMode2"};

QFont captionFont()
{
    return DisplayFont(9.75);
}

}  // namespace

ResultsForm::ResultsForm(const ResultSet& results, Prompter* prompter)
    // A title and a close box, no minimise or maximise; kept out of the task bar.
    // Qt::Window, not a dialog or tool type, which the window system would bind to another window.
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      results_(results),
      ownPrompter_(this),
      prompter_(prompter ? *prompter : ownPrompter_)
{
    setObjectName(QStringLiteral("ResultsForm"));
    SetWindowFrame(this, WindowFrame::Results);
    setWindowTitle(ResultsTitle);
    setFont(captionFont());
    setModal(false);
    FixSizeInTwips(this, ClientSize);

    graphArea_ = new PictureArea(false, this);
    graphArea_->setObjectName(QStringLiteral("GraphArea"));
    PlaceInTwips(graphArea_, 180, 60, 4500, 3250);

    numberArea_ = new PictureArea(true, this);
    numberArea_->setObjectName(QStringLiteral("NumberArea"));
    PlaceInTwips(numberArea_, 180, 3420, 4500, 2000);

    plotModeFrame_ = new QGroupBox(QStringLiteral("ﾌﾟﾛｯﾄ ﾓｰﾄﾞ"), this);
    plotModeFrame_->setObjectName(QStringLiteral("PlotModeFrame"));
    PlaceInTwips(plotModeFrame_, 60, 5460, 1935, 555);
    ApplyClassicFrameLook(plotModeFrame_);
    plotModeGroup_ = new QButtonGroup(this);
    const QString plotCaptions[3] = {QStringLiteral("dG"), QStringLiteral("Kp"), QStringLiteral("CV")};
    for (int i = 0; i < 3; ++i) {
        plotMode_[i] = new QRadioButton(plotCaptions[i], plotModeFrame_);
        plotMode_[i]->setObjectName(QString::fromLatin1(PlotModeNames[i]));
        plotMode_[i]->setFont(captionFont());  // the frame's style sheet stops the font passing down
        PlaceInTwips(plotMode_[i], 60 + 600 * i, 240, 615, 255);
        plotModeGroup_->addButton(plotMode_[i], i);
    }
    plotMode_[0]->setChecked(true);

    printButton_ = new QPushButton(QStringLiteral("印刷(&P)"), this);
    printButton_->setObjectName(QStringLiteral("PrintButton"));
    PlaceInTwips(printButton_, 2100, 5580, 795, 435);

    copyButton_ = new QPushButton(QStringLiteral("ｺﾋﾟｰ(&C)"), this);
    copyButton_->setObjectName(QStringLiteral("CopyButton"));
    PlaceInTwips(copyButton_, 2940, 5580, 855, 435);

    exitButton_ = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    exitButton_->setObjectName(QStringLiteral("ExitButton"));
    PlaceInTwips(exitButton_, 3840, 5580, 915, 435);
    exitButton_->setDefault(true);

    printTimer_ = new QTimer(this);
    printTimer_->setObjectName(QStringLiteral("PrintTimer"));
    printTimer_->setInterval(PrintTimerInterval);

    composition_ = new CompositionForm();
    connect(composition_, &CompositionForm::CloseRequested, this, &ResultsForm::CloseComposition);
    connect(composition_, &CompositionForm::ChoicesChanged, this, &ResultsForm::compositionChoicesChanged);
    connect(composition_, &CompositionForm::ExcludeRequested, this, &ResultsForm::OpenCandidateList);
    buildGraphMenu();

    watchPointer();

    connect(plotModeGroup_, &QButtonGroup::idClicked, this, &ResultsForm::PlotMode_clicked);
    connect(exitButton_, &QPushButton::clicked, this, &ResultsForm::ExitButton_clicked);
    connect(numberArea_, &PictureArea::MousePressed, this, &ResultsForm::NumberArea_MousePressed);
    connect(printTimer_, &QTimer::timeout, this, &ResultsForm::PrintTimer_timeout);
}

ResultsForm::~ResultsForm()
{
    delete composition_;
}

// The graph's menu: the pictures and the composition. The number table has none: a press of any
// button on it switches a unit.
void ResultsForm::buildGraphMenu()
{
    const FigureMenu menu = AddFigureMenu(this, graphArea_, [this](QPoint at) { ShowGraphMenu(at); });
    graphMenu_ = menu.Menu;
    graphMenu_->setObjectName(QStringLiteral("GraphMenu"));
    copyFigureAction_ = menu.CopyFigure;
    saveFigureAction_ = menu.SaveFigure;
    graphMenu_->addSeparator();
    compositionAction_ = graphMenu_->addAction(QStringLiteral("平衡組成の表示..."));
    compositionAction_->setObjectName(QStringLiteral("CompositionItem"));
    connect(copyFigureAction_, &QAction::triggered, this, &ResultsForm::CopyFigure);
    connect(compositionAction_, &QAction::triggered, this, &ResultsForm::OpenComposition);
}

void ResultsForm::ShowGraphMenu(QPoint at)
{
    graphMenu_->popup(graphArea_->mapToGlobal(at));
}

void ResultsForm::CopyFigure()
{
    GuardCommand(&prompter_, [&] {
        const QImage image = FigureImage(ComposeFigure(ShownGraphFigure(results_, state_)), ClipboardPictureDpi);
        if (image.isNull())
            return;
        // The clipboard reports no failure; one another program holds keeps what it had. The
        // copy is told as the report's is: nothing on the screen shows it otherwise.
        QGuiApplication::clipboard()->setImage(image);
        prompter_.Ask(FigureCopyConfirmation());
    });
}

void ResultsForm::refreshComposition()
{
    composition_->SetChoices(state_.Mixture);
    const bool reaction = results_.Reaction.ReactantCount + results_.Reaction.ProductCount > 0;
    if (state_.Mixture.WholeMixture && reaction && hooks_.CalculateMixture) {
        // Calculated here only, while the window shows it; kept until the results or the
        // compounds it may hold change, so that a switch of units or of the shown species
        // only composes the table anew.
        if (!mixture_)
            mixture_ = hooks_.CalculateMixture(MixtureChoiceOf(state_.Mixture));
        composition_->ShowTable(ComposeMixtureTable(results_, *mixture_, state_.Units, state_.Mixture.ShowAll),
                                state_.Units);
        return;
    }
    composition_->ShowTable(ComposeCompositionTable(results_, state_.Units), state_.Units);
}

void ResultsForm::setMixtureChoices(const MixtureViewChoices& choices)
{
    const MixtureViewChoices before = state_.Mixture;
    state_.Mixture = choices;
    if (choices.Graphite != before.Graphite || choices.Excluded != before.Excluded)
        mixture_.reset();
    if (state_.CompositionShown)
        refreshComposition();
    if (choices != before && hooks_.MixtureChoicesChanged)
        hooks_.MixtureChoicesChanged();
}

void ResultsForm::compositionChoicesChanged()
{
    GuardCommand(&prompter_, [&] { setMixtureChoices(composition_->Choices()); });
}

void ResultsForm::OpenCandidateList()
{
    GuardCommand(&prompter_, [&] {
        const QStringList candidates = hooks_.MixtureCandidates ? hooks_.MixtureCandidates() : QStringList();
        delete candidateList_;
        candidateList_ = new CandidateListForm(candidates, state_.Mixture.Excluded, composition_);
        connect(candidateList_, &CandidateListForm::ExclusionChosen, this, [this](const QStringList& excluded) {
            GuardCommand(&prompter_, [&] {
                MixtureViewChoices choices = state_.Mixture;
                choices.Excluded = excluded;
                setMixtureChoices(choices);
            });
        });
        // openbox passes over a window off the task bar when a dialog of it closes, and gives the
        // keys to the main window: the composition that opened the list takes them back, as a
        // window that asked does after its box.
        connect(candidateList_, &QDialog::finished, composition_, [this] {
            if (composition_->isVisible() && !composition_->isMinimized())
                composition_->activateWindow();
        });
        candidateList_->open();
    });
}

void ResultsForm::OpenComposition()
{
    GuardCommand(&prompter_, [&] {
        state_.CompositionShown = true;
        refreshComposition();
        // The window system tells the frame only of a window on the screen: before the first
        // showing, the frame this window has.
        QSizeF frame = composition_->FrameTwips().size();
        if (!composition_->isVisible() && composition_->frameGeometry() == composition_->geometry()) {
            const QMargins margins = FrameMargins(this);
            frame += TwipsRect(QRectF(0, 0, margins.left() + margins.right(), margins.top() + margins.bottom()),
                               logicalDpiX(), logicalDpiY())
                         .size();
        }
        QList<QRectF> keepClear = hooks_.MainAreasToKeepClear ? hooks_.MainAreasToKeepClear() : QList<QRectF>();
        keepClear << ScreenTwipsOf(numberArea_);
        composition_->MoveToTwips(CompositionPlace(FrameTwips(), frame, ScreenTwips(), keepClear));
        ShowInNormalState(composition_);
        if (hooks_.ApplyKeepOnTop)
            hooks_.ApplyKeepOnTop();
        composition_->raise();
        composition_->activateWindow();
    });
}

void ResultsForm::CloseComposition()
{
    state_.CompositionShown = false;
    composition_->hide();
}

void ResultsForm::HideWithCompanion()
{
    hide();
    composition_->hide();
}

// The pointer over the bare window or the graph clears the status line; over a control or a
// zone of the table, the control decides. The plot-mode frame leaves the line alone.
void ResultsForm::watchPointer()
{
    miniHelp_ = MiniHelpWatcher::Of(this, nullptr);
    const auto role = [](ResultsControl control) {
        return [control](MiniHelpSink& sink, QPointF) { ResultsPointerMoved(control, sink); };
    };
    miniHelp_->WatchBare(this, role(ResultsControl::Window));
    miniHelp_->Watch(graphArea_, role(ResultsControl::GraphArea));
    miniHelp_->Watch(numberArea_, [area = numberArea_](MiniHelpSink& sink, QPointF at) {
        NumberAreaPointerMoved(area->TwipsAt(at).x(), sink);
    });
    for (QRadioButton* button : plotMode_)
        miniHelp_->Watch(button, role(ResultsControl::PlotMode));
    miniHelp_->Watch(printButton_, role(ResultsControl::PrintButton));
    miniHelp_->Watch(copyButton_, role(ResultsControl::CopyButton));
    miniHelp_->Watch(exitButton_, role(ResultsControl::ExitButton));
    miniHelp_->QuietTheRest();
}

void ResultsForm::SetMiniHelpSink(MiniHelpSink* sink)
{
    miniHelp_->SetSink(sink);
    composition_->SetMiniHelpSink(sink);
}

QRectF ResultsForm::ScreenTwips() const
{
    const QScreen* s = screen();
    const QRect geometry = s ? s->geometry() : QRect();
    return TwipsRect(geometry, logicalDpiX(), logicalDpiY());
}

QRectF ResultsForm::FrameTwips() const
{
    QRect frame = frameGeometry();
    if (!isVisible() && frame == geometry()) {
        // Never shown yet: the window system tells the frame only once the window is on the
        // screen. Another window of the program on show has the same kind of frame.
        for (const QWidget* other : QApplication::topLevelWidgets()) {
            if (other == this || !other->isVisible() || other->frameGeometry() == other->geometry())
                continue;
            const QRect f = other->frameGeometry();
            const QRect g = other->geometry();
            frame.adjust(f.left() - g.left(), f.top() - g.top(), f.right() - g.right(), f.bottom() - g.bottom());
            break;
        }
    }
    return TwipsRect(frame, logicalDpiX(), logicalDpiY());
}

void ResultsForm::PlaceAtStart()
{
    move(PixelPoint(QPointF(state_.ResultsLeft, state_.ResultsTop), logicalDpiX(), logicalDpiY()));
    plotMode_[int(state_.PlotMode)]->setChecked(true);
}

void ResultsForm::ShowResults()
{
    state_.ResultsShown = true;
    mixture_.reset();  // of the results shown before
    const bool normalState = !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    if (const auto place = PlaceForShowing(state_, FrameTwips(), ScreenTwips(), normalState))
        move(PixelPoint(*place, logicalDpiX(), logicalDpiY()));
    state_.ResultsPlacement = Placement::Open;
    plotMode_[int(state_.PlotMode)]->setChecked(true);
    DrawGraph();
    ShowInNormalState(this);
    // The composition comes back with the results it describes, where it stood.
    if (state_.CompositionShown) {
        refreshComposition();
        ShowInNormalState(composition_);
    }
    if (hooks_.ApplyKeepOnTop)
        hooks_.ApplyKeepOnTop();
    // A window of its own comes up where the window manager puts it, maybe behind the main
    // window, which keep-on-top has just raised: the results the user asked for come to the front.
    raise();
    activateWindow();
}

void ResultsForm::CloseResults()
{
    RememberClosedPlace(state_, FrameTwips().topLeft(), isMinimized());
    hide();
    CloseComposition();
    if (hooks_.FocusCalculate)
        hooks_.FocusCalculate();
}

void ResultsForm::ClearAreas()
{
    mixture_.reset();  // a run rewrites the results it was of
    graphArea_->Clear();
    numberArea_->Clear();
}

void ResultsForm::DrawGraph()
{
    const GraphPicture picture = ComputeGraph(results_, state_.PlotMode, state_.Units, GraphGeometry::Screen());
    GraphStyle style;
    style.Text = graphArea_->ForeColor();
    graphArea_->Clear();
    graphArea_->Paint([&](QPainter& painter) { PaintGraph(painter, picture, style); });
}

void ResultsForm::WriteTableRow(int row, double kelvinDeltaG, double celsiusDeltaG, double kelvinKp, double celsiusKp,
                                double kelvinConv, double celsiusConv)
{
    const TableRowValues values{kelvinDeltaG, celsiusDeltaG, kelvinKp, celsiusKp, kelvinConv, celsiusConv};
    const TableRowPicture picture = ComputeTableRow(row, values, state_.Units);
    TableStyle style;
    style.Text = numberArea_->ForeColor();
    numberArea_->Paint([&](QPainter& painter) { PaintTableRow(painter, picture, style); });
}

void ResultsForm::WriteTableRow(int row, const ResultSet& set)
{
    const TableRowValues v = TableRowValuesAt(set, row);
    WriteTableRow(row, v.KelvinDeltaG, v.CelsiusDeltaG, v.KelvinKp, v.CelsiusKp, v.KelvinConv, v.CelsiusConv);
}

void ResultsForm::RedrawTable()
{
    numberArea_->Clear();
    for (int row = 0; row < TableRows; ++row)
        WriteTableRow(row, results_);
}

void ResultsForm::RedrawAreas()
{
    if (!state_.ResultsShown)
        return;
    DrawGraph();
    RedrawTable();
}

void ResultsForm::closeEvent(QCloseEvent* event)
{
    // The close box does what the close button does: the window is hidden, never destroyed.
    event->ignore();
    CloseResults();
}

void ResultsForm::reject()
{
    // No cancel button: Esc leaves the window as it is.
}

void ResultsForm::PlotMode_clicked(int index)
{
    GuardCommand(&prompter_, [&] {
        state_.PlotMode = PlotQuantity(index);
        if (state_.ResultsShown)
            DrawGraph();
    });
}

void ResultsForm::ExitButton_clicked()
{
    CloseResults();
}

void ResultsForm::NumberArea_MousePressed(Qt::MouseButton, QPointF twips)
{
    GuardCommand(&prompter_, [&] {
        if (NumberAreaClicked(twips.x(), state_.Units)) {
            DrawGraph();
            RedrawTable();
            if (state_.CompositionShown)
                refreshComposition();
        }
    });
}

void ResultsForm::PrintTimer_timeout()
{
    printTimer_->stop();
    if (hooks_.HideProgress)
        hooks_.HideProgress();
}
