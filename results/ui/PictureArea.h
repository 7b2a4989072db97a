#pragma once

#include <QColor>
#include <QFrame>
#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>

class QPainter;
class TwipsPainter;

// A drawing area that keeps what is drawn on it until it is cleared: the drawing goes into an
// image, and the widget only shows that image, so rows written one by one stay and a covered
// window repaints itself. Drawing calls take twips from the top-left corner inside the border.
class PictureArea : public QFrame {
    Q_OBJECT

public:
    explicit PictureArea(bool border, QWidget* parent = nullptr);

    // Fills the area with its background colour.
    void Clear();

    // The settings of later drawing calls, kept like a pen: font, line width in pixels, colour.
    void SetFont(const QString& family, double points);
    void SetLineWidth(double pixels);
    void SetForeColor(const QColor& color);
    QColor ForeColor() const { return foreColor_; }

    void Line(QPointF from, QPointF to);
    void Rectangle(QPointF corner, QPointF oppositeCorner);
    void Text(QPointF topLeft, const QString& text);

    // Runs a painting function on the kept image: twips (0, 0) at the painter's origin.
    void Paint(const std::function<void(QPainter&)>& paint);

    // The kept drawing, as large as the area inside the border.
    const QImage& Image() const;

    // Twips from the drawing origin, for a point in widget coordinates.
    QPointF TwipsAt(QPointF widgetPosition) const;

signals:
    void MousePressed(Qt::MouseButton button, QPointF twips);
    void PointerMoved(QPointF twips);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void fitImage() const;
    void draw(const std::function<void(TwipsPainter&)>& paint);

    mutable QImage image_;  // follows the widget's size, also when asked while hidden
    QString fontFamily_;
    double fontPoints_ = 9;
    double lineWidth_ = 1;
    QColor foreColor_;
};
