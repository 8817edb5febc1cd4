#pragma once
// Scalar routines under every geometric computation: tolerant inverse sine and cosine, full-circle
// angles of plane vectors, hyperbolic functions, a floored modulo, radians to degrees wrapped to
// [0, 360) with a self-check, and the planar rotation step of the Euler rotations.
// Angles are radians unless a name says degrees; pi is the program's literal (shared/Vectors.h).
#include <string>

#include "shared/Vectors.h"

inline constexpr double TwoPi = 6.28318530717958;  // exactly 2 x Pi
inline constexpr double HalfPi = Pi / 2;
inline constexpr double ThreeHalfPi = Pi * 3 / 2;

// Arccosine in [0, pi]; arguments a few units of the last place beyond +-1 are taken as +-1.
double Acos(double x);
// Arcsine mapped to [0, 2 pi): [0, pi/2] for x >= 0, (3 pi/2, 2 pi) for x < 0; tolerant beyond +-1.
double Asin(double x);
// Angle of the plane vector (x, y) in [0, 2 pi). Abscissa first.
double Atn2(double x, double y);
// Atn2 with the ordinate first.
double Atan2YX(double y, double x);
// arctan(t), plus 2 pi when negative.
double AtnPos(double t);
// Angle of (x, y) in (-pi, pi].
double AtnSigned(double x, double y);

// These raise rt::RuntimeError to the caller on a domain error or an overflow.
double ArcTanh(double x);
double Sinh(double x);
double Cosh(double x);
// x - floor(x / y) * y: the sign of y, in [0, y) for y > 0.
double FMod(double x, double y);

// Radians to degrees in [0, 360), with rounding checks logged.
double Deg(double x);
// The wrap every module calls: Deg(x).
inline double DegPos(double x) { return Deg(x); }
// Degrees in (-180, 180].
double DegSigned(double x);
// x / pi * 180, no wrap.
inline double RadToDeg(double x) { return x / Pi * 180; }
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
