#pragma once

#include "common/DisplayFont.h"
#include "common/ui/TwipsGeometry.h"

#include <QFont>

// The panel's Japanese proportional Gothic face: the display font, so that the captions keep
// the widths the places were made for.
inline QFont PanelFont(double points, bool bold = false)
{
    return DisplayFont(points, bold);
}
