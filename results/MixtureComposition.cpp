/*
 * Turns the solved points of a mixture into a table with one row per temperature, blank where no
 * solution was found. The points come from the Kelvin or the Celsius list by the display units,
 * and their grid index is worked back from the temperature. A first pass finds each candidate's
 * largest ln fraction, which decides the columns that follow the reaction's own species. A second
 * pass fills the rows through a list of candidate indices kept in step with the headings.
 */
#include "results/MixtureComposition.h"

#include "calc/ResultSet.h"
#include "results/ResultReport.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

const QString GraphiteColumn = QStringLiteral("析出C/mol");
const QString CarbonActivityColumn = QStringLiteral("炭素活量");

// The grid index of a point of the mixture.
int gridIndexOf(const MixturePoint& point, DisplayUnits units)
{
    // The units must be those that picked the point list, since the two grids start at different
    // temperatures. A point 100 K above the first gives 100 / 25 = 4; rounding absorbs
    // floating-point error.
    const double first = units.KelvinMode ? ResultSet::KelvinAt(0) : ResultSet::CelsiusKelvinAt(0);
    return int(std::lround((point.Kelvin - first) / 25));
}

// The candidate of a name, compared as the lookup compares names; -1 for none.
int candidateOf(const QStringList& names, const QString& name)
{
    // An exact match goes first, so that of two names differing only in case the right one is
    // found.
    const qsizetype exact = names.indexOf(name);
    if (exact >= 0)
        return int(exact);
    for (qsizetype j = 0; j < names.size(); ++j)
        if (names[j].compare(name, Qt::CaseInsensitive) == 0)
            return int(j);
    return -1;
}

}  // namespace

MixtureChoice MixtureChoiceOf(const MixtureViewChoices& choices)
{
    return MixtureChoice{choices.Graphite, choices.Excluded, std::nullopt};
}

QString MixtureFailureNote(int temperature, DisplayUnits units)
{
    return QStringLiteral("%1 %2: 平衡組成を求められませんでした")
        .arg(temperature)
        .arg(units.KelvinMode ? QStringLiteral("K") : QStringLiteral("ﾟC"));
}

CompositionTable ComposeMixtureTable(const ResultSet& results, const MixtureResults& mixture, DisplayUnits units,
                                     bool showAll)
{
    CompositionTable table;
    table.BlankUnfound = true;
    table.Columns.append(TemperatureHeading(units));
    // mid(1) drops the temperature heading, which is already in the table.
    const QStringList own = ComposeCompositionTable(results, units).Columns.mid(1);
    const std::vector<MixturePoint>& points = units.KelvinMode ? mixture.Kelvin : mixture.Celsius;
    const QStringList& names = mixture.Candidates.Names;

    // The largest ln y of each candidate over the points with an answer.
    std::vector<double> largest(size_t(names.size()), -std::numeric_limits<double>::infinity());
    for (const MixturePoint& point : points) {
        if (!point.Solution.Found)
            continue;
        // Starting from minus infinity, a candidate keeps that value when no point has an answer,
        // and is then hidden unless showAll is set.
        for (size_t j = 0; j < largest.size(); ++j)
            largest[j] = std::max(largest[j], point.Solution.LnFractions[j]);
    }

    std::vector<int> columns;  // candidate per species column, -1 for an own species left out
    for (const QString& name : own) {
        columns.push_back(candidateOf(names, name));
        table.Columns.append(name);
    }
    std::vector<int> others;
    for (int j = 0; j < int(names.size()); ++j) {
        // Compared as logarithms: 1e-6 is about -13.8, so a peak of -12 is shown and one of -15 is
        // not.
        if (std::find(columns.begin(), columns.end(), j) == columns.end() &&
            (showAll || largest[size_t(j)] >= std::log(ShownFractionThreshold)))
            others.push_back(j);
    }
    // Equal peaks keep the candidates' order.
    std::stable_sort(others.begin(), others.end(),
                     [&](int a, int b) { return largest[size_t(a)] > largest[size_t(b)]; });
    for (const int j : others) {
        columns.push_back(j);
        table.Columns.append(names[j]);
    }
    if (mixture.Graphite) {
        table.Columns << GraphiteColumn << CarbonActivityColumn;
        table.QuantityColumns = 2;
    }

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const MixturePoint& point : points) {
        const mixture::MixtureSolution& solution = point.Solution;
        CompositionRow row{ReportTemperature(gridIndexOf(point, units), units), {}, {}, solution.Found, {}};
        for (const int j : columns) {
            // Minus infinity becomes an exact 0 through exp, while NaN stays NaN, which keeps an
            // excluded species distinct from a point without an answer.
            const double ln = !solution.Found ? nan
                              : j < 0         ? -std::numeric_limits<double>::infinity()
                                              : solution.LnFractions[size_t(j)];
            row.LnFractions.push_back(ln);
            row.Fractions.push_back(std::exp(ln));
        }
        // These two values must stay in the order of the two headings added above.
        if (mixture.Graphite) {
            row.Quantities.push_back(solution.Found ? solution.Graphite : nan);
            row.Quantities.push_back(solution.Found ? std::exp(solution.Checks.LnCarbonActivity) : nan);
        }
        if (!solution.Found)
            table.Notes << MixtureFailureNote(row.Temperature, units);
        table.Rows.append(row);
    }
    if (!mixture.Candidates.LeftOut.isEmpty())
        table.Notes << QStringLiteral("化合物として扱えないﾃﾞｰﾀを除きました: ") +
                           mixture.Candidates.LeftOut.join(QStringLiteral(", "));
    for (const QStringList& twins : mixture.Candidates.Twins)
        table.Notes << QStringLiteral("同じﾃﾞｰﾀの化合物を別の成分として数えています: ") +
                           twins.join(QStringLiteral(" = "));
    return table;
}
