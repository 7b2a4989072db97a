#pragma once

// The arguments of one CalCv call, on their own so that the bench can share them and the random
// reactions without the binary128 reference.

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

struct Reaction {
    double Kp = 1;
    double P = 1;
    int32_t nR = 1;
    int32_t nP = 1;
    std::array<double, 4> a{};
    std::array<double, 4> r{};
    std::array<double, 4> b{};
    double eps = 1e-30;
    // Where set, ln Kp in place of Kp: the reference and the solver's state take it beyond the
    // range of Kp itself.
    double lnKp = std::numeric_limits<double>::quiet_NaN();

    double lnK() const { return std::isnan(lnKp) ? std::log(Kp) : lnKp; }

    double calCv() const;
    double deltaNu() const;    // sum(b) - sum(a) over the rows in use
    std::string text() const;  // every argument, to name a failing case
};
