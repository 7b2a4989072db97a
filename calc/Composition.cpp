#include "calc/Composition.h"

#include "calc/ReactionSystem.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>

Composition EquilibriumComposition(const ReactionSystem& prepared, double x)
{
    Composition mixture;
    mixture.Species.reserve(size_t(prepared.ReactantCount + prepared.ProductCount));
    for (int k = 0; k < prepared.ReactantCount; ++k)
        mixture.Species.push_back({prepared.Reactant[k]});
    for (int k = 0; k < prepared.ProductCount; ++k)
        mixture.Species.push_back({prepared.Product[k]});
    // The limiting compound was moved to the first row for the solver; back where it was typed.
    const int limit = prepared.TypedRow(0);
    if (limit > 0)
        std::swap(mixture.Species[0], mixture.Species[size_t(limit)]);
    MoveComposition(prepared, x, mixture);
    return mixture;
}

void MoveComposition(const ReactionSystem& prepared, double x, Composition& mixture)
{
    for (int k = 0; k < prepared.ReactantCount; ++k) {
        const int typed = prepared.TypedRow(k);
        // One rounding for r − a·x: a reactant fed close to its share runs out together with the
        // limiting compound, and the difference of two rounded values would lose its digits.
        mixture.Species[size_t(typed)].Amount = std::fma(-prepared.ReactantNum[k], x, prepared.MolarRatio[k]);
    }
    for (int k = 0; k < prepared.ProductCount; ++k)
        mixture.Species[size_t(prepared.ReactantCount + k)].Amount = prepared.ProductNum[k] * x;

    mixture.Total = 0;
    for (const SpeciesAmount& species : mixture.Species)
        mixture.Total += species.Amount;
    for (SpeciesAmount& species : mixture.Species) {
        species.Fraction = species.Amount / mixture.Total;
        species.PartialPressure = species.Fraction * prepared.Pressure;
    }
}

double LnReactionQuotient(const ReactionSystem& prepared, double x)
{
    std::array<double, ReactionSystem::Rows> left{};
    double total = 0;
    for (int k = 0; k < prepared.ReactantCount; ++k) {
        left[size_t(k)] = std::fma(-prepared.ReactantNum[k], x, prepared.MolarRatio[k]);  // as MoveComposition
        if (prepared.ReactantNum[k] > 0 && !(left[size_t(k)] > 0))
            return std::numeric_limits<double>::infinity();
        total += left[size_t(k)];
    }
    for (int k = 0; k < prepared.ProductCount; ++k)
        total += prepared.ProductNum[k] * x;
    const double perMole = prepared.Pressure / total;  // partial pressure per mole
    double lnQ = 0;
    for (int k = 0; k < prepared.ProductCount; ++k) {
        if (prepared.ProductNum[k] > 0)
            lnQ += prepared.ProductNum[k] * std::log(prepared.ProductNum[k] * x * perMole);
    }
    for (int k = 0; k < prepared.ReactantCount; ++k) {
        if (prepared.ReactantNum[k] > 0)
            lnQ -= prepared.ReactantNum[k] * std::log(left[size_t(k)] * perMole);
    }
    return lnQ;
}
