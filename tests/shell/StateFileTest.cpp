/*
 * Checks how settings travel to and from the program's state file, a list of quoted key=value
 * lines in Shift_JIS, and between the settings and the entry panel. Most tests run on an in-memory
 * file store, where a file is an entry under its path and failures can be switched on; a few use a
 * real folder to cover what the disk adds. The read tests start from the defaults, apply a file
 * and compare all settings by name, so a stray change shows as well as a missing one. The write
 * tests compare bytes or read the result back. The append tests rely on the reader's rule that a
 * later item overrides an earlier one.
 */
#include "shell/StateFile.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "TempFiles.h"
#include "calc/PanelView.h"
#include "editing/EntryPanelModel.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Kind = PanelControl::Kind;

// A named constant can stand inside a test macro's argument, where the comma of a braced
// initializer within square brackets would split the argument in two.
const PanelControl reactant1{Kind::React, 0};

// Bytes with NULs inside.
template <size_t N>
QByteArray bytes(const char (&text)[N])
{
    // N counts the literal's closing NUL, so N - 1 is the length of the text itself. Building the
    // array from a plain pointer would stop at the first NUL inside: a literal of one NUL, CR and
    // LF would come out empty instead of three bytes long.
    return QByteArray(text, N - 1);
}

// Ends in a slash like the other folders here, and is also the default of UsualDirectory, which is
// why it turns up in the default file.
const QString baseFolder = QStringLiteral("/base/");
// A key into the in-memory store. The tests on a real disk build their own path in a temporary
// folder.
const QString ini = QStringLiteral("/base/Kendrova.ini");

// "ＭＳ Ｐゴシック" in Shift_JIS.
const QByteArray msPGothic = "\x82\x6c\x82\x72 \x82\x6f\x83\x53\x83\x56\x83\x62\x83\x4e";

// The whole file of a first start in /base/: the 36 lines in the order of the table.
const QByteArray defaultFile =
    "\"LimitPos=-1\"\r\n"
    "\"PlotMode=0\"\r\n"
    "\"ReactantNum1=\"\r\n"
    "\"ReactantNum2=\"\r\n"
    "\"ReactantNum3=\"\r\n"
    "\"ReactantNum4=\"\r\n"
    "\"Reactant1=\"\r\n"
    "\"Reactant2=\"\r\n"
    "\"Reactant3=\"\r\n"
    "\"Reactant4=\"\r\n"
    "\"MolarRatio1=\"\r\n"
    "\"MolarRatio2=\"\r\n"
    "\"MolarRatio3=\"\r\n"
    "\"MolarRatio4=\"\r\n"
    "\"ProductNum1=\"\r\n"
    "\"ProductNum2=\"\r\n"
    "\"ProductNum3=\"\r\n"
    "\"ProductNum4=\"\r\n"
    "\"Product1=\"\r\n"
    "\"Product2=\"\r\n"
    "\"Product3=\"\r\n"
    "\"Product4=\"\r\n"
    "\"Pressure=1\"\r\n"
    "\"KeepTopCheck=-1\"\r\n"
    "\"TetraPrecision=1\"\r\n"
    "\"DispHelp=-1\"\r\n"
    "\"KeepMode=-1\"\r\n"
    "\"ColorPrintMode=-1\"\r\n"
    "\"MainLeft=0\"\r\n"
    "\"MainTop=0\"\r\n"
    "\"ResultsLeft=0\"\r\n"
    "\"ResultsTop=0\"\r\n"
    "\"Search=\"\r\n"
    "\"UsualDirectory=/base/\"\r\n"
    "\"PrintFontName=" +
    msPGothic +
    "\"\r\n"
    "\"PrintFontSize=10\"\r\n";

// Every setting by name, numbers in full precision, so that a mismatch names the setting.
std::vector<std::pair<std::string, QString>> fieldsOf(const Settings& s)
{
    // Nine significant digits tell any two different floats apart, so a value that is off by one
    // step fails the comparison. The seven digits the file uses would hide that.
    std::vector<std::pair<std::string, QString>> fields{
        {"LimitPos", QString::number(s.LimitPos)},
        {"PlotMode", QString::number(s.PlotMode)},
        {"KeepTopCheck", QString::number(s.KeepTopCheck)},
        {"TetraPrecision", QString::number(s.TetraPrecision)},
        {"DispHelp", QString::number(s.DispHelp)},
        {"KeepMode", QString::number(s.KeepMode)},
        {"ColorPrintMode", QString::number(s.ColorPrintMode)},
        {"MainLeft", QString::number(s.MainLeft, 'g', 9)},
        {"MainTop", QString::number(s.MainTop, 'g', 9)},
        {"ResultsLeft", QString::number(s.ResultsLeft, 'g', 9)},
        {"ResultsTop", QString::number(s.ResultsTop, 'g', 9)},
        {"Search", s.Search},
        {"UsualDirectory", s.UsualDirectory},
        {"PrintFontName", s.PrintFontName},
        {"PrintFontSize", QString::number(s.PrintFontSize, 'g', 9)},
    };
    // The fields in the order of the file, named after their keys.
    for (int i = 0; i < ReactionFieldCount; ++i) {
        // Four rows to a group: i = 5 gives groups[1] and row 1 + 1, hence Reactant2. The last
        // index is past the five groups and is named Pressure. A new group of fields needs a name
        // here, or i / 4 runs off the array.
        static const char* const groups[] = {"ReactantNum", "Reactant", "MolarRatio", "ProductNum", "Product"};
        const std::string name = i < ReactionFieldCount - 1 ? groups[i / 4] + std::to_string(i % 4 + 1) : "Pressure";
        fields.emplace_back(name, s.Reaction[ReactionField(i)]);
    }
    // Fifteen settings and 21 reaction fields make 36 entries, one for each line of the file,
    // though not in the file's order. BaseFolder is left out because the file has no key for it.
    return fields;
}

QList<QByteArray> linesOf(const QByteArray& bytes)
{
    // Splitting at the line feed leaves the carriage return on each line. A text ending in a line
    // feed yields one empty piece too many, which is dropped, while a last line without a line end
    // still counts.
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The value written for a key, or nullopt when its line is missing.
std::optional<QByteArray> writtenValue(const QByteArray& bytes, const QByteArray& key)
{
    // The first matching line wins, the opposite of the reader, so on a file with an appended
    // block this gives the older value. For LimitPos in "LimitPos=7" the ten characters up to and
    // including the equals sign are skipped, then the quote and the CR are cut, leaving 7.
    for (const QByteArray& line : linesOf(bytes))
        if (line.startsWith('"' + key + '='))
            return line.mid(key.size() + 2).chopped(2);  // without the closing quote and the CR
    return std::nullopt;
}

// Settings that differ from the defaults everywhere.
Settings unusualSettings()
{
    // A start in the base folder whose usual folder the user moved elsewhere.
    Settings s = InitialSettings(QStringLiteral("/home/user/反応/"));
    // UsualDirectory keeps the folder passed above, while BaseFolder decides what the writer falls
    // back to when the usual folder cannot be stored. The tests of unwritable values expect /base/
    // for that reason.
    s.BaseFolder = baseFolder;
    s.LimitPos = 2;
    s.PlotMode = 1;
    s.KeepTopCheck = 0;
    s.TetraPrecision = 0;
    s.DispHelp = 0;
    s.KeepMode = 0;
    s.ColorPrintMode = 5;
    // The fractions used here are exact in binary and fit in seven digits, so writing and reading
    // them back gives the same float.
    s.MainLeft = 2880.5F;
    s.MainTop = -1234.25F;
    s.ResultsLeft = 100;
    s.ResultsTop = 0.5F;
    // Holds a comma and an equals sign, the reader's own delimiters. They survive because the
    // writer quotes the whole item and the reader splits it at the first equals sign.
    s.Search = QStringLiteral("一酸化, 炭=素");
    s.PrintFontName = QStringLiteral("IPAPGothic");
    s.PrintFontSize = 10.5F;
    // The number makes each field's text different, so two swapped fields show up. The first
    // character has 0x5C, the backslash, as its second byte in Shift_JIS, which would upset code
    // that treats the bytes as ASCII.
    for (int i = 0; i < ReactionFieldCount; ++i)
        s.Reaction[ReactionField(i)] = QStringLiteral("ソーダ %1").arg(i);
    return s;
}

// ---- Reading

struct ReadCase {
    const char* name;
    QByteArray file;
    std::function<void(Settings&)> changes;  // what the file changes in the defaults
};
PRINT_CASE_AS_NAME(ReadCase)

class ReadStateFileTest : public testing::TestWithParam<ReadCase> {};

// The expected settings are built by applying the case's changes to fresh defaults. With no
// changes the case demands that the file is ignored altogether.
TEST_P(ReadStateFileTest, ChangesExactlyTheSettingsTheFileHolds)
{
    const ReadCase& c = GetParam();
    MemoryFileStore files;
    files.Files[ini] = c.file;
    Settings read = InitialSettings(baseFolder);
    ReadStateFile(files, ini, read);

    Settings expected = InitialSettings(baseFolder);
    c.changes(expected);
    EXPECT_EQ(fieldsOf(read), fieldsOf(expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadStateFileTest,
    testing::Values(
        ReadCase{"onlyKeepTopCheckOff", "\"KeepTopCheck=0\"\r\n", [](Settings& s) { s.KeepTopCheck = 0; }},
        ReadCase{"unquotedLine", "LimitPos=2\r\n", [](Settings& s) { s.LimitPos = 2; }},
        ReadCase{"keyInAnyCase", "\"lIMITpos=3\"\r\nprintfontsize=12\r\n",
                 [](Settings& s) {
                     // Keys are compared without regard to case, in quoted and unquoted lines
                     // alike.
                     s.LimitPos = 3;
                     s.PrintFontSize = 12;
                 }},
        ReadCase{"blanksAroundKeyAndValue", "\"  LimitPos  =  1  \"\r\n   plotmode   =   2   \r\n\"  Search =  CO  \"\r\n",
                 [](Settings& s) {
                     // Blanks are trimmed at both ends of the key and of the value, inside the
                     // quotes too.
                     s.LimitPos = 1;
                     s.PlotMode = 2;
                     s.Search = QStringLiteral("CO");
                 }},
        ReadCase{"fullWidthBlanksAroundKeyAndValue", "\"\x81\x40Search\x81\x40=\x81\x40" "CO\x81\x40\"\r\n",
                 [](Settings& s) { s.Search = QStringLiteral("CO"); }},
        ReadCase{"unquotedCommaEndsTheItem", "Search=CO, H2\r\n", [](Settings& s) { s.Search = QStringLiteral("CO"); }},
        ReadCase{"quotedItemKeepsItsComma", "\"Search=CO, H2\"\r\n",
                 [](Settings& s) { s.Search = QStringLiteral("CO, H2"); }},
        ReadCase{"splitAtTheFirstEquals", "\"Search=a=b\"\r\n", [](Settings& s) { s.Search = QStringLiteral("a=b"); }},
        ReadCase{"emptyText", "\"PrintFontName=\"\r\n\"Pressure=\"\r\n",
                 [](Settings& s) {
                     // An empty value is still a value: it replaces the default font name and the
                     // default pressure of 1. A line without an equals sign, by contrast, is
                     // skipped.
                     s.PrintFontName.clear();
                     s.Reaction[{Kind::Pressure, 0}].clear();
                 }},
        ReadCase{"shiftJisTexts",
                 "\"Reactant1=\x83\x81\x83\x5e\x83\x93\"\r\n\"Product4=\x83\x5c\x81\x5b\x83\x5f\"\r\n"
                 "\"UsualDirectory=/\x93\xf1\x8e\x5f\x89\xbb/\"\r\n",
                 [](Settings& s) {
                     // The keys count from 1 and the rows from 0, so Reactant1 is row 0 and
                     // Product4 is row 3.
                     s.Reaction[{Kind::React, 0}] = QStringLiteral("メタン");
                     s.Reaction[{Kind::Product, 3}] = QStringLiteral("ソーダ");
                     s.UsualDirectory = QStringLiteral("/二酸化/");
                 }},
        ReadCase{"everyReactionKey",
                 "\"ReactantNum1=a\"\r\n\"ReactantNum4=b\"\r\n\"Reactant2=c\"\r\n\"MolarRatio3=d\"\r\n"
                 "\"ProductNum2=e\"\r\n\"Product1=f\"\r\n\"Pressure=2.5\"\r\n",
                 [](Settings& s) {
                     s.Reaction[{Kind::ReactNum, 0}] = "a";
                     s.Reaction[{Kind::ReactNum, 3}] = "b";
                     s.Reaction[{Kind::React, 1}] = "c";
                     s.Reaction[{Kind::Molar, 2}] = "d";
                     s.Reaction[{Kind::ProductNum, 1}] = "e";
                     s.Reaction[{Kind::Product, 0}] = "f";
                     s.Reaction[{Kind::Pressure, 0}] = "2.5";
                 }},
        ReadCase{"blankLinesChangeNothing", "\r\n\r\n   \r\n\n\"LimitPos=1\"\r\n\r\n  \r\n",
                 [](Settings& s) { s.LimitPos = 1; }},
        ReadCase{"itemsWithoutEqualsSkipped", "\"LimitPos\"\r\nLimitPos 2\r\n\"\"\r\n\"PlotMode=1\"\r\n",
                 [](Settings& s) { s.PlotMode = 1; }},
        ReadCase{"unknownKeysSkipped", "\"Limit Pos=1\"\r\n\"Colour=2\"\r\n\"=3\"\r\n\"LimitPos1=3\"\r\n",
                 [](Settings&) {}},
        ReadCase{"laterItemOverrides", "\"LimitPos=1\"\r\n\"Search=a\"\r\n\"LimitPos=2\"\r\n\"Search=b\"\r\n",
                 [](Settings& s) {
                     // Items are applied in the order of the file, so the last one for a key
                     // stands. The appended environment block depends on this.
                     s.LimitPos = 2;
                     s.Search = "b";
                 }},
        ReadCase{"laterEmptyTextOverrides", "\"Search=a\"\r\n\"Search=\"\r\n\"Search\"\r\n", [](Settings&) {}},
        ReadCase{"halfGoesDownToEven", "\"PlotMode=2.5\"\r\n", [](Settings& s) { s.PlotMode = 2; }},
        ReadCase{"halfGoesUpToEven", "\"PlotMode=1.5\"\r\n", [](Settings& s) { s.PlotMode = 2; }},
        ReadCase{"halfOfOneGoesToZero", "\"LimitPos=0.5\"\r\n", [](Settings& s) { s.LimitPos = 0; }},
        ReadCase{"negativeHalvesGoToEven", "\"LimitPos=-2.5\"\r\n\"PlotMode=-1.5\"\r\n",
                 [](Settings& s) {
                     // Halves go to the even neighbour, not away from zero and not towards it:
                     // -2.5 becomes -2 and -1.5 becomes -2 as well.
                     s.LimitPos = -2;
                     s.PlotMode = -2;
                 }},
        ReadCase{"otherFractionsToNearest", "\"LimitPos=2.51\"\r\n\"PlotMode=1.49\"\r\n",
                 [](Settings& s) {
                     // Only an exact half is drawn to the even side: 2.51 is nearer to 3 and 1.49
                     // nearer to 1.
                     s.LimitPos = 3;
                     s.PlotMode = 1;
                 }},
        ReadCase{"lettersReadAsZero", "\"LimitPos=abc\"\r\n", [](Settings& s) { s.LimitPos = 0; }},
        ReadCase{"numberAtTheStartOnly", "\"LimitPos=2abc\"\r\n\"PlotMode=1E1\"\r\n\"DispHelp=&H10\"\r\n",
                 [](Settings& s) {
                     // The number is the longest start of the text that reads as one: 2abc gives
                     // 2, the exponent form 1E1 gives 10, and the hexadecimal &H10 gives 16. Text
                     // without such a start, as in the case before, gives 0.
                     s.LimitPos = 2;
                     s.PlotMode = 10;
                     s.DispHelp = 16;
                 }},
        ReadCase{"edgesOfSixteenBits", "\"DispHelp=32767\"\r\n\"KeepMode=-32768\"\r\n\"LimitPos=-32768.5\"\r\n",
                 [](Settings& s) {
                     s.DispHelp = 32767;
                     s.KeepMode = -32768;
                     // The range is judged after rounding. -32768.5 is a half and goes to the even
                     // -32768, which still fits, whereas 32767.5 in the next case goes to 32768
                     // and is refused, leaving the setting alone.
                     s.LimitPos = -32768;
                 }},
        ReadCase{"outOfRangeLeavesTheSetting",
                 "\"LimitPos=40000\"\r\n\"PlotMode=-32769\"\r\n\"DispHelp=32767.5\"\r\n\"KeepMode=&HFFFFF\"\r\n",
                 [](Settings&) {}},
        ReadCase{"overflowLeavesTheSetting", "\"LimitPos=1E400\"\r\n\"MainLeft=1E400\"\r\n\"PrintFontSize=-1E39\"\r\n",
                 [](Settings&) {}},
        ReadCase{"outOfRangeAfterAGoodValue", "\"LimitPos=3\"\r\n\"LimitPos=40000\"\r\n",
                 [](Settings& s) { s.LimitPos = 3; }},
        ReadCase{"flagKeepsItsValue", "\"KeepTopCheck=1\"\r\n\"ColorPrintMode=7\"\r\n",
                 [](Settings& s) {
                     // Flags are held as the number in the file, not reduced to 0 or -1.
                     s.KeepTopCheck = 1;
                     s.ColorPrintMode = 7;
                 }},
        ReadCase{"singlesUnrounded",
                 "\"MainLeft=2880.5\"\r\n\"MainTop=-120.25\"\r\n\"ResultsLeft=1E3\"\r\n\"ResultsTop=.5\"\r\n"
                 "\"PrintFontSize=10.5\"\r\n",
                 [](Settings& s) {
                     // Values stored as floats skip the rounding to whole numbers, and may lack
                     // the digit before the point or carry an exponent.
                     s.MainLeft = 2880.5F;
                     s.MainTop = -120.25F;
                     s.ResultsLeft = 1000;
                     s.ResultsTop = 0.5F;
                     s.PrintFontSize = 10.5F;
                 }},
        ReadCase{"singleTakesTheNearestValue", "\"MainLeft=0.1\"\r\n\"MainTop=3E38\"\r\n",
                 [](Settings& s) {
                     // 0.1 has no exact float, so the nearest one is expected. 3E38 is just below
                     // the largest float, about 3.4E38, and is accepted, while -1E39 in the
                     // overflow case is not.
                     s.MainLeft = 0.1F;
                     s.MainTop = 3E38F;
                 }},
        ReadCase{"lineFeedsOnly", "\"LimitPos=1\"\n\"PlotMode=2\"\n",
                 [](Settings& s) {
                     s.LimitPos = 1;
                     s.PlotMode = 2;
                 }},
        ReadCase{"carriageReturnsOnlyAndNoFinalLineEnd", "\"LimitPos=1\"\r\"PlotMode=2\"",
                 [](Settings& s) {
                     // A lone carriage return ends a line too, and the last item counts without
                     // any line end.
                     s.LimitPos = 1;
                     s.PlotMode = 2;
                 }},
        ReadCase{"unclosedQuoteEndsAtTheLineEnd", "\"LimitPos=1\r\n\"PlotMode=2\"\r\n",
                 [](Settings& s) {
                     // A line end closes an open quote. Otherwise the first item would run on into
                     // the second line and PlotMode would be lost.
                     s.LimitPos = 1;
                     s.PlotMode = 2;
                 }},
        ReadCase{"textAfterTheClosingQuoteDropped", "\"Search=a\"b\"\r\n\"LimitPos=1\"junk\r\n",
                 [](Settings& s) {
                     // The item ends at its second quote, and what follows on that line is
                     // dropped: the value is a, not a"b.
                     s.Search = "a";
                     s.LimitPos = 1;
                 }},
        ReadCase{"twoItemsOnALine", "\"LimitPos=1\",\"PlotMode=2\"\r\n",
                 [](Settings& s) {
                     // A comma outside quotes parts two items, so one line can set two keys.
                     s.LimitPos = 1;
                     s.PlotMode = 2;
                 }},
        ReadCase{"invalidShiftJisInAValue", "\"Search=\xa0\"\r\n\"LimitPos=1\"\r\n",
                 [](Settings& s) {
                     // A bad byte in a value becomes the replacement character and costs no more
                     // than that. In a key, as in the next case, it makes the key unknown and the
                     // item is skipped.
                     s.Search = QString(QChar::ReplacementCharacter);
                     s.LimitPos = 1;
                 }},
        ReadCase{"invalidShiftJisInAKey", "\"\xa0LimitPos=1\"\r\n\"LimitPos\xa0=2\"\r\n\"\x81", [](Settings&) {}},
        ReadCase{"nulBytes", bytes("\"LimitPos=1\0\"\r\n\0\r\n\"PlotMode=2\""),
                 [](Settings& s) {
                     // The helper keeps the NULs in the test data. One right after the digit does
                     // not spoil the number, and one on a line of its own does not end the
                     // reading.
                     s.LimitPos = 1;
                     s.PlotMode = 2;
                 }},
        ReadCase{"fullWidthBlanksBeforeANumber", "\"LimitPos=\x81\x40 \x81\x40" "2\"\r\n",
                 [](Settings& s) { s.LimitPos = 2; }},
        ReadCase{"numberEndsAtAJapaneseCharacter", "\"LimitPos=2\x82\x51\"\r\n\"MainLeft=1.5\x82\x51\"\r\n",
                 [](Settings& s) {
                     // The full-width 2 after the ASCII digit is no digit to the reader, so the
                     // value is 2 and not 22.
                     s.LimitPos = 2;
                     s.MainLeft = 1.5F;
                 }},
        ReadCase{"fullWidthDigitsAreNoNumber", "\"LimitPos=\x82\x51\"\r\n", [](Settings& s) { s.LimitPos = 0; }},
        ReadCase{"japaneseCharacterBesideTheKey", "\"LimitPos\x81\x41=1\"\r\n\"\x81\x41LimitPos=1\"\r\n",
                 [](Settings&) {}},
        ReadCase{"leadByteBeforeWhatLooksLikeABlank", "\"\x88\x81\x40LimitPos=1\"\r\n\"PlotMode=\x88\x81\x40" "1\"\r\n",
                 [](Settings&) {}},
        ReadCase{"emptyFile", "", [](Settings&) {}}),
    CaseName());
// clang-format on

TEST(ReadStateFile, ReadsBackEverySettingWritten)
{
    // The written settings differ from the defaults, so a key that the writer or the reader passed
    // over would come back as its default and be named in the failure.
    MemoryFileStore files;
    const Settings written = unusualSettings();
    WriteStateFile(files, ini, written);

    Settings read = InitialSettings(baseFolder);
    ReadStateFile(files, ini, read);
    EXPECT_EQ(fieldsOf(read), fieldsOf(written));
}

TEST(ReadStateFile, FileThatCannotBeReadKeepsTheSettings)
{
    TempFolder folder;
    // A folder under the file's name is there but cannot be opened as a file, which is a different
    // failure from a missing one.
    QDir(folder.Path(QString())).mkdir(QStringLiteral("Kendrova.ini"));
    MemoryFileStore unreadable;
    unreadable.Files[ini] = "\"LimitPos=2\"\r\n";
    unreadable.Unreadable.insert(ini);

    struct Source {
        const char* name;
        // A reference, so the stores must outlive the loop. That is why they are locals of the
        // test and not temporaries.
        const FileStore& files;
        QString path;
    };
    const DiskFileStore disk;
    const MemoryFileStore none;
    for (const Source& source :
         {Source{"unreadable", unreadable, ini}, Source{"missing", none, ini},
          Source{"a folder in its place", disk, folder.Path(QStringLiteral("Kendrova.ini"))},
          Source{"in a missing folder", disk, folder.Path(QStringLiteral("none/Kendrova.ini"))}}) {
        SCOPED_TRACE(source.name);
        // Starting from unusual settings and not from the defaults shows a reader that resets the
        // settings before it finds that it cannot read.
        const Settings before = unusualSettings();
        Settings settings = before;
        ReadStateFile(source.files, source.path, settings);
        EXPECT_EQ(fieldsOf(settings), fieldsOf(before));
    }
}

// A stored reaction reaches the panel's rules as typing would: a restored name enables
// Calculate. (The start clears ReactionModified afterwards.)
TEST(ReadStateFile, StoredNameEnablesCalculateThroughItsChangeHandling)
{
    MemoryFileStore files;
    files.Files[ini] = "\"Reactant1=CO\"\r\n";
    Settings settings = InitialSettings(baseFolder);
    EntryPanelModel panel;
    ReadStateFile(files, ini, settings);
    // Reading fills the settings alone. The texts reach the panel in this second step, so its
    // change handling runs here.
    PutReaction(settings.Reaction, panel);
    EXPECT_EQ(panel.Text({Kind::React, 0}), "CO");
    EXPECT_TRUE(panel.IsCommandEnabled(PanelCommand::Calculate));
    EXPECT_TRUE(panel.ReactionModified());
}

TEST(ReadStateFile, BinaryJunkCostsNothingButItself)
{
    QByteArray junk(1 << 20, '\0');
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(20240613);
    for (char& c : junk)
        c = char(random.bounded(256));
    MemoryFileStore files;
    // The line end before each good item closes whatever quote or item the junk left open. The
    // second run of junk also checks that nothing in it undoes LimitPos, and the last item has no
    // line end after it.
    files.Files[ini] = junk + "\r\n\"LimitPos=2\"\r\n" + junk + "\r\n\"Search=end\"";
    Settings settings = InitialSettings(baseFolder);
    ReadStateFile(files, ini, settings);
    EXPECT_EQ(settings.LimitPos, 2);
    EXPECT_EQ(settings.Search, "end");
}

// A large file is read to its last line: a read that stopped at a damaged item would show here.
// How the time grows with the size is bench/state_file_bench's.
struct LargeFileCase {
    const char* name;
    // Returns about size bytes. Contents made of repeated lines are rounded down to whole repeats,
    // so they may be a little shorter.
    std::function<QByteArray(qsizetype size)> content;
};
PRINT_CASE_AS_NAME(LargeFileCase)

class LargeStateFileTest : public testing::TestWithParam<LargeFileCase> {};

TEST_P(LargeStateFileTest, IsReadToItsLastLine)
{
    // 50 MiB, or 52,428,800 bytes. The multiple of four matters to the junk case, which fills
    // whole 32-bit words.
    constexpr qsizetype size = 50 << 20;
    TempFolder folder;
    // The leading line end cuts the content off from the last line. Without it the long line
    // without delimiters would swallow the item that the test looks for.
    const QString path =
        folder.Write(QStringLiteral("Kendrova.ini"), GetParam().content(size) + "\r\n\"LimitPos=3\"\r\n");

    Settings settings = InitialSettings(baseFolder);
    ReadStateFile(DiskFileStore(), path, settings);
    // The repeated files set LimitPos to 2 and the unquoted lines set it to 1, and the default is
    // -1, so a 3 there has to come from the last line.
    EXPECT_EQ(settings.LimitPos, 3);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LargeStateFileTest,
    testing::Values(
        LargeFileCase{"wholeFilesOverAndOver",
                      [](qsizetype size) {
                          Settings s = unusualSettings();
                          MemoryFileStore files;
                          WriteStateFile(files, ini, s);
                          return files.Files[ini].repeated(size / files.Files[ini].size());
                      }},
        LargeFileCase{"unquotedItemsWithCommas",
                      [](qsizetype size) {
                          // Unquoted, so the commas split the line: Search gets a, while b, c and
                          // the empty items have no equals sign and are skipped.
                          const QByteArray line = " limitpos = 1 , Search=a, b, c,,, \r\n";
                          return line.repeated(size / line.size());
                      }},
        LargeFileCase{"oneLineWithoutDelimiters", [](qsizetype size) { return "Search=" + QByteArray(size, 'x'); }},
        LargeFileCase{"binaryJunk",
                      [](qsizetype size) {
                          QByteArray junk(size, '\0');
                          QRandomGenerator random(7);
                          // The range is counted in 32-bit words, not bytes, hence the division by
                          // four.
                          random.fillRange(reinterpret_cast<quint32*>(junk.data()), size / 4);
                          return junk;
                      }},
        LargeFileCase{"shiftJisKeysAndValues",
                      [](qsizetype size) {
                          const QByteArray line = "\"\x81\x40" "Reactant1\x81\x40=\x83\x81\x83\x5e\x83\x93\"\r\n";
                          return line.repeated(size / line.size());
                      }}),
    CaseName());
// clang-format on

// ---- Writing

TEST(WriteStateFile, WritesTheThirtySixLinesOfTheDefaults)
{
    MemoryFileStore files;
    WriteStateFile(files, ini, InitialSettings(baseFolder));
    // Compares the whole file, so the order of the keys, the quotes and the line ends are fixed
    // along with the values.
    EXPECT_EQ(files.Files[ini], defaultFile);
}

TEST(WriteStateFile, WritesTextsVerbatimInShiftJis)
{
    Settings s = InitialSettings(baseFolder);
    s.Reaction[{Kind::React, 0}] = QStringLiteral("ソーダ");
    s.Search = QStringLiteral("  a, b=c ");
    MemoryFileStore files;
    WriteStateFile(files, ini, s);
    EXPECT_EQ(writtenValue(files.Files[ini], "Reactant1"), QByteArray("\x83\x5c\x81\x5b\x83\x5f"));
    // The writer keeps the outer blanks although the reader trims them, so this text would come
    // back as a, b=c. The check is therefore made on the bytes and not by reading back.
    EXPECT_EQ(writtenValue(files.Files[ini], "Search"), QByteArray("  a, b=c "));
}

TEST(WriteStateFile, WritesIntegersAndFlagsAsTheyAreHeld)
{
    MemoryFileStore files;
    files.Files[ini] = "\"KeepTopCheck=1\"\r\n\"LimitPos=7\"\r\n\"PlotMode=-32768\"\r\n";
    Settings s = InitialSettings(baseFolder);
    // Reading and writing use the same path, so the values found below have gone through the
    // settings and are not left over from the text set above.
    ReadStateFile(files, ini, s);
    WriteStateFile(files, ini, s);
    // A flag of 1 is written as 1 and not turned into the -1 that the defaults use.
    EXPECT_EQ(writtenValue(files.Files[ini], "KeepTopCheck"), "1");
    EXPECT_EQ(writtenValue(files.Files[ini], "LimitPos"), "7");
    EXPECT_EQ(writtenValue(files.Files[ini], "PlotMode"), "-32768");
}

struct SingleCase {
    const char* name;
    float value;
    const char* text;
};
PRINT_CASE_AS_NAME(SingleCase)

class SingleTextTest : public testing::TestWithParam<SingleCase> {};

TEST_P(SingleTextTest, SinglesInTheGeneralFormatToSevenDigits)
{
    Settings s = InitialSettings(baseFolder);
    // No window places are passed to the writer below, so the stored MainLeft is what gets
    // written. The font size goes along to show that positions and other floats share one format.
    s.MainLeft = GetParam().value;
    s.PrintFontSize = GetParam().value;
    MemoryFileStore files;
    WriteStateFile(files, ini, s);
    // Seven significant digits without trailing zeros, so a third gives 0.3333333. Plain notation
    // covers 0.0001 to 9999999. Beyond that comes an exponent with a sign and at least two digits,
    // as in 12345678, which gives 1.234568E+07.
    EXPECT_EQ(writtenValue(files.Files[ini], "MainLeft"), GetParam().text);
    EXPECT_EQ(writtenValue(files.Files[ini], "PrintFontSize"), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, SingleTextTest,
                         testing::Values(SingleCase{"zero", 0, "0"}, SingleCase{"negativeZero", -0.0F, "0"},
                                         SingleCase{"whole", 2880, "2880"}, SingleCase{"ten", 10, "10"},
                                         SingleCase{"centredHalf", 2880.5F, "2880.5"},
                                         SingleCase{"negative", -1234.25F, "-1234.25"},
                                         SingleCase{"belowOne", 0.5F, "0.5"},
                                         SingleCase{"notExactInBinary", 100.1F, "100.1"},
                                         SingleCase{"sevenDigitsOnly", 1.0F / 3, "0.3333333"},
                                         SingleCase{"roundedToSevenDigits", 2880.1234F, "2880.123"},
                                         SingleCase{"largestPlain", 9999999, "9999999"},
                                         SingleCase{"exponentFromTenMillion", 12345678, "1.234568E+07"},
                                         SingleCase{"roundsIntoTheExponent", 99999999.0F, "1E+08"},
                                         SingleCase{"smallestPlain", 0.0001F, "0.0001"},
                                         SingleCase{"exponentBelowATenThousandth", 0.00001F, "1E-05"},
                                         SingleCase{"largest", 3.4028235E38F, "3.402823E+38"}),
                         CaseName());
// clang-format on

struct PlacesCase {
    const char* name;
    // An empty entry stands for a window that has no place to report. The stored position is
    // written for it instead.
    WindowPlaces places;
    const char* mainLeft;
    const char* mainTop;
    const char* resultsLeft;
    const char* resultsTop;
};
PRINT_CASE_AS_NAME(PlacesCase)

class WindowPlacesTest : public testing::TestWithParam<PlacesCase> {};

TEST_P(WindowPlacesTest, PositionsComeFromTheWindowsThatHaveAPlace)
{
    const PlacesCase& c = GetParam();
    Settings s = InitialSettings(baseFolder);
    // Four different values, so a text in the output tells which stored position it came from and
    // a swap of left and top would show.
    s.MainLeft = 10;
    s.MainTop = 20;
    s.ResultsLeft = 30;
    s.ResultsTop = 40;
    const Settings before = s;
    MemoryFileStore files;
    // A path of its own gives a file holding nothing but the block. Appended to the main file, its
    // lines would come second and the lookup, which takes the first match, would not see them.
    const QString block = QStringLiteral("/base/block");
    // Both writers get the same settings and places, because an exit may use either one and the
    // next start must find the same positions.
    WriteStateFile(files, ini, s, c.places);
    AppendEnvironmentBlock(files, block, s, c.places);

    for (const QString& path : {ini, block}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(writtenValue(files.Files[path], "MainLeft"), c.mainLeft);
        EXPECT_EQ(writtenValue(files.Files[path], "MainTop"), c.mainTop);
        EXPECT_EQ(writtenValue(files.Files[path], "ResultsLeft"), c.resultsLeft);
        EXPECT_EQ(writtenValue(files.Files[path], "ResultsTop"), c.resultsTop);
    }
    EXPECT_EQ(fieldsOf(s), fieldsOf(before)) << "writing a position does not change the stored one";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowPlacesTest,
    testing::Values(PlacesCase{"bothMinimised", {}, "10", "20", "30", "40"},
                    PlacesCase{"bothPlaced", {WindowPlace{1.5F, 2}, WindowPlace{-3, 4}}, "1.5", "2", "-3", "4"},
                    PlacesCase{"mainMinimised", {std::nullopt, WindowPlace{5, 6}}, "10", "20", "5", "6"},
                    PlacesCase{"resultsWithoutPlace", {WindowPlace{7, 8}, std::nullopt}, "7", "8", "30", "40"}),
    CaseName());
// clang-format on

// A value that would not read back as itself (a character the code page cannot hold, a line end
// that would split its line into items of their own, a double quote that would end its item)
// is written as its key's default: the file keeps all 36 keys, and the next start gets a value
// it can use.
struct UnwritableCase {
    const char* name;
    std::function<void(Settings&)> set;
    // The one key whose value may differ after reading back. It is matched against the names given
    // by fieldsOf, so it must be spelt as there.
    const char* key;
};
PRINT_CASE_AS_NAME(UnwritableCase)

class UnwritableValueTest : public testing::TestWithParam<UnwritableCase> {};

TEST_P(UnwritableValueTest, WritesTheKeysDefault)
{
    const UnwritableCase& c = GetParam();
    Settings s = unusualSettings();
    // Changes one value of settings that are unusual throughout, so the fallback to a default
    // stands out and the other 35 values must come back as they were.
    c.set(s);
    MemoryFileStore files;
    WriteStateFile(files, ini, s);
    const QList<QByteArray> written = linesOf(files.Files[ini]);
    // A line feed let through would add a line, and a skipped key would leave one out. Later
    // checks make no sense in either case, so the test stops here.
    ASSERT_EQ(written.size(), 36);

    Settings read = InitialSettings(baseFolder);
    ReadStateFile(files, ini, read);
    auto expectedRead = fieldsOf(unusualSettings());
    const auto defaults = fieldsOf(InitialSettings(baseFolder));
    // Both lists come from fieldsOf, so the same index means the same setting. For UsualDirectory,
    // for example, the expected value becomes /base/ in place of the moved folder.
    for (size_t i = 0; i < expectedRead.size(); ++i)
        if (expectedRead[i].first == c.key)
            expectedRead[i] = defaults[i];
    EXPECT_EQ(fieldsOf(read), expectedRead);

    // What was read back now holds the default itself, so a second round must settle on the same
    // bytes instead of drifting.
    MemoryFileStore again;
    WriteStateFile(again, ini, read);
    EXPECT_EQ(again.Files[ini], files.Files[ini]) << "a second write gives the same bytes";

    // The environment block takes the same rule for its keys.
    MemoryFileStore block;
    AppendEnvironmentBlock(block, ini, s);
    // The count holds for keys outside the block as well. An unwritable Pressure does not concern
    // the block, and an unwritable Search is replaced by its default, not left out.
    EXPECT_EQ(linesOf(block.Files[ini]).size(), 10);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, UnwritableValueTest,
    testing::Values(
        UnwritableCase{"minusSignInAName", [](Settings& s) { s.Reaction[{Kind::React, 0}] = QStringLiteral("CO\u2212"); },
                       "Reactant1"},
        UnwritableCase{"quoteInAName", [](Settings& s) { s.Reaction[{Kind::React, 0}] = QStringLiteral("C\"O"); },
                       "Reactant1"},
        UnwritableCase{"quoteInTheSearch", [](Settings& s) { s.Search = QStringLiteral("\""); }, "Search"},
        UnwritableCase{"waveDashInTheSearch", [](Settings& s) { s.Search = QStringLiteral("a\u301Cb"); }, "Search"},
        UnwritableCase{"emojiInTheFolder", [](Settings& s) { s.UsualDirectory = QStringLiteral("/tmp/\U0001F600/"); },
                       "UsualDirectory"},
        UnwritableCase{"lineFeedInTheFolder",
                       [](Settings& s) { s.UsualDirectory = QStringLiteral("/tmp/a\n\"LimitPos=3\"/"); },
                       "UsualDirectory"},
        UnwritableCase{"carriageReturnInThePressure", [](Settings& s) { s.Reaction[{Kind::Pressure, 0}] = "1\r2"; },
                       "Pressure"},
        UnwritableCase{"replacementCharacterReadFromBadBytes",
                       [](Settings& s) { s.PrintFontName = QString(QChar::ReplacementCharacter); }, "PrintFontName"}),
    CaseName());
// clang-format on

// The longest text a field of the window holds reads back whole.
TEST(WriteStateFile, LongestFieldTextReadsBackAsItself)
{
    Settings s = unusualSettings();
    // The character takes two bytes in Shift_JIS, so the value is 65,534 bytes long. A limit
    // counted in bytes at 32,767 would cut it in half.
    const QString longest(32767, QChar(u'\u708A'));
    s.Search = longest;
    s.Reaction[{Kind::React, 3}] = longest;
    MemoryFileStore files;
    WriteStateFile(files, ini, s);
    Settings read = InitialSettings(baseFolder);
    ReadStateFile(files, ini, read);
    EXPECT_EQ(read.Search, longest);
    // The inner parentheses keep the comma of the braces from splitting the macro's argument.
    EXPECT_EQ(read.Reaction[(PanelControl{Kind::React, 3})], longest);
}

// A start in a folder whose name the file cannot hold (read from bytes that were no UTF-8)
// stores the usual folder empty, which the dialogs take as the working folder.
TEST(WriteStateFile, BaseFolderTheFileCannotHoldIsStoredEmpty)
{
    // The replacement character has no place in Shift_JIS. Here the fallback fails as well,
    // because the default of the usual folder is this same base folder, so an empty text is what
    // remains.
    const QString lossy = QStringLiteral("/tmp/\uFFFD\uFFFD/");
    MemoryFileStore files;
    WriteStateFile(files, ini, InitialSettings(lossy));
    EXPECT_EQ(linesOf(files.Files[ini]).size(), 36);
    EXPECT_EQ(writtenValue(files.Files[ini], "UsualDirectory"), QByteArray(""));
}

TEST(WriteStateFile, FailedWriteLeavesTheOldFileWhole)
{
    MemoryFileStore files;
    files.Files[ini] = "\"LimitPos=2\"\r\nold";
    // Makes the store refuse writes. The writer returns nothing, so the failure can be seen only
    // in the store: one attempt counted and the old bytes kept.
    files.FailWith = ErrorNumber::PermissionDenied;
    WriteStateFile(files, ini, unusualSettings());
    EXPECT_EQ(files.Writes, 1);
    EXPECT_EQ(files.Files[ini], "\"LimitPos=2\"\r\nold");
}

TEST(WriteStateFile, ReplacesTheFileOnDiskAndLeavesNoOtherFile)
{
    TempFolder folder;
    // The old file is far longer than the new one, so any tail left by writing over it in place
    // would show in the comparison.
    const QString path = folder.Write(QStringLiteral("Kendrova.ini"), QByteArray(100000, 'x'));
    DiskFileStore disk;
    WriteStateFile(disk, path, InitialSettings(baseFolder));
    EXPECT_EQ(TempFolder::Read(path), defaultFile);
    // Hidden files are listed too, so a temporary file left behind by the replacement would be
    // found.
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{"Kendrova.ini"});
}

TEST(WriteStateFile, FolderThatCannotBeWrittenIsPassedOver)
{
    TempFolder folder;
    QDir(folder.Path(QString())).mkdir(QStringLiteral("Kendrova.ini"));
    DiskFileStore disk;
    const QString missingFolder = folder.Path(QStringLiteral("none/Kendrova.ini"));
    const QString folderInTheWay = folder.Path(QStringLiteral("Kendrova.ini"));
    // Neither writer may throw or leave anything behind when the target's folder is missing or a
    // folder has the file's name.
    for (const QString& path : {missingFolder, folderInTheWay}) {
        WriteStateFile(disk, path, InitialSettings(baseFolder));
        AppendEnvironmentBlock(disk, path, InitialSettings(baseFolder));
    }
    EXPECT_FALSE(QFileInfo::exists(missingFolder));
    EXPECT_TRUE(QFileInfo(folderInTheWay).isDir());
    // Folders are not listed, so the one in the way does not count. An empty list means that no
    // file, hidden or not, was left beside it.
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

// ---- Appending

TEST(AppendEnvironmentBlock, CreatesAMissingFileWithTheTenLines)
{
    Settings s = unusualSettings();
    MemoryFileStore files;
    AppendEnvironmentBlock(files, ini, s);
    // The order is the block's own: KeepMode comes before DispHelp here and after it in the whole
    // file. Order matters little to the reader, as each key occurs once in a block.
    EXPECT_EQ(files.Files[ini],
              "\"KeepTopCheck=0\"\r\n"
              "\"KeepMode=0\"\r\n"
              "\"DispHelp=0\"\r\n"
              "\"ColorPrintMode=5\"\r\n"
              "\"MainLeft=2880.5\"\r\n"
              "\"MainTop=-1234.25\"\r\n"
              "\"ResultsLeft=100\"\r\n"
              "\"ResultsTop=0.5\"\r\n"
              "\"Search=\x88\xea\x8e\x5f\x89\xbb, \x92\x59=\x91\x66\"\r\n"
              "\"UsualDirectory=/home/user/\x94\xbd\x89\x9e/\"\r\n");
}

// The exit without KeepMode: the block wins at the next start, which folds the file back.
TEST(AppendEnvironmentBlock, NextStartReadsTheBlockAndRewritesThirtySixLines)
{
    MemoryFileStore files;
    Settings atStart = InitialSettings(baseFolder);
    atStart.Reaction[{Kind::React, 0}] = "CO2";
    WriteStateFile(files, ini, atStart);

    Settings atExit = atStart;
    atExit.KeepMode = 0;
    atExit.Search = "CH4";
    // The block has no reaction keys, so this text is lost at the exit and the CO2 written earlier
    // must come back.
    atExit.Reaction[{Kind::React, 0}] = "not stored";
    AppendEnvironmentBlock(files, ini, atExit, {WindowPlace{100, 200}, std::nullopt});
    // The 36 old lines stay and ten are added. KeepMode, Search and eight more keys now stand in
    // the file twice, and the later one counts.
    EXPECT_EQ(linesOf(files.Files[ini]).size(), 46);

    Settings next = InitialSettings(baseFolder);
    ReadStateFile(files, ini, next);
    EXPECT_EQ(next.KeepMode, 0);
    EXPECT_EQ(next.MainLeft, 100);
    EXPECT_EQ(next.MainTop, 200);
    EXPECT_EQ(next.Search, "CH4");
    EXPECT_EQ(next.Reaction[reactant1], "CO2");

    // Writing replaces the whole file, so the doubled keys disappear and the file does not grow by
    // ten lines with each exit and start.
    WriteStateFile(files, ini, next);
    EXPECT_EQ(linesOf(files.Files[ini]).size(), 36);
}

TEST(AppendEnvironmentBlock, KeepsTheOldBytesAsTheyAre)
{
    // Bytes that are not valid Shift_JIS and a NUL. Decoding and encoding the old text again would
    // change them, so this shows that they are copied as they are.
    const QByteArray old = bytes("\"Search=\xa0\x81\"\r\n\0\xff junk\r\n");
    MemoryFileStore files;
    files.Files[ini] = old;
    AppendEnvironmentBlock(files, ini, InitialSettings(baseFolder));
    EXPECT_TRUE(files.Files[ini].startsWith(old));
    // The old content ends with a line end, so the block must follow directly. An extra line end
    // in between would make eleven lines.
    EXPECT_EQ(linesOf(files.Files[ini].mid(old.size())).size(), 10);
}

TEST(AppendEnvironmentBlock, LastLineWithoutLineEndDoesNotSwallowTheFirstKey)
{
    MemoryFileStore files;
    // Without a line end put in first, the new item would follow the closing quote on the same
    // line, where the reader drops it, and KeepTopCheck would keep its default of -1.
    files.Files[ini] = "\"LimitPos=2\"";
    Settings s = InitialSettings(baseFolder);
    s.KeepTopCheck = 0;
    AppendEnvironmentBlock(files, ini, s);

    Settings read = InitialSettings(baseFolder);
    ReadStateFile(files, ini, read);
    EXPECT_EQ(read.LimitPos, 2);
    EXPECT_EQ(read.KeepTopCheck, 0);
    // One old line and ten new ones: the line end that was put in closes the old line and adds no
    // empty one.
    EXPECT_EQ(linesOf(files.Files[ini]).size(), 11);
}

TEST(AppendEnvironmentBlock, WritesTheDefaultForAValueTheFileCannotHold)
{
    Settings s = InitialSettings(baseFolder);
    s.Search = QStringLiteral("\u2212");
    s.UsualDirectory = QStringLiteral("/a\r\n/");
    MemoryFileStore files;
    // An older value that would win if the block left the key out. The block must write the
    // default, here an empty text, to override it.
    files.Files[ini] = "\"Search=old\"\r\n";
    AppendEnvironmentBlock(files, ini, s);
    // One old line and ten new ones. The line end inside the folder's name would have made it
    // twelve had it been written.
    EXPECT_EQ(linesOf(files.Files[ini]).size(), 11);

    Settings read = InitialSettings(baseFolder);
    ReadStateFile(files, ini, read);
    EXPECT_EQ(read.Search, "");
    EXPECT_EQ(read.UsualDirectory, baseFolder);
}

TEST(AppendEnvironmentBlock, FileThatCannotBeReadOrWrittenStaysAsItWas)
{
    MemoryFileStore unreadable;
    unreadable.Files[ini] = "\"LimitPos=2\"\r\n";
    unreadable.Unreadable.insert(ini);
    AppendEnvironmentBlock(unreadable, ini, InitialSettings(baseFolder));
    // Counting the attempts shows that the append gave up before writing. Unchanged bytes alone
    // could also come from a write that failed.
    EXPECT_EQ(unreadable.Writes, 0) << "the old lines cannot be copied, so nothing replaces them";
    EXPECT_EQ(unreadable.Files[ini], "\"LimitPos=2\"\r\n");

    MemoryFileStore unwritable;
    unwritable.Files[ini] = "\"LimitPos=2\"\r\n";
    // Here the old lines can be read and the write itself fails, so the content must survive a
    // replacement that was started.
    unwritable.FailWith = ErrorNumber::PermissionDenied;
    AppendEnvironmentBlock(unwritable, ini, InitialSettings(baseFolder));
    EXPECT_EQ(unwritable.Files[ini], "\"LimitPos=2\"\r\n");
}

// ---- The reaction between the settings and the panel

TEST(Reaction, PanelTextsGoBothWays)
{
    const Settings s = unusualSettings();
    PlainPanel panel;
    PutReaction(s.Reaction, panel);
    // The texts in these settings all differ, so a field put in the wrong row or group fails here
    // with its index.
    for (int i = 0; i < ReactionFieldCount; ++i)
        EXPECT_EQ(panel.Text(ReactionField(i)), s.Reaction[ReactionField(i)]) << i;
    // Taken from the panel and not from the settings, so this half tests the way back on its own.
    const PanelTexts taken = TakeReaction(panel);
    for (int i = 0; i < ReactionFieldCount; ++i)
        EXPECT_EQ(taken[ReactionField(i)], s.Reaction[ReactionField(i)]) << i;
}

TEST(Reaction, FieldsAreEachOfThePanelOnce)
{
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < ReactionFieldCount; ++i) {
        const PanelControl field = ReactionField(i);
        // Restrict is a kind of panel control that the stored reaction does not cover, so no field
        // may map to it.
        EXPECT_NE(field.kind, Kind::Restrict);
        seen.emplace_back(int(field.kind), field.row);
    }
    // Sorting brings equal pairs of kind and row together, so looking at neighbours is enough to
    // find a field that is listed twice.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
}

TEST(Reaction, DefaultTextsChangeNothingInThePanel)
{
    EntryPanelModel panel;
    // The default reaction is empty texts and a pressure of 1. Putting it into a new panel must
    // not count as an edit, or a first start would already look modified.
    PutReaction(InitialSettings(baseFolder).Reaction, panel);
    EXPECT_FALSE(panel.ReactionModified());
    EXPECT_FALSE(panel.IsCommandEnabled(PanelCommand::Calculate));
}

}  // namespace
