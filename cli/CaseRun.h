#pragma once

#include "calc/CompoundFile.h"
#include "calc/PanelView.h"
#include "calc/SolverLibrary.h"
#include "cli/CalcEnvironment.h"
#include "cli/CalcOptions.h"
#include "cli/OutputSinks.h"
#include "cli/PressureSeries.h"
#include "cli/TableContent.h"
#include "cli/TablePoints.h"
#include "cli/WholeMixture.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// One run, or one case of a batch: its reaction read, its data file and solver opened, its first
// pressure calculated and every pressure checked, before any of its output is written. What can
// fail with the input fails here, so that a case's rows never stop half way.
class CaseRun {
public:
    // compounds: the data file, read once (CompoundFile::Reading::Once) for the run or for
    // every case of a batch. caseLine: the line of the batch the case is on; nullopt: the
    // invocation's one run.
    CaseRun(const CalcOptions& options, const CalcEnvironment& environment, const CompoundFile& compounds,
            QString& errors, std::optional<int> caseLine);

    const TableContent& Content() const { return content_; }

    // The window's graphs of the series: the conversion one curve per pressure.
    QByteArray Plot();

    // The result file the window writes, as --format report gives it.
    QByteArray Report(const QDateTime& now);

    // tsv and csv: the rows under a header written before; json: the run's object; jsonl: its
    // lines. Mixture where a point of the whole mixture has no proved answer (each named on
    // standard error), else Ok.
    ExitCode Write(OutputBuffer& table, OutputBuffer* answers);

private:
    DisplayUnits units() const { return {options_.Kelvin, !options_.Kilojoules}; }

    const CalcOptions& options_;
    PlainPanel panel_;
    std::optional<CompoundFile> compounds_;
    std::optional<SolverLibrary> solver_;
    std::optional<PressureSeries> series_;
    std::optional<RunPoints> points_;
    std::optional<WholeMixture> mixture_;
    TableContent content_;
    const CalcEnvironment& environment_;
    QString& errors_;
};

// A single run: the report, or the tables with their headers, written to the sinks; the plot's
// bytes, if one is asked, for the caller to write once the tables are whole.
QByteArray CalculateRun(const CalcOptions& options, const CalcEnvironment& environment, QString& errors,
                        const RunSinks& sinks, ExitCode& code);
