#include "cli/InverseAnswers.h"

#include "calc/Composition.h"
#include "calc/Solver.h"

#include <algorithm>
#include <cmath>

namespace {

// Far below the 0.01 K of the answers, yet above the float resolution Interp works in.
constexpr double Resolution = 1e-4;

double rounded(double kelvin)
{
    return std::round(kelvin * 100) / 100;
}

// Adds an answer, merging it with the last one where the two touch after rounding.
void add(Crossings& found, double from, double to)
{
    const Crossing next{rounded(from), rounded(to)};
    if (!found.empty() && next.From <= found.back().To) {
        found.back().To = std::max(found.back().To, next.To);
        return;
    }
    found.push_back(next);
}

}  // namespace

const std::vector<double> GibbsLineKnots{273, 300, 400, 500, 600, 700, 800, 900, 1000, 1100};

std::vector<double> GridKnots(bool kelvinGrid)
{
    if (kelvinGrid)
        return {GibbsLineKnots.begin() + 1, GibbsLineKnots.end()};
    std::vector<double> knots(GibbsLineKnots.begin(), GibbsLineKnots.end() - 1);
    knots.push_back(ResultSet::CelsiusKelvinAt(GridPoints - 1));
    return knots;
}

double GibbsLine::operator()(double kelvin) const
{
    // The Kelvin point of the data file at or below the temperature, kept within 300–900 K so
    // that both end stretches extrapolate the neighbouring line, as the run does at 273 and 1100 K.
    const int lower = std::clamp(int(std::floor(kelvin / 100)) * 100, 300, 900);
    const int i1 = (lower - 300) / 25;
    const int i2 = i1 + 4;
    const auto& g = results_.Kelvin.DeltaG;
    return solver_.Interp(float(lower), g[i1], float(lower + 100), g[i2], float(kelvin));
}

Crossings FindCrossings(const std::function<double(double)>& f, double target, const std::vector<double>& knots)
{
    Crossings found;
    if (knots.empty())
        return found;
    double a = knots[0];
    double fa = f(a) - target;
    if (knots.size() == 1 && fa == 0)
        add(found, a, a);
    for (size_t k = 1; k < knots.size(); ++k) {
        const double b = knots[k];
        const double fb = f(b) - target;
        if (fa == 0 && fb == 0) {
            add(found, a, b);
        } else if (fa == 0) {
            add(found, a, a);
        } else if (fb == 0) {
            add(found, b, b);
        } else if ((fa < 0) != (fb < 0)) {
            double lo = a, hi = b, flo = fa;
            while (hi - lo > Resolution) {
                const double mid = (lo + hi) / 2;
                const double fmid = f(mid) - target;
                if (fmid == 0) {
                    lo = hi = mid;
                    break;
                }
                if ((fmid < 0) == (flo < 0)) {
                    lo = mid;
                    flo = fmid;
                } else {
                    hi = mid;
                }
            }
            const double root = (lo + hi) / 2;
            add(found, root, root);
        }
        a = b;
        fa = fb;
    }
    return found;
}

Crossings ConversionCrossings(const std::function<double(double)>& gibbs, const ReactionSystem& system, double fraction,
                              const std::vector<double>& knots)
{
    const double lnQ = LnReactionQuotient(system, fraction);
    if (!std::isfinite(lnQ))
        return {};
    return FindCrossings([&](double t) { return -gibbs(t) * KcalPerKelvinToLnKp / t; }, lnQ, knots);
}
