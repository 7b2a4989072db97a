#include "cli/PressureSeries.h"

#include "cli/CalcFailure.h"
#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "common/ErrorNumber.h"
#include "calc/PanelView.h"
#include "calc/Solver.h"

namespace {

bool isFileError(int number)
{
    switch (number) {
    case ErrorNumber::BadFileName:
    case ErrorNumber::FileNotFound:
    case ErrorNumber::DeviceIO:
    case ErrorNumber::InputPastEnd:
    case ErrorNumber::DeviceUnavailable:
    case ErrorNumber::PermissionDenied:
    case ErrorNumber::DiskNotReady:
    case ErrorNumber::PathFileAccess:
    case ErrorNumber::PathNotFound:
        return true;
    default:
        return false;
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

CalcFailure FailureOfRunError(int number, bool libraryFileExists)
{
    const QString message = MessageForRunError(number, libraryFileExists).Text;
    if (number == ErrorNumber::LibraryLoad || number == ErrorNumber::LibraryCallingConvention)
        return {ExitCode::Solver, message};
    // While the run calculates, the data file is the only file it reads.
    if (isFileError(number))
        return {ExitCode::DataFile, message};
    return {ExitCode::Internal, message};
}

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
                CalculatePoint(next.Results.Kelvin, i, base.Kelvin.DeltaG[i], ResultSet::KelvinAt(i), system, solver);
                CalculatePoint(next.Results.Celsius, i, base.Celsius.DeltaG[i], ResultSet::CelsiusKelvinAt(i), system,
                               solver);
            }
            pressures_.push_back(std::move(next));
        }
    } catch (const std::exception& e) {
        throw FailureOfRunError(ErrorNumberOf(e), solver.LibraryFileExists());
    }
}

ReactionSystem PressureSeries::SystemAt(double pressure) const
{
    ReactionSystem system = system_;
    system.Pressure = pressure;
    return system;
}
