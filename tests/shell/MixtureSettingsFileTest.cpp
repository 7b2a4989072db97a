// The composition window's choices in their own file beside the last-state file.
#include "shell/MixtureSettingsFile.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "common/ShiftJis.h"

#include <gtest/gtest.h>

namespace {

// Just a key into the in-memory store; nothing is read from or written to this folder on disk.
const QString path = QStringLiteral("/work/Solvarin.ini");

MixtureViewChoices changed()
{
    // The flags are WholeMixture, Graphite, ShowAll and LogAxis, in that order. LogAxis is false
    // here because true is its default. The second name carries a comma, a digit and half-width
    // kana, which must survive the file unchanged.
    return {true, true, true, false, {QStringLiteral("CH4"), QStringLiteral("1,3-ﾌﾞﾀｼﾞｴﾝ"), QStringLiteral("C2H6")}};
}

TEST(MixtureSettingsFileTest, WhatIsWrittenReadsBackAsItWas)
{
    // Default choices are tried as well as changed ones, so both values of LogAxis and an empty
    // list of names make the round trip.
    for (const MixtureViewChoices& written : {MixtureViewChoices{}, changed()}) {
        MemoryFileStore files;
        WriteMixtureSettings(files, path, written);
        // Every flag the other way and a name, so that each must come from the file.
        MixtureViewChoices read{
            !written.WholeMixture, !written.Graphite, !written.ShowAll, !written.LogAxis, {QStringLiteral("old")}};
        ReadMixtureSettings(files, path, read);
        EXPECT_EQ(read, written);
    }
}

TEST(MixtureSettingsFileTest, OneQuotedItemPerLineInShiftJis)
{
    MemoryFileStore files;
    WriteMixtureSettings(files, path, changed());
    // A true flag is written as -1 and a false one as 0, and each excluded name gets a line of its
    // own, in list order. The name with kana is encoded separately because the surrounding
    // literals are plain ASCII.
    const QByteArray expected =
        "\"WholeMixture=-1\"\r\n\"Graphite=-1\"\r\n\"ShowAll=-1\"\r\n\"LogAxis=0\"\r\n"
        "\"Exclude=CH4\"\r\n\"Exclude=" +
        *ShiftJis::Encode(QStringLiteral("1,3-ﾌﾞﾀｼﾞｴﾝ")) + "\"\r\n\"Exclude=C2H6\"\r\n";
    EXPECT_EQ(files.Files.value(path), expected);
}

// A name the file cannot hold is left out rather than written so that it reads back as another.
TEST(MixtureSettingsFileTest, ANameTheFileCannotHoldIsLeftOut)
{
    MemoryFileStore files;
    MixtureViewChoices choices;
    // A quote would end the item early, a line break would split it, and the euro sign has no
    // Shift_JIS code. CO stands last to show that a name left out does not stop the ones after it.
    choices.Excluded = {QStringLiteral("a\"b"), QStringLiteral("line\nend"), QStringLiteral("€uro"),
                        QStringLiteral("CO")};
    WriteMixtureSettings(files, path, choices);
    MixtureViewChoices read;
    ReadMixtureSettings(files, path, read);
    EXPECT_EQ(read.Excluded, QStringList{QStringLiteral("CO")});
}

struct DamagedCase {
    const char* name;
    // A byte array and not a C string, so that a case can contain zero bytes.
    QByteArray bytes;
    MixtureViewChoices expected;  // read over the defaults
};
PRINT_CASE_AS_NAME(DamagedCase)

class DamagedMixtureSettingsTest : public testing::TestWithParam<DamagedCase> {};

// What cannot be used leaves its choice as it was; the rest of the file still counts.
TEST_P(DamagedMixtureSettingsTest, KeepsWhatCannotBeRead)
{
    MemoryFileStore files;
    // The bytes go straight into the store, past the writer, which would not produce most of these
    // forms.
    files.Files[path] = GetParam().bytes;
    MixtureViewChoices read;
    ReadMixtureSettings(files, path, read);
    EXPECT_EQ(read, GetParam().expected);
}

const MixtureViewChoices defaults;
// Gives the default choices with one flag, picked by member pointer, and the excluded names
// replaced. Passing a flag's default value, as namesOnceEachNoneEmpty does with LogAxis, changes
// the names alone.
MixtureViewChoices with(bool MixtureViewChoices::*flag, bool value, QStringList excluded = {})
{
    MixtureViewChoices c;
    c.*flag = value;
    c.Excluded = std::move(excluded);
    return c;
}

// The binary case gives its length because its first byte is zero and would otherwise end the
// array at once. In laterFlagWins the values 0, 1, 0 leave false, and the last line counts
// although no line end follows it. In cutShort the complete first line is kept and the broken
// second one is ignored.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedMixtureSettingsTest,
    testing::Values(DamagedCase{"empty", "", defaults},
                    DamagedCase{"binary", QByteArray("\x00\xff\xfe\x81\"\r\n\x01", 7), defaults},
                    DamagedCase{"noEquals", "\"WholeMixture\"\r\n\"Graphite -1\"\r\n", defaults},
                    DamagedCase{"unknownKey", "\"Mixture=-1\"\r\n\"Excluded=CH4\"\r\n", defaults},
                    DamagedCase{"notANumber", "\"Graphite=yes\"\r\n\"WholeMixture=-1\"\r\n",
                                with(&MixtureViewChoices::WholeMixture, true)},
                    DamagedCase{"unquotedAnyCaseAndBlanks", " graphite = -1 \r\nEXCLUDE =  CH4 \r\n",
                                with(&MixtureViewChoices::Graphite, true, {QStringLiteral("CH4")})},
                    DamagedCase{"laterFlagWins", "\"LogAxis=0\"\r\n\"LogAxis=1\"\r\n\"LogAxis=0\"",
                                with(&MixtureViewChoices::LogAxis, false)},
                    DamagedCase{"namesOnceEachNoneEmpty", "\"Exclude=CH4\"\r\n\"Exclude=\"\r\n\"Exclude=CH4\"\r\n",
                                with(&MixtureViewChoices::LogAxis, true, {QStringLiteral("CH4")})},
                    DamagedCase{"cutShort", "\"ShowAll=-1\"\r\n\"WholeMix", with(&MixtureViewChoices::ShowAll, true)}),
    CaseName());

TEST(MixtureSettingsFileTest, AMissingUnreadableOrHugeFileChangesNothing)
{
    MemoryFileStore files;
    // These differ from the defaults, so a reader that reset the choices on failure would be
    // noticed.
    const MixtureViewChoices before = changed();
    MixtureViewChoices read = before;
    ReadMixtureSettings(files, path, read);
    EXPECT_EQ(read, before) << "missing";
    files.Files[path] = "\"WholeMixture=0\"\r\n";
    files.Unreadable << path;
    ReadMixtureSettings(files, path, read);
    EXPECT_EQ(read, before) << "unreadable";
    files.Unreadable.clear();
    // The valid first line is 18 bytes long, so the file is 18 bytes over the limit. Reading just
    // its beginning would turn WholeMixture off, so the file has to be refused as a whole.
    files.Files[path] = "\"WholeMixture=0\"\r\n" + QByteArray(MaxMixtureSettingsBytes, ' ');
    ReadMixtureSettings(files, path, read);
    EXPECT_EQ(read, before) << "over the size read";
}

TEST(MixtureSettingsFileTest, AFailedWriteLeavesTheOldFile)
{
    MemoryFileStore files;
    WriteMixtureSettings(files, path, changed());
    const QByteArray old = files.Files.value(path);
    files.FailWith = ErrorNumber::PermissionDenied;
    // Default choices differ from what was stored, so a write that went through in spite of the
    // failure would change the bytes compared below.
    WriteMixtureSettings(files, path, {});
    EXPECT_EQ(files.Files.value(path), old);
}

}  // namespace
