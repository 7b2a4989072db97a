#pragma once

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QString>
#include <QWidget>

// A window's parts as a user finds them: controls and commands by their object names, the
// program's windows by their type. Null when there is none.

template <typename T>
T* PartOf(const QWidget& window, const QString& objectName = QString())
{
    return window.findChild<T*>(objectName);
}

inline QPushButton* ButtonOf(const QWidget& window, const QString& objectName)
{
    return PartOf<QPushButton>(window, objectName);
}

inline QAction* ActionOf(const QWidget& window, const QString& objectName)
{
    return PartOf<QAction>(window, objectName);
}

// A window of the program, owned or not: the one on show, else the first hidden one.
template <typename T>
T* WindowOf()
{
    T* hidden = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<T*>(widget)) {
            if (window->isVisible())
                return window;
            if (!hidden)
                hidden = window;
        }
    }
    return hidden;
}
