// Every reader of the working folder's files meets what may stand at its path instead of a
// regular file, and must come back at once with the outcome of a missing file. ctest's timeout
// is the clock: a reader that blocks on a pipe or reads /dev/zero for ever fails by it.

#include "SpecialFiles.h"

#include "AppErrors.h"
#include "CaseName.h"
#include "MemoryFileStore.h"
#include "TempFiles.h"
#include "calc/CompoundFile.h"
#include "common/ErrorNumber.h"
#include "common/FileStore.h"
#include "shell/HelpFile.h"
#include "shell/PlacementMarker.h"
#include "shell/Settings.h"
#include "shell/StateFile.h"

#include <functional>
#include <string>
#include <sys/stat.h>
#include <tuple>

#include <gtest/gtest.h>

namespace {

struct Reader {
    const char* name;
    qint64 bound;
    // Reads the file at path and checks the outcome. A folder is a file that is there but
    // cannot be read, every other kind is no file at all.
    std::function<void(const QString& path, SpecialFile kind)> passedOver;
};
PRINT_CASE_AS_NAME(Reader)

const QString base = QStringLiteral("/base/");

QByteArray stateFileOf(const Settings& settings)
{
    MemoryFileStore memory;
    WriteStateFile(memory, QStringLiteral("state"), settings);
    return memory.Files[QStringLiteral("state")];
}

const Reader readers[] = {
    {"stateFile", MaxStateFileBytes,
     [](const QString& path, SpecialFile) {
         DiskFileStore disk;
         Settings read = InitialSettings(base);
         ReadStateFile(disk, path, read);
         EXPECT_EQ(stateFileOf(read), stateFileOf(InitialSettings(base))) << "the defaults stand";
     }},
    {"placementMarker", MaxMarkerFileBytes,
     [](const QString& path, SpecialFile) {
         DiskFileStore disk;
         EXPECT_TRUE(CheckPlacementMarker(disk, path)) << "no usable mark: the windows are centred";
     }},
    {"helpFile", MaxHelpFileBytes,
     [](const QString& path, SpecialFile kind) {
         DiskFileStore disk;
         EXPECT_EQ(ReadHelpFile(path, disk).State,
                   kind == SpecialFile::Folder ? HelpFileState::Unreadable : HelpFileState::Missing);
     }},
    {"compoundFile", CompoundFile::MaxFileBytes,
     [](const QString& path, SpecialFile kind) {
         const CompoundFile compounds(path);
         const int expected = kind == SpecialFile::Folder ? ErrorNumber::PathFileAccess : ErrorNumber::FileNotFound;
         EXPECT_EQ(ErrorNumberOf([&] { compounds.ScanCompoundFile(); }), expected);
         EXPECT_EQ(ErrorNumberOf([&] { compounds.FindCompound(QStringLiteral("CO2")); }), expected);
         EXPECT_EQ(FileExists(path), kind == SpecialFile::PastTheBound) << "a regular file, only too long";
     }},
};

class SpecialFileTest : public testing::TestWithParam<std::tuple<Reader, SpecialFile>> {};

TEST_P(SpecialFileTest, IsPassedOverAtOnce)
{
    const auto& [reader, kind] = GetParam();
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("file"));
    MakeSpecialFile(kind, path, reader.bound);
    reader.passedOver(path, kind);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Readers, SpecialFileTest,
                         testing::Combine(testing::ValuesIn(readers), testing::ValuesIn(AllSpecialFiles)),
                         [](const auto& row) {
                             return std::string(std::get<0>(row.param).name) + "_" +
                                    SpecialFileName(std::get<1>(row.param));
                         });
// clang-format on

// The writers never put a file of their own in the place of a pipe, a device or a folder: the
// user put it there, and through a link renaming over /dev/zero would even replace the device.
class SpecialFileWriteTest : public testing::TestWithParam<SpecialFile> {};

TEST_P(SpecialFileWriteTest, IsLeftAsItWas)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("Kendrova.ini"));
    MakeSpecialFile(GetParam(), path, MaxStateFileBytes);
    struct stat before {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &before), 0);

    DiskFileStore disk;
    EXPECT_FALSE(ReplaceQuietly(disk, path, "\"LimitPos=1\"\r\n"));
    WriteStateFile(disk, path, InitialSettings(base));
    AppendEnvironmentBlock(disk, path, InitialSettings(base));
    WritePlacementMark(disk, path, PlacementMark::NormalEnd);

    struct stat after {};
    ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    struct stat device {};
    ASSERT_EQ(::stat("/dev/zero", &device), 0);
    EXPECT_TRUE(S_ISCHR(device.st_mode));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Kinds, SpecialFileWriteTest,
                         testing::Values(SpecialFile::Pipe, SpecialFile::LinkToDevZero, SpecialFile::Folder,
                                         SpecialFile::Socket),
                         [](const auto& row) { return SpecialFileName(row.param); });
// clang-format on

// The bounds leave room for every file the program itself writes and for large hand-made ones.
TEST(FileBounds, AFileAtTheBoundIsRead)
{
    TempFolder folder;
    const QString path = folder.Path(QStringLiteral("Kendrova.env"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write("A\r\n"), 3);
        ASSERT_TRUE(file.resize(MaxMarkerFileBytes));
    }
    EXPECT_EQ(ReadFileBytes(path, MaxMarkerFileBytes).size(), MaxMarkerFileBytes);
    EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(path, MaxMarkerFileBytes - 1); }), ErrorNumber::FileNotFound);
}

}  // namespace
