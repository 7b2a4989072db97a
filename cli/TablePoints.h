#pragma once

#include "calc/TemperatureLine.h"
#include "cli/InverseAnswers.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

struct Composition;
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
    int Decimals = 0;   // those FROM and STEP are written with: each point's
    double Zero = 273;  // 0 °C in K: the window's 273, or 273.15

    double FromKelvin() const { return Kelvin ? From : From + Zero; }
    double ToKelvin() const { return Kelvin ? To : To + Zero; }
    // The decimals of a point and its twin in the other unit.
    int TwinDecimals() const { return Zero == 273 ? Decimals : std::max(Decimals, 2); }
};

// One point of the tables without its conversion, the same at every pressure: a temperature, its
// ΔG and Kp, and where the Gibbs energy came from.
struct TablePoint {
    double Kelvin = 0;
    double Celsius = 0;
    double DeltaG = 0;  // kcal per mole of limiting compound
    double Kp = 0;
    double LnKp = 0;  // also where Kp leaves the range of a double
    LineSource Source = LineSource::Data;
};

// "data", "interpolated" or "extrapolated".
const char* SourceName(LineSource source);

// Where a point of the window's grids got its Gibbs energy: the data file at 300, 400, … 1000 K,
// between the two data values the run interpolated from, or outside them.
LineSource GridPointSource(double kelvin);

// The points and inverse answers of one run, pressure by pressure, each made when asked: the
// tables are written as they are made, and a sweep of a million pressures is never held whole.
class RunPoints {
public:
    // On the window's grid (Celsius, or Kelvin with kelvinGrid), exactly as the window holds it,
    // or on a grid of the user's own: ΔG on the straight lines through the data file's tabulated
    // values (see GibbsEnergyOnTheLine), then Kp and the conversion as the run makes them. Throws
    // AppError(Overflow) where ΔG or Kp of the user's grid leaves the range of a double.
    RunPoints(const PressureSeries& series, Solver& solver, bool kelvinGrid,
              const std::optional<TemperatureGrid>& temps);

    qsizetype Count() const;
    double PressureAt(qsizetype k) const;
    ReactionSystem SystemAt(qsizetype k) const;

    // The points; their conversions, which alone depend on the pressure, come from ConversionsAt.
    const std::vector<TablePoint>& Line() const { return line_; }

    // The conversion at each point of the line at pressure k. Throws CalcFailure(Input) where one
    // is no finite number.
    void ConversionsAt(qsizetype k, std::vector<double>& conversions) const;

    // The mixture at point i of the line, for the system at one of the pressures, into a
    // composition of its species. Throws CalcFailure(Unrepresentable) where the solver proves no
    // root.
    void MixtureAt(const ReactionSystem& system, size_t i, Composition& mixture) const;

    // Where ΔG = 0 (the same at every pressure), and the conversion's crossings at pressure k:
    // searched between the grid's ends, with knots where the Gibbs line bends.
    const Crossings& GibbsZero() const { return gibbsZero_; }
    PressureAnswers AnswersAt(qsizetype k) const;

private:
    const PressureSeries& series_;
    Solver& solver_;
    std::vector<TablePoint> line_;
    std::function<double(double)> gibbs_;  // the Gibbs line the answers are searched on
    std::vector<double> knots_;
    Crossings gibbsZero_;
};

// The data file's Gibbs energies of the series' reaction at 300, 400, … 1000 K.
TabulatedGibbs TabulatedGibbsOf(const PressureSeries& series);
