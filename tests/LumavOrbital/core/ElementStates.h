#pragma once
// Position and velocity from classical elements, written independently of the program's rotation
// routines: the tests of the element conversions build their states with it.
#include <cmath>

#include "shared/Vectors.h"

// Angles in degrees: the perifocal frame turned by Rz(node) Rx(i) Rz(w).
inline void StateFromElements(double mu, double p, double e, double iDeg, double nodeDeg, double wDeg, double nuDeg,
                              Vec3& r, Vec3& v) {
    constexpr double deg = 3.14159265358979323846 / 180;
    const double nu = nuDeg * deg, rn = p / (1 + e * std::cos(nu)), k = std::sqrt(mu / p);
    const double px = rn * std::cos(nu), py = rn * std::sin(nu);
    const double vx = -k * std::sin(nu), vy = k * (e + std::cos(nu));
    const double cO = std::cos(nodeDeg * deg), sO = std::sin(nodeDeg * deg);
    const double ci = std::cos(iDeg * deg), si = std::sin(iDeg * deg);
    const double cw = std::cos(wDeg * deg), sw = std::sin(wDeg * deg);
    const double m[3][2] = {{cO * cw - sO * sw * ci, -cO * sw - sO * cw * ci},
                            {sO * cw + cO * sw * ci, -sO * sw + cO * cw * ci},
                            {sw * si, cw * si}};
    for (long j = 1; j <= 3; ++j) {
        r[j] = m[j - 1][0] * px + m[j - 1][1] * py;
        v[j] = m[j - 1][0] * vx + m[j - 1][1] * vy;
    }
}
