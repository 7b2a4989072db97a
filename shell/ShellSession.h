#pragma once

#include "common/FileStore.h"
#include "common/Prompter.h"
#include "editing/EntryPanelModel.h"
#include "results/PrintedPage.h"
#include "results/ResultsState.h"
#include "shell/MixtureSettingsFile.h"
#include "shell/PlacementMarker.h"
#include "shell/Settings.h"
#include "shell/StateFile.h"

#include <QDateTime>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>

// The windows as the start and the end of the program see them. Positions are those of the
// frame's top left corner, everything in twips.
class ShellWindows {
public:
    virtual ~ShellWindows() = default;

    virtual QPointF MainPosition() const = 0;
    virtual QSizeF MainSize() const = 0;  // the frame's outer size
    virtual bool MainMinimised() const = 0;
    virtual QRectF Screen() const = 0;  // the screen the main window is on
    virtual void MoveMain(QPointF position) = 0;

    // The results window's position, also while it is hidden.
    virtual QPointF ResultsPosition() const = 0;
    virtual void MoveResults(QPointF position) = 0;
};

// What a desktop log-out does to the program.
enum class LogOutStep {
    Nothing,  // the program has not finished its start, or is ending already
    End,      // the program ends as the exit command does
    Refuse,   // the user kept the program running: the log-out is cancelled
};

struct LogOutAnswer {
    bool Asked = false;  // the question was put: the session manager gets the interaction back
    LogOutStep Step = LogOutStep::Nothing;

    friend bool operator==(const LogOutAnswer&, const LogOutAnswer&) = default;
};

// The program's state from one run to the next: the settings value, the last-state and marker
// files in the base folder, and the start and end steps that read and write them. The stored
// settings that the windows change as they are used (the limiting compound, the plot mode, the
// 25 K mark, the reaction's texts) are taken from the panel and the results window whenever the
// file is written.
class ShellSession {
public:
    // baseFolder: the working folder at start followed by a separator.
    ShellSession(FileStore& files, const QString& baseFolder, EntryPanelModel& panel, ResultsState& results,
                 ShellWindows& windows);

    // Settings that live elsewhere while the program runs (the reaction files' usual folder)
    // are put into the value by this hook before every write.
    void SetGatherHook(std::function<void(Settings&)> gather) { gather_ = std::move(gather); }

    Settings& State() { return settings_; }
    const Settings& State() const { return settings_; }
    QString StateFilePath() const { return base_ + StateFileName; }
    QString MarkerFilePath() const { return base_ + MarkerFileName; }
    QString MixtureSettingsPath() const { return base_ + MixtureSettingsFileName; }

    // The composition window's choices have changed: their file written afresh.
    void SaveMixtureChoices();

    // The main window's start, the steps that read and write the files and place the windows:
    // the last state restored into the settings, the panel and the results window; the file
    // written back in full with the windows at their stored places; the marker checked; the
    // main window placed; nothing edited and no file yet. The window's own marks, title and
    // flags are the caller's, as is showing it.
    void Start();

    // Start has run to its end: from now on the end of the program stores the state.
    bool Started() const { return started_; }

    // True when this start centres the windows (the marker asked for it).
    bool CentreMainWindow() const { return centreMainWindow_; }

    // The first folder of the result-file dialog: the usual folder at start.
    const QString& ResultDirectory() const { return resultDirectory_; }
    void SetResultDirectory(const QString& folder) { resultDirectory_ = folder; }

    // KeepNowMenu: the whole state, now.
    void KeepNow();

    // The end of the program, before its windows close: the mark "A" when the main window is
    // minimised, then the whole state with KeepMode on, or else the environment block appended.
    // Before Start has finished nothing is written: the defaults must never replace the user's
    // file.
    void SaveAtEnd();

    // The end runs once: true the first time, false from then on.
    bool BeginEnd();
    bool Ending() const { return ending_; }

    // The exit command's question, asked only while the reaction is unsaved; true when the
    // program may end.
    bool MayExit(Prompter& prompter) const;

    // A desktop log-out asks the program to end: the exit command, whose question is asked only
    // when the session manager lets the program talk to the user (mayAsk).
    LogOutAnswer AtLogOut(bool mayAsk, Prompter& prompter) const;

    // The printed page of the shown results: the panel's reaction, the units of the results
    // window, and the print font and colour the settings hold.
    PageRequest PrintRequest(const ResultSet& shown, const QDateTime& now) const;

private:
    void placeMainWindow();
    void gather();
    WindowPlaces places() const;

    FileStore& files_;
    QString base_;
    EntryPanelModel& panel_;
    ResultsState& results_;
    ShellWindows& windows_;
    std::function<void(Settings&)> gather_;

    Settings settings_;
    bool centreMainWindow_ = false;
    QString resultDirectory_;
    bool started_ = false;
    bool ending_ = false;

    // The values the windows held when the settings last took them. A stored value that no
    // control can show (a LimitPos of 7) is kept until the user changes the control.
    int seenLimit_ = -1;
    int seenPlotMode_ = 0;
    int seenTetra_ = 1;
};
