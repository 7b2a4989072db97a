#include "results/GraphExport.h"

#include "common/DisplayFont.h"
#include "common/ErrorNumber.h"
#include "common/FileWriter.h"
#include "common/Twips.h"
#include "results/PrintedPage.h"
#include "results/TwipsPainter.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr double MetresPerInch = 0.0254;
constexpr double GraphFontPoints = 9;

constexpr PlotQuantity AllQuantities[] = {PlotQuantity::DeltaG, PlotQuantity::LogKp, PlotQuantity::Conversion};

// The page's geometry of a graph, moved so that its frame stands at frameTopLeft, with the
// figure's temperature titles.
GraphGeometry movedPageGeometry(PlotQuantity quantity, QPointF frameTopLeft, FigureLanguage language)
{
    GraphGeometry g = PageGraphGeometry(quantity);
    const QPointF by = frameTopLeft - g.Frame.topLeft();
    g.Frame.translate(by);
    g.TemperatureTitle += by;
    g.ValueTitle += by;
    g.TemperatureLabelY += by.y();
    g.ValueLabelX += by.x();
    g.KelvinTitle = FigureTemperatureTitle({true, true}, language);
    g.CelsiusTitle = FigureTemperatureTitle({false, true}, language);
    return g;
}

// ---- The paper figure ----

constexpr double TwipsPerMillimetre = 1440 / 25.4;

// The room a paper figure keeps around each frame, twips, as the window's cell does around the
// page's frame of 3500 × 2500: left for the value labels, right for the last temperature label,
// which runs past the frame, below for the temperature labels and title, which stand a little
// lower than the page's (the first label came too near the bottom value label). Above it holds
// the value title a line higher than the page's: the title starts over the value labels, which
// leaves the frame room for a longer one, and the top label stands below it.
constexpr double RoomLeft = Figure::FrameInCell.x();
constexpr double RoomRight = Figure::CellWidth - Figure::FrameInCell.x() - 3500;
constexpr double LabelsLower = 40;
constexpr double RoomBelow = Figure::CellHeight - Figure::FrameInCell.y() - 2500 + LabelsLower;
constexpr double ValueTitleAbove = 300;
constexpr double RoomAbove = ValueTitleAbove + 200;
// The value labels start this far left of their frame.
constexpr double ValueLabelInset = 500;
// The margin at the figure's edges around the title and right of the legend.
constexpr double Edge = 100;
// What a value title keeps from the next graph's labels and title: an em of the graph's face.
constexpr double ValueTitleGap = 20 * GraphFontPoints;
// The title's lines stand apart by this much of the face's height.
constexpr double TitleLineSpacing = 1.2;
// Below these a frame shows too little of its curve.
constexpr double LeastFrameWidth = 1500;
constexpr double LeastFrameHeight = 1400;
// Temperature labels closer than half an em of the graph's face stand at every other grid line.
constexpr double LeastLabelGap = 0.5 * 20 * GraphFontPoints;

// Measures texts as the widest output draws them: the SVG, in the installed face at its full
// width, on a surface of a pixel to the twip.
class TextMeasure {
public:
    TextMeasure() : surface_(1, 1, QImage::Format_ARGB32_Premultiplied)
    {
        const int dotsPerMetre = int(std::lround(1440 / MetresPerInch));
        surface_.setDotsPerMeterX(dotsPerMetre);
        surface_.setDotsPerMeterY(dotsPerMetre);
    }

    double Width(const QString& text, double points) const
    {
        return QFontMetricsF(font(points), &surface_).horizontalAdvance(text);
    }
    double LineHeight(double points) const { return QFontMetricsF(font(points), &surface_).height(); }

private:
    static QFont font(double points) { return FontOfFamily(QFontInfo(DisplayFont(points)).family(), points); }

    QImage surface_;
};

// Lines of the text no wider than width, broken at blanks (a word wider stands alone); a line
// break in the text breaks the line.
QStringList wrappedLines(const QString& text, double width, const TextMeasure& measure)
{
    QStringList lines;
    for (const QString& paragraph : text.split(u'\n')) {
        QString line;
        for (const QString& word : paragraph.split(u' ', Qt::SkipEmptyParts)) {
            const QString longer = line.isEmpty() ? word : line + u' ' + word;
            if (!line.isEmpty() && measure.Width(longer, FigureTitlePoints) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        lines << line;
    }
    return lines;
}

QList<PlotQuantity> quantitiesOf(const FigureRequest& request)
{
    if (request.Mode)
        return {*request.Mode};
    return QList<PlotQuantity>(std::begin(AllQuantities), std::end(AllQuantities));
}

// How a paper figure of a width shares its room, twips.
struct PaperPlan {
    QList<PlotQuantity> Quantities;
    QStringList TitleLines;
    double TitleLineHeight = 0;
    double FrameTop = 0;
    double LegendWidth = 0;  // right of the conversion graph's frame
    double LeastWidth = 0;
    double LeastHeight = 0;

    double LegendOf(PlotQuantity quantity) const { return quantity == PlotQuantity::Conversion ? LegendWidth : 0; }
};

PaperPlan planPaper(const FigureRequest& request, double width, const TextMeasure& measure)
{
    const PaperFigure& paper = *request.Paper;
    PaperPlan plan;
    plan.Quantities = quantitiesOf(request);
    double longestWord = 0;
    if (!paper.Title.trimmed().isEmpty()) {
        plan.TitleLines = wrappedLines(paper.Title, width - 2 * Edge, measure);
        plan.TitleLineHeight = TitleLineSpacing * measure.LineHeight(FigureTitlePoints);
        for (const QString& word : QString(paper.Title).replace(u'\n', u' ').split(u' ', Qt::SkipEmptyParts))
            longestWord = std::max(longestWord, measure.Width(word, FigureTitlePoints));
    }
    // Frames of whole twips, as the page's, keep the value axis's arithmetic exact: the top grid
    // line falls on the frame's edge, not a rounding inside it.
    plan.FrameTop =
        std::ceil((plan.TitleLines.isEmpty() ? 0 : Edge + plan.TitleLines.size() * plan.TitleLineHeight) + RoomAbove);

    const bool legend = plan.Quantities.contains(PlotQuantity::Conversion);
    if (legend) {
        double widest = 0;
        for (const GraphSeries& series : request.Series)
            widest = std::max(widest, measure.Width(series.Label, GraphFontPoints));
        plan.LegendWidth = std::ceil(LegendTextOffset() + widest + Edge);
    }

    // Each value title runs right from its value labels up to the next graph's, or over the
    // legend's room to the figure's edge.
    double frameWidth = LeastFrameWidth;
    for (qsizetype g = 0; g < plan.Quantities.size(); ++g) {
        const PlotQuantity quantity = plan.Quantities[g];
        const bool last = g + 1 == plan.Quantities.size();
        const double beyond = ValueLabelInset + RoomRight + plan.LegendOf(quantity) +
                              (last ? -Edge : RoomLeft - ValueLabelInset - ValueTitleGap);
        const QString title = FigureValueTitle(quantity, request.Units, paper.Language, paper.Limiting);
        frameWidth = std::max(frameWidth, measure.Width(title, GraphFontPoints) - beyond);
    }
    const auto count = double(plan.Quantities.size());
    plan.LeastWidth = std::max(count * (RoomLeft + frameWidth + RoomRight) + plan.LegendWidth, longestWord + 2 * Edge);
    const double frameHeight = std::max(LeastFrameHeight, legend ? LegendHeight(request.Series.size()) : 0.0);
    plan.LeastHeight = plan.FrameTop + frameHeight + RoomBelow;
    return plan;
}

// The temperature labels at every other grid line, the first and the last kept, where those of
// every line would come too close.
void thinTemperatureLabels(GraphPicture& graph, const TextMeasure& measure)
{
    QList<GraphText>& labels = graph.TemperatureLabels;
    if (labels.size() < 2)
        return;
    double widest = 0;
    for (const GraphText& label : labels)
        widest = std::max(widest, measure.Width(label.Text.trimmed(), GraphFontPoints));
    const double pitch = labels[1].Position.x() - labels[0].Position.x();
    if (pitch - widest >= LeastLabelGap)
        return;
    QList<GraphText> kept;
    for (qsizetype i = 0; i < labels.size(); i += 2)
        kept.append(labels[i]);
    labels = kept;
}

// The value labels of the grid lines, none within a line of the graph's face of the top or
// the bottom label; where the grid lines stand closer than a line, those of every other one,
// zero among them.
void thinValueLabels(GraphPicture& graph)
{
    ValueAxis& axis = graph.Axis;
    const double perValue = graph.Frame.height() / (axis.Top - axis.Bottom);
    const double line = 20 * GraphFontPoints;
    const bool crowded = axis.Step * perValue < line;
    QList<GraphText> kept;
    for (qsizetype i = 0; i < axis.GridLines.size(); ++i) {
        const double value = axis.GridLines[i].Value;
        if ((!crowded || std::llround(value / axis.Step) % 2 == 0) && (value - axis.Bottom) * perValue >= line &&
            (axis.Top - value) * perValue >= line)
            kept.append(axis.Labels[i]);
    }
    kept.append(axis.Labels.mid(axis.GridLines.size()));
    axis.Labels = kept;
}

Figure composePaperFigure(const FigureRequest& request)
{
    const PaperFigure& paper = *request.Paper;
    const QSizeF size = paper.Millimetres * TwipsPerMillimetre;
    const TextMeasure measure;
    const PaperPlan plan = planPaper(request, size.width(), measure);
    Figure figure;
    if (size.width() < plan.LeastWidth - 0.5 || size.height() < plan.LeastHeight - 0.5 ||
        paper.Millimetres.width() > MaxPaperMillimetres || paper.Millimetres.height() > MaxPaperMillimetres)
        return figure;
    figure.Size = size;
    for (qsizetype k = 0; k < plan.TitleLines.size(); ++k)
        figure.Title.append({plan.TitleLines[k], QPointF(Edge, Edge + k * plan.TitleLineHeight)});

    const auto count = double(plan.Quantities.size());
    const double frameWidth = std::floor((size.width() - plan.LegendWidth) / count - RoomLeft - RoomRight);
    const double frameHeight = std::floor(size.height() - plan.FrameTop - RoomBelow);
    double left = 0;
    for (const PlotQuantity quantity : plan.Quantities) {
        // The page's places around its frame, kept from the frame's edges; the temperature
        // title centred under the frame.
        GraphGeometry g = PageGraphGeometry(quantity);
        const QRectF page = g.Frame;
        const QRectF frame(left + RoomLeft, plan.FrameTop, frameWidth, frameHeight);
        g.Frame = frame;
        g.ValueLabelX += frame.left() - page.left();
        g.ValueTitle = QPointF(g.ValueLabelX, frame.top() - ValueTitleAbove);
        g.TemperatureLabelY += frame.bottom() - page.bottom() + LabelsLower;
        g.KelvinTitle = FigureTemperatureTitle({true, true}, paper.Language);
        g.CelsiusTitle = FigureTemperatureTitle({false, true}, paper.Language);
        const QString temperatureTitle = request.Units.KelvinMode ? g.KelvinTitle : g.CelsiusTitle;
        g.TemperatureTitle = QPointF(frame.center().x() - measure.Width(temperatureTitle, GraphFontPoints) / 2,
                                     g.TemperatureTitle.y() + frame.bottom() - page.bottom() + LabelsLower);

        GraphPicture graph = ComputeSeriesGraph(request.Series, quantity, request.Units, g, true);
        graph.ValueTitle.Text = FigureValueTitle(quantity, request.Units, paper.Language, paper.Limiting);
        thinTemperatureLabels(graph, measure);
        thinValueLabels(graph);
        figure.Graphs.append(graph);
        left += RoomLeft + frameWidth + RoomRight + plan.LegendOf(quantity);
    }
    return figure;
}

void paintFigure(QPainter& painter, const Figure& figure, PictureFormat format);

// Two temperature labels nearer than this read as one number: a pixel of the screen, and never
// less than a pixel of the output.
constexpr double LabelGapTwips = 15;
constexpr double LabelPointsStep = 0.25;
constexpr double SmallestLabelPoints = 6;

// The page lays out its temperature labels 437.5 twips apart for its face at 9 points, which
// leaves "1000" and "1100" of the Kelvin grid little room. An output's face fills it differently:
// hinted to the pixels of a low resolution, or at the face's full width in an SVG, the two ran
// together. The figure keeps the page's places and draws the labels at the largest size, up to
// the graph's, at which every neighbour keeps a gap, measured with the output's face on its
// device.
double fittedLabelPoints(QPainter& painter, const Figure& figure, const GraphStyle& style)
{
    const QPaintDevice* device = painter.device();
    const double gap = std::max(LabelGapTwips, device ? PixelsToTwips(1, device->logicalDpiX()) : 0.0);
    painter.save();
    TwipsPainter twips(painter);
    const auto apart = [&] {
        for (const GraphPicture& graph : figure.Graphs) {
            const QList<GraphText>& labels = graph.TemperatureLabels;
            for (qsizetype i = 0; i + 1 < labels.size(); ++i) {
                const double leftEnd = twips.TextBox(labels[i].Position, labels[i].Text).right();
                if (twips.TextBox(labels[i + 1].Position, labels[i + 1].Text).left() - leftEnd < gap)
                    return false;
            }
        }
        return true;
    };
    double points = style.FontPoints;
    for (; points > SmallestLabelPoints; points -= LabelPointsStep) {
        twips.SetFont(style.FontAt(points));
        if (apart())
            break;
    }
    painter.restore();
    return points;
}

QSize pixelSize(QSizeF twips, int dpi)
{
    const QSizeF pixels = PixelSizeF(twips, dpi, dpi);
    return {int(std::ceil(pixels.width())), int(std::ceil(pixels.height()))};
}

QByteArray pngBytes(const Figure& figure, int dpi)
{
    const QImage image = FigureImage(figure, dpi);
    if (image.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// The generator names one family, which a viewer without that face replaces by its default
// face, a serif one in browsers: each list gets the generic Gothic family last.
QByteArray withGenericFamily(const QByteArray& svg)
{
    static const QRegularExpression family(QStringLiteral("font-family=\"([^\"]*)\""));
    return QString::fromUtf8(svg).replace(family, QStringLiteral("font-family=\"\\1, sans-serif\"")).toUtf8();
}

QByteArray svgBytes(const Figure& figure)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setResolution(SvgPictureResolution);
    const QSize size = pixelSize(figure.Size, SvgPictureResolution);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setTitle(QStringLiteral("化学平衡計算の結果"));
    generator.setDescription(QStringLiteral("Solvarin"));
    QPainter painter;
    if (!painter.begin(&generator))
        return {};
    paintFigure(painter, figure, PictureFormat::Svg);
    if (!painter.end())
        return {};
    return withGenericFamily(bytes);
}

QByteArray pdfBytes(const Figure& figure)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QPdfWriter writer(&buffer);
    writer.setResolution(PdfPictureResolution);
    writer.setCreator(QStringLiteral("Solvarin"));
    writer.setTitle(QStringLiteral("化学平衡計算の結果"));
    // A page the size of the figure, without margins: a figure for a document, not a sheet.
    const QPageSize page(QSizeF(TwipsToPoints(figure.Size.width()), TwipsToPoints(figure.Size.height())),
                         QPageSize::Point, QString(), QPageSize::ExactMatch);
    writer.setPageLayout(QPageLayout(page, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    PaintFigure(painter, figure);
    return painter.end() ? bytes : QByteArray();
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(const QString& path)
{
    const QString lower = path.toLower();
    if (lower.endsWith(QStringLiteral(".png")))
        return PictureFormat::Png;
    if (lower.endsWith(QStringLiteral(".svg")))
        return PictureFormat::Svg;
    if (lower.endsWith(QStringLiteral(".pdf")))
        return PictureFormat::Pdf;
    return std::nullopt;
}

Figure ComposeFigure(const FigureRequest& request)
{
    Figure figure;
    if (request.Series.isEmpty())
        return figure;
    if (request.Paper)
        return composePaperFigure(request);

    double left = 0;
    for (const PlotQuantity quantity : quantitiesOf(request)) {
        const GraphGeometry geometry =
            movedPageGeometry(quantity, QPointF(left, 0) + Figure::FrameInCell, FigureLanguage::Japanese);
        figure.Graphs.append(ComputeSeriesGraph(request.Series, quantity, request.Units, geometry));
        left += Figure::CellWidth + (figure.Graphs.last().Legend.isEmpty() ? 0 : LegendWidth);
    }
    figure.Size = QSizeF(left, Figure::CellHeight);
    return figure;
}

Figure ComposeFractionFigure(const CompositionTable& table, DisplayUnits units, bool logAxis)
{
    Figure figure;
    const GraphGeometry geometry =
        movedPageGeometry(PlotQuantity::Conversion, Figure::FrameInCell, FigureLanguage::Japanese);
    figure.Graphs.append(ComputeFractionGraph(table, units, logAxis, geometry));
    figure.Size = QSizeF(Figure::CellWidth + LegendWidth, Figure::CellHeight);
    return figure;
}

QSizeF LeastPaperMillimetres(const FigureRequest& request)
{
    if (!request.Paper || request.Series.isEmpty())
        return {};
    const TextMeasure measure;
    const double width = request.Paper->Millimetres.width() * TwipsPerMillimetre;
    PaperPlan plan = planPaper(request, width, measure);
    if (width < plan.LeastWidth)
        plan = planPaper(request, plan.LeastWidth, measure);
    const auto tenths = [](double twips) { return std::ceil(twips / TwipsPerMillimetre * 10 - 1e-9) / 10; };
    return {tenths(plan.LeastWidth), tenths(plan.LeastHeight)};
}

GraphStyle FigureStyle(QPainter& painter, const Figure& figure, PictureFormat format)
{
    const QPaintDevice* device = painter.device();
    GraphStyle style;
    style.FontPoints = GraphFontPoints;
    style.ScaleLinesTo(device ? device->logicalDpiX() : 96.0);
    if (format == PictureFormat::Svg) {
        // An SVG names the face of its texts for the viewer, which knows the installed face by
        // its own name, not the name the program asks for. Its fixed-width lines would keep
        // their width in the viewer's pixels at any zoom.
        style.FontFamily = QFontInfo(DisplayFont(GraphFontPoints)).family();
        style.ScalingLines = true;
    }
    style.TemperatureLabelPoints = fittedLabelPoints(painter, figure, style);
    return style;
}

namespace {

void paintFigure(QPainter& painter, const Figure& figure, PictureFormat format)
{
    const QPaintDevice* device = painter.device();
    const double dpiX = device ? device->logicalDpiX() : 96.0;
    const double dpiY = device ? device->logicalDpiY() : 96.0;
    painter.fillRect(QRectF(QPointF(0, 0), PixelSizeF(figure.Size, dpiX, dpiY)), Qt::white);
    const GraphStyle style = FigureStyle(painter, figure, format);
    if (!figure.Title.isEmpty()) {
        painter.save();
        TwipsPainter twips(painter);
        twips.SetFont(style.FontAt(FigureTitlePoints));
        twips.SetColor(style.Text);
        for (const GraphText& line : figure.Title)
            twips.Text(line.Position, line.Text);
        painter.restore();
    }
    for (const GraphPicture& graph : figure.Graphs)
        PaintGraph(painter, graph, style);
}

}  // namespace

void PaintFigure(QPainter& painter, const Figure& figure)
{
    paintFigure(painter, figure, PictureFormat::Png);
}

QImage FigureImage(const Figure& figure, int dpi)
{
    if (dpi < 1 || dpi > MaxPictureDpi || figure.Size.isEmpty())
        return {};
    const QSize pixels = pixelSize(figure.Size, dpi);
    if (double(pixels.width()) * pixels.height() > MaxPicturePixels)
        return {};
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return {};
    const int dotsPerMetre = int(std::lround(dpi / MetresPerInch));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    // The last row or column may be less than a pixel of the figure's ground.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintFigure(painter, figure);
    return image;
}

QByteArray FigureBytes(const Figure& figure, PictureFormat format, int dpi)
{
    if (figure.Graphs.isEmpty())
        return {};
    switch (format) {
    case PictureFormat::Png: return pngBytes(figure, dpi);
    case PictureFormat::Svg: return svgBytes(figure);
    case PictureFormat::Pdf: return pdfBytes(figure);
    }
    return {};
}

int WriteFigureFile(FileStore& files, const QString& path, const Figure& figure, PictureFormat format, int dpi)
{
    const QByteArray bytes = FigureBytes(figure, format, dpi);
    if (bytes.isEmpty())
        return ErrorNumber::OutOfMemory;
    return WriteUserFileBytes(files, path, bytes);
}
