#include "PrintedPage.h"

#include "DisplayFont.h"
#include "NumberFormat.h"
#include "NumberTable.h"
#include "PanelView.h"
#include "ResultReport.h"
#include "ResultSet.h"
#include "TwipsPainter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace {

using Kind = PanelControl::Kind;

constexpr double TextLeft = 600;
constexpr double TextTop = 500;
constexpr double TitleScale = 1.2;
constexpr double GraphFontPoints = 9;

QFont pageFont(const QString& family, double points, bool bold)
{
    QFont font = FontOfFamily(family, points);
    font.setBold(bold);
    return font;
}

}  // namespace

GraphGeometry PageGraphGeometry(PlotQuantity quantity)
{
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
    const PanelView& panel = *request.Panel;
    const ResultSet& results = *request.Results;
    const DisplayUnits units = request.Units;
    const double size = request.FontPoints;

    PrintedPage page;
    page.FontFamily = request.FontFamily;
    page.Colour = request.Colour;

    // Each line moves the pen down by one line of its own font.
    double y = TextTop;
    auto line = [&](const QString& text, bool bold = false, int progress = 0, double points = 0) {
        if (points == 0)
            points = size;
        page.Texts.append({text, QPointF(TextLeft, y), points, bold, progress});
        y += lineHeight(points, bold);
    };

    line(QStringLiteral("化学平衡計算の結果"), true, 0, TitleScale * size);
    line(QString());
    line(QStringLiteral("日時 ") + request.Now.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss")));
    line(QString());
    line(QStringLiteral("*** 反 応 系 ***"), true, 20);
    line(ReactionLine(panel), false, 30);
    line(QStringLiteral("    (ﾟ:制限化合物)"));
    line(QString());
    line(QStringLiteral("*** 反応分圧比 ***"), true, 40);
    line(RatioLine(panel), false, 50);
    line(QString());
    line(QStringLiteral("*** 反応全圧 ***"), true);
    line(QStringLiteral("全圧:") + panel.Text({Kind::Pressure, 0}) + QStringLiteral(" atm"));
    line(QString());
    line(QStringLiteral("*** 平衡計算の結果 ***"), true, 60);

    // The header's four texts share one line.
    const QString headers[] = {units.KelvinMode ? QStringLiteral("Temp./K") : QStringLiteral("Temp./ﾟC"),
                               units.KcalMode ? QStringLiteral("dG/kcal") : QStringLiteral("dG/kJ"),
                               QStringLiteral("Kp"), QStringLiteral("転化率./%")};
    const double headerX[] = {600, 1500, 2700, 3400};
    for (int c = 0; c < 4; ++c)
        page.Texts.append({headers[c], QPointF(headerX[c], y), size, false, c == 3 ? 70 : 0});
    y += lineHeight(size, false);

    const ResultGrid& grid = units.KelvinMode ? results.Kelvin : results.Celsius;
    const int step = results.PointStep();
    for (int i = 0; i < GridPoints; i += step) {
        const double deltaG = units.KcalMode ? grid.DeltaG[i] : grid.DeltaG[i] * 4.184;
        const QString cells[] = {FormatNumber(units.KelvinMode ? 300 + 25 * i : 25 * i, u"####0"),
                                 FormatNumber(deltaG, u"###0.000"), FormatNumber(grid.Kp[i], u"0.00E+00"),
                                 FormatPercent(100 * grid.Conv[i])};
        const double cellX[] = {800, 1550, 2400, 3600};
        const bool last = i + step >= GridPoints;
        for (int c = 0; c < 4; ++c)
            page.Texts.append({cells[c], QPointF(cellX[c], y), size, false, last && c == 3 ? 80 : 0});
        y += lineHeight(size, false);
    }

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
    const QFontInfo info(device ? QFont(font, device) : font);
    return info.family().compare(requested, Qt::CaseInsensitive) == 0 ? requested : DisplayFontName;
}

PageLineHeight DeviceLineHeight(const QString& family, QPaintDevice* device)
{
    return [family, device](double points, bool bold) {
        const QFontMetricsF metrics(pageFont(family, points, bold), device);
        return metrics.height() * 1440.0 / device->logicalDpiY();
    };
}

void PaintPageTexts(QPainter& painter, const PrintedPage& page, qsizetype from, qsizetype to)
{
    TwipsPainter twips(painter);
    twips.SetColor(Qt::black);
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
    // The screen's one- and two-pixel lines, kept at their screen width: in a printer's own
    // pixels they would be hairlines.
    const double pixelsPerScreenPixel = painter.device() ? painter.device()->logicalDpiX() / 96.0 : 1.0;
    style.ThinLine *= pixelsPerScreenPixel;
    style.ThickLine *= pixelsPerScreenPixel;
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
