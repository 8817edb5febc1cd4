#include "LumavOrbital/core/PolarStates.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/RunState.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"
#include "shared/VectorRoutines.h"

Vec3 UnitRadial{}, UnitNormal{}, UnitTransverse{}, UnitNode{}, UnitNodeNormal{};

namespace {

// The parts of a conversion as they are formed.
struct PolarParts {
    State8 p;
    Vec3 radial, normal, transverse, node, nodeNormal;
};

void PolarFrom(const State8& Y, State8& P);
bool PolarFromUsual(const State8& Y, State8& P, bool& quietBack);

// Three planar turns with correctly rounded cosines and sines keep the norm of a vector to about
// 2e-15 of itself, the norm taken again adding a few roundings: far inside the 1e-14 that the
// radius and speed checks allow. With the radius and the speed well inside the range of the
// doubles (their squares neither overflow nor lose digits) and finite angles, the check back of a
// conversion cannot find anything, and need not be made.
inline bool RadiusSpeedInRange(double r, double vr, double vt) {
    const auto inRange = [](double x) { return x >= 1e-100 && x <= 1e100; };
    if (!inRange(std::fabs(r))) return false;
    // The root of a square sum within [1e-198, 1e198] is within [1e-99, 1e99] to a rounding, well
    // inside the range: the root itself is only taken for the other sums (a non-number included).
    const double s = vr * vr + vt * vt;
    if (s >= 1e-198 && s <= 1e198) return true;
    return inRange(std::sqrt(s));
}
bool CheckBackCannotFail(double r, double vr, double vt, double theta, double incl, double node) {
    return RadiusSpeedInRange(r, vr, vt) && std::isfinite(theta) && std::isfinite(incl) && std::isfinite(node);
}

}  // namespace

void ResetPolarStates() {
    UnitRadial.Fill(0);
    UnitNormal.Fill(0);
    UnitTransverse.Fill(0);
    UnitNode.Fill(0);
    UnitNodeNormal.Fill(0);
}

namespace {
// Absolute (m, m/s) and relative thresholds of the radius and speed checks.
constexpr double kCheckAbsolute = 1e-7 / 1000;
constexpr double kCheckRelative = 1e-14;

std::string CheckText(double difference) { return FormatPattern(difference, " #0.#################  "); }

// The cartesian position and velocity of P (before any check).
inline void PolarToPosVel(double r, double vr, double vt, double theta, double incl, double node, Vec3& position,
                          Vec3& velocity) {
    position[1] = r;
    position[2] = 0;
    position[3] = 0;
    velocity[1] = vr;
    velocity[2] = vt;
    velocity[3] = 0;
    EulerIPair(position, velocity, node, incl, theta, position, velocity);
}

// Norme(v): the same sum and root in line, Norme itself where it would raise an alert.
inline double NormeInline(const Vec3& v) {
    const double sum = v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
    if (!std::isinf(sum)) {
        const double n = std::sqrt(sum);
        if (n != 0.0) return n;
    }
    return Norme(v);
}

// Radius and speed of the converted vectors against those of the polar state.
inline void CheckRadiusSpeed(double r, double vr, double vt, const Vec3& position, const Vec3& velocity) {
    const double v = std::sqrt(vr * vr + vt * vt);
    const double dr = std::fabs(r - NormeInline(position));
    const double dv = std::fabs(v - NormeInline(velocity));
    if (dr > kCheckAbsolute && dr / r > kCheckRelative) [[unlikely]]
        UserWarning("x Cartesian Ray check " + CheckText(dr));
    if (dv > kCheckAbsolute && dv / v > kCheckRelative) [[unlikely]]
        UserWarning("x Cartesian Vel check " + CheckText(dv));
}

// The norm NormSeule(v) gave, taken again as Norme(v) would give it: the same value, and the same
// alerts, which only a null result can have raised.
inline double NormeAgain(const Vec3& v, double normSeule) {
    if (normSeule == 0.0) [[unlikely]]
        return Norme(v);
    return normSeule;
}

}  // namespace

void xCartesian(const State8& P, State8& Y) {
    try {
        const double r = P[1], theta = P[3], vr = P[2], vt = r * P[4], incl = P[5], node = P[6];
        Vec3 position, velocity;
        PolarToPosVel(r, vr, vt, theta, incl, node, position, velocity);
        const double mass = P[7], time = P[8];
        StateFromPosVel(position, velocity, Y);
        Y[7] = mass;
        Y[8] = time;
        CheckRadiusSpeed(r, vr, vt, position, velocity);
    } catch (const std::exception&) {
        UserWarning("x Cartesian  fail");
    }
}

namespace {
// Converting back repeats the radius and speed checks on a conversion; only the checks are
// wanted of it.
void CheckBack(const State8& P) {
    try {
        const double rr = P[1], theta = P[3], vr = P[2], vt = rr * P[4], incl = P[5], node = P[6];
        if (CheckBackCannotFail(rr, vr, vt, theta, incl, node)) {
            // EulerI would have kept these angles; its next call works out its own instead.
            ForgetEulerIAngles();
            return;
        }
        Vec3 position, velocity;
        PolarToPosVel(rr, vr, vt, theta, incl, node, position, velocity);
        CheckRadiusSpeed(rr, vr, vt, position, velocity);
    } catch (const std::exception&) {
        UserWarning("x Cartesian  fail");
    }
}

}  // namespace

void xPolarise(const State8& Y, State8& P) {
    if (bool quietBack = false; PolarFromUsual(Y, P, quietBack)) {
        if (quietBack) {
            // As CheckBack would: the check back cannot find anything.
            ForgetEulerIAngles();
            return;
        }
    } else {
        const State8 input = Y;  // P may be Y itself
        PolarFrom(input, P);
    }
    CheckBack(P);
}

void LocalFrameOf(const State8& Y, Vec3& radial, Vec3& normal, Vec3& transverse) {
    Vec3 R, V;
    StatePos(Y, R);
    StateVel(Y, V);
    radial = R;
    Normalise(radial);
    VecCrossUnit(R, V, normal);
    VecCrossUnit(normal, radial, transverse);
}

namespace {

// A norm Normalise divides by without raising anything: between 2^-400 and 2^400 (so neither null
// nor a non-number, and its square sum not an overflow).
inline bool UsualNorm(double n) { return n >= 0x1p-400 && n <= 0x1p400; }

// (x, y, z) over its norm, as Normalise divides it, where that norm is usual (and above least);
// false otherwise, and the caller leaves the conversion to PolarFrom.
inline bool UnitOfUsual(double& x, double& y, double& z, double least = 0) {
    const double norm = std::sqrt(x * x + y * y + z * z);
    if ((least > 0 && !(norm > least)) || !UsualNorm(norm)) return false;
    x /= norm;
    y /= norm;
    z /= norm;
    return true;
}

// PolarFrom where none of its alerts or special cases can arise: every norm is usual (above), the
// node is not taken at the vehicle, and the cosine of the inclination is strictly inside (-1, 1).
// The same operations in the same order, on local values that the compiler keeps in registers
// instead of the global unit vectors. Each part is stored as soon as it is formed, so that few
// values stay live (above all across the arctangents' calls). False where PolarFrom must be used:
// neither P nor the local frame has been written then. quietBack: whether the check back
// of the result cannot find anything (CheckBackCannotFail), decided on the values in hand. The
// three angles made here are finite: their arguments are (all norms being usual, every
// coordinate and every unit component is finite, and so are their products and sums), an
// arctangent of a finite quotient or of an overflow to an infinity is finite, and so is an
// arccosine inside (-1, 1).
bool PolarFromUsual(const State8& Y, State8& P, bool& quietBack) {
    PolarParts m;
    const double px = Y[1], vx = Y[2], py = Y[3], vy = Y[4], pz = Y[5], vz = Y[6], mass = Y[7], time = Y[8];
    // P, which may be Y itself, is written last.
    m.p[7] = mass;
    m.p[8] = time;
    const double normPos = std::sqrt(px * px + py * py + pz * pz);
    if (!UsualNorm(normPos)) return false;
    const double r1 = px / normPos, r2 = py / normPos, r3 = pz / normPos;
    vecdetail::Store(m.radial, r1, r2, r3);
    m.p[1] = normPos;
    m.p[2] = vx * r1 + vy * r2 + vz * r3;
    // Orbit normal: pos x vel, normalised.
    double n1 = py * vz - pz * vy, n2 = pz * vx - px * vz, n3 = px * vy - py * vx;
    if (!UnitOfUsual(n1, n2, n3)) return false;
    vecdetail::Store(m.normal, n1, n2, n3);
    // Transverse: normal x radial, normalised.
    double t1 = n2 * r3 - n3 * r2, t2 = n3 * r1 - n1 * r3, t3 = n1 * r2 - n2 * r1;
    if (!UnitOfUsual(t1, t2, t3)) return false;
    vecdetail::Store(m.transverse, t1, t2, t3);
    const double p4 = (vx * t1 + vy * t2 + vz * t3) / normPos;
    m.p[4] = p4;
    const bool radiusSpeedInRange = RadiusSpeedInRange(normPos, m.p[2], normPos * p4);
    // Node: Z x normal, normalised; a short one (an equatorial orbit) is left to PolarFrom.
    const double z1 = AxisZ[1], z2 = AxisZ[2], z3 = AxisZ[3];
    double a1 = z2 * n3 - z3 * n2, a2 = z3 * n1 - z1 * n3, a3 = z1 * n2 - z2 * n1;
    if (!UnitOfUsual(a1, a2, a3, 1e-11)) return false;
    vecdetail::Store(m.node, a1, a2, a3);
    // 90 degrees ahead of the node: normal x node, normalised.
    double b1 = n2 * a3 - n3 * a2, b2 = n3 * a1 - n1 * a3, b3 = n1 * a2 - n2 * a1;
    if (!UnitOfUsual(b1, b2, b3)) return false;
    vecdetail::Store(m.nodeNormal, b1, b2, b3);
    const double cosIncl = n1 * z1 + n2 * z2 + n3 * z3;
    if (!(std::fabs(cosIncl) < 1)) return false;
    const double nodeX = px * a1 + py * a2 + pz * a3, nodeY = px * b1 + py * b2 + pz * b3;
    UnitRadial = m.radial;
    UnitNormal = m.normal;
    UnitTransverse = m.transverse;
    UnitNode = m.node;
    UnitNodeNormal = m.nodeNormal;
    m.p[3] = Atn2(nodeX, nodeY);
    m.p[5] = Acos(cosIncl);
    m.p[6] = Atn2(a1, a2);
    P = m.p;
    quietBack = radiusSpeedInRange;
    return true;
}

// The conversion itself, without the check of the conversion back.
void PolarFrom(const State8& Y, State8& P) {
    Vec3 pos, vel;
    StatePos(Y, pos);
    StateVel(Y, vel);
    VecCopy(pos, UnitRadial);
    // The norm of pos is needed twice (the unit radial and the radius).
    const double normPos = NormSeuleInLine(pos);
    NormaliseByNorm(UnitRadial, normPos);
    VecCrossUnit(pos, vel, UnitNormal);
    VecCrossUnit(UnitNormal, UnitRadial, UnitTransverse);
    VecCross(AxisZ, UnitNormal, UnitNode);
    const double normNode = NormSeuleInLine(UnitNode);
    if (normNode <= 1e-11) {
        // Equatorial orbit: the node is taken at the vehicle.
        UnitNode[1] = UnitRadial[1];
        UnitNode[2] = UnitRadial[2];
        Normalise(UnitNode);
    } else {
        NormaliseByNorm(UnitNode, normNode);
    }
    VecCrossUnit(UnitNormal, UnitNode, UnitNodeNormal);
    const double r = NormeAgain(pos, normPos);
    P[1] = r;
    P[2] = VecDot(vel, UnitRadial);
    if (r == 0) {
        UserWarning("xPolarise Error with R=0 ");
    } else {
        P[4] = VecDot(vel, UnitTransverse) / r;
    }
    P[3] = Atn2(VecDot(pos, UnitNode), VecDot(pos, UnitNodeNormal));
    P[5] = Acos(VecDot(UnitNormal, AxisZ));
    P[6] = Atn2(UnitNode[1], UnitNode[2]);
    P[7] = Y[7];
    P[8] = Y[8];
}

}  // namespace
