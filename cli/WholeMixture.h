#pragma once

#include "calc/MixtureCalculation.h"
#include "cli/TablePoints.h"

#include <QString>

#include <vector>

class CompoundFile;
class PressureSeries;
class Solver;

// A name of --exclude or --only that the data file does not hold: CalcFailure(UnknownCompound),
// for a misspelt name would silently change nothing.
void RefuseUnknownCandidates(const MixtureChoice& choice, const CompoundFile& compounds);

// The whole mixture along a run's line of points, pressure by pressure as the rows are written:
// each point started on the line through the two before it. Its Gibbs energies are the run's: on the
// window's grids by the run's own rule, on a grid of the user's own on the straight lines of
// the tabulated values, as the reaction's.
class WholeMixture {
public:
    WholeMixture(const MixtureChoice& choice, const PressureSeries& series, const RunPoints& points,
                 const CompoundFile& compounds, Solver& solver, bool kelvinGrid, bool ownGrid);

    const MixtureCandidates& Candidates() const { return candidates_; }

    // The reactants as fed, per mole of the limiting compound, with their place among the
    // candidates (-1 where left out of them: then none of it is left).
    struct Reactant {
        QString Name;
        double Fed = 0;
        int Candidate = -1;
    };
    const std::vector<Reactant>& Reactants() const { return reactants_; }

    // What is converted of a reactant at a point: 1 - left / fed.
    static double ConversionOf(const Reactant& reactant, const mixture::MixtureSolution& s);
    bool Graphite() const { return graphite_; }

    // The mixture at every point of the line at this pressure.
    void SolveAt(double pressure, std::vector<mixture::MixtureSolution>& solutions) const;

    // What the data file holds that the mixture cannot count or counts twice, for standard
    // error; empty where nothing.
    QStringList Notices() const;

    // The points solved so far that no certificate proved.
    struct Unproved {
        double Kelvin;
        double Pressure;
        QString Why;
    };
    const std::vector<Unproved>& UnprovedPoints() const { return unproved_; }

private:
    MixtureCandidates candidates_;
    std::vector<Reactant> reactants_;
    bool graphite_;
    mixture::MixturePlan plan_;
    std::vector<double> kelvin_;              // per point
    std::vector<std::vector<double>> gibbs_;  // per point, per candidate: Delta Gf / RT
    // Noted as the rows ask for the points, which they do once each.
    mutable std::vector<Unproved> unproved_;
};
