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

// Each window's flag is its own: setting one never sets or clears another.
TEST(WindowsOnShowTest, EachWindowKeepsItsOwnFlag)
{
    for (ProgramWindow window : KeepOnTopOrder) {
        if (window == ProgramWindow::ResultsForm)
            continue;
        SCOPED_TRACE(int(window));
        WindowsOnShow windows;
        windows.SetShown(window, true);
        for (ProgramWindow other : KeepOnTopOrder) {
            if (other == ProgramWindow::ResultsForm)
                continue;
            EXPECT_EQ(windows.IsShown(other), other == window) << int(other);
            EXPECT_EQ(windows.Now(false, false).IsShown(other), other == window) << int(other);
        }
        windows.SetShown(window, false);
        EXPECT_FALSE(windows.IsShown(window));
    }
}

}  // namespace
