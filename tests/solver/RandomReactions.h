#pragma once

// Random reactions for the tests and the bench, drawn one way so that both meet the same kinds of
// reaction and a seed always gives the same set.

#include "Reaction.h"

#include <cmath>
#include <cstdint>
#include <random>

// Coefficients as written (halves up to 4) divided by the limiting compound's; reactants at their
// share, above it (from a hair to a thousandfold) or inert; P log-uniform over 1e-6 .. 1e6 atm.
// Kp is left at 1: each caller draws it its own way from unit() or logUniform(), right after the
// rest of its reaction, which keeps every set tied to its seed alone.
class RandomReactions {
public:
    explicit RandomReactions(std::uint64_t seed) : random_(seed) {}

    double unit() { return unit_(random_); }

    double logUniform(double lo, double hi) { return std::exp(std::log(lo) + unit() * (std::log(hi) - std::log(lo))); }

    // With formsProducts false, every product coefficient is 0.
    Reaction next(bool formsProducts = true)
    {
        Reaction re;
        re.nR = rows_(random_);
        re.nP = rows_(random_);
        const double limiting = halves_(random_) / 2.0;
        re.a[0] = re.r[0] = 1;
        for (int i = 1; i < re.nR; ++i) {
            const double kind = unit();
            re.a[i] = kind < 0.1 ? 0 : halves_(random_) / 2.0 / limiting;
            re.r[i] = kind < 0.1   ? logUniform(1e-2, 1e2)
                      : kind < 0.4 ? re.a[i]
                                   : re.a[i] * (1 + logUniform(1e-12, 1e3));
        }
        for (int j = 0; j < re.nP; ++j)
            re.b[j] = formsProducts ? halves_(random_) / 2.0 / limiting : 0;
        re.P = logUniform(1e-6, 1e6);
        return re;
    }

private:
    std::mt19937_64 random_;
    std::uniform_real_distribution<double> unit_{0.0, 1.0};
    std::uniform_int_distribution<int> rows_{1, 4};
    std::uniform_int_distribution<int> halves_{1, 8};
};
