#pragma once

#include <QPoint>

#include <functional>

class QAction;
class QMenu;
class QWidget;

// A graph's menu: "図をｺﾋﾟｰ" and "図を保存...", for the caller to connect.
struct FigureMenu {
    QMenu* Menu = nullptr;
    QAction* CopyFigure = nullptr;
    QAction* SaveFigure = nullptr;
};

// The menu of the graph in area, owned by window: popup is asked to open it at a place of the
// area (pixels) by the right button there, and from the keyboard (Shift+F10, the menu key) at
// the area's centre, whichever control of the window has the focus.
FigureMenu AddFigureMenu(QWidget* window, QWidget* area, const std::function<void(QPoint)>& popup);
