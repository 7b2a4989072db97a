/*
 * Lays out the splash window in twips as a plain value, then paints that value, so layout needs no
 * painter and painting decides no positions. The computing step derives the axes, both curves, the
 * crossing and most label places from one plot rectangle and the ΔG constants, so a change to one
 * of these carries through to the shapes built on it. The painting step scales each shape to the
 * device's logical resolution and draws from back to front, later shapes covering earlier ones.
 */
#include "shell/SplashPicture.h"

#include "calc/ResultSet.h"  // KcalPerKelvinToLnKp, for the motif's Kp
#include "common/DisplayFont.h"
#include "common/Twips.h"

#include <QFont>
#include <QLinearGradient>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <cmath>

namespace {

// The motif's temperature range, the program's Kelvin grid.
constexpr double FirstKelvin = 300;
constexpr double LastKelvin = 1100;
constexpr int CurveSteps = 80;  // one point every 10 K

// The raised dialog edge: two bevels of 15 twips, one pixel each on a common screen.
constexpr double BevelWidth = 15;

// Arrow heads, in twips. The length stays below AxisOverhang, so a head starts 30 twips beyond the
// plot and does not cover its corner.
constexpr double ArrowLength = 70;
constexpr double ArrowHalfWidth = 30;
constexpr double AxisOverhang = 100;  // how far the axes run past the plot, arrow included

// A point is 20 twips, so this is 150 twips high and fits the label boxes, the lowest of which is
// 160.
constexpr double LabelPoints = 7.5;

const QColor Navy(16, 40, 112);

// Not clamped to the range. 500 K gives 8 - 16 * 200 / 800 = 4 kcal, and 700 K gives 0.
double deltaGAt(double kelvin)
{
    return SplashDeltaG300 + (SplashDeltaG1100 - SplashDeltaG300) * (kelvin - FirstKelvin) / (LastKelvin - FirstKelvin);
}

// The conversion of A in A = B at equilibrium, as a fraction: Kp / (1 + Kp), written so that
// no exponent overflows.
double conversionAt(double kelvin)
{
    // The exponential is 1/Kp. At 700 K ΔG is 0, so the result is 1 / (1 + 1) = 0.5; a huge
    // exponential merely brings the result down to 0.
    return 1 / (1 + std::exp(deltaGAt(kelvin) * KcalPerKelvinToLnKp / kelvin));
}

QList<SplashFill> bevels(const QRectF& window)
{
    // Splits the frame between two rectangles into two L-shaped hexagons that meet along the
    // diagonals at the top right and bottom left corners, as light from the upper left would
    // divide it.
    const auto ring = [](const QRectF& outer, const QRectF& inner, const QColor& lit, const QColor& shaded) {
        const QPolygonF topLeft{outer.topLeft(), outer.topRight(),   inner.topRight(),
                                inner.topLeft(), inner.bottomLeft(), outer.bottomLeft()};
        const QPolygonF bottomRight{outer.topRight(),   outer.bottomRight(), outer.bottomLeft(),
                                    inner.bottomLeft(), inner.bottomRight(), inner.topRight()};
        return QList<SplashFill>{{topLeft, lit}, {bottomRight, shaded}};
    };
    const QRectF middle = window.adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    // This rectangle, 30 twips in from the window on each side, must equal the picture's Face, or
    // a gap or an overlap appears between edge and gradient.
    const QRectF inner = middle.adjusted(BevelWidth, BevelWidth, -BevelWidth, -BevelWidth);
    return ring(window, middle, QColor(224, 224, 224), QColor(64, 64, 64)) +
           ring(middle, inner, QColor(255, 255, 255), QColor(128, 128, 128));
}

SplashText label(const QString& text, const QRectF& box, Qt::Alignment alignment, const QColor& color)
{
    SplashText t;
    t.Text = text;
    t.Box = box;
    t.Alignment = alignment;
    t.Points = LabelPoints;
    t.Color = color;
    return t;
}

// The size is set again after the choice of font because a font made from a family name alone has
// only a default size.
QFont fontOf(const SplashText& text)
{
    QFont font = text.Family.isEmpty() ? DisplayFont(text.Points, text.Bold) : QFont(text.Family);
    font.setPointSizeF(text.Points);
    font.setBold(text.Bold);
    font.setItalic(text.Italic);
    return font;
}

// A cosmetic pen's width is in device pixels whatever the painter's transform, so lines do not
// thicken with resolution as the shapes grow. Flat caps end a line exactly at its end points.
QPen cosmeticPen(const QColor& color, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen pen(color, width, style, Qt::FlatCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    return pen;
}

}  // namespace

SplashPicture ComputeSplashPicture()
{
    SplashPicture p;
    p.Window = QRectF(0, 0, SplashWidth, SplashHeight);
    p.Edge = bevels(p.Window);
    p.Face = p.Window.adjusted(2 * BevelWidth, 2 * BevelWidth, -2 * BevelWidth, -2 * BevelWidth);
    p.FaceTop = QColor(252, 253, 255);
    p.FaceBottom = QColor(208, 224, 242);
    p.VersionBand = QRectF(0, SplashVersionTop, SplashWidth, SplashVersionHeight);

    // The motif stands in the upper left, above the version label.
    p.Plot = QRectF(QPointF(420, 300), QPointF(1560, 1170));
    const QRectF& plot = p.Plot;
    // 700 K, the middle of the range, lands at 420 + 0.5 * 1140 = 990.
    const auto xOf = [&](double kelvin) {
        return plot.left() + (kelvin - FirstKelvin) / (LastKelvin - FirstKelvin) * plot.width();
    };
    // Device y grows downwards, hence the subtraction. The plot's centre is 735 and half its
    // height 435, so +8 kcal lies at 735 - 0.8 * 435 = 387. A conversion of 0.5 gives 1170 - 435 =
    // 735, the zero line, which is what makes both curves cross there.
    const auto yOfDeltaG = [&](double g) { return plot.center().y() - g / SplashDeltaGRange * plot.height() / 2; };
    const auto yOfConversion = [&](double c) { return plot.bottom() - c * plot.height(); };

    p.TemperatureAxis = QLineF(plot.bottomLeft(), plot.bottomRight() + QPointF(AxisOverhang, 0));
    p.ValueAxis = QLineF(plot.bottomLeft(), plot.topLeft() - QPointF(0, AxisOverhang));
    const QPointF tTip = p.TemperatureAxis.p2();
    p.TemperatureArrow =
        QPolygonF{tTip, tTip + QPointF(-ArrowLength, -ArrowHalfWidth), tTip + QPointF(-ArrowLength, ArrowHalfWidth)};
    const QPointF vTip = p.ValueAxis.p2();
    p.ValueArrow =
        QPolygonF{vTip, vTip + QPointF(-ArrowHalfWidth, ArrowLength), vTip + QPointF(ArrowHalfWidth, ArrowLength)};

    p.ZeroLine = QLineF(plot.left(), yOfDeltaG(0), plot.right(), yOfDeltaG(0));
    p.DeltaGLine =
        QLineF(xOf(FirstKelvin), yOfDeltaG(deltaGAt(FirstKelvin)), xOf(LastKelvin), yOfDeltaG(deltaGAt(LastKelvin)));
    // Both ends are included, so there are 81 points. Each temperature comes from the index, not
    // from a running sum, so the last one is 1100 K without accumulated rounding.
    for (int i = 0; i <= CurveSteps; ++i) {
        const double kelvin = FirstKelvin + (LastKelvin - FirstKelvin) * i / CurveSteps;
        p.ConversionCurve << QPointF(xOf(kelvin), yOfConversion(conversionAt(kelvin)));
    }
    // Where the straight line reaches zero: 300 + 8 / 16 * 800 = 700 K. The two ΔG constants must
    // differ, and have opposite signs for the crossing to lie inside the plot.
    const double crossingKelvin =
        FirstKelvin + SplashDeltaG300 / (SplashDeltaG300 - SplashDeltaG1100) * (LastKelvin - FirstKelvin);
    p.Crossing = QPointF(xOf(crossingKelvin), yOfDeltaG(0));
    p.CrossingRadius = 35;
    p.CrossingMarker = QLineF(p.Crossing, QPointF(p.Crossing.x(), plot.bottom()));

    p.AxisColor = QColor(48, 48, 48);
    p.ZeroLineColor = QColor(128, 128, 128);
    p.DeltaGColor = QColor(0, 0, 255);  // the colour of the results graph's curve
    p.ConversionColor = QColor(216, 88, 0);
    p.MarkerColor = QColor(96, 96, 96);
    p.PlotFace = Qt::white;
    p.PlotBorder = QColor(176, 188, 208);
    p.RuleColor = Navy;

    // The labels read the finished zero line, curve and crossing, so they must come after those.
    // Offsets of 95 centre the 190-high boxes on their line. The "T" box ends at 1170 + 20 + 180 =
    // 1370, just above the version band at 1380.
    const double besidePlot = plot.right() + 40;
    p.Texts << label(QStringLiteral("0"), QRectF(plot.left() - 170, p.ZeroLine.y1() - 95, 140, 190),
                     Qt::AlignRight | Qt::AlignVCenter, p.AxisColor)
            << label(QStringLiteral("CV"), QRectF(besidePlot, p.ConversionCurve.last().y() - 95, 190, 190),
                     Qt::AlignLeft | Qt::AlignVCenter, p.ConversionColor)
            << label(QStringLiteral("ΔG"), QRectF(besidePlot, p.DeltaGLine.y2() - 95, 190, 190),
                     Qt::AlignLeft | Qt::AlignVCenter, p.DeltaGColor)
            << label(QStringLiteral("T"), QRectF(tTip.x() - 80, plot.bottom() + 20, 160, 180), Qt::AlignCenter,
                     p.AxisColor)
            << label(QStringLiteral("Kp=1"), QRectF(p.Crossing.x() + 40, 1000, 330, 160),
                     Qt::AlignLeft | Qt::AlignVCenter, p.MarkerColor);

    SplashText name;
    name.Text = QStringLiteral("Solvarin");
    // Name, subtitle and rule share the centre x = 3425, since 1800 + 3250 / 2 equals (2150 +
    // 4700) / 2; move them together.
    name.Box = QRectF(1800, 170, 3250, 700);
    name.Family = QStringLiteral("DejaVu Serif");
    name.Points = 28;
    name.Bold = true;
    name.Italic = true;
    name.Color = Navy;
    p.Texts << name;

    SplashText subtitle;
    subtitle.Text = QStringLiteral("気相反応の化学平衡計算");
    subtitle.Box = QRectF(1800, 880, 3250, 300);
    subtitle.Points = 11;
    subtitle.Color = QColor(48, 48, 48);
    p.Texts << subtitle;
    p.Rule = QLineF(2150, 1240, 4700, 1240);

    // How the program gets from the data to the answer, and the ranges it covers.
    SplashText road;
    road.Text = QStringLiteral("ΔG  →  Kp = exp(−ΔG/RT)  →  転化率");
    // Starts below the version band, which ends at 1380 + 375 = 1755. This box and the next are
    // centred on the window, at 150 + 4950 / 2 = 2625.
    road.Box = QRectF(150, 1860, 4950, 300);
    road.Points = 10;
    road.Color = QColor(64, 64, 64);
    p.Texts << road;

    SplashText ranges;
    ranges.Text = QStringLiteral("300 〜 1100 K    ・    0 〜 800 ℃");
    ranges.Box = QRectF(150, 2170, 4950, 240);
    ranges.Points = 8.25;
    ranges.Color = QColor(88, 88, 88);
    p.Texts << ranges;
    return p;
}

void PaintSplashPicture(QPainter& painter, const SplashPicture& p)
{
    painter.save();
    const QPaintDevice* device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : 96;
    const double dpiY = device ? device->logicalDpiY() : 96;
    // Shapes are mapped before drawing instead of scaling the painter, because fonts sized in
    // points already follow the device's resolution and would be scaled twice. At 96 dpi, 15 twips
    // become one pixel.
    const QTransform toDevice = QTransform::fromScale(TwipsToPixels(1, dpiX), TwipsToPixels(1, dpiY));

    // Without smoothing the one-pixel bevels stay sharp, and without a pen the polygons do not
    // grow by an outline.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    for (const SplashFill& fill : p.Edge) {
        painter.setBrush(fill.Color);
        painter.drawPolygon(toDevice.map(fill.Area));
    }
    const QRectF face = toDevice.mapRect(p.Face);
    QLinearGradient gradient(face.topLeft(), face.bottomLeft());
    gradient.setColorAt(0, p.FaceTop);
    gradient.setColorAt(1, p.FaceBottom);
    painter.fillRect(face, gradient);

    painter.setPen(cosmeticPen(p.PlotBorder, 1));
    painter.setBrush(p.PlotFace);
    painter.drawRect(toDevice.mapRect(p.Plot));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(cosmeticPen(p.ZeroLineColor, 1, Qt::DashLine));
    painter.drawLine(toDevice.map(p.ZeroLine));
    painter.setPen(cosmeticPen(p.MarkerColor, 1, Qt::DotLine));
    painter.drawLine(toDevice.map(p.CrossingMarker));

    painter.setPen(cosmeticPen(p.AxisColor, 1));
    painter.drawLine(toDevice.map(p.TemperatureAxis));
    painter.drawLine(toDevice.map(p.ValueAxis));
    // Slanted and curved shapes from here on need smoothing; the straight frame and axes before
    // them stay crisp without it.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(p.AxisColor);
    painter.drawPolygon(toDevice.map(p.TemperatureArrow));
    painter.drawPolygon(toDevice.map(p.ValueArrow));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(cosmeticPen(p.DeltaGColor, 2));
    painter.drawLine(toDevice.map(p.DeltaGLine));
    painter.setPen(cosmeticPen(p.ConversionColor, 2));
    painter.drawPolyline(toDevice.map(p.ConversionCurve));

    // Drawn after both curves so that the white disc covers the point where they meet.
    painter.setPen(cosmeticPen(p.MarkerColor, 1.5));
    painter.setBrush(Qt::white);
    const QPointF centre = toDevice.map(p.Crossing);
    // The radius is scaled separately in x and y, which keeps the disc matched to the curves on a
    // device whose two resolutions differ.
    painter.drawEllipse(centre, TwipsToPixels(p.CrossingRadius, dpiX), TwipsToPixels(p.CrossingRadius, dpiY));
    painter.setBrush(Qt::NoBrush);

    painter.setPen(cosmeticPen(p.RuleColor, 1));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(toDevice.map(p.Rule));

    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // Text comes last, so no shape covers it. Boxes and point sizes both scale with the logical
    // resolution, so a text that fits its box at one resolution roughly fits at others.
    for (const SplashText& text : p.Texts) {
        painter.setFont(fontOf(text));
        painter.setPen(text.Color);
        painter.drawText(toDevice.mapRect(text.Box), int(text.Alignment), text.Text);
    }
    painter.restore();
}
