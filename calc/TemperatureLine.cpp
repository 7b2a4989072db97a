/*
 * Interpolates in a table of energies evenly spaced in temperature, and builds temperature grids
 * in scaled integers so that decimal steps gather no rounding error. The grid and the single sum
 * share one scale, limited to 0 to MaxGridDecimals decimals, so a point shifted by DecimalSum is
 * rounded the same way as the grid's own.
 */
#include "calc/TemperatureLine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FirstTabulated = 300;
constexpr double TabulatedStep = 100;

}  // namespace

LinePoint GibbsEnergyOnTheLine(const TabulatedGibbs& tabulated, double kelvin)
{
    // 350 K gives 0.5, between entries 0 and 1; 1100 K gives 8, past the last entry 7, and is then
    // drawn from the pair 6 and 7.
    const double position = (kelvin - FirstTabulated) / TabulatedStep;
    const int last = TabulatedTemperatureCount - 1;
    if (position >= 0 && position <= last && position == std::floor(position))
        return {tabulated[size_t(position)], LineSource::Data};
    // The pair around the point, or the end pair nearest to it.
    const int low = std::clamp(int(std::floor(position)), 0, last - 1);
    const double t1 = FirstTabulated + TabulatedStep * low;
    const double g1 = tabulated[size_t(low)];
    const double g2 = tabulated[size_t(low + 1)];
    const double g = g1 + (g2 - g1) * ((kelvin - t1) / TabulatedStep);
    const bool outside = position < 0 || position > last;
    return {g, outside ? LineSource::Extrapolated : LineSource::Interpolated};
}

namespace {

double scaleOf(int decimals)
{
    return std::pow(10.0, std::clamp(decimals, 0, MaxGridDecimals));  // exact up to 10^22
}

}  // namespace

std::optional<std::vector<double>> TemperatureSteps(double from, double to, double step, int decimals)
{
    // Written as negations so that a NaN is refused too.
    if (!(step > 0) || !(to >= from) || !std::isfinite(to - from))
        return std::nullopt;
    // In integers of 10^-decimals: each point one exact sum and one rounding at the end.
    const double scale = scaleOf(decimals);
    const double first = std::round(from * scale);
    // At least one unit, so the points still advance when the step rounds to 0.
    const double unit = std::max(1.0, std::round(step * scale));
    // 0.3 / 0.1 comes out just below 3 in doubles; the added millionth keeps floor from dropping
    // the last point.
    const double count = std::floor((to - from) / step + 1e-6);
    std::vector<double> values;
    values.reserve(size_t(count) + 1);
    for (double i = 0; i <= count; ++i) {
        const double value = (first + i * unit) / scale;
        values.push_back(i == count && std::fabs(value - to) < step * 1e-6 ? to : value);
    }
    return values;
}

double DecimalSum(double value, double shift, int decimals)
{
    const double scale = scaleOf(decimals);
    return (std::round(value * scale) + std::round(shift * scale)) / scale;
}
