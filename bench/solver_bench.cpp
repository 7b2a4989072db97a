// Time per call of CalCv against two solvers of the same equation on ln x, a plain bisection and
// Boost's TOMS 748 to full precision, over fixed sets of reactions. The closing lines give, for
// each set, how many times faster CalCv is than each of them.

#include "RandomReactions.h"
#include "solver/Kendrova.h"

#include <algorithm>
#include <array>
#include <boost/math/tools/toms748_solve.hpp>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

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
    NearShares,   // reactants a hair above their shares, the root near where ln Q bends
};

const char* setName(Spread spread)
{
    switch (spread) {
    case Spread::FullRange: return "full_range";
    case Spread::Conversions: return "conversions";
    case Spread::NearShares: return "near_shares";
    }
    return "";
}

// 3 or 4 reactants, coefficients halves up to 4 divided by the limiting compound's; row 1 at its
// share and the others a hair of 1e-10 .. 1e-4 above theirs, so that all run out almost together
// and ln Q bends where 1 - x passes the hair. P log-uniform over 1e-6 .. 1e12 atm; Kp chosen for
// a logit of x from 8 below to 3 above ln(1 / hair), drawn again until it lies in 1e5 .. 1e40.
// These are the cases where steps from either side of the bend overshoot to the other.
std::vector<Reaction> nearShares()
{
    RandomReactions random(20240614);
    auto halves = [&] { return (1 + static_cast<int>(8 * random.unit())) / 2.0; };
    std::vector<Reaction> set(4096);
    for (Reaction& re : set) {
        do {
            re = Reaction{};
            re.nR = random.unit() < 0.5 ? 3 : 4;
            re.nP = 1 + static_cast<int>(4 * random.unit());
            const double hair = random.logUniform(1e-10, 1e-4);
            const double limiting = halves();
            re.a[0] = re.r[0] = 1;
            for (int i = 1; i < re.nR; ++i) {
                re.a[i] = halves() / limiting;
                re.r[i] = re.a[i] * (1 + hair * random.logUniform(0.5, 2));
            }
            for (int j = 0; j < re.nP; ++j)
                re.b[j] = halves() / limiting;
            re.P = random.logUniform(1e-6, 1e12);
            const long double t = std::log(1 / hair) - 8 + 11 * random.unit();
            re.Kp = static_cast<double>(std::exp(lnQuotient(re, 1 / (1 + std::exp(-t)))));
        } while (!(re.Kp >= 1e5 && re.Kp <= 1e40));
    }
    return set;
}

// The reactions of tests/solver, with their own seed and the Kp of the set; or the set above.
std::vector<Reaction> randomReactions(Spread spread)
{
    if (spread == Spread::NearShares)
        return nearShares();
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
    return CalCv(re.Kp, re.P, re.nR, re.nP, re.a[0], re.a[1], re.a[2], re.a[3], re.r[0], re.r[1], re.r[2], re.r[3],
                 re.b[0], re.b[1], re.b[2], re.b[3], re.eps);
}

// ln Q - ln Kp as a function of ln x, in plain double: the equation both baselines solve.
class Equation {
public:
    explicit Equation(const Reaction& re) : re_(re)
    {
        double bLnB = 0;
        for (int j = 0; j < re.nP; ++j)
            if (re.b[j] > 0)
                bLnB += re.b[j] * std::log(re.b[j]);
        sumB_ = sum(re.b);
        dnu_ = sumB_ - sum(re.a);
        constant_ = bLnB + dnu_ * std::log(re.P) - std::log(re.Kp);
        initial_ = sum(re.r);
    }

    double operator()(double lnX) const
    {
        const double x = std::exp(lnX);
        double value = constant_ + sumB_ * lnX;
        for (int i = 0; i < re_.nR; ++i)
            if (re_.a[i] > 0)
                value -= re_.a[i] * std::log(re_.r[i] - re_.a[i] * x);
        return value - dnu_ * std::log(initial_ + dnu_ * x);
    }

private:
    const Reaction& re_;
    double sumB_ = 0;
    double dnu_ = 0;
    double constant_ = 0;
    double initial_ = 0;
};

// The first baseline: halve [ln(smallest subnormal), 0] on ln x until the midpoint equals an end.
double bisection(const Reaction& re)
{
    const Equation f(re);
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

// The second baseline: TOMS 748 on the same bracket, to Boost's full precision for double (the
// ends within 4 epsilon of each other, relative). It needs f finite at both ends, so the top end
// is the largest x below 1, where no amount is 0 yet; a root beyond it or below the bottom end
// rounds to 1 or 0 as it does for CalCv. It takes at most 156 iterations on these sets, so the
// cap of 200 only guards against a loop.
double toms748(const Reaction& re)
{
    const Equation f(re);
    const double lo = std::log(DBL_TRUE_MIN);
    const double hi = std::log1p(-DBL_EPSILON / 2);
    const double atLo = f(lo);
    const double atHi = f(hi);
    if (!(atLo < 0))
        return 0;
    if (!(atHi > 0))
        return 1;
    std::uintmax_t iterations = 200;
    const auto [a, b] = boost::math::tools::toms748_solve(f, lo, hi, atLo, atHi,
                                                          boost::math::tools::eps_tolerance<double>(), iterations);
    return std::exp(a + (b - a) / 2);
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

void toms748PerCall(benchmark::State& state, Spread spread)
{
    timePerCall(state, toms748, spread);
}

#if defined(__x86_64__)
// Leaves the upper halves of the AVX registers in use, as the programs linked against Qt find
// them here. Not an AVX function: the compiler would clear them again on its way out.
void dirtyUpperHalves()
{
    asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15");
}
#endif

// CalCv called by a caller that leaves the upper halves of the AVX registers in use before each
// call. CalCv clears them first, so only the caller's own work between the calls is slowed: about
// 290 ns against calCvPerCall's 140 here; without the clearing, every SSE instruction of the
// solver waits on them too, and a call takes some 1500 ns.
void calCvAfterDirtyCaller(benchmark::State& state, Spread spread)
{
    const std::vector<Reaction> set = randomReactions(spread);
#if defined(__x86_64__)
    const bool avx = __builtin_cpu_supports("avx");
#endif
    std::size_t next = 0;
    for (auto _ : state) {
#if defined(__x86_64__)
        if (avx)
            dirtyUpperHalves();
#endif
        benchmark::DoNotOptimize(calCv(set[next]));
        next = next + 1 == set.size() ? 0 : next + 1;
    }
}

BENCHMARK_CAPTURE(calCvAfterDirtyCaller, full_range, Spread::FullRange);
BENCHMARK_CAPTURE(calCvPerCall, full_range, Spread::FullRange);
BENCHMARK_CAPTURE(bisectionPerCall, full_range, Spread::FullRange);
BENCHMARK_CAPTURE(toms748PerCall, full_range, Spread::FullRange);
BENCHMARK_CAPTURE(calCvPerCall, conversions, Spread::Conversions);
BENCHMARK_CAPTURE(bisectionPerCall, conversions, Spread::Conversions);
BENCHMARK_CAPTURE(toms748PerCall, conversions, Spread::Conversions);
BENCHMARK_CAPTURE(calCvPerCall, near_shares, Spread::NearShares);
BENCHMARK_CAPTURE(bisectionPerCall, near_shares, Spread::NearShares);
BENCHMARK_CAPTURE(toms748PerCall, near_shares, Spread::NearShares);

// Prints the usual table, then for each set the time per call of the three and the ratios of
// the baselines' to CalCv's; with repetitions, from the medians.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.error_occurred || !(median || run.run_type == Run::RT_Iteration))
                continue;
            // BENCHMARK_CAPTURE names them "<solver>PerCall/<set>".
            const std::string& name = run.run_name.function_name;
            const std::size_t slash = name.find('/');
            const std::string solver = name.substr(0, slash);
            Timing& timing = timings_[name.substr(slash + 1)];
            double& time = solver == "calCvPerCall"       ? timing.calCv
                           : solver == "bisectionPerCall" ? timing.bisection
                                                          : timing.toms748;
            time = run.GetAdjustedRealTime();
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        for (const auto& [set, timing] : timings_) {
            if (!(timing.calCv > 0 && timing.bisection > 0 && timing.toms748 > 0))
                continue;
            std::printf(
                "%s: CalCv %.1f ns, bisection %.1f ns, TOMS 748 %.1f ns per call: %.1f "
                "times faster than the bisection, %.1f times faster than TOMS 748\n",
                set.c_str(), timing.calCv, timing.bisection, timing.toms748, timing.bisection / timing.calCv,
                timing.toms748 / timing.calCv);
        }
    }

private:
    struct Timing {
        double calCv = 0;
        double bisection = 0;
        double toms748 = 0;
    };
    std::map<std::string, Timing> timings_;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The ratios mean something only if all three solve the same equation.
    for (Spread spread : {Spread::FullRange, Spread::Conversions, Spread::NearShares}) {
        double bisectionWorst = 0;
        double toms748Worst = 0;
        for (const Reaction& re : randomReactions(spread)) {
            const double x = calCv(re);
            const double scale = std::max(x, DBL_MIN);
            bisectionWorst = std::max(bisectionWorst, std::fabs(bisection(re) - x) / scale);
            toms748Worst = std::max(toms748Worst, std::fabs(toms748(re) - x) / scale);
        }
        std::printf(
            "%s: CalCv agrees with the bisection to %.1e and with TOMS 748 to %.1e "
            "relative\n",
            setName(spread), bisectionWorst, toms748Worst);
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
