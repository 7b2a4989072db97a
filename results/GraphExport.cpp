#include "results/GraphExport.h"

#include "common/DisplayFont.h"
#include "common/ErrorNumber.h"
#include "common/FileWriter.h"
#include "common/Twips.h"
#include "results/PrintedPage.h"
#include "results/TwipsPainter.h"

#include <QBuffer>
#include <QFontInfo>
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

// The page's geometry of a graph, moved so that its frame stands at frameTopLeft.
GraphGeometry movedPageGeometry(PlotQuantity quantity, QPointF frameTopLeft)
{
    GraphGeometry g = PageGraphGeometry(quantity);
    const QPointF by = frameTopLeft - g.Frame.topLeft();
    g.Frame.translate(by);
    g.TemperatureTitle += by;
    g.ValueTitle += by;
    g.TemperatureLabelY += by.y();
    g.ValueLabelX += by.x();
    return g;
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
    QList<PlotQuantity> quantities;
    if (request.Mode)
        quantities.append(*request.Mode);
    else
        quantities = QList<PlotQuantity>(std::begin(AllQuantities), std::end(AllQuantities));

    double left = 0;
    for (const PlotQuantity quantity : quantities) {
        const GraphGeometry geometry = movedPageGeometry(quantity, QPointF(left, 0) + Figure::FrameInCell);
        figure.Graphs.append(ComputeSeriesGraph(request.Series, quantity, request.Units, geometry));
        left += Figure::CellWidth + (figure.Graphs.last().Legend.isEmpty() ? 0 : LegendWidth);
    }
    figure.Size = QSizeF(left, Figure::CellHeight);
    return figure;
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
    QImage image(pixelSize(figure.Size, dpi), QImage::Format_RGB32);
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
