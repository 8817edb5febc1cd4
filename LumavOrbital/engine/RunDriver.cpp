#include "LumavOrbital/engine/RunDriver.h"

#include <cmath>
#include <exception>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ClosestApproach.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/InitialOrbit.h"
#include "LumavOrbital/dynamics/Lagrange.h"
#include "LumavOrbital/dynamics/OrbitDrawing.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/engine/GeoAltitudeSolver.h"
#include "LumavOrbital/engine/MoonApproachMonitor.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/RunLoop.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/Runtime.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/Calendar.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

double RunDepth = 0;

namespace {

// What a run changes of the case and puts back at its end.
struct CaseFields {
    double altApo = 0, altPer = 0, inclination = 0, raan = 0, argPer = 0, startAngle = 0, julianDay = 0,
           vinfinity = 0;
    double halfArc = 0, arcsTotal = 0, arcCentre = 0, endTimeLimit = 0, eccentricArcs = 0;
    double initialMass = 0;
};

CaseFields CaseAtRunStart() {
    CaseFields c;
    c.altApo = DEL.AltApo;
    c.altPer = DEL.AltPer;
    c.inclination = DEL.Inclination;
    c.raan = DEL.Raan;
    c.argPer = DEL.ArgPer;
    c.startAngle = DEL.StartAngle;
    c.julianDay = DEL.JulianDayT0;
    c.vinfinity = DEL.Vinfinity;
    c.halfArc = DPU.HalfArc;
    c.arcsTotal = DPU.NbArcsTotal;
    c.arcCentre = DPU.ArcCentreAngle;
    c.endTimeLimit = DPU.EndTimeLimit;
    c.eccentricArcs = DPU.EccentricAnomalyFlag;
    c.initialMass = DCO.InitialMass;
    return c;
}

void PutBack(const CaseFields& c) {
    DEL.AltApo = c.altApo;
    DEL.AltPer = c.altPer;
    DEL.Inclination = c.inclination;
    DEL.Raan = c.raan;
    DEL.ArgPer = c.argPer;
    DEL.StartAngle = c.startAngle;
    DEL.JulianDayT0 = c.julianDay;
    DEL.Vinfinity = c.vinfinity;
    DPU.HalfArc = c.halfArc;
    DPU.NbArcsTotal = c.arcsTotal;
    DPU.ArcCentreAngle = c.arcCentre;
    DPU.EndTimeLimit = c.endTimeLimit;
    DPU.EccentricAnomalyFlag = c.eccentricArcs;
    DCO.InitialMass = c.initialMass;
}

CaseFields OuterCase;

// The run handler's report: the failure is logged with its number and the step, shown, and the run
// goes on.
auto ReportRunFailAt(int line) {
    return [line](const std::exception& e) {
        const auto* error = dynamic_cast<const rt::RuntimeError*>(&e);
        LogWarning("ERREUR " + std::to_string(error ? error->Number() : 0) + " ligne " + std::to_string(line));
        UserWarning("GestionError");
    };
}

// The start of each run the user starts (Run, each trial of Run Advanced; not the GEO solver's
// restart inside a run): what belongs to one run goes back to what a fresh program holds, so that a
// case gives the same run whichever case ran before it.
//
// Kept across runs on purpose:
// - the minimum tracker's record, until its own reset: the closest approach shown after a run may
//   reach back to an earlier run;
// - the third-body routine's passage states, counters and window placement, and the step-factor
//   routine's saved factor and last message: they live as long as the program;
// - the report header's start stamp: the first header since the program started says "Start";
// - the result rows' count since the program started and its closed state after the final row;
// - the case records, the user's options and the run files the main window opened; the end criterion
//   and time limit a Stop wrote into the case stay with it until the case is validated again, which
//   Run waits for (Run Advanced gives each of its runs the case's criterion).
void StartUserRun() {
    OuterCase = CaseAtRunStart();
    // Planner, Moon bands, GEO store, loop counts and the phase's marks start afresh.
    StartArcPlannerRun();
    StartMoonApproachRun();
    StartGeoSolverRun();
    StartRunLoopRun();
    StartPropagationRun();
    StartRunControl();  // a Stop of an earlier job, whichever, says nothing about this run
    StartRunAlerts();   // no alert of this run has been shown yet
    // The first row tells this run's own elements and step, and no thrust is on before the run's
    // first arc: nothing of an earlier run's last state carries over.
    ResetOrbitElements();
    DTRUNGE = 0;
    // Each run's table starts its angle columns afresh: an earlier table's range must not
    // decide whether this one shows 360 or 0.
    ResetAngleSeries();
    ThrustNominal = 0;
    ThrustArcOn = 0;
    ThrustForce = Vec3{};
    ThrustForceNorm = 0;
    ThrustComponents = Vec3{};
    ThrustInertial = Vec3{};
    ThrustCoefER = ThrustCoefET = ThrustCoefEH = ThrustCoefV1 = ThrustCoefV2 = 0;
    // The run's first point is recorded before its first date, force and third-body evaluations:
    // its point-file record and its lines of the point tables show what a fresh program holds (date
    // 0, no thrust angles, no local frame for the example attitude, no Sun direction, no perturbing
    // body), not the end of the previous run or of a replay of its point file.
    CurrentDate = 0;
    SettleThrustAngles();  // angles the last run left to be made go into the array cleared below
    ThrustArray = rt::FixedArray<double, 1, 15>{};
    er = et = eh = ev = en = Vec3{};
    SunDirection = Vec3{};
    PerturbAstreState = State8{};
}

void RecreatePointFile() {
    QuietStep([] { rt::Close(3); });
    QuietStep([] { rt::Kill(PointFilePath); });
    QuietStep([] { rt::Open(PointFilePath, rt::OpenMode::Random, 3, 208, rt::Access::ReadWrite); });
    QuietStep([] { rt::Kill(ResTmpPath); });
    QuietStep([] { rt::Kill(ResTmpApogeePath); });
    QuietStep([] { rt::Kill(EccFilePath); });
}

void OpenRunFilesWithRecovery() {
    try {
        OpenRunFiles();
        return;
    } catch (const std::exception&) {
    }
    QuietStep([] { rt::Close(15); });
    if (RunMode == RunModes::Interactive) {
        auto probe = [] {
            rt::Open(PointFilePath, rt::OpenMode::Append, 15);
            rt::Close(15);
        };
        try {
            probe();
        } catch (const std::exception&) {
            const auto slash = PointFilePath.find_last_of('/');
            if (slash != std::string::npos) QuietStep([] { rt::MkDir(PointFilePath.substr(0, PointFilePath.find_last_of('/'))); });
            QuietStep(probe);
        }
    }
    QuietStep([] { OpenRunFiles(); });
}

void Body(double& period, double& turns) {
    QuietStep([] { LogWarning(DDA.BuiltWith.Text() + NewLineStr + "  **  DEBUT DES CALCULS  ** "); });
    QuietStep([] { Panel().ShowRunTime(Panel().CaseTitle() + "  Avant tout "); });
    Polar[8] = 0;
    Ycart[8] = 0;
    ThrustArcCount = 0;
    OrbitElements.ArcNo = ThrustArcCount;
    QuietStep([] { CountArc(1); });
    PulseTotalReached = 0;
    DEL.PuissanceVariable = 0;
    QuietStep([] {
        DrawVariant on(1.0);
        CheckDraw(Draw().PrinterTurnOff(on), "PrinterTurnOff");
    });
    if (RunMode == RunModes::Interactive) RecreatePointFile();
    // Each run writes its own tables, point-file header and eccentricity trace.
    QuietStep([] { StartRunOutput(); });
    OpenRunFilesWithRecovery();
    // On the first run in a new folder the data folder only exists once the run files are open.
    if (RunMode == RunModes::Interactive && !rt::IsOpen(3))
        QuietStep([] { rt::Open(PointFilePath, rt::OpenMode::Random, 3, 208, rt::Access::ReadWrite); });

    ReportedStep(ReportRunFailAt(8), [] { InitThrustVector("init"); });
    DeltaVTotal = 0;
    ReportedStep(ReportRunFailAt(9), [] {
        double year = 0, month = 0, day = 0, jd = 0;
        JDToCalendar(DEL.JulianDayT0, year, month, day);
        CalendarToJD(year, month, day, jd, StartDayCount);
    });
    ReportedStep(ReportRunFailAt(10), [] {
        std::string parent;
        double periodDays = 0, num = 0;
        TypeSelectionPlanete(DEL.Planetefoyer.Trimmed(), DEL.FocusMu, DEL.FocusRadius, parent, periodDays, num);
    });
    Polar[5] = DegToRad(DEL.Inclination);
    Polar[6] = DegToRad(DEL.Raan);
    ReportedStep(ReportRunFailAt(12), [&] {
        State8 p = Polar;
        double scratch = 0;
        OrbAlts(DEL.AltApo, DEL.AltPer, DEL.ArgPer, DEL.StartAngle, DEL.FocusMu, DEL.FocusRadius, p, period, turns,
                scratch);
        Polar = p;
        State8 y;
        xCartesian(Polar, y);
        SetHead8(Ycart, y);
    });
    ReportedStep(ReportRunFailAt(13), [] {
        State8 y;
        for (int i = 1; i <= 8; ++i) y[i] = Ycart[i];
        CheckPolarCartesian(Polar, y);
        SetHead8(Ycart, y);
    });
    double duration = (DPU.NbArcsTotal + 1) * period;
    if (ThrustNominal > 0) duration *= 2;
    TTEMPS = 0;
    DPU.EndTimeLimit = TTEMPS + duration;
    CurrentImageNo = 0;
    ReportedStep(ReportRunFailAt(15), [&] { GdeBclCal3(turns); });
}

void Closing() {
    if (AdvancedModes(10) == 1) return;
    ReportedStep(ReportRunFailAt(17), [] {
        double size = 5;
        std::string font = "TimesFonte";
        SetPolice(size, font);
        double length = DEL.VisuRadii[1] - DEL.VisuRadii[2];
        PlotTriedreOrbite(length);
    });
    LogWarning("Type d'orbite finale ");
    // The final orbit's own type, not the case's input flag.
    LogWarning(OrbitElements.HYPERBOLE == 0 ? "Ellipse" : "DEL.HYPERBOLE");
    LogWarning(" FIN DES CALCULS ET DES TRACES");
    if (AdvancedModes(108) == 20) AdvancedModes(11) = DegPos(OrbitElements.Incl);
}

}  // namespace

void CheckPolarCartesian(State8& P, State8& Y) {
    State8 P2, Y2;
    xPolarise(Y, P2);
    xCartesian(P2, Y2);
    for (int i = 1; i <= 8; ++i) {
        if (std::fabs(P[i] - P2[i]) <= 5E-08) continue;
        if (i != 3 && i != 6) {
            UserWarning(NbspSpaces("_ProcessPolCartOthers. Check if hyperbola checkbox is not selected ...") +
                        FormatD9(P[i] - P2[i]));
        } else {
            const double D = std::fabs(P[3] + P[6]) - std::fabs(P2[3] + P2[6]);
            if (D > 5E-08) {
                UserWarning(NbspSpaces("_ProcessPolCartAngles.  Angle difference of 2PI found, but less than 0.00000005 "));
                if (D - 6.28318530717958 > 5E-08)
                    UserWarning(NbspSpaces("ProcessPolCartAngles.  Check if hyperbola checkbox is not selected ...") +
                                FormatDeg3(RadToDeg(P[i] - P2[i])));
            }
        }
    }
    // A small component whose absolute difference is large is shown as a dialog: the relative test
    // cannot judge it, and a difference of a millimetre or more is worth the user's eye.
    for (int i = 1; i <= 8; ++i) {
        const double diff = Y[i] - Y2[i];
        if (std::fabs(diff) <= 5E-05) continue;
        std::string prefix;
        if (std::fabs(Y[i]) >= 0.001) {
            const double R = std::fabs(Y2[i] != 0 ? diff / Y2[i] : diff);
            if (R <= 1E-07) continue;
            prefix = R >= 0.001 && Y2[i] >= 0.01 ? "" : "_";
        } else if (std::fabs(diff) <= 0.001) {
            continue;
        }
        UserWarning(prefix + "AvantTout Ycart(i) - YcartMem(i) " + GeneralNumber(diff));
    }
    P = P2;
    Y = Y2;
}

void RunComputation() {
    const bool outer = RunDepth == 0;
    RunDepth += 1;
    if (outer) StartUserRun();
    // However the run is left, each alert after it asks again.
    struct RunAlertsEnd {
        bool outer;
        ~RunAlertsEnd() {
            if (outer) EndRunAlerts();
        }
    } runAlertsEnd{outer};
    // Every run, a restarted one too, starts from the mass the case gives and may burn at its perigee.
    DCO.InitialMass = OuterCase.initialMass;
    PerigeeBurnDone = 0;
    QuietStep([] { StartFlybyWatch(); });
    QuietStep([] { StartLagrangeWatch(); });
    double period = 0, turns = 0;
    Body(period, turns);
    Closing();
    RunDepth -= 1;
    if (outer) {
        QuietStep([] { RestoreStepFactor(); });
        EndSpeedBoost();  // the boost of "actualV" ends with the run that started it
        PutBack(OuterCase);
        if (GeoCorrectionsMade > 0) ApplyGeoCorrectedOrbit();
    }
}

void ResetRunDriver() {
    RunDepth = 0;
    OuterCase = CaseFields{};
}
