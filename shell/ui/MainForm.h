#pragma once

#include "CalculationRun.h"
#include "CompoundFile.h"
#include "EntryPanelModel.h"
#include "KeepOnTop.h"
#include "MiniHelpSink.h"
#include "QtPrompter.h"
#include "ResultSet.h"
#include "SolverLibrary.h"

#include <QMainWindow>
#include <QPointer>

#include <memory>

class EntryPanelControls;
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
// the calculation run, the result set and the results window, and connects them.
class MainForm : public QMainWindow, private RunDisplay, private MiniHelpSink, private WindowStacker {
    Q_OBJECT

public:
    static constexpr double NarrowWidth = 6045;   // twips, the compound list panel closed
    static constexpr double ClientHeight = 3480;  // twips

    // prompter: answers every box; by default the Qt boxes, parented to the asking window.
    MainForm(const ProgramFolders& folders, Prompter* prompter = nullptr);
    ~MainForm() override;

    // Centres the window on its screen and shows it, under the splash while the splash is up.
    void PlaceMainWindow();

    // The splash has closed: the main window counts as on show, keep-on-top applies to every
    // window on show, and the main window comes to the front.
    void FinishStart();

    // The end of the session (SIGTERM, SIGINT, SIGHUP): nobody can answer a question any more,
    // so open boxes are closed and the program ends as the exit command does, without asking.
    void EndForSignal();

    EntryPanelModel& Panel() { return panel_; }
    EntryPanelControls& PanelControls() { return *controls_; }
    CalculationRun& Run() { return *run_; }
    const ResultSet& Results() const { return results_; }
    ResultsForm& ResultsWindow() { return *resultsForm_; }
    QPushButton* CalButton() const { return calButton_; }
    QPushButton* ExitButton() const { return exitButton_; }
    QLabel* Message() const { return message_; }
    QProgressBar* ProgBar() const { return progBar_; }
    QAction* Action(const QString& objectName) const;
    bool KeepTopCheck() const { return keepTopCheck_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    void applyKeepOnTop();
    void updateCommand(PanelCommand command, bool enabled);

    void CalButton_clicked();
    void CopyButton_clicked();
    void ExitMenu_clicked();
    void RevMenu_clicked();
    void ResetMenu_clicked();
    void KeepTopMenu_clicked();
    void DispHelpMenu_clicked();
    void focusCalculateIfEnabled();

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

    // WindowStacker
    void SetTopmost(ProgramWindow window, bool topmost) override;

    // MiniHelpSink
    bool DispHelp() const override { return dispHelp_; }
    void ShowMiniHelp(const QString& text) override;
    void ClearMiniHelp() override;

    QtPrompter ownPrompter_;
    Prompter& prompter_;
    Prompter* resultsPrompter_ = nullptr;  // boxes asked from the results window
    EntryPanelModel panel_;
    CompoundFile compounds_;
    SolverLibrary solver_;
    ResultSet results_;
    std::unique_ptr<CalculationRun> run_;

    ResultsForm* resultsForm_ = nullptr;
    EntryPanelControls* controls_ = nullptr;
    QPushButton* calButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* message_ = nullptr;
    QProgressBar* progBar_ = nullptr;

    // Where the focus went when the run disabled a focused Calculate button, which gets it back
    // at the end of the run unless the focus has moved on since.
    bool calculateHadFocus_ = false;
    QPointer<QWidget> focusWhileRunning_;

    bool keepTopCheck_ = DefaultKeepTopCheck;
    bool dispHelp_ = true;
    bool mainFormShown_ = false;
    bool shuttingDown_ = false;
};
