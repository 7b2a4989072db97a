#pragma once

#include "EntryPanelModel.h"
#include "PlacementMarker.h"
#include "ResultsState.h"
#include "Settings.h"
#include "SettingsFileStore.h"
#include "StateFile.h"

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

// The program's state from one run to the next: the settings value, the last-state and marker
// files in the base folder, and the start and end steps that read and write them. The stored
// settings that the windows change as they are used (the limiting compound, the plot mode, the
// 25 K mark, the reaction's texts) are taken from the panel and the results window whenever the
// file is written.
class ShellSession {
public:
    // baseFolder: the working folder at start followed by a separator.
    ShellSession(SettingsFileStore& files, const QString& baseFolder, EntryPanelModel& panel, ResultsState& results,
                 ShellWindows& windows);

    // Settings that live elsewhere while the program runs (the reaction files' usual folder)
    // are put into the value by this hook before every write.
    void SetGatherHook(std::function<void(Settings&)> gather) { gather_ = std::move(gather); }

    Settings& State() { return settings_; }
    const Settings& State() const { return settings_; }
    QString StateFilePath() const { return base_ + StateFileName; }
    QString MarkerFilePath() const { return base_ + MarkerFileName; }

    // The main window's start, the steps that read and write the files and place the windows:
    // the last state restored into the settings, the panel and the results window; the file
    // written back in full with the windows at their stored places; the marker checked; the
    // main window placed; nothing edited and no file yet. The window's own marks, title and
    // flags are the caller's, as is showing it.
    void Start();

    // True when this start centres the windows (the marker asked for it).
    bool CentreMainWindow() const { return centreMainWindow_; }

    // The first folder of the result-file dialog: the usual folder at start.
    const QString& ResultDirectory() const { return resultDirectory_; }
    void SetResultDirectory(const QString& folder) { resultDirectory_ = folder; }

    // KeepNowMenu: the whole state, now.
    void KeepNow();

    // The end of the program, before its windows close: the mark "A" when the main window is
    // minimised, then the whole state with KeepMode on, or else the environment block appended.
    void SaveAtEnd();

private:
    void placeMainWindow();
    void gather();
    WindowPlaces places() const;

    SettingsFileStore& files_;
    QString base_;
    EntryPanelModel& panel_;
    ResultsState& results_;
    ShellWindows& windows_;
    std::function<void(Settings&)> gather_;

    Settings settings_;
    bool centreMainWindow_ = false;
    QString resultDirectory_;

    // The values the windows held when the settings last took them. A stored value that no
    // control can show (a LimitPos of 7) is kept until the user changes the control.
    int seenLimit_ = -1;
    int seenPlotMode_ = 0;
    int seenTetra_ = 1;
};
