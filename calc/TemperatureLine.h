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

// Where a point's Gibbs energy comes from: the data file; the straight line between the two
// tabulated values around it; that of the end pair beyond 300–1000 K; or, on the window's
// Celsius grid only, the line of the 100 K block just above the point, 2 K outside it (398 K from
// 400 and 500 K), which is another line than the one through the values around it.
enum class LineSource { Data, Interpolated, Extrapolated, PairAbove };

struct LinePoint {
    double DeltaG = 0;  // kcal per mole of limiting compound
    LineSource Source = LineSource::Data;
};

using TabulatedGibbs = std::array<double, TabulatedTemperatureCount>;  // at 300 + 100·k K

LinePoint GibbsEnergyOnTheLine(const TabulatedGibbs& tabulated, double kelvin);

// Temperatures written with at most this many decimals are exact sums in integers of 10^-12;
// more would leave the range where a double holds every such integer.
inline constexpr int MaxGridDecimals = 12;

// The temperatures from..to every step, from included and to included where the steps reach it
// (to a millionth of a step). Each is from + i·step as written with decimals decimals (those of
// from and step, at most MaxGridDecimals): the double nearest that decimal, without the noise of
// 0.009999999999990905 for 0.01 that adding doubles leaves. nullopt for a step that is not
// positive or a range that runs backwards.
std::optional<std::vector<double>> TemperatureSteps(double from, double to, double step, int decimals);

// value + shift as the double nearest their decimal sum, both written with at most decimals
// decimals: a grid point in K from its °C and back (273), printed as it is calculated.
double DecimalSum(double value, double shift, int decimals);
