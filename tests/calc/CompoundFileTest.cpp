#include "calc/CompoundFile.h"

#include "AppErrors.h"
#include "CaseName.h"
#include "TempFiles.h"
#include "common/ErrorNumber.h"

#include <QCryptographicHash>

#include <algorithm>
#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// Builds one full record of twelve items: the name, the C, H and O counts, and eight energies for
// 300 to 1000 K in steps of 100. MalformedFileTest compares against these defaults, so changing
// them breaks its expected record.
QByteArray recordLine(const QByteArray& name, double carbon = 1)
{
    return "\"" + name + "\", " + QByteArray::number(carbon) + ", 0, 1,-1,-2,-3,-4,-5,-6,-7,-8\r\n";
}

// Names run C0, C1 and so on, so no two records share one.
QByteArray records(int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes += recordLine("C" + QByteArray::number(i));
    return bytes;
}

class CompoundFileTest : public testing::Test {
protected:
    // The file name is the same on each call, so a test should finish with one file's object
    // before asking for another.
    CompoundFile file(const QByteArray& bytes) { return CompoundFile(folder.Write("Kendrova.dat", bytes)); }

    TempFolder folder;
};

TEST_F(CompoundFileTest, FindsTheFirstRecordWithExactlyTheName)
{
    // CO stands twice with different numbers, so a lookup that took the later record would show it
    // in the values. The third name is Shift-JIS, where second bytes such as 5f, 59 and 66 fall in
    // the ASCII range and must not be taken for characters of their own.
    const auto compounds = file(
        "; comment before the first record\r\n"
        "  ;* block marker with blanks\r\n"
        "\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,-45.7416,-47.8577\r\n"
        ";* between records\r\n"
        "\"a,b\", 2, 4, 0, 1, 2, 3, 4, 5, 6, 7, 8\r\n"
        "\"\x88\xea\x8e\x5f\x89\xbb\x92\x59\x91\x66\", 1, 0, 1, 9, 9, 9, 9, 9, 9, 9, 9\r\n"
        "\"CO\", 9, 9, 9, 0, 0, 0, 0, 0, 0, 0, 0\r\n"
        "; after the last record\r\n");

    const auto co = compounds.FindCompound(QStringLiteral("CO"));
    ASSERT_TRUE(co);
    EXPECT_EQ(co->Record(),
              (CompoundRecord{
                  "CO", 1, 0, 1, {-32.8213, -34.9735, -37.1416, -39.3087, -41.4664, -43.6111, -45.7416, -47.8577}}));
    // The temperature picks the energy by (kelvin - 300) / 100, so 1000 K is the eighth value, at
    // index 7.
    EXPECT_EQ(co->DeltaG(1000), -47.8577);
    EXPECT_EQ(co->AtomCount(Element::Oxygen), 1);

    const auto comma = compounds.FindCompound(QStringLiteral("a,b"));
    ASSERT_TRUE(comma) << "a quoted name may hold a comma";
    EXPECT_EQ(comma->AtomCount(Element::Hydrogen), 4);
    // 700 K gives index 4, the fifth energy of the record.
    EXPECT_EQ(comma->DeltaG(700), 5);

    // Matches only if the stored Shift-JIS bytes and the Unicode name are brought to the same form
    // before comparing.
    ASSERT_TRUE(compounds.FindCompound(QStringLiteral("一酸化炭素")));

    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("co"))) << "case counts";
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral(" CO"))) << "no trimming";
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("; comment before the first record")));
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("-32.8213"))) << "numbers are never names";
    // The second CO counts as a record of its own, while comment and block marker lines do not.
    EXPECT_EQ(compounds.ScanCompoundFile(), 4);
    EXPECT_EQ(compounds.CountCompoundLines(), 4);
}

TEST_F(CompoundFileTest, CutShortLastRecordFailsOnlyWhenAMissingItemIsRead)
{
    // CUT stops after six items, the name, three counts and the energies at 300 and 400 K, with no
    // line end behind them.
    const auto compounds = file(recordLine("A") + "\"CUT\", 1, 2, 3,-10,-11");
    EXPECT_EQ(compounds.ScanCompoundFile(), 2);
    const auto cut = compounds.FindCompound(QStringLiteral("CUT"));
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->AtomCount(Element::Oxygen), 3);
    EXPECT_EQ(cut->DeltaG(400), -11);
    // 500 K is the first energy the line lacks. Record() needs all eight, so it fails in the same
    // way.
    EXPECT_EQ(ErrorNumberOf([&] { cut->DeltaG(500); }), ErrorNumber::InputPastEnd);
    EXPECT_EQ(ErrorNumberOf([&] { cut->Record(); }), ErrorNumber::InputPastEnd);
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("B"))) << "the file ends while passing over CUT";
}

TEST_F(CompoundFileTest, ScanAcceptsAtMostAThousandRecords)
{
    // The limit is inclusive: 1000 records pass and the 1001st raises the error.
    EXPECT_EQ(file(records(1000)).ScanCompoundFile(), 1000);
    EXPECT_EQ(file(records(1000) + "\r\n\r\n").ScanCompoundFile(), 1000) << "blank lines behind are no items";
    EXPECT_EQ(ErrorNumberOf([&] { file(records(1001)).ScanCompoundFile(); }), ErrorNumber::SubscriptOutOfRange);
    // Behind the thousandth record even a comment line runs into the limit, although it would not
    // be counted as a record.
    EXPECT_EQ(ErrorNumberOf([&] { file(records(1000) + "; trailing comment\r\n").ScanCompoundFile(); }),
              ErrorNumber::SubscriptOutOfRange);
    EXPECT_EQ(file("; only comments\r\n;* block\r\n").ScanCompoundFile(), 0);
}

TEST_F(CompoundFileTest, MissingFileIsFileNotFoundForEveryReader)
{
    // Nothing has been written to this path. Constructing the object must not fail, since it
    // happens outside ErrorNumberOf; the error belongs to the reading calls.
    const CompoundFile missing(folder.Path("Kendrova.dat"));
    EXPECT_EQ(ErrorNumberOf([&] { missing.ScanCompoundFile(); }), ErrorNumber::FileNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { missing.FindCompound(QStringLiteral("CO")); }), ErrorNumber::FileNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { missing.CountCompoundLines(); }), ErrorNumber::FileNotFound);
}

struct CountCase {
    const char* name;
    QByteArray bytes;
    // Record lines expected, complete or not: a last line holding only a name and one item still
    // counts.
    int lines;
};
PRINT_CASE_AS_NAME(CountCase)

class CountCompoundLinesTest : public CompoundFileTest, public testing::WithParamInterface<CountCase> {};

TEST_P(CountCompoundLinesTest, CountsRecordLines)
{
    EXPECT_EQ(file(GetParam().bytes).CountCompoundLines(), GetParam().lines);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, CountCompoundLinesTest,
                         testing::Values(CountCase{"empty", "", 0}, CountCase{"oneRecord", recordLine("A"), 1},
                                         CountCase{"trailingCommentCountsNothing", recordLine("A") + ";x\r\n", 1},
                                         CountCase{"noFinalLineEnd", recordLine("A") + "\"B\",1", 2},
                                         CountCase{"loneCrLineEnds", "\"A\",1\r\"B\",2\r", 2},
                                         CountCase{"blankLinesAreNoRecords", "\r\n  \r\n" + recordLine("A"), 1},
                                         CountCase{"indentedMarker", "  ;* block\r\n" + recordLine("A"), 1}),
                         CaseName());
// clang-format on

TEST_F(CompoundFileTest, AppendedRecordReadsBackAsTyped)
{
    // The same object reads before and after the append, so its lookups must see the file as it
    // now stands.
    const auto compounds = file(recordLine("A"));
    // The energies mix whole, fractional, very small and zero values, and the name mixes ASCII
    // with half-width katakana, to exercise both the number format and the encoding.
    const CompoundRecord record{
        QStringLiteral("Ethanol-ｴﾀﾉｰﾙ"), 2, 6, 1, {-40.1, -35.5, 0, 1e-5, -0.25, 12, 123456.789, -1.5e-7}};
    compounds.AppendCompound(record);
    // Compared for equality without a tolerance, so the written text must carry enough digits to
    // restore each double.
    EXPECT_EQ(compounds.FindCompound(record.Name)->Record(), record);
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("ETHANOL-ｴﾀﾉｰﾙ")));
    EXPECT_EQ(compounds.CountCompoundLines(), 2);
    EXPECT_EQ(compounds.ScanCompoundFile(), 2);
    // Numbers that are not negative get a blank where the minus sign would stand, and a zero
    // before the decimal point is dropped: -0.25 becomes -.25 and 1e-5 becomes 1E-05. Each
    // half-width katakana takes one byte.
    EXPECT_TRUE(
        TempFolder::Read(compounds.Path())
            .endsWith(
                "\"Ethanol-\xb4\xc0\xc9\xb0\xd9\", 2, 6, 1,-40.1,-35.5, 0, 1E-05,-.25, 12, 123456.789,-1.5E-07\r\n"));
}

TEST_F(CompoundFileTest, AppendAfterALastLineWithoutEndStartsANewLine)
{
    // The text ends right behind the 8. Appending without first ending that line would run B's
    // record into A's last item.
    const auto compounds = file("\"A\", 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8");
    // The empty braces leave the eight energies at zero.
    compounds.AppendCompound({QStringLiteral("B"), 0, 2, 0, {}});
    EXPECT_EQ(compounds.FindCompound(QStringLiteral("A"))->DeltaG(1000), 8) << "the old last record is intact";
    EXPECT_TRUE(compounds.FindCompound(QStringLiteral("B")));
}

TEST_F(CompoundFileTest, AppendCreatesAMissingFile)
{
    // Unlike the readers, which report FileNotFound, appending treats a missing file as an empty
    // one.
    const CompoundFile compounds(folder.Path("new.dat"));
    compounds.AppendCompound({QStringLiteral("H2"), 0, 2, 0, {}});
    EXPECT_EQ(compounds.ScanCompoundFile(), 1);
}

TEST_F(CompoundFileTest, AppendRefusesANameTheFileCannotHoldAndWritesNothing)
{
    const QByteArray old = recordLine("A");
    const auto compounds = file(old);
    // A quote or a line break would cut the name short on reading. A leading semicolon is refused
    // even behind blanks, the ideographic space U+3000 included, and so is the minus sign U+2212.
    for (const QString& name : {QStringLiteral("a\"b"), QStringLiteral(";x"), QStringLiteral("  ;x"), u"\u3000;x"_qs,
                                QStringLiteral("a\r\nb"), u"x\u2212y"_qs}) {
        EXPECT_EQ(ErrorNumberOf([&] {
                      compounds.AppendCompound({name, 1, 0, 0, {}});
                  }),
                  ErrorNumber::InvalidArgument)
            << name.toStdString();
    }
    // Comparing the raw bytes shows that the name is checked before anything is written; even an
    // added line end would fail here.
    EXPECT_EQ(TempFolder::Read(compounds.Path()), old);
}

struct MalformedCase {
    const char* name;
    QByteArray bytes;
    int records;         // what the scan counts
    // Must name a record equal to recordLine's defaults, because the test compares all of its
    // values. Use nullptr when the file holds no intact record.
    const char* behind;  // a record behind the damage that every lookup still finds, or nullptr
};
PRINT_CASE_AS_NAME(MalformedCase)

class MalformedFileTest : public CompoundFileTest, public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedFileTest, ReadersEndWithoutCrashOrHang)
{
    // The scan and the line count must give the same number, so a damaged line still counts as one
    // record and must not swallow the line after it.
    const auto compounds = file(GetParam().bytes);
    EXPECT_EQ(compounds.ScanCompoundFile(), GetParam().records);
    EXPECT_NO_THROW(compounds.CountCompoundLines());
    EXPECT_EQ(compounds.CountCompoundLines(), GetParam().records) << "a record is a line";
    // Looking up a name that is not there reads the whole file.
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("nowhere")));
    // A null pointer means there is nothing to look up and must not reach the string conversion.
    if (GetParam().behind) {
        const auto found = compounds.FindCompound(QString::fromLatin1(GetParam().behind));
        ASSERT_TRUE(found) << "a damaged line costs only its own record";
        EXPECT_EQ(found->Record(), (CompoundRecord{GetParam().behind, 1, 0, 1, {-1, -2, -3, -4, -5, -6, -7, -8}}));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedFileTest,
    testing::Values(MalformedCase{"empty", "", 0, nullptr}, MalformedCase{"commentsOnly", ";a\r\n;b\r\n", 0, nullptr},
                    MalformedCase{"unterminatedQuote", "\"A, 1, 2\r\n" + recordLine("B"), 2, "B"},
                    MalformedCase{"unterminatedQuoteInAnItem", "\"A\",\"1, 0, 1\r\n" + recordLine("B"), 2, "B"},
                    MalformedCase{"shortRecord", "\"A\", 1, 2\r\n" + recordLine("B"), 2, "B"},
                    MalformedCase{"nameOnly", "A\r\n" + recordLine("B"), 2, "B"},
                    MalformedCase{"longRecord", "\"A\", 1, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10\r\n" + recordLine("B"), 2, "B"},
                    MalformedCase{"commentWithComma", "; note, more\r\n" + recordLine("B"), 1, "B"},
                    MalformedCase{"loneCr", "\"A\",1,0,0,1,2,3,4,5,6,7,8\r\"B\",1,0,1,-1,-2,-3,-4,-5,-6,-7,-8\r", 2, "B"},
                    MalformedCase{"invalidShiftJis", QByteArray("\"\x80\xff\x81\", 1\r\n") + recordLine("B"), 2, "B"},
                    MalformedCase{"veryLongLine", "\"" + QByteArray(1 << 20, 'x') + "\",1\r\n" + recordLine("B"), 2, "B"},
                    MalformedCase{"nulBytes", QByteArray("\"A\0B\",1,2\0\r\n", 12) + recordLine("B"), 2, "B"},
                    MalformedCase{"onlyLineEnds", "\r\n\r\n\n\r", 0, nullptr}),
    CaseName());
// clang-format on

TEST_F(CompoundFileTest, ADamagedRecordIsReadAsFarAsItsLineGoes)
{
    // SHORT ends after its hydrogen count. LONG has a thirteenth item, 99, which must neither
    // change its energies nor be taken for the name of another record.
    const auto compounds = file(
        "\"SHORT\", 1, 2\r\n"
        "\"LONG\", 1, 0, 1, 1, 2, 3, 4, 5, 6, 7, 8, 99\r\n" +
        recordLine("B"));
    const auto shortRecord = compounds.FindCompound(QStringLiteral("SHORT"));
    ASSERT_TRUE(shortRecord);
    EXPECT_EQ(shortRecord->AtomCount(Element::Hydrogen), 2);
    EXPECT_EQ(ErrorNumberOf([&] { shortRecord->AtomCount(Element::Oxygen); }), ErrorNumber::InputPastEnd)
        << "the next line is no part of the record";
    const auto longRecord = compounds.FindCompound(QStringLiteral("LONG"));
    ASSERT_TRUE(longRecord);
    // The eighth energy is 8, so the surplus 99 has not shifted any value.
    EXPECT_EQ(longRecord->Record(), (CompoundRecord{"LONG", 1, 0, 1, {1, 2, 3, 4, 5, 6, 7, 8}}));
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("99"))) << "an item behind the twelfth is no name";
}

// A numeric item that is not a number is a damaged record: it must be reported when it is
// read, never read as 0. Each row puts one item text at 500 K of a record.
struct ItemTextCase {
    const char* name;
    QByteArray item;
    double value;  // what the item reads as, when error is 0
    // Zero stands for no error; then value is compared. Otherwise value is ignored and this number
    // must come from both DeltaG and Record().
    int error;
};
PRINT_CASE_AS_NAME(ItemTextCase)

class NumericItemTest : public CompoundFileTest, public testing::WithParamInterface<ItemTextCase> {};

TEST_P(NumericItemTest, ReadsOnlyANumberAndOnlyWhenAsked)
{
    // The item goes in unquoted and unescaped, so a row brings its own quotes and blanks. A bare
    // comma in it would shift the later energies by one place.
    const auto compounds = file("\"X\", 1, 4, 0,-10,-12.1," + GetParam().item + ",-16.2,-18.3,-20.4,-22.5,-24.6\r\n");
    // The lookup itself must succeed even with a bad item, since only the name is compared.
    const auto found = compounds.FindCompound(QStringLiteral("X"));
    ASSERT_TRUE(found);
    if (GetParam().error == 0) {
        EXPECT_EQ(found->DeltaG(500), GetParam().value);
        EXPECT_NO_THROW(found->Record());
    } else {
        // Record() converts all the energies, so it meets the same bad item as the direct read at
        // 500 K.
        EXPECT_EQ(ErrorNumberOf([&] { found->DeltaG(500); }), GetParam().error);
        EXPECT_EQ(ErrorNumberOf([&] { found->Record(); }), GetParam().error);
    }
    // The other items read as they are, whatever stands at 500 K.
    EXPECT_EQ(found->AtomCount(Element::Hydrogen), 4);
    // The neighbours on both sides of the item, and the last energy, show that an empty or quoted
    // text still takes up exactly one place.
    EXPECT_EQ(found->DeltaG(400), -12.1);
    EXPECT_EQ(found->DeltaG(600), -16.2);
    EXPECT_EQ(found->DeltaG(1000), -24.6);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, NumericItemTest,
    testing::Values(ItemTextCase{"letters", "abc", 0, ErrorNumber::InputPastEnd},
                    ItemTextCase{"numberThenLetters", "-27.9x", 0, ErrorNumber::InputPastEnd},
                    ItemTextCase{"exponentWithoutDigits", "1E", 0, ErrorNumber::InputPastEnd},
                    ItemTextCase{"twoNumbers", "\"1 2.5.1\"", 0, ErrorNumber::InputPastEnd},
                    ItemTextCase{"fullWidthDigits", "\x82\x50\x82\x51", 0, ErrorNumber::InputPastEnd},
                    ItemTextCase{"quotedLetters", "\"kcal\"", 0, ErrorNumber::InputPastEnd},
                    ItemTextCase{"beyondADouble", "1E999", 0, ErrorNumber::Overflow},
                    ItemTextCase{"empty", "", 0, 0}, ItemTextCase{"emptyQuoted", "\"\"", 0, 0},
                    ItemTextCase{"standardForm", " -27.9", -27.9, 0}, ItemTextCase{"noLeadingZero", "-.5", -0.5, 0},
                    ItemTextCase{"blanksInside", "\"- 2 7.9\"", -27.9, 0}, ItemTextCase{"exponentD", "-2.79D1", -27.9, 0},
                    ItemTextCase{"hex", "&H1B", 27, 0}),
    CaseName());
// clang-format on

TEST_F(CompoundFileTest, ABadItemFailsOnlyTheLookupsThatReadIt)
{
    // Letters at 900 K: the balance check and the other temperatures still read the record.
    const auto compounds =
        file("\"CO\", 1, 0, 1,-32.8213,-34.9735,-37.1416,-39.3087,-41.4664,-43.6111,abc,-47.8577\r\n");
    const auto co = compounds.FindCompound(QStringLiteral("CO"));
    ASSERT_TRUE(co);
    for (Element e : AllElements)
        EXPECT_NO_THROW(co->AtomCount(e));
    // Covers the eight temperatures of a record; only 900 K, the seventh energy, holds the
    // letters.
    for (int kelvin = 300; kelvin <= 1000; kelvin += 100) {
        if (kelvin == 900)
            EXPECT_EQ(ErrorNumberOf([&] { co->DeltaG(kelvin); }), ErrorNumber::InputPastEnd);
        else
            EXPECT_NO_THROW(co->DeltaG(kelvin)) << kelvin;
    }
    EXPECT_EQ(compounds.ScanCompoundFile(), 1) << "the scan reads no numbers";
}

TEST_F(CompoundFileTest, LineReaderGivesEachLineItsKindAndItems)
{
    // Seven lines go in but six are expected, because the blank one is passed over. The open quote
    // in OPEN runs to the end of its own line, and LAST has no line end.
    CompoundLineReader lines(
        "; comment, with comma\r\n"
        "  ;* block\r\n"
        "\"CO\", 1, 0, 1,-1,-2,-3,-4,-5,-6,-7,-8\r\n"
        "\"CUT\", 1\r\n"
        "\r\n"
        "\"OPEN, 1, 2\r\n"
        "\"LAST\",,2");
    struct Expected {
        bool comment;
        const char* name;
        // Items behind the name, so a full record has 11 and not 12. An empty item counts as well:
        // LAST with ,,2 has two.
        int items;
    };
    for (const Expected& e :
         {Expected{true, "; comment", 0}, Expected{true, ";* block", 0}, Expected{false, "CO", 11},
          Expected{false, "CUT", 1}, Expected{false, "OPEN, 1, 2", 0}, Expected{false, "LAST", 2}}) {
        // Checked before each Next(), which raises an error at the end of the text.
        ASSERT_FALSE(lines.AtEnd()) << e.name;
        CompoundLine line = lines.Next();
        // Next() settles the kind and the name; the items are split only by this call, so
        // ItemCount is compared after it.
        lines.ReadItems(line);
        EXPECT_EQ(line.IsComment, e.comment) << e.name;
        // A comment's name is its text without leading blanks, cut at the first comma, so the
        // first line gives "; comment" and no items.
        EXPECT_EQ(line.Name, QByteArrayView(e.name));
        EXPECT_EQ(line.ItemCount, e.items) << e.name;
    }
    EXPECT_TRUE(lines.AtEnd());
    EXPECT_EQ(ErrorNumberOf([&] { lines.Next(); }), ErrorNumber::InputPastEnd);
}

TEST_F(CompoundFileTest, LineReaderPassesOverTheItemsNotAskedFor)
{
    // The items of A and B are never asked for, so Next() has to find the following line by
    // itself, even past B's open quote.
    CompoundLineReader lines("\"A\", 1, 2\r\n\"B, 3\r\n\"C\", 4\r\n");
    EXPECT_EQ(lines.Next().Name, QByteArrayView("A"));
    EXPECT_EQ(lines.Next().Name, QByteArrayView("B, 3"));
    CompoundLine c = lines.Next();
    lines.ReadItems(c);
    EXPECT_EQ(c.Name, QByteArrayView("C"));
    // Stops the test before Items[0] is read if the line gave no item.
    ASSERT_EQ(c.ItemCount, 1);
    EXPECT_EQ(c.Items[0], QByteArrayView("4"));
    EXPECT_TRUE(lines.AtEnd());
}

// ---- The blocks of the compound list --------------------------------------------------

struct BlockCase {
    const char* name;
    QByteArray bytes;
    QList<std::pair<QString, int>> listed;  // each record's name and block, in file order
};
PRINT_CASE_AS_NAME(BlockCase)

class CompoundBlocksTest : public CompoundFileTest, public testing::WithParamInterface<BlockCase> {};

TEST_P(CompoundBlocksTest, ListsEveryRecordInFileOrderWithTheBlockItIsIn)
{
    QList<std::pair<QString, int>> listed;
    for (const CompoundFile::ListedCompound& c : file(GetParam().bytes).ListCompounds())
        listed.append({c.Compound.Name(), c.Block});
    EXPECT_EQ(listed, GetParam().listed);
}

QByteArray markersEachBeforeARecord(int count)
{
    QByteArray bytes;
    for (int marker = 0; marker < count; ++marker)
        bytes += ";*\r\n" + recordLine("N" + QByteArray::number(marker));
    return bytes;
}

QList<std::pair<QString, int>> blocksOfSixteenMarkers()
{
    QList<std::pair<QString, int>> listed;
    for (int marker = 0; marker < 16; ++marker)
        listed.append({QStringLiteral("N%1").arg(marker), std::min(marker, CompoundBlocks::Count - 1)});
    return listed;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CompoundBlocksTest,
    testing::Values(
        BlockCase{"noMarkerAllInBlockZero", recordLine("A") + recordLine("B"), {{"A", 0}, {"B", 0}}},
        BlockCase{"aboveTheFirstMarkerIsBlockZero", recordLine("A") + ";* first\r\n" + recordLine("B") +
                  ";*second\r\n" + recordLine("C"), {{"A", 0}, {"B", 0}, {"C", 1}}},
        BlockCase{"plainCommentsAndIndentedMarkers", "; head\r\n  ;* one\r\n" + recordLine("A") + "; * no\r\n;x*\r\n" +
                  recordLine("B") + "\t;* two\r\n" + recordLine("C"), {{"A", 0}, {"B", 0}, {"C", 1}}},
        BlockCase{"emptyBlocksCountToo", ";*\r\n;*\r\n;*\r\n" + recordLine("A"), {{"A", 2}}},
        BlockCase{"fifteenthAndLaterMarkersBeginBlockDAgain", markersEachBeforeARecord(16), blocksOfSixteenMarkers()},
        // ｱ in half-width katakana: the name decoded from Shift_JIS; a damaged record is listed too.
        BlockCase{"namesDecodedAndDamagedRecordsListed", recordLine("\xB1") + "\"CUT\", 1\r\n", {{QStringLiteral("ｱ"), 0}, {"CUT", 0}}}),
    CaseName());
// clang-format on

TEST(CompoundBlocksLabelTest, LabelsZeroToNineThenAToD)
{
    QString labels;
    for (int block = 0; block < CompoundBlocks::Count; ++block)
        labels += CompoundBlocks::Label(block);
    EXPECT_EQ(labels, QStringLiteral("0123456789ABCD"));
}

// ---- Reading once ----------------------------------------------------------------------

// A run of the command line names the data file by its SHA-256: every lookup of it has to see
// the bytes hashed, even when the file changes on the way.
TEST_F(CompoundFileTest, ReadOnceKeepsTheBytesOfItsFirstReadForEveryLaterOne)
{
    const QByteArray first = recordLine("A");
    const QString path = folder.Write("Kendrova.dat", first);
    const CompoundFile once(path, CompoundFile::Reading::Once);
    const CompoundFile afresh(path);
    EXPECT_EQ(once.ScanCompoundFile(), 1);
    folder.Write("Kendrova.dat", recordLine("B") + recordLine("C"));

    EXPECT_EQ(once.Sha256(), QCryptographicHash::hash(first, QCryptographicHash::Sha256).toHex());
    EXPECT_TRUE(once.FindCompound(QStringLiteral("A")));
    EXPECT_FALSE(once.FindCompound(QStringLiteral("B")));
    EXPECT_EQ(once.ListCompounds().size(), 1);
    EXPECT_EQ(afresh.ScanCompoundFile(), 2);
    EXPECT_EQ(afresh.Sha256(),
              QCryptographicHash::hash(recordLine("B") + recordLine("C"), QCryptographicHash::Sha256).toHex());

    // A registration through it is seen by its next lookup.
    once.AppendCompound({"D", 1, 0, 1, {}});
    EXPECT_TRUE(once.FindCompound(QStringLiteral("D")));
    EXPECT_TRUE(once.FindCompound(QStringLiteral("B")));
}

TEST_F(CompoundFileTest, ReadOnceReadsAgainAfterAFailedRead)
{
    const CompoundFile once(folder.Path("Kendrova.dat"), CompoundFile::Reading::Once);
    EXPECT_EQ(ErrorNumberOf([&] { once.ScanCompoundFile(); }), ErrorNumber::FileNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { once.Sha256(); }), ErrorNumber::FileNotFound);
    folder.Write("Kendrova.dat", recordLine("A"));
    EXPECT_EQ(once.ScanCompoundFile(), 1);
}

TEST_F(CompoundFileTest, InvalidBytesInANameNeverMatch)
{
    // The byte 80 is not valid here. It must be neither dropped, which would leave A, nor turned
    // into the substitute character 1A, which would match the second name.
    const auto compounds = file(QByteArray("\"A\x80\", 1, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8\r\n"));
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("A")));
    EXPECT_FALSE(compounds.FindCompound(QStringLiteral("A\x1A")));
}

}  // namespace
