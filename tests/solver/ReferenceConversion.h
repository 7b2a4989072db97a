#pragma once

// An equilibrium conversion worked out independently of the library: its own evaluation of the
// equation and a plain bisection, both in binary128 (113-bit significand).

#include "Reaction.h"

using Quad = __float128;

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
