#pragma once
// The anchors' lean field: the central attraction and the Earth's J2 in closed cartesian form, as the
// factor of x and y and the factor of z in the acceleration.
#include <cmath>

struct LeanJ2Factors {
    double xy, z;
};

inline LeanJ2Factors LeanJ2Field(double mu, double x, double y, double z) {
    const double r2 = x * x + y * y + z * z;
    const double ir2 = 1 / r2, ir = std::sqrt(ir2);
    const double s2 = z * z * ir2;
    const double k = 1.5 * 0.00108 * 6378137.0 * 6378137.0 * ir2;
    const double c = -mu * ir2 * ir;
    return {c * (1 + k * (1 - 5 * s2)), c * (1 + k * (3 - 5 * s2))};
}
