/*
 * Checks the rules that decide where the results window appears and which place is remembered, in
 * twips and without a real window. PlaceForShowing returns the position to move to, or nothing
 * when the window should stay, and may correct the remembered place in the state;
 * RememberClosedPlace stores the frame position on closing. The caller has to set the placement to
 * Open between the two, since PlaceForShowing leaves it alone.
 */
#include "results/ResultsPlacement.h"

#include "CaseName.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

// A 1280 × 960 pixel screen at 96 dpi and the window's frame, in twips.
const QRectF Screen(0, 0, 19200, 14400);
// Starts where the first screen ends, so centring must add the screen's own left edge: 19200 +
// 7192.5 = 26392.5.
const QRectF SecondScreen(19200, 0, 19200, 14400);
const QSizeF Window(4815, 6120);
constexpr double CentreLeft = (19200 - 4815) / 2.0;  // 7192.5
constexpr double CentreTop = (14400 - 6120) / 2.0;   // 4140

struct ShowCase {
    const char* name;
    Placement placement;
    QPointF remembered;
    // False while minimised: an unplaced window is still centred, but the state keeps its old
    // values, and a closed one is not moved.
    bool normalState;
    QRectF screen;
    std::optional<QPointF> moveTo;
    QPointF rememberedAfter;
};
PRINT_CASE_AS_NAME(ShowCase)

class PlaceForShowingTest : public testing::TestWithParam<ShowCase> {};

// A window is off the screen when no part reaches it: left -4816 plus width 4815 ends at -1 and is
// centred, while -4815 ends at 0 and stays. That axis alone is corrected, so a top of 500 is kept.
// Two negative coordinates centre both axes, even for an open window that is still partly visible,
// as with -100, -100.
TEST_P(PlaceForShowingTest, MovesAndRemembers)
{
    const ShowCase& c = GetParam();
    ResultsState state;
    state.ResultsPlacement = c.placement;
    // The state holds floats; the values of the cases are whole or half twips, which a float keeps
    // without rounding.
    state.ResultsLeft = float(c.remembered.x());
    state.ResultsTop = float(c.remembered.y());
    // The window currently stands somewhere else: a move must come from the rule.
    const QRectF frame(QPointF(3000, 3000), Window);

    EXPECT_EQ(PlaceForShowing(state, frame, c.screen, c.normalState), c.moveTo);
    EXPECT_EQ(QPointF(state.ResultsLeft, state.ResultsTop), c.rememberedAfter);
    EXPECT_EQ(state.ResultsPlacement, c.placement) << "the caller opens the placement";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceForShowingTest,
    testing::Values(
        ShowCase{"firstStartCentresAndRemembers", Placement::Unplaced, {0, 0}, true, Screen,
                 QPointF(CentreLeft, CentreTop), {CentreLeft, CentreTop}},
        ShowCase{"centredWhileMinimisedRemembersNothing", Placement::Unplaced, {100, 200}, false, Screen,
                 QPointF(CentreLeft, CentreTop), {100, 200}},
        ShowCase{"closedGoesBackWhereItWas", Placement::Closed, {1000, 2000}, true, Screen, QPointF(1000, 2000),
                 {1000, 2000}},
        ShowCase{"bothNegativeCentres", Placement::Closed, {-100, -100}, true, Screen, QPointF(CentreLeft, CentreTop),
                 {CentreLeft, CentreTop}},
        ShowCase{"bothNegativeCentresEvenWhenOpen", Placement::Open, {-100, -100}, true, Screen,
                 QPointF(CentreLeft, CentreTop), {CentreLeft, CentreTop}},
        ShowCase{"partlyOffTheLeftStays", Placement::Closed, {-100, 500}, true, Screen, QPointF(-100, 500), {-100, 500}},
        ShowCase{"whollyOffTheLeftCentresHorizontally", Placement::Closed, {-4816, 500}, true, Screen,
                 QPointF(CentreLeft, 500), {CentreLeft, 500}},
        ShowCase{"justOnTheLeftEdgeStays", Placement::Closed, {-4815, 500}, true, Screen, QPointF(-4815, 500),
                 {-4815, 500}},
        ShowCase{"beyondTheRightCentresHorizontally", Placement::Closed, {19201, 500}, true, Screen,
                 QPointF(CentreLeft, 500), {CentreLeft, 500}},
        ShowCase{"belowTheScreenCentresVertically", Placement::Closed, {500, 14401}, true, Screen,
                 QPointF(500, CentreTop), {500, CentreTop}},
        ShowCase{"aboveTheScreenCentresVertically", Placement::Closed, {500, -6121}, true, Screen,
                 QPointF(500, CentreTop), {500, CentreTop}},
        ShowCase{"closedWhileMinimisedKeepsItsPlace", Placement::Closed, {1000, 2000}, false, Screen, std::nullopt,
                 {1000, 2000}},
        ShowCase{"openKeepsItsPlace", Placement::Open, {1000, 2000}, true, Screen, std::nullopt, {1000, 2000}},
        ShowCase{"centresOnTheScreenItIsOn", Placement::Unplaced, {0, 0}, true, SecondScreen,
                 QPointF(19200 + CentreLeft, CentreTop), {19200 + CentreLeft, CentreTop}},
        ShowCase{"remembersOnTheScreenItIsOn", Placement::Closed, {20000, 500}, true, SecondScreen,
                 QPointF(20000, 500), {20000, 500}}),
    CaseName());
// clang-format on

TEST(RememberClosedPlaceTest, RemembersTheFramePositionUnlessMinimised)
{
    ResultsState state;
    state.ResultsShown = true;
    state.ResultsPlacement = Placement::Open;
    RememberClosedPlace(state, QPointF(1230, 4560), false);
    EXPECT_EQ(QPointF(state.ResultsLeft, state.ResultsTop), QPointF(1230, 4560));
    EXPECT_EQ(state.ResultsPlacement, Placement::Closed);
    EXPECT_FALSE(state.ResultsShown);

    // The first call closed the state, so it has to be opened again for the second.
    state.ResultsShown = true;
    state.ResultsPlacement = Placement::Open;
    // Minimised: the given position is dropped and 1230, 4560 stays, but the closing itself is
    // recorded.
    RememberClosedPlace(state, QPointF(-32000, -32000), true);
    EXPECT_EQ(QPointF(state.ResultsLeft, state.ResultsTop), QPointF(1230, 4560));
    EXPECT_EQ(state.ResultsPlacement, Placement::Closed);
    EXPECT_FALSE(state.ResultsShown);
}

// Close, then show again: the window comes back where the user left it.
TEST(RememberClosedPlaceTest, NextShowingReturnsThere)
{
    ResultsState state;
    const QRectF frame(QPointF(0, 0), Window);
    PlaceForShowing(state, frame, Screen, true);
    state.ResultsPlacement = Placement::Open;
    // Replaces the centre 7192.5, 4140 that the first showing remembered.
    RememberClosedPlace(state, QPointF(600, 900), false);
    EXPECT_EQ(PlaceForShowing(state, frame, Screen, true), QPointF(600, 900));
}

}  // namespace
