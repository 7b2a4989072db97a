#pragma once

#include "calc/CompoundRecord.h"

#include <array>
#include <optional>
#include <vector>

// The reaction's Gibbs energy at any temperature, from its values at the tabulated temperatures
// 300, 400, … 1000 K: the value itself on a tabulated temperature, otherwise the straight line
// through the two tabulated temperatures around the point, or through the first or last two
// outside 300–1000 K. (The window's fixed grids take some points from a neighbouring pair
// instead; this is the rule for a grid of the user's own.)

enum class LineSource { Data, Interpolated, Extrapolated };

struct LinePoint {
    double DeltaG = 0;  // kcal per mole of limiting compound
    LineSource Source = LineSource::Data;
};

using TabulatedGibbs = std::array<double, TabulatedTemperatureCount>;  // at 300 + 100·k K

LinePoint GibbsEnergyOnTheLine(const TabulatedGibbs& tabulated, double kelvin);

// The temperatures from..to (K) every step, from included and to included where the steps reach
// it (to a millionth of a step); each computed from its index, so that no rounding accumulates.
// nullopt for a step that is not positive or a range that runs backwards.
std::optional<std::vector<double>> TemperatureSteps(double from, double to, double step);
