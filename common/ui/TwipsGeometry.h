#pragma once

#include "common/Twips.h"

#include <QWidget>

// Places a control at its place in twips (1440 to the logical inch of its window's screen).
inline void PlaceInTwips(QWidget* control, const QRectF& twips)
{
    const QWidget* window = control->window();
    control->setGeometry(PixelRect(twips, window->logicalDpiX(), window->logicalDpiY()));
}

inline void PlaceInTwips(QWidget* control, double left, double top, double width, double height)
{
    PlaceInTwips(control, QRectF(left, top, width, height));
}

// Fixes a window's client area at its size in twips.
inline void FixSizeInTwips(QWidget* window, QSizeF twips)
{
    window->setFixedSize(PixelRect(QRectF(QPointF(0, 0), twips), window->logicalDpiX(), window->logicalDpiY()).size());
}

inline void FixSizeInTwips(QWidget* window, double width, double height)
{
    FixSizeInTwips(window, QSizeF(width, height));
}

// Where a control stands on the screen, in twips.
inline QRectF ScreenTwipsOf(const QWidget* control)
{
    const QWidget* window = control->window();
    return TwipsRect(QRectF(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())), window->logicalDpiX(),
                     window->logicalDpiY());
}
