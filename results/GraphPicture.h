#pragma once

#include "results/DisplayUnits.h"
#include "results/ResultsState.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;
struct CompositionTable;
struct ResultSet;

// The graph of one plotted quantity against temperature, computed as a plain value and then
// painted onto any QPainter. All positions are twips on the drawing surface.

// Where the parts of a graph stand. Screen() is the results window's graph area; the printed
// page places its three graphs with geometries of its own.
struct GraphGeometry {
    QRectF Frame;              // the plot frame: X0, Y0, W, H
    QPointF TemperatureTitle;  // top-left of the temperature-axis title
    QString KelvinTitle;
    QString CelsiusTitle;
    QPointF ValueTitle;            // top-left of the value-axis title
    double TemperatureLabelY = 0;  // top of the temperature labels
    double ValueLabelX = 0;        // left of the value labels
    int TemperatureLabelStep = 4;  // grid points from one temperature label to the next: 100 degrees

    static GraphGeometry Screen();
    // The 平衡組成 window's graph page, which shares its room with the table: a smaller frame, with
    // the legend's room on its right.
    static GraphGeometry CompositionPage();
};

// The colour roles of a graph; a GraphStyle gives each its colour.
enum class GraphInk { Text, Curve, ZeroLine };

struct GraphText {
    QString Text;
    QPointF Position;  // top-left corner of the text's line box

    friend bool operator==(const GraphText&, const GraphText&) = default;
};

struct ValueGridLine {
    double Value = 0;
    QLineF Line;
    GraphInk Ink = GraphInk::Text;  // ZeroLine for the value 0
};

// The horizontal grid and the value labels between the rounded bounds.
struct ValueAxis {
    double Bottom = 0;
    double Top = 0;
    double Step = 0;
    QList<ValueGridLine> GridLines;  // only values strictly between Bottom and Top, ascending
    QList<GraphText> Labels;         // one per grid line, then the top and the bottom label
};

// One line of a legend: a stretch of a curve's line and the text that names the curve.
struct LegendEntry {
    QLineF Sample;
    GraphText Label;

    friend bool operator==(const LegendEntry&, const LegendEntry&) = default;
};

struct GraphPicture {
    PlotQuantity Quantity = PlotQuantity::DeltaG;
    double Min = 0;  // the data range, after widening a flat curve to 1
    double Max = 0;
    QRectF Frame;
    GraphText TemperatureTitle;
    GraphText ValueTitle;
    QList<QLineF> VerticalGrid;  // drawn before the frame
    QPolygonF Curve;             // one point per plotted grid index
    // The curves of further result sets (the conversion at further total pressures), after
    // Curve in the order of the sets. With any, every curve takes a series colour and the
    // legend names each.
    QList<QPolygonF> MoreCurves;
    QList<LegendEntry> Legend;           // empty for a single curve, unless asked for
    QList<GraphText> TemperatureLabels;  // every 100 degrees
    ValueAxis Axis;                      // drawn last, on top of the curve
};

// The value plotted at grid index i: dG (kJ when KcalMode is off), log10 Kp, or the
// conversion in percent. A Kp that underflowed to 0 has its logarithm taken from the point's
// dG, which Kp was computed from, so the curve goes on with the true value.
double PlottedValue(const ResultSet& results, PlotQuantity quantity, DisplayUnits units, int i);

// The grid step for an axis range: 1, 2, 5 times a power of ten, so that about five to eleven
// grid lines fall in the range. Continued beyond the largest tabulated ranges in the same way.
double ValueGridStep(double range);

// The spacing of the vertical grid: an eighth of the frame width, halves rounded to even.
double VerticalGridSpacing(double width);

ValueAxis ComputeValueAxis(const QRectF& frame, double bottom, double top, double labelX);

// The whole graph of one quantity, stepping by the precision mode of the run that filled the
// results.
GraphPicture ComputeGraph(const ResultSet& results, PlotQuantity quantity, DisplayUnits units,
                          const GraphGeometry& geometry);

// Room to the right of a frame that a legend takes, twips.
inline constexpr double LegendWidth = 1500;

// How far right of the frame a legend's texts start, and how far below the frame's top its
// rows reach (the last text's line box included), twips.
double LegendTextOffset();
double LegendHeight(qsizetype rows);

// One result set of a graph with several curves, and the legend text that names it.
struct GraphSeries {
    const ResultSet* Results = nullptr;
    QString Label;
};

// The graph of several result sets that differ in the total pressure alone. dG and Kp do not
// depend on the pressure, so their graphs are those of the first set; the conversion graph
// holds one curve per set and, with more than one or with legendForOne, a legend right of the
// frame. series must not be empty.
GraphPicture ComputeSeriesGraph(const QList<GraphSeries>& series, PlotQuantity quantity, DisplayUnits units,
                                const GraphGeometry& geometry, bool legendForOne = false);

// The curves a fraction graph holds at most: as many as its legend has rows beside the frame.
inline constexpr int MaxFractionCurves = 12;

// The mole fractions of a composition table against temperature, one curve per species column
// in the columns' order (at most MaxFractionCurves) and a legend right of the frame naming each:
// in percent from 0 to 100, or on a logarithmic axis (log10 of the fraction, from the whole
// power of ten below the smallest shown fraction, but at most FractionLogSpan decades, down to
// the next line of the grid, to 0), a fraction below the axis drawn on its bottom. A point
// without an answer leaves its point out.
inline constexpr double FractionLogSpan = 30;
GraphPicture ComputeFractionGraph(const CompositionTable& table, DisplayUnits units, bool logAxis,
                                  const GraphGeometry& geometry);

// The value-axis title of a quantity.
QString ValueAxisTitle(PlotQuantity quantity, DisplayUnits units);

struct GraphStyle {
    QColor Text = Qt::black;  // texts, frame and grid lines
    QColor Curve = QColor(0, 0, 255);
    QColor ZeroLine = QColor(255, 0, 0);
    double ThinLine = 1;   // grid lines, device pixels
    double ThickLine = 2;  // frame and curve, device pixels
    // Line widths that scale with the painter's transformation, for an SVG: there a fixed width
    // becomes a width in the viewer's screen pixels, whatever the picture's size.
    bool ScalingLines = false;
    QString FontFamily;  // the display font unless set
    double FontPoints = 9;
    // The temperature labels' own size, 0 for FontPoints: a figure narrows them where its
    // output's face would run neighbours together.
    double TemperatureLabelPoints = 0;
    // The curves of a graph with several, in turn: the colours of Okabe and Ito, which readers
    // with any common colour-vision deficiency tell apart; yellow, faint on white, comes last.
    // Beyond the list the colours repeat with dashed lines.
    QList<QColor> SeriesColours{QColor(0, 114, 178), QColor(213, 94, 0),   QColor(0, 158, 115), QColor(204, 121, 167),
                                QColor(230, 159, 0), QColor(86, 180, 233), QColor(0, 0, 0),     QColor(240, 228, 66)};

    QColor ColorOf(GraphInk ink) const;

    // The face of the texts at a size: the display font, stretch included, unless FontFamily
    // names another.
    QFont FontAt(double points) const;
    double LabelPoints() const { return TemperatureLabelPoints > 0 ? TemperatureLabelPoints : FontPoints; }

    // The screen's one- and two-pixel lines, kept at their screen width on a device of another
    // resolution (a printer, a picture file): in the device's own pixels they would be hairlines.
    void ScaleLinesTo(double logicalDpi);
};

// Paints a graph in the order of its construction: titles, vertical grid, frame, curve,
// temperature labels, value axis. Does not clear the surface; twips (0, 0) lie at the
// painter's origin, 1440 twips to the logical inch of its device.
void PaintGraph(QPainter& painter, const GraphPicture& picture, const GraphStyle& style);

// The horizontal grid lines and value labels alone, as PaintGraph draws them last.
void DrawValueAxis(QPainter& painter, const ValueAxis& axis, const GraphStyle& style);
