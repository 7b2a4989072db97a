#pragma once

#include <QString>

// Exit codes of solvarin-calc. 1 is left to crashes and the shell; 2 is also what a wrong
// command line gives, since the reaction and its options are the input.
enum class ExitCode : int {
    Ok = 0,
    Input = 2,      // the reaction's checks, its syntax, the reaction file, the options
    DataFile = 3,   // the compound data file is missing, unreadable or damaged
    Solver = 4,     // the solver library cannot be loaded or called
    Internal = 5,   // every other error: overflow, division by zero, a failed write …
};

// Ends an invocation: the message goes to standard error, the code to the shell.
struct CalcFailure {
    ExitCode Code;
    QString Message;
};
