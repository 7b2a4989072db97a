// The minimum of the Gibbs energy of an ideal-gas mixture, by its dual: with lambda the element
// potentials and N the gas amount, every species is at n_j = N exp(a_j.lambda - g_j), and lambda
// and ln N follow from the element balances and sum y = 1. For a fixed ln N the balances are the
// gradient of the strictly convex Phi(psi) = sum n_j - beta.psi, which damped Newton steps with a
// line search minimise from anywhere; ln N then moves by Newton's rule on h = ln(sum n) - ln N,
// which falls strictly with ln N. So the unknowns are at most four, and each step costs one
// exponential per species.
//
// The potentials are held on a basis of components (r species whose atoms span the feed's) and
// the balances written over them: beta = the feed in components, and each species j a sum
// nu_j of them. Chosen as the largest amounts, the components make the balance of a trace
// component a sum of trace amounts alone: in H2 + O2 at 2 : 1 and 300 K the H2 left is 2 O2 +
// OH / 2 + ..., about 1e-27, which no balance over the elements' totals (4 and 2) could see.

#include "mixture/MixtureEquilibrium.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>

namespace mixture {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

using Vector = std::array<long long, kElements>;

// A sum that keeps what each addition rounds away (Neumaier): the balances of trace components
// and the certificate's residuals add terms of mixed signs.
template <class Real>
class BasicCompensatedSum {
public:
    void add(Real term)
    {
        const Real t = sum_ + term;
        compensation_ += std::fabs(sum_) >= std::fabs(term) ? (sum_ - t) + term : (term - t) + sum_;
        sum_ = t;
    }
    Real value() const { return sum_ + compensation_; }

private:
    Real sum_ = 0;
    Real compensation_ = 0;
};
using CompensatedSum = BasicCompensatedSum<double>;

// r components out of the phase's species, and the r elements whose rows of their atoms form a
// regular matrix M (rows: elements, columns: components); coordinates of a vector v are
// adj(M) v / det(M).
struct Basis {
    int r = 0;
    std::array<int, kElements> component{};  // positions in the phase's support
    std::array<int, kElements> row{};        // positions in the phase's elements
    long long det = 1;
    std::array<std::array<long long, kElements>, kElements> adj{};  // adj[c][i]: row c of adj(M)

    // v's coordinates times det, from the selected rows.
    Vector scaled(const Vector& v) const
    {
        Vector u{};
        for (int c = 0; c < r; ++c)
            for (int i = 0; i < r; ++i)
                u[size_t(c)] += adj[size_t(c)][size_t(i)] * v[size_t(row[size_t(i)])];
        return u;
    }
};

long long minor2(long long a, long long b, long long c, long long d)
{
    return a * d - b * c;
}

// The adjugate and determinant of the r x r matrix m.
void invert(Basis& basis, const std::array<std::array<long long, kElements>, kElements>& m)
{
    const int r = basis.r;
    if (r == 1) {
        basis.det = m[0][0];
        basis.adj[0][0] = 1;
    } else if (r == 2) {
        basis.det = minor2(m[0][0], m[0][1], m[1][0], m[1][1]);
        basis.adj[0] = {m[1][1], -m[0][1], 0};
        basis.adj[1] = {-m[1][0], m[0][0], 0};
    } else if (r == 3) {
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Cofactor of m[j][i].
                const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
                basis.adj[size_t(i)][size_t(j)] = m[size_t(r0)][size_t(c0)] * m[size_t(r1)][size_t(c1)] -
                                                  m[size_t(r0)][size_t(c1)] * m[size_t(r1)][size_t(c0)];
            }
        }
        basis.det = m[0][0] * basis.adj[0][0] + m[0][1] * basis.adj[1][0] + m[0][2] * basis.adj[2][0];
    }
}

Vector cross(const Vector& a, const Vector& b);

// Whether v adds to the rank of the first r vectors of chosen (r < 3; entries beyond the
// phase's elements are 0).
bool addsToRank(const std::array<Vector, kElements>& chosen, int r, const Vector& v)
{
    if (r == 0)
        return v != Vector{};
    const Vector c = cross(chosen[0], r == 1 ? v : chosen[1]);
    if (r == 1)
        return c != Vector{};
    return c[0] * v[0] + c[1] * v[1] + c[2] * v[2] != 0;
}

// Components in the order next() gives them (-1 at the end), each taken where it adds to the
// rank; then rows that make their matrix regular. nullopt where the vectors span nothing.
template <class Next>
std::optional<Basis> basisFrom(const std::vector<Vector>& vectors, Next next, int k)
{
    Basis basis;
    std::array<Vector, kElements> chosen{};
    for (int j = next(); j >= 0; j = next()) {
        if (addsToRank(chosen, basis.r, vectors[size_t(j)])) {
            chosen[size_t(basis.r)] = vectors[size_t(j)];
            basis.component[size_t(basis.r++)] = j;
            if (basis.r == k)
                break;
        }
    }
    if (basis.r == 0)
        return std::nullopt;
    // The first r rows (elements) on which the components are independent.
    std::array<int, kElements> rows{};
    const int r = basis.r;
    for (int mask = 0; mask < (1 << k); ++mask) {
        if (__builtin_popcount(unsigned(mask)) != r)
            continue;
        int n = 0;
        for (int e = 0; e < k; ++e)
            if (mask & (1 << e))
                rows[size_t(n++)] = e;
        std::array<std::array<long long, kElements>, kElements> m{};
        for (int i = 0; i < r; ++i)
            for (int c = 0; c < r; ++c)
                m[size_t(i)][size_t(c)] = vectors[size_t(basis.component[size_t(c)])][size_t(rows[size_t(i)])];
        basis.row = rows;
        invert(basis, m);
        if (basis.det != 0)
            return basis;
    }
    return std::nullopt;
}

// The indices of a list, in its order.
auto inOrder(const std::vector<int>& order)
{
    return [&order, i = size_t(0)]() mutable { return i < order.size() ? order[i++] : -1; };
}

// The indices of values from the largest down, equal ones in their order, found one at a time:
// a basis needs only the few largest, and sorting every species cost a tenth of a warm point.
class LargestFirst {
public:
    explicit LargestFirst(const std::vector<double>& values) : values_(values), taken_(values.size(), false) {}

    int operator()()
    {
        int best = -1;
        for (size_t j = 0; j < values_.size(); ++j)
            if (!taken_[j] && (best < 0 || values_[j] > values_[size_t(best)]))
                best = int(j);
        if (best >= 0)
            taken_[size_t(best)] = true;
        return best;
    }

private:
    const std::vector<double>& values_;
    std::vector<bool> taken_;
};

// adj(M) b, each a dot product of whole numbers with the feed, exact to its last rounding: every
// product exact (a whole number below 2^11 times a double fits long double's 64 bits; a larger
// one adds the rest that fma finds, which costs far more), and their sum compensated. The
// feed's totals are taken as exact, and a trace component is what is left of them where they
// cancel to 1e-17 of the feed: a plain long double sum, whose bits end 64 below its largest
// term, would leave a rounding of 1e-19 in it, and every trace that balances against it 1e-12
// off.
std::array<long double, kElements> scaledFeed(const Basis& basis, const std::vector<double>& feed)
{
    std::array<long double, kElements> u{};
    for (int c = 0; c < basis.r; ++c) {
        BasicCompensatedSum<long double> sum;
        for (int i = 0; i < basis.r; ++i) {
            const long double a = static_cast<long double>(basis.adj[size_t(c)][size_t(i)]);
            const long double b = feed[size_t(basis.row[size_t(i)])];
            const long double product = a * b;
            sum.add(product);
            if (std::fabs(a) >= 2048)
                sum.add(std::fma(a, b, -product));
        }
        u[size_t(c)] = sum.value();
    }
    return u;
}

long long dot(const Vector& a, const Vector& b, int r)
{
    long long s = 0;
    for (int i = 0; i < r; ++i)
        s += a[size_t(i)] * b[size_t(i)];
    return s;
}

Vector cross(const Vector& a, const Vector& b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// The normals of the planes through the origin that hold the cone of the vectors u on one side:
// those that can bound it.
std::vector<Vector> supportingNormals(const std::vector<Vector>& u, int r)
{
    std::vector<Vector> candidates;
    if (r == 1) {
        candidates = {{1, 0, 0}, {-1, 0, 0}};
    } else if (r == 2) {
        for (const Vector& v : u)
            if (v[0] != 0 || v[1] != 0)
                candidates.push_back({-v[1], v[0], 0});
    } else {
        for (size_t i = 0; i < u.size(); ++i)
            for (size_t j = i + 1; j < u.size(); ++j)
                candidates.push_back(cross(u[i], u[j]));
    }
    std::vector<Vector> normals;
    for (const Vector& c : candidates) {
        for (const long long sign : {1LL, -1LL}) {
            const Vector w{sign * c[0], sign * c[1], sign * c[2]};
            if (w == Vector{})
                continue;
            const bool bounds = std::all_of(u.begin(), u.end(), [&](const Vector& v) { return dot(w, v, r) >= 0; });
            if (bounds && std::find(normals.begin(), normals.end(), w) == normals.end())
                normals.push_back(w);
        }
    }
    return normals;
}

// The support of a phase: of the species that hold only its elements, those that some
// composition of the feed can hold. A feed on a face of the cone their atoms span (CO alone
// without graphite) leaves out every species off that face: exactly 0 at any temperature.
void findSupport(MixturePlan::Phase& phase, const std::vector<Atoms>& atoms, const std::array<double, kElements>& feed)
{
    const int k = int(phase.Elements.size());
    for (const int e : phase.Elements)
        phase.FeedOf.push_back(feed[size_t(e)]);
    // An element the feed lacks leaves out every species that holds it; over graphite, carbon is
    // not balanced, its potential being graphite's.
    std::vector<int> support;
    for (int j = 0; j < int(atoms.size()); ++j) {
        bool fits = true;
        for (int e = 0; e < kElements; ++e)
            fits = fits && (atoms[size_t(j)][size_t(e)] == 0 || feed[size_t(e)] > 0);
        if (fits)
            support.push_back(j);
    }
    for (;;) {
        std::vector<Vector> vectors;
        for (const int j : support) {
            Vector v{};
            for (int i = 0; i < k; ++i)
                v[size_t(i)] = atoms[size_t(j)][size_t(phase.Elements[size_t(i)])];
            vectors.push_back(v);
        }
        std::vector<int> order(support.size());
        std::iota(order.begin(), order.end(), 0);
        const std::optional<Basis> basis = basisFrom(vectors, inOrder(order), k);
        if (!basis) {
            phase.Why = "no candidate holds the feed's atoms";
            return;
        }
        const int r = basis->r;
        // The feed must lie in the span of the candidates' atoms.
        const std::array<long double, kElements> scaled = scaledFeed(*basis, phase.FeedOf);
        long double feedSize = 0;
        for (const double b : phase.FeedOf)
            feedSize += b;
        for (int e = 0; e < k; ++e) {
            long double rebuilt = 0;
            for (int c = 0; c < r; ++c)
                rebuilt += scaled[size_t(c)] * vectors[size_t(basis->component[size_t(c)])][size_t(e)];
            if (std::fabs(rebuilt / basis->det - phase.FeedOf[size_t(e)]) > 1e-14L * feedSize) {
                phase.Why = "the candidates cannot hold the feed's atoms in its proportions";
                return;
            }
        }
        // The cone of the candidates in component coordinates, and the faces the feed lies on:
        // all scaled by det alike, so that the feed lies on the cone's side of a face where it
        // does unscaled.
        std::vector<Vector> u;
        for (const Vector& v : vectors)
            u.push_back(basis->scaled(v));
        std::vector<bool> keep(support.size(), true);
        bool onFace = false;
        for (const Vector& w : supportingNormals(u, r)) {
            // w . adj(M) b, summed over the feed's elements, so that the feed's own rounding
            // is measured against the terms it rounds: the adjugate's whole numbers may cancel.
            long double side = 0;
            long double size = 0;
            for (int i = 0; i < r; ++i) {
                long long normal = 0;
                for (int c = 0; c < r; ++c)
                    normal += w[size_t(c)] * basis->adj[size_t(c)][size_t(i)];
                const long double term = normal * static_cast<long double>(phase.FeedOf[size_t(basis->row[size_t(i)])]);
                side += term;
                size += std::fabs(term);
            }
            // The feed's whole-number proportions meet a face exactly; a feed made of rounded
            // ratios misses it by their rounding, at most four ulps of each element for four
            // reactants, and counts as on it. What that leaves out of the balances is that
            // rounding, which their certificate's 1e-13 holds for the data's atom counts.
            const bool on = std::fabs(side) <= 1e-15L * size;
            if (!on && side < 0) {
                phase.Why = "the candidates cannot hold the feed's atoms in its proportions";
                return;
            }
            if (on) {
                for (size_t l = 0; l < u.size(); ++l)
                    if (dot(w, u[l], r) != 0)
                        keep[l] = false, onFace = true;
            }
        }
        if (!onFace) {
            phase.Support = support;
            phase.Vectors = vectors;
            phase.Rank = r;
            phase.Usable = true;
            return;
        }
        std::vector<int> narrower;
        for (size_t l = 0; l < support.size(); ++l)
            if (keep[l])
                narrower.push_back(support[l]);
        support = narrower;
    }
}

}  // namespace

MixturePlan::MixturePlan(std::span<const Atoms> atoms, std::array<double, kElements> feed, bool graphite)
    : atoms_(atoms.begin(), atoms.end()), feed_(feed), graphite_(graphite)
{
    std::vector<int> present;
    for (int e = 0; e < kElements; ++e)
        if (feed_[size_t(e)] > 0)
            present.push_back(e);
    if (present.empty()) {
        infeasible_ = "the feed holds no atoms";
        return;
    }
    gasOnly_.Elements = present;
    findSupport(gasOnly_, atoms_, feed_);
    if (graphite_ && feed_[kCarbon] > 0) {
        for (const int e : present)
            if (e != kCarbon)
                overGraphite_.Elements.push_back(e);
        if (overGraphite_.Elements.empty())
            overGraphite_.Why = "a feed of carbon alone";
        else
            findSupport(overGraphite_, atoms_, feed_);
    } else {
        overGraphite_.Why = "graphite is not considered";
    }
    if (!gasOnly_.Usable && !overGraphite_.Usable)
        infeasible_ = gasOnly_.Why;
}

namespace {

// One phase's iteration at one point.
class PhaseSolver {
public:
    PhaseSolver(const MixturePlan::Phase& phase, const std::vector<Atoms>& atoms, std::span<const double> g)
        : phase_(phase), atoms_(atoms), m_(int(phase.Support.size())), k_(int(phase.Elements.size()))
    {
        g_.resize(static_cast<size_t>(m_));
        for (int l = 0; l < m_; ++l)
            g_[size_t(l)] = g[size_t(phase.Support[size_t(l)])];
        n_.resize(static_cast<size_t>(m_));
        lnN_.resize(static_cast<size_t>(m_));
        nu_.resize(static_cast<size_t>(m_));
    }

    // Converges from the warm start's potentials where there is one, else (or where that does
    // not settle) from cold; false where no start settles.
    bool solve(const WarmStart* warm, int& iterations)
    {
        return (warm && solveFrom(Start::Warm, warm, iterations)) || solveFrom(Start::Cold, nullptr, iterations) ||
               solveFrom(Start::FeedHeld, nullptr, iterations);
    }

    // Components by the amounts of the last evaluation, so that a trace one balances against
    // traces; the potentials carried over (Phi is the same function of the element potentials
    // on any basis).
    bool componentsByAmount(bool& changed)
    {
        const std::optional<Basis> byAmount = basisFrom(phase_.Vectors, LargestFirst(lnN_), k_);
        if (!byAmount || byAmount->r != phase_.Rank)
            return false;
        changed = byAmount->component != basis_.component;
        if (!changed)
            return true;
        std::array<double, kElements> psi{};
        for (int c = 0; c < byAmount->r; ++c)
            for (int d = 0; d < basis_.r; ++d)
                psi[size_t(c)] += nu_[size_t(byAmount->component[size_t(c)])][size_t(d)] * psi_[size_t(d)];
        commit(*byAmount);
        psi_ = psi;
        return true;
    }

    // Whether a species that is no component holds a thousand times more than the smallest
    // component, the sign that the basis no longer follows the amounts.
    bool componentOutgrown() const
    {
        double smallest = kInfinity;
        for (int c = 0; c < basis_.r; ++c)
            smallest = std::min(smallest, lnN_[size_t(basis_.component[size_t(c)])]);
        for (int l = 0; l < m_; ++l) {
            const bool component = std::find(basis_.component.begin(), basis_.component.begin() + basis_.r, l) !=
                                   basis_.component.begin() + basis_.r;
            if (!component && lnN_[size_t(l)] > smallest + 7)
                return true;
        }
        return false;
    }

    int size() const { return m_; }
    double amount(int l) const { return n_[size_t(l)]; }
    double lnAmount(int l) const { return lnN_[size_t(l)]; }
    double lnTotal() const { return lnTotal_; }

    // The element potentials over the phase's elements: lambda with a_c.lambda = psi_c for each
    // component; where the components do not fix every element, the ones they leave are 0.
    std::vector<double> potentials() const
    {
        std::vector<double> lambda(size_t(k_), 0.0);
        // Rows of M^T: lambda over the selected rows solves M^T lambda = psi, and M^-T = adj^T / det.
        for (int i = 0; i < basis_.r; ++i) {
            long double s = 0;
            for (int c = 0; c < basis_.r; ++c)
                s += static_cast<long double>(basis_.adj[size_t(c)][size_t(i)]) * psi_[size_t(c)];
            lambda[size_t(basis_.row[size_t(i)])] = double(s / basis_.det);
        }
        return lambda;
    }

private:
    // Warm: the neighbour's potentials. Cold: components no species outdoes, each at its share
    // of the feed, which suits traces of an element. FeedHeld: where that does not settle (a
    // feed that the unbeaten components hold only with one of them negative), components that
    // also hold the feed, each share taken only so far that no species outgrows the gas.
    enum class Start { Warm, Cold, FeedHeld };

    bool solveFrom(Start start, const WarmStart* warm, int& iterations)
    {
        if (start == Start::Warm) {
            // The largest amounts of the neighbour's potentials.
            std::vector<double> estimate(static_cast<size_t>(m_));
            for (int l = 0; l < m_; ++l)
                estimate[size_t(l)] = potentialOf(l, warm->Potentials) - g_[size_t(l)];
            const std::optional<Basis> basis = basisFrom(phase_.Vectors, LargestFirst(estimate), k_);
            if (!basis || basis->r != phase_.Rank)
                return false;
            commit(*basis);
        } else {
            // The most stable per atom first: a start where no other species is far more stable
            // than the components it is made of, so that no exponential overflows.
            std::vector<int> order(static_cast<size_t>(m_));
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return perAtom(a) < perAtom(b); });
            if (!setBasis(order))
                return false;
        }
        if (start == Start::Warm) {
            for (int c = 0; c < basis_.r; ++c)
                psi_[size_t(c)] = potentialOf(basis_.component[size_t(c)], warm->Potentials);
            lnTotal_ = warm->LnTotal;
        } else {
            if (!stableBasis())
                return false;
            if (start == Start::FeedHeld)
                feasibleBasis();
            coldStart(start == Start::FeedHeld);
        }
        for (int round = 0; round < 4; ++round) {
            if (!iterate(iterations))
                return false;
            bool changed = false;
            if (!componentsByAmount(changed))
                return false;
            if (!changed)
                return true;
        }
        return true;
    }

    double perAtom(int l) const
    {
        const Atoms& a = atoms_[size_t(phase_.Support[size_t(l)])];
        return g_[size_t(l)] / double(std::max(1, a[0] + a[1] + a[2]));
    }

    double potentialOf(int l, const std::array<double, kElements>& lambda) const
    {
        double p = 0;
        for (int i = 0; i < k_; ++i)
            p += double(phase_.Vectors[size_t(l)][size_t(i)]) * lambda[size_t(phase_.Elements[size_t(i)])];
        return p;
    }

    bool setBasis(const std::vector<int>& order)
    {
        const std::optional<Basis> basis = basisFrom(phase_.Vectors, inOrder(order), k_);
        if (!basis || basis->r != phase_.Rank)
            return false;
        commit(*basis);
        return true;
    }

    // The basis taken: every species and the feed written over its components.
    void commit(const Basis& basis)
    {
        basis_ = basis;
        for (int l = 0; l < m_; ++l) {
            const Vector u = basis_.scaled(phase_.Vectors[size_t(l)]);
            for (int c = 0; c < kElements; ++c)
                nu_[size_t(l)][size_t(c)] = c < basis_.r ? double(u[size_t(c)]) / double(basis_.det) : 0;
        }
        const std::array<long double, kElements> scaled = scaledFeed(basis_, phase_.FeedOf);
        for (int c = 0; c < kElements; ++c)
            beta_[size_t(c)] = c < basis_.r ? double(scaled[size_t(c)] / basis_.det) : 0;
    }

    // Components that no species outdoes: where one is more stable than the components it is
    // made of (its formation from them lowers g), it takes the place of one of them, as a step
    // of the simplex method would, until none is. Started there, no amount overflows.
    bool stableBasis()
    {
        for (int pivot = 0; pivot < 4 * m_ + 8; ++pivot) {
            int best = -1;
            double gain = 1e-9;
            for (int l = 0; l < m_; ++l)
                if (-reducedG(l) > gain)
                    gain = -reducedG(l), best = l;
            if (best < 0)
                return true;
            int leaving = 0;
            for (int c = 1; c < basis_.r; ++c)
                if (std::fabs(nu_[size_t(best)][size_t(c)]) > std::fabs(nu_[size_t(best)][size_t(leaving)]))
                    leaving = c;
            std::vector<int> order{best};
            for (int c = 0; c < basis_.r; ++c)
                if (c != leaving)
                    order.push_back(basis_.component[size_t(c)]);
            if (!setBasis(order))
                return false;
        }
        return true;
    }

    // g of species l less that of the components it is made of: >= 0 for all where the
    // components are unbeaten.
    double reducedG(int l) const
    {
        double e = g_[size_t(l)];
        for (int c = 0; c < basis_.r; ++c)
            e -= nu_[size_t(l)][size_t(c)] * g_[size_t(basis_.component[size_t(c)])];
        return e;
    }

    // Then components that also hold the feed in amounts >= 0, by steps of the dual simplex
    // method, which keep them unbeaten: the answer of the linear program min sum g n under the
    // balances, which is where the equilibrium tends at low temperature. A start from unbeaten
    // components alone may put the feed into one that must go negative (a trace of carbon and
    // oxygen in hydrogen, started from CO2 and H2O), and the iteration then crawls.
    void feasibleBasis()
    {
        for (int pivot = 0; pivot < 4 * m_ + 8; ++pivot) {
            int leaving = -1;
            for (int c = 0; c < basis_.r; ++c)
                if (beta_[size_t(c)] < 0 && (leaving < 0 || beta_[size_t(c)] < beta_[size_t(leaving)]))
                    leaving = c;
            if (leaving < 0)
                return;
            int entering = -1;
            double ratio = kInfinity;
            for (int l = 0; l < m_; ++l) {
                const double a = nu_[size_t(l)][size_t(leaving)];
                if (!(a < 0))
                    continue;
                const double q = std::max(reducedG(l), 0.0) / -a;
                if (q < ratio)
                    ratio = q, entering = l;
            }
            std::vector<int> order{entering};
            for (int c = 0; c < basis_.r; ++c)
                if (c != leaving)
                    order.push_back(basis_.component[size_t(c)]);
            // No species can take the negative one's place (the feed lies on the cone's edge
            // within its rounding): the iteration starts from what there is.
            if (entering < 0 || !setBasis(order))
                return;
        }
    }

    // Every component at its share of the feed, so that a trace of an element starts as a
    // trace, and the others at what that makes of them. capped: a component the feed holds next
    // to nothing of (the feed near an edge of the linear program's answer) would put a species
    // that uses it up above the whole gas by hundreds of e-folds, so every share is taken only
    // so far that no species exceeds it.
    void coldStart(bool capped)
    {
        double total = 0;
        for (int c = 0; c < basis_.r; ++c)
            total += std::max(beta_[size_t(c)], 0.0);
        if (!(total > 0))
            for (int c = 0; c < basis_.r; ++c)
                total += std::fabs(beta_[size_t(c)]);
        lnTotal_ = std::log(std::max(total, std::numeric_limits<double>::min()));
        std::array<double, kElements> share{};
        for (int c = 0; c < basis_.r; ++c)
            share[size_t(c)] = beta_[size_t(c)] > 0 ? std::min(std::log(beta_[size_t(c)]) - lnTotal_, 0.0) : 0;
        // At the components' own g every species is at y <= 1 (they are unbeaten); along the
        // shares, species l reaches y = 1 where t (nu_l . share) = its reduced g.
        double t = 1;
        for (int l = 0; capped && l < m_; ++l) {
            double rise = 0;
            for (int c = 0; c < basis_.r; ++c)
                rise += nu_[size_t(l)][size_t(c)] * share[size_t(c)];
            if (rise > 0)
                t = std::min(t, std::max(reducedG(l), 0.0) / rise);
        }
        for (int c = 0; c < basis_.r; ++c)
            psi_[size_t(c)] = g_[size_t(basis_.component[size_t(c)])] + t * share[size_t(c)];
    }

    // ln n of a species: in long double, as potentials of a trace of an element reach
    // thousands, whose rounding in double would reach the certificate's 1e-12.
    double exponentOf(int l, const std::array<double, kElements>& psi, double lnTotal) const
    {
        long double e = static_cast<long double>(lnTotal) - g_[size_t(l)];
        for (int c = 0; c < basis_.r; ++c)
            e += static_cast<long double>(nu_[size_t(l)][size_t(c)]) * psi[size_t(c)];
        return double(e);
    }

    // Phi at psi for the present ln N, and whether every amount is finite.
    double phiAt(const std::array<double, kElements>& psi) const
    {
        double phi = 0;
        for (int l = 0; l < m_; ++l)
            phi += std::exp(exponentOf(l, psi, lnTotal_));
        for (int c = 0; c < basis_.r; ++c)
            phi -= beta_[size_t(c)] * psi[size_t(c)];
        return phi;
    }

    // The amounts, the residual of the balances R = beta - sum nu n, its Jacobian H = sum n nu nu^T
    // and the gas amount.
    void evaluate()
    {
        std::array<CompensatedSum, kElements> balance;
        for (int c = 0; c < basis_.r; ++c)
            balance[size_t(c)].add(beta_[size_t(c)]);
        for (auto& row : h_)
            row.fill(0);
        CompensatedSum total;
        for (int l = 0; l < m_; ++l) {
            lnN_[size_t(l)] = exponentOf(l, psi_, lnTotal_);
            const double n = std::exp(lnN_[size_t(l)]);
            n_[size_t(l)] = n;
            total.add(n);
            for (int c = 0; c < basis_.r; ++c) {
                const double nc = n * nu_[size_t(l)][size_t(c)];
                balance[size_t(c)].add(-nc);
                for (int d = 0; d <= c; ++d)
                    h_[size_t(c)][size_t(d)] += nc * nu_[size_t(l)][size_t(d)];
            }
        }
        for (int c = 0; c < basis_.r; ++c) {
            residual_[size_t(c)] = balance[size_t(c)].value();
            for (int d = 0; d < c; ++d)
                h_[size_t(d)][size_t(c)] = h_[size_t(c)][size_t(d)];
        }
        total_ = total.value();
    }

    // x = H^-1 y, on H scaled to a unit diagonal, by Gaussian elimination with pivoting; false
    // where H is singular.
    bool solveH(const std::array<double, kElements>& y, std::array<double, kElements>& x) const
    {
        const int r = basis_.r;
        std::array<double, kElements> scale{};
        std::array<std::array<double, kElements + 1>, kElements> a{};
        for (int c = 0; c < r; ++c) {
            if (!(h_[size_t(c)][size_t(c)] > 0))
                return false;
            scale[size_t(c)] = 1 / std::sqrt(h_[size_t(c)][size_t(c)]);
        }
        for (int c = 0; c < r; ++c) {
            for (int d = 0; d < r; ++d)
                a[size_t(c)][size_t(d)] = h_[size_t(c)][size_t(d)] * scale[size_t(c)] * scale[size_t(d)];
            a[size_t(c)][size_t(r)] = y[size_t(c)] * scale[size_t(c)];
        }
        for (int col = 0; col < r; ++col) {
            int pivot = col;
            for (int i = col + 1; i < r; ++i)
                if (std::fabs(a[size_t(i)][size_t(col)]) > std::fabs(a[size_t(pivot)][size_t(col)]))
                    pivot = i;
            if (!(std::fabs(a[size_t(pivot)][size_t(col)]) > 1e-300))
                return false;
            std::swap(a[size_t(col)], a[size_t(pivot)]);
            for (int i = col + 1; i < r; ++i) {
                const double f = a[size_t(i)][size_t(col)] / a[size_t(col)][size_t(col)];
                for (int j = col; j <= r; ++j)
                    a[size_t(i)][size_t(j)] -= f * a[size_t(col)][size_t(j)];
            }
        }
        for (int i = r - 1; i >= 0; --i) {
            double s = a[size_t(i)][size_t(r)];
            for (int j = i + 1; j < r; ++j)
                s -= a[size_t(i)][size_t(j)] * x[size_t(j)];
            x[size_t(i)] = s / a[size_t(i)][size_t(i)];
        }
        for (int c = 0; c < r; ++c)
            x[size_t(c)] *= scale[size_t(c)];
        return std::all_of(x.begin(), x.begin() + r, [](double v) { return std::isfinite(v); });
    }

    // Each component far from its feed moved by ln(beta / S) / (H_cc / S), S = sum nu n its
    // present amount, which is Newton's step where S is near beta; taken where it lowers Phi
    // or, a few times, where Phi's rounding cannot tell.
    bool logStep(const std::array<double, kElements>& newton, int& unjudged)
    {
        const int r = basis_.r;
        std::array<double, kElements> d = newton;
        bool far = false;
        for (int c = 0; c < r; ++c) {
            const double held = beta_[size_t(c)] - residual_[size_t(c)];
            if (beta_[size_t(c)] > 0 && held > 0 && std::fabs(std::log(held / beta_[size_t(c)])) > 2) {
                d[size_t(c)] = std::log(beta_[size_t(c)] / held) * held / h_[size_t(c)][size_t(c)];
                far = true;
            }
        }
        if (!far)
            return false;
        std::array<double, kElements> trial = psi_;
        for (int c = 0; c < r; ++c)
            trial[size_t(c)] += d[size_t(c)];
        const double next = phiAt(trial);
        const double phi = phiAt(psi_);
        // A step Phi cannot judge is taken, but only a few times over: steps that do not lower
        // it could otherwise use up the iteration.
        const bool lower = next < phi;
        if (!std::isfinite(next) || !(lower || (unresolved(next, phi) && unjudged < 16)))
            return false;
        if (!lower)
            ++unjudged;
        psi_ = trial;
        return true;
    }

    // Phi's rounding hides what a trace does to it: a step it cannot judge is taken.
    bool unresolved(double next, double phi) const
    {
        return std::fabs(next - phi) <= 1e-13 * (std::fabs(phi) + total_);
    }

    static double largest(const std::array<double, kElements>& v, int r)
    {
        double m = 0;
        for (int c = 0; c < r; ++c)
            m = std::max(m, std::fabs(v[size_t(c)]));
        return m;
    }

    // Newton's steps on psi for the present ln N until the balances hold, then on ln N, until
    // both hold to the last bits; false where the steps find no direction or do not settle.
    bool iterate(int& iterations)
    {
        const int r = basis_.r;
        double lo = -kInfinity;  // bracket of ln N: h > 0 below it, h < 0 above
        double hi = kInfinity;
        double lastStep = kInfinity;
        int switches = 0;
        bool jointAllowed = true;
        bool joint = false;  // the last step was a joint one, from these measures
        double jointDecrement = 0;
        double jointH = 0;
        int unjudgedLogSteps = 0;
        for (int step = 0; step < 400; ++step, ++iterations) {
            evaluate();
            if (!std::isfinite(total_) || !(total_ > 0))
                return false;
            std::array<double, kElements> d{};
            if (!solveH(residual_, d)) {
                // Components whose balances one species dominates alike (two carbon components
                // for a trace of carbon in water, both ruled by the H2 and O2 of its
                // dissociation) leave H singular: the largest amounts take over.
                bool changed = false;
                if (switches < 32 && componentsByAmount(changed) && changed) {
                    ++switches;
                    lastStep = kInfinity;
                    continue;
                }
                return false;
            }
            const double size = largest(d, r);
            // ln of the amounts moves by up to |d|: below 1e-14 it is exact, and a step that no
            // longer shrinks at 1e-11 has met the rounding of the balances themselves.
            const bool balanced = size <= 1e-14 || (size <= 1e-11 && size >= 0.5 * lastStep);
            lastStep = size;
            // A basis that the amounts have left behind hides a trace in the cancellation of
            // large components: the largest amounts take over while the iteration goes.
            if (!balanced && switches < 32 && componentOutgrown()) {
                bool changed = false;
                if (!componentsByAmount(changed))
                    return false;
                if (changed) {
                    ++switches;
                    lastStep = kInfinity;
                    continue;
                }
            }
            const double h = std::log(total_) - lnTotal_;
            double decrement = 0;
            for (int c = 0; c < r; ++c)
                decrement += residual_[size_t(c)] * d[size_t(c)];
            // Near the answer, Newton's step on the balances and the gas amount together, which
            // settles both at once where the nested steps would settle one after the other.
            // A joint step that made things worse hands back to the nested steps for good.
            if (joint && decrement > jointDecrement && std::fabs(h) > jointH)
                jointAllowed = false;
            joint = false;
            // The decrement is Phi's, which scales with the feed: measured against the gas amount.
            if (!balanced && jointAllowed && decrement < 1e-4 * total_ && size < 1 && std::fabs(h) < 1e-2 && r > 0) {
                std::array<double, kElements> held{};
                for (int c = 0; c < r; ++c)
                    held[size_t(c)] = beta_[size_t(c)] - residual_[size_t(c)];
                std::array<double, kElements> v{};
                if (solveH(held, v)) {
                    double sv = 0;
                    double sd = 0;
                    for (int c = 0; c < r; ++c) {
                        sv += held[size_t(c)] * v[size_t(c)];
                        sd += held[size_t(c)] * d[size_t(c)];
                    }
                    const double move = (sd + total_ * h) / sv;
                    if (sv > 0 && std::isfinite(move)) {
                        for (int c = 0; c < r; ++c)
                            psi_[size_t(c)] += d[size_t(c)] - v[size_t(c)] * move;
                        lnTotal_ += move;
                        joint = true;
                        jointDecrement = decrement;
                        jointH = std::fabs(h);
                        continue;
                    }
                }
            }
            if (!balanced) {
                // Newton's step on a sum of exponentials far above its target falls by one
                // e-fold a step: a trace of an element, 1e-200 of the feed, would take hundreds.
                // Where a component holds many times its feed (or a small part of it), the
                // step that scales its amounts to the feed at once is tried first.
                if (logStep(d, unjudgedLogSteps)) {
                    lastStep = kInfinity;
                    continue;
                }
                // No amount may grow more than e^8 fold in one step, lest it overflow; falling
                // amounts need no such bound, and a trace of an element falls a long way.
                double rise = 0;
                for (int l = 0; l < m_; ++l) {
                    double change = 0;
                    for (int c = 0; c < r; ++c)
                        change += nu_[size_t(l)][size_t(c)] * d[size_t(c)];
                    rise = std::max(rise, change);
                }
                double t = std::min(1.0, 8.0 / rise);
                if (decrement > 1e-6 * total_ || t < 1) {
                    // Far from the minimum: a step that lowers Phi enough, halved until it does.
                    const double phi = phiAt(psi_);
                    for (int cut = 0; cut < 60; ++cut, t /= 2) {
                        std::array<double, kElements> trial = psi_;
                        for (int c = 0; c < r; ++c)
                            trial[size_t(c)] += t * d[size_t(c)];
                        const double next = phiAt(trial);
                        if (std::isfinite(next) && (next <= phi - 1e-4 * t * decrement || unresolved(next, phi)))
                            break;
                    }
                }
                for (int c = 0; c < r; ++c)
                    psi_[size_t(c)] += t * d[size_t(c)];
                continue;
            }
            // The balances hold at this ln N: does the gas amount agree with it?
            // h is ln y + g - a.lambda of every species at once: 1e-13 leaves the certificate's
            // 1e-12 a tenfold, and a move too small to change ln N is the rounding of the sum.
            if (std::fabs(h) <= 1e-13)
                return true;
            (h > 0 ? lo : hi) = lnTotal_;
            std::array<double, kElements> hb{};
            if (!solveH(beta_, hb))
                return false;
            double q = 0;
            for (int c = 0; c < r; ++c)
                q += beta_[size_t(c)] * hb[size_t(c)];
            // dh/d ln N = -beta^T H^-1 beta / N; with no balance (r = 0) h = ln N' - ln N itself.
            double move = r == 0 ? h : h * total_ / q;
            if (!std::isfinite(move))
                return false;
            move = std::clamp(move, -20.0, 20.0);
            double next = lnTotal_ + move;
            if (!(next > lo && next < hi) && std::isfinite(lo) && std::isfinite(hi))
                next = lo + (hi - lo) / 2;
            move = next - lnTotal_;
            if (move == 0)
                return false;
            lnTotal_ = next;
            // The balances' minimum moves with ln N by -H^-1 beta: start the next from there.
            for (int c = 0; c < r; ++c)
                psi_[size_t(c)] -= hb[size_t(c)] * move;
            lastStep = kInfinity;
        }
        return false;
    }

    const MixturePlan::Phase& phase_;
    const std::vector<Atoms>& atoms_;
    int m_;
    int k_;
    std::vector<double> g_;
    Basis basis_;
    std::vector<std::array<double, kElements>> nu_;
    std::array<double, kElements> beta_{};
    std::array<double, kElements> psi_{};
    double lnTotal_ = 0;
    std::vector<double> n_;
    std::vector<double> lnN_;
    std::array<double, kElements> residual_{};
    std::array<std::array<double, kElements>, kElements> h_{};
    double total_ = 0;
};

MixtureSolution failed(std::string why)
{
    MixtureSolution s;
    s.Failure = std::move(why);
    return s;
}

// The answer of one phase, checked on the numbers it returns.
MixtureSolution answerOf(const MixturePlan& plan, const MixturePlan::Phase& phase, const PhaseSolver& solver,
                         std::span<const double> g, bool overGraphite, int iterations)
{
    const int species = plan.SpeciesCount();
    const auto& atoms = plan.SpeciesAtoms();
    const auto& feed = plan.Feed();
    MixtureSolution s;
    s.Iterations = iterations;
    s.Amounts.assign(size_t(species), 0.0);
    s.LnFractions.assign(size_t(species), -kInfinity);
    CompensatedSum total;
    for (int l = 0; l < solver.size(); ++l)
        total.add(solver.amount(l));
    s.Total = total.value();
    s.LnTotal = s.Total >= std::numeric_limits<double>::min() ? std::log(s.Total) : solver.lnTotal();
    for (int l = 0; l < solver.size(); ++l) {
        const int j = phase.Support[size_t(l)];
        s.Amounts[size_t(j)] = solver.amount(l);
        const double lnAmount =
            solver.amount(l) >= std::numeric_limits<double>::min() ? std::log(solver.amount(l)) : solver.lnAmount(l);
        s.LnFractions[size_t(j)] = lnAmount - s.LnTotal;
    }
    s.Potentials.fill(kNaN);
    const std::vector<double> lambda = solver.potentials();
    for (size_t i = 0; i < phase.Elements.size(); ++i)
        s.Potentials[size_t(phase.Elements[i])] = lambda[i];
    if (overGraphite)
        s.Potentials[kCarbon] = 0;

    // Graphite takes the carbon the gas leaves.
    if (overGraphite) {
        CompensatedSum carbon;
        carbon.add(feed[kCarbon]);
        for (int j = 0; j < species; ++j)
            carbon.add(-atoms[size_t(j)][kCarbon] * s.Amounts[size_t(j)]);
        s.Graphite = carbon.value();
        s.Deposits = true;
    }

    // The certificate, on the numbers returned.
    double feedTotal = 0;
    for (const double b : feed)
        feedTotal += b;
    for (int e = 0; e < kElements; ++e) {
        CompensatedSum balance;
        balance.add(-feed[size_t(e)]);
        for (int j = 0; j < species; ++j)
            balance.add(atoms[size_t(j)][size_t(e)] * s.Amounts[size_t(j)]);
        if (e == kCarbon)
            balance.add(s.Graphite);
        s.Checks.Balance = std::max(s.Checks.Balance, std::fabs(balance.value()) / feedTotal);
    }
    for (int j = 0; j < species; ++j) {
        if (s.LnFractions[size_t(j)] == -kInfinity)
            continue;
        // Measured exactly on the doubles returned: long double adds no rounding of its own here.
        long double potential = 0;
        for (int e = 0; e < kElements; ++e)
            if (atoms[size_t(j)][size_t(e)] != 0)
                potential += static_cast<long double>(atoms[size_t(j)][size_t(e)]) * s.Potentials[size_t(e)];
        const double off =
            double(std::fabs(static_cast<long double>(s.LnFractions[size_t(j)]) + g[size_t(j)] - potential));
        s.Checks.Stationarity = std::max(s.Checks.Stationarity, std::isnan(off) ? kInfinity : off);
    }
    s.Checks.LnCarbonActivity = overGraphite ? 0 : (feed[kCarbon] > 0 ? s.Potentials[kCarbon] : -kInfinity);

    s.End = {true, overGraphite, s.Potentials, s.LnTotal};
    for (double& p : s.End.Potentials)
        if (std::isnan(p))
            p = 0;
    return s;
}

bool certified(const MixtureSolution& s)
{
    return s.Checks.Balance <= kBalanceTolerance && s.Checks.Stationarity <= kStationarityTolerance;
}

// What the certificate measured, for the reason of a failure.
std::string uncertified(const char* what, const MixtureSolution& s)
{
    char text[160];
    std::snprintf(text, sizeof text, "%s did not pass its certificate (balance %.3g, stationarity %.3g)", what,
                  s.Checks.Balance, s.Checks.Stationarity);
    return text;
}

}  // namespace

WarmStart Extrapolated(const WarmStart& last, const WarmStart& before)
{
    if (!last.Valid || !before.Valid || last.OverGraphite != before.OverGraphite)
        return last;
    WarmStart next = last;
    for (int e = 0; e < kElements; ++e)
        next.Potentials[size_t(e)] = 2 * last.Potentials[size_t(e)] - before.Potentials[size_t(e)];
    next.LnTotal = 2 * last.LnTotal - before.LnTotal;
    return next;
}

MixtureSolution SolveMixture(const MixturePlan& plan, std::span<const double> g, const WarmStart* warm)
{
    if (!plan.Infeasible().empty())
        return failed(plan.Infeasible());
    if (int(g.size()) != plan.SpeciesCount())
        return failed("one Gibbs energy per species is needed");
    for (const double v : g)
        if (!std::isfinite(v))
            return failed("a Gibbs energy is no finite number");
    const auto& atoms = plan.SpeciesAtoms();
    std::string why;
    // Over graphite first, where it may deposit; the gas alone where it comes out negative.
    if (plan.OverGraphite().Usable) {
        const WarmStart* start = warm && warm->Valid && warm->OverGraphite ? warm : nullptr;
        PhaseSolver solver(plan.OverGraphite(), atoms, g);
        int iterations = 0;
        if (solver.solve(start, iterations)) {
            MixtureSolution s = answerOf(plan, plan.OverGraphite(), solver, g, true, iterations);
            if (s.Graphite >= 0 && certified(s)) {
                s.Found = true;
                s.Deposits = s.Graphite > 0;
                return s;
            }
            if (s.Graphite >= 0)
                why = uncertified("the equilibrium over graphite", s);
        } else {
            why = "the iteration over graphite did not settle";
        }
    }
    if (!plan.GasOnly().Usable)
        return failed(why.empty() ? plan.GasOnly().Why : why);
    const WarmStart* start = warm && warm->Valid && !warm->OverGraphite ? warm : nullptr;
    PhaseSolver solver(plan.GasOnly(), atoms, g);
    int iterations = 0;
    if (!solver.solve(start, iterations))
        return failed("the iteration did not settle");
    MixtureSolution s = answerOf(plan, plan.GasOnly(), solver, g, false, iterations);
    if (!certified(s))
        return failed(uncertified("the equilibrium", s));
    // With graphite allowed, a gas richer in carbon than graphite would deposit it.
    if (plan.Graphite() && plan.Feed()[kCarbon] > 0 && s.Checks.LnCarbonActivity > kStationarityTolerance)
        return failed("the gas holds carbon above graphite's activity, yet none deposits over graphite");
    s.Found = true;
    return s;
}

}  // namespace mixture
