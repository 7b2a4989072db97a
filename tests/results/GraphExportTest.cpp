#include "results/GraphExport.h"

#include "CaseName.h"
#include "MemoryFileStore.h"
#include "ResultSets.h"
#include "TempFiles.h"
#include "TextFit.h"
#include "common/DisplayFont.h"
#include "results/FigureFile.h"
#include "results/PrintedPage.h"

#include <QBuffer>
#include <QColor>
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

}  // namespace
