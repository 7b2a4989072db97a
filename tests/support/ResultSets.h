#pragma once

#include "calc/ResultSet.h"

#include <cmath>
#include <functional>

// Result sets for the display tests: both grids filled from one function of the grid index,
// with Kp following dG as the run computes it.
inline ResultSet resultsFrom(
    const std::function<double(int)>& deltaG, bool tetraPrecision,
    const std::function<double(int)>& conv = [](int) { return 0.5; })
{
    ResultSet r;
    r.RunTetraPrecision = tetraPrecision;
    for (int i = 0; i < GridPoints; ++i) {
        r.Kelvin.DeltaG[i] = r.Celsius.DeltaG[i] = deltaG(i);
        r.Kelvin.LnKp[i] = -deltaG(i) * KcalPerKelvinToLnKp / ResultSet::KelvinAt(i);
        r.Celsius.LnKp[i] = -deltaG(i) * KcalPerKelvinToLnKp / ResultSet::CelsiusKelvinAt(i);
        r.Kelvin.Kp[i] = std::exp(r.Kelvin.LnKp[i]);
        r.Celsius.Kp[i] = std::exp(r.Celsius.LnKp[i]);
        r.Kelvin.Conv[i] = r.Celsius.Conv[i] = conv(i);
    }
    return r;
}

// dG running in a straight line from first (index 0) to last (index 32).
inline ResultSet linearDeltaG(double first, double last, bool tetraPrecision = false)
{
    return resultsFrom([=](int i) { return i == GridPoints - 1 ? last : first + (last - first) * i / 32.0; },
                       tetraPrecision);
}
