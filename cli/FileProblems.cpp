/*
 * Words a file error for the user from the number and the fault the exception carries. The read
 * and write functions each settle the numbers that need their own wording and pass the rest to
 * commonReason.
 */
#include "cli/FileProblems.h"

#include "common/ErrorNumber.h"
#include "common/FileAccess.h"

#include <QFileInfo>

namespace {

// The reasons a read and a write share.
QString commonReason(const QString& path, int number, FileFault fault)
{
    switch (number) {
    case ErrorNumber::PathNotFound:
        // Names the folder part alone: "out/a.tsv" gives "out", and a bare file name gives ".".
        return QStringLiteral("the folder \"%1\" does not exist").arg(QFileInfo(path).path());
    case ErrorNumber::PermissionDenied: return QStringLiteral("permission denied");
    case ErrorNumber::BadFileName: return QStringLiteral("the name is too long");
    case ErrorNumber::DeviceIO: return QStringLiteral("the device reported an input/output error");
    case ErrorNumber::PathFileAccess:
        return fault == FileFault::Folder ? QStringLiteral("is a folder, not a file")
                                          : QStringLiteral("is not a regular file");
    // Keeps the number in the text, so an error without wording here can still be told apart.
    default: return QStringLiteral("the file layer's error %1").arg(number);
    }
}

}  // namespace

QString ReadFailureReason(const QString& path, const std::exception& error, qint64 maxBytes)
{
    const int number = ErrorNumberOf(error);
    // The file layer counts a pipe, a device, a socket and an oversized file as no file at all.
    if (number == ErrorNumber::FileNotFound) {
        // One number covers several cases, so the fault decides the wording; Missing and Unknown
        // leave the switch for the plain "no such file".
        switch (FileFaultOf(error)) {
        case FileFault::NotRegular: return QStringLiteral("is not a regular file (a pipe, a device or a socket)");
        // A bound of 64 * MiB reads as 64 here.
        case FileFault::PastBound: return QStringLiteral("is larger than %1 MiB").arg(maxBytes / MiB);
        case FileFault::Folder: return QStringLiteral("is a folder, not a file");
        case FileFault::Missing:
        case FileFault::Unknown: break;
        }
        return QStringLiteral("no such file");
    }
    return commonReason(path, number, FileFaultOf(error));
}

QString WriteFailureReason(const QString& path, const std::exception& error)
{
    const int number = ErrorNumberOf(error);
    // Handled here and not in commonReason because only a write gives it this wording.
    if (number == ErrorNumber::DiskFull)
        return QStringLiteral("the disk is full (or the file size limit was reached)");
    return commonReason(path, number, FileFaultOf(error));
}
