/*
 * Carries a signal's number as one byte from the handler through the socket pair to Received; the
 * pair is opened before the handlers go in and closed after they are out.
 */
#include "shell/TerminationSignals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int HandledSignals[] = {SIGTERM, SIGINT, SIGHUP};

int socketPair[2] = {-1, -1};  // [0] written by the handler, [1] read by the notifier

extern "C" void onTerminationSignal(int number)
{
    // The interrupted code may be about to read errno, which a failing write would change.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(socketPair[0], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, socketPair) != 0)
        return;
    notifier_ = new QSocketNotifier(socketPair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : HandledSignals)
        ::sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals()
{
    // No pair was made, so no handler was installed either.
    if (!notifier_)
        return;
    for (int number : HandledSignals)
        ::signal(number, SIG_DFL);
    ::close(socketPair[0]);
    ::close(socketPair[1]);
    socketPair[0] = socketPair[1] = -1;
}

void TerminationSignals::readSignal()
{
    // Reads until the non-blocking pair is empty: SIGTERM then SIGINT before one wake-up gives two
    // emissions, 15 and 2.
    unsigned char byte = 0;
    while (::read(socketPair[1], &byte, 1) == 1)
        emit Received(byte);
}
