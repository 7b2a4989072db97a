/* The equilibrium solver library Kendrova.dll: plain C entry points, all arguments by value. */
#ifndef KENDROVA_H
#define KENDROVA_H

#include <stdint.h>

#if defined(_WIN32)
#if defined(KENDROVA_BUILDING)
#define KENDROVA_API __declspec(dllexport)
#else
#define KENDROVA_API __declspec(dllimport)
#endif
#else
#define KENDROVA_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Equilibrium conversion x in [0, 1] of the limiting compound (row 1) of one ideal-gas reaction
 *     a1 R1 + ... + a4 R4  =  b1 P1 + ... + b4 P4
 * started from r1 ... r4 moles of the reactants (r1 = a1 = 1) and no products, at total
 * pressure P in atm, with the equilibrium constant Kp on pressures in atm.
 * At x the amounts are ri - ai x and bj x, the total is sum(r) + (sum(b) - sum(a)) x, and x solves
 *     prod (bj x)^bj / prod (ri - ai x)^ai * (P / total)^(sum(b) - sum(a)) = Kp.
 * nR and nP are the rows in use; the rest are ignored. A reactant with ai = 0 is an inert that
 * only dilutes. eps is the relative tolerance asked for; see Kendrova.cpp for how it is used.
 * Never NaN, never outside [0, 1]; arguments that describe no reaction give 0.
 */
KENDROVA_API double CalCv(double Kp, double P, int32_t nR, int32_t nP, double a1, double a2, double a3, double a4,
                          double r1, double r2, double r3, double r4, double b1, double b2, double b3, double b4,
                          double eps);

/* The value at x of the straight line through (x1, y1) and (x2, y2), also outside them. */
KENDROVA_API double Interp(float x1, double y1, float x2, double y2, float x);

/* Pointer types for callers that load the library at run time. */
typedef double (*KendrovaCalCvFunction)(double, double, int32_t, int32_t, double, double, double, double, double,
                                        double, double, double, double, double, double, double, double);
typedef double (*KendrovaInterpFunction)(float, double, float, double, float);

#ifdef __cplusplus
}
#endif

#endif
