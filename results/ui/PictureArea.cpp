/*
 * Keeps a picture in an off-screen image and shows it inside a frame. Drawing calls fit the image
 * to the widget, paint into it and ask for a repaint; paintEvent only copies the image to the
 * screen, so the picture survives being hidden or covered. Font, colour and line width are stored
 * and applied at the next shape, leaving what is already drawn unchanged. Mouse positions are
 * reported in the twips that drawing uses.
 */
#include "results/ui/PictureArea.h"

#include "common/DisplayFont.h"
#include "results/TwipsPainter.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double MetresPerInch = 0.0254;

}  // namespace

PictureArea::PictureArea(bool border, QWidget* parent)
    : QFrame(parent), fontFamily_(DisplayFontName), foreColor_(palette().color(QPalette::WindowText))
{
    if (border)
        setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // Without tracking, move events would arrive only while a button is held.
    setMouseTracking(true);
    // Tells Qt not to erase the background first, since paintEvent covers the contents with the
    // image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitImage();
}

// A hidden widget hears of its new size only when it is shown, and the run draws into the
// hidden window: every drawing call first fits the image to the current size.
void PictureArea::fitImage() const
{
    const qreal ratio = devicePixelRatioF();
    // A widget without any area still gets a one-pixel image, because a painter cannot work on a
    // null one.
    const QSize size = contentsRect().size().expandedTo(QSize(1, 1));
    if (!image_.isNull() && image_.size() == size * ratio)
        return;
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    // The image's own resolution is the widget's, so that twips and point sizes come out the
    // same on the image as on the screen.
    image.setDotsPerMeterX(int(std::lround(logicalDpiX() / MetresPerInch)));
    // At 96 dpi this is 96 / 0.0254 = 3779.5, stored as 3780 dots per metre.
    image.setDotsPerMeterY(int(std::lround(logicalDpiY() / MetresPerInch)));
    image.fill(palette().color(QPalette::Base));
    // The old picture is copied unscaled to the top left: a larger area gains blank margins, a
    // smaller one cuts the picture off.
    if (!image_.isNull()) {
        QPainter painter(&image);
        painter.drawImage(0, 0, image_);
    }
    image_ = image;
}

const QImage& PictureArea::Image() const
{
    fitImage();
    return image_;
}

void PictureArea::Clear()
{
    fitImage();
    image_.fill(palette().color(QPalette::Base));
    update();
}

void PictureArea::SetFont(const QString& family, double points)
{
    fontFamily_ = family;
    fontPoints_ = points;
}

void PictureArea::SetLineWidth(double pixels)
{
    lineWidth_ = pixels;
}

void PictureArea::SetForeColor(const QColor& color)
{
    foreColor_ = color;
}

void PictureArea::draw(const std::function<void(TwipsPainter&)>& paint)
{
    fitImage();
    QPainter painter(&image_);
    // Each call makes a new painter that knows nothing of earlier ones, so the stored settings are
    // applied every time.
    TwipsPainter twips(painter);
    twips.SetFont(fontFamily_, fontPoints_);
    twips.SetColor(foreColor_);
    twips.SetLineWidth(lineWidth_);
    paint(twips);
    painter.end();
    update();
}

void PictureArea::Line(QPointF from, QPointF to)
{
    draw([&](TwipsPainter& twips) { twips.Line(from, to); });
}

void PictureArea::Rectangle(QPointF corner, QPointF oppositeCorner)
{
    draw([&](TwipsPainter& twips) { twips.Rectangle(corner, oppositeCorner); });
}

void PictureArea::Text(QPointF topLeft, const QString& text)
{
    draw([&](TwipsPainter& twips) { twips.Text(topLeft, text); });
}

// Gives the caller the bare painter in image coordinates, without the stored font, colour and line
// width.
void PictureArea::Paint(const std::function<void(QPainter&)>& paint)
{
    fitImage();
    QPainter painter(&image_);
    paint(painter);
    painter.end();
    update();
}

QPointF PictureArea::TwipsAt(QPointF widgetPosition) const
{
    // Takes off the frame's width, the offset at which paintEvent places the image; a point on the
    // left or top border comes out negative.
    return TwipsPoint(widgetPosition - QPointF(contentsRect().topLeft()), logicalDpiX(), logicalDpiY());
}

void PictureArea::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    fitImage();
    QPainter painter(this);
    painter.drawImage(contentsRect().topLeft(), image_);
}

void PictureArea::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitImage();
}

// The base handler is not called, so the event stays accepted and does not travel on to the parent
// widget.
void PictureArea::mousePressEvent(QMouseEvent* event)
{
    emit MousePressed(event->button(), TwipsAt(event->position()));
}

void PictureArea::mouseMoveEvent(QMouseEvent* event)
{
    emit PointerMoved(TwipsAt(event->position()));
}
