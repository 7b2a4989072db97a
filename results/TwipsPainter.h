#pragma once

#include "common/Twips.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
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

    // The display font, stretch included, when family is DisplayFontName.
    void SetFont(const QString& family, double points);
    void SetFont(const QFont& font);
    void SetColor(const QColor& color);
    // Line width in device pixels, whatever the painter's transformation, unless the lines are
    // set to scale with it.
    void SetLineWidth(double pixels);
    void SetScalingLines(bool scaling);
    // Dashed lines, for curves told apart by more than their colour.
    void SetDashed(bool dashed);

    void Line(QPointF from, QPointF to);
    void Rectangle(QPointF corner, QPointF oppositeCorner);
    void Polyline(const QPolygonF& points);
    void Text(QPointF topLeft, const QString& text);

    // The box, in twips, that Text() covers with the current font: across, the pen's travel
    // from the first character after leading blanks (they hold no ink) to the end of the text;
    // down, the ink from the highest to the lowest glyph, since the line box above and below
    // the ink is empty. What two texts must keep apart to be read as two.
    QRectF TextBox(QPointF topLeft, const QString& text) const;

private:
    void applyPen();

    QPainter& painter_;
    double pixelsPerTwipX_;
    double pixelsPerTwipY_;
    QColor color_;
    double lineWidth_ = 1;
    bool dashed_ = false;
    bool scaling_ = false;
};
