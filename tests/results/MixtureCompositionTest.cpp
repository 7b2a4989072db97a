// The whole mixture as the composition window shows, copies and plots it.
#include "results/MixtureComposition.h"

#include "CaseName.h"
#include "DryReforming.h"
#include "ResultSets.h"
#include "calc/ResultSet.h"
#include "results/GraphPicture.h"
#include "results/ResultReport.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace {

constexpr double Absent = -std::numeric_limits<double>::infinity();

ResultSet shownSet()
{
    ResultSet set = linearDeltaG(40, -40);
    set.Reaction = DryReformingSystem();
    return set;
}

// A point of the mixture with these fractions (by candidate), or one without an answer.
MixturePoint point(double kelvin, const std::vector<double>& fractions, double graphite = 0, double lnActivity = 0)
{
    MixturePoint p{kelvin, {}};
    p.Solution.Found = !fractions.empty();
    if (!p.Solution.Found) {
        p.Solution.Failure = "no certificate";
        return p;
    }
    for (const double y : fractions)
        p.Solution.LnFractions.push_back(y == 0 ? Absent : std::log(y));
    p.Solution.Graphite = graphite;
    p.Solution.Deposits = graphite > 0;
    p.Solution.Checks.LnCarbonActivity = lnActivity;
    return p;
}

// Candidates in the data file's order; the reaction's own ones (CO2, CH4, CO, H2) among them.
const QStringList Names{"H2", "H2O", "CO", "CO2", "CH4", "CH3OH", "C2H6", "O2"};

// Two points on each grid: the Celsius grid's at 0 and 100 °C, the Kelvin grid's at 300 and 400 K.
MixtureResults mixtureOf(bool graphite)
{
    MixtureResults m;
    m.Candidates.Names = Names;
    m.Graphite = graphite;
    const std::vector<double> cold{0.10, 0.01, 0.05, 0.40, 0.43999, 1e-8, 1e-5, 0};
    const std::vector<double> warm{0.30, 0.04, 0.30, 0.18, 0.17998, 1e-9, 2e-6, 0};
    for (const bool celsius : {false, true}) {
        const double first = celsius ? 273 : 300;
        std::vector<MixturePoint>& points = celsius ? m.Celsius : m.Kelvin;
        points.push_back(point(first, cold, 0.85, 0));
        points.push_back(point(first + 100, warm, 0, std::log(0.25)));
    }
    return m;
}

struct OrderCase {
    const char* name;
    bool showAll;
    QStringList columns;
};
PRINT_CASE_AS_NAME(OrderCase)

class MixtureOrderTest : public testing::TestWithParam<OrderCase> {};

// The reaction's species first as the one-reaction table has them, then the others by their
// largest fraction; those below 1E-6 everywhere (CH3OH, and O2 that cannot form) only when all
// are asked for.
TEST_P(MixtureOrderTest, OwnSpeciesFirstThenByTheLargestFraction)
{
    const OrderCase& c = GetParam();
    const CompositionTable table = ComposeMixtureTable(shownSet(), mixtureOf(false), {}, c.showAll);
    EXPECT_EQ(table.Columns, c.columns);
    EXPECT_EQ(table.SpeciesCount(), c.columns.size() - 1);
    ASSERT_EQ(table.Rows.size(), 2);
    EXPECT_EQ(table.Rows[1].Temperature, 100) << "the Celsius grid's point at 373 K";
    const qsizetype water = c.columns.indexOf("H2O") - 1;
    EXPECT_DOUBLE_EQ(table.Rows[1].Fractions[size_t(water)], 0.04);
    EXPECT_TRUE(table.Rows[0].Quantities.empty()) << "no carbon columns without graphite";
    EXPECT_TRUE(table.Notes.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MixtureOrderTest,
    testing::Values(OrderCase{"aboveTheThreshold", false, {"Temp./ﾟC", "CO2", "CH4", "CO", "H2", "H2O", "C2H6"}},
                    OrderCase{"all", true, {"Temp./ﾟC", "CO2", "CH4", "CO", "H2", "H2O", "C2H6", "CH3OH", "O2"}}),
    CaseName());

TEST(MixtureCompositionTest, TheKelvinGridAndAnExcludedOwnSpecies)
{
    MixtureResults m = mixtureOf(false);
    // CH4 excluded: not a candidate, its column an exact 0.
    const qsizetype methane = m.Candidates.Names.indexOf("CH4");
    m.Candidates.Names.removeAt(methane);
    for (MixturePoint& p : m.Kelvin)
        p.Solution.LnFractions.erase(p.Solution.LnFractions.begin() + methane);
    const CompositionTable table = ComposeMixtureTable(shownSet(), m, {true, true}, false);
    EXPECT_EQ(table.Columns.mid(0, 3), (QStringList{"Temp./K", "CO2", "CH4"}));
    EXPECT_EQ(table.Rows[1].Temperature, 400);
    EXPECT_EQ(table.Rows[0].Fractions[1], 0.0);
    EXPECT_EQ(CompositionCellTexts(table, table.Rows[0])[1], QStringLiteral("0.00000"));
}

// With graphite: the deposit in mol per mole of the limiting compound and the gas's carbon
// activity, 1 where carbon deposits.
TEST(MixtureCompositionTest, GraphiteAddsTheDepositAndTheCarbonActivity)
{
    const CompositionTable table = ComposeMixtureTable(shownSet(), mixtureOf(true), {}, false);
    EXPECT_EQ(table.QuantityColumns, 2);
    EXPECT_EQ(table.Columns.mid(table.Columns.size() - 2), (QStringList{"析出C/mol", "炭素活量"}));
    EXPECT_EQ(table.Rows[0].Quantities, (std::vector<double>{0.85, 1.0}));
    EXPECT_DOUBLE_EQ(table.Rows[1].Quantities[0], 0);
    EXPECT_DOUBLE_EQ(table.Rows[1].Quantities[1], 0.25);
    const QStringList cells = CompositionCellTexts(table, table.Rows[0]);
    ASSERT_EQ(cells.size(), table.Columns.size() - 1);
    EXPECT_EQ(cells.mid(cells.size() - 2), (QStringList{"0.85000", "1.00000"}));
}

// A point without an answer: empty cells and fields, a note naming its temperature; the records
// left out and the compounds counted twice named once.
TEST(MixtureCompositionTest, APointWithoutAnAnswerAndTheNotes)
{
    MixtureResults m = mixtureOf(true);
    m.Celsius[1] = point(373, {});
    m.Candidates.LeftOut = {"half", "none"};
    m.Candidates.Twins = {{"CO", "carbon monoxide"}};
    const CompositionTable table = ComposeMixtureTable(shownSet(), m, {}, false);
    EXPECT_FALSE(table.Rows[1].Found);
    for (const QString& cell : CompositionCellTexts(table, table.Rows[1]))
        EXPECT_TRUE(cell.isEmpty()) << cell.toStdString();
    EXPECT_EQ(table.Notes,
              (QStringList{"100 ﾟC: 平衡組成を求められませんでした", "化合物として扱えないﾃﾞｰﾀを除きました: half, none",
                           "同じﾃﾞｰﾀの化合物を別の成分として数えています: CO = carbon monoxide"}));
    EXPECT_EQ(MixtureFailureNote(400, {true, true}), QStringLiteral("400 K: 平衡組成を求められませんでした"));

    const QStringList lines = BuildCompositionText(table).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 2 + 2 + 3 + 1);  // caption, headings, rows, notes, the final line end
    EXPECT_EQ(lines[1], table.Columns.join(u'\t'));
    EXPECT_EQ(lines[3], QStringLiteral("+100") + QString(u'\t').repeated(table.Columns.size() - 1));
    EXPECT_EQ(lines.mid(4, 3), table.Notes);
}

// The copy holds every column of the table: the fractions, then the deposit and the activity in
// the report's style.
TEST(MixtureCompositionTest, TheCopyHoldsTheWholeTable)
{
    const CompositionTable table = ComposeMixtureTable(shownSet(), mixtureOf(true), {}, false);
    const QStringList lines = BuildCompositionText(table).split(QStringLiteral("\r\n"));
    const QStringList fields = lines[2].split(u'\t');
    ASSERT_EQ(fields.size(), table.Columns.size());
    EXPECT_EQ(fields[0], QStringLiteral("+0"));
    for (size_t c = 0; c < table.Rows[0].Fractions.size(); ++c)
        EXPECT_EQ(fields[qsizetype(c) + 1], ReportValueText(table.Rows[0].Fractions[c]));
    EXPECT_EQ(fields.mid(fields.size() - 2), (QStringList{ReportValueText(0.85), ReportValueText(1)}));
}

TEST(MixtureCompositionTest, TheChoiceOfCompounds)
{
    MixtureViewChoices choices;
    choices.Graphite = true;
    choices.Excluded = {"CH4", "C2H6"};
    const MixtureChoice choice = MixtureChoiceOf(choices);
    EXPECT_TRUE(choice.Graphite);
    EXPECT_EQ(choice.Excluded, choices.Excluded);
    EXPECT_FALSE(choice.Only);
}

// ---- The graph ----

// One curve per species column with a legend naming each; a point without an answer left out.
TEST(FractionGraphTest, OneCurvePerSpeciesWithALegend)
{
    MixtureResults m = mixtureOf(true);
    m.Celsius.push_back(point(473, {}));
    const CompositionTable table = ComposeMixtureTable(shownSet(), m, {}, false);
    const GraphGeometry geometry = GraphGeometry::Screen();
    for (const bool logAxis : {false, true}) {
        const GraphPicture graph = ComputeFractionGraph(table, {}, logAxis, geometry);
        ASSERT_EQ(graph.MoreCurves.size() + 1, table.SpeciesCount());
        ASSERT_EQ(graph.Legend.size(), table.SpeciesCount());
        for (int c = 0; c < table.SpeciesCount(); ++c)
            EXPECT_EQ(graph.Legend[c].Label.Text, table.Columns[c + 1]);
        EXPECT_EQ(graph.Curve.size(), 2) << "the point without an answer is left out";
        EXPECT_DOUBLE_EQ(graph.Curve[1].x(), geometry.Frame.left() + 4 * geometry.Frame.width() / 32)
            << "100 °C is grid point 4";
        EXPECT_GT(graph.Legend[0].Sample.x1(), geometry.Frame.right()) << "right of the frame";
    }
}

// Linear: percent from 0 to 100. Logarithmic: from the power of ten below the smallest shown
// fraction to 1.
TEST(FractionGraphTest, TheAxes)
{
    const CompositionTable table = ComposeMixtureTable(shownSet(), mixtureOf(false), {}, false);
    const QRectF frame = GraphGeometry::Screen().Frame;
    const GraphPicture linear = ComputeFractionGraph(table, {}, false, GraphGeometry::Screen());
    EXPECT_EQ(linear.Axis.Bottom, 0);
    EXPECT_EQ(linear.Axis.Top, 100);
    EXPECT_DOUBLE_EQ(linear.Curve[0].y(), frame.bottom() - 0.40 * frame.height()) << "CO2 at 40 %";

    const GraphPicture log = ComputeFractionGraph(table, {}, true, GraphGeometry::Screen());
    EXPECT_EQ(log.Axis.Top, 0);
    EXPECT_EQ(log.Axis.Bottom, -6) << "C2H6 at 2E-6";
    EXPECT_NEAR(log.Curve[0].y(), frame.bottom() - (std::log10(0.40) + 6) / 6 * frame.height(), 1e-9);

    const CompositionTable all = ComposeMixtureTable(shownSet(), mixtureOf(false), {}, true);
    const GraphPicture deep = ComputeFractionGraph(all, {}, true, GraphGeometry::Screen());
    EXPECT_EQ(deep.Axis.Bottom, -9) << "CH3OH at 1E-9; O2, an exact 0, on the bottom";
    EXPECT_DOUBLE_EQ(deep.MoreCurves.last()[0].y(), frame.bottom());

    // 2E-13 would put the bottom at -13, just below the grid line of -12: down to -14, where the
    // grid of 2 has its line, so that the two labels keep apart.
    MixtureResults m = mixtureOf(false);
    m.Celsius[0].Solution.LnFractions[5] = std::log(2e-13);
    const GraphPicture onGrid =
        ComputeFractionGraph(ComposeMixtureTable(shownSet(), m, {}, true), {}, true, GraphGeometry::Screen());
    EXPECT_EQ(onGrid.Axis.Step, 2);
    EXPECT_EQ(onGrid.Axis.Bottom, -14);
}

}  // namespace
