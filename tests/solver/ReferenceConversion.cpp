#include "ReferenceConversion.h"

#include <quadmath.h>

namespace {

// Below x or 1 - x = e^-11000 (about 1e-4777) quad still has full precision and the double
// result is long since 0 or 1.
constexpr int kLowestLn = -11000;

// A point of the search, from whichever side is exact: x itself below one half, 1 - x above.
struct Point {
    Quad x;
    Quad rest;
    Quad lnX;
    bool low;
};

Quad sum(const std::array<double, 4>& v, int rows)
{
    Quad total = 0;
    for (int k = 0; k < rows; ++k)
        total += v[k];
    return total;
}

// ln Q - ln Kp, with each amount built without cancellation.
Quad residual(const Reaction& re, const Point& p)
{
    Quad total = 0;
    Quad value = std::isnan(re.lnKp) ? -logq(re.Kp) : -Quad(re.lnKp);
    for (int i = 0; i < re.nR; ++i) {
        const Quad a = re.a[i];
        const Quad amount = p.low ? re.r[i] - a * p.x : (re.r[i] - a) + a * p.rest;
        total += amount;
        if (a > 0)
            value -= a * logq(amount);
    }
    for (int j = 0; j < re.nP; ++j) {
        const Quad b = re.b[j];
        total += b * p.x;
        if (b > 0)
            value += b * (logq(b) + p.lnX);
    }
    const Quad dnu = sum(re.b, re.nP) - sum(re.a, re.nR);
    if (dnu != 0)
        value += dnu * (logq(re.P) - logq(total));
    return value;
}

Point lowPoint(Quad lnX)
{
    const Quad x = expq(lnX);
    return {x, 1 - x, lnX, true};
}

Point highPoint(Quad lnRest)
{
    const Quad rest = expq(lnRest);
    return {1 - rest, rest, log1pq(-rest), false};
}

}  // namespace

Conversion referenceConversion(const Reaction& re)
{
    // Q grows with x, so the sign at one half tells which side to search, on the log of the
    // small quantity there: ln x below, ln(1 - x) above.
    const Quad half = Quad(1) / 2;
    const bool low = residual(re, {half, half, logq(half), true}) > 0;
    auto at = [&](Quad ln) { return low ? lowPoint(ln) : highPoint(ln); };
    auto above = [&](Quad ln) { return (residual(re, at(ln)) > 0) == low; };  // root below ln

    Quad lo = kLowestLn;
    Quad hi = logq(half);
    for (;;) {
        const Quad mid = lo + (hi - lo) / 2;
        if (mid <= lo || mid >= hi)
            break;
        (above(mid) ? hi : lo) = mid;
    }
    const Point p = at(lo + (hi - lo) / 2);
    return {p.x, p.rest};
}

Quad lnQuotient(const Reaction& re, Quad x)
{
    Reaction unitKp = re;
    unitKp.Kp = 1;
    unitKp.lnKp = std::numeric_limits<double>::quiet_NaN();
    return x < Quad(1) / 2 ? residual(unitKp, {x, 1 - x, logq(x), true})
                           : residual(unitKp, {x, 1 - x, log1pq(-(1 - x)), false});
}

double toDouble(Quad value)
{
    return static_cast<double>(value);
}
