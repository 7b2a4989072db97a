#include "results/ui/CompositionForm.h"

#include "common/DisplayFont.h"
#include "common/MiniHelpSink.h"
#include "common/Twips.h"
#include "common/ui/MiniHelpWatcher.h"
#include "common/ui/TwipsGeometry.h"
#include "common/ui/WindowManagerHints.h"
#include "results/CompositionMiniHelp.h"
#include "results/GraphPicture.h"
#include "results/ui/FigureMenu.h"
#include "results/ui/PictureArea.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace {

// Client area, twips: what the numbers are and which mixture, the choices of the whole mixture,
// the table and its graph on two pages of one place, the notes, and the two buttons at the
// right, as in the results window. No larger than the window was before the graph: so it still
// fits beside the results window on a small screen without covering its number table or the
// main window's buttons. The whole mixture's table holds more columns than that shows: the
// user may make the window larger, and the pages grow with it, the notes and buttons staying
// below them and the buttons at the right.
const QSizeF ClientSize(4815, 4500);
const QRectF CaptionTwips(120, 60, 1800, 255);
const QRectF ReactionOnlyTwips(1980, 45, 1500, 285);
const QRectF WholeMixtureTwips(3540, 45, 1155, 285);
const QRectF GraphiteTwips(120, 360, 3540, 285);
const QRectF ExcludeTwips(3720, 330, 975, 345);
const QRectF ShowAllTwips(120, 690, 2200, 285);
const QRectF LogAxisTwips(2400, 690, 2295, 285);
const QRectF PagesTwips(120, 1020, 4575, 2880);
const QRectF NoteTwips(120, 3960, 2760, 435);
const QRectF CopyTwips(2940, 3960, 855, 435);
const QRectF ExitTwips(3840, 3960, 915, 435);

}  // namespace

CompositionForm::CompositionForm()
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("CompositionForm"));
    SetWindowFrame(this, WindowFrame::Results);
    setWindowTitle(QStringLiteral("平衡組成"));
    setFont(DisplayFont(9.75));
    setModal(false);
    const QSize smallest = PixelRect(QRectF(QPointF(0, 0), ClientSize), logicalDpiX(), logicalDpiY()).size();
    setMinimumSize(smallest);
    resize(smallest);

    captionLabel_ = new QLabel(CompositionCaption, this);
    captionLabel_->setObjectName(QStringLiteral("CaptionLabel"));
    PlaceInTwips(captionLabel_, CaptionTwips);

    auto* view = new QButtonGroup(this);
    reactionOnly_ = new QRadioButton(QStringLiteral("反応式のみ(&R)"), this);
    reactionOnly_->setObjectName(QStringLiteral("ReactionOnlyButton"));
    PlaceInTwips(reactionOnly_, ReactionOnlyTwips);
    wholeMixture_ = new QRadioButton(QStringLiteral("全成分(&W)"), this);
    wholeMixture_->setObjectName(QStringLiteral("WholeMixtureButton"));
    PlaceInTwips(wholeMixture_, WholeMixtureTwips);
    view->addButton(reactionOnly_);
    view->addButton(wholeMixture_);
    reactionOnly_->setChecked(true);

    graphiteCheck_ = new QCheckBox(QStringLiteral("固体炭素(ｸﾞﾗﾌｧｲﾄ)の析出を考慮(&G)"), this);
    graphiteCheck_->setObjectName(QStringLiteral("GraphiteCheck"));
    PlaceInTwips(graphiteCheck_, GraphiteTwips);
    excludeButton_ = new QPushButton(QStringLiteral("除外(&E)..."), this);
    excludeButton_->setObjectName(QStringLiteral("ExcludeButton"));
    PlaceInTwips(excludeButton_, ExcludeTwips);
    showAllCheck_ = new QCheckBox(QStringLiteral("微量成分も表示(&A)"), this);
    showAllCheck_->setObjectName(QStringLiteral("ShowAllCheck"));
    PlaceInTwips(showAllCheck_, ShowAllTwips);
    logAxisCheck_ = new QCheckBox(QStringLiteral("ｸﾞﾗﾌを対数目盛(&L)"), this);
    logAxisCheck_->setObjectName(QStringLiteral("LogAxisCheck"));
    PlaceInTwips(logAxisCheck_, LogAxisTwips);
    logAxisCheck_->setChecked(MixtureViewChoices{}.LogAxis);

    pages_ = new QTabWidget(this);
    pages_->setObjectName(QStringLiteral("CompositionPages"));
    tableView_ = new QTableWidget(pages_);
    tableView_->setObjectName(QStringLiteral("CompositionTable"));
    tableView_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableView_->setSelectionMode(QAbstractItemView::NoSelection);
    tableView_->setFocusPolicy(Qt::NoFocus);
    tableView_->verticalHeader()->hide();
    tableView_->setFont(DisplayFont(9));
    tableView_->horizontalHeader()->setFont(DisplayFont(9));

    graphArea_ = new PictureArea(false, pages_);
    graphArea_->setObjectName(QStringLiteral("FractionGraph"));
    pages_->addTab(tableView_, QStringLiteral("表"));
    pages_->addTab(graphArea_, QStringLiteral("ｸﾞﾗﾌ"));
    // A page not on show has no size of its own yet: the graph is drawn when its page comes up.
    connect(pages_, &QTabWidget::currentChanged, this, [this] { drawGraph(); });

    noteLabel_ = new QLabel(this);
    noteLabel_->setObjectName(QStringLiteral("NoteLabel"));
    noteLabel_->setFont(DisplayFont(9));
    noteLabel_->setWordWrap(true);
    noteLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    copyButton_ = new QPushButton(QStringLiteral("ｺﾋﾟｰ(&C)"), this);
    copyButton_->setObjectName(QStringLiteral("CopyButton"));

    exitButton_ = new QPushButton(QStringLiteral("閉じる(&X)"), this);
    exitButton_->setObjectName(QStringLiteral("ExitButton"));
    exitButton_->setDefault(true);

    placeGrowingControls();
    buildGraphMenu();
    enableMixtureControls();
    watchPointer();
    connect(exitButton_, &QPushButton::clicked, this, &CompositionForm::CloseRequested);
    connect(excludeButton_, &QPushButton::clicked, this, &CompositionForm::ExcludeRequested);
    const auto changed = [this] {
        enableMixtureControls();
        emit ChoicesChanged();
    };
    connect(wholeMixture_, &QRadioButton::toggled, this, changed);
    for (QCheckBox* check : {graphiteCheck_, showAllCheck_, logAxisCheck_})
        connect(check, &QCheckBox::toggled, this, changed);
}

// The pages take what the window has grown by; the notes and the buttons stay below them.
void CompositionForm::placeGrowingControls()
{
    const QSizeF size = TwipsRect(QRectF(QPointF(0, 0), QSizeF(this->size())), logicalDpiX(), logicalDpiY()).size();
    const double wider = std::max(0.0, size.width() - ClientSize.width());
    const double taller = std::max(0.0, size.height() - ClientSize.height());
    PlaceInTwips(pages_, PagesTwips.adjusted(0, 0, wider, taller));
    PlaceInTwips(noteLabel_, NoteTwips.adjusted(0, taller, wider, taller));
    PlaceInTwips(copyButton_, CopyTwips.translated(wider, taller));
    PlaceInTwips(exitButton_, ExitTwips.translated(wider, taller));
}

void CompositionForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeGrowingControls();
    if (pages_->currentWidget() == graphArea_)
        drawGraph();
}

// The graph's menu, as the results window's: its picture copied or saved.
void CompositionForm::buildGraphMenu()
{
    const FigureMenu menu =
        AddFigureMenu(this, graphArea_, [this](QPoint at) { graphMenu_->popup(graphArea_->mapToGlobal(at)); });
    graphMenu_ = menu.Menu;
    graphMenu_->setObjectName(QStringLiteral("FractionGraphMenu"));
    copyFigureAction_ = menu.CopyFigure;
    saveFigureAction_ = menu.SaveFigure;
}

// The choices of the whole mixture mean something only while it is shown.
void CompositionForm::enableMixtureControls()
{
    const bool whole = wholeMixture_->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(graphiteCheck_), static_cast<QWidget*>(excludeButton_),
                             static_cast<QWidget*>(showAllCheck_)})
        control->setEnabled(whole);
}

void CompositionForm::watchPointer()
{
    miniHelp_ = MiniHelpWatcher::Of(this, nullptr);
    const auto role = [](CompositionControl control) {
        return [control](MiniHelpSink& sink, QPointF) { CompositionPointerMoved(control, sink); };
    };
    miniHelp_->WatchBare(this, role(CompositionControl::Window));
    miniHelp_->Watch(tableView_, role(CompositionControl::Table));
    miniHelp_->Watch(copyButton_, role(CompositionControl::CopyButton));
    miniHelp_->Watch(exitButton_, role(CompositionControl::ExitButton));
    miniHelp_->Watch(reactionOnly_, role(CompositionControl::ReactionOnly));
    miniHelp_->Watch(wholeMixture_, role(CompositionControl::WholeMixture));
    miniHelp_->Watch(graphiteCheck_, role(CompositionControl::GraphiteCheck));
    miniHelp_->Watch(excludeButton_, role(CompositionControl::ExcludeButton));
    miniHelp_->Watch(showAllCheck_, role(CompositionControl::ShowAllCheck));
    miniHelp_->Watch(logAxisCheck_, role(CompositionControl::LogAxisCheck));
    miniHelp_->Watch(graphArea_, role(CompositionControl::Graph));
    miniHelp_->QuietTheRest();
}

void CompositionForm::SetMiniHelpSink(MiniHelpSink* sink)
{
    miniHelp_->SetSink(sink);
}

void CompositionForm::SetChoices(const MixtureViewChoices& choices)
{
    const QSignalBlocker blockWhole(wholeMixture_);
    const QSignalBlocker blockOnly(reactionOnly_);
    const QSignalBlocker blockGraphite(graphiteCheck_);
    const QSignalBlocker blockAll(showAllCheck_);
    const QSignalBlocker blockLog(logAxisCheck_);
    (choices.WholeMixture ? wholeMixture_ : reactionOnly_)->setChecked(true);
    graphiteCheck_->setChecked(choices.Graphite);
    showAllCheck_->setChecked(choices.ShowAll);
    logAxisCheck_->setChecked(choices.LogAxis);
    excluded_ = choices.Excluded;
    enableMixtureControls();
}

MixtureViewChoices CompositionForm::Choices() const
{
    return {wholeMixture_->isChecked(), graphiteCheck_->isChecked(), showAllCheck_->isChecked(),
            logAxisCheck_->isChecked(), excluded_};
}

void CompositionForm::ShowTable(const CompositionTable& table, DisplayUnits units)
{
    table_ = table;
    units_ = units;
    tableView_->clear();
    tableView_->setColumnCount(int(table.Columns.size()));
    tableView_->setRowCount(int(table.Rows.size()));
    tableView_->setHorizontalHeaderLabels(table.Columns);
    for (int r = 0; r < table.Rows.size(); ++r) {
        const CompositionRow& row = table.Rows[r];
        auto* temperature = new QTableWidgetItem(QString::number(row.Temperature));
        temperature->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        tableView_->setItem(r, 0, temperature);
        const QStringList cells = CompositionCellTexts(table, row);
        for (int c = 0; c < cells.size(); ++c) {
            auto* cell = new QTableWidgetItem(cells[c]);
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            tableView_->setItem(r, c + 1, cell);
        }
    }
    // The deposited carbon and the carbon activity stand right of the temperature, where the
    // narrow window shows them without scrolling; the copy keeps the table's own order.
    QHeaderView* header = tableView_->horizontalHeader();
    for (int c = 0; c < header->count(); ++c)
        header->moveSection(header->visualIndex(c), c);  // the order of an earlier table undone
    for (int q = 0; q < table.QuantityColumns; ++q)
        header->moveSection(header->visualIndex(int(table.Columns.size()) - table.QuantityColumns + q), 1 + q);
    tableView_->resizeColumnsToContents();
    tableView_->resizeRowsToContents();
    noteLabel_->setText(table.Notes.join(QStringLiteral("　")));
    noteLabel_->setToolTip(table.Notes.join(u'\n'));
    drawGraph();
}

void CompositionForm::drawGraph()
{
    graphArea_->Clear();
    if (table_.SpeciesCount() <= 0 || table_.Rows.isEmpty())
        return;
    const GraphPicture picture =
        ComputeFractionGraph(table_, units_, logAxisCheck_->isChecked(), GraphGeometry::CompositionPage());
    GraphStyle style;
    style.Text = graphArea_->ForeColor();
    graphArea_->Paint([&](QPainter& painter) { PaintGraph(painter, picture, style); });
}

QRectF CompositionForm::FrameTwips() const
{
    // Uses the frame geometry, title bar and borders included, to match the frame position that
    // MoveToTwips takes.
    return TwipsRect(frameGeometry(), logicalDpiX(), logicalDpiY());
}

void CompositionForm::MoveToTwips(QPointF frameTopLeft)
{
    MoveFrame(this, PixelPoint(frameTopLeft, logicalDpiX(), logicalDpiY()));
}

void CompositionForm::closeEvent(QCloseEvent* event)
{
    // The close box does what the close button does: the window is hidden, never destroyed.
    event->ignore();
    // With the event ignored, Qt leaves the window visible; hiding it is up to the receiver of
    // this signal.
    emit CloseRequested();
}

// QDialog calls this for Esc, and its own version would hide the dialog.
void CompositionForm::reject()
{
    // No cancel button: Esc leaves the window as it is, as in the results window.
}
