#pragma once

#include "calc/ReactionSystem.h"
#include "calc/ResultSet.h"

#include <QString>
#include <QStringList>

#include <vector>

class CompoundFile;
class PanelView;
class Solver;

// The results at one total pressure.
struct PressureResults {
    QString PressureText;  // as given; the report writes it as typed
    double Pressure = 0;   // atm
    ResultSet Results;
};

// The calculation of one invocation. The first pressure goes through the window's whole run
// (CalculateWholeRun: the same checks, Gibbs sums, interpolations, Kp and solver calls); the Gibbs
// energies and Kp do not depend on the pressure, so every further pressure takes them from that
// run and only calls the solver again, through the run's own point calculation. Each pressure
// gives what the window's run gives for it, bit for bit, without reading the data file again.
class PressureSeries {
public:
    // The panel holds the reaction; the pressures (at least one) replace its pressure text in
    // turn. Throws CalcFailure: Input for a failed check (the window's message), DataFile,
    // Solver or Internal for an error of the run.
    PressureSeries(PanelView& panel, const QStringList& pressures, const CompoundFile& compounds, Solver& solver);

    const ReactionSystem& System() const { return system_; }  // prepared, at the first pressure
    const std::vector<PressureResults>& Pressures() const { return pressures_; }

    // The system at another pressure.
    ReactionSystem SystemAt(double pressure) const;

private:
    ReactionSystem system_;
    std::vector<PressureResults> pressures_;
};
