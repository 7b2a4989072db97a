/*
 * Lays out the results page as a list of positioned texts and three graphs, then paints it in
 * separate steps. ComposePrintedPage walks down the text block with a running y, asking the given
 * PageLineHeight how far each line reaches, so the layout depends on the device that
 * DeviceLineHeight measures. UsablePrintFont has to settle the family first, because measuring and
 * painting must use the same font for the lines to fit. The painting functions read only the
 * finished PrintedPage, and the texts can be painted in ranges so that a caller can report
 * progress between them.
 */
#include "results/PrintedPage.h"

#include "calc/PanelView.h"
#include "calc/ResultSet.h"
#include "common/DisplayFont.h"
#include "common/NumberFormat.h"
#include "results/NumberTable.h"
#include "results/ResultReport.h"
#include "results/TwipsPainter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

constexpr double TextLeft = 600;
constexpr double TextTop = 500;
constexpr double TitleScale = 1.2;
constexpr double GraphFontPoints = 9;

bool isHeading(ReportLineRole role)
{
    switch (role) {
    case ReportLineRole::ReactionHeading:
    case ReportLineRole::RatioHeading:
    case ReportLineRole::PressureHeading:
    case ReportLineRole::ResultHeading: return true;
    default: return false;
    }
}

// The print progress reported once a line of the report's head is on the page.
int progressAfter(ReportLineRole role)
{
    switch (role) {
    case ReportLineRole::ReactionHeading: return 20;
    case ReportLineRole::Reaction: return 30;
    case ReportLineRole::RatioHeading: return 40;
    case ReportLineRole::Ratio: return 50;
    case ReportLineRole::ResultHeading: return 60;
    // Zero means that nothing is reported, so the title or the pressure heading leaves the
    // progress where it was.
    default: return 0;
    }
}

QFont pageFont(const QString& family, double points, bool bold)
{
    QFont font = FontOfFamily(family, points);
    font.setBold(bold);
    return font;
}

}  // namespace

GraphGeometry PageGraphGeometry(PlotQuantity quantity)
{
    // The tops are 3200 apart and a frame is 2500 high, which leaves 700 for titles: the
    // temperature title starts at top + 2740 and the next graph's value title at top + 3000. A
    // quantity other than DeltaG and LogKp gets the lowest place.
    const double top = quantity == PlotQuantity::DeltaG ? 3000 : quantity == PlotQuantity::LogKp ? 6200 : 9400;
    GraphGeometry g;
    g.Frame = QRectF(6000, top, 3500, 2500);
    g.TemperatureTitle = QPointF(6000 + 1450, top + 2740);
    g.KelvinTitle = QStringLiteral("Temp. / K");
    g.CelsiusTitle = QStringLiteral("Temp. / ﾟC");
    g.ValueTitle = QPointF(6000, top - 200);
    g.TemperatureLabelY = top + 2550;
    g.ValueLabelX = 6000 - 500;
    return g;
}

PrintedPage ComposePrintedPage(const PageRequest& request, const PageLineHeight& lineHeight)
{
    // Both pointers are null by default and are dereferenced at once, so the caller must set them.
    const PanelView& panel = *request.Panel;
    const ResultSet& results = *request.Results;
    const DisplayUnits units = request.Units;
    const double size = request.FontPoints;

    PrintedPage page;
    page.FontFamily = request.FontFamily;
    page.Colour = request.Colour;

    // Each line moves the pen down by one line of its own font.
    double y = TextTop;
    // Points of 0 stand for the request's size. The text is placed at y before y moves, since
    // Position is the top of the line, and the step uses the same points and weight as the text: a
    // title at size 10 is set in 12 points and takes a 12-point bold line.
    auto line = [&](const QString& text, bool bold = false, int progress = 0, double points = 0) {
        if (points == 0)
            points = size;
        page.Texts.append({text, QPointF(TextLeft, y), points, bold, progress});
        y += lineHeight(points, bold);
    };

    const ReportLines report = ComposeReportLines(panel, results, units, request.Now);
    for (const ReportLine& head : report.Head) {
        const bool title = head.Role == ReportLineRole::Title;
        // The note stands under the reaction, indented.
        line(head.Role == ReportLineRole::LimitNote ? QStringLiteral("    ") + head.Text : head.Text,
             title || isHeading(head.Role), progressAfter(head.Role), title ? TitleScale * size : 0);
    }

    // The header's four texts share one line; the page names the conversion in Japanese.
    const QString headers[] = {report.Columns[0], report.Columns[1], report.Columns[2], QStringLiteral("転化率./%")};
    const double headerX[] = {600, 1500, 2700, 3400};
    // These texts bypass the line helper because they share one y, which moves only after the
    // fourth. Progress 70 hangs on the last one, so it is reported when the whole header is on the
    // page.
    for (int c = 0; c < 4; ++c)
        page.Texts.append({headers[c], QPointF(headerX[c], y), size, false, c == 3 ? 70 : 0});
    y += lineHeight(size, false);

    for (qsizetype r = 0; r < report.Rows.size(); ++r) {
        const ReportRow& row = report.Rows[r];
        const QString cells[] = {FormatNumber(row.Temperature, u"####0"), FormatNumber(row.DeltaG, u"###0.000"),
                                 FormatNumber(row.Kp, u"0.00E+00"), FormatPercent(row.ConversionPercent)};
        const double cellX[] = {800, 1550, 2400, 3600};
        // Only the last cell of the last row carries progress 80; a report without rows skips that
        // step.
        const bool last = r + 1 == report.Rows.size();
        for (int c = 0; c < 4; ++c)
            page.Texts.append({cells[c], QPointF(cellX[c], y), size, false, last && c == 3 ? 80 : 0});
        y += lineHeight(size, false);
    }

    // This order decides the index in Graphs and matches the tops in PageGraphGeometry, from top
    // to bottom.
    const PlotQuantity quantities[] = {PlotQuantity::DeltaG, PlotQuantity::LogKp, PlotQuantity::Conversion};
    for (int g = 0; g < 3; ++g)
        page.Graphs[g] = ComputeGraph(results, quantities[g], units, PageGraphGeometry(quantities[g]));
    return page;
}

QString UsablePrintFont(const QString& requested, QPaintDevice* device)
{
    if (requested == DisplayFontName)
        return requested;
    const QFont font(requested, 10);
    // QFontInfo tells the family really matched, not the one asked for, so a substituted font
    // shows up as a different name. Without a device the font is resolved for the screen.
    const QFontInfo info(device ? QFont(font, device) : font);
    return info.family().compare(requested, Qt::CaseInsensitive) == 0 ? requested : DisplayFontName;
}

PageLineHeight DeviceLineHeight(const QString& family, QPaintDevice* device)
{
    // The returned function keeps the bare device pointer, so the device must outlive it.
    return [family, device](double points, bool bold) {
        const QFontMetricsF metrics(pageFont(family, points, bold), device);
        // Device pixels become twips at 1440 to the inch: a height of 200 pixels at 1200 dpi gives
        // 200 * 1440 / 1200 = 240 twips.
        return metrics.height() * 1440.0 / device->logicalDpiY();
    };
}

void PaintPageTexts(QPainter& painter, const PrintedPage& page, qsizetype from, qsizetype to)
{
    TwipsPainter twips(painter);
    twips.SetColor(Qt::black);
    // A range reaching past the end is cut off. Empty texts draw nothing, yet the lines they took
    // were already counted when the page was composed.
    for (qsizetype i = from; i < to && i < page.Texts.size(); ++i) {
        const PageText& text = page.Texts[i];
        if (text.Text.isEmpty())
            continue;
        twips.SetFont(pageFont(page.FontFamily, text.Points, text.Bold));
        twips.Text(text.Position, text.Text);
    }
}

void PaintPageGraphs(QPainter& painter, const PrintedPage& page)
{
    GraphStyle style;
    style.FontFamily = DisplayFontName;
    style.FontPoints = GraphFontPoints;
    // Line widths are in device pixels, so they are scaled to the device's resolution; otherwise
    // they would come out hair-thin on a 1200 dpi page.
    style.ScaleLinesTo(painter.device() ? painter.device()->logicalDpiX() : 96.0);
    // Without colour the curve and the zero line take the text colour.
    if (!page.Colour) {
        style.Curve = style.Text;
        style.ZeroLine = style.Text;
    }
    for (const GraphPicture& graph : page.Graphs)
        PaintGraph(painter, graph, style);
}

void PaintPrintedPage(QPainter& painter, const PrintedPage& page)
{
    PaintPageTexts(painter, page, 0, page.Texts.size());
    PaintPageGraphs(painter, page);
}
