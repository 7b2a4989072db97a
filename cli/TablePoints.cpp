#include "cli/TablePoints.h"

#include "calc/ResultSet.h"
#include "calc/Solver.h"
#include "cli/PressureSeries.h"
#include "common/ErrorNumber.h"

#include <cmath>

namespace {

// Where the lines bend inside the grid, with the grid's ends: the crossings are searched between
// neighbouring knots, on stretches where ΔG is straight and Kp and the conversion monotonic.
std::vector<double> lineKnots(const TemperatureGrid& grid)
{
    std::vector<double> knots{grid.FromKelvin()};
    for (int k = 0; k < TabulatedTemperatureCount; ++k) {
        const double tabulated = 300 + 100 * k;
        if (tabulated > knots.front() && tabulated < grid.ToKelvin())
            knots.push_back(tabulated);
    }
    if (grid.ToKelvin() > knots.front())
        knots.push_back(grid.ToKelvin());
    return knots;
}

}  // namespace

const char* SourceName(LineSource source)
{
    switch (source) {
    case LineSource::Data: return "data";
    case LineSource::Interpolated: return "interpolated";
    case LineSource::Extrapolated: return "extrapolated";
    }
    return "";
}

LineSource GridPointSource(double kelvin)
{
    if (kelvin >= 300 && kelvin <= 1000 && std::fmod(kelvin, 100) == 0)
        return LineSource::Data;
    // The run takes the Celsius points 398, 498 … 898 K from the 100 K block above them (398 K
    // from 400–500 K), 2 K outside it, and 998 K like the points past 1000 K from 1000 K and the
    // extrapolated 1100 K: none of them lies between the two data values it came from.
    if (kelvin < 300 || kelvin > 1000 || std::fmod(kelvin, 100) == 98)
        return LineSource::Extrapolated;
    return LineSource::Interpolated;
}

std::vector<PressurePoints> WindowGridPoints(const PressureSeries& series, bool kelvinGrid)
{
    std::vector<PressurePoints> all;
    all.reserve(series.Pressures().size());
    for (const PressureResults& at : series.Pressures()) {
        const ResultGrid& grid = kelvinGrid ? at.Results.Kelvin : at.Results.Celsius;
        PressurePoints points{at.Pressure, {}};
        points.Points.reserve(size_t(GridPoints));
        for (int i = 0; i < GridPoints; i += at.Results.PointStep()) {
            const double kelvin = kelvinGrid ? ResultSet::KelvinAt(i) : ResultSet::CelsiusKelvinAt(i);
            points.Points.push_back(
                {kelvin, kelvin - 273, grid.DeltaG[i], grid.Kp[i], grid.Conv[i], GridPointSource(kelvin)});
        }
        all.push_back(std::move(points));
    }
    return all;
}

TabulatedGibbs TabulatedGibbsOf(const PressureSeries& series)
{
    // The run's Kelvin grid holds the data file's values at every fourth point, in either mode.
    const ResultGrid& kelvin = series.Pressures().front().Results.Kelvin;
    TabulatedGibbs tabulated{};
    for (int k = 0; k < TabulatedTemperatureCount; ++k)
        tabulated[size_t(k)] = kelvin.DeltaG[size_t(4 * k)];
    return tabulated;
}

std::vector<PressurePoints> LinePoints(const PressureSeries& series, const TemperatureGrid& grid, Solver& solver)
{
    const std::optional<std::vector<double>> steps = TemperatureSteps(grid.From, grid.To, grid.Step);
    if (!steps)
        throw AppError(ErrorNumber::InvalidArgument, "not a temperature grid");
    const TabulatedGibbs tabulated = TabulatedGibbsOf(series);

    // ΔG and Kp do not depend on the pressure: one line for all, the solver at each pressure.
    std::vector<TablePoint> line;
    line.reserve(steps->size());
    for (const double value : *steps) {
        const double kelvin = grid.Kelvin ? value : value + 273;
        const LinePoint on = GibbsEnergyOnTheLine(tabulated, kelvin);
        const double g = CheckedValue(on.DeltaG);
        line.push_back({kelvin, grid.Kelvin ? value - 273 : value, g, KpFromGibbsEnergy(g, kelvin), 0, on.Source});
    }
    std::vector<PressurePoints> all;
    all.reserve(series.Pressures().size());
    for (const PressureResults& at : series.Pressures()) {
        const ReactionSystem system = series.SystemAt(at.Pressure);
        PressurePoints points{at.Pressure, line};
        for (TablePoint& p : points.Points)
            p.Conv = CheckedValue(solver.CalCv(p.Kp, system, SolverPrecision));
        all.push_back(std::move(points));
    }
    return all;
}

InverseAnswers LineInverseAnswers(const PressureSeries& series, const TemperatureGrid& grid, Solver& solver)
{
    const TabulatedGibbs tabulated = TabulatedGibbsOf(series);
    const std::vector<double> knots = lineKnots(grid);
    auto gibbs = [&](double kelvin) { return GibbsEnergyOnTheLine(tabulated, kelvin).DeltaG; };

    InverseAnswers answers;
    answers.GibbsZero = FindCrossings(gibbs, 0, knots);
    for (const PressureResults& at : series.Pressures()) {
        const ReactionSystem system = series.SystemAt(at.Pressure);
        auto conversion = [&](double kelvin) {
            return solver.CalCv(KpFromGibbsEnergy(gibbs(kelvin), kelvin), system, SolverPrecision);
        };
        answers.Conversion.push_back({FindCrossings(conversion, 0.5, knots), FindCrossings(conversion, 0.9, knots)});
    }
    return answers;
}
