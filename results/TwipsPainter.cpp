/*
 * Converts twips to whole device pixels and draws through a borrowed QPainter, which must stay
 * active for as long as this object is used. The constructor fixes the scale from the device's
 * logical resolution. Positions then pass through ToDevice, and the line setters store their value
 * and rebuild the pen in applyPen, so they can be called in any order.
 */
#include "results/TwipsPainter.h"

#include "common/DisplayFont.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Far beyond any page or screen, near enough that the raster engine never meets a coordinate
// it cannot hold: a degenerate picture then draws off the surface instead of failing.
constexpr double DeviceLimit = 1e6;

double devicePixel(double value)
{
    // NaN would pass through the clamp unchanged, so it is caught first.
    if (std::isnan(value))
        return 0;
    return std::round(std::clamp(value, -DeviceLimit, DeviceLimit));
}

}  // namespace

TwipsPainter::TwipsPainter(QPainter& painter) : painter_(painter), color_(painter.pen().color())
{
    const QPaintDevice* device = painter.device();
    // The axes are scaled separately, since a device may differ in its two resolutions. At 96 dpi
    // one twip is 96/1440 pixel, so 100 twips come to 6.67 and are drawn at pixel 7.
    pixelsPerTwipX_ = TwipsToPixels(1, device ? device->logicalDpiX() : 96);
    pixelsPerTwipY_ = TwipsToPixels(1, device ? device->logicalDpiY() : 96);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    applyPen();
}

QPointF TwipsPainter::ToDevice(QPointF twips) const
{
    return {devicePixel(twips.x() * pixelsPerTwipX_), devicePixel(twips.y() * pixelsPerTwipY_)};
}

void TwipsPainter::SetFont(const QString& family, double points)
{
    SetFont(FontOfFamily(family, points));
}

void TwipsPainter::SetFont(const QFont& font)
{
    painter_.setFont(font);
}

void TwipsPainter::SetColor(const QColor& color)
{
    color_ = color;
    applyPen();
}

void TwipsPainter::SetLineWidth(double pixels)
{
    lineWidth_ = pixels;
    applyPen();
}

void TwipsPainter::SetScalingLines(bool scaling)
{
    scaling_ = scaling;
    applyPen();
}

void TwipsPainter::SetDashed(bool dashed)
{
    dashed_ = dashed;
    applyPen();
}

void TwipsPainter::applyPen()
{
    // The pen is built anew from the stored fields, replacing whatever pen the painter had. A
    // cosmetic pen keeps its width under any transformation, so scaling lines need it switched
    // off. Without a brush, rectangles are drawn as outlines.
    QPen pen(color_);
    if (dashed_)
        pen.setStyle(Qt::DashLine);
    pen.setWidthF(lineWidth_);
    pen.setCosmetic(!scaling_);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.setPen(pen);
    painter_.setBrush(Qt::NoBrush);
}

void TwipsPainter::Line(QPointF from, QPointF to)
{
    painter_.drawLine(ToDevice(from), ToDevice(to));
}

void TwipsPainter::Rectangle(QPointF corner, QPointF oppositeCorner)
{
    // Normalising lets the two corners come in either order.
    painter_.drawRect(QRectF(ToDevice(corner), ToDevice(oppositeCorner)).normalized());
}

void TwipsPainter::Polyline(const QPolygonF& points)
{
    QPolygonF device;
    device.reserve(points.size());
    for (const QPointF& p : points)
        device.append(ToDevice(p));
    painter_.drawPolyline(device);
}

void TwipsPainter::Text(QPointF topLeft, const QString& text)
{
    const QPointF at = ToDevice(topLeft);
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    // drawText takes the baseline, so the font's ascent is added to get from the top of the line
    // box down to it. The metrics are taken for the painter's own device, because they depend on
    // its resolution.
    painter_.drawText(QPointF(at.x(), at.y() + metrics.ascent()), text);
}

QRectF TwipsPainter::TextBox(QPointF topLeft, const QString& text) const
{
    const QPointF at = ToDevice(topLeft);
    const QFontMetricsF metrics(painter_.font(), painter_.device());
    qsizetype blanks = 0;
    while (blanks < text.size() && text[blanks] == u' ')
        ++blanks;
    // Empty text and text of nothing but spaces leave no ink, so the box is a null rectangle.
    if (blanks == text.size())
        return {};
    const double left = at.x() + metrics.horizontalAdvance(text.left(blanks));
    const double right = at.x() + metrics.horizontalAdvance(text);
    // The tight rectangle is measured from the baseline, with negative values above it, so adding
    // the baseline gives device positions. Only its vertical extent is used; across, the advance
    // widths count, trailing blanks included.
    const QRectF ink = metrics.tightBoundingRect(text.mid(blanks));
    const double baseline = at.y() + metrics.ascent();
    return {QPointF(left / pixelsPerTwipX_, (baseline + ink.top()) / pixelsPerTwipY_),
            QPointF(right / pixelsPerTwipX_, (baseline + ink.bottom()) / pixelsPerTwipY_)};
}
