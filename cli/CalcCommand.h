#pragma once

#include "cli/CalcEnvironment.h"
#include "cli/CalcFailure.h"
#include "cli/CalcOptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What an invocation gives: the bytes for standard output (nothing when --out or the environment's
// StandardOutput took them), the text for standard error and the exit code.
struct CalcOutcome {
    QByteArray Output;
    QString Errors;
    ExitCode Code = ExitCode::Ok;
};

// --plot draws text, which takes a QGuiApplication: whether these arguments ask for a picture.
bool CalcArgumentsPlot(const QStringList& arguments);

// One invocation of solvarin-calc: the arguments without the program's name.
CalcOutcome RunCalcCommand(const QStringList& arguments, const CalcEnvironment& environment);
