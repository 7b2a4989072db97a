#pragma once

#include "common/ErrorNumber.h"
#include "common/OutputFiles.h"

#include <QByteArray>
#include <QMap>
#include <QString>

// Output files held in memory, whose writes fail with a chosen error number on request: the
// tests run as root, where file permissions stop nothing.
class MemoryOutputFiles : public OutputFiles {
public:
    QMap<QString, QByteArray> Files;
    int FailWith = 0;  // the error number of every write, 0 for none
    int Writes = 0;

    bool Exists(const QString& path) const override { return Files.contains(path); }

    void Replace(const QString& path, const QByteArray& bytes) override
    {
        ++Writes;
        if (FailWith != 0)
            throw AppError(FailWith, "injected write failure");
        Files[path] = bytes;
    }
};
