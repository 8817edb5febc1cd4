/*
 * Runs a continuous-thrust spiral step by step until an end criterion, an answer in the criterion
 * dialog or a failed step ends it. PlotRungeSpirale sets up time, mass, thrust and the first rows
 * and points, then loops: polar state, step length, pause and stop checks, thrust and a
 * fifth-order Runge step, Moon passes, apsis rows, the new state, the swept angle, outputs, the
 * added-velocity event, the end criteria and the dialog. A run's counters live in SpiralRunLocals,
 * and the state in Ycart, OrbitElements, DEL, DPU and Arretrunge. On return HalfAngle holds the
 * total swept angle in degrees and DTRUNGE the mean step.
 */
#include "LumavOrbital/engine/SpiralRun.h"

#include <cmath>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/engine/MoonApproachMonitor.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/RunLoop.h"
#include "LumavOrbital/engine/SpiralMoonTracking.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyStates.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

// Asked in the criterion dialog of an interactive run and logged instead in an unattended one.
const char* const SpiralCriterionText = "Critère d'arret atteint!  appuyer sur RETRY Réessayer pour passer en PAUSE";
// Shown when Retry puts the run into pause.
const char* const SpiralPauseText = "Le Calcul est en mode Pause, appuyez sur - Pause Runge - pour Continuer";

namespace {

// What a failed statement of the run reports; the run goes on with the next one.
const char* const kRunFail = " FauteplotRung";

bool PerturbationsOn() { return TrimUcase(DPU.PerturbSwitch.Text()) == "AVECPERTURB"; }

// Lifts the pen so that the next plotted point is not joined to the last one.
void Penup() {
    DrawVariant a(0), b(0);
    CheckDraw(Draw().Penup(a, b), "Penup");
}

void Colour(double window, double r, double g, double b) { SelectImageColour(window, r, g, b); }

// Fills the step's values into OrbitElements before the row is written; the callers pass code 0
// for perigee rows and 1 for apogee rows, and the start writes both.
void Row(double T, double code) {
    OrbitElements.Dt = DTRUNGE;
    OrbitElements.Mass = DCO.MASSE_kg;
    OrbitElements.Thrust = ThrustNow;
    OrbitElements.ThrustOn = ThrustOnFactor;
    OrbitElements.ArcNo = ThrustArcCount;
    double t = T, c = code;
    std::string label = "DEL.Planetefoyer";
    Results(OrbitElements, t, c, label);
}

void ArcLine() {
    if (NoPlot3d) return;
    Panel().ShowDashboardLine(1, "n°Arc:" + FormatPattern(ThrustArcCount, "#0") +
                                     "  Stop criteria: " + TrimUcase(DPU.CriterionName.Text()));
}

// P is rebuilt from y, and the apsis altitudes are copied into DEL so that the criteria and the
// dashboard read the same values.
void ApsisElements(const State8& y, State8& P) {
    xPolarise(y, P);
    CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
    DEL.AltApo = OrbitElements.AltApo;
    DEL.AltPer = OrbitElements.AltPer;
}

// Setting StopAfterArc makes SpiralCriterionDialog ask what to do at the end of this step.
void StopRequest(const std::string& key) {
    Arretrunge = StopCode::StopAfterArc;
    DPU.CriterionName = "divers";
    LogWarning(NbspSpaces("_Criteria_" + key + " reached"));
}

// After "DemiAxeMaxi": thruster set 2 in the inertial frame until the eccentricity has passed its
// minimum, to finish on a circular orbit.
void SwitchToCircularOrbit(SpiralRunLocals& run) {
    forms::Beep();
    forms::DoEvents();
    DPU.CriterionName = "ExcMini";
    // With the limit at 0, ExcMini stops only once the minimum has passed (or the orbit is exactly
    // circular).
    DPU.EccLimit = 0;
    DPU.HalfArc = 180;
    DPU.NbSimples = 0;
    DPU.NbDoubles = 0;
    ThrusterSet1On = 1;
    ThrusterSet2On = 1;
    DPU.EccentricAnomalyFlag = 0;
    // Thruster set 2 now pushes in a frame fixed in inertial space rather than one turning with
    // the orbit.
    DCO.ThrusterFrames(2) = ThrustFrame::InertialFixed;
    // The minimum the new criterion waits for is the one of the circularisation.
    run.EccMin = run.EccMax = OrbitElements.Ecc;
    run.MinimumPassed = 0;
    RunPanel& panel = Panel();
    panel.ShowStepStatusLine();
    panel.ShowStepStatus("Passage en repère Absolu avec moteur n°2, cas typique du brevet Ostrel: on force un tir "
                         "galiléen après la réalisation de la condition pour finir en orbite circulaire");
    forms::Beep();
    forms::DoEvents();
}

// The keys whose tests need the osculating orbit; once one is seen, CriterionKnown stays set for
// the run, even after the criterion is renamed.
bool Handled(const std::string& key) {
    for (const char* name : {"DEMIAXEMAXI", "ALTAPOMAXI", "ALTAPOMINI", "ALTPERMINI", "ALTPERMAXI", "EXCMINI",
                             "EXPUISALTAPO", "DIVERS", "TIME_END"})
        if (key == name) return true;
    return false;
}

// The Earth's heliocentric ecliptic position and the craft's beside it, in window 1.
void HeliocentricPoints(const Vec3& craft, double T) {
    CurrentImageNo = 1;
    Penup();
    // The red of the pen is saved here and restored once both points are drawn.
    const double savedRed = PenColourRGB[1];
    Vec3 earth, velocity;
    // The day count is the elapsed time in days (T / 86400) added to the run's start day.
    p_HelioEcliptique("EARTH", T / 86400 + StartDayCount, earth, velocity, 1.0);
    Colour(1, 250, 0, 0);
    PlotPoint(earth);
    Vec3 v;
    // The craft's position is turned by 23.45°, the Earth's axial tilt, and then moved to the
    // Earth's heliocentric position.
    EulerI(craft, 0, DegToRad(23.45), 0, v);
    for (int i = 1; i <= 3; ++i) v[i] += earth[i];
    Colour(1, 100, 0, 0);
    Penup();
    PlotPoint(v);
    Colour(1, savedRed, 0, 0);
    Penup();
    CurrentImageNo = 0;
}

// The craft's point, turned with the Earth when asked, and its thrust arrow.
void CraftPoint(double T) {
    Vec3 craft;
    StatePos(Head8(Ycart), craft);
    if (Panel().RotatingEarthFrame()) {
        // This is one turn per solar day plus a year's share, the sidereal rate: 2π·(1 +
        // 1/365.2425) / 86400 ≈ 7.2921e-5 rad/s, applied as an angle w·T.
        const double w = 2 * Pi * (1 + 1 / 365.2425) / (24 * 3600);
        Euler(craft, w * T, 0, 0, craft);
    }
    PlotPoint(craft);
    // The arrow is drawn only while a thrust force acts.
    if (ThrustForceNorm != 0) {
        Vec3 arrow = ThrustForce;
        DrawPointe3d(craft, arrow);
    }
}

void RecordPoint() {
    State8 y = Head8(Ycart);
    double isp = DCO.Isp, lo = 0;
    SettleThrustAnglesForPoint();
    PointEnreg(y, PerturbAstreState, ThrustArray, ThrustForceNorm, isp, lo);
}

// One step's point, the perturbing body with the influence ray, the heliocentric points and the step line.
void StepOutputs(SpiralRunLocals& run, double T) {
    // The point record is made even when plotting is off; the drawing steps after it are skipped
    // then.
    ReportedStep(kRunFail, [] { RecordPoint(); });
    if (NoPlot3d) return;
    ReportedStep(kRunFail, [&] { CraftPoint(T); });
    if (PerturbationsOn()) {
        ReportedStep(kRunFail, [&] {
            Penup();
            Colour(CurrentImageNo, 0, 0, 0);
            Vec3 body;
            StatePos(PerturbAstreState, body);
            PlotPoint(body);
            run.MoonPointCount += 1;
            // On every tenth body point (count 10, 20, …), while the craft is inside the sphere of
            // influence and rays are asked for, the pen stays down, so a line joins the body to
            // the craft.
            const bool ray = std::fmod(run.MoonPointCount, 10) == 0 &&
                             MoonDistance <= PerturbBodySlot1.InfluenceRadius && Panel().InfluenceRays();
            if (!ray) Penup();
            ResetColour();
            Colour(CurrentImageNo, 0, 200, 200);
            Vec3 craft;
            StatePos(Head8(Ycart), craft);
            PlotPoint(craft);
            ResetColour();
        });
    }
    if (Panel().HeliocentricMarker()) {
        ReportedStep(kRunFail, [&] {
            Vec3 craft;
            StatePos(Head8(Ycart), craft);
            HeliocentricPoints(craft, T);
        });
        CurrentImageNo = 0;
    }
    Panel().ShowDashboardLine(4, "T+dt:" + FormatPattern(T, "#0.0\\s") + " pas:" + FormatPattern(DTRUNGE, "#0.0\\s") +
                                     FormatPattern(DegPos(run.StepAngle), " #.00\\°"));
}

void UpdateAngles(SpiralRunLocals& run, const State8& y, State8& P) {
    // CalculAngles works from the start angle and the previous angle and updates the revolutions,
    // the step angle, the current angle and the global swept angle; PrevAngle then moves on, so
    // the next step is measured from here.
    CalculAngles(y, P, run.StartAngle, run.PrevAngle, run.Revolutions, run.GlobalCopy, run.StepAngle, run.AngleNow,
                 run.Integrated, run.Global, run.GlobalCopy);
    run.PrevAngle = run.AngleNow;
}

// Minimum-distance tracking and the Moon watch's passes of one step.
void MoonPasses(SpiralMoonWatch& watch, const State8& next, State8& P, double T) {
    // While the Moon flag is on, the watch passes twice, with P rebuilt from next in between;
    // otherwise it passes once.
    if (PerturbBody1On != 0) {
        ReportedStep(kRunFail, [&] { SpiralMoonPass(watch, next, T); });
        xPolarise(next, P);
    }
    ReportedStep(kRunFail, [&] { SpiralMoonPass(watch, next, T); });
}

}  // namespace

// The shorter of the proposed step and the time to sweep the angle step. For example, 60 s
// proposed and 45 s for the angle gives 45 s. A result of zero (no angular rate) becomes 100 s.
double SpiralStep(SpiralRunLocals& run, double proposed, double angleTime) {
    double step = proposed <= angleTime ? proposed : angleTime;
    if (step == 0) {
        step = 100;
        // A zero step angle gives this at every step: the note is made once.
        if (run.ZeroStepNoted == 0) LogWarning("_pas de temps Nul Corrigé");
        run.ZeroStepNoted = 1;
    }
    return step;
}

// Keeps the last two radii. Kind 1 means the previous radius was a peak (apogee just passed), and
// -1 means it was a trough. For example, radii 7000, 7100 then 7050 km give 1 at 7050.
int SpiralApsisPassage(SpiralRunLocals& run, double radius) {
    run.Radius = radius;
    int kind = 0;
    if (radius < run.Radius1 && run.Radius1 > run.Radius2) kind = 1;
    else if (radius > run.Radius1 && run.Radius1 < run.Radius2) kind = -1;
    run.Radius2 = run.Radius1;
    run.Radius1 = radius;
    return kind;
}

bool SpiralApogeeRowDue(const ElementsRecord& e) {
    const double phi = DegPos(e.Phi);
    // The apogee row is written only when Phi, brought into [0, 360), lies strictly between 175
    // and 185.
    return phi > 175 && phi < 185;
}

bool SpiralPerigeeRowDue(const SpiralRunLocals& run, const ElementsRecord& e, double T) {
    const double phi = DegPos(e.Phi);
    // The perigee row is written near Phi 0 and only more than 0.85 of a period after the last
    // one. With a 6000 s period that is at least 5100 s, so a wobble of the radius cannot give two
    // rows in one revolution.
    return (phi < 5 || phi > 355) && T - run.LastPerigeeTime > 0.85 * e.Period;
}

void SpiralEndCriteria(SpiralRunLocals& run, const State8& P, double T) {
    // Copies: the tests below may rename the criterion.
    const std::string key = CriterionKey();
    if (Handled(key)) run.CriterionKnown = true;
    if (run.CriterionKnown) {
        // The tests start on the first arc or after PulsesBeforeCriteria arcs.
        if (ThrustArcCount == 1 || ThrustArcCount > DPU.PulsesBeforeCriteria) {
            CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
            DEL.AltApo = OrbitElements.AltApo;
            DEL.AltPer = OrbitElements.AltPer;
            const bool hyperbolic = OrbitElements.HYPERBOLE != 0;
            // The semi-major axis from the apsis altitudes. For example, altitudes of 1000 km and
            // 500 km about a 6378 km body give (1000 + 500 + 12756) / 2 = 7128 km.
            const double a = (DEL.AltApo + DEL.AltPer + 2 * DEL.FocusRadius) / 2;
            // The two semi-major axes agree to round-off; a gap beyond it is noted once per run.
            const double gap = OrbitElements.Sma - a;
            if (!hyperbolic && std::fabs(gap) > 1e-9 * std::fabs(a) && run.SmaNoteLogged == 0) {
                run.SmaNoteLogged = 1;
                LogWarning("_faute demi grand axe" + FormatD6(gap));
            }
            const double ecc = OrbitElements.Ecc;
            if (ecc < run.EccMin) run.EccMin = ecc;
            if (ecc > run.EccMax) run.EccMax = ecc;
            // The minimum counts as passed once the eccentricity rises 0.001 above the lowest
            // value seen and no limit is set. For example, a lowest value of 0.010 and a current
            // one of 0.0115 count.
            if (run.EccMin + 0.001 < ecc && DPU.EccLimit == 0) {
                run.MinimumPassed = 1;
                // The marker is shown only while the current eccentricity is also the highest one
                // seen.
                if (ecc == run.EccMax) {
                    Panel().ShowEccentricityMinimum("MINIMUM***********************");
                    forms::DoEvents();
                }
            }
            if (!NoPlot3d) {
                RunPanel& panel = Panel();
                panel.ShowDashboardLine(5, "Inclin:" + FormatDeg3(DegPos(OrbitElements.Incl)));
                panel.ShowDashboardLine(2, "Alt Apo:" + FormatPattern(DEL.AltApo, "###,000.\\m") + " per:" +
                                               FormatPattern(DEL.AltPer, "###,000.\\m"));
                panel.ShowDashboardLine(1, "n°Arc:" + FormatPattern(ThrustArcCount, "#0") + " exc:" +
                                               FormatPattern(run.EccMin, "0.###") +
                                               FormatPattern(run.EccMax, ", 0.###") + FormatPattern(ecc, ", 0.###"));
            }
            const std::string C = CriterionKey();
            if (C == "ALTAPOMAXI") {
                if (!hyperbolic && DEL.AltApo >= DPU.AltApoLimit) StopRequest(C);
            } else if (C == "ALTAPOMINI") {
                if (!hyperbolic && DEL.AltApo <= DPU.AltApoLimit) StopRequest(C);
            } else if (C == "ALTPERMAXI") {
                if (DEL.AltPer >= DPU.AltPerLimit) StopRequest(C);
            } else if (C == "ALTPERMINI") {
                if (DEL.AltPer <= DPU.AltPerLimit) StopRequest(C);
            } else if (C == "EXCMINI") {
                if (run.MinimumPassed == 1 || ecc <= DPU.EccLimit) StopRequest(C);
            } else if (C == "DEMIAXEMAXI") {
                // Reaching this limit does not stop the run; it switches to circularisation, with
                // ExcMini as the new criterion.
                if (a >= DPU.AltApoLimit && !hyperbolic) SwitchToCircularOrbit(run);
            } else if (C == "EXPUISALTAPO") {
                // Once the eccentricity is down to the limit, the criterion becomes AltApoMaxi and
                // the apsis number advances; CriterionSwitched makes the dialog ask.
                if (ecc <= DPU.EccLimit) {
                    Arretrunge = StopCode::CriterionSwitched;
                    DPU.EccentricAnomalyFlag = 0;
                    DPU.CriterionName = "AltApoMaxi";
                    DPU.ApsideNumber += 1;
                }
            } else if (C == "TIME_END") {
                if (T >= DPU.EndTimeLimit) StopRequest(C);
            }
        }
    } else if (key == "NBPULSES") {
        // This key is tested on every arc, by orbit number against the total number of arcs.
        if (OrbitElements.OrbitNo >= DPU.NbArcsTotal) StopRequest(key);
    }
    // Nobody can press Stop in an unattended run: its time limit ends it.
    if (RunMode != RunModes::Interactive && Arretrunge == StopCode::Run && DPU.EndTimeLimit > 0 &&
        T >= DPU.EndTimeLimit) {
        StopRequest(TrimUcase(DPU.CriterionName.Text()));
        UserWarning("_Time_limit_reached");
    }
}

void SpiralAddedVelocityEvent(SpiralRunLocals& run, const State8& next, State8& P, double T) {
    // The field holds the velocity to add (m/s): any value arms the event once.
    if (DPU.PerigeeDV == 0) return;
    xPolarise(next, P);
    // The event waits until the global swept angle reaches half of HalfAngle. For example, with
    // HalfAngle at 0.5 rad the global angle must reach 0.25 rad.
    if (run.Global - run.HalfAngle / 2 < 0) return;
    CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
    Row(T, 0);
    CoastAfterAddedVelocity();
}

void SpiralCriterionDialog(SpiralRunLocals& run) {
    // Acts only when a criterion has asked for a stop or switched the criterion.
    if (Arretrunge != StopCode::StopAfterArc && Arretrunge != StopCode::CriterionSwitched) return;
    forms::DoEvents();
    int answer = 0;
    if (RunMode == RunModes::Interactive) {
        answer = Panel().AskEndCriterion(SpiralCriterionText, "Retry", "Ignore");
    } else {
        // Nobody answers an unattended run: it ends as Abort would.
        LogWarning("_" + NbspSpaces(SpiralCriterionText));
    }
    // Answer 1 (Retry) pauses, and 2 (Ignore) runs on; any other answer, including the 0 of an
    // unattended run, ends the loop through StopFlag.
    if (answer == 1) {
        Arretrunge = StopCode::Pause;
        Panel().ShowPauseWaiting();
        MsgBox(SpiralPauseText, vbOKOnly, "Pause");
    } else if (answer == 2) {
        Arretrunge = StopCode::Run;
    } else {
        run.StopFlag = 1;
        Arretrunge = StopCode::StopNow;
    }
}

void SpiralPauseWait(double T) {
    // A Stop pressed during the pause releases it too; the step then ends in the criterion dialog.
    PhasePauseWait(T);
}

void SpiralEndOfRunPause() {
    // Asked only after a stop: the typed number becomes Arretrunge, and a pause answer asks again.
    if (Arretrunge != StopCode::StopNow) return;
    ReportedStep(kRunFail, [] {
        do {
            forms::DoEvents();
            if (RunMode != RunModes::Interactive) {
                Arretrunge = StopCode::EndRun;  // nobody answers: the run terminates
                break;
            }
            const std::string text =
                rt::Trim(InputBox("En fin de boucle Runge 0 pour continuer,4 pour terminer", "Pause en fin de Runge", "0"));
            // The raise ends this step, and ReportedStep reports it; Arretrunge keeps its earlier
            // value.
            if (text.empty() || !LooksNumeric(text)) rt::Raise(13, "Type mismatch");
            Arretrunge = rt::Val(text);
        } while (Arretrunge == StopCode::Pause);
        if (Arretrunge == StopCode::StopAfterArc || Arretrunge == StopCode::EndRun) EndOfArcsFlag = 1;
        // A code outside Run through EndRun clears the thrust and all its coefficients.
        if (Arretrunge < StopCode::Run || Arretrunge > StopCode::EndRun) {
            UserWarning("Case Arretrunge > 4 ");
            ThrustNow = 0;
            ThrustCoefV1 = ThrustCoefER = ThrustCoefET = ThrustCoefEH = 0;
        }
    });
}

void PlotRungeSpirale(const std::string& mode, State8& P, double& T, double& duration, double& HalfAngle,
                      double& nominalStep, double& AngleStep, double& Tolerance) {
    (void)mode;
    (void)duration;
    (void)nominalStep;
    SpiralRunLocals run;
    SpiralMoonWatch watch;
    StartSpiralMoonRun();
    State8 next;
    double eclipseTime = 0;
    const bool perturbations = PerturbationsOn();

    // ---- set-up ----
    if (!NoPlot3d) Panel().ShowDashboardLine(2, "Plot Runge Spirale active ");
    // The time in the state vector takes precedence over the time passed in.
    if (T != Ycart[8]) {
        UserWarning("Runge Time");
        T = Ycart[8];
    }
    DCO.MASSE_kg = Ycart[7];
    ReportedStep(kRunFail, [] { Colour(CurrentImageNo, 127, 0, 0); });
    ThrustArcCount += 1;
    ArcLine();
    run.EccMin = run.EccMax = OrbitElements.Ecc;
    // The start angle is P[3] + P[6], brought into [0, 360) degrees and kept in radians.
    run.StartAngle = DegToRad(DegPos(P[3] + P[6]));
    run.HalfAngle = DegToRad(HalfAngle);
    run.StartTime = T;
    run.PrevAngle = run.StartAngle;
    // Starting here makes the first perigee row wait 0.85 of a period.
    run.LastPerigeeTime = T;
    ThrustArcOn = 1;
    // The run loop plans no arc for a spiral: the thrust is switched on here, for the whole run,
    // unless "Thrust OFF" holds it.
    ReportedStep(kRunFail, [] { ApplyThrustOffSwitch(); });
    Panel().RaiseResultSummary();
    Panel().MinimiseDataForms();
    ReportedStep(kRunFail, [&] {
        CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
        OrbitElements.OrbitNo = 0;
        Row(T, 0);
        Row(T, 1);
    });
    // With MinutesOfTime at 1, at least one double pulse is set, its coefficient twice the half
    // arc at the start.
    if (DPU.MinutesOfTime == 1) {
        if (DPU.NbDoubles <= 1) {
            DPU.NbDoubles = 1;
            DPU.CoefBeta = 2 * HalfArcAtStart;
        }
        LogWarning("_");
    }
    ReportedStep(kRunFail, [&] {
        State8 y = Head8(Ycart), dY;
        // The "reinit" pass sets up the thrust commutation, and one derivative evaluation follows
        // it, before the first step.
        CommutationsCalculForcePoussee(y, ThrustForce, ThrustArray, ThrustNow, StepIsp, "reinit", eclipseTime);
        ThrustForceNorm = NormSeule(ThrustForce);
        fRunge(y, ThrustForce, ThrustNow, StepIsp, dY, 1);
    });
    // The first point; with perturbations the body, joined to the craft when it is near and no
    // criterion is pending.
    ReportedStep(kRunFail, [] { RecordPoint(); });
    if (!NoPlot3d) ReportedStep(kRunFail, [&] { CraftPoint(T); });
    if (perturbations) {
        next = Head8(Ycart);
        ReportedStep(kRunFail, [&] { SpiralMoonPass(watch, next, T); });
        xPolarise(Head8(Ycart), P);
        if (!NoPlot3d) {
            ReportedStep(kRunFail, [&] {
                if (MoonDistance > 20 * PerturbBodySlot1.Radius) Penup();
                if (TrimUcase(DPU.CriterionName.Text()) != "DIVERS") Penup();
                Vec3 body, craft;
                StatePos(PerturbAstreState, body);
                PlotPoint(body);
                Penup();
                StatePos(Head8(Ycart), craft);
                PlotPoint(craft);
            });
        }
    }
    // The time to sweep AngleStep degrees, with P[4] taken as an angular rate in rad/s. For
    // example, 1° at 1.1e-3 rad/s gives about 15.9 s. A zero rate gives 0, which SpiralStep turns
    // into 100 s.
    const auto angleTime = [&](const State8& p) { return p[4] != 0 ? DegToRad(AngleStep) / p[4] : 0.0; };
    run.ProposedStep = angleTime(P);

    // ---- the steps ----
    while (run.StopFlag != 1) {
        State8 y = Head8(Ycart);
        xPolarise(y, P);
        DTRUNGE = SpiralStep(run, run.ProposedStep, angleTime(P));
        // A pause is served before the stop check, so a Stop pressed during the pause ends the
        // loop before another step.
        if (Arretrunge == StopCode::Pause) SpiralPauseWait(T);
        if (Arretrunge == StopCode::StopNow) {
            run.StopFlag = 1;
            break;
        }
        run.StepCount += 1;
        if (perturbations) ReportedStep(kRunFail, [] { SpiralMoonFlag(); });
        bool stepped = false;
        ReportedStep(kRunFail, [&] {
            CommutationsCalculForcePoussee(y, ThrustForce, ThrustArray, ThrustNow, StepIsp, "no reinit", eclipseTime);
            ThrustForceNorm = NormSeule(ThrustForce);
            RungeKuttaOrder = 5;
            RungeOrder(RungeKuttaOrder, DTRUNGE, y, ThrustForce, ThrustNow, StepIsp, next, Tolerance);
            stepped = true;
        });
        if (!stepped) {
            // Without a new state the run cannot go on: it ends as the user's Abort would.
            run.StopFlag = 1;
            break;
        }
        // ProposedStep keeps the step RungeOrder settled on, and DTRUNGE becomes the time the
        // state actually advanced.
        run.ProposedStep = DTRUNGE;
        DTRUNGE = next[8] - y[8];
        if (perturbations) MoonPasses(watch, next, P, next[8]);
        const int passage = SpiralApsisPassage(run, StatePosNorm(next));
        forms::DoEvents();
        if (passage == 1) {
            ReportedStep(kRunFail, [&] {
                // The apsis lies between y and next, and the elements are taken from y, the state
                // before the step.
                ApsisElements(y, P);
                OrbitElements.OrbitNo = static_cast<std::int32_t>(run.ApogeeCount);
                if (SpiralApogeeRowDue(OrbitElements)) {
                    Row(T, 1);
                    run.ApogeeCount += 1;
                    ArcLine();
                }
            });
        } else if (passage == -1) {
            ReportedStep(kRunFail, [&] {
                ApsisElements(y, P);
                OrbitElements.OrbitNo = static_cast<std::int32_t>(run.PerigeeCount);
                if (SpiralPerigeeRowDue(run, OrbitElements, T)) {
                    Row(T, 0);
                    run.PerigeeCount += 1;
                    ThrustArcCount += 1;
                    ArcLine();
                    forms::DoEvents();
                    run.LastPerigeeTime = T;
                }
            });
        }
        // The new state is committed only after the apsis rows, which still read the old time T.
        SetHead8(Ycart, next);
        T = next[8];
        TTEMPS = T;
        DCO.MASSE_kg = next[7];
        {
            // The swept angle, kept at every step so that the total counts every revolution.
            State8 scratch;
            // The scratch vector keeps P intact for the monitor, the event and the criteria that
            // follow.
            UpdateAngles(run, next, scratch);
        }
        // The monitor runs only once the watch has made its first pass.
        if (perturbations && watch.TrackingStarted == 1) {
            ReportedStep(kRunFail, [&] {
                InfluenceRadius = PerturbBodySlot1.InfluenceRadius;
                double altitude = watch.PeriluneAltitude, t = T, code = 0;
                MoonApproachMonitor(next, P, altitude, t, code);
            });
        }
        StepOutputs(run, T);
        ReportedStep(kRunFail, [&] { SpiralAddedVelocityEvent(run, next, P, T); });
        ReportedStep(kRunFail, [&] { SpiralEndCriteria(run, P, T); });
        SpiralCriterionDialog(run);
    }

    // ---- the end ----
    next = Head8(Ycart);
    // Brings the swept angle and P up to the state the loop left.
    UpdateAngles(run, next, P);
    SpiralEndOfRunPause();
    // The total swept angle is returned in degrees through HalfAngle.
    HalfAngle = RadToDeg(run.Global);
    // Arretrunge is reset so that the next run starts without a pending stop.
    Arretrunge = StopCode::Run;
    T = Ycart[8];
    TTEMPS = T;
    // The mean step over the run: for example, 36000 s over 1200 steps gives 30 s. With no step
    // taken, DTRUNGE is left as it was.
    if (run.StepCount > 0) DTRUNGE = (T - run.StartTime) / run.StepCount;
    ReportedStep(kRunFail, [&] { CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, OrbitElements); });
}

void ResetSpiralRun() { ResetSpiralMoonTracking(); }
