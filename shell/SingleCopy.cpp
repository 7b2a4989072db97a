#include "shell/SingleCopy.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

SingleCopyLock::SingleCopyLock(const QString& folder)
    : path_(QDir(folder).filePath(QStringLiteral("solvarin.lock"))), lock_(path_)
{
    // Only a dead owner makes a lock stale, never its age: a copy may run for weeks.
    lock_.setStaleLockTime(0);
}

bool SingleCopyLock::TryAcquire()
{
    QDir().mkpath(QFileInfo(path_).absolutePath());
    return lock_.tryLock(0);
}

QString SingleCopyLock::DefaultFolder()
{
    // XDG_RUNTIME_DIR: private to the user and emptied at log-out. Without one, Qt falls back
    // to a folder of the user's own in the temporary folder.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}
