/*
 * Plans each thrust arc of a run by computing its centre (a cumulative angle around the focus) and
 * its half-arc. The first call of a run, or any call with InitialiseOnly set, places the first
 * centre from the node and periapsis angles. Each later call switches thrust to coast. It then
 * either hands the state to the installed manual form, or advances the centre by one arc spacing
 * plus any apse drift and counts one arc off. The half-arc may then be recomputed from minutes of
 * time or from an eccentric-anomaly value, and scaled. The module variables carry this state from
 * call to call. StartArcPlannerRun clears them; ResetArcPlanner also drops the saved state and the
 * form pointer.
 */
#include "LumavOrbital/engine/ArcPlanner.h"

#include <cmath>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/KeplerTiming.h"
#include "LumavOrbital/dynamics/PlotEllipse.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Runtime.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"

double PlannerReady = 0;
// Taken from the ten-thousands part of DPU.ApsideNumber: 10001 gives flag 1 and centring code 1.
double ApseTrackingFlag = 0;
double CentringCode = 0;
double AngleMidThrustArc = 0;
double EcartApsideSideralDeg = 0;
State8 SavedPolar;
double LastCentreAtPerigee = 0;
double PreviousPerigeeHalfArc = 0;
double PreviousApogeeHalfArc = 0;
double LastHalfArc = 0;
double MinutesLoopPasses = 0;
ManualManoeuvreForm* InstalledManualForm = nullptr;

// Only the pointer is stored; the planner never deletes the form, and ResetArcPlanner just sets
// the pointer back to null.
void InstallManualManoeuvreForm(ManualManoeuvreForm* form) { InstalledManualForm = form; }

namespace {

// Copies the angles of OrbitElements as last computed into the orbit record, so the centre
// arithmetic works from the current apse rather than the initial one.
void RefreshApses() {
    DEL.Raan = DegPos(OrbitElements.Omega);
    DEL.ArgPer = DegPos(OrbitElements.W);
}

// Writes a result row for the state as it was before the manual form changed it, with thrust
// angles and half-arc zeroed. It then recomputes OrbitElements from the current Polar, so code
// after it sees the changed state; that recomputation must come after Results.
void RowBeforeManualChange() {
    CalculOrbite(SavedPolar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
    OrbitElements.Dt = DTRUNGE;
    OrbitElements.Mass = DCO.MASSE_kg;
    // Polar[7] is checked against the configured mass; a gap above 0.001 only warns, and the row
    // is still written.
    if (std::fabs(DCO.MASSE_kg - Polar[7]) > 0.001)
        UserWarning("Mass not coherent " + GeneralNumber(DCO.MASSE_kg) + ". Difference=" +
                    (DCO.MASSE_kg != Polar[7] ? "True" : "False"));
    OrbitElements.Thrust = ThrustNow;
    OrbitElements.ThrustOn = ThrustOnFactor;
    if (ThrustNow != 0) UserWarning("_POUSSEBRUTEPOURCALCULMASSECONS");
    OrbitElements.HalfArc = 0;
    OrbitElements.Beta = 0;
    OrbitElements.Alpha = 0;
    OrbitElements.ArcNo = ThrustArcCount;
    OrbitElements.Eclipse = EclipseDuration;
    // Polar[8] is checked against the run time; a mismatch only warns.
    if (TTEMPS != Polar[8])
        UserWarning(NbspSpaces("_no coherence on the time wrt Polar" + rt::Str(Polar[8])));
    double t = TTEMPS, code = 0;
    std::string label = "DEL.Planetefoyer";
    Results(OrbitElements, t, code, label);
    CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
}

void ManualMode() {
    // The start-of-run integration below runs only when the time is coherent and still zero.
    if (TTEMPS != Polar[8]) {
        UserWarning(NbspSpaces("_no coherence on the time wrt Polar " + rt::Str(Polar[8])));
    } else if (TTEMPS == 0) {
        double duration = 0, arc = 1e-05, maxStep = 0, step = DCO.IntegrationRungeKuttaStep, acc = DCO.EpsilonRadius, all = 0;
        PlotRungeLumavx("angle", Polar, TTEMPS, duration, arc, maxStep, step, acc, all);
    }
    // The ellipse preview runs with the printer option forced on; time, orbit number, Polar and
    // that option are saved here and restored after it, so the preview leaves the run state as it
    // found it.
    const double savedTime = TTEMPS, savedTurns = OrbitElements.OrbitNo, savedPrinter = PrinterOffOption;
    SavedPolar = Polar;
    PrinterOffOption = 1.0;
    // Red 255 with blue 255 gives a magenta preview drawn over 120 at steps of 10.
    double red = 255, green = 0, blue = 255, span = 120, stepDeg = 10;
    SelectImageColour(CurrentImageNo, red, green, blue);
    PlotEllipse(TTEMPS, OrbitElements, DEL.FocusMu, Polar, span, stepDeg);
    TTEMPS = savedTime;
    OrbitElements.OrbitNo = static_cast<std::int32_t>(savedTurns);
    Polar = SavedPolar;
    RefreshYcartFromPolar();
    PrinterOffOption = savedPrinter;
    ResetColour();
    DrawVariant zero2d(0.0), zero(0.0);
    Draw().Penup(zero2d, zero);
    // Without an installed form nothing can change Polar, so the change sum below stays 0 and no
    // row is written.
    if (InstalledManualForm != nullptr) {
        InstalledManualForm->ShowModeless();
        // Sleep between event passes: the run waits on the user, it need not hold a processor.
        float seconds = 0.02f, sleepMs = 10;
        while (InstalledManualForm->Visible()) WaitSeconds(seconds, sleepMs);
        InstalledManualForm->Unload();
    }
    CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
    double change = 0;
    // Sums absolute differences over all eight components, time and mass included; a change of
    // 0.001 in any single component is enough to exceed the threshold.
    for (int k = 1; k <= 8; ++k) change += std::fabs(Polar[k] - SavedPolar[k]);
    if (change > 0.000100000000001) {
        RowBeforeManualChange();
        // The next phase starts from the Cartesian state and takes its mass from it: it must fly
        // the state the form validated, the one the row just written shows.
        RefreshYcartFromPolar();
    }
}

void MinutesHalfArc(double& HalfArc) {
    // Recomputed here so the code matches DPU.ApsideNumber even if that changed since the first
    // centre; code 1 measures the radius at the apoapsis.
    CentringCode = DPU.ApsideNumber - 10000 * ApseTrackingFlag;
    const double t0 = HalfArcAtStart * 60;
    double r = OrbitElements.AltPer + OrbitElements.BodyRadius;
    if (CentringCode == 1) r = OrbitElements.AltApo + OrbitElements.BodyRadius;
    // Vis-viva speed at that radius; fabs keeps the root defined if the sum comes out negative.
    const double v = std::sqrt(std::fabs(2 * (OrbitElements.GM / r + OrbitElements.Energy)));
    // The seed is the angle swept at that speed held constant: v = 7000, t0 = 600 and r = 7e6 give
    // 0.6 rad.
    const double x = rt::CheckedDiv(v * t0, r);
    double lastTime = 0;
    HalfArc = HalfArcOfMinutes(Pi * CentringCode, x, t0, OrbitElements.Period, OrbitElements.Ecc,
                               MinutesLoopPasses, lastTime);
    // More than 20 passes means HalfArcOfMinutes stopped on its pass bound without getting within
    // 0.1 s of t0.
    if (MinutesLoopPasses > 20)
        UserWarning(NbspSpaces("_The specification in minutes of time loop for : ") + "loop" +
                    FormatPattern(lastTime, " #,##0. \\s") + FormatPattern(HalfArc, " #,##0.0 \\°"));
}

void EccentricHalfArc(double Centre, double& HalfArc) {
    // The previous half-arc is filed under the side it was computed for, before this call decides
    // the new side.
    if (LastCentreAtPerigee == 1.0)
        PreviousPerigeeHalfArc = LastHalfArc;
    else
        PreviousApogeeHalfArc = LastHalfArc;
    RefreshApses();
    const double e = OrbitElements.Ecc;
    // u measures the centre, shifted by the apse drift, from the periapsis angle; within 90
    // degrees the arc counts as a periapsis arc.
    const double u = AngleContinu(Centre + EcartApsideSideralDeg - (DEL.Raan + DEL.ArgPer), "");
    const double H = rt::Val(HalfArcText);
    const double k = std::sqrt(std::fabs(rt::CheckedDiv(1 + e, 1 - e)));
    // Converts eccentric to true anomaly with tan(v/2) = sqrt((1+e)/(1-e)) tan(E/2), degrees in
    // and converted to radians for tan.
    auto trueOf = [k](double Edeg) { return 2 * AtnPos(k * std::tan(Edeg * Pi / 180 / 2)); };
    double P = 0, fresh = 0;
    if (std::fabs(u) < 90) {
        LastCentreAtPerigee = 1.0;
        P = PreviousPerigeeHalfArc;
        fresh = DegPos(trueOf(H));
    } else {
        LastCentreAtPerigee = 0;
        P = PreviousApogeeHalfArc;
        // On the apoapsis side the half-arc is half the true-anomaly width between 180 - H and 180
        // + H.
        fresh = std::fabs(DegPos(trueOf(180 + H)) - DegPos(trueOf(180 - H))) / 2;
    }
    LastHalfArc = fresh;
    HalfArc = fresh;
    const double d = fresh - P;
    // A shrinking arc shrinks twice as fast, unless the drop is large.
    if (P != 0 && d > -45 && d < 0) HalfArc = fresh + d;
    // A factor of 0 means no scaling.
    if (DPU.CorrectionFactor != 0) HalfArc = DPU.CorrectionFactor * HalfArc;
}

}  // namespace

// Proportional fixed-point loop. Each pass times the sweep from c to c + x and rescales x by t0 /
// lastTime; a sweep of 500 s against t0 = 600 multiplies x by 1.2. It stops within 0.1 s or after
// the 21st pass.
double HalfArcOfMinutes(double c, double seedRad, double t0, double T, double e, double& passes, double& lastTime) {
    double x = seedRad, error = 0;
    passes = 0;
    do {
        lastTime = DureeEllipseDeuxAnomalies(c, c + x, T, e);
        error = lastTime - t0;
        passes += 1;
        // A zero time leaves x unchanged, so the loop then runs to its pass bound.
        if (lastTime != 0) x = x / lastTime * t0;
    } while (std::fabs(error) >= 0.1 && passes <= 20);
    return DegPos(x);
}

void PlanNextThrustArc(double& Centre, double& HalfArc, double InitialiseOnly) {
    // s is the sign of the integration step; a backward run moves the centre and the apse offset
    // the other way.
    const double s = SgnNonZero(DCO.IntegrationRungeKuttaStep);
    if (PlannerReady == 0 || InitialiseOnly != 0) {
        RefreshApses();
        ApseTrackingFlag = rt::Int(DPU.ApsideNumber / 10000);
        CentringCode = DPU.ApsideNumber - 10000 * ApseTrackingFlag;
        // Code 1 with s = 1 adds -180 to the periapsis angle, so the first centre sits on the
        // apoapsis; code 0 adds -360, one turn back from the periapsis.
        Centre = FMod(DEL.Raan + DEL.ArgPer + (180 * CentringCode - 360) * s, 360);
        PlannerReady = 1.0;
        AngleMidThrustArc = Centre;
        if (InitialiseOnly != 0) return;
    }
    // Thrust goes to coast before either branch, so the manual form and the automatic plan both
    // start from an engine that is off.
    ThrustNow = ThrustCoast;
    ThrustOnFactor = 0;
    double solid = 0;
    SetLineAttribut(solid);
    if (RunMode == RunModes::Automatic) Panel().MinimiseMainWindow();
    InitThrustVector("no_init");
    // Manual mode returns before the arc count, the centre step and the half-arc conversions, so
    // whatever the form set stands.
    if (DPU.MANUEL == 1) {
        ManualMode();
        return;
    }
    // Compared with 0.1 rather than 0, so a count decremented down to 0 ends the arcs.
    if (DPU.NbArcsTotal > 0.1) {
        if (ApseTrackingFlag == 1) {
            const double current =
                FMod(DegPos(OrbitElements.Omega) + DegPos(OrbitElements.W) + 180 * s * CentringCode, 360);
            EcartApsideSideralDeg = s * AngleContinu(current - AngleMidThrustArc, "");
            // A jump past 90 degrees is taken off by half a turn, keeping the drift within [-90,
            // 90]: 100 becomes -80.
            if (EcartApsideSideralDeg > 90) {
                EcartApsideSideralDeg -= 180;
                UserWarning("_EcartApsideSideralDeg>90");
            }
            if (EcartApsideSideralDeg < -90) {
                EcartApsideSideralDeg += 180;
                UserWarning("_EcartApsideSideralDeg<-90");
            }
            // The apse measured now becomes the reference for the drift at the next call.
            AngleMidThrustArc = current;
            UserWarning("_AngleMidThrustArc=" + rt::Str(AngleMidThrustArc) + "EcartApsideSideralDeg= " +
                        rt::Str(EcartApsideSideralDeg));
        } else {
            EcartApsideSideralDeg = 0;
        }
        // At time 0 on a hyperbola only the drift is applied. Otherwise the centre also steps by
        // 360 / ArcsPerOrbit: 4 arcs per orbit step it 90 degrees.
        if (TTEMPS == 0 && DEL.HYPERBOLE == 1)
            Centre += s * EcartApsideSideralDeg;
        else
            Centre += s * rt::CheckedDiv(360.0, ArcsPerOrbit) + s * EcartApsideSideralDeg;
        DPU.NbArcsTotal -= 1;
    } else {
        // With no arc left the flag is raised, but the half-arc conversions below still run.
        EndOfArcsFlag = 1.0;
        DPU.CriterionName = TrimUcase(DPU.CriterionName.Text());
        if (DPU.CriterionName.Trimmed() == "NBPULSES")
            UserWarning("_Criteria \"Until a total of arcs \" = " + rt::Str(DPU.NbArcsScheduled) + " has been reached");
    }
    // Order matters: EccentricHalfArc overwrites any minutes result, and the opposite shift then
    // scales whichever value is left.
    if (DPU.MinutesOfTime == 1 || DPU.ArcTimingMode == 1 || DPU.ArcTimingMode == 4) MinutesHalfArc(HalfArc);
    if (DPU.EccentricAnomalyFlag == 1.0) EccentricHalfArc(Centre, HalfArc);
    if (ThrusterSet1On == 1.0) HalfArc = DPU.OppositeShift * HalfArc;
}

void StartArcPlannerRun() {
    // Clears the planning state only; SavedPolar, MinutesLoopPasses and the installed form
    // survive, so a form installed before the run stays in use.
    PlannerReady = 0;
    ApseTrackingFlag = 0;
    CentringCode = 0;
    AngleMidThrustArc = 0;
    EcartApsideSideralDeg = 0;
    LastCentreAtPerigee = 0;
    PreviousPerigeeHalfArc = 0;
    PreviousApogeeHalfArc = 0;
    LastHalfArc = 0;
}

void ResetArcPlanner() {
    StartArcPlannerRun();
    SavedPolar = State8{};
    MinutesLoopPasses = 0;
    InstalledManualForm = nullptr;
}
