#include "common/FileAccess.h"

#include "common/ErrorNumber.h"

#include "OddFolder.h"
#include "TempFiles.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>


namespace {

// Inside a folder whose name Qt cannot show, its paths open by their names relative to it; every
// other path stays as it is.
TEST(LocalFileNameTest, MapsOnlyPathsOfAFolderWhoseNameDidNotSurvive)
{
    {
        const OddFolder odd;
        const WorkingFolder inside(odd.Path());
        const QString shown = QDir::currentPath();
        ASSERT_TRUE(shown.contains(QChar::ReplacementCharacter));
        EXPECT_EQ(LocalFileName(shown + QStringLiteral("/Kendrova.ini")), QStringLiteral("Kendrova.ini"));
        EXPECT_EQ(LocalFileName(shown + QStringLiteral("/sub/R.TXT")), QStringLiteral("sub/R.TXT"));
        EXPECT_EQ(LocalFileName(shown + u'/'), QStringLiteral("."));
        EXPECT_EQ(LocalFileName(QStringLiteral("/tmp/a.txt")), QStringLiteral("/tmp/a.txt"));
        EXPECT_EQ(LocalFileName(QStringLiteral("R.TXT")), QStringLiteral("R.TXT"));

        ReplaceFileBytes(shown + QStringLiteral("/R.TXT"), "x");
        EXPECT_EQ(ReadFileBytes(shown + QStringLiteral("/R.TXT"), 1), "x");
        EXPECT_TRUE(FileExists(shown + QStringLiteral("/R.TXT")));
        EXPECT_TRUE(QFile::exists(QStringLiteral("R.TXT"))) << "written into the folder itself";
    }
    {
        TempFolder plain;  // a name Qt shows as it is
        const WorkingFolder inside(QFile::encodeName(plain.Path("")));
        const QString path = QDir::currentPath() + QStringLiteral("/Kendrova.ini");
        EXPECT_EQ(LocalFileName(path), path);
    }
}

// An output written piece by piece replaces the file only when it is whole: until Commit the
// old file is there as it was, and a write given up on leaves nothing behind.
TEST(FileReplacementTest, TheOldFileStaysUntilCommitAndAfterAnAbandonedWrite)
{
    const TempFolder folder;
    const QString path = folder.Write("table.tsv", "old\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    const QStringList before = QDir(folder.Path(".")).entryList(QDir::Files);
    {
        FileReplacement abandoned(path);
        abandoned.Write("first piece\n");
        EXPECT_EQ(TempFolder::Read(path), "old\n");
    }
    EXPECT_EQ(TempFolder::Read(path), "old\n");
    EXPECT_EQ(QDir(folder.Path(".")).entryList(QDir::Files), before) << "the temporary file is gone";

    FileReplacement file(path);
    for (int k = 0; k < 1000; ++k)
        file.Write(QByteArray::number(k) + '\n');
    EXPECT_EQ(TempFolder::Read(path), "old\n");
    file.Commit();
    const QByteArray written = TempFolder::Read(path);
    EXPECT_TRUE(written.startsWith("0\n1\n2\n") && written.endsWith("998\n999\n"));
    EXPECT_EQ(written.count('\n'), 1000);
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
        << "the old file's permissions";
    EXPECT_EQ(QDir(folder.Path(".")).entryList(QDir::Files), before);
}

TEST(FileReplacementTest, RefusesWhatNoFileCanReplace)
{
    const TempFolder folder;
    EXPECT_THROW(FileReplacement(folder.Path("missing/table.tsv")), AppError);
    EXPECT_THROW(FileReplacement(QStringLiteral("/dev/null")), AppError) << "a device is never renamed over";
}

}  // namespace
