#pragma once

#include "cli/CalcFailure.h"
#include "cli/CalcOutput.h"
#include "cli/PressureSeries.h"
#include "results/GraphExport.h"
#include "common/OutputFiles.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The options of one invocation of solvarin-calc.
struct CalcOptions {
    QString BatchFile;  // --batch: the cases, one a line ("-": standard input); empty: Input alone
    QString Input;  // a reaction ("A + B = C"), the path of a reaction file, or "-": one on standard input
    QString DataFile;  // empty: the first of DataFileCandidates that is there
    bool Verbose = false;  // name the data file used on standard error
    PressureList Pressures;  // as typed, or a sweep; empty: the reaction's own (1 atm for a typed reaction)
    bool Tetra = true;      // 25 K steps; false: 100 K
    bool Kelvin = false;
    bool Kilojoules = false;
    OutputFormat Format = OutputFormat::Tsv;
    bool Utf8 = false;  // the report in UTF-8 instead of Shift_JIS
    std::optional<QString> Ratio;
    std::optional<QString> Limit;
    std::optional<TemperatureGrid> Temps;  // a grid of the user's own instead of --mode's
    bool Composition = false;              // the mole fractions and partial pressures too
    QString OutFile;      // empty: standard output
    QString AnswersFile;  // tsv and csv: the inverse answers' table; empty: none
    QString PlotFile;     // the graphs as a picture; empty: none
    PictureFormat PlotFormat = PictureFormat::Png;
    std::optional<PlotQuantity> PlotMode;  // one graph; nullopt: all three side by side
    int Dpi = DefaultPictureDpi;
    bool Help = false;
    bool Version = false;
};

// Reads the arguments (without the program's name). Throws CalcFailure(Input) for unknown
// options, missing or bad values, a sweep that cannot be made, or not exactly one reaction.
CalcOptions ParseCalcArguments(const QStringList& arguments);

// --pressure-sweep FROM:TO:COUNT[:log]: COUNT pressures from FROM to TO, evenly spaced, or evenly
// on a log scale; written so that they read back as the values computed.
PressureList PressureSweep(const QString& sweep);

// --temps FROM:TO:STEP in °C, or in K with kelvin: within 273–1100 K, STEP at least 0.01.
TemperatureGrid TemperatureGridOption(const QString& text, bool kelvin);

QString CalcUsage();

// Where an invocation runs: the folder of the solver library and the clock of the report.
struct CalcEnvironment {
    QString ProgramFolder;
    std::function<QDateTime()> Now = &QDateTime::currentDateTime;
    OutputFiles* Files = nullptr;  // where --out is written; nullptr: the disk
    // The user's data folder; empty: $XDG_DATA_HOME, or ~/.local/share where that is not set.
    QString DataHome = {};
    // Reads standard input for "-", at most maxBytes + 1 bytes so that a larger input shows;
    // nullptr: the process's own.
    std::function<QByteArray(qint64 maxBytes)> ReadStandardInput = {};
    // Where standard output's bytes go as they are made; nullptr: CalcOutcome::Output collects
    // them.
    ByteSink* StandardOutput = nullptr;
};

// Where the compound data file is looked for without --data, in order: the working folder, the
// user's data folder (solvarin/ in it), and the installed share folder beside the programs.
QStringList DataFileCandidates(const CalcEnvironment& environment);

// What an invocation gives: the bytes for standard output (nothing when --out or the environment's
// StandardOutput took them), the text for standard error and the exit code.
struct CalcOutcome {
    QByteArray Output;
    QString Errors;
    ExitCode Code = ExitCode::Ok;
};

// --plot draws text, which takes a QGuiApplication: whether these arguments ask for a picture.
bool CalcArgumentsPlot(const QStringList& arguments);

CalcOutcome RunCalcCommand(const QStringList& arguments, const CalcEnvironment& environment);
