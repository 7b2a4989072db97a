#include "shell/SingleCopy.h"

#include "TempFiles.h"

#include <QDir>
#include <QFile>
#include <QSysInfo>

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

TEST(SingleCopyLockTest, SecondCopyIsRefusedWhileTheFirstRuns)
{
    TempFolder runtime;
    SingleCopyLock first(runtime.Path(""));
    ASSERT_TRUE(first.TryAcquire());
    SingleCopyLock second(runtime.Path(""));
    EXPECT_FALSE(second.TryAcquire());
}

TEST(SingleCopyLockTest, LockOfACopyThatDiedIsTakenOver)
{
    // A copy killed with SIGKILL leaves its lock file behind, naming a process that is gone.
    // The id of a child that has ended and been reaped: no process has it (QProcess forgets a
    // finished child's id, so the child is forked here).
    TempFolder runtime;
    const pid_t deadPid = ::fork();
    ASSERT_NE(deadPid, -1);
    if (deadPid == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(deadPid, &status, 0), deadPid);
    ASSERT_TRUE(::kill(deadPid, 0) == -1 && errno == ESRCH) << "process " << deadPid << " is still there";
    {
        SingleCopyLock writer(runtime.Path(""));
        ASSERT_TRUE(writer.TryAcquire());
    }
    // What QLockFile writes: the process id, the application name, the host name.
    QFile stale(runtime.Path("solvarin.lock"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray::number(deadPid) + "\nsolvarin\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    stale.close();

    SingleCopyLock next(runtime.Path(""));
    EXPECT_TRUE(next.TryAcquire()) << "a stale lock must never block the next start";
}

TEST(SingleCopyLockTest, OneLockWhateverTheWorkingFolder)
{
    // A copy started from another working folder must meet the same lock.
    const QString before = QDir::currentPath();
    const QString fromHere = SingleCopyLock().Path();
    TempFolder elsewhere;
    QDir::setCurrent(elsewhere.Path(""));
    const QString fromElsewhere = SingleCopyLock().Path();
    QDir::setCurrent(before);
    EXPECT_EQ(fromHere, fromElsewhere);
    EXPECT_TRUE(QDir::isAbsolutePath(fromHere));
}

}  // namespace
