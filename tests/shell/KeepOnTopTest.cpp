/*
 * Checks which windows ApplyKeepOnTop raises or releases, and in what order. Each case gives the
 * setting and the windows on show; a recording stacker stands in for the window system, and its
 * list of calls must equal the expected one.
 */
#include "shell/KeepOnTop.h"

#include "CaseName.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Call = std::pair<ProgramWindow, bool>;

// Records the window system calls in their order.
class RecordingStacker : public WindowStacker {
public:
    // Repeated calls are kept as well, so a window treated twice would make the lists differ.
    std::vector<Call> Calls;
    void SetTopmost(ProgramWindow window, bool topmost) override { Calls.emplace_back(window, topmost); }
};

struct KeepOnTopCase {
    const char* name;
    bool keepTop;
    // The flags stand for main, results, about, registration, search, printer selection and
    // composition, in that order. The order of the calls differs: composition is the seventh flag
    // but is treated third, right after results.
    ShownWindows shown;
    std::vector<Call> calls;
};
PRINT_CASE_AS_NAME(KeepOnTopCase)

class ApplyKeepOnTopTest : public testing::TestWithParam<KeepOnTopCase> {};

TEST_P(ApplyKeepOnTopTest, TreatsTheWindowsOnShowInTheirOrder)
{
    const KeepOnTopCase& c = GetParam();
    RecordingStacker windows;
    ApplyKeepOnTop(c.keepTop, c.shown, windows);
    // Comparing whole vectors checks the windows, their order, the topmost value and that there is
    // no extra call.
    EXPECT_EQ(windows.Calls, c.calls);
}

// Sets the first six flags; the seventh, for the composition window, keeps its default of not
// shown, so the cases using this expect six calls.
constexpr ShownWindows AllShown{true, true, true, true, true, true};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyKeepOnTopTest,
    testing::Values(
        KeepOnTopCase{"allRaised", true, AllShown,
                      {{ProgramWindow::MainForm, true},
                       {ProgramWindow::ResultsForm, true},
                       {ProgramWindow::AboutForm, true},
                       {ProgramWindow::RegistrationForm, true},
                       {ProgramWindow::SearchForm, true},
                       {ProgramWindow::PrinterSelForm, true}}},
        KeepOnTopCase{"allReleased", false, AllShown,
                      {{ProgramWindow::MainForm, false},
                       {ProgramWindow::ResultsForm, false},
                       {ProgramWindow::AboutForm, false},
                       {ProgramWindow::RegistrationForm, false},
                       {ProgramWindow::SearchForm, false},
                       {ProgramWindow::PrinterSelForm, false}}},
        KeepOnTopCase{"mainAndResults", true, {true, true, false, false, false, false},
                      {{ProgramWindow::MainForm, true}, {ProgramWindow::ResultsForm, true}}},
        KeepOnTopCase{"closedWindowsLeftAlone", true, {true, false, true, false, true, false},
                      {{ProgramWindow::MainForm, true}, {ProgramWindow::AboutForm, true}, {ProgramWindow::SearchForm, true}}},
        KeepOnTopCase{"dialogsOnly", false, {false, false, false, true, false, true},
                      {{ProgramWindow::RegistrationForm, false}, {ProgramWindow::PrinterSelForm, false}}},
        KeepOnTopCase{"nothingOnShow", true, {}, {}},
        // The composition window follows the results window it belongs to.
        KeepOnTopCase{"compositionAfterItsResults", true, {true, true, true, false, false, false, true},
                      {{ProgramWindow::MainForm, true},
                       {ProgramWindow::ResultsForm, true},
                       {ProgramWindow::CompositionForm, true},
                       {ProgramWindow::AboutForm, true}}}),
    CaseName());
// clang-format on

}  // namespace
