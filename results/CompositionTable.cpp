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
    if (belowDoubles(fraction, lnFraction))
        return NumberFromLn(lnFraction, 3).replace(u'e', u'E');
    if (fraction != 0 && std::abs(fraction) < SmallFraction)
        return FormatNumber(fraction, u"0.00E+00");
    return FormatNumber(fraction, u"0.00000");
}

QString BuildCompositionText(const CompositionTable& table)
{
    QStringList lines{CompositionCaption, table.Columns.join(u'\t')};
    for (const CompositionRow& row : table.Rows) {
        QString line = QStringLiteral("+%1").arg(row.Temperature);
        for (size_t c = 0; c < row.Fractions.size(); ++c) {
            const double fraction = row.Fractions[c];
            if (std::isnan(fraction))
                line += QStringLiteral("\t-");
            else if (belowDoubles(fraction, row.LnFractions[c]))
                line += QStringLiteral("\t+") + NumberFromLn(row.LnFractions[c]).replace(u'e', u'E');
            else
                line += u'\t' + ReportValueText(fraction);
        }
        lines << line;
    }
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}
