#pragma once

// The equilibrium of a whole ideal-gas mixture of C/H/O species at one temperature and pressure,
// optionally over solid carbon (graphite, activity 1): the Gibbs energy at its minimum over every
// composition the feed's atoms can make. Plain C++: no Qt, no other part of the program.
//
// An answer comes only with its certificate, checked on the numbers returned: every element
// balanced to 1e-13 of the feed, every present species at the chemical potential its atoms give
// (|ln y + g - a.lambda| <= 1e-12), and the carbon of the gas at or below graphite's where none
// deposits. Anything else is a failure with its reason, never a guess.

#include <array>
#include <span>
#include <string>
#include <vector>

namespace mixture {

// Carbon, hydrogen and oxygen, in this order everywhere.
inline constexpr int kElements = 3;
inline constexpr int kCarbon = 0;
using Atoms = std::array<int, kElements>;

// What the certificate holds an answer to.
inline constexpr double kBalanceTolerance = 1e-13;       // of the feed's element total
inline constexpr double kStationarityTolerance = 1e-12;  // in ln y

// The species that may form and the feed: fixed for a run, prepared once. Which species can be
// present at all (the feed may lie on the edge of what they can form, like CO alone without
// graphite, which can only stay CO) depends on these alone, not on the temperature.
class MixturePlan {
public:
    // atoms: per species, whole and >= 0, at least one atom; a species holding an element the
    // feed has none of is left out. feed: mol of each element, >= 0, finite.
    MixturePlan(std::span<const Atoms> atoms, std::array<double, kElements> feed, bool graphite);

    int SpeciesCount() const { return int(atoms_.size()); }
    const std::array<double, kElements>& Feed() const { return feed_; }
    bool Graphite() const { return graphite_; }

    // Where the plan already knows there is no answer at any temperature (the candidates cannot
    // hold the feed's atoms): the reason; empty otherwise.
    const std::string& Infeasible() const { return infeasible_; }

    // The species of one way of solving: over graphite (carbon's potential fixed at graphite's,
    // carbon out of the balance) or the gas alone.
    struct Phase {
        bool Usable = false;
        std::string Why;                                        // where not usable
        std::vector<int> Elements;                              // balanced ones, indices into C, H, O
        std::vector<int> Support;                               // species that can be present, in the plan's order
        std::vector<std::array<long long, kElements>> Vectors;  // their atoms over Elements
        std::vector<double> FeedOf;                             // the feed over Elements
        int Rank = 0;
    };
    const Phase& OverGraphite() const { return overGraphite_; }
    const Phase& GasOnly() const { return gasOnly_; }
    const std::vector<Atoms>& SpeciesAtoms() const { return atoms_; }

private:
    std::vector<Atoms> atoms_;
    std::array<double, kElements> feed_;
    bool graphite_;
    Phase overGraphite_;
    Phase gasOnly_;
    std::string infeasible_;
};

// Where a point ended, for the next one to start from: the element potentials, ln of the gas
// amount and whether graphite deposited.
struct WarmStart {
    bool Valid = false;
    bool OverGraphite = false;
    std::array<double, kElements> Potentials{};
    double LnTotal = 0;
};

// The start for the next of evenly spaced points from the ends of the last two: on the straight
// line through them, where both ended in the same phase; else the last.
WarmStart Extrapolated(const WarmStart& last, const WarmStart& before);

// The checks of an answer, as measured on it.
struct Certificate {
    double Balance = 0;           // max over elements |sum a n (+ graphite) - feed| / feed total
    double Stationarity = 0;      // max over present species |ln y + g - a.lambda|
    double LnCarbonActivity = 0;  // of the gas: 0 where graphite deposits, else lambda_C (<= 0 with graphite)
};

struct MixtureSolution {
    bool Found = false;
    std::string Failure;              // why there is no answer
    std::vector<double> Amounts;      // mol per species of the plan; an exact 0 where it cannot form
    std::vector<double> LnFractions;  // ln y, also below the range of a double; -inf for an exact 0
    double Total = 0;                 // mol of gas
    double LnTotal = 0;
    double Graphite = 0;  // mol of carbon deposited
    bool Deposits = false;
    std::array<double, kElements> Potentials{};  // lambda; NaN for an element the feed lacks
    Certificate Checks;
    int Iterations = 0;
    WarmStart End;  // to start the next point from
};

// One point: g per species of the plan, ln of its mole fraction's standard potential over RT at
// the pressure (Delta Gf / RT + ln P). warm: the neighbouring point's end, or nullptr.
MixtureSolution SolveMixture(const MixturePlan& plan, std::span<const double> g, const WarmStart* warm = nullptr);

}  // namespace mixture
