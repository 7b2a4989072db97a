// solvarin-calc end to end in one process, from the command line's arguments to the output bytes:
// the window's run at the first pressure, the solver at every point of every further one, the
// inverse answers and the output. Run from build/bin, which holds the solver library; the shipped
// data file is read.
//   TenThousandPressures/solve        the conversions and the answers of a 10,000-pressure sweep
//                                     (25K mode), nothing written
//   TenThousandPressures/<format>/discard   the whole command, its bytes thrown away as they come
//   TenThousandPressures/<format>/file      the whole command with --out (streamed, then renamed)
//   .../composition                   csv with the mixture's columns
//   FinestTemperatureGrid             --temps 0:827:0.01, 82,701 points at one pressure (< 100 ms)
//   PlotOfTenPressures                --plot all of a 10-pressure sweep as a 300 dpi PNG (< 1 s)
// The closing lines split a sweep's time per format: solving, formatting (discard − solve) and
// writing (file − discard), from the medians with repetitions.
#include "calc/CompoundFile.h"
#include "calc/PanelView.h"
#include "calc/SolverLibrary.h"
#include "cli/CalcCommand.h"
#include "cli/PressureSeries.h"
#include "cli/ReactionText.h"
#include "cli/TablePoints.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

namespace {

const QString DataFile = QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat");
const QString Sweep = QStringLiteral("0.01:100:10000:log");

QStringList dryReforming(const QStringList& more)
{
    return QStringList{"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "CO2", "--data", DataFile} << more;
}

// Standard output that keeps nothing: the formatting without the writing.
class DiscardSink : public ByteSink {
public:
    qsizetype Bytes = 0;
    void Write(QByteArrayView bytes) override { Bytes += bytes.size(); }
};

void runCommand(benchmark::State& state, const QStringList& args, DiscardSink* sink = nullptr)
{
    CalcEnvironment environment{QCoreApplication::applicationDirPath()};
    environment.StandardOutput = sink;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const CalcOutcome outcome = RunCalcCommand(args, environment);
        if (outcome.Code != ExitCode::Ok) {
            state.SkipWithError(outcome.Errors.toStdString().c_str());
            return;
        }
        bytes = sink ? sink->Bytes : outcome.Output.size();
        if (sink)
            sink->Bytes = 0;
        benchmark::DoNotOptimize(outcome.Output.constData());
    }
    if (bytes > 0)
        state.counters["output_MB"] = double(bytes) / 1e6;
}

// The solver's and the answers' share: what the command does per pressure besides its text.
void TenThousandPressuresSolve(benchmark::State& state)
{
    PlainPanel panel;
    FillPanel(panel, ParseReactionText(QStringLiteral("CO2 + CH4 = 2 CO + 2 H2")));
    ApplyRatios(panel, QStringLiteral("1:1"));
    ApplyLimit(panel, QStringLiteral("CO2"));
    panel.Tetra = true;
    const CompoundFile compounds(DataFile);
    SolverLibrary solver(QCoreApplication::applicationDirPath());
    std::vector<double> conversions;
    for (auto _ : state) {
        const PressureSeries series(panel, PressureSweep(Sweep), compounds, solver);
        const RunPoints points(series, solver, false, std::nullopt);
        for (qsizetype k = 0; k < points.Count(); ++k) {
            points.ConversionsAt(k, conversions);
            benchmark::DoNotOptimize(conversions.data());
            benchmark::DoNotOptimize(points.AnswersAt(k));
        }
    }
}
BENCHMARK(TenThousandPressuresSolve)->Name("TenThousandPressures/solve")->Unit(benchmark::kMillisecond)->MinTime(2);

void TenThousandPressuresDiscard(benchmark::State& state, const char* format)
{
    DiscardSink sink;
    runCommand(state, dryReforming({"--pressure-sweep", Sweep, "--format", format}), &sink);
}

void TenThousandPressuresFile(benchmark::State& state, const char* format)
{
    QTemporaryDir folder;
    runCommand(state, dryReforming({"--pressure-sweep", Sweep, "--format", format, "--out", folder.filePath("out")}));
}

BENCHMARK_CAPTURE(TenThousandPressuresDiscard, tsv, "tsv")
    ->Name("TenThousandPressures/tsv/discard")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(TenThousandPressuresFile, tsv, "tsv")
    ->Name("TenThousandPressures/tsv/file")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(TenThousandPressuresDiscard, csv, "csv")
    ->Name("TenThousandPressures/csv/discard")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(TenThousandPressuresFile, csv, "csv")
    ->Name("TenThousandPressures/csv/file")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(TenThousandPressuresDiscard, json, "json")
    ->Name("TenThousandPressures/json/discard")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);
BENCHMARK_CAPTURE(TenThousandPressuresFile, json, "json")
    ->Name("TenThousandPressures/json/file")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

void TenThousandPressuresComposition(benchmark::State& state)
{
    DiscardSink sink;
    runCommand(state, dryReforming({"--pressure-sweep", Sweep, "--format", "csv", "--composition"}), &sink);
}
BENCHMARK(TenThousandPressuresComposition)
    ->Name("TenThousandPressures/csv/discard/composition")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

void FinestTemperatureGrid(benchmark::State& state)
{
    DiscardSink sink;
    runCommand(state, dryReforming({"--temps", "0:827:0.01", "--format", "csv"}), &sink);
}
BENCHMARK(FinestTemperatureGrid)->Unit(benchmark::kMillisecond)->MinTime(2);

void PlotOfTenPressures(benchmark::State& state)
{
    QTemporaryDir folder;
    runCommand(state, dryReforming({"--pressure-sweep", "0.1:100:10:log", "--plot", folder.filePath("all.png")}));
}
BENCHMARK(PlotOfTenPressures)->Unit(benchmark::kMillisecond)->MinTime(2);

// The usual table, and the medians (or the means without repetitions) kept for the split.
class SplitReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> Milliseconds;

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration)
                Milliseconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The plot draws text: a GUI application on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SplitReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto& ms = reporter.Milliseconds;
    const auto solve = ms.find("TenThousandPressures/solve");
    if (solve != ms.end()) {
        std::printf("\n10,000 pressures, ms: solving, formatting, writing = whole\n");
        for (const char* format : {"tsv", "csv", "json"}) {
            const auto discard = ms.find(std::string("TenThousandPressures/") + format + "/discard");
            const auto file = ms.find(std::string("TenThousandPressures/") + format + "/file");
            if (discard == ms.end() || file == ms.end())
                continue;
            std::printf("  %-4s  %6.1f  %6.1f  %6.1f  = %6.1f\n", format, solve->second,
                        discard->second - solve->second, file->second - discard->second, file->second);
        }
    }
    benchmark::Shutdown();
    return 0;
}
