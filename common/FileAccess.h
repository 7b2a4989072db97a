#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The one way the program opens, reads and replaces files.
//
// Reading: only a regular file (after links are followed) is read, and only up to a bound its
// reader names; a pipe, a device, a socket or a folder at the path is refused before anything is
// read from it, and opening never blocks. A pipe named like a settings file would otherwise hang
// the start for ever, and a link to /dev/zero would fill the memory.
//
// Names: Qt holds file names as text decoded from UTF-8, so a folder whose name is other bytes
// (Shift_JIS, from an old archive) comes back with U+FFFD and names nothing. Every path here goes
// through LocalFileName, which opens a path inside the working folder by its name relative to
// that folder, a name that never went through text.

inline constexpr qint64 MiB = qint64(1) << 20;

// The path to open for path: path itself, except inside a working folder whose name did not
// survive the decoding, where it is the name relative to that folder ("." for the folder).
QString LocalFileName(const QString& path);

// The whole file. Throws AppError with the file-layer numbers: 53 when there is no file, or
// something other than a regular file, or a file of more than maxBytes (all of them are no file
// this reader can use); 76 when the folder is missing; 70 permission denied; 57 a read error.
QByteArray ReadFileBytes(const QString& path, qint64 maxBytes);

// Replaces the file's contents atomically, keeping its permissions; a link is followed and its
// target replaced. Something other than a regular file at the path is never written over
// (75). Failures throw AppError (76 missing folder, 70 permission, 61 disk full, 57 device).
void ReplaceFileBytes(const QString& path, const QByteArray& bytes);

// The same replacement written piece by piece, for an output too large to hold: the pieces go to
// a temporary file beside the file, which replaces it on Commit once every byte is on the disk.
// Destroyed without Commit (a failure on the way), it leaves the old file as it was. Failures
// throw AppError with the numbers of ReplaceFileBytes.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(QByteArrayView bytes);
    void Commit();

private:
    [[noreturn]] void fail(const char* what);

    QByteArray name_;       // the file replaced, links followed
    QByteArray temporary_;  // the new contents until Commit
    int fd_ = -1;           // open until Commit or a failure
};

// A regular file is there that can be opened for reading.
bool FileExists(const QString& path);

// Something other than a regular file (a folder, a pipe, a device, a socket) stands at the path.
bool IsSpecialFile(const QString& path);

// Whether two paths name one file, so that a command never writes over a file it reads: by
// device and inode when both are there (links and hard links lead to the same pair), else by
// their names with links, "." and ".." resolved as far as the folders exist.
bool SameFile(const QString& first, const QString& second);
