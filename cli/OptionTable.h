#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <span>

// The options of solvarin-calc, each declared once: the parser, --help and the check of the
// manual page read them from here.
enum class CalcOption {
    Ratio,
    Limit,
    Pressure,
    PressureSweep,
    Mode,
    Data,
    Verbose,
    Kelvin,
    Kilojoules,
    Temps,
    CelsiusZero,
    Composition,
    Mixture,
    Graphite,
    Exclude,
    Only,
    Format,
    Encoding,
    Out,
    Answers,
    Plot,
    PlotMode,
    Dpi,
    PlotLang,
    Title,
    Size,
    Batch,
    ListCompounds,
    Help,
    Version,
};

struct OptionDeclaration {
    CalcOption Option;
    QStringList Names;  // the long name first
    QString Value;      // the value's form in --help ("FILE", "25|100"); empty: a switch
    // The lines of --help; empty: listed with the others that have none on the last line.
    QStringList Help;
    bool OnBatchLine = false;  // a case's own: each line of a batch gives it, not the command line
    bool Repeatable = false;   // each value counts; the others may be given once
};

// In the order --help lists them.
std::span<const OptionDeclaration> CalcOptionDeclarations();
const OptionDeclaration& DeclarationOf(CalcOption option);

// "--ratio": the name the messages use.
QString OptionName(CalcOption option);

// The option lines of --help.
QString OptionsHelp();

// "--ratio, --limit … or --mode": the options of a batch line, for the message that refuses others.
QString BatchLineOptionsText();

// The arguments read against the declarations: every option, or with batchLine those of a line
// of a batch. Throws CalcFailure(Input) where the parser refuses them (unknown option, missing
// value); valued options other than the repeatable ones are refused when given twice.
class ParsedArguments {
public:
    ParsedArguments(const QStringList& arguments, bool batchLine);

    bool IsSet(CalcOption option) const { return parser_.isSet(names(option)); }
    QString Value(CalcOption option) const { return parser_.value(names(option)); }
    QStringList Values(CalcOption option) const { return parser_.values(names(option)); }
    QStringList Positional() const { return parser_.positionalArguments(); }

    // Refuses a second value of an option that takes one; onBatchLine: those of a case, else the
    // others.
    void RefuseRepeats(bool onBatchLine) const;

private:
    static QString names(CalcOption option);
    QCommandLineParser parser_;
};
