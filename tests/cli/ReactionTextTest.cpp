// The reaction typed on the command line: a misread term would calculate another reaction
// (2 of "1-butene" read as 21 of "-butene", a quoted name split at its " + ") without any error.
#include "cli/ReactionText.h"

#include "CaseName.h"
#include "cli/CalcFailure.h"

#include <gtest/gtest.h>

namespace {

using Terms = QList<ReactionTerm>;

// One accepted reaction and the terms it must be read into. A term is a pair of coefficient and
// name, and both stay text: "2 CO" gives {"2", "CO"}, while "CO2" without a number gives an empty
// coefficient, not "1".
struct SyntaxCase {
    std::string name;
    QString text;
    Terms reactants;
    Terms products;
};
PRINT_CASE_AS_NAME(SyntaxCase)

class ReactionSyntaxTest : public testing::TestWithParam<SyntaxCase> {};

TEST_P(ReactionSyntaxTest, ReadsTermsAsTheUserMeantThem)
{
    const ReactionText reaction = ParseReactionText(GetParam().text);
    // The comparison is of strings in order, not of values. ".5 CH3OH" must come back with ".5",
    // and "1.0E0" may not be tidied to "1"; two swapped terms fail as well.
    EXPECT_EQ(reaction.Reactants, GetParam().reactants);
    EXPECT_EQ(reaction.Products, GetParam().products);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionSyntaxTest,
    testing::Values(
        SyntaxCase{"plain", "CO2 + CH4 = 2 CO + 2 H2", {{"", "CO2"}, {"", "CH4"}}, {{"2", "CO"}, {"2", "H2"}}},
        SyntaxCase{"coefficientBeforeANameWithADigit", "2 1-butene = 2 2-butyne + 2 H2", {{"2", "1-butene"}},
                   {{"2", "2-butyne"}, {"2", "H2"}}},
        SyntaxCase{"nameWithADigitAndNoCoefficient", "1-butene = butadiene + H2", {{"", "1-butene"}},
                   {{"", "butadiene"}, {"", "H2"}}},
        SyntaxCase{"decimalAndExponentCoefficientsKeptAsTyped", "0.5 CO + 1.0E0 H2 = .5 CH3OH",
                   {{"0.5", "CO"}, {"1.0E0", "H2"}}, {{".5", "CH3OH"}}},
        SyntaxCase{"quotedNameHoldingTheSeparators", "\"A + B = C\" = 2 \"D + E\"", {{"", "A + B = C"}},
                   {{"2", "D + E"}}},
        SyntaxCase{"quotedNameThatLooksLikeACoefficient", "\"2 X\" = Y", {{"", "2 X"}}, {{"", "Y"}}},
        SyntaxCase{"plusWithoutBlanksBelongsToTheName", "C2H4+ + e = C2H4", {{"", "C2H4+"}, {"", "e"}},
                   {{"", "C2H4"}}},
        SyntaxCase{"runsOfBlanksAroundTerms", "  CO   +  H2O  =  CO2 +  H2 ", {{"", "CO"}, {"", "H2O"}},
                   {{"", "CO2"}, {"", "H2"}}},
        SyntaxCase{"fourTermsEachSide", "A + B + C + D = E + F + G + H",
                   {{"", "A"}, {"", "B"}, {"", "C"}, {"", "D"}}, {{"", "E"}, {"", "F"}, {"", "G"}, {"", "H"}}},
        SyntaxCase{"fullWidthNameUntouched", "エタノール = 2 X", {{"", "エタノール"}}, {{"2", "X"}}}),
    CaseName());
// clang-format on

struct RefusedCase {
    std::string name;
    QString text;
    // A fragment, so that the words around it can change without breaking the case. For a bad
    // coefficient it includes the quoted input, such as "2e", which ties the message to what was
    // typed.
    QString messagePart;
};
PRINT_CASE_AS_NAME(RefusedCase)

class ReactionSyntaxRefusedTest : public testing::TestWithParam<RefusedCase> {};

TEST_P(ReactionSyntaxRefusedTest, IsAnInputErrorThatNamesTheFault)
{
    // Caught by hand because EXPECT_THROW would check the type alone, and the code and message
    // matter here too. If the parser returns normally, FAIL ends the test; an exception of another
    // type passes this handler and googletest reports it as a failure.
    try {
        ParseReactionText(GetParam().text);
        FAIL() << "accepted";
    } catch (const CalcFailure& failure) {
        EXPECT_EQ(failure.Code(), ExitCode::Input);
        EXPECT_TRUE(failure.Message.contains(GetParam().messagePart)) << failure.Message.toStdString();
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReactionSyntaxRefusedTest,
    testing::Values(RefusedCase{"noSides", "CO2 + CH4", "\" = \""},
                    RefusedCase{"equalsWithoutBlanks", "CO+H2O=CO2+H2", "\" = \""},
                    RefusedCase{"threeSides", "A = B = C", "\" = \""},
                    RefusedCase{"fiveReactants", "A + B + C + D + E = F", "more than four reactants"},
                    RefusedCase{"fiveProducts", "F = A + B + C + D + E", "more than four products"},
                    RefusedCase{"emptyTerm", "A +  + B = C", "empty term"},
                    RefusedCase{"emptySide", "A + B =  ", "empty term"},
                    RefusedCase{"coefficientWithAnEmptyQuotedName", "2 \"\" = C", "empty term"},
                    RefusedCase{"unclosedQuote", "\"A + B = C", "not closed"},
                    RefusedCase{"textAfterQuotedName", "\"A\"x = C", "after a quoted name"},
                    RefusedCase{"equalsWithoutBlanksSaysSo", "CO2+CH4=2CO+2H2", "needs a blank on each side"},
                    // A coefficient is a whole decimal number: the window's leading-number rule
                    // would read "2e" as 2 and "1D2" as 100.
                    RefusedCase{"coefficientWithABareExponent", "2e CO = X", "coefficient \"2e\" of \"2e CO\" is not a number"},
                    RefusedCase{"coefficientWithAFortranExponent", "1D2 CO = X", "coefficient \"1D2\""},
                    RefusedCase{"coefficientWithADecimalComma", "CO = 1,5 X", "coefficient \"1,5\""},
                    RefusedCase{"coefficientBeyondADouble", "1e400 CO = X", "\"1e400\" of \"1e400 CO\" is beyond the range"}),
    CaseName());
// clang-format on

PlainPanel panelOf(const char* reaction)
{
    // Starts from a fresh panel with neither ratios nor a limiting reactant applied, so that the
    // ratio and limit tests see only the effect of their own call.
    PlainPanel panel;
    FillPanel(panel, ParseReactionText(QString::fromUtf8(reaction)));
    return panel;
}

TEST(ReactionPanelTest, TermsFillTheRowsAndClearTheRest)
{
    PlainPanel panel;
    // Leftovers of an earlier reaction. The new one has two reactants, so row 3 lies past its
    // terms and the ratio of row 0 belongs to a row that is filled again; both must end up empty.
    panel.React(3) = QStringLiteral("left over");
    panel.Molar(0) = QStringLiteral("9");
    FillPanel(panel, ParseReactionText(QStringLiteral("2 CO + H2O = CO2 + H2")));
    EXPECT_EQ(panel.ReactNum(0), "2");
    EXPECT_EQ(panel.React(0), "CO");
    EXPECT_EQ(panel.ReactNum(1), "") << "an empty coefficient becomes 1 in the run, as in the window";
    EXPECT_EQ(panel.React(3), "");
    EXPECT_EQ(panel.Molar(0), "");
    EXPECT_EQ(panel.Product(1), "H2");
    // Rows count from 0, so 0 would already mean the first reactant; -1 stands for no choice yet.
    EXPECT_EQ(panel.Restrict, -1);
}

TEST(ReactionPanelTest, RatiosGoToTheReactantsInOrder)
{
    PlainPanel panel = panelOf("CO + H2O + CH4 = X");
    // Blanks around a number are dropped: "1: 2.5 :3" fills the boxes with "1", "2.5" and "3".
    ApplyRatios(panel, QStringLiteral("1: 2.5 :3"));
    EXPECT_EQ(panel.Molar(0), "1");
    EXPECT_EQ(panel.Molar(1), "2.5");
    EXPECT_EQ(panel.Molar(2), "3");

    // Too few leave a box empty, which the window's check reports; too many is an error here.
    ApplyRatios(panel, QStringLiteral("1:2"));
    // The first call left "3" in this box. Finding it empty shows that a shorter list clears the
    // boxes it doesn't reach, so no old ratio slips into the new run.
    EXPECT_EQ(panel.Molar(2), "");
    // The panel has four reactant rows, but this reaction fills three. The count is held against
    // the reactants present, not against the rows.
    EXPECT_THROW(ApplyRatios(panel, QStringLiteral("1:2:3:4")), CalcFailure);
}

// What follows --limit and the panel row it must select. The user counts rows from 1 and the panel
// from 0, so "1" expects row 0 and "4" expects row 3.
struct LimitCase {
    std::string name;
    QString limit;
    int row;  // -2: refused
};
PRINT_CASE_AS_NAME(LimitCase)

class LimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, NamesAReactantOrARow)
{
    // Three reactants take rows 0 to 2 and leave row 3 empty. That makes "4" a row that exists but
    // holds nothing, while "5" is past the panel's end.
    PlainPanel panel = panelOf("CO2 + CH4 + \"3\" = X");
    if (GetParam().row == -2) {
        EXPECT_THROW(ApplyLimit(panel, GetParam().limit), CalcFailure);
        // A refused limit must leave the panel as it was, with no reactant chosen.
        EXPECT_EQ(panel.Restrict, -1);
        // Without this return the call below would throw again, this time outside EXPECT_THROW,
        // and fail the test.
        return;
    }
    ApplyLimit(panel, GetParam().limit);
    EXPECT_EQ(panel.Restrict, GetParam().row);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LimitTest,
                         testing::Values(LimitCase{"byName", "CH4", 1}, LimitCase{"byRow", "1", 0},
                                         // A reactant named like a row number wins over the row.
                                         LimitCase{"nameBeforeRow", "3", 2},
                                         // The window's check reports the empty row.
                                         LimitCase{"emptyRowLeftToTheCheck", "4", 3},
                                         LimitCase{"productIsNoReactant", "X", -2},
                                         LimitCase{"caseCounts", "ch4", -2}, LimitCase{"rowZero", "0", -2},
                                         LimitCase{"rowFive", "5", -2}),
                         CaseName());
// clang-format on

}  // namespace
