#include "cli/FileProblems.h"

#include "common/ErrorNumber.h"
#include "common/FileAccess.h"

#include <QFileInfo>

namespace {

QString missingFolder(const QString& path)
{
    return QStringLiteral("the folder \"%1\" does not exist").arg(QFileInfo(path).path());
}

// The reasons a read and a write share.
QString commonReason(const QString& path, int number)
{
    switch (number) {
    case ErrorNumber::PathNotFound: return missingFolder(path);
    case ErrorNumber::PermissionDenied: return QStringLiteral("permission denied");
    case ErrorNumber::BadFileName: return QStringLiteral("the name is too long");
    case ErrorNumber::DeviceIO: return QStringLiteral("the device reported an input/output error");
    case ErrorNumber::PathFileAccess:
        return QFileInfo(path).isDir() ? QStringLiteral("is a folder, not a file")
                                       : QStringLiteral("is not a regular file");
    default: return QStringLiteral("the file layer's error %1").arg(number);
    }
}

}  // namespace

QString ReadFailureReason(const QString& path, int number, qint64 maxBytes)
{
    // The file layer counts a pipe, a device, a socket and an oversized file as no file at all.
    if (number == ErrorNumber::FileNotFound) {
        if (IsSpecialFile(path))
            return QStringLiteral("is not a regular file (a pipe, a device or a socket)");
        if (FileExists(path))
            return QStringLiteral("is larger than %1 MiB").arg(maxBytes / MiB);
        return QStringLiteral("no such file");
    }
    return commonReason(path, number);
}

QString WriteFailureReason(const QString& path, int number)
{
    if (number == ErrorNumber::DiskFull)
        return QStringLiteral("the disk is full (or the file size limit was reached)");
    return commonReason(path, number);
}
