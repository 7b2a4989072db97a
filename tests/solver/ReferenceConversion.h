#pragma once

// An equilibrium conversion worked out independently of the library: its own evaluation of the
// equation and a plain bisection, both in binary128 (113-bit significand).

#include <array>
#include <cstdint>
#include <string>

using Quad = __float128;

// The arguments of one CalCv call.
struct Reaction {
    double Kp = 1;
    double P = 1;
    int32_t nR = 1;
    int32_t nP = 1;
    std::array<double, 4> a{};
    std::array<double, 4> r{};
    std::array<double, 4> b{};
    double eps = 1e-30;

    double calCv() const;
    double deltaNu() const;     // sum(b) - sum(a) over the rows in use
    std::string text() const;   // every argument, to name a failing case
};

// x and 1 - x, each to quad relative precision.
struct Conversion {
    Quad x;
    Quad rest;
};

// Valid for reactants fed at least at their share (r >= a), the library's contract.
Conversion referenceConversion(const Reaction& reaction);

// ln Q(x) in quad, to choose a Kp that gives a wanted conversion.
Quad lnQuotient(const Reaction& reaction, Quad x);

double toDouble(Quad value);
