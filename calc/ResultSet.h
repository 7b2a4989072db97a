#pragma once

#include "calc/ReactionSystem.h"

#include <array>

class Solver;

// Points of a temperature grid: i = 0 … 32, 25 degrees apart.
inline constexpr int GridPoints = 33;

// 1000 / R with R = 1.987216 cal/(mol·K): turns kcal/mol over K into ln Kp.
inline constexpr double KcalPerKelvinToLnKp = 503.216560253138;

struct ResultGrid {
    std::array<double, GridPoints> DeltaG{};  // kcal per mole of limiting compound
    std::array<double, GridPoints> Kp{};      // pressures in atm
    std::array<double, GridPoints> LnKp{};    // −ΔG/RT: ln Kp also where Kp leaves the range of a double
    std::array<double, GridPoints> Conv{};    // conversion of the limiting compound, 0 to 1
};

// The results of a calculation run. A run starts from the shown set and overwrites the points it
// calculates, so a 100 K run leaves the points between its own as they were.
struct ResultSet {
    ResultGrid Kelvin;   // point i at 300 + 25·i K
    ResultGrid Celsius;  // point i at 25·i °C, calculated at 273 + 25·i K

    // The precision mode of the run that filled the set, recorded as its calculation began;
    // readers step through the points by it, so they never show a point the run left alone.
    bool RunTetraPrecision = false;

    // The prepared reaction of that run (limiting compound in row 1, amounts per mole of it, its
    // pressure), recorded with its mode: what is in the reactor at each point follows from it, and
    // the entry panel may hold another reaction by the time the set is read.
    ReactionSystem Reaction;

    // 1 after a 25 K run, 4 after a 100 K run.
    int PointStep() const { return RunTetraPrecision ? 1 : 4; }

    static constexpr double KelvinAt(int i) { return 300 + 25 * i; }
    static constexpr double CelsiusKelvinAt(int i) { return 273 + 25 * i; }
};

// ln Kp = −g × 1000 / (R·T), g in kcal per mole of limiting compound, T in K.
double LnKpFromGibbsEnergy(double g, double kelvin);

// Kp = exp(ln Kp). Throws AppError(Overflow) when Kp is too large for a double.
double KpFromGibbsEnergy(double g, double kelvin);

// What a run does with a Kp beyond the range of a double. The window refuses it (its messages
// and tables hold Kp itself); the command line goes on through ln Kp, which the solver's linked
// equilibrium code takes where the library's CalCv, fixed to Kp, cannot.
enum class KpRange { Refuse, ThroughLnKp };

// One point: stores g, ln Kp, Kp, then the conversion. Throws AppError(Overflow) when g or the
// conversion is not a finite number, and Kp where range refuses it; through ln Kp, Kp is stored
// as exp(ln Kp), which may be infinite or 0.
void CalculatePoint(ResultGrid& grid, int i, double g, double kelvin, const ReactionSystem& system, Solver& solver,
                    KpRange range = KpRange::Refuse);

// The conversion CalculatePoint stores: the library's at a Kp that is a positive double, else
// the linked solver's at ln Kp. Throws AppError(Overflow) when it is not finite or the solver
// proves no root.
double PointConversion(double kp, double lnKp, const ReactionSystem& system, Solver& solver);
