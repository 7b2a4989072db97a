#pragma once

// The display units of the results, switched by clicks on the number table. They also govern
// the graph, the report and the printed page. Not stored: every start shows °C and kcal.
struct DisplayUnits {
    bool KelvinMode = false;  // true: K and the Kelvin grid; false: °C and the Celsius grid
    bool KcalMode = true;     // true: kcal; false: kJ (stored kcal × 4.184)

    friend bool operator==(const DisplayUnits&, const DisplayUnits&) = default;
};

inline constexpr double KilojoulesPerKilocalorie = 4.184;

// A Gibbs energy in kcal, as the display units show it.
inline double DisplayedEnergy(double kcal, DisplayUnits units)
{
    return units.KcalMode ? kcal : kcal * KilojoulesPerKilocalorie;
}
