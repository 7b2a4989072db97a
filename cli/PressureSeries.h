#pragma once

#include "calc/ReactionSystem.h"
#include "calc/ResultSet.h"
#include "cli/RunFailures.h"

#include <QString>
#include <QStringList>

#include <optional>

class CompoundFile;
class PanelView;
class Solver;

// The total pressures of a run: as typed, or a sweep whose points are made when asked, so that a
// sweep of a million pressures is never held whole.
class PressureList {
public:
    PressureList() = default;
    PressureList(QStringList typed) : typed_(std::move(typed)) {}  // NOLINT: implicit, typed pressures are a list

    // count points from `from` to `to`, evenly spaced, or evenly on a log scale (from, to > 0).
    static PressureList Sweep(double from, double to, qsizetype count, bool log);

    qsizetype Count() const { return sweep_ ? sweep_->Count : typed_.size(); }
    bool IsEmpty() const { return Count() == 0; }
    bool IsSweep() const { return sweep_.has_value(); }

    // A point of the sweep; the ends exactly as given, a point on a decade of a log sweep exactly
    // that decade.
    double SweepPoint(qsizetype k) const;

    // The pressure as typed, or the sweep's point written so that it reads back as computed.
    QString TextAt(qsizetype k) const;
    QStringList Texts() const;

private:
    struct SweepRange {
        double From = 0;
        double To = 0;
        qsizetype Count = 0;
        bool Log = false;
    };
    std::optional<SweepRange> sweep_;
    QStringList typed_;
};

// The calculation of one invocation. The first pressure goes through the window's whole run
// (CalculateWholeRun: the same checks, Gibbs sums, interpolations, Kp and solver calls); the Gibbs
// energies and Kp do not depend on the pressure, so every further pressure takes them from that
// run and only calls the solver again, through the run's own point calculation. Each pressure
// gives what the window's run gives for it, bit for bit, without reading the data file again.
// Only the first pressure's results are kept: a further one is calculated when asked for.
class PressureSeries {
public:
    // The panel holds the reaction; the pressures (at least one) replace its pressure text in
    // turn. Every pressure is checked here, before any output. Throws CalcFailure: the check's
    // cause for a failed check (FailureOfCheck, naming the sources), DataFile, Solver or
    // Internal for an error of the run.
    PressureSeries(PanelView& panel, const PressureList& pressures, const CompoundFile& compounds, Solver& solver,
                   CaseSources sources = {});

    const ReactionSystem& System() const { return system_; }  // prepared, at the first pressure
    const ResultSet& FirstResults() const { return first_; }

    qsizetype Count() const { return pressures_.Count(); }
    double PressureAt(qsizetype k) const;  // atm
    const PressureList& Pressures() const { return pressures_; }

    // The system at another pressure.
    ReactionSystem SystemAt(double pressure) const;

    // The whole set at pressure k, as the window's run at that pressure gives it.
    ResultSet ResultsAt(qsizetype k, Solver& solver) const;

private:
    PressureList pressures_;
    CaseSources sources_;
    ReactionSystem system_;
    ResultSet first_;
};

// The conversion at a point of a further pressure: its Gibbs energy and Kp were finite at the
// first one, so only the conversion can leave the range there. Throws CalcFailure(Input) naming
// the temperature and the pressure where it does.
double ConversionAt(double kp, double lnKp, double kelvin, const ReactionSystem& system, Solver& solver);
