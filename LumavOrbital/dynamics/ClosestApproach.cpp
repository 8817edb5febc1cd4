/*
 * Runs the report pass for one perturbing body during a trajectory run. Each pass classifies the
 * passage as bound or unbound, feeds the distance to a turn detector that finds local minima, and
 * records any new smallest minimum of the run as a perigee row. Under the advanced fly-by search
 * settings it also hands the minimum's altitude back in DIVdataGLOB. Module state lives in
 * globals: ResetClosestApproach sets the program-start values, and StartFlybyWatch must run before
 * a run's first pass.
 */
#include "LumavOrbital/dynamics/ClosestApproach.h"

#include <exception>

#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/dynamics/Lagrange.h"
#include "LumavOrbital/runstate/OptionFlags.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/BodyDrawing.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/output/ResultRows.h"
#include "platform/runtime/Strings.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/PlanetTheory.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

double CaseEllipseAstre = 0;
double CaseHyperAstre = 0;
double LastSoiRowTime = 0;
double OrbitMessageShown = 0;
State8 BodyRelativeState{};
State8 BodyRelativePolar{};
ElementsRecord BodyOrbitRecord;
std::string FlybyReportLabel;
double FlybyMaxScratch = 0;
double PerigeeFoundFlag = 0;
double FlybyMinDistance = 0;
std::string FlybyBodyName;
double FlybyRetrograde = 0;
bool InsideSoiFlag = false;

void ResetClosestApproach() {
    CaseEllipseAstre = CaseHyperAstre = 0;
    LastSoiRowTime = 0;
    OrbitMessageShown = 0;
    BodyRelativeState.Fill(0);
    BodyRelativePolar.Fill(0);
    BodyOrbitRecord = ElementsRecord{};
    FlybyReportLabel.clear();
    FlybyMaxScratch = 0;
    PerigeeFoundFlag = 0;
    FlybyMinDistance = 0;
    FlybyBodyName.clear();
    FlybyRetrograde = 0;
    InsideSoiFlag = false;
}

void StartFlybyWatch() {
    // Any real minimum is below 1e20, so the first minimum of the run always counts as a new
    // perigee.
    FlybyMinDistance = 1e20;
    PerigeeFoundFlag = 0;
    LastSoiRowTime = 0;
    // The first report pass of the run clears every channel of the turn detector.
    DIVdataGLOB[-10] = 0;
}

namespace {

// The vehicle's orbit about the body, without perturbation, written as a result row.
void WriteBodyOrbitRow(const PlanetSlot& slot, const Vec3& D, const Vec3& U, double t, const std::string& label) {
    // The Kepler elements come from BodyRelativeState after it is turned into the body frame and
    // converted to polar form, using the body's GM and radius.
    StateFromPosVel(D, U, BodyRelativeState);
    // The position and the velocity are turned together into the body's frame, so that the elements
    // come from one frame whether the body is being drawn or not.
    if (const double angle = BodyFrameTurnDeg(slot); angle != 0)
        RotationAutourAxeX(BodyRelativeState, angle, BodyRelativeState);
    BodyRelativeState[7] = DCO.MASSE_kg;
    BodyRelativeState[8] = t;
    xPolarise(BodyRelativeState, BodyRelativePolar);
    CalculOrbite(BodyRelativePolar, slot.GM, slot.Radius, BodyOrbitRecord);
    BodyOrbitRecord.BodyName = slot.Name;
    BodyOrbitRecord.Dt = DTRUNGE;
    BodyOrbitRecord.Mass = DCO.MASSE_kg;
    BodyOrbitRecord.Thrust = ThrustNow;
    BodyOrbitRecord.HalfArc = DPU.HalfArc;
    BodyOrbitRecord.Beta = ThrustBetaEffective;
    BodyOrbitRecord.Moon = MoonLongitudeDeg;
    BodyOrbitRecord.ArcNo = ThrustArcCount;
    BodyOrbitRecord.ArcCentre = DPU.ArcCentreAngle;
    BodyOrbitRecord.Alpha = ThrustAlphaEffective;
    BodyOrbitRecord.Eclipse = EclipseDuration;
    BodyOrbitRecord.ThrustOn = ThrustOnFactor;
    // The explanation is logged once, until ResetClosestApproach clears the flag.
    if (OrbitMessageShown == 0) {
        UserWarning("_" + NbspSpaces("orbit around focus " + rt::Trim(slot.Name) +
                                     ". Orbit Kepler parameters without perturbation are written in the results file"));
        OrbitMessageShown = 1;
    }
    double time = BodyRelativeState[8];
    double code = 0;
    std::string rowLabel = label;
    Results(BodyOrbitRecord, time, code, rowLabel);
}

// The advanced fly-by search has its value: lift the pens and go back to the fast display.
void EndForSearch() {
    // Pens are lifted on images 0 to 9, so CurrentImageNo is left at 9.
    for (int w = 0; w <= 9; ++w) {
        CurrentImageNo = w;
        DrawVariant a(0), b(0);
        CheckDraw(Draw().Penup(a, b), "Penup");
    }
    SlowModeReset();
}

}  // namespace

void FlybyReportPhase(PlanetSlot& slot, const Vec3& D, const Vec3& U, double d, double vrel, double t) {
    try {
        const double GM = slot.GM, soi = slot.InfluenceRadius;
        // q < GM is the same as vrel²/2 < GM/d, which means negative specific energy, a bound
        // passage. For example, vrel = 1000 m/s and d = 1e7 m give q = 5e12, which is below GM =
        // 4e14, so the passage is bound.
        const double q = 0.5 * vrel * vrel * d;
        // A bound passage stays bound until q rises above GM, and becoming bound clears the
        // unbound state, so the two are never both 1.
        if (CaseEllipseAstre > 0 && q > GM) CaseEllipseAstre = 0;
        if (CaseEllipseAstre == 0 && q < GM) {
            CaseEllipseAstre = 1;
            CaseHyperAstre = 0;
        }
        if (CaseHyperAstre > 0 && d > soi) CaseHyperAstre = 0;
        // The unbound state is set only within 10000 spheres of influence and only when the
        // passage is not bound.
        if (d < 10000 * soi && CaseEllipseAstre == 0 && CaseHyperAstre == 0) CaseHyperAstre = 1;

        FlybyBodyName = slot.Name;
        const std::string label = TrimUcase(slot.Name);
        const double number = PlanetNumber(label);
        // Body 31 gets a looser detector tolerance, 0.01 instead of 1e-5.
        const double k = number == 31 ? 0.01 : 1e-5;
        double reset = 0;
        // The first pass after StartFlybyWatch sets reset so the detector starts over. The channel
        // is then set to 1, so later passes keep the detector's history.
        if (DIVdataGLOB[-10] == 0) {
            reset = 1.0;
            DIVdataGLOB[-10] = 1.0;
        }
        const double bodyDistance = StatePosNorm(PerturbAstreState);
        double minOut = 0, minFlag = 0, maxFlag = 0;
        const bool turned = CrossingDetect(d, minOut, FlybyMaxScratch, number, minFlag, maxFlag, k, reset);

        // A minimum is acted on only when the detector reports a minimum with minFlag -1, the body
        // state is nonzero, and no earlier perigee is still pending.
        if (turned && PerigeeFoundFlag == 0 && bodyDistance != 0 && minFlag == -1) {
            FlybyReportLabel = label;
            // Only a minimum below every earlier one of the run is a perigee.
            if (minOut < FlybyMinDistance) {
                FlybyMinDistance = minOut;
                PerigeeFoundFlag = -1.0;
                FlybyReportLabel = label + "Perigee";
                WriteBodyOrbitRow(slot, D, U, t, FlybyReportLabel);
                UserWarning("_" + FlybyReportLabel + " found at altitude(m) " + FormatK1(BodyOrbitRecord.AltPer) +
                            " Actual altitude=" + FormatK1(BodyOrbitRecord.R - BodyOrbitRecord.BodyRadius));
                // An inclination above 90° marks the orbit about the body as retrograde.
                FlybyRetrograde = DegPos(BodyOrbitRecord.Incl) > 90 ? 1.0 : 0.0;
                // In this search mode the perigee altitude is the search result. The early return
                // also skips the periodic rows inside the sphere of influence.
                if (DIVdataGLOB[98] == 10 && DIVdataGLOB[101] == 5) {
                    DIVdataGLOB[0] = 1.0;
                    DIVdataGLOB[1] = BodyOrbitRecord.AltPer;
                    EndForSearch();
                    return;
                }
            }
            // A minimum that is not a new smallest still gets a plain row when it lies within a
            // fifth of the body's semi-axis.
            if (minOut < slot.SemiAxis / 5 && PerigeeFoundFlag == 0) {
                WriteBodyOrbitRow(slot, D, U, t, label);
                UserWarning("_Local minimum distance found for " + TrimUcase(FlybyBodyName));
            }
            if (DIVdataGLOB[98] == 10 && DIVdataGLOB[101] != 5 && DIVdataGLOB[97] == number) {
                // The search aims an altitude: the altitude of the minimum itself, not the distance
                // from the centre one pass after it.
                DIVdataGLOB[0] = 1.0;
                DIVdataGLOB[1] = minOut - slot.Radius;
                EndForSearch();
                return;
            }
        }

        if ((CaseEllipseAstre > 0 || CaseHyperAstre > 0) && d < soi) {
            InsideSoiFlag = true;
            int status = 0;
            // The periodic interval is one tenth of the results modulo, parsed with the locale's
            // number format.
            const double interval = ValLocale(Panel().ResultsModulo(), status) / 10;
            // At most one periodic row is written per interval while inside the sphere of
            // influence.
            if (Panel().AllStepsResults() && LastSoiRowTime + interval < t) {
                WriteBodyOrbitRow(slot, D, U, t, label);
                LastSoiRowTime = t;
            }
        } else {
            InsideSoiFlag = false;
        }
    } catch (const std::exception&) {
        // Any std::exception abandons the rest of this pass. Flags already changed before the
        // throw keep their new values.
        UserWarning("fRunge_XPerturbAstre fail");
    }
}
