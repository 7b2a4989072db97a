/*
 * Turns the ways a calculation can go wrong into a CalcFailure: a cause, mostly with a message and
 * the option or file to blame. Input comes in two forms, the kind of a failed check and the error
 * number of an exception, and each is mapped by a switch. Both meet in FailureOfCheck, because a
 * division by zero during the run is traced back to the panel and rebuilt there as a check
 * failure. CheckDataFile throws its failure, while the functions that take an exception or a check
 * return theirs and leave the throwing to the caller.
 */
#include "cli/RunFailures.h"

#include "calc/CalcError.h"
#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "calc/PanelView.h"
#include "calc/Solver.h"
#include "cli/FileProblems.h"
#include "cli/OptionTable.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"

#include <optional>

namespace {

using Kind = PanelControl::Kind;
using What = CheckSubject::Kind;

// Names --data however the path was chosen, so a file found without the option is reported with it
// too.
CalcFailure dataFileFailure(const CompoundFile& compounds, const QString& reason, FailureCause cause)
{
    // Both texts go into one arg call, which fills the places in a single pass: a "%2" inside the
    // path stays as it is instead of being taken for the place of the reason.
    return {.Cause = cause,
            .Message = QStringLiteral("compound data file \"%1\" (--data): %2").arg(compounds.Path(), reason),
            .Option = QStringLiteral("--data"),
            .Path = compounds.Path()};
}

// The numbers that mean the file could not be opened or read. FailureOfRun reports a number
// outside this list, unless it has a case of its own there, as an internal error.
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
    case ErrorNumber::PathNotFound: return true;
    default: return false;
    }
}

// The record the run found damaged, where it knows which: a record that vanished while the run
// read the file is no damaged one.
CalcFailure damagedRecord(const CompoundFile& compounds, const CalcSubject& subject)
{
    if (subject.Compound.isEmpty())
        return dataFileFailure(compounds, QStringLiteral("a record the reaction uses is damaged"),
                               FailureCause::DataFileDamaged);
    return dataFileFailure(
        compounds,
        QStringLiteral("the record of \"%1\" is damaged (cut short, or an item is no number)").arg(subject.Compound),
        FailureCause::DataFileDamaged);
}

FailureCause causeOf(What what)
{
    switch (what) {
    case What::MissingRatio: return FailureCause::MissingRatio;
    case What::EmptySide: return FailureCause::EmptySide;
    case What::UnknownCompound: return FailureCause::UnknownCompound;
    case What::DuplicateCompound: return FailureCause::DuplicateCompound;
    case What::Unbalanced: return FailureCause::Unbalanced;
    case What::LimitOnEmptyRow: return FailureCause::BadLimit;
    case What::NoLimit: return FailureCause::NoLimit;
    case What::NegativeCoefficient: return FailureCause::BadCoefficient;
    case What::NegativeRatio: return FailureCause::BadRatio;
    case What::NotLimiting: return FailureCause::NotLimiting;
    case What::BadPressure: return FailureCause::BadPressure;
    // Both zeros share the cause after the switch; the CheckSubject kept in the failure still
    // tells a coefficient from a ratio.
    case What::ZeroCoefficient:
    case What::ZeroRatio: break;
    }
    return FailureCause::ZeroLimitingAmount;
}

// The option that gave a value, or the reaction file where no option did; a typed reaction has
// no value of its own but through the option.
void nameTheSource(CalcFailure& failure, CalcOption option, bool optionGiven, const CaseSources& sources)
{
    // Sets either Option or Path, not both. A typed reaction gets the option's name even when the
    // option was not given, since there is no file to point to.
    if (optionGiven || sources.ReactionFile.isEmpty())
        failure.Option = OptionName(option);
    else
        failure.Path = sources.ReactionFile;
}

// A coefficient or ratio of the limiting compound that reads as 0: the run divides by it.
std::optional<CalcFailure> zeroOfTheLimitingCompound(const PanelView& panel, const CaseSources& sources)
{
    // The row counts from 0. Outside 0 to Rows - 1 there is no limiting row to look at, and the
    // caller falls back to its internal error.
    const int row = panel.SelectedRestrict();
    if (row < 0 || row >= PanelView::Rows)
        return std::nullopt;
    // The coefficient is looked at before the ratio, so when both are 0 the coefficient is the one
    // reported.
    for (const Kind kind : {Kind::ReactNum, Kind::Molar}) {
        const QString text = panel.Text({kind, row});
        // Text that is no number is passed over, not reported: only a value that reads as 0 can
        // explain the division.
        try {
            if (ParseNumber(text) != 0)
                continue;
        } catch (const AppError&) {
            continue;
        }
        const What what = kind == Kind::Molar ? What::ZeroRatio : What::ZeroCoefficient;
        // Going through FailureOfCheck gives a zero ratio the same naming of option or file as the
        // other ratio faults. The subject counts rows from 1, so panel row 0 becomes reactant 1.
        return FailureOfCheck({{},
                               {},
                               {.What = what,
                                .At = {CheckSubject::Side::Reactant, row + 1},
                                .Name = panel.Text({Kind::React, row}),
                                .Value = text}},
                              sources);
    }
    return std::nullopt;
}

// Uses 273, as the window's grids do, so 398 K reads "398 K (125 °C)"; with 273.15 the message
// would not match the point the user sees.
QString atTemperature(double kelvin)
{
    return QStringLiteral("%1 K (%2 °C)").arg(kelvin).arg(kelvin - 273);
}

// Which value of the reaction left the range of a double, from what the run carried up.
QString whereValuesOverflow(const CalcSubject& subject)
{
    using Value = CalcSubject::Value;
    // The meaning of From depends on the case: it is the value the failed one was calculated from,
    // so ΔG when Kp failed and Kp when the conversion failed. The amounts belong to no
    // temperature, and their text gives none.
    switch (subject.Failed) {
    case Value::Amounts:
        return QStringLiteral(
            "a coefficient or ratio of the reaction, or a sum of them, is beyond the range of a double");
    case Value::DataGibbs:
        return QStringLiteral("its ΔG at %1 from the data is beyond the range of a double")
            .arg(atTemperature(subject.Kelvin));
    case Value::InterpolatedGibbs:
        return QStringLiteral("its ΔG at %1, interpolated from the data, is beyond the range of a double")
            .arg(atTemperature(subject.Kelvin));
    case Value::Kp:
        return QStringLiteral(
                   "its Kp at %1 is beyond the range of a double (ΔG = %2 kcal per mole of the "
                   "limiting compound)")
            .arg(atTemperature(subject.Kelvin), FormatGeneral(subject.From));
    case Value::Conversion:
        return QStringLiteral("its conversion at %1 is no finite number (Kp = %2)")
            .arg(atTemperature(subject.Kelvin), FormatGeneral(subject.From));
    case Value::None: break;
    }
    // Reached when the error does not say which value failed, so no temperature can be named
    // either.
    return QStringLiteral("a value of the reaction is beyond the range of a double");
}

}  // namespace

// Copies cause, message, value and subject first, then the switch adds only where the fault came
// from.
CalcFailure FailureOfCheck(const CheckFailure& check, const CaseSources& sources)
{
    const CheckSubject& subject = check.Subject;
    CalcFailure failure{
        .Cause = causeOf(subject.What), .Message = check.Message, .Value = subject.Value, .Check = subject};
    switch (subject.What) {
    case What::UnknownCompound:
        // The name is missing from the data file, so that file is the path given here, even when
        // the reaction itself came from a reaction file.
        failure.Path = sources.DataFile;
        failure.Suggestions = CompoundFile(sources.DataFile).SimilarNames(subject.Name);
        break;
    // Nothing gave this value, so there is no source to look up: the option that would supply it
    // is named, for a reaction file as well. The same holds for NoLimit below.
    case What::MissingRatio: failure.Option = OptionName(CalcOption::Ratio); break;
    case What::NoLimit: failure.Option = OptionName(CalcOption::Limit); break;
    case What::LimitOnEmptyRow: nameTheSource(failure, CalcOption::Limit, sources.LimitOption, sources); break;
    case What::NegativeRatio:
    case What::NotLimiting:
    case What::ZeroRatio: nameTheSource(failure, CalcOption::Ratio, sources.RatioOption, sources); break;
    case What::BadPressure:
        // Two options can set the pressure, so the name stored in the sources is used. Without
        // one, the false argument leads to the reaction file, or to --pressure for a typed
        // reaction.
        if (!sources.PressureOption.isEmpty())
            failure.Option = sources.PressureOption;
        else
            nameTheSource(failure, CalcOption::Pressure, false, sources);
        break;
    // These faults lie in the terms of the reaction, which no option overrides, so neither option
    // nor path is set.
    case What::EmptySide:
    case What::DuplicateCompound:
    case What::Unbalanced:
    case What::NegativeCoefficient:
    case What::ZeroCoefficient: break;
    }
    return failure;
}

void CheckDataFile(const CompoundFile& compounds)
{
    CompoundFile::Survey survey;
    try {
        survey = compounds.SurveyCompoundFile();
    } catch (const AppError& e) {
        // This number stands for too many records and has to be tested first; the general case
        // below would report the file as unreadable.
        if (e.number() == ErrorNumber::SubscriptOutOfRange)
            throw dataFileFailure(compounds,
                                  QStringLiteral("holds more than %1 compound records").arg(CompoundFile::MaxRecords),
                                  FailureCause::DataFileTooManyRecords);
        throw dataFileFailure(compounds, ReadFailureReason(compounds.Path(), e, CompoundFile::MaxFileBytes),
                              FailureCause::DataFileUnreadable);
    }
    // A survey can end without an error and still have met no whole record, which is why this
    // needs a test of its own.
    if (!survey.AnyWholeRecord)
        throw dataFileFailure(compounds,
                              QStringLiteral("holds no whole compound record (it is empty, or no compound data file)"),
                              FailureCause::DataFileEmpty);
}

CalcFailure FailureOfRun(const std::exception& error, const PanelView& panel, const CompoundFile& compounds,
                         const Solver& solver, const CaseSources& sources)
{
    // Every case that finds no better explanation breaks out of the switch and ends as an internal
    // error carrying this number.
    const int number = ErrorNumberOf(error);
    switch (number) {
    case ErrorNumber::LibraryLoad:
    case ErrorNumber::LibraryCallingConvention:
        // The text depends on whether the solver's library file is there, so a missing library can
        // be told from one that does not load.
        return {.Cause = FailureCause::Solver, .Message = MessageForRunError(number, solver.LibraryFileExists()).Text};
    // Running out of input while a record is read means that the record is cut short; the error's
    // subject may name its compound.
    case ErrorNumber::InputPastEnd: return damagedRecord(compounds, SubjectOf(error));
    case ErrorNumber::SubscriptOutOfRange:
        return dataFileFailure(compounds,
                               QStringLiteral("holds more than %1 compound records").arg(CompoundFile::MaxRecords),
                               FailureCause::DataFileTooManyRecords);
    // The error does not say which value was 0, so the panel is searched for it. A division by
    // zero with no such value in the limiting row is an internal error.
    case ErrorNumber::DivisionByZero:
        if (auto zero = zeroOfTheLimitingCompound(panel, sources))
            return *zero;
        break;
    case ErrorNumber::Overflow:
        return {
            .Cause = FailureCause::Unrepresentable,
            .Message = QStringLiteral("the reaction cannot be calculated: ") + whereValuesOverflow(SubjectOf(error))};
    default:
        // While the run calculates, the data file is the only file it reads.
        if (isReadError(number))
            return dataFileFailure(compounds, ReadFailureReason(compounds.Path(), error, CompoundFile::MaxFileBytes),
                                   FailureCause::DataFileUnreadable);
        break;
    }
    return {.Cause = FailureCause::Internal, .Message = InternalErrorText(number)};
}

// Does not look at the error number: the caller must already know that the error means a damaged
// record, or the message would blame the file wrongly.
CalcFailure DamagedRecordFailure(const std::exception& error, const CompoundFile& compounds)
{
    return damagedRecord(compounds, SubjectOf(error));
}
