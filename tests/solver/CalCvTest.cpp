#include "RandomReactions.h"
#include "ReferenceConversion.h"
#include "solver/Kendrova.h"

#include <quadmath.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The accuracy promised: with B = 16 eps (1 + |ln Kp| + |dnu ln P|), the relative error of x is at
// most B where x <= 1/2, and that of 1 - x at most B plus the rounding of x itself (eps/2) above.
// Below the normal range no double holds x to a relative B; there the spacing of subnormals is
// allowed on top.
struct Deviation {
    double error;  // |x - exact| at or below one half, |(1 - x) - (1 - exact)| above
    double base;   // the exact x, or the exact 1 - x
    double B;
    double allowed;
};

Deviation deviation(const Reaction& re, double x, const Conversion& exact)
{
    const double B = 16 * DBL_EPSILON * (1 + std::fabs(std::log(re.Kp)) + std::fabs(re.deltaNu() * std::log(re.P)));
    if (exact.x <= Quad(1) / 2) {
        const double base = toDouble(exact.x);
        const double floor = base < DBL_MIN ? DBL_TRUE_MIN : 0;
        return {toDouble(fabsq(x - exact.x)), base, B, B * base + floor};
    }
    const double base = toDouble(exact.rest);
    return {toDouble(fabsq((1 - Quad(x)) - exact.rest)), base, B, B * base + DBL_EPSILON / 2};
}

// Test names from the rows' own names.
struct RowName {
    template <class Row>
    std::string operator()(const testing::TestParamInfo<Row>& row) const
    {
        return row.param.name;
    }
};

void expectAccurate(const Reaction& re, const Conversion& exact)
{
    const double x = re.calCv();
    const Deviation d = deviation(re, x, exact);
    EXPECT_LE(d.error, d.allowed) << re.text() << " gives " << x << ", exact " << toDouble(exact.x) << " (1 - x exact "
                                  << d.base << ")";
}

// ---------------------------------------------------------------------------------------------
// Closed forms. Each also checks the reference, which the random table below relies on.

struct ClosedForm {
    const char* name;
    Reaction reaction;
    Quad (*exact)(const Reaction&);
};

void PrintTo(const ClosedForm& row, std::ostream* out)
{
    *out << row.name;
}

class ClosedForms : public testing::TestWithParam<ClosedForm> {};

TEST_P(ClosedForms, CalCvAndReferenceMatchTheFormula)
{
    const ClosedForm& row = GetParam();
    const Quad x = row.exact(row.reaction);
    const Conversion exact{x, 1 - x};
    expectAccurate(row.reaction, exact);

    const Conversion reference = referenceConversion(row.reaction);
    EXPECT_LE(toDouble(fabsq(reference.x - x)), 1e-28 * toDouble(std::min(x, 1 - x))) << "the reference itself is off";
}

// CO2 + CH4 = 2 CO + 2 H2 from 1:1: amounts 1 - x, 1 - x, 2x, 2x, total 2 + 2x, so
// Q = (2x)^4 / (1 - x)^2 (P / (2 + 2x))^2 = (2 x^2 P / (1 - x^2))^2; at P = 1, Kp = 1: 3 x^2 = 1.
Quad dryReforming(const Reaction&)
{
    return 1 / sqrtq(3);
}

// A = B: Q = x / (1 - x).
Quad isomerisation(const Reaction& re)
{
    const Quad K = re.Kp;
    return K / (1 + K);
}

// N2O4 = 2 NO2: Q = 4 x^2 P / ((1 - x)(1 + x)).
Quad dissociation(const Reaction& re)
{
    const Quad K = re.Kp;
    return sqrtq(K / (K + 4 * Quad(re.P)));
}

// The same with r3 moles of inert: 4 P x^2 = K (1 - x)(1 + r3 + x).
Quad dissociationWithInert(const Reaction& re)
{
    const Quad K = re.Kp;
    const Quad A = 4 * Quad(re.P) + K;
    const Quad B = K * Quad(re.r[2]);
    const Quad C = -K * (1 + Quad(re.r[2]));
    return (-B + sqrtq(B * B - 4 * A * C)) / (2 * A);
}

// 2 NO2 = N2O4 per mole of NO2 (b = 1/2): squaring Q = Kp gives x = 1 - 1 / (2 sqrt(Kp^2 P + 1/4)).
Quad dimerisation(const Reaction& re)
{
    const Quad K = Quad(re.Kp) * Quad(re.Kp) * Quad(re.P);
    return 1 - 1 / (2 * sqrtq(K + Quad(1) / 4));
}

// A + B = C with B fed at twice its share: K = Kp P, x^2 - 3 x + 2 K / (K + 1) = 0.
Quad additionWithExcess(const Reaction& re)
{
    const Quad K = Quad(re.Kp) * Quad(re.P);
    return (3 - sqrtq(9 - 8 * K / (K + 1))) / 2;
}

// A = nothing, with one mole of inert: Q = (2 - x) / (P (1 - x)), so x = (Kp P - 2) / (Kp P - 1).
Quad vanishingIntoInert(const Reaction& re)
{
    const Quad K = Quad(re.Kp) * Quad(re.P);
    return (K - 2) / (K - 1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Solver, ClosedForms,
    testing::Values(
        ClosedForm{"DryReformingOneToSqrtThree",
                   {.Kp = 1, .P = 1, .nR = 2, .nP = 2, .a = {1, 1}, .r = {1, 1}, .b = {2, 2}},
                   dryReforming},
        ClosedForm{"IsomerisationThreeQuarters", {.Kp = 3, .a = {1}, .r = {1}, .b = {1}},
                   isomerisation},
        ClosedForm{"IsomerisationKpTiny", {.Kp = 1e-200, .a = {1}, .r = {1}, .b = {1}},
                   isomerisation},
        ClosedForm{"IsomerisationKpHuge", {.Kp = 1e12, .a = {1}, .r = {1}, .b = {1}},
                   isomerisation},
        ClosedForm{"DissociationOneOverSqrtTwo", {.Kp = 4, .P = 1, .a = {1}, .r = {1}, .b = {2}},
                   dissociation},
        ClosedForm{"DissociationHighPressure", {.Kp = 0.3, .P = 1e6, .a = {1}, .r = {1}, .b = {2}},
                   dissociation},
        ClosedForm{"DissociationLowPressure", {.Kp = 0.3, .P = 1e-6, .a = {1}, .r = {1}, .b = {2}},
                   dissociation},
        ClosedForm{"DissociationWithInert",
                   {.Kp = 4, .P = 1, .nR = 3, .a = {1, 0, 0}, .r = {1, 0, 1}, .b = {2}},
                   dissociationWithInert},
        ClosedForm{"DimerisationTwoThirds", {.Kp = 1, .P = 2, .a = {1}, .r = {1}, .b = {0.5}},
                   dimerisation},
        ClosedForm{"DimerisationNearlyComplete",
                   {.Kp = 1e5, .P = 7, .a = {1}, .r = {1}, .b = {0.5}}, dimerisation},
        ClosedForm{"AdditionWithExcessHalf",
                   {.Kp = 5.0 / 3, .P = 1, .nR = 2, .a = {1, 1}, .r = {1, 2}, .b = {1}},
                   additionWithExcess},
        ClosedForm{"VanishingIntoInertHalf",
                   {.Kp = 3, .P = 1, .nR = 2, .nP = 1, .a = {1, 0}, .r = {1, 1}, .b = {0}},
                   vanishingIntoInert}),
    RowName());
// clang-format on

// ---------------------------------------------------------------------------------------------
// The corners the library must handle, against the reference.

struct Corner {
    const char* name;
    Reaction reaction;
};

void PrintTo(const Corner& row, std::ostream* out)
{
    *out << row.name;
}

class Corners : public testing::TestWithParam<Corner> {};

TEST_P(Corners, MatchTheReference)
{
    const Reaction& re = GetParam().reaction;
    expectAccurate(re, referenceConversion(re));
}

constexpr Reaction kReforming{.Kp = 1, .P = 1, .nR = 2, .nP = 2, .a = {1, 1}, .r = {1, 1}, .b = {2, 2}};

Reaction reforming(double Kp, double P)
{
    Reaction re = kReforming;
    re.Kp = Kp;
    re.P = P;
    return re;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Solver, Corners,
    testing::Values(
        Corner{"KpSmallest", reforming(1e-300, 1)},
        Corner{"KpLargest", reforming(1e300, 1)},
        Corner{"KpSubnormal", {.Kp = 1e-310, .a = {1}, .r = {1}, .b = {1}}},
        Corner{"ResultSubnormal", {.Kp = 1e-300, .P = 1e-6, .a = {1}, .r = {1}, .b = {0.75}}},
        Corner{"ResultUnderflows", {.Kp = 1e-300, .a = {1}, .r = {1}, .b = {0.25}}},
        Corner{"OneMinusXBelowRounding", reforming(1e40, 1)},
        Corner{"PressureLowest", reforming(1e-3, 1e-6)},
        Corner{"PressureHighest", reforming(1e3, 1e6)},
        Corner{"PressureHighestKpSmallest", reforming(1e-300, 1e6)},
        Corner{"PressureLowestKpLargest", reforming(1e300, 1e-6)},
        Corner{"FractionalCoefficients",
               {.Kp = 0.02, .P = 3, .nR = 2, .nP = 2, .a = {1, 0.5}, .r = {1, 0.75},
                .b = {1.5, 0.25}}},
        Corner{"InertDilutes",
               {.Kp = 2e-3, .P = 10, .nR = 3, .nP = 1, .a = {1, 0, 1.5}, .r = {1, 4, 1.5},
                .b = {2.5}}},
        Corner{"ReactantBarelyAboveItsShare",
               {.Kp = 1e9, .P = 1, .nR = 2, .nP = 1, .a = {1, 1}, .r = {1, 1 + 1e-12}, .b = {1}}},
        Corner{"ProductsFewerThanReactants",
               {.Kp = 50, .P = 0.5, .nR = 2, .nP = 1, .a = {1, 3}, .r = {1, 3}, .b = {2}}},
        Corner{"ProductsAsManyAsReactants",
               {.Kp = 0.7, .P = 1e5, .nR = 2, .nP = 2, .a = {1, 1}, .r = {1, 1.2}, .b = {1, 1}}},
        Corner{"ProductsMoreThanReactants",
               {.Kp = 1e-20, .P = 1e-4, .nR = 1, .nP = 3, .a = {1}, .r = {1}, .b = {1, 2, 0.5}}},
        Corner{"FourAndFour",
               {.Kp = 3e4, .P = 20, .nR = 4, .nP = 4, .a = {1, 0.5, 2, 0.25}, .r = {1, 0.5, 2.5, 9},
                .b = {0.5, 1, 1.5, 0.125}}},
        Corner{"NearlyAllConverted",
               {.Kp = 1e25, .P = 1, .nR = 2, .nP = 1, .a = {1, 2}, .r = {1, 2}, .b = {1}}},
        Corner{"ProductsAllZero",
               {.Kp = 40, .P = 2, .nR = 3, .nP = 2, .a = {1, 0, 0.5}, .r = {1, 2, 3},
                .b = {0, 0}}}),
    RowName());
// clang-format on

// ---------------------------------------------------------------------------------------------
// Values fixed by the arguments alone.

struct Fixed {
    const char* name;
    Reaction reaction;
    double expected;
};

void PrintTo(const Fixed& row, std::ostream* out)
{
    *out << row.name;
}

class FixedResults : public testing::TestWithParam<Fixed> {};

TEST_P(FixedResults, AreExact)
{
    const Fixed& row = GetParam();
    EXPECT_EQ(row.reaction.calCv(), row.expected) << row.reaction.text();
}

Reaction withKp(Reaction re, double Kp)
{
    re.Kp = Kp;
    return re;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Solver, FixedResults,
    testing::Values(
        Fixed{"KpZeroConvertsNothing", withKp(kReforming, 0), 0},
        Fixed{"KpInfiniteConvertsAll", withKp(kReforming, kInf), 1},
        Fixed{"KpNaNGivesZero", withKp(kReforming, kNaN), 0},
        Fixed{"KpNegativeGivesZero", withKp(kReforming, -1), 0},
        Fixed{"KpBeyondLargestConvertsAll", withKp(kReforming, DBL_MAX), 1},
        Fixed{"KpBelowSmallestConvertsNothing",
              {.Kp = DBL_TRUE_MIN, .a = {1}, .r = {1}, .b = {0.5}}, 0},
        Fixed{"PressureZeroGivesZero", {.Kp = 1, .P = 0, .a = {1}, .r = {1}, .b = {2}}, 0},
        Fixed{"PressureNaNGivesZero", {.Kp = 1, .P = kNaN, .a = {1}, .r = {1}, .b = {2}}, 0},
        Fixed{"NegativeCoefficientGivesZero",
              {.Kp = 1, .nP = 2, .a = {1}, .r = {1}, .b = {2, -1}}, 0},
        Fixed{"NoReactantRowsGivesZero", {.Kp = 1, .nR = 0, .a = {1}, .r = {1}, .b = {1}}, 0},
        // Nothing formed: with one mole of inert Q starts at 2 / P = 2, so Kp = 1 is never met.
        Fixed{"ProductsZeroKpBelowStart",
              {.Kp = 1, .nR = 2, .a = {1, 0}, .r = {1, 1}, .b = {0}}, 0},
        // Nothing formed and nothing left: Q = 1 / P whatever x is.
        Fixed{"ProductsZeroQuotientConstantBelow",
              {.Kp = 0.4, .P = 2, .a = {1}, .r = {1}, .b = {0}}, 0},
        Fixed{"ProductsZeroQuotientConstantAbove",
              {.Kp = 0.6, .P = 2, .a = {1}, .r = {1}, .b = {0}}, 1},
        // Outside the contract, B fed at half its share: it runs out at x = 1/2.
        Fixed{"ReactantBelowShareCapsConversion",
              {.Kp = 1e300, .nR = 2, .a = {1, 1}, .r = {1, 0.5}, .b = {1}}, 0.5}),
    RowName());
// clang-format on

// ---------------------------------------------------------------------------------------------
// Arguments that must not change the result.

TEST(CalCv, IgnoresRowsBeyondTheCounts)
{
    // The run passes 0 there, but a stale value must not leak into the reaction.
    Reaction clean{.Kp = 0.3, .P = 2, .nR = 2, .nP = 2, .a = {1, 0.5}, .r = {1, 2}, .b = {1, 1}};
    Reaction dirty = clean;
    dirty.a[2] = dirty.a[3] = kNaN;
    dirty.r[2] = dirty.r[3] = 5;
    dirty.b[2] = dirty.b[3] = 7;
    EXPECT_EQ(dirty.calCv(), clean.calCv());
}

TEST(CalCv, EpsFinerThanDoublesChangesNothing)
{
    for (const Reaction& base : {reforming(0.2, 3), reforming(1e-80, 1), reforming(1e20, 1e-3)}) {
        Reaction re = base;
        re.eps = 0;
        const double atZero = re.calCv();
        for (double eps : {1e-30, 1e-18, DBL_EPSILON, -1.0, kNaN}) {
            re.eps = eps;
            EXPECT_EQ(re.calCv(), atZero) << re.text();
        }
    }
}

TEST(CalCv, CoarseEpsIsStillMet)
{
    for (double Kp : {1e-9, 0.05, 1.0, 30.0, 1e9}) {
        const Reaction re{.Kp = Kp, .P = 0.2, .nR = 2, .nP = 2, .a = {1, 2}, .r = {1, 2.5}, .b = {1, 0.5}, .eps = 1e-4};
        const Conversion exact = referenceConversion(re);
        const Deviation d = deviation(re, re.calCv(), exact);
        EXPECT_LE(d.error, re.eps * d.base) << re.text();
    }
}

// ---------------------------------------------------------------------------------------------
// Random reactions over the whole range, against the reference.

// Kp log-uniform over the whole range or over 1e-30 .. 1e30, or chosen for a logit of x uniform
// over [-30, 30] or over [-8, 8], where the iteration rather than the end series gives the root.
enum class KpSpread { WholeRange, Moderate, ChosenConversion, MidRange };

std::vector<Reaction> randomReactions(KpSpread spread, bool formsProducts, int count, unsigned seed)
{
    RandomReactions random(seed);
    std::vector<Reaction> reactions(count);
    for (Reaction& re : reactions) {
        re = random.next(formsProducts);
        switch (spread) {
        case KpSpread::WholeRange: re.Kp = random.logUniform(1e-300, 1e300); break;
        case KpSpread::Moderate: re.Kp = random.logUniform(1e-30, 1e30); break;
        case KpSpread::ChosenConversion:
        case KpSpread::MidRange: {
            const double reach = spread == KpSpread::MidRange ? 8 : 30;
            const Quad t = reach * (2 * random.unit() - 1);
            re.Kp = toDouble(expq(lnQuotient(re, 1 / (1 + expq(-t)))));
            break;
        }
        }
    }
    return reactions;
}

TEST(CalCv, RandomReactionsMeetTheAccuracyBound)
{
    // The worst seen, for the closing line: relative errors of x (x <= 1/2, normal range) and of
    // 1 - x beyond the rounding of x (x > 1/2), each also as a share of B; absolute error of x.
    double lowRelative = 0;
    double lowShare = 0;
    double highRelative = 0;
    double highShare = 0;
    double absolute = 0;
    unsigned seed = 1;
    for (KpSpread spread : {KpSpread::WholeRange, KpSpread::Moderate, KpSpread::ChosenConversion, KpSpread::MidRange}) {
        for (const Reaction& re : randomReactions(spread, true, 600, seed++)) {
            const Conversion exact = referenceConversion(re);
            const double x = re.calCv();
            const Deviation d = deviation(re, x, exact);
            ASSERT_LE(d.error, d.allowed)
                << re.text() << " gives " << x << ", exact " << toDouble(exact.x) << " (1 - x exact " << d.base << ")";
            absolute = std::max(absolute, toDouble(fabsq(x - exact.x)));
            if (exact.x > Quad(1) / 2) {
                const double relative = std::max(0.0, d.error - DBL_EPSILON / 2) / d.base;
                highRelative = std::max(highRelative, relative);
                highShare = std::max(highShare, relative / d.B);
            } else if (d.base >= DBL_MIN) {
                lowRelative = std::max(lowRelative, d.error / d.base);
                lowShare = std::max(lowShare, d.error / d.base / d.B);
            }
        }
    }
    std::printf(
        "worst relative error of x <= 1/2: %.3g (%.2f B); of 1 - x beyond the rounding "
        "of x > 1/2: %.3g (%.2f B); worst absolute error of x: %.3g\n",
        lowRelative, lowShare, highRelative, highShare, absolute);
}

TEST(CalCv, NothingFormedSolvesTheEquationToWithinB)
{
    // With all product coefficients 0, ln Q flattens out towards x = 0 and may hardly vary at
    // all: x is then ill-conditioned, and the error of x says little. What must hold is that x is
    // the root for a Kp within B of the given one in ln: by monotony, ln Q at the points half
    // way to the neighbouring doubles brackets ln Kp, widened by B. At 0 and 1 the bracket is
    // open on the outer side: there the root may lie beyond, or not exist.
    unsigned seed = 11;
    for (KpSpread spread : {KpSpread::Moderate, KpSpread::ChosenConversion}) {
        for (const Reaction& re : randomReactions(spread, false, 200, seed++)) {
            const double x = re.calCv();
            const double B = deviation(re, x, {Quad(x), 1 - Quad(x)}).B;
            auto miss = [&](Quad at) { return toDouble(lnQuotient(re, at) - logq(re.Kp)); };
            if (x > 0) {
                EXPECT_LE(miss((x + Quad(std::nextafter(x, 0.0))) / 2), B) << re.text() << " gives " << x;
            }
            if (x < 1) {
                EXPECT_GE(miss((x + Quad(std::nextafter(x, 1.0))) / 2), -B) << re.text() << " gives " << x;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Reactants fed a hair above their shares run out almost together, all near x = 1. ln Q then
// bends where 1 - x passes the hairs: below, it climbs with the coefficients of every reactant,
// above with row 1's alone. With Kp large or P extreme the root lies near that bend, where a step
// from one side tends to overshoot far to the other.

struct NearShares {
    const char* name;
    Reaction shape;                // counts and coefficients; r, P and Kp come from the draws
    std::array<double, 4> spread;  // each reactant's hair, in units of the drawn one
    unsigned seed;
};

void PrintTo(const NearShares& row, std::ostream* out)
{
    *out << row.name;
}

// Row 1 exactly at its share (it sets xmax = 1), the others `hair` times their spread above
// theirs; Kp is the caller's.
Reaction withHair(const NearShares& row, double hair, double P)
{
    Reaction re = row.shape;
    for (int i = 0; i < re.nR; ++i)
        re.r[i] = re.a[i] * (1 + hair * row.spread[i]);
    re.P = P;
    return re;
}

// Whether the root lies within `allowed` of x, by the sign of the reference's ln Q - ln Kp at both
// ends of that interval: for Q growing with x the same test as the distance to the reference's
// root, at two evaluations of the equation instead of the bisection's hundred and more.
bool rootWithin(const Reaction& re, double x, Quad allowed)
{
    const Quad lnKp = logq(re.Kp);
    const Quad below = x - allowed;
    const Quad above = x + allowed;
    // Q is 0 at x = 0 and infinite at x = 1, where row 1 runs out.
    return (below <= 0 || lnQuotient(re, below) <= lnKp) && (above >= 1 || lnQuotient(re, above) >= lnKp);
}

class ReactantsRunningOutTogether : public testing::TestWithParam<NearShares> {};

TEST_P(ReactantsRunningOutTogether, MeetTheAccuracyBound)
{
    // Hairs log-uniform over 1e-10 .. 1e-4 and P over 1e-6 .. 1e12 atm. The root's logit is drawn
    // from 8 below to 3 above ln(1 / hair), across the bend, and Kp is the one that puts it there;
    // draws with Kp outside 1e5 .. 1e40 are drawn again. The bend is narrow and a step goes wrong
    // only from some places near it, so the draws are many.
    const NearShares& row = GetParam();
    RandomReactions random(row.seed);
    for (int k = 0; k < 10000; ++k) {
        Reaction re;
        Conversion chosen;
        do {
            const double hair = random.logUniform(1e-10, 1e-4);
            re = withHair(row, hair, random.logUniform(1e-6, 1e12));
            const Quad t = std::log(1 / hair) - 8 + 11 * random.unit();
            chosen = {1 / (1 + expq(-t)), 1 / (1 + expq(t))};
            re.Kp = toDouble(expq(lnQuotient(re, chosen.x)));
        } while (!(re.Kp >= 1e5 && re.Kp <= 1e40));
        // The bound is taken about the chosen root; the root for Kp as rounded lies far closer to
        // it than that.
        const double x = re.calCv();
        if (!rootWithin(re, x, deviation(re, x, chosen).allowed)) {
            const Conversion exact = referenceConversion(re);
            ADD_FAILURE() << re.text() << " gives " << x << ", exact " << toDouble(exact.x) << " (1 - x exact "
                          << toDouble(exact.rest) << ")";
        }
    }
}

TEST_P(ReactantsRunningOutTogether, NeverFallAsKpRises)
{
    // Hairs and P drawn as above, Kp from 1e5 to 1e40 in steps of 1 %: the root moves by far more
    // than any rounding of x.
    const NearShares& row = GetParam();
    RandomReactions random(row.seed + 100);
    for (int k = 0; k < 40; ++k) {
        const double hair = random.logUniform(1e-10, 1e-4);
        Reaction re = withHair(row, hair, random.logUniform(1e-6, 1e12));
        double before = 0;
        for (re.Kp = 1e5; re.Kp <= 1e40; re.Kp *= 1.01) {
            const double x = re.calCv();
            if (x < before) {
                ADD_FAILURE() << re.text() << " gives " << x << ", 1 % less Kp gave " << before;
                break;
            }
            before = x;
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Solver, ReactantsRunningOutTogether,
    testing::Values(
        NearShares{"ThreeToOne", {.nR = 3, .nP = 1, .a = {1, 2, 2}, .b = {1}}, {0, 1, 1}, 21},
        NearShares{"ThreeToOneQuarter",
                   {.nR = 3, .nP = 1, .a = {1, 1.5, 2.0 / 3}, .b = {0.25}}, {0, 1, 0.5}, 22},
        NearShares{"ThreeToTwo",
                   {.nR = 3, .nP = 2, .a = {1, 4.0 / 3, 2}, .b = {0.5, 0.25}}, {0, 1, 2}, 23},
        NearShares{"FourToOne",
                   {.nR = 4, .nP = 1, .a = {1, 1, 4.0 / 3, 3}, .b = {0.25}}, {0, 1, 1, 1}, 24},
        NearShares{"FourToTwo",
                   {.nR = 4, .nP = 2, .a = {1, 4.0 / 3, 2, 3}, .b = {1.5, 0.5}},
                   {0, 0.5, 1, 2}, 25},
        NearShares{"FourToFourMoreMoles",
                   {.nR = 4, .nP = 4, .a = {1, 4.0 / 3, 0.5, 3}, .b = {2, 4.0 / 3, 3, 1.5}},
                   {0, 2, 0.5, 1}, 26}),
    RowName());
// clang-format on

// ---------------------------------------------------------------------------------------------

TEST(CalCv, NeverNaNNorOutsideZeroToOne)
{
    // Whatever a broken caller passes: the run stores the value as it comes.
    std::mt19937_64 random(7);
    const double pool[] = {0, 1, 0.5, 2, 1e-300, 1e300, DBL_MAX, DBL_TRUE_MIN, -1, kInf, -kInf, kNaN};
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(pool)) - 1);
    std::uniform_int_distribution<int> count(-2, 6);
    for (int k = 0; k < 10000; ++k) {
        Reaction re;
        re.Kp = pool[pick(random)];
        re.P = pool[pick(random)];
        re.nR = count(random);
        re.nP = count(random);
        for (int i = 0; i < 4; ++i) {
            re.a[i] = pool[pick(random)];
            re.r[i] = pool[pick(random)];
            re.b[i] = pool[pick(random)];
        }
        re.eps = pool[pick(random)];
        const double x = re.calCv();
        ASSERT_TRUE(x >= 0 && x <= 1) << re.text() << " gives " << x;
    }
}

}  // namespace
