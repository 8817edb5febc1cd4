#include "LumavOrbital/core/PolarStates.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/RunState.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"

Vec3 UnitRadial{}, UnitNormal{}, UnitTransverse{}, UnitNode{}, UnitNodeNormal{};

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
}  // namespace

void xCartesian(const State8& P, State8& Y) {
    try {
        const double r = P[1], theta = P[3], vr = P[2], vt = r * P[4], incl = P[5], node = P[6];
        Vec3 position{{r, 0, 0}}, velocity{{vr, vt, 0}};
        EulerI(position, node, incl, theta, position);
        EulerI(velocity, node, incl, theta, velocity);
        const double mass = P[7], time = P[8];
        StateFromPosVel(position, velocity, Y);
        Y[7] = mass;
        Y[8] = time;

        const double v = std::sqrt(vr * vr + vt * vt);
        const double dr = std::fabs(r - Norme(position));
        const double dv = std::fabs(v - Norme(velocity));
        if (dr > kCheckAbsolute && dr / r > kCheckRelative) UserWarning("x Cartesian Ray check " + CheckText(dr));
        if (dv > kCheckAbsolute && dv / v > kCheckRelative) UserWarning("x Cartesian Vel check " + CheckText(dv));
    } catch (const std::exception&) {
        UserWarning("x Cartesian  fail");
    }
}

void xPolarise(const State8& Y, State8& P) {
    Vec3 pos, vel;
    StatePos(Y, pos);
    StateVel(Y, vel);
    VecCopy(pos, UnitRadial);
    Normalise(UnitRadial);
    VecCrossUnit(pos, vel, UnitNormal);
    VecCrossUnit(UnitNormal, UnitRadial, UnitTransverse);
    VecCross(AxisZ, UnitNormal, UnitNode);
    if (NormSeule(UnitNode) <= 1e-11) {
        // Equatorial orbit: the node is taken at the vehicle.
        UnitNode[1] = UnitRadial[1];
        UnitNode[2] = UnitRadial[2];
    }
    Normalise(UnitNode);
    VecCrossUnit(UnitNormal, UnitNode, UnitNodeNormal);
    const double r = Norme(pos);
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
    // Converting back repeats the radius and speed checks on this conversion.
    State8 check;
    xCartesian(P, check);
}
