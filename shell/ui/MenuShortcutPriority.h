#pragma once

#include <QObject>

class QKeyEvent;
class QMainWindow;

// Gives the shortcuts of a main window's menus precedence over the window's focused control, as
// menus have on the desktops the program's users come from. Qt first offers a key to the focus
// widget (ShortcutOverride), and a line edit claims Ctrl+X as cut and Ctrl+A as select all, so
// the exit question and the Save As dialog never came while a text box had the focus, which it
// nearly always has. The text boxes keep cut, copy and paste on Shift+Del, Ctrl+Ins and
// Shift+Ins and in their context menus.
//
// Watches the whole application, since some of the window's controls are made after it (the
// compound list panel's); it acts only on keys sent to the window's own widgets, so dialogs,
// popups and the other windows keep their keys.
class MenuShortcutPriority : public QObject {
public:
    explicit MenuShortcutPriority(QMainWindow* window);
    ~MenuShortcutPriority() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // True when the key is the shortcut of an item of the window's menus, enabled or not.
    bool isMenuKey(const QKeyEvent& key) const;

    QMainWindow* window_;
};
