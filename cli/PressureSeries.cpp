#include "cli/PressureSeries.h"

#include "cli/CalcFailure.h"
#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "common/ErrorNumber.h"
#include "calc/PanelView.h"
#include "calc/Solver.h"
#include "cli/RunFailures.h"

namespace {

// A point at a further pressure: its Gibbs energy and Kp were finite at the first one, so only
// the conversion can leave the range here, at this temperature and pressure.
void calculateAt(ResultGrid& grid, int i, double g, double kelvin, const ReactionSystem& system, Solver& solver)
{
    try {
        CalculatePoint(grid, i, g, kelvin, system, solver);
    } catch (const AppError& e) {
        if (e.number() != ErrorNumber::Overflow)
            throw;
        throw CalcFailure{.Code = ExitCode::Input,
                          .Message = QStringLiteral("the reaction cannot be calculated: its conversion at %1 K and %2 "
                                                    "atm is no finite number")
                                         .arg(kelvin)
                                         .arg(system.Pressure),
                          .Cause = QStringLiteral("unrepresentable")};
    }
}

// The pressure of a further text, with the check the run makes of the first one.
double checkedPressure(const QString& text)
{
    double pressure = 0;
    if (const CheckResult failure = CheckPressure(text, pressure))
        throw CalcFailure{ExitCode::Input, failure->Message};
    return pressure;
}

}  // namespace

PressureSeries::PressureSeries(PanelView& panel, const QStringList& pressures, const CompoundFile& compounds,
                               Solver& solver)
{
    pressures_.reserve(size_t(pressures.size()));
    try {
        panel.SetText({PanelControl::Kind::Pressure, 0}, pressures.value(0));
        PressureResults first{pressures.value(0), 0, {}};
        if (const CheckResult failure = CalculateWholeRun(panel, compounds, solver, first.Results, &system_))
            throw CalcFailure{ExitCode::Input, failure->Message};
        first.Pressure = system_.Pressure;
        pressures_.push_back(std::move(first));

        const ResultSet& base = pressures_.front().Results;
        for (qsizetype k = 1; k < pressures.size(); ++k) {
            PressureResults next{pressures[k], checkedPressure(pressures[k]), base};
            const ReactionSystem system = SystemAt(next.Pressure);
            next.Results.Reaction = system;
            for (int i = 0; i < GridPoints; i += base.PointStep()) {
                calculateAt(next.Results.Kelvin, i, base.Kelvin.DeltaG[i], ResultSet::KelvinAt(i), system, solver);
                calculateAt(next.Results.Celsius, i, base.Celsius.DeltaG[i], ResultSet::CelsiusKelvinAt(i), system,
                            solver);
            }
            pressures_.push_back(std::move(next));
        }
    } catch (const std::exception& e) {
        throw FailureOfRun(ErrorNumberOf(e), panel, compounds, solver);
    }
}

ReactionSystem PressureSeries::SystemAt(double pressure) const
{
    ReactionSystem system = system_;
    system.Pressure = pressure;
    return system;
}
