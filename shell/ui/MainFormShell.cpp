// The main window's shell commands: its start and end, the reaction files, the options of its
// menus, help and about.
#include "MainForm.h"

#include "AboutForm.h"
#include "CommandGuard.h"
#include "EntryPanelControls.h"
#include "HelpViewer.h"
#include "MiniHelpTables.h"
#include "RegistrationForm.h"
#include "ResultsForm.h"
#include "Twips.h"
#include "WindowTopmost.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#ifndef QT_NO_SESSIONMANAGER
#include <QSessionManager>
#endif

void MainForm::connectShellCommands()
{
    fileCommands_->SetHooks({[this] { focusCalculateIfEnabled(); }, [this](const QString& title) { setWindowTitle(title); }});
    session_->SetGatherHook([this](Settings& settings) { settings.UsualDirectory = fileCommands_->UsualDirectory(); });

    struct FileCommand {
        const char* item;
        const char* button;
        void (ReactionFileCommands::*run)();
    };
    for (const FileCommand& c : {FileCommand{"OpenItem", "OpenButton", &ReactionFileCommands::Open},
                                 FileCommand{"SaveItem", "SaveButton", &ReactionFileCommands::Save},
                                 FileCommand{"SaveAsItem", "SaveAsButton", &ReactionFileCommands::SaveAs}}) {
        const auto run = c.run;
        connect(Action(QLatin1String(c.item)), &QAction::triggered, this,
                [this, run] { GuardCommand(&prompter_, [&] { (fileCommands_.get()->*run)(); }); });
        connect(FileButton(QLatin1String(c.button)), &QPushButton::clicked, this, [this, run] {
            GuardCommand(&prompter_, [&] { (fileCommands_.get()->*run)(); });
            focusCalculateIfEnabled();
        });
    }

    connect(Action(QStringLiteral("KeepNowMenu")), &QAction::triggered, this, &MainForm::KeepNowMenu_clicked);
    connect(Action(QStringLiteral("KeepTopMenu")), &QAction::triggered, this, &MainForm::KeepTopMenu_clicked);
    connect(Action(QStringLiteral("KeepModeMenu")), &QAction::triggered, this, &MainForm::KeepModeMenu_clicked);
    connect(Action(QStringLiteral("DispHelpMenu")), &QAction::triggered, this, &MainForm::DispHelpMenu_clicked);
    connect(Action(QStringLiteral("HelpMenu")), &QAction::triggered, this, &MainForm::HelpMenu_clicked);
    connect(Action(QStringLiteral("AboutMenu")), &QAction::triggered, this, &MainForm::AboutMenu_clicked);

#ifndef QT_NO_SESSIONMANAGER
    // A desktop log-out asks the program to end: the exit command, whose question is asked only
    // when the session manager lets the program talk to the user.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        if (shuttingDown_ || !started_)
            return;
        if (panel_.ReactionModified() && manager.allowsInteraction()) {
            const bool agreed = mayExit();
            manager.release();
            if (!agreed) {
                manager.cancel();
                return;
            }
        }
        ShutDown();
    });
#endif
}

void MainForm::Start()
{
    session_->Start();
    resultsForm_->PlaceAtStart();

    const Settings& settings = session_->State();
    Action(QStringLiteral("DispHelpMenu"))->setChecked(IsOn(settings.DispHelp));
    Action(QStringLiteral("KeepModeMenu"))->setChecked(IsOn(settings.KeepMode));
    Action(QStringLiteral("KeepTopMenu"))->setChecked(IsOn(settings.KeepTopCheck));
    Action(QStringLiteral("ColorPrintModeMenu"))->setChecked(IsOn(settings.ColorPrintMode));
    fileCommands_->SetUsualDirectory(settings.UsualDirectory);
    resultFile_.SetResultDirectory(session_->ResultDirectory());

    setWindowTitle(fileCommands_->Title());
    controls_->ListButton()->setEnabled(true);
    message_->hide();
    resultsForm_->State().ResultsShown = false;
    aboutFormShown_ = false;
    mainFormShown_ = true;
    show();

    controls_->Field({PanelControl::Kind::ReactNum, 0})->setFocus(Qt::OtherFocusReason);
    panel_.FocusEntered({PanelControl::Kind::ReactNum, 0});
    started_ = true;
}

void MainForm::FinishStart()
{
    mainFormShown_ = true;
    applyKeepOnTop();
    raise();
    activateWindow();
}

QPointF MainForm::MainPosition() const
{
    return TwipsPoint(pos(), logicalDpiX(), logicalDpiY());
}

QSizeF MainForm::MainSize() const
{
    return TwipsRect(QRectF(frameGeometry()), logicalDpiX(), logicalDpiY()).size();
}

QRectF MainForm::Screen() const
{
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    return TwipsRect(QRectF(s ? s->geometry() : QRect()), logicalDpiX(), logicalDpiY());
}

void MainForm::MoveMain(QPointF position)
{
    move(PixelPoint(position, logicalDpiX(), logicalDpiY()));
}

QPointF MainForm::ResultsPosition() const
{
    return TwipsPoint(resultsForm_->pos(), logicalDpiX(), logicalDpiY());
}

void MainForm::MoveResults(QPointF position)
{
    resultsForm_->move(PixelPoint(position, logicalDpiX(), logicalDpiY()));
}

bool MainForm::mayExit()
{
    if (!panel_.ReactionModified())
        return true;
    const MessagePrompt question{QStringLiteral("現在の反応系ﾃﾞｰﾀを保存していませんが強制終了しますか？"),
                                 PromptIcon::Question, PromptButtons::YesNo, PromptAnswer::No,
                                 QStringLiteral("Solvarinの終了")};
    return prompter_.Ask(question) == PromptAnswer::Yes;
}

// ExitMenu, ExitButton, the close box and every close asked from outside come here.
void MainForm::closeEvent(QCloseEvent* event)
{
    if (!shuttingDown_) {
        bool agreed = false;
        GuardCommand(nullptr, [&] { agreed = mayExit(); });
        if (!agreed) {
            event->ignore();
            return;
        }
        ShutDown();
    }
    event->accept();
}

void MainForm::ExitMenu_clicked()
{
    close();
}

void MainForm::ShutDown()
{
    if (shuttingDown_)
        return;
    shuttingDown_ = true;
    run_->MainTimer().stop();
    // Failures to write the state are passed over: the program ends all the same.
    if (started_)
        GuardCommand(nullptr, [&] { session_->SaveAtEnd(); });
    if (resultsForm_->isVisible())
        resultsForm_->CloseResults();
    if (about_)
        about_->close();
    if (printerDialog_)
        printerDialog_->close();
    if (searchForm_)
        searchForm_->close();
    if (registrationForm_)
        registrationForm_->CloseForm();
    if (helpViewer_)
        helpViewer_->Quit();
    // exit, not quit: quit asks every window again and gives up when one refuses to close.
    QCoreApplication::exit(0);
}

void MainForm::EndForSignal()
{
    // A box closes as its escape button would; its own event loop ends once control is back
    // there, and the end below comes after it.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
        if (modal->isVisible())
            modal->hide();
    }
    QTimer::singleShot(0, this, [this] {
        ShutDown();
        close();
    });
}

void MainForm::KeepNowMenu_clicked()
{
    GuardCommand(&prompter_, [&] { session_->KeepNow(); });
}

void MainForm::KeepTopMenu_clicked()
{
    GuardCommand(&prompter_, [&] {
        session_->State().KeepTopCheck = FlagValue(Action(QStringLiteral("KeepTopMenu"))->isChecked());
        applyKeepOnTop();
    });
}

void MainForm::KeepModeMenu_clicked()
{
    session_->State().KeepMode = FlagValue(Action(QStringLiteral("KeepModeMenu"))->isChecked());
}

void MainForm::DispHelpMenu_clicked()
{
    session_->State().DispHelp = FlagValue(Action(QStringLiteral("DispHelpMenu"))->isChecked());
}

// The viewer tells a missing or unreadable file itself; the program shows nothing of its own.
void MainForm::HelpMenu_clicked()
{
    try {
        if (!helpViewer_)
            helpViewer_ = new HelpViewer(helpFilePath_);
        helpViewer_->ShowContents();
        if (KeepTopCheck())
            SetWindowTopmost(helpViewer_, true);
    } catch (...) {
    }
}

void MainForm::AboutMenu_clicked()
{
    GuardCommand(&prompter_, [&] {
        // One box: a second opening centres the one on show again.
        if (!about_) {
            about_ = new AboutForm(this);
            connect(about_, &AboutForm::Closed, this, [this] { aboutFormShown_ = false; });
            InstallAboutFormMiniHelp(about_, this);
        }
        about_->ShowCentred();
        aboutFormShown_ = true;
        applyKeepOnTop();
    });
}
