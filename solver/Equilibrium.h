#pragma once

// The equilibrium conversion of one ideal-gas reaction, behind the C entry points.

#include <array>

namespace kendrova {

constexpr int kMaxRows = 4;

// A reaction as the solver takes it: the rows that take part, all values finite and >= 0.
struct ReactionInput {
    int reactants = 0;                 // rows with a > 0, at least one
    std::array<double, kMaxRows> a{};  // their coefficients and initial amounts, 0 beyond them
    std::array<double, kMaxRows> r{};
    double inert = 0;                  // initial amount of the reactants with a = 0
    int products = 0;                  // rows with b > 0
    std::array<double, kMaxRows> b{};  // 0 beyond them
    double P = 1;                      // total pressure in atm, > 0
    double Kp = 1;                     // > 0, possibly +inf
};

// The conversion x in [0, 1] of reactant row 1; eps as for CalCv.
double equilibriumConversion(const ReactionInput& input, double eps);

}  // namespace kendrova
