#pragma once

#include <QByteArray>

// A temporary file's name that an interrupting signal (SIGINT, SIGTERM, SIGHUP) removes before
// the process ends as the signal would end it: Ctrl+C in a long run with --out, or a window
// closed with its session, then leaves no half-written file behind. Held while the name exists;
// a signal the process ignores stays ignored.
class PendingRemoval {
public:
    PendingRemoval() = default;
    ~PendingRemoval() { Release(); }
    PendingRemoval(const PendingRemoval&) = delete;
    PendingRemoval& operator=(const PendingRemoval&) = delete;

    // The file now stands at name (at most one name at a time).
    void Hold(const QByteArray& name);

    // The name is gone (renamed or removed): a signal no longer touches it.
    void Release();

private:
    int slot_ = -1;
};
