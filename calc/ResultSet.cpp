#include "ResultSet.h"

#include "ErrorNumber.h"
#include "Solver.h"

#include <cmath>

double KpFromGibbsEnergy(double g, double kelvin)
{
    return CheckedValue(std::exp(-g * KcalPerKelvinToLnKp / kelvin));
}

void CalculatePoint(ResultGrid& grid, int i, double g, double kelvin, const ReactionSystem& system, Solver& solver)
{
    grid.DeltaG[i] = g;
    grid.Kp[i] = KpFromGibbsEnergy(g, kelvin);
    grid.Conv[i] = solver.CalCv(grid.Kp[i], system, SolverPrecision);
}
