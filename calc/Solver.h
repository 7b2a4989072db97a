#pragma once

#include "calc/ReactionSystem.h"

// The solver's precision argument, passed to every conversion call.
inline constexpr double SolverPrecision = 1e-30;

// The two routines of the equilibrium solver, as the calculation run uses them.
class Solver {
public:
    virtual ~Solver() = default;

    // Equilibrium conversion of the limiting compound, 0 to 1, of the prepared reaction at the
    // given Kp (pressures in atm).
    virtual double CalCv(double kp, const ReactionSystem& system, double precision) = 0;

    // The straight line through (x1, y1) and (x2, y2) at x; temperatures in K.
    virtual double Interp(float x1, double y1, float x2, double y2, float x) = 0;

    // Whether the library's file is there: a load failure then means a damaged library.
    virtual bool LibraryFileExists() const = 0;
};
