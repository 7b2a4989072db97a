/*
 * Feeds raw Shift_JIS bytes of a compound data file to a CompoundList and checks the one string it
 * makes of them, in which a tab follows each entry and block markers turn into separators. Build
 * sets the text, the block offsets and the current block; jumps read that state, so what one Build
 * leaves behind matters to later calls. Open does the same work from a file on disk and turns an
 * error into a message. Line breaking, error wording, block keys and the entry to copy are plain
 * functions of their arguments, tested through tables of cases.
 */
#include "editing/CompoundList.h"

#include "CaseName.h"
#include "CompoundListFixtures.h"
#include "ScriptedPrompter.h"
#include "TempFiles.h"
#include "common/ErrorNumber.h"

#include <gtest/gtest.h>

namespace {

using namespace CompoundListText;

// ---- The list text from the data file -------------------------------------------------

struct ListCase {
    const char* name;
    // Bytes rather than a QString, because decoding Shift_JIS is part of what Build has to do.
    QByteArray file;
    // The whole expected text, with the tab behind the last entry. An empty entry shows as a bare
    // tab, so "CO\t\t" holds two entries.
    QString list;
};
PRINT_CASE_AS_NAME(ListCase)

class ListTextTest : public testing::TestWithParam<ListCase> {};

// Build takes the bytes directly, so these cases need neither a file nor a prompter. Comparing the
// full string also catches a lost last tab or a stray empty entry.
TEST_P(ListTextTest, ListsEveryNameInFileOrderFollowedByATab)
{
    CompoundList list;
    list.Build(GetParam().file);
    EXPECT_EQ(list.Text(), GetParam().list);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ListTextTest,
    testing::Values(
        ListCase{"emptyFile", "", ""},
        ListCase{"namesInFileOrderUnsorted", Records({"H2O", "CO", "CH4"}), "H2O\tCO\tCH4\t"},
        ListCase{"commentsBeforeAndBetweenSkipped", "; head\r\n" + Records({"CO"}) + ";note\r\n" + Records({"CH4"}),
                 "CO\tCH4\t"},
        // Comments behind the last record read to the end of the file in search of a name: an
        // empty entry ends the list.
        ListCase{"trailingCommentsLeaveAnEmptyEntry", Records({"CO"}) + "; tail\r\n; more\r\n", "CO\t\t"},
        ListCase{"onlyComments", "; nothing yet\r\n", "\t"},
        ListCase{"endsInsideARecord", Records({"CO"}) + "\"CH4\", 1, 4", "CO\tCH4\t"},
        ListCase{"endsInsideAQuotedName", Records({"CO"}) + "\"CH", "CO\tCH\t"},
        ListCase{"lastLineWithoutLineEnd", Records({"CO"}) + "\"H2\", 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0", "CO\tH2\t"},
        ListCase{"namesWithCommasAndBlanksKeptWhole", Records({"Methyl, alcohol", "  CO  ", "a b"}),
                 "Methyl, alcohol\t  CO  \ta b\t"},
        // ﾒﾀﾉｰﾙ in half-width katakana, メタン in full-width: single- and double-byte Shift_JIS.
        ListCase{"halfAndFullWidthKatakana", Records({"\xD2\xC0\xC9\xB0\xD9", "\x83\x81\x83\x5E\x83\x93"}),
                 QStringLiteral("ﾒﾀﾉｰﾙ\tメタン\t")},
        // A lead byte without its trail byte and a byte no character starts with: the list
        // opens with replacement characters instead of failing.
        ListCase{"invalidShiftJisBytes", Records({"C\x81", "\xFD" "X"}), QStringLiteral("C\uFFFD\t\uFFFDX\t")},
        ListCase{"unquotedNames", "CO, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0\r\nH2 ,0,2,0\r\n", "CO\tH2\t"},
        ListCase{"blankLinesPassedOver", Records({"CO"}) + "\r\n\r\n" + Records({"H2"}), "CO\tH2\t"},
        ListCase{"markerWithLeadingBlanksStartsABlock", Records({"CO"}) + "   ;* second\r\n;*third\r\n" + Records({"H2"}),
                 "CO\t" + Separator(1) + "H2\t"},
        ListCase{"plainCommentIsNoMarker", Records({"CO"}) + "; * not a marker\r\n;x*\r\n" + Records({"H2"}), "CO\tH2\t"}),
    CaseName());
// clang-format on

TEST(CompoundListTest, FirstItemMarkerStartsBlockZeroWithoutSeparator)
{
    // The separator is 22 characters long, eleven hyphens, the label and ten hyphens, with a tab
    // behind it like the other entries. "CO\tH2\t" fills offsets 0 to 5, which puts block 1 at 6.
    CompoundList list;
    list.Build(";* gases\r\n" + Records({"CO", "H2"}) + ";* second\r\n" + Records({"CH4"}));
    EXPECT_EQ(list.Text(), "CO\tH2\t" + Separator(1) + "CH4\t");
    EXPECT_EQ(list.BlockStart()[0], 0);
    EXPECT_EQ(list.BlockStart()[1], 6);  // the separator's first hyphen
    EXPECT_EQ(list.Text().mid(list.BlockStart()[1], 22), QStringLiteral("-----------1----------"));
}

TEST(CompoundListTest, BlockZeroStartsWhereItsMarkerStands)
{
    // A record ahead of the first marker belongs to no block. Block 0 therefore starts at 3, the
    // length of "CO\t", and not at the top of the text.
    CompoundList list;
    list.Build(Records({"CO"}) + ";*\r\n" + Records({"H2"}));
    EXPECT_EQ(list.Text(), "CO\tH2\t");  // block 0 has no separator
    EXPECT_EQ(list.BlockStart()[0], 3);
}

TEST(CompoundListTest, SeparatorsAreLabelledZeroToNineThenAToD)
{
    // One record behind each marker, named after its block, shows which separator belongs to which
    // marker.
    QByteArray file;
    for (int block = 0; block < BlockCount; ++block)
        file += ";*\r\n" + RecordLine("N" + QByteArray::number(block));
    CompoundList list;
    list.Build(file);

    QString expected = "N0\t";
    // Starts at 1 because the first marker adds no separator to the text.
    for (int block = 1; block < BlockCount; ++block)
        expected += Separator(block) + "N" + QString::number(block) + TabText;
    EXPECT_EQ(list.Text(), expected);
    // Literal text here, so that a mistake in the helper that builds the expected separators can't
    // hide a wrong label. The step from 9 to A is where the labels change from digits to letters.
    EXPECT_TRUE(list.Text().contains(QStringLiteral("-----------9----------\tN9\t-----------A----------\tN10\t")));
    EXPECT_TRUE(list.Text().endsWith(QStringLiteral("-----------D----------\tN13\t")));
    for (int block = 1; block < BlockCount; ++block)
        EXPECT_EQ(list.Text().mid(list.BlockStart()[block], 22), BlockSeparator(block)) << block;
}

TEST(CompoundListTest, FifteenthAndLaterMarkersStartBlockDAgain)
{
    // Markers 0 to 15 are two more than there are blocks. Numbers 13, 14 and 15 all count as block
    // 13, which gives three D separators.
    QByteArray file;
    for (int marker = 0; marker < 16; ++marker)
        file += ";*\r\n" + RecordLine("N" + QByteArray::number(marker));
    CompoundList list;
    list.Build(file);

    EXPECT_EQ(list.Text().count(QStringLiteral("-----------D----------")), 3);
    const QString lastD = Separator(13) + "N15\t";
    EXPECT_TRUE(list.Text().endsWith(lastD));
    // Each repeated D marker overwrites the offset of block 13, so the last one wins. Block 12
    // must stay where it was.
    EXPECT_EQ(list.BlockStart()[13], list.Text().size() - lastD.size());
    EXPECT_EQ(list.Text().mid(list.BlockStart()[12], 22), BlockSeparator(12));
}

TEST(CompoundListTest, MarkersBehindTheLastRecordEndWithAnEmptyEntry)
{
    // The first marker adds nothing to the text and the second adds its separator at the same
    // place, so both blocks start at 3. The search for a name then runs into the end of the file
    // and leaves the empty entry.
    CompoundList list;
    list.Build(Records({"CO"}) + ";* a\r\n;* b\r\n");
    EXPECT_EQ(list.Text(), "CO\t" + Separator(1) + TabText);
    EXPECT_EQ(list.BlockStart()[0], 3);
    EXPECT_EQ(list.BlockStart()[1], 3);
}

TEST(CompoundListTest, EachBuildResetsTheCurrentBlockAndKeepsBlockStartsItDoesNotMeet)
{
    CompoundList list;
    list.Build(";*\r\n" + Records({"CO"}) + ";*\r\n" + Records({"H2"}) + ";*\r\n" + Records({"CH4"}));
    // "CO\t" takes 3 characters, the first separator with its tab 23 and "H2\t" another 3, so this
    // is 29. The check that it is above zero keeps the last comparison of the test from passing on
    // an offset that was never set.
    const int thirdBlock = list.BlockStart()[2];
    ASSERT_GT(thirdBlock, 0);
    // Moves away from block 0, as otherwise the reset by the next Build would not show.
    list.JumpToBlock(2);
    ASSERT_EQ(list.CurrentBlock(), 2);

    list.Build(";*\r\n" + Records({"H2O"}));
    EXPECT_EQ(list.Text(), "H2O\t");
    EXPECT_EQ(list.CurrentBlock(), 0);
    EXPECT_EQ(list.BlockStart()[0], 0);
    // Still 29, although the new text has only 4 characters. An offset can thus lie beyond the
    // text, and code that uses one has to limit it.
    EXPECT_EQ(list.BlockStart()[2], thirdBlock);
}

// ---- The 16-bit block offsets -------------------------------------------------------

TEST(CompoundListTest, MarkerAtTheLastSixteenBitOffsetStillOpens)
{
    // The filler records take up exactly the given number of characters in the list, tabs
    // included, so the second marker lands on the largest offset allowed. The limit itself is
    // still valid.
    CompoundList list;
    list.Build(";*\r\n" + FillerRecords(MaxBlockOffset) + ";*\r\n" + Records({"CO"}));
    EXPECT_EQ(list.BlockStart()[1], MaxBlockOffset);
    EXPECT_TRUE(list.Text().endsWith(Separator(1) + "CO\t"));
}

TEST(CompoundListTest, MarkerBeyondSixteenBitsFailsWithOverflowAndKeepsTheOldList)
{
    // The first Build supplies a list worth keeping. It meets no marker, so the offset of block 1
    // is still 0 afterwards.
    CompoundList list;
    list.Build(Records({"CO"}));
    try {
        // One character more than the limit. The first marker and all filler records have been
        // handled by the time the second marker fails, so Build must not change the visible text
        // or offsets before it has finished.
        list.Build(";*\r\n" + FillerRecords(MaxBlockOffset + 1) + ";*\r\n" + Records({"CO"}));
        // Reached only when Build returns normally; without it a missing error would go unnoticed.
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::Overflow);
    }
    EXPECT_EQ(list.Text(), "CO\t");
    EXPECT_EQ(list.BlockStart()[1], 0);
}

TEST(CompoundListTest, LongListWithoutLateMarkersOpens)
{
    // The limit applies to the offsets of markers, not to the length of the text. Here the only
    // marker stands at 0, so 40000 characters are accepted.
    CompoundList list;
    list.Build(";*\r\n" + FillerRecords(40000));
    EXPECT_EQ(list.Text().size(), 40000);
    // Jumps beyond 16 bits stay inside the text.
    EXPECT_EQ(list.JumpToBlock(0), 0);
}

// ---- Lines broken between entries ----------------------------------------------------

// A box as wide as width characters of a fixed-width font, tabs counted as one.
struct LineCase {
    const char* name;
    QString list;
    // Counted in characters, so expected breaks can be worked out by hand: with 24, "CO", a tab
    // and a 22-character separator make 25 and no longer fit.
    int width;
    // A break takes the place of one tab and adds nothing, so this text is as long as the list and
    // a caret position means the same in both.
    QString shown;  // the list with U+2028 where a line ends
};
PRINT_CASE_AS_NAME(LineCase)

class LineBreakTest : public testing::TestWithParam<LineCase> {};

// The caller supplies the measuring, so the breaking can be tested without a font. With width 6,
// "a\tbb" has 4 characters and fits, but adding "\tccc" makes 8, so the tab before "ccc" becomes
// the line end.
TEST_P(LineBreakTest, LinesEndOnlyAtTheTabBetweenTwoEntries)
{
    const LineCase& c = GetParam();
    QStringList measured;
    const QString shown = LineBrokenText(c.list, [&](QStringView line) {
        // Keeps an own copy of each line, since the view only refers to characters owned by
        // LineBrokenText.
        measured << line.toString();
        return line.size() <= c.width;
    });
    EXPECT_EQ(shown, c.shown);
    // Turning the line ends back into tabs must give the original list. This fails if a character
    // was added, dropped or replaced anywhere else. The copy is needed because replace changes the
    // string it is called on.
    EXPECT_EQ(QString(shown).replace(QChar::LineSeparator, Tab), c.list) << "every character keeps its offset";
    // The measuring function answers for a single line, so it must not be handed text that already
    // runs across a break.
    for (const QString& line : std::as_const(measured))
        EXPECT_FALSE(line.contains(QChar::LineSeparator)) << "asked about " << line.toStdString();
}

const QString LS(QChar::LineSeparator);

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LineBreakTest,
    testing::Values(
        LineCase{"emptyList", "", 5, ""},
        LineCase{"allOnOneLine", "CO\tH2\t", 20, "CO\tH2\t"},
        LineCase{"fullLineEndsBeforeTheEntryThatDoesNotFit", "a\tbb\tccc\tdddd\t", 6,
                 "a\tbb" + LS + "ccc" + LS + "dddd\t"},
        LineCase{"hyphenatedNamesStayWhole", "1-hexene\tcis-2-butene\t2-methylhexane\t", 12,
                 "1-hexene" + LS + "cis-2-butene" + LS + "2-methylhexane\t"},
        LineCase{"nameWiderThanTheBoxStandsAlone", "x\tpropylene-oxide\ty\t", 5, "x" + LS + "propylene-oxide" + LS + "y\t"},
        LineCase{"separatorIsAnEntryLikeAnyOther", "CO\t-----------1----------\tH2\t", 24,
                 "CO" + LS + "-----------1----------" + LS + "H2\t"},
        LineCase{"blanksInsideANameAreNoBreak", "a b c\td e\t", 8, "a b c" + LS + "d e\t"},
        LineCase{"emptyEntriesCountAsEntries", "CO\t\t\tH2\t", 5, "CO\t\t" + LS + "H2\t"}),
    CaseName());
// clang-format on

// ---- Opening: the file and the messages ----------------------------------------------

struct FailureCase {
    const char* name;
    int number;
    MessagePrompt prompt;
};
PRINT_CASE_AS_NAME(FailureCase)

class ListFailureTest : public testing::TestWithParam<FailureCase> {};

// Of these numbers only 62 has its own wording and the milder icon, as it points to the content of
// the data file. The others share one text that carries the number.
TEST_P(ListFailureTest, TellsTheUserInTheWordsOfTheError)
{
    EXPECT_EQ(ListFailurePrompt(GetParam().number), GetParam().prompt);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ListFailureTest,
    testing::Values(
        FailureCase{"pastTheEndIsADamagedFile", 62,
                    {QStringLiteral("化合物ﾃﾞｰﾀﾌｧｲﾙ(Kendrova.dat)が不正です"), PromptIcon::Exclamation}},
        FailureCase{"missingFile", 53, {QStringLiteral("内部ｴﾗｰ(No: 53)が発生しました"), PromptIcon::Critical}},
        FailureCase{"overflow", 6, {QStringLiteral("内部ｴﾗｰ(No: 6)が発生しました"), PromptIcon::Critical}},
        FailureCase{"accessError", 75, {QStringLiteral("内部ｴﾗｰ(No: 75)が発生しました"), PromptIcon::Critical}}),
    CaseName());
// clang-format on

TEST(CompoundListOpenTest, MissingFileShowsErrorFiftyThreeAndStaysClosed)
{
    // Nothing is written into the folder, so the path names a file that does not exist.
    TempFolder folder;
    ScriptedPrompter prompter;
    CompoundList list;
    EXPECT_FALSE(list.Open(folder.Path("Kendrova.dat"), prompter));
    // Stops the test here if there is no message, because the lines below index the list.
    ASSERT_EQ(prompter.Messages.size(), 1);
    // The extra parentheses keep the macro from taking the comma inside the braces as the end of
    // its argument.
    EXPECT_EQ(prompter.Messages[0],
              (MessagePrompt{QStringLiteral("内部ｴﾗｰ(No: 53)が発生しました"), PromptIcon::Critical}));
    EXPECT_EQ(prompter.Messages[0].title, QStringLiteral("Solvarin"));
    EXPECT_EQ(prompter.Messages[0].buttons, PromptButtons::Ok);
}

TEST(CompoundListOpenTest, LateMarkerShowsErrorSix)
{
    TempFolder folder;
    // This marker is the first in the file and would add no separator, yet its offset has to fit
    // as well.
    const QString path = folder.Write("Kendrova.dat", FillerRecords(MaxBlockOffset + 1) + ";*\r\n");
    ScriptedPrompter prompter;
    CompoundList list;
    EXPECT_FALSE(list.Open(path, prompter));
    ASSERT_EQ(prompter.Messages.size(), 1);
    EXPECT_EQ(prompter.Messages[0].text, QStringLiteral("内部ｴﾗｰ(No: 6)が発生しました"));
}

TEST(CompoundListOpenTest, ReadableFileOpensSilentlyEachTimeAfresh)
{
    TempFolder folder;
    const QString path = folder.Write("Kendrova.dat", Records({"CO"}));
    ScriptedPrompter prompter;
    CompoundList list;
    ASSERT_TRUE(list.Open(path, prompter));
    EXPECT_EQ(list.Text(), "CO\t");

    // Same path and same list object, but new content. The second Open must read the file again
    // and replace the text instead of adding to it.
    folder.Write("Kendrova.dat", Records({"CO", "C3H8O3"}));
    ASSERT_TRUE(list.Open(path, prompter));
    EXPECT_EQ(list.Text(), "CO\tC3H8O3\t");
    EXPECT_TRUE(prompter.Messages.isEmpty());
}

TEST(CompoundListOpenTest, EmptyFileOpensAnEmptyList)
{
    // A file without bytes is no error and gives no entry at all, unlike a file of comments only,
    // which gives one empty entry.
    TempFolder folder;
    ScriptedPrompter prompter;
    CompoundList list;
    EXPECT_TRUE(list.Open(folder.Write("Kendrova.dat", ""), prompter));
    EXPECT_EQ(list.Text(), QString());
    EXPECT_TRUE(prompter.Messages.isEmpty());
}

// ---- Block keys and jumps -------------------------------------------------------------

struct KeyCase {
    const char* name;
    QString typed;
    // No value means that the text typed chooses no block, which is different from block 0.
    std::optional<int> block;
};
PRINT_CASE_AS_NAME(KeyCase)

class BlockKeyTest : public testing::TestWithParam<KeyCase> {};

// Letters go on from the digits in either case: A is 10 and D is 13. The text must be exactly one
// character, and the full-width digit is refused although Unicode counts it as a digit.
TEST_P(BlockKeyTest, DigitsAndLettersAToDChooseABlock)
{
    EXPECT_EQ(BlockOfKey(GetParam().typed), GetParam().block);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, BlockKeyTest,
    testing::Values(KeyCase{"zero", "0", 0}, KeyCase{"nine", "9", 9}, KeyCase{"upperA", "A", 10}, KeyCase{"lowerB", "b", 11},
                    KeyCase{"upperD", "D", 13}, KeyCase{"lowerD", "d", 13}, KeyCase{"upperE", "E", std::nullopt},
                    KeyCase{"lowerX", "x", std::nullopt}, KeyCase{"blank", " ", std::nullopt},
                    KeyCase{"none", "", std::nullopt}, KeyCase{"twoCharacters", "1A", std::nullopt},
                    KeyCase{"fullWidthDigit", QStringLiteral("１"), std::nullopt}),
    CaseName());
// clang-format on

class JumpTest : public testing::Test {
protected:
    // Six blocks of twenty records each: every block far longer than 100 characters.
    JumpTest()
    {
        QByteArray file;
        // Per block, ten entries of 5 characters and ten of 6 make 110, tabs included, and from
        // block 1 on a separator adds 23. Block 5 therefore starts at 110 + 4 * 133 = 642 in a
        // text of 775 characters, which leaves room for a jump 100 further.
        for (int block = 0; block < 6; ++block) {
            file += ";*\r\n";
            for (int i = 0; i < 20; ++i)
                file += RecordLine("C" + QByteArray::number(block) + "H" + QByteArray::number(i));
        }
        list.Build(file);
    }

    CompoundList list;
};

TEST_F(JumpTest, ForwardGoesAHundredIntoTheBlockBackAndSameGoToItsStart)
{
    // Each result depends on the block chosen before. The list starts at block 0, so 5 is forward,
    // 2 is back, 2 again is the same block, 3 is forward and 0 is back.
    const auto& start = list.BlockStart();
    EXPECT_EQ(list.JumpToBlock(5), start[5] + 100);
    EXPECT_EQ(list.CurrentBlock(), 5);
    EXPECT_EQ(list.JumpToBlock(2), start[2]);
    EXPECT_EQ(list.JumpToBlock(2), start[2]);
    EXPECT_EQ(list.CurrentBlock(), 2);
    EXPECT_EQ(list.JumpToBlock(3), start[3] + 100);
    EXPECT_EQ(list.JumpToBlock(0), start[0]);
}

TEST_F(JumpTest, ForwardJumpStopsAtTheEndOfTheText)
{
    // The text has 29 characters and block 1 starts at 3. The jump would go to 103 and is cut back
    // to 29.
    list.Build(";*\r\n" + Records({"CO"}) + ";*\r\n" + Records({"H2"}));
    EXPECT_EQ(list.JumpToBlock(1), list.Text().size());
}

TEST_F(JumpTest, BlockWithoutMarkerInThisListStaysInsideTheText)
{
    // This list has no marker, so the offsets from the fixture's list remain. Block 5 still points
    // to 642 in a text of 3 characters.
    list.Build(Records({"CO"}));
    // Block 5's start is the one the longer list left behind.
    EXPECT_EQ(list.JumpToBlock(5), list.Text().size());
    EXPECT_EQ(list.JumpToBlock(0), 0);
}

// ---- The entry a double-click copies ------------------------------------------------------

const QString CopyList = "CO\tMethyl alcohol\t" + Separator(1) + "CH4\t";

struct CopyCase {
    const char* name;
    QString list;
    int caret;
    // No value stands for a block separator, while an empty string stands for an entry without a
    // name.
    std::optional<QString> entry;
};
PRINT_CASE_AS_NAME(CopyCase)

class EntryToCopyTest : public testing::TestWithParam<CopyCase> {};

// In CopyList "CO" starts at 0, "Methyl alcohol" at 3, the separator at 18 and "CH4" at 41. A
// caret on a tab belongs to the entry on its left, so 17 still gives "Methyl alcohol" and 40 still
// counts as the separator. A caret behind the last tab gives an empty entry.
TEST_P(EntryToCopyTest, CopiesTheWholeEntryAroundTheCaret)
{
    EXPECT_EQ(EntryToCopy(GetParam().list, GetParam().caret), GetParam().entry);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, EntryToCopyTest,
    testing::Values(CopyCase{"firstCharacter", CopyList, 0, "CO"}, CopyCase{"insideFirst", CopyList, 1, "CO"},
                    CopyCase{"rightEdgeBeforeTab", CopyList, 2, "CO"},
                    CopyCase{"startOfEntry", CopyList, 3, "Methyl alcohol"},
                    CopyCase{"onBlankInsideName", CopyList, 9, "Methyl alcohol"},
                    CopyCase{"rightEdgeOfNameWithBlank", CopyList, 17, "Methyl alcohol"},
                    CopyCase{"separatorStart", CopyList, 18, std::nullopt},
                    CopyCase{"separatorLabel", CopyList, 29, std::nullopt},
                    CopyCase{"separatorRightEdge", CopyList, 40, std::nullopt},
                    CopyCase{"entryAfterSeparator", CopyList, 41, "CH4"},
                    CopyCase{"lastEntryRightEdge", CopyList, int(CopyList.size()) - 1, "CH4"},
                    CopyCase{"belowTheLastEntry", CopyList, int(CopyList.size()), ""},
                    CopyCase{"pastTheEnd", CopyList, int(CopyList.size()) + 5, ""},
                    CopyCase{"emptyList", "", 0, ""},
                    CopyCase{"emptyEntryAtTheEnd", "CO\t\t", 3, ""},
                    CopyCase{"beforeEmptyEntry", "CO\t\t", 2, "CO"},
                    CopyCase{"emptyFirstEntry", "\tCO\t", 0, ""},
                    CopyCase{"noTrailingTab", "CO\tH2", 4, "H2"}),
    CaseName());
// clang-format on

}  // namespace
