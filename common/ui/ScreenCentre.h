#pragma once

#include "common/ui/WindowManagerHints.h"  // FrameMargins

#include <QSize>

class QWidget;

// Moves a window so that a frame of the outer size stands in the middle of the window's screen
// (the primary screen before the window has one).
void CentreOnScreen(QWidget* window, QSize outer);
