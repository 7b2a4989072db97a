/*
 * Lays out graphs against temperature as plain values and paints them in a separate pass. The
 * Compute functions turn a result set or a composition table into a GraphPicture: value bounds are
 * settled first, then curves and value axis are both mapped into the geometry's frame with those
 * same bounds, so that a curve and its grid lines agree. PaintGraph then walks the finished
 * picture with a GraphStyle, which supplies colours, line widths and fonts. Positions are in
 * twips, and the picture itself names inks rather than colours, so one picture can be painted in
 * different styles.
 */
#include "results/GraphPicture.h"

#include "calc/ResultSet.h"
#include "common/DisplayFont.h"
#include "common/NumberFormat.h"
#include "results/CompositionTable.h"
#include "results/TwipsPainter.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Grid points the temperature labels stand at: every 100 degrees.

// No sensible axis has more; a degenerate one (values so large that the bounds lose their
// units) must still end.
constexpr int MaxGridCandidates = 1000;

// Rounds to the nearest whole number, a tie going to the even neighbour.
double roundHalfEven(double v)
{
    const double lower = std::floor(v);
    const double fraction = v - lower;
    if (fraction < 0.5)
        return lower;
    if (fraction > 0.5)
        return lower + 1;
    // On a tie the lower neighbour is kept if even: 437.5 has the odd 437 below it and becomes
    // 438, while 436.5 becomes 436. For a negative odd number fmod gives -1, which also counts as
    // not even.
    return std::fmod(lower, 2) == 0 ? lower : lower + 1;
}

// Bounds in whole tens: top above max by more than 0 and at most 10, bottom below min by at
// least 10 and less than 20.
void roundedBounds(double min, double max, double& bottom, double& top)
{
    // Values from -37.2 to 12 give a top of floor(2.2) * 10 = 20 and a bottom of floor(-4.72) * 10
    // = -50. A maximum of exactly 20 gives 30, so the curve never touches the top edge.
    top = std::floor((max + 10) / 10) * 10;
    bottom = std::floor((min - 10) / 10) * 10;
    // For ordinary values the two are at least 10 apart already. This acts on values so large that
    // adding 10 is lost in rounding; top may then still equal bottom, which curveOf and
    // ComputeValueAxis allow for.
    if (top - bottom < 10)
        top = bottom + 10;
}

// Legend rows: the sample line right of the frame, the text after it, one row per curve.
constexpr double LegendGap = 150;
constexpr double LegendSampleLength = 300;
constexpr double LegendTextGap = 100;
constexpr double LegendRowHeight = 220;
constexpr double LegendTop = 100;
constexpr double TextCentreBelowTop = 100;  // half the line box of the graph's 9-point font

// The list holds one value per PointStep, not per grid point, so whoever draws it must pass the
// same step to curveOf. Values that are no number stay in the list to keep the positions right.
QList<double> plottedValues(const ResultSet& results, PlotQuantity quantity, DisplayUnits units)
{
    QList<double> values;
    for (int i = 0; i < GridPoints; i += results.PointStep())
        values.append(PlottedValue(results, quantity, units, i));
    return values;
}

// The polyline through the plotted values, the 33 grid points spanning the frame; a value that
// is no number leaves its point out.
QPolygonF curveOf(const QList<double>& values, int step, const QRectF& frame, double bottom, double top)
{
    const double range = top - bottom;
    const double h = frame.height();
    // Twips grow downwards, so the value is subtracted from the lower edge: with bounds -50 and 20
    // and a height of 2500, the value 0 lies 2500 - 50 * 2500 / 70 = 714 below the frame's top.
    // Without a range everything falls on the lower edge instead of dividing by zero.
    const auto yOf = [&](double v) { return range > 0 ? frame.top() + h - (v - bottom) * h / range : frame.top() + h; };
    QPolygonF curve;
    for (int n = 0; n < values.size(); ++n) {
        if (!std::isfinite(values[n]))
            continue;
        // The grid index comes from the position in the list, not from the number of points
        // appended, so a point left out does not shift those after it; the line joins its
        // neighbours directly.
        const int i = n * step;
        curve.append(QPointF(frame.left() + i * frame.width() / (GridPoints - 1), yOf(values[n])));
    }
    return curve;
}

void paintText(TwipsPainter& twips, const GraphText& text)
{
    twips.Text(text.Position, text.Text);
}

// Shared by PaintGraph and DrawValueAxis. It sets its own line width and colours but takes the
// font as it is, so the caller must have chosen the graph's font before.
void paintValueAxis(TwipsPainter& twips, const ValueAxis& axis, const GraphStyle& style)
{
    twips.SetLineWidth(style.ThinLine);
    for (const ValueGridLine& line : axis.GridLines) {
        twips.SetColor(style.ColorOf(line.Ink));
        twips.Line(line.Line.p1(), line.Line.p2());
    }
    twips.SetColor(style.Text);
    for (const GraphText& label : axis.Labels)
        paintText(twips, label);
}

void setUpPainter(TwipsPainter& twips, const GraphStyle& style)
{
    twips.SetScalingLines(style.ScalingLines);
    twips.SetFont(style.FontAt(style.FontPoints));
}

// The frame, the temperature title, the vertical grid and the temperature labels every 100
// degrees, alike in every graph against temperature.
void addTemperatureAxis(GraphPicture& picture, DisplayUnits units, const GraphGeometry& geometry)
{
    picture.Frame = geometry.Frame;
    const double x0 = geometry.Frame.left();
    const double y0 = geometry.Frame.top();
    const double w = geometry.Frame.width();
    const double h = geometry.Frame.height();
    picture.TemperatureTitle = {units.KelvinMode ? geometry.KelvinTitle : geometry.CelsiusTitle,
                                geometry.TemperatureTitle};
    // The spacing is rounded to whole twips while the labels below use the exact width, so the two
    // drift slightly apart: in a frame 3500 wide the seventh line stands at 7 * 438 = 3066, the
    // label's point at 3062.5.
    const double spacing = VerticalGridSpacing(w);
    for (int k = 0; k <= MaxGridCandidates && k * spacing <= w; ++k) {
        picture.VerticalGrid.append(QLineF(x0 + k * spacing, y0, x0 + k * spacing, y0 + h));
        // A very narrow frame rounds to a spacing of 0; one line at the left edge is enough then,
        // as the others would all fall on it.
        if (!(spacing > 0))
            break;
    }
    for (int i = 0; i < GridPoints; i += geometry.TemperatureLabelStep) {
        const double t = units.KelvinMode ? ResultSet::KelvinAt(i) : 25.0 * i;
        const double x = x0 + i * w / (GridPoints - 1);
        picture.TemperatureLabels.append({PadLeft(t, 3), QPointF(x - 125, geometry.TemperatureLabelY)});
    }
}

// One legend row per label right of the frame, in the order of the curves.
void addLegend(GraphPicture& picture, const QStringList& labels)
{
    const double sampleLeft = picture.Frame.right() + LegendGap;
    for (qsizetype k = 0; k < labels.size(); ++k) {
        // y is the height of the sample line, and the text starts TextCentreBelowTop higher so
        // that its middle meets the line. In a frame with its top at 250 the third row has its
        // sample at 250 + 100 + 2 * 220 = 790 and its text at 690.
        const double y = picture.Frame.top() + LegendTop + k * LegendRowHeight;
        picture.Legend.append(
            {QLineF(sampleLeft, y, sampleLeft + LegendSampleLength, y),
             {labels[k], QPointF(sampleLeft + LegendSampleLength + LegendTextGap, y - TextCentreBelowTop)}});
    }
}

}  // namespace

GraphGeometry GraphGeometry::Screen()
{
    GraphGeometry g;
    g.Frame = QRectF(650, 250, 3500, 2500);
    g.TemperatureTitle = QPointF(2050, 3000);
    g.KelvinTitle = QStringLiteral("Temp./ K");
    g.CelsiusTitle = QStringLiteral("Temp./ ﾟC");
    g.ValueTitle = QPointF(650, 50);
    g.TemperatureLabelY = 2800;
    g.ValueLabelX = 200;
    return g;
}

// Starts from Screen, so whatever is not set here, such as the wording of the temperature titles,
// follows a change made there.
GraphGeometry GraphGeometry::CompositionPage()
{
    GraphGeometry g = Screen();
    g.Frame = QRectF(600, 250, 2550, 1750);
    g.TemperatureTitle = QPointF(1450, 2250);
    g.ValueTitle = QPointF(600, 30);
    g.TemperatureLabelY = 2050;
    g.ValueLabelX = 150;
    g.TemperatureLabelStep = 8;  // every 200 degrees: three digits each in a frame this narrow
    return g;
}

QColor GraphStyle::ColorOf(GraphInk ink) const
{
    switch (ink) {
    case GraphInk::Curve: return Curve;
    case GraphInk::ZeroLine: return ZeroLine;
    case GraphInk::Text: break;
    }
    return Text;
}

QFont GraphStyle::FontAt(double points) const
{
    return FontOfFamily(FontFamily.isEmpty() ? DisplayFontName : FontFamily, points);
}

// The index i means a different temperature in the Kelvin and the Celsius grid, so the grid and
// any temperature computed from i must be chosen by the same KelvinMode.
double PlottedValue(const ResultSet& results, PlotQuantity quantity, DisplayUnits units, int i)
{
    const ResultGrid& grid = units.KelvinMode ? results.Kelvin : results.Celsius;
    switch (quantity) {
    case PlotQuantity::DeltaG: return DisplayedEnergy(grid.DeltaG[i], units);
    case PlotQuantity::LogKp: {
        // A Kp that has underflowed to 0 or overflowed to infinity has no usable logarithm and
        // would leave a gap in the curve. The logarithm is then worked out from dG and the
        // temperature, the division by ln 10 turning the natural logarithm into the decimal one.
        if (grid.Kp[i] > 0 && std::isfinite(grid.Kp[i]))
            return std::log10(grid.Kp[i]);
        const double kelvin = units.KelvinMode ? ResultSet::KelvinAt(i) : ResultSet::CelsiusKelvinAt(i);
        return -grid.DeltaG[i] * KcalPerKelvinToLnKp / kelvin / std::numbers::ln10;
    }
    case PlotQuantity::Conversion: return 100 * grid.Conv[i];
    }
    return 0;
}

// The step is 1, 2 or 5 times a power of ten and never below 1, which suits labels in whole
// numbers. A range of 70 fails all three tests at decade 1 and passes 70 < 110 at decade 10,
// giving 10; a range of 200 gives 20.
double ValueGridStep(double range)
{
    // Infinity and NaN fail every comparison below, so the loop would never end. The 0 returned
    // tells ComputeValueAxis to draw no grid.
    if (!std::isfinite(range))
        return 0;
    for (double decade = 1;; decade *= 10) {
        if (range < 11 * decade)
            return decade;
        if (range < 30 * decade)
            return 2 * decade;
        if (range < 60 * decade)
            return 5 * decade;
    }
}

double VerticalGridSpacing(double width)
{
    // The 32 intervals of 25 degrees span 800 degrees, so an eighth of the width is 100 degrees.
    return roundHalfEven(width / 8);
}

QString ValueAxisTitle(PlotQuantity quantity, DisplayUnits units)
{
    switch (quantity) {
    case PlotQuantity::DeltaG:
        return units.KcalMode ? QStringLiteral("dG / kcal (制限化合物1mol当たり)")
                              : QStringLiteral("dG / kJ (制限化合物1mol当たり)");
    case PlotQuantity::LogKp: return QStringLiteral("log(Kp)");
    case PlotQuantity::Conversion: return QStringLiteral("制限化合物の転化率(%)");
    }
    return {};
}

// With bounds -50 and 20 the step is 10: lines and labels come at -40 to 10, the one at 0 in the
// zero line's ink. The multiples on the edges are skipped, because the bounds get their labels
// separately at the end, even when there is no grid.
ValueAxis ComputeValueAxis(const QRectF& frame, double bottom, double top, double labelX)
{
    ValueAxis axis;
    axis.Bottom = bottom;
    axis.Top = top;
    const double x0 = frame.left();
    const double y0 = frame.top();
    const double h = frame.height();
    const double range = top - bottom;

    axis.Step = range > 0 ? ValueGridStep(range) : 0;
    if (axis.Step > 0) {
        // The grid runs over the multiples of the step from below bottom to above top; only
        // those strictly inside the frame get a line and a label.
        double k = std::floor(bottom / axis.Step);
        double previous = -INFINITY;
        for (int n = 0; n < MaxGridCandidates; ++n, k += 1) {
            const double v = k * axis.Step;
            // With very large values adding a step may leave v unchanged; the first test ends the
            // loop there, so no line is repeated on the same spot.
            if (!(v > previous) || v > top)
                break;
            previous = v;
            const double d = h - (v - bottom) * h / range;
            if (!(0 < d && d < h))
                continue;
            axis.GridLines.append(
                {v, QLineF(x0, y0 + d, x0 + frame.width(), y0 + d), v == 0 ? GraphInk::ZeroLine : GraphInk::Text});
            axis.Labels.append({PadLeft(std::floor(v), 5), QPointF(labelX, y0 + d - 100)});
        }
    }
    axis.Labels.append({PadLeft(top, 5), QPointF(labelX, y0 - 100)});
    axis.Labels.append({PadLeft(bottom, 5), QPointF(labelX, y0 + h - 100)});
    return axis;
}

GraphPicture ComputeGraph(const ResultSet& results, PlotQuantity quantity, DisplayUnits units,
                          const GraphGeometry& geometry)
{
    GraphPicture picture;
    picture.Quantity = quantity;
    const int step = results.PointStep();

    const QList<double> values = plottedValues(results, quantity, units);

    double bottom = 0;
    double top = 100;
    if (quantity == PlotQuantity::Conversion) {
        picture.Min = 0;
        picture.Max = 100;
    } else {
        // Starting values beyond any expected result, so that the first finite value replaces
        // both.
        double min = 9E+99;
        double max = -9E+99;
        for (double v : values) {
            if (!std::isfinite(v))
                continue;
            if (v < min)
                min = v;
            if (v > max)
                max = v;
        }
        // A flat curve gets a span of 1. With no finite value at all, max is still below min and
        // both end up near 9E+99, where the bounds coincide: the axis then has its two end labels,
        // no grid, and an empty curve.
        if (max - min < 1)
            max = min + 1;
        // Min and Max keep the extent of the values, not the rounded bounds, which are found in
        // picture.Axis.
        picture.Min = min;
        picture.Max = max;
        roundedBounds(min, max, bottom, top);
    }

    picture.ValueTitle = {ValueAxisTitle(quantity, units), geometry.ValueTitle};

    addTemperatureAxis(picture, units, geometry);
    picture.Curve = curveOf(values, step, geometry.Frame, bottom, top);
    picture.Axis = ComputeValueAxis(geometry.Frame, bottom, top, geometry.ValueLabelX);
    return picture;
}

// Needs at least one series, since the first one supplies the axes and the main curve. For dG and
// log Kp the first is the only one drawn, without a legend.
GraphPicture ComputeSeriesGraph(const QList<GraphSeries>& series, PlotQuantity quantity, DisplayUnits units,
                                const GraphGeometry& geometry, bool legendForOne)
{
    GraphPicture picture = ComputeGraph(*series.front().Results, quantity, units, geometry);
    if (quantity != PlotQuantity::Conversion || series.size() < (legendForOne ? 1 : 2))
        return picture;
    // The further curves reuse the first one's axis, which for the conversion is fixed at 0 to
    // 100. Series k lands in MoreCurves[k - 1] and in legend row k; PaintGraph relies on this
    // order to match colours.
    for (qsizetype k = 1; k < series.size(); ++k) {
        const ResultSet& results = *series[k].Results;
        picture.MoreCurves.append(curveOf(plottedValues(results, quantity, units), results.PointStep(), picture.Frame,
                                          picture.Axis.Bottom, picture.Axis.Top));
    }
    QStringList labels;
    for (const GraphSeries& one : series)
        labels << one.Label;
    addLegend(picture, labels);
    return picture;
}

GraphPicture ComputeFractionGraph(const CompositionTable& table, DisplayUnits units, bool logAxis,
                                  const GraphGeometry& geometry)
{
    GraphPicture picture;
    picture.Quantity = PlotQuantity::Conversion;  // a share from 0 to 100 %, as the conversion
    addTemperatureAxis(picture, units, geometry);
    picture.ValueTitle = {logAxis ? QStringLiteral("log(ﾓﾙ分率)") : QStringLiteral("ﾓﾙ分率(%)"), geometry.ValueTitle};
    const int curves = std::min(table.SpeciesCount(), MaxFractionCurves);

    double bottom = 0;
    const double top = logAxis ? 0 : 100;
    if (logAxis) {
        double least = 0;
        for (const CompositionRow& row : table.Rows)
            for (int c = 0; c < curves && row.Found; ++c)
                if (std::isfinite(row.LnFractions[size_t(c)]))
                    least = std::min(least, row.LnFractions[size_t(c)] / std::numbers::ln10);
        // The bottom is the whole decade at or below the smallest share, but no lower than the
        // span allows, so that a trace species does not flatten the other curves.
        bottom = std::max(std::floor(least), -FractionLogSpan);
        // Happens when no row was found or all shares are practically 1; the mapping below would
        // otherwise divide by zero.
        if (bottom == top)
            bottom = top - 1;
        // On a line of the grid, whose label would otherwise crowd the bottom's.
        const double step = ValueGridStep(top - bottom);
        // A bottom of -13 has a range of 13 and thus a step of 2, and moves down to -14.
        bottom = std::floor(bottom / step) * step;
    }
    picture.Min = bottom;
    picture.Max = top;

    const int first = units.KelvinMode ? int(ResultSet::KelvinAt(0)) : 0;
    const double w = geometry.Frame.width();
    const double h = geometry.Frame.height();
    QStringList labels;
    for (int c = 0; c < curves; ++c) {
        QPolygonF curve;
        for (const CompositionRow& row : table.Rows) {
            if (!row.Found)
                continue;
            const double ln = row.LnFractions[size_t(c)];
            // On the logarithmic axis a share below the bottom, even a zero one with a logarithm
            // of minus infinity, runs along the lower edge. The order of the arguments matters:
            // std::max returns its first one when that is NaN, so the test below still drops it.
            const double v = logAxis ? std::max(ln / std::numbers::ln10, bottom) : 100 * row.Fractions[size_t(c)];
            if (!std::isfinite(v))
                continue;
            // The position on the 25-degree grid, a fraction for a row between two grid points:
            // 500 degrees Celsius gives 20, that is 20/32 of the width.
            const double i = (row.Temperature - first) / 25.0;
            curve.append(QPointF(geometry.Frame.left() + i * w / (GridPoints - 1),
                                 geometry.Frame.top() + h - (v - bottom) * h / (top - bottom)));
        }
        // A curve is stored even when it has no points, so that curves, labels and colours keep
        // the same index.
        if (c == 0)
            picture.Curve = curve;
        else
            picture.MoreCurves.append(curve);
        // The species' columns start after the first column of the table, hence the offset of one.
        labels << table.Columns[c + 1];
    }
    addLegend(picture, labels);
    picture.Axis = ComputeValueAxis(geometry.Frame, bottom, top, geometry.ValueLabelX);
    return picture;
}

double LegendTextOffset()
{
    return LegendGap + LegendSampleLength + LegendTextGap;
}

// Measured from the frame's top to the lower edge of the last row's text, for one row or more: one
// row takes 200 twips, three take 100 + 440 + 100 = 640.
double LegendHeight(qsizetype rows)
{
    return LegendTop + double(rows - 1) * LegendRowHeight + TextCentreBelowTop;
}

// Multiplies the widths in place, so a second call scales them again; call it once on a style that
// holds screen widths. At 300 dpi the factor is 3.125.
void GraphStyle::ScaleLinesTo(double logicalDpi)
{
    const double pixelsPerScreenPixel = logicalDpi / 96.0;
    ThinLine *= pixelsPerScreenPixel;
    ThickLine *= pixelsPerScreenPixel;
}

// Later parts cover earlier ones: the vertical grid lies under the frame and the curves, the value
// grid and its labels on top. The painter's state is saved and restored, so the caller's pen and
// font survive.
void PaintGraph(QPainter& painter, const GraphPicture& picture, const GraphStyle& style)
{
    painter.save();
    TwipsPainter twips(painter);
    setUpPainter(twips, style);
    twips.SetColor(style.Text);
    paintText(twips, picture.TemperatureTitle);
    paintText(twips, picture.ValueTitle);

    twips.SetLineWidth(style.ThinLine);
    for (const QLineF& line : picture.VerticalGrid)
        twips.Line(line.p1(), line.p2());

    // This width also holds for the curves and the legend's samples below.
    twips.SetLineWidth(style.ThickLine);
    twips.Rectangle(picture.Frame.topLeft(), picture.Frame.bottomRight());

    // A single curve in the curve colour; several each in its series colour, dashed once the
    // colours have run out.
    const auto seriesPen = [&](qsizetype k) {
        if (picture.MoreCurves.isEmpty()) {
            twips.SetColor(style.Curve);
            return;
        }
        // At least 1, so that an empty colour list does not make the remainder divide by zero; the
        // curve colour then stands in. With four colours, curve 5 takes colour 1 again, dashed.
        const qsizetype colours = std::max<qsizetype>(style.SeriesColours.size(), 1);
        twips.SetColor(style.SeriesColours.value(k % colours, style.Curve));
        twips.SetDashed(k >= colours);
    };
    for (qsizetype k = 0; k <= picture.MoreCurves.size(); ++k) {
        seriesPen(k);
        twips.Polyline(k == 0 ? picture.Curve : picture.MoreCurves[k - 1]);
    }
    for (qsizetype k = 0; k < picture.Legend.size(); ++k) {
        seriesPen(k);
        twips.Line(picture.Legend[k].Sample.p1(), picture.Legend[k].Sample.p2());
    }
    // The last sample may have left dashes on, and the value axis must be drawn with solid lines.
    twips.SetDashed(false);
    twips.SetColor(style.Text);
    for (const LegendEntry& entry : picture.Legend)
        paintText(twips, entry.Label);

    twips.SetColor(style.Text);
    // The temperature labels may have a smaller size than the other texts, so the graph's font is
    // put back right after them for the value axis.
    twips.SetFont(style.FontAt(style.LabelPoints()));
    for (const GraphText& label : picture.TemperatureLabels)
        paintText(twips, label);
    twips.SetFont(style.FontAt(style.FontPoints));

    paintValueAxis(twips, picture.Axis, style);
    painter.restore();
}

// Draws the value axis alone, with the same set-up as PaintGraph, so that it comes out as in the
// whole graph.
void DrawValueAxis(QPainter& painter, const ValueAxis& axis, const GraphStyle& style)
{
    painter.save();
    TwipsPainter twips(painter);
    setUpPainter(twips, style);
    paintValueAxis(twips, axis, style);
    painter.restore();
}
