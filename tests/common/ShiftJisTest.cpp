/*
 * Pins down the Shift_JIS (code page 932) codec, the trimming and splitting of text, and the file
 * and path helpers used with it. Encode returns an optional that is empty when a character has no
 * code, while Decode always returns text and marks bad bytes with U+FFFD. The codec tests compare
 * exact bytes and then check that text survives the way out and back. The file tests work in a
 * temporary folder and compare raw bytes, so that changes a decoder would hide still show.
 */
#include "common/ShiftJis.h"

#include "AppErrors.h"
#include "CaseName.h"
#include "TempFiles.h"
#include "common/ErrorNumber.h"
#include "common/FileAccess.h"
#include "common/FileStore.h"
#include "common/PathText.h"

#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

namespace {

TEST(ShiftJisTest, HalfWidthKatakanaAndTrailBytesThatLookLikeAsciiRoundTrip)
{
    // ソ is 83 5C: its trail byte is "\" in ASCII; ｧ is a single byte.
    const QString text = QStringLiteral("ソーﾌｧｲﾙ\\~①");
    const auto bytes = ShiftJis::Encode(text);
    ASSERT_TRUE(bytes);
    // 5c appears twice: first as the second half of ソ (83 5c), later as the backslash itself. The
    // four half-width katakana take one byte each, cc a7 b2 d9, and ① takes 87 40.
    EXPECT_EQ(bytes->toHex(' '), QByteArray("83 5c 81 5b cc a7 b2 d9 5c 7e 87 40"));
    EXPECT_EQ(ShiftJis::Decode(*bytes), text);
}

TEST(ShiftJisTest, RefusesCharactersTheCodePageLacks)
{
    // U+2212 MINUS SIGN and U+301C WAVE DASH look like CP932 characters but are not in it.
    EXPECT_FALSE(ShiftJis::Encode(u"a\u2212b"));
    EXPECT_FALSE(ShiftJis::Encode(u"\u301C"));
    // Outside the Basic Multilingual Plane, so it reaches the codec as two surrogates.
    EXPECT_FALSE(ShiftJis::Encode(QStringLiteral("😀")));
    EXPECT_TRUE(ShiftJis::Encode(QStringLiteral("－～")));  // the full-width forms CP932 has
}

TEST(ShiftJisTest, InvalidBytesDecodeToTheReplacementCharacter)
{
    // The literal is split because a hex escape swallows all hex digits after it: "\x80B" would be
    // read as one escape. 80 is no character, and 81 is a lead byte with nothing after it; each
    // becomes one U+FFFD and the B between them survives.
    const QString text =
        ShiftJis::Decode(QByteArray("A\x80"
                                    "B\x81",
                                    4));
    EXPECT_EQ(text, QStringLiteral("A\uFFFDB\uFFFD"));
}

// Code page 932 is ASCII below 0x80, controls included. Each is tried alone and between
// Japanese characters, which take another way through the codec than plain ASCII text.
TEST(ShiftJisTest, EveryAsciiCharacterIsItsOwnByte)
{
    const QByteArray katakana("\x83\x5c");
    const QString so = QStringLiteral("ソ");
    for (int c = 0; c < 0x80; ++c) {
        // Built by count, since a C string would be empty for c = 0.
        const QByteArray byte(1, char(c));
        const QString text{QChar(char16_t(c))};
        EXPECT_EQ(ShiftJis::Decode(byte), text) << c;
        // The byte follows a complete pair, so it must not be taken as a trail byte. For c = 0x5C
        // the input is 83 5c 5c 83 5c and reads as ソ\ソ.
        EXPECT_EQ(ShiftJis::Decode(katakana + byte + katakana), so + text + so) << c;
        EXPECT_EQ(ShiftJis::Encode(text), byte) << c;
        EXPECT_EQ(ShiftJis::Encode(so + text + so), katakana + byte + katakana) << c;
    }
}

struct DecodeCase {
    const char* name;
    // Filled from string literals, which end at the first zero byte, so a row cannot contain one.
    QByteArray bytes;
    QString text;
};
PRINT_CASE_AS_NAME(DecodeCase)

class ShiftJisDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(ShiftJisDecodeTest, ReadsAsCodePage932)
{
    // A lead byte followed by something that cannot be a trail byte is replaced alone, and the
    // next byte is read afresh: 81 0d 0a keeps its line end. The user-defined area has 10 lead
    // bytes with 188 trail bytes each, 1880 characters, which is why F9 FC is U+E757.
    EXPECT_EQ(ShiftJis::Decode(GetParam().bytes), GetParam().text);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftJisDecodeTest,
    testing::Values(
        DecodeCase{"leadByteBeforeDelete", "\x81\x7f", u"\uFFFD\u007F"_qs},
        DecodeCase{"leadByteBeforeLineEnd", "\x81\r\n", u"\uFFFD\r\n"_qs},
        DecodeCase{"leadByteAtTheEnd", "a\x81", u"a\uFFFD"_qs},
        DecodeCase{"undefinedSingleBytes", "\x80\xa0\xfd\xfe\xff", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"_qs},
        DecodeCase{"trailByteInTheAsciiRange", "\x83\x40\x83\x7e", u"ァミ"_qs},
        DecodeCase{"halfWidthKatakanaBesideControls", "\xb1\x1a\xb2\x7f", u"ｱ\u001Aｲ\u007F"_qs},
        // 8782 and FA59 are both №, 8790 and 81E0 both ≒: reading gives the one character.
        DecodeCase{"necAndIbmNumeroSign", "\x87\x82\xfa\x59", u"№№"_qs},
        DecodeCase{"necAndJisApproximatelyEqual", "\x87\x90\x81\xe0", u"≒≒"_qs},
        DecodeCase{"userDefinedArea", "\xf0\x40\xf9\xfc", u"\uE000\uE757"_qs}),
    CaseName());
// clang-format on

struct EncodeCase {
    const char* name;
    QString text;
    std::optional<QByteArray> bytes;  // nullopt: refused
};
PRINT_CASE_AS_NAME(EncodeCase)

class ShiftJisEncodeTest : public testing::TestWithParam<EncodeCase> {};

TEST_P(ShiftJisEncodeTest, WritesAsCodePage932)
{
    // Compares optionals, so an empty text must give an empty byte array and not a refusal. Where
    // two codes read as one character, the row fixes which is written: № comes from 87 82 or FA 59
    // but goes out as 87 82.
    EXPECT_EQ(ShiftJis::Encode(GetParam().text), GetParam().bytes);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, ShiftJisEncodeTest,
    testing::Values(
        // A private-use character an IBM table writes as №; Windows has no code for it.
        EncodeCase{"ibmPrivateUseNumero", u"\uF86F"_qs, std::nullopt},
        EncodeCase{"numeroSignTakesTheNecCode", u"№"_qs, QByteArray("\x87\x82")},
        EncodeCase{"romanNumeralTakesTheNecCode", u"Ⅰ"_qs, QByteArray("\x87\x54")},
        EncodeCase{"smallRomanNumeralTakesTheIbmCode", u"ⅰ"_qs, QByteArray("\xfa\x40")},
        EncodeCase{"notSignTakesTheJisCode", u"￢"_qs, QByteArray("\x81\xca")},
        EncodeCase{"userDefinedArea", u"\uE000"_qs, QByteArray("\xf0\x40")},
        EncodeCase{"loneSurrogate", u"a\xD800"_qs, std::nullopt},
        EncodeCase{"empty", QString(), QByteArray()}),
    CaseName());
// clang-format on

// Every character the codec writes reads back as itself, so that a name written to a file is
// found again under the same name. Characters with two codes are written with one of them.
TEST(ShiftJisTest, EveryWrittenCharacterReadsBack)
{
    // Counts the characters actually checked. Without the count, a codec that refused everything
    // would pass.
    int written = 0;
    // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
    // loop would not end.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        // Surrogates are halves of a pair, not characters of their own.
        if (c >= 0xD800 && c <= 0xDFFF)
            continue;
        const QString text{QChar(char16_t(c))};
        const auto bytes = ShiftJis::Encode(text);
        // A refusal is fine here; only what is written has to read back.
        if (!bytes)
            continue;
        ++written;
        EXPECT_EQ(ShiftJis::Decode(*bytes), text) << std::hex << unsigned(c);
    }
    EXPECT_GT(written, 7000) << "the JIS X 0208 characters and the extensions";
}

struct TrimCase {
    const char* name;
    QString text;
    QString trimmed;
};
PRINT_CASE_AS_NAME(TrimCase)

class TrimBlanksTest : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimBlanksTest, TrimsOnlyBlanks)
{
    // Blanks are the ASCII space and U+3000 only. This is narrower than QString::trimmed, which
    // would also take the tabs, line ends and no-break spaces these rows keep. A null and an empty
    // QString compare equal, so the last two rows accept either.
    EXPECT_EQ(TrimBlanks(GetParam().text), GetParam().trimmed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, TrimBlanksTest,
    testing::Values(TrimCase{"halfWidth", u"  CO "_qs, u"CO"_qs},
                    TrimCase{"fullWidth", u"\u3000CO\u3000\u3000"_qs, u"CO"_qs},
                    TrimCase{"mixed", u" \u3000一酸化炭素 \u3000"_qs, u"一酸化炭素"_qs},
                    TrimCase{"blanksInsideKept", u" C O "_qs, u"C O"_qs},
                    TrimCase{"tabKept", u"\tCO\t"_qs, u"\tCO\t"_qs},
                    TrimCase{"lineEndsKept", u"\r\nCO\n"_qs, u"\r\nCO\n"_qs},
                    TrimCase{"noBreakSpaceKept", u"\u00A0CO\u2003"_qs, u"\u00A0CO\u2003"_qs},
                    TrimCase{"onlyBlanks", u" \u3000 "_qs, QString()}, TrimCase{"empty", QString(), QString()}),
    CaseName());
// clang-format on

TEST(SplitLinesTest, AcceptsEveryLineEnd)
{
    // "\r\n" counts as one line end; taken as two, it would put an empty line between a and b.
    EXPECT_EQ(SplitLines(u"a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    // A final line end closes the last line and starts no new one, while an empty line in the
    // middle is kept.
    EXPECT_EQ(SplitLines(u"a\r\n"), QStringList{"a"});
    EXPECT_EQ(SplitLines(u"a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(SplitLines(u"").isEmpty());
}

TEST(TextFileTest, UnencodableTextLeavesTheOldFileAsItWas)
{
    TempFolder folder;
    DiskFileStore disk;
    const QString path = folder.Write("a.txt", "old\r\n");
    // The character without a code stands between x and y, so a write that stopped halfway would
    // leave an extra x in the file.
    EXPECT_EQ(ErrorNumberOf([&] { AppendTextLine(disk, path, u"x\u2212y"_qs, MiB); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(ErrorNumberOf([&] { AppendTextLine(disk, path, u"x\u301Cy"_qs, MiB); }), ErrorNumber::InvalidArgument);
    EXPECT_EQ(TempFolder::Read(path), QByteArray("old\r\n"));
}

TEST(TextFileTest, AppendKeepsTheOldBytesAndEndsTheLastLine)
{
    TempFolder folder;
    DiskFileStore disk;
    // 87 90 and 81 E0 both decode to U+2252: a decode and re-encode would change the first.
    const QByteArray old("\x87\x90\r\nlast line without end");
    const QString path = folder.Write("a.txt", old);
    // The old last line has no end, so a "\r\n" goes in before the new line as well as after it.
    AppendTextLine(disk, path, QStringLiteral("new"), MiB);
    EXPECT_EQ(TempFolder::Read(path), old + "\r\nnew\r\n");

    // Now the file already ends in "\r\n", so nothing is put in front and no blank line appears.
    AppendTextLine(disk, path, QStringLiteral("next"), MiB);
    EXPECT_EQ(TempFolder::Read(path), old + "\r\nnew\r\nnext\r\n");
}

TEST(TextFileTest, AppendCreatesAMissingFileAndKeepsPermissions)
{
    TempFolder folder;
    DiskFileStore disk;
    const QString created = folder.Path("new.txt");
    // A new file starts with the line itself, with no line end before it.
    AppendTextLine(disk, created, QStringLiteral("x"), MiB);
    EXPECT_EQ(TempFolder::Read(created), QByteArray("x\r\n"));

    const QString path = folder.Write("kept.txt", "a\r\n");
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    // Read back after setting, so the comparison uses what the file system really stored.
    const auto before = QFile::permissions(path);
    AppendTextLine(disk, path, QStringLiteral("b"), MiB);
    EXPECT_EQ(QFile::permissions(path), before);
    // The two files are new.txt and kept.txt; a third would be a leftover of the append.
    EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files).size(), 2) << "no temporary file left";
}

TEST(TextFileTest, FileLayerFailuresCarryTheirNumbers)
{
    TempFolder folder;
    DiskFileStore disk;
    // A missing file in an existing folder and a missing folder on the way have different numbers.
    EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(folder.Path("missing.txt"), MiB); }), ErrorNumber::FileNotFound);
    EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(folder.Path("no/such/folder.txt"), MiB); }), ErrorNumber::PathNotFound);
    // Appending creates a missing file, as shown above, but not a missing folder.
    EXPECT_EQ(ErrorNumberOf([&] { AppendTextLine(disk, folder.Path("no/such/folder.txt"), {}, MiB); }),
              ErrorNumber::PathNotFound);
    // An empty name gives the folder itself, which exists but cannot be read as a file.
    EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(folder.Path(""), MiB); }), ErrorNumber::PathFileAccess);
}

TEST(FileExistsTest, TrueOnlyForAReadableFile)
{
    TempFolder folder;
    // An empty file counts as existing.
    EXPECT_TRUE(FileExists(folder.Write("a.txt", "")));
    EXPECT_FALSE(FileExists(folder.Path("missing.txt")));
    EXPECT_FALSE(FileExists(folder.Path("")));  // the folder itself
    EXPECT_FALSE(FileExists(QString()));
}

TEST(DirectoryPartTest, UpToAndIncludingTheLastSeparator)
{
    // The separator stays, so the folder part and the file name join back into the full path.
    EXPECT_EQ(DirectoryPart(u"/home/user/react.txt"_qs), u"/home/user/"_qs);
    EXPECT_EQ(DirectoryPart(u"C:\\DATA\\REACT.TXT"_qs), u"C:\\DATA\\"_qs);
    EXPECT_EQ(DirectoryPart(u"ソース/a.txt"_qs), u"ソース/"_qs);  // ソ's trail byte is no separator in text
    // A bare name has no folder part: the result is empty, not "./".
    EXPECT_EQ(DirectoryPart(u"react.txt"_qs), QString());
    EXPECT_EQ(DirectoryPart(u"/"_qs), u"/"_qs);
}

}  // namespace
