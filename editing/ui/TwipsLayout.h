#pragma once

#include "DisplayFont.h"
#include "Twips.h"

#include <QFont>
#include <QWidget>

// Places a control at its place in twips (1440 to the logical inch of its window's screen).
inline void PlaceInTwips(QWidget* control, double left, double top, double width, double height)
{
    const QWidget* window = control->window();
    control->setGeometry(PixelRect(QRectF(left, top, width, height), window->logicalDpiX(), window->logicalDpiY()));
}

// The panel's Japanese proportional Gothic face: the display font, so that the captions keep
// the widths the places were made for.
inline QFont PanelFont(double points, bool bold = false)
{
    return DisplayFont(points, bold);
}
