/*
 * Turns one set of options into calculated output: the reaction is put on a panel, the data file
 * and solver are opened, and a pressure series is built from them. The constructor does this up
 * front, and Plot, Report and Write work from the members it leaves behind. CalculateRun drives a
 * single run: the constructor, the plot, then either the report or the headers and rows. Refused
 * options and failed calculations leave as exceptions, while mixture points without a proved
 * answer are reported as text and through the exit code.
 */
#include "cli/CaseRun.h"

#include "cli/CalcFailure.h"
#include "cli/DelimitedTable.h"
#include "cli/ErrorReport.h"
#include "cli/JsonRun.h"
#include "cli/OptionTable.h"
#include "cli/ReactionText.h"
#include "cli/RunFailures.h"
#include "cli/RunInputs.h"
#include "common/CommandGuard.h"
#include "common/ErrorNumber.h"
#include "common/NumberFormat.h"
#include "results/MixtureComposition.h"
#include "results/ResultFile.h"
#include "results/ResultReport.h"

#include <QFileInfo>
#include <QSet>

#include <vector>

namespace {

// The figure's size: the one asked for, which must hold the graphs' texts, or the default for
// its graphs, as much larger as its texts need.
QSizeF figureMillimetres(const CalcOptions& options, FigureRequest request)
{
    // The paper gets the wanted size before the least size is asked for, since
    // LeastPaperMillimetres is given the whole request, paper included. The request is a copy, so
    // the caller has to store the returned size itself.
    const QSizeF wanted = options.PlotSize.value_or(options.PlotMode ? PaperColumnFigure : PaperRowFigure);
    request.Paper->Millimetres = wanted;
    const QSizeF least = LeastPaperMillimetres(request);
    // A default size grows in each direction separately: 80x60 with a least size of 90x50 becomes
    // 90x60. A size that was asked for is not enlarged but refused when either side is too small.
    if (!options.PlotSize)
        return wanted.expandedTo(least);
    if (wanted.width() < least.width() || wanted.height() < least.height())
        RefuseUsage(QStringLiteral("--size %1x%2: the graphs and their texts need at least %3x%4 mm")
                        .arg(ExactNumber(wanted.width()), ExactNumber(wanted.height()), ExactNumber(least.width()),
                             ExactNumber(least.height())));
    return wanted;
}

// The window's graphs of the series, for a document: the conversion one curve per pressure.
QByteArray plotBytes(const CalcOptions& options, const PanelView& panel, const PressureSeries& series, Solver& solver,
                     const DisplayUnits& units)
{
    // The count is checked before the loop below asks the solver for results at each pressure.
    if (series.Count() > qsizetype(MaxFigureCurves))
        RefuseUsage(
            QStringLiteral("--plot draws at most %1 pressures, not %2").arg(MaxFigureCurves).arg(series.Count()));
    // The legend names each pressure in four digits, or in all of them where four would not
    // tell two apart.
    QStringList labels;
    for (qsizetype k = 0; k < series.Count(); ++k)
        labels << QString::number(series.PressureAt(k), 'g', 4);
    // The set drops repeated labels, so a smaller set means that two pressures look alike: 1.00001
    // and 1.00002 both come out as 1. All labels are then rewritten, not just the clashing ones.
    if (QSet<QString>(labels.begin(), labels.end()).size() != labels.size()) {
        labels.clear();
        for (qsizetype k = 0; k < series.Count(); ++k)
            labels << ExactNumber(series.PressureAt(k));
    }
    std::vector<ResultSet> results;
    // The request below takes the addresses of these elements, so the vector is filled completely
    // first and has to live until the figure is composed.
    results.reserve(size_t(series.Count()));
    for (qsizetype k = 0; k < series.Count(); ++k)
        results.push_back(series.ResultsAt(k, solver));
    FigureRequest request{options.PlotMode, units, {}, {}};
    for (qsizetype k = 0; k < series.Count(); ++k)
        request.Series.append({&results[size_t(k)], labels[k] + QStringLiteral(" atm")});
    request.Paper = PaperFigure{.Millimetres = {},
                                .Language = options.PlotLanguage,
                                .Title = options.PlotTitle.value_or(DefaultFigureTitle(panel, options.PlotLanguage)),
                                .Limiting = series.System().Reactant[0]};
    // The size is settled last, once the curves, labels and title that the paper has to hold are
    // in the request.
    request.Paper->Millimetres = figureMillimetres(options, request);
    const QByteArray bytes = FigureBytes(ComposeFigure(request), options.PlotFormat, options.Dpi);
    // An empty array counts as a failed picture. It must not reach the caller, because
    // CalculateRun returns an empty array when no plot was asked for.
    if (bytes.isEmpty())
        throw CalcFailure{.Cause = FailureCause::Internal,
                          .Message = QStringLiteral("--plot: the picture could not be made")};
    return bytes;
}

// Records where each part of the input came from. ReactionFile is empty for a typed reaction, and
// PressureOption is empty when the panel's own pressure is used.
CaseSources sourcesOf(const CalcOptions& options, const QString& dataFile)
{
    const PressureList& pressures = options.Pressures;
    return {.DataFile = dataFile,
            .ReactionFile = IsReactionText(options.Input) ? QString() : options.Input,
            .RatioOption = options.Ratio.has_value(),
            .LimitOption = options.Limit.has_value(),
            .PressureOption = pressures.IsEmpty()   ? QString()
                              : pressures.IsSweep() ? OptionName(CalcOption::PressureSweep)
                                                    : OptionName(CalcOption::Pressure)};
}

}  // namespace

// Options, environment and errors are kept by reference and have to outlive the run.
CaseRun::CaseRun(const CalcOptions& options, const CalcEnvironment& environment, const CompoundFile& compounds,
                 QString& errors, std::optional<int> caseLine)
    : options_(options), environment_(environment), errors_(errors)
{
    panel_.Tetra = options.Tetra;
    if (IsReactionText(options.Input))
        FillPanel(panel_, ParseReactionText(options.Input));
    else
        OpenReactionFile(panel_, options.Input, environment);
    // The ratios and the limit are applied after the reaction is read, because they work on the
    // panel it fills.
    if (options.Ratio)
        ApplyRatios(panel_, *options.Ratio);
    if (options.Limit)
        ApplyLimit(panel_, *options.Limit);

    PressureList pressures = options.Pressures;
    if (pressures.IsEmpty())
        pressures = QStringList{panel_.Pressure()};
    // Counted after the panel's pressure has stood in for a missing option, so a report without a
    // pressure option passes with a count of 1.
    if (options.Format == OutputFormat::Report && pressures.Count() != 1)
        RefuseUsage(QStringLiteral("--format report takes exactly one pressure"));

    const QString& data = compounds.Path();
    // A batch names its data file once, before its cases.
    if (options.Verbose && !caseLine)
        errors += DataFileNotice(data);
    // From here each object is built from earlier ones, and the header declares the members in the
    // same order. They are therefore destroyed in reverse, and none outlives what it was built
    // from.
    compounds_.emplace(compounds);
    CheckDataFile(*compounds_);
    solver_.emplace(environment.ProgramFolder);
    series_.emplace(panel_, pressures, *compounds_, *solver_, sourcesOf(options, data));
    // The report needs no more than the series. points_ stays empty, so Write, which dereferences
    // it, must not be called for this format.
    if (options.Format == OutputFormat::Report)
        return;
    try {
        content_.Meta = {
            QFileInfo(data).absoluteFilePath(), options.Input, !IsReactionText(options.Input), {}, {}, options.Grid()};
        content_.Meta.DataSha256 = compounds_->Sha256();
        // Rows without a reactant are skipped: with names in the first and third rows, Ratios gets
        // two entries, in row order.
        for (int row = 0; row < PanelView::Rows; ++row) {
            if (!panel_.Text({PanelControl::Kind::React, row}).trimmed().isEmpty())
                content_.Meta.Ratios << panel_.Text({PanelControl::Kind::Molar, row}).trimmed();
        }
        content_.Prepared = series_->System();
        content_.Meta.Limit = content_.Prepared.Reactant[0];
        content_.Grid = options.Kelvin ? QStringLiteral("kelvin") : QStringLiteral("celsius");
        content_.CelsiusZero = options.CelsiusZero;
        // A temperature grid decides the mode first. Without one, the mode follows the precision
        // recorded in the first results, not the option.
        content_.Mode = options.Grid()                              ? QStringLiteral("temps")
                        : series_->FirstResults().RunTetraPrecision ? QStringLiteral("25K")
                                                                    : QStringLiteral("100K");
        content_.Composition = options.Composition;
        content_.Case = caseLine;
        points_.emplace(*series_, *solver_, options.Kelvin, options.Grid());
        if (options.WholeMixture) {
            RefuseUnknownCandidates(options.Candidates, *compounds_);
            mixture_.emplace(options.Candidates, *series_, *points_, *compounds_, *solver_, options.Kelvin,
                             options.Grid().has_value());
            // This points into the run's own mixture_, so a copied or moved CaseRun would still
            // refer to the mixture of the one it came from.
            content_.Mixture = &*mixture_;
            // Standard error holds only JSON objects with json: there the meta names them.
            if (!IsJson(options.Format))
                for (const QString& notice : mixture_->Notices())
                    errors += QStringLiteral("solvarin-calc: ") + notice + u'\n';
        }
    } catch (const CalcFailure&) {
        // A CalcFailure already carries its cause and goes on unchanged. Other exceptions pass
        // through FailureOfRun, which is given the panel, data file and solver to describe them.
        throw;
    } catch (const std::exception& e) {
        throw FailureOfRun(e, panel_, *compounds_, *solver_);
    }
}

QByteArray CaseRun::Plot()
{
    if (!options_.WholeMixture)
        return plotBytes(options_, panel_, *series_, *solver_, units());
    // The 平衡組成 window's graph of the whole mixture, on a log axis: the mixture of the window's
    // run at its one pressure, as the window shows it.
    const ResultSet& results = series_->FirstResults();
    // Calculated afresh at the step of the first results, apart from mixture_, which serves the
    // table rows.
    const MixtureResults mixture =
        CalculateMixture(series_->System(), *compounds_, *solver_, options_.Candidates, results.PointStep());
    const CompositionTable table = ComposeMixtureTable(results, mixture, units(), false);
    const QByteArray bytes =
        FigureBytes(ComposeFractionFigure(table, units(), true), options_.PlotFormat, options_.Dpi);
    if (bytes.isEmpty())
        throw CalcFailure{.Cause = FailureCause::Internal,
                          .Message = QStringLiteral("--plot: the picture could not be made")};
    return bytes;
}

QByteArray CaseRun::Report(const QDateTime& now)
{
    const std::optional<QByteArray> bytes =
        ResultFileBytes(BuildResultReport(panel_, series_->FirstResults(), units(), now), options_.Utf8);
    // No value means that the report could not be turned into bytes, which ends the run as an
    // internal failure.
    if (!bytes)
        throw CalcFailure{FailureCause::Internal, InternalErrorText(ErrorNumber::InvalidArgument)};
    return *bytes;
}

ExitCode CaseRun::Write(OutputBuffer& table, OutputBuffer* answers)
{
    try {
        if (IsJson(options_.Format))
            WriteJsonRun(content_, *points_, options_.Format, table);
        else
            WriteTableRows(content_, *points_, options_.Format, table, answers);
    } catch (const std::exception& e) {
        throw FailureOfRun(e, panel_, *compounds_, *solver_);
    }
    if (!mixture_ || mixture_->UnprovedPoints().empty())
        return ExitCode::Ok;
    // The rows are already in the buffer at this point. Unproved points add a message each and
    // change the exit code, but do not take the table back.
    for (const WholeMixture::Unproved& point : mixture_->UnprovedPoints()) {
        const CalcFailure failure{
            .Cause = FailureCause::MixtureUnproved,
            .Message = QStringLiteral("the whole mixture at %1 K and %2 atm has no proved answer: %3")
                           .arg(ExactNumber(point.Kelvin), ExactNumber(point.Pressure), point.Why),
            .Value = QStringLiteral("%1 K, %2 atm").arg(ExactNumber(point.Kelvin), ExactNumber(point.Pressure))};
        errors_ += ErrorText(failure, IsJson(options_.Format), environment_.Language, content_.Case);
    }
    return ExitCode::Mixture;
}

QByteArray CalculateRun(const CalcOptions& options, const CalcEnvironment& environment, QString& errors,
                        const RunSinks& sinks, ExitCode& code)
{
    const CompoundFile compounds(ChosenDataFile(options, environment), CompoundFile::Reading::Once);
    CaseRun run(options, environment, compounds, errors, std::nullopt);
    // The plot is made before the sinks receive anything, so a refused size or a failed picture
    // leaves the table unwritten.
    const QByteArray plot = options.PlotFile.isEmpty() ? QByteArray() : run.Plot();
    // On this path code keeps the value the caller gave it.
    if (options.Format == OutputFormat::Report) {
        sinks.Table.Write(run.Report(environment.Now()));
        return plot;
    }
    OutputBuffer table(sinks.Table);
    std::optional<OutputBuffer> answers;
    if (sinks.Answers)
        answers.emplace(*sinks.Answers);
    if (!IsJson(options.Format)) {
        table.Bytes() += TableHeader(run.Content(), options.Format);
        if (answers)
            answers->Bytes() += AnswersHeader(run.Content(), options.Format);
    }
    code = run.Write(table, answers ? &*answers : nullptr);
    // Settle passes bytes on once 64 KiB have gathered, so the remainder, or the whole of a
    // shorter table, reaches the sink through this call.
    table.Flush();
    if (answers)
        answers->Flush();
    return plot;
}
