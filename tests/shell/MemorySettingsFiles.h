#pragma once

#include "shell/SettingsFileStore.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QString>

// Files held in memory, with reads and writes that fail on request: the tests run as root,
// where file permissions stop nothing.
class MemorySettingsFiles : public SettingsFileStore {
public:
    QMap<QString, QByteArray> Files;
    QSet<QString> Unreadable;  // paths whose file is there but cannot be read
    bool FailWrites = false;   // every replacement fails, leaving the files as they were
    int WriteAttempts = 0;

    Contents ReadBytes(const QString& path, qint64 maxBytes) const override
    {
        if (Unreadable.contains(path))
            return {ReadState::Unreadable, {}};
        const auto file = Files.find(path);
        if (file == Files.end() || file->size() > maxBytes)
            return {ReadState::Missing, {}};
        return {ReadState::Read, *file};
    }

    bool ReplaceBytes(const QString& path, const QByteArray& bytes) override
    {
        ++WriteAttempts;
        if (FailWrites)
            return false;
        Files[path] = bytes;
        return true;
    }
};
