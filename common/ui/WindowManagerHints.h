#pragma once

#include <QMargins>
#include <QPoint>

class QWidget;

// What a top-level window asks of the X11 window manager: the buttons of its frame, its task
// bar entry and whether it stays above other programs' windows. Qt writes Motif hints from the
// window flags, which most window managers follow; openbox reads less: it takes maximise away
// from a window whose minimum and maximum sizes are equal (an ordinary window still shows the
// box, greyed and without effect), takes minimise away only by the window type (a toolbar or
// menu has none), and keeps the close box of every window with a title bar. Does nothing where
// the window system is not X11.
enum class WindowFrame {
    Main,       // minimise and close box (its size is fixed, so no maximise); in the task bar
    Results,    // close box; no task bar entry. An ordinary window, so that a click on the main
                // window brings that one in front of it: openbox keeps a toolbar above the other
                // windows of its program, and so shows a minimise box here.
    TitleOnly,  // title bar alone (registration, search, printer choice, about); a toolbar to
                // the window manager; no task bar entry
    Splash,     // no frame at all; no task bar entry
};

// Asks for the frame before every map of the window (the window manager reads the window's
// type and states when it maps it, and drops the states when the window is hidden).
void SetWindowFrame(QWidget* window, WindowFrame frame);

// Places a top-level window by its frame's top-left corner (pixels). Qt knows no frame of a
// window before the window manager has framed it, and the manager then puts the frame a pixel
// or two beside the place asked for (over the edge of the screen, or of what the window was to
// leave free): such a window is moved to the place again once the manager has taken it on.
void MoveFrame(QWidget* window, QPoint frameTopLeft);

// The frame the window manager has put around a top-level window, as the manager tells it
// (Qt's own account may still be empty some time after the window was framed); none before
// the window was first on the screen. Where the window system is not X11, Qt's account.
QMargins FrameMargins(const QWidget* window);

// Raises a top-level window above the windows of other programs or releases it. A window on
// show is asked about through the window manager (an _NET_WM_STATE message): changing Qt's
// window flags of a mapped window has Qt write its window type and Motif hints again, which
// undoes the frame, and may hide the window and show it anew. A hidden window gets the state
// at its next map. The widget's flags record the hint either way. Where the window system is
// not X11, the hint goes to the native window's flags.
void SetStaysOnTop(QWidget* window, bool topmost);

// Takes a top-level window out of the minimised (or maximised) state the window manager left it
// in: a window on show is mapped again at once, a hidden one at its next show. A window
// minimised through its frame stays iconic at a plain show(), and a side window, off the task
// bar, then has no way back for the user.
void RestoreNormalState(QWidget* window);

// RestoreNormalState, then show.
void ShowInNormalState(QWidget* window);
