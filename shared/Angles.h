#pragma once
// Scalar routines under every geometric computation: tolerant inverse sine and cosine, full-circle
// angles of plane vectors, hyperbolic functions, a floored modulo, radians to degrees wrapped to
// [0, 360) with a self-check, and the planar rotation step of the Euler rotations.
// Angles are radians unless a name says degrees; pi is the program's literal (shared/Vectors.h).
#include <cmath>
#include <cstdint>
#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/Vectors.h"

inline constexpr double TwoPi = 6.28318530717958;  // exactly 2 x Pi
inline constexpr double HalfPi = Pi / 2;
inline constexpr double ThreeHalfPi = Pi * 3 / 2;

namespace angledetail {
// The out-of-the-way cases of Acos and Deg, with their alerts (kept out of line).
double AcosEdge(double x);
void DegWarnings(double g, double delta);
double DegFail(double x);
// floor(v) as a 32-bit integer, for v within that range, without the library's rounding call.
inline std::int32_t FloorInt32(double v) {
    const auto t = static_cast<std::int32_t>(v);  // towards zero
    return static_cast<double>(t) > v ? t - 1 : t;
}
// The square root of v >= 0: the processor's correctly rounded root, the library's value, without
// the call the library's error handling otherwise costs.
inline double SqrtNonNegative(double v) {
#if defined(__SSE2__)
    return _mm_cvtsd_f64(_mm_sqrt_sd(_mm_setzero_pd(), _mm_set_sd(v)));
#else
    return std::sqrt(v);
#endif
}
}  // namespace angledetail

// Arccosine in [0, pi]; arguments a few units of the last place beyond +-1 are taken as +-1.
// In line: the conversions to polar form take one at every step.
inline double Acos(double x) {
    // Strictly inside (-1, 1) none of the edge cases applies (a non-number goes the long way).
    // 1 - x * x > 0 there: x * x rounds to at most (1 - 2^-53)^2 rounded, 1 - 2^-52.
    if (std::fabs(x) < 1) return std::atan(-x / angledetail::SqrtNonNegative(1 - x * x)) + Pi / 2;
    return angledetail::AcosEdge(x);
}
// Arcsine mapped to [0, 2 pi): [0, pi/2] for x >= 0, (3 pi/2, 2 pi) for x < 0; tolerant beyond +-1.
double Asin(double x);
// arctan(t), plus 2 pi when negative.
[[gnu::always_inline]] inline double AtnPos(double t) {
    const double a = std::atan(t);
    return a < 0 ? a + TwoPi : a;
}
// Angle of the plane vector (x, y) in [0, 2 pi). Abscissa first. Always in line: the conversion to
// polar form takes two at every step.
[[gnu::always_inline]] inline double Atn2(double x, double y) {
    // A quotient that overflows becomes an infinity whose arctangent is the right quarter turn.
    double r;
    if (x != 0) {
        r = AtnPos(y / x);
    } else {
        r = y >= 0 ? Pi / 2 : Pi * 3 / 2;
    }
    if (x < 0) r = y > 0 ? r - Pi : r + Pi;
    if (r < 0) r += TwoPi;
    return r;
}
// Atn2 with the ordinate first.
double Atan2YX(double y, double x);
// Angle of (x, y) in (-pi, pi].
double AtnSigned(double x, double y);

// These raise rt::RuntimeError to the caller on a domain error or an overflow.
double ArcTanh(double x);
double Sinh(double x);
double Cosh(double x);
// x - floor(x / y) * y: the sign of y, in [0, y) for y > 0.
double FMod(double x, double y);

// x / pi * 180, no wrap.
inline double RadToDeg(double x) { return x / Pi * 180; }

// Radians to degrees in [0, 360), with rounding checks logged.
inline double Deg(double x) {
    using angledetail::FloorInt32;
    if (std::fabs(x) <= 4.945e-15) return 0.0;
    const double d = RadToDeg(x);
    const double c = d / 360;
    // The number of turns is a 32-bit integer; beyond it (or for a non-number) nothing can be said.
    constexpr double kLow = -2147483648.0;
    constexpr double kHigh = 2147483647.0;
    // c rounded to the nearest integer, halves to even, is at most kHigh exactly when c < kHigh + 1/2.
    if (!(c > kLow && c < kHigh + 0.5)) return angledetail::DegFail(x);
    const std::int32_t n = FloorInt32(c);
    // c rounded to the nearest (halves to even) is n itself, not n + 1. n + 1/2 is exact here.
    const double half = static_cast<double>(n) + 0.5;
    const bool roundsToFloor = c < half || (c == half && (n & 1) == 0);
    const std::int32_t k = roundsToFloor ? n - 1 : n;
    const double r = d - 360.0 * k;
    const std::int32_t j = std::fabs(r) < kHigh ? FloorInt32(r) : static_cast<std::int32_t>(std::floor(r));
    // j % 360, without the division for the usual j of [0, 720).
    const std::int32_t jTurn = (j >= 0 && j < 720) ? (j < 360 ? j : j - 360) : j % 360;
    const double g = (r - j) + jTurn;
    // The inverse check: below 1e6 rad the degrees and the turns lose at most about 1e-9 rad, so
    // the check cannot find anything there and is only made beyond (or when g is already wrong).
    const bool inRange = g >= 0 && g < 360;
    if (!inRange || !(std::fabs(x) < 1e6)) [[unlikely]] {
        const double delta = (360.0 * n + g) / 180 * Pi - x;
        if (!inRange || std::fabs(delta) > 1e-7) angledetail::DegWarnings(g, delta);
    }
    return g;
}
// The wrap every module calls: Deg(x).
inline double DegPos(double x) { return Deg(x); }
// Degrees in (-180, 180].
double DegSigned(double x);
// x * pi / 180, no wrap.
inline double DegToRad(double x) { return x * Pi / 180; }

// Coordinates of (x, y) on axes turned by the angle of cosine c and sine s:
// x' = c x + s y; y' = c y - s x. Both are formed before either is stored, so the outputs may
// be the inputs.
inline void PlanarRotate(double c, double s, double x, double y, double& xOut, double& yOut) {
    const double xr = c * x + s * y;
    const double yr = c * y - s * x;
    xOut = xr;
    yOut = yr;
}

// Number of (possibly overlapping) positions where part occurs in text, case-sensitive.
double CountOccurrences(const std::string& text, const std::string& part);
