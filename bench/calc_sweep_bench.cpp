// solvarin-calc end to end in one process, from the command line's arguments to the output bytes:
// the window's run at the first pressure, the solver at every point of every further one, the
// inverse answers and the output. Run from build/bin, which holds the solver library; the shipped
// data file is read.
//   SweepOfTenThousandPressures     10,000 pressures, 25K mode, csv (well under 2 s)
//   .../composition                 the same with the mixture's columns (at most 20 % more)
//   FinestTemperatureGrid           --temps 0:827:0.01, 82,701 points at one pressure (< 100 ms)
//   PlotOfTenPressures              --plot all of a 10-pressure sweep as a 300 dpi PNG (< 1 s)
#include "cli/CalcCommand.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QStringList dryReforming(const QStringList& more)
{
    return QStringList{"CO2 + CH4 = 2 CO + 2 H2", "--ratio", "1:1", "--limit", "CO2",
                       "--data", QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat")}
           << more;
}

void runCommand(benchmark::State& state, const QStringList& args)
{
    const CalcEnvironment environment{QCoreApplication::applicationDirPath()};
    qsizetype bytes = 0;
    for (auto _ : state) {
        const CalcOutcome outcome = RunCalcCommand(args, environment);
        if (outcome.Code != ExitCode::Ok) {
            state.SkipWithError(outcome.Errors.toStdString().c_str());
            return;
        }
        bytes = outcome.Output.size();
        benchmark::DoNotOptimize(outcome.Output.constData());
    }
    state.counters["output_MB"] = double(bytes) / 1e6;
}

void SweepOfTenThousandPressures(benchmark::State& state)
{
    QStringList args = dryReforming({"--pressure-sweep", "0.01:100:10000:log", "--mode", "25", "--format", "csv"});
    if (state.range(0))
        args << "--composition";
    runCommand(state, args);
}
BENCHMARK(SweepOfTenThousandPressures)->ArgName("composition")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

void FinestTemperatureGrid(benchmark::State& state)
{
    runCommand(state, dryReforming({"--temps", "0:827:0.01", "--format", "csv"}));
}
BENCHMARK(FinestTemperatureGrid)->Unit(benchmark::kMillisecond)->MinTime(2);

void PlotOfTenPressures(benchmark::State& state)
{
    QTemporaryDir folder;
    runCommand(state, dryReforming({"--pressure-sweep", "0.1:100:10:log", "--plot", folder.filePath("all.png")}));
}
BENCHMARK(PlotOfTenPressures)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv)
{
    // The plot draws text: a GUI application on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
