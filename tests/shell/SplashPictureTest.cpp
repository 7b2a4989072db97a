#include "shell/SplashPicture.h"

#include <QLineF>

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

namespace {

const SplashPicture Picture = ComputeSplashPicture();

// The curve's height at x, on the straight piece between its two points around x.
double curveYAt(const QPolygonF& curve, double x)
{
    for (qsizetype i = 1; i < curve.size(); ++i) {
        const QPointF a = curve[i - 1];
        const QPointF b = curve[i];
        if (a.x() <= x && x <= b.x())
            return a.y() + (b.y() - a.y()) * (x - a.x()) / (b.x() - a.x());
    }
    return std::nan("");
}

// The picture's temperature (K) and conversion (fraction) at a point of the plot.
double kelvinAt(double x)
{
    return 300 + (x - Picture.Plot.left()) / Picture.Plot.width() * 800;
}

double xAt(double kelvin)
{
    return Picture.Plot.left() + (kelvin - 300) / 800 * Picture.Plot.width();
}

double conversionAtY(double y)
{
    return (Picture.Plot.bottom() - y) / Picture.Plot.height();
}

TEST(SplashPictureTest, ShowsTheProgramsName)
{
    bool named = false;
    for (const SplashText& text : Picture.Texts)
        named = named || text.Text == QStringLiteral("Solvarin");
    EXPECT_TRUE(named);
}

TEST(SplashPictureTest, TheGibbsEnergyLineCrossesZeroInsideThePlot)
{
    QPointF crossing;
    ASSERT_EQ(Picture.DeltaGLine.intersects(Picture.ZeroLine, &crossing), QLineF::BoundedIntersection);
    EXPECT_TRUE(Picture.Plot.adjusted(1, 1, -1, -1).contains(crossing));
    EXPECT_NEAR(crossing.x(), Picture.Crossing.x(), 1e-6);
    EXPECT_NEAR(crossing.y(), Picture.Crossing.y(), 1e-6);
    // The marker runs from the crossing straight down to the temperature axis.
    EXPECT_EQ(Picture.CrossingMarker.p1(), Picture.Crossing);
    EXPECT_DOUBLE_EQ(Picture.CrossingMarker.x2(), Picture.Crossing.x());
    EXPECT_DOUBLE_EQ(Picture.CrossingMarker.y2(), Picture.TemperatureAxis.y1());
}

// Where ΔG is 0, Kp is 1 and half of A in A = B is converted: the curve meets the zero line
// at the crossing.
TEST(SplashPictureTest, TheConversionIsHalfWhereTheGibbsEnergyIsZero)
{
    EXPECT_NEAR(curveYAt(Picture.ConversionCurve, Picture.Crossing.x()), Picture.ZeroLine.y1(), 1.0);
}

// The conversion follows Kp = exp(−ΔG·1000/(R·T)) of the plotted ΔG line, R = 1.987216
// cal/(mol·K), and rises with temperature as ΔG falls.
TEST(SplashPictureTest, TheConversionFollowsKpOfThePlottedLine)
{
    const QLineF& g = Picture.DeltaGLine;
    const double kcalPerTwip = 2 * SplashDeltaGRange / Picture.Plot.height();
    for (const double kelvin : {400.0, 600.0, 650.0, 750.0, 900.0, 1100.0}) {
        const double x = xAt(kelvin);
        const double lineY = g.y1() + (g.y2() - g.y1()) * (x - g.x1()) / (g.x2() - g.x1());
        const double deltaG = (Picture.ZeroLine.y1() - lineY) * kcalPerTwip;
        const double kp = std::exp(-deltaG * 1000 / (1.987216 * kelvin));
        EXPECT_NEAR(conversionAtY(curveYAt(Picture.ConversionCurve, x)), kp / (1 + kp), 2e-3) << kelvin << " K";
    }
    for (qsizetype i = 1; i < Picture.ConversionCurve.size(); ++i) {
        EXPECT_GT(Picture.ConversionCurve[i].x(), Picture.ConversionCurve[i - 1].x());
        EXPECT_LE(Picture.ConversionCurve[i].y(), Picture.ConversionCurve[i - 1].y());
    }
    EXPECT_LT(conversionAtY(Picture.ConversionCurve.first().y()), 0.01);
    EXPECT_GT(conversionAtY(Picture.ConversionCurve.last().y()), 0.95);
    EXPECT_NEAR(kelvinAt(Picture.ConversionCurve.first().x()), 300, 1e-9);
    EXPECT_NEAR(kelvinAt(Picture.ConversionCurve.last().x()), 1100, 1e-9);
}

// Everything stands on the face, inside the dialog edge, and leaves the version label's band
// free, so that the label reads on a clear ground.
TEST(SplashPictureTest, KeepsOnTheFaceAndOutOfTheVersionBand)
{
    EXPECT_TRUE(Picture.Window.contains(Picture.Face));
    EXPECT_EQ(Picture.VersionBand, QRectF(0, SplashVersionTop, SplashWidth, SplashVersionHeight));

    const auto line = [](const QLineF& l) { return QPolygonF{l.p1(), l.p2()}; };
    std::vector<std::pair<std::string, QPolygonF>> parts{
        {"plot", QPolygonF(Picture.Plot)},
        {"temperature axis", line(Picture.TemperatureAxis)},
        {"value axis", line(Picture.ValueAxis)},
        {"temperature arrow", Picture.TemperatureArrow},
        {"value arrow", Picture.ValueArrow},
        {"conversion", Picture.ConversionCurve},
        {"rule", line(Picture.Rule)},
    };
    for (const SplashText& text : Picture.Texts)
        parts.emplace_back(text.Text.toStdString(), QPolygonF(text.Box));
    for (const auto& [name, points] : parts) {
        for (const QPointF& point : points)
            EXPECT_TRUE(Picture.Face.contains(point)) << name;
        // Half a twip around, so that a line has an area to meet the band with.
        EXPECT_FALSE(points.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5).intersects(Picture.VersionBand)) << name;
    }
}

TEST(SplashPictureTest, TextsDoNotOverlap)
{
    for (qsizetype i = 0; i < Picture.Texts.size(); ++i)
        for (qsizetype j = i + 1; j < Picture.Texts.size(); ++j)
            EXPECT_FALSE(Picture.Texts[i].Box.intersects(Picture.Texts[j].Box))
                << Picture.Texts[i].Text.toStdString() << " / " << Picture.Texts[j].Text.toStdString();
}

}  // namespace
