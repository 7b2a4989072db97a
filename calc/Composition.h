#pragma once

#include <QString>

#include <vector>

struct ReactionSystem;

// One species of the equilibrium mixture, per mole of limiting compound fed.
struct SpeciesAmount {
    QString Name;
    double Amount = 0;           // mol
    double Fraction = 0;         // mole fraction y
    double PartialPressure = 0;  // y·P, atm
    // ln y, which goes on where y is below the range of a double (Fraction then 0 or subnormal):
    // -inf only where the species is exactly absent.
    double LnFraction = 0;
};

// What is in the reactor at equilibrium: the reactants, then the products, each in the order the
// reaction was typed in, and the total amount.
struct Composition {
    std::vector<SpeciesAmount> Species;
    double Total = 0;       // mol per mole of limiting compound fed
    double Conversion = 0;  // of the limiting compound, as the solver gives it for the same Kp
    // False where the solver could not prove a root: then no amount holds a number.
    bool Found = false;
};

// The species of a prepared system in the order typed, without amounts.
Composition CompositionSpecies(const ReactionSystem& prepared);

// The mixture at equilibrium of a prepared system (limiting compound in row 1, amounts per mole
// of it) at ln Kp: the feed of the ratios and no products, moved on along the reaction to the
// solver's root. Each amount comes from the solver's fraction of the way and its exact complement,
// so that what is left of a reactant that nearly runs out keeps its digits (n0 − ν·x would
// cancel them away). Pass SolverLnKp of the point: the conversion is then the run's, bit for bit.
Composition EquilibriumComposition(const ReactionSystem& prepared, double lnKp);

// The same at another ln Kp, into a composition made for the same system: a long table
// recomputes its amounts without building the species again.
void MoveComposition(const ReactionSystem& prepared, double lnKp, Composition& mixture);

// ln Kp as the solver takes it at a point: the log of the stored Kp where that is a positive
// double, as CalCv takes its log, else the exact ln Kp that Kp could not hold.
double SolverLnKp(double kp, double lnKp);

// ln Q of the mixture at conversion x: the products' partial pressures (atm) over the
// reactants', each to the power of its coefficient; the equilibrium conversion at Kp is the x
// where ln Q = ln Kp, and ln Q grows with x. +inf where a reactant that takes part has run out
// (or would have less than none) by x, -inf at x = 0.
double LnReactionQuotient(const ReactionSystem& prepared, double x);
