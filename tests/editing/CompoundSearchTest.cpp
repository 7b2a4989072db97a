/*
 * Checks the text search over the compound list: finding one hit, the messages put to the user, a
 * whole run, and where the search window is placed. FindHit works on the list as one long string
 * and returns an offset, so the expected positions are computed from the same string instead of
 * being written as numbers. A run repeats that search, reports each hit through a callback, and
 * asks through a prompter whether to go on. The scripted prompter and the recorded callback calls
 * let a test compare the whole course of a run afterwards.
 */
#include "editing/CompoundSearch.h"

#include "CaseName.h"
#include "CompoundListFixtures.h"
#include "ScriptedPrompter.h"

#include <QList>
#include <QPair>

#include <gtest/gtest.h>

namespace {

using namespace CompoundSearchText;

// CO2 CO | H2O | CH4 "Methyl alcohol" | C.*(X ch3ch2oh, blocks 0 to 3.
const QString List = ListOf(FourBlockFile());

// Appending TabText ties the match to the end of an entry: "CO" alone would be found at offset 0
// inside "CO2", while "CO" with TabText behind it first fits the second entry. An entry that is
// not in List gives -1.
int offsetOf(const QString& entry)
{
    return int(List.indexOf(entry + TabText));
}

// ---- Finding one hit ----------------------------------------------------------------------

struct FindCase {
    const char* name;
    QString search;
    // Offset into the whole list text, not an entry number. A hit that starts exactly here counts,
    // as "co" from 0 finding offset 0 shows.
    int from;
    // Holds start, length, the whole entry and the block number. The start is that of the match,
    // not of its entry: "l a" begins 5 characters into "Methyl alcohol". An empty optional means
    // no hit.
    std::optional<SearchHit> hit;
};
PRINT_CASE_AS_NAME(FindCase)

class FindHitTest : public testing::TestWithParam<FindCase> {};

TEST_P(FindHitTest, FindsThePlainStringWithCaseIgnored)
{
    EXPECT_EQ(FindHit(List, GetParam().search, GetParam().from), GetParam().hit);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FindHitTest,
    testing::Values(
        FindCase{"lowerCaseFindsTheFirstEntryInBlockZero", "co", 0, SearchHit{0, 2, "CO2", 0}},
        FindCase{"nextFromBehindTheFirstHit", "co", 1, SearchHit{offsetOf("CO"), 2, "CO", 0}},
        FindCase{"oneCharacter", "h", 0, SearchHit{offsetOf("H2O"), 1, "H2O", 1}},
        FindCase{"upperCaseFindsLowerCaseName", "CH3", 0, SearchHit{offsetOf("ch3ch2oh"), 3, "ch3ch2oh", 3}},
        FindCase{"secondHitInsideOneEntry", "ch", offsetOf("ch3ch2oh") + 1, SearchHit{offsetOf("ch3ch2oh") + 3, 2, "ch3ch2oh", 3}},
        FindCase{"blockNumberCountsSeparators", "ch4", 0, SearchHit{offsetOf("CH4"), 3, "CH4", 2}},
        FindCase{"blankInsideName", "l a", 0, SearchHit{offsetOf("Methyl alcohol") + 5, 3, "Methyl alcohol", 2}},
        // Characters of patterns are plain characters.
        FindCase{"patternCharactersArePlain", ".*(", 0, SearchHit{offsetOf("C.*(X") + 1, 3, "C.*(X", 3}},
        FindCase{"dotIsNoWildcard", "C.", 0, SearchHit{offsetOf("C.*(X"), 2, "C.*(X", 3}},
        // A block label or hyphens occur only inside separators, which are passed over.
        FindCase{"blockLabelOnly", "1", 0, std::nullopt},
        FindCase{"hyphensOnly", "--", 0, std::nullopt},
        FindCase{"separatorTextWhole", "-----------2----------", 0, std::nullopt},
        FindCase{"longerThanAnyName", "Methyl alcohol and more", 0, std::nullopt},
        FindCase{"emptyString", "", 0, std::nullopt},
        FindCase{"fromPastTheEnd", "co", 10000, std::nullopt},
        FindCase{"noSuchString", "Xe", 0, std::nullopt}),
    CaseName());
// clang-format on

TEST(FindHitSeparatorTest, BlockLabelThatNoNameHoldsFindsNothing)
{
    // The first ;* line still leaves the list in block 0, so twelve of them lead to block 11,
    // whose label is B. The letter then stands in the list text but in no name, and must not be
    // reported.
    EXPECT_EQ(
        FindHit(ListOf(Records({"CO"}) + ";*\r\n;*\r\n;*\r\n;*\r\n;*\r\n;*\r\n;*\r\n;*\r\n;*\r\n;*\r\n;*\r\n;*\r\n" +
                       Records({"H2"})),
                u"B", 0),
        std::nullopt);
}

TEST(FindHitSeparatorTest, HitAfterASeparatorLabelIsFound)
{
    // "1" stands in the separator of block 1 and then in the name behind it.
    const QString list = ListOf(Records({"CO"}) + ";*\r\n;*\r\n" + Records({"C1"}));
    // Passing over the "1" in the separator must not end the search: it has to go on to the name
    // behind it.
    const auto hit = FindHit(list, u"1", 0);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Entry, QStringLiteral("C1"));
    EXPECT_EQ(hit->Block, 1);
}

TEST(FindHitSeparatorTest, BlocksAToDAreNumberedTenToThirteen)
{
    // Each pass writes a ;* line before its record, the first pass too, yet N0x is expected in
    // block 0. The x closes the number, so that N1x cannot match inside N10x.
    QByteArray file;
    for (int block = 0; block < 14; ++block)
        file += ";*\r\n" + RecordLine("N" + QByteArray::number(block) + "x");
    const QString list = ListOf(file);
    for (int block = 0; block < 14; ++block) {
        const auto hit = FindHit(list, QStringLiteral("N%1x").arg(block), 0);
        ASSERT_TRUE(hit) << block;
        // Separator labels are a single character, so from 10 on they are letters, while the hit
        // carries a plain number: 13 for block D.
        EXPECT_EQ(hit->Block, block);
    }
}

TEST(SeparatorCountTest, CountsRunsOfElevenHyphensWithoutOverlap)
{
    EXPECT_EQ(SeparatorsIn(u""), 0);
    EXPECT_EQ(SeparatorsIn(u"----------"), 0);
    EXPECT_EQ(SeparatorsIn(CompoundListText::BlockSeparator(1)), 1);
    // Hyphens already counted are not used again: 22 give two runs of eleven, while 21 give one
    // run and ten left over.
    EXPECT_EQ(SeparatorsIn(QString(22, u'-')), 2);
    EXPECT_EQ(SeparatorsIn(QString(21, u'-')), 1);
}

// ---- Messages -----------------------------------------------------------------------------

TEST(SearchMessageTest, HitQuestionNamesTheEntryAndItsBlock)
{
    // The start and length play no part in the text; only the entry and the block do. Block 0 is
    // worded as the first block instead of being numbered, and block 13 appears in decimal, not as
    // its label D.
    EXPECT_EQ(HitQuestion({0, 3, "CH4", 2}),
              QStringLiteral("CH4 ... 検索文字列を含む化合物は第2ﾌﾞﾛｯｸにあります\r\nさらに検索を進めますか？"));
    EXPECT_EQ(HitQuestion({0, 2, "CO2", 0}),
              QStringLiteral("CO2 ... 検索文字列を含む化合物は最初のﾌﾞﾛｯｸにあります\r\nさらに検索を進めますか？"));
    EXPECT_EQ(HitQuestion({0, 2, "N13", 13}),
              QStringLiteral("N13 ... 検索文字列を含む化合物は第13ﾌﾞﾛｯｸにあります\r\nさらに検索を進めますか？"));
}

TEST(SearchMessageTest, NoHitMessageDependsOnHitsShownAndWhereTheSearchBegan)
{
    // The first argument says whether hits were shown, the second whether the search began at the
    // caret. Once a hit was shown, the second no longer matters; without one, it picks between the
    // two exclamation texts.
    EXPECT_EQ(NoHitPrompt(true, false),
              (MessagePrompt{QStringLiteral("これ以下に検索化合物は見つかりませんでした"), PromptIcon::Information}));
    EXPECT_EQ(NoHitPrompt(true, true),
              (MessagePrompt{QStringLiteral("これ以下に検索化合物は見つかりませんでした"), PromptIcon::Information}));
    EXPECT_EQ(NoHitPrompt(false, true),
              (MessagePrompt{QStringLiteral("ｶｰｿﾙ以下に検索化合物は見つかりませんでした"), PromptIcon::Exclamation}));
    EXPECT_EQ(NoHitPrompt(false, false),
              (MessagePrompt{QStringLiteral("検索化合物は見つかりませんでした"), PromptIcon::Exclamation}));
}

TEST(SearchMessageTest, OpeningTextIsTheTrimmedSelectionElseTheLastSearch)
{
    EXPECT_EQ(OpeningSearchText(QStringLiteral("  CH4 "), QStringLiteral("co")), QStringLiteral("CH4"));
    // U+3000 is the full-width blank of Japanese input, and it is trimmed like an ordinary one.
    EXPECT_EQ(OpeningSearchText(QStringLiteral("\u3000CH4\u3000"), QStringLiteral("co")), QStringLiteral("CH4"));
    EXPECT_EQ(OpeningSearchText(QString(), QStringLiteral("co")), QStringLiteral("co"));
    EXPECT_EQ(OpeningSearchText(QString(), QString()), QString());
}

// ---- Runs ---------------------------------------------------------------------------------

class SearchRunTest : public testing::Test {
protected:
    void run(const QString& search, int caret, bool fromHere)
    {
        search_.Run(List, search, caret, fromHere, prompter, [this](int start, int length) {
            shown.append({start, length});
        });
    }

    ScriptedPrompter prompter;
    QList<QPair<int, int>> shown;
    CompoundSearch search_;
};

TEST_F(SearchRunTest, YesToEveryHitEndsWithTheInformationMessage)
{
    // Three hits use three answers; the closing message is the fourth to pass through the
    // prompter.
    prompter.Answers = {PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes, PromptAnswer::Yes};
    run("CH", 0, false);

    const int ch4 = offsetOf("CH4");
    const int ethanol = offsetOf("ch3ch2oh");
    // "ch3ch2oh" is reported twice, at its start and 3 characters on, because the run continues
    // behind the last match and not behind its entry.
    EXPECT_EQ(shown, (QList<QPair<int, int>>{{ch4, 2}, {ethanol, 2}, {ethanol + 3, 2}}));
    ASSERT_EQ(prompter.Messages.size(), 4);
    EXPECT_EQ(prompter.Messages[0].text,
              QStringLiteral("CH4 ... 検索文字列を含む化合物は第2ﾌﾞﾛｯｸにあります\r\nさらに検索を進めますか？"));
    EXPECT_EQ(prompter.Messages[0].icon, PromptIcon::Question);
    EXPECT_EQ(prompter.Messages[0].buttons, PromptButtons::YesNo);
    EXPECT_EQ(prompter.Messages[0].title, QStringLiteral("Solvarin"));
    EXPECT_TRUE(prompter.Messages[2].text.startsWith(QStringLiteral("ch3ch2oh ... ")));
    EXPECT_EQ(prompter.Messages[3], NoHitPrompt(true, false));
    EXPECT_EQ(prompter.Messages[3].icon, PromptIcon::Information);
    EXPECT_TRUE(search_.HitShown());
}

TEST_F(SearchRunTest, NoStopsAtTheHitWithoutFurtherMessage)
{
    prompter.Answers = {PromptAnswer::No};
    run("co", 0, false);
    EXPECT_EQ(shown, (QList<QPair<int, int>>{{0, 2}}));
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_TRUE(
        prompter.Messages[0].text.startsWith(QStringLiteral("CO2 ... 検索文字列を含む化合物は最初のﾌﾞﾛｯｸにあります")));
    // False although a hit was selected: after a No the flag does not say that something was
    // shown. It is true after the run above, which went past its last hit.
    EXPECT_FALSE(search_.HitShown());
}

TEST_F(SearchRunTest, NothingFoundFromTheStartOrFromTheCaret)
{
    // The same object runs twice, so the second message must follow its own start setting and not
    // that of the first run.
    run("B", 0, false);
    run("Xe", 0, true);
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(prompter.Messages.size(), 2);
    EXPECT_EQ(prompter.Messages[0], NoHitPrompt(false, false));
    EXPECT_EQ(prompter.Messages[1], NoHitPrompt(false, true));
}

TEST_F(SearchRunTest, FromTheCaretAtAnEntryThatHoldsTheStringFindsThatEntryFirst)
{
    prompter.Answers = {PromptAnswer::No};
    run("co", offsetOf("CO"), true);
    EXPECT_EQ(shown, (QList<QPair<int, int>>{{offsetOf("CO"), 2}}));
}

TEST_F(SearchRunTest, SearchingAgainFromAShownHitFindsTheSameHitFirst)
{
    prompter.Answers = {PromptAnswer::Yes, PromptAnswer::No};
    run("ch", 0, false);
    ASSERT_EQ(shown.size(), 2);
    const int caret = shown.last().first;  // the selection's start, where the box leaves its caret

    // A new object keeps state of the first run out of this one. If the search began behind the
    // caret, it would report the second "ch" of the entry, 3 characters further on.
    CompoundSearch again;
    ScriptedPrompter second;
    second.Answers = {PromptAnswer::No};
    QList<QPair<int, int>> shownAgain;
    again.Run(List, "ch", caret, true, second, [&](int start, int length) { shownAgain.append({start, length}); });
    EXPECT_EQ(shownAgain, (QList<QPair<int, int>>{shown.last()}));
}

TEST_F(SearchRunTest, FromTheCaretPastTheLastHitSaysNothingBelowTheCaret)
{
    // "CO2" stands only at offset 0, above the caret, so the run must not wrap round to the top.
    run("co2", offsetOf("H2O"), true);
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("ｶｰｿﾙ以下に検索化合物は見つかりませんでした"));
}

TEST_F(SearchRunTest, PatternCharactersRunAsPlainText)
{
    prompter.Answers = {PromptAnswer::Yes};
    run(".*(", 0, false);
    EXPECT_EQ(shown, (QList<QPair<int, int>>{{offsetOf("C.*(X") + 1, 3}}));
    EXPECT_EQ(prompter.Messages.last(), NoHitPrompt(true, false));
}

// ---- Placement ----------------------------------------------------------------------------

struct PlaceCase {
    const char* name;
    QRectF mainFrame;
    QPointF place;
};
PRINT_CASE_AS_NAME(PlaceCase)

class SearchFormPlaceTest : public testing::TestWithParam<PlaceCase> {};

TEST_P(SearchFormPlaceTest, BelowTheMainWindowRightAlignedAndOnTheScreen)
{
    const QRectF screen(0, 0, 15360, 11520);
    const QSizeF dialog(4650, 1485);
    // Right edges line up: 1000 + 8685 - 4650 = 5035, and the top is 2000 + 4200 = 6200. Going too
    // far right or down is held at 15360 - 4650 = 10710 and 11520 - 1485 = 10035. The left side
    // has no such limit, so -6000 + 8685 - 4650 = -1965 stays.
    EXPECT_EQ(SearchFormPlace(GetParam().mainFrame, dialog, screen), GetParam().place);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, SearchFormPlaceTest,
    testing::Values(PlaceCase{"belowRightAligned", QRectF(1000, 2000, 8685, 4200), QPointF(5035, 6200)},
                    PlaceCase{"topRoundedToAWholeTwip", QRectF(1000, 2000.25, 8685, 4200.5), QPointF(5035, 6201)},
                    PlaceCase{"rightEdgeBeyondTheScreen", QRectF(9000, 2000, 8685, 4200), QPointF(10710, 6200)},
                    PlaceCase{"bottomBeyondTheScreen", QRectF(1000, 7000, 8685, 4200), QPointF(5035, 10035)},
                    PlaceCase{"bothBeyond", QRectF(12000, 9000, 8685, 4200), QPointF(10710, 10035)},
                    PlaceCase{"leftOfTheScreenKept", QRectF(-6000, 0, 8685, 4200), QPointF(-1965, 4200)}),
    CaseName());
// clang-format on

}  // namespace
