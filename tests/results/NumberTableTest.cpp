/*
 * Checks the number table beside the graph: which grid values reach which cell, how they are
 * formatted and placed, and how the pointer acts on the columns. ComputeTableRow is tested on
 * hand-made values, then ComputeTable on a whole ResultSet to show which grid points it picks. The
 * click and pointer tests share one list of x positions, so both handlers are held to the same
 * column limits. DisplayUnits links the two halves: clicks change it, and the rows choose grid and
 * unit by it.
 */
#include "results/NumberTable.h"

#include "CaseName.h"
#include "MiniHelpLog.h"
#include "calc/ResultSet.h"

#include <gtest/gtest.h>

namespace {

const DisplayUnits CelsiusKcal{false, true};
const DisplayUnits KelvinKcal{true, true};
const DisplayUnits CelsiusKj{false, false};
const DisplayUnits KelvinKj{true, false};

// Drops the positions, so that the format cases can list plain strings; positions have their own
// test.
QStringList texts(const QList<TableText>& list)
{
    QStringList out;
    for (const TableText& t : list)
        out.append(t.Text);
    return out;
}

// ---- Cells of one row ----

struct RowCase {
    const char* name;
    int row;
    // Three pairs, dG, Kp and conversion, each with the Kelvin value before the Celsius one.
    // Conversion is a fraction: 0.25 is shown as 25.00.
    TableRowValues values;
    DisplayUnits units;
    QStringList cells;
};
PRINT_CASE_AS_NAME(RowCase)

class TableRowTest : public testing::TestWithParam<RowCase> {};

// The temperature comes from the row number, 100 * row in Celsius and 300 more in Kelvin. kJ cells
// are the stored kcal times 4.184, so -10 becomes -41.840.
TEST_P(TableRowTest, FormatsItsFourCellsFromTheShownGrid)
{
    const RowCase& c = GetParam();
    EXPECT_EQ(texts(ComputeTableRow(c.row, c.values, c.units).Cells), c.cells);
}

// Kelvin and Celsius values differ, so a cell taken from the wrong grid shows.
const TableRowValues Mixed{-12.3456, 7.5, 1.234E+12, 1.5E-5, 0.25, 0.0123};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TableRowTest,
    testing::Values(
        RowCase{"celsiusFirstRow", 0, Mixed, CelsiusKcal, {"0", "7.500", "1.50E-05", "1.230"}},
        RowCase{"celsiusLastRow", 8, Mixed, CelsiusKcal, {"800", "7.500", "1.50E-05", "1.230"}},
        RowCase{"kelvinFirstRow", 0, Mixed, KelvinKcal, {"300", "-12.346", "1.23E+12", "25.00"}},
        RowCase{"kelvinLastRow", 8, Mixed, KelvinKcal, {"1100", "-12.346", "1.23E+12", "25.00"}},
        RowCase{"kilojoules", 3, {-10, -10, 1, 1, 0, 0}, CelsiusKj, {"300", "-41.840", "1.00E+00", "0.000"}},
        RowCase{"kilojoulesKelvin", 3, {-10, 2, 1, 1, 0, 0}, KelvinKj, {"600", "-41.840", "1.00E+00", "0.000"}},
        RowCase{"kpOfZero", 1, {0, 0, 0, 0, 0, 0}, CelsiusKcal, {"100", "0.000", "0.00E+00", "0.000"}},
        RowCase{"smallNegativeDeltaGKeepsItsSign", 2, {0, -0.25, 1, 1, 1, 1}, CelsiusKcal,
                {"200", "-0.250", "1.00E+00", "100.0"}},
        RowCase{"largeDeltaG", 2, {0, 12345.6789, 1, 1, 1, 1}, CelsiusKcal, {"200", "12345.679", "1.00E+00", "100.0"}}),
    CaseName());
// clang-format on

TEST(TableRowTest, RowsStandOneHundredEightyFiveTwipsApart)
{
    // y = 235 + 185 * row, so the last row is at 235 + 8 * 185 = 1715.
    const double expectedY[TableRows] = {235, 420, 605, 790, 975, 1160, 1345, 1530, 1715};
    for (int row = 0; row < TableRows; ++row) {
        const TableRowPicture picture = ComputeTableRow(row, Mixed, CelsiusKcal);
        ASSERT_EQ(picture.Cells.size(), 4);
        const double y = expectedY[row];
        EXPECT_EQ(picture.Cells[0].Position, QPointF(250, y)) << row;
        EXPECT_EQ(picture.Cells[1].Position, QPointF(1250, y)) << row;
        EXPECT_EQ(picture.Cells[2].Position, QPointF(2350, y)) << row;
        EXPECT_EQ(picture.Cells[3].Position, QPointF(3550, y)) << row;
    }
}

// ---- Header ----

struct HeaderCase {
    const char* name;
    DisplayUnits units;
    const char* temperature;
    const char* energy;
};
PRINT_CASE_AS_NAME(HeaderCase)

class TableHeaderTest : public testing::TestWithParam<HeaderCase> {};

TEST_P(TableHeaderTest, ComesWithRowZeroOnly)
{
    const HeaderCase& c = GetParam();
    const TableRowPicture first = ComputeTableRow(0, Mixed, c.units);
    const QList<TableText> expected{
        {QString::fromUtf8(c.temperature), {100, 50}},
        {QString::fromUtf8(c.energy), {1150, 50}},
        {QStringLiteral("Kp"), {2550, 50}},
        {QStringLiteral("転化率 / %"), {3350, 50}},
    };
    EXPECT_EQ(first.Header, expected);
    // The rule lies at y = 240, between the header texts at 50 and the second row at 420.
    EXPECT_EQ(first.HeaderLine, QLineF(60, 240, 4380, 240));

    // The remaining rows must carry neither texts nor a rule, or the header would be drawn again
    // with each of them.
    for (int row = 1; row < TableRows; ++row) {
        const TableRowPicture other = ComputeTableRow(row, Mixed, c.units);
        EXPECT_TRUE(other.Header.isEmpty()) << row;
        EXPECT_FALSE(other.HeaderLine) << row;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TableHeaderTest,
                         testing::Values(HeaderCase{"celsiusKcal", CelsiusKcal, "Temp. / ﾟC", "dG / kcal"},
                                         HeaderCase{"kelvinKilojoules", KelvinKj, "Temp. / K", "dG / kJ"}),
                         CaseName());
// clang-format on

TEST(TableTest, ShowsEveryFourthGridPoint)
{
    ResultSet results;
    for (int i = 0; i < GridPoints; ++i) {
        // Every value encodes its grid and index, so a wrong pick is readable from the cell: row 1
        // in Kelvin must show 1004.000, and row 8 in Celsius uses index 32 and shows 2032.000.
        results.Kelvin.DeltaG[i] = 1000 + i;
        results.Celsius.DeltaG[i] = 2000 + i;
    }
    const QList<TableRowPicture> table = ComputeTable(results, KelvinKcal);
    ASSERT_EQ(table.size(), TableRows);
    for (int row = 0; row < TableRows; ++row)
        EXPECT_EQ(table[row].Cells[1].Text, QString::number(1000 + 4 * row) + QStringLiteral(".000")) << row;
    EXPECT_EQ(ComputeTable(results, CelsiusKcal)[8].Cells[1].Text, QStringLiteral("2032.000"));
}

// ---- The conversion column ----

struct PercentCase {
    const char* name;
    double percent;
    const char* text;
};
PRINT_CASE_AS_NAME(PercentCase)

class FormatPercentTest : public testing::TestWithParam<PercentCase> {};

TEST_P(FormatPercentTest, ChoosesTheFormatByMagnitude)
{
    EXPECT_EQ(FormatPercent(GetParam().percent), QString::fromUtf8(GetParam().text));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FormatPercentTest,
                         testing::Values(PercentCase{"zero", 0, "0.000"}, PercentCase{"small", 1.23, "1.230"},
                                         // Formatted as below 10, so it rounds up to five digits.
                                         PercentCase{"justBelowTen", 9.9996, "10.000"},
                                         PercentCase{"ten", 10, "10.00"}, PercentCase{"middle", 52.126, "52.13"},
                                         PercentCase{"justBelowHundred", 99.996, "100.00"},
                                         PercentCase{"hundred", 100, "100.0"}, PercentCase{"above", 120, "100.0"},
                                         PercentCase{"slightlyNegative", -0.0004, "0.000"}),
                         CaseName());
// clang-format on

// ---- Clicks and pointer moves ----

struct ZoneCase {
    const char* name;
    // The cases sit on both sides of each limit: 1 to 999 is the temperature column, 1000 to 2199
    // the energy column. Zero and below belong to neither.
    double x;
    bool kelvinSwitched;
    bool kcalSwitched;
    // Calls expected with the help switched on and off. Left of the columns both lists are empty,
    // so a status text shown earlier stays as it is.
    QStringList helpOn;
    QStringList helpOff;
};
PRINT_CASE_AS_NAME(ZoneCase)

class TableZoneTest : public testing::TestWithParam<ZoneCase> {};

TEST_P(TableZoneTest, ClickSwitchesTheUnitOfItsColumn)
{
    const ZoneCase& c = GetParam();
    DisplayUnits units;
    // Changes the units in place and reports whether anything changed, which must agree with the
    // flags checked below.
    const bool changed = NumberAreaClicked(c.x, units);
    EXPECT_EQ(changed, c.kelvinSwitched || c.kcalSwitched);
    EXPECT_EQ(units.KelvinMode, c.kelvinSwitched);
    // Negated because the default is kcal on, whereas Kelvin starts off.
    EXPECT_EQ(units.KcalMode, !c.kcalSwitched);

    // A second click switches back.
    NumberAreaClicked(c.x, units);
    // Holds outside the unit columns as well, where neither click changes anything.
    EXPECT_EQ(units, DisplayUnits());
}

TEST_P(TableZoneTest, PointerMoveExplainsTheColumn)
{
    const ZoneCase& c = GetParam();
    MiniHelpLog on;
    NumberAreaPointerMoved(c.x, on);
    EXPECT_EQ(on.Calls, c.helpOn);

    // A fresh log, so calls from the first move cannot mix with those made while the help is off.
    MiniHelpLog off;
    off.HelpOn = false;
    NumberAreaPointerMoved(c.x, off);
    EXPECT_EQ(off.Calls, c.helpOff);
}

const QStringList Nothing;
const QStringList Temperature{QStringLiteral("show:温度の単位を変更します")};
const QStringList Energy{QStringLiteral("show:dGの単位を変更します")};
// One call with an empty text, which differs from Nothing, where no call is made at all, and from
// a separate clear call.
const QStringList Empty{QStringLiteral("show:")};

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, TableZoneTest,
                         testing::Values(ZoneCase{"leftOfTheArea", -15, false, false, Nothing, Nothing},
                                         ZoneCase{"leftEdge", 0, false, false, Nothing, Nothing},
                                         ZoneCase{"temperatureStart", 1, true, false, Temperature, Nothing},
                                         ZoneCase{"temperatureEnd", 999, true, false, Temperature, Nothing},
                                         ZoneCase{"energyStart", 1000, false, true, Energy, Nothing},
                                         ZoneCase{"energyEnd", 2199, false, true, Energy, Nothing},
                                         // Right of the unit columns the line is emptied even with the help off.
                                         ZoneCase{"kpColumn", 2200, false, false, Empty, Empty},
                                         ZoneCase{"conversionColumn", 4000, false, false, Empty, Empty}),
                         CaseName());
// clang-format on

}  // namespace
