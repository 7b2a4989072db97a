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
};

// What is in the reactor at equilibrium: the reactants, then the products, each in the order the
// reaction was typed in, and the total amount.
struct Composition {
    std::vector<SpeciesAmount> Species;
    double Total = 0;  // mol per mole of limiting compound fed
};

// The mixture at the conversion x of the limiting compound of a prepared system (limiting
// compound in row 1, amounts per mole of it): the feed of the ratios and no products, moved on
// by x along the reaction, n = n0 + ν·x.
Composition EquilibriumComposition(const ReactionSystem& prepared, double x);

// The same mixture at another conversion, into one made by EquilibriumComposition for the same
// system: a long table recomputes its amounts without building the species again.
void MoveComposition(const ReactionSystem& prepared, double x, Composition& mixture);

// ln Q of the mixture at conversion x: the products' partial pressures (atm) over the
// reactants', each to the power of its coefficient; the equilibrium conversion at Kp is the x
// where ln Q = ln Kp, and ln Q grows with x. +inf where a reactant that takes part has run out
// (or would have less than none) by x, -inf at x = 0.
double LnReactionQuotient(const ReactionSystem& prepared, double x);
