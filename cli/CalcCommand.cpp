#include "cli/CalcCommand.h"

#include "calc/CompoundFile.h"
#include "calc/ReactionFile.h"
#include "calc/SolverLibrary.h"
#include "cli/BatchFile.h"
#include "cli/CommandNumber.h"
#include "cli/FileProblems.h"
#include "cli/PressureSeries.h"
#include "cli/ReactionText.h"
#include "cli/RunFailures.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/FileAccess.h"
#include "common/ProgramVersion.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <utility>

namespace {

[[noreturn]] void refuse(const QString& message)
{
    throw CalcFailure{.Code = ExitCode::Input, .Message = message, .Cause = QStringLiteral("usage")};
}

// The reaction argument that reads a reaction file from standard input.
const QString StandardInputName = QStringLiteral("-");

// A positional argument is a reaction file when a file of that name is there, else a reaction
// when it holds an "=", so that a reaction typed without blanks is told how it fails to parse
// rather than that no such file is there.
bool isReactionText(const QString& input)
{
    return input != StandardInputName && !QFileInfo::exists(input) && input.contains(u'=');
}

// A reaction file is named by its path; standard input has none.
QString reactionFileName(const QString& path)
{
    return path == StandardInputName ? QStringLiteral("reaction file on standard input")
                                     : QStringLiteral("reaction file \"%1\"").arg(path);
}

[[noreturn]] void refuseReactionFile(const QString& path, const QString& reason)
{
    throw CalcFailure{.Code = ExitCode::Input,
                      .Message = QStringLiteral("%1: %2").arg(reactionFileName(path), reason),
                      .Cause = QStringLiteral("reaction-file"),
                      .Path = path};
}

QByteArray readProcessInput(qint64 maxBytes)
{
    QByteArray bytes;
    std::array<char, 65536> buffer{};
    while (bytes.size() <= maxBytes) {
        const size_t count = std::fread(buffer.data(), 1, buffer.size(), stdin);
        bytes.append(buffer.data(), qsizetype(count));
        if (count < buffer.size())
            break;
    }
    return bytes;
}

// Why standard input could not be read: it has no path to look at. Past the bound it throws
// the number a file past the bound throws.
QString standardInputReason(int number, qint64 maxBytes)
{
    return number == ErrorNumber::FileNotFound ? QStringLiteral("is larger than %1 MiB").arg(maxBytes / MiB)
                                               : ReadFailureReason(StandardInputName, number, maxBytes);
}

// Standard input under the same bound as a reaction file on disk: a pipe from /dev/zero would
// otherwise fill the memory.
QByteArray readStandardInput(const CalcEnvironment& environment, qint64 maxBytes)
{
    QByteArray bytes = environment.ReadStandardInput ? environment.ReadStandardInput(maxBytes)
                                                     : readProcessInput(maxBytes);
    if (!environment.ReadStandardInput && std::ferror(stdin))
        throw AppError(ErrorNumber::DeviceIO, "standard input");
    if (bytes.size() > maxBytes)
        throw AppError(ErrorNumber::FileNotFound, "standard input past the bound");
    return bytes;
}

// Opens a reaction file into the panel with the window's header test.
void openReactionFile(PanelView& panel, const QString& path, const CalcEnvironment& environment)
{
    std::optional<ReactionFile::Values> values;
    try {
        values = ReactionFile::Parse(path == StandardInputName
                                         ? readStandardInput(environment, ReactionFile::MaxFileBytes)
                                         : ReadFileBytes(path, ReactionFile::MaxFileBytes));
    } catch (const AppError& e) {
        if (e.number() == ErrorNumber::InputPastEnd)
            refuseReactionFile(path, QStringLiteral("holds no items (it is empty)"));
        QString reason = path == StandardInputName ? standardInputReason(e.number(), ReactionFile::MaxFileBytes)
                                                   : ReadFailureReason(path, e.number(), ReactionFile::MaxFileBytes);
        if (e.number() == ErrorNumber::FileNotFound && path != StandardInputName && !QFileInfo::exists(path))
            reason += QStringLiteral(" (a reaction is typed with \" = \" between its sides)");
        refuseReactionFile(path, reason);
    }
    if (!values)
        refuseReactionFile(path, QStringLiteral("is no reaction file saved by Solvarin (its first line is no reaction "
                                                "file header)"));
    ReactionFile::FillPanel(panel, *values);
}

// The options a line of a batch gives its case; the command line gives them to its one case.
struct CaseOptionSet {
    QCommandLineOption Pressure{QStringLiteral("pressure"), QString(), QStringLiteral("P")};
    QCommandLineOption Sweep{QStringLiteral("pressure-sweep"), QString(), QStringLiteral("SWEEP")};
    QCommandLineOption Mode{QStringLiteral("mode"), QString(), QStringLiteral("MODE")};
    QCommandLineOption Ratio{QStringLiteral("ratio"), QString(), QStringLiteral("RATIOS")};
    QCommandLineOption Limit{QStringLiteral("limit"), QString(), QStringLiteral("LIMIT")};

    QList<QCommandLineOption> All() const { return {Pressure, Sweep, Mode, Ratio, Limit}; }
};

// The case's pressures, steps, ratios and limit, each checked as the command line's.
void readCaseOptions(const QCommandLineParser& parser, const CaseOptionSet& set, CalcOptions& options)
{
    for (const QCommandLineOption* single : {&set.Sweep, &set.Mode, &set.Ratio, &set.Limit}) {
        if (parser.values(*single).size() > 1)
            refuse(QStringLiteral("--%1 is given more than once").arg(single->names().first()));
    }
    if (parser.isSet(set.Pressure) && parser.isSet(set.Sweep))
        refuse(QStringLiteral("--pressure and --pressure-sweep exclude each other"));
    if (parser.isSet(set.Sweep)) {
        options.Pressures = PressureSweep(parser.value(set.Sweep));
    } else {
        options.Pressures = parser.values(set.Pressure);
        for (const QString& p : parser.values(set.Pressure))
            CommandLineNumber(QStringLiteral("--pressure"), p);
    }
    if (parser.isSet(set.Mode)) {
        const QString m = parser.value(set.Mode);
        if (m != QStringLiteral("25") && m != QStringLiteral("100"))
            refuse(QStringLiteral("--mode: 25 or 100"));
        if (options.Temps)
            refuse(QStringLiteral("--temps and --mode exclude each other"));
        options.Tetra = m == QStringLiteral("25");
    }
    if (parser.isSet(set.Ratio)) {
        options.Ratio = parser.value(set.Ratio);
        for (const QString& r : options.Ratio->split(u':'))
            CommandLineNumber(QStringLiteral("--ratio"), r);
    }
    if (parser.isSet(set.Limit))
        options.Limit = parser.value(set.Limit);
}

// The options of the case on a batch line: the line's words over the command line's options.
CalcOptions batchCaseOptions(const CalcOptions& common, const QStringList& words)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const CaseOptionSet set;
    parser.addOptions(set.All());
    if (!parser.parse(QStringList{QStringLiteral("solvarin-calc")} + words)) {
        if (!parser.unknownOptionNames().isEmpty())
            refuse(QStringLiteral("--%1 is no option of a batch line: a line holds its reaction and --ratio, --limit, "
                                  "--pressure, --pressure-sweep or --mode; the others go on the command line")
                       .arg(parser.unknownOptionNames().first()));
        refuse(parser.errorText());
    }
    const QStringList positional = parser.positionalArguments();
    if (positional.size() != 1)
        refuse(QStringLiteral("a batch line holds one reaction or reaction file (not %1)").arg(positional.size()));
    CalcOptions options = common;
    options.BatchFile.clear();
    options.Input = positional.first();
    if (options.Input == StandardInputName && common.BatchFile == StandardInputName)
        refuse(QStringLiteral("standard input holds the batch, so no line can read its reaction file from it"));
    readCaseOptions(parser, set, options);
    return options;
}

// The data file of --data, else the first candidate that is there; else the working folder's,
// whose absence the run then reports.
QString dataFile(const CalcOptions& options, const CalcEnvironment& environment)
{
    if (!options.DataFile.isEmpty())
        return options.DataFile;
    const QStringList candidates = DataFileCandidates(environment);
    for (const QString& candidate : candidates) {
        if (FileExists(candidate))
            return candidate;
    }
    return candidates.first();
}

// One file an invocation reads or writes, named as its message names it.
struct RunFile {
    QString Role;  // "--data", "--out", "reaction file"
    QString Path;
};

// An output that is one of the run's inputs, or another output, would destroy data the user
// still has: refused before anything is calculated or written.
void refuseOutputsOverInputs(const QList<RunFile>& reads, const QList<RunFile>& writes)
{
    for (qsizetype w = 0; w < writes.size(); ++w) {
        QList<RunFile> others = reads;
        others += writes.mid(0, w);
        for (const RunFile& other : others) {
            if (!SameFile(writes[w].Path, other.Path))
                continue;
            throw CalcFailure{
                .Code = ExitCode::Input,
                .Message = QStringLiteral("%1 \"%2\" is the same file as %3 \"%4\": it would be written over, so "
                                          "nothing is written")
                               .arg(writes[w].Role, writes[w].Path, other.Role, other.Path),
                .Cause = QStringLiteral("output-is-input"),
                .Option = writes[w].Role,
                .Path = writes[w].Path};
        }
    }
}

// inputs: the reactions or reaction files of the run, one, or one for each case of a batch.
void refuseOutputsOverInputs(const CalcOptions& options, const QStringList& inputs, const CalcEnvironment& environment)
{
    QList<RunFile> reads{{QStringLiteral("--data"), dataFile(options, environment)},
                         {QStringLiteral("the solver library"),
                          QDir(environment.ProgramFolder).filePath(SolverLibrary::FileName)}};
    if (!options.BatchFile.isEmpty() && options.BatchFile != StandardInputName)
        reads.append({QStringLiteral("--batch"), options.BatchFile});
    for (const QString& input : inputs) {
        if (!isReactionText(input) && input != StandardInputName)
            reads.append({QStringLiteral("reaction file"), input});
    }
    QList<RunFile> writes;
    if (!options.OutFile.isEmpty())
        writes.append({QStringLiteral("--out"), options.OutFile});
    if (!options.AnswersFile.isEmpty())
        writes.append({QStringLiteral("--answers"), options.AnswersFile});
    if (!options.PlotFile.isEmpty())
        writes.append({QStringLiteral("--plot"), options.PlotFile});
    refuseOutputsOverInputs(reads, writes);
}

[[noreturn]] void refuseOutput(const QString& option, const QString& path, int number)
{
    throw CalcFailure{.Code = ExitCode::Output,
                      .Message = QStringLiteral("%1 \"%2\": cannot be written: %3")
                                     .arg(option, path, WriteFailureReason(path, number)),
                      .Cause = QStringLiteral("output-not-written"),
                      .Option = option,
                      .Path = path};
}

// The output when the caller takes the bytes: standard output in the tests.
class MemorySink : public ByteSink {
public:
    explicit MemorySink(QByteArray& bytes) : bytes_(bytes) {}
    void Write(QByteArrayView bytes) override { bytes_.append(bytes); }

private:
    QByteArray& bytes_;
};

// An output file of the run (--out, --answers, --plot). It is opened at its first bytes, so that
// a run refused before its first row leaves no trace, and replaces the file only at Commit, once
// every byte reached the disk: a full disk fails the command instead of leaving a cut file
// behind, and a failed run leaves the old file whole.
class FileSink : public ByteSink {
public:
    FileSink(OutputFiles& files, QString option, QString path)
        : files_(files), option_(std::move(option)), path_(std::move(path))
    {
    }

    void Write(QByteArrayView bytes) override
    {
        try {
            open();
            file_->Write(bytes);
        } catch (const std::exception& e) {
            refuseOutput(option_, path_, ErrorNumberOf(e));
        }
    }

    void Commit()
    {
        try {
            open();
            file_->Commit();
        } catch (const std::exception& e) {
            refuseOutput(option_, path_, ErrorNumberOf(e));
        }
    }

private:
    void open()
    {
        if (!file_)
            file_ = files_.Open(path_);
    }

    OutputFiles& files_;
    QString option_;
    QString path_;
    std::unique_ptr<OutputFile> file_;
};

// The window's graphs of the series: the conversion one curve per pressure.
QByteArray plotBytes(const CalcOptions& options, const PressureSeries& series, Solver& solver, const DisplayUnits& units)
{
    if (series.Count() > qsizetype(MaxFigureCurves))
        refuse(QStringLiteral("--plot draws at most %1 pressures, not %2").arg(MaxFigureCurves).arg(series.Count()));
    // The legend names each pressure in four digits, or in all of them where four would not
    // tell two apart.
    QStringList labels;
    for (qsizetype k = 0; k < series.Count(); ++k)
        labels << QString::number(series.PressureAt(k), 'g', 4);
    if (QSet<QString>(labels.begin(), labels.end()).size() != labels.size()) {
        labels.clear();
        for (qsizetype k = 0; k < series.Count(); ++k)
            labels << ExactNumber(series.PressureAt(k));
    }
    std::vector<ResultSet> results;
    results.reserve(size_t(series.Count()));
    for (qsizetype k = 0; k < series.Count(); ++k)
        results.push_back(series.ResultsAt(k, solver));
    FigureRequest request{options.PlotMode, units, {}};
    for (qsizetype k = 0; k < series.Count(); ++k)
        request.Series.append({&results[size_t(k)], labels[k] + QStringLiteral(" atm")});
    const QByteArray bytes = FigureBytes(ComposeFigure(request), options.PlotFormat, options.Dpi);
    if (bytes.isEmpty())
        throw CalcFailure{.Code = ExitCode::Internal, .Message = QStringLiteral("--plot: the picture could not be made")};
    return bytes;
}

// One run, or one case of a batch: its reaction read, its data file and solver opened, its first
// pressure calculated and every pressure checked, before any of its output is written. What can
// fail with the input fails here, so that a case's rows never stop half way.
class CaseRun {
public:
    CaseRun(const CalcOptions& options, const CalcEnvironment& environment, QString& errors,
            std::optional<int> caseLine)
        : options_(options)
    {
        panel_.Tetra = options.Tetra;
        if (isReactionText(options.Input))
            FillPanel(panel_, ParseReactionText(options.Input));
        else
            openReactionFile(panel_, options.Input, environment);
        if (options.Ratio)
            ApplyRatios(panel_, *options.Ratio);
        if (options.Limit)
            ApplyLimit(panel_, *options.Limit);

        PressureList pressures = options.Pressures;
        if (pressures.IsEmpty())
            pressures = QStringList{panel_.Pressure()};
        if (options.Format == OutputFormat::Report && pressures.Count() != 1)
            refuse(QStringLiteral("--format report takes exactly one pressure"));

        const QString data = dataFile(options, environment);
        // A batch names its data file once, before its cases.
        if (options.Verbose && !caseLine)
            errors += QStringLiteral("solvarin-calc: data file %1\n").arg(QFileInfo(data).absoluteFilePath());
        compounds_.emplace(data);
        CheckDataFile(*compounds_);
        solver_.emplace(environment.ProgramFolder);
        series_.emplace(panel_, pressures, *compounds_, *solver_);
        if (options.Format == OutputFormat::Report)
            return;
        try {
            content_.Meta = {QFileInfo(data).absoluteFilePath(), options.Input, !isReactionText(options.Input),
                             {}, {}, options.Temps};
            for (int row = 0; row < PanelView::Rows; ++row) {
                if (!panel_.Text({PanelControl::Kind::React, row}).trimmed().isEmpty())
                    content_.Meta.Ratios << panel_.Text({PanelControl::Kind::Molar, row}).trimmed();
            }
            content_.Prepared = series_->System();
            content_.Meta.Limit = content_.Prepared.Reactant[0];
            content_.Grid = options.Kelvin ? QStringLiteral("kelvin") : QStringLiteral("celsius");
            content_.Mode = options.Temps ? QStringLiteral("temps")
                            : series_->FirstResults().RunTetraPrecision ? QStringLiteral("25K")
                                                                        : QStringLiteral("100K");
            content_.Composition = options.Composition;
            content_.Case = caseLine;
            points_.emplace(*series_, *solver_, options.Kelvin, options.Temps);
        } catch (const std::exception& e) {
            throw FailureOfRun(ErrorNumberOf(e), panel_, *compounds_, *solver_);
        }
    }

    const TableContent& Content() const { return content_; }

    QByteArray Plot()
    {
        return plotBytes(options_, *series_, *solver_, units());
    }

    QByteArray Report(const QDateTime& now)
    {
        return ResultFileBytes(panel_, series_->FirstResults(), units(), now, options_.Utf8);
    }

    // tsv and csv: the rows under a header written before; json: the run's object.
    void Write(OutputBuffer& table, OutputBuffer* answers)
    {
        try {
            if (options_.Format == OutputFormat::Json)
                WriteJsonRun(content_, *points_, table);
            else
                WriteTableRows(content_, *points_, options_.Format, table, answers);
        } catch (const std::exception& e) {
            throw FailureOfRun(ErrorNumberOf(e), panel_, *compounds_, *solver_);
        }
    }

private:
    DisplayUnits units() const { return {options_.Kelvin, !options_.Kilojoules}; }

    const CalcOptions& options_;
    PlainPanel panel_;
    std::optional<CompoundFile> compounds_;
    std::optional<SolverLibrary> solver_;
    std::optional<PressureSeries> series_;
    std::optional<RunPoints> points_;
    TableContent content_;
};

// Where an invocation's outputs go: standard output (or --out), and --answers.
struct RunSinks {
    ByteSink& Table;
    ByteSink* Answers;
};

// A single run: the report, or the tables with their headers; the plot's bytes, if one is asked.
QByteArray calculate(const CalcOptions& options, const CalcEnvironment& environment, QString& errors,
                     const RunSinks& sinks)
{
    CaseRun run(options, environment, errors, std::nullopt);
    const QByteArray plot = options.PlotFile.isEmpty() ? QByteArray() : run.Plot();
    if (options.Format == OutputFormat::Report) {
        sinks.Table.Write(run.Report(environment.Now()));
        return plot;
    }
    OutputBuffer table(sinks.Table);
    std::optional<OutputBuffer> answers;
    if (sinks.Answers)
        answers.emplace(*sinks.Answers);
    if (options.Format != OutputFormat::Json) {
        table.Bytes() += TableHeader(run.Content(), options.Format);
        if (answers)
            answers->Bytes() += AnswersHeader(run.Content(), options.Format);
    }
    run.Write(table, answers ? &*answers : nullptr);
    table.Flush();
    if (answers)
        answers->Flush();
    return plot;
}

}  // namespace

QStringList DataFileCandidates(const CalcEnvironment& environment)
{
    QString home = environment.DataHome;
    if (home.isEmpty()) {
        // An XDG folder that is not absolute is to be ignored.
        home = qEnvironmentVariable("XDG_DATA_HOME");
        if (!QDir::isAbsolutePath(home))
            home = QDir::homePath() + QStringLiteral("/.local/share");
    }
    const QString name = QStringLiteral("Kendrova.dat");
    return {name, home + QStringLiteral("/solvarin/") + name,
            // Installed: the programs in <prefix>/libexec/solvarin, the data in <prefix>/share/solvarin.
            QDir::cleanPath(environment.ProgramFolder + QStringLiteral("/../../share/solvarin/") + name)};
}

PressureList PressureSweep(const QString& sweep)
{
    const QString option = QStringLiteral("--pressure-sweep");
    const QStringList parts = sweep.split(u':');
    const bool log = parts.size() == 4 && parts[3] == QStringLiteral("log");
    if (parts.size() != 3 && !log)
        throw CalcFailure{.Code = ExitCode::Input,
                          .Message = QStringLiteral("--pressure-sweep: \"%1\" is no sweep: write FROM:TO:COUNT or "
                                                    "FROM:TO:COUNT:log")
                                         .arg(sweep),
                          .Cause = QStringLiteral("usage"),
                          .Option = option,
                          .Value = sweep};
    const double from = CommandLineNumber(option + QStringLiteral(" FROM"), parts[0]);
    const double to = CommandLineNumber(option + QStringLiteral(" TO"), parts[1]);
    const int count = CommandLineCount(option + QStringLiteral(" COUNT"), parts[2], 1000000);
    if (log && !(from > 0 && to > 0))
        refuse(QStringLiteral("--pressure-sweep: a log sweep needs FROM and TO above 0"));

    return PressureList::Sweep(from, to, count, log);
}

TemperatureGrid TemperatureGridOption(const QString& text, bool kelvin)
{
    const QStringList parts = text.split(u':');
    if (parts.size() != 3)
        refuse(QStringLiteral("--temps: write FROM:TO:STEP, three numbers (not %1)").arg(text));
    const std::array<double, 3> values{CommandLineNumber(QStringLiteral("--temps FROM"), parts[0]),
                                       CommandLineNumber(QStringLiteral("--temps TO"), parts[1]),
                                       CommandLineNumber(QStringLiteral("--temps STEP"), parts[2])};
    const TemperatureGrid grid{values[0], values[1], values[2], kelvin};
    const QString unit = kelvin ? QStringLiteral("K") : QStringLiteral("°C");
    if (grid.Step < MinimumTemperatureStep)
        refuse(QStringLiteral("--temps: the step %1 %2 is below 0.01").arg(parts[2], unit));
    if (grid.From > grid.To)
        refuse(QStringLiteral("--temps: FROM %1 %2 lies above TO %3 %2").arg(parts[0], unit, parts[1]));
    if (grid.FromKelvin() < LowestKelvin || grid.ToKelvin() > HighestKelvin)
        refuse(kelvin ? QStringLiteral("--temps: %1 is outside 273–1100 K").arg(text)
                      : QStringLiteral("--temps: %1 is outside 0–827 °C").arg(text));
    return grid;
}

CalcOptions ParseCalcArguments(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption data(QStringLiteral("data"), QString(), QStringLiteral("FILE"));
    const CaseOptionSet caseSet;
    const QCommandLineOption& pressure = caseSet.Pressure;
    const QCommandLineOption& sweep = caseSet.Sweep;
    const QCommandLineOption& mode = caseSet.Mode;
    const QCommandLineOption kelvin(QStringLiteral("kelvin"));
    const QCommandLineOption kj(QStringLiteral("kj"));
    const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
    const QCommandLineOption encoding(QStringLiteral("encoding"), QString(), QStringLiteral("ENCODING"));
    const QCommandLineOption out(QStringLiteral("out"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption& ratio = caseSet.Ratio;
    const QCommandLineOption& limit = caseSet.Limit;
    const QCommandLineOption batch(QStringLiteral("batch"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h")});
    const QCommandLineOption version(QStringLiteral("version"));
    const QCommandLineOption temps(QStringLiteral("temps"), QString(), QStringLiteral("GRID"));
    const QCommandLineOption composition(QStringLiteral("composition"));
    const QCommandLineOption answers(QStringLiteral("answers"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption verbose(QStringLiteral("verbose"));
    const QCommandLineOption plot(QStringLiteral("plot"), QString(), QStringLiteral("FILE"));
    const QCommandLineOption plotMode(QStringLiteral("plot-mode"), QString(), QStringLiteral("MODE"));
    const QCommandLineOption dpi(QStringLiteral("dpi"), QString(), QStringLiteral("N"));
    parser.addOptions(
        {data, pressure, sweep, mode, kelvin, kj, format, encoding, out, ratio, limit, help, version, temps, composition,
         answers, verbose, plot, plotMode, dpi, batch});

    if (!parser.parse(QStringList{QStringLiteral("solvarin-calc")} + arguments))
        refuse(parser.errorText());

    CalcOptions options;
    options.Help = parser.isSet(help);
    options.Version = parser.isSet(version);
    if (options.Help || options.Version)
        return options;

    // An option given twice where one value is meant would silently lose the first.
    for (const QCommandLineOption* single : {&data, &format, &encoding, &out, &temps, &answers, &plot, &plotMode, &dpi, &batch}) {
        if (parser.values(*single).size() > 1)
            refuse(QStringLiteral("--%1 is given more than once").arg(single->names().first()));
    }

    const QStringList positional = parser.positionalArguments();
    if (parser.isSet(batch)) {
        options.BatchFile = parser.value(batch);
        if (options.BatchFile.isEmpty())
            refuse(QStringLiteral("--batch: a file name is needed"));
        if (!positional.isEmpty())
            refuse(QStringLiteral("--batch takes each case's reaction from its line, not from the command line"));
        for (const QCommandLineOption& own : caseSet.All()) {
            if (parser.isSet(own))
                refuse(QStringLiteral("--%1 goes on the lines of --batch, each case its own")
                           .arg(own.names().first()));
        }
    } else if (positional.size() != 1) {
        refuse(QStringLiteral("give one reaction or reaction file (see --help)"));
    } else {
        options.Input = positional.first();
    }

    if (parser.isSet(data))
        options.DataFile = parser.value(data);
    options.Kelvin = parser.isSet(kelvin);
    options.Kilojoules = parser.isSet(kj);

    if (parser.isSet(format)) {
        const QString f = parser.value(format);
        if (f == QStringLiteral("report"))
            options.Format = OutputFormat::Report;
        else if (f == QStringLiteral("tsv"))
            options.Format = OutputFormat::Tsv;
        else if (f == QStringLiteral("csv"))
            options.Format = OutputFormat::Csv;
        else if (f == QStringLiteral("json"))
            options.Format = OutputFormat::Json;
        else
            refuse(QStringLiteral("--format: report, tsv, csv or json"));
    }
    if (parser.isSet(encoding)) {
        const QString e = parser.value(encoding);
        if (e != QStringLiteral("sjis") && e != QStringLiteral("utf8"))
            refuse(QStringLiteral("--encoding: sjis or utf8"));
        if (options.Format != OutputFormat::Report)
            refuse(QStringLiteral("--encoding applies to --format report only; tsv, csv and json are UTF-8"));
        options.Utf8 = e == QStringLiteral("utf8");
    }
    if (parser.isSet(temps)) {
        // The report's format is fixed to the window's grids.
        if (parser.isSet(mode))
            refuse(QStringLiteral("--temps and --mode exclude each other"));
        if (options.Format == OutputFormat::Report)
            refuse(QStringLiteral("--temps gives tsv, csv or json, not --format report"));
        options.Temps = TemperatureGridOption(parser.value(temps), options.Kelvin);
    }
    readCaseOptions(parser, caseSet, options);
    options.Composition = parser.isSet(composition);
    options.Verbose = parser.isSet(verbose);
    if (options.Composition && options.Format == OutputFormat::Report)
        refuse(QStringLiteral("--composition gives tsv, csv or json, not --format report"));
    if (parser.isSet(plot)) {
        options.PlotFile = parser.value(plot);
        const std::optional<PictureFormat> picture = PictureFormatOf(options.PlotFile);
        if (!picture)
            refuse(QStringLiteral("--plot: the file name must end in .svg, .png or .pdf (not %1)").arg(options.PlotFile));
        options.PlotFormat = *picture;
        // The graphs are the window's, on its grids.
        if (options.Temps)
            refuse(QStringLiteral("--plot draws the window's grids, not a --temps grid"));
    } else if (parser.isSet(plotMode) || parser.isSet(dpi)) {
        refuse(QStringLiteral("--plot-mode and --dpi go with --plot"));
    }
    if (parser.isSet(plotMode)) {
        const QString m = parser.value(plotMode);
        if (m == QStringLiteral("dG"))
            options.PlotMode = PlotQuantity::DeltaG;
        else if (m == QStringLiteral("Kp"))
            options.PlotMode = PlotQuantity::LogKp;
        else if (m == QStringLiteral("CV"))
            options.PlotMode = PlotQuantity::Conversion;
        else if (m != QStringLiteral("all"))
            refuse(QStringLiteral("--plot-mode: dG, Kp, CV or all (not %1)").arg(m));
    }
    if (parser.isSet(dpi)) {
        options.Dpi = CommandLineCount(QStringLiteral("--dpi"), parser.value(dpi), MaxPictureDpi);
        if (options.PlotFormat != PictureFormat::Png)
            refuse(QStringLiteral("--dpi applies to a PNG picture only"));
    }
    if (parser.isSet(answers)) {
        if (options.Format != OutputFormat::Tsv && options.Format != OutputFormat::Csv)
            refuse(QStringLiteral("--answers writes a tsv or csv table; json holds the answers itself"));
        options.AnswersFile = parser.value(answers);
        if (options.AnswersFile.isEmpty())
            refuse(QStringLiteral("--answers: a file name is needed"));
    }
    if (parser.isSet(out)) {
        options.OutFile = parser.value(out);
        if (options.OutFile.isEmpty())
            refuse(QStringLiteral("--out: a file name is needed"));
    }
    if (!options.BatchFile.isEmpty()) {
        // One table for cases of different species, and one picture, cannot be.
        if (options.Format == OutputFormat::Report)
            refuse(QStringLiteral("--batch gives tsv, csv or json, not --format report"));
        if (options.Composition && options.Format != OutputFormat::Json)
            refuse(QStringLiteral("--composition with --batch needs --format json: the cases' species differ, so one "
                                  "table cannot hold them"));
        if (!options.PlotFile.isEmpty())
            refuse(QStringLiteral("--plot draws one run, not a --batch"));
    }
    return options;
}

QString CalcUsage()
{
    return QStringLiteral(
        "Usage: solvarin-calc REACTION|REACTION-FILE|- [options]\n"
        "       solvarin-calc --batch FILE|- [options]\n"
        "Computes the chemical equilibrium of one gas-phase reaction as Solvarin does.\n"
        "\n"
        "  REACTION        \"CO2 + CH4 = 2 CO + 2 H2\": terms separated by \" + \", sides by \" = \",\n"
        "                  a leading number and a blank is the coefficient (\"2 1-butene\"),\n"
        "                  a name holding \" + \" goes in double quotes; at most four terms a side\n"
        "  REACTION-FILE   a reaction file saved by Solvarin (Shift_JIS)\n"
        "  -               a reaction file on standard input (at most 64 MiB)\n"
        "\n"
        "  --ratio R1:R2:…        partial-pressure ratios of the reactants, in order\n"
        "  --limit NAME|ROW       the limiting compound, by name or row 1 to 4\n"
        "  --pressure P           total pressure in atm (repeatable; default: the reaction's, or 1)\n"
        "  --pressure-sweep FROM:TO:COUNT[:log]   COUNT pressures from FROM to TO\n"
        "  --mode 25|100          temperature steps in K (default 25)\n"
        "  --data FILE            compound data file; default: Kendrova.dat in the working folder,\n"
        "                         else in $XDG_DATA_HOME/solvarin (~/.local/share/solvarin), else\n"
        "                         the installed one\n"
        "  --verbose              name the data file used on standard error\n"
        "  --kelvin               the Kelvin grid 300…1100 K instead of the Celsius grid 0…800 °C\n"
        "  --kj                   the report's energies in kJ instead of kcal\n"
        "  --temps FROM:TO:STEP   a grid of your own, in °C (in K with --kelvin), within 273–1100 K,\n"
        "                         STEP at least 0.01; instead of --mode, not with --format report\n"
        "  --composition          per point and species the mole fraction y_NAME and the partial\n"
        "                         pressure p_NAME_atm (json: a composition object); not with report\n"
        "  --format report|tsv|csv|json   (default tsv)\n"
        "  --encoding sjis|utf8   the report's encoding (default sjis); tsv, csv, json are UTF-8\n"
        "  --out FILE             write to FILE (replaced atomically) instead of standard output;\n"
        "                         never one of the files the run reads (nor --answers, --plot)\n"
        "  --answers FILE         tsv, csv: the inverse answers' table to FILE (replaced atomically)\n"
        "  --plot FILE            the window's graphs as a picture, FILE ending in .svg, .png or .pdf;\n"
        "                         the conversion graph one curve per pressure (at most 10)\n"
        "  --plot-mode dG|Kp|CV|all   one graph, or all three side by side (default)\n"
        "  --dpi N                the PNG's resolution (default 300)\n"
        "  --batch FILE|-         cases, one a line (- : standard input): the reaction and its own\n"
        "                         --ratio, --limit, --pressure, --pressure-sweep, --mode, split\n"
        "                         into words as a shell splits them (quotes, backslash; nothing is\n"
        "                         expanded); blank lines and lines starting with # are skipped.\n"
        "                         The other options hold for every case. tsv and csv (and the\n"
        "                         --answers table) lead with a column case, the line's number;\n"
        "                         json holds meta and cases, each with its line and its meta,\n"
        "                         points, answers and notes, or its error. A failing case is\n"
        "                         reported with its line and the others go on; the exit code is\n"
        "                         the highest of the cases'. Not with --format report or --plot,\n"
        "                         nor --composition in tsv or csv\n"
        "  --help, --version\n"
        "\n"
        "tsv and csv give one table, a row per point: pressure_atm, T_K, T_C, dG_kcal, dG_kJ\n"
        "(per mole of the limiting compound), Kp (pressures in atm), conversion (0 to 1) and\n"
        "source (data, interpolated between the two data values used, or extrapolated).\n"
        "--answers FILE writes where dG = 0 and where the conversion crosses 0.5 and 0.9, at each\n"
        "pressure and to 0.01 K, searched within the grid shown: pressure_atm, quantity, T_K, T_C,\n"
        "a row per crossing (a stretch over which the quantity holds: its two ends), none for\n"
        "none in range. json holds \"meta\" (version, data file, reaction, ratios, limiting\n"
        "compound, mode, grid, units), \"points\", \"answers\" and \"notes\" (answers not in range).\n"
        "\n"
        "With --temps, ΔG at 300, 400 … 1000 K is the data file's, elsewhere the straight line\n"
        "through the two tabulated temperatures around the point (the first or last two outside\n"
        "300–1000 K). The default grids take 398 … 898 K and the points above 1000 K from a\n"
        "neighbouring pair, as the window does, so --temps 0:800:25 may differ from the default\n"
        "grid there. The answers are searched over the --temps range.\n"
        "\n"
        "Numbers on the command line (pressures, sweeps, ratios, coefficients) are decimal\n"
        "numbers such as 2, 0.5 or 1e-3: no blanks, commas, units, hex, inf or nan.\n"
        "With --format json an error is one JSON object on standard error: code, exit_code,\n"
        "message, and option, path or value where they apply.\n"
        "\n"
        "Exit codes:\n"
        "  0  done\n"
        "  2  the input: the options, the numbers, the reaction or its file, a ratio of 0, a\n"
        "     reaction whose values leave the range of a double, --out naming a file the run reads\n"
        "  3  the compound data file: missing, unreadable, not a regular file, empty, damaged,\n"
        "     more than 1000 records\n"
        "  4  the solver library cannot be loaded or called\n"
        "  5  any other error (a fault of the program)\n"
        "  6  an output (--out, standard output) cannot be written\n");
}

bool CalcArgumentsPlot(const QStringList& arguments)
{
    return std::any_of(arguments.begin(), arguments.end(), [](const QString& argument) {
        return argument == QStringLiteral("--plot") || argument.startsWith(QStringLiteral("--plot="));
    });
}

namespace {

// Whether the arguments ask for json, read before they are parsed: a command line that fails to
// parse is answered in the format its script reads. Only when every --format given says json.
bool asksForJson(const QStringList& arguments)
{
    QStringList formats;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        for (const QString& name : {QStringLiteral("--format"), QStringLiteral("-format")}) {
            if (a == name && i + 1 < arguments.size())
                formats << arguments[i + 1];
            else if (a.startsWith(name + u'='))
                formats << a.mid(name.size() + 1);
        }
    }
    return !formats.isEmpty() && formats.count(QStringLiteral("json")) == formats.size();
}

QString causeOf(const CalcFailure& failure)
{
    if (!failure.Cause.isEmpty())
        return failure.Cause;
    switch (failure.Code) {
    case ExitCode::Input: return QStringLiteral("input");
    case ExitCode::DataFile: return QStringLiteral("data-file");
    case ExitCode::Solver: return QStringLiteral("solver");
    case ExitCode::Output: return QStringLiteral("output-not-written");
    case ExitCode::Ok:
    case ExitCode::Internal: break;
    }
    return QStringLiteral("internal");
}

// The failure as a JSON object.
QByteArray errorObject(const CalcFailure& failure, std::optional<int> line = std::nullopt)
{
    QByteArray out = "{";
    if (line)
        out += "\"line\": " + QByteArray::number(*line) + ", ";
    out += "\"code\": " + JsonString(causeOf(failure)) +
                     ", \"exit_code\": " + QByteArray::number(int(failure.Code)) +
                     ", \"message\": " + JsonString(failure.Message);
    const std::pair<const char*, const QString*> fields[] = {
        {"option", &failure.Option}, {"path", &failure.Path}, {"value", &failure.Value}};
    for (const auto& [name, value] : fields) {
        if (!value->isEmpty())
            out += QByteArray(", \"") + name + "\": " + JsonString(*value);
    }
    return out + "}";
}

// One line of standard error: the message, or with json one object that a script can read
// without parsing the message. line: the batch line of the case that failed.
QString errorText(const CalcFailure& failure, bool json, std::optional<int> line = std::nullopt)
{
    if (json)
        return QString::fromUtf8(errorObject(failure, line) + '\n');
    const QString where = line ? QStringLiteral("--batch line %1: ").arg(*line) : QString();
    return QStringLiteral("solvarin-calc: ") + where + failure.Message + u'\n';
}

QByteArray readBatchFile(const QString& path, const CalcEnvironment& environment)
{
    const qint64 bound = ReactionFile::MaxFileBytes;
    try {
        return path == StandardInputName ? readStandardInput(environment, bound) : ReadFileBytes(path, bound);
    } catch (const AppError& e) {
        const QString reason = path == StandardInputName ? standardInputReason(e.number(), bound)
                                                         : ReadFailureReason(path, e.number(), bound);
        throw CalcFailure{.Code = ExitCode::Input,
                          .Message = QStringLiteral("--batch \"%1\": %2").arg(path, reason),
                          .Cause = QStringLiteral("batch-file"),
                          .Option = QStringLiteral("--batch"),
                          .Path = path};
    }
}

// The cases of a batch, each run as a single run is, its rows under one header or its object in
// one json; a failing case is reported with its line and the others go on. The code is the
// highest of the cases'.
void runBatch(const CalcOptions& options, const CalcEnvironment& environment, CalcOutcome& outcome, bool json,
              const RunSinks& sinks)
{
    struct Case {
        int Line = 0;
        CalcOptions Options;
        std::optional<CalcFailure> Failure;  // the line itself is wrong
    };
    std::vector<Case> cases;
    QStringList inputs;
    for (const BatchLine& line : BatchLines(readBatchFile(options.BatchFile, environment))) {
        try {
            cases.push_back({line.Number, batchCaseOptions(options, ShellWords(line.Text)), std::nullopt});
            inputs << cases.back().Options.Input;
        } catch (const CalcFailure& failure) {
            cases.push_back({line.Number, {}, failure});
        }
    }
    // Nothing is written before every case's files are known.
    refuseOutputsOverInputs(options, inputs, environment);
    const QString data = QFileInfo(dataFile(options, environment)).absoluteFilePath();
    if (options.Verbose)
        outcome.Errors += QStringLiteral("solvarin-calc: data file %1\n").arg(data);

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
    const char* separator = "\n";
    for (const Case& c : cases) {
        std::optional<CalcFailure> failure = c.Failure;
        if (!failure) {
            try {
                CaseRun run(c.Options, environment, outcome.Errors, c.Line);
                if (format == OutputFormat::Json)
                    table.Bytes() += std::exchange(separator, ",\n");
                run.Write(table, answers ? &*answers : nullptr);
            } catch (const CalcFailure& f) {
                if (f.Code == ExitCode::Output)
                    throw;  // every further case would fail the same way
                failure = f;
            } catch (const std::exception& e) {
                failure = CalcFailure{.Code = ExitCode::Internal, .Message = InternalErrorText(ErrorNumberOf(e))};
            }
        }
        if (!failure)
            continue;
        outcome.Errors += errorText(*failure, json, c.Line);
        outcome.Code = std::max(outcome.Code, failure->Code);
        if (format == OutputFormat::Json)
            table.Bytes() += std::exchange(separator, ",\n") + QByteArray("{\"line\": ") + QByteArray::number(c.Line) +
                             ", \"error\": " + errorObject(*failure) + "}";
    }
    if (format == OutputFormat::Json)
        table.Bytes() += QByteArrayView(separator) == QByteArrayView("\n") ? "]\n}\n" : "\n]\n}\n";
    table.Flush();
    if (answers)
        answers->Flush();
}

}  // namespace

CalcOutcome RunCalcCommand(const QStringList& arguments, const CalcEnvironment& environment)
{
    CalcOutcome outcome;
    const bool json = asksForJson(arguments);
    try {
        const CalcOptions options = ParseCalcArguments(arguments);
        if (options.Help) {
            outcome.Output = CalcUsage().toUtf8();
            return outcome;
        }
        if (options.Version) {
            outcome.Output = (QStringLiteral("solvarin-calc ") + ProgramVersion + u'\n').toUtf8();
            return outcome;
        }
        if (options.BatchFile.isEmpty())
            refuseOutputsOverInputs(options, {options.Input}, environment);

        DiskOutputFiles disk;
        OutputFiles& files = environment.Files ? *environment.Files : disk;
        MemorySink memory(outcome.Output);
        ByteSink& standardOutput = environment.StandardOutput ? *environment.StandardOutput : memory;
        std::optional<FileSink> out, answers;
        if (!options.OutFile.isEmpty())
            out.emplace(files, QStringLiteral("--out"), options.OutFile);
        if (!options.AnswersFile.isEmpty())
            answers.emplace(files, QStringLiteral("--answers"), options.AnswersFile);
        const RunSinks sinks{out ? static_cast<ByteSink&>(*out) : standardOutput, answers ? &*answers : nullptr};

        QByteArray plot;
        if (options.BatchFile.isEmpty())
            plot = calculate(options, environment, outcome.Errors, sinks);
        else
            runBatch(options, environment, outcome, json, sinks);
        if (out)
            out->Commit();
        if (answers)
            answers->Commit();
        if (!options.PlotFile.isEmpty()) {
            FileSink picture(files, QStringLiteral("--plot"), options.PlotFile);
            picture.Write(plot);
            picture.Commit();
        }
    } catch (const CalcFailure& failure) {
        outcome.Code = failure.Code;
        outcome.Errors += errorText(failure, json);
    } catch (const std::exception& e) {
        outcome.Code = ExitCode::Internal;
        outcome.Errors += errorText({.Code = ExitCode::Internal, .Message = InternalErrorText(ErrorNumberOf(e))}, json);
    }
    return outcome;
}
