#pragma once

#include <QByteArray>
#include <QString>

#include "common/FileAccess.h"

// The file layer under the settings files (and other small files of the program): whole files
// read and replaced. An interface, so that tests can make reading or writing fail where file
// permissions stop nothing.
class SettingsFileStore {
public:
    enum class ReadState {
        Read,        // Bytes holds the file
        Missing,     // there is no such file, or none this reader can use: something other than
                     // a regular file, or a file past the reader's bound
        Unreadable,  // the file is there but cannot be read
    };
    struct Contents {
        ReadState State = ReadState::Missing;
        QByteArray Bytes;
    };

    virtual ~SettingsFileStore() = default;

    // maxBytes: the reader's bound; a longer file counts as missing.
    virtual Contents ReadBytes(const QString& path, qint64 maxBytes) const = 0;

    // Replaces the file's contents, creating it when missing. Atomic: false when the write
    // failed, and then the old file is as it was (or still missing).
    virtual bool ReplaceBytes(const QString& path, const QByteArray& bytes) = 0;
};

// The files on disk. Replacing writes a temporary file in the same folder and renames it over
// the old one only after a complete write.
class DiskSettingsFileStore : public SettingsFileStore {
public:
    Contents ReadBytes(const QString& path, qint64 maxBytes) const override;
    bool ReplaceBytes(const QString& path, const QByteArray& bytes) override;
};
