#include "common/FileAccess.h"

#include "OddFolder.h"
#include "SpecialFiles.h"
#include "TempFiles.h"
#include "common/ErrorNumber.h"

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

// A read that finds no file it can use says which of the things one number stands for it found,
// so that no caller asks the disk again and races a file that changes meanwhile.
TEST(ReadFileBytesTest, SaysWhatItFoundWhereNoFileCanBeRead)
{
    constexpr qint64 Bound = 1024;
    const TempFolder folder;
    struct Case {
        SpecialFile kind;
        int number;
        FileFault fault;
    };
    for (const Case c : {Case{SpecialFile::Pipe, ErrorNumber::FileNotFound, FileFault::NotRegular},
                         Case{SpecialFile::LinkToDevZero, ErrorNumber::FileNotFound, FileFault::NotRegular},
                         Case{SpecialFile::Socket, ErrorNumber::FileNotFound, FileFault::NotRegular},
                         Case{SpecialFile::Folder, ErrorNumber::PathFileAccess, FileFault::Folder},
                         Case{SpecialFile::PastTheBound, ErrorNumber::FileNotFound, FileFault::PastBound}}) {
        const QString path = folder.Path(QString::fromStdString(SpecialFileName(c.kind)));
        MakeSpecialFile(c.kind, path, Bound);
        try {
            ReadFileBytes(path, Bound);
            ADD_FAILURE() << SpecialFileName(c.kind) << " was read";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), c.number) << SpecialFileName(c.kind);
            EXPECT_EQ(e.fault(), c.fault) << SpecialFileName(c.kind);
        }
    }
    try {
        ReadFileBytes(folder.Path("missing.dat"), Bound);
        ADD_FAILURE() << "a missing file was read";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrorNumber::FileNotFound);
        EXPECT_EQ(e.fault(), FileFault::Missing);
    }
}

// What stands where a file would be replaced is named too: a folder, or something else.
TEST(FileReplacementTest, SaysWhetherAFolderOrAnotherThingStandsAtThePath)
{
    const TempFolder folder;
    const QString inside = folder.Path("results");
    MakeSpecialFile(SpecialFile::Folder, inside, 0);
    for (const auto& [path, fault] :
         {std::pair{inside, FileFault::Folder}, std::pair{QStringLiteral("/dev/null"), FileFault::NotRegular}}) {
        try {
            FileReplacement replacement(path);
            ADD_FAILURE() << path.toStdString() << " was opened for replacement";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), ErrorNumber::PathFileAccess) << path.toStdString();
            EXPECT_EQ(e.fault(), fault) << path.toStdString();
        }
    }
}

}  // namespace
