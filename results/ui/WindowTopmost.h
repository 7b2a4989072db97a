#pragma once

class QWidget;

// Raises a top-level window above the windows of other programs (topmost) or releases it, and
// shows it without moving or resizing it. The window stays mapped throughout: a window on show
// is asked about through the window manager, never by changing its window flags.
void SetWindowTopmost(QWidget* window, bool topmost);
