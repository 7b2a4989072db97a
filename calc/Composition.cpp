/*
 * Turns a prepared reaction and its ln Kp into the amounts, mole fractions and partial pressures
 * of the equilibrium mixture. CompositionSpecies lays out the names in typed order, and
 * MoveComposition fills in the numbers from the solver's state, mapping its rows back to that
 * order. Logarithms are carried beside the values so that very small fractions keep their digits.
 * LnReactionQuotient works the other way, from a conversion to ln Q, without calling the solver.
 */
#include "calc/Composition.h"

#include "calc/ReactionSystem.h"
#include "calc/Solver.h"
#include "solver/Equilibrium.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

Composition CompositionSpecies(const ReactionSystem& prepared)
{
    Composition mixture;
    mixture.Species.reserve(size_t(prepared.ReactantCount + prepared.ProductCount));
    for (int k = 0; k < prepared.ReactantCount; ++k)
        mixture.Species.push_back({prepared.Reactant[k]});
    for (int k = 0; k < prepared.ProductCount; ++k)
        mixture.Species.push_back({prepared.Product[k]});
    // The limiting compound was moved to the first row for the solver; back where it was typed.
    const int limit = prepared.TypedRow(0);
    // If the limiting compound was typed third, limit is 2 and entries 0 and 2 change places; at 0
    // nothing was moved.
    if (limit > 0)
        std::swap(mixture.Species[0], mixture.Species[size_t(limit)]);
    return mixture;
}

Composition EquilibriumComposition(const ReactionSystem& prepared, double lnKp)
{
    Composition mixture = CompositionSpecies(prepared);
    MoveComposition(prepared, lnKp, mixture);
    return mixture;
}

// The mixture must have been laid out for the same system: Species is indexed without a size
// check, and the names are left as they are.
void MoveComposition(const ReactionSystem& prepared, double lnKp, Composition& mixture)
{
    const auto& a = prepared.ReactantNum;
    const auto& b = prepared.ProductNum;
    const std::optional<kendrova::ReactionInput> input = kendrova::gatherReaction(
        lnKp, prepared.Pressure, prepared.ReactantCount, prepared.ProductCount, a, prepared.MolarRatio, b);
    const kendrova::EquilibriumState state =
        input ? kendrova::equilibriumState(*input, SolverPrecision) : kendrova::EquilibriumState{};
    mixture.Found = state.found;
    mixture.Conversion = state.x;
    mixture.Total = state.total.value;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double lnP = std::log(prepared.Pressure);
    // The solver's rows are the reactants that take part and the products that form, in order;
    // an inert reactant keeps its feed, and a product of coefficient 0 never forms.
    int reactantRow = 0;
    int productRow = 0;
    for (int k = 0; k < prepared.ReactantCount + prepared.ProductCount; ++k) {
        const bool reactant = k < prepared.ReactantCount;
        // With reactant coefficients 1, 0 and 2, k = 0 and k = 2 take solver rows 0 and 1. The row
        // counters advance only for coefficients above 0.
        const double coefficient = reactant ? a[size_t(k)] : b[size_t(k - prepared.ReactantCount)];
        const double feed = reactant ? prepared.MolarRatio[size_t(k)] : 0;
        // A product of coefficient 0 has feed 0, and log(0) is -inf, so its fraction comes out as
        // exactly 0.
        kendrova::Amount amount{feed, std::log(feed)};
        if (coefficient > 0)
            amount = reactant ? state.reactants[size_t(reactantRow++)] : state.products[size_t(productRow++)];
        SpeciesAmount& species = mixture.Species[size_t(reactant ? prepared.TypedRow(k) : k)];
        if (!state.found) {
            species.Amount = species.Fraction = species.PartialPressure = species.LnFraction = nan;
            continue;
        }
        species.Amount = amount.value;
        species.Fraction = amount.value / state.total.value;
        species.PartialPressure = species.Fraction * prepared.Pressure;
        species.LnFraction = amount.ln - state.total.ln;
        // Below the range of a double the quotient and the product lose their digits; the logs
        // keep them.
        if (species.Fraction < std::numeric_limits<double>::min())
            species.Fraction = std::exp(species.LnFraction);
        if (species.PartialPressure < std::numeric_limits<double>::min())
            species.PartialPressure = std::exp(species.LnFraction + lnP);
    }
}

// At ln Kp = −800 Kp underflows to 0, and an overflow gives infinity; both fall back to lnKp, as
// does NaN, which fails kp > 0.
double SolverLnKp(double kp, double lnKp)
{
    return kp > 0 && std::isfinite(kp) ? std::log(kp) : lnKp;
}

// For A → 2B with ratio 1 at 1 atm and x = 0.5, 0.5 mol A and 1 mol B remain, 1.5 mol in total.
// The partial pressures are 1/3 and 2/3, so ln Q = 2·ln(2/3) − ln(1/3) ≈ 0.288.
double LnReactionQuotient(const ReactionSystem& prepared, double x)
{
    std::array<double, ReactionSystem::Rows> left{};
    double total = 0;
    for (int k = 0; k < prepared.ReactantCount; ++k) {
        left[size_t(k)] = std::fma(-prepared.ReactantNum[k], x, prepared.MolarRatio[k]);  // one rounding for r − a·x
        // Returns before a logarithm of zero or less is taken; the negated test catches NaN too.
        // Inert reactants pass and still count in the total.
        if (prepared.ReactantNum[k] > 0 && !(left[size_t(k)] > 0))
            return std::numeric_limits<double>::infinity();
        total += left[size_t(k)];
    }
    for (int k = 0; k < prepared.ProductCount; ++k)
        total += prepared.ProductNum[k] * x;
    const double perMole = prepared.Pressure / total;  // partial pressure per mole
    double lnQ = 0;
    for (int k = 0; k < prepared.ProductCount; ++k) {
        // Skipping coefficient 0 avoids 0 · log(0), which would be NaN and spoil the sum.
        if (prepared.ProductNum[k] > 0)
            lnQ += prepared.ProductNum[k] * std::log(prepared.ProductNum[k] * x * perMole);
    }
    for (int k = 0; k < prepared.ReactantCount; ++k) {
        if (prepared.ReactantNum[k] > 0)
            lnQ -= prepared.ReactantNum[k] * std::log(left[size_t(k)] * perMole);
    }
    return lnQ;
}
