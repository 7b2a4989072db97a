/*
 * Feeds synthetic result sets through ComputeGraph and compares the returned GraphPicture with
 * coordinates worked out by hand, so no painter is needed. Parameterized suites cover the axis
 * bounds, grid steps, curve points, labels and titles; each case row carries its inputs and its
 * expected values. The helpers ValueGridStep, VerticalGridSpacing and PlottedValue are also called
 * directly, because their edge cases are hard to reach through a whole picture. Later tests push
 * extreme values through the same path and then repeat it with a second geometry. Coordinates grow
 * downwards, so a larger value has a smaller y.
 */
#include "results/GraphPicture.h"

#include "CaseName.h"
#include "ResultSets.h"

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

const GraphGeometry Screen = GraphGeometry::Screen();
// The first flag selects Kelvin, the second kcal. Both are plain bools set by position, so
// swapping the members of DisplayUnits would still compile and silently turn these constants into
// other units.
const DisplayUnits CelsiusKcal{false, true};
const DisplayUnits KelvinKcal{true, true};
const DisplayUnits CelsiusKj{false, false};

// Reduces the grid lines to their values, so one comparison checks their number, order and values
// together.
std::vector<double> gridValues(const ValueAxis& axis)
{
    std::vector<double> values;
    for (const ValueGridLine& line : axis.GridLines)
        values.push_back(line.Value);
    return values;
}

// Rejects infinities as well as NaN, in either coordinate.
bool isFinite(QPointF p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

// ---- Axis bounds, grid step and grid lines ----

struct AxisCase {
    const char* name;
    // A function rather than a ready set: the test body calls it, so the results are built when
    // the case runs.
    std::function<ResultSet()> results;
    PlotQuantity quantity;
    DisplayUnits units;
    // Range of the plotted values after unit conversion and widening, before any rounding: -10
    // kcal throughout becomes -41.84 kJ, and the flat range is widened by one to -40.84.
    double min, max;
    // Frame edges and grid step. Apart from the fixed conversion axis, the expected edges are the
    // values floored to a multiple of ten, then moved ten outwards: -35.2 goes to -40 and on to
    // -50, while -12 goes to -20 and back up to -10.
    double bottom, top, step;
    // Multiples of the step strictly between the two edges, counted from zero and not from the
    // bottom: with the bottom at -150010 and a step of 20000 the first line is -140000.
    std::vector<double> grid;
    const char* topLabel;
    const char* bottomLabel;
};
PRINT_CASE_AS_NAME(AxisCase)

class GraphAxisTest : public testing::TestWithParam<AxisCase> {};

TEST_P(GraphAxisTest, RoundsBoundsAndPlacesTheGrid)
{
    const AxisCase& c = GetParam();
    const GraphPicture picture = ComputeGraph(c.results(), c.quantity, c.units, Screen);

    // Min and Max have passed through a unit factor or a logarithm and may be off in the last
    // digits. The edges, the step and the grid values are whole numbers, so they are compared
    // exactly.
    EXPECT_NEAR(picture.Min, c.min, 1e-9);
    EXPECT_NEAR(picture.Max, c.max, 1e-9);
    EXPECT_EQ(picture.Axis.Bottom, c.bottom);
    EXPECT_EQ(picture.Axis.Top, c.top);
    EXPECT_EQ(picture.Axis.Step, c.step);
    EXPECT_EQ(gridValues(picture.Axis), c.grid);
    // Zero gets its own ink only as an inner grid line. On the conversion axis it is the bottom
    // edge, so no line in that case has the zero ink.
    for (const ValueGridLine& line : picture.Axis.GridLines)
        EXPECT_EQ(line.Ink, line.Value == 0 ? GraphInk::ZeroLine : GraphInk::Text) << line.Value;

    // One label per grid line, then the two ends.
    ASSERT_EQ(picture.Axis.Labels.size(), qsizetype(c.grid.size()) + 2);
    // The top edge's label comes second to last and the bottom edge's last. Each stands 100 above
    // its edge: 250 - 100 = 150 and 2750 - 100 = 2650.
    EXPECT_EQ(picture.Axis.Labels[picture.Axis.Labels.size() - 2],
              (GraphText{QString::fromUtf8(c.topLabel), {200, 150}}));
    EXPECT_EQ(picture.Axis.Labels.last(), (GraphText{QString::fromUtf8(c.bottomLabel), {200, 2650}}));
}

// Kp whose logarithm rises evenly by 0.25 per grid point, for example -4 at i = 4. Just the Kelvin
// grid is filled, so the case must use Kelvin units. The extremes -5 and 3 lie at points 0 and 32,
// which a curve taking every fourth point also reaches.
ResultSet logKpFromMinus5To3()
{
    ResultSet r;
    for (int i = 0; i < GridPoints; ++i)
        r.Kelvin.Kp[i] = std::pow(10.0, -5 + 8 * i / 32.0);
    return r;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphAxisTest,
    testing::Values(
        // The frame edges -50 and -10 get no grid line; 0 lies outside, so no red line.
        AxisCase{"dGMinus35To12", [] { return linearDeltaG(-35.2, -12.0); }, PlotQuantity::DeltaG, CelsiusKcal,
                 -35.2, -12.0, -50, -10, 5, {-45, -40, -35, -30, -25, -20, -15}, "  -10", "  -50"},
        AxisCase{"dGMinus12To8CrossesZero", [] { return linearDeltaG(-12.5, 8.3); }, PlotQuantity::DeltaG,
                 CelsiusKcal, -12.5, 8.3, -30, 10, 5, {-25, -20, -15, -10, -5, 0, 5}, "   10", "  -30"},
        AxisCase{"flatCurveWidenedToOne", [] { return linearDeltaG(3.2, 3.2); }, PlotQuantity::DeltaG, CelsiusKcal,
                 3.2, 4.2, -10, 10, 2, {-8, -6, -4, -2, 0, 2, 4, 6, 8}, "   10", "  -10"},
        AxisCase{"kilojoules", [] { return linearDeltaG(-10, -10); }, PlotQuantity::DeltaG, CelsiusKj, -41.84,
                 -40.84, -60, -40, 2, {-58, -56, -54, -52, -50, -48, -46, -44, -42}, "  -40", "  -60"},
        AxisCase{"logKp", logKpFromMinus5To3, PlotQuantity::LogKp, KelvinKcal, -5, 3, -20, 10, 5,
                 {-15, -10, -5, 0, 5}, "   10", "  -20"},
        // Fixed bounds whatever the values, also a conversion above 100 %.
        AxisCase{"conversionFixed", [] { return resultsFrom([](int) { return 0; }, false, [](int i) { return i / 25.0; }); },
                 PlotQuantity::Conversion, CelsiusKcal, 0, 100, 0, 100, 10, {10, 20, 30, 40, 50, 60, 70, 80, 90},
                 "  100", "    0"},
        // Beyond the tabulated ranges the steps go on growing; a long label is not cut.
        AxisCase{"rangeBeyondTable", [] { return linearDeltaG(-150000, -10); }, PlotQuantity::DeltaG, CelsiusKcal,
                 -150000, -10, -150010, 0, 20000, {-140000, -120000, -100000, -80000, -60000, -40000, -20000},
                 "    0", "-150010"}),
    CaseName());
// clang-format on

struct StepCase {
    const char* name;
    double range;
    double step;
};
PRINT_CASE_AS_NAME(StepCase)

class ValueGridStepTest : public testing::TestWithParam<StepCase> {};

// Each upper limit is exclusive: 10.9 still gets step 1, but 11 gets 2. Limits 11, 30 and 60 lead
// to steps 2, 5 and 10, and the pattern repeats for each further power of ten. Thus 5e22, between
// 3e22 and 6e22, gets 5e21.
TEST_P(ValueGridStepTest, TakesTheFirstRowThatHolds)
{
    EXPECT_EQ(ValueGridStep(GetParam().range), GetParam().step);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, ValueGridStepTest,
                         testing::Values(StepCase{"below11", 10.9, 1}, StepCase{"at11", 11, 2},
                                         StepCase{"below30", 29.9, 2}, StepCase{"at30", 30, 5},
                                         StepCase{"below60", 59.9, 5}, StepCase{"at60", 60, 10},
                                         StepCase{"cvRange", 100, 10}, StepCase{"at110", 110, 20},
                                         StepCase{"at300", 300, 50}, StepCase{"at600", 600, 100},
                                         StepCase{"at1100", 1100, 200}, StepCase{"at3000", 3000, 500},
                                         StepCase{"at6000", 6000, 1000}, StepCase{"at11000", 11000, 2000},
                                         StepCase{"at30000", 30000, 5000}, StepCase{"at60000", 60000, 10000},
                                         StepCase{"below110000", 109999, 10000},
                                         StepCase{"at110000", 110000, 20000}, StepCase{"at300000", 300000, 50000},
                                         StepCase{"at1100000", 1100000, 200000}, StepCase{"farBeyondTheTable", 5e22, 5e21}),
                         CaseName());
// clang-format on

struct SpacingCase {
    const char* name;
    double width;
    double spacing;
};
PRINT_CASE_AS_NAME(SpacingCase)

class VerticalGridSpacingTest : public testing::TestWithParam<SpacingCase> {};

// The spacing is an eighth of the width, rounded to a whole number with ties going to the even
// neighbour. 3492 / 8 = 436.5 gives 436 and 3508 / 8 = 438.5 gives 438; rounding halves away from
// zero would give 437 and 439.
TEST_P(VerticalGridSpacingTest, RoundsHalvesToEven)
{
    EXPECT_EQ(VerticalGridSpacing(GetParam().width), GetParam().spacing);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, VerticalGridSpacingTest,
                         testing::Values(SpacingCase{"screenHalfUpToEven", 3500, 438},
                                         SpacingCase{"halfDownToEven", 3492, 436},
                                         SpacingCase{"halfDownToEvenAbove", 3508, 438},
                                         SpacingCase{"belowHalf", 3499, 437}, SpacingCase{"aboveHalf", 3501, 438}),
                         CaseName());
// clang-format on

// ---- The parts of the screen graph ----

TEST(GraphPictureTest, VerticalGridHasEightLinesTheRightEdgeComesFromTheFrame)
{
    const GraphPicture picture = ComputeGraph(linearDeltaG(-1, 1), PlotQuantity::DeltaG, CelsiusKcal, Screen);
    QList<QLineF> expected;
    // Multiples of the rounded spacing 438. A ninth line would lie at 8 * 438 = 3504, four beyond
    // the frame's width of 3500, which is why the frame itself supplies the right edge.
    for (double offset : {0, 438, 876, 1314, 1752, 2190, 2628, 3066})
        expected.append(QLineF(650 + offset, 250, 650 + offset, 2750));
    EXPECT_EQ(picture.VerticalGrid, expected);
    EXPECT_EQ(picture.Frame, QRectF(650, 250, 3500, 2500));
}

struct PointsCase {
    const char* name;
    bool tetraPrecision;
    qsizetype points;
    // The curve divides the frame width without rounding: 650 + 3500 / 8 = 1087.5 for nine points
    // and 650 + 3500 / 32 = 759.375 for 33. The second vertical grid line, by contrast, stands at
    // 1088.
    double secondX;
};
PRINT_CASE_AS_NAME(PointsCase)

class GraphPointsTest : public testing::TestWithParam<PointsCase> {};

// The curve steps by the precision mode of the run that filled the set: the points a 100 K
// run left alone (here absurd values) never reach the curve or the range.
TEST_P(GraphPointsTest, CurveStepsByTheRunsPrecisionMode)
{
    const PointsCase& c = GetParam();
    ResultSet results = linearDeltaG(-12.5, 8.3, c.tetraPrecision);
    // Overwrites the points between the 100 K steps. If one of them entered the range, the top
    // edge would be 1010 instead of 10 and every y below would shift.
    if (!c.tetraPrecision) {
        for (int i = 0; i < GridPoints; ++i)
            if (i % 4 != 0)
                results.Celsius.DeltaG[i] = 1000;
    }
    const GraphPicture picture = ComputeGraph(results, PlotQuantity::DeltaG, CelsiusKcal, Screen);

    ASSERT_EQ(picture.Curve.size(), c.points);
    EXPECT_EQ(picture.Axis.Top, 10);
    // y(v) = 250 + 2500 − (v + 30)·2500/40
    EXPECT_EQ(picture.Curve.first(), QPointF(650, 1656.25));
    EXPECT_DOUBLE_EQ(picture.Curve[1].x(), c.secondX);
    // Last value 8.3: 2750 - (8.3 + 30) * 62.5 = 356.25.
    EXPECT_EQ(picture.Curve.last(), QPointF(4150, 356.25));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GraphPointsTest,
                         testing::Values(PointsCase{"hundredKelvinRun", false, 9, 1087.5},
                                         PointsCase{"twentyFiveKelvinRun", true, 33, 759.375}),
                         CaseName());
// clang-format on

TEST(GraphPictureTest, ConversionIsPlottedInPercent)
{
    const ResultSet results = resultsFrom([](int) { return 0; }, false, [](int) { return 0.5; });
    // The set holds the fraction 0.5. As 50 on the fixed axis from 0 to 100 it lies halfway down
    // the frame, at 250 + 1250 = 1500; plotted as a bare 0.5 it would sit almost on the bottom
    // edge.
    const GraphPicture picture = ComputeGraph(results, PlotQuantity::Conversion, CelsiusKcal, Screen);
    for (const QPointF& p : picture.Curve)
        EXPECT_EQ(p.y(), 1500);
}

struct LabelCase {
    const char* name;
    DisplayUnits units;
    const char* first;
    const char* middle;
    const char* last;
    const char* title;
};
PRINT_CASE_AS_NAME(LabelCase)

class TemperatureLabelsTest : public testing::TestWithParam<LabelCase> {};

// Labels start 125 left of their curve point and follow the unrounded spacing: the middle one is
// at 650 + 4 * 437.5 - 125 = 2275. Padding sets a minimum width, so the four digits of 1100 stay
// whole.
TEST_P(TemperatureLabelsTest, EveryHundredDegreesPaddedToThree)
{
    const LabelCase& c = GetParam();
    const GraphPicture picture = ComputeGraph(linearDeltaG(0, 1), PlotQuantity::DeltaG, c.units, Screen);
    ASSERT_EQ(picture.TemperatureLabels.size(), 9);
    EXPECT_EQ(picture.TemperatureLabels.first(), (GraphText{QString::fromUtf8(c.first), {525, 2800}}));
    EXPECT_EQ(picture.TemperatureLabels[4], (GraphText{QString::fromUtf8(c.middle), {2275, 2800}}));
    EXPECT_EQ(picture.TemperatureLabels.last(), (GraphText{QString::fromUtf8(c.last), {4025, 2800}}));
    EXPECT_EQ(picture.TemperatureTitle, (GraphText{QString::fromUtf8(c.title), {2050, 3000}}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TemperatureLabelsTest,
                         testing::Values(LabelCase{"celsius", CelsiusKcal, "  0", "400", "800", "Temp./ ﾟC"},
                                         LabelCase{"kelvin", KelvinKcal, "300", "700", "1100", "Temp./ K"}),
                         CaseName());
// clang-format on

struct TitleCase {
    const char* name;
    PlotQuantity quantity;
    DisplayUnits units;
    const char* title;
};
PRINT_CASE_AS_NAME(TitleCase)

class ValueTitleTest : public testing::TestWithParam<TitleCase> {};

// The energy unit shows up in the dG title alone; the log(Kp) case passes kJ to prove that its
// title ignores it.
TEST_P(ValueTitleTest, NamesTheQuantityAndUnit)
{
    const TitleCase& c = GetParam();
    const GraphPicture picture = ComputeGraph(linearDeltaG(0, 1), c.quantity, c.units, Screen);
    EXPECT_EQ(picture.ValueTitle, (GraphText{QString::fromUtf8(c.title), {650, 50}}));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueTitleTest,
    testing::Values(TitleCase{"kcal", PlotQuantity::DeltaG, CelsiusKcal, "dG / kcal (制限化合物1mol当たり)"},
                    TitleCase{"kilojoules", PlotQuantity::DeltaG, CelsiusKj, "dG / kJ (制限化合物1mol当たり)"},
                    TitleCase{"logKp", PlotQuantity::LogKp, CelsiusKj, "log(Kp)"},
                    TitleCase{"conversion", PlotQuantity::Conversion, CelsiusKcal, "制限化合物の転化率(%)"}),
    CaseName());
// clang-format on

TEST(GraphPictureTest, GridLinesAndLabelsStandAtTheirValues)
{
    const GraphPicture picture = ComputeGraph(linearDeltaG(-35.2, -12.0), PlotQuantity::DeltaG, CelsiusKcal, Screen);
    ASSERT_FALSE(picture.Axis.GridLines.isEmpty());
    // -45 lies 5/40 of the frame height above the bottom: d = 2187.5.
    EXPECT_EQ(picture.Axis.GridLines.first().Line, QLineF(650, 2437.5, 4150, 2437.5));
    // The label stands 100 above its grid line, the same offset as at the frame edges.
    EXPECT_EQ(picture.Axis.Labels.first(), (GraphText{QStringLiteral("  -45"), {200, 2337.5}}));
}

// ---- Values without a logarithm and ranges without units ----

TEST(GraphPictureTest, UnderflowedKpTakesItsLogarithmFromDeltaG)
{
    // 50 kcal at 300 K gives a Kp that a double still holds: the fallback must agree with it.
    ResultSet results = linearDeltaG(50, 50);
    const double direct = PlottedValue(results, PlotQuantity::LogKp, KelvinKcal, 0);
    // A Kp of zero has no finite logarithm, so this forces the path through DeltaG. The result
    // must match the value read from Kp a moment ago.
    results.Kelvin.Kp[0] = 0;
    EXPECT_NEAR(PlottedValue(results, PlotQuantity::LogKp, KelvinKcal, 0), direct, 1e-9);
    // Ties the reference itself to the formula, at 300 K for point 0; otherwise both paths could
    // agree on a wrong value.
    EXPECT_NEAR(direct, std::log10(std::exp(-50 * KcalPerKelvinToLnKp / 300)), 1e-9);
}

TEST(GraphPictureTest, KpOfZeroStillDrawsEveryPoint)
{
    // 500 kcal: Kp underflows to 0 at every point.
    const ResultSet results = linearDeltaG(500, 400, true);
    // Checks the premise: if Kp were still above zero here, the first point would not exercise the
    // fallback.
    ASSERT_EQ(results.Kelvin.Kp[0], 0);
    const GraphPicture picture = ComputeGraph(results, PlotQuantity::LogKp, KelvinKcal, Screen);
    ASSERT_EQ(picture.Curve.size(), 33);
    for (const QPointF& p : picture.Curve)
        EXPECT_TRUE(isFinite(p));
    EXPECT_LT(picture.Min, -300);  // the true log Kp, far below what a double holds
    // The first point must also lie inside the frame, so the range has to include the value
    // obtained from DeltaG.
    EXPECT_GE(picture.Curve.first().y(), 250);
    EXPECT_LE(picture.Curve.first().y(), 2750);
}

struct DegenerateCase {
    const char* name;
    double first;
    double last;
};
PRINT_CASE_AS_NAME(DegenerateCase)

class DegenerateRangeTest : public testing::TestWithParam<DegenerateCase> {};

// Values so large that adding 10 changes nothing: the bounds collapse, yet the picture must be
// computed in finite time with finite coordinates.
TEST_P(DegenerateRangeTest, EndsWithFiniteCoordinates)
{
    const GraphPicture picture =
        ComputeGraph(linearDeltaG(GetParam().first, GetParam().last), PlotQuantity::DeltaG, CelsiusKcal, Screen);
    // A range just under 30 with step 2 has the most lines, fewer than 15 intervals. The cap also
    // catches a loop whose step is too small to move the value.
    EXPECT_LE(picture.Axis.GridLines.size(), 15);
    for (const QPointF& p : picture.Curve)
        EXPECT_TRUE(isFinite(p));
    for (const ValueGridLine& line : picture.Axis.GridLines)
        EXPECT_TRUE(isFinite(line.Line.p1()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, DegenerateRangeTest,
                         testing::Values(DegenerateCase{"flatAtTenToTheTwenty", 1e20, 1e20},
                                         DegenerateCase{"farFromZero", 1e20, 1e20 + 1e6},
                                         DegenerateCase{"acrossTheDoubleRange", -1e300, 1e300}),
                         CaseName());
// clang-format on

// ---- The same construction on another surface ----

TEST(GraphPictureTest, AnotherGeometryMovesEveryPart)
{
    GraphGeometry page;
    // Same size as the screen frame, moved by (5350, 2750). The scale is therefore unchanged, and
    // the expected positions are the screen ones plus that shift: grid line -45 goes from 2437.5
    // to 5187.5.
    page.Frame = QRectF(6000, 3000, 3500, 2500);
    page.TemperatureTitle = QPointF(7450, 5740);
    page.KelvinTitle = QStringLiteral("Temp. / K");
    page.CelsiusTitle = QStringLiteral("Temp. / ﾟC");
    page.ValueTitle = QPointF(6000, 2800);
    page.TemperatureLabelY = 5550;
    page.ValueLabelX = 5500;

    const GraphPicture picture = ComputeGraph(linearDeltaG(-35.2, -12.0), PlotQuantity::DeltaG, CelsiusKcal, page);
    // The title's wording comes from the geometry too: this one has a space before the slash that
    // the screen title lacks.
    EXPECT_EQ(picture.TemperatureTitle, (GraphText{QStringLiteral("Temp. / ﾟC"), {7450, 5740}}));
    EXPECT_EQ(picture.ValueTitle.Position, QPointF(6000, 2800));
    EXPECT_EQ(picture.VerticalGrid.first(), QLineF(6000, 3000, 6000, 5500));
    EXPECT_EQ(picture.Curve.first().x(), 6000);
    EXPECT_EQ(picture.TemperatureLabels.first().Position, QPointF(5875, 5550));
    EXPECT_EQ(picture.Axis.GridLines.first().Line, QLineF(6000, 5187.5, 9500, 5187.5));
    EXPECT_EQ(picture.Axis.Labels.first().Position, QPointF(5500, 5087.5));
    EXPECT_EQ(picture.Axis.Labels.last().Position, QPointF(5500, 5400));
}

}  // namespace
