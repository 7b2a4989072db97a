#include "shell/ui/MenuShortcutPriority.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

bool HasShortcut(const QList<QAction*>& actions, const QKeySequence& pressed)
{
    for (const QAction* action : actions) {
        if (action->shortcuts().contains(pressed))
            return true;
        if (const QMenu* submenu = action->menu(); submenu && HasShortcut(submenu->actions(), pressed))
            return true;
    }
    return false;
}

}  // namespace

MenuShortcutPriority::MenuShortcutPriority(QMainWindow* window) : window_(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

MenuShortcutPriority::~MenuShortcutPriority()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool MenuShortcutPriority::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::ShortcutOverride && type != QEvent::KeyPress) || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != window_ || !isMenuKey(*static_cast<QKeyEvent*>(event)))
        return QObject::eventFilter(watched, event);
    // The override declined, Qt goes on to the window's shortcuts. When the menu item is disabled
    // the key comes back as a key press: it is dropped, so the same key never edits a box or
    // jumps to a block of the compound list instead.
    if (type == QEvent::ShortcutOverride)
        event->ignore();
    else
        event->accept();
    return true;
}

bool MenuShortcutPriority::isMenuKey(const QKeyEvent& key) const
{
    // The keypad and the keyboard group are not part of a menu's shortcut.
    const Qt::KeyboardModifiers modifiers =
        key.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key.key())));
    return HasShortcut(window_->menuBar()->actions(), pressed);
}
