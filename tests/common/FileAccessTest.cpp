#include "common/FileAccess.h"

#include "OddFolder.h"
#include "SpecialFiles.h"
#include "TempFiles.h"
#include "common/ErrorNumber.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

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

// Both ways the new contents wait: without a name (O_TMPFILE), and named beside the file. Each
// replaces only on Commit, leaves nothing behind when given up, and after Finish has the new file
// whole but the old one still in place.
class ReplacementKindTest : public testing::TestWithParam<FileReplacement::Temporary> {
protected:
    QStringList files() const { return QDir(folder.Path(".")).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    TempFolder folder;
};

TEST_P(ReplacementKindTest, ReplacesOnlyOnCommitAndLeavesNothingBehind)
{
    const QString path = folder.Write("table.tsv", "old\n");
    {
        FileReplacement file(path, GetParam());
        if (file.Kind() != GetParam())
            GTEST_SKIP() << "the test folder's file system makes no file without a name";
        file.Write("given up\n");
        // Only the named temporary shows in the folder while it is written.
        EXPECT_EQ(files().size(), GetParam() == FileReplacement::Temporary::Named ? 2 : 1);
    }
    EXPECT_EQ(files(), QStringList{"table.tsv"});
    {
        FileReplacement file(path, GetParam());
        file.Write("finished, not committed\n");
        file.Finish();
        EXPECT_EQ(TempFolder::Read(path), "old\n");
        EXPECT_EQ(files().size(), 2) << "the new file under its temporary name";
    }
    EXPECT_EQ(files(), QStringList{"table.tsv"});
    EXPECT_EQ(TempFolder::Read(path), "old\n");

    FileReplacement file(path, GetParam());
    file.Write("new\n");
    file.Finish();
    file.Commit();
    EXPECT_EQ(TempFolder::Read(path), "new\n");
    EXPECT_EQ(files(), QStringList{"table.tsv"});
}

// SIGINT, SIGTERM and SIGHUP while a named temporary is there remove it, and the process still
// ends by the signal. A child process takes the signal.
TEST_P(ReplacementKindTest, AnInterruptionLeavesTheOldFileAndNothingElse)
{
    const QString path = folder.Write("table.tsv", "old\n");
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                FileReplacement file(path, GetParam());
                file.Write(QByteArray(1 << 20, 'x'));
                ::raise(signal);
            } catch (...) {
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "signal " << signal;
        EXPECT_EQ(files(), QStringList{"table.tsv"}) << "signal " << signal;
        EXPECT_EQ(TempFolder::Read(path), "old\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplacementKindTest,
                         testing::Values(FileReplacement::Temporary::Unnamed, FileReplacement::Temporary::Named),
                         [](const testing::TestParamInfo<FileReplacement::Temporary>& kind) {
                             return kind.param == FileReplacement::Temporary::Named ? "named" : "unnamed";
                         });

// A write-protected file is refused as a shell's ">" refuses it, for a user who may not write it;
// the tests run as root, so a child process becomes an ordinary user to try.
TEST(FileReplacementTest, RefusesAFileTheUserMayNotWrite)
{
    const TempFolder folder;
    const QString path = folder.Write("table.tsv", "old\n");
    const QString writable = folder.Write("open.tsv", "old\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(writable, QFileDevice::Permissions(0x6666));
    QFile::setPermissions(folder.Path("."), QFileDevice::Permissions(0x7777));
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
            ::_exit(10);
        int result = 0;
        try {
            ReplaceFileBytes(path, "new\n");
            result = 11;
        } catch (const AppError& e) {
            result = e.number() == ErrorNumber::PermissionDenied ? 0 : 12;
        }
        try {
            ReplaceFileBytes(writable, "new\n");
        } catch (const AppError&) {
            result = 13;
        }
        ::_exit(result);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "10: no ordinary user, 11: written, 12: another error, 13: the open file refused";
    EXPECT_EQ(TempFolder::Read(path), "old\n");
    EXPECT_EQ(TempFolder::Read(writable), "new\n");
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
