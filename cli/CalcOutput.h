#pragma once

#include "calc/ReactionSystem.h"
#include "cli/InverseAnswers.h"
#include "cli/TablePoints.h"
#include "results/DisplayUnits.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

class PanelView;
struct ResultSet;

enum class OutputFormat { Report, Tsv, Csv, Json };

// Shortest text that reads back as the same double: the outputs for other programs carry every
// bit of the results.
QString ExactNumber(double value);

// The text as a JSON string, quotes included.
QByteArray JsonString(const QString& text);

// What a JSON output says of its run.
struct TableMeta {
    QString DataFile;      // as opened, absolute
    QString Input;         // the reaction or the reaction file's name, as given
    bool InputIsFile = false;
    QStringList Ratios;    // the reactants' ratios, as read
    QString Limit;         // the limiting compound's name
    std::optional<TemperatureGrid> Temps;
};

// What the tables of one invocation hold.
struct TableContent {
    TableMeta Meta;
    std::vector<PressurePoints> Pressures;
    InverseAnswers Answers;
    QString Grid;  // "celsius" or "kelvin"
    QString Mode;  // "25K", "100K" or "temps"
    ReactionSystem Prepared;  // at the first pressure
    // With the composition: the prepared system at each pressure, in the order of Pressures.
    std::vector<ReactionSystem> Systems;
    // The line of a batch file the content is one case of: its tables lead with a case column.
    std::optional<int> Case;
};

// tsv, csv or json (UTF-8). tsv and csv: one rectangular table, a row per point for each pressure,
// both energy units; with the systems, each point's mole fractions and partial pressures. json:
// the run's meta, the points and the inverse answers, with a note for each answer not in range.
QByteArray TableOutput(const TableContent& content, OutputFormat format);

// tsv or csv: the inverse answers as a table of their own, a row per crossing at each pressure
// (pressure_atm, quantity, T_K, T_C); a stretch over which the quantity holds gives its two ends.
QByteArray AnswersOutput(const TableContent& content, OutputFormat format);

// The two parts of the tsv and csv tables, so that a batch writes one header and then each
// case's rows: TableOutput is TableHeader then TableRows, AnswersOutput likewise.
QByteArray TableHeader(const TableContent& content, OutputFormat format);
QByteArray TableRows(const TableContent& content, OutputFormat format);
QByteArray AnswersHeader(const TableContent& content, OutputFormat format);
QByteArray AnswersRows(const TableContent& content, OutputFormat format);

// A case of a batch in json: its line, then what TableOutput's object holds for it.
QByteArray JsonCase(const TableContent& content);

// The reaction as the run took it: per mole of the limiting compound, in the order typed.
QString NormalisedReaction(const ReactionSystem& prepared);

// The result file the window writes: the report and one CR LF, Shift_JIS or UTF-8. Throws
// CalcFailure(Internal) when Shift_JIS cannot hold a character of the report.
QByteArray ResultFileBytes(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                           const QDateTime& now, bool utf8);
