#include "results/CompositionPlacement.h"

#include <algorithm>
#include <cmath>

QPointF CompositionPlace(const QRectF& resultsFrame, QSizeF compositionFrame, const QRectF& screen,
                         const QList<QRectF>& keepClear)
{
    const double width = compositionFrame.width();
    const double height = compositionFrame.height();
    const auto onScreenX = [&](double x) { return std::max(std::min(x, screen.right() - width), screen.left()); };
    const auto onScreenY = [&](double y) { return std::max(std::min(y, screen.bottom() - height), screen.top()); };

    double left = resultsFrame.right();
    if (left + width > screen.right())
        left = resultsFrame.left() - width;
    // Neither side has room: as far right as the screen lets it stand, over the results.
    if (left < screen.left())
        left = screen.right() - width;
    const QPointF beside(onScreenX(left), onScreenY(resultsFrame.top()));

    const auto covered = [&](QPointF at) {
        const QRectF window(at, compositionFrame);
        double area = 0;
        for (const QRectF& clear : keepClear) {
            const QRectF common = window.intersected(clear);
            area += common.width() * common.height();
        }
        return area;
    };
    double bestCovered = covered(beside);
    if (bestCovered == 0)
        return beside;

    // The best place has each edge against an edge of the screen, of the results or of an area to
    // keep clear, or stays in line with the place beside the results.
    QList<double> xs{beside.x(), resultsFrame.right(), resultsFrame.left() - width, screen.left(),
                     screen.right() - width};
    QList<double> ys{beside.y(), resultsFrame.bottom(), resultsFrame.top() - height, screen.top(),
                     screen.bottom() - height};
    for (const QRectF& area : keepClear) {
        xs << area.right() << area.left() - width;
        ys << area.bottom() << area.top() - height;
    }
    QPointF best = beside;
    double bestDistance = 0;
    for (const double x : xs) {
        for (const double y : ys) {
            const QPointF at(onScreenX(x), onScreenY(y));
            const double area = covered(at);
            const double distance = std::abs(at.x() - beside.x()) + std::abs(at.y() - beside.y());
            if (area < bestCovered || (area == bestCovered && distance < bestDistance)) {
                best = at;
                bestCovered = area;
                bestDistance = distance;
            }
        }
    }
    return best;
}
