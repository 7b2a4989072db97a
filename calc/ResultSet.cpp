/*
 * Turns a Gibbs energy and a temperature into one grid point. The values are calculated in a
 * chain, g to ln Kp to Kp to conversion, each stored before the next reads it. The conversion
 * comes from the solver or from the equilibrium composition, depending on whether Kp is usable as
 * a double.
 */
#include "calc/ResultSet.h"

#include "calc/CalcError.h"
#include "calc/Composition.h"
#include "calc/Solver.h"
#include "common/ErrorNumber.h"

#include <cmath>

double LnKpFromGibbsEnergy(double g, double kelvin)
{
    // For example, g = -10 at 500 K gives 10 × 503.2166 / 500, about 10.06.
    return -g * KcalPerKelvinToLnKp / kelvin;
}

double KpFromGibbsEnergy(double g, double kelvin)
{
    return CheckedValue(std::exp(LnKpFromGibbsEnergy(g, kelvin)));
}

void CalculatePoint(ResultGrid& grid, int i, double g, double kelvin, const ReactionSystem& system, Solver& solver,
                    KpRange range)
{
    // An interpolation can leave the range of a double where the data file's values are huge;
    // an infinity must never reach a result, where it would pass for a number.
    using Value = CalcSubject::Value;
    grid.DeltaG[i] =
        WithOverflowSubject({.Failed = Value::InterpolatedGibbs, .Kelvin = kelvin}, [&] { return CheckedValue(g); });
    grid.LnKp[i] = LnKpFromGibbsEnergy(grid.DeltaG[i], kelvin);
    grid.Kp[i] = range == KpRange::ThroughLnKp ? std::exp(grid.LnKp[i])
                                               : WithOverflowSubject({.Failed = Value::Kp, .Kelvin = kelvin, .From = g},
                                                                     [&] { return KpFromGibbsEnergy(g, kelvin); });
    // A throw here leaves the point's new g, ln Kp and Kp beside its previous conversion.
    grid.Conv[i] = WithOverflowSubject({.Failed = Value::Conversion, .Kelvin = kelvin, .From = grid.Kp[i]},
                                       [&] { return PointConversion(grid.Kp[i], grid.LnKp[i], system, solver); });
}

double PointConversion(double kp, double lnKp, const ReactionSystem& system, Solver& solver)
{
    // Below a ln Kp of about -745 exp gives 0, so such points take the ln Kp path too.
    if (kp > 0 && std::isfinite(kp))
        return CheckedValue(solver.CalCv(kp, system, SolverPrecision));
    const Composition mixture = EquilibriumComposition(system, lnKp);
    if (!mixture.Found)
        throw AppError(ErrorNumber::Overflow, "no conversion proved");
    return CheckedValue(mixture.Conversion);
}
