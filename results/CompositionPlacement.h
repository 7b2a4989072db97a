#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the composition window goes when it is opened. Beside the results window (right of it
// where the screen has room, else left of it, its top level with the results window's) unless
// that covers one of keepClear (the main window's 計算開始 and 終了 buttons, the results window's number
// table); then the nearest place that covers none of them, or where the screen has no such
// place, the one that covers the least of them (by area). Always on the screen, as far as the
// window fits on it. Twips: frames (outer sizes) of the windows, screen coordinates.
QPointF CompositionPlace(const QRectF& resultsFrame, QSizeF compositionFrame, const QRectF& screen,
                         const QList<QRectF>& keepClear = {});
