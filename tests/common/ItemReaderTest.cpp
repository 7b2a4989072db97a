/*
 * Feeds ItemReader small byte strings and checks where it cuts them at commas and line ends. Two
 * helpers drain a reader until AtEnd and back the two tables of cases, one listing the items flat,
 * the other grouped by line. The remaining tests call the reader step by step, where each read or
 * skip starts from where the call before it stopped.
 */
#include "common/ItemReader.h"

#include "AppErrors.h"
#include "CaseName.h"
#include "common/ErrorNumber.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QStringList allItems(const QByteArray& bytes)
{
    ItemReader reader(bytes);
    QStringList items;
    // AtEnd must turn true when only blank lines are left, as after "b" in the blankLinesSkipped
    // row, or the loop would read once too often.
    while (!reader.AtEnd())
        items.append(reader.ReadText());
    return items;
}

struct ItemCase {
    const char* name;
    QByteArray bytes;
    QStringList items;
};
PRINT_CASE_AS_NAME(ItemCase)

class ItemReaderTest : public testing::TestWithParam<ItemCase> {};

// A comma before the line end leaves an empty item, so "a,,b," and "c" give five items, while a
// line that is empty or holds only blanks gives none.
TEST_P(ItemReaderTest, SplitsItems)
{
    EXPECT_EQ(allItems(GetParam().bytes), GetParam().items);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemReaderTest,
    testing::Values(
        ItemCase{"record", "\"CO\", 1, 0, 1,-32.8\r\n", {"CO", "1", "0", "1", "-32.8"}},
        ItemCase{"quotedComma", "\"a,b\",2\r\n", {"a,b", "2"}},
        ItemCase{"commentIsOneItemPerComma", ";note, more\r\nX\r\n", {";note", "more", "X"}},
        ItemCase{"emptyItems", "a,,b,\r\nc\r\n", {"a", "", "b", "", "c"}},
        ItemCase{"blanksAroundUnquoted", "  a b  ,c\r\n", {"a b", "c"}},
        ItemCase{"textAfterClosingQuoteDropped", "\"a\"xyz,b\r\n", {"a", "b"}},
        ItemCase{"unterminatedQuoteEndsAtLineEnd", "\"abc\r\nd\r\n", {"abc", "d"}},
        ItemCase{"loneCrAndLoneLf", "a\rb\nc", {"a", "b", "c"}},
        ItemCase{"blankLinesSkipped", "\r\n\r\na\r\n  \r\n\r\nb\r\n\r\n", {"a", "b"}},
        ItemCase{"noFinalLineEnd", "a,b", {"a", "b"}},
        ItemCase{"shiftJisTrailBytes", "\"\x83\x5c\x81\x5b\",1\r\n", {"ソー", "1"}},
        ItemCase{"empty", "", {}}),
    CaseName());
// clang-format on

TEST(ItemReaderTest, ReadingPastTheEndRaisesInputPastEnd)
{
    ItemReader reader("a\r\n\r\n");
    EXPECT_EQ(reader.ReadText(), QStringLiteral("a"));
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_EQ(ErrorNumberOf([&] { reader.ReadItem(); }), ErrorNumber::InputPastEnd);
}

TEST(ItemReaderTest, NumbersFollowTheLeadingNumberRule)
{
    // Quotes do not matter to a number: the quoted empty item reads as 0. The letters after 12 are
    // dropped with their item, so the next read starts behind the comma.
    ItemReader reader(" 1.5E-05,-32.8252, 12abc,\"\"\r\n");
    EXPECT_EQ(reader.ReadNumber(), 1.5e-5);
    EXPECT_EQ(reader.ReadNumber(), -32.8252);
    EXPECT_EQ(reader.ReadNumber(), 12);
    EXPECT_EQ(reader.ReadNumber(), 0);
}

// The items grouped by the line they stand on, as a record reader sees them.
QList<QStringList> itemsByLine(const QByteArray& bytes)
{
    ItemReader reader(bytes);
    QList<QStringList> lines;
    while (!reader.AtEnd()) {
        // AtLineEnd has to be true before the first read as well, since lines.back() needs a row
        // to exist.
        if (reader.AtLineEnd())
            lines.append(QStringList());
        lines.back().append(reader.ReadText());
    }
    return lines;
}

struct LineCase {
    const char* name;
    QByteArray bytes;
    QList<QStringList> lines;
};
PRINT_CASE_AS_NAME(LineCase)

class ItemReaderLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ItemReaderLineTest, TellsWhereALineEnds)
{
    EXPECT_EQ(itemsByLine(GetParam().bytes), GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ItemReaderLineTest,
    testing::Values(
        LineCase{"twoLines", "\"A\",1,2\r\n\"B\",3\r\n", {{"A", "1", "2"}, {"B", "3"}}},
        LineCase{"unterminatedQuoteEndsItsLine", "\"A,1,2\r\n\"B\",3\r\n", {{"A,1,2"}, {"B", "3"}}},
        LineCase{"trailingCommaLeavesAnEmptyItem", "a,\r\nb\r\n", {{"a", ""}, {"b"}}},
        LineCase{"blankLinesBetween", "a\r\n\r\n  \r\nb", {{"a"}, {"b"}}},
        LineCase{"loneCrAndLoneLf", "a,b\rc\nd", {{"a", "b"}, {"c"}, {"d"}}},
        LineCase{"blanksBeforeTheLineEnd", "a,b  \r\nc", {{"a", "b"}, {"c"}}}),
    CaseName());
// clang-format on

TEST(ItemReaderTest, SkipRestOfLineGoesToTheNextLine)
{
    // The open quote before b must not carry the skip past its line end, and the lone CR after e
    // ends a line too.
    ItemReader reader("a,\"b,c\r\nd,e\rf\r\n");
    EXPECT_EQ(reader.ReadText(), QStringLiteral("a"));
    reader.SkipRestOfLine();
    EXPECT_TRUE(reader.AtLineEnd());
    EXPECT_EQ(reader.ReadText(), QStringLiteral("d"));
    reader.SkipRestOfLine();
    EXPECT_EQ(reader.ReadText(), QStringLiteral("f"));
    reader.SkipRestOfLine();
    EXPECT_TRUE(reader.AtEnd());
    reader.SkipRestOfLine();
    EXPECT_TRUE(reader.AtEnd()) << "at the end of the file nothing is left to skip";
}

// Reading the last item of a line already leaves the reader at the next line, so a skip there must
// not lose "b,c".
TEST(ItemReaderTest, SkipRestOfLineAtALineStartSkipsNothing)
{
    ItemReader reader("a\r\nb,c\r\n");
    EXPECT_EQ(reader.ReadText(), QStringLiteral("a"));
    reader.SkipRestOfLine();
    EXPECT_EQ(reader.ReadText(), QStringLiteral("b"));
}

TEST(ItemReaderTest, VeryLongLineIsOneItem)
{
    const QByteArray line = QByteArray(1 << 20, 'x') + "\r\n";
    EXPECT_EQ(allItems(line), QStringList{QString(1 << 20, u'x')});
}

}  // namespace
