// The whole mixture's equilibrium: every answer certified, exact zeros exact, trace amounts right
// against an independent re-solve in binary128, and the invariances of the physics.
#include "mixture/MixtureEquilibrium.h"

#include "ShippedCompounds.h"

#include <quadmath.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using mixture::Atoms;
using mixture::MixturePlan;
using mixture::MixtureSolution;

using Quad = __float128;

// A feed as compounds and their amounts.
using Feed = std::vector<std::pair<std::string, double>>;

std::array<double, 3> elementsOf(const Feed& feed)
{
    std::array<double, 3> b{};
    for (const auto& [name, amount] : feed)
        for (int e = 0; e < 3; ++e)
            b[size_t(e)] += amount * named(name).atoms[size_t(e)];
    return b;
}

// The candidates: every compound of the data file but those excluded.
struct Candidates {
    std::vector<const Compound*> compounds;
    std::vector<Atoms> atoms;

    explicit Candidates(const std::vector<std::string>& excluded = {})
    {
        for (const Compound& c : shipped()) {
            if (std::find(excluded.begin(), excluded.end(), c.name) == excluded.end()) {
                compounds.push_back(&c);
                atoms.push_back(c.atoms);
            }
        }
    }

    std::vector<double> g(int tabulated, double pressure) const
    {
        const double kelvin = 300 + 100 * tabulated;
        std::vector<double> out;
        for (const Compound* c : compounds)
            out.push_back(c->gibbs[size_t(tabulated)] * kLnKpPerKcalKelvin / kelvin + std::log(pressure));
        return out;
    }

    int index(const std::string& name) const
    {
        for (size_t j = 0; j < compounds.size(); ++j)
            if (compounds[j]->name == name)
                return int(j);
        return -1;
    }
};

// The equilibrium re-solved in binary128 on the element potentials, from the answer's own
// potentials: Newton's steps on sum a n = b and sum n = N, with every amount n = N exp(a.lambda
// - g). The balances are taken over the largest species of the answer (rows of M^-1, M their
// atoms), so that a trace species' balance is a sum of traces; 113 bits then resolve H2 of
// 1e-27 beside water of 2. nullopt where the present species fix fewer directions than there
// are elements (a feed on an edge), which leaves nothing to re-solve.
struct QuadAnswer {
    std::vector<Quad> lnFractions;
    bool converged = false;
};

// x = A^-1 y for a small quad matrix, by Gaussian elimination with pivoting.
std::vector<Quad> solveQuad(std::vector<std::vector<Quad>> a, std::vector<Quad> y)
{
    const size_t n = y.size();
    for (size_t c = 0; c < n; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < n; ++r)
            if (fabsq(a[r][c]) > fabsq(a[pivot][c]))
                pivot = r;
        std::swap(a[c], a[pivot]);
        std::swap(y[c], y[pivot]);
        for (size_t r = c + 1; r < n; ++r) {
            const Quad f = a[r][c] / a[c][c];
            for (size_t k = c; k < n; ++k)
                a[r][k] -= f * a[c][k];
            y[r] -= f * y[c];
        }
    }
    std::vector<Quad> x(n);
    for (size_t r = n; r-- > 0;) {
        Quad v = y[r];
        for (size_t k = r + 1; k < n; ++k)
            v -= a[r][k] * x[k];
        x[r] = v / a[r][r];
    }
    return x;
}

std::optional<QuadAnswer> quadResolve(const MixturePlan& plan, const std::vector<double>& g, const MixtureSolution& s)
{
    const auto& atoms = plan.SpeciesAtoms();
    std::vector<int> balanced;
    for (int e = 0; e < 3; ++e)
        if (plan.Feed()[size_t(e)] > 0 && !(e == mixture::kCarbon && s.Deposits))
            balanced.push_back(e);
    const size_t k = balanced.size();
    std::vector<int> present;
    for (int j = 0; j < plan.SpeciesCount(); ++j)
        if (s.LnFractions[size_t(j)] > -INFINITY)
            present.push_back(j);
    auto atom = [&](int j, size_t i) { return Quad(atoms[size_t(j)][size_t(balanced[i])]); };

    // The k largest independent species, and M^-1 applied to every species and the feed.
    std::vector<int> byAmount = present;
    std::sort(byAmount.begin(), byAmount.end(),
              [&](int a, int b) { return s.LnFractions[size_t(a)] > s.LnFractions[size_t(b)]; });
    std::vector<std::vector<Quad>> reduced;  // rows being eliminated, to test independence
    std::vector<int> components;
    for (const int j : byAmount) {
        std::vector<Quad> v(k);
        for (size_t i = 0; i < k; ++i)
            v[i] = atom(j, i);
        for (const auto& row : reduced) {
            size_t lead = 0;
            while (lead < k && row[lead] == 0)
                ++lead;
            const Quad f = v[lead] / row[lead];
            for (size_t i = 0; i < k; ++i)
                v[i] -= f * row[i];
        }
        if (std::all_of(v.begin(), v.end(), [](Quad q) { return fabsq(q) < Quad(1e-20); }))
            continue;
        reduced.push_back(v);
        components.push_back(j);
        if (components.size() == k)
            break;
    }
    if (components.size() < k)
        return std::nullopt;
    std::vector<std::vector<Quad>> m(k, std::vector<Quad>(k));
    for (size_t i = 0; i < k; ++i)
        for (size_t c = 0; c < k; ++c)
            m[i][c] = atom(components[c], i);
    auto transformed = [&](std::vector<Quad> v) { return solveQuad(m, std::move(v)); };
    std::vector<std::vector<Quad>> t;  // M^-1 a_j per present species
    for (const int j : present) {
        std::vector<Quad> v(k);
        for (size_t i = 0; i < k; ++i)
            v[i] = atom(j, i);
        t.push_back(transformed(v));
    }
    std::vector<Quad> feed(k);
    for (size_t i = 0; i < k; ++i)
        feed[i] = plan.Feed()[size_t(balanced[i])];
    const std::vector<Quad> tb = transformed(feed);

    std::vector<Quad> x(k + 1);
    for (size_t i = 0; i < k; ++i)
        x[i] = s.Potentials[size_t(balanced[i])];
    x[k] = s.LnTotal;
    QuadAnswer answer;
    std::vector<Quad> n(present.size());
    for (int step = 0; step < 60; ++step) {
        for (size_t p = 0; p < present.size(); ++p) {
            Quad e = x[k] - Quad(g[size_t(present[p])]);
            for (size_t i = 0; i < k; ++i)
                e += atom(present[p], i) * x[i];
            n[p] = expq(e);
        }
        std::vector<std::vector<Quad>> jac(k + 1, std::vector<Quad>(k + 1, 0));
        std::vector<Quad> f(k + 1, 0);
        for (size_t r = 0; r < k; ++r)
            f[r] = -tb[r];
        f[k] = -expq(x[k]);
        for (size_t p = 0; p < present.size(); ++p) {
            for (size_t r = 0; r <= k; ++r) {
                const Quad weight = (r < k ? t[p][r] : Quad(1)) * n[p];
                f[r] += weight;
                for (size_t c = 0; c < k; ++c)
                    jac[r][c] += weight * atom(present[p], c);
                jac[r][k] += weight;
            }
        }
        jac[k][k] -= expq(x[k]);
        for (Quad& v : f)
            v = -v;
        // Each row scaled to its largest entry: a trace element's row is 1e-200 of the others,
        // below what the pivoting of unscaled rows can tell from zero.
        for (size_t r = 0; r <= k; ++r) {
            Quad largest = 0;
            for (const Quad v : jac[r])
                largest = std::max(largest, fabsq(v));
            if (largest > 0) {
                for (Quad& v : jac[r])
                    v /= largest;
                f[r] /= largest;
            }
        }
        const std::vector<Quad> d = solveQuad(jac, f);
        Quad size = 0;
        for (size_t i = 0; i <= k; ++i) {
            x[i] += d[i];
            size = std::max(size, fabsq(d[i]));
        }
        if (size < Quad(1e-28)) {
            answer.converged = true;
            break;
        }
    }
    answer.lnFractions.assign(size_t(plan.SpeciesCount()), -INFINITY);
    for (size_t p = 0; p < present.size(); ++p) {
        Quad e = -Quad(g[size_t(present[p])]);
        for (size_t i = 0; i < k; ++i)
            e += atom(present[p], i) * x[i];
        answer.lnFractions[size_t(present[p])] = e;
    }
    return answer;
}

struct FeedCase {
    std::string name;
    Feed feed;
    bool graphite;
    std::vector<double> pressures;
    std::vector<std::string> excluded = {};
};

void PrintTo(const FeedCase& c, std::ostream* out)
{
    *out << c.name;
}

const std::vector<std::string> Hydrocarbons = [] {
    std::vector<std::string> names;
    for (const Compound& c : shipped())
        if (c.atoms[0] > 0 && c.atoms[2] == 0)
            names.push_back(c.name);
    return names;
}();

class MixtureFeedTest : public testing::TestWithParam<FeedCase> {};

// Every point of both grids' tabulated temperatures and of the pressures: an answer, and its
// certificate, measured again here on the numbers returned.
TEST_P(MixtureFeedTest, EveryPointIsCertified)
{
    const FeedCase& c = GetParam();
    const Candidates candidates(c.excluded);
    const MixturePlan plan(candidates.atoms, elementsOf(c.feed), c.graphite);
    for (const double pressure : c.pressures) {
        mixture::WarmStart warm;
        for (int t = 0; t < 8; ++t) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << 300 + 100 * t << " K, " << pressure << " atm");
            const std::vector<double> g = candidates.g(t, pressure);
            const MixtureSolution s = mixture::SolveMixture(plan, g, warm.Valid ? &warm : nullptr);
            ASSERT_TRUE(s.Found) << s.Failure;
            warm = s.End;
            EXPECT_LE(s.Checks.Balance, mixture::kBalanceTolerance);
            EXPECT_LE(s.Checks.Stationarity, mixture::kStationarityTolerance);
            EXPECT_GE(s.Graphite, 0);
            if (c.graphite && !s.Deposits) {
                EXPECT_LE(s.Checks.LnCarbonActivity, 1e-12);
            }
            double sum = 0;
            for (int j = 0; j < plan.SpeciesCount(); ++j) {
                EXPECT_GE(s.Amounts[size_t(j)], 0);
                sum += std::exp(s.LnFractions[size_t(j)]);
            }
            EXPECT_NEAR(sum, 1, 1e-14);
            // Each element balanced against its own feed, not only the feed's total, which could
            // not tell a trace of 1e-200 that had been dropped.
            for (int e = 0; e < 3; ++e) {
                long double held = e == mixture::kCarbon ? s.Graphite : 0;
                for (int j = 0; j < plan.SpeciesCount(); ++j)
                    held += static_cast<long double>(candidates.atoms[size_t(j)][size_t(e)]) * s.Amounts[size_t(j)];
                EXPECT_LE(std::fabs(double(held) - plan.Feed()[size_t(e)]), 1e-13 * plan.Feed()[size_t(e)])
                    << "element " << e;
            }
            // Every species a compound of the feed's elements only.
            const auto feed = plan.Feed();
            for (int j = 0; j < plan.SpeciesCount(); ++j)
                for (int e = 0; e < 3; ++e)
                    if (feed[size_t(e)] == 0 && candidates.atoms[size_t(j)][size_t(e)] > 0) {
                        EXPECT_EQ(s.Amounts[size_t(j)], 0) << candidates.compounds[size_t(j)]->name;
                        EXPECT_EQ(s.LnFractions[size_t(j)], -INFINITY);
                    }
            // The independent re-solve in binary128, where the balances leave anything to solve.
            const std::optional<QuadAnswer> resolved = quadResolve(plan, g, s);
            if (!resolved)
                continue;
            const QuadAnswer& exact = *resolved;
            ASSERT_TRUE(exact.converged);
            for (int j = 0; j < plan.SpeciesCount(); ++j) {
                if (s.LnFractions[size_t(j)] == -INFINITY)
                    continue;
                const double lnExact = double(exact.lnFractions[size_t(j)]);
                if (lnExact < std::log(1e-300))
                    continue;  // written from its log
                EXPECT_NEAR(s.LnFractions[size_t(j)], lnExact, 1e-12)
                    << candidates.compounds[size_t(j)]->name << " y " << std::exp(lnExact);
            }
        }
    }
}

const std::vector<double> Pressures{1e-3, 1, 1000};

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Feeds, MixtureFeedTest,
    testing::Values(
        FeedCase{"dryReforming", {{"CO2", 1}, {"CH4", 1}}, false, Pressures},
        FeedCase{"dryReformingOverGraphite", {{"CO2", 1}, {"CH4", 1}}, true, Pressures},
        FeedCase{"steamReformingAt20atm", {{"CH4", 1}, {"H2O", 2}}, true, {20}},
        FeedCase{"methanolFeedAt50atm", {{"CO", 1}, {"H2", 2}}, false, {50}},
        FeedCase{"methanolFeedWithoutHydrocarbons", {{"CO", 1}, {"H2", 2}}, false, {50}, Hydrocarbons},
        FeedCase{"methaneAlone", {{"CH4", 1}}, false, Pressures},
        FeedCase{"methaneAloneOverGraphite", {{"CH4", 1}}, true, Pressures},
        FeedCase{"carbonMonoxideAlone", {{"CO", 1}}, false, Pressures},
        FeedCase{"carbonMonoxideOverGraphite", {{"CO", 1}}, true, Pressures},
        FeedCase{"hydrogenAndOxygen", {{"H2", 2}, {"O2", 1}}, false, Pressures},
        FeedCase{"traceOfOxygen", {{"CH4", 1}, {"O2", 1e-200}}, false, Pressures},
        FeedCase{"traceOfCarbon", {{"H2O", 1}, {"CO", 1e-200}}, false, Pressures},
        FeedCase{"fuelRichCombustion", {{"CH4", 1}, {"O2", 1}}, true, Pressures},
        // A feed of micromoles: the steps' tests once measured Phi absolutely and took the
        // joint step far from the answer, which overflowed.
        FeedCase{"ethyleneAtAMicromole", {{"C2H4", 4.6865800000000e-7}}, false, {0.0082172500000000}},
        // Over graphite at 6.5 atm, where ln N settled an ulp-sized step away from its
        // tolerance and never moved again.
        FeedCase{"carbonDioxideWithATraceOfWater",
                 {{"CO2", 0.0035828172504554962}, {"H2O", 3.7917187042886723e-05}, {"CO", 3.7917170085034910e-05}},
                 true, {6.5214178735804778}},
        // A trace of formaldehyde in hydrogen at 300 K: the cold start's components, CO2 and
        // H2O among them, held the feed only with one of them negative, and the iteration fell
        // one e-fold a step.
        FeedCase{"traceOfFormaldehydeInHydrogen", {{"H2", 0.0010038161018929069}, {"HCHO", 2.0187487920288473e-08}},
                 false, {0.0020707656068665349}},
        // Next to nothing of water in the components that hold the feed: at its share of the
        // feed, a hydrocarbon that uses water up would start 1e65 times the whole gas.
        FeedCase{"aceticAcidDimerInCarbonDioxide",
                 {{"CO2", 0.47683565741869083}, {"(CH3COOH)2", 5.1686592463673972e-05}}, false, {1.8708726569012453}},
        // On the face of CO and naphthalene within the rounding of its element totals, which the
        // adjugate's whole numbers magnify: once judged outside every candidate's reach.
        FeedCase{"naphthaleneInCarbonMonoxide",
                 {{"naphthalene", 2.6968440053934944e-08}, {"CO", 2.5585989959412534e-05}}, false,
                 {0.0015348144997200546}}),
    [](const testing::TestParamInfo<FeedCase>& row) { return row.param.name; });
// clang-format on

MixtureSolution solveAt(const Candidates& candidates, const Feed& feed, bool graphite, int tabulated, double pressure)
{
    const MixturePlan plan(candidates.atoms, elementsOf(feed), graphite);
    return mixture::SolveMixture(plan, candidates.g(tabulated, pressure));
}

double fraction(const Candidates& candidates, const MixtureSolution& s, const std::string& name)
{
    return std::exp(s.LnFractions[size_t(candidates.index(name))]);
}

// CO alone without graphite can only stay CO: the answer is that, exactly, not an iteration
// that creeps towards it.
TEST(MixtureEdgeTest, AFeedOnTheEdgeOfWhatCanFormIsExact)
{
    const Candidates candidates;
    for (int t = 0; t < 8; ++t) {
        const MixtureSolution s = solveAt(candidates, {{"CO", 1}}, false, t, 1);
        ASSERT_TRUE(s.Found) << s.Failure;
        EXPECT_EQ(s.Amounts[size_t(candidates.index("CO"))], 1);
        EXPECT_EQ(s.LnFractions[size_t(candidates.index("CO"))], 0);
        for (int j = 0; j < int(candidates.compounds.size()); ++j)
            if (j != candidates.index("CO")) {
                EXPECT_EQ(s.Amounts[size_t(j)], 0) << candidates.compounds[size_t(j)]->name;
            }
    }
}

// Water at 300 K from hydrogen and oxygen 2 : 1 leaves both at about 1e-27, below what the
// element totals 4 and 2 resolve in a double; what is left must still be H2 : O2 = 2 : 1 and
// each at its equilibrium.
TEST(MixtureTraceTest, TheStoichiometricFeedKeepsItsTraces)
{
    const Candidates candidates;
    const MixtureSolution s = solveAt(candidates, {{"H2", 2}, {"O2", 1}}, false, 0, 1);
    ASSERT_TRUE(s.Found) << s.Failure;
    const double h2 = fraction(candidates, s, "H2");
    const double o2 = fraction(candidates, s, "O2");
    EXPECT_GT(h2, 1e-30);
    EXPECT_LT(h2, 1e-24);
    // Nearly all the hydrogen left over is H2 and the oxygen O2: 2 : 1, to the share of H2O2,
    // OH and the rest, about 1e-6 of it.
    EXPECT_NEAR(h2 / o2, 2, 1e-5);
    // 2 H2 + O2 = 2 H2O: y_H2O^2 / (y_H2^2 y_O2 P) = K.
    const double lnK = 2 * 54.6162 * kLnKpPerKcalKelvin / 300;
    EXPECT_NEAR(2 * std::log(fraction(candidates, s, "H2O")) - 2 * std::log(h2) - std::log(o2), lnK, 1e-11);
}

// With no oxygen in the feed, every oxygen compound is exactly 0, not 1e-300.
TEST(MixtureEdgeTest, AnElementNotFedRemovesItsCompounds)
{
    const Candidates candidates;
    const MixtureSolution s = solveAt(candidates, {{"CH4", 1}}, false, 5, 1);
    ASSERT_TRUE(s.Found) << s.Failure;
    for (int j = 0; j < int(candidates.compounds.size()); ++j)
        if (candidates.atoms[size_t(j)][2] > 0) {
            EXPECT_EQ(s.Amounts[size_t(j)], 0) << candidates.compounds[size_t(j)]->name;
        }
    EXPECT_TRUE(std::isnan(s.Potentials[2]));
}

// Dry reforming 1 : 1 at 1 atm: the reverse water-gas shift runs beside the main reaction, and
// over graphite carbon deposits at every grid temperature.
TEST(MixturePhysicsTest, DryReformingShiftsAndDepositsCarbon)
{
    const Candidates candidates;
    const Feed feed{{"CO2", 1}, {"CH4", 1}};
    const MixtureSolution gas = solveAt(candidates, feed, false, 6, 1);
    ASSERT_TRUE(gas.Found) << gas.Failure;
    const double ratio = fraction(candidates, gas, "H2") / fraction(candidates, gas, "CO");
    EXPECT_LT(ratio, 0.9) << "H2 : CO below 1 at 900 K";
    EXPECT_GT(fraction(candidates, gas, "H2O"), 0.01);
    for (int t = 0; t < 8; ++t) {
        const MixtureSolution solid = solveAt(candidates, feed, true, t, 1);
        ASSERT_TRUE(solid.Found) << solid.Failure;
        EXPECT_TRUE(solid.Deposits) << 300 + 100 * t << " K";
        EXPECT_GT(solid.Graphite, 0);
    }
    // Steam reforming at steam : carbon 2 : 1 and 20 atm deposits none.
    for (int t = 0; t < 8; ++t) {
        const MixtureSolution steam = solveAt(candidates, {{"CH4", 1}, {"H2O", 2}}, true, t, 20);
        ASSERT_TRUE(steam.Found) << steam.Failure;
        EXPECT_FALSE(steam.Deposits) << 300 + 100 * t << " K";
        EXPECT_LE(steam.Checks.LnCarbonActivity, 0);
    }
}

// Scaling the feed, permuting the species and adding one that cannot compete change no
// fraction.
TEST(MixtureInvarianceTest, ScaledFeedsPermutedSpeciesAndAHopelessCompoundChangeNothing)
{
    const Candidates candidates;
    const Feed feed{{"CO2", 1}, {"CH4", 1}, {"H2O", 0.5}};
    for (const bool graphite : {false, true}) {
        const MixtureSolution base = solveAt(candidates, feed, graphite, 4, 3);
        ASSERT_TRUE(base.Found) << base.Failure;
        for (const double scale : {1e-6, 1e6}) {
            Feed scaled = feed;
            for (auto& [name, amount] : scaled)
                amount *= scale;
            const MixtureSolution s = solveAt(candidates, scaled, graphite, 4, 3);
            ASSERT_TRUE(s.Found) << s.Failure;
            for (size_t j = 0; j < base.LnFractions.size(); ++j)
                if (std::isfinite(base.LnFractions[j])) {
                    EXPECT_NEAR(s.LnFractions[j], base.LnFractions[j], 1e-12) << scale;
                }
            EXPECT_NEAR(s.Graphite / scale, base.Graphite, 1e-12 * std::max(1.0, base.Graphite));
        }

        std::vector<size_t> order(candidates.atoms.size());
        std::iota(order.begin(), order.end(), 0);
        std::shuffle(order.begin(), order.end(), std::mt19937(7));
        std::vector<Atoms> atoms;
        std::vector<double> g;
        const std::vector<double> baseG = candidates.g(4, 3);
        for (const size_t j : order) {
            atoms.push_back(candidates.atoms[j]);
            g.push_back(baseG[j]);
        }
        // And one compound that no equilibrium wants: +1000 kcal/mol.
        atoms.push_back({1, 2, 1});
        g.push_back(1000 * kLnKpPerKcalKelvin / 700 + std::log(3.0));
        const MixturePlan plan(atoms, elementsOf(feed), graphite);
        const MixtureSolution s = mixture::SolveMixture(plan, g);
        ASSERT_TRUE(s.Found) << s.Failure;
        for (size_t p = 0; p < order.size(); ++p)
            if (std::isfinite(base.LnFractions[order[p]])) {
                EXPECT_NEAR(s.LnFractions[p], base.LnFractions[order[p]], 1e-12);
            }
    }
}

TEST(MixtureWarmStartTest, GivesTheColdAnswer)
{
    const Candidates candidates;
    const MixturePlan plan(candidates.atoms, elementsOf({{"CO2", 1}, {"CH4", 1}}), true);
    const MixtureSolution first = mixture::SolveMixture(plan, candidates.g(5, 1));
    ASSERT_TRUE(first.Found);
    const MixtureSolution cold = mixture::SolveMixture(plan, candidates.g(6, 1));
    const MixtureSolution warm = mixture::SolveMixture(plan, candidates.g(6, 1), &first.End);
    // And from the line through two points below, as a grid run starts each point.
    const MixtureSolution twoBelow = mixture::SolveMixture(plan, candidates.g(4, 1));
    const mixture::WarmStart line = mixture::Extrapolated(first.End, twoBelow.End);
    const MixtureSolution extrapolated = mixture::SolveMixture(plan, candidates.g(6, 1), &line);
    ASSERT_TRUE(cold.Found && warm.Found && extrapolated.Found);
    for (size_t j = 0; j < cold.LnFractions.size(); ++j)
        if (std::isfinite(cold.LnFractions[j])) {
            EXPECT_NEAR(warm.LnFractions[j], cold.LnFractions[j], 1e-12);
            EXPECT_NEAR(extrapolated.LnFractions[j], cold.LnFractions[j], 1e-12);
        }
}

// Random feeds of one to three compounds of the file, each from 1e-8 to 1 mol, half of them over
// graphite, at random pressures: every point of a 25 K grid certified, both when started from the
// two points before it, as a grid run does, and from cold.
TEST(MixtureRandomFeedTest, EveryPointIsCertifiedWarmAndCold)
{
    const Candidates candidates;
    std::mt19937_64 random(20270104);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int f = 0; f < 600; ++f) {
        Feed feed;
        for (int k = 1 + int(unit(random) * 3); k > 0; --k)
            feed.emplace_back(candidates.compounds[size_t(unit(random) * double(candidates.compounds.size()))]->name,
                              std::exp(std::log(1e-8) * unit(random)));
        const bool graphite = unit(random) < 0.5;
        const double pressure = std::exp(std::log(1e-3) + unit(random) * std::log(1e6));
        const MixturePlan plan(candidates.atoms, elementsOf(feed), graphite);
        mixture::WarmStart last;
        mixture::WarmStart before;
        for (int step = 0; step < 33; ++step) {
            const double kelvin = 300 + 25 * step;
            const int below = std::min(6, step / 4);
            const double along = (kelvin - (300 + 100 * below)) / 100;
            std::vector<double> g;
            for (const Compound* c : candidates.compounds)
                g.push_back(
                    (c->gibbs[size_t(below)] + along * (c->gibbs[size_t(below) + 1] - c->gibbs[size_t(below)])) *
                        kLnKpPerKcalKelvin / kelvin +
                    std::log(pressure));
            const mixture::WarmStart start = mixture::Extrapolated(last, before);
            const MixtureSolution warm = mixture::SolveMixture(plan, g, start.Valid ? &start : nullptr);
            const MixtureSolution cold = mixture::SolveMixture(plan, g);
            for (const MixtureSolution* s : {&warm, &cold}) {
                ASSERT_TRUE(s->Found) << "feed " << f << " at " << kelvin << " K: " << s->Failure;
                EXPECT_LE(s->Checks.Balance, mixture::kBalanceTolerance);
                EXPECT_LE(s->Checks.Stationarity, mixture::kStationarityTolerance);
            }
            before = last;
            last = warm.End;
        }
    }
}

TEST(MixtureFailureTest, CandidatesThatCannotHoldTheFeedGiveAReasonAndNoNumbers)
{
    // Only hydrogen compounds for a feed with carbon, and no graphite.
    const std::vector<Atoms> atoms{{0, 2, 0}};
    const MixturePlan plan(atoms, {1, 4, 0}, false);
    const MixtureSolution s = mixture::SolveMixture(plan, std::vector<double>{0.0});
    EXPECT_FALSE(s.Found);
    EXPECT_FALSE(s.Failure.empty());
    EXPECT_TRUE(s.Amounts.empty());
}

}  // namespace
