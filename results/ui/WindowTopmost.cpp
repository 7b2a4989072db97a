#include "WindowTopmost.h"

#include "WindowManagerHints.h"

#include <QWidget>

void SetWindowTopmost(QWidget* window, bool topmost)
{
    if (window == nullptr)
        return;
    SetStaysOnTop(window, topmost);
    window->show();
}
