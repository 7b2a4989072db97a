/*
 * Computes the mole fractions at each point of a run and turns them into text.
 * ComposeCompositionTable builds the table and BuildCompositionText writes it out for copying.
 * FractionCellText formats a single cell in a number style of its own, so a copied value can look
 * different from the displayed one.
 */
#include "results/CompositionTable.h"

#include "calc/Composition.h"
#include "calc/ResultSet.h"
#include "common/NumberFormat.h"
#include "results/ResultReport.h"

#include <cmath>

namespace {

// Below this a fraction in five decimals would read 0.00000.
constexpr double SmallFraction = 1e-4;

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
    // PointStep() skips the grid points the run did not fill.
    for (int i = 0; i < GridPoints; i += results.PointStep()) {
        const Composition mixture = EquilibriumComposition(reaction, grid.Conv[i]);
        // Only the heading is there yet, so the first point names the species columns.
        if (table.Columns.size() == 1) {
            for (const SpeciesAmount& s : mixture.Species)
                table.Columns.append(s.Name);
        }
        CompositionRow row{ReportTemperature(i, units), {}};
        for (const SpeciesAmount& s : mixture.Species)
            row.Fractions.push_back(s.Fraction);
        table.Rows.append(row);
    }
    return table;
}

QString FractionCellText(double fraction)
{
    // 0.0000234 gives 2.34E-05 where five decimals would leave 0.00002; an exact 0 stays 0.00000.
    if (fraction != 0 && std::abs(fraction) < SmallFraction)
        return FormatNumber(fraction, u"0.00E+00");
    return FormatNumber(fraction, u"0.00000");
}

QString BuildCompositionText(const CompositionTable& table)
{
    QStringList lines{CompositionCaption, table.Columns.join(u'\t')};
    for (const CompositionRow& row : table.Rows) {
        QString line = QStringLiteral("+%1").arg(row.Temperature);
        for (double fraction : row.Fractions)
            line += u'\t' + ReportValueText(fraction);
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
