#include "common/ui/MiniHelpWatcher.h"

#include "MiniHelpLog.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <memory>

#include <gtest/gtest.h>

namespace {

void sendMove(QWidget* widget, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A window with a bare face, a control that reports where the pointer is on it, one with an
// inner widget, and a label that explains nothing but follows the pointer.
class MiniHelpWatcherTest : public testing::Test {
protected:
    MiniHelpWatcherTest()
    {
        window.resize(300, 200);
        control = new QPushButton(QStringLiteral("OK"), &window);
        control->setGeometry(10, 10, 80, 30);
        auto* framed = new QWidget(&window);
        framed->setGeometry(10, 50, 120, 60);
        inner = new QWidget(framed);
        inner->setGeometry(5, 5, 40, 40);
        quiet = new QLabel(QStringLiteral("note"), &window);
        quiet->setGeometry(150, 10, 80, 20);
        // Qt drops a bare move at a widget that does not track the pointer; one that does (a
        // list's viewport, a tab bar) would pass it on to the window behind it.
        quiet->setMouseTracking(true);

        MiniHelpWatcher* watching = watcher();
        watching->WatchBare(&window, [](MiniHelpSink& sink, QPointF) { sink.ClearMiniHelp(); });
        watching->Watch(control, [](MiniHelpSink& sink, QPointF at) {
            sink.ShowControlHelp(QStringLiteral("control %1,%2").arg(at.x()).arg(at.y()));
        });
        watching->Watch(framed, [](MiniHelpSink& sink, QPointF) { sink.ShowMiniHelp(QStringLiteral("framed")); });
        watching->QuietTheRest();
    }

    QStringList callsFor(QWidget* widget, QPoint at = {3, 4})
    {
        line.Calls.clear();
        sendMove(widget, at);
        return line.Calls;
    }

    MiniHelpWatcher* watcher() { return MiniHelpWatcher::Of(&window, &line); }

    MiniHelpLog line;
    QWidget window;
    QPushButton* control = nullptr;
    QWidget* inner = nullptr;
    QLabel* quiet = nullptr;
};

// A move the control's rule answered used to travel on to the window behind it, whose bare
// rule then hid the line again.
TEST_F(MiniHelpWatcherTest, EachWidgetActsOnceAndTheQuietOnesLeaveTheLine)
{
    const struct {
        const char* name;
        QWidget* widget;
        QStringList calls;
    } rows[] = {
        {"control, with the pointer's place on it", control, {QStringLiteral("show:control 3,4")}},
        {"a widget inside a watched control", inner, {QStringLiteral("show:framed")}},
        {"the bare face", &window, {QStringLiteral("hide")}},
        {"a quiet label", quiet, {}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(callsFor(row.widget), row.calls) << row.name;
    EXPECT_TRUE(watcher()->IsWatched(inner));
    EXPECT_FALSE(watcher()->IsWatched(quiet));
}

TEST_F(MiniHelpWatcherTest, OneWatcherPerWindowAndTheLastSinkIsTheOneWritten)
{
    MiniHelpWatcher* first = MiniHelpWatcher::Of(&window, &line);
    MiniHelpLog other;
    EXPECT_EQ(MiniHelpWatcher::Of(&window, &other), first);
    EXPECT_TRUE(callsFor(control).isEmpty());
    EXPECT_EQ(other.Calls, QStringList{QStringLiteral("show:control 3,4")});

    first->SetSink(nullptr);
    sendMove(control, {1, 1});
    EXPECT_EQ(other.Calls.size(), 1) << "no sink, no effect";
}

TEST_F(MiniHelpWatcherTest, AControlThatIsGoneIsForgotten)
{
    MiniHelpWatcher* watching = watcher();
    auto* late = new QPushButton(&window);
    watching->Watch(late, [](MiniHelpSink& sink, QPointF) { sink.ShowMiniHelp(QStringLiteral("late")); });
    EXPECT_EQ(callsFor(late), QStringList{QStringLiteral("show:late")});
    delete late;
    EXPECT_FALSE(watching->IsWatched(late));
    EXPECT_EQ(callsFor(control), QStringList{QStringLiteral("show:control 3,4")});
}

// Only the window's own widgets: a dialog it owns has its own watcher and table.
TEST(MiniHelpWatcherOwnWidgets, TheWidgetsOfOwnedWindowsAreNotTheWindowsOwn)
{
    QWidget window;
    auto* child = new QLabel(&window);
    auto* owned = new QWidget(&window, Qt::Dialog);
    auto* ownedChild = new QLabel(owned);
    const QList<QWidget*> own = MiniHelpWatcher::OwnWidgets(&window);
    EXPECT_TRUE(own.contains(child));
    EXPECT_FALSE(own.contains(owned));
    EXPECT_FALSE(own.contains(ownedChild));
}

}  // namespace
