#pragma once

#include "Twips.h"

#include <QColor>
#include <QPointF>
#include <QPolygonF>
#include <QString>

class QPainter;

// Draws in twips on any QPainter: 1440 twips to the logical inch of the painter's device, the
// one conversion between the rules' coordinates and device pixels. Positions are rounded to
// whole device pixels so that lines stay crisp; texts stand with the top-left corner of their
// line box at the given position.
class TwipsPainter {
public:
    // Twips (0, 0) lie at the painter's origin.
    explicit TwipsPainter(QPainter& painter);

    QPointF ToDevice(QPointF twips) const;

    void SetFont(const QString& family, double points);
    void SetColor(const QColor& color);
    // Line width in device pixels, whatever the painter's transformation.
    void SetLineWidth(double pixels);

    void Line(QPointF from, QPointF to);
    void Rectangle(QPointF corner, QPointF oppositeCorner);
    void Polyline(const QPolygonF& points);
    void Text(QPointF topLeft, const QString& text);

private:
    void applyPen();

    QPainter& painter_;
    double pixelsPerTwipX_;
    double pixelsPerTwipY_;
    QColor color_;
    double lineWidth_ = 1;
};
