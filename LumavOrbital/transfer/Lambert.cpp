// Lambert solvers: universal variables with bisection for zero revolutions, Lagrange's equation for
// several revolutions.
#include "LumavOrbital/transfer/Lambert.h"

#include <cmath>
#include <exception>

#include "platform/runtime/FixedArray.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"

namespace {

constexpr double Sqrt2 = 1.4142135623730951;

// Sine of the transfer angle below which two positions count as lying on one line through the body:
// the cross product of exactly collinear vectors only carries rounding noise of this order.
constexpr double CollinearSine = 1e-14;

// 1 / sqrt(C(z)) and S(z), the Stumpff functions of the universal variable. The closed forms are
// taken through the half angle, which keeps their digits near z = 0, and the series is used where
// even that cancels. A z whose hyperbolic functions overflow leaves both unchanged.
inline void Stumpff(double z, double& invSqrtC, double& S) {
    if (z >= 1e-2) {
        const double sz = std::sqrt(z);
        double sh, ch;
        sincos(sz / 2, &sh, &ch);
        const double rsz = 1 / sz;
        invSqrtC = sz / (Sqrt2 * std::fabs(sh));
        S = (sz - 2 * sh * ch) * (rsz * rsz * rsz);
    } else if (z <= -1e-2) {
        const double u = std::sqrt(-z);
        const double em1 = std::expm1(u / 2);
        if (!std::isfinite(em1)) return;
        const double sh = em1 * (em1 + 2) / (2 * (em1 + 1));
        const double ch = sh + 1 / (em1 + 1);
        const double ru = 1 / u;
        const double c = u / (Sqrt2 * sh);
        const double s = (2 * sh * ch - u) * (ru * ru * ru);
        if (!std::isfinite(c) || !std::isfinite(s)) return;
        invSqrtC = c;
        S = s;
    } else {
        const double C = 0.5 + z * (-1.0 / 24 + z * (1.0 / 720 + z * (-1.0 / 40320 + z / 3628800)));
        invSqrtC = 1 / std::sqrt(C);
        S = 1.0 / 6 + z * (-1.0 / 120 + z * (1.0 / 5040 + z * (-1.0 / 362880 + z / 39916800)));
    }
}

// The first bisection passes visit the same few values of z in every solve: z starts at 0 in the
// bracket [-4 pi, 4 pi^2] and each pass halves the bracket on one side or the other. Their Stumpff
// values are computed once, as a tree indexed like a heap (node 1 is z = 0, the children of node m
// are 2m when the time was too long and 2m + 1 when it was short enough), with the very arithmetic
// of the loop, so that a solve reading them gets the same numbers as one computing them.
constexpr long StumpffTreeLevels = 9;
constexpr long StumpffTreeNodes = 1L << StumpffTreeLevels;

struct StumpffTree {
    double invSqrtC[StumpffTreeNodes];
    double S[StumpffTreeNodes];
};

void BuildStumpffNode(StumpffTree& tree, long node, double z, double zLow, double zUp) {
    tree.invSqrtC[node] = Sqrt2;
    tree.S[node] = 1.0 / 6;
    if (node > 1) Stumpff(z, tree.invSqrtC[node], tree.S[node]);
    if (2 * node + 1 >= StumpffTreeNodes) return;
    BuildStumpffNode(tree, 2 * node, (zLow + z) / 2, zLow, z);
    BuildStumpffNode(tree, 2 * node + 1, (z + zUp) / 2, z, zUp);
}

StumpffTree BuildStumpffTree() {
    StumpffTree tree{};
    BuildStumpffNode(tree, 1, 0.0, -4 * Pi, 4 * Pi * Pi);
    return tree;
}

// A constant table, filled at start-up.
const StumpffTree EarlyStumpff = BuildStumpffTree();

// Arcsine in [-pi/2, pi/2] from the program's [0, 2 pi) arcsine.
inline double AsinSigned(double x) {
    const double a = Asin(x);
    return a > Pi / 2 ? a - TwoPi : a;
}

// Time of flight and y at the universal variable z; false where y < 0 (no transfer at that z) or
// the time is not a number.
bool TimeAtZ(double z, double r1, double r2, double A, double invSqrtMu, double& y, double& t) {
    double invSqrtC = std::nan(""), S = std::nan("");
    Stumpff(z, invSqrtC, S);
    y = r1 + r2 + A * (z * S - 1) * invSqrtC;
    if (!(y >= 0)) return false;
    const double sy = std::sqrt(y);
    const double x = sy * invSqrtC;
    t = (x * x * x * S + A * sy) * invSqrtMu;
    return std::isfinite(t);
}

// A plain bisection on z for the solves the iteration below leaves unconverged. Its steps of 0.1
// out of y < 0 close the bracket above a root that lies within 0.1 of y = 0, as a short
// hyperbolic transfer's does. Here a z with y < 0 is only a lower bound: the time grows with z
// over the z that have a transfer. Returns the y of the root.
bool BisectZeroRev(double r1, double r2, double A, double invSqrtMu, double tof, double& yRoot) {
    double zLow = -4 * Pi, zUp = 4 * Pi * Pi, y = 0, t = 0;
    // A transfer faster than the one at -4 pi lies lower.
    for (int i = 0; i < 64 && TimeAtZ(zLow, r1, r2, A, invSqrtMu, y, t) && t > tof; ++i) zLow -= 8;
    for (int pass = 0; pass < 400; ++pass) {
        const double z = (zLow + zUp) / 2;
        const bool transfer = TimeAtZ(z, r1, r2, A, invSqrtMu, y, t);
        const double err = transfer ? std::fabs(t - tof) : HUGE_VAL;
        // The iteration's own tolerances: 1e-6 s, or 0.01 s once the bracket cannot shrink.
        if (err <= 1e-6 || ((z == zLow || z == zUp) && err <= 0.01)) {
            yRoot = y;
            return true;
        }
        if (z == zLow || z == zUp) return false;
        if (!transfer || t <= tof) {
            zLow = z;
        } else {
            zUp = z;
        }
    }
    return false;
}

void LambertZeroRev(const double& mu, const double& tof, const Vec3& R1in, Vec3& V1, const Vec3& R2in, Vec3& V2,
                    double& status, double& inclination) {
    status = LambertSolved;
    const Vec3 R1 = R1in;
    const Vec3 R2 = R2in;
    const double r1 = NormVec(R1);
    const double r2 = NormVec(R2);
    if (r1 == 0 || r2 == 0 || !(mu > 0)) {
        status = LambertNoTransfer;
        return;
    }
    const double cosdnu = VecDot(R1, R2) / (r1 * r2);
    Vec3 H;
    CrossVec(R1, R2, H);
    const double hNorm = NormVec(H);
    // A half turn leaves the transfer plane undefined (A = 0 below): no velocity can be formed.
    if (cosdnu < 0 && hNorm <= CollinearSine * r1 * r2) {
        status = LambertNoTransfer;
        return;
    }

    // The transfer angle exceeds a half turn exactly when (R1 x R2).z is negative, as the angle
    // from R1 to R2 about +z is measured.
    const bool beyondHalfTurn = H[3] < 0;
    double dlon = Atan2YX(R2[2], R2[1]) - Atan2YX(R1[2], R1[1]);
    if (dlon < 0) dlon = 2 * Pi - std::fabs(dlon);
    if (beyondHalfTurn && !(dlon > Pi)) UserWarning("_in LambertRoutineMain delta_nue <= PI ");
    if (!beyondHalfTurn && dlon > Pi) UserWarning("_in LambertRoutineMain delta_nue > PI ");

    const double sign = beyondHalfTurn ? -1.0 : 1.0;
    // A = sign sqrt(r1 r2 (1 + cos dnu)); near a half turn the same value is taken from the sine,
    // whose digits survive where 1 + cos dnu cancels.
    const double A = cosdnu >= 0 ? sign * std::sqrt(r1 * r2 * (1 + cosdnu))
                                 : sign * hNorm / std::sqrt(r1 * r2 * (1 - cosdnu));

    const double invSqrtMu = 1 / std::sqrt(mu);
    double z = 0, invSqrtC = Sqrt2, S = 1.0 / 6;
    double zUp = 4 * Pi * Pi, zLow = -4 * Pi;
    double t = tof + 1, y = 0, w = 0;
    long n = 0, k = 0;
    // Node of the precomputed tree the iteration is on; 0 once it left the plain bisection.
    long node = 1;
    while (std::fabs(t - tof) > 1e-6) {
        y = r1 + r2 + A * (z * S - 1) * invSqrtC;
        if (A > 0 && y < 0) {
            // Raise z until y is positive again (C and S kept as they are).
            for (int i = 0; i < 1500; ++i) {
                z += 0.1;
                y = r1 + r2 + A * (z * S - 1) * invSqrtC;
                if (y >= 0) break;
            }
            zLow = z;
            node = 0;
        }
        if (y >= 0) {
            const double sy = std::sqrt(y);
            const double x = sy * invSqrtC;
            t = (x * x * x * S + A * sy) * invSqrtMu;
        }
        const bool shortEnough = t <= tof;
        if (shortEnough) {
            zLow = z;
        } else {
            zUp = z;
        }
        z = (zLow + zUp) / 2;
        const double err = std::fabs(t - tof);
        ++n;
        if (n > 500 && err <= 0.01) break;
        if (std::fabs(zLow - zUp) < 1e-12 && err > 0.01) {
            zLow -= 8;
            zUp += 10;
            z = (zLow + zUp) / 2;
            node = 0;
        }
        if (std::fabs(zLow - zUp) == w && err > 0.01) {
            zLow -= 1;
            zUp += 1.5;
            z = (zLow + zUp) / 2;
            node = 0;
        }
        if (n > 500) {
            n = 0;
            z *= std::pow(err, 0.05);
            node = 0;
        }
        if (++k > 1600) {
            status = LambertNotConverged;
            break;
        }
        if (node != 0 && 2 * node + 1 < StumpffTreeNodes) {
            node = 2 * node + (shortEnough ? 1 : 0);
            invSqrtC = EarlyStumpff.invSqrtC[node];
            S = EarlyStumpff.S[node];
        } else {
            node = 0;
            Stumpff(z, invSqrtC, S);
        }
        w = std::fabs(zLow - zUp);
    }

    if (status == LambertNotConverged) {
        double yRoot = 0;
        if (BisectZeroRev(r1, r2, A, invSqrtMu, tof, yRoot)) {
            status = LambertSolved;
            y = yRoot;
        }
    }

    // Lagrange coefficients of the last iterate.
    const double f = 1 - y / r1;
    const double gdot = 1 - y / r2;
    const double g = A * std::sqrt(y / mu);
    if (!(g != 0) || !std::isfinite(g)) {
        status = LambertNoTransfer;
        return;
    }
    for (long i = 1; i <= 3; ++i) {
        V1[i] = (R2[i] - f * R1[i]) / g;
        V2[i] = (gdot * R2[i] - R1[i]) / g;
    }

    // Both end states lie in one plane; a mismatch means the solution cannot be trusted.
    Vec3 h1, h2;
    CrossVec(R1, V1, h1);
    CrossVec(R2, V2, h2);
    const double n1 = NormVec(h1);
    const double n2 = NormVec(h2);
    double i1 = 0, i2 = 0;
    if (n1 > 0) i1 = DegSigned(Acos(h1[3] / n1));
    if (n2 > 0) i2 = DegSigned(Acos(h2[3] / n2));
    if (std::fabs(i1 - i2) > 1e-8) {
        UserWarning("LambertRoutineMain: error " + GeneralNumber(inclination) + " " + GeneralNumber(i1) +
                    " " + GeneralNumber(i2));
    }
    inclination = (i1 + i2) / 2;
}

// Samples of the bracket searches.
using Samples = rt::FixedArray<double, 0, 11>;

}  // namespace

void LambertRoutineMain(const double& mu, const double& direction, const double& tof, const Vec3& R1, Vec3& V1,
                        const Vec3& R2, Vec3& V2, double& timeOut, double& status, const double& N,
                        double& inclination) {
    if (N > 0) {
        LambertMultiRev(mu, direction, tof, R1, V1, R2, V2, timeOut, status, N);
        return;
    }
    try {
        LambertZeroRev(mu, tof, R1, V1, R2, V2, status, inclination);
    } catch (const std::exception&) {
        status = LambertNoTransfer;
        UserWarning("LambertRoutineMain fail");
    }
}

double LagrangeTimeEllipse(double alpha, double lambda, double N) {
    const double sa = std::sin(alpha / 2);
    const double beta = 2 * AsinSigned(lambda * sa);
    const double num = alpha - beta - std::sin(alpha) + std::sin(beta) + 2 * Pi * N;
    const double den = sa * sa * sa;
    return den == 0 ? num : num / den;
}

double LagrangeTimeHyperbola(double gamma, double lambda) {
    const double sg = rt::CheckFinite(std::sinh(gamma / 2));
    const double delta = 2 * Asinh(lambda * sg);
    const double num = rt::CheckFinite(std::sinh(gamma)) - gamma - rt::CheckFinite(std::sinh(delta)) + delta;
    const double den = sg * sg * sg;
    return den == 0 ? num : num / den;
}

namespace {

// One refinement pass: eleven samples over [lo, hi]; the last sub-interval whose ends straddle T0
// becomes the bracket.
template <class TimeOf>
void NarrowBracket(double T0, double& lo, double& hi, TimeOf timeOf) {
    Samples a, T;
    const double step = (hi - lo) / 10;
    for (long k = 1; k <= 11; ++k) {
        a[k] = lo + (k - 1) * step;
        T[k] = timeOf(a[k]);
    }
    for (long k = 1; k <= 10; ++k) {
        if ((T0 - T[k + 1]) * (T0 - T[k]) <= 0) {
            lo = a[k];
            hi = a[k + 1];
        }
    }
}

}  // namespace

void SolveLagrangeAlpha(double tof, double s, double mu, double lambda, double& alpha, double& code, double N,
                        double alphaMin) {
    code = 0;
    const double T0 = tof / std::sqrt(s * s * s / (8 * mu));
    const auto timeOf = [&](double a) { return LagrangeTimeEllipse(a, lambda, N); };
    double aLow = 0.1, aHigh = TwoPi - 0.1;
    if (N > 0) aLow = (aHigh + alphaMin) / 2;

    double previous = 0;
    for (int i = 0; i < 1000; ++i) {
        if (timeOf(aLow) >= T0) aLow = (aLow + alphaMin) / 2;
        if (aLow == previous) {
            code = -1;
            return;
        }
        if (timeOf(aLow) < T0) break;
        previous = aLow;
    }
    for (int i = 0; i < 1000; ++i) {
        if (timeOf(aHigh) <= T0) aHigh = (aHigh + TwoPi) / 2;
        if (aHigh == previous) {
            code = -2;
            return;
        }
        if (timeOf(aHigh) > T0) break;
        previous = aHigh;
    }
    double lastLow = 0, lastHigh = 0;
    for (int i = 0; i < 1000; ++i) {
        NarrowBracket(T0, aLow, aHigh, timeOf);
        if (aHigh - aLow < 1e-7) {
            alpha = (aLow + aHigh) / 2;
            break;
        }
        if (aLow == lastLow && aHigh == lastHigh) {
            code = -4;
            break;
        }
        lastLow = aLow;
        lastHigh = aHigh;
    }
}

void SolveLagrangeGamma(double tof, double s, double mu, double lambda, double& gamma) {
    const double T0 = tof / std::sqrt(s * s * s / (8 * mu));
    const auto timeOf = [&](double g) { return LagrangeTimeHyperbola(g, lambda); };
    double gHigh = 22.8, gLow = 0.0001;
    for (int i = 0; i < 1000; ++i) {
        if (timeOf(gHigh) >= T0) gHigh += 0.1;
        if (timeOf(gHigh) < T0) break;
    }
    for (int i = 0; i < 1000; ++i) {
        NarrowBracket(T0, gLow, gHigh, timeOf);
        if (gHigh - gLow < 1e-7) {
            gamma = (gLow + gHigh) / 2;
            break;
        }
    }
}

void PickEccentricAnomalies(double E1a, double E1b, double E2a, double E2b, double h, double& E1, double& E2) {
    E1 = -10;
    E2 = -10;
    const double first[4] = {E1a, E1b, E1a, E1b};
    const double second[4] = {E2a, E2a, E2b, E2b};
    for (double turn : {0.0, TwoPi}) {
        for (int i = 0; i < 4; ++i) {
            if (std::fabs(second[i] - first[i] - 2 * h + turn) < 1e-4) {
                E1 = first[i];
                E2 = second[i];
            }
        }
    }
    if (std::fabs(E1 - TwoPi) < 1e-6) E1 = 0;
    if (E1 == -10 && E2 == -10) {
        E1 = E1a;
        E2 = E2a;
    }
}

bool PickHyperbolicAnomalies(double H1a, double H1b, double H2a, double H2b, double h, double& H1, double& H2) {
    const double first[4] = {H1a, H1b, H1a, H1b};
    const double second[4] = {H2a, H2a, H2b, H2b};
    bool found = false;
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(second[i] - first[i] - 2 * h) < 1e-4) {
            H1 = first[i];
            H2 = second[i];
            found = true;
        }
    }
    return found;
}

void ConicVelocity(double mu, double a, double e, const Vec3& n, const Vec3& R, double nu, Vec3& V) {
    const double k = rt::CheckedSqrt(rt::CheckFinite((mu / a) / (1 - e * e)));
    const double rn = NormVec(R);
    const double nn = NormVec(n);
    rt::CheckDivisor(rn);
    rt::CheckDivisor(nn);
    Vec3 r, un, t;
    ScaleVec(1 / rn, R, r);
    ScaleVec(1 / nn, n, un);
    CrossVec(un, r, t);
    const double radial = k * e * std::sin(nu);
    const double transverse = k * (1 + e * std::cos(nu));
    for (long i = 1; i <= 3; ++i) V[i] = rt::CheckFinite(radial * r[i] + transverse * t[i]);
}

void CheckAngularMomentum(const Vec3& R1, const Vec3& V1, const Vec3& R2, const Vec3& V2, double& code) {
    Vec3 h1, h2, dh;
    CrossVec(R1, V1, h1);
    CrossVec(R2, V2, h2);
    for (long i = 1; i <= 3; ++i) dh[i] = h1[i] - h2[i];
    code = NormVec(dh) >= 1000 ? LambertMomentumMismatch : LambertSolved;
}

void LambertMultiRev(const double& mu, const double& direction, const double& tof, const Vec3& R1, Vec3& V1,
                     const Vec3& R2, Vec3& V2, double& timeOut, double& status, const double& N) {
    status = LambertSolved;
    try {
        const double r1 = NormVec(R1);
        const double r2 = NormVec(R2);
        Vec3 H;
        CrossVec(R1, R2, H);
        // Positions on one line through the body leave the plane of the transfer undefined.
        if (r1 == 0 || r2 == 0 || !(mu > 0) || NormVec(H) <= CollinearSine * r1 * r2) {
            status = LambertNoTransfer;
            return;
        }
        const double theta = AngleVec(R1, R2);
        const double c = rt::CheckedSqrt(r1 * r1 + r2 * r2 - 2 * r1 * r2 * std::cos(theta));
        const double s = (r1 + r2 + c) / 2;

        const bool prograde = H[3] > 0;
        double dtheta = theta;
        Vec3 n = H;
        if ((direction > 0 && !prograde) || (!(direction > 0) && prograde)) {
            dtheta = TwoPi - theta;
            ScaleVec(-1.0, H, n);
        }
        const double lambda = std::cos(dtheta / 2) * std::sqrt(r1 * r2) / s;
        const double tp = std::sqrt(2 * s * s * s / mu) * (1 - lambda * lambda * lambda) / 3;
        timeOut = tp;
        const double timeUnit = std::sqrt(s * s * s / (8 * mu));

        // The alpha of the least time for N revolutions: the time equation has one minimum on
        // (0, 2 pi); each pass keeps the samples around the lowest one.
        double aLow = 0.1, aHigh = TwoPi - 0.1, alphaMin = 0;
        Samples A, T;
        for (int pass = 0; pass < 20; ++pass) {
            for (long k = 0; k <= 10; ++k) {
                A[k] = aLow + k * (aHigh - aLow) / 10;
                T[k] = LagrangeTimeEllipse(A[k], lambda, N);
            }
            for (long k = 1; k <= 9; ++k) {
                if ((T[k - 1] - T[k]) * (T[k + 1] - T[k]) >= 0) {
                    aLow = A[k - 1];
                    aHigh = A[k + 1];
                    if (aHigh - aLow < 1e-5) alphaMin = (aLow + aHigh) / 2;
                }
            }
        }
        if (aHigh - aLow > 1e-5) alphaMin = (aLow + aHigh) / 2;
        timeOut = LagrangeTimeEllipse(alphaMin, lambda, N) * timeUnit;

        Vec3 W1, W2;
        if (tof >= tp) {
            double alpha = 0, code = 0;
            if (tof >= timeOut) {
                SolveLagrangeAlpha(tof, s, mu, lambda, alpha, code, N, alphaMin);
            } else {
                SolveLagrangeAlpha(tof, s, mu, lambda, alpha, code, 0, 0);
            }
            if (code != 0 || alpha == 0) {
                status = LambertNoRoot;
                return;
            }
            const double beta = 2 * AsinSigned(lambda * std::sin(alpha / 2));
            const double a = rt::CheckFinite(s / (1 - std::cos(alpha)));
            const double half = (alpha + beta) / 2;
            const double e = std::sqrt(Square((r1 - r2) * std::sin(half) / c) + Square(std::cos(half)));
            const double E1a = Acos((1 - r1 / a) / e);
            const double E2a = Acos((1 - r2 / a) / e);
            double E1 = 0, E2 = 0;
            PickEccentricAnomalies(E1a, TwoPi - E1a, E2a, TwoPi - E2a, (alpha - beta) / 2, E1, E2);
            const double q = rt::CheckedSqrt(1 - e * e);
            const double d1 = 1 - e * std::cos(E1);
            const double d2 = 1 - e * std::cos(E2);
            const double nu1 = Atan2YX(rt::CheckFinite(q * std::sin(E1) / d1), rt::CheckFinite((std::cos(E1) - e) / d1));
            const double nu2 = Atan2YX(rt::CheckFinite(q * std::sin(E2) * a / r2), rt::CheckFinite((std::cos(E2) - e) / d2));
            ConicVelocity(mu, a, e, n, R1, nu1, W1);
            ConicVelocity(mu, a, e, n, R2, nu2, W2);
        } else {
            double gamma = 0;
            SolveLagrangeGamma(tof, s, mu, lambda, gamma);
            if (gamma == 0) {
                status = LambertNoRoot;
                return;
            }
            const double delta = 2 * Asinh(lambda * std::sinh(gamma / 2));
            const double half = (gamma + delta) / 2;
            const double e = rt::CheckedSqrt(Square(std::cosh(half)) - Square((r1 - r2) * std::sinh(half) / c));
            const double a = rt::CheckFinite(s / (std::cosh(gamma) - 1));
            const double H1a = Acosh((r1 / a + 1) / e);
            const double H2a = Acosh((r2 / a + 1) / e);
            double H1 = 0, H2 = 0;
            if (!PickHyperbolicAnomalies(H1a, -H1a, H2a, -H2a, (gamma - delta) / 2, H1, H2)) {
                status = LambertNoRoot;
                return;
            }
            const double root = rt::CheckedSqrt((e + 1) / (e - 1));
            const auto trueAnomaly = [&](double Hx) {
                const double qx = root * std::tanh(Hx / 2);
                return Atan2YX(2 * qx / (1 + qx * qx), (1 - qx * qx) / (1 + qx * qx));
            };
            ConicVelocity(mu, -a, e, n, R1, trueAnomaly(H1), W1);
            ConicVelocity(mu, -a, e, n, R2, trueAnomaly(H2), W2);
        }
        CheckAngularMomentum(R1, W1, R2, W2, status);
        VecCopy(W1, V1);
        VecCopy(W2, V2);
    } catch (const std::exception&) {
        // An arithmetic failure leaves no usable conic: the caller keeps its velocities and learns
        // of it from the status.
        status = LambertNoRoot;
    }
}
