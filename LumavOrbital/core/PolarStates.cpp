#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/PolarCheckBack.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"
#include "shared/VectorRoutines.h"

Vec3 UnitRadial{}, UnitNormal{}, UnitTransverse{}, UnitNode{}, UnitNodeNormal{};

namespace {
void PolarFrom(const State8& Y, State8& P);
}  // namespace

bool CheckBackSkip::Applies(const State8& P) {
    const double r = P[1], vr = P[2], vt = r * P[4];
    const auto inRange = [](double x) { return x >= 1e-100 && x <= 1e100; };
    if (!inRange(std::fabs(r))) return false;
    if (!(std::isfinite(P[3]) && std::isfinite(P[5]) && std::isfinite(P[6]))) return false;
    // The root of a square sum within [1e-198, 1e198] is within [1e-99, 1e99] to a rounding, well
    // inside the range: the root itself is only taken for the other sums (a non-number included).
    const double s = vr * vr + vt * vt;
    if (s >= 1e-198 && s <= 1e198) return true;
    return inRange(std::sqrt(s));
}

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

void RefreshYcartFromPolar() {
    State8 y;
    xCartesian(Polar, y);
    SetHead8(Ycart, y);
}

// Converting back repeats the radius and speed checks on a conversion; only the checks are
// wanted of it.
void PolarCheckBackFull(const State8& P) {
    try {
        const double rr = P[1], theta = P[3], vr = P[2], vt = rr * P[4], incl = P[5], node = P[6];
        Vec3 position, velocity;
        PolarToPosVel(rr, vr, vt, theta, incl, node, position, velocity);
        CheckRadiusSpeed(rr, vr, vt, position, velocity);
    } catch (const std::exception&) {
        UserWarning("x Cartesian  fail");
    }
}

void xPolarise(const State8& Y, State8& P) {
    const State8 input = Y;  // P may be Y itself
    PolarFrom(input, P);
    if (CheckBackSkip::Applies(P)) {
        // EulerI would have kept the angles of the check back; its next call works out its own.
        ForgetEulerIAngles();
        return;
    }
    PolarCheckBackFull(P);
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
