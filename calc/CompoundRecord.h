#pragma once

#include "common/ElementNames.h"

#include <QString>

#include <array>

// The tabulated temperatures of a record's Gibbs energies: 300, 400, … 1000 K.
inline constexpr int TabulatedTemperatureCount = 8;

constexpr int DeltaGIndex(int kelvin)
{
    return kelvin / 100 - 3;
}

// One compound of the compound data file.
struct CompoundRecord {
    QString Name;
    double Carbon = 0;
    double Hydrogen = 0;
    double Oxygen = 0;
    // Standard Gibbs energy of formation at 300 + 100·k K, kcal/mol.
    std::array<double, TabulatedTemperatureCount> DeltaG{};

    double AtomCount(Element e) const
    {
        switch (e) {
        case Element::Carbon: return Carbon;
        case Element::Hydrogen: return Hydrogen;
        case Element::Oxygen: return Oxygen;
        }
        return 0;
    }

    friend bool operator==(const CompoundRecord&, const CompoundRecord&) = default;
};
