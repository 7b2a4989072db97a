// Time per point of the whole mixture's equilibrium over the 81 compounds of the shipped data
// file: from a cold start, and warm-started from the neighbouring temperature 25 K below, as a
// run along a grid goes. Beside it, CalCv per call for one reaction, in the same run.

#include "ShippedCompounds.h"
#include "mixture/MixtureEquilibrium.h"
#include "solver/Kendrova.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

// g at kelvin on the straight line between the tabulated temperatures around it.
std::vector<double> gAt(double kelvin, double pressure)
{
    const int k = std::clamp(int((kelvin - 300) / 100), 0, 6);
    const double at = (kelvin - (300 + 100 * k)) / 100;
    std::vector<double> g;
    for (const Compound& c : shipped()) {
        const double dG = c.gibbs[size_t(k)] + at * (c.gibbs[size_t(k) + 1] - c.gibbs[size_t(k)]);
        g.push_back(dG * kLnKpPerKcalKelvin / kelvin + std::log(pressure));
    }
    return g;
}

std::vector<mixture::Atoms> allAtoms()
{
    std::vector<mixture::Atoms> atoms;
    for (const Compound& c : shipped())
        atoms.push_back(c.atoms);
    return atoms;
}

// Dry reforming, CO2 : CH4 = 1 : 1 at 1 atm, over graphite: carbon deposits.
const mixture::MixturePlan& plan()
{
    static const mixture::MixturePlan dryReforming(allAtoms(), {2, 4, 2}, true);
    return dryReforming;
}

void mixtureCold(benchmark::State& state)
{
    const double kelvin = double(state.range(0));
    const std::vector<double> g = gAt(kelvin, 1);
    for (auto _ : state) {
        const mixture::MixtureSolution s = mixture::SolveMixture(plan(), g);
        if (!s.Found)
            state.SkipWithError(s.Failure.c_str());
        benchmark::DoNotOptimize(s.Total);
        state.counters["steps"] = s.Iterations;
    }
}

void mixtureWarm(benchmark::State& state)
{
    const double kelvin = double(state.range(0));
    const mixture::MixtureSolution below = mixture::SolveMixture(plan(), gAt(kelvin - 25, 1));
    const std::vector<double> g = gAt(kelvin, 1);
    for (auto _ : state) {
        const mixture::MixtureSolution s = mixture::SolveMixture(plan(), g, &below.End);
        if (!s.Found)
            state.SkipWithError(s.Failure.c_str());
        benchmark::DoNotOptimize(s.Total);
        state.counters["steps"] = s.Iterations;
    }
}

// The one-reaction solver for the main reaction of the same feed at 900 K.
void calCvPerCall(benchmark::State& state)
{
    double kp = 8.4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(kp);
        benchmark::DoNotOptimize(CalCv(kp, 1, 2, 2, 1, 1, 0, 0, 1, 1, 0, 0, 2, 2, 0, 0, 1e-30));
    }
}

}  // namespace

// Warm-started on the line through the two points below, 25 and 50 K below, as a grid run goes.
void mixtureExtrapolated(benchmark::State& state)
{
    const double kelvin = double(state.range(0));
    const mixture::MixtureSolution twoBelow = mixture::SolveMixture(plan(), gAt(kelvin - 50, 1));
    const mixture::MixtureSolution below = mixture::SolveMixture(plan(), gAt(kelvin - 25, 1));
    const mixture::WarmStart start = mixture::Extrapolated(below.End, twoBelow.End);
    const std::vector<double> g = gAt(kelvin, 1);
    for (auto _ : state) {
        const mixture::MixtureSolution s = mixture::SolveMixture(plan(), g, &start);
        if (!s.Found)
            state.SkipWithError(s.Failure.c_str());
        benchmark::DoNotOptimize(s.Total);
        state.counters["steps"] = s.Iterations;
    }
}

BENCHMARK(mixtureCold)->Arg(500)->Arg(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(mixtureWarm)->Arg(500)->Arg(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(mixtureExtrapolated)->Arg(500)->Arg(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(calCvPerCall)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
