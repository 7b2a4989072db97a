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

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

struct Case {
    int Line = 0;
    CalcOptions Options;
    std::optional<CalcFailure> Failure;  // the line itself is wrong
};

Case caseOf(const CalcOptions& options, const BatchLine& line)
{
    if (line.TooLong)
        return {
            line.Number,
            {},
            CalcFailure{.Cause = FailureCause::BatchLine,
                        .Message = QStringLiteral("the line is longer than %1 bytes").arg(BatchLineReader::MaxBytes)}};
    try {
        Case c{line.Number, BatchCaseOptions(options, ShellWords(line.Text)), std::nullopt};
        // A reaction file named in a batch file is found beside it, wherever the batch is run from.
        QString& input = c.Options.Input;
        const QString folder = QFileInfo(options.BatchFile).path();
        if (options.BatchFile != StandardInputName && folder != QStringLiteral(".") && input != StandardInputName &&
            QDir::isRelativePath(input)) {
            const QString beside = QDir(folder).filePath(input);
            if (!IsReactionText(beside))
                input = beside;
        }
        return c;
    } catch (const CalcFailure& failure) {
        return {line.Number, {}, failure};
    }
}

// The reaction files (and "-") the cases read, each once: the first of two passes over the
// lines, so that nothing is written before every case's files are known and no line's case is
// held longer than its run.
QStringList caseInputs(const CalcOptions& options, QByteArrayView batch)
{
    QStringList inputs;
    QSet<QString> seen;
    BatchLineReader lines(batch);
    while (const std::optional<BatchLine> line = lines.Next()) {
        const Case c = caseOf(options, *line);
        const QString& input = c.Options.Input;
        if (!c.Failure && !IsReactionText(input) && !seen.contains(input)) {
            seen.insert(input);
            inputs << input;
        }
    }
    return inputs;
}

// The errors so far go out as their cases end: a long batch shows them at once, and an
// interrupted one has told what it found.
void passOnErrors(const CalcEnvironment& environment, QString& errors)
{
    if (!environment.StandardError || errors.isEmpty())
        return;
    environment.StandardError->Write(errors.toUtf8());
    errors.clear();
}

// One case written to the tables; the failure that stops it, unless no further case could be
// written either.
std::optional<CalcFailure> runCase(const Case& c, const CalcEnvironment& environment, const CompoundFile& compounds,
                                   QString& errors, OutputBuffer& table, OutputBuffer* answers, const char*& separator,
                                   ExitCode& code)
{
    if (c.Failure)
        return c.Failure;
    try {
        CaseRun run(c.Options, environment, compounds, errors, c.Line);
        if (c.Options.Format == OutputFormat::Json)
            table.Bytes() += std::exchange(separator, ",\n");
        code = std::max(code, run.Write(table, answers));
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
    const QByteArray batch = ReadBatchFile(options.BatchFile, environment);
    RefuseOutputsOverInputs(options, caseInputs(options, batch), environment);
    // Read once for every case, so that each sees the bytes the meta names.
    const CompoundFile compounds(ChosenDataFile(options, environment), CompoundFile::Reading::Once);
    const QString data = QFileInfo(compounds.Path()).absoluteFilePath();
    if (options.Verbose)
        errors += DataFileNotice(data);
    QByteArray sha256;
    try {
        sha256 = compounds.Sha256();
    } catch (const std::exception&) {
        // null in the meta: every case reports why the file cannot be read
    }

    const OutputFormat format = options.Format;
    OutputBuffer table(sinks.Table);
    std::optional<OutputBuffer> answers;
    if (sinks.Answers)
        answers.emplace(*sinks.Answers);
    TableContent head;
    head.Case = 0;
    if (IsJson(format)) {
        table.Bytes() += JsonBatchStart(format, data, sha256, options.BatchFile);
    } else {
        table.Bytes() += TableHeader(head, format);
        if (answers)
            answers->Bytes() += AnswersHeader(head, format);
    }
    ExitCode code = ExitCode::Ok;
    const char* separator = "\n";
    BatchLineReader lines(batch);
    while (const std::optional<BatchLine> line = lines.Next()) {
        const Case c = caseOf(options, *line);
        const std::optional<CalcFailure> failure =
            runCase(c, environment, compounds, errors, table, answers ? &*answers : nullptr, separator, code);
        if (failure) {
            errors += ErrorText(*failure, json, environment.Language, c.Line);
            code = std::max(code, failure->Code());
            if (format == OutputFormat::Json)
                table.Bytes() += std::exchange(separator, ",\n");
            if (IsJson(format))
                table.Bytes() += JsonCaseError(format, c.Line, ErrorObject(*failure, environment.Language));
        }
        table.Settle();
        if (answers)
            answers->Settle();
        passOnErrors(environment, errors);
    }
    if (format == OutputFormat::Json)
        table.Bytes() += QByteArrayView(separator) == QByteArrayView("\n") ? "]\n}\n" : "\n]\n}\n";
    table.Flush();
    if (answers)
        answers->Flush();
    return code;
}
