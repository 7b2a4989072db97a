#include "shell/TerminationSignals.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QList>
#include <QTimer>

#include <csignal>

#include <gtest/gtest.h>

namespace {

// Each signal that ends a session reaches the event loop as a Qt signal, the process going on.
TEST(TerminationSignalsTest, EachSignalReachesTheEventLoopInsteadOfEndingTheProcess)
{
    TerminationSignals termination;
    ASSERT_TRUE(termination.Installed());
    QList<int> received;
    QObject::connect(&termination, &TerminationSignals::Received, [&](int number) { received << number; });

    for (int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::raise(number);
        QElapsedTimer clock;
        clock.start();
        while (!received.contains(number) && clock.elapsed() < 2000) {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
    }
    EXPECT_EQ(received, (QList<int>{SIGTERM, SIGINT, SIGHUP}));
}

}  // namespace
