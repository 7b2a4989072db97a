#include "calc/MixtureCalculation.h"

#include "calc/CompoundFile.h"
#include "calc/Solver.h"
#include "common/ErrorNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// A whole, non-negative atom count, or -1.
int wholeCount(double count)
{
    return count >= 0 && count <= 1000 && count == std::floor(count) ? int(count) : -1;
}

}  // namespace

MixtureCandidates ReadMixtureCandidates(const CompoundFile& compounds, const MixtureChoice& choice)
{
    MixtureCandidates out;
    QStringList seen;
    for (const CompoundFile::ListedCompound& listed : compounds.ListCompounds()) {
        const QString& name = listed.Compound.Name();
        if (seen.contains(name))
            continue;  // the lookup takes the first record of a name
        seen << name;
        if (choice.Excluded.contains(name) || (choice.Only && !choice.Only->contains(name)))
            continue;
        CompoundRecord record;
        try {
            record = listed.Compound.Record();
        } catch (const std::exception&) {
            out.LeftOut << name;
            continue;
        }
        const mixture::Atoms atoms{wholeCount(record.Carbon), wholeCount(record.Hydrogen), wholeCount(record.Oxygen)};
        const bool whole = atoms[0] >= 0 && atoms[1] >= 0 && atoms[2] >= 0;
        const bool finite =
            std::all_of(record.DeltaG.begin(), record.DeltaG.end(), [](double g) { return std::isfinite(g); });
        if (!whole || atoms[0] + atoms[1] + atoms[2] == 0 || !finite) {
            out.LeftOut << name;
            continue;
        }
        for (size_t j = 0; j < out.Atoms.size(); ++j) {
            if (out.Atoms[j] == atoms && out.DeltaG[j] == record.DeltaG) {
                auto twins = std::find_if(out.Twins.begin(), out.Twins.end(), [&](const QStringList& group) {
                    return group.first() == out.Names[qsizetype(j)];
                });
                if (twins == out.Twins.end())
                    out.Twins.append({out.Names[qsizetype(j)], name});
                else
                    *twins << name;
                break;
            }
        }
        out.Names << name;
        out.Atoms.push_back(atoms);
        out.DeltaG.push_back(record.DeltaG);
    }
    return out;
}

std::array<double, mixture::kElements> FeedElements(const ReactionSystem& prepared, const CompoundFile& compounds)
{
    std::array<double, mixture::kElements> feed{};
    for (int k = 0; k < prepared.ReactantCount; ++k) {
        const std::optional<FoundCompound> found = compounds.FindCompound(prepared.Reactant[k]);
        if (!found)
            throw AppError(ErrorNumber::InputPastEnd, "compound vanished from the data file");
        const double amount = prepared.ReactantCount >= 2 ? prepared.MolarRatio[k] : 1;
        for (int e = 0; e < mixture::kElements; ++e)
            feed[size_t(e)] += amount * found->AtomCount(Element(e));
    }
    return feed;
}

std::array<double, GridPoints> GridGibbsEnergies(const std::array<double, TabulatedTemperatureCount>& tabulated,
                                                 bool celsius, Solver& solver)
{
    std::array<double, GridPoints> kelvin{};
    auto interp = [&](int i1, int i2, double at) {
        return solver.Interp(float(ResultSet::KelvinAt(i1)), kelvin[size_t(i1)], float(ResultSet::KelvinAt(i2)),
                             kelvin[size_t(i2)], float(at));
    };
    for (int i = 0; i <= 28; i += 4)
        kelvin[size_t(i)] = tabulated[size_t(i / 4)];
    kelvin[32] = interp(24, 28, ResultSet::KelvinAt(32));
    for (int i = 1; i < GridPoints; ++i) {
        if (i % 4 != 0)
            kelvin[size_t(i)] = interp(i - i % 4, i - i % 4 + 4, ResultSet::KelvinAt(i));
    }
    if (!celsius)
        return kelvin;
    std::array<double, GridPoints> points{};
    for (int i = 0; i < GridPoints; ++i) {
        const double at = ResultSet::CelsiusKelvinAt(i);
        if (i <= 4)
            points[size_t(i)] = interp(0, 4, at);
        else if (i == 32)
            points[size_t(i)] = interp(24, 28, at);
        else if (i > 28)
            points[size_t(i)] = interp(28, 32, at);
        else
            points[size_t(i)] = interp((i + 3) / 4 * 4 - 4, (i + 3) / 4 * 4, at);  // the block above
    }
    return points;
}

MixtureResults CalculateMixture(const ReactionSystem& prepared, const CompoundFile& compounds, Solver& solver,
                                const MixtureChoice& choice, int pointStep)
{
    MixtureResults results;
    results.Candidates = ReadMixtureCandidates(compounds, choice);
    results.Feed = FeedElements(prepared, compounds);
    results.Graphite = choice.Graphite;
    const mixture::MixturePlan plan(results.Candidates.Atoms, results.Feed, choice.Graphite);
    const double lnP = std::log(prepared.Pressure);
    for (const bool celsius : {false, true}) {
        std::vector<std::array<double, GridPoints>> energies;
        for (const auto& tabulated : results.Candidates.DeltaG)
            energies.push_back(GridGibbsEnergies(tabulated, celsius, solver));
        std::vector<MixturePoint>& points = celsius ? results.Celsius : results.Kelvin;
        mixture::WarmStart last;
        mixture::WarmStart before;
        std::vector<double> g(energies.size());
        for (int i = 0; i < GridPoints; i += pointStep) {
            const double kelvin = celsius ? ResultSet::CelsiusKelvinAt(i) : ResultSet::KelvinAt(i);
            for (size_t j = 0; j < energies.size(); ++j)
                g[j] = energies[j][size_t(i)] * KcalPerKelvinToLnKp / kelvin + lnP;
            // The points are evenly spaced: the line through the last two starts the next.
            const mixture::WarmStart start = mixture::Extrapolated(last, before);
            MixturePoint point{kelvin, mixture::SolveMixture(plan, g, start.Valid ? &start : nullptr)};
            before = last;
            last = point.Solution.Found ? point.Solution.End : mixture::WarmStart{};
            points.push_back(std::move(point));
        }
    }
    return results;
}
