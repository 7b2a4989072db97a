// Time per call of CalCv against a plain bisection of the same equation on ln x, over fixed random
// reactions. The closing lines give the ratio of the two for each set of reactions.

#include "Kendrova.h"
#include "RandomReactions.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

double sum(const std::array<double, 4>& v)
{
    return v[0] + v[1] + v[2] + v[3];
}

// ln Q(x) in long double, only to pick Kp for a chosen conversion.
long double lnQuotient(const Reaction& re, long double x)
{
    long double total = 0;
    long double lnQ = 0;
    for (int i = 0; i < re.nR; ++i) {
        const long double left = re.r[i] - re.a[i] * x;
        total += left;
        if (re.a[i] > 0)
            lnQ -= re.a[i] * std::log(left);
    }
    for (int j = 0; j < re.nP; ++j) {
        total += re.b[j] * x;
        if (re.b[j] > 0)
            lnQ += re.b[j] * std::log(re.b[j] * x);
    }
    const long double dnu = sum(re.b) - sum(re.a);
    return lnQ + dnu * (std::log(static_cast<long double>(re.P)) - std::log(total));
}

enum class Spread {
    FullRange,    // Kp log-uniform over 1e-300 .. 1e300: x mostly below 1e-6 or above 1 - 1e-6
    Conversions,  // Kp chosen so that the logit of x is uniform over [-12, 12]
};

// The reactions of tests/solver, with their own seed and the Kp of the set.
std::vector<Reaction> randomReactions(Spread spread)
{
    RandomReactions random(20240613);
    std::vector<Reaction> set(4096);
    for (Reaction& re : set) {
        re = random.next();
        if (spread == Spread::FullRange) {
            re.Kp = random.logUniform(1e-300, 1e300);
        } else {
            const long double t = -12 + 24 * random.unit();
            re.Kp = static_cast<double>(std::exp(lnQuotient(re, 1 / (1 + std::exp(-t)))));
        }
    }
    return set;
}

double calCv(const Reaction& re)
{
    return CalCv(re.Kp, re.P, re.nR, re.nP, re.a[0], re.a[1], re.a[2], re.a[3], re.r[0], re.r[1],
                 re.r[2], re.r[3], re.b[0], re.b[1], re.b[2], re.b[3], re.eps);
}

// The baseline: halve [ln(smallest subnormal), 0] on ln x until the midpoint equals an end.
double bisection(const Reaction& re)
{
    double bLnB = 0;
    for (int j = 0; j < re.nP; ++j)
        if (re.b[j] > 0)
            bLnB += re.b[j] * std::log(re.b[j]);
    const double sumB = sum(re.b);
    const double dnu = sumB - sum(re.a);
    const double constant = bLnB + dnu * std::log(re.P) - std::log(re.Kp);
    const double initial = sum(re.r);
    auto f = [&](double lnX) {
        const double x = std::exp(lnX);
        double value = constant + sumB * lnX;
        for (int i = 0; i < re.nR; ++i)
            if (re.a[i] > 0)
                value -= re.a[i] * std::log(re.r[i] - re.a[i] * x);
        return value - dnu * std::log(initial + dnu * x);
    };
    double lo = std::log(DBL_TRUE_MIN);
    double hi = 0;
    for (;;) {
        const double mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        (f(mid) > 0 ? hi : lo) = mid;
    }
    return std::exp(hi);
}

void timePerCall(benchmark::State& state, double (*solve)(const Reaction&), Spread spread)
{
    const std::vector<Reaction> set = randomReactions(spread);
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(solve(set[next]));
        next = next + 1 == set.size() ? 0 : next + 1;
    }
}

void calCvPerCall(benchmark::State& state, Spread spread)
{
    timePerCall(state, calCv, spread);
}

void bisectionPerCall(benchmark::State& state, Spread spread)
{
    timePerCall(state, bisection, spread);
}

BENCHMARK_CAPTURE(calCvPerCall, full_range, Spread::FullRange);
BENCHMARK_CAPTURE(bisectionPerCall, full_range, Spread::FullRange);
BENCHMARK_CAPTURE(calCvPerCall, conversions, Spread::Conversions);
BENCHMARK_CAPTURE(bisectionPerCall, conversions, Spread::Conversions);

// Prints the usual table, then for each set the time per call of both and their ratio; with
// repetitions, from the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration))
                continue;
            // BENCHMARK_CAPTURE names them "calCvPerCall/<set>" and "bisectionPerCall/<set>".
            const std::string& name = run.run_name.function_name;
            const std::size_t slash = name.find('/');
            Timing& timing = timings_[name.substr(slash + 1)];
            (name.compare(0, slash, "calCvPerCall") == 0 ? timing.calCv : timing.bisection) =
                run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [set, timing] : timings_)
            if (timing.calCv > 0 && timing.bisection > 0)
                std::printf("%s: CalCv %.1f ns, bisection %.1f ns per call: %.1f times faster\n",
                            set.c_str(), timing.calCv, timing.bisection,
                            timing.bisection / timing.calCv);
    }

private:
    struct Timing {
        double calCv = 0;
        double bisection = 0;
    };
    std::map<std::string, Timing> timings_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The ratio means something only if both solve the same equation.
    for (Spread spread : {Spread::FullRange, Spread::Conversions}) {
        double worst = 0;
        for (const Reaction& re : randomReactions(spread)) {
            const double x = calCv(re);
            worst = std::max(worst, std::fabs(bisection(re) - x) / std::max(x, DBL_MIN));
        }
        std::printf("%s: CalCv and the bisection agree to %.1e relative\n",
                    spread == Spread::FullRange ? "full_range" : "conversions", worst);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
