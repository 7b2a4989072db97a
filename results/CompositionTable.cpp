/*
 * Turns the results of a run into a table of equilibrium mole fractions, and that table into texts
 * for the window and the clipboard. ComposeCompositionTable solves the mixture at each point of
 * the run; CompositionCellTexts and BuildCompositionText then need only the table. Each fraction
 * travels with its natural log, since a very small one underflows as a double and can then be
 * written only from the log.
 */
#include "results/CompositionTable.h"

#include "calc/Composition.h"
#include "calc/ResultSet.h"
#include "common/NumberFormat.h"
#include "results/ResultReport.h"

#include <cmath>
#include <limits>

namespace {

// Below this a fraction in five decimals would read 0.00000.
constexpr double SmallFraction = 1e-4;

// A fraction that only its log holds: not exactly 0, and 0 or subnormal as a double.
bool belowDoubles(double fraction, double lnFraction)
{
    // min() is the smallest normal double, about 2.2E-308, so subnormals, which have lost digits,
    // count as below it too. A log of minus infinity marks a true zero.
    return fraction < std::numeric_limits<double>::min() && lnFraction > -std::numeric_limits<double>::infinity();
}

}  // namespace

CompositionTable ComposeCompositionTable(const ResultSet& results, DisplayUnits units)
{
    CompositionTable table;
    table.Columns.append(TemperatureHeading(units));
    const ReactionSystem& reaction = results.Reaction;
    const int species = reaction.ReactantCount + reaction.ProductCount;
    if (species == 0)
        return table;  // no run has filled the set

    const ResultGrid& grid = units.KelvinMode ? results.Kelvin : results.Celsius;
    for (int i = 0; i < GridPoints; i += results.PointStep()) {
        const Composition mixture = EquilibriumComposition(reaction, SolverLnKp(grid.Kp[i], grid.LnKp[i]));
        // Until the first point is solved only the temperature heading is there, so the names are
        // added once, in the same order as the fractions.
        if (table.Columns.size() == 1) {
            for (const SpeciesAmount& s : mixture.Species)
                table.Columns.append(s.Name);
        }
        CompositionRow row{ReportTemperature(i, units), {}, {}, mixture.Found};
        for (const SpeciesAmount& s : mixture.Species) {
            row.Fractions.push_back(s.Fraction);
            row.LnFractions.push_back(s.LnFraction);
        }
        table.Rows.append(row);
    }
    return table;
}

QString FractionCellText(double fraction, double lnFraction)
{
    if (std::isnan(fraction))
        return QStringLiteral("-");
    // Tested before the plain formats: a fraction that underflowed to 0 would otherwise read
    // 0.00000, like an absent species.
    if (belowDoubles(fraction, lnFraction))
        return NumberFromLn(lnFraction, 3).replace(u'e', u'E');
    // 0.00005 reads 5.00E-05, while 0.0001 still reads 0.00010; an exact 0 stays 0.00000.
    if (fraction != 0 && std::abs(fraction) < SmallFraction)
        return FormatNumber(fraction, u"0.00E+00");
    return FormatNumber(fraction, u"0.00000");
}

QStringList CompositionCellTexts(const CompositionTable& table, const CompositionRow& row)
{
    QStringList cells;
    const size_t count = row.Fractions.size() + row.Quantities.size();
    if (table.BlankUnfound && !row.Found) {
        for (size_t c = 0; c < count; ++c)
            cells << QString();
        return cells;
    }
    for (size_t c = 0; c < row.Fractions.size(); ++c)
        cells << FractionCellText(row.Fractions[c], row.LnFractions[c]);
    // Quantities carry no log of their own. For 0 std::log gives minus infinity, so the value
    // counts as a true zero.
    for (const double value : row.Quantities)
        cells << FractionCellText(value, std::log(value));
    return cells;
}

namespace {

// One field of the copied text.
QString copiedValue(double value, double lnValue)
{
    if (std::isnan(value))
        return QStringLiteral("-");
    if (belowDoubles(value, lnValue))
        return u'+' + NumberFromLn(lnValue).replace(u'e', u'E');
    return ReportValueText(value);
}

}  // namespace

QString BuildCompositionText(const CompositionTable& table)
{
    QStringList lines{CompositionCaption, table.Columns.join(u'\t')};
    for (const CompositionRow& row : table.Rows) {
        QString line = QStringLiteral("+%1").arg(row.Temperature);
        const bool blank = table.BlankUnfound && !row.Found;
        // A blank point still gets its tabs, which keeps the columns aligned when the text is
        // pasted.
        for (size_t c = 0; c < row.Fractions.size(); ++c)
            line += u'\t' + (blank ? QString() : copiedValue(row.Fractions[c], row.LnFractions[c]));
        for (const double value : row.Quantities)
            line += u'\t' + (blank ? QString() : copiedValue(value, std::log(value)));
        lines << line;
    }
    lines << table.Notes;
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
