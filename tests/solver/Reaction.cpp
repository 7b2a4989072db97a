/*
 * Hands one set of arguments to the library's CalCv, sums its coefficients and prints it in the
 * form of that call.
 */
#include "Reaction.h"

#include "solver/Kendrova.h"

#include <cstdio>

double Reaction::calCv() const
{
    return CalCv(Kp, P, nR, nP, a[0], a[1], a[2], a[3], r[0], r[1], r[2], r[3], b[0], b[1], b[2], b[3], eps);
}

double Reaction::deltaNu() const
{
    // In binary128, so that it agrees with the reference's own sums.
    __float128 sumA = 0;
    __float128 sumB = 0;
    for (int i = 0; i < nR; ++i)
        sumA += a[i];
    for (int j = 0; j < nP; ++j)
        sumB += b[j];
    // The one rounding to double comes after the subtraction.
    return static_cast<double>(sumB - sumA);
}

std::string Reaction::text() const
{
    // At most 421 characters: 15 doubles of 24, two ints of 11 and the punctuation.
    char buffer[512];
    // Seventeen significant digits read back as the same double.
    std::snprintf(buffer, sizeof buffer,
                  "CalCv(%.17g, %.17g, %d, %d, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, %.17g, "
                  "%.17g, %.17g, %.17g, %.17g, %.17g, %.17g)",
                  Kp, P, nR, nP, a[0], a[1], a[2], a[3], r[0], r[1], r[2], r[3], b[0], b[1], b[2], b[3], eps);
    return buffer;
}
