#include "cli/TablePoints.h"

#include "calc/Composition.h"
#include "calc/ResultSet.h"
#include "calc/Solver.h"
#include "cli/CalcFailure.h"
#include "cli/InverseAnswers.h"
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
    case LineSource::PairAbove: return "extrapolated-pair-above";
    }
    return "";
}

LineSource GridPointSource(double kelvin)
{
    if (kelvin >= 300 && kelvin <= 1000 && std::fmod(kelvin, 100) == 0)
        return LineSource::Data;
    // The run takes the Celsius points 398, 498 … 998 K from the 100 K block above them (398 K
    // from 400–500 K, 998 K from 1000 K and the extrapolated 1100 K), 2 K outside it: a grid of
    // the user's own takes them from the values around them, which another label tells apart.
    if (kelvin < 300 || kelvin > 1000)
        return LineSource::Extrapolated;
    if (std::fmod(kelvin, 100) == 98)
        return LineSource::PairAbove;
    return LineSource::Interpolated;
}

TabulatedGibbs TabulatedGibbsOf(const PressureSeries& series)
{
    // The run's Kelvin grid holds the data file's values at every fourth point, in either mode.
    const ResultGrid& kelvin = series.FirstResults().Kelvin;
    TabulatedGibbs tabulated{};
    for (int k = 0; k < TabulatedTemperatureCount; ++k)
        tabulated[size_t(k)] = kelvin.DeltaG[size_t(4 * k)];
    return tabulated;
}

RunPoints::RunPoints(const PressureSeries& series, Solver& solver, bool kelvinGrid,
                     const std::optional<TemperatureGrid>& temps)
    : series_(series), solver_(solver)
{
    if (temps) {
        const std::optional<std::vector<double>> steps =
            TemperatureSteps(temps->From, temps->To, temps->Step, temps->Decimals);
        if (!steps)
            throw AppError(ErrorNumber::InvalidArgument, "not a temperature grid");
        const TabulatedGibbs tabulated = TabulatedGibbsOf(series);
        line_.reserve(steps->size());
        for (const double value : *steps) {
            // Calculated at the temperature printed in K, and the other column its decimal twin.
            const double kelvin = temps->Kelvin ? value : DecimalSum(value, temps->Zero, temps->TwinDecimals());
            const double celsius = temps->Kelvin ? DecimalSum(value, -temps->Zero, temps->TwinDecimals()) : value;
            const LinePoint on = GibbsEnergyOnTheLine(tabulated, kelvin);
            const double g = CheckedValue(on.DeltaG);
            line_.push_back(
                {kelvin, celsius, g, KpFromGibbsEnergy(g, kelvin), LnKpFromGibbsEnergy(g, kelvin), on.Source});
        }
        gibbs_ = [tabulated](double kelvin) { return GibbsEnergyOnTheLine(tabulated, kelvin).DeltaG; };
        knots_ = lineKnots(*temps);
    } else {
        const ResultSet& first = series.FirstResults();
        const ResultGrid& grid = kelvinGrid ? first.Kelvin : first.Celsius;
        line_.reserve(size_t(GridPoints));
        for (int i = 0; i < GridPoints; i += first.PointStep()) {
            const double kelvin = kelvinGrid ? ResultSet::KelvinAt(i) : ResultSet::CelsiusKelvinAt(i);
            line_.push_back({kelvin, kelvin - 273, grid.DeltaG[i], grid.Kp[i], grid.LnKp[i], GridPointSource(kelvin)});
        }
        gibbs_ = GibbsLine(first, solver);
        knots_ = GridKnots(kelvinGrid);
    }
    gibbsZero_ = FindCrossings(gibbs_, 0, knots_);
}

qsizetype RunPoints::Count() const
{
    return series_.Count();
}

double RunPoints::PressureAt(qsizetype k) const
{
    return series_.PressureAt(k);
}

ReactionSystem RunPoints::SystemAt(qsizetype k) const
{
    return series_.SystemAt(series_.PressureAt(k));
}

void RunPoints::ConversionsAt(qsizetype k, std::vector<double>& conversions) const
{
    const ReactionSystem system = SystemAt(k);
    conversions.resize(line_.size());
    for (size_t i = 0; i < line_.size(); ++i)
        conversions[i] = ConversionAt(line_[i].Kp, line_[i].LnKp, line_[i].Kelvin, system, solver_);
}

void RunPoints::MixtureAt(const ReactionSystem& system, size_t i, Composition& mixture) const
{
    const TablePoint& p = line_[i];
    MoveComposition(system, SolverLnKp(p.Kp, p.LnKp), mixture);
    if (!mixture.Found)
        throw CalcFailure{.Cause = FailureCause::Unrepresentable,
                          .Message = QStringLiteral("the mixture at %1 K and %2 atm cannot be calculated: the solver "
                                                    "proves no equilibrium there")
                                         .arg(p.Kelvin)
                                         .arg(system.Pressure)};
}

PressureAnswers RunPoints::AnswersAt(qsizetype k) const
{
    const ReactionSystem system = SystemAt(k);
    return {ConversionCrossings(gibbs_, system, 0.5, knots_), ConversionCrossings(gibbs_, system, 0.9, knots_)};
}
