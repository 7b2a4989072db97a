/*
 * Checks how a start reads the one-letter marker file to decide on centring, and what it leaves in
 * that file. The table cases run CheckPlacementMarker on a store in memory and compare the answer,
 * the bytes and the write count. A missing folder and the minimised exit are tried on real files.
 * The two functions under test meet only in the file: WritePlacementMark leaves a mark, and the
 * next CheckPlacementMarker reads it and puts B back when it answers true.
 */
#include "shell/PlacementMarker.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "TempFiles.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

#include <gtest/gtest.h>

namespace {

const QString env = QStringLiteral("/base/Kendrova.env");

struct MarkerCase {
    const char* name;
    std::optional<QByteArray> file;  // nullopt: no file
    bool centre;
};
PRINT_CASE_AS_NAME(MarkerCase)

class CheckPlacementMarkerTest : public testing::TestWithParam<MarkerCase> {};

TEST_P(CheckPlacementMarkerTest, CentresUnlessTheFirstItemIsB)
{
    const MarkerCase& c = GetParam();
    MemoryFileStore files;
    // For nullopt the map gets no entry, which stands for a missing file; an empty array is a file
    // of no bytes.
    if (c.file)
        files.Files[env] = *c.file;

    EXPECT_EQ(CheckPlacementMarker(files, env), c.centre);
    if (c.centre) {
        EXPECT_EQ(files.Files.value(env), "B\r\n") << "rewritten, so that the next start keeps the places";
        // The second check reads the B that the first one wrote.
        EXPECT_FALSE(CheckPlacementMarker(files, env));
    } else {
        EXPECT_EQ(files.Writes, 0);
        // An accepted marker stays as it is, so "b\r\n" is not turned into "B\r\n". c.file holds a
        // value here, as the one nullopt case has centre true.
        EXPECT_EQ(files.Files.value(env), *c.file);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckPlacementMarkerTest,
    testing::Values(MarkerCase{"normalEnd", "B\r\n", false}, MarkerCase{"lowerCase", "b\r\n", false},
                    MarkerCase{"withoutLineEnd", "B", false}, MarkerCase{"quoted", "\"B\"\r\n", false},
                    MarkerCase{"blanksAround", "  B  \r\n", false},
                    MarkerCase{"blankLinesFirst", "\r\n\r\nB\r\n", false},
                    MarkerCase{"furtherItemsIgnored", "B,A\r\nA\r\n", false},
                    MarkerCase{"missing", std::nullopt, true}, MarkerCase{"minimisedEnd", "A\r\n", true},
                    MarkerCase{"emptyLine", "\r\n", true}, MarkerCase{"emptyFile", "", true},
                    MarkerCase{"twoLetters", "BB\r\n", true}, MarkerCase{"laterLineB", "A\r\nB\r\n", true},
                    MarkerCase{"fullWidthB", "\x82\x61\r\n", true},
                    MarkerCase{"binaryJunk", QByteArray("\0\xff\x81\"B", 5), true}),
    CaseName());
// clang-format on

TEST(CheckPlacementMarker, UnreadableMarkerCentresAndIsRewritten)
{
    MemoryFileStore files;
    files.Files[env] = "B\r\n";
    // The bytes say B, so the true answer can come only from the refused read.
    files.Unreadable.insert(env);
    EXPECT_TRUE(CheckPlacementMarker(files, env));
    EXPECT_EQ(files.Writes, 1);
}

// A marker that cannot be created is reported nowhere, and every later start centres.
TEST(CheckPlacementMarker, MarkerThatCannotBeWrittenCentresEveryStart)
{
    MemoryFileStore files;
    files.FailWith = ErrorNumber::PermissionDenied;
    EXPECT_TRUE(CheckPlacementMarker(files, env));
    EXPECT_TRUE(CheckPlacementMarker(files, env));
    EXPECT_FALSE(files.Files.contains(env));

    TempFolder folder;
    DiskFileStore disk;
    // The folder none is not created, so the write fails on a real disk too.
    const QString inMissingFolder = folder.Path(QStringLiteral("none/Kendrova.env"));
    EXPECT_TRUE(CheckPlacementMarker(disk, inMissingFolder));
    EXPECT_TRUE(CheckPlacementMarker(disk, inMissingFolder));
    EXPECT_FALSE(QFileInfo::exists(inMissingFolder));
}

// The exit with the main window minimised: only the next start centres.
TEST(PlacementMark, MinimisedEndCentresTheNextStartOnly)
{
    TempFolder folder;
    DiskFileStore disk;
    const QString path = folder.Write(QStringLiteral("Kendrova.env"), "B\r\n");
    WritePlacementMark(disk, path, PlacementMark::Minimised);
    EXPECT_EQ(TempFolder::Read(path), "A\r\n");
    EXPECT_TRUE(CheckPlacementMarker(disk, path));
    EXPECT_EQ(TempFolder::Read(path), "B\r\n");
    EXPECT_FALSE(CheckPlacementMarker(disk, path));
    // Hidden entries are listed too, so a temporary file left by either write would show.
    EXPECT_EQ(QDir(folder.Path(QString())).entryList(QDir::Files | QDir::Hidden), QStringList{"Kendrova.env"});
}

TEST(PlacementMark, FailedWriteLeavesTheOldMark)
{
    MemoryFileStore files;
    files.Files[env] = "B\r\n";
    files.FailWith = ErrorNumber::PermissionDenied;
    WritePlacementMark(files, env, PlacementMark::Minimised);
    EXPECT_EQ(files.Files[env], "B\r\n");
}

}  // namespace
