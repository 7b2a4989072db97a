#pragma once

#include "calc/MixtureCalculation.h"
#include "cli/PressureSeries.h"
#include "cli/TableContent.h"
#include "results/GraphExport.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// The options of one invocation of solvarin-calc, or of one case of a batch.
struct CalcOptions {
    QString BatchFile;       // --batch: the cases, one a line ("-": standard input); empty: Input alone
    QString Input;           // a reaction ("A + B = C"), the path of a reaction file, or "-": one on standard input
    QString DataFile;        // empty: the first of DataFileCandidates that is there
    bool Verbose = false;    // name the data file used on standard error
    PressureList Pressures;  // as typed, or a sweep; empty: the reaction's own (1 atm for a typed reaction)
    bool Tetra = true;       // 25 K steps; false: 100 K
    bool Kelvin = false;
    bool Kilojoules = false;
    OutputFormat Format = OutputFormat::Tsv;
    bool Utf8 = false;  // the report in UTF-8 instead of Shift_JIS
    std::optional<QString> Ratio;
    std::optional<QString> Limit;
    std::optional<TemperatureGrid> Temps;  // a grid of the user's own instead of --mode's
    double CelsiusZero = 273;              // 0 °C in K: the window's 273, or 273.15
    bool Composition = false;              // the mole fractions and partial pressures too
    // The whole mixture too (--mixture, or any of --graphite, --exclude, --only), of these
    // candidates.
    bool WholeMixture = false;
    MixtureChoice Candidates;
    QString OutFile;      // empty: standard output
    QString AnswersFile;  // tsv and csv: the inverse answers' table; empty: none
    QString PlotFile;     // the graphs as a picture; empty: none
    PictureFormat PlotFormat = PictureFormat::Png;
    std::optional<PlotQuantity> PlotMode;  // one graph; nullopt: all three side by side
    int Dpi = DefaultPictureDpi;
    bool ListCompounds = false;  // the data file's compounds instead of a calculation
    FigureLanguage PlotLanguage = FigureLanguage::Japanese;
    std::optional<QString> PlotTitle;  // nullopt: the reaction and its feed; empty: no title
    std::optional<QSizeF> PlotSize;    // millimetres; nullopt: the figure's own for its graphs
    bool Help = false;
    bool Version = false;

    // The grid of the user's own the run calculates on, if any: --temps, or the default Celsius
    // grid where 0 °C is not the window's 273 K.
    std::optional<TemperatureGrid> Grid() const;
};

// Reads the arguments (without the program's name). Throws CalcFailure(Input) for unknown
// options, missing or bad values, a sweep that cannot be made, or not exactly one reaction.
CalcOptions ParseCalcArguments(const QStringList& arguments);

// The options of the case on a batch line: the line's words over the command line's options.
CalcOptions BatchCaseOptions(const CalcOptions& common, const QStringList& words);

// --pressure-sweep FROM:TO:COUNT[:log]: COUNT pressures from FROM to TO, evenly spaced, or evenly
// on a log scale; written so that they read back as the values computed.
PressureList PressureSweep(const QString& sweep);

// --temps FROM:TO:STEP in °C, or in K with kelvin: within 273–1100 K, STEP at least 0.01; 0 °C
// at zero K.
TemperatureGrid TemperatureGridOption(const QString& text, bool kelvin, double zero);

// The whole of --help.
QString CalcUsage();
