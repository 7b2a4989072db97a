#include "calc/Composition.h"

#include "calc/ReactionSystem.h"

#include <cmath>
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
    const int limit = prepared.LimitRow - 1;
    if (limit > 0 && limit < prepared.ReactantCount)
        std::swap(mixture.Species[0], mixture.Species[size_t(limit)]);
    MoveComposition(prepared, x, mixture);
    return mixture;
}

void MoveComposition(const ReactionSystem& prepared, double x, Composition& mixture)
{
    const int limit = prepared.LimitRow - 1;
    const bool swapped = limit > 0 && limit < prepared.ReactantCount;
    for (int k = 0; k < prepared.ReactantCount; ++k) {
        // In typed order: the prepared rows 0 and limit trade places.
        const int typed = swapped && k == 0 ? limit : swapped && k == limit ? 0 : k;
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
