/*
 * Works out where the results window goes, with ResultsState carrying its place from a close to
 * the next showing. RememberClosedPlace stores the position and marks the window closed;
 * PlaceForShowing later reads both and corrects the position through BringOntoScreen. Positions
 * are narrowed to float when stored.
 */
#include "results/ResultsPlacement.h"

namespace {

QPointF centred(QSizeF window, const QRectF& screen)
{
    return {screen.left() + (screen.width() - window.width()) / 2,
            screen.top() + (screen.height() - window.height()) / 2};
}

}  // namespace

QPointF BringOntoScreen(QPointF remembered, QSizeF window, const QRectF& screen)
{
    const QPointF centre = centred(window, screen);
    QPointF place = remembered;
    const double left = remembered.x() - screen.left();
    const double top = remembered.y() - screen.top();
    // A window 5000 wide stays at -5000 from the screen's left edge but is centred at -5001; the
    // vertical place is judged separately.
    if (left < -window.width() || left > screen.width())
        place.setX(centre.x());
    if (top < -window.height() || top > screen.height())
        place.setY(centre.y());
    return place;
}

std::optional<QPointF> PlaceForShowing(ResultsState& state, const QRectF& frame, const QRectF& screen, bool normalState)
{
    if (state.ResultsPlacement == Placement::Unplaced || (state.ResultsLeft < 0 && state.ResultsTop < 0)) {
        const QPointF centre = centred(frame.size(), screen);
        if (normalState) {
            state.ResultsLeft = float(centre.x());
            state.ResultsTop = float(centre.y());
        }
        // Outside the normal window state the centre is returned but not remembered.
        return centre;
    }
    if (normalState && state.ResultsPlacement == Placement::Closed) {
        const QPointF place = BringOntoScreen(QPointF(state.ResultsLeft, state.ResultsTop), frame.size(), screen);
        state.ResultsLeft = float(place.x());
        state.ResultsTop = float(place.y());
        return place;
    }
    // An open window, or a closed one shown outside the normal state, is not moved.
    return std::nullopt;
}

void RememberClosedPlace(ResultsState& state, QPointF framePosition, bool minimised)
{
    // A minimised window leaves the earlier remembered place standing.
    if (!minimised) {
        state.ResultsLeft = float(framePosition.x());
        state.ResultsTop = float(framePosition.y());
    }
    state.ResultsPlacement = Placement::Closed;
    state.ResultsShown = false;
}
