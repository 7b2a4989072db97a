/*
 * Ties each failure cause to its script name, exit code and manual text in one constant table, and
 * gives the look-ups into it. A CalcFailure stores its cause but no exit code: its Code() asks
 * EntryOf for the entry and reads the exit code there, so a thrower picks only the cause. The
 * order of the table is checked at compile time, which lets the look-up be a plain index.
 */
#include "cli/CalcFailure.h"

#include <array>

namespace {

using enum FailureCause;

// Entries stand in the order of FailureCause. Causes may share an exit code but each has a JSON
// code of its own, so a script that needs more than the exit code can tell them apart: an unknown
// compound and an unbalanced reaction both exit with 2.
constexpr std::array<CauseEntry, 29> Causes{{
    {Usage, "usage", ExitCode::Input, "an option unknown, repeated, missing its value or not fitting the others"},
    {BadNumber, "bad-number", ExitCode::Input, "a number on the command line that is no decimal number"},
    {ReactionSyntax, "reaction-syntax", ExitCode::Input, "a typed reaction that cannot be read"},
    {ReactionFile, "reaction-file", ExitCode::Input, "a reaction file that cannot be read or is none"},
    {BatchFile, "batch-file", ExitCode::Input, "a batch file that cannot be read"},
    {BatchLine, "batch-line", ExitCode::Input, "a batch line that cannot be split into words"},
    {MissingRatio, "missing-ratio", ExitCode::Input, "a reactant without its partial-pressure ratio (--ratio)"},
    {EmptySide, "empty-side", ExitCode::Input, "a reaction without reactants or without products"},
    {UnknownCompound, "unknown-compound", ExitCode::Input,
     "a compound the data file does not hold, with the names it holds that differ only in case or hyphens"},
    {DuplicateCompound, "duplicate-compound", ExitCode::Input, "one compound in two rows of the reaction"},
    {Unbalanced, "unbalanced", ExitCode::Input,
     "carbon, hydrogen or oxygen not balanced, with the atoms of each element on each side"},
    {BadLimit, "bad-limit", ExitCode::Input, "a limiting compound on a row without a reactant"},
    {NoLimit, "no-limit", ExitCode::Input, "no limiting compound chosen (--limit)"},
    {BadCoefficient, "bad-coefficient", ExitCode::Input, "a negative coefficient"},
    {BadRatio, "bad-ratio", ExitCode::Input, "a negative partial-pressure ratio"},
    {NotLimiting, "not-limiting", ExitCode::Input,
     "a reactant fed short of what the limiting compound takes: that compound is not the limiting one"},
    {BadPressure, "bad-pressure", ExitCode::Input, "a total pressure that is no number above 0"},
    {ZeroLimitingAmount, "zero-limiting-amount", ExitCode::Input,
     "a coefficient or ratio of the limiting compound that is 0"},
    {Unrepresentable, "unrepresentable", ExitCode::Input,
     "a value of the reaction beyond the range of a double: a coefficient or its sum, or dG itself (a Kp beyond it "
     "is calculated through its log)"},
    {OutputIsInput, "output-is-input", ExitCode::Input,
     "an output naming a file the run reads (also through standard input), or another output"},
    {StandardOutputIsInput, "standard-output-is-input", ExitCode::Output,
     "standard output redirected to a file the run reads or writes"},
    {DataFileUnreadable, "data-file-unreadable", ExitCode::DataFile,
     "the compound data file missing, unreadable or no regular file"},
    {DataFileEmpty, "data-file-empty", ExitCode::DataFile, "the compound data file holding no whole record"},
    {DataFileDamaged, "data-file-damaged", ExitCode::DataFile, "a record the reaction uses cut short or not numbers"},
    {DataFileTooManyRecords, "data-file-too-many-records", ExitCode::DataFile,
     "the compound data file holding more than 1000 records"},
    {Solver, "solver", ExitCode::Solver, "the solver library cannot be loaded or called"},
    {OutputNotWritten, "output-not-written", ExitCode::Output, "an output that cannot be written"},
    {Internal, "internal", ExitCode::Internal, "a fault of the program"},
    {MixtureUnproved, "mixture-unproved", ExitCode::Mixture,
     "a point of the whole mixture whose answer no certificate proves: its fields are left empty, every other "
     "number is written"},
}};

// Two entries swapped stop the build here. So does one left out while the size stays 29: the last
// element is then zero-initialised, and its cause 0 does not match index 28. The check walks the
// table and not the enum, so a cause added at the enum's end needs both its entry and a larger
// size.
static_assert(IndexedByKey(Causes, &CauseEntry::Cause), "the table is indexed by its cause");

}  // namespace

std::span<const CauseEntry> FailureCauses()
{
    // The span views static storage, so callers may keep it for the whole run.
    return Causes;
}

const CauseEntry& EntryOf(FailureCause cause)
{
    // Needs one of the enumerators; for example, UnknownCompound is 8 and gives the ninth entry.
    return Causes[size_t(cause)];
}

void RefuseUsage(const QString& message)
{
    // Option, Path, Value and Check stay empty, so the message must name by itself what it
    // refuses. The exit code follows from the cause: 2.
    throw CalcFailure{.Cause = FailureCause::Usage, .Message = message};
}
