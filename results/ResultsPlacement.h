#pragma once

#include "results/ResultsState.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

// Where the results window goes when it is shown and what it remembers when it is closed.
// Everything in twips: the window by its frame (position and outer size), the screen by the
// rectangle of the screen the window is on.

// A remembered position wholly off the screen goes back to the centre, axis by axis; a window
// only partly off the screen stays where it is.
QPointF BringOntoScreen(QPointF remembered, QSizeF window, const QRectF& screen);

// Showing the results: the place the window is moved to, or nothing when it keeps the place it
// has. Centres it when there is no remembered place (or both coordinates are negative) and
// remembers the centre in the normal window state; puts a closed window back at its
// remembered place, brought onto the screen. Leaves ResultsPlacement to the caller.
std::optional<QPointF> PlaceForShowing(ResultsState& state, const QRectF& frame, const QRectF& screen,
                                       bool normalState);

// Closing the results window: remembers its place unless it is minimised; the next showing
// puts it back there.
void RememberClosedPlace(ResultsState& state, QPointF framePosition, bool minimised);
