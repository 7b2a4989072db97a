// The mixture at equilibrium as the solver's state gives it: the conversion CalCv gives, and every
// amount exact down to what is left of a reactant that nearly runs out, also below the range of a
// double, where only its log can hold it.

#include "RandomReactions.h"
#include "ReferenceConversion.h"
#include "solver/Equilibrium.h"

#include <quadmath.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using kendrova::Amount;
using kendrova::EquilibriumState;

constexpr double kInf = std::numeric_limits<double>::infinity();

std::optional<kendrova::ReactionInput> inputOf(const Reaction& re)
{
    return kendrova::gatherReaction(re.lnK(), re.P, re.nR, re.nP, re.a, re.r, re.b);
}

// The reference's amounts in quad, rows as written (the reference's contract: every reactant fed
// at least at its share, so that xmax = 1): r - a x from 1 - x, b x, and their sum.
struct ReferenceAmounts {
    std::vector<Quad> reactants;  // rows with a > 0
    std::vector<Quad> products;   // rows with b > 0
    Quad total = 0;
};

ReferenceAmounts referenceAmounts(const Reaction& re)
{
    const Conversion exact = referenceConversion(re);
    ReferenceAmounts out;
    for (int i = 0; i < re.nR; ++i) {
        const Quad amount = (Quad(re.r[i]) - re.a[i]) + Quad(re.a[i]) * exact.rest;
        out.total += re.a[i] > 0 ? amount : Quad(re.r[i]);
        if (re.a[i] > 0)
            out.reactants.push_back(amount);
    }
    for (int j = 0; j < re.nP; ++j) {
        out.total += Quad(re.b[j]) * exact.x;
        if (re.b[j] > 0)
            out.products.push_back(Quad(re.b[j]) * exact.x);
    }
    return out;
}

// The solver's accuracy bound on x and 1 - x, B = 16 eps (1 + |ln Kp| + |dnu ln P|): an amount
// is a line in them, so it carries the same relative error. Where it is below the normal range,
// its log carries it as an absolute error.
double boundOf(const Reaction& re)
{
    return 16 * DBL_EPSILON * (1 + std::fabs(re.lnK()) + std::fabs(re.deltaNu() * std::log(re.P)));
}

void expectAmount(const Amount& got, Quad exact, double bound, const std::string& what)
{
    if (exact == 0) {
        EXPECT_EQ(got.value, 0) << what;
        EXPECT_EQ(got.ln, -kInf) << what;
        return;
    }
    const Quad lnExact = logq(exact);
    EXPECT_LE(std::fabs(got.ln - double(lnExact)), bound + 2 * DBL_EPSILON * std::fabs(double(lnExact)))
        << what << ": ln " << got.ln << ", exact " << double(lnExact);
    if (exact >= Quad(DBL_MIN)) {
        EXPECT_LE(double(fabsq((got.value - exact) / exact)), bound)
            << what << ": " << got.value << ", exact " << double(exact);
    } else {
        EXPECT_LT(got.value, DBL_MIN) << what;
    }
}

void expectMatchesReference(const Reaction& re, const std::string& name)
{
    const std::optional<kendrova::ReactionInput> in = inputOf(re);
    ASSERT_TRUE(in) << name;
    const EquilibriumState state = kendrova::equilibriumState(*in, re.eps);
    ASSERT_TRUE(state.found) << name << ": " << re.text();
    if (std::isnan(re.lnKp)) {
        EXPECT_EQ(state.x, re.calCv()) << name << ": the state's conversion is CalCv's, bit for bit";
    }
    const ReferenceAmounts exact = referenceAmounts(re);
    const double bound = boundOf(re);
    for (size_t i = 0; i < exact.reactants.size(); ++i)
        expectAmount(state.reactants[i], exact.reactants[i], bound, name + " reactant " + std::to_string(i));
    for (size_t j = 0; j < exact.products.size(); ++j)
        expectAmount(state.products[j], exact.products[j], bound, name + " product " + std::to_string(j));
    expectAmount(state.total, exact.total, bound, name + " total");
}

struct Case {
    const char* name;
    Reaction reaction;
};

void PrintTo(const Case& row, std::ostream* out)
{
    *out << row.name;
}

class StateMatchesTheReference : public testing::TestWithParam<Case> {};

TEST_P(StateMatchesTheReference, InEveryAmount)
{
    expectMatchesReference(GetParam().reaction, GetParam().name);
}

Reaction withLnKp(Reaction re, double lnKp)
{
    re.lnKp = lnKp;
    return re;
}

constexpr Reaction kIsomerisation{.a = {1}, .r = {1}, .b = {1}};
constexpr Reaction kDissociation{.P = 1, .a = {1}, .r = {1}, .b = {2}};
// 2 CO + O2 = 2 CO2 per mole of O2, fed 2 : 1: both reactants run out together.
constexpr Reaction kCombustion{.nR = 2, .a = {1, 2}, .r = {1, 2}, .b = {2}};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Solver, StateMatchesTheReference,
    testing::Values(
        Case{"CombustionTraceLeft", withLnKp(kCombustion, 150)},
        Case{"CombustionLeftBelowSmallestDouble", withLnKp(kCombustion, 1700)},
        Case{"IsomerisationLeftBelowSmallestDouble", withLnKp(kIsomerisation, 3000)},
        Case{"IsomerisationFormedBelowSmallestDouble", withLnKp(kIsomerisation, -3000)},
        Case{"DissociationFormedBelowSmallestDouble", withLnKp(kDissociation, -2500)},
        Case{"DissociationFormedJustNormal", withLnKp(kDissociation, -1400)},
        // The second reactant is fed an ulp above its share: the end series does not reach the
        // root, which lies past where x tells 1 - x from 0.
        Case{"LeftPastTheSearchedRange",
             {.Kp = 1e33, .nR = 2, .a = {1, 1}, .r = {1, 1 + DBL_EPSILON}, .b = {1}}},
        // Further out the end series reaches the root again.
        Case{"LeftFarPastTheSearchedRange",
             {.Kp = 1e45, .nR = 2, .a = {1, 1}, .r = {1, 1 + DBL_EPSILON}, .b = {1}}},
        Case{"InertDilutes",
             {.Kp = 2e-3, .P = 10, .nR = 3, .nP = 1, .a = {1, 0, 1.5}, .r = {1, 4, 1.5}, .b = {2.5}}},
        Case{"FourAndFour",
             {.Kp = 3e4, .P = 20, .nR = 4, .nP = 4, .a = {1, 0.5, 2, 0.25}, .r = {1, 0.5, 2.5, 9},
              .b = {0.5, 1, 1.5, 0.125}}},
        Case{"ProductsAllZero",
             {.Kp = 40, .P = 2, .nR = 3, .nP = 2, .a = {1, 0, 0.5}, .r = {1, 2, 3}, .b = {0, 0}}}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });
// clang-format on

TEST(EquilibriumState, RandomReactionsMatchCalCvAndTheReference)
{
    RandomReactions random(20270104);
    for (int k = 0; k < 3000; ++k) {
        Reaction re = random.next();
        re.Kp = random.logUniform(1e-300, 1e300);
        expectMatchesReference(re, "random " + std::to_string(k));
        if (testing::Test::HasFailure())
            break;
    }
}

TEST(EquilibriumState, ExactZerosAreExact)
{
    // A reactant not fed: nothing can form, and the products are 0, not a tiny amount.
    Reaction unfed{.Kp = 1e10, .nR = 2, .a = {1, 1}, .r = {1, 0}, .b = {1}};
    const EquilibriumState none = kendrova::equilibriumState(*inputOf(unfed), 1e-30);
    ASSERT_TRUE(none.found);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.products[0].value, 0);
    EXPECT_EQ(none.products[0].ln, -kInf);
    EXPECT_EQ(none.reactants[0].value, 1);

    // An infinite Kp: the first to run out is gone entirely.
    const EquilibriumState all = kendrova::equilibriumState(*inputOf(withLnKp(kCombustion, kInf)), 1e-30);
    ASSERT_TRUE(all.found);
    EXPECT_EQ(all.x, 1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(all.reactants[i].value, 0) << i;
        EXPECT_EQ(all.reactants[i].ln, -kInf) << i;
    }
    EXPECT_EQ(all.products[0].value, 2);
}

TEST(EquilibriumState, LnKpBeyondTheRangeOfKpStillGivesItsConversion)
{
    // ln Kp of 2000 is e^2000, far beyond a double: everything converts, and what is left follows
    // from the log, where CalCv with an infinite Kp could only say that all of it went.
    const EquilibriumState state = kendrova::equilibriumState(*inputOf(withLnKp(kIsomerisation, 2000)), 1e-30);
    ASSERT_TRUE(state.found);
    EXPECT_EQ(state.x, 1);
    EXPECT_DOUBLE_EQ(state.reactants[0].ln, -2000);
    EXPECT_EQ(state.reactants[0].value, 0) << "e^-2000 is no double";
}

}  // namespace
