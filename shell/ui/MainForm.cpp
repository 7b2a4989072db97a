/*
 * Builds the main window and joins the entry panel, the calculation run and the results windows.
 * The constructor makes them in an order that matters: the results window first, then the run and
 * the session that use it, then controls and menus. User commands go through GuardCommand to the
 * run or the panel, and the run answers through the RunDisplay methods, which pass table rows,
 * captions and redraws on to the results window. Enabling goes the other way round: a change is
 * told to panel_, whose observer controls_ signals it, and updateCommand sets the buttons and menu
 * items of this window.
 */
#include "shell/ui/MainForm.h"

#include "common/CommandGuard.h"
#include "common/ui/MnemonicKeys.h"
#include "common/ui/TwipsGeometry.h"
#include "common/ui/WindowManagerHints.h"
#include "editing/ui/CompoundListPanel.h"
#include "editing/ui/EntryPanelControls.h"
#include "editing/ui/RegistrationForm.h"
#include "editing/ui/TwipsLayout.h"
#include "results/CompositionTable.h"
#include "results/ResultReport.h"
#include "results/ui/ClassicFrame.h"
#include "results/ui/CompositionForm.h"
#include "results/ui/ResultsForm.h"
#include "results/ui/WindowTopmost.h"
#include "shell/ui/AboutForm.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/MenuShortcutPriority.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Left, top, width and height are in twips, relative to the parent. The parent also owns the
// button, so the pointers kept in the members are never deleted by themselves.
QPushButton* button(QWidget* parent, const QString& objectName, const QString& caption, double left, double top,
                    double width, double height)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setFont(PanelFont(9.75));
    b->setAutoDefault(true);  // Enter presses the focused button, as in a dialog
    PlaceInTwips(b, left, top, width, height);
    return b;
}

// The working folder followed by a separator, as the settings files and dialogs expect it.
QString BaseFolder(const QString& folder)
{
    // "/home/u" becomes "/home/u/", while "/home/u/" comes back unchanged, so a file name can be
    // appended directly.
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

}  // namespace

// Prompter, files and printers given by the caller are kept as references and not owned, so they
// must outlive the window. The own ones are declared before the references that may bind to them,
// an order the initialisers depend on. The lambdas for miniHelp_ and sideWindows_ read run_,
// session_, message_ and resultsForm_, which are still null at this point; they may be called only
// after the body below has filled them.
MainForm::MainForm(const ProgramFolders& folders, Prompter* prompter, FileStore* files, PrinterAccess* printers)
    : ownPrompter_(this),
      prompter_(prompter ? *prompter : ownPrompter_),
      files_(files ? *files : diskFiles_),
      systemPrinters_(printers ? nullptr : std::make_unique<QtPrinters>()),
      printers_(printers ? *printers : *systemPrinters_),
      resultFile_(prompter_, files_),
      helpFilePath_(QDir(folders.Working).filePath(QStringLiteral("Kendrova.hlp"))),
      compounds_(QDir(folders.Working).filePath(QStringLiteral("Kendrova.dat"))),
      solver_(folders.Program),
      miniHelp_([this] { return run_->Calculating(); }, [this] { return IsOn(session_->State().DispHelp); },
                [this](const MiniHelpLine::State& line) {
                    message_->setText(line.Text);
                    message_->setVisible(line.Visible);
                }),
      sideWindows_([this] { return sideSituation(); })
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Solvarin"));
    // The flags replace the default set, so the window gets no maximise button; its size is fixed
    // in buildMenus.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    SetWindowFrame(this, WindowFrame::Main);

    // Made without a parent, hence the delete in the destructor. It receives the raw pointer, null
    // when no prompter was given, and not prompter_, whose boxes belong to this window.
    resultsForm_ = new ResultsForm(results_, prompter);
    resultsForm_->SetMiniHelpSink(&miniHelp_);
    // The hooks only capture this and look the members up when called, which is why they may name
    // session_ although it is made further down.
    resultsForm_->SetHooks(
        {[this] { focusCalculateIfEnabled(); }, [this] { sideWindows_.ApplyKeepOnTop(); }, [this] { HideProgress(); },
         [this] { return areasToKeepClear(); },
         [this](const MixtureChoice& choice) {
             // Works from the reaction held in the result set, not from the entry panel, which may
             // have been edited since the run.
             return CalculateMixture(results_.Reaction, compounds_, solver_, choice, results_.PointStep());
         },
         [this] { return ReadMixtureCandidates(compounds_, {}).Names; }, [this] { session_->SaveMixtureChoices(); }});
    registerSideWindows();
    givenPrompter_ = prompter;
    resultsPrompter_ = &resultsForm_->Prompts();
    compositionBoxes_.SetParent(resultsForm_->Composition());
    // A prompter given to the constructor answers for the composition window too; otherwise its
    // boxes get that window as their parent, set in the line above.
    compositionPrompter_ = prompter ? prompter : &compositionBoxes_;
    connect(resultsForm_->CopyButton(), &QPushButton::clicked, this, &MainForm::CopyButton_clicked);
    connect(resultsForm_->Composition()->CopyButton(), &QPushButton::clicked, this,
            &MainForm::CompositionCopyButton_clicked);
    connect(resultsForm_->Composition()->CopyFigureAction(), &QAction::triggered, this,
            &MainForm::CompositionCopyFigure_clicked);

    // RunDisplay is a private base, so the conversion has to be written out here, inside the
    // class; make_unique could not do it. The same holds for ShellWindows below.
    run_ = std::make_unique<CalculationRun>(panel_, compounds_, solver_, results_, static_cast<RunDisplay&>(*this),
                                            prompter_);
    // The settings take their defaults here; Start restores the stored ones.
    session_ = std::make_unique<ShellSession>(files_, BaseFolder(folders.Working), panel_, resultsForm_->State(),
                                              static_cast<ShellWindows&>(*this));
    fileCommands_ = std::make_unique<ReactionFileCommands>(panel_, prompter_, files_);
    // The controls come before the menus, and both before the connect calls that use them.
    // updateCommand uses calButton_, saveButton_ and the menu actions without a null check, so no
    // command change may be signalled until buildMenus has finished.
    buildControls();
    controls_->SetPrompter(&prompter_);
    buildMenus();
    menuKeys_ = std::make_unique<MenuShortcutPriority>(this);
    new MnemonicKeys(this);
    connectShellCommands();
    connectOutputCommands();
    connectCompoundCommands();
}

MainForm::~MainForm()
{
    // The widgets outlive the members they report to (the base class destroys them last), and
    // closing them still sends focus events: cut the ties while the members are alive.
    run_->MainTimer().stop();
    // Without this, panel_ would keep pointing to controls_ after its deletion three lines further
    // down.
    panel_.SetObserver(nullptr);
    delete searchForm_.data();  // it searches the list panel's text
    delete listPanel_;
    delete controls_;
    delete resultsForm_;
    // Null if help was never opened; delete then does nothing. The same goes for the QPointer
    // members, which turn null by themselves once their window is gone.
    delete helpViewer_;
    delete registrationForm_;
    // A top-level window of its own, deleted on close: one left open would outlive the program's
    // windows.
    delete printerDialog_.data();
}

void MainForm::buildControls()
{
    auto* client = new QWidget(this);
    setCentralWidget(client);
    // Sizes in twips are those of the client area; the menu bar comes on top.
    const QRect clientPixels = PixelRect(QRectF(0, 0, NarrowWidth, ClientHeight), logicalDpiX(), logicalDpiY());
    // A twip is 1/1440 inch, so at 96 dpi 15 twips make a pixel and the 6045 by 3480 twips become
    // 403 by 232 pixels.
    client->setFixedSize(clientPixels.size());

    controls_ = new EntryPanelControls(panel_, client);
    panel_.SetObserver(controls_);
    connect(controls_, &EntryPanelControls::commandEnabledChanged, this, &MainForm::updateCommand);
    // The button reuses the menu command and adds the move of the focus; chosen from the menu, the
    // command leaves the focus where it was.
    connect(controls_->ReverseButton(), &QPushButton::clicked, this, [this] {
        RevMenu_clicked();
        focusCalculateIfEnabled();
    });
    connect(controls_->ResetButton(), &QPushButton::clicked, this, [this] {
        ResetMenu_clicked();
        focusCalculateIfEnabled();
    });

    // The reaction file commands; each button then gives the focus to Calculate.
    auto* fileFrame = new QGroupBox(QStringLiteral("ﾌｧｲﾙ"), client);
    fileFrame->setFont(PanelFont(9.75));
    ApplyClassicFrameLook(fileFrame);
    PlaceInTwips(fileFrame, 2280, 2340, 1755, 555);
    const QString fileCaptions[] = {QStringLiteral("開く"), QStringLiteral("上書"), QStringLiteral("名前")};
    const QString fileNames[] = {QStringLiteral("OpenButton"), QStringLiteral("SaveButton"),
                                 QStringLiteral("SaveAsButton")};
    // Pointers to the members themselves, so that the loop can store each new button in its own
    // member.
    QPushButton** const fileButtons[] = {&openButton_, &saveButton_, &saveAsButton_};
    // The lefts come to 45, 600 and 1155; the last button ends at 1710, which leaves 45 twips on
    // either side of the 1755 wide frame.
    for (int i = 0; i < 3; ++i)
        *fileButtons[i] = button(fileFrame, fileNames[i], fileCaptions[i], 45 + 555 * i, 240, 555, 255);
    saveButton_->setEnabled(false);  // until the reaction has a file

    calButton_ = button(client, QStringLiteral("CalButton"), QStringLiteral("計算開始(&S)"), 3480, 3000, 1455, 405);
    // Stays disabled until the panel reports Calculate as available through updateCommand.
    calButton_->setEnabled(false);
    // Lets eventFilter see the button receive the focus without a button class of its own.
    calButton_->installEventFilter(this);
    connect(calButton_, &QPushButton::clicked, this, &MainForm::CalButton_clicked);

    exitButton_ = button(client, QStringLiteral("ExitButton"), QStringLiteral("終了(&X)"), 4980, 3000, 855, 405);
    connect(exitButton_, &QPushButton::clicked, this, &MainForm::ExitMenu_clicked);

    message_ = new QLabel(client);
    message_->setObjectName(QStringLiteral("Message"));
    message_->setFont(PanelFont(9.75));
    message_->setAlignment(Qt::AlignCenter);
    // A label does not paint its background by default; without this the grey set below would not
    // show.
    message_->setAutoFillBackground(true);
    QPalette palette = message_->palette();
    palette.setColor(QPalette::Window, QColor(192, 192, 192));
    palette.setColor(QPalette::WindowText, Qt::blue);
    message_->setPalette(palette);
    PlaceInTwips(message_, 0, 3060, 3435, 270);
    message_->hide();

    progBar_ = new QProgressBar(client);
    progBar_->setObjectName(QStringLiteral("ProgBar"));
    progBar_->setRange(0, 100);
    progBar_->setTextVisible(false);
    // Lies inside the strip of message_ (240 to 3315 within 0 to 3435, same top), so only one of
    // the two should be visible at a time; ShowProgress sees to that.
    PlaceInTwips(progBar_, 240, 3060, 3075, 255);
    progBar_->hide();

    controls_->ChainTabOrder();
    QWidget::setTabOrder(controls_->TetraPrec(), calButton_);
    QWidget* previous = calButton_;
    // setTabOrder places its second widget right after its first, so the chain is built pair by
    // pair: Calculate, exit, list, reverse, reset. The casts give the braced list one common
    // element type.
    for (QWidget* next :
         {static_cast<QWidget*>(exitButton_), static_cast<QWidget*>(controls_->ListButton()),
          static_cast<QWidget*>(controls_->ReverseButton()), static_cast<QWidget*>(controls_->ResetButton())}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void MainForm::buildMenus()
{
    struct Item {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    // Each item starts disabled. SaveItem and SaveResultItem are left out of the enabling loop
    // below and wait for updateCommand; a new item missing from both places would stay grey.
    auto add = [this](QMenu* menu, const Item& item) {
        QAction* made = menu->addAction(QString::fromUtf8(item.caption));
        made->setObjectName(QLatin1String(item.name));
        made->setShortcut(item.shortcut);
        made->setEnabled(false);  // enabled below once wired
        return made;
    };
    QMenuBar* bar = menuBar();
    bar->setFont(PanelFont(9.75));

    QMenu* file = bar->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    file->setObjectName(QStringLiteral("FileMenu"));
    menu_.OpenItem = add(file, {"OpenItem", "反応系を開く(&O)", QKeySequence(Qt::CTRL | Qt::Key_O)});
    menu_.SaveItem = add(file, {"SaveItem", "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S)});
    // Ctrl+A also selects all in a text field, and Ctrl+X, used for ExitMenu, also cuts there, so
    // both keys have two possible takers while a field has the focus.
    menu_.SaveAsItem = add(file, {"SaveAsItem", "名前を付けて保存(&A)", QKeySequence(Qt::CTRL | Qt::Key_A)});
    file->addSeparator();
    menu_.SaveResultItem =
        add(file, {"SaveResultItem", "現在の計算結果の保存(&R)", QKeySequence(Qt::CTRL | Qt::Key_R)});
    menu_.KeepNowMenu = add(file, {"KeepNowMenu", "現在の状態を保存(&K)", QKeySequence(Qt::CTRL | Qt::Key_K)});
    file->addSeparator();
    menu_.ExitMenu = add(file, {"ExitMenu", "終了(&X)", QKeySequence(Qt::CTRL | Qt::Key_X)});

    QMenu* option = bar->addMenu(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)"));
    option->setObjectName(QStringLiteral("OptionMenu"));
    menu_.ListMenu = add(option, {"ListMenu", "登録ﾃﾞｰﾀ一覧の表示(&L)", {}});
    menu_.RevMenu = add(option, {"RevMenu", "反応･生成系反転(&V)", {}});
    menu_.ResetMenu = add(option, {"ResetMenu", "表示ﾃﾞｰﾀのｸﾘｱ(&R)", {}});
    option->addSeparator();
    menu_.KeepTopMenu = add(option, {"KeepTopMenu", "常に手前に表示(&T)", {}});
    menu_.ChangePrinterItem = add(option, {"ChangePrinterItem", "ﾌﾟﾘﾝﾀの変更...(&P)", {}});
    menu_.ColorPrintModeMenu = add(option, {"ColorPrintModeMenu", "ｶﾗｰで印刷(&C)", {}});
    menu_.KeepModeMenu = add(option, {"KeepModeMenu", "終了状態の保存(&K)", {}});

    QMenu* registration = bar->addMenu(QStringLiteral("追加(&A)"));
    registration->setObjectName(QStringLiteral("RegisterMenu"));
    menu_.RegisterItem = add(registration, {"RegisterItem", "新しいﾃﾞｰﾀの追加...(&A)", {}});

    QMenu* help = bar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    help->setObjectName(QStringLiteral("Help"));
    menu_.HelpMenu = add(help, {"HelpMenu", "ﾍﾙﾌﾟ(&H)", QKeySequence(Qt::Key_F1)});
    menu_.DispHelpMenu = add(help, {"DispHelpMenu", "ﾐﾆﾍﾙﾌﾟの表示(&D)", {}});
    menu_.AboutMenu = add(help, {"AboutMenu", "このｿﾌﾄについて...(&A)", {}});

    // The options' check marks follow the settings; Start sets them from the stored ones.
    for (QAction* check : {menu_.KeepTopMenu, menu_.ColorPrintModeMenu, menu_.KeepModeMenu, menu_.DispHelpMenu})
        check->setCheckable(true);

    // Save and the result file follow the entry panel's rules.
    for (QAction* wired :
         {menu_.OpenItem, menu_.SaveAsItem, menu_.KeepNowMenu, menu_.ExitMenu, menu_.RevMenu, menu_.ResetMenu,
          menu_.KeepTopMenu, menu_.KeepModeMenu, menu_.HelpMenu, menu_.DispHelpMenu, menu_.AboutMenu,
          menu_.ColorPrintModeMenu, menu_.ChangePrinterItem, menu_.ListMenu, menu_.RegisterItem})
        wired->setEnabled(true);
    // Three actions are connected here; the constructor runs the connect functions for other
    // commands after this one.
    connect(menu_.ExitMenu, &QAction::triggered, this, &MainForm::ExitMenu_clicked);
    connect(menu_.RevMenu, &QAction::triggered, this, &MainForm::RevMenu_clicked);
    connect(menu_.ResetMenu, &QAction::triggered, this, &MainForm::ResetMenu_clicked);

    const QRect client = PixelRect(QRectF(0, 0, NarrowWidth, ClientHeight), logicalDpiX(), logicalDpiY());
    // The bar's height is added so that the client area keeps its full 3480 twips. It is measured
    // last because it depends on the font and the menus set above.
    setFixedSize(client.width(), client.height() + bar->sizeHint().height());
}

// The buttons a user reaches for next, which a window opened beside the results must leave free.
QList<QRectF> MainForm::areasToKeepClear() const
{
    // Screen positions in twips. A hidden or minimised window covers nothing worth sparing, so the
    // list is then empty.
    QList<QRectF> areas;
    if (!isVisible() || isMinimized())
        return areas;
    for (const QPushButton* button : {calButton_, exitButton_})
        areas << ScreenTwipsOf(button);
    return areas;
}

SideWindows::Situation MainForm::sideSituation() const
{
    const ResultsState& results = resultsForm_->State();
    // Filled by position: the order must match the fields of Situation, since swapped flags would
    // compile without complaint.
    return {keepTop(), results.ResultsShown, run_->Calculating(), results.CompositionShown};
}

void MainForm::registerSideWindows()
{
    sideWindows_.Register(ProgramWindow::MainForm, [this](bool topmost) {
        SetWindowTopmost(this, topmost);
        // The help viewer is a window of the program too, above others' windows with the rest.
        if (helpViewer_ && helpViewer_->isVisible())
            SetWindowTopmost(helpViewer_, topmost);
    });
    // The side windows come back from wherever the window manager put them; the main window
    // minimised by the user stays so.
    const auto inNormalState = [](QWidget* window) {
        // The pointer is copied, so the window must exist at registration; the constructor makes
        // the results window before calling here.
        return [window](bool topmost) {
            RestoreNormalState(window);
            SetWindowTopmost(window, topmost);
        };
    };
    sideWindows_.Register(ProgramWindow::ResultsForm, inNormalState(resultsForm_));
    sideWindows_.Register(ProgramWindow::CompositionForm, inNormalState(resultsForm_->Composition()));
    // The dialogs are made at their first opening (the registration window at start).
    const auto onceMade = [](const auto& window) {
        // Captures the member itself by reference, not its present value. It is null now, and a
        // copy would stay null; this way a dialog made later is found, and a QPointer whose dialog
        // was deleted is skipped.
        return [&window](bool topmost) {
            if (window)
                SetWindowTopmost(window, topmost);
        };
    };
    sideWindows_.Register(ProgramWindow::AboutForm, onceMade(about_));
    sideWindows_.Register(ProgramWindow::RegistrationForm, onceMade(registrationForm_));
    sideWindows_.Register(ProgramWindow::SearchForm, onceMade(searchForm_));
    sideWindows_.Register(ProgramWindow::PrinterSelForm, onceMade(printerDialog_));
}

// Commands whose controls belong to the main window.
void MainForm::updateCommand(PanelCommand command, bool enabled)
{
    // Save is the one command here with two controls, menu item and button, which must change
    // together. Commands not listed, RunInputs among them, have no control in this function.
    switch (command) {
    case PanelCommand::Calculate: calButton_->setEnabled(enabled); break;
    case PanelCommand::SaveResult: menu_.SaveResultItem->setEnabled(enabled); break;
    case PanelCommand::Save:
        menu_.SaveItem->setEnabled(enabled);
        saveButton_->setEnabled(enabled);
        break;
    case PanelCommand::List: menu_.ListMenu->setEnabled(enabled); break;
    default: break;
    }
}

void MainForm::focusCalculateIfEnabled()
{
    // When Calculate is disabled or hidden the focus simply stays where it is.
    if (calButton_->isEnabled() && calButton_->isVisible())
        calButton_->setFocus(Qt::OtherFocusReason);
}

void MainForm::CalButton_clicked()
{
    GuardCommand(&prompter_, [&] { run_->StartRun(); });
}

void MainForm::CopyButton_clicked()
{
    // Asked through the results window's prompter, so that the confirmation belongs to the window
    // whose button was pressed.
    GuardCommand(resultsPrompter_, [&] {
        const QString report =
            BuildResultReport(panel_, results_, resultsForm_->State().Units, QDateTime::currentDateTime());
        // The clipboard reports no failure; a clipboard another program holds simply keeps its text.
        QGuiApplication::clipboard()->setText(report);
        resultsPrompter_->Ask(ClipboardCopyConfirmation());
    });
}

// The composition's copy: the table it shows, in the report's number style, confirmed by the
// report copy's own message.
void MainForm::CompositionCopyButton_clicked()
{
    GuardCommand(compositionPrompter_, [&] {
        QGuiApplication::clipboard()->setText(BuildCompositionText(resultsForm_->Composition()->Table()));
        compositionPrompter_->Ask(ClipboardCopyConfirmation());
    });
}

// The composition graph's "図をｺﾋﾟｰ", as the results graph's.
void MainForm::CompositionCopyFigure_clicked()
{
    GuardCommand(compositionPrompter_, [&] {
        const CompositionForm& composition = *resultsForm_->Composition();
        const QImage image =
            FigureImage(ComposeFractionFigure(composition.Table(), composition.Units(), composition.Choices().LogAxis),
                        ClipboardPictureDpi);
        // With no picture the clipboard keeps what it had, and no confirmation appears.
        if (image.isNull())
            return;
        QGuiApplication::clipboard()->setImage(image);
        compositionPrompter_->Ask(FigureCopyConfirmation());
    });
}

void MainForm::RevMenu_clicked()
{
    GuardCommand(&prompter_, [&] { panel_.Reverse(); });
}

void MainForm::ResetMenu_clicked()
{
    GuardCommand(&prompter_, [&] { panel_.Clear(); });
}

void MainForm::changeEvent(QEvent* event)
{
    // Other changes, such as font or activation, need nothing here; every event still reaches the
    // base class below.
    if (event->type() == QEvent::WindowStateChange) {
        GuardCommand(&prompter_, [&] {
            // Minimised, the main window takes the results with it; restored, it brings them back
            // when they count as on show.
            if (isMinimized())
                resultsForm_->HideWithCompanion();
            else if (WindowsOnShow::ResultsOnShow(resultsForm_->State().ResultsShown, run_->Calculating()))
                sideWindows_.ApplyKeepOnTop();
        });
    }
    QMainWindow::changeEvent(event);
}

void MainForm::keyPressEvent(QKeyEvent* event)
{
    // Enter anywhere in the window presses Calculate, as the default button of a dialog would;
    // a focused push button takes Enter itself before it comes here.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && calButton_->isEnabled()) {
        // The enabled test above is about the key, not the click: with Calculate disabled, Enter
        // goes on to the base class instead of being swallowed.
        calButton_->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only notes the arrival of the focus. The base class's result is returned, so the button
    // still handles the event itself.
    if (watched == calButton_ && event->type() == QEvent::FocusIn)
        panel_.CalculateFocused();
    return QMainWindow::eventFilter(watched, event);
}

// From here on the window serves the run through RunDisplay. The calls about results only pass on
// to the results window; those about controls and progress act here.
void MainForm::HideResults()
{
    resultsForm_->HideWithCompanion();
}

void MainForm::ClearResultAreas()
{
    resultsForm_->ClearAreas();
}

void MainForm::WriteTableRow(int row, const ResultSet& set)
{
    resultsForm_->WriteTableRow(row, set);
}

void MainForm::SetResultsCaption(const QString& caption)
{
    resultsForm_->setWindowTitle(caption);
}

void MainForm::ShowResults()
{
    resultsForm_->ShowResults();
}

void MainForm::RedrawResults()
{
    resultsForm_->RedrawAreas();
}

void MainForm::SetCalculateEnabled(bool enabled)
{
    // Must come before the call below, which may set the flag again for the new run.
    // SetRunInputsEnabled does not reset it, so a focus parked when Calculate was disabled
    // survives the disabling of the inputs.
    if (!enabled)
        focusParked_ = false;  // a new run
    setRunControlsEnabled(PanelCommand::Calculate, enabled);
}

void MainForm::SetRunInputsEnabled(bool enabled)
{
    setRunControlsEnabled(PanelCommand::RunInputs, enabled);
}

void MainForm::setRunControlsEnabled(PanelCommand controls, bool enabled)
{
    // Qt moves the focus of a control it disables on to the next one, 終了 among them, where the
    // next Enter would ask to quit; FocusCalculate gives it back.
    QWidget* const before = focusWidget();
    // The focus is compared straight after this call, so it counts on the controls being disabled
    // before the call returns.
    panel_.SetCommandEnabled(controls, enabled);
    if (!enabled && focusWidget() != before) {
        focusParked_ = true;
        // If a second disabling moves the focus on again, the later place replaces the earlier
        // one. It is null when no control could take the focus, and FocusCalculate's comparison
        // covers that too.
        parkedFocus_ = focusWidget();
    }
}

void MainForm::FocusCalculate()
{
    // Example: Calculate had the focus, its disabling moved it to exit, and exit was noted. If
    // exit still has it at the end, Calculate gets it back; if the user has gone to another field,
    // it stays there. Calculate must be enabled again before this is called.
    if (focusParked_ && calButton_->isEnabled() && focusWidget() == parkedFocus_.data())
        calButton_->setFocus(Qt::OtherFocusReason);
    // Cleared in either case, so that one parking is answered at most once.
    focusParked_ = false;
}

void MainForm::SetSaveResultEnabled(bool enabled)
{
    // Goes through the panel instead of setting the menu item directly, so the panel knows the
    // state; the item follows by way of updateCommand.
    panel_.SetCommandEnabled(PanelCommand::SaveResult, enabled);
}

void MainForm::ShowProgress(int percent)
{
    // The mini help line shares the bar's strip and has to be gone before the bar shows.
    miniHelp_.ClearMiniHelp();
    // The range is 0 to 100, so the percentage is used as it is; QProgressBar ignores a value
    // outside the range.
    progBar_->setValue(percent);
    progBar_->show();
}

void MainForm::HideProgress()
{
    // Back to 0 while out of use, so that the next run does not begin with the old length. The
    // results window calls this too, through its hooks.
    progBar_->setValue(0);
    progBar_->hide();
}
