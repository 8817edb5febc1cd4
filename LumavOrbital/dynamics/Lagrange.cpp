#include "LumavOrbital/dynamics/Lagrange.h"

#include <cmath>

#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/RootFinders.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/PatternFormat.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

double LagrangePrevAngle = 0;
double LagrangePrevOffset = 0;
double LagrangePrevKnown = 0;

void ResetLagrange() {
    LagrangePrevAngle = 0;
    LagrangePrevOffset = 0;
    LagrangePrevKnown = 0;
}

void StartLagrangeWatch() {
    ResetLagrange();
    DIVdataGLOB[-2] = 0;
    DIVdataGLOB[99] = 0;
}

namespace {

double Norm(const Vec3& v) { return std::sqrt(VecDot(v, v)); }


// Root of f between x1 and x2 by the reverse-communication Brent search; its last abscissa.
template <class F>
double SolveBracket(F f, double x1, double x2) {
    BrentState S;
    S.Fill(0);
    double fx = 0, x = 0;
    for (;;) {
        x = zBrent(S, fx, x1, x2, 1e-9, 0, 1e-10);
        if (S[1] < 0 || S[1] == 4) break;
        fx = f(x);
    }
    return x;
}

// The Moon relative to the focus at time t. With an Earth focus the velocity slots of the body
// state hold the Moon's heliocentric position; its velocity relative to the Earth, in the same
// frame as the position, is in BodyVelocityWrtEarth.
void MoonState(PlanetSlot& slot, double t, Vec3& Rm, Vec3& Vm) {
    xCartesianPlanetea(slot, t, PerturbAstreState);
    StatePos(PerturbAstreState, Rm);
    if (PlanetNumber(TrimUcase(DEL.Planetefoyer.Text())) == PlanetNumber("EARTH"))
        VecCopy(BodyVelocityWrtEarth, Vm);
    else
        StateVel(PerturbAstreState, Vm);
}

void LiftPens() {
    for (int j = 0; j <= 9; ++j) {
        CurrentImageNo = j;
        DrawVariant a(0), b(0);
        CheckDraw(Draw().Penup(a, b), "Penup");
    }
}

// Puts the vehicle on the point at distance rL from the Moon along the Earth-Moon line, moving
// along the Moon's velocity at speed VL; mass and time stay.
void ImpulseToPoint(PlanetSlot& slot, const StateN& Y, double rL, double VL, bool secondPoint) {
    Vec3 Rm, Vm, Rs, Vs, dV, dR, R, V;
    MoonState(slot, Y[8], Rm, Vm);
    StatePos(Ycart, Rs);
    StateVel(Ycart, Vs);
    const double nRm = Norm(Rm), nVm = Norm(Vm);
    rt::CheckDivisor(nRm);
    rt::CheckDivisor(nVm);
    VecScale(Vm, VL / nVm, V);
    VecScale(Rm, (nRm + rL) / nRm, R);
    VecLin2(V, 1.0, Vs, -1.0, dV);
    VecLin2(R, 1.0, Rs, -1.0, dR);
    const double dVL = Norm(dV), dRL = Norm(dR);
    if (dVL > 1 && DIVdataGLOB[99] == 2) DIVdataGLOB[99] = 3;
    if (DIVdataGLOB[99] != 1) return;
    if (secondPoint)
        UserWarning(NbspSpaces("_Impulse performed now, Moon-L2 ") + " " + FormatK1(rL) + " m : dVL2 " + FormatK1(dVL) +
                    "m/s  dRL2 " + FormatK1(dRL) + " m " + "infinite_Isp_for_this_case");
    else
        UserWarning(NbspSpaces("_Impulse performed now ,Moon-L1 ") + FormatK1(rL) + " m  : dVL1 " + FormatK1(dVL) +
                    " m/s  dRL1 " + FormatK1(dRL) + " m " + "infinite_Isp_for_this_case");
    StateFromPosVel(R, V, Ycart);
    DIVdataGLOB[99] = 2;
}

}  // namespace

void LagrangePoints(PlanetSlot& slot, double& rEarthMoon, double& T, double& rL1, double& rL2, double& VL1,
                    double& VL2) {
    rEarthMoon = slot.SemiAxis;
    T = slot.PeriodDay * 86400;
    const double muE = slot.ParentGM, muM = slot.GM, a = rEarthMoon;
    const double a3 = a * a * a, mu = muE + muM, shift = a * muE / mu;
    auto f2 = [&](double x) { return muM / (x * x) + muE / ((x + a) * (x + a)) - mu * (x + shift) / a3; };
    auto f1 = [&](double x) { return muE / ((x + a) * (x + a)) - muM / (x * x) - mu * (x + shift) / a3; };
    rL2 = SolveBracket(f2, 70962379.4, 58060128.6);
    rL1 = SolveBracket(f1, -69619420.8, -46412947.2);
    const double twoPi = 8 * std::atan(1.0);
    VL2 = twoPi * (a + rL2) / T;
    VL1 = twoPi * (a + rL1) / T;
    UserWarning(NbspSpaces("_For the data rEarthMoon,MoonPeriodDay,µEarth,µMoon ") + " " + InvariantNumber(a) + " " +
                InvariantNumber(slot.PeriodDay) + " " + InvariantNumber(muE) + " " + InvariantNumber(muM));
    UserWarning(NbspSpaces("_Lagrange points: rl1,rL2,VL1,VL2") + " " + InvariantNumber(rL1) + " " +
                InvariantNumber(rL2) + " " + InvariantNumber(VL1) + " " + InvariantNumber(VL2));
}

void ImpulseLagrange(PlanetSlot& slot, const StateN& Y, const State8& P, const ElementsRecord& E, double Vt,
                     double tHours, double rL1, double rL2, double VL1, double VL2, double selector, double& done) {
    done = 0;
    if (selector >= 1 && DIVdataGLOB[99] == 0) {
        const double ActV = E.ActV;
        const double dVL1 = std::sqrt(ActV * ActV + VL1 * VL1 - 2 * VL1 * Vt);
        const double dVL2 = std::sqrt(ActV * ActV + VL2 * VL2 - 2 * VL2 * Vt);
        const bool first = selector == 1;
        DIVdataGLOB[2] = rL1;
        DIVdataGLOB[3] = rL2;
        DIVdataGLOB[4] = VL1;
        DIVdataGLOB[5] = VL2;
        DIVdataGLOB[11] = tHours;
        DIVdataGLOB[12] = first ? dVL1 : dVL2;
        DIVdataGLOB[13] = DEL.AltApo;
        DIVdataGLOB[14] = DEL.AltPer;
        DIVdataGLOB[15] = first ? VL1 : VL2;
        DIVdataGLOB[16] = Vt;
        DIVdataGLOB[17] = ActV;

        Vec3 Rm, Vm, Rs, c1, c2, rel;
        MoonState(slot, Y[8], Rm, Vm);
        StatePos(Ycart, Rs);
        const double nRs = Norm(Rs), nRm = Norm(Rm), nVm = Norm(Vm);
        rt::CheckDivisor(nRs * nRm * nRm * nVm);
        VecCross(Rm, Rs, c1);
        VecCross(Rm, Vm, c2);
        const double A = DegPos(Acos(VecDot(c1, c2) / (nRs * nRm * nRm * nVm))) - 90;
        const double D = P[1] - nRm;
        VecLin2(Rs, 1.0, Rm, -1.0, rel);

        if (DIVdataGLOB[-2] == 1 || 4 * rL2 > Norm(rel)) {
            DIVdataGLOB[-2] = 1;
            // The first watched point of a run has nothing to be compared with.
            if (LagrangePrevKnown == 1 && LagrangePrevAngle * A <= 0) {
                const double Aprev = LagrangePrevAngle;
                // Two points both exactly on the line: the crossing is the present point.
                const bool interpolate = A != Aprev;
                const double D0 = interpolate ? LinearInterpolate(D, LagrangePrevOffset, A, Aprev, 0) : D;
                const double Funull = D0 - (first ? rL1 : rL2);
                DIVdataGLOB[1] = Funull;
                UserWarning("_Funull=" + InvariantNumber(Funull));
                DIVdataGLOB[0] = 1;
                if (interpolate)
                    for (int k = 11; k <= 17; ++k)
                        DIVdataGLOB[k] = LinearInterpolate(DIVdataGLOB[k], DIVdataGLOB[k + 10], A, Aprev, 0);
                if (DIVdataGLOB[100] < 1) {
                    LiftPens();
                    done = 1;
                    return;
                }
                DIVdataGLOB[99] = 1;
                DIVdataGLOB[0] = 0;
                UserWarning("_" + NbspSpaces(" DIVdataGLOB(100) >= 1   Will change Vsat to V at the Lagrange Point "
                                             "selected and continue without trim"));
            }
        }
        LagrangePrevAngle = A;
        LagrangePrevOffset = D;
        LagrangePrevKnown = 1;
        for (int k = 11; k <= 17; ++k) DIVdataGLOB[k + 10] = DIVdataGLOB[k];
    }
    if (DIVdataGLOB[100] >= 1 && DIVdataGLOB[99] >= 1) {
        if (selector == 2) ImpulseToPoint(slot, Y, rL2, VL2, true);
        if (selector == 1) ImpulseToPoint(slot, Y, rL1, VL1, false);
    }
}

void SlowModeReset() {
    DIVdataGLOB[100] = 0.5;
    Panel().SetSlowMode(false);
}
