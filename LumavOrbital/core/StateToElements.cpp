#include "LumavOrbital/core/StateToElements.h"

#include <cmath>

#include "LumavOrbital/core/SolverVectors.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/Angles.h"
#include "shared/VectorRoutines.h"

namespace {

// Below these (relative) sizes the node line or the periapsis direction is rounding noise.
constexpr double kEquatorialTolerance = 1e-12;
constexpr double kCircularTolerance = 1e-12;

// Angle of the plane vector (x, y) in [0, 2 pi).
double FullAngle(double x, double y, double pi) {
    double t = std::atan2(y, x);
    if (t < 0) t += 2 * pi;
    return t >= 2 * pi ? 0.0 : t;
}

}  // namespace

void RVtoKepler(const double& mu, const Vec3& Rxyz, const Vec3& Vxyz, double& a, double& E, double& i, double& W,
                double& Omega, double& nu) {
    const double pi = 4 * std::atan(1.0);
    const double r = NormVec(Rxyz);
    const double v = NormVec(Vxyz);
    rt::CheckDivisor(r);
    rt::CheckDivisor(mu);
    Vec3 h{};
    VecCross(Rxyz, Vxyz, h);
    const double hn = NormVec(h);
    rt::CheckDivisor(hn);

    const double xi = v * v / 2 - mu / r;
    a = rt::CheckedDiv(-mu / 2, xi);

    const Vec3 z{0.0, 0.0, 1.0};
    Vec3 m{};
    VecCross(z, h, m);
    const double mn = NormVec(m);

    Vec3 vxh{}, ecc{};
    VecCross(Vxyz, h, vxh);
    VecLin2(vxh, 1 / mu, Rxyz, -1 / r, ecc);
    E = NormVec(ecc);

    // Acos keeps [0, pi]: a retrograde equatorial orbit is at pi, not folded back to 0.
    i = Acos(h[3] / hn);
    const bool equatorial = mn <= kEquatorialTolerance * hn;
    const bool circular = E <= kCircularTolerance;
    const bool prograde = h[3] >= 0;

    W = 0;
    if (!equatorial) {
        W = Acos(m[1] / mn);
        if (m[2] < 0) W = 2 * pi - W;
    }

    // The reference direction in the orbit plane from which Omega (or, on a circle, nu) is
    // measured: the node, or the X axis when there is no node line.
    auto fromReference = [&](const Vec3& d) {
        if (!equatorial) {
            double t = Acos(VecDot(m, d) / (mn * NormVec(d)));
            if (d[3] < 0) t = 2 * pi - t;
            return t;
        }
        // In the equator: the angle from X in the sense of the motion.
        return FullAngle(d[1], prograde ? d[2] : -d[2], pi);
    };

    if (circular) {
        Omega = 0;
        nu = fromReference(Rxyz);
        return;
    }
    Omega = fromReference(ecc);
    nu = Acos(VecDot(ecc, Rxyz) / (r * E));
    if (VecDot(Rxyz, Vxyz) < 0) nu = 2 * pi - nu;
}
