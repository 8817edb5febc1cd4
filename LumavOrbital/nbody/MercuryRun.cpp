// The second propagation run: its driver, its propagation loop with the run's own step control,
// and its continuation after a pause.
#include "LumavOrbital/nbody/MercuryRun.h"

#include <cmath>
#include <exception>
#include <string>

#include "LumavOrbital/core/CartesianElements.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/Palette.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/InitialOrbit.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/dynamics/OrbitDrawing.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

namespace {

// One astronomical unit in metres. Heliocentric plots and window extents are divided by it.
constexpr double kAU = 149597870700.0;
constexpr double kStartStep = 50;   // s, the first step of every loop

// The full state length. Judging from its use below, slot n - 1 holds the mass and slot n holds
// the time.
long Components() { return std::lround(StateSize); }

// The loop's report: the failure with the time reached; the next statement runs.
auto ReportLoopFailAt(const double& T) {
    // T is captured by reference, so the alert shows the time reached when the failure happens,
    // not when the reporter was made.
    return [&T] { UserWarning("fauteplotrunge à " + FormatK1(T)); };
}

// The driver's report: the failure is logged with the statement's number; the next one runs.
auto LogDriverFailAt(int line) {
    // A failure that is not an rt::RuntimeError is logged with number 5.
    return [line](const std::exception& e) {
        const auto* error = dynamic_cast<const rt::RuntimeError*>(&e);
        LogWarning("ERREUR " + rt::Str(error ? error->Number() : 5) + " ligne " + rt::Str(line));
    };
}

void SelectWindow(double n) {
    // The global is written first because the drawing call takes it by reference through
    // DrawVariant::Ref.
    CurrentImageNo = n;
    DrawVariant w = DrawVariant::Ref(CurrentImageNo);
    CheckDraw(Draw().ChangeImageWindowTo(w), "ChangeImageWindowTo");
}

void PenUp() {
    DrawVariant a(0), b(0);
    CheckDraw(Draw().Penup(a, b), "Penup");
}

void PlotScaled(Vec3 v, double k) {
    PenUp();
    PlotPointScaled(k, v);
}

void Row(double& T) {
    double code = 0;
    std::string label = "DEL.Planetefoyer";
    Results(OrbitElements, T, code, label);
}

// The Stop button asked the run to end (2 after the arc, 3 at once: this run has no arcs), or the
// program is ending.
bool StopAsked() {
    // This is checked both before and after DoEvents in the loop, so a Stop clicked during event
    // processing ends the run before another step.
    return Arretrunge == StopCode::StopAfterArc || Arretrunge == StopCode::StopNow || forms::EndRequested();
}

// The settings every loop starts with: thrust on, Sun-distance law ticked, the run's tolerances and
// the first step.
void StartSettings(double& dt, double& counter) {
    RungeKuttaOrder = 5;
    ApplyThrustOffSwitch();
    ThrustArcOn = 1;
    Panel().SelectThrustOn(true);
    Panel().SetSunDistanceThrust(true);
    Panel().ShowLogButton();
    // A tolerance of 0 becomes 0.05 m. A NaN tolerance fails the >= test and is raised to the
    // floor, like any value below it.
    if (DCO.EpsilonRadius == 0) {
        DCO.EpsilonRadius = 0.05;
        UserWarning("_epsilon= 0.05 m");
    } else if (!(DCO.EpsilonRadius >= MercuryToleranceFloor)) {
        // The step routine never reports an error below 0.001 m: a smaller tolerance would reject
        // every step for ever.
        DCO.EpsilonRadius = MercuryToleranceFloor;
        UserWarning("_epsilon= 0.001 m");
    }
    // The velocity tolerance follows the radius tolerance: 0.05 m gives 0.0005.
    DCO.EpsilonVelocity = DCO.EpsilonRadius / 100;
    dt = kStartStep;
    counter = 0;
}

void TakeStep(double h, double CentralGM, double& counter) {
    const long n = Components();
    // RungeMercury works on a copy and writes into YcartNext, so Ycart keeps the accepted state
    // until the loop copies the step in.
    for (long i = 1; i <= n; ++i) MercuryStepState[i] = Ycart[i];
    RungeMercury(h, CentralGM, MercuryStepState, counter, YcartNext, fRungeMercury);
}

// Drawing and result rows after an accepted step.
void DrawPass(State8& P, double& T, double CentralGM, bool detailed, double counter, double& focusDistance,
              double& focusSpeed) {
    const long n = Components();
    // Elapsed seconds turned into the planet theory's day count. For example, T = 172800 s is the
    // start day count plus 2.
    const double day = T / 86400 + StartDayCount;
    Vec3 p{}, v{};
    StatePos(Ycart, p);
    StateVel(Ycart, v);

    ReportedStep(ReportLoopFailAt(T), [&] {
        Vec3 f{}, fv{}, r{};
        HelioEcliptique(DEL.Planetefoyer.Text(), day, f, fv, 1);
        VecAddScaled(f, -1, p, r);
        // The craft's distance from the focus planet, taken from the heliocentric positions of
        // both.
        focusDistance = NormSeule(r);
        // The focus-relative path is drawn in window 1 only within twice the focus's sphere of
        // influence.
        if (2 * FocusSlot.InfluenceRadius > focusDistance) {
            SelectWindow(1);
            PlotScaled(r, 1);
            Vec3 w{};
            VecAddScaled(fv, -1, v, w);
            focusSpeed = NormSeule(w);
            if (detailed) {
                State8 s{};
                StateFromPosVel(r, w, s);
                // Mass and time are carried into the focus-relative state so the polar form keeps
                // them.
                s[7] = Ycart[n - 1];
                s[8] = Ycart[n];
                xPolarise(s, P);
                double length = 3 * FocusSlot.Radius;
                PlotTriedreOrbite(length);
                State8 tilted{};
                // Undoes the frame tilt applied in MercuryRun, so the row gives elements in the
                // focus's own frame.
                RotationAutourAxeX(s, -FrameTiltDeg, tilted);
                CalculOrbitCart(tilted, FocusSlot.GM, FocusSlot.Radius);
                Row(T);
                xPolarise(s, P);
                length = 5 * FocusSlot.Radius;
                PlotTriedreOrbite(length);
            }
        }
    });
    ReportedStep(ReportLoopFailAt(T), [&] {
        double red = 255, green = 0, blue = 0;
        SelectImageColour(CurrentImageNo, red, green, blue);
    });
    ReportedStep(ReportLoopFailAt(T), [&] {
        double period = OrbitElements.Period;
        // A period of 0 falls back to 2419200 s (28 days). The colour index is the count of
        // periods elapsed, modulo 10: day 84 with a 28-day period gives index 3.
        if (period == 0) period = 2419200;
        double colour = static_cast<double>(rt::CLng(day / (period / 86400)) % 10);
        ColorIndexRGB(colour, ThrustPenColour[1], ThrustPenColour[2], ThrustPenColour[3]);
    });
    ReportedStep(ReportLoopFailAt(T), [&] {
        SelectWindow(0);
        PlotScaled(p, kAU);
    });
    if (detailed) {
        ReportedStep(ReportLoopFailAt(T), [&] {
            State8 y{};
            for (long i = 1; i <= 8; ++i) y[i] = Ycart[i];
            CalculOrbitCart(y, CentralGM, 0.0);
            Row(T);
            xPolarise(y, P);
            // The heliocentric triad is drawn only for orbits inclined more than 1 degree, while
            // the craft is outside the focus's sphere of influence.
            if (DegPos(OrbitElements.Incl) > 1 && focusDistance > FocusSlot.InfluenceRadius) {
                CurrentImageNo = 0;
                double length = DEL.VisuRadii[1] - DEL.VisuRadii[2];
                PlotTriedreOrbite(length);
            }
            Panel().ShowDashboardLine(5, rt::Str(counter) + "i°=" + FormatK1(DegPos(P[5])) + "  Vabs=" + FormatK1(NormSeule(v)));
        });
    }

    // The two perturbing bodies: second body first, then the first one.
    for (int body : {2, 1}) {
        ReportedStep(ReportLoopFailAt(T), [&] {
            const PlanetSlot& slot = body == 2 ? PerturbSlot2 : PerturbSlot1;
            const std::string name = DPU.PerturbBodies[body].Text();
            if (TrimUcase(name).empty()) return;  // the case names no such body
            Vec3 b{}, bv{}, rb{};
            HelioEcliptique(name, day, b, bv, 1);
            // CheckedDiv stands between this and a slot whose period was never filled.
            double colour = static_cast<double>(rt::CLng(rt::CheckedDiv(day, slot.PeriodDay)) % 10);
            ColorIndexRGB(colour, ThrustPenColour[1], ThrustPenColour[2], ThrustPenColour[3]);
            SelectWindow(0);
            PlotScaled(b, kAU);
            VecAddScaled(b, -1, p, rb);
            // Relative drawing is done within 1000 influence radii of body 2, or within 500 of
            // body 1.
            const double reach = (body == 2 ? 1000 : 500) * slot.InfluenceRadius;
            // The test is written as a negation so that a NaN distance also skips the close-up
            // drawing.
            if (!(reach > NormSeule(rb))) return;
            if (body == 2) {
                double red = 155, green = 0, blue = 200;
                SelectImageColour(CurrentImageNo, red, green, blue);
            } else {
                ThrustPenColour = Vec3{{155, 100, 0}};
            }
            SelectWindow(3);
            PlotScaled(rb, kAU);
            if (!detailed) return;
            Vec3 wb{};
            VecAddScaled(bv, -1, v, wb);
            State8 s{};
            StateFromPosVel(rb, wb, s);
            std::string label = TrimUcase(name);
            // Body 1's label is written before its orbit triad, and body 2's after.
            if (body == 1) DrawText3d(label);
            CalculOrbitCart(s, slot.GM, slot.Radius);
            Row(T);
            xPolarise(s, P);
            double length = 3 * slot.Radius;
            PlotTriedreOrbite(length);
            if (body == 2) DrawText3d(label);
        });
    }
}

}  // namespace

// Returns an empty string when the run can start. Every component is checked, mass and time
// included, and the central GM must be finite and positive.
std::string MercuryStartProblem(double CentralGM) {
    const long n = Components();
    for (long i = 1; i <= n; ++i)
        if (!std::isfinite(Ycart[i]))
            return "The N-body run cannot start: its start state is not a number (check the orbit of the case).";
    if (!(std::isfinite(CentralGM) && CentralGM > 0))
        return "The N-body run cannot start: the focus has no gravitational constant (check the focus of the case).";
    return "";
}

void MercuryPropagate(State8& P, double& T, double& CentralGM) {
    // Tells MercuryContinue that a loop is already on the stack, so a Continue resumes this loop
    // instead of starting another.
    MercuryLoopActive = 1;
    MercuryRestartAsked = 0;
    double dt = kStartStep, counter = 0;
    double focusDistance = 0, focusSpeed = 0;
    ReportedStep(ReportLoopFailAt(T), [&] { StartSettings(dt, counter); });
    // What every step needs, checked once: without it each step would fail alike, each with its
    // own alert, and the run would never advance.
    if (const std::string problem = MercuryStartProblem(CentralGM); !problem.empty()) {
        UserWarning(problem);
        MercuryLoopActive = 0;
        return;
    }

    while (!StopAsked()) {
        const long n = Components();
        // Lets button events such as Stop, Pause and thrust on/off run between steps.
        forms::DoEvents();
        if (StopAsked()) break;
        ThrustArcOn = Panel().ThrustOnSelected() ? 1 : 0;
        counter += 1;
        ReportedStep(ReportLoopFailAt(T), [&] {
            // A zero step falls back to the last step used.
            if (dt == 0) {
                UserWarning("pas de temps Nul");
                dt = DTRUNGE;
            }
        });
        DTRUNGE = dt;
        std::string trace;
        ReportedStep(ReportLoopFailAt(T), [&] {
            const double tol = DCO.EpsilonRadius;
            // Each retry steps again from Ycart with a smaller dt, until MercuryStepRejected
            // accepts the error against the tolerance.
            TakeStep(DTRUNGE, CentralGM, counter);
            trace = Panel().StepTrace() + NewLineStr;
            for (;;) {
                trace += "Temps " + FormatK1(Ycart[n]);
                // Above 20000 characters, the first 4999 are dropped, so the trace keeps roughly
                // its latest 15000.
                if (trace.size() > 20000) trace = trace.substr(4999);
                if (!MercuryStepRejected(tol, RkErrorMax)) break;
                const MercuryRetry retry = MercuryShrinkStep(DTRUNGE, tol, RkErrorMax);
                dt = retry.dt;
                if (retry.clamped) UserWarning("_Timestep_very_reduced");
                TakeStep(dt, CentralGM, counter);
                trace += "MoinspasOld ";
                DTRUNGE = dt;
            }
            // The next step is sized from the accepted step's error.
            dt = MercuryNextStep(DTRUNGE, tol, RkErrorMax);
            trace += "PLUSpasOld ";
        });
        double advance = 0;
        ReportedStep(ReportLoopFailAt(T), [&] {
            // The time gained by the accepted step, read from the time slot before Ycart is
            // overwritten.
            advance = YcartNext[n] - Ycart[n];
            for (long i = 1; i <= n; ++i) Ycart[i] = YcartNext[i];
            T = Ycart[n];
            DCO.MASSE_kg = Ycart[n - 1];
        });
        // Also stops when T is not finite, because a NaN T would give a NaN advance on every
        // following step.
        if (!(advance != 0 && std::isfinite(T))) {
            // A step that cannot advance would be taken again for ever: the run ends here.
            UserWarning("The N-body run stops: its step no longer advances the time (T = " + FormatK1(T) + " s).");
            break;
        }
        ReportedStep(ReportLoopFailAt(T), [&] {
            trace += FormatK1(DTRUNGE) + "pas" + FormatK1(dt) + "err,dR,dV" + FormatD6(RkErrorMax) +
                     FormatD6(RkErrorPosition) + FormatD6(RkErrorVelocity) + FormatK1(advance);
            Panel().ShowStepTrace(trace);
        });
        DrawPass(P, T, CentralGM, counter <= 0, counter, focusDistance, focusSpeed);
        ReportedStep(ReportLoopFailAt(T), [&] {
            Vec3 p{}, v{};
            StatePos(Ycart, p);
            StateVel(Ycart, v);
            Panel().ShowDashboardLine(1, rt::Str(counter) + "  dt=" + FormatK1(DTRUNGE) + " T=" + FormatK1(T));
            Panel().ShowDashboardLine(4, "Ra=" + FormatK1(NormSeule(p)) + " Va=" + FormatK1(NormSeule(v)));
            Panel().ShowDashboardLine(3, "Rd=" + FormatK1(focusDistance) + " Vd=" + FormatK1(focusSpeed));
            Panel().ShowDashboardLine(2, "Masse=" + FormatK1(DCO.MASSE_kg));
            Panel().ShowDashboardLine(5, "i°=" + FormatK1(DegPos(P[5])));
        });

        // Pause: any code pauses here; Continue (1) ends the wait, Stop ends the run.
        if (Arretrunge != StopCode::Run && !StopAsked()) {
            if (MercuryRestartAsked != 1) {
                PauseButtonWait waiting;
                Arretrunge = StopCode::Run;
                while (Arretrunge != StopCode::Pause && !StopAsked()) {
                    float seconds = 0.1f, sleepMs = 10;
                    // Polls in 0.1 s waits, so Stop and Continue are seen within a fraction of a
                    // second.
                    WaitSeconds(seconds, sleepMs);
                }
            }
            if (StopAsked()) break;
            Arretrunge = StopCode::Run;
        }
        // After a Continue, the tolerances, the 50 s first step and the counter are set afresh.
        // Ycart and T carry on from where the pause left them.
        if (MercuryRestartAsked == 1) {
            // Continued after a pause: the same loop goes on with a new start.
            MercuryRestartAsked = 0;
            ReportedStep(ReportLoopFailAt(T), [&] { StartSettings(dt, counter); });
        }
    }
    // Cleared so that a later Continue starts a new loop instead of signalling one that has ended.
    MercuryLoopActive = 0;
    UserWarning("_ FIN DES CALCULS ET DES TRACES");
}

void MercuryContinue(double& CentralGM) {
    // The run files go on where they end.
    rt::Close(PointFileNumberRun);
    // The point file is reopened in random mode with 208-byte records. The seek goes one record
    // past the end: a 2080-byte file holds 10 records, so writing resumes at record 11.
    rt::Open(PointFilePath, rt::OpenMode::Random, PointFileNumberRun, 208, rt::Access::ReadWrite);
    rt::Seek(PointFileNumberRun, rt::LOF(PointFileNumberRun) / 208 + 1);
    // A table the disk cut at its close is said once and goes on all the same.
    ReopenResultFile("MercuryContinue", ResultTableFileNumberRun, ResTmpPath, 256);
    ReopenResultFile("MercuryContinue", ReportFileNumberRun, ResultsDocPath, 256);
    Panel().SelectThrustOn(ThrustArcOn != 0);
    double red = 100, green = 0, blue = 100;
    SelectImageColour(CurrentImageNo, red, green, blue);
    // With a loop still active, this only signals it and returns. Otherwise, a new propagation
    // starts from Polar and TTEMPS.
    if (MercuryLoopActive == 1) {
        // The paused loop takes the run up again from its state: no loop is started inside this
        // button's event, so pausing and continuing never pile loops on the stack.
        MercuryRestartAsked = 1;
        Arretrunge = StopCode::Pause;
        return;
    }
    MercuryPropagate(Polar, TTEMPS, CentralGM);
}

namespace {

// The sphere of influence and orbit of a named body into its slot; the slot keeps its contents
// when the name is empty.
void FillSlot(PlanetSlot& slot, const std::string& name) {
    // An empty name leaves the slot as it was. In MercuryRun, the slot's perturbing-body state is
    // then not filled either.
    if (TrimUcase(name).empty()) return;
    std::string parent;
    double number = 0;
    TypeSelectionPlanete(name, slot.GM, slot.Radius, parent, slot.PeriodDay, number);
    double parentRadius = 0, parentPeriod = 0, parentNumber = 0;
    std::string grandParent;
    TypeSelectionPlanete(parent, slot.ParentGM, parentRadius, grandParent, parentPeriod, parentNumber);
    // Semi-major axis from the body's period and its parent's GM, by Kepler's third law.
    slot.SemiAxis = std::pow(std::pow(slot.PeriodDay * 86400 / (2 * Pi), 2) * slot.ParentGM, 1.0 / 3.0);
    // Sphere of influence, a (GM / (√2 GM_parent))^(2/5). For Earth about the Sun, a = 1.496e11 m
    // gives about 8.05e8 m.
    slot.InfluenceRadius = slot.SemiAxis * std::pow(slot.GM / (std::sqrt(2.0) * slot.ParentGM), 2.0 / 5.0);
    slot.Name = name;
}

void BodyState(const std::string& name, State8& state) {
    Vec3 r{}, v{};
    HelioEcliptique(name, StartDayCount, r, v, 1);
    StateFromPosVel(r, v, state);
}

// One drawing window: its number, placement keyword, extent, sphere radius and reference, label,
// and the state and length of the triad drawn in it.
struct WindowPlan {
    double number;
    const char* keyword;
    double extent;
    double sphereRadius, sphereReference;
    std::string label;
    State8 triadState;
    double triadLength;
};

// Each statement is logged under its own number, 100 to 113, so a failed step can be located in
// the log. Window 0 alone gets InitFirstBriFeatures and keeps the earlier font.
void SetUpWindow(WindowPlan& w) {
    double size4 = 4, size6 = 6;
    std::string times = "TimesFonte", courier = "C";
    SelectWindow(w.number);
    if (w.number != 0) ReportedStep(LogDriverFailAt(100), [&] { SetPolice(size4, times); });
    ReportedStep(LogDriverFailAt(101), [&] {
        std::string keyword = w.keyword;
        CheckDraw(Draw().PositionImageWindow(keyword), "PositionImageWindow");
    });
    if (w.number == 0)
        ReportedStep(LogDriverFailAt(102), [&] {
            double lowest = DEL.VisuRadii[2] / kAU;
            CheckDraw(Draw().InitFirstBriFeatures(DEL.VisuRadii[3], DCO.AmplificationPointe, BonaxeCubique, lowest,
                                                  LargeurEch0Mm, HauteurEch0Mm, TailleEcranCoefficient),
                      "InitFirstBriFeatures");
        });
    ReportedStep(LogDriverFailAt(103), [&] {
        // An extent that is not finite fails this statement, so that window's InitLumavWindow is
        // skipped.
        rt::CheckFinite(w.extent);
        double zero1 = 0, zero2 = 0, zero3 = 0, zero4 = 0;
        std::string message;
        DrawVariant omitted;
        CheckDraw(Draw().InitLumavWindow(zero1, zero2, zero3, zero4, w.extent, message, omitted), "InitLumavWindow");
    });
    ReportedStep(LogDriverFailAt(104), [&] { PenUp(); });
    ReportedStep(LogDriverFailAt(105), [&] { SetLineAttribut(AxisLineType); });
    ReportedStep(LogDriverFailAt(106), [&] {
        double arcs = 10;
        DrawSphereTriedres(w.sphereRadius, SphereCentre, w.sphereReference, arcs);
    });
    ReportedStep(LogDriverFailAt(107), [&] {
        double solid = 0;
        SetLineAttribut(solid);
    });
    ReportedStep(LogDriverFailAt(108), [&] { SetPolice(size6, times); });
    ReportedStep(LogDriverFailAt(109), [&] {
        double x = 0, y = 0, dx = 10, dy = 10;
        DrawText3dr(x, y, dx, dy, w.label);
    });
    // A perturbing body the case does not name has no state to draw a triad of.
    if (!w.label.empty()) ReportedStep(LogDriverFailAt(110), [&] {
        xPolarise(w.triadState, Polar);
        rt::CheckFinite(w.triadLength);
        PlotTriedreOrbite(w.triadLength);
    });
    // Only windows 0 and 3 mask their hidden parts.
    if (w.number == 0 || w.number == 3)
        ReportedStep(LogDriverFailAt(111), [&] {
            double hidden = 0, reference = DEL.VisuRadii[0] / kAU;
            CheckDraw(Draw().PlotMask(hidden, reference), "PlotMask");
        });
    ReportedStep(LogDriverFailAt(112), [&] { SetPolice(size6, courier); });
    ReportedStep(LogDriverFailAt(113), [&] { PenUp(); });
}

void SetUpWindows(const State8& focusRelative) {
    double size4 = 4;
    std::string times = "TimesFonte";
    ReportedStep(LogDriverFailAt(90), [&] { SetPolice(size4, times); });
    // These globals are set first, because SetUpWindow reads them.
    LargeurEch0Mm = 110;
    HauteurEch0Mm = 110;
    TailleEcranCoefficient = 0.5;
    SphereCentre = Vec3{};
    AxisLineType = 1;
    const double span = DEL.VisuRadii[1] - DEL.VisuRadii[2];
    const double reference = DEL.VisuRadii[0];
    const double focusRadius = FocusSlot.Radius;
    // A window whose extent cannot be formed (span 0, focus radius 0) keeps an extent that is not a
    // number: its window set-up and triad are skipped as failed statements.
    auto ratio = [](double a, double b) { return b == 0 ? std::nan("") : a / b; };
    // k = span / focusRadius / 300, so window 1's extent, span / k, is 300 focus radii: a focus
    // radius of 6.371e6 m gives 1.911e9 m, whatever the span.
    const double k = ratio(span, focusRadius) / 300;
    State8 helio{};
    for (long i = 1; i <= 8; ++i) helio[i] = Ycart[i];
    // Windows 0 and 3 are in AU; windows 1 and 2 are in metres.
    WindowPlan plans[4] = {
        {0, "e", span / kAU, 0, reference / kAU, "SOLEIL", helio, span / kAU},
        {1, "e", ratio(span, k), focusRadius, reference, TrimUcase(DEL.Planetefoyer.Text()), focusRelative, ratio(span, k)},
        {2, "a", span, 0, reference, TrimUcase(DPU.PerturbBodies[1].Text()), PerturbAstreState, span},
        {3, "e", span / 5 / kAU, focusRadius / kAU, reference / kAU, TrimUcase(DPU.PerturbBodies[2].Text()),
         PerturbAstreState2, span / 5 / kAU},
    };
    for (WindowPlan& w : plans) SetUpWindow(w);
}

}  // namespace

void MercuryRun() {
    // A Stop of an earlier job would end this run at its first pass.
    StartRunControl();
    ReportedStep(LogDriverFailAt(1), [] {
        LogWarning(DDA.BuiltWith.Text() + NewLineStr + "  **  DEBUT DES CALCULS  ** ");
        Panel().ShowDashboardLine(1, "  Avant tout " + Panel().CaseTitle());
    });
    ReportedStep(LogDriverFailAt(2), [] {
        try {
            // A missing file makes Kill fail, and this is not treated as a failure of the
            // statement.
            rt::Kill(ResTmpPath);
        } catch (const std::exception&) {
        }
    });
    ReportedStep(LogDriverFailAt(3), [] { OpenRunFiles(); });
    // Every run starts afresh: its result tables, the force model's memory of the bodies and the
    // craft's clock (a second run of the program would otherwise start at the first one's end).
    ReportedStep(LogDriverFailAt(4), [] {
        StartRunOutput();
        // One craft: six position and velocity components, with mass in slot 7 and time in slot 8.
        StateSize = 8;
        StartMercuryModel();
    });
    ReportedStep(LogDriverFailAt(5), [] { InitThrustVector("init"); });

    std::string parent;
    double period = 0, number = 0;
    double sunRadius = 0;
    ReportedStep(LogDriverFailAt(7), [&] {
        TypeSelectionPlanete("SOLEIL", SunGM, sunRadius, parent, period, number);
        TypeSelectionPlanete(DEL.Planetefoyer.Text(), FocusGM, DEL.FocusRadius, parent, period, number);
    });
    // Every step below places the focus with the planet theory: a focus it does not know would fail
    // each of them, each with its own alerts. Said once, and nothing runs.
    if (!TheoryHasBody(DEL.Planetefoyer.Text())) {
        UserWarning("The N-body run cannot start: its focus \"" + TrimUcase(DEL.Planetefoyer.Text()) +
                    "\" is not a body of the planet theory (check the focus of the case).");
        return;
    }

    State8 P{}, C{}, copy{}, P2{};
    ReportedStep(LogDriverFailAt(8), [&] {
        P[5] = DegToRad(DEL.Inclination);
        P[6] = DegToRad(DEL.Raan);
        double apo = DEL.AltApo, per = DEL.AltPer, w = DEL.ArgPer, th = DEL.StartAngle, T = 0, turns = 0, e = 0;
        // OrbAlts completes the polar state from the case's altitudes, argument of periapsis and
        // start angle.
        OrbAlts(apo, per, w, th, FocusGM, DEL.FocusRadius, P, T, turns, e);
        // Polar to Cartesian and back to polar. The round trip is checked below.
        xCartesian(P, C);
        StateCopy(C, copy);
        xPolarise(C, P2);
    });
    ReportedStep(LogDriverFailAt(9), [&] {
        for (long i = 1; i <= 8; ++i) {
            const double d = P[i] - P2[i];
            if (!(std::fabs(d) > 5e-8)) continue;
            // For slots 3 and 6, only the sum of the two differences is tested. A shift between
            // them that leaves the sum unchanged raises nothing.
            if (i == 3 || i == 6) {
                if (std::fabs(P[3] - P2[3] + P[6] - P2[6]) > 5e-8)
                    UserWarning("MercuryAvantTout Polt(i) - PolMem(i) " + GeneralNumber(d));
            } else {
                UserWarning("MercuryAvantTout Polt(i) - PolMem(i) " + GeneralNumber(d));
            }
        }
        for (long i = 1; i <= 8; ++i) {
            const double d = C[i] - copy[i];
            // A Cartesian difference is alerted only when it exceeds 5e-5 both absolutely and
            // relative to the copy.
            if (std::fabs(d) > 5e-5 && std::fabs(d / copy[i]) > 1e-7)
                UserWarning("MercuryAvantTout Ycartt(i) - YcartMem(i) " + GeneralNumber(d));
        }
    });
    State8 tilted{};
    ReportedStep(LogDriverFailAt(10), [&] {
        // An Earth focus turns the state by -23.45 degrees about x; any other focus gets no turn.
        FrameTiltDeg = PlanetNumber("EARTH") == PlanetNumber(DEL.Planetefoyer.Text()) ? -23.45 : 0;
        RotationAutourAxeX(C, FrameTiltDeg, tilted);
    });
    ReportedStep(LogDriverFailAt(11), [&] {
        Vec3 f{}, fv{};
        HelioEcliptique(DEL.Planetefoyer.Text(), StartDayCount, f, fv, 1);
        State8 F{};
        StateFromPosVel(f, fv, F);
        // The focus-relative position and velocity are added to the focus's heliocentric state at
        // the start day. Slots 7 and 8 of Ycart are not written here.
        for (long i = 1; i <= 6; ++i) Ycart[i] = tilted[i] + F[i];
        forms::DoEvents();
    });
    ReportedStep(LogDriverFailAt(12), [] { FillSlot(FocusSlot, DEL.Planetefoyer.Text()); });
    ReportedStep(LogDriverFailAt(13), [] {
        FillSlot(PerturbSlot1, DPU.PerturbBodies[1].Text());
        if (!TrimUcase(DPU.PerturbBodies[1].Text()).empty()) BodyState(DPU.PerturbBodies[1].Text(), PerturbAstreState);
    });
    ReportedStep(LogDriverFailAt(14), [] {
        FillSlot(PerturbSlot2, DPU.PerturbBodies[2].Text());
        if (!TrimUcase(DPU.PerturbBodies[2].Text()).empty()) BodyState(DPU.PerturbBodies[2].Text(), PerturbAstreState2);
    });
    ReportedStep(LogDriverFailAt(15), [] {
        DrawVariant off = DrawVariant::Ref(PrinterOffOption);
        CheckDraw(Draw().PrinterTurnOff(off), "PrinterTurnOff");
        // The printer-off choice is kept only when the panel's quick option is ticked.
        if (!Panel().PrinterOffQuick()) PrinterOffOption = 0;
    });
    // The windows are set up once per program, not once per run, while DrawingSetupMode stays 1.
    if (DrawingSetupMode == 0) {
        SetUpWindows(C);
        DrawingSetupMode = 1;
    }
    ReportedStep(LogDriverFailAt(16), [&] {
        TypeSelectionPlanete("SOLEIL", SunGM, sunRadius, parent, period, number);
        double red = 100, green = 0, blue = 100;
        SelectImageColour(CurrentImageNo, red, green, blue);
    });
    // The propagation is centred on the Sun, with SunGM read again just above.
    MercuryPropagate(Polar, TTEMPS, SunGM);
}
