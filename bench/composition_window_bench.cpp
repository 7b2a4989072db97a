// The composition window's whole mixture, as it refreshes: dry reforming (CO2 : CH4 = 1 : 1,
// 1 atm) over the shipped data file, both grids of a 25 K run (66 points) with every candidate,
// with and without graphite, then the table it shows and its graph; and the table and graph
// alone, as a switch of units or of the species shown composes them from the kept mixture.
#include "calc/CalculationRun.h"
#include "calc/CompoundFile.h"
#include "calc/MixtureCalculation.h"
#include "calc/SolverLibrary.h"
#include "results/GraphPicture.h"
#include "results/MixtureComposition.h"

#include <benchmark/benchmark.h>

namespace {

struct Run {
    CompoundFile Compounds{QStringLiteral(SOLVARIN_SOURCE_DIR "/data/Kendrova.dat")};
    SolverLibrary Solver{QStringLiteral(SOLVER_LIBRARY_DIR)};
    ResultSet Set;

    Run()
    {
        PlainPanel panel;
        panel.ReactNum(0) = panel.ReactNum(1) = QStringLiteral("1");
        panel.React(0) = QStringLiteral("CO2");
        panel.React(1) = QStringLiteral("CH4");
        panel.Molar(0) = panel.Molar(1) = QStringLiteral("1");
        panel.ProductNum(0) = panel.ProductNum(1) = QStringLiteral("2");
        panel.Product(0) = QStringLiteral("CO");
        panel.Product(1) = QStringLiteral("H2");
        panel.Pressure() = QStringLiteral("1");
        panel.Tetra = true;
        panel.Restrict = 0;
        ReactionSystem system;
        if (CalculateWholeRun(panel, Compounds, Solver, Set, &system))
            throw std::runtime_error("the run failed");
    }
};

Run& run()
{
    static Run r;
    return r;
}

void windowRefresh(benchmark::State& state)
{
    Run& r = run();
    const MixtureChoice choice{state.range(0) != 0};
    for (auto _ : state) {
        const MixtureResults mixture =
            CalculateMixture(r.Set.Reaction, r.Compounds, r.Solver, choice, r.Set.PointStep());
        const CompositionTable table = ComposeMixtureTable(r.Set, mixture, {}, false);
        benchmark::DoNotOptimize(ComputeFractionGraph(table, {}, true, GraphGeometry::Screen()));
    }
}

void tableAndGraphAlone(benchmark::State& state)
{
    Run& r = run();
    const MixtureResults mixture =
        CalculateMixture(r.Set.Reaction, r.Compounds, r.Solver, MixtureChoice{true}, r.Set.PointStep());
    for (auto _ : state) {
        const CompositionTable table = ComposeMixtureTable(r.Set, mixture, {}, state.range(0) != 0);
        benchmark::DoNotOptimize(ComputeFractionGraph(table, {}, true, GraphGeometry::Screen()));
    }
}

}  // namespace

BENCHMARK(windowRefresh)->ArgName("graphite")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(tableAndGraphAlone)->ArgName("showAll")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
