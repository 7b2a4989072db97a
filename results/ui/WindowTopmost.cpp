/*
 * Sets a window's stay-on-top state, then shows it even if hidden; null is ignored.
 */
#include "results/ui/WindowTopmost.h"

#include "common/ui/WindowManagerHints.h"

#include <QWidget>

void SetWindowTopmost(QWidget* window, bool topmost)
{
    if (window == nullptr)
        return;
    SetStaysOnTop(window, topmost);
    window->show();
}
