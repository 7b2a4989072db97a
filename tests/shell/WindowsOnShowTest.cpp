#include "shell/WindowsOnShow.h"

#include <gtest/gtest.h>

namespace {

// Keep-on-top during a run used to bring back the results the run had hidden, halfway filled.
TEST(WindowsOnShowTest, TheResultsCountAsOnShowOnlyWhileNoRunGoesOn)
{
    const struct {
        const char* name;
        bool resultsShown, calculating, onShow;
    } rows[] = {
        {"shown, idle", true, false, true},
        {"shown, during a run", true, true, false},
        {"closed, idle", false, false, false},
        {"closed, during a run", false, true, false},
    };
    WindowsOnShow windows;
    windows.SetShown(ProgramWindow::ResultsForm, true);  // the results window's own flag decides
    for (const auto& row : rows) {
        EXPECT_EQ(WindowsOnShow::ResultsOnShow(row.resultsShown, row.calculating), row.onShow) << row.name;
        EXPECT_EQ(windows.Now(row.resultsShown, row.calculating).ResultsShown, row.onShow) << row.name;
    }
}

// The composition window is the results window's companion: on show only with the results, so
// that a run or a closed results window never leaves it standing alone.
TEST(WindowsOnShowTest, TheCompositionCountsOnlyWithTheResults)
{
    const struct {
        const char* name;
        bool resultsShown, calculating, compositionShown, onShow;
    } rows[] = {
        {"both open, idle", true, false, true, true},
        {"both open, during a run", true, true, true, false},
        {"composition closed", true, false, false, false},
        {"results closed", false, false, true, false},
    };
    const WindowsOnShow windows;
    for (const auto& row : rows)
        EXPECT_EQ(windows.Now(row.resultsShown, row.calculating, row.compositionShown).CompositionFormShown, row.onShow)
            << row.name;
}

// The results window and its companion keep their flags in the results' state.
bool ownedByTheResults(ProgramWindow window)
{
    return window == ProgramWindow::ResultsForm || window == ProgramWindow::CompositionForm;
}

// Each window's flag is its own: setting one never sets or clears another.
TEST(WindowsOnShowTest, EachWindowKeepsItsOwnFlag)
{
    for (ProgramWindow window : KeepOnTopOrder) {
        if (ownedByTheResults(window))
            continue;
        SCOPED_TRACE(int(window));
        WindowsOnShow windows;
        windows.SetShown(window, true);
        for (ProgramWindow other : KeepOnTopOrder) {
            if (ownedByTheResults(other))
                continue;
            EXPECT_EQ(windows.IsShown(other), other == window) << int(other);
            EXPECT_EQ(windows.Now(false, false).IsShown(other), other == window) << int(other);
        }
        windows.SetShown(window, false);
        EXPECT_FALSE(windows.IsShown(window));
    }
}

}  // namespace
