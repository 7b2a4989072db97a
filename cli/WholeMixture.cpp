/*
 * Solves the equilibrium of a run's mixture at each temperature of its line, one pressure at a
 * time. The constructor does the work that doesn't depend on pressure: it reads the candidates,
 * builds the plan and stores a row of scaled Gibbs energies per point. SolveAt then adds the
 * pressure to a copy of each row and solves the points in order, noting failures in unproved_.
 * That list is complete only after the last SolveAt call, while Notices depends on the candidates
 * alone.
 */
#include "cli/WholeMixture.h"

#include "calc/CompoundFile.h"
#include "calc/TemperatureLine.h"
#include "cli/CalcFailure.h"
#include "cli/OptionTable.h"
#include "cli/PressureSeries.h"

#include <cmath>

// Stops at the first unknown name, excluded names before the only-list.
void RefuseUnknownCandidates(const MixtureChoice& choice, const CompoundFile& compounds)
{
    const auto check = [&](CalcOption option, const QStringList& names) {
        for (const QString& name : names)
            if (!compounds.FindCompound(name))
                throw CalcFailure{.Cause = FailureCause::UnknownCompound,
                                  .Message = QStringLiteral("%1: \"%2\" is not in the compound data file \"%3\"")
                                                 .arg(OptionName(option), name, compounds.Path()),
                                  .Option = OptionName(option),
                                  .Path = compounds.Path(),
                                  .Value = name};
    };
    check(CalcOption::Exclude, choice.Excluded);
    if (choice.Only)
        check(CalcOption::Only, *choice.Only);
}

// plan_ is built from candidates_.Atoms, so candidates_ must stay declared before it: members
// initialise in declaration order.
WholeMixture::WholeMixture(const MixtureChoice& choice, const PressureSeries& series, const RunPoints& points,
                           const CompoundFile& compounds, Solver& solver, bool kelvinGrid, bool ownGrid)
    : candidates_(ReadMixtureCandidates(compounds, choice)),
      graphite_(choice.Graphite),
      plan_(candidates_.Atoms, FeedElements(series.System(), compounds), choice.Graphite)
{
    const ReactionSystem& prepared = series.System();
    // A single reactant is fed as 1 whatever MolarRatio holds; indexOf gives the -1 that
    // ConversionOf tests for.
    for (int k = 0; k < prepared.ReactantCount; ++k)
        reactants_.push_back({prepared.Reactant[size_t(k)],
                              prepared.ReactantCount >= 2 ? prepared.MolarRatio[size_t(k)] : 1,
                              int(candidates_.Names.indexOf(prepared.Reactant[size_t(k)]))});
    std::vector<std::array<double, GridPoints>> onGrid;
    if (!ownGrid)
        for (const auto& tabulated : candidates_.DeltaG)
            onGrid.push_back(GridGibbsEnergies(tabulated, !kelvinGrid, solver));
    for (const TablePoint& p : points.Line()) {
        kelvin_.push_back(p.Kelvin);
        std::vector<double> g;
        g.reserve(candidates_.DeltaG.size());
        // Grid index in steps of 25 from 300 K or 273 K: 350 K on the kelvin grid and 323 K on the
        // other both give 2. Unused with ownGrid.
        const int i = int(std::lround((kelvinGrid ? p.Kelvin - 300 : p.Kelvin - 273) / 25));
        for (size_t j = 0; j < candidates_.DeltaG.size(); ++j) {
            const double deltaG =
                ownGrid ? GibbsEnergyOnTheLine(candidates_.DeltaG[j], p.Kelvin).DeltaG : onGrid[j][size_t(i)];
            g.push_back(deltaG * KcalPerKelvinToLnKp / p.Kelvin);
        }
        gibbs_.push_back(std::move(g));
    }
}

void WholeMixture::SolveAt(double pressure, std::vector<mixture::MixtureSolution>& solutions) const
{
    solutions.resize(kelvin_.size());
    const double lnP = std::log(pressure);
    std::vector<double> g;
    mixture::WarmStart last;
    mixture::WarmStart before;
    for (size_t i = 0; i < kelvin_.size(); ++i) {
        // A copy, so that gibbs_ stays free of pressure for the next call.
        g = gibbs_[i];
        for (double& v : g)
            v += lnP;
        // Evenly spaced points: the line through the last two starts the next.
        const mixture::WarmStart start = mixture::Extrapolated(last, before);
        solutions[i] = mixture::SolveMixture(plan_, g, start.Valid ? &start : nullptr);
        before = last;
        // A failed point leaves an invalid start, so its end never seeds later points.
        last = solutions[i].Found ? solutions[i].End : mixture::WarmStart{};
        if (!solutions[i].Found)
            unproved_.push_back({kelvin_[i], pressure, QString::fromStdString(solutions[i].Failure)});
    }
}

double WholeMixture::ConversionOf(const Reactant& reactant, const mixture::MixtureSolution& s)
{
    // With 2 fed and 0.5 left the conversion is 0.75; it turns negative when more is left than was
    // fed.
    const double left = reactant.Candidate >= 0 ? s.Amounts[size_t(reactant.Candidate)] : 0;
    return (reactant.Fed - left) / reactant.Fed;
}

QStringList WholeMixture::Notices() const
{
    QStringList notices;
    if (!candidates_.LeftOut.isEmpty())
        notices << QStringLiteral(
                       "the whole mixture leaves out %1: its atom counts are not whole numbers of 0 or more "
                       "with at least one atom, or its record is cut short")
                       .arg(candidates_.LeftOut.join(QStringLiteral(", ")));
    for (const QStringList& twins : candidates_.Twins)
        notices << QStringLiteral(
                       "the whole mixture counts %1 as species of their own, though their records hold the "
                       "same atoms and Gibbs energies: one compound registered twice?")
                       .arg(twins.join(QStringLiteral(", ")));
    return notices;
}
