#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

#include <cmath>

// The one conversion between twips (1440 to the logical inch) and the pixels of a device with
// the given logical resolution, or typographic points.

inline double TwipsToPixels(double twips, double dpi)
{
    return twips * dpi / 1440;
}

inline double PixelsToTwips(double pixels, double dpi)
{
    return pixels * 1440 / dpi;
}

// Twenty twips to the point, whatever the device.
inline double TwipsToPoints(double twips)
{
    return twips / 20;
}

// A size in twips as pixels, unrounded: a device may want it rounded up, to whole pixels that
// hold all of it.
inline QSizeF PixelSizeF(QSizeF twips, double dpiX, double dpiY)
{
    return {TwipsToPixels(twips.width(), dpiX), TwipsToPixels(twips.height(), dpiY)};
}

// A rectangle in whole pixels whose edges are the rounded edges of the twips rectangle, so
// that controls that meet in twips meet in pixels.
inline QRect PixelRect(const QRectF& twips, double dpiX, double dpiY)
{
    const auto px = [](double t, double dpi) { return int(std::lround(TwipsToPixels(t, dpi))); };
    const int left = px(twips.left(), dpiX);
    const int top = px(twips.top(), dpiY);
    return QRect(left, top, px(twips.right(), dpiX) - left, px(twips.bottom(), dpiY) - top);
}

inline QPoint PixelPoint(QPointF twips, double dpiX, double dpiY)
{
    return {int(std::lround(TwipsToPixels(twips.x(), dpiX))), int(std::lround(TwipsToPixels(twips.y(), dpiY)))};
}

inline QPointF TwipsPoint(QPointF pixels, double dpiX, double dpiY)
{
    return {PixelsToTwips(pixels.x(), dpiX), PixelsToTwips(pixels.y(), dpiY)};
}

inline QRectF TwipsRect(const QRectF& pixels, double dpiX, double dpiY)
{
    return {TwipsPoint(pixels.topLeft(), dpiX, dpiY),
            QSizeF(PixelsToTwips(pixels.width(), dpiX), PixelsToTwips(pixels.height(), dpiY))};
}
