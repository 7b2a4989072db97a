#pragma once

#include <QColor>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <Qt>

class QPainter;

// The picture of the splash window, computed as a plain value and painted by one function.
// All positions are twips from the window's top-left corner (1440 to the logical inch).
//
// The motif is an equilibrium against temperature: the Gibbs energy change of a reaction
// A = B falling along a straight line, as the program interpolates it, and the conversion it
// gives through Kp = exp(−ΔG·1000/(R·T)). Where ΔG crosses zero Kp is 1 and half of A is
// converted, so both curves meet the zero line at the same point.

struct SplashText {
    QString Text;
    QRectF Box;  // the text is aligned in this box
    Qt::Alignment Alignment = Qt::AlignCenter;
    QString Family;  // empty: the display font
    double Points = 9;
    bool Bold = false;
    bool Italic = false;
    QColor Color = Qt::black;
};

// A filled area of one colour: the bevels of the dialog edge.
struct SplashFill {
    QPolygonF Area;
    QColor Color;
};

struct SplashPicture {
    QRectF Window;               // the whole window
    QList<SplashFill> Edge;      // the raised dialog edge, outer bevels first
    QRectF Face;                 // inside the edge
    QColor FaceTop, FaceBottom;  // the face's gradient, top to bottom
    QRectF VersionBand;          // where the version label stands: nothing else is drawn there

    // The motif. The plot spans 300 … 1100 K across and ΔG from +DeltaGRange (top) to
    // −DeltaGRange (bottom) kcal; the conversion uses the same height for 0 … 100 %.
    QRectF Plot;
    QLineF TemperatureAxis;  // along the plot's bottom, with an arrow head at its end
    QLineF ValueAxis;        // along the plot's left, arrow head at its top
    QPolygonF TemperatureArrow, ValueArrow;
    QLineF ZeroLine;  // ΔG = 0, and 50 % conversion
    QLineF DeltaGLine;
    QPolygonF ConversionCurve;
    QPointF Crossing;  // ΔG = 0: Kp = 1
    double CrossingRadius = 0;
    QLineF CrossingMarker;  // from the crossing down to the temperature axis
    QLineF Rule;            // under the subtitle

    QList<SplashText> Texts;

    QColor AxisColor, ZeroLineColor, DeltaGColor, ConversionColor, MarkerColor, PlotFace, PlotBorder, RuleColor;
};

// The motif's reaction: ΔG in kcal/mol at 300 K and at 1100 K, a straight line between them.
inline constexpr double SplashDeltaG300 = 8;
inline constexpr double SplashDeltaG1100 = -8;
inline constexpr double SplashDeltaGRange = 10;

// The window's size in twips.
inline constexpr double SplashWidth = 5250;
inline constexpr double SplashHeight = 2535;

// The version label: across the whole width, 375 twips high, 1380 twips from the top.
inline constexpr double SplashVersionTop = 1380;
inline constexpr double SplashVersionHeight = 375;

SplashPicture ComputeSplashPicture();

// Paints the whole picture, twips (0, 0) at the painter's origin, 1440 twips to the logical
// inch of its device.
void PaintSplashPicture(QPainter& painter, const SplashPicture& picture);
