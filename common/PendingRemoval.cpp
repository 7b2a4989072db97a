#include "common/PendingRemoval.h"

#include <array>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

// Fixed storage: the handler may only read memory that no allocation moves. A program writes a
// handful of files at once; a name past the slots or PATH_MAX goes without the removal.
struct Slot {
    std::atomic<bool> Claimed{false};  // owned by one PendingRemoval
    std::atomic<bool> Ready{false};    // Name is whole and the file may be there
    char Name[PATH_MAX];
};
std::array<Slot, 16> pendingNames;

constexpr std::array<int, 3> Interrupting{SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, Interrupting.size()> previous{};
std::atomic<bool> installed{false};

extern "C" void removePendingFiles(int signal)
{
    for (Slot& slot : pendingNames) {
        if (slot.Ready.load())
            ::unlink(slot.Name);
    }
    // Ended as the signal would have ended it: the previous disposition, then the signal again.
    for (size_t k = 0; k < Interrupting.size(); ++k) {
        if (Interrupting[k] == signal)
            ::sigaction(signal, &previous[k], nullptr);
    }
    ::raise(signal);
}

void installOnce()
{
    if (installed.exchange(true))
        return;
    for (size_t k = 0; k < Interrupting.size(); ++k) {
        struct sigaction current {};
        ::sigaction(Interrupting[k], nullptr, &current);
        previous[k] = current;
        // nohup's ignored SIGHUP, or a shell's ignored SIGINT for a background job, stays so.
        if (current.sa_handler == SIG_IGN)
            continue;
        struct sigaction action {};
        action.sa_handler = removePendingFiles;
        sigemptyset(&action.sa_mask);
        for (int other : Interrupting)
            sigaddset(&action.sa_mask, other);
        ::sigaction(Interrupting[k], &action, nullptr);
    }
}

}  // namespace

void PendingRemoval::Hold(const QByteArray& name)
{
    Release();
    if (name.size() >= PATH_MAX)
        return;
    installOnce();
    for (size_t k = 0; k < pendingNames.size(); ++k) {
        if (pendingNames[k].Claimed.exchange(true))
            continue;
        std::memcpy(pendingNames[k].Name, name.constData(), size_t(name.size()) + 1);
        pendingNames[k].Ready.store(true);
        slot_ = int(k);
        return;
    }
}

void PendingRemoval::Release()
{
    if (slot_ < 0)
        return;
    pendingNames[size_t(slot_)].Ready.store(false);
    pendingNames[size_t(slot_)].Claimed.store(false);
    slot_ = -1;
}
