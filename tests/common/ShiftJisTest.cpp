#include "AppErrors.h"
#include "ErrorNumber.h"
#include "ShiftJis.h"
#include "TempFiles.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(ShiftJisTest, HalfWidthKatakanaAndTrailBytesThatLookLikeAsciiRoundTrip)
{
    // ソ is 83 5C: its trail byte is "\" in ASCII; ｧ is a single byte.
    const QString text = QStringLiteral("ソーﾌｧｲﾙ\\~①");
    const auto bytes = ShiftJis::Encode(text);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->toHex(' '), QByteArray("83 5c 81 5b cc a7 b2 d9 5c 7e 87 40"));
    EXPECT_EQ(ShiftJis::Decode(*bytes), text);
}

TEST(ShiftJisTest, RefusesCharactersTheCodePageLacks)
{
    // U+2212 MINUS SIGN and U+301C WAVE DASH look like CP932 characters but are not in it.
    EXPECT_FALSE(ShiftJis::Encode(u"a\u2212b"));
    EXPECT_FALSE(ShiftJis::Encode(u"\u301C"));
    EXPECT_FALSE(ShiftJis::Encode(QStringLiteral("😀")));
    EXPECT_TRUE(ShiftJis::Encode(QStringLiteral("－～")));  // the full-width forms CP932 has
}

TEST(ShiftJisTest, InvalidBytesDecodeToTheReplacementCharacter)
{
    const QString text = ShiftJis::Decode(QByteArray("A\x80" "B\x81", 4));
    EXPECT_EQ(text, QStringLiteral("A\uFFFDB\uFFFD"));
}

TEST(SplitLinesTest, AcceptsEveryLineEnd)
{
    EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines(u"a\r\n"), QStringList{"a"});
    EXPECT_EQ(SplitLines(u"a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(SplitLines(u"").isEmpty());
}

TEST(TextFileTest, WritesCrLfShiftJisAndReadsItBack)
{
    TempFolder folder;
    const QString path = folder.Path("a.txt");
    WriteTextFile(path, {QStringLiteral("一酸化炭素"), QStringLiteral("CO")});
    EXPECT_EQ(TempFolder::Read(path), QByteArray("\x88\xea\x8e\x5f\x89\xbb\x92\x59\x91\x66\r\nCO\r\n"));
    EXPECT_EQ(ReadTextFile(path), QStringLiteral("一酸化炭素\r\nCO\r\n"));
}

TEST(TextFileTest, UnencodableTextLeavesTheOldFileAsItWas)
{
    TempFolder folder;
    const QString path = folder.Write("a.txt", "old\r\n");
    EXPECT_EQ(ErrorNumberOf([&] { WriteTextFile(path, {u"x\u2212y"_qs}); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(ErrorNumberOf([&] { AppendTextLine(path, u"x\u301Cy"_qs); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(TempFolder::Read(path), QByteArray("old\r\n"));
}

TEST(TextFileTest, AppendKeepsTheOldBytesAndEndsTheLastLine)
{
    TempFolder folder;
    // 87 90 and 81 E0 both decode to U+2252: a decode and re-encode would change the first.
    const QByteArray old("\x87\x90\r\nlast line without end");
    const QString path = folder.Write("a.txt", old);
    AppendTextLine(path, QStringLiteral("new"));
    EXPECT_EQ(TempFolder::Read(path), old + "\r\nnew\r\n");

    AppendTextLine(path, QStringLiteral("next"));
    EXPECT_EQ(TempFolder::Read(path), old + "\r\nnew\r\nnext\r\n");
}

TEST(TextFileTest, AppendCreatesAMissingFileAndKeepsPermissions)
{
    TempFolder folder;
    const QString created = folder.Path("new.txt");
    AppendTextLine(created, QStringLiteral("x"));
    EXPECT_EQ(TempFolder::Read(created), QByteArray("x\r\n"));

    const QString path = folder.Write("kept.txt", "a\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    const auto before = QFile::permissions(path);
    AppendTextLine(path, QStringLiteral("b"));
    EXPECT_EQ(QFile::permissions(path), before);
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST(TextFileTest, FileLayerFailuresCarryTheirNumbers)
{
    TempFolder folder;
    EXPECT_EQ(ErrorNumberOf([&] { ReadTextFile(folder.Path("missing.txt")); }), ErrorNumber::FileNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { ReadTextFile(folder.Path("no/such/folder.txt")); }), ErrorNumber::PathNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { WriteTextFile(folder.Path("no/such/folder.txt"), {}); }), ErrorNumber::PathNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { ReadTextFile(folder.Path("")); }), ErrorNumber::PathFileAccess);
}

TEST(FileExistsTest, TrueOnlyForAReadableFile)
{
    TempFolder folder;
    EXPECT_TRUE(FileExists(folder.Write("a.txt", "")));
    EXPECT_FALSE(FileExists(folder.Path("missing.txt")));
    EXPECT_FALSE(FileExists(folder.Path("")));  // the folder itself
    EXPECT_FALSE(FileExists(QString()));
}

TEST(DirectoryPartTest, UpToAndIncludingTheLastSeparator)
{
    EXPECT_EQ(DirectoryPart(u"/home/user/react.txt"_qs), u"/home/user/"_qs);
    EXPECT_EQ(DirectoryPart(u"C:\\DATA\\REACT.TXT"_qs), u"C:\\DATA\\"_qs);
    EXPECT_EQ(DirectoryPart(u"ソース/a.txt"_qs), u"ソース/"_qs);  // ソ's trail byte is no separator in text
    EXPECT_EQ(DirectoryPart(u"react.txt"_qs), QString());
    EXPECT_EQ(DirectoryPart(u"/"_qs), u"/"_qs);
}

}  // namespace
