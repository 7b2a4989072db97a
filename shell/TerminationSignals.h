#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGINT and SIGHUP (kill, Ctrl+C, the end of a log-out) as a Qt signal on the
// user-interface thread, where the program can end in order. The handler itself only writes
// the signal's number to a socket pair, the one thing it may safely do; a QSocketNotifier reads
// it there. One instance at a time; it gives the signals back to their default on destruction.
class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool Installed() const { return notifier_ != nullptr; }

signals:
    void Received(int signalNumber);

private:
    void readSignal();

    QSocketNotifier* notifier_ = nullptr;
};
