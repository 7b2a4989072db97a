/*
 * Builds a graph's two-entry menu and routes the right button and two keyboard shortcuts to the
 * caller's popup function, leaving the actions themselves unconnected.
 */
#include "results/ui/FigureMenu.h"

#include <QAction>
#include <QMenu>
#include <QShortcut>
#include <QWidget>

FigureMenu AddFigureMenu(QWidget* window, QWidget* area, const std::function<void(QPoint)>& popup)
{
    FigureMenu menu;
    menu.Menu = new QMenu(window);
    menu.CopyFigure = menu.Menu->addAction(QStringLiteral("図をｺﾋﾟｰ"));
    menu.CopyFigure->setObjectName(QStringLiteral("CopyFigureItem"));
    menu.SaveFigure = menu.Menu->addAction(QStringLiteral("図を保存..."));
    menu.SaveFigure->setObjectName(QStringLiteral("SaveFigureItem"));
    // Without this policy the area would not emit customContextMenuRequested.
    area->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(area, &QWidget::customContextMenuRequested, window, popup);
    for (const QKeySequence& keys : {QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)}) {
        auto* shortcut = new QShortcut(keys, window);
        shortcut->setContext(Qt::WindowShortcut);
        // Captures popup by value, since the reference parameter may be gone when the key is
        // pressed.
        QObject::connect(shortcut, &QShortcut::activated, window, [area, popup] { popup(area->rect().center()); });
    }
    return menu;
}
