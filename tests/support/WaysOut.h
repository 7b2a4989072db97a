#pragma once

#include <QAbstractButton>
#include <QTest>
#include <QWidget>

// The ways a user leaves a dialog without answering it: its Cancel button, Esc, and the window
// manager's close box.
enum class WayOut { CancelButton, Escape, CloseBox };
inline constexpr WayOut WaysOut[] = {WayOut::CancelButton, WayOut::Escape, WayOut::CloseBox};

inline const char* WayOutName(WayOut way)
{
    switch (way) {
    case WayOut::CancelButton: return "Cancel button";
    case WayOut::Escape: return "Esc";
    case WayOut::CloseBox: return "close box";
    }
    return "";
}

inline void Leave(QWidget* dialog, QAbstractButton* cancel, WayOut way)
{
    switch (way) {
    case WayOut::CancelButton: cancel->click(); break;
    case WayOut::Escape: QTest::keyClick(dialog, Qt::Key_Escape); break;
    case WayOut::CloseBox: dialog->close(); break;
    }
}
