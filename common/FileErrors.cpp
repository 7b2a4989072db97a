/*
 * Turns the errno of a failed file operation into the program's error number and throws it as an
 * AppError. ThrowFileError first asks the file system what stands at the name and whether its
 * folder exists; where that settles nothing, it falls back to the table in ErrorNumberFromErrno.
 * Its caller must save errno beforehand, since the stat and access calls made here overwrite it.
 */
#include "common/FileErrors.h"

#include "common/ErrorNumber.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

int ErrorNumberFromErrno(int error, bool reading)
{
    switch (error) {
    // A write would create the file, so ENOENT there can only mean that a folder on the way is
    // missing.
    case ENOENT: return reading ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound;
    case ENOTDIR: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return ErrorNumber::PermissionDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorNumber::DiskFull;
    case EIO: return ErrorNumber::DeviceIO;
    case ENAMETOOLONG: return ErrorNumber::BadFileName;
    default: return ErrorNumber::PathFileAccess;
    }
}

QByteArray FolderOf(const QByteArray& name)
{
    const qsizetype slash = name.lastIndexOf('/');
    // "a/b" gives "a", "/b" gives "/" and "b" gives ".".
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
}

bool IsFolder(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

[[noreturn]] void ThrowFileError(const QByteArray& name, bool reading, int savedErrno)
{
    int number;
    FileFault fault = FileFault::Unknown;
    if (reading && savedErrno == ENOENT) {
        // openRegularForReading says ENOENT also of a file that is no regular file.
        const bool there = ::access(name.constData(), F_OK) == 0;
        number = there || IsFolder(FolderOf(name)) ? ErrorNumber::FileNotFound : ErrorNumber::PathNotFound;
        fault = there ? FileFault::NotRegular : FileFault::Missing;
    } else if (!reading && !IsFolder(FolderOf(name))) {
        number = ErrorNumber::PathNotFound;
    } else if (IsFolder(name)) {
        number = ErrorNumber::PathFileAccess;
        fault = FileFault::Folder;
    } else {
        number = ErrorNumberFromErrno(savedErrno, reading);
    }
    throw AppError(number, fault, "file error");
}

bool ExistsAsSomethingElse(const QByteArray& name)
{
    struct stat status {};
    return ::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode);
}
