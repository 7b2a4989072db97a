/*
 * Checks that SetWindowTopmost sets and clears the stays-on-top hint on the widget and on its
 * native window alike, that a visible window keeps its native window and place meanwhile, and that
 * a hidden one gets shown.
 */
#include "results/ui/WindowTopmost.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace {

bool staysOnTop(QWidget& w)
{
    // windowHandle() is null until the widget has a native window, so it is tested first; such a
    // widget counts as not on top.
    return w.windowHandle() && (w.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
}

// A visible window must keep its native window: re-creating it would hide it and lose its
// place.
TEST(WindowTopmostTest, RaisesAVisibleWindowInPlace)
{
    QWidget window;
    window.setGeometry(120, 80, 200, 100);
    window.show();
    const WId native = window.winId();
    const QRect geometry = window.geometry();

    SetWindowTopmost(&window, true);
    EXPECT_TRUE(staysOnTop(window));
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.winId(), native);
    EXPECT_EQ(window.geometry(), geometry);
    EXPECT_TRUE(window.isVisible());

    window.hide();
    window.show();
    EXPECT_TRUE(staysOnTop(window)) << "the hint survives hiding and showing";

    SetWindowTopmost(&window, false);
    EXPECT_FALSE(staysOnTop(window));
    EXPECT_FALSE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window.winId(), native);
}

TEST(WindowTopmostTest, ShowsAHiddenWindowEitherWay)
{
    // Clearing the hint must show the window too.
    for (bool topmost : {true, false}) {
        QWidget window;
        SetWindowTopmost(&window, topmost);
        EXPECT_TRUE(window.isVisible()) << topmost;
        EXPECT_EQ(staysOnTop(window), topmost);
    }
}

}  // namespace
