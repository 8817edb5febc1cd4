// The force model of the second propagation run.
#include <cmath>
#include <string>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/BodyStates.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

namespace {

// The focus index takes its name from the focus-planet field; MercurySecond reads perturbing entry
// 2, and any other index reads entry 1.
std::string BodyName(long k) {
    if (k == MercuryFocus) return DEL.Planetefoyer.Text();
    return DPU.PerturbBodies[k == MercurySecond ? 2 : 1].Text();
}

// Same mapping as BodyName, onto the slot that holds the body's GM and influence radius.
const PlanetSlot& BodySlot(long k) {
    if (k == MercuryFocus) return FocusSlot;
    return k == MercurySecond ? PerturbSlot2 : PerturbSlot1;
}

std::string AccelerationText(double a) { return FormatPattern(a, "  0.## E+##0 "); }

}  // namespace

// Derivatives of the 8-element state: positions and velocities interleaved (Y[1]=x, Y[2]=vx, and
// so on), mass in Y[7], time in Y[8]. Acceleration is the central term, plus each of up to three
// bodies while inside its influence radius, plus thrust over mass.
void fRungeMercury(double, double& StepCount, double CentralGM, const StateN& Y, StateN& dY) {
    constexpr const char* kFailText = "frRungefaute22";
    const long n = std::lround(StateSize);
    Vec3 p{}, v{}, acc{};
    double r = 0;
    ReportedStep(kFailText, [&] {
        StatePos(Y, p);
        StateVel(Y, v);
        r = NormSeule(p);
        DCO.MASSE_kg = Y[n - 1];
    });

    // Once StepCount is positive, a body already out stays out: its ephemeris is not refreshed and
    // its flag is not cleared. At StepCount 0 every body is tested anew.
    for (long k = 1; k <= 3; ++k) MercuryFrozenFlag[k] = StepCount > 0 && MercuryOutFlag[k] != 0 ? 1 : 0;

    ReportedStep(kFailText, [&] {
        const double t = Y[n];
        // Ephemerides are refreshed only when the time changes, so stages at the same time reuse
        // them. A last time of 0 forces a refresh: t = 172800 s gives the day count StartDayCount
        // + 2.
        if (t != MercuryLastTime || MercuryLastTime == 0) {
            MercuryLastTime = t;
            MercuryDayCount = MercuryLastTime / 86400 + StartDayCount;
            for (long k = 1; k <= 3; ++k) {
                if (MercuryFrozenFlag[k] != 0) continue;
                // Cleared so the distance test below decides again at this time.
                MercuryOutFlag[k] = 0;
                HelioEcliptique(BodyName(k), MercuryDayCount, MercuryBodyPos[k], MercuryBodyVel[k], 1);
            }
            if (MercuryOutFlag[1] == 0 || MercuryOutFlag[2] == 0 || MercuryOutFlag[3] == 0) Panel().ShowStepStatus("");
        }
    });

    // Central attraction, -GM·p/r³.
    ReportedStep(kFailText, [&] { VecScale(p, rt::CheckedDiv(-CentralGM, r * r * r), acc); });

    for (long k = 1; k <= 3; ++k) {
        if (MercuryOutFlag[k] != 0) continue;
        ReportedStep(kFailText, [&] {
            const PlanetSlot& slot = BodySlot(k);
            Vec3 d{};
            // d is the craft's position relative to the body, so the -GM/rho³ term pulls toward
            // the body.
            VecAddScaled(MercuryBodyPos[k], -1, p, d);
            const double rho = NormSeule(d);
            std::string label;
            if (rho < slot.InfluenceRadius) {
                VecAddScaled(d, rt::CheckedDiv(-slot.GM, rho * rho * rho), acc, acc);
                if (k == MercuryFocus) label = TrimUcase(BodyName(k));
            } else {
                // Outside the radius the body adds no term from here on, and the focus label
                // becomes blanks.
                MercuryOutFlag[k] = 1;
                if (k == MercuryFocus) label = "     ";
            }
            // The body's -GM/rho² is shown even on the call that finds it out. The focus body
            // starts the status line with the central term; the others append to it.
            const std::string body = AccelerationText(rt::CheckedDiv(-slot.GM, rho * rho));
            if (k == MercuryFocus)
                Panel().ShowStepStatus(AccelerationText(rt::CheckedDiv(-CentralGM, r * r)) + body + label);
            else
                Panel().ShowStepStatus(Panel().StepStatus() + body);
        });
    }

    if (ThrustArcOn == 1.0) {
        ReportedStep(kFailText, [&] {
            long ref = 0;  // 0: the Sun
            // The reference for the local frame is the focus while inside and set 2 is off, else
            // the second body, else the first; 0 means the Sun.
            if (MercuryOutFlag[MercuryFocus] == 0 && ThrusterSet2On == 0) {
                ref = MercuryFocus;
            } else if (MercuryOutFlag[MercurySecond] == 0) {
                ref = MercurySecond;
            } else if (MercuryOutFlag[MercuryFirst] == 0) {
                ref = MercuryFirst;
            }
            if (ref == MercurySecond || ref == MercuryFirst) UserWarning("A complèter...");
            // The condition needs ThrusterSet2On 0, so this switch happens once and the focus is
            // never the reference again.
            if (ref == 0 && ThrusterSet2On == 0) {
                // Out of every sphere: the second thruster set takes over in the Sun's frame, for good.
                ApplyThrustOffSwitch();
                ThrusterSet2On = 1;
                InitThrustVector("no_init2");
            }
            // With ref 0, the frame is built from the Sun-centred position and velocity.
            Vec3 d = p, w = v;
            if (ref != 0) {
                VecAddScaled(MercuryBodyPos[ref], -1, p, d);
                VecAddScaled(MercuryBodyVel[ref], -1, v, w);
            }
            MercuryLocalFrame(d, w);
            Vec3 f{};
            VecLin3(FrameRadial, ThrustCoefER, FrameTransverse, ThrustCoefET, FrameNormal, ThrustCoefEH, f);
            VecLin3(FrameVelocity, ThrustCoefV1, FrameAcrossVelocity, ThrustCoefV2, f, 1, f);
            // ThrustForce = ThrustArcOn·f + ThrustInertial.
            VecAddScaled(f, ThrustArcOn, ThrustInertial, ThrustForce);
        });
        ReportedStep(kFailText, [&] {
            double factor = 1;
            if (Panel().SunDistanceThrust()) {
                // r is the distance from the central body; the factor scales both the force vector
                // and the kept thrust.
                factor = SunDistanceThrustFactor(r);
                Panel().ShowSunDistanceFactor("Force_variables " + FormatPattern(factor, " 0.###   "));
            }
            VecScale(ThrustForce, factor, ThrustForce);
            // The kept thrust sets the mass flow in dY[7].
            MercuryThrustKept = ThrustNominal * factor;
            ThrustNow = MercuryThrustKept;
            ThrustForceNorm = NormSeule(ThrustForce);
            if (ThrustForceNorm != 0)
                Panel().ShowThrustResultant("ForcesCumulées/Résultante" + FormatPattern(MercuryThrustKept, " 0.###   ") +
                                            FormatPattern(ThrustForceNorm, " 0.### "));
        });
    } else {
        ThrustForceNorm = 0;
        ThrustForce = Vec3{};
        if (MercuryThrustKept != 0) {
            UserWarning("Forces NON nulle");
            // StepCount is the caller's variable; resetting it to 0 lets the next call retest
            // every body's sphere.
            StepCount = 0;
        }
        MercuryThrustKept = 0;
        ThrustNow = 0;
    }

    // Thrust over the current mass; the division is checked against a zero mass.
    ReportedStep(kFailText, [&] { VecAddScaled(ThrustForce, rt::CheckedDiv(1.0, DCO.MASSE_kg), acc, acc); });

    dY[1] = Y[2];
    dY[3] = Y[4];
    dY[5] = Y[6];
    dY[2] = acc[1];
    dY[4] = acc[2];
    dY[6] = acc[3];
    // Mass flow -F/(g0·Isp), nonzero only while ThrustArcOn is nonzero.
    ReportedStep(kFailText, [&] { dY[7] = -MercuryThrustKept / StandardGravity / DCO.Isp * ThrustArcOn; });
    // The time element advances at rate 1, so Y[8] integrates to the elapsed time.
    dY[8] = 1;
}
