#include "results/GraphExport.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "ResultSets.h"
#include "TempFiles.h"
#include "TextFit.h"
#include "calc/PanelView.h"
#include "common/DisplayFont.h"
#include "results/FigureFile.h"
#include "results/PrintedPage.h"
#include "results/TwipsPainter.h"

#include <QBuffer>
#include <QColor>
#include <QDateTime>
#include <QFontInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

// dG falling through zero, as a reaction that turns favourable on heating; the conversion rises.
ResultSet crossingZero(bool tetra = true)
{
    return resultsFrom([](int i) { return 40.0 - 2.5 * i; }, tetra, [](int i) { return i / 32.0; });
}

// The same reaction at another pressure: only the conversion differs.
ResultSet atPressure(double shift)
{
    return resultsFrom([](int i) { return 40.0 - 2.5 * i; }, true,
                       [=](int i) { return std::clamp(i / 32.0 + shift, 0.0, 1.0); });
}

FigureRequest requestOf(std::optional<PlotQuantity> mode, const QList<const ResultSet*>& sets, DisplayUnits units = {})
{
    FigureRequest request;
    request.Mode = mode;
    request.Units = units;
    for (const ResultSet* set : sets)
        request.Series.append({set, QStringLiteral("%1 atm").arg(request.Series.size() + 1)});
    return request;
}

// Where the frames of the graphs of a figure stand, twips, left to right. Each is the page's
// frame, 3500 × 2500, in a cell of its own that holds what the page draws around it: 600 to its
// left for the value labels, which start 500 left of the frame; 400 above for the value title,
// 200 above it; 600 below for the temperature labels and title, 50 and 240 below it; 400 to its
// right for the last temperature label, which runs past the frame's edge. Cells of 4500 × 3500,
// then, side by side; a legend widens only the conversion graph's cell, which comes last.
const QList<QRectF> Frames{{600, 400, 3500, 2500}, {5100, 400, 3500, 2500}, {9600, 400, 3500, 2500}};

// ---- The figure as a value ----

struct LayoutCase {
    const char* name;
    std::optional<PlotQuantity> mode;
    int pressures;
    QList<PlotQuantity> quantities;
    QSizeF size;
};
PRINT_CASE_AS_NAME(LayoutCase)

class FigureLayoutTest : public testing::TestWithParam<LayoutCase> {};

// Each graph is the page's graph, moved into its cell: the same frame size, titles and labels
// at the same distances from the frame.
TEST_P(FigureLayoutTest, GraphsStandSideBySideAsThePagesGraphs)
{
    const LayoutCase& c = GetParam();
    std::vector<ResultSet> sets;
    for (int k = 0; k < c.pressures; ++k)
        sets.push_back(atPressure(-0.05 * k));
    QList<const ResultSet*> pointers;
    for (const ResultSet& set : sets)
        pointers.append(&set);
    const DisplayUnits units{true, false};
    const Figure figure = ComposeFigure(requestOf(c.mode, pointers, units));
    EXPECT_EQ(figure.Size, c.size);
    ASSERT_EQ(figure.Graphs.size(), c.quantities.size());

    for (qsizetype g = 0; g < figure.Graphs.size(); ++g) {
        SCOPED_TRACE(g);
        const GraphPicture& graph = figure.Graphs[g];
        const PlotQuantity quantity = c.quantities[g];
        const GraphPicture page = ComputeGraph(sets[0], quantity, units, PageGraphGeometry(quantity));
        const QPointF by = Frames[g].topLeft() - page.Frame.topLeft();
        EXPECT_EQ(graph.Quantity, quantity);
        EXPECT_EQ(graph.Frame, Frames[g]);
        EXPECT_EQ(graph.ValueTitle, (GraphText{page.ValueTitle.Text, page.ValueTitle.Position + by}));
        EXPECT_EQ(graph.TemperatureTitle, (GraphText{page.TemperatureTitle.Text, page.TemperatureTitle.Position + by}));
        ASSERT_EQ(graph.Curve.size(), page.Curve.size());
        for (qsizetype i = 0; i < graph.Curve.size(); ++i)
            EXPECT_EQ(graph.Curve[i], page.Curve[i] + by) << i;
        const bool several = quantity == PlotQuantity::Conversion && c.pressures > 1;
        EXPECT_EQ(graph.MoreCurves.size(), several ? c.pressures - 1 : 0);
        EXPECT_EQ(graph.Legend.size(), several ? c.pressures : 0);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, FigureLayoutTest,
    testing::Values(
        LayoutCase{"all", std::nullopt, 1,
                   {PlotQuantity::DeltaG, PlotQuantity::LogKp, PlotQuantity::Conversion}, {13500, 3500}},
        LayoutCase{"deltaGAlone", PlotQuantity::DeltaG, 1, {PlotQuantity::DeltaG}, {4500, 3500}},
        LayoutCase{"logKpAlone", PlotQuantity::LogKp, 1, {PlotQuantity::LogKp}, {4500, 3500}},
        LayoutCase{"conversionAlone", PlotQuantity::Conversion, 1, {PlotQuantity::Conversion}, {4500, 3500}},
        // dG and Kp do not depend on the pressure: one curve each, no legend.
        LayoutCase{"allAtThreePressures", std::nullopt, 3,
                   {PlotQuantity::DeltaG, PlotQuantity::LogKp, PlotQuantity::Conversion}, {15000, 3500}},
        LayoutCase{"deltaGAtThreePressures", PlotQuantity::DeltaG, 3, {PlotQuantity::DeltaG}, {4500, 3500}},
        LayoutCase{"conversionAtTenPressures", PlotQuantity::Conversion, 10, {PlotQuantity::Conversion}, {6000, 3500}}),
    CaseName());
// clang-format on

TEST(FigureLegendTest, NamesEveryPressureInOrderRightOfTheFrame)
{
    const ResultSet low = atPressure(0.1), high = atPressure(-0.1);
    FigureRequest request = requestOf(PlotQuantity::Conversion, {&low, &high});
    request.Series[0].Label = QStringLiteral("0.5 atm");
    request.Series[1].Label = QStringLiteral("20 atm");
    const Figure figure = ComposeFigure(request);
    const GraphPicture& graph = figure.Graphs[0];
    ASSERT_EQ(graph.Legend.size(), 2);
    EXPECT_EQ(graph.Legend[0].Label.Text, QStringLiteral("0.5 atm"));
    EXPECT_EQ(graph.Legend[1].Label.Text, QStringLiteral("20 atm"));
    for (const LegendEntry& entry : graph.Legend) {
        EXPECT_GT(entry.Sample.x1(), graph.Frame.right());
        EXPECT_GT(entry.Label.Position.x(), entry.Sample.x2());
        EXPECT_LT(entry.Label.Position.x(), figure.Size.width());
        EXPECT_GT(entry.Sample.y1(), graph.Frame.top());
        EXPECT_LT(entry.Sample.y1(), graph.Frame.bottom());
    }
    EXPECT_GT(graph.Legend[1].Sample.y1(), graph.Legend[0].Sample.y1());
    // The second curve is the second set's, on the same axis: 10 points of conversion lower.
    ASSERT_EQ(graph.MoreCurves.size(), 1);
    ASSERT_EQ(graph.MoreCurves[0].size(), graph.Curve.size());
    const double tenPercent = graph.Frame.height() / 10;
    EXPECT_NEAR(graph.MoreCurves[0][16].y() - graph.Curve[16].y(), 2 * tenPercent, 1e-9);
}

TEST(FigureFormatTest, TheExtensionNamesTheFormatInEitherCase)
{
    EXPECT_EQ(PictureFormatOf(QStringLiteral("/a/b.png")), PictureFormat::Png);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("B.SVG")), PictureFormat::Svg);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("c.Pdf")), PictureFormat::Pdf);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("d.jpg")), std::nullopt);
    EXPECT_EQ(PictureFormatOf(QStringLiteral("png")), std::nullopt);
}

// ---- The pictures as they come out ----

bool dark(QColor c)
{
    return c.lightness() < 128;
}
bool blue(QColor c)
{
    return c.blue() > 150 && c.red() < 120 && c.green() < 120;
}
bool red(QColor c)
{
    return c.red() > 150 && c.blue() < 120 && c.green() < 120;
}

// The share of pixels in a rectangle of the figure (twips) that pass a test.
double share(const QImage& image, QRectF twips, double dpi, const std::function<bool(QColor)>& test)
{
    const double scale = dpi / 1440;
    const QRect r(int(twips.left() * scale), int(twips.top() * scale), int(twips.width() * scale),
                  int(twips.height() * scale));
    int hits = 0, all = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x, ++all)
            hits += image.valid(x, y) && test(image.pixelColor(x, y)) ? 1 : 0;
    return all ? double(hits) / all : 0;
}

// The checks of the printed page, per frame: edges drawn, the margin right of the frame empty,
// a blue curve inside; a red zero line where dG crosses 0, in the dG graph and in the log Kp
// graph (Kp = 1 there), never in the conversion graph.
void expectGraphsInPlace(const QImage& image, double dpi, const QList<PlotQuantity>& quantities)
{
    ASSERT_FALSE(image.isNull());
    for (int k = 0; k < quantities.size(); ++k) {
        SCOPED_TRACE(k);
        const QRectF frame = Frames[k];
        EXPECT_GT(share(image, {frame.left() - 10, frame.top() + 200, 30, 2100}, dpi, dark), 0.5) << "left edge";
        EXPECT_GT(share(image, {frame.left() + 200, frame.bottom() - 10, 3100, 30}, dpi, dark), 0.5) << "bottom edge";
        EXPECT_EQ(share(image, {frame.right() + 150, frame.top(), 200, 2500}, dpi, dark), 0) << "beside the frame";
        EXPECT_GT(share(image, frame, dpi, blue), 0.001) << "a blue curve";
        EXPECT_EQ(share(image, frame, dpi, red) > 0.0005, quantities[k] != PlotQuantity::Conversion)
            << "the red zero line";
    }
    // Titles and labels have ink above and left of the first frame.
    EXPECT_GT(share(image, {600, 150, 2000, 200}, dpi, dark), 0.01) << "value-axis title";
    EXPECT_GT(share(image, {50, 300, 500, 2700}, dpi, dark), 0.005) << "value labels";
}

const QList<PlotQuantity> AllThree{PlotQuantity::DeltaG, PlotQuantity::LogKp, PlotQuantity::Conversion};

struct PngCase {
    const char* name;
    std::optional<PlotQuantity> mode;
    int dpi;
};
PRINT_CASE_AS_NAME(PngCase)

class FigurePngTest : public testing::TestWithParam<PngCase> {};

TEST_P(FigurePngTest, FramesCurvesAndTheZeroLineStandWhereTheFigurePutsThem)
{
    const PngCase& c = GetParam();
    const ResultSet results = crossingZero();
    const Figure figure = ComposeFigure(requestOf(c.mode, {&results}));
    const QByteArray bytes = FigureBytes(figure, PictureFormat::Png, c.dpi);
    ASSERT_TRUE(bytes.startsWith("\x89PNG"));
    QImage image;
    ASSERT_TRUE(image.loadFromData(bytes, "PNG"));
    EXPECT_EQ(image.width(), int(std::ceil(figure.Size.width() * c.dpi / 1440)));
    EXPECT_EQ(image.height(), int(std::ceil(figure.Size.height() * c.dpi / 1440)));
    EXPECT_EQ(std::lround(image.dotsPerMeterX() * 0.0254), c.dpi) << "the resolution is recorded";
    // The figure's size is no whole number of pixels: the part-pixel edge is ground too, never
    // the image's unwritten memory.
    int darkOnEdges = 0;
    for (int x = 0; x < image.width(); ++x)
        darkOnEdges += dark(image.pixelColor(x, image.height() - 1)) ? 1 : 0;
    for (int y = 0; y < image.height(); ++y)
        darkOnEdges += dark(image.pixelColor(image.width() - 1, y)) ? 1 : 0;
    EXPECT_EQ(darkOnEdges, 0);
    expectGraphsInPlace(image, c.dpi, c.mode ? QList<PlotQuantity>{*c.mode} : AllThree);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FigurePngTest,
                         testing::Values(PngCase{"allAt300Dpi", std::nullopt, DefaultPictureDpi},
                                         PngCase{"allAt96Dpi", std::nullopt, 96},
                                         PngCase{"deltaGAt600Dpi", PlotQuantity::DeltaG, 600},
                                         PngCase{"logKpAt300Dpi", PlotQuantity::LogKp, 300},
                                         PngCase{"conversionAt150Dpi", PlotQuantity::Conversion, 150}),
                         CaseName());
// clang-format on

// The lines keep the screen's widths, one and two screen pixels, at any resolution: at 300 dpi a
// device-pixel frame would vanish in print.
TEST(FigurePngTest, LinesKeepTheirScreenWidthAtAnyResolution)
{
    const ResultSet results = crossingZero();
    for (const int dpi : {96, 300, 600}) {
        SCOPED_TRACE(dpi);
        const QImage image = FigureImage(ComposeFigure(requestOf(PlotQuantity::Conversion, {&results})), dpi);
        ASSERT_FALSE(image.isNull());
        // Across the frame's bottom edge, between two temperature labels and their grid lines,
        // count the dark rows.
        const QRectF frame = Frames[0];
        const int x = int((frame.left() + 1120) * dpi / 1440);
        int darkRows = 0;
        for (int y = int((frame.bottom() - 100) * dpi / 1440); y <= int((frame.bottom() + 45) * dpi / 1440); ++y)
            darkRows += dark(image.pixelColor(x, y)) ? 1 : 0;
        EXPECT_NEAR(darkRows, 2.0 * dpi / 96, 1.01);
    }
}

TEST(FigurePngTest, ResolutionsBeyondTheLimitGiveNoPicture)
{
    const ResultSet results = crossingZero();
    const Figure figure = ComposeFigure(requestOf(std::nullopt, {&results}));
    EXPECT_TRUE(FigureImage(figure, 0).isNull());
    EXPECT_TRUE(FigureImage(figure, MaxPictureDpi + 1).isNull());
    EXPECT_TRUE(FigureBytes(figure, PictureFormat::Png, MaxPictureDpi + 1).isEmpty());
    EXPECT_TRUE(FigureBytes(ComposeFigure(FigureRequest{}), PictureFormat::Svg).isEmpty()) << "no result set";
}

// Several pressures: every curve of the conversion graph in its own colour of the palette.
TEST(FigurePngTest, EachPressureHasItsOwnColour)
{
    std::vector<ResultSet> sets;
    for (int k = 0; k < 4; ++k)
        sets.push_back(atPressure(0.1 - 0.07 * k));
    QList<const ResultSet*> pointers;
    for (const ResultSet& set : sets)
        pointers.append(&set);
    const Figure figure = ComposeFigure(requestOf(PlotQuantity::Conversion, pointers));
    const QImage image = FigureImage(figure, 300);
    const GraphStyle style;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        const QColor colour = style.SeriesColours[k];
        const auto same = [&](QColor c) {
            return std::abs(c.red() - colour.red()) < 20 && std::abs(c.green() - colour.green()) < 20 &&
                   std::abs(c.blue() - colour.blue()) < 20;
        };
        EXPECT_GT(share(image, Frames[0], 300, same), 0.0005) << "the curve";
        const LegendEntry& entry = figure.Graphs[0].Legend[k];
        EXPECT_GT(
            share(image, QRectF(entry.Sample.p1() - QPointF(0, 20), QSizeF(entry.Sample.length(), 40)), 300, same), 0.3)
            << "its legend sample";
    }
    EXPECT_EQ(share(image, Frames[0], 300, [](QColor c) { return c == QColor(0, 0, 255); }), 0)
        << "pure blue is the single curve's";
}

// ---- SVG ----

// The shapes of an SVG as its XML has them: the stroke they are drawn with and the bounding
// box of their points, in the SVG's units (twips).
struct SvgShape {
    QString Stroke;
    double StrokeWidth = 0;
    QRectF Box;
    int Points = 0;
};

std::vector<SvgShape> svgShapes(const QByteArray& svg)
{
    std::vector<SvgShape> shapes;
    QXmlStreamReader xml(svg);
    QList<QXmlStreamAttributes> groups;
    const QRegularExpression number(QStringLiteral("-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?"));
    const auto inherited = [&](const QString& name, const QXmlStreamAttributes& own) {
        if (own.hasAttribute(name))
            return own.value(name).toString();
        for (qsizetype i = groups.size() - 1; i >= 0; --i)
            if (groups[i].hasAttribute(name))
                return groups[i].value(name).toString();
        return QString();
    };
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == u"g")
            groups.removeLast();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == u"g") {
            groups.append(attributes);
            continue;
        }
        QList<double> values;
        if (xml.name() == u"polyline" || xml.name() == u"polygon" || xml.name() == u"path") {
            const QString data =
                attributes.value(xml.name() == u"path" ? QStringLiteral("d") : QStringLiteral("points")).toString();
            for (auto m = number.globalMatch(data); m.hasNext();)
                values.append(m.next().captured().toDouble());
        } else if (xml.name() == u"rect") {
            const auto attribute = [&](const char* name) { return attributes.value(QLatin1String(name)).toDouble(); };
            const double x = attribute("x");
            const double y = attribute("y");
            values = {x, y, x + attribute("width"), y + attribute("height")};
        } else {
            continue;
        }
        SvgShape shape;
        shape.Stroke = inherited(QStringLiteral("stroke"), attributes);
        shape.StrokeWidth = inherited(QStringLiteral("stroke-width"), attributes).toDouble();
        QPolygonF points;
        for (qsizetype i = 0; i + 1 < values.size(); i += 2)
            points.append(QPointF(values[i], values[i + 1]));
        shape.Box = points.boundingRect();
        shape.Points = int(points.size());
        shapes.push_back(shape);
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return shapes;
}

bool near(const QRectF& a, const QRectF& b, double tolerance)
{
    return std::abs(a.left() - b.left()) <= tolerance && std::abs(a.top() - b.top()) <= tolerance &&
           std::abs(a.right() - b.right()) <= tolerance && std::abs(a.bottom() - b.bottom()) <= tolerance;
}

struct SvgCase {
    const char* name;
    std::optional<PlotQuantity> mode;
    bool tetra;
    int graphs;
};
PRINT_CASE_AS_NAME(SvgCase)

class FigureSvgTest : public testing::TestWithParam<SvgCase> {};

TEST_P(FigureSvgTest, ParsesAndHoldsTheFramesAndTheCurves)
{
    const SvgCase& c = GetParam();
    const ResultSet results = crossingZero(c.tetra);
    const Figure figure = ComposeFigure(requestOf(c.mode, {&results}));
    const QByteArray svg = FigureBytes(figure, PictureFormat::Svg);
    ASSERT_FALSE(svg.isEmpty());

    QSvgRenderer renderer(svg);
    ASSERT_TRUE(renderer.isValid());
    EXPECT_EQ(renderer.viewBoxF(), QRectF(QPointF(0, 0), figure.Size)) << "counted in twips";

    const std::vector<SvgShape> shapes = svgShapes(svg);
    const int points = c.tetra ? 33 : 9;
    for (int k = 0; k < c.graphs; ++k) {
        SCOPED_TRACE(k);
        const QRectF frame = Frames[k];
        int frames = 0, curves = 0;
        for (const SvgShape& shape : shapes) {
            // The frame: the thick black rectangle on the frame's place.
            if (shape.Stroke == u"#000000" && shape.StrokeWidth == 30 && near(shape.Box, frame, 1))
                ++frames;
            // The curve: blue, one point per plotted grid index, from the frame's left to its right.
            if (shape.Stroke == u"#0000ff" && shape.Points == points &&
                near(QRectF(shape.Box.left(), frame.top(), shape.Box.width(), frame.height()), frame, 1))
                ++curves;
        }
        EXPECT_EQ(frames, 1);
        EXPECT_EQ(curves, 1);
    }
    // A fixed-width line is written as non-scaling-stroke, which a browser draws 30 of its own
    // pixels wide at any zoom: the frame would swallow the graph.
    EXPECT_FALSE(svg.contains("non-scaling-stroke"));
    // Texts are texts, in the face that is installed.
    EXPECT_TRUE(svg.contains("log(Kp)") || c.mode) << "the Kp graph's title";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FigureSvgTest,
                         testing::Values(SvgCase{"all25K", std::nullopt, true, 3}, SvgCase{"all100K", std::nullopt, false, 3},
                                         SvgCase{"conversion25K", PlotQuantity::Conversion, true, 1}),
                         CaseName());
// clang-format on

// The families of every font-family attribute of an SVG, and of its texts alone, as written.
struct SvgFamilies {
    QStringList All;
    QStringList OfTexts;
};

SvgFamilies svgFamilies(const QByteArray& svg)
{
    SvgFamilies families;
    for (const auto& m : QRegularExpression(QStringLiteral("<(\\w+)[^>]*font-family=\"([^\"]*)\""))
                             .globalMatch(QString::fromUtf8(svg))) {
        families.All.append(m.captured(2));
        if (m.captured(1) == u"text")
            families.OfTexts.append(m.captured(2));
    }
    return families;
}

// A viewer without the face the program drew with must still draw the texts in a Gothic face of
// its own, not in its default serif face: every family list ends in the generic sans-serif, and
// the texts name the installed face first.
TEST(FigureSvgTest, EveryFontFamilyFallsBackToSansSerif)
{
    const ResultSet results = crossingZero();
    const QByteArray svg = FigureBytes(ComposeFigure(requestOf(std::nullopt, {&results})), PictureFormat::Svg);
    const SvgFamilies families = svgFamilies(svg);
    ASSERT_FALSE(families.OfTexts.isEmpty());
    for (const QString& list : families.All) {
        const QStringList names = list.split(u',');
        EXPECT_GE(names.size(), 2) << list.toStdString();
        EXPECT_EQ(names.last().trimmed(), QStringLiteral("sans-serif")) << list.toStdString();
        EXPECT_EQ(list.count(QStringLiteral("sans-serif")), 1) << list.toStdString();
    }
    const QString installed = QFontInfo(DisplayFont(9)).family();
    for (const QString& list : families.OfTexts)
        EXPECT_EQ(list, installed + QStringLiteral(", sans-serif"));
}

// ---- The temperature labels at the output's resolution ----

// The page's labels stand 437.5 twips apart and were laid out for the page's face at 9 points:
// "1000" and "1100" of the Kelvin grid leave little room, which the face an output draws with
// (hinted to a pixel grid of its own, or at its full width in an SVG) can use up.

// Two labels nearer than this read as one number: a pixel of the screen, and never less than a
// pixel of the output.
double neededGap(double dpi)
{
    return std::max(TextGapTwips, 1440 / dpi);
}

// The figures whose labels differ: the two grids, each in both precision modes.
struct LabelledFigure {
    std::string name;
    ResultSet results;
    DisplayUnits units;
};

std::vector<LabelledFigure> labelledFigures()
{
    std::vector<LabelledFigure> figures;
    for (const bool kelvin : {true, false})
        for (const bool tetra : {true, false})
            figures.push_back({std::string(kelvin ? "kelvin" : "celsius") + (tetra ? "25K" : "100K"),
                               crossingZero(tetra), DisplayUnits{kelvin, true}});
    return figures;
}

struct LabelCase {
    const char* name;
    PictureFormat format;
    int dpi;
};
PRINT_CASE_AS_NAME(LabelCase)

// A surface of the output's kind and resolution to measure on, as the figure's painting has it.
class OutputSurface {
public:
    explicit OutputSurface(const LabelCase& c) : image_(MeasuringImage(c.dpi))
    {
        buffer_.open(QIODevice::WriteOnly);
        if (c.format == PictureFormat::Svg) {
            svg_.setOutputDevice(&buffer_);
            svg_.setResolution(SvgPictureResolution);
            svg_.setSize(QSize(100, 100));
            device_ = &svg_;
        } else if (c.format == PictureFormat::Pdf) {
            pdf_ = std::make_unique<QPdfWriter>(&buffer_);
            pdf_->setResolution(PdfPictureResolution);
            device_ = pdf_.get();
        } else {
            device_ = &image_;
        }
    }
    QPaintDevice& Device() { return *device_; }

private:
    QByteArray bytes_;
    QBuffer buffer_{&bytes_};
    QImage image_;
    QSvgGenerator svg_;
    std::unique_ptr<QPdfWriter> pdf_;
    QPaintDevice* device_ = nullptr;
};

// Measured with the face and size the output draws its labels in, on a surface of its resolution,
// neighbouring labels keep apart; the labels shrink only where they must.
void expectLabelsApart(QPaintDevice& device, PictureFormat format)
{
    const double dpi = device.logicalDpiX();
    for (const LabelledFigure& labelled : labelledFigures()) {
        SCOPED_TRACE(labelled.name);
        const Figure figure = ComposeFigure(requestOf(std::nullopt, {&labelled.results}, labelled.units));
        QPainter painter(&device);
        const GraphStyle style = FigureStyle(painter, figure, format);
        EXPECT_LE(style.LabelPoints(), style.FontPoints);
        if (!labelled.units.KelvinMode) {
            EXPECT_EQ(style.LabelPoints(), style.FontPoints) << "three digits have room at the graph's size";
        }
        TwipsPainter twips(painter);
        twips.SetFont(style.FontAt(style.LabelPoints()));
        for (const GraphPicture& graph : figure.Graphs) {
            ASSERT_EQ(graph.TemperatureLabels.size(), 9);
            for (qsizetype i = 0; i + 1 < graph.TemperatureLabels.size(); ++i) {
                const GraphText& left = graph.TemperatureLabels[i];
                const GraphText& right = graph.TemperatureLabels[i + 1];
                const double gap =
                    twips.TextBox(right.Position, right.Text).left() - twips.TextBox(left.Position, left.Text).right();
                EXPECT_GE(gap, neededGap(dpi))
                    << "'" << left.Text.toStdString() << "' and '" << right.Text.toStdString() << "' at "
                    << style.LabelPoints() << " points";
            }
        }
    }
}

class FigureLabelTest : public testing::TestWithParam<LabelCase> {};

TEST_P(FigureLabelTest, NeighbouringTemperatureLabelsKeepApart)
{
    OutputSurface surface(GetParam());
    expectLabelsApart(surface.Device(), GetParam().format);
}

// Hinting moves the labels' ends by parts of a pixel that differ from one resolution to the next:
// every PNG resolution is measured.
TEST(FigureLabelTest, AtEveryPngResolution)
{
    for (int dpi = 72; dpi <= MaxPictureDpi; ++dpi) {
        SCOPED_TRACE(dpi);
        QImage surface = MeasuringImage(dpi);
        expectLabelsApart(surface, PictureFormat::Png);
        if (HasFailure())
            break;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FigureLabelTest,
                         testing::Values(LabelCase{"png72", PictureFormat::Png, 72}, LabelCase{"png76", PictureFormat::Png, 76},
                                         LabelCase{"png84", PictureFormat::Png, 84}, LabelCase{"png92", PictureFormat::Png, 92},
                                         LabelCase{"png96", PictureFormat::Png, 96},
                                         LabelCase{"png100", PictureFormat::Png, 100}, LabelCase{"png124", PictureFormat::Png, 124},
                                         LabelCase{"png150", PictureFormat::Png, 150},
                                         LabelCase{"clipboard", PictureFormat::Png, ClipboardPictureDpi},
                                         LabelCase{"png300", PictureFormat::Png, DefaultPictureDpi},
                                         LabelCase{"png600", PictureFormat::Png, 600}, LabelCase{"png1200", PictureFormat::Png, 1200},
                                         LabelCase{"pdf", PictureFormat::Pdf, PdfPictureResolution},
                                         LabelCase{"svg", PictureFormat::Svg, SvgPictureResolution}),
                         CaseName());
// clang-format on

// What the PNG paints for its temperature labels lies inside the boxes measured in the figure's
// style: the labels are drawn at the size that was measured.
TEST(FigureLabelTest, PaintedLabelsStayInTheirMeasuredBoxes)
{
    const ResultSet results = crossingZero();
    const Figure figure = ComposeFigure(requestOf(std::nullopt, {&results}, DisplayUnits{true, true}));
    Figure unlabelled = figure;
    for (GraphPicture& graph : unlabelled.Graphs)
        graph.TemperatureLabels.clear();
    for (const int dpi : {76, 96, DefaultPictureDpi}) {
        SCOPED_TRACE(dpi);
        const QImage with = FigureImage(figure, dpi);
        const QImage without = FigureImage(unlabelled, dpi);
        QImage surface = MeasuringImage(dpi);
        QPainter painter(&surface);
        const GraphStyle style = FigureStyle(painter, figure, PictureFormat::Png);
        TwipsPainter twips(painter);
        twips.SetFont(style.FontAt(style.LabelPoints()));
        QList<QRect> boxes;
        for (const GraphPicture& graph : figure.Graphs)
            for (const GraphText& label : graph.TemperatureLabels)
                boxes.append(PixelRect(twips.TextBox(label.Position, label.Text), dpi, dpi).adjusted(-1, -1, 1, 1));
        int inked = 0, stray = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x) {
                if (with.pixel(x, y) == without.pixel(x, y))
                    continue;
                ++inked;
                stray += std::any_of(boxes.cbegin(), boxes.cend(), [&](const QRect& box) { return box.contains(x, y); })
                             ? 0
                             : 1;
            }
        EXPECT_GT(inked, 0);
        EXPECT_EQ(stray, 0) << "label pixels outside the measured boxes";
    }
}

// The SVG as a viewer with the named face reads it: each label's text at its x, in the first
// family and the size the SVG gives, keeps apart from the next.
TEST(FigureLabelTest, TheSvgsLabelsKeepApartInTheFaceItNames)
{
    for (const LabelledFigure& labelled : labelledFigures()) {
        SCOPED_TRACE(labelled.name);
        const Figure figure = ComposeFigure(requestOf(std::nullopt, {&labelled.results}, labelled.units));
        const QByteArray svg = FigureBytes(figure, PictureFormat::Svg);
        struct SvgLabel {
            double X;
            QString Text;
            QString Family;
            double Size;
        };
        std::vector<SvgLabel> found;
        QXmlStreamReader xml(svg);
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"text")
                continue;
            const QXmlStreamAttributes attributes = xml.attributes();
            const double x = attributes.value(QStringLiteral("x")).toDouble();
            const QString family =
                attributes.value(QStringLiteral("font-family")).toString().section(u',', 0, 0).trimmed();
            const double size = attributes.value(QStringLiteral("font-size")).toDouble();
            const QString text = xml.readElementText();
            for (const GraphPicture& graph : figure.Graphs)
                for (const GraphText& label : graph.TemperatureLabels)
                    if (label.Text == text && std::abs(label.Position.x() - x) < 1)
                        found.push_back({x, text, family, size});
        }
        ASSERT_EQ(found.size(), size_t(9 * figure.Graphs.size()));
        std::sort(found.begin(), found.end(), [](const SvgLabel& a, const SvgLabel& b) { return a.X < b.X; });
        QImage surface = MeasuringImage(SvgPictureResolution);
        QPainter painter(&surface);
        TwipsPainter twips(painter);
        for (size_t i = 0; i + 1 < found.size(); ++i) {
            const SvgLabel& left = found[i];
            const SvgLabel& right = found[i + 1];
            QFont font(left.Family);
            font.setPointSizeF(left.Size * 72 / SvgPictureResolution);
            twips.SetFont(font);
            const double leftEnd = twips.TextBox(QPointF(left.X, 0), left.Text).right();
            font.setPointSizeF(right.Size * 72 / SvgPictureResolution);
            twips.SetFont(font);
            const double gap = twips.TextBox(QPointF(right.X, 0), right.Text).left() - leftEnd;
            EXPECT_GE(gap, TextGapTwips) << "'" << left.Text.toStdString() << "' and '" << right.Text.toStdString()
                                         << "' in " << left.Family.toStdString() << " at " << left.Size << " twips";
        }
    }
}

// ---- PDF ----

TEST(FigurePdfTest, APageTheSizeOfTheFigureWithItsGraphs)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is missing";
    const ResultSet results = crossingZero();
    const Figure figure = ComposeFigure(requestOf(std::nullopt, {&results}));
    const QByteArray pdf = FigureBytes(figure, PictureFormat::Pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    TempFolder folder;
    const QString path = folder.Write("figure.pdf", pdf);
    QProcess::execute(QStringLiteral("pdftoppm"), {"-r", "144", "-png", "-singlefile", path, folder.Path("figure")});
    const QImage image(folder.Path("figure.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), figure.Size.width() / 10, 2);
    EXPECT_NEAR(image.height(), figure.Size.height() / 10, 2);
    expectGraphsInPlace(image, 144, AllThree);
}

// ---- Writing ----

struct WriteCase {
    const char* name;
    PictureFormat format;
    const char* start;
};
PRINT_CASE_AS_NAME(WriteCase)

class FigureWriteTest : public testing::TestWithParam<WriteCase> {};

TEST_P(FigureWriteTest, GoesThroughTheFileLayerWithItsFailures)
{
    const WriteCase& c = GetParam();
    const ResultSet results = crossingZero();
    const Figure figure = ComposeFigure(requestOf(std::nullopt, {&results}));
    MemoryFileStore files;
    EXPECT_EQ(WriteFigureFile(files, QStringLiteral("/out/f"), figure, c.format), 0);
    EXPECT_TRUE(files.Files.value(QStringLiteral("/out/f")).startsWith(c.start));

    files.FailWith = ErrorNumber::DiskFull;
    EXPECT_EQ(WriteFigureFile(files, QStringLiteral("/out/g"), figure, c.format), ErrorNumber::DiskFull);
    EXPECT_FALSE(files.Files.contains(QStringLiteral("/out/g")));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FigureWriteTest,
                         testing::Values(WriteCase{"png", PictureFormat::Png, "\x89PNG"},
                                         WriteCase{"svg", PictureFormat::Svg, "<?xml"},
                                         WriteCase{"pdf", PictureFormat::Pdf, "%PDF"}),
                         CaseName());
// clang-format on

TEST(FigureWriteTest, APictureThatCannotBeMadeWritesNothing)
{
    const ResultSet results = crossingZero();
    MemoryFileStore files;
    EXPECT_EQ(WriteFigureFile(files, QStringLiteral("/out/f.png"), ComposeFigure(requestOf(std::nullopt, {&results})),
                              PictureFormat::Png, MaxPictureDpi * 2),
              ErrorNumber::OutOfMemory);
    EXPECT_EQ(files.Writes, 0);
}

// ---- The degree sign ----

// The window's character set has no "°": the screen graph and the printed page write the
// half-width "ﾟ" as the window always did. The figures that leave the program write the sign
// itself, the window's own (図を保存 and 図をｺﾋﾟｰ draw ShownGraphFigure) as the command line's.
struct DegreeCase {
    const char* name;
    std::function<QString(const ResultSet&)> celsiusTitle;
    QString expected;
};
PRINT_CASE_AS_NAME(DegreeCase)

class DegreeSignTest : public testing::TestWithParam<DegreeCase> {};

TEST_P(DegreeSignTest, FiguresWriteTheDegreeSignTheScreenAndThePageTheWindowsOwn)
{
    const ResultSet results = crossingZero();
    EXPECT_EQ(GetParam().celsiusTitle(results), GetParam().expected);
}

QString pageTitle(const ResultSet& results)
{
    PlainPanel panel;
    const PageRequest request{&panel, &results, DisplayUnits{}, QDateTime(), DisplayFontName, 10, true};
    return ComposePrintedPage(request, [](double, bool) { return 200.0; }).Graphs[2].TemperatureTitle.Text;
}

QString paperTitle(const ResultSet& results, FigureLanguage language)
{
    FigureRequest request = requestOf(PlotQuantity::Conversion, {&results});
    request.Paper = PaperFigure{{120, 90}, language, QString(), QStringLiteral("CO2")};
    return ComposeFigure(request).Graphs[0].TemperatureTitle.Text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DegreeSignTest,
    testing::Values(
        DegreeCase{"screen", [](const ResultSet& r) { return ComputeGraph(r, PlotQuantity::DeltaG, {}, GraphGeometry::Screen()).TemperatureTitle.Text; }, "Temp./ ﾟC"},
        DegreeCase{"printedPage", pageTitle, "Temp. / ﾟC"},
        DegreeCase{"windowsFigure", [](const ResultSet& r) { return ComposeFigure(ShownGraphFigure(r, ResultsState{})).Graphs[0].TemperatureTitle.Text; }, "Temp. / °C"},
        DegreeCase{"paperFigureJapanese", [](const ResultSet& r) { return paperTitle(r, FigureLanguage::Japanese); }, "Temp. / °C"},
        DegreeCase{"paperFigureEnglish", [](const ResultSet& r) { return paperTitle(r, FigureLanguage::English); }, "T / °C"}),
    CaseName());
// clang-format on

TEST(DegreeSignTest, TheWindowsSvgHoldsTheSignAndNoHalfWidthMark)
{
    const ResultSet results = crossingZero();
    ResultsState state;
    state.PlotMode = PlotQuantity::LogKp;
    const QString svg =
        QString::fromUtf8(FigureBytes(ComposeFigure(ShownGraphFigure(results, state)), PictureFormat::Svg));
    EXPECT_TRUE(svg.contains(QStringLiteral("Temp. / °C")));
    EXPECT_FALSE(svg.contains(QStringLiteral("ﾟ")));
}

// ---- The figure for a paper ----

// A paper figure of the sets, named in the legend as the command line names a sweep from 0.1 to
// 100 atm.
FigureRequest paperRequest(std::optional<PlotQuantity> mode, const std::vector<ResultSet>& sets, QSizeF millimetres,
                           FigureLanguage language = FigureLanguage::English, DisplayUnits units = {},
                           const QString& title = QStringLiteral("CO2 + CH4 = 2 CO + 2 H2"),
                           const QString& limiting = QStringLiteral("CO2"))
{
    FigureRequest request;
    request.Mode = mode;
    request.Units = units;
    const auto count = double(sets.size());
    for (size_t k = 0; k < sets.size(); ++k) {
        const double pressure = count < 2 ? 1 : std::pow(10, -1 + 3 * double(k) / (count - 1));
        request.Series.append({&sets[k], QString::number(pressure, 'g', 4) + QStringLiteral(" atm")});
    }
    request.Paper = PaperFigure{millimetres, language, title, limiting};
    return request;
}

std::vector<ResultSet> pressures(int count)
{
    std::vector<ResultSet> sets;
    for (int k = 0; k < count; ++k)
        sets.push_back(atPressure(-0.08 * k));
    return sets;
}

struct AxisTitleCase {
    const char* name;
    FigureLanguage language;
    DisplayUnits units;
    PlotQuantity quantity;
    QString valueTitle;
    QString temperatureTitle;
};
PRINT_CASE_AS_NAME(AxisTitleCase)

class PaperAxisTitleTest : public testing::TestWithParam<AxisTitleCase> {};

// In English each value title names its quantity, its unit and its basis, the limiting
// compound; in Japanese the figure keeps the window's titles.
TEST_P(PaperAxisTitleTest, NameTheQuantityItsUnitAndItsBasis)
{
    const AxisTitleCase& c = GetParam();
    const std::vector<ResultSet> sets = pressures(1);
    const Figure figure = ComposeFigure(paperRequest(c.quantity, sets, {120, 90}, c.language, c.units));
    ASSERT_EQ(figure.Graphs.size(), 1);
    EXPECT_EQ(figure.Graphs[0].ValueTitle.Text, c.valueTitle);
    EXPECT_EQ(figure.Graphs[0].TemperatureTitle.Text, c.temperatureTitle);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperAxisTitleTest,
    testing::Values(
        AxisTitleCase{"englishDeltaGKcal", FigureLanguage::English, {false, true}, PlotQuantity::DeltaG, "ΔG / kcal per mol CO2", "T / °C"},
        AxisTitleCase{"englishDeltaGKjKelvin", FigureLanguage::English, {true, false}, PlotQuantity::DeltaG, "ΔG / kJ per mol CO2", "T / K"},
        AxisTitleCase{"englishLogKp", FigureLanguage::English, {false, true}, PlotQuantity::LogKp, "log Kp (per mol CO2, p in atm)", "T / °C"},
        AxisTitleCase{"englishConversionKelvin", FigureLanguage::English, {true, true}, PlotQuantity::Conversion, "Conversion of CO2 / %", "T / K"},
        AxisTitleCase{"japaneseDeltaGKj", FigureLanguage::Japanese, {false, false}, PlotQuantity::DeltaG, "dG / kJ (制限化合物1mol当たり)", "Temp. / °C"},
        AxisTitleCase{"japaneseLogKpKelvin", FigureLanguage::Japanese, {true, true}, PlotQuantity::LogKp, "log(Kp)", "Temp. / K"},
        AxisTitleCase{"japaneseConversion", FigureLanguage::Japanese, {false, true}, PlotQuantity::Conversion, "制限化合物の転化率(%)", "Temp. / °C"}),
    CaseName());
// clang-format on

struct PaperSizeCase {
    const char* name;
    std::optional<PlotQuantity> mode;
    QSizeF millimetres;
    int dpi;
    QSize pixels;
};
PRINT_CASE_AS_NAME(PaperSizeCase)

class PaperSizeTest : public testing::TestWithParam<PaperSizeCase> {};

// The figure is the size asked for at any resolution, its frames of one size sharing the width.
TEST_P(PaperSizeTest, TheFigureHasItsSizeInMillimetresAtTheResolution)
{
    const PaperSizeCase& c = GetParam();
    const std::vector<ResultSet> sets = pressures(1);
    const Figure figure = ComposeFigure(paperRequest(c.mode, sets, c.millimetres));
    ASSERT_FALSE(figure.Graphs.isEmpty());
    EXPECT_NEAR(figure.Size.width(), c.millimetres.width() * 1440 / 25.4, 1e-9);
    EXPECT_NEAR(figure.Size.height(), c.millimetres.height() * 1440 / 25.4, 1e-9);
    const QImage image = FigureImage(figure, c.dpi);
    EXPECT_EQ(image.size(), c.pixels);
    EXPECT_EQ(std::lround(image.dotsPerMeterX() * 0.0254), c.dpi);
    for (const GraphPicture& graph : figure.Graphs) {
        EXPECT_EQ(graph.Frame.size(), figure.Graphs[0].Frame.size());
        EXPECT_TRUE(QRectF(QPointF(0, 0), figure.Size).contains(graph.Frame));
        EXPECT_GT(share(image, graph.Frame, c.dpi, blue), 0.001) << "a curve in each frame";
    }
    // An SVG says its size in millimetres, to the twip.
    const QString svg = QString::fromUtf8(FigureBytes(figure, PictureFormat::Svg));
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\"")).match(svg);
    ASSERT_TRUE(size.hasMatch());
    EXPECT_NEAR(size.captured(1).toDouble(), c.millimetres.width(), 25.4 / 1440);
    EXPECT_NEAR(size.captured(2).toDouble(), c.millimetres.height(), 25.4 / 1440);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperSizeTest,
    testing::Values(
        PaperSizeCase{"columnAt300Dpi", PlotQuantity::Conversion, PaperColumnFigure, 300, {1004, 768}},
        PaperSizeCase{"rowAt300Dpi", std::nullopt, PaperRowFigure, 300, {2008, 650}},
        PaperSizeCase{"ownSizeAt150Dpi", PlotQuantity::DeltaG, {120, 80}, 150, {709, 473}},
        PaperSizeCase{"wideRowAt96Dpi", std::nullopt, {250, 80}, 96, {945, 303}}),
    CaseName());
// clang-format on

// The window's figure names no pressure for its one curve; a paper figure says at what pressure
// its conversion was calculated, in a legend of one row in the curve's colour.
TEST(PaperLegendTest, OnePressureIsNamedInALegendInTheCurvesColour)
{
    const std::vector<ResultSet> sets = pressures(1);
    const Figure figure = ComposeFigure(paperRequest(std::nullopt, sets, PaperRowFigure));
    ASSERT_EQ(figure.Graphs.size(), 3);
    EXPECT_TRUE(figure.Graphs[0].Legend.isEmpty()) << "dG does not depend on the pressure";
    EXPECT_TRUE(figure.Graphs[1].Legend.isEmpty()) << "nor does Kp";
    const GraphPicture& conversion = figure.Graphs[2];
    ASSERT_EQ(conversion.Legend.size(), 1);
    EXPECT_EQ(conversion.Legend[0].Label.Text, QStringLiteral("1 atm"));
    EXPECT_GT(conversion.Legend[0].Sample.x1(), conversion.Frame.right());
    const QImage image = FigureImage(figure, 300);
    const QLineF sample = conversion.Legend[0].Sample;
    EXPECT_GT(share(image, QRectF(sample.p1() - QPointF(0, 20), QSizeF(sample.length(), 40)), 300, blue), 0.3);

    EXPECT_TRUE(ComposeFigure(requestOf(PlotQuantity::Conversion, {&sets[0]})).Graphs[0].Legend.isEmpty())
        << "the window's figure";
}

TEST(PaperTitleTest, TheTitleStandsAboveTheGraphsAndNoTitleTakesNoRoom)
{
    const std::vector<ResultSet> sets = pressures(1);
    const Figure titled = ComposeFigure(paperRequest(PlotQuantity::DeltaG, sets, PaperColumnFigure,
                                                     FigureLanguage::English, {}, QStringLiteral("Dry reforming")));
    const Figure untitled =
        ComposeFigure(paperRequest(PlotQuantity::DeltaG, sets, PaperColumnFigure, FigureLanguage::English, {}, {}));
    ASSERT_EQ(titled.Title.size(), 1);
    EXPECT_EQ(titled.Title[0].Text, QStringLiteral("Dry reforming"));
    EXPECT_LT(titled.Title[0].Position.y(), titled.Graphs[0].ValueTitle.Position.y());
    EXPECT_TRUE(untitled.Title.isEmpty());
    EXPECT_EQ(untitled.Size, titled.Size);
    EXPECT_EQ(untitled.Graphs[0].Frame.bottom(), titled.Graphs[0].Frame.bottom());
    EXPECT_LT(untitled.Graphs[0].Frame.top(), titled.Graphs[0].Frame.top()) << "the frame takes the title's room";
    // Nothing is drawn above the untitled figure's value title.
    const QImage image = FigureImage(untitled, 300);
    const double valueTitleTop = untitled.Graphs[0].ValueTitle.Position.y();
    EXPECT_EQ(share(image, QRectF(0, 0, untitled.Size.width(), valueTitleTop), 300, dark), 0);
}

TEST(PaperTitleTest, ALongTitleWrapsAtBlanksAndKeepsItsWords)
{
    const QString title = QStringLiteral(
        "Dry reforming of methane with carbon dioxide: the equilibrium conversion at five total pressures");
    const std::vector<ResultSet> sets = pressures(5);
    const Figure figure = ComposeFigure(
        paperRequest(PlotQuantity::Conversion, sets, PaperColumnFigure, FigureLanguage::English, {}, title));
    ASSERT_GE(figure.Title.size(), 2);
    QStringList lines;
    for (qsizetype k = 0; k < figure.Title.size(); ++k) {
        lines << figure.Title[k].Text;
        if (k > 0) {
            EXPECT_GT(figure.Title[k].Position.y(), figure.Title[k - 1].Position.y());
            EXPECT_EQ(figure.Title[k].Position.x(), figure.Title[0].Position.x());
        }
    }
    EXPECT_EQ(lines.join(u' '), title);
    const QString lineBreak = QStringLiteral("First line\nSecond line");
    const Figure broken = ComposeFigure(
        paperRequest(PlotQuantity::Conversion, sets, PaperColumnFigure, FigureLanguage::English, {}, lineBreak));
    ASSERT_EQ(broken.Title.size(), 2) << "a line break in the title breaks the line";
    EXPECT_EQ(broken.Title[1].Text, QStringLiteral("Second line"));
}

// ---- Every text of a paper figure in its room ----

struct PaperTextCase {
    const char* name;
    std::optional<PlotQuantity> mode;
    int pressures;
    FigureLanguage language;
    DisplayUnits units;
    QString limiting;
    QString title;
    std::optional<QSizeF> millimetres;  // as the command line makes it larger where it must; nullopt: the least size
};
PRINT_CASE_AS_NAME(PaperTextCase)

class PaperTextTest : public testing::TestWithParam<PaperTextCase> {};

// Measured in the face and at the size the SVG names, the widest of the outputs (a PNG or a PDF
// draws the display font narrowed), every text lies inside the figure, apart from every other
// and off every frame: nothing clipped, nothing run together, also at the least size.
TEST_P(PaperTextTest, EveryTextInsideTheFigureApartFromTheOthersAndOffTheFrames)
{
    const PaperTextCase& c = GetParam();
    const std::vector<ResultSet> sets = pressures(c.pressures);
    FigureRequest request =
        paperRequest(c.mode, sets, c.millimetres.value_or(QSizeF(1, 1)), c.language, c.units, c.title, c.limiting);
    request.Paper->Millimetres = request.Paper->Millimetres.expandedTo(LeastPaperMillimetres(request));
    const Figure figure = ComposeFigure(request);
    ASSERT_FALSE(figure.Graphs.isEmpty());

    QImage surface = MeasuringImage(SvgPictureResolution);
    const QString face = QFontInfo(DisplayFont(9)).family();
    QList<PlacedText> texts;
    {
        QPainter painter(&surface);
        TwipsPainter twips(painter);
        twips.SetFont(FontOfFamily(face, FigureTitlePoints));
        for (const GraphText& line : figure.Title)
            texts.append(Placed(twips, line.Position, line.Text));
        twips.SetFont(FontOfFamily(face, 9));
        for (const GraphPicture& graph : figure.Graphs)
            for (const LegendEntry& entry : graph.Legend)
                texts.append(Placed(twips, entry.Label.Position, entry.Label.Text));
    }
    for (const GraphPicture& graph : figure.Graphs)
        texts += GraphTextBoxes(graph, FontOfFamily(face, 9), surface);

    const QRectF whole(QPointF(0, 0), figure.Size);
    for (const PlacedText& text : texts) {
        if (text.Box.isNull())
            continue;
        EXPECT_TRUE(whole.contains(text.Box)) << "'" << text.Text.toStdString() << "' leaves the figure";
        for (const GraphPicture& graph : figure.Graphs)
            EXPECT_FALSE(graph.Frame.intersects(text.Box)) << "'" << text.Text.toStdString() << "' on a frame";
    }
    const PairFit worst = WorstPair(PairFits(texts));
    EXPECT_LT(worst.Ratio, 1) << "'" << worst.First.toStdString() << "' and '" << worst.Second.toStdString() << "'";
}

const QString DryReforming = QStringLiteral("CO2 + CH4 = 2 CO + 2 H2 (feed CO2:CH4 = 1:1)");

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperTextTest,
    testing::Values(
        PaperTextCase{"rowJapanese", std::nullopt, 1, FigureLanguage::Japanese, {false, true}, "CO2", DryReforming, PaperRowFigure},
        PaperTextCase{"rowEnglishFivePressuresKelvin", std::nullopt, 5, FigureLanguage::English, {true, true}, "CO2", DryReforming, PaperRowFigure},
        PaperTextCase{"rowJapaneseTenPressuresKjLeast", std::nullopt, 10, FigureLanguage::Japanese, {false, false}, "CO2", DryReforming, std::nullopt},
        PaperTextCase{"rowEnglishLongNameLeast", std::nullopt, 3, FigureLanguage::English, {true, false}, "1,3-butadiene", DryReforming, std::nullopt},
        PaperTextCase{"rowWithoutTitle", std::nullopt, 1, FigureLanguage::English, {false, true}, "CO2", "", PaperRowFigure},
        PaperTextCase{"largeRow", std::nullopt, 5, FigureLanguage::English, {true, true}, "CO2", DryReforming, QSizeF(300, 120)},
        PaperTextCase{"columnEnglish", PlotQuantity::Conversion, 1, FigureLanguage::English, {false, true}, "CO2", DryReforming, PaperColumnFigure},
        PaperTextCase{"columnJapaneseTenPressuresLeast", PlotQuantity::Conversion, 10, FigureLanguage::Japanese, {true, true}, "CO2", DryReforming, std::nullopt},
        PaperTextCase{"columnDeltaGKelvinKj", PlotQuantity::DeltaG, 1, FigureLanguage::English, {true, false}, "CO2", DryReforming, PaperColumnFigure},
        PaperTextCase{"columnLogKpLongNameLeast", PlotQuantity::LogKp, 1, FigureLanguage::English, {true, true}, "n-C8H18", DryReforming, std::nullopt},
        PaperTextCase{"columnLongTitle", PlotQuantity::Conversion, 5, FigureLanguage::English, {false, true}, "CO2",
                      "Dry reforming of methane with carbon dioxide: the equilibrium conversion at five total pressures", PaperColumnFigure}),
    CaseName());
// clang-format on

struct ThinningCase {
    const char* name;
    PlotQuantity mode;
    DisplayUnits units;
    QSizeF millimetres;
    QStringList temperatureLabels;
    QStringList valueLabels;  // of the grid lines bottom up, then the top and the bottom label
    int gridLines;
};
PRINT_CASE_AS_NAME(ThinningCase)

class PaperLabelTest : public testing::TestWithParam<ThinningCase> {};

// A narrow frame labels every other 100 degrees, both ends kept; a low one every other grid line,
// zero kept, none crowding the top or the bottom label. The grid stays.
TEST_P(PaperLabelTest, LabelsStandAtEveryOtherGridLineWhereTheFrameIsSmall)
{
    const ThinningCase& c = GetParam();
    const std::vector<ResultSet> sets = pressures(1);
    const Figure figure =
        ComposeFigure(paperRequest(c.mode, sets, c.millimetres, FigureLanguage::English, c.units, QString()));
    ASSERT_EQ(figure.Graphs.size(), 1);
    const GraphPicture& graph = figure.Graphs[0];
    QStringList temperatures, values;
    for (const GraphText& label : graph.TemperatureLabels)
        temperatures << label.Text.trimmed();
    for (const GraphText& label : graph.Axis.Labels)
        values << label.Text.trimmed();
    EXPECT_EQ(temperatures, c.temperatureLabels);
    EXPECT_EQ(values, c.valueLabels);
    EXPECT_EQ(graph.Axis.GridLines.size(), c.gridLines) << "every grid line stays";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, PaperLabelTest,
    testing::Values(
        ThinningCase{"narrowAndLowKelvin", PlotQuantity::DeltaG, {true, true}, {60, 50},
                     {"300", "500", "700", "900", "1100"}, {"-20", "0", "20", "50", "-50"}, 9},
        ThinningCase{"narrowAndLowConversion", PlotQuantity::Conversion, {false, true}, {85, 50},
                     {"0", "200", "400", "600", "800"}, {"20", "40", "60", "80", "100", "0"}, 9},
        ThinningCase{"large", PlotQuantity::Conversion, {false, true}, {250, 150},
                     {"0", "100", "200", "300", "400", "500", "600", "700", "800"},
                     {"10", "20", "30", "40", "50", "60", "70", "80", "90", "100", "0"}, 9}),
    CaseName());
// clang-format on

TEST(PaperLeastSizeTest, ASmallerFigureHasNoGraphsAndTheLeastGrowsWithWhatItHolds)
{
    const std::vector<ResultSet> one = pressures(1);
    const std::vector<ResultSet> ten = pressures(10);
    FigureRequest request = paperRequest(std::nullopt, one, PaperRowFigure);
    const QSizeF least = LeastPaperMillimetres(request);
    EXPECT_LE(least.width(), PaperRowFigure.width());
    EXPECT_LE(least.height(), PaperRowFigure.height());
    request.Paper->Millimetres = least;
    EXPECT_EQ(ComposeFigure(request).Graphs.size(), 3);
    request.Paper->Millimetres = least - QSizeF(0.2, 0);
    EXPECT_TRUE(ComposeFigure(request).Graphs.isEmpty()) << "narrower";
    request.Paper->Millimetres = least - QSizeF(0, 0.2);
    EXPECT_TRUE(ComposeFigure(request).Graphs.isEmpty()) << "lower";
    request.Paper->Millimetres = {MaxPaperMillimetres + 1, 100};
    EXPECT_TRUE(ComposeFigure(request).Graphs.isEmpty()) << "too large";

    const QSizeF ofTen = LeastPaperMillimetres(paperRequest(std::nullopt, ten, PaperRowFigure));
    EXPECT_GT(ofTen.height(), least.height()) << "ten rows of legend";
    EXPECT_GT(ofTen.width(), least.width()) << "the legend's longer pressures";
    const QSizeF longName = LeastPaperMillimetres(paperRequest(
        std::nullopt, one, PaperRowFigure, FigureLanguage::English, {}, QString(), QStringLiteral("1,3-butadiene")));
    EXPECT_GT(longName.width(), least.width()) << "the value titles name the limiting compound";
    const QSizeF longTitle =
        LeastPaperMillimetres(paperRequest(std::nullopt, one, PaperRowFigure, FigureLanguage::English, {},
                                           DryReforming + u' ' + DryReforming + u' ' + DryReforming));
    EXPECT_GT(longTitle.height(), least.height()) << "the title's lines";
    EXPECT_EQ(longTitle.width(), least.width());

    EXPECT_TRUE(LeastPaperMillimetres(requestOf(std::nullopt, {&one[0]})).isEmpty()) << "the window's figure";
}

// ---- The command line's title ----

struct Term {
    const char* coefficient;
    const char* name;
    const char* ratio = "";
};

struct DefaultTitleCase {
    const char* name;
    QList<Term> reactants;  // by row; an empty name leaves the row empty
    QList<Term> products;
    FigureLanguage language;
    QString expected;  // "~" stands for a no-break space
};
PRINT_CASE_AS_NAME(DefaultTitleCase)

class DefaultFigureTitleTest : public testing::TestWithParam<DefaultTitleCase> {};

TEST_P(DefaultFigureTitleTest, TheReactionAsTypedAndTheReactantsRatio)
{
    const DefaultTitleCase& c = GetParam();
    PlainPanel panel;
    for (int i = 0; i < c.reactants.size(); ++i) {
        panel.ReactNum(i) = QString::fromUtf8(c.reactants[i].coefficient);
        panel.React(i) = QString::fromUtf8(c.reactants[i].name);
        panel.Molar(i) = QString::fromUtf8(c.reactants[i].ratio);
    }
    for (int i = 0; i < c.products.size(); ++i) {
        panel.ProductNum(i) = QString::fromUtf8(c.products[i].coefficient);
        panel.Product(i) = QString::fromUtf8(c.products[i].name);
    }
    EXPECT_EQ(DefaultFigureTitle(panel, c.language), QString(c.expected).replace(u'~', QChar(0xA0)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultFigureTitleTest,
    testing::Values(
        DefaultTitleCase{"english", {{"", "CO2", "1"}, {"1", "CH4", "1"}}, {{"2", "CO"}, {"2", "H2"}}, FigureLanguage::English,
                         "CO2 + CH4 = 2~CO + 2~H2 (feed~CO2:CH4~=~1:1)"},
        DefaultTitleCase{"japanese", {{"", "CO2", "1"}, {"", "CH4", "1"}}, {{"2", "CO"}, {"2", "H2"}}, FigureLanguage::Japanese,
                         "CO2 + CH4 = 2~CO + 2~H2 (反応分圧比~CO2:CH4~=~1:1)"},
        DefaultTitleCase{"coefficientsAndRatiosAsTyped", {{"1.0", "n-C4H10", "1"}, {"6.5", "O2", "6.50"}}, {{"4", "CO2"}, {"5", "H2O"}},
                         FigureLanguage::English, "n-C4H10 + 6.5~O2 = 4~CO2 + 5~H2O (feed~n-C4H10:O2~=~1:6.50)"},
        DefaultTitleCase{"oneReactantHasNoRatio", {{"2", "CO", "1"}}, {{"", "CO2"}, {"", "C"}}, FigureLanguage::English, "2~CO = CO2 + C"},
        DefaultTitleCase{"emptyRowsLeftOut", {{"", "CO", "1"}, {"", "", ""}, {"", "H2O", "2"}}, {{"", ""}, {"", "CO2"}, {"", "H2"}},
                         FigureLanguage::English, "CO + H2O = CO2 + H2 (feed~CO:H2O~=~1:2)"}),
    CaseName());
// clang-format on

}  // namespace
