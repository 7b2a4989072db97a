#pragma once

#include "calc/ReactionSystem.h"
#include "cli/InverseAnswers.h"
#include "cli/TablePoints.h"
#include "results/DisplayUnits.h"

#include <QByteArray>
#include <QByteArrayView>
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

// What the tables of one run say of it besides its points.
struct TableContent {
    TableMeta Meta;
    QString Grid;  // "celsius" or "kelvin"
    QString Mode;  // "25K", "100K" or "temps"
    ReactionSystem Prepared;  // at the first pressure
    bool Composition = false;  // each point's mole fractions and partial pressures too
    // The line of a batch file the run is one case of: its tables lead with a case column.
    std::optional<int> Case;
};

// Where an output's bytes go as they are made: standard output, a file replaced once it is
// whole, or memory. Write throws CalcFailure(Output) when the bytes cannot be written.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void Write(QByteArrayView bytes) = 0;
};

// The bytes of an output on their way to its sink, handed over in pieces of some 64 KiB: the
// output is written as it is made, and memory stays flat however long it grows.
class OutputBuffer {
public:
    explicit OutputBuffer(ByteSink& sink) : sink_(sink) {}

    QByteArray& Bytes() { return bytes_; }  // append here, then Settle
    void Settle()
    {
        if (bytes_.size() >= PieceBytes)
            Flush();
    }
    void Flush();

private:
    static constexpr qsizetype PieceBytes = 64 * 1024;
    ByteSink& sink_;
    QByteArray bytes_;
};

// tsv or csv: the header line of the points' table (pressure_atm, T_K, T_C, dG_kcal, dG_kJ, Kp,
// conversion, source, and with the composition y_NAME and p_NAME_atm per species), and of the
// inverse answers' table (pressure_atm, quantity, T_K, T_C); with the case column for a batch.
QByteArray TableHeader(const TableContent& content, OutputFormat format);
QByteArray AnswersHeader(const TableContent& content, OutputFormat format);

// tsv or csv: the run's rows, a row per point at each pressure, written as the pressures are
// calculated; with answers, the inverse answers' rows too, a row per crossing (a stretch over
// which the quantity holds gives its two ends).
void WriteTableRows(const TableContent& content, const RunPoints& points, OutputFormat format, OutputBuffer& table,
                    OutputBuffer* answers);

// json (UTF-8): the run's object, its meta, points, answers and notes (an answer not in range);
// a case of a batch leads with its line.
void WriteJsonRun(const TableContent& content, const RunPoints& points, OutputBuffer& out);

// The reaction as the run took it: per mole of the limiting compound, in the order typed.
QString NormalisedReaction(const ReactionSystem& prepared);

// The result file the window writes: the report and one CR LF, Shift_JIS or UTF-8. Throws
// CalcFailure(Internal) when Shift_JIS cannot hold a character of the report.
QByteArray ResultFileBytes(const PanelView& panel, const ResultSet& results, const DisplayUnits& units,
                           const QDateTime& now, bool utf8);
