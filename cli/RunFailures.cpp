#include "cli/RunFailures.h"

#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "calc/PanelView.h"
#include "calc/ReactionSystem.h"
#include "calc/ResultSet.h"
#include "calc/Solver.h"
#include "cli/FileProblems.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"

#include <cmath>
#include <limits>
#include <optional>

namespace {

using Kind = PanelControl::Kind;

CalcFailure dataFileFailure(const CompoundFile& compounds, const QString& reason, FailureCause cause)
{
    return {.Cause = cause, .Message = QStringLiteral("compound data file \"%1\" (--data): %2").arg(compounds.Path(), reason),
            .Option = QStringLiteral("--data"),
            .Path = compounds.Path()};
}

bool isReadError(int number)
{
    switch (number) {
    case ErrorNumber::BadFileName:
    case ErrorNumber::FileNotFound:
    case ErrorNumber::DeviceIO:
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

// A record that is cut short or holds an item that is no number.
bool isWhole(CompoundLineReader& lines, CompoundLine& line)
{
    lines.ReadItems(line);
    if (line.ItemCount < CompoundLine::ItemsAfterName)
        return false;
    try {
        for (const QByteArrayView item : line.Items)
            CompoundNumber(item);
    } catch (const AppError&) {
        return false;
    }
    return true;
}

// The names of the reaction's compounds as the panel holds them.
QStringList compoundNames(const PanelView& panel)
{
    QStringList names;
    for (int row = 0; row < PanelView::Rows; ++row) {
        for (Kind kind : {Kind::React, Kind::Product}) {
            const QString name = panel.Text({kind, row});
            if (!name.isEmpty())
                names << name;
        }
    }
    return names;
}

CalcFailure damagedRecord(const PanelView& panel, const CompoundFile& compounds)
{
    for (const QString& name : compoundNames(panel)) {
        try {
            if (const auto found = compounds.FindCompound(name))
                found->Record();
        } catch (const AppError&) {
            return dataFileFailure(
                compounds, QStringLiteral("the record of \"%1\" is damaged (cut short, or an item is no number)").arg(name),
                FailureCause::DataFileDamaged);
        }
    }
    return dataFileFailure(compounds, QStringLiteral("a record the reaction uses is damaged"),
                           FailureCause::DataFileDamaged);
}

// A coefficient or ratio of the limiting compound that reads as 0: the run divides by it.
std::optional<CalcFailure> zeroOfTheLimitingCompound(const PanelView& panel)
{
    const int row = panel.SelectedRestrict();
    if (row < 0 || row >= PanelView::Rows)
        return std::nullopt;
    const QString name = panel.Text({Kind::React, row});
    struct Amount {
        Kind kind;
        const char* what;
    };
    for (const Amount amount : {Amount{Kind::ReactNum, "coefficient"}, Amount{Kind::Molar, "partial-pressure ratio"}}) {
        const QString text = panel.Text({amount.kind, row});
        try {
            if (ParseNumber(text) != 0)
                continue;
        } catch (const AppError&) {
            continue;
        }
        return CalcFailure{.Cause = FailureCause::ZeroLimitingAmount, .Message = QStringLiteral("the limiting compound \"%1\" has the %2 \"%3\": it must be above 0")
                                          .arg(name, QLatin1StringView(amount.what), text),
                           .Option = amount.kind == Kind::Molar ? QStringLiteral("--ratio") : QString(),
                           .Value = text};
    }
    return std::nullopt;
}

// Passes every call on, keeping the last interpolation: the one point of a run whose Gibbs
// energy comes from the solver rather than the data file.
class RecordingSolver : public Solver {
public:
    explicit RecordingSolver(Solver& inner) : inner_(inner) {}

    double CalCv(double kp, const ReactionSystem& system, double precision) override
    {
        return inner_.CalCv(kp, system, precision);
    }
    double Interp(float x1, double y1, float x2, double y2, float x) override
    {
        LastKelvin = x;
        LastValue = inner_.Interp(x1, y1, x2, y2, x);
        return LastValue;
    }
    bool LibraryFileExists() const override { return inner_.LibraryFileExists(); }

    float LastKelvin = 0;
    double LastValue = 0;

private:
    Solver& inner_;
};

QString atTemperature(double kelvin)
{
    return QStringLiteral("%1 K (%2 °C)").arg(kelvin).arg(kelvin - 273);
}

// Runs the reaction again into a set whose points are all NaN, so that the point the run broke
// off at is the one half filled: a Gibbs energy without its Kp, or a Kp without its conversion.
QString whereValuesOverflow(PanelView& panel, const CompoundFile& compounds, Solver& solver)
{
    RecordingSolver recording(solver);
    RunCalculation calculation(panel, compounds, recording);
    ResultSet set;
    constexpr double unset = std::numeric_limits<double>::quiet_NaN();
    for (ResultGrid* grid : {&set.Kelvin, &set.Celsius}) {
        grid->DeltaG.fill(unset);
        grid->Kp.fill(unset);
        grid->Conv.fill(unset);
    }
    int step = 1;
    try {
        for (; step < CalculationRun::Steps; ++step)
            calculation.PerformStep(step, set);
    } catch (const std::exception&) {
    }
    constexpr int FirstCalculatingStep = 5;
    if (step < FirstCalculatingStep)
        return QStringLiteral("a coefficient or ratio of the reaction, or a sum of them, is beyond the range of a double");

    struct Grid {
        const ResultGrid& values;
        double (*kelvinAt)(int);
    };
    for (const Grid grid : {Grid{set.Kelvin, [](int i) { return ResultSet::KelvinAt(i); }},
                            Grid{set.Celsius, [](int i) { return ResultSet::CelsiusKelvinAt(i); }}}) {
        for (int i = 0; i < GridPoints; ++i) {
            const double g = grid.values.DeltaG[i];
            if (std::isfinite(g) && !std::isfinite(grid.values.Kp[i]))
                return QStringLiteral("its Kp at %1 is beyond the range of a double (ΔG = %2 kcal per mole of the "
                                      "limiting compound)")
                    .arg(atTemperature(grid.kelvinAt(i)), FormatGeneral(g));
            if (std::isfinite(grid.values.Kp[i]) && !std::isfinite(grid.values.Conv[i]))
                return QStringLiteral("its conversion at %1 is no finite number (Kp = %2)")
                    .arg(atTemperature(grid.kelvinAt(i)), FormatGeneral(grid.values.Kp[i]));
        }
    }
    if (!std::isfinite(recording.LastValue))
        return QStringLiteral("its ΔG at %1, interpolated from the data, is beyond the range of a double")
            .arg(atTemperature(recording.LastKelvin));
    for (int kelvin = 300; kelvin <= 1000; kelvin += 100) {
        try {
            ReactionGibbsEnergy(calculation.System(), compounds, kelvin);
        } catch (const AppError&) {
            return QStringLiteral("its ΔG at %1 from the data is beyond the range of a double").arg(atTemperature(kelvin));
        }
    }
    return QStringLiteral("a value of the reaction is beyond the range of a double");
}

}  // namespace

void CheckDataFile(const CompoundFile& compounds)
{
    try {
        compounds.ScanCompoundFile();
    } catch (const AppError& e) {
        if (e.number() == ErrorNumber::SubscriptOutOfRange)
            throw dataFileFailure(compounds,
                                  QStringLiteral("holds more than %1 compound records").arg(CompoundFile::MaxRecords),
                                  FailureCause::DataFileTooManyRecords);
        throw dataFileFailure(compounds, ReadFailureReason(compounds.Path(), e, CompoundFile::MaxFileBytes),
                              FailureCause::DataFileUnreadable);
    }
    CompoundLineReader lines(ReadFileBytes(compounds.Path(), CompoundFile::MaxFileBytes));
    while (!lines.AtEnd()) {
        CompoundLine line = lines.Next();
        if (!line.IsComment && isWhole(lines, line))
            return;
    }
    throw dataFileFailure(compounds,
                          QStringLiteral("holds no whole compound record (it is empty, or no compound data file)"),
                          FailureCause::DataFileEmpty);
}

CalcFailure FailureOfRun(const std::exception& error, PanelView& panel, const CompoundFile& compounds, Solver& solver)
{
    const int number = ErrorNumberOf(error);
    switch (number) {
    case ErrorNumber::LibraryLoad:
    case ErrorNumber::LibraryCallingConvention:
        return {.Cause = FailureCause::Solver, .Message = MessageForRunError(number, solver.LibraryFileExists()).Text};
    case ErrorNumber::InputPastEnd: return damagedRecord(panel, compounds);
    case ErrorNumber::SubscriptOutOfRange:
        return dataFileFailure(compounds,
                               QStringLiteral("holds more than %1 compound records").arg(CompoundFile::MaxRecords),
                               FailureCause::DataFileTooManyRecords);
    case ErrorNumber::DivisionByZero:
        if (auto zero = zeroOfTheLimitingCompound(panel))
            return *zero;
        break;
    case ErrorNumber::Overflow:
        return {.Cause = FailureCause::Unrepresentable, .Message = QStringLiteral("the reaction cannot be calculated: ") +
                           whereValuesOverflow(panel, compounds, solver)};
    default:
        // While the run calculates, the data file is the only file it reads.
        if (isReadError(number))
            return dataFileFailure(compounds, ReadFailureReason(compounds.Path(), error, CompoundFile::MaxFileBytes),
                                   FailureCause::DataFileUnreadable);
        break;
    }
    return {.Cause = FailureCause::Internal, .Message = InternalErrorText(number)};
}
