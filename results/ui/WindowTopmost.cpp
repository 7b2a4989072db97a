#include "WindowTopmost.h"

#include <QWidget>
#include <QWindow>

void SetWindowTopmost(QWidget* window, bool topmost)
{
    if (window == nullptr)
        return;
    window->winId();  // the native window must exist to carry the hint
    // The widget's own record of its flags follows, so that the hint survives when the widget
    // passes its flags to the native window again.
    window->overrideWindowFlags(window->windowFlags().setFlag(Qt::WindowStaysOnTopHint, topmost));
    if (QWindow* handle = window->windowHandle())
        handle->setFlag(Qt::WindowStaysOnTopHint, topmost);
    window->show();
}
