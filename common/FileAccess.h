#pragma once

#include "common/PendingRemoval.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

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
// target replaced, also a link whose target is not there yet. Something other than a regular file
// at the path is never written over (75), nor a file the user may not write (70), as a shell's
// ">" would refuse it. Failures throw AppError (76 missing folder, 70 permission, 61 disk full,
// 57 device).
void ReplaceFileBytes(const QString& path, const QByteArray& bytes);

// The same replacement written piece by piece, for an output too large to hold. The pieces go to
// a new file in the file's folder, which replaces the file on Commit once every byte is on the
// disk. Destroyed before (a failure on the way), it leaves the old file as it was and no other.
//
// The new file has no name until Finish where the file system allows it (O_TMPFILE): even a
// killed process leaves nothing behind. Elsewhere it has a name from the start, removed on
// SIGINT, SIGTERM and SIGHUP. Failures throw AppError with the numbers of ReplaceFileBytes.
class FileReplacement {
public:
    enum class Temporary { Unnamed, Named };

    // preferred: Named takes the named temporary where the unnamed one would be possible, for
    // the tests of that path.
    explicit FileReplacement(const QString& path, Temporary preferred = Temporary::Unnamed);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void Write(QByteArrayView bytes);

    // Every byte on the disk and the new file under a temporary name beside the old one: all
    // that can fail but the rename. A command with several outputs finishes them all before it
    // commits any, so that a failed one replaces none.
    void Finish();

    // Finishes if need be, then puts the new file in the old one's place.
    void Commit();

    Temporary Kind() const { return kind_; }

private:
    void openNamed();
    [[noreturn]] void fail(const char* what);

    QByteArray name_;       // the file replaced, links followed
    QByteArray temporary_;  // the new file's name: from the start, or from Finish
    int fd_ = -1;           // open until Finish or a failure
    Temporary kind_ = Temporary::Unnamed;
    PendingRemoval pending_;  // temporary_, while it is there
};

// A regular file is there that can be opened for reading.
bool FileExists(const QString& path);

// Something other than a regular file (a folder, a pipe, a device, a socket) stands at the path.
bool IsSpecialFile(const QString& path);

// Whether two paths name one file, so that a command never writes over a file it reads: by
// device and inode when both are there (links and hard links lead to the same pair), else by
// their names with links, "." and ".." resolved as far as the folders exist.
bool SameFile(const QString& first, const QString& second);

// A file as the file system knows it, whatever names lead to it.
struct FileIdentity {
    quint64 Device = 0;
    quint64 Inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// The regular file at path (links followed), or behind an open descriptor (standard input and
// output); nullopt for nothing there and for pipes, terminals and devices.
std::optional<FileIdentity> IdentityOf(const QString& path);
std::optional<FileIdentity> IdentityOfDescriptor(int fd);
