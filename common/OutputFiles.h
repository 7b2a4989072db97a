#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>

// A file being written piece by piece: it replaces the file at its path only on Commit, so that
// a failure on the way (or no Commit at all) leaves the old file whole. Failures throw AppError
// with the file-layer number.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    virtual void Write(QByteArrayView bytes) = 0;
    virtual void Commit() = 0;
};

// The files the program writes for the user (result files, printed pages as PDF): whether a
// file is there, and its whole replacement. An interface, so that tests can make a write fail
// with any error number where file permissions stop nothing.
class OutputFiles {
public:
    virtual ~OutputFiles() = default;

    // The file can be opened for reading.
    virtual bool Exists(const QString& path) const = 0;

    // Replaces the file atomically: a failure leaves the old file whole (or none) and throws
    // AppError with the file-layer number (70 permission, 76 missing folder, 61 disk full…).
    virtual void Replace(const QString& path, const QByteArray& bytes) = 0;

    // The same replacement for an output written as it is made. By default the pieces are held
    // and handed to Replace on Commit; the disk's files stream them into a temporary file.
    virtual std::unique_ptr<OutputFile> Open(const QString& path);
};

class DiskOutputFiles : public OutputFiles {
public:
    bool Exists(const QString& path) const override;
    void Replace(const QString& path, const QByteArray& bytes) override;
    std::unique_ptr<OutputFile> Open(const QString& path) override;
};

// Adds one line to the end of the file (created when missing) through files. The old bytes are
// kept as they are, a CR LF is added first if the last line lacks one, and the file is replaced
// atomically. The old file is read with the bound maxBytes, and a result past it is refused (75),
// since the file's reader could not read it back. Text CP932 cannot hold throws InvalidArgument
// and writes nothing; the file layer's failures throw AppError with their numbers.
void AppendTextLine(OutputFiles& files, const QString& path, const QString& line, qint64 maxBytes);
