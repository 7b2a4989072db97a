#include "cli/BatchRun.h"

#include "cli/BatchFile.h"
#include "cli/CaseRun.h"
#include "cli/DelimitedTable.h"
#include "cli/ErrorReport.h"
#include "cli/JsonRun.h"
#include "cli/OutputGuard.h"
#include "cli/RunFailures.h"
#include "cli/RunInputs.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/ProgramVersion.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

struct Case {
    int Line = 0;
    CalcOptions Options;
    std::optional<CalcFailure> Failure;  // the line itself is wrong
};

// Every line's case, read before any is run; inputs: the reactions and files the cases read.
std::vector<Case> readCases(const CalcOptions& options, const CalcEnvironment& environment, QStringList& inputs)
{
    std::vector<Case> cases;
    for (const BatchLine& line : BatchLines(ReadBatchFile(options.BatchFile, environment))) {
        try {
            cases.push_back({line.Number, BatchCaseOptions(options, ShellWords(line.Text)), std::nullopt});
            inputs << cases.back().Options.Input;
        } catch (const CalcFailure& failure) {
            cases.push_back({line.Number, {}, failure});
        }
    }
    return cases;
}

// One case written to the tables; the failure that stops it, unless no further case could be
// written either.
std::optional<CalcFailure> runCase(const Case& c, const CalcEnvironment& environment, QString& errors,
                                   OutputBuffer& table, OutputBuffer* answers, const char*& separator)
{
    if (c.Failure)
        return c.Failure;
    try {
        CaseRun run(c.Options, environment, errors, c.Line);
        if (c.Options.Format == OutputFormat::Json)
            table.Bytes() += std::exchange(separator, ",\n");
        run.Write(table, answers);
    } catch (const CalcFailure& f) {
        if (f.Code() == ExitCode::Output)
            throw;  // every further case would fail the same way
        return f;
    } catch (const std::exception& e) {
        return CalcFailure{.Cause = FailureCause::Internal, .Message = InternalErrorText(ErrorNumberOf(e))};
    }
    return std::nullopt;
}

}  // namespace

ExitCode RunBatch(const CalcOptions& options, const CalcEnvironment& environment, QString& errors, bool json,
                  const RunSinks& sinks)
{
    QStringList inputs;
    const std::vector<Case> cases = readCases(options, environment, inputs);
    // Nothing is written before every case's files are known.
    RefuseOutputsOverInputs(options, inputs, environment);
    const QString data = QFileInfo(ChosenDataFile(options, environment)).absoluteFilePath();
    if (options.Verbose)
        errors += QStringLiteral("solvarin-calc: data file %1\n").arg(data);

    const OutputFormat format = options.Format;
    OutputBuffer table(sinks.Table);
    std::optional<OutputBuffer> answers;
    if (sinks.Answers)
        answers.emplace(*sinks.Answers);
    TableContent head;
    head.Case = 0;
    if (format == OutputFormat::Json) {
        table.Bytes() += "{\n  \"meta\": {\"program\": \"solvarin-calc\", \"version\": " + JsonString(ProgramVersion) +
                         ", \"data_file\": " + JsonString(data) + ", \"batch\": " + JsonString(options.BatchFile) +
                         "},\n  \"cases\": [";
    } else {
        table.Bytes() += TableHeader(head, format);
        if (answers)
            answers->Bytes() += AnswersHeader(head, format);
    }
    ExitCode code = ExitCode::Ok;
    const char* separator = "\n";
    for (const Case& c : cases) {
        const std::optional<CalcFailure> failure =
            runCase(c, environment, errors, table, answers ? &*answers : nullptr, separator);
        if (!failure)
            continue;
        errors += ErrorText(*failure, json, c.Line);
        code = std::max(code, failure->Code());
        if (format == OutputFormat::Json)
            table.Bytes() += std::exchange(separator, ",\n") + QByteArray("{\"line\": ") + QByteArray::number(c.Line) +
                             ", \"error\": " + ErrorObject(*failure) + "}";
    }
    if (format == OutputFormat::Json)
        table.Bytes() += QByteArrayView(separator) == QByteArrayView("\n") ? "]\n}\n" : "\n]\n}\n";
    table.Flush();
    if (answers)
        answers->Flush();
    return code;
}
