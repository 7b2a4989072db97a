/*
 * Supplies the pressures of a run and the results at each. The constructor of PressureSeries runs
 * the whole calculation at the first pressure and checks the others; later calls start from that
 * stored result and solve only the conversions anew. Sweep points are computed from their index on
 * demand, so the same index gives the same pressure in the check, the texts and the calculation.
 */
#include "cli/PressureSeries.h"

#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "calc/PanelView.h"
#include "calc/Solver.h"
#include "cli/CalcFailure.h"
#include "cli/RunFailures.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"

#include <algorithm>
#include <cmath>

namespace {

// The pressure of a further text, with the check the run makes of the first one.
double checkedPressure(const QString& text, const CaseSources& sources)
{
    double pressure = 0;
    if (const CheckResult failure = CheckPressure(text, pressure))
        throw FailureOfCheck(*failure, sources);
    return pressure;
}

}  // namespace

PressureList PressureList::Sweep(double from, double to, qsizetype count, bool log)
{
    PressureList list;
    list.sweep_ = SweepRange{from, to, count, log};
    return list;
}

// Needs a sweep and an index below its count. Returning the first end early also keeps a sweep of
// one point from dividing by zero.
double PressureList::SweepPoint(qsizetype k) const
{
    const SweepRange& s = *sweep_;
    if (k == 0)
        return s.From;
    if (k == s.Count - 1)
        return s.To;
    // Each point from its own position; a log sweep goes by powers of ten, so that a point on a
    // decade is that decade exactly, not 1.0000000000000002.
    const double t = double(k) / double(s.Count - 1);
    if (!s.Log)
        return std::lerp(s.From, s.To, t);
    // From 0.1 to 10 in three points, the middle exponent lies halfway between -1 and 1, at 0,
    // which gives 1 atm. An exponent within 1e-12 of a whole number is set to it before the power
    // is taken.
    double exponent = std::lerp(std::log10(s.From), std::log10(s.To), t);
    if (const double decade = std::round(exponent); std::fabs(exponent - decade) < 1e-12)
        exponent = decade;
    // Rounded logarithms can carry a point past an end: beyond the largest double at the top.
    return std::clamp(std::pow(10.0, exponent), std::min(s.From, s.To), std::max(s.From, s.To));
}

QString PressureList::TextAt(qsizetype k) const
{
    return sweep_ ? ExactNumber(SweepPoint(k)) : typed_.at(k);
}

QStringList PressureList::Texts() const
{
    QStringList texts;
    for (qsizetype k = 0; k < Count(); ++k)
        texts << TextAt(k);
    return texts;
}

// The panel keeps the first pressure's text afterwards; the further ones are only checked, not
// set.
PressureSeries::PressureSeries(PanelView& panel, const PressureList& pressures, const CompoundFile& compounds,
                               Solver& solver, CaseSources sources)
    : pressures_(pressures), sources_(std::move(sources))
{
    try {
        panel.SetText({PanelControl::Kind::Pressure, 0}, pressures.TextAt(0));
        if (const CheckResult failure =
                CalculateWholeRun(panel, compounds, solver, first_, &system_, KpRange::ThroughLnKp))
            throw FailureOfCheck(*failure, sources_);
        // A sweep's points lie between its ends, each of which reads back as itself.
        if (pressures.IsSweep())
            checkedPressure(pressures.TextAt(pressures.Count() - 1), sources_);
        else
            for (qsizetype k = 1; k < pressures.Count(); ++k)
                checkedPressure(pressures.TextAt(k), sources_);
    } catch (const std::exception& e) {
        throw FailureOfRun(e, panel, compounds, solver, sources_);
    }
}

// Index 0 takes the value the run itself prepared; a typed pressure is read from its text again at
// each call.
double PressureSeries::PressureAt(qsizetype k) const
{
    if (k == 0)
        return system_.Pressure;
    return pressures_.IsSweep() ? pressures_.SweepPoint(k) : checkedPressure(pressures_.TextAt(k), sources_);
}

ReactionSystem PressureSeries::SystemAt(double pressure) const
{
    ReactionSystem system = system_;
    system.Pressure = pressure;
    return system;
}

// Starts as a copy of the first results, so the Gibbs energies and Kp carry over and only the
// system and the conversions are replaced.
ResultSet PressureSeries::ResultsAt(qsizetype k, Solver& solver) const
{
    if (k == 0)
        return first_;
    ResultSet next = first_;
    const ReactionSystem system = SystemAt(PressureAt(k));
    next.Reaction = system;
    // Steps as the first run did; entries between the steps keep what the copy brought.
    for (int i = 0; i < GridPoints; i += first_.PointStep()) {
        // Both grids share the index but not the temperature, which is needed here for the
        // failure's message.
        for (ResultGrid* grid : {&next.Kelvin, &next.Celsius}) {
            const double kelvin = grid == &next.Kelvin ? ResultSet::KelvinAt(i) : ResultSet::CelsiusKelvinAt(i);
            grid->Conv[i] = ConversionAt(grid->Kp[i], grid->LnKp[i], kelvin, system, solver);
        }
    }
    return next;
}

double ConversionAt(double kp, double lnKp, double kelvin, const ReactionSystem& system, Solver& solver)
{
    try {
        return PointConversion(kp, lnKp, system, solver);
    } catch (const AppError& e) {
        // Only an overflow is a matter of the point's numbers and gets its temperature and
        // pressure named; other errors pass on unchanged.
        if (e.number() != ErrorNumber::Overflow)
            throw;
        throw CalcFailure{.Cause = FailureCause::Unrepresentable,
                          .Message = QStringLiteral("the reaction cannot be calculated: its conversion at %1 K and %2 "
                                                    "atm is no finite number")
                                         .arg(kelvin)
                                         .arg(system.Pressure)};
    }
}
