// The equation is f = ln Q(x) - ln Kp = 0, with Q growing strictly from 0 (or from Q(0) when
// nothing is formed) to infinity as x goes from 0 to xmax. Far from the middle, the series of f
// about the end where the root lies gives the root outright; elsewhere that series gives the
// start of steps of order 4, kept inside a bracket of the root.

#include "solver/Equilibrium.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kendrova {
namespace {

// The unknown is the logit t = ln(s / (1 - s)) of s = x / xmax, xmax being the conversion at which
// the first reactant runs out (1 when all are fed at least at their share). Both s and w = 1 - s
// come out of t with full relative precision, so x near 0 and 1 - x near 1 are both exact to the
// last bits, and ln Q is close to a straight line in t at both ends.
// Below kLowestT, x is under half the smallest subnormal; above kHighestT, w is under half an ulp
// of 1. Doubles cannot tell either end from its neighbours, so the search stays between them.
constexpr double kLowestT = -746.0;
constexpr double kHighestT = 38.0;

// The steps converge with order 4: after a step of 3e-5 the error left is of order 1e-18 in t,
// below the rounding of any result, so that step is the last one.
constexpr double kFinalStep = 3e-5;
// A bracket this narrow in t fixes s and w to a tenth of their ulp or better, as ds / s = w dt and
// dw / w = s dt: narrower is no better. Near t = 0, adjacent doubles would be far narrower.
constexpr double kNarrowest = 1e-17;
// How much longer a step is made to land past the root it predicts. A step of order 4 misses by
// about the fourth power of its length, far below an eighth of it unless the root is still far;
// and the step back from past the root is about an eighth of this one, often short enough to be
// the last.
constexpr double kLengthen = 0.125;
// The bracket halves at least every fourth move (see iterate): from kHighestT - kLowestT < 2^10
// to below kNarrowest > 2^-57 that is 4 * 67 moves, and the tests of the two ends and the
// rounding of midpoints add a few. The loop never gets near this; it is only its guard.
constexpr int kMaxEvaluations = 300;

double lnOf(double v)
{
    return v == 1 ? 0 : std::log(v);  // coefficients and amounts are 1 more often than not
}

// What the iteration needs of the reaction, worked out once. The loops of the setup run over all
// kMaxRows rows, the same few iterations whatever the reaction: a row not in use has a = r = 0
// and absent = 1, which goes into every log and divisor of an amount so that its terms are log 1
// and 0 / 1. prepare sets every row of the arrays, so they are not cleared first.
struct Reaction {
    std::array<double, kMaxRows> a;       // coefficients, 0 in rows not in use
    std::array<double, kMaxRows> r;       // initial amounts
    std::array<double, kMaxRows> absent;  // 1 in rows not in use, else 0
    std::array<double, kMaxRows> lnR;
    std::array<double, kMaxRows> excess;  // amount left at xmax
    std::array<bool, kMaxRows> runsOut;   // nothing left at xmax: the amount is r w
    double inert = 0;
    double initial = 0;  // total amount at x = 0
    double sumB = 0;     // sum of the product coefficients
    double sumA = 0;
    double dnu = 0;  // sum(b) - sum(a): change of the total amount per unit of x
    double xmax = 1;
    double lnXmax = 0;
    double P = 1;
    double constant = 0;  // sum(b ln b) - ln Kp
};

// f on one side of t = 0, with v = e^-|t|. Every amount is a line in v over 1 + v: a reactant's
// (r + excess v) / (1 + v) below, (excess + r v) / (1 + v) above, the total's likewise from
// initial and left, and s and w are 1 / (1 + v) and v / (1 + v). The logs of 1 + v cancel, as
// sum(b) - sum(a) - dnu = 0, which leaves f = slope t + c0 - sum(weight ln(1 + ratio v)): one
// log per term and none for s or w, none waiting on a division, each free of cancellation. A
// reactant that runs out has no term below and a share of the slope above. On the far side of
// t = 0 the terms would grow with |t| and cancel. Only the first `terms` entries are set:
// clearing the rest would cost more than a log.
struct Form {
    double slope = 0;
    double c0 = 0;
    int terms = 0;
    std::array<double, kMaxRows + 1> weight;  // a of a reactant, dnu of the total
    std::array<double, kMaxRows + 1> ratio;

    // A term whose ratio is 0 is ln 1: it is written but not counted, without a branch on it.
    void add(double w, double r)
    {
        weight[terms] = w;
        ratio[terms] = r;
        terms += r != 0 ? 1 : 0;
    }
};

struct Forms {
    Form low;  // t < 0
    Form top;  // t >= 0
};

// The equation at one t: f = ln Q(x) - ln Kp and its first three derivatives in t.
struct Point {
    double t;
    double s;  // x / xmax
    double w;  // 1 - s
    double f;
    double d1;
    double d2;
    double d3;
};

Point evaluate(const Forms& forms, double t)
{
    // s = 1 / (1 + e^-t) and w = 1 - s, each from the side where exp cannot overflow.
    const double v = std::exp(-std::fabs(t));
    const double q = 1.0 / (1.0 + v);
    const bool lowHalf = t < 0;
    const double s = lowHalf ? v * q : q;
    const double w = lowHalf ? q : v * q;
    const Form& form = lowHalf ? forms.low : forms.top;

    // With p = ratio v / (1 + ratio v), d ln(1 + ratio v) / dt is p below t = 0 and -p above,
    // and dp/dt likewise p (1 - p) and -p (1 - p).
    double f = form.slope * t + form.c0;
    double sum1 = 0;
    double sum2 = 0;
    double sum3 = 0;
    for (int k = 0; k < form.terms; ++k) {
        const double rv = form.ratio[k] * v;
        const double rest = 1 / (1 + rv);  // 1 - p
        const double p = rv * rest;
        const double weighted = form.weight[k] * p * rest;
        // ln of the rounded 1 + ratio v is off by eps / 2 at most, as the log of the amount
        // itself would be; log1p would only add its time.
        f -= form.weight[k] * std::log(1 + rv);
        sum1 += form.weight[k] * p;
        sum2 += weighted;
        sum3 += weighted * (1 - 2 * p);
    }
    const double sign = lowHalf ? -1 : 1;
    return {t, s, w, f, form.slope + sign * sum1, -sum2, sign * sum3};
}

// f near one end of the range of t, in u = t at the low end and u = -t at the top, where e^u
// vanishes: +-f = slope u + c0 + c1 e^u + c2 e^2u + ... The series converges for e^u below
// 1 / rho, and its coefficients are at most of the size of scale = sum(a) + sum(b) + |dnu|.
struct EndSeries {
    double slope = 0;
    double c0 = 0;
    double c1 = 0;
    double c2 = 0;
    double rho = 1;
    double scale = 0;
};

// As t -> -inf, with ln s = t - ln(1 + e^t), x = xmax e^t (1 - e^t + ...) and the reactant and
// total terms expanded in x about 0. No amount of a reactant vanishes before xmax, so only a
// growing total can bring a singularity nearer than |e^t| = 1.
EndSeries lowEnd(const Reaction& re)
{
    EndSeries low;
    low.slope = re.sumB;
    low.c0 = re.constant + re.sumB * re.lnXmax;
    double g0 = 0;  // first and second derivatives in x of the reactant and total terms at 0
    double g1 = 0;
    for (int i = 0; i < kMaxRows; ++i) {
        const double k = re.a[i] / (re.r[i] + re.absent[i]);
        low.c0 -= re.a[i] * re.lnR[i];
        g0 += re.a[i] * k;
        g1 += re.a[i] * k * k;
    }
    if (re.dnu != 0) {
        const double k = re.dnu / re.initial;
        low.c0 -= re.dnu * std::log(re.initial / re.P);
        g0 -= re.dnu * k;
        g1 += re.dnu * k * k;
    }
    low.rho = 1 + std::max(re.dnu, 0.0) * re.xmax / re.initial;
    low.c1 = re.xmax * g0 - re.sumB;
    low.c2 = re.sumB / 2 - re.xmax * g0 + re.xmax * re.xmax * g1 / 2;
    low.scale = re.sumA + re.sumB + std::fabs(re.dnu);
    return low;
}

// As t -> +inf, with y = xmax - x = xmax e^-t (1 - e^-t + ...): the reactants that run out give
// the slope, and the terms of what is left are expanded in y. Those converge only for y below
// the smallest excess / a and left / |dnu|, hence rho. No series when nothing is left.
EndSeries topEnd(const Reaction& re)
{
    EndSeries top;
    double atTop = re.constant + re.sumB * re.lnXmax;
    double left = re.inert + re.sumB * re.xmax;
    double g0 = 0;  // first and second derivatives in y of the terms of what is left
    double g1 = 0;
    for (int i = 0; i < kMaxRows; ++i) {
        if (re.runsOut[i]) {
            top.slope += re.a[i];
            atTop -= re.a[i] * re.lnR[i];
        } else {
            const double k = re.a[i] / (re.excess[i] + re.absent[i]);
            atTop -= re.a[i] * std::log(re.excess[i] + re.absent[i]);
            left += re.excess[i];
            g0 -= re.a[i] * k;
            g1 += re.a[i] * k * k;
            top.rho = std::max(top.rho, 1 + re.xmax * k);
        }
    }
    if (left == 0)
        return {};
    if (re.dnu != 0) {
        const double k = re.dnu / left;
        atTop -= re.dnu * std::log(left / re.P);
        g0 += re.dnu * k;
        g1 += re.dnu * k * k;
        top.rho = std::max(top.rho, 1 + re.xmax * std::fabs(k));
    }
    // f = slope t + atTop + (slope - sumB + xmax g0) e^-t
    //     + ((sumB - slope) / 2 - xmax g0 + xmax^2 g1 / 2) e^-2t + ..., here with u = -t, negated.
    top.c0 = -atTop;
    top.c1 = re.sumB - top.slope - re.xmax * g0;
    top.c2 = (top.slope - re.sumB) / 2 + re.xmax * g0 - re.xmax * re.xmax * g1 / 2;
    top.scale = re.sumA + re.sumB + std::fabs(re.dnu);
    return top;
}

// Up to this z the start from an end series is off by about z^3 and the first step lands close:
// beyond, the series converges slowly or not at all, and the start from the bends of f is better.
constexpr double kGuide = 0.25;

// The root u + du of an end series, u being the root of its straight part and du a Newton step
// from there, small enough to go in through a Taylor series.
struct Start {
    double u;
    double eu;       // e^u
    double value;    // the series at u
    double bend;     // its slope at u over the straight part's, less 1
    double inverse;  // 1 / the straight part's slope
    bool final;      // u + du is the root: the terms left out are below the rounding of x
    bool guide;      // u + du is a good start: the terms left out are small
};

// What that leaves out, the step's own error and the terms from e^3u on, is of the order of z^3
// with z = scale rho e^u / slope; for z up to 1e-6 it is below 1e-18 and u + du is the answer.
// The divisions of this path are multiplications by 1 / slope, which is worked out while the
// logs of c0 are: on the way from c0 to x they would each add their latency.
Start rootNear(const EndSeries& end)
{
    const double inverse = 1 / end.slope;
    const double u = -end.c0 * inverse;
    const double e = std::exp(u);
    // fma keeps the rounding of u: it goes into du instead of into x.
    const double value = std::fma(end.slope, u, end.c0) + (end.c1 + end.c2 * e) * e;
    const double bend = (end.c1 + 2 * end.c2 * e) * e * inverse;
    const bool final = end.scale * end.rho * e <= 1e-6 * end.slope && std::isfinite(value * inverse);
    return {u, e, value, bend, inverse, final, end.scale * end.rho * e <= kGuide * end.slope};
}

// u + du where the series only gives a start: amounts near the limits of double, or a slope at u
// far from the straight part's, leave the start at u and the iteration sorts it out.
double startFrom(const Start& root)
{
    const double du = root.bend > -0.5 ? -root.value * root.inverse / (1 + root.bend) : 0;
    return std::isfinite(du) ? root.u + du : root.u;
}

// Where the root lies: s = x / xmax and w = 1 - s, each with full relative precision, and the
// logit t there, which goes on telling s or w where a double no longer holds it. t is NaN where
// the root lies beyond the range the search resolves (s or w then only tells which end).
struct Root {
    double s;
    double w;
    double t;
};

constexpr double kUnresolved = std::numeric_limits<double>::quiet_NaN();

// x from s and w, each used where it is exact.
double conversion(const Reaction& re, const Root& root)
{
    // Above half way subtract the exact remainder: one rounding, a quarter ulp at most.
    return root.s <= 0.5 ? re.xmax * root.s : re.xmax - re.xmax * root.w;
}

// The root u + du of a final start. There e^u <= 1e-6 and |bend| and |du| are of the same
// order at most, so 1 / (1 + bend) and 1 / (1 + e^(u + du)) come from series cut after their
// squares, and e^du from four terms of its own: what is left out is below 1e-17 of the result.
Root finalRoot(const Start& root, bool lowEnd)
{
    const double du = -root.value * root.inverse * (1 - root.bend * (1 - root.bend));
    const double e = root.eu * (1 + du * (1 + du * (0.5 + du / 6)));
    const double q = 1 - e * (1 - e);
    return lowEnd ? Root{e * q, q, root.u + du} : Root{q, e * q, -(root.u + du)};
}

// The next step from p: Householder's of order 4 (the root of the cubic Taylor polynomial, to
// that order) where it agrees with Newton's within a factor 2, else Newton's, as the root is then
// still far. NaN where f' gives no direction.
double stepFrom(const Point& p)
{
    if (!(p.d1 > 0))
        return std::numeric_limits<double>::quiet_NaN();
    // Householder's step is -f num / den, Newton's -f / f', their ratio num f' / den.
    const double d1d1 = p.d1 * p.d1;
    const double num = 6 * d1d1 - 3 * p.f * p.d2;
    const double den = (6 * d1d1 - 6 * p.f * p.d2) * p.d1 + p.f * p.f * p.d3;
    const double ratio = num * p.d1;
    const bool agree = den > 0 && 2 * ratio > den && ratio < 2 * den;
    return agree ? -p.f * num / den : -p.f / p.d1;
}

// The root after a last, small step from p: s moves by its Taylor series, to a remainder of
// order step^4, so that t + step is never rounded.
Root rootAfter(const Point& p, double step)
{
    const double sw = p.s * p.w;
    const double ws = p.w - p.s;
    const double ds = sw * step * (1 + step * (ws / 2 + step * (ws * ws - 2 * sw) / 6));
    return {p.s + ds, p.w - ds, p.t + step};
}

// Where the straight line through f at the ends of a bracket meets 0, from the end at lo. Only
// for brackets no step can narrow, where that line is as good as f itself.
Root rootWithin(const Point& atLo, const Point& atHi)
{
    return rootAfter(atLo, (atHi.t - atLo.t) * (atLo.f / (atLo.f - atHi.f)));
}

// The total amount at xmax, the "left" of the forms: the inert gas, the products formed and what
// is left of the reactants.
double leftAtXmax(const Reaction& re)
{
    double left = re.inert + re.sumB * re.xmax;
    for (int i = 0; i < kMaxRows; ++i)
        left += re.excess[i];
    return left;
}

// The forms for the iteration, where the end series gave no root: c0 and the slope are those of
// the series, so that no log is taken twice. In the low form, rows not in use and reactants that
// run out have excess = 0, and no term.
Form lowForm(const Reaction& re, const EndSeries& low)
{
    Form form;
    form.slope = low.slope;
    form.c0 = low.c0;
    for (int i = 0; i < kMaxRows; ++i)
        form.add(re.a[i], re.excess[i] / (re.r[i] + re.absent[i]));
    if (re.dnu != 0)
        form.add(re.dnu, leftAtXmax(re) / re.initial);
    return form;
}

// When nothing is left at xmax, nothing is formed either and every amount runs out together: Q is
// one constant, and the form below holds on both sides.
Form topForm(const Reaction& re, const EndSeries& top, const Form& low)
{
    Form form;
    if (!(top.slope > 0)) {
        form.c0 = low.c0;
        return form;
    }
    form.slope = top.slope;
    form.c0 = -top.c0;
    for (int i = 0; i < kMaxRows; ++i) {
        const bool left = re.excess[i] > 0;
        form.add(left ? re.a[i] : 0, left ? re.r[i] / re.excess[i] : 0);
    }
    if (re.dnu != 0)
        form.add(re.dnu, re.initial / leftAtXmax(re));
    return form;
}

// A start where no end series guides: each term -weight ln(1 + ratio e^t) of the form below t = 0
// (which holds above too, only less precisely) is close to 0 below t = -ln ratio and to a line
// above, off by weight ln 2 at most. The root of that broken line lies near the root of f even
// where the bends crowd together, as they do when reactants run out almost together.
double brokenLineRoot(const Form& low)
{
    std::array<double, kMaxRows + 1> at{};
    std::array<double, kMaxRows + 1> weight{};
    const int n = low.terms;
    for (int k = 0; k < n; ++k) {
        // Sorted by inserting, the rows being at most five.
        const double bend = -std::log(low.ratio[k]);
        int j = k;
        for (; j > 0 && at[j - 1] > bend; --j) {
            at[j] = at[j - 1];
            weight[j] = weight[j - 1];
        }
        at[j] = bend;
        weight[j] = low.weight[k];
    }
    double slope = low.slope;
    double from = -std::numeric_limits<double>::infinity();
    double value = low.c0;  // slope t + c0 before the first bend, with from at -inf
    for (int k = 0; k <= n; ++k) {
        const double to = k < n ? at[k] : std::numeric_limits<double>::infinity();
        if (slope > 0) {
            const double root = k == 0 ? -low.c0 / slope : from - value / slope;
            if (root <= to)
                return std::isfinite(root) ? root : 0;
        }
        if (k == n)
            break;
        value = k == 0 ? low.slope * to + low.c0 : value + slope * (to - from);
        from = to;
        slope -= weight[k];
    }
    return 0;
}

// Steps on t from `start`, kept inside a bracket of the root. Near a bend of ln Q, a step from
// one side can overshoot far to the other and the next one come back almost to where it started:
// the bracket then hardly shrinks, however long that goes on. So whenever the last two moves have
// not halved the bracket, the next move must: a step that ends in the near half of the bracket is
// made a little longer, to land just past the root it predicts, and the bracket shrinks to that
// step; a step that ends beyond, or a lengthened step that fell short, gives way to bisection.
// Of any four moves one halves the bracket, the two tests of the ends aside, and the result always
// comes either after a last step too small to leave an error or from a bracket too narrow to
// matter.
// Out of line, so that the forms take no room in the frame of the path that needs none.
// A NaN start asks for the root of the broken line.
Forms formsOf(const Reaction& re, const EndSeries& low, const EndSeries& top)
{
    Forms forms;
    forms.low = lowForm(re, low);
    forms.top = topForm(re, top, forms.low);
    return forms;
}

[[gnu::noinline]] Root iterate(const Reaction& re, const EndSeries& low, const EndSeries& top, double start,
                               double finalStep)
{
    const Forms forms = formsOf(re, low, top);
    if (std::isnan(start))
        start = brokenLineRoot(forms.low);
    // Until f has been seen at an end, that end is only the limit of what doubles resolve, and a
    // move past it lands on it to test it.
    double lo = kLowestT;
    double hi = kHighestT;
    bool loSeen = false;
    bool hiSeen = false;
    Point atLo{};
    Point atHi{};
    // The widths of the bracket one and two moves back; the first two moves are free.
    double widthBefore = std::numeric_limits<double>::infinity();
    double widthTwoBefore = widthBefore;
    bool lengthened = false;  // the last move was a lengthened step
    Point p = evaluate(forms, std::clamp(start, kLowestT, kHighestT));
    for (int k = 0; k < kMaxEvaluations; ++k) {
        if (p.f > 0) {
            if (p.t == kLowestT)
                return {0, 1, kUnresolved};
            hi = p.t;
            atHi = p;
            hiSeen = true;
        } else if (p.f < 0) {
            if (p.t == kHighestT)
                return {1, 0, kUnresolved};
            lo = p.t;
            atLo = p;
            loSeen = true;
        } else {
            return {p.s, p.w, p.t};
        }

        const double step = stepFrom(p);
        // Where the last step crosses an end of the bracket, the sign seen there was rounding
        // noise.
        if (std::fabs(step) <= finalStep)
            return rootAfter(p, std::clamp(step, lo - p.t, hi - p.t));
        const double width = hi - lo;
        if (width <= kNarrowest)
            return rootWithin(atLo, atHi);  // only seen ends come this close
        const bool mustHalve = width > widthTwoBefore / 2;
        widthTwoBefore = widthBefore;
        widthBefore = width;

        // p is an end of the bracket and the step heads for the other one.
        double next = p.t + step;
        const double longer = step * (1 + kLengthen);
        const bool lengthen = mustHalve && !lengthened && std::fabs(longer) <= width / 2;
        if (lengthen) {
            next = p.t + longer;
        } else if (mustHalve || !(next > lo && next < hi)) {
            const bool downward = p.f > 0;
            if (!(downward ? loSeen : hiSeen)) {
                next = downward ? kLowestT : kHighestT;
            } else {
                // Both ends seen: p is one, the one ahead was tested above.
                next = lo + width / 2;
                if (next == lo || next == hi)
                    return rootWithin(atLo, atHi);  // adjacent doubles
            }
        }
        lengthened = lengthen;
        p = evaluate(forms, next);
    }
    return loSeen && hiSeen ? rootWithin(atLo, atHi) : Root{p.s, p.w, p.t};
}

// Start on the series of the end where the root lies; far out it gives the root itself.
Root solve(const Reaction& re, double finalStep)
{
    const EndSeries low = lowEnd(re);
    double start = std::numeric_limits<double>::quiet_NaN();
    EndSeries top;
    if (low.slope > 0 && low.c0 > 0) {
        const Start near = rootNear(low);
        if (near.final)
            return finalRoot(near, true);
        if (near.guide)
            start = startFrom(near);
        top = topEnd(re);
    } else {
        top = topEnd(re);
        if (top.slope > 0 && top.c0 > 0) {
            const Start near = rootNear(top);
            if (near.final)
                return finalRoot(near, false);
            if (near.guide)
                start = -startFrom(near);
        }
    }
    return iterate(re, low, top, start, finalStep);
}

Reaction prepare(const ReactionInput& in)
{
    Reaction re;
    re.a = in.a;
    re.r = in.r;
    re.inert = in.inert;
    re.initial = in.inert;
    re.sumA = 0;
    re.xmax = 1;
    for (int i = 0; i < kMaxRows; ++i) {
        const bool used = i < in.reactants;
        re.absent[i] = used ? 0 : 1;
        re.initial += re.r[i];
        re.sumA += re.a[i];
        if (used)
            re.xmax = std::min(re.xmax, re.r[i] / re.a[i]);
    }
    double bLnB = 0;
    re.sumB = 0;
    for (int j = 0; j < in.products; ++j) {
        re.sumB += in.b[j];
        bLnB += in.b[j] * lnOf(in.b[j]);
    }
    re.dnu = re.sumB - re.sumA;
    re.lnXmax = lnOf(re.xmax);  // a log here would hold up every start
    re.P = in.P;
    re.constant = bLnB - in.lnKp;
    for (int i = 0; i < kMaxRows; ++i) {
        re.lnR[i] = lnOf(re.r[i] + re.absent[i]);
        const double left = re.r[i] - re.a[i] * re.xmax;
        // The reactant that sets xmax runs out there even when the division above rounded.
        re.runsOut[i] = re.absent[i] == 0 && (left <= 0 || re.r[i] / re.a[i] == re.xmax);
        re.excess[i] = re.runsOut[i] ? 0 : left;
    }
    return re;
}

// A last step below eps^(1/4) leaves an error below eps.
double finalStepFor(double eps)
{
    const bool coarse = eps > std::numeric_limits<double>::epsilon();
    return coarse ? std::max(kFinalStep, std::sqrt(std::sqrt(eps))) : kFinalStep;
}

// s and w at t, as evaluate makes them.
Root rootAt(double t)
{
    const double v = std::exp(-std::fabs(t));
    const double q = 1.0 / (1.0 + v);
    return t < 0 ? Root{v * q, q, t} : Root{q, v * q, t};
}

// The root where it lies past kLowestT or kHighestT, for the amounts that a double no longer
// tells from 0 there. f goes on along the form of its side, whose terms then hardly bend it, so
// that Newton's steps inside a bracket of doubling width settle in a few moves. NaN t where f
// gives no bracket even so.
Root rootBeyond(const Reaction& re, const Root& edge)
{
    const EndSeries low = lowEnd(re);
    const Forms forms = formsOf(re, low, topEnd(re));
    const double sign = edge.s == 0 ? -1 : 1;  // the side of t = 0 the root lies on
    double inner = sign * (sign < 0 ? -kLowestT : kHighestT);
    double outer = 2 * inner;
    // Past |t| of 2^20 every amount would be below e^-1e6, far beyond what the logs are for.
    while (std::fabs(outer) < 0x1p20 && sign * evaluate(forms, outer).f < 0) {
        inner = outer;
        outer *= 2;
    }
    if (!(std::fabs(outer) < 0x1p20))
        return {edge.s, edge.w, kUnresolved};
    double lo = std::min(inner, outer);
    double hi = std::max(inner, outer);
    Point p = evaluate(forms, outer);
    for (int k = 0; k < kMaxEvaluations; ++k) {
        (p.f > 0 ? hi : lo) = p.t;
        const double step = p.d1 > 0 ? -p.f / p.d1 : kUnresolved;
        const double next = p.t + step;
        // Newton's steps converge with order 2 here: after one this short, t is exact.
        if (std::fabs(step) <= 4 * std::numeric_limits<double>::epsilon() * std::fabs(p.t) || p.f == 0)
            return rootAt(std::clamp(next, lo, hi));
        const double middle = lo + (hi - lo) / 2;
        if (middle == lo || middle == hi)
            return rootAt(p.t);
        p = evaluate(forms, next > lo && next < hi ? next : middle);
    }
    return {edge.s, edge.w, kUnresolved};
}

// ln s and ln w at the root: of the doubles where they are normal, else from t, whose absolute
// error of about an ulp of t is the relative error of the amount.
double lnOfSide(double value, double lnFromT)
{
    return value >= std::numeric_limits<double>::min() || std::isnan(lnFromT) ? std::log(value) : lnFromT;
}

Amount amountOf(double value, double lnIfTiny)
{
    return {value, lnOfSide(value, lnIfTiny)};
}

// ln(e^p + e^q) without leaving the range of doubles.
double lnSum(double p, double q)
{
    const double high = std::max(p, q);
    return high == -std::numeric_limits<double>::infinity() ? high : high + std::log1p(std::exp(std::min(p, q) - high));
}

EquilibriumState stateAt(const Reaction& re, const ReactionInput& in, const Root& root)
{
    const double v = std::exp(-std::fabs(root.t));
    const double lnOnePlusV = std::log1p(v);
    const double lnS = lnOfSide(root.s, root.t < 0 ? root.t - lnOnePlusV : -lnOnePlusV);
    const double lnW = lnOfSide(root.w, root.t < 0 ? -lnOnePlusV : -root.t - lnOnePlusV);
    EquilibriumState state;
    state.found = true;
    state.x = conversion(re, root);
    // Every amount is a line in s, which goes from the feed at s = 0 to what is left at xmax:
    // r - a x = excess + a xmax w, and the total initial w + left s, both sums of amounts >= 0.
    for (int i = 0; i < in.reactants; ++i) {
        const double share = re.a[i] * re.xmax;
        state.reactants[i] = re.runsOut[i] ? amountOf(share * root.w, std::log(share) + lnW)
                                           : amountOf(std::fma(share, root.w, re.excess[i]), kUnresolved);
    }
    for (int j = 0; j < in.products; ++j) {
        const double share = in.b[j] * re.xmax;
        state.products[j] = amountOf(share * root.s, std::log(share) + lnS);
    }
    const double left = leftAtXmax(re);
    state.total =
        amountOf(std::fma(re.initial, root.w, left * root.s), lnSum(std::log(re.initial) + lnW, std::log(left) + lnS));
    return state;
}

}  // namespace

std::optional<ReactionInput> gatherReaction(double lnKp, double P, int nR, int nP,
                                            const std::array<double, kMaxRows>& a,
                                            const std::array<double, kMaxRows>& r,
                                            const std::array<double, kMaxRows>& b)
{
    const auto isAmount = [](double v) { return std::isfinite(v) && v >= 0; };
    if (std::isnan(lnKp) || !(P > 0) || !std::isfinite(P))
        return std::nullopt;
    // The rows are gathered into arrays of their own and the input built from them in one go:
    // filling a default input in place would first clear all of it, a block store that costs
    // more than the rest of the gathering.
    std::array<double, kMaxRows> inA{};
    std::array<double, kMaxRows> inR{};
    std::array<double, kMaxRows> inB{};
    int reactants = 0;
    int products = 0;
    double inert = 0;
    const int reactantRows = std::clamp(nR, 0, kMaxRows);
    const int productRows = std::clamp(nP, 0, kMaxRows);
    for (int i = 0; i < reactantRows; ++i) {
        if (!isAmount(a[i]) || !isAmount(r[i]))
            return std::nullopt;
        if (a[i] == 0) {
            inert += r[i];
        } else {
            inA[reactants] = a[i];
            inR[reactants] = r[i];
            ++reactants;
        }
    }
    for (int j = 0; j < productRows; ++j) {
        if (!isAmount(b[j]))
            return std::nullopt;
        if (b[j] > 0)
            inB[products++] = b[j];
    }
    if (reactants == 0)
        return std::nullopt;
    return ReactionInput{reactants, inA, inR, inert, products, inB, P, lnKp};
}

double equilibriumConversion(const ReactionInput& in, double eps)
{
    const Reaction re = prepare(in);
    // A reactant that is not there, or a Kp of 0: nothing can be converted.
    if (re.xmax == 0 || in.lnKp == -std::numeric_limits<double>::infinity())
        return 0;
    if (in.lnKp == std::numeric_limits<double>::infinity())
        return re.xmax;
    return conversion(re, solve(re, finalStepFor(eps)));
}

EquilibriumState equilibriumState(const ReactionInput& in, double eps)
{
    const Reaction re = prepare(in);
    const double infinity = std::numeric_limits<double>::infinity();
    // As equilibriumConversion, with what it leaves at an end kept exact: nothing formed where a
    // reactant is not there, nothing left of the first to run out where Kp is infinite.
    if (re.xmax == 0 || in.lnKp == -infinity)
        return stateAt(re, in, {0, 1, -infinity});
    if (in.lnKp == infinity)
        return stateAt(re, in, {1, 0, infinity});
    const Root root = solve(re, finalStepFor(eps));
    if (!std::isnan(root.t))
        return stateAt(re, in, root);
    const Root beyond = rootBeyond(re, root);
    if (std::isnan(beyond.t))
        return {};
    EquilibriumState state = stateAt(re, in, beyond);
    state.x = conversion(re, root);  // the x that equilibriumConversion gives, to the last bit
    return state;
}

}  // namespace kendrova
