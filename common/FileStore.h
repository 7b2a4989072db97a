#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// A file being written piece by piece: it replaces the file at its path only on Commit, so that
// a failure on the way (or no Commit at all) leaves the old file whole. Finish does all of it but
// the replacement, so that several outputs of one command are replaced only once all are whole.
// Failures throw AppError with the file-layer number.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    virtual void Write(QByteArrayView bytes) = 0;
    virtual void Finish() {}
    virtual void Commit() = 0;
};

// The files the program reads and writes whole: the last state and the placement marker, the
// help and reaction files, the compound data file's registrations, and every output (result
// files, pages as PDF, figures, solvarin-calc's tables). An interface, so that tests can make a
// read or a write fail with any error number where file permissions stop nothing. Failures
// throw AppError with the file layer's number and, where it knows it, its FileFault.
class FileStore {
public:
    virtual ~FileStore() = default;

    // The whole file. Anything but a regular file, and a file longer than maxBytes, throws
    // FileNotFound (NotRegular, PastBound), as a missing one does (Missing).
    virtual QByteArray Read(const QString& path, qint64 maxBytes) const = 0;

    // The file can be opened for reading.
    virtual bool Exists(const QString& path) const = 0;

    // Replaces the file atomically: a failure leaves the old file whole (or none) and throws
    // AppError with the file-layer number (70 permission, 76 missing folder, 61 disk full…).
    virtual void Replace(const QString& path, const QByteArray& bytes) = 0;

    // The same replacement for an output written as it is made. By default the pieces are held
    // and handed to Replace on Commit; the disk's files stream them into a temporary file.
    virtual std::unique_ptr<OutputFile> Open(const QString& path);
};

class DiskFileStore : public FileStore {
public:
    QByteArray Read(const QString& path, qint64 maxBytes) const override;
    bool Exists(const QString& path) const override;
    void Replace(const QString& path, const QByteArray& bytes) override;
    std::unique_ptr<OutputFile> Open(const QString& path) override;
};

// A read for the files whose absence is no failure (the last state, the marker, the help file,
// a reaction file being opened): there is none (no file, or none such a reader can use: no
// regular file, or one past its bound) told apart from one that is there but cannot be read.
enum class ReadState { Read, Missing, Unreadable };
struct FileContents {
    ReadState State = ReadState::Missing;
    QByteArray Bytes;
};
FileContents ReadIfThere(const FileStore& files, const QString& path, qint64 maxBytes);

// Replaces the file, false when that failed: for the last state and the placement marker, whose
// failures the user is not troubled with.
bool ReplaceQuietly(FileStore& files, const QString& path, const QByteArray& bytes);

// Adds one line to the end of the file (created when missing) through files. The old bytes are
// kept as they are, a CR LF is added first if the last line lacks one, and the file is replaced
// atomically. The old file is read with the bound maxBytes, and a result past it is refused (75),
// since the file's reader could not read it back. Text CP932 cannot hold throws InvalidArgument
// and writes nothing; the file layer's failures throw AppError with their numbers.
void AppendTextLine(FileStore& files, const QString& path, const QString& line, qint64 maxBytes);
