#pragma once

class QWidget;

// Raises a top-level window above the windows of other programs (topmost) or releases it, and
// shows it without moving or resizing it. The hint goes to the native window: changing the
// widget's window flags instead would hide and re-create a window that is on show.
void SetWindowTopmost(QWidget* window, bool topmost);
