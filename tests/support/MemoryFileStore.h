#pragma once

#include "common/ErrorNumber.h"
#include "common/FileStore.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

// Files held in memory, whose reads and writes fail on request: the tests run as root, where
// file permissions stop nothing.
class MemoryFileStore : public FileStore {
public:
    QMap<QString, QByteArray> Files;
    QSet<QString> Unreadable;  // paths whose file is there but cannot be read
    int FailWith = 0;          // the error number of every write, 0 for none
    int Writes = 0;            // replacements tried, failed ones included

    QByteArray Read(const QString& path, qint64 maxBytes) const override
    {
        if (Unreadable.contains(path))
            throw AppError(ErrorNumber::PermissionDenied, "injected read failure");
        const auto file = Files.find(path);
        if (file == Files.end())
            throw AppError(ErrorNumber::FileNotFound, FileFault::Missing, "no such file");
        if (file->size() > maxBytes)
            throw AppError(ErrorNumber::FileNotFound, FileFault::PastBound, "file past its bound");
        return *file;
    }

    bool Exists(const QString& path) const override { return Files.contains(path) && !Unreadable.contains(path); }

    void Replace(const QString& path, const QByteArray& bytes) override
    {
        ++Writes;
        if (FailWith != 0)
            throw AppError(FailWith, "injected write failure");
        Files[path] = bytes;
    }
};
