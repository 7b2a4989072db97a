#pragma once

#include <QByteArray>
#include <QString>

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
};

class DiskOutputFiles : public OutputFiles {
public:
    bool Exists(const QString& path) const override;
    void Replace(const QString& path, const QByteArray& bytes) override;
};
