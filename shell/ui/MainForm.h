#pragma once

#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "calc/MixtureCalculation.h"
#include "calc/ResultSet.h"
#include "calc/SolverLibrary.h"
#include "common/FileStore.h"
#include "common/ui/QtPrompter.h"
#include "editing/EntryPanelModel.h"
#include "editing/MainMiniHelp.h"
#include "results/FigureFile.h"
#include "results/ResultFile.h"
#include "results/ResultPrinting.h"
#include "results/ui/QtPrinters.h"
#include "shell/KeepOnTop.h"
#include "shell/ReactionFileCommands.h"
#include "shell/ShellSession.h"
#include "shell/SideWindows.h"
#include "shell/ui/AboutForm.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRectF>

#include <memory>

class EntryPanelControls;
class CompoundListPanel;
class HelpViewer;
class MenuShortcutPriority;
class RegistrationForm;
class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class ResultsForm;

// Where the program finds its files: the data files in the working folder at start, the
// solver library beside the program.
struct ProgramFolders {
    QString Working;
    QString Program;
};

// The main window: the composition root of the program. It owns the reaction entry panel,
// the calculation run, the result set, the results window and the program's state between
// runs, and connects them. The shell's commands (start, end, files, options, help) are in
// MainFormShell.cpp.
class MainForm : public QMainWindow, private RunDisplay, private ShellWindows {
    Q_OBJECT

public:
    static constexpr double NarrowWidth = 6045;   // twips, the compound list panel closed
    static constexpr double ClientHeight = 3480;  // twips

    // prompter: answers every box; by default the Qt boxes, parented to the asking window.
    // files: every file it reads and writes whole (settings, reaction files, registrations,
    // result files, PDF pages, figures); printers: the system's printers. By default the real
    // ones.
    MainForm(const ProgramFolders& folders, Prompter* prompter = nullptr, FileStore* files = nullptr,
             PrinterAccess* printers = nullptr);
    ~MainForm() override;

    // The main window's start: the last state restored, the file written back, the window
    // placed and shown, under the splash while the splash is up.
    void Start();

    // The splash has closed: the main window counts as on show, keep-on-top applies to every
    // window on show, and the main window comes to the front.
    void FinishStart();

    // The end of the session (SIGTERM, SIGINT, SIGHUP): nobody can answer a question any more,
    // so open boxes are closed and the program ends as the exit command does, without asking.
    // Before the start has finished nothing is written: the defaults must never replace the
    // user's file.
    void EndForSignal();

    // The orderly end: the state stored, the other windows and the help viewer closed, the
    // event loop told to quit. Runs once.
    void ShutDown();

    EntryPanelModel& Panel() { return panel_; }
    EntryPanelControls& PanelControls() { return *controls_; }
    CalculationRun& Run() { return *run_; }
    const ResultSet& Results() const { return results_; }
    ResultsForm& ResultsWindow() { return *resultsForm_; }
    ShellSession& Session() { return *session_; }
    ReactionFileCommands& FileCommands() { return *fileCommands_; }
    const WindowsOnShow& OnShow() const { return sideWindows_.OnShow(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void connectShellCommands();
    void connectOutputCommands();
    void connectCompoundCommands();
    // The client area's width in twips, the window's frame following it.
    void setClientWidth(double twips);
    // Each window's calls for keep-on-top, in the registry of side windows.
    void registerSideWindows();
    SideWindows::Situation sideSituation() const;
    // The window's Closed signal takes it off the windows on show.
    template <class Form>
    void closesAsSideWindow(Form* form, ProgramWindow window)
    {
        connect(form, &Form::Closed, this, [this, window] { sideWindows_.Closed(window); });
    }
    void updateCommand(PanelCommand command, bool enabled);
    bool keepTop() const { return IsOn(session_->State().KeepTopCheck); }

    void CalButton_clicked();
    void CopyButton_clicked();
    void SaveFigureItem_clicked();
    void CompositionCopyButton_clicked();
    void CompositionCopyFigure_clicked();
    void CompositionSaveFigure_clicked();
    void ExitMenu_clicked();
    void RevMenu_clicked();
    void ResetMenu_clicked();
    void KeepTopMenu_clicked();
    void DispHelpMenu_clicked();
    void KeepModeMenu_clicked();
    void KeepNowMenu_clicked();
    void HelpMenu_clicked();
    void AboutMenu_clicked();
    void SaveResultItem_clicked();
    void PrintButton_clicked();
    void ChangePrinterItem_clicked();
    void ColorPrintModeMenu_clicked();
    // ListMenu and ListButton: the list built afresh and the panel opened; false when the list
    // could not be built (the panel has said why) and the panel stays closed.
    bool openListPanel();
    void closeListPanel();
    void FindButton_clicked();
    void RegisterItem_clicked();
    void focusCalculateIfEnabled();
    QList<QRectF> areasToKeepClear() const;
    void setRunControlsEnabled(PanelCommand controls, bool enabled);

    // RunDisplay
    void HideResults() override;
    void ClearResultAreas() override;
    void WriteTableRow(int row, const ResultSet& set) override;
    void SetResultsCaption(const QString& caption) override;
    void ShowResults() override;
    void RedrawResults() override;
    void FocusCalculate() override;
    void SetCalculateEnabled(bool enabled) override;
    void SetRunInputsEnabled(bool enabled) override;
    void SetSaveResultEnabled(bool enabled) override;
    void ShowProgress(int percent) override;
    void HideProgress() override;

    // ShellWindows
    QPointF MainPosition() const override;
    QSizeF MainSize() const override;
    bool MainMinimised() const override { return isMinimized(); }
    QRectF Screen() const override;
    void MoveMain(QPointF position) override;
    QPointF ResultsPosition() const override;
    void MoveResults(QPointF position) override;

    QtPrompter ownPrompter_;
    Prompter& prompter_;
    DiskFileStore diskFiles_;
    FileStore& files_;
    std::unique_ptr<QtPrinters> systemPrinters_;  // only when no printers were given
    PrinterAccess& printers_;
    ResultFileCommand resultFile_;
    std::unique_ptr<ResultPrintCommand> printing_;
    std::unique_ptr<FigureFileCommand> figureFile_;
    std::unique_ptr<FigureFileCommand> compositionFigureFile_;  // asks from the composition window
    QString helpFilePath_;
    Prompter* givenPrompter_ = nullptr;    // the prompter a test gave, for every window
    Prompter* resultsPrompter_ = nullptr;  // boxes asked from the results window
    QtPrompter compositionBoxes_;          // boxes of the composition window
    Prompter* compositionPrompter_ = nullptr;
    EntryPanelModel panel_;
    CompoundFile compounds_;
    SolverLibrary solver_;
    ResultSet results_;
    std::unique_ptr<CalculationRun> run_;
    std::unique_ptr<ShellSession> session_;
    std::unique_ptr<ReactionFileCommands> fileCommands_;
    MiniHelpLine miniHelp_;
    SideWindows sideWindows_;

    // The menu commands as made, so that none is looked up by its name.
    struct MenuActions {
        QAction* OpenItem = nullptr;
        QAction* SaveItem = nullptr;
        QAction* SaveAsItem = nullptr;
        QAction* SaveResultItem = nullptr;
        QAction* KeepNowMenu = nullptr;
        QAction* ExitMenu = nullptr;
        QAction* ListMenu = nullptr;
        QAction* RevMenu = nullptr;
        QAction* ResetMenu = nullptr;
        QAction* KeepTopMenu = nullptr;
        QAction* ChangePrinterItem = nullptr;
        QAction* ColorPrintModeMenu = nullptr;
        QAction* KeepModeMenu = nullptr;
        QAction* RegisterItem = nullptr;
        QAction* HelpMenu = nullptr;
        QAction* DispHelpMenu = nullptr;
        QAction* AboutMenu = nullptr;
    };
    MenuActions menu_;

    ResultsForm* resultsForm_ = nullptr;
    EntryPanelControls* controls_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* saveAsButton_ = nullptr;
    QPushButton* calButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progBar_ = nullptr;

    // Where Qt parked the focus when the run disabled the focused control (Calculate, or the
    // pressure field that Enter started the run from); Calculate gets it back at the end of the
    // run unless the focus has moved on since.
    bool focusParked_ = false;
    QPointer<QWidget> parkedFocus_;

    QPointer<AboutForm> about_;
    HelpViewer* helpViewer_ = nullptr;  // made at the first HelpMenu
    QPointer<QWidget> printerDialog_;
    CompoundListPanel* listPanel_ = nullptr;
    RegistrationForm* registrationForm_ = nullptr;  // a window of its own, made at start
    QPointer<QWidget> searchForm_;

    // Declared last, so that it stops watching the keys before anything else of the window goes.
    std::unique_ptr<MenuShortcutPriority> menuKeys_;
};
