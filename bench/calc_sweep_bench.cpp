// solvarin-calc over a sweep of 10,000 pressures for one reaction in the 25K mode, from the
// command line's arguments to the CSV bytes: the window's run at the first pressure, the solver
// at every point of every further one, the inverse answers and the output. Should stay well under
// 2 s. Run from build/bin, which holds the solver library; the shipped data file is read.
#include "cli/CalcCommand.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void SweepOfTenThousandPressures(benchmark::State& state)
{
    const CalcEnvironment environment{QCoreApplication::applicationDirPath()};
    const QStringList args{QStringLiteral("CO2 + CH4 = 2 CO + 2 H2"),
                           QStringLiteral("--ratio"), QStringLiteral("1:1"),
                           QStringLiteral("--limit"), QStringLiteral("CO2"),
                           QStringLiteral("--data"), QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat"),
                           QStringLiteral("--pressure-sweep"), QStringLiteral("0.01:100:10000:log"),
                           QStringLiteral("--mode"), QStringLiteral("25"),
                           QStringLiteral("--format"), QStringLiteral("csv")};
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
    state.counters["csv_MB"] = double(bytes) / 1e6;
}
BENCHMARK(SweepOfTenThousandPressures)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
