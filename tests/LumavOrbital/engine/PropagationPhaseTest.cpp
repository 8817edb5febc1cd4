#include <gtest/gtest.h>

#include <cmath>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "shared/BodyStates.h"
#include "shared/NumberFormat.h"
#include "shared/PatternFormat.h"
#include "shared/TextRoutines.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/core/AlertRoutines.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/RecordingDraw.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include <memory>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

#include "LumavOrbital/dynamics/SiderealTime.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"

namespace {

constexpr double Mu = 3.986005e14, Re = 6378137.0;

class PropagationPhase : public ::testing::Test {
protected:
    RecordingPanel panel;
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        DEL.Planetefoyer = "EARTH";
        DEL.FocusMu = Mu;
        DEL.FocusRadius = Re;
        DCO.Isp = 3000;
        DCO.InitialMass = 1000;
        StateSize = 8;
        RunMode = 0;
        NoPlot3d = true;
        // Circular orbit of 7000 km inclined 30 degrees.
        const double r = 7000e3, v = std::sqrt(Mu / r);
        State8 y;
        y[1] = r;
        y[4] = v * std::cos(Pi / 6);
        y[6] = v * std::sin(Pi / 6);
        y[7] = 1000;
        SetHead8(Ycart, y);
        TTEMPS = 0;
        xPolarise(y, Polar);
        // Result rows of an interactive run go to tables of their own.
        std::filesystem::create_directories(rowsDir);
        ResTmpPath = (rowsDir / "Res_Tmp.xls").string();
        ResTmpApogeePath = (rowsDir / "Res_TmpApogee.xls").string();
        ResultsDocPath = (rowsDir / "Results.doc").string();
    }
    void TearDown() override {
        rt::CloseAll();
        InstallRunPanel(nullptr);
        ResetProgram();
        std::filesystem::remove_all(rowsDir);
    }
    // The force model found the perigee: the burn is due, along the velocity. Gives the speed.
    static double AimPerigeeBurnAlongVelocity(const State8& y) {
        const double v0 = std::sqrt(y[2] * y[2] + y[4] * y[4] + y[6] * y[6]);
        for (int i = 1; i <= 3; ++i) PerigeeDirection[i] = y[2 * i] / v0;
        PerigeeFlag = 1;
        return v0;
    }
    const std::filesystem::path rowsDir =
        std::filesystem::temp_directory_path() / ("lumav_phase_rows_" + std::to_string(::getpid()));
    double Radius() const { return std::sqrt(Ycart[1] * Ycart[1] + Ycart[3] * Ycart[3] + Ycart[5] * Ycart[5]); }
};

TEST(CalculAnglesTest, UnwrapsAcrossTheFullTurnBothWays) {
    struct Case { double prevDeg, nowDeg, stepDeg, revs; };
    const Case cases[] = {{350, 10, 20, 1}, {10, 350, -20, -1}, {10, 100, 90, 0}};
    for (const Case& c : cases) {
        State8 y, p;
        const double a = c.nowDeg * Pi / 180;
        const double ci = std::cos(0.5), si = std::sin(0.5);  // inclined: the node is defined
        y[1] = 7e6 * std::cos(a);
        y[3] = 7e6 * std::sin(a) * ci;
        y[5] = 7e6 * std::sin(a) * si;
        y[2] = -7500 * std::sin(a);
        y[4] = 7500 * std::cos(a) * ci;
        y[6] = 7500 * std::cos(a) * si;
        y[7] = 1;
        double revs = 0, step = 0, now = 0, integ = 0, global = 0, copy = 0;
        const double prev = c.prevDeg * Pi / 180;
        CalculAngles(y, p, prev, prev, revs, 0, step, now, integ, global, copy);
        EXPECT_NEAR(step * 180 / Pi, c.stepDeg, 1e-9) << c.prevDeg << "->" << c.nowDeg;
        EXPECT_EQ(revs, c.revs);
        EXPECT_NEAR(global, integ, 1e-12);
        EXPECT_EQ(copy, global);
    }
}

TEST(KeepMinimumTest, ResetRequestAndTies) {
    ResetPropagationPhase();
    Vec3 v, at;
    v[1] = 1;
    double minimum = -5, tmin = 0;
    KeepMinimum(v, 10, 1, at, minimum, tmin);  // first call takes the value whatever minimum held
    EXPECT_EQ(minimum, 10);
    v[1] = 2;
    KeepMinimum(v, 10, 2, at, minimum, tmin);  // a tie keeps the earlier minimum
    EXPECT_EQ(tmin, 1);
    EXPECT_EQ(at[1], 1);
    KeepMinimumReset = 2.0;
    KeepMinimum(v, 99, 3, at, minimum, tmin);
    EXPECT_EQ(minimum, 10);
    KeepMinimumReset = 1.0;
    KeepMinimum(v, 99, 4, at, minimum, tmin);
    EXPECT_EQ(minimum, 99);
    EXPECT_EQ(tmin, 4);
}

TEST_F(PropagationPhase, TimePhaseLandsOnItsEndForwardAndBackward) {
    for (double sign : {1.0, -1.0}) {
        SetUp();
        double T = TTEMPS, duration = 120 * sign, arc = 0, maxStep = 50 * sign, stepAngle = 0, acc = 0.1, all = 0;
        const double r0 = Radius();
        PlotRungeLumavx("temps", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        EXPECT_DOUBLE_EQ(T, 120 * sign);
        EXPECT_DOUBLE_EQ(Ycart[8], 120 * sign);
        EXPECT_NEAR(Radius(), r0, 1e-3);  // circular: the radius stays
        // The swept angle is n t of the circular orbit.
        EXPECT_NEAR(arc, std::sqrt(Mu / std::pow(7000e3, 3)) * 120 * sign * 180 / Pi, 1e-6);
        EXPECT_EQ(Arretrunge, 0);
        EXPECT_EQ(EndOfArcsFlag, 1);  // a time phase returns through the stop code 2
        TearDown();
    }
}

TEST_F(PropagationPhase, AnglePhaseReachesItsGoalWithinTheLoggedError) {
    double T = 0, duration = 0, arc = 90, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    const double n = std::sqrt(Mu / std::pow(7000e3, 3));
    EXPECT_NEAR(arc, 90, 1e-6);
    EXPECT_NEAR(arc - 90, LastPhaseError * 180 / Pi, 1e-9);
    EXPECT_NEAR(T, (Pi / 2) / n, 1e-3);  // a quarter of the period
    EXPECT_NEAR(Ycart[1], 0, 1.0);  // a quarter turn from the node
    EXPECT_EQ(Arretrunge, 0);
}

TEST_F(PropagationPhase, ZeroAngleReturnsAtOnce) {
    double T = 0, duration = 0, arc = 0, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
    Arretrunge = 1;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    EXPECT_EQ(T, 0);
    EXPECT_EQ(Arretrunge, 1);
}

TEST_F(PropagationPhase, StopPressedDuringAPauseIsKept) {
    int passes = 0;
    PhaseWaitTick = [&] { if (++passes == 2) Arretrunge = 2; };
    Arretrunge = 1;
    PhasePauseWait(0);
    EXPECT_EQ(Arretrunge, 2);
    PhaseWaitTick = [&] { Arretrunge = 1; };  // CONTINUE
    Arretrunge = 1;
    PhasePauseWait(0);
    EXPECT_EQ(Arretrunge, 0);
}

TEST_F(PropagationPhase, CriterionDialogAnswers) {
    // Answers of the dialog: 0 finalise, 1 pause, 2 continue.
    struct Case { double runMode; int answer; double arretrunge; bool finished; std::size_t asked; };
    const Case cases[] = {
        {0, 0, 3, true, 1},     // OK: finalise
        {0, 2, 0, false, 1},    // Continue
        {0.5, 0, 2, false, 0},  // read-only data: no dialog, the code stays
        {1, 0, 3, true, 0},     // automatic run: finalised without a dialog, never blocks
    };
    for (const Case& c : cases) {
        RecordingPanel p;
        InstallRunPanel(&p);
        p.criterionAnswers = {c.answer};
        RunMode = c.runMode;
        Arretrunge = 2;
        EXPECT_EQ(PhaseCriterionDialog("ALTAPOMAXI"), c.finished) << c.runMode << " " << c.answer;
        EXPECT_EQ(Arretrunge, c.arretrunge);
        ASSERT_EQ(p.criterionMessages.size(), c.asked);
        if (c.asked != 0) {
            EXPECT_EQ(p.criterionMessages[0], CriterionDialogText("ALTAPOMAXI"));
            EXPECT_EQ(p.criterionPauseCaption, "Pause");
            EXPECT_EQ(p.criterionContinueCaption, "Continue");
        }
    }
    // Automatic series finish without a dialog: the GEO-inclination trials of Run Advanced and the
    // porkchop propagations.
    for (int series = 0; series < 2; ++series) {
        RecordingPanel p;
        InstallRunPanel(&p);
        RunMode = 0;
        AdvancedModes(108) = series == 0 ? 20 : 0;
        PorkchopOnlyMode = series == 1 ? 1 : 0;
        Arretrunge = 2;
        EXPECT_TRUE(PhaseCriterionDialog("EXCMINI")) << series;
        EXPECT_EQ(Arretrunge, 3) << series;
        EXPECT_TRUE(p.criterionMessages.empty()) << series;
    }
    AdvancedModes(108) = 0;
    PorkchopOnlyMode = 0;
    // Pause, then CONTINUE.
    InstallRunPanel(&panel);
    panel.criterionAnswers = {1};
    RunMode = 0;
    Arretrunge = 2;
    PhaseWaitTick = [] { Arretrunge = 1; };
    EXPECT_FALSE(PhaseCriterionDialog("ALTAPOMAXI"));
    EXPECT_EQ(Arretrunge, 0);
    EXPECT_EQ(panel.pauseWaitingShown, 1);
}

// The dialog's log line dates the question, and the row of the state it is about is written before
// the user answers.
TEST_F(PropagationPhase, CriterionDialogLogsTheDateAndWritesTheRowFirst) {
    ScriptedDialogs dialogs;
    struct RowCountingPanel : RecordingPanel {
        double rowsAtQuestion = -1;
        int AskEndCriterion(const std::string& m, const std::string& a, const std::string& b) override {
            rowsAtQuestion = ResultRowCount;
            return RecordingPanel::AskEndCriterion(m, a, b);
        }
    } p;
    InstallRunPanel(&p);
    std::vector<std::string> log;
    SetAlertObserver([&](const std::string& t) { log.push_back(t); });
    FastRowCount = 0;
    const double rowsBefore = ResultRowCount;
    Arretrunge = 2;
    EXPECT_TRUE(PhaseCriterionDialog("ALTAPOMAXI"));
    SetAlertObserver(nullptr);
    EXPECT_EQ(p.rowsAtQuestion, rowsBefore + 1);
    ASSERT_FALSE(log.empty());
    const std::string dated = "_==>Local PC time " + rt::FormatDate(rt::Now(), "dddd d mmmm yyyy") + " ";
    EXPECT_EQ(log[0].rfind(dated, 0), 0u) << log[0];
}

// After the user's Stop the question says the run was stopped: no criterion was met.
TEST_F(PropagationPhase, StopPressedDuringAnArcIsNoMetCriterion) {
    DPU.CriterionName = "AltApoMaxi";
    DPU.AltApoLimit = 50000e3;  // far beyond this orbit: only the Stop can end the arc
    struct StoppingPanel : RecordingPanel {
        bool pressed = false;
        bool AllStepsResults() override {
            if (TTEMPS > 300 && !pressed) {
                pressed = true;
                FrmDessin().Command9.RaiseClick();
            }
            return RecordingPanel::AllStepsResults();
        }
    } p;
    InstallRunPanel(&p);
    p.criterionAnswers = {0};
    AlertLog alerts;  // the interactive run's point files are not set up here: their alerts are passed over
    double T = 0, duration = 0, arc = 90, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    ASSERT_EQ(p.criterionMessages.size(), 1u);
    EXPECT_EQ(p.criterionMessages[0], StopDialogText());
    EXPECT_EQ(p.criterionMessages[0].find("criteria"), std::string::npos);
    EXPECT_LT(T, 300 + 82);  // finished at the step of the Stop
    EXPECT_EQ(StopCommanded, 0);
    EXPECT_EQ(EndOfArcsFlag, 1);
}

// A step that takes the state out of the numbers (a component not finite, or a radius or a speed
// whose square is not) ends the phase at the last finite state, with one message, and the run with
// it: from there each step would fail in every statement, and the time either stands for ever as not
// a number or creeps by a unit of its last place, neither of which the stall count sees. A phase
// that would not end is caught by counting its steps rather than by hanging the test.
TEST_F(PropagationPhase, AStepOutOfTheNumbersEndsThePhaseAndTheRunOnce) {
    struct Runaway {};
    struct StepCountingPanel : RecordingPanel {
        long steps = 0;
        bool AllStepsResults() override {
            if (++steps > 20000) throw Runaway{};
            return RecordingPanel::AllStepsResults();
        }
    };
    struct Case {
        const char* name;
        const char* mode;
        int component;  // of the start state
        double value;
    };
    const Case cases[] = {
        {"angle phase, position beyond the squares", "angle", 1, 2e154},
        {"angle phase, speed not a number", "angle", 4, std::nan("")},
        {"time phase, position beyond the squares", "temps", 1, 2e154},
        {"time phase, speed not a number", "temps", 4, std::nan("")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StepCountingPanel counting;
        InstallRunPanel(&counting);
        AlertLog alerts;
        Ycart[c.component] = c.value;
        const State8 start = Head8(Ycart);
        double T = 0, duration = 3000, arc = 90, maxStep = 50, stepAngle = 5, acc = 0.1, all = 0;
        bool ended = true;
        try {
            PlotRungeLumavx(c.mode, Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        } catch (const Runaway&) {
            ended = false;
        }
        ASSERT_TRUE(ended) << "the phase went on past " << counting.steps << " steps";
        EXPECT_EQ(alerts.Count("PlotRungeLumavx: a step takes the time or the state out of the finite numbers; "
                               "the run ends at "),
                  1);
        EXPECT_EQ(T, 0);  // the step out of the numbers was not taken
        for (int i = 1; i <= 8; ++i)
            if (std::isfinite(start[i])) EXPECT_EQ(Ycart[i], start[i]) << i;
        EXPECT_EQ(EndOfArcsFlag, 1);
        InstallRunPanel(&panel);
        TearDown();
    }
}

// The largest step of a time phase bounds the step it leaves for the next pass too, and a largest
// step of 0 (an arc after an approach of no length) neither caps every step to nothing nor hides
// the end of the phase: the phase lands on its end within a bounded number of steps.
TEST_F(PropagationPhase, TimePhaseStepsStayWithinTheirLargestStep) {
    struct Case { double duration, maxStep; };
    for (const Case& c : {Case{3000, 50}, Case{-3000, -50}, Case{600, 0}, Case{0, 0}}) {
        SetUp();
        double T = 0, duration = c.duration, arc = 0, maxStep = c.maxStep, stepAngle = 0, acc = 0.1, all = 0;
        PlotRungeLumavx("temps", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        EXPECT_DOUBLE_EQ(T, c.duration) << c.maxStep;
        if (c.maxStep != 0) EXPECT_LE(std::fabs(DTRUNGE), std::fabs(c.maxStep)) << c.duration;
        EXPECT_LE(LastPhaseSteps, 200) << c.duration;
        TearDown();
    }
}

// A largest step under the step check's threshold has every step readjusted and bounded again; the
// log says so once a phase, not at every step, in either direction of time.
TEST_F(PropagationPhase, ReadjustedSmallStepIsLoggedOncePerPhase) {
    struct Case { double duration, maxStep; const char* line; };
    for (const Case& c : {Case{60, 2, "_found DTRUNGE < 10"}, Case{-60, -2, "_found DTRUNGE >- 10"}}) {
        SetUp();
        AlertLog alerts;
        for (int phase = 1; phase <= 2; ++phase) {
            double T = TTEMPS, duration = c.duration, arc = 0, maxStep = c.maxStep, stepAngle = 0, acc = 0.1, all = 0;
            PlotRungeLumavx("temps", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
            EXPECT_NEAR(T, phase * c.duration, 1e-9);
            EXPECT_GE(LastPhaseSteps, 30);
            EXPECT_EQ(alerts.Count(c.line), phase) << c.duration;
        }
        TearDown();
    }
}

TEST_F(PropagationPhase, TimeEndAppliesInTimeBoundedArcs) {
    DPU.CriterionName = "TIME_END";
    DPU.TimeEndDuration = 500;
    double T = 0, duration = 5000, arc = 0, maxStep = 50, stepAngle = 0, acc = 0.1, all = 0;
    PlotRungeLumavx("temps", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    EXPECT_GE(T, 500);
    EXPECT_LE(T, 560);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
    EXPECT_EQ(EndOfArcsFlag, 1);
}

TEST_F(PropagationPhase, CriterionNamedDuringAnAnglePhaseIsTestedFromTheNextStep) {
    // The panel is read at the start of each step: past 300 s the record gets its criterion.
    struct NamingPanel : RecordingPanel {
        bool AllStepsResults() override {
            if (TTEMPS > 300 && TrimUcase(DPU.CriterionName.Text()) != "DIVERS") DPU.CriterionName = "TIME_END";
            return RecordingPanel::AllStepsResults();
        }
    } naming;
    InstallRunPanel(&naming);
    DPU.TimeEndDuration = 500;
    double T = 0, duration = 0, arc = 90, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    // 5 degrees of a 7000 km orbit take 81 s: the first step at or past 500 s ends the phase, long
    // before the quarter turn (1458 s).
    EXPECT_GE(T, 500);
    EXPECT_LT(T, 500 + 82);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
}

TEST_F(PropagationPhase, AltPerMiniBackStepLandsOnTheThreshold) {
    // An elliptic orbit whose perigee is lowered by a retrograde thrust is hard to set up here; a
    // coast from apogee with the threshold above the current perigee meets the criterion at once
    // and the back step interpolates between the last two states.
    DPU.CriterionName = "AltPerMaxi";
    DPU.AltPerLimit = 500e3;  // the circular orbit sits at 621.863 km: met on the first step
    RunMode = 0.5;
    double T = 0, duration = 0, arc = 30, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
    EXPECT_EQ(EndOfArcsFlag, 1);
}

// A thrust along the velocity (sign +1) or against it, constant over one long step.
State8 ThrustedStep(const State8& from, double sign, double seconds) {
    RunMode = 0.5;  // no eccentricity trace file
    const double v = std::sqrt(from[2] * from[2] + from[4] * from[4] + from[6] * from[6]);
    ThrustNow = 50;
    StepIsp = 3000;
    for (int i = 1; i <= 3; ++i) ThrustForce[i] = sign * ThrustNow * from[2 * i] / v;
    State8 y = from, out;
    while (y[8] < from[8] + seconds - 1e-9) {
        double h = from[8] + seconds - y[8];
        RungeOrder(5, h, y, ThrustForce, ThrustNow, StepIsp, out, 0.01);
        y = out;
    }
    return y;
}

ElementsRecord Elements(const State8& y) {
    State8 p;
    xPolarise(y, p);
    ElementsRecord e;
    CalculOrbite(p, Mu, Re, e);
    return e;
}

TEST_F(PropagationPhase, ApsisCriteriaBackStepLandsOnTheirThresholds) {
    struct Case { const char* name; double sign; bool apogee; };
    const Case cases[] = {{"AltApoMaxi", 1, true}, {"AltPerMini", -1, false}};
    for (const Case& c : cases) {
        SetUp();
        const State8 y0 = Head8(Ycart);
        State8 y = ThrustedStep(y0, c.sign, 600);
        const ElementsRecord e0 = Elements(y0), e1 = Elements(y);
        const double v0 = c.apogee ? e0.AltApo : e0.AltPer, v1 = c.apogee ? e1.AltApo : e1.AltPer;
        ASSERT_GT(std::fabs(v1 - v0), 10e3) << c.name;  // the thrust moved the apsis by tens of km
        const double threshold = (v0 + v1) / 2;
        DPU.CriterionName = c.name;
        (c.apogee ? DPU.AltApoLimit : DPU.AltPerLimit) = threshold;
        ThrustArcCount = 1;
        YcartPrev = y0;
        YcartPrev2 = y0;
        PhaseEndCriteria(y, 0.01);
        const ElementsRecord e = Elements(y);
        const double v = c.apogee ? e.AltApo : e.AltPer;
        // One linear interpolation in time: the apsis of a nearly circular orbit does not move
        // linearly over a 600 s step (the apsis line turns), so it lands within 3 % of the change.
        EXPECT_NEAR(v, threshold, 0.03 * std::fabs(v1 - v0)) << c.name;
        EXPECT_GT(y[8], 250);
        EXPECT_LT(y[8], 350);
        EXPECT_EQ(Arretrunge, 2);
        EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
        EXPECT_DOUBLE_EQ(Ycart[8], y[8]);
        TearDown();
    }
}

TEST_F(PropagationPhase, ElementCriteriaWaitForTheirFirstArc) {
    const State8 y0 = Head8(Ycart);
    State8 y = ThrustedStep(y0, 1, 600);
    DPU.CriterionName = "AltApoMaxi";
    DPU.AltApoLimit = 100e3;  // met long ago
    DPU.PulsesBeforeCriteria = 5;
    YcartPrev = y0;
    for (double arc : {2.0, 4.0}) {
        ThrustArcCount = arc;
        PhaseEndCriteria(y, 0.01);
        EXPECT_EQ(Arretrunge, 0) << arc;
        EXPECT_EQ(DPU.CriterionName.Trimmed(), "AltApoMaxi");
    }
    ThrustArcCount = 5;
    PhaseEndCriteria(y, 0.01);
    EXPECT_EQ(Arretrunge, 2);
}

TEST_F(PropagationPhase, StagedCriteriaSwitchAndGoOn) {
    const State8 y0 = Head8(Ycart);
    State8 y = ThrustedStep(y0, 1, 600);
    YcartPrev = y0;
    ThrustArcCount = 1;
    // Semi-major axis past its limit: the run goes on under ExcMini at the minimum, thrusting along a
    // fixed inertial direction of set 2.
    DPU.CriterionName = "DemiAxeMaxi";
    DPU.AltApoLimit = 7000e3;
    DPU.EccLimit = 0.3;
    DCO.ThrusterFrames(2) = 3;
    PhaseEndCriteria(y, 0.01);
    EXPECT_EQ(Arretrunge, 0);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "ExcMini");
    EXPECT_EQ(DPU.EccLimit, 0);
    EXPECT_EQ(DPU.HalfArc, 180);
    EXPECT_EQ(DCO.ThrusterFrames(2), 1);
    EXPECT_EQ(DEL.PuissanceVariable, 5);  // the thrust model's circularisation phase
    const ElementsRecord e = Elements(y);
    const double alpha = std::fmod(e.Omega * 180 / Pi + e.W * 180 / Pi - 90 + 720, 360.0);
    EXPECT_NEAR(DCO.AlphaSet2, alpha, 1e-6);  // the in-plane direction 90 degrees before the perigee
    // Eccentricity low enough: the arcs move to the apogee and the apogee criterion takes over.
    DPU.CriterionName = "expuisaltapo";
    DPU.EccLimit = 0.5;
    DPU.ApsideNumber = 0;
    DPU.EccentricAnomalyFlag = 1;
    PhaseEndCriteria(y, 0.01);
    EXPECT_EQ(Arretrunge, 20);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "AltApoMaxi");
    EXPECT_EQ(DPU.ApsideNumber, 1);
    EXPECT_EQ(DPU.EccentricAnomalyFlag, 0);
}

TEST_F(PropagationPhase, PerigeeBurnFollowsTheRocketEquation) {
    const double g0 = 9.80665;
    struct Case { double propellant, isp, ejected, perigeeDV; };
    const Case cases[] = {{100, 300, 50, 0}, {0, 0, 0, 250}, {0, 320, 20, 250}};
    for (const Case& c : cases) {
        SetUp();
        DN(13).Values(3) = c.isp;
        DN(13).Values(4) = c.propellant;
        DN(13).Values(6) = c.ejected;
        DPU.PerigeeDV = c.perigeeDV;
        State8 y = Head8(Ycart), P = Polar;
        const double v0 = AimPerigeeBurnAlongVelocity(y);
        const State8 before = y;
        PerigeeBurn(y, P);
        const double M = 1000 - c.ejected;
        const double dv = c.propellant != 0 ? c.isp * g0 * std::log(M / (M - c.propellant)) : c.perigeeDV;
        const double massAfter = c.isp != 0 ? M * std::exp(-dv / (c.isp * g0)) : M;
        EXPECT_NEAR(std::sqrt(y[2] * y[2] + y[4] * y[4] + y[6] * y[6]) - v0, dv, 1e-9);
        EXPECT_NEAR(y[7], massAfter, 1e-9);
        if (c.propellant != 0) EXPECT_NEAR(y[7], M - c.propellant, 1e-9);  // all the propellant burnt
        EXPECT_EQ(P[7], y[7]);
        EXPECT_EQ(y[1], before[1]);
        EXPECT_EQ(y[8], before[8]);
        EXPECT_EQ(DCO.InitialMass, 1000 - c.ejected);
        EXPECT_EQ(PerigeeFlag, 0);
        EXPECT_EQ(PerigeeBurnDone, 1);
        TearDown();
    }
}

TEST_F(PropagationPhase, MassLimitCutsTheThrust) {
    std::string reason;
    EXPECT_FALSE(MassLimitReached(900, reason));  // no limit set
    DN(13).Flags(3) = 1;
    DN(13).Values(5) = 50;
    EXPECT_FALSE(MassLimitReached(960, reason));
    EXPECT_TRUE(reason.empty());
    EXPECT_TRUE(MassLimitReached(950, reason));
    EXPECT_NE(reason.find("CriteriaMassConsumption"), std::string::npos);
    EXPECT_NE(reason.find("50"), std::string::npos);
}

TEST_F(PropagationPhase, StepsKeepTheCurrentDate) {
    StartDayCount = 40000;
    double T = 0, duration = 0, arc = 30, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    // The toolkit's dates count from 1899-12-30, the day counts from 1900-12-31: 366 days apart.
    EXPECT_NEAR(CurrentDate, 40000 + 366 + T / 86400, 1e-9);
}

TEST_F(PropagationPhase, TimeEndRunsKeepTheirPointsWithinTheRedrawCapacity) {
    struct Case { const char* criterion; double duration, step, modulo; const char* message; };
    const Case cases[] = {
        {"TIME_END", 1e7, 20, 6, "_Plot now every 6 RK steps"},     // 500000 steps: Int(500000 / 98303 + 1)
        {"TIME_END", 1e10, 20, 100, "_Plot now every 100 RK steps"},  // beyond 100 times the capacity
        {"TIME_END", 1e6, 20, 1, ""},                                 // 50000 steps fit: no change, no message
        {"ALTAPOMAXI", 1e7, 20, 1, ""},
    };
    for (const Case& c : cases) {
        LastCadenceMessage.clear();
        DPU.TimeEndDuration = c.duration;
        DTRUNGE = c.step;
        EXPECT_EQ(PhaseOutputModulo(c.criterion, 1), c.modulo) << c.duration;
        EXPECT_EQ(LastCadenceMessage, c.message);
    }
}

TEST_F(PropagationPhase, LagrangeImpulseEndsThePhaseAtOnce) {
    const double n = std::sqrt(Mu / std::pow(7000e3, 3));
    // Later in a run the phase ends after the step whose point sees the flag; at time 0 already at the
    // run's first point, before any step.
    for (double t0 : {100.0, 0.0}) {
        SetUp();
        Ycart[8] = t0;
        TTEMPS = t0;
        DIVdataGLOB(0) = 1;
        double T = t0, duration = 0, arc = 90, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
        PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        if (t0 == 0) {
            EXPECT_EQ(T, 0);
        } else {
            EXPECT_GT(T, t0);
            EXPECT_LT(T, t0 + 6 * Pi / 180 / n);  // one step of about 5 degrees, not the quarter turn
        }
        EXPECT_EQ(arc, 90);  // no end sequence
        TearDown();
    }
}

TEST_F(PropagationPhase, HalfGoalSwitchIsUsedOnce) {
    for (double request : {1.0, 2.0}) {
        SetUp();
        DPU.PerigeeDV = request;
        RunMode = 0.5;  // the row goes nowhere: no result table in a test
        DrawingEngine = std::make_shared<RecordingDraw>();
        double T = 0, duration = 0, arc = 90, maxStep = 0, stepAngle = 5, acc = 0.01, all = 0;
        PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        EXPECT_EQ(DPU.PerigeeDV, request == 1 ? 0 : request);
        EXPECT_NEAR(arc, 90, 1e-6);
        TearDown();
    }
}

TEST_F(PropagationPhase, StatusLinesFollowTheFastMode) {
    struct Case { bool fast; double arc; bool arcLine, orbitLines; };
    // The fast-mode arc line follows the count as it moves, up and back.
    const Case cases[] = {{true, 3, false, false}, {true, 10, true, false}, {true, 11, false, false},
                          {true, 20, true, false}, {true, 10, true, false},  {false, 3, true, true}};
    for (const Case& c : cases) {
        for (std::string& line : panel.dashboard) line.clear();
        NoPlot3d = c.fast;
        ThrustArcCount = c.arc;
        OrbitElements.Incl = Pi / 6;
        DEL.AltApo = 621863;
        PhaseStatusTexts(0.1, 0.05, 0.2);
        EXPECT_EQ(panel.dashboard[1], c.arcLine ? "n°Arc:" + std::to_string(static_cast<int>(c.arc)) + " 0.1, 0.05, 0.2" : "");
        EXPECT_EQ(panel.dashboard[5].rfind("Inclin: 30.000", 0) == 0, c.orbitLines) << panel.dashboard[5];
        EXPECT_EQ(panel.dashboard[2].rfind("Alt Apo:621,863", 0) == 0, c.orbitLines) << panel.dashboard[2];
    }
}

TEST_F(PropagationPhase, TimeLogPhaseEndsAfterItsCycle) {
    // A cycle of 20 minutes: two thrust periods of 5 minutes, 10 minutes of coast between them.
    DPU.MinutesOfTime = 1;
    HalfArcAtStart = 10;
    DPU.NbDoubles = 2;
    DPU.CoefBeta = 5;
    ThrustNow = 0.5;
    RunMode = 0.5;  // rows go nowhere
    DrawingEngine = std::make_shared<RecordingDraw>();
    double T = 0, duration = 0, arc = 360, maxStep = 0, stepAngle = 2, acc = 0.01, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    EXPECT_GT(T, 1200);
    EXPECT_LT(T, 1200 + 40);  // the step past the cycle's end, then the goal set just ahead is met
    EXPECT_LT(arc, 90);
    EXPECT_EQ(ThrustArcOn, 0);  // the cycle ended in a coast
}

}  // namespace

TEST_F(PropagationPhase, ExcMiniWaitsForItsFitBeforeTrustingTheMinimum) {
    // A thrust that raises the eccentricity from a circular orbit: at every sample the eccentricity
    // is above the smallest seen, which the monitor reads as "minimum passed". Before the monitor
    // has a full fit of thrusting samples that reading is noise and must not end the phase; after
    // it the criterion fires and the state moves back between the last two steps.
    DPU.CriterionName = "ExcMini";
    DPU.EccLimit = 0;
    ThrustArcCount = 1;
    EccSampleCount = 0;
    PhaseThrustingSamples = 0;
    const State8 y0 = Head8(Ycart);
    State8 prev = y0, y;
    YcartPrev = YcartPrev2 = y0;
    int firedAt = 0;
    for (int k = 1; k <= 110 && firedAt == 0; ++k) {
        y = ThrustedStep(prev, 1, 10);
        const State8 reached = y;
        PhaseEndCriteria(y, 0.01);
        if (Arretrunge == 2) {
            firedAt = k;
            EXPECT_GT(y[8], prev[8] - 10.001);  // moved back between the two states before
            EXPECT_LE(y[8], reached[8]);
            break;
        }
        EXPECT_EQ(DPU.CriterionName.Trimmed(), "ExcMini") << k;
        YcartPrev2 = YcartPrev;
        YcartPrev = y;
        prev = y;
    }
    EXPECT_EQ(firedAt, static_cast<int>(ExcMiniSettleSamples) + 1);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
    // The elements of the minimum carry the run's fields of the moment, and the moved state is
    // coherent: no mass or time alarm.
    EXPECT_EQ(OrbitElements.ArcNo, ThrustArcCount);
    EXPECT_EQ(OrbitElements.Thrust, ThrustNow);
    EXPECT_EQ(OrbitElements.Mass, DCO.MASSE_kg);
    EXPECT_EQ(OrbitElements.Dt, DTRUNGE);
}

namespace {

// Drawing on, into a recorder.
std::shared_ptr<RecordingDraw> DrawingOn() {
    auto draw = std::make_shared<RecordingDraw>();
    DrawingEngine = draw;
    NoPlot3d = false;
    return draw;
}

}  // namespace

TEST_F(PropagationPhase, LiveDrawingSetsItsWindowUpOnceAndDrawsEachPoint) {
    auto draw = DrawingOn();
    RunMode = 0.5;
    DPU.J2Flag = 1;
    DirectRunFlag = 1;
    for (int phase = 0; phase < 2; ++phase) {
        const std::size_t before = draw->calls.size();
        double T = TTEMPS, duration = 0, arc = 30, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
        PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        // The phase's first point starts a new stroke.
        std::size_t firstPlot = before;
        while (firstPlot < draw->calls.size() && draw->calls[firstPlot].method != "Plot3d") ++firstPlot;
        ASSERT_LT(firstPlot, draw->calls.size()) << phase;
        EXPECT_EQ(draw->calls[firstPlot - 1].method, "Penup") << phase;
        std::size_t plots = 0;
        for (std::size_t k = before; k < draw->calls.size(); ++k) plots += draw->calls[k].method == "Plot3d";
        EXPECT_GE(plots, LastPhaseSteps) << phase;  // a point at each step and at the end
    }
    EXPECT_EQ(draw->Of("PositionWindowBri005").size(), 1u);
    EXPECT_EQ(WindowInitialised[1], 1);
    EXPECT_NE(panel.logSecond.find(NbspSpaces("_ Main Plot added for EARTH")), std::string::npos) << panel.logSecond;
    // The J2 notice is the timed notice of the control panel, with its suffix, and is logged once
    // for the run (a direct run keeps the box hidden, so nothing holds the test).
    EXPECT_FALSE(panel.noticeVisible);
    EXPECT_EQ(panel.notice.rfind("Warning: with J2 perturbations", 0), 0u);
    EXPECT_NE(panel.notice.find("This message will be cleared in     5 seconds"), std::string::npos) << panel.notice;
    const std::string logged = NbspSpaces("_Warning: with J2 perturbations");
    const std::size_t first = panel.logMain.find(logged);
    EXPECT_NE(first, std::string::npos) << panel.logMain;
    EXPECT_EQ(panel.logMain.find(logged, first + 1), std::string::npos) << panel.logMain;
    EXPECT_EQ(panel.epochDate.rfind("Date: ", 0), 0u);
}

TEST_F(PropagationPhase, PointsAreDrawnInTheAskedFrameWithTheAskedThrustArrow) {
    auto draw = DrawingOn();
    WindowInitialised[1] = 1;  // the window is set up
    // Position along X, velocity along Y: the orbit normal is Z.
    State8 y;
    y[1] = 7000e3;
    y[4] = 7500;
    y[7] = 1000;
    y[8] = 3600;
    SetHead8(Ycart, y);
    ThrustForce[1] = 1;
    ThrustForce[2] = 2;
    ThrustForce[3] = 3;
    ThrustForceNorm = std::sqrt(14.0);
    struct Case { int component; double x, y, z; };
    const Case cases[] = {{1, 1, 2, 3}, {2, 1, 2, 0}, {3, 0, 0, 3}};
    for (const Case& c : cases) {
        panel.thrustArrowComponent = c.component;
        DCO.AmplificationPointe = 0;
        draw->calls.clear();
        PhaseDrawPoint(3600, false);
        const auto arrows = draw->Of("Pointe3d");
        ASSERT_EQ(arrows.size(), 1u) << c.component;
        EXPECT_NEAR(arrows[0].numbers[3], c.x, 1e-12);
        EXPECT_NEAR(arrows[0].numbers[4], c.y, 1e-12);
        EXPECT_NEAR(arrows[0].numbers[5], c.z, 1e-12);
        EXPECT_NEAR(DCO.AmplificationPointe, 20 / std::sqrt(14.0), 1e-15);  // a zero scale takes 20 / thrust
    }
    // The rotating Earth frame turns the point about the pole by the sidereal angle of the time.
    panel.thrustArrowComponent = 0;
    panel.rotatingEarth = true;
    draw->calls.clear();
    PhaseDrawPoint(3600, false);
    const auto points = draw->Of("Plot3d");
    ASSERT_EQ(points.size(), 1u);
    const double turned = std::atan2(points[0].numbers[1], points[0].numbers[0]);
    EXPECT_NEAR(std::fabs(turned), 2 * Pi / 86164.0905 * 3600, 1e-9);
    EXPECT_NEAR(std::hypot(points[0].numbers[0], points[0].numbers[1]), 7000e3, 1e-6);
    EXPECT_TRUE(draw->Of("Pointe3d").empty());
}

// With drawing off and no point files nothing reads a point's ground track at once; a result row
// asked later still gets the longitude of the last point, as if it had been worked out there.
TEST_F(PropagationPhase, RowAfterUndrawnPointsGetsTheLastPointsGroundTrack) {
    for (bool pointFiles : {false, true}) {
        SetUp();
        RunMode = pointFiles ? 0 : 0.5;
        panel.writePointTables = pointFiles;
        GroundTrackLongitude = -1;
        double T = 0, duration = 0, arc = 100, maxStep = 0, stepAngle = 5, acc = 0.5, all = 0;
        PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        double longitude = 0, latitude = 0, sidereal = 0;
        SiderealLonLat(Head8(Ycart), longitude, latitude, sidereal);
        if (!pointFiles) EXPECT_EQ(GroundTrackLongitude, -1);  // nothing has asked for it yet
        RunMode = 0.5;  // the row is composed, not written
        ElementsRecord row = OrbitElements;
        double t = TTEMPS, code = 0;
        std::string label = "DEL.Planetefoyer";
        Results(row, t, code, label);
        EXPECT_EQ(GroundTrackLongitude, longitude) << pointFiles;
        EXPECT_EQ(OrbitElements.Lo, longitude) << pointFiles;
        TearDown();
    }
}

TEST_F(PropagationPhase, RowsByDayByTimeAndCloserNearABody) {
    // 7000 km circular: 5828 s a revolution. Rows by time are at least twice the interval apart.
    struct Case { bool everyDay; double nearBody; double revolutions; double low, high; };
    const Case cases[] = {
        {true, 0, 37, 2, 2},       // 2.5 days: one row a day
        {false, 0, 15, 60, 75},    // 1 day with rows 600 s apart at least twice: about 72
        {false, 1, 15, 400, 1100}, // near a body: a tenth of the interval, bounded by the steps
    };
    for (const Case& c : cases) {
        SetUp();
        DrawingOn();
        RunMode = 0.5;
        panel.everyDayResults = c.everyDay;
        panel.allSteps = !c.everyDay;
        panel.resultsModulo = "600";
        StepFactorRefined = c.nearBody;
        const double rows0 = ResultRowCount;
        double T = 0, duration = 0, arc = 360 * c.revolutions, maxStep = 0, stepAngle = 5, acc = 0.5,
               all = c.everyDay ? 0 : 1;
        PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        const double rows = ResultRowCount - rows0;
        EXPECT_GE(rows, c.low) << c.everyDay << c.nearBody;
        EXPECT_LE(rows, c.high) << c.everyDay << c.nearBody;
        TearDown();
    }
}

TEST_F(PropagationPhase, DepartureStateIsCapturedRelativeToTheEarthOnce) {
    RunMode = 0.5;
    StartDayCount = 40000;
    RVCaptureFlag = 1;
    double T = 0, duration = 0, arc = 20, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    EXPECT_EQ(RVCaptureFlag, 2);
    const double t = RVCaptureTable(1, 0);
    EXPECT_GT(t, 0);
    EXPECT_LT(t, T);  // after the first step, not the last
    Vec3 R, V;
    p_HelioEcliptique("EARTH", t / 86400 + StartDayCount, R, V, 1.0);
    // The capture is the geocentric state turned about X: its X components are the plain
    // differences, and the norms are kept.
    Vec3 r, v;
    for (long n = 1; n <= 3; ++n) {
        r[n] = RVCaptureTable(1, n);
        v[n] = RVCaptureTable(2, n);
    }
    // The vehicle is 7000 km from the focus: relative to the Earth it sits within that of the Earth's
    // own heliocentric distance, and its speed within 7.6 km/s of the Earth's.
    auto norm = [](const Vec3& a) { return std::sqrt(a[1] * a[1] + a[2] * a[2] + a[3] * a[3]); };
    EXPECT_NEAR(norm(r), norm(R), 7.01e6);
    EXPECT_NEAR(norm(v), norm(V), 7.6e3);
    EXPECT_GT(norm(r), 1.4e11);
}

// A drawn run whose date passes 31 12 9999, or that starts past it, goes on to its end: the date
// line keeps the last date it could write, and nothing about the date is said at each step.
TEST_F(PropagationPhase, DrawnRunPastTheCalendarsEndEndsWithoutADateAtEachStep) {
    const double lastDay = rt::DateSerial(9999, 12, 31);
    struct Case { const char* name; double startDate; bool datedAtFirst; };
    const Case cases[] = {
        {"an epoch on 31 12 9999, three days", lastDay, true},
        {"an epoch on 1 1 10000, three days", lastDay + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        {
            AlertLog alerts;
            auto draw = DrawingOn();
            RunMode = 0.5;
            panel.epochDate.clear();
            StartDayCount = c.startDate - 366;  // the day counts start 366 days after the toolkit's dates
            double T = 0, duration = 3 * 86400, arc = 0, maxStep = 600, stepAngle = 0, acc = 0.1, all = 0;
            PlotRungeLumavx("temps", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
            EXPECT_DOUBLE_EQ(T, 3 * 86400);
            EXPECT_EQ(Arretrunge, 0);
            EXPECT_GT(LastPhaseSteps, 100);
            int aboutTheDate = 0;
            for (const std::string& t : alerts.texts)
                aboutTheDate += t.find("Invalid procedure call") != std::string::npos ||
                                t.find("9999") != std::string::npos || t.find("10000") != std::string::npos;
            EXPECT_LE(aboutTheDate, 1);
            if (c.datedAtFirst) {
                EXPECT_EQ(panel.epochDate.rfind("Date: ", 0), 0u);
                EXPECT_NE(panel.epochDate.find("9999"), std::string::npos) << panel.epochDate;
                EXPECT_EQ(panel.epochDate.find("10000"), std::string::npos) << panel.epochDate;
            } else {
                EXPECT_EQ(panel.epochDate, "");
            }
        }
        TearDown();
    }
}

TEST_F(PropagationPhase, HeliocentricMarkerIsDrawnInWindowOneAfterEachStep) {
    auto draw = DrawingOn();
    RunMode = 0.5;
    panel.heliocentricMarker = true;
    double T = 0, duration = 0, arc = 20, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    std::size_t markers = 0;
    for (const auto& c : draw->calls)
        if (c.method == "Penup" && c.window == 1 && c.numbers[0] == 2) ++markers;
    EXPECT_EQ(markers, 2 * static_cast<std::size_t>(LastPhaseSteps));  // pen up before and after, each step
    EXPECT_EQ(CurrentImageNo, 0);
}

TEST_F(PropagationPhase, RunsPointFileStartsWithItsStartStateAtTimeZero) {
    namespace fs = std::filesystem;
    auto draw = DrawingOn();
    const fs::path dir = fs::temp_directory_path() / ("lumav_phase_points_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "LumavCarT.dat").string();
    rt::Open(path, rt::OpenMode::Random, PointFileNumber, PointRecordLength);
    StartRunOutput();
    const State8 start = Head8(Ycart);
    double lon0 = 0, lat0 = 0, sidereal0 = 0;
    SiderealLonLat(start, lon0, lat0, sidereal0);

    double duration = 0, arc = 30, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
    PlotRungeLumavx("angle", Polar, TTEMPS, duration, arc, maxStep, stepAngle, acc, all);
    const double endOfFirst = TTEMPS;
    ASSERT_GT(endOfFirst, 0);
    arc = 30;
    PlotRungeLumavx("angle", Polar, TTEMPS, duration, arc, maxStep, stepAngle, acc, all);
    rt::Close(PointFileNumber);
    const auto records = ReadPointFile(path);
    fs::remove_all(dir);

    ASSERT_GE(records.size(), 3u);
    EXPECT_TRUE(IsPointHeader(records[0]));
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(records[1].D[i], start[i]) << i;  // time 0 included
    EXPECT_EQ(records[1].D[26], lon0);  // with its ground-track longitude
    EXPECT_GT(records[2].D[8], 0);      // then the end of the first step
    // Times never go back and time 0 appears once: the second phase starts from a later time.
    int atZero = 0;
    for (std::size_t k = 1; k < records.size(); ++k) {
        atZero += records[k].D[8] == 0;
        if (k > 1) EXPECT_GE(records[k].D[8], records[k - 1].D[8]) << k;
    }
    EXPECT_EQ(atZero, 1);
    EXPECT_GT(records.back().D[8], endOfFirst);
}

namespace {

// Every dashboard line in the order written, and the Thrust OFF box ticked for a stretch of steps
// (the phase asks for it once per step).
class LinesPanel : public RecordingPanel {
public:
    std::vector<std::pair<int, std::string>> lines;
    int thrustOffAsked = 0, offFrom = 0, offTo = 0;
    void ShowDashboardLine(int line, const std::string& text) override {
        lines.emplace_back(line, text);
        RecordingPanel::ShowDashboardLine(line, text);
    }
    bool ThrustOff() override {
        ++thrustOffAsked;
        return thrustOffAsked >= offFrom && thrustOffAsked < offTo;
    }
    std::vector<std::string> Starting(int line, const std::string& start) const {
        std::vector<std::string> found;
        for (const auto& [n, text] : lines)
            if (n == line && text.rfind(start, 0) == 0) found.push_back(text);
        return found;
    }
};

}  // namespace

// At entry the arc line names the stop criterion (in the fast mode every tenth arc only); the
// step that finishes an angle arc shows its time, step and step angle, and no time phase does.
TEST_F(PropagationPhase, EntryArcLineAndFinishedArcLine) {
    LinesPanel lines;
    InstallRunPanel(&lines);
    auto draw = DrawingOn();
    RunMode = 0.5;
    struct Case { bool fast; double arcs; bool shown; };
    for (const Case& c : {Case{false, 3, true}, Case{true, 9, true}, Case{true, 3, false}}) {
        lines.lines.clear();
        DPU.CriterionName = "AltApoMaxi";
        DPU.AltApoLimit = 1e9;  // not reached
        NoPlot3d = c.fast;
        ThrustNow = 1e-9;  // a thrust arc begins: the count moves on
        ThrustArcCount = c.arcs;
        double T = TTEMPS, duration = 0, arc = 20, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
        PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        const std::string entry = "n°Arc:" + std::to_string(static_cast<int>(c.arcs) + 1) + "  Stop criteria: ALTAPOMAXI";
        ASSERT_EQ(lines.Starting(1, "n°Arc:").empty(), !c.shown) << c.fast;
        if (c.shown) {
            EXPECT_EQ(lines.Starting(1, "n°Arc:").front(), entry);
        }
        const auto finished = lines.Starting(5, "T+dt:");
        if (c.fast) {
            EXPECT_TRUE(finished.empty());
            continue;
        }
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_EQ(finished[0].rfind("T+dt:" + FormatPattern(T, "#0.0\\s") + " pas:", 0), 0u) << finished[0];
        EXPECT_EQ(finished[0].substr(finished[0].size() - 2), "°");
    }
    lines.lines.clear();
    NoPlot3d = false;
    double T = TTEMPS, duration = 600, arc = 0, maxStep = 50, stepAngle = 0, acc = 0.1, all = 0;
    PlotRungeLumavx("temps", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    EXPECT_TRUE(lines.Starting(5, "T+dt:").empty());
    InstallRunPanel(&panel);
}

// "Orbit axes" ticked: the phase ends with the orbit's triad and its line of apsides (red); unticked,
// neither is drawn.
TEST_F(PropagationPhase, OrbitAxesAreDrawnAtTheEndOfAPhaseWhenAsked) {
    auto draw = DrawingOn();
    WindowInitialised[1] = 1;  // the window is set up: its own triad is not drawn again
    RunMode = 0.5;
    for (bool axes : {false, true}) {
        panel.orbitAxes = axes;
        draw->calls.clear();
        double T = TTEMPS, duration = 0, arc = 20, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
        PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
        std::vector<std::string> labels;
        for (const auto& c : draw->Of("Text3d")) labels.push_back(c.texts[0]);
        int red = 0;
        for (const auto& c : draw->Of("RGBcol")) red += c.numbers == std::vector<double>{255, 0, 0};
        if (!axes) {
            EXPECT_TRUE(labels.empty());
            EXPECT_EQ(red, 0);
            continue;
        }
        EXPECT_EQ(labels, (std::vector<std::string>{" N ", " P", " H", " "}));
        EXPECT_EQ(red, 1);
        // The apsides: periapsis and apoapsis of the final orbit, on either side of the focus.
        const auto points = draw->Of("Plot3d");
        ASSERT_GE(points.size(), 2u);
        const auto& a = points[points.size() - 2].numbers;
        const auto& b = points.back().numbers;
        EXPECT_NEAR(std::hypot(a[0], a[1], a[2]), OrbitElements.AltPer + Re, 1);
        EXPECT_NEAR(std::hypot(b[0], b[1], b[2]), OrbitElements.AltApo + Re, 1);
        EXPECT_LT(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], 0);
    }
}

// The perigee burn is drawn as an arrow growing from a hundredth to a twentieth of the burn, at
// the vehicle, and labelled with its size; in the fast mode nothing is drawn.
TEST_F(PropagationPhase, PerigeeBurnIsDrawnAsAGrowingArrowWithItsSize) {
    for (bool fast : {false, true}) {
        SetUp();
        auto draw = DrawingOn();
        NoPlot3d = fast;
        DPU.PerigeeDV = 250;
        State8 y = Head8(Ycart), P = Polar;
        AimPerigeeBurnAlongVelocity(y);
        const State8 before = y;
        PerigeeBurn(y, P);
        const auto arrows = draw->Of("Pointe3d");
        const auto texts = draw->Of("Text3d");
        if (fast) {
            EXPECT_TRUE(arrows.empty());
            EXPECT_TRUE(texts.empty());
            TearDown();
            continue;
        }
        ASSERT_EQ(arrows.size(), 81u);
        for (std::size_t n = 0; n < arrows.size(); ++n) {
            const double k = 100.0 - static_cast<double>(n);
            const auto& a = arrows[n].numbers;
            EXPECT_EQ(a[0], before[1]);
            EXPECT_EQ(a[1], before[3]);
            EXPECT_EQ(a[2], before[5]);
            EXPECT_NEAR(std::hypot(a[3], a[4], a[5]), 250 / k, 1e-9) << k;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].texts[0], FormatD1(250));
        TearDown();
    }
}

// Thrust OFF ticked during a thrust arc draws the trajectory with the coast pen from the next step;
// unticked, the thrust pen comes back with the thrust.
TEST_F(PropagationPhase, ThrustOffDrawsWithTheCoastPen) {
    LinesPanel off;
    InstallRunPanel(&off);
    auto draw = DrawingOn();
    WindowInitialised[1] = 1;
    RunMode = 0.5;
    DCO.Pousseeunitaire = 1;
    DCO.ThrustersPerSet = 1;
    DCO.ThrustEfficiency = 1;
    DCO.ThrusterFrames[1] = 2;
    DCO.ThrusterFrames[2] = 3;
    DPU.PerturbSwitch = "avecperturb";
    DCO.OutOfPlaneInertialText = "0";
    InitThrustVector("init");
    ThrustOnFactor = 1;
    ThrustNow = 1;
    CoastPenColour = Vec3{{50, 180, 50}};
    ThrustPenColour = Vec3{{180, 0, 0}};
    off.offFrom = 3;
    off.offTo = 6;
    double T = TTEMPS, duration = 0, arc = 60, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    ASSERT_GT(off.thrustOffAsked, 8);
    // The pen of each step's point, in order.
    std::vector<std::string> pens;
    std::string pen = "none";
    for (const auto& c : draw->calls) {
        if (c.method == "RGBcol" && c.window == 0)
            pen = c.numbers == std::vector<double>{50, 180, 50} ? "coast" : c.numbers[0] == 180 ? "thrust" : "other";
        if (c.method == "Plot3d") pens.push_back(pen);
    }
    ASSERT_GT(pens.size(), 7u);
    // Point k is drawn after step k; steps 3 to 5 were flown with the thrust cut.
    EXPECT_EQ(pens[1], "thrust");
    EXPECT_EQ(pens[2], "thrust");
    EXPECT_EQ(pens[3], "coast");
    EXPECT_EQ(pens[5], "coast");
    EXPECT_EQ(pens[6], "thrust");
    EXPECT_NE(off.logSecond.find(NbspSpaces("_User select to disable the thrusters")), std::string::npos);
    InstallRunPanel(&panel);
}

// The run's picture spans the case's view radii: from the lowest expected radius at its centre out to
// the largest at its edge, so that an orbit between the two is drawn inside it. The orbit record keeps
// them as reference, largest, lowest radius and Z zoom; taking one for the other gave a negative extent
// and drew the orbit off the picture.
TEST_F(PropagationPhase, RunPictureSpansTheCasesViewRadii) {
    auto draw = DrawingOn();
    RunMode = 0.5;
    const double largest = 7700e3, lowest = Re;
    DEL.VisuRadii[0] = Re;
    DEL.VisuRadii[1] = largest;
    DEL.VisuRadii[2] = lowest;
    DEL.VisuRadii[3] = 1;
    double T = TTEMPS, duration = 0, arc = 360, maxStep = 0, stepAngle = 5, acc = 0.1, all = 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    const auto features = draw->Of("InitFirstBriFeatures");
    const auto windows = draw->Of("InitLumavWindow");
    ASSERT_EQ(features.size(), 1u);
    ASSERT_EQ(windows.size(), 1u);
    const double rayonMini = features[0].numbers[3], extent = windows[0].numbers[4];
    EXPECT_EQ(rayonMini, lowest);
    EXPECT_EQ(extent, largest - lowest);
    // The last point drawn is the orbit's, at the radius of the state reached.
    const auto points = draw->Of("Plot3d");
    ASSERT_FALSE(points.empty());
    const auto& p = points.back().numbers;
    const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    EXPECT_NEAR(r, Radius(), 1e-3);
    EXPECT_GT(r, rayonMini);
    EXPECT_LT(r, rayonMini + extent) << "the orbit is drawn outside the picture";
}
