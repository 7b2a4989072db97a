#include "calc/TemperatureLine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double FirstTabulated = 300;
constexpr double TabulatedStep = 100;

}  // namespace

LinePoint GibbsEnergyOnTheLine(const TabulatedGibbs& tabulated, double kelvin)
{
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

std::optional<std::vector<double>> TemperatureSteps(double from, double to, double step)
{
    if (!(step > 0) || !(to >= from) || !std::isfinite(to - from))
        return std::nullopt;
    const double count = std::floor((to - from) / step + 1e-6);
    std::vector<double> kelvins;
    kelvins.reserve(size_t(count) + 1);
    for (double i = 0; i <= count; ++i)
        kelvins.push_back(i == count && std::fabs(from + i * step - to) < step * 1e-6 ? to : from + i * step);
    return kelvins;
}
