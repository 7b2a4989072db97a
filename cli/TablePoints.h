#pragma once

#include "calc/TemperatureLine.h"
#include "cli/InverseAnswers.h"

#include <optional>
#include <vector>

class PressureSeries;
class Solver;

// The finest step of a grid of the user's own, in K or °C.
inline constexpr double MinimumTemperatureStep = 0.01;

// A grid of the user's own: FROM:TO:STEP in the grid's unit (°C, or K on the Kelvin grid).
struct TemperatureGrid {
    double From = 0;
    double To = 0;
    double Step = 0;
    bool Kelvin = false;

    double FromKelvin() const { return Kelvin ? From : From + 273; }
    double ToKelvin() const { return Kelvin ? To : To + 273; }
};

// One row of the tables: a temperature at one pressure, and where its Gibbs energy came from.
struct TablePoint {
    double Kelvin = 0;
    double Celsius = 0;
    double DeltaG = 0;  // kcal per mole of limiting compound
    double Kp = 0;
    double Conv = 0;
    LineSource Source = LineSource::Data;
};

// "data", "interpolated" or "extrapolated".
const char* SourceName(LineSource source);

// Where a point of the window's grids got its Gibbs energy: the data file at 300, 400, … 1000 K,
// between the two data values the run interpolated from, or outside them.
LineSource GridPointSource(double kelvin);

struct PressurePoints {
    double Pressure = 0;  // atm
    std::vector<TablePoint> Points;
};

// The points of the window's grid (Celsius, or Kelvin with kelvinGrid) that the run filled, at
// each pressure of the series, exactly as the window holds them.
std::vector<PressurePoints> WindowGridPoints(const PressureSeries& series, bool kelvinGrid);

// The points of a grid of the user's own at each pressure: ΔG on the straight lines through the
// data file's tabulated values (see GibbsEnergyOnTheLine), then Kp and the conversion as the run
// makes them. Throws AppError(Overflow) where a value leaves the range of a double.
std::vector<PressurePoints> LinePoints(const PressureSeries& series, const TemperatureGrid& grid, Solver& solver);

// The inverse answers over the user's grid: where ΔG on the same lines is 0, and where the
// conversion crosses 50 % and 90 %, searched between the grid's ends only.
InverseAnswers LineInverseAnswers(const PressureSeries& series, const TemperatureGrid& grid, Solver& solver);

// The data file's Gibbs energies of the series' reaction at 300, 400, … 1000 K.
TabulatedGibbs TabulatedGibbsOf(const PressureSeries& series);
