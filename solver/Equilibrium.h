#pragma once

// The equilibrium conversion of one ideal-gas reaction, behind the C entry points.

#include <array>
#include <optional>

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
    double lnKp = 0;                   // ln Kp, possibly +-inf: finite beyond the range of Kp itself
};

// The rows of CalCv's arguments as the solver takes them: the reactants with a = 0 summed into
// the inert, the products with b = 0 left out. nullopt for arguments that describe no reaction
// (NaN, negative amounts, P not positive and finite, no reactant with a > 0, ln Kp NaN).
std::optional<ReactionInput> gatherReaction(double lnKp, double P, int nR, int nP,
                                            const std::array<double, kMaxRows>& a,
                                            const std::array<double, kMaxRows>& r,
                                            const std::array<double, kMaxRows>& b);

// The conversion x in [0, 1] of reactant row 1; eps as for CalCv.
double equilibriumConversion(const ReactionInput& input, double eps);

// An amount of the mixture with its natural log, which stays finite where the amount is below the
// range of a double (value is then 0 or subnormal): ln = -inf only for an exact 0.
struct Amount {
    double value = 0;
    double ln = 0;
};

// The equilibrium mixture in full, per mole of reactant row 1 fed: x as equilibriumConversion
// gives it, bit for bit, and every amount from the solver's own s = x / xmax and its complement
// 1 - s, so that what is left of a reactant that nearly runs out is as exact as x itself
// (r - a x would lose it to cancellation). The rows are the input's.
struct EquilibriumState {
    bool found = false;  // false: the root lies beyond what the iteration resolves; no numbers
    double x = 0;
    std::array<Amount, kMaxRows> reactants{};  // the input's reactant rows; the inert is not among them
    std::array<Amount, kMaxRows> products{};
    Amount total{};  // every amount, the inert included
};

EquilibriumState equilibriumState(const ReactionInput& input, double eps);

}  // namespace kendrova
