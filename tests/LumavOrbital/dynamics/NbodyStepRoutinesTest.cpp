// The three step routines of the N-body runs, driven through their own entry points. The test hands
// them derivatives of its own: a body on a Kepler orbit about a fixed centre, in the N-body runs'
// interleaved layout (x, vx, y, vy, z, vz, mass, time).
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/runstate/RunState.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

constexpr double Mu = 1.32712440018e20;  // the Sun
constexpr double R0 = 1.495978707e11;
int g_calls = 0;
std::vector<double> g_stagesSeen;

void KeplerDerivative(double mu, const StateN& Y, StateN& dY) {
    ++g_calls;
    const double r = std::sqrt(Y[1] * Y[1] + Y[3] * Y[3] + Y[5] * Y[5]);
    const double k = -mu / (r * r * r);
    dY[1] = Y[2];
    dY[2] = k * Y[1];
    dY[3] = Y[4];
    dY[4] = k * Y[3];
    dY[5] = Y[6];
    dY[6] = k * Y[5];
    dY[7] = 0;
    dY[8] = 1;
}

void KeplerSystSol(const StateN& Y, StateN& dY) { KeplerDerivative(Mu, Y, dY); }
void KeplerMercury(double stage, double&, double GM, const StateN& Y, StateN& dY) {
    g_stagesSeen.push_back(stage);
    KeplerDerivative(GM, Y, dY);
}

StateN CircularStart() {
    StateN y{};
    y[1] = R0;
    y[4] = std::sqrt(Mu / R0);
    y[7] = 1000;
    return y;
}

// Distance from the exact circular position at time t.
double PositionError(const StateN& y, double t) {
    const double w = std::sqrt(Mu / (R0 * R0 * R0));
    return std::hypot(y[1] - R0 * std::cos(w * t), y[3] - R0 * std::sin(w * t), y[5]);
}

class NbodySteps : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        StateSize = 8;
        RungeKuttaOrder = 5;
        g_calls = 0;
        g_stagesSeen.clear();
        // Each routine shows its first-use box once; OK keeps it quiet afterwards.
        SystSolBoxAnswer = vbOK;
        MercuryBoxAnswer = vbOK;
        RungeBoxAnswer = vbOK;
    }
    void TearDown() override { ResetProgram(); }
};

TEST_F(NbodySteps, FixedStepRungeIsFourthOrder) {
    const double period = 2 * M_PI * std::sqrt(R0 * R0 * R0 / Mu);
    double errors[2];
    for (int pass = 0; pass < 2; ++pass) {
        const int steps = pass == 0 ? 40 : 80;
        const double h = period / 8 / steps;
        StateN y = CircularStart(), next;
        double Switch = 1;
        for (int i = 0; i < steps; ++i) {
            Runge(h, Mu, y, Switch, next, KeplerMercury);
            y = next;
        }
        errors[pass] = PositionError(y, period / 8);
        EXPECT_NEAR(y[8], period / 8, 1e-6);
        EXPECT_EQ(y[7], 1000);
    }
    EXPECT_NEAR(std::log2(errors[0] / errors[1]), 4.0, 0.2);
    // Four stages per call, numbered 1 to 4.
    EXPECT_EQ(g_stagesSeen.size(), 4u * 120);
    EXPECT_EQ(g_stagesSeen[0], 1);
    EXPECT_EQ(g_stagesSeen[3], 4);
}

TEST_F(NbodySteps, RungeMercuryTakesOneCashKarpStepAndLeavesItsErrorMeasures) {
    StateN y = CircularStart(), next;
    double Switch = 1;
    const double h = 86400;
    RungeMercury(h, Mu, y, Switch, next, KeplerMercury);
    EXPECT_EQ(g_calls, 6);  // six stages of the fifth-order pair
    EXPECT_LT(PositionError(next, h), 1.0);
    EXPECT_GT(RkErrorMax, 0);
    EXPECT_LT(RkErrorMax, 1.0);
    EXPECT_DOUBLE_EQ(next[8], h);
}

TEST_F(NbodySteps, RungeOrderSystSolControlsItsStepAgainstTheConfiguredAccuracy) {
    DCO.EpsilonRadius = 1.0;  // m per step
    StateN y = CircularStart(), next;
    // A first step far too long is rejected until its error is inside the accuracy.
    double h = 30 * 86400;
    RungeOrderSystSol(5, h, y, next, 1, KeplerSystSol);
    EXPECT_LT(RkErrorMax, DCO.EpsilonRadius);
    const double taken = next[8];
    EXPECT_LT(taken, 30 * 86400);
    EXPECT_LT(PositionError(next, taken), 10.0);
    // Then a year of steps stays on the orbit.
    const double year = 2 * M_PI * std::sqrt(R0 * R0 * R0 / Mu);
    y = next;
    int steps = 0;
    while (y[8] < year && steps < 100000) {
        if (y[8] + h > year) h = year - y[8];
        RungeOrderSystSol(5, h, y, next, 1, KeplerSystSol);
        y = next;
        ++steps;
    }
    EXPECT_NEAR(y[8], year, 1e-3);
    EXPECT_LT(PositionError(y, y[8]), 2000.0);  // accumulated over the steps of a whole turn
    EXPECT_GT(steps, 10);
}

TEST_F(NbodySteps, FirstUseBoxIsShownOnceUntilAnsweredOk) {
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    RungeBoxAnswer = 0;
    StateN y = CircularStart(), next;
    double Switch = 1;
    Runge(60, Mu, y, Switch, next, KeplerMercury);
    Runge(60, Mu, next, Switch, y, KeplerMercury);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "sub Runge   seems not active, anyway if reached this point it is active");
    EXPECT_EQ(dialogs.shown()[0].title, "Supposed not active");
}

}  // namespace
