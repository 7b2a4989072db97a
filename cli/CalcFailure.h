#pragma once

#include "calc/ReactionSystem.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>

// Exit codes of solvarin-calc, by cause, so that a script can tell its own mistake from a broken
// installation. 1 is left to crashes and the shell; 2 is also what a wrong command line gives,
// since the reaction and its options are the input.
enum class ExitCode : int {
    Ok = 0,
    Input = 2,     // the options, the reaction (typed or its file) and its checks: the user's input
    DataFile = 3,  // the compound data file: missing, unreadable, no regular file, empty, damaged
    Solver = 4,    // the solver library cannot be loaded or called
    Internal = 5,  // every other error: a fault of the program
    Output = 6,    // an output file or standard output cannot be written
    Mixture = 7,   // a point of the whole mixture without a proved answer; everything else written
};

// Why an invocation failed: each cause has one exit code and one fixed name for scripts (the
// "code" of a JSON error), both in FailureCauses.
enum class FailureCause {
    Usage,
    BadNumber,
    ReactionSyntax,
    ReactionFile,
    BatchFile,
    BatchLine,
    MissingRatio,
    EmptySide,
    UnknownCompound,
    DuplicateCompound,
    Unbalanced,
    BadLimit,
    NoLimit,
    BadCoefficient,
    BadRatio,
    NotLimiting,
    BadPressure,
    ZeroLimitingAmount,
    Unrepresentable,
    OutputIsInput,
    StandardOutputIsInput,
    DataFileUnreadable,
    DataFileEmpty,
    DataFileDamaged,
    DataFileTooManyRecords,
    Solver,
    OutputNotWritten,
    Internal,
    MixtureUnproved,
};

struct CauseEntry {
    FailureCause Cause;
    const char* Code;  // the JSON code
    ExitCode Exit;
    const char* Meaning;  // for the manual page
};

// Whether each entry of a table stands at the index its key (an enum counted from 0) gives: the
// tables of causes and of message texts are looked up by key alone.
template <typename Entry, size_t N, typename Key>
constexpr bool IndexedByKey(const std::array<Entry, N>& table, Key Entry::*key)
{
    for (size_t i = 0; i < N; ++i) {
        if (size_t(table[i].*key) != i)
            return false;
    }
    return true;
}

// Every cause, in the order of FailureCause.
std::span<const CauseEntry> FailureCauses();
const CauseEntry& EntryOf(FailureCause cause);

// Ends an invocation: the message goes to standard error, the exit code of the cause to the
// shell. The option, path and value are what the message is about, where there is one. A failure
// of the reaction's checks carries what the check found, and its message is worded from that in
// the user's language (CheckMessage) instead of Message.
struct CalcFailure {
    FailureCause Cause;
    QString Message;
    QString Option = {};
    QString Path = {};
    QString Value = {};
    std::optional<CheckSubject> Check = {};
    QStringList Suggestions = {};  // names of the data file like an unknown compound's

    ExitCode Code() const { return EntryOf(Cause).Exit; }
};

// A command line, or a batch line, that asks for what cannot be: CalcFailure(Usage).
[[noreturn]] void RefuseUsage(const QString& message);
