#pragma once

#include "calc/ReactionSystem.h"
#include "calc/ResultSet.h"

#include <functional>
#include <vector>

class Solver;

// Temperatures where a quantity of the results reaches a value, between 273 and 1100 K.
// A stretch over which the quantity stays at the value is one answer from From to To; a single
// temperature has From == To. Temperatures in K, rounded to 0.01 K.
struct Crossing {
    double From = 0;
    double To = 0;

    friend bool operator==(const Crossing&, const Crossing&) = default;
};
using Crossings = std::vector<Crossing>;

inline constexpr double LowestKelvin = 273;
inline constexpr double HighestKelvin = 1100;

// The program's own Gibbs energy change between 273 and 1100 K, kcal per mole of limiting
// compound: the data file's values at 300 … 1000 K (the Kelvin points of the set) joined by
// Interp, the end stretches extrapolated from 300–400 and 900–1000 K as the run does.
class GibbsLine {
public:
    GibbsLine(const ResultSet& results, Solver& solver) : results_(results), solver_(solver) {}

    double operator()(double kelvin) const;

private:
    const ResultSet& results_;
    Solver& solver_;
};

// Where the Gibbs line bends, and the ends of the range: 273, 300, 400, … 1000, 1100 K.
extern const std::vector<double> GibbsLineKnots;

// The knots within one of the window's grids: 273–1073 K for the Celsius grid, 300–1100 K for
// the Kelvin grid.
std::vector<double> GridKnots(bool kelvinGrid);

// Ascending temperatures where f(T) = target. f is taken as monotonic between neighbouring
// knots (ascending, the ends of the range first and last), where the Gibbs line is straight and
// Kp therefore monotonic; a root is found by bisection to far below 0.01 K.
Crossings FindCrossings(const std::function<double(double)>& f, double target,
                        const std::vector<double>& knots = GibbsLineKnots);

// Where the equilibrium conversion of the prepared system (at its pressure) equals fraction, on
// the Gibbs line gibbs (kcal per mole of limiting compound against K): where ln Kp meets ln Q at
// that conversion (LnReactionQuotient), which is where the solver's conversion reaches it, since
// the conversion grows with Kp. No solver call is needed, and none where the conversion can never
// reach the fraction.
Crossings ConversionCrossings(const std::function<double(double)>& gibbs, const ReactionSystem& system, double fraction,
                              const std::vector<double>& knots);

// The inverse answers at one pressure: where the conversion crosses 50 % and 90 %.
struct PressureAnswers {
    Crossings Half;
    Crossings NinetyPercent;
};
