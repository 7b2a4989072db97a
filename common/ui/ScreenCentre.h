#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

// The frame the window manager draws around a window: what its frame geometry adds to its
// geometry. Known only once the window was on the screen.
QMargins FrameMargins(const QWidget* window);

// Moves a window so that a frame of the outer size stands in the middle of the window's screen
// (the primary screen before the window has one).
void CentreOnScreen(QWidget* window, QSize outer);
