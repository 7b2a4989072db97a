// The main window's shell commands: its start and end, the reaction files, the options of its
// menus, help and about.
#include "common/CommandGuard.h"
#include "common/Twips.h"
#include "editing/ui/EntryPanelControls.h"
#include "editing/ui/MiniHelpTables.h"
#include "editing/ui/RegistrationForm.h"
#include "results/ui/ResultsForm.h"
#include "results/ui/WindowTopmost.h"
#include "shell/ui/AboutForm.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/MainForm.h"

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
    fileCommands_->SetHooks(
        {[this] { focusCalculateIfEnabled(); }, [this](const QString& title) { setWindowTitle(title); }});
    session_->SetGatherHook([this](Settings& settings) { settings.UsualDirectory = fileCommands_->UsualDirectory(); });

    struct FileCommand {
        QAction* item;
        QPushButton* button;
        void (ReactionFileCommands::*run)();
    };
    for (const FileCommand& c : {FileCommand{menu_.OpenItem, openButton_, &ReactionFileCommands::Open},
                                 FileCommand{menu_.SaveItem, saveButton_, &ReactionFileCommands::Save},
                                 FileCommand{menu_.SaveAsItem, saveAsButton_, &ReactionFileCommands::SaveAs}}) {
        const auto run = c.run;
        connect(c.item, &QAction::triggered, this,
                [this, run] { GuardCommand(&prompter_, [&] { (fileCommands_.get()->*run)(); }); });
        connect(c.button, &QPushButton::clicked, this, [this, run] {
            GuardCommand(&prompter_, [&] { (fileCommands_.get()->*run)(); });
            focusCalculateIfEnabled();
        });
    }

    connect(menu_.KeepNowMenu, &QAction::triggered, this, &MainForm::KeepNowMenu_clicked);
    connect(menu_.KeepTopMenu, &QAction::triggered, this, &MainForm::KeepTopMenu_clicked);
    connect(menu_.KeepModeMenu, &QAction::triggered, this, &MainForm::KeepModeMenu_clicked);
    connect(menu_.DispHelpMenu, &QAction::triggered, this, &MainForm::DispHelpMenu_clicked);
    connect(menu_.HelpMenu, &QAction::triggered, this, &MainForm::HelpMenu_clicked);
    connect(menu_.AboutMenu, &QAction::triggered, this, &MainForm::AboutMenu_clicked);

#ifndef QT_NO_SESSIONMANAGER
    // A desktop log-out asks the program to end: the exit command, whose question is asked only
    // when the session manager lets the program talk to the user.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
        const LogOutAnswer answer = session_->AtLogOut(manager.allowsInteraction(), prompter_);
        if (answer.Asked)
            manager.release();
        if (answer.Step == LogOutStep::Refuse)
            manager.cancel();
        else if (answer.Step == LogOutStep::End)
            ShutDown();
    });
#endif
}

void MainForm::Start()
{
    session_->Start();
    resultsForm_->PlaceAtStart();

    const Settings& settings = session_->State();
    menu_.DispHelpMenu->setChecked(IsOn(settings.DispHelp));
    menu_.KeepModeMenu->setChecked(IsOn(settings.KeepMode));
    menu_.KeepTopMenu->setChecked(IsOn(settings.KeepTopCheck));
    menu_.ColorPrintModeMenu->setChecked(IsOn(settings.ColorPrintMode));
    fileCommands_->SetUsualDirectory(settings.UsualDirectory);
    resultFile_.SetResultDirectory(session_->ResultDirectory());

    setWindowTitle(fileCommands_->Title());
    miniHelp_.ClearMiniHelp();
    resultsForm_->State().ResultsShown = false;
    sideWindows_.SetShown(ProgramWindow::AboutForm, false);
    sideWindows_.SetShown(ProgramWindow::MainForm, true);
    show();

    controls_->Field({PanelControl::Kind::ReactNum, 0})->setFocus(Qt::OtherFocusReason);
    panel_.FocusEntered({PanelControl::Kind::ReactNum, 0});
}

void MainForm::FinishStart()
{
    sideWindows_.Opened(ProgramWindow::MainForm);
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

// ExitMenu, ExitButton, the close box and every close asked from outside come here.
void MainForm::closeEvent(QCloseEvent* event)
{
    if (!session_->Ending()) {
        bool agreed = false;
        GuardCommand(nullptr, [&] { agreed = session_->MayExit(prompter_); });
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
    if (!session_->BeginEnd())
        return;
    run_->MainTimer().stop();
    // Failures to write the state are passed over: the program ends all the same.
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
        session_->State().KeepTopCheck = FlagValue(menu_.KeepTopMenu->isChecked());
        sideWindows_.ApplyKeepOnTop();
    });
}

void MainForm::KeepModeMenu_clicked()
{
    session_->State().KeepMode = FlagValue(menu_.KeepModeMenu->isChecked());
}

void MainForm::DispHelpMenu_clicked()
{
    session_->State().DispHelp = FlagValue(menu_.DispHelpMenu->isChecked());
}

// The viewer tells a missing or unreadable file itself; the program shows nothing of its own.
void MainForm::HelpMenu_clicked()
{
    try {
        if (!helpViewer_)
            helpViewer_ = new HelpViewer(helpFilePath_);
        helpViewer_->ShowContents();
        if (keepTop())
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
            closesAsSideWindow(about_.data(), ProgramWindow::AboutForm);
            InstallAboutFormMiniHelp(about_, &miniHelp_);
        }
        about_->ShowCentred();
        sideWindows_.Opened(ProgramWindow::AboutForm);
    });
}
