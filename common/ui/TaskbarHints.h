#pragma once

class QWidget;

// Keeps a top-level window out of the task bar and the pager (the EWMH states SKIP_TASKBAR and
// SKIP_PAGER). Call it before every show: a window manager drops the states when the window is
// hidden. Does nothing where the window system is not X11.
void KeepOffTaskbar(QWidget* window);
