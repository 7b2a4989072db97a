/*
 * Turns the entry panel's texts and one run's result grids into the calculation report.
 * ComposeReportLines builds the structured form: ReactionLine and RatioLine read the panel at the
 * moment of the call, while the display units choose the grid, the headings and the conversions.
 * BuildResultReport flattens that form into text and adds only signs, tabs and line ends, so a
 * change to a line or a column belongs in ComposeReportLines. Nothing is kept between calls.
 */
#include "results/ResultReport.h"

#include "calc/PanelView.h"
#include "calc/ResultSet.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"

#include <cmath>
#include <limits>

namespace {

using Kind = PanelControl::Kind;

// The number at the start of a text. The report has no failure cases of its own, so a number
// beyond the range of a double counts as infinitely large instead of raising an error.
double leadingValue(const QString& text)
{
    // ParseNumber throws AppError for a number it cannot hold, and a leading minus then decides
    // the sign. "1e999" becomes a coefficient above 1, while "-1e999" falls under the "1 or less"
    // test of sideOfReaction.
    try {
        return ParseNumber(text);
    } catch (const AppError&) {
        return text.trimmed().startsWith(u'-') ? -std::numeric_limits<double>::infinity()
                                               : std::numeric_limits<double>::infinity();
    }
}

// A typed number in the general format; a number too large for a double stays as typed.
QString generalValue(const QString& text)
{
    const double value = leadingValue(text);
    // Infinity is leadingValue's signal that the number did not fit; formatting it would lose the
    // digits the user typed.
    return std::isinf(value) ? text.trimmed() : FormatGeneral(value);
}

// One side of the reaction line: coefficient (only above 1), limiting mark, name, with a name
// that begins with a number put in parentheses when a coefficient stands before it.
QString sideOfReaction(const PanelView& panel, Kind numKind, Kind nameKind, int limitRow)
{
    QString side;
    for (int i = 0; i < PanelView::Rows; ++i) {
        const QString name = panel.Text({nameKind, i});
        const QString numText = panel.Text({numKind, i});
        QString coefficient = generalValue(numText);
        QString open, close;
        // Both tests go by the number, not the text. "2" before a name such as "1-C4H8" gives
        // "2(1-C4H8)", so that the coefficient does not run into the name's own digit; with "1"
        // the name stands bare.
        if (leadingValue(numText) <= 1) {
            coefficient.clear();
        } else if (leadingValue(name) > 0) {
            open = QStringLiteral("(");
            close = QStringLiteral(")");
        }
        // The plus goes in front of the coefficient, even a cleared one, and so also ahead of the
        // limiting mark: in row 1, "2" and "H2" give "+2H2", and a marked "H2" with "1" gives
        // "+ﾟH2".
        if (i >= 1 && !name.isEmpty())
            coefficient.prepend(u'+');
        const QString mark = i == limitRow ? QStringLiteral("ﾟ") : QString();
        side += coefficient + mark + open + name + close;
    }
    return side;
}

// The reactants' ratio line, "CO2:CH4=1:1".
QString RatioLine(const PanelView& panel)
{
    QString names, ratios;
    for (int i = 0; i < PanelView::Rows; ++i) {
        const QString name = panel.Text({Kind::React, i});
        // Skipping the row drops its name and its ratio together, which keeps the two lists in
        // step.
        if (name.isEmpty())
            continue;
        const QString separator = i >= 1 ? QStringLiteral(":") : QString();
        names += separator + name;
        ratios += separator + generalValue(panel.Text({Kind::Molar, i}));
    }
    return names + u'=' + ratios;
}

// The reaction as one line, "CO2+CH4=2CO+2H2" with the limiting compound marked "ﾟ".
QString ReactionLine(const PanelView& panel)
{
    const int limitRow = panel.SelectedRestrict();
    // -1 equals no row index, so the product side gets no limiting mark.
    return sideOfReaction(panel, Kind::ReactNum, Kind::React, limitRow) + u'=' +
           sideOfReaction(panel, Kind::ProductNum, Kind::Product, -1);
}

}  // namespace

QString TemperatureHeading(const DisplayUnits& units)
{
    return units.KelvinMode ? QStringLiteral("Temp./K") : QStringLiteral("Temp./ﾟC");
}

int ReportTemperature(int i, const DisplayUnits& units)
{
    // Each mode has its own temperature grid, so the index has to be read in the mode that also
    // chooses the result grid. Celsius is the kelvin value less 273, not 273.15: 373 K gives 100.
    // The conversion to int cuts a fraction off instead of rounding.
    const double kelvin = units.KelvinMode ? ResultSet::KelvinAt(i) : ResultSet::CelsiusKelvinAt(i);
    return int(units.KelvinMode ? kelvin : kelvin - 273);
}

QString ReportValueText(double value)
{
    // NaN fails the comparison and therefore gets no plus.
    return (value >= 0 ? QStringLiteral("+") : QString()) + FormatGeneral(value);
}

MessagePrompt ClipboardCopyConfirmation()
{
    return {QStringLiteral("ｸﾘｯﾌﾟﾎﾞｰﾄﾞに数値ﾃﾞｰﾀをｺﾋﾟｰしました"), PromptIcon::Information};
}

ReportLines ComposeReportLines(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                               const QDateTime& now)
{
    using Role = ReportLineRole;
    ReportLines report;
    // The pressure goes in as typed, without the number formatting that coefficients and ratios
    // get.
    report.Head = {
        {Role::Title, QStringLiteral("化学平衡計算の結果")},
        {Role::Blank, QString()},
        {Role::Date, QStringLiteral("日時 ") + now.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"))},
        {Role::Blank, QString()},
        {Role::ReactionHeading, QStringLiteral("*** 反 応 系 ***")},
        {Role::Reaction, ReactionLine(panel)},
        {Role::LimitNote, QStringLiteral("(ﾟ:制限化合物)")},
        {Role::Blank, QString()},
        {Role::RatioHeading, QStringLiteral("*** 反応分圧比 ***")},
        {Role::Ratio, RatioLine(panel)},
        {Role::Blank, QString()},
        {Role::PressureHeading, QStringLiteral("*** 反応全圧 ***")},
        {Role::Pressure, QStringLiteral("全圧:") + panel.Text({Kind::Pressure, 0}) + QStringLiteral(" atm")},
        {Role::Blank, QString()},
        {Role::ResultHeading, QStringLiteral("*** 平衡計算の結果 ***")},
    };
    report.Columns = {TemperatureHeading(units), units.KcalMode ? QStringLiteral("dG/kcal") : QStringLiteral("dG/kJ"),
                      QStringLiteral("Kp"), QStringLiteral("Conv./%")};

    // This choice must follow the same flag as ReportTemperature, or values would stand beside
    // temperatures they do not belong to.
    const ResultGrid& grid = units.KelvinMode ? results.Kelvin : results.Celsius;
    // The step comes from the result set and must be above 0 for the loop to end. Over 33 points a
    // step of 4 takes 0, 4 and so on to 32, which makes 9 rows. Conv is a fraction, 0.25 being
    // reported as 25, and Kp goes in unconverted.
    for (int i = 0; i < GridPoints; i += results.PointStep())
        report.Rows.append(
            {ReportTemperature(i, units), DisplayedEnergy(grid.DeltaG[i], units), grid.Kp[i], 100 * grid.Conv[i]});
    return report;
}

QString BuildResultReport(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                          const QDateTime& now)
{
    const ReportLines report = ComposeReportLines(panel, results, units, now);
    QStringList lines;
    for (const ReportLine& line : report.Head)
        lines << line.Text;
    lines << QStringList(report.Columns.begin(), report.Columns.end()).join(u'\t');
    for (const ReportRow& row : report.Rows) {
        // The temperature's plus is unconditional, which suits a column that starts at 0 °C or
        // above; the other columns take their sign from ReportValueText.
        lines << QStringLiteral("+%1").arg(row.Temperature) + u'\t' + ReportValueText(row.DeltaG) + u'\t' +
                     ReportValueText(row.Kp) + u'\t' + ReportValueText(row.ConversionPercent);
    }
    // join puts separators only between lines, so the last row needs its own line end.
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
