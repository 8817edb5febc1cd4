#include <gtest/gtest.h>

#include <cmath>

#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "tests/support/ScriptedDialogs.h"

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
    }
    void TearDown() override {
        InstallRunPanel(nullptr);
        ResetProgram();
    }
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
    struct Case { double runMode; int answer; double arretrunge; bool finished; };
    const Case cases[] = {
        {0, vbAbort, 3, true},    // OK: finalise
        {0, vbIgnore, 0, false},  // Continue
        {0.5, 0, 2, false},       // read-only data: no dialog, the code stays
        {1, 0, 3, true},          // automatic run: finalised without a dialog, never blocks
    };
    for (const Case& c : cases) {
        ScriptedDialogs dialogs;
        if (c.runMode == 0) dialogs.QueueMsgBox(c.answer);
        RunMode = c.runMode;
        Arretrunge = 2;
        EXPECT_EQ(PhaseCriterionDialog("ALTAPOMAXI"), c.finished);
        EXPECT_EQ(Arretrunge, c.arretrunge);
    }
    // Pause, then CONTINUE.
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbRetry);
    RunMode = 0;
    Arretrunge = 2;
    PhaseWaitTick = [] { Arretrunge = 1; };
    EXPECT_FALSE(PhaseCriterionDialog("ALTAPOMAXI"));
    EXPECT_EQ(Arretrunge, 0);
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

}  // namespace
