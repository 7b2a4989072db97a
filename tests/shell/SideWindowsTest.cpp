// The side windows' registry: opening marks a window and applies keep-on-top to all on show,
// closing unmarks it, and each window gets its own calls in the keep-on-top order.
#include "shell/SideWindows.h"

#include "CaseName.h"

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Call = std::pair<ProgramWindow, bool>;
using Situation = SideWindows::Situation;

// Every window but the printer dialog records its calls; the printer dialog stands for a window
// not made yet.
struct Recorded {
    // The registry's callback reads this field when it is called, so the registry sees the value
    // held at that moment. It is declared before the registry, so it exists before the callback
    // does and outlives it.
    Situation now;
    std::vector<Call> calls;
    SideWindows windows{[this] { return now; }};

    // The callback and the registered lambdas hold this object's address, so a Recorded has to
    // stay where it was built. The tests make it as a local and don't copy or move it.
    explicit Recorded(Situation situation) : now(situation)
    {
        // Each lambda keeps its own copy of the loop variable, so a call is logged under the
        // window it was registered for and the log shows the order across windows.
        for (ProgramWindow window : KeepOnTopOrder) {
            if (window != ProgramWindow::PrinterSelForm)
                windows.Register(window, [this, window](bool topmost) { calls.emplace_back(window, topmost); });
        }
    }
};

// Going from SetShown to Opened separates the two effects: the first changes the mark alone, the
// second changes the mark and then applies keep-on-top.
TEST(SideWindowsTest, OpeningMarksTheWindowAndRaisesEveryWindowOnShow)
{
    Recorded r({.KeepTop = true});
    r.windows.SetShown(ProgramWindow::MainForm, true);
    EXPECT_TRUE(r.calls.empty()) << "marking alone calls nothing";
    r.windows.Opened(ProgramWindow::SearchForm);
    EXPECT_TRUE(r.windows.OnShow().IsShown(ProgramWindow::SearchForm));
    // MainForm was marked without a call, yet it is called here, and before SearchForm: opening
    // one window applies the option to all that are on show, not just to the newcomer.
    EXPECT_EQ(r.calls, (std::vector<Call>{{ProgramWindow::MainForm, true}, {ProgramWindow::SearchForm, true}}));

    r.calls.clear();
    r.windows.Closed(ProgramWindow::SearchForm);
    EXPECT_FALSE(r.windows.OnShow().IsShown(ProgramWindow::SearchForm));
    EXPECT_TRUE(r.calls.empty()) << "closing calls nothing";
    // Closing logs nothing, so an explicit pass is needed to show which marks are left. SearchForm
    // is missing from it and MainForm is still called.
    r.windows.ApplyKeepOnTop();
    EXPECT_EQ(r.calls, (std::vector<Call>{{ProgramWindow::MainForm, true}}));
}

struct SideCase {
    std::string name;
    Situation situation;
    std::vector<ProgramWindow> opened;
    std::vector<ProgramWindow> closed;
    // In the order expected from the registry, which may differ from the order in opened.
    std::vector<Call> calls;  // of the last ApplyKeepOnTop
};
PRINT_CASE_AS_NAME(SideCase)

class SideWindowsApplyTest : public testing::TestWithParam<SideCase> {};

TEST_P(SideWindowsApplyTest, CallsEachWindowOnShowInTheKeepOnTopOrder)
{
    const SideCase& c = GetParam();
    Recorded r(c.situation);
    // All openings come before all closings, so a window named in both lists ends up closed.
    for (ProgramWindow window : c.opened)
        r.windows.Opened(window);
    for (ProgramWindow window : c.closed)
        r.windows.Closed(window);
    // Opening has already logged calls. Opening SearchForm, AboutForm and MainForm in turn logs
    // one, two and three calls, six in all, and without this clear they would stand before the
    // three that are compared.
    r.calls.clear();
    r.windows.ApplyKeepOnTop();
    EXPECT_EQ(r.calls, c.calls);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SideWindowsApplyTest,
    testing::Values(
        SideCase{"openedInAnyOrderCalledInTheirs",
                 {.KeepTop = true},
                 {ProgramWindow::SearchForm, ProgramWindow::AboutForm, ProgramWindow::MainForm},
                 {},
                 {{ProgramWindow::MainForm, true}, {ProgramWindow::AboutForm, true}, {ProgramWindow::SearchForm, true}}},
        SideCase{"releasedWithTheOptionOff",
                 {.KeepTop = false},
                 {ProgramWindow::MainForm, ProgramWindow::RegistrationForm},
                 {},
                 {{ProgramWindow::MainForm, false}, {ProgramWindow::RegistrationForm, false}}},
        SideCase{"closedLeftAlone",
                 {.KeepTop = true},
                 {ProgramWindow::MainForm, ProgramWindow::AboutForm, ProgramWindow::RegistrationForm},
                 {ProgramWindow::AboutForm},
                 {{ProgramWindow::MainForm, true}, {ProgramWindow::RegistrationForm, true}}},
        SideCase{"aWindowWithoutCallsPassedOver",
                 {.KeepTop = true},
                 {ProgramWindow::PrinterSelForm, ProgramWindow::SearchForm},
                 {},
                 {{ProgramWindow::SearchForm, true}}},
        // The results and their companion go by the results' own state, never by a flag here.
        SideCase{"resultsAndCompositionFromTheSituation",
                 {.KeepTop = true, .ResultsShown = true, .CompositionShown = true},
                 {ProgramWindow::MainForm},
                 {},
                 {{ProgramWindow::MainForm, true}, {ProgramWindow::ResultsForm, true}, {ProgramWindow::CompositionForm, true}}},
        SideCase{"noResultsDuringARun",
                 {.KeepTop = true, .ResultsShown = true, .Calculating = true, .CompositionShown = true},
                 {ProgramWindow::MainForm},
                 {},
                 {{ProgramWindow::MainForm, true}}}),
    CaseName());
// clang-format on

}  // namespace
