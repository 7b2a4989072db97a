/*
 * Checks the plain-text report built from a panel, a result set, display units and a fixed time.
 * reportLines cuts the report at its CR LF ends, and the tests pick lines by index: 5 is the
 * reaction, 9 the partial pressure ratio, 12 the total pressure, 15 the column titles, and the
 * rows begin at 16. Adding or dropping a heading line therefore shifts these indexes. The value
 * tests fill chosen entries of a result set, while the parameterised cases edit a fresh dry
 * reforming panel.
 */
#include "results/ResultReport.h"

#include "CaseName.h"
#include "DryReforming.h"
#include "calc/PanelView.h"
#include "calc/ResultSet.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Month and day differ and, like minute and second, have one digit, so the expected 03-07-2026
// 14:05:09 shows both the month-first order and the padding with zeros.
const QDateTime Noon(QDate(2026, 3, 7), QTime(14, 5, 9));

QStringList reportLines(const PlainPanel& panel, const ResultSet& results = {}, DisplayUnits units = {})
{
    const QString text = BuildResultReport(panel, results, units, Noon);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    // The closing CR LF leaves an empty string after the split; without it size() counts real
    // lines.
    lines.removeLast();
    return lines;
}

TEST(ResultReportTest, WholeReportOfAHundredKelvinRun)
{
    ResultSet results;
    results.Celsius.DeltaG[0] = 42.5;
    results.Celsius.Kp[0] = 1.5e-34;
    results.Celsius.Conv[0] = 0;
    // Entries stand 25 degrees apart, so index 32 is 800 ﾟC. An ordinary run writes indexes 0, 4,
    // 8 up to 32, which makes nine rows.
    results.Celsius.DeltaG[32] = -10.25;
    results.Celsius.Kp[32] = 150;
    results.Celsius.Conv[32] = 0.9271;
    const QStringList lines = reportLines(DryReformingPanel(), results);
    ASSERT_EQ(lines.size(), 16 + 9);
    EXPECT_EQ(
        lines.mid(0, 17),
        (QStringList{"化学平衡計算の結果", "", "日時 03-07-2026 14:05:09", "", "*** 反 応 系 ***", "ﾟCO2+CH4=2CO+2H2",
                     "(ﾟ:制限化合物)", "", "*** 反応分圧比 ***", "CO2:CH4=1:1", "", "*** 反応全圧 ***", "全圧:1 atm",
                     "", "*** 平衡計算の結果 ***", "Temp./ﾟC\tdG/kcal\tKp\tConv./%", "+0\t+42.5\t+1.5E-34\t+0"}));
    // Index 4 was not filled: its default zeros are still written, with a plus sign.
    EXPECT_EQ(lines[17], QStringLiteral("+100\t+0\t+0\t+0"));
    EXPECT_EQ(lines.last(), QStringLiteral("+800\t-10.25\t+150\t+92.71"));
}

TEST(ResultReportTest, RowsFollowThePrecisionOfTheRunThatFilledTheSet)
{
    ResultSet results;
    results.RunTetraPrecision = true;
    PlainPanel panel = DryReformingPanel();
    panel.Tetra = false;  // unticked after the run
    QStringList lines = reportLines(panel, results, {true, true});
    // 33 rows because the set, not the panel, decides: 300 K to 1100 K in steps of 25.
    ASSERT_EQ(lines.size(), 16 + 33);
    EXPECT_EQ(lines[15], QStringLiteral("Temp./K\tdG/kcal\tKp\tConv./%"));
    EXPECT_TRUE(lines[16].startsWith(QStringLiteral("+300\t")));
    EXPECT_TRUE(lines[17].startsWith(QStringLiteral("+325\t")));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("+1100\t")));
}

TEST(ResultReportTest, KilojoulesAreWrittenToFullPrecision)
{
    ResultSet results;
    results.Kelvin.DeltaG[4] = -10;
    results.Kelvin.Kp[4] = 1.0 / 3;
    results.Kelvin.Conv[4] = 0.0025;
    // {true, false} selects kelvin and kJ. The set holds kcal, so -10 × 4.184 gives -41.84, and
    // the fraction 0.0025 becomes 0.25 %.
    const QStringList lines = reportLines(DryReformingPanel(), results, {true, false});
    EXPECT_EQ(lines[15], QStringLiteral("Temp./K\tdG/kJ\tKp\tConv./%"));
    EXPECT_EQ(lines[17], QStringLiteral("+400\t-41.84\t+0.333333333333333\t+0.25"));
}

struct ReactionCase {
    const char* name;
    std::function<void(PlainPanel&)> edit;
    const char* reactionLine;
    const char* ratioLine;
};
PRINT_CASE_AS_NAME(ReactionCase)

class ReactionLineTest : public testing::TestWithParam<ReactionCase> {};

// Coefficients of 0.5 or left empty vanish while 1.5 is written. A 2 before 1-butene gives
// 2(1-butene), but 2-butene with coefficient 1 needs no parentheses. Restrict -1 removes the
// limiting mark. A ratio typed as " 2.50 mol" reads as 2.5 and "abc" as 0.
TEST_P(ReactionLineTest, WritesTheReactionAndRatioLines)
{
    PlainPanel panel = DryReformingPanel();
    GetParam().edit(panel);
    const QStringList lines = reportLines(panel);
    EXPECT_EQ(lines[5], QString::fromUtf8(GetParam().reactionLine));
    EXPECT_EQ(lines[9], QString::fromUtf8(GetParam().ratioLine));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionLineTest,
    testing::Values(
        ReactionCase{"asEntered", [](PlainPanel&) {}, "ﾟCO2+CH4=2CO+2H2", "CO2:CH4=1:1"},
        ReactionCase{"coefficientsOfOneOrLessOrEmptyAreNotWritten",
                     [](PlainPanel& p) { p.ReactNum(0) = "0.5"; p.ReactNum(1) = ""; p.ProductNum(0) = "1.5"; }, "ﾟCO2+CH4=1.5CO+2H2",
                     "CO2:CH4=1:1"},
        ReactionCase{"nameBeginningWithANumberInParenthesesAfterACoefficient",
                     [](PlainPanel& p) { p.React(1) = "1-butene"; p.ReactNum(1) = "2"; p.Product(1) = "2-butene"; p.ProductNum(1) = "1"; },
                     "ﾟCO2+2(1-butene)=2CO+2-butene", "CO2:1-butene=1:1"},
        ReactionCase{"limitingMarkBetweenCoefficientAndName", [](PlainPanel& p) { p.ReactNum(1) = "2"; p.Restrict = 1; },
                     "CO2+2ﾟCH4=2CO+2H2", "CO2:CH4=1:1"},
        ReactionCase{"noLimitingCompound", [](PlainPanel& p) { p.Restrict = -1; }, "CO2+CH4=2CO+2H2", "CO2:CH4=1:1"},
        ReactionCase{"ratiosInTheGeneralFormat", [](PlainPanel& p) { p.Molar(0) = " 2.50 mol"; p.Molar(1) = "abc"; },
                     "ﾟCO2+CH4=2CO+2H2", "CO2:CH4=2.5:0"},
        ReactionCase{"singleReactant", [](PlainPanel& p) { p.React(1).clear(); p.Molar(1).clear(); p.ReactNum(1).clear(); },
                     "ﾟCO2=2CO+2H2", "CO2=1"},
        ReactionCase{"coefficientTooLargeForADoubleStaysAsTyped", [](PlainPanel& p) { p.ReactNum(0) = "1e999"; },
                     "1e999ﾟCO2+CH4=2CO+2H2", "CO2:CH4=1:1"}),
    CaseName());
// clang-format on

TEST(ResultReportTest, PressureIsWrittenExactlyAsTyped)
{
    PlainPanel panel = DryReformingPanel();
    // Typed blanks survive, so two stand before atm: one typed, one from the report.
    panel.Pressure() = QStringLiteral(" 2.50 ");
    EXPECT_EQ(reportLines(panel)[12], QStringLiteral("全圧: 2.50  atm"));
}

TEST(ResultReportTest, SignsFollowTheValues)
{
    ResultSet results;
    // Negative zero must come out as +0.
    results.Celsius.DeltaG[4] = -0.0;
    results.Celsius.Kp[4] = 1;
    results.Celsius.Conv[4] = 1;
    results.Celsius.DeltaG[8] = -3.5e-7;
    results.Celsius.Kp[8] = 2.5e20;
    // Times 100 and rounded to 15 significant digits, this gives 12.3456789012346.
    results.Celsius.Conv[8] = 0.123456789012345678;
    const QStringList lines = reportLines(DryReformingPanel(), results);
    EXPECT_EQ(lines[17], QStringLiteral("+100\t+0\t+1\t+100"));
    EXPECT_EQ(lines[18], QStringLiteral("+200\t-3.5E-07\t+2.5E+20\t+12.3456789012346"));
}

}  // namespace
