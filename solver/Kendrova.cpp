#include "solver/Kendrova.h"

#include "solver/Equilibrium.h"

#include <algorithm>
#include <cmath>
#include <optional>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace {

#if defined(__x86_64__)
__attribute__((target("avx"))) void clearUpperHalves()
{
    _mm256_zeroupper();
}

// A caller that leaves the upper halves of the AVX registers in use (a vector routine that did
// not clear them; a program linked against Qt starts that way here) makes every SSE instruction
// of the solver wait on them, and a call of CalCv then takes several times as long:
// calCvAfterDirtyCaller in bench/solver_bench.cpp measures it. So each entry point clears them,
// which costs a cycle; a processor without AVX has no such halves.
const bool HasUpperHalves = __builtin_cpu_supports("avx");

void startClean()
{
    if (HasUpperHalves)
        clearUpperHalves();
}
#else
void startClean() {}
#endif

}  // namespace

// eps is the relative tolerance the caller asks for: on x, and on 1 - x above one half. The
// iteration always runs to double precision, so eps matters only when it is coarser than that,
// above the double epsilon: the program's 1e-30 changes nothing, while a coarser eps lets the
// last step come earlier, the error left being about the fourth power of that step. A negative
// or NaN eps counts as 0.
//
// When all product coefficients are 0 nothing is formed, and the quotient starts at a positive
// value Q(0) instead of 0: for Kp <= Q(0) the result is 0 (no conversion), above it the root as
// usual. If moreover nothing at all is left at the end, Q is one constant, and the result is 0 or
// 1 as Kp lies below or above it (if Kp equals it, every x is an equilibrium).
//
// Arguments that describe no reaction (NaN, negative amounts, P not positive and finite, no
// reactant row with a > 0) give 0.
double CalCv(double Kp, double P, int32_t nR, int32_t nP, double a1, double a2, double a3, double a4, double r1,
             double r2, double r3, double r4, double b1, double b2, double b3, double b4, double eps)
{
    startClean();
    if (std::isnan(Kp) || Kp <= 0)
        return 0;
    const std::optional<kendrova::ReactionInput> in =
        kendrova::gatherReaction(std::log(Kp), P, nR, nP, {a1, a2, a3, a4}, {r1, r2, r3, r4}, {b1, b2, b3, b4});
    if (!in)
        return 0;
    const double x = kendrova::equilibriumConversion(*in, eps);
    // Also the last guard against a NaN: a comparison with it is false.
    return x > 0 ? std::min(x, 1.0) : 0.0;
}

double Interp(float x1, double y1, float x2, double y2, float x)
{
    startClean();
    // Two points at one abscissa define no line; their mean is the value closest to both.
    if (x1 == x2)
        return y1 + (y2 - y1) / 2;
    const double at = (static_cast<double>(x) - x1) / (static_cast<double>(x2) - x1);
    // std::lerp gives y1 and y2 exactly at the two points and extrapolates beyond them.
    return std::lerp(y1, y2, at);
}
