#include "LumavOrbital/core/PolarStates.h"

#include <cmath>
#include <cstring>
#include <exception>

#include "LumavOrbital/runstate/RunState.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"

Vec3 UnitRadial{}, UnitNormal{}, UnitTransverse{}, UnitNode{}, UnitNodeNormal{};

namespace {

// The last conversion that raised nothing: a state converted again (the phase and its end criteria
// convert each new state twice) takes its result and its frame from here. The check of the
// conversion back is decided again all the same.
struct PolarMemo {
    bool valid = false;
    State8 y, p;
    Vec3 radial, normal, transverse, node, nodeNormal;
};
PolarMemo g_polarMemo;

void PolarFrom(const State8& Y, State8& P);

// The kept conversion is that of Y (bit for bit).
bool MemoOf(const State8& Y) {
    return g_polarMemo.valid && std::memcmp(Y.data, g_polarMemo.y.data, sizeof Y.data) == 0;
}

// Three planar turns with correctly rounded cosines and sines keep the norm of a vector to about
// 2e-15 of itself, the norm taken again adding a few roundings: far inside the 1e-14 that the
// radius and speed checks allow. With the radius and the speed well inside the range of the
// doubles (their squares neither overflow nor lose digits) and finite angles, the check back of a
// conversion cannot find anything, and need not be made.
bool CheckBackCannotFail(double r, double vr, double vt, double theta, double incl, double node) {
    const auto inRange = [](double x) { return x >= 1e-100 && x <= 1e100; };
    const double v = std::sqrt(vr * vr + vt * vt);
    return inRange(std::fabs(r)) && inRange(v) && std::isfinite(theta) && std::isfinite(incl) &&
           std::isfinite(node);
}

}  // namespace

void ResetPolarStates() {
    g_polarMemo.valid = false;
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

// NormSeule(v): the same sum and root in line, NormSeule itself where it would raise an alert.
inline double NormSeuleInline(const Vec3& v) {
    const double sum = v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
    if (std::isinf(sum)) [[unlikely]]
        return NormSeule(v);
    return std::sqrt(sum);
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

bool KeptPolarFrame(const State8& Y, Vec3& radial, Vec3& normal, Vec3& transverse) {
    if (!MemoOf(Y)) return false;
    radial = g_polarMemo.radial;
    normal = g_polarMemo.normal;
    transverse = g_polarMemo.transverse;
    return true;
}

void xPolarise(const State8& Y, State8& P) {
    if (MemoOf(Y)) {
        PolarMemo& m = g_polarMemo;
        UnitRadial = m.radial;
        UnitNormal = m.normal;
        UnitTransverse = m.transverse;
        UnitNode = m.node;
        UnitNodeNormal = m.nodeNormal;
        P = m.p;
    } else {
        const State8 input = Y;  // P may be Y itself
        const unsigned long alertsBefore = AlertsRaised();
        PolarFrom(input, P);
        PolarMemo& m = g_polarMemo;
        m.valid = AlertsRaised() == alertsBefore;
        if (m.valid) {
            m.y = input;
            m.p = P;
            m.radial = UnitRadial;
            m.normal = UnitNormal;
            m.transverse = UnitTransverse;
            m.node = UnitNode;
            m.nodeNormal = UnitNodeNormal;
        }
    }
    // Converting back repeats the radius and speed checks on this conversion; only the checks are
    // wanted of it.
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

namespace {

// The conversion itself, without the check of the conversion back.
void PolarFrom(const State8& Y, State8& P) {
    Vec3 pos, vel;
    StatePos(Y, pos);
    StateVel(Y, vel);
    VecCopy(pos, UnitRadial);
    // The norm of pos is needed twice (the unit radial and the radius).
    const double normPos = NormSeuleInline(pos);
    NormaliseByNorm(UnitRadial, normPos);
    VecCrossUnit(pos, vel, UnitNormal);
    VecCrossUnit(UnitNormal, UnitRadial, UnitTransverse);
    VecCross(AxisZ, UnitNormal, UnitNode);
    const double normNode = NormSeuleInline(UnitNode);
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
