/*
 * Turns a ResultSet into table rows of positioned texts, paints them, and maps pointer positions
 * over the table to unit switches and help texts. ComputeTable fetches the values of a row through
 * TableRowValuesAt and hands them to ComputeTableRow; PaintTableRow then draws the finished
 * picture without knowing units or results. The units belong to the caller: NumberAreaClicked only
 * flips a flag in them, so the change shows once the rows are computed and painted again.
 */
#include "results/NumberTable.h"

#include "calc/ResultSet.h"
#include "common/DisplayFont.h"
#include "common/MiniHelpSink.h"
#include "common/NumberFormat.h"
#include "results/TwipsPainter.h"

#include <QPainter>

namespace {

constexpr double HeaderY = 50;
constexpr double RowPitch = 185;
constexpr double TemperatureX = 250;
constexpr double DeltaGX = 1250;
constexpr double KpX = 2350;
constexpr double ConversionX = 3550;

// Each limit lies left of the next column's header and cells (1150 and 1250, then 2550 and 2350),
// so moving a column means moving its limit too.
constexpr double TemperatureZoneEnd = 1000;
constexpr double EnergyZoneEnd = 2200;

QList<TableText> header(DisplayUnits units)
{
    return {
        {units.KelvinMode ? QStringLiteral("Temp. / K") : QStringLiteral("Temp. / ﾟC"), {100, HeaderY}},
        {units.KcalMode ? QStringLiteral("dG / kcal") : QStringLiteral("dG / kJ"), {1150, HeaderY}},
        {QStringLiteral("Kp"), {2550, HeaderY}},
        {QStringLiteral("転化率 / %"), {3350, HeaderY}},
    };
}

}  // namespace

TableRowValues TableRowValuesAt(const ResultSet& results, int row)
{
    // Row 8 reads index 32, so each of the six arrays needs at least 33 entries; row is not
    // checked here.
    const int i = 4 * row;
    return {results.Kelvin.DeltaG[i], results.Celsius.DeltaG[i], results.Kelvin.Kp[i],
            results.Celsius.Kp[i],    results.Kelvin.Conv[i],    results.Celsius.Conv[i]};
}

TableRowPicture ComputeTableRow(int row, const TableRowValues& values, DisplayUnits units)
{
    TableRowPicture picture;
    if (row == 0) {
        picture.Header = header(units);
        picture.HeaderLine = QLineF(60, 240, 4380, 240);
    }

    // The header takes the first pitch: row 0 stands at 50 + 185 = 235 and row 8 at 50 + 9 * 185 =
    // 1715.
    const double y = HeaderY + RowPitch * (row + 1);
    const bool k = units.KelvinMode;
    // The two modes show different grid points, not one temperature converted: row 2 is 500 K or
    // 200 °C. The temperature and the three values must therefore be chosen by the same flag.
    const QString temperature = k ? FormatNumber(300 + 100 * row, u"#000") : FormatNumber(100 * row, u"###0");
    const double deltaG = DisplayedEnergy(k ? values.KelvinDeltaG : values.CelsiusDeltaG, units);
    const double kp = k ? values.KelvinKp : values.CelsiusKp;
    const double conv = k ? values.KelvinConv : values.CelsiusConv;
    picture.Cells = {
        {temperature, {TemperatureX, y}},
        {FormatNumber(deltaG, u"###0.000"), {DeltaGX, y}},
        {FormatNumber(kp, u"0.00E+00"), {KpX, y}},
        {FormatPercent(100 * conv), {ConversionX, y}},
    };
    return picture;
}

QList<TableRowPicture> ComputeTable(const ResultSet& results, DisplayUnits units)
{
    QList<TableRowPicture> table;
    for (int row = 0; row < TableRows; ++row)
        table.append(ComputeTableRow(row, TableRowValuesAt(results, row), units));
    return table;
}

QString FormatPercent(double v)
{
    // The format follows the size of v: 5.25 takes three decimals, 52.5 takes two, and a value
    // slightly above 100 still shows as the fixed text.
    if (v < 10)
        return FormatNumber(v, u"0.000");
    if (v < 100)
        return FormatNumber(v, u"00.00");
    return QStringLiteral("100.0");
}

void PaintTableRow(QPainter& painter, const TableRowPicture& picture, const TableStyle& style)
{
    painter.save();
    TwipsPainter twips(painter);
    twips.SetFont(style.FontFamily.isEmpty() ? DisplayFontName : style.FontFamily, style.FontPoints);
    twips.SetColor(style.Text);
    twips.SetLineWidth(style.LineWidth);
    for (const TableText& text : picture.Header)
        twips.Text(text.Position, text.Text);
    if (picture.HeaderLine)
        twips.Line(picture.HeaderLine->p1(), picture.HeaderLine->p2());
    for (const TableText& text : picture.Cells)
        twips.Text(text.Position, text.Text);
    painter.restore();
}

TableZone TableZoneAt(double x)
{
    if (x <= 0)
        return TableZone::None;
    if (x < TemperatureZoneEnd)
        return TableZone::Temperature;
    if (x < EnergyZoneEnd)
        return TableZone::Energy;
    return TableZone::Rest;
}

bool NumberAreaClicked(double x, DisplayUnits& units)
{
    switch (TableZoneAt(x)) {
    case TableZone::Temperature: units.KelvinMode = !units.KelvinMode; return true;
    case TableZone::Energy: units.KcalMode = !units.KcalMode; return true;
    case TableZone::None:
    case TableZone::Rest: break;
    }
    return false;
}

void NumberAreaPointerMoved(double x, MiniHelpSink& sink)
{
    switch (TableZoneAt(x)) {
    case TableZone::Temperature: sink.ShowControlHelp(QStringLiteral("温度の単位を変更します")); break;
    case TableZone::Energy: sink.ShowControlHelp(QStringLiteral("dGの単位を変更します")); break;
    case TableZone::Rest: sink.ShowMiniHelp(QString()); break;
    // Nothing is sent here, unlike in Rest, which empties the help line.
    case TableZone::None: break;
    }
}
