#pragma once

#include <QLockFile>
#include <QString>

// "Solvarinは既に起動しています。": the answer to a second start.
inline const QString AlreadyRunningMessage = QStringLiteral("Solvarinは既に起動しています。");

// The lock that lets one copy of the program run per user, whatever folder it was started in.
// It lies in the user's runtime folder and holds the owner's process id: a copy that crashed
// or was killed leaves a lock that the next start recognises as stale and takes over.
class SingleCopyLock {
public:
    // folder: where the lock lies; by default the user's runtime folder.
    explicit SingleCopyLock(const QString& folder = DefaultFolder());

    // True when this copy now holds the lock; false when another running copy holds it.
    bool TryAcquire();

    QString Path() const { return path_; }

    static QString DefaultFolder();

private:
    QString path_;
    QLockFile lock_;
};
