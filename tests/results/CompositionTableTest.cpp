// The composition window's rules: its table from the shown result set, the copied text, its
// place beside the results window and its mini-help.
#include "results/CompositionTable.h"

#include "CaseName.h"
#include "DryReforming.h"
#include "MiniHelpLog.h"
#include "ResultSets.h"
#include "calc/Composition.h"
#include "common/NumberFormat.h"
#include "results/CompositionMiniHelp.h"
#include "results/CompositionPlacement.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

#include <gtest/gtest.h>

namespace {

// A set whose Kelvin and Celsius points differ, so that the grid the units choose shows: the
// composition follows Kp, as the run's conversion does.
ResultSet shownSet(bool tetra)
{
    ResultSet set = resultsFrom([](int i) { return 10.0 - i; }, tetra);
    set.Reaction = DryReformingSystem();
    return set;
}

struct TableCase {
    const char* name;
    bool tetra;
    DisplayUnits units;
    const char* heading;
    int rows;
    int lastTemperature;
};
PRINT_CASE_AS_NAME(TableCase)

class CompositionTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(CompositionTableTest, OneRowPerPointOfTheRunOnTheGridOfTheUnits)
{
    const TableCase& c = GetParam();
    const ResultSet set = shownSet(c.tetra);
    const CompositionTable table = ComposeCompositionTable(set, c.units);
    EXPECT_EQ(table.Columns, (QStringList{QString::fromUtf8(c.heading), "CO2", "CH4", "CO", "H2"}));
    ASSERT_EQ(table.Rows.size(), c.rows);
    EXPECT_EQ(table.Rows.last().Temperature, c.lastTemperature);

    const ResultGrid& grid = c.units.KelvinMode ? set.Kelvin : set.Celsius;
    for (int r = 0; r < c.rows; ++r) {
        SCOPED_TRACE(r);
        const int i = r * set.PointStep();
        const Composition mixture = EquilibriumComposition(set.Reaction, SolverLnKp(grid.Kp[i], grid.LnKp[i]));
        ASSERT_EQ(table.Rows[r].Fractions.size(), 4u);
        for (size_t k = 0; k < 4; ++k)
            EXPECT_EQ(table.Rows[r].Fractions[k], mixture.Species[k].Fraction);
        const auto& f = table.Rows[r].Fractions;
        EXPECT_NEAR(std::accumulate(f.begin(), f.end(), 0.0), 1, 1e-15);
        // At conversion x of 1 mol CO2 fed with 1 mol CH4: 2(1 − x) reactants, 4x products.
        const double x = mixture.Conversion;
        EXPECT_NEAR(f[2], 2 * x / (2 + 2 * x), 1e-15);
        EXPECT_NEAR(f[0], (1 - x) / (2 + 2 * x), 1e-15);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CompositionTableTest,
                         testing::Values(TableCase{"celsius100K", false, {false, true}, "Temp./ﾟC", 9, 800},
                                         TableCase{"kelvin100K", false, {true, true}, "Temp./K", 9, 1100},
                                         TableCase{"celsius25KInKilojoules", true, {false, false}, "Temp./ﾟC", 33, 800},
                                         TableCase{"kelvin25K", true, {true, false}, "Temp./K", 33, 1100}),
                         CaseName());
// clang-format on

// The columns follow the reaction kept with the set; a limiting compound typed second stays
// second, though the run moved it first.
TEST(CompositionTableTest, SpeciesInTheOrderTypedFromTheSetsOwnReaction)
{
    ResultSet set = shownSet(false);
    set.Reaction.Reactant = {QStringLiteral("CH4"), QStringLiteral("CO2"), QString(), QString()};
    set.Reaction.LimitRow = 2;
    EXPECT_EQ(ComposeCompositionTable(set, {}).Columns, (QStringList{"Temp./ﾟC", "CO2", "CH4", "CO", "H2"}));
}

TEST(CompositionTableTest, NoRunNoSpecies)
{
    const CompositionTable table = ComposeCompositionTable(ResultSet{}, {});
    EXPECT_EQ(table.Columns, QStringList{"Temp./ﾟC"});
    EXPECT_TRUE(table.Rows.isEmpty());
    EXPECT_EQ(BuildCompositionText(table), QStringLiteral("平衡組成(ﾓﾙ分率)\r\nTemp./ﾟC\r\n"));
}

// The clipboard's text: what the numbers are, then the report's number style, every value to
// full precision. The first line used to be the bare names, which said nothing of the numbers.
TEST(CompositionTableTest, CopiedTextIsTabSeparatedInTheReportsNumberStyle)
{
    CompositionTable table;
    table.Columns = {"Temp./K", "CO2", "H2"};
    table.Rows = {{300, {1, 0}, {0, -INFINITY}},
                  {400, {0.123456789012345678, 2.5e-12}, {std::log(0.123456789012345678), std::log(2.5e-12)}},
                  {500, {-0.0, 0.5}, {-INFINITY, std::log(0.5)}}};
    EXPECT_EQ(BuildCompositionText(table), QStringLiteral("平衡組成(ﾓﾙ分率)\r\n"
                                                          "Temp./K\tCO2\tH2\r\n"
                                                          "+300\t+1\t+0\r\n"
                                                          "+400\t+") +
                                               FormatGeneral(0.123456789012345678) + "\t+" + FormatGeneral(2.5e-12) +
                                               "\r\n+500\t+0\t+0.5\r\n");
    const QStringList cells = BuildCompositionText(table).split(QStringLiteral("\r\n"))[3].split(u'\t');
    EXPECT_NEAR(cells[1].toDouble(), 0.123456789012345678, 1e-15) << "15 significant digits";
}

TEST(CompositionTableTest, CellsShowFiveDecimalsOrAnExponentForTraces)
{
    const struct {
        double value;
        const char* text;
    } rows[] = {{0, "0.00000"},      {1, "1.00000"},       {0.5, "0.50000"},       {0.123456, "0.12346"},
                {0.0001, "0.00010"}, {9.9e-5, "9.90E-05"}, {1.234e-12, "1.23E-12"}};
    for (const auto& row : rows)
        EXPECT_EQ(FractionCellText(row.value, std::log(row.value)), QString::fromUtf8(row.text)) << row.value;
    // Below the range of a double, from the log; where the solver proved no root, no number.
    EXPECT_EQ(FractionCellText(0, std::log(2.5) - 400 * std::log(10.0)), QStringLiteral("2.5E-400"));
    EXPECT_EQ(FractionCellText(NAN, NAN), QStringLiteral("-"));
}

struct PlaceCase {
    const char* name;
    QRectF screen;
    QRectF results;
    QList<QRectF> keepClear;
    std::optional<QPointF> place;  // where the rule alone decides it
};
PRINT_CASE_AS_NAME(PlaceCase)

// The area of the keep-clear rectangles a window at place covers, twips².
double coveredArea(QPointF place, QSizeF window, const QList<QRectF>& keepClear)
{
    double area = 0;
    for (const QRectF& clear : keepClear) {
        const QRectF common = QRectF(place, window).intersected(clear);
        area += common.width() * common.height();
    }
    return area;
}

class CompositionPlaceTest : public testing::TestWithParam<PlaceCase> {};

// A window of 4900 × 4500 twips. Where the place beside the results covers a button of the main
// window or the results' number table, the composition used to open there all the same.
TEST_P(CompositionPlaceTest, BesideTheResultsOnTheScreenCoveringTheLeast)
{
    const PlaceCase& c = GetParam();
    const QSizeF window(4900, 4500);
    const QPointF place = CompositionPlace(c.results, window, c.screen, c.keepClear);
    if (c.place) {
        EXPECT_EQ(place, *c.place);
    }
    EXPECT_TRUE(c.screen.contains(QRectF(place, window))) << "wholly on the screen";

    // Every place of the screen on a 15-twip grid: none covers less.
    double least = coveredArea(place, window, c.keepClear);
    for (double x = c.screen.left(); x + window.width() <= c.screen.right(); x += 15)
        for (double y = c.screen.top(); y + window.height() <= c.screen.bottom(); y += 15)
            least = std::min(least, coveredArea({x, y}, window, c.keepClear));
    EXPECT_EQ(coveredArea(place, window, c.keepClear), least) << "a place on the screen covers less";
}

// 960 × 720 and 800 × 600 pixels. The main window's buttons of a centred main window on the small
// screen: 計算開始 and 終了; the results' number table lies 240 twips in and 3750 down.
const QRectF Wide(0, 0, 14400, 10800);
const QRectF Small(0, 0, 12000, 9000);
const QRectF CalculateButton(6458, 5900, 1455, 405);
const QRectF ExitButton(7958, 5900, 855, 405);
QRectF numberTableOf(const QRectF& results)
{
    return {results.left() + 240, results.top() + 3750, 4500, 2000};
}
const QRectF CentredResults(3550, 1290, 4900, 6420);
const QRectF LeftBehindResults(9000, 300, 4900, 6420);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositionPlaceTest,
    testing::Values(
        PlaceCase{"rightOfTheResults", Wide, {1000, 800, 5000, 6500}, {}, QPointF(6000, 800)},
        PlaceCase{"leftWhereTheRightHasNoRoom", Wide, {8000, 800, 5000, 6500}, {}, QPointF(3100, 800)},
        PlaceCase{"againstTheRightEdgeWhereNeitherSideHasRoom", Wide, {2000, 800, 9000, 6500}, {}, QPointF(9500, 800)},
        PlaceCase{"upFromTheBottom", Wide, {1000, 7000, 5000, 6500}, {}, QPointF(6000, 6300)},
        PlaceCase{"downFromAboveTheScreen", Wide, {1000, -900, 5000, 6500}, {}, QPointF(6000, 0)},
        PlaceCase{"resultsPartlyOffTheLeft", Wide, {-3000, 800, 5000, 6500}, {}, QPointF(2000, 800)},
        PlaceCase{"besideWhereItCoversNothing", Wide, {1000, 800, 5000, 6500},
                  {{600, 9000, 1455, 405}, numberTableOf({1000, 800, 5000, 6500})}, QPointF(6000, 800)},
        PlaceCase{"offTheMainButtonsNearestToBeside", Wide, {1000, 800, 5000, 6500},
                  {{7000, 4000, 1455, 405}, numberTableOf({1000, 800, 5000, 6500})}, QPointF(8455, 800)},
        PlaceCase{"smallScreenResultsLeftBehind", Small, LeftBehindResults,
                  {CalculateButton, ExitButton, numberTableOf(LeftBehindResults)}, std::nullopt},
        PlaceCase{"smallScreenFreshFolder", Small, CentredResults,
                  {CalculateButton, ExitButton, numberTableOf(CentredResults)}, std::nullopt},
        PlaceCase{"smallScreenNoRoomAnywhere", Small, {0, 0, 12000, 9000},
                  {{0, 0, 12000, 4000}, {0, 5000, 12000, 4000}}, std::nullopt}),
    CaseName());
// clang-format on

// On the small screen with the results left where a larger screen put them, the composition
// opened over the main window's buttons.
TEST(CompositionSmallScreenTest, LeavesTheButtonsAndTheTableFree)
{
    const QSizeF window(4900, 4500);
    for (const QRectF& results : {LeftBehindResults, CentredResults}) {
        const QList<QRectF> keepClear{CalculateButton, ExitButton, numberTableOf(results)};
        const QPointF place = CompositionPlace(results, window, Small, keepClear);
        EXPECT_EQ(coveredArea(place, window, keepClear), 0) << results.x() << "," << results.y();
    }
}

struct HelpCase {
    const char* name;
    CompositionControl control;
    QStringList helpOn;
    QStringList helpOff;
};
PRINT_CASE_AS_NAME(HelpCase)

class CompositionMiniHelpTest : public testing::TestWithParam<HelpCase> {};

TEST_P(CompositionMiniHelpTest, ExplainsTheControlOrEmptiesTheLine)
{
    const HelpCase& c = GetParam();
    MiniHelpLog on;
    CompositionPointerMoved(c.control, on);
    EXPECT_EQ(on.Calls, c.helpOn);
    MiniHelpLog off;
    off.HelpOn = false;
    CompositionPointerMoved(c.control, off);
    EXPECT_EQ(off.Calls, c.helpOff);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CompositionMiniHelpTest,
    testing::Values(HelpCase{"bareWindowClears", CompositionControl::Window, {"show:"}, {"show:"}},
                    HelpCase{"table", CompositionControl::Table, {"show:各温度の平衡組成(ﾓﾙ分率)を表示します"}, {}},
                    HelpCase{"copyButton", CompositionControl::CopyButton, {"show:ｸﾘｯﾌﾟﾎﾞｰﾄﾞに平衡組成をｺﾋﾟｰします"}, {}},
                    HelpCase{"exitButton", CompositionControl::ExitButton, {"show:平衡組成を閉じます"}, {}}),
    CaseName());
// clang-format on

}  // namespace
