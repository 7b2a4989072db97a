/*
 * Puts filled-in panels through the reaction checks and compares the message, the focused control
 * or the prepared numbers with expected values. Text flows from the panel into a ReactionSystem,
 * which is then rewritten per mole of the limiting compound and finally used for the Gibbs energy.
 * The steps depend on each other: trim, gather, balance against the compound file, prepare.
 * Trimming and gathering edit the panel itself, so a panel is not the same after a check. Input
 * mistakes come back as a CheckResult, whereas division by zero, overflow and truncated data are
 * raised as errors and compared by number.
 */
#include "calc/ReactionSystem.h"

#include "AppErrors.h"
#include "CaseName.h"
#include "DryReforming.h"
#include "TempFiles.h"
#include "calc/CompoundFile.h"
#include "common/ErrorNumber.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// Whole-number energies keep the expected sums exact.
const QByteArray Compounds =
    "\"CO2\", 1, 0, 2,-94,-94,-94,-94,-94,-94,-94,-94\r\n"
    "\"CH4\", 1, 4, 0,-12,-10,-8,-5,-3, 0, 2, 5\r\n"
    "\"CO\", 1, 0, 1,-33,-35,-37,-39,-41,-44,-46,-48\r\n"
    "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "\"H2O\", 0, 2, 1,-55,-54,-52,-51,-50,-49,-47,-46\r\n"
    "\"O2\", 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
    "\"O3\", 0, 0, 3, 39, 40, 42, 44, 45, 47, 49, 50\r\n";

// One typed line of the panel. An empty num stays empty here and becomes "1" only when the system
// is gathered. The molar text is copied for reactants only, so product rows leave it out.
struct Row {
    const char* num;
    const char* name;
    const char* molar = "";
};

// The panel as the user left it: reactant and product rows from the top, limiting row, pressure.
PlainPanel panelOf(std::initializer_list<Row> reactants, std::initializer_list<Row> products, int restrict = 0,
                   const char* pressure = "1")
{
    PlainPanel panel;
    int r = 0;
    for (const Row& row : reactants) {
        panel.ReactNum(r) = QString::fromUtf8(row.num);
        panel.React(r) = QString::fromUtf8(row.name);
        panel.Molar(r) = QString::fromUtf8(row.molar);
        ++r;
    }
    // Products have their own rows, so counting starts again at 0.
    r = 0;
    for (const Row& row : products) {
        panel.ProductNum(r) = QString::fromUtf8(row.num);
        panel.Product(r) = QString::fromUtf8(row.name);
        ++r;
    }
    // This is the zero-based row as typed, blank rows included; -1 means that no row is marked.
    // Gathering may change it when rows close up.
    panel.Restrict = restrict;
    panel.Pressure() = QString::fromUtf8(pressure);
    return panel;
}

// Members are built in the order they are declared, and compounds needs the file that folder
// writes, so folder has to stay above it.
class ReactionChecksTest : public testing::Test {
protected:
    // The checks in the order a run makes them; the first failure ends it.
    CheckResult check(PlainPanel& panel)
    {
        // Trimming comes first so that a name made of blanks counts as an empty row: "   " as the
        // sole reactant is reported as no reactant at all.
        TrimReactionNames(panel);
        // Closes up the rows in the panel and fills system from them. Its failures win over an
        // imbalance, for instance when the limiting row is not to blame but a side has no
        // compound.
        if (auto failure = GatherReactionSystem(panel, system))
            return failure;
        // Looks the gathered names up in the file and compares the C, H and O totals of both
        // sides. An unregistered or repeated name is reported ahead of an imbalance, because the
        // totals mean nothing until the names are settled.
        if (auto failure = CheckElementBalance(system, compounds))
            return failure;
        // Takes the panel as well as the system, and has to follow the balance: it divides the
        // amounts by those of the limiting compound and moves that compound to the front.
        return PrepareReactionSystem(panel, system);
    }

    TempFolder folder;
    CompoundFile compounds{folder.Write("Kendrova.dat", Compounds)};
    // Checks within one test write to this same object, so the expectations must be read before
    // the next check runs.
    ReactionSystem system;
};

// One panel that must be refused. The panel is held as a function, so it is built inside the
// running test and no case sees the edits of another. An empty focus means that the failure
// belongs to no single control.
struct FailureCase {
    const char* name;
    std::function<PlainPanel()> panel;
    const char* message;
    std::optional<PanelControl> focus;
};
PRINT_CASE_AS_NAME(FailureCase)

class CheckFailureTest : public ReactionChecksTest, public testing::WithParamInterface<FailureCase> {};

// The fatal assertion guards the two lines after it: reading Message from an empty result would be
// undefined.
TEST_P(CheckFailureTest, ShowsItsMessageAndFocusTarget)
{
    PlainPanel panel = GetParam().panel();
    const CheckResult failure = check(panel);
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->Message, QString::fromUtf8(GetParam().message));
    EXPECT_EQ(failure->Focus, GetParam().focus);
}

// Shared by cases where one element is enough to fail. CO2 + CH4 = 2 CO + H2 agrees in carbon (2)
// and oxygen (2) but has 4 hydrogen against 2. For O2 = 0.667 O3 the oxygen is 2 against 2.001, so
// the comparison does not forgive rounded thirds.
const char* const Imbalance = "炭素,水素,酸素の化学量論が合っていません";
// Given when another reactant is fed below its share per mole of the limiting one. For 2 H2 + O2
// fed 2 : 0.9 with H2 limiting, O2 needs 1/2 = 0.5 but gets 0.9/2 = 0.45.
const char* const FeedShare = "分圧(比)かあるいは制限化合物の指定が正しくありません";
// Needed as a check of its own because two negatives cancel: ratios -1 and -1 divide to 1, which
// meets the share of 1, and coefficients that are all negative still balance.
const char* const NegativeAmount = "量論係数と分圧(比)には正の数を入力してください";

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckFailureTest,
    testing::Values(
        FailureCase{"emptyRatio", [] { return DryReformingPanel("", "1"); }, "分圧(比)を入力してください", PanelControl{Kind::Molar, 0}},
        FailureCase{"emptyRatioBelowFocusesFirstRow", [] { return DryReformingPanel("1", ""); }, "分圧(比)を入力してください",
                    PanelControl{Kind::Molar, 0}},
        FailureCase{"noReactant", [] { return panelOf({}, {{"", "CO"}}); }, "反応系を入力してください", PanelControl{Kind::React, 0}},
        FailureCase{"blankNameIsNoReactant", [] { return panelOf({{"", "   ", "1"}}, {{"", "CO"}}); }, "反応系を入力してください",
                    PanelControl{Kind::React, 0}},
        FailureCase{"noProduct", [] { return panelOf({{"", "CO2", "1"}}, {}); }, "反応系を入力してください",
                    PanelControl{Kind::Product, 0}},
        FailureCase{"missingReactantNumberedAfterCompaction",
                    [] {
                        // The names sit in rows 1 and 3. Once the blank rows are closed up they
                        // are in rows 0 and 1, so XYZ is reported as No.2 and the focus index is
                        // 1.
                        auto p = panelOf({{"", "", ""}, {"", "CO2", "1"}, {"", "", ""}, {"", "XYZ", "1"}}, {{"", "CO"}});
                        return p;
                    },
                    "反応系(No.2)はﾌｧｲﾙに登録されていません", PanelControl{Kind::React, 1}},
        FailureCase{"missingReactantCaseCounts", [] { return panelOf({{"", "co2", "1"}}, {{"", "CO"}}); },
                    "反応系(No.1)はﾌｧｲﾙに登録されていません", PanelControl{Kind::React, 0}},
        FailureCase{"missingProduct", [] { return panelOf({{"", "CO2", "1"}}, {{"", "CO"}, {"", "XX"}}); },
                    "生成系(No.2)はﾌｧｲﾙに登録されていません", PanelControl{Kind::Product, 1}},
        FailureCase{"missingBeforeImbalance", [] { return panelOf({{"", "CO2", "1"}}, {{"5", "H2"}, {"", "nope"}}); },
                    "生成系(No.2)はﾌｧｲﾙに登録されていません", PanelControl{Kind::Product, 1}},
        // One compound in two rows is two species to the equilibrium: refused, the second row focused.
        FailureCase{"compoundTwiceOnOneSide", [] { return panelOf({{"", "H2", "1"}, {"", "H2", "1"}}, {{"2", "H2"}}); },
                    "H2が反応系に2回以上指定されています", PanelControl{Kind::React, 1}},
        FailureCase{"compoundOnBothSides",
                    [] { return panelOf({{"", "CH4", "1"}, {"", "H2O", "1"}, {"", "H2", "1"}}, {{"", "CO"}, {"4", "H2"}}); },
                    "H2が反応系に2回以上指定されています", PanelControl{Kind::Product, 1}},
        FailureCase{"compoundTwiceBeforeImbalance", [] { return panelOf({{"", "CH4", "1"}, {"", "CH4", "1"}}, {{"", "CO"}}); },
                    "CH4が反応系に2回以上指定されています", PanelControl{Kind::React, 1}},
        FailureCase{"missingBeforeCompoundTwice", [] { return panelOf({{"", "H2", "1"}, {"", "H2", "1"}}, {{"", "XX"}}); },
                    "生成系(No.1)はﾌｧｲﾙに登録されていません", PanelControl{Kind::Product, 0}},
        FailureCase{"carbonImbalance", [] { return panelOf({{"", "CO2", "1"}}, {{"", "O2"}}); }, Imbalance, std::nullopt},
        FailureCase{"hydrogenOnlyImbalance", [] { return panelOf({{"", "CO2", "1"}, {"", "CH4", "1"}}, {{"2", "CO"}, {"", "H2"}}); },
                    Imbalance, std::nullopt},
        FailureCase{"thirdsTypedAsDecimalsDoNotBalance", [] { return panelOf({{"", "O2", "1"}}, {{"0.667", "O3"}}); },
                    Imbalance, std::nullopt},
        FailureCase{"limitOnEmptyRowBelowTheRowsInUse", [] { return DryReformingPanel("1", "1", 2); },
                    "制限化合物の指定が正しくありません", PanelControl{Kind::Restrict, 2}},
        FailureCase{"noLimitSelected", [] { return DryReformingPanel("1", "1", -1); }, "制限化合物を指定してください",
                    PanelControl{Kind::Restrict, 0}},
        FailureCase{"feedBelowShare", [] { return DryReformingPanel("1", "0.5", 0); }, FeedShare, std::nullopt},
        FailureCase{"feedBelowShareAfterNormalising",
                    [] { return panelOf({{"2", "H2", "2"}, {"", "O2", "0.9"}}, {{"2", "H2O"}}); }, FeedShare, std::nullopt},
        // Negative amounts balance as well as positive ones; the first negative box in panel order
        // gets the focus, before the feed share is looked at.
        FailureCase{"negativeCoefficientsThatBalance",
                    [] { return panelOf({{"-1", "CO2", "1"}, {"-1", "CH4", "1"}}, {{"-2", "CO"}, {"-2", "H2"}}); },
                    NegativeAmount, PanelControl{Kind::ReactNum, 0}},
        FailureCase{"negativeCoefficientOfAnExcessReactant",
                    [] { return panelOf({{"", "CO2", "1"}, {"2", "H2", "1"}, {"-1", "O2", "1"}}, {{"", "CH4"}}); },
                    NegativeAmount, PanelControl{Kind::ReactNum, 2}},
        FailureCase{"negativeProductCoefficient",
                    [] { return panelOf({{"", "CO2", "1"}, {"", "CH4", "1"}}, {{"2", "CO"}, {"3", "H2"}, {"-1", "H2O"}, {"0.5", "O2"}}); },
                    NegativeAmount, PanelControl{Kind::ProductNum, 2}},
        FailureCase{"negativeRatiosThatPassTheShare", [] { return DryReformingPanel("-1", "-1"); }, NegativeAmount,
                    PanelControl{Kind::Molar, 0}},
        FailureCase{"negativeRatioOfTheLimitingCompound", [] { return DryReformingPanel("2", "-1", 1); }, NegativeAmount,
                    PanelControl{Kind::Molar, 1}},
        FailureCase{"limitCheckedBeforeNegatives",
                    [] { auto p = DryReformingPanel("-1", "-1", -1); return p; }, "制限化合物を指定してください",
                    PanelControl{Kind::Restrict, 0}},
        FailureCase{"pressureLettersOnly", [] { auto p = DryReformingPanel(); p.Pressure() = "atm"; return p; },
                    "全圧を正しく入力してください", PanelControl{Kind::Pressure, 0}},
        FailureCase{"pressureZero", [] { auto p = DryReformingPanel(); p.Pressure() = "0"; return p; }, "全圧を正しく入力してください",
                    PanelControl{Kind::Pressure, 0}},
        FailureCase{"pressureNegative", [] { auto p = DryReformingPanel(); p.Pressure() = "-2"; return p; },
                    "全圧を正しく入力してください", PanelControl{Kind::Pressure, 0}}),
    CaseName());
// clang-format on

// Whichever row limits, the typed row of each prepared reactant names the compound typed there,
// and the prepared row of a typed one leads back.
TEST_F(ReactionChecksTest, EachPreparedReactantNamesTheRowItWasTypedIn)
{
    // Must list the names in the same order as the reactant rows below, since TypedRow results are
    // used as indexes into it. The equation balances: 4 C, 12 H and 4 O on each side.
    const char* const typed[] = {"CH4", "CO2", "O2"};
    for (int limit = 0; limit < 3; ++limit) {
        SCOPED_TRACE(limit);
        // A feed in the ratio of the coefficients, so that any of the three may limit it.
        PlainPanel panel =
            panelOf({{"3", "CH4", "3"}, {"1", "CO2", "1"}, {"1", "O2", "1"}}, {{"4", "CO"}, {"6", "H2"}}, limit);
        // An empty result means that the checks passed; only then are the fields of system worth
        // reading.
        ASSERT_FALSE(check(panel));
        EXPECT_EQ(system.Reactant[0], QString::fromLatin1(typed[limit])) << "the limiting compound first";
        // With limit 2, O2 is prepared first, so TypedRow(0) is 2 and PreparedRow(2) is 0. The
        // order of the two other reactants is left open: the loop asks only that names match and
        // that the two mappings undo each other.
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(QString::fromLatin1(typed[system.TypedRow(row)]), system.Reactant[size_t(row)]) << row;
            EXPECT_EQ(system.PreparedRow(system.TypedRow(row)), row) << row;
        }
        EXPECT_EQ(system.TypedRow(3), 3) << "a row beyond the reactants stays";
    }
}

TEST_F(ReactionChecksTest, EitherReactantMayLimitAnEquimolarFeed)
{
    // At 1 : 1 with equal coefficients each reactant is fed exactly its share, so marking either
    // one is valid.
    PlainPanel co2Limiting = DryReformingPanel("1", "1", 0);
    ASSERT_FALSE(check(co2Limiting));
    EXPECT_EQ(system.Reactant[0], QStringLiteral("CO2"));
    // LimitRow counts from 1 while Restrict counts from 0. It names the row in the closed-up
    // panel, not the position after the limiting compound has moved to the front.
    EXPECT_EQ(system.LimitRow, 1);

    // The second check reuses system, so the expectations below also show that nothing of the
    // CO2-limited result remains.
    PlainPanel ch4Limiting = DryReformingPanel("1", "1", 1);
    ASSERT_FALSE(check(ch4Limiting));
    EXPECT_EQ(system.Reactant[0], QStringLiteral("CH4"));
    EXPECT_EQ(system.Reactant[1], QStringLiteral("CO2"));
    EXPECT_EQ(system.LimitRow, 2);
    EXPECT_EQ(system.ReactantCount, 2);
    EXPECT_EQ(system.ProductCount, 2);
    // Four slots exist whatever the counts are, and the unused ones are 0.
    EXPECT_EQ(system.ProductNum, (std::array<double, 4>{2, 2, 0, 0}));
    EXPECT_EQ(system.Pressure, 1);
}

TEST_F(ReactionChecksTest, LimitingCompoundFedShortOfTheOtherPasses)
{
    PlainPanel panel = DryReformingPanel("1", "0.5", 1);
    ASSERT_FALSE(check(panel));
    // CH4 limits with a ratio of 0.5, so CO2 becomes 1/0.5 = 2, above its share of 1. The same
    // feed with CO2 limiting is refused, as CH4 would have only 0.5.
    EXPECT_EQ(system.MolarRatio, (std::array<double, 4>{1, 2, 0, 0}));
}

TEST_F(ReactionChecksTest, AmountsAreTakenPerMoleOfTheLimitingCompound)
{
    // 2 H2 + O2 = 2 H2O with H2 limiting, fed exactly at its share: equality passes.
    PlainPanel panel = panelOf({{"", "O2", "1"}, {"2", "H2", "2"}}, {{"2", "H2O"}}, 1, " 10 ");
    ASSERT_FALSE(check(panel));
    EXPECT_EQ(system.Reactant[0], QStringLiteral("H2"));
    // Dividing by the H2 coefficient 2 gives H2 = 1, O2 = 1/2 and H2O = 2/2. The ratios are
    // divided by H2's own ratio, also 2, so O2 gets 0.5, equal to its coefficient. The blanks
    // around the pressure do not spoil the number.
    EXPECT_EQ(system.ReactantNum, (std::array<double, 4>{1, 0.5, 0, 0}));
    EXPECT_EQ(system.MolarRatio, (std::array<double, 4>{1, 0.5, 0, 0}));
    EXPECT_EQ(system.ProductNum, (std::array<double, 4>{1, 0, 0, 0}));
    EXPECT_EQ(system.Pressure, 10);
}

TEST_F(ReactionChecksTest, SingleReactantsRatioIsIgnoredEvenWhenNegative)
{
    // With one reactant there is nothing to compare the ratio with, so it is set to 1 and escapes
    // the check for negative amounts. 2 O3 = 3 O2 gives 3/2 = 1.5 per mole of O3.
    PlainPanel panel = panelOf({{"2", "O3", "-5"}}, {{"3", "O2"}});
    ASSERT_FALSE(check(panel));
    EXPECT_EQ(system.MolarRatio, (std::array<double, 4>{1, 0, 0, 0}));
    EXPECT_EQ(system.ProductNum, (std::array<double, 4>{1.5, 0, 0, 0}));
}

TEST_F(ReactionChecksTest, FractionalCoefficientsBalanceExactly)
{
    // 0.5 has an exact binary form, so 0.5 × 2 oxygen atoms equal the 1 in H2O without rounding.
    PlainPanel panel = panelOf({{"", "H2", "1"}, {"0.5", "O2", "1"}}, {{"", "H2O"}});
    EXPECT_FALSE(check(panel));
}

TEST_F(ReactionChecksTest, SingleReactantTakesAnyTypedRatioAsOne)
{
    PlainPanel panel = panelOf({{"2", "O3", "7"}}, {{"3", "O2"}});
    ASSERT_FALSE(check(panel));
    EXPECT_EQ(system.MolarRatio[0], 1);
    EXPECT_EQ(system.ProductNum[0], 1.5);
}

TEST_F(ReactionChecksTest, GatheringTrimsNamesAndFillsEmptyCoefficientsForGood)
{
    PlainPanel panel = DryReformingPanel();
    panel.React(0) = QStringLiteral(" \u3000CO2\u3000 ");  // half- and full-width blanks
    // An emptied coefficient is written back as "1" into the panel, not only into system, and it
    // stays there although the check fails.
    panel.ProductNum(1).clear();
    panel.Pressure() = QStringLiteral("0");
    ASSERT_TRUE(check(panel));  // fails at the pressure, after gathering
    EXPECT_EQ(panel.React(0), QStringLiteral("CO2"));
    EXPECT_EQ(panel.ReactNum(0), QStringLiteral("1"));
    EXPECT_EQ(panel.ReactNum(1), QStringLiteral("1"));
    EXPECT_EQ(panel.ProductNum(1), QStringLiteral("1"));
}

TEST(TrimReactionNamesTest, TrimsOnlyHalfAndFullWidthBlanks)
{
    PlainPanel panel;
    // The ends mix both kinds of blank in different orders, so trimming has to go on until neither
    // kind is left. Row 1 and the product carry white space outside those two kinds, which must
    // survive.
    panel.React(0) = QStringLiteral("\u3000 CO2 \u3000");
    panel.React(1) = QStringLiteral("\tCH4\r\n");
    panel.Product(0) = QStringLiteral(" CO\u00A0");
    TrimReactionNames(panel);
    EXPECT_EQ(panel.React(0), QStringLiteral("CO2"));
    EXPECT_EQ(panel.React(1), QStringLiteral("\tCH4\r\n")) << "tabs and line ends are no blanks";
    EXPECT_EQ(panel.Product(0), QStringLiteral("CO\u00A0"));
}

TEST_F(ReactionChecksTest, RowsCloseUpAndTheLimitingMarkMovesWithItsCompound)
{
    // The name decides whether a row is in use: the first row is dropped together with its two 9s.
    // CO2 moves from row 1 to 0 and CH4 from row 3 to 1, each taking its ratio along.
    PlainPanel panel = panelOf({{"9", "", "9"}, {"", "CO2", "3"}, {"", "", ""}, {"", "CH4", "1"}},
                               {{"", ""}, {"2", "CO"}, {"", ""}, {"2", "H2"}}, 3);
    ASSERT_FALSE(check(panel));
    EXPECT_EQ(panel.React(0), QStringLiteral("CO2"));
    EXPECT_EQ(panel.ReactNum(0), QStringLiteral("1"));
    EXPECT_EQ(panel.Molar(0), QStringLiteral("3"));
    EXPECT_EQ(panel.React(1), QStringLiteral("CH4"));
    EXPECT_EQ(panel.Molar(1), QStringLiteral("1"));
    // Rows vacated by the move have to be emptied in all three columns, or a compound would be
    // left in the panel twice.
    for (int r : {2, 3}) {
        EXPECT_TRUE(panel.React(r).isEmpty() && panel.ReactNum(r).isEmpty() && panel.Molar(r).isEmpty()) << r;
    }
    // The mark followed CH4 from row 3 to row 1, and LimitRow is that row counted from 1.
    EXPECT_EQ(panel.Restrict, 1);
    EXPECT_EQ(system.LimitRow, 2);
    EXPECT_EQ(system.Reactant[0], QStringLiteral("CH4"));
    EXPECT_EQ(panel.Product(0), QStringLiteral("CO"));
    EXPECT_EQ(panel.Product(1), QStringLiteral("H2"));
    EXPECT_EQ(panel.ProductNum(1), QStringLiteral("2"));
    EXPECT_TRUE(panel.Product(3).isEmpty());
}

TEST_F(ReactionChecksTest, MarkOnAnEmptyRowPassesToTheCompoundPulledIntoIt)
{
    // The mark is on row 0, which is empty until O2 is pulled up from row 2. It therefore ends on
    // a compound and is accepted, unlike a mark on an empty row below those in use.
    PlainPanel panel = panelOf({{"", "", ""}, {"", "", ""}, {"", "O2", "1"}}, {{"", "O3"}}, 0);
    panel.ProductNum(0) = QStringLiteral("0.5");
    // Set in row 2, where O2 was typed, so it must travel with the name. 0.75 × 2 and 0.5 × 3 both
    // give 1.5 oxygen atoms.
    panel.ReactNum(2) = QStringLiteral("0.75");
    ASSERT_FALSE(check(panel));
    EXPECT_EQ(panel.React(0), QStringLiteral("O2"));
    EXPECT_EQ(panel.Restrict, 0);
    EXPECT_EQ(system.LimitRow, 1);
}

TEST_F(ReactionChecksTest, ZeroCoefficientOrRatioOfTheLimitingCompoundIsDivisionByZero)
{
    // The loop takes a copy because check edits the panel. In the first one all coefficients are
    // 0, which balances as 0 = 0 and so reaches the division by the limiting coefficient. The
    // second divides by a limiting ratio of 0.
    for (PlainPanel panel :
         {panelOf({{"0", "CO2", "1"}}, {{"0", "CO"}, {"0", "O2"}}), DryReformingPanel("0", "1", 0)}) {
        EXPECT_EQ(ErrorNumberOf([&] { check(panel); }), ErrorNumber::DivisionByZero);
    }
}

TEST_F(ReactionChecksTest, NumberBeyondTheRangeOfADoubleIsOverflow)
{
    // The largest double is about 1.8e308, so 1e400 has no finite value.
    PlainPanel panel = DryReformingPanel("1e400", "1", 0);
    EXPECT_EQ(ErrorNumberOf([&] { check(panel); }), ErrorNumber::Overflow);
}

TEST_F(ReactionChecksTest, GibbsEnergyIsPerMoleOfTheLimitingCompound)
{
    PlainPanel reforming = DryReformingPanel("1", "1", 1);
    ASSERT_FALSE(check(reforming));
    // k is the column of the record for temperature t: 300 is column 0 and 1000 is column 7. At
    // 300 the sum is 2·(-33) + 94 + 12 = 40. H2 is missing from the formula because its energies
    // are 0.
    for (int t = 300, k = 0; t <= 1000; t += 100, ++k) {
        const CompoundRecord co = compounds.FindCompound("CO")->Record();
        const CompoundRecord co2 = compounds.FindCompound("CO2")->Record();
        const CompoundRecord ch4 = compounds.FindCompound("CH4")->Record();
        EXPECT_EQ(ReactionGibbsEnergy(system, compounds, t), 2 * co.DeltaG[k] - co2.DeltaG[k] - ch4.DeltaG[k]) << t;
    }

    // 2 H2 + O2 = 2 H2O per mole of H2: ΔG = ΔfG(H2O), since the elements count 0.
    PlainPanel water = panelOf({{"2", "H2", "2"}, {"", "O2", "1"}}, {{"2", "H2O"}});
    // H2 limits by default as row 0, so the prepared equation makes 1 H2O, and the result is its
    // tabulated value, not twice that.
    ASSERT_FALSE(check(water));
    EXPECT_EQ(ReactionGibbsEnergy(system, compounds, 300), -55);
    EXPECT_EQ(ReactionGibbsEnergy(system, compounds, 1000), -46);
}

TEST_F(ReactionChecksTest, GibbsEnergyOfARecordCutShortIsInputPastEnd)
{
    // The added record has its atom counts but energies for 300 and 400 only. The steps are
    // written out below because check would use the complete file.
    const CompoundFile cut(folder.Write("cut.dat", Compounds + "\"H2O2\", 0, 2, 2,-25,-22"));
    PlainPanel panel = panelOf({{"", "H2O2", "1"}}, {{"", "H2"}, {"", "O2"}});
    TrimReactionNames(panel);
    ASSERT_FALSE(GatherReactionSystem(panel, system));
    // Succeeds on the short record, since the balance needs only the atom counts that stand before
    // the energies.
    ASSERT_FALSE(CheckElementBalance(system, cut));
    ASSERT_FALSE(PrepareReactionSystem(panel, system));
    // Both products count 0, so the result is -(-22) = 22. Values up to the cut stay usable; 500
    // would need the third energy, which is not there.
    EXPECT_EQ(ReactionGibbsEnergy(system, cut, 400), 22);
    EXPECT_EQ(ErrorNumberOf([&] { ReactionGibbsEnergy(system, cut, 500); }), ErrorNumber::InputPastEnd);
}

}  // namespace
