#pragma once
// One-dimensional root finders by Brent's method, driven by reverse communication: each call takes
// f at the abscissa the previous call returned and gives back the next abscissa to evaluate, so a
// caller whose evaluation of f is a whole trajectory run keeps its own loop. The whole memory of a
// search is the caller's BrentState, zero-filled before the first call:
//     S.Fill(0); repeat { x = zBrent(S, fx, ...); if (S[1] == 4 || S[1] < 0) break; fx = f(x); }
// S[1] holds the state: 0 start, 1 and 2 evaluating the ends, 3 iterating, 4 converged, -1 no
// bracket, -2 iteration limit exceeded.
#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/FixedArray.h"
#include "shared/VectorRoutines.h"

using BrentState = rt::FixedArray<double, 1, 30>;

// Next abscissa of the search for a root between x1 and x2 (either order), each end moved inwards
// by tol; guess is tried first when it lies strictly inside the bracket. Exits are logged.
double zBrent(BrentState& S, double fx, double x1, double x2, double tol, double guess, double EPS);

// The same without a guess, with the caller's iteration limit and counter, a looser acceptance
// test, and its exit text left in message instead of the log.
double zBrentTT(BrentState& S, double x1, double x2, double fx, double tol, double EPS, double& limit,
                double& counter, std::string& message);

// y1 + (y2 - y1) / (x2 - x1) (x - x1); x1 = x2 raises a division by zero.
double LinearInterpolate(double y1, double y2, double x1, double x2, double x);
// a when a <= b, else b.
inline double MinOf(double a, double b) { return a <= b ? a : b; }
// a when a >= b, else b.
inline double MaxOf(double a, double b) { return a >= b ? a : b; }

namespace rootdetail {
void FitFromMeans(double n, double sx, double sx2, double sx3, double sx4, double sy, double sxy, double sx2y,
                  double& a0, double& a1, double& a2);
double RmsFromSum(double sum, double n);
}  // namespace rootdetail

// Least-squares parabola y = a0 + a1 x + a2 x^2 through the points 1..n of x and y, with the rms
// of the residuals over n - 3 degrees of freedom. n = 0, n = 3 or a singular system raise to the
// caller (the coefficients are written before the rms is formed). The sums are formed in x as given,
// so a caller whose abscissae sit far from zero against their spread passes them about their mean.
namespace rootdetail {
// Points 1..count of a and b read straight from memory, when both arrays hold them all.
template <class A, class B>
bool HoldPoints(const A& a, const B& b, long count) {
    if constexpr (requires { A::Lower; A::Upper; B::Lower; B::Upper; }) {
        return count >= 1 && A::Lower <= 1 && B::Lower <= 1 && count <= A::Upper && count <= B::Upper;
    } else {
        return false;
    }
}

// The fit over points 1..count, each read through xAt(i) and yAt(i).
template <class XAt, class YAt>
void FitPoints(long count, double n, XAt xAt, YAt yAt, double& a0, double& a1, double& a2, double& rms) {
    double sx = 0, sx2 = 0, sx3 = 0, sx4 = 0, sy = 0, sxy = 0, sx2y = 0;
    for (long i = 1; i <= count; ++i) {
        const double xi = xAt(i), yi = yAt(i), xi2 = xi * xi;
        sx += xi;
        sx2 += xi2;
        sx3 += xi2 * xi;
        sx4 += xi2 * xi2;
        sy += yi;
        sxy += xi * yi;
        sx2y += xi2 * yi;
    }
    FitFromMeans(n, sx, sx2, sx3, sx4, sy, sxy, sx2y, a0, a1, a2);
    double sum = 0;
    for (long i = 1; i <= count; ++i) {
        const double r = yAt(i) - a0 - a1 * xAt(i) - a2 * xAt(i) * xAt(i);
        sum += r * r;
    }
    rms = RmsFromSum(sum, n);
}
}  // namespace rootdetail

template <ReadDoubleArray X, ReadDoubleArray Y>
void FitParabola(const X& x, const Y& y, double n, double& a0, double& a1, double& a2, double& rms) {
    // The points i = 1, 2, ... while i <= n.
    const long count = n >= 1 ? (n < 1e18 ? static_cast<long>(std::floor(n)) : std::numeric_limits<long>::max()) : 0;
    if (rootdetail::HoldPoints(x, y, count)) {
        // Both arrays hold every point: read them straight from memory.
        const double* xs = &x[1];
        const double* ys = &y[1];
        rootdetail::FitPoints(count, n, [xs](long i) { return xs[i - 1]; }, [ys](long i) { return ys[i - 1]; }, a0,
                              a1, a2, rms);
    } else {
        rootdetail::FitPoints(count, n, [&x](long i) { return x[i]; }, [&y](long i) { return y[i]; }, a0, a1, a2,
                              rms);
    }
}
