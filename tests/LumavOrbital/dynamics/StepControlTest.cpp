// The step-size rules of the adaptive drivers, as tables of (step, tolerance, error) cases, and
// the retry behaviour of the drivers over derivatives whose error the test controls.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Error of a Cash-Karp attempt whose only non-zero derivative is component 1 at stage 6 with
// value c: |h (b6 - b4_6) c|.
constexpr double Stage6Weight = 512.0 / 1771 - 0.25;

struct Stage6Derivative {
    double c = 1;
    long calls = 0;
    void operator()(long stage, const StateN&, StateN& dY) {
        ++calls;
        for (long j = 1; j <= 8; ++j) dY[j] = 0;
        if (stage == 6) dY[1] = c;
    }
};

}  // namespace

TEST(RungeOrderControl, RulesOfTheFifthOrderStep) {
    struct Case {
        const char* what;
        double h, tol, err;
        RkVerdict verdict;
        double hnew;
    };
    const Case cases[] = {
        {"error equal to tol is rejected", 100, 1, 1, RkVerdict::Rejected, 90},
        {"rejection ratio 0.5", 100, 1, 2, RkVerdict::Rejected, 100 * 0.9 * std::pow(0.5, 0.334)},
        {"rejection shrinks at most tenfold", 100, 1, 1e9, RkVerdict::Rejected, 10},
        {"acceptance ratio 2", 100, 2, 1, RkVerdict::Accepted, 100 * 0.9 * std::pow(2.0, 0.167)},
        {"growth capped at five", 100, 1, 1e-10, RkVerdict::Accepted, 500},
        {"never smaller after acceptance", 100, 1.05, 1, RkVerdict::Accepted, 100},
        {"zero error enlarges fivefold", 100, 1, 0, RkVerdict::ZeroError, 500},
        {"zero error at step 0 takes one second", 0, 1, 0, RkVerdict::ZeroError, 1},
        {"negative rejection keeps its sign", -100, 1, 1e9, RkVerdict::Rejected, -10},
        {"negative acceptance keeps its sign", -100, 1, 1e-10, RkVerdict::Accepted, -500},
        {"negative zero error keeps its sign", -100, 1, 0, RkVerdict::ZeroError, -500},
        {"error not a number ends the step", 100, 1, NaN, RkVerdict::Failed, 100},
        {"tolerance 0 can never be met", 100, 0, 1, RkVerdict::Failed, 100},
        {"negative tolerance can never be met", 100, -1, 0, RkVerdict::Failed, 100},
    };
    for (const Case& c : cases) {
        const RkControl r = RungeOrderControl(c.h, c.tol, c.err);
        EXPECT_EQ(r.verdict, c.verdict) << c.what;
        EXPECT_NEAR(r.hnew, c.hnew, 1e-12 * std::fabs(c.hnew) + 1e-15) << c.what;
    }
    EXPECT_NEAR(RungeOrderControl(1, 2, 1).hnew, 1.0104, 1e-4);
    // A backward step that has come down to 0 retries with one second backwards.
    EXPECT_EQ(RungeOrderControl(0, 1, 0, -1).hnew, -1);
    EXPECT_NEAR(RungeOrderControl(1, 0.5, 1).hnew, 0.714, 1e-3);
}

// The rules as written, with the power always taken, against the control over a sweep of error
// ratios across every clamp and both signs of the step: the same steps to the last bit.
TEST(RungeOrderControl, SameStepsAsThePlainFormulasAcrossTheClamps) {
    for (double h : {100.0, -100.0, 0.37, -2.5e-3}) {
        for (double e = -12; e <= 12; e += 0.01) {
            const double tol = 0.5, err = tol * std::pow(10.0, e);
            const double s = h >= 0 ? 1.0 : -1.0;
            double hnew = 0;
            if (err >= tol) {
                hnew = s * 0.9 * std::fabs(h) * std::pow(tol / err, 0.334);
                if (std::fabs(h / 10) > std::fabs(hnew)) hnew = s * std::fabs(h / 10);
            } else {
                hnew = s * 0.9 * std::fabs(h) * std::pow(tol / err, 0.167);
                if (std::fabs(5 * h) < std::fabs(hnew)) hnew = s * std::fabs(5 * h);
                if (std::fabs(h) > std::fabs(hnew)) hnew = s * std::fabs(h);
            }
            const RkControl c = RungeOrderControl(h, tol, err);
            ASSERT_EQ(c.hnew, s * std::fabs(hnew)) << "h " << h << " err/tol 1e" << e;
            ASSERT_EQ(c.verdict, err >= tol ? RkVerdict::Rejected : RkVerdict::Accepted);
        }
    }
}

TEST(RungeOrderSystSolControl, RulesOfTheNbodyStep) {
    struct Case {
        const char* what;
        double h, tol, err, kept;
        RkVerdict verdict;
        double hnew;
        bool clamped;
    };
    const Case cases[] = {
        {"rejection", 100, 1, 8, 0, RkVerdict::Rejected, 45, false},
        {"clamped rejection", 100, 1, 1e6, 0, RkVerdict::Rejected, 10, true},
        {"acceptance may shrink", 100, 1.5, 1, 0, RkVerdict::Accepted, 100 * 0.9 * std::pow(1.5, 1.0 / 6), false},
        {"acceptance capped at five", 100, 1, 1e-12, 0, RkVerdict::Accepted, 500, false},
        {"zero error keeps the last proposal", 100, 1, 0, 240, RkVerdict::ZeroError, 240, false},
        {"zero error caps the last proposal", 100, 1, 0, 900, RkVerdict::ZeroError, 500, false},
        {"zero error before any proposal", 100, 1, 0, 0, RkVerdict::ZeroError, 500, false},
        {"error not a number", 100, 1, NaN, 0, RkVerdict::Failed, 100, false},
        {"tolerance not positive", 100, 0, 1, 0, RkVerdict::Failed, 100, false},
    };
    for (const Case& c : cases) {
        const SystSolControl r = RungeOrderSystSolControl(c.h, c.tol, c.err, c.kept);
        EXPECT_EQ(r.verdict, c.verdict) << c.what;
        EXPECT_NEAR(r.hnew, c.hnew, 1e-12 * c.hnew) << c.what;
        EXPECT_EQ(r.clamped, c.clamped) << c.what;
    }
    EXPECT_NEAR(RungeOrderSystSolControl(1, 1.5, 1, 0).hnew, 0.963, 1e-3);
}

class RungeOrderDriver : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
    StateN y, yout;
};

TEST_F(RungeOrderDriver, LongRunOfRejectionsIsLoggedFromTheTwentiethAndResetByAcceptance) {
    AlertLog alerts;
    Stage6Derivative f;
    // Error = 0.039 h: from 1e30 s every rejection divides by ten until h is about 0.025 s.
    double h = 1e30;
    ASSERT_TRUE(RungeOrderSteps(RungeOrderStore, 8, 5, h, y, yout, 1e-3, f));
    const long attempts = f.calls / 6;
    EXPECT_EQ(f.calls % 6, 0);
    EXPECT_GT(attempts, 21);
    ASSERT_EQ(alerts.texts.size(), static_cast<std::size_t>(attempts - 1 - 19));
    const std::string nbsp = "\xC2\xA0";
    EXPECT_EQ(alerts.texts.front(), "_20RungeOrder" + nbsp + "loop" + nbsp + "critical_TimeSteps");
    EXPECT_EQ(RejectCount, 0);
    EXPECT_EQ(RkErrorMax, 1e-3);
    // Yout is the accepted attempt: its step met the tolerance, ten times that step did not.
    const double taken = yout[1] / (512.0 / 1771);
    EXPECT_LT(std::fabs(Stage6Weight) * taken, 1e-3);
    EXPECT_GE(std::fabs(Stage6Weight) * taken * 10, 1e-3);
    EXPECT_GE(h, taken);
    EXPECT_LE(h, 5 * taken);
}

// An attempt whose error is exactly 0 is taken as it is (its step may have been cut to land on an
// end time) and the next call may try five times it; only a step of 0 is tried again, with 1 s.
TEST_F(RungeOrderDriver, ZeroErrorStepIsTakenAsItIs) {
    AlertLog alerts;
    // The first attempt sees no derivative at all (error exactly 0); later ones a small one.
    Stage6Derivative f;
    f.c = 0;
    long attempt = 0;
    auto deriv = [&](long stage, const StateN& ys, StateN& dy) {
        if (stage == 1) ++attempt;
        f.c = attempt == 1 ? 0 : 1e-6;
        f(stage, ys, dy);
        dy[8] = 1;  // the time moves
    };
    y[8] = 1000;
    double h = 119.3;
    ASSERT_TRUE(RungeOrderSteps(RungeOrderStore, 8, 5, h, y, yout, 1, deriv));
    EXPECT_EQ(attempt, 1);
    EXPECT_EQ(yout[1], 0);                 // the attempt itself was kept
    EXPECT_DOUBLE_EQ(yout[8], 1119.3);     // landing where it was asked to
    EXPECT_DOUBLE_EQ(h, 5 * 119.3);        // five times it proposed for the next call
    EXPECT_EQ(ZeroErrorCount, 0);
    EXPECT_EQ(RkErrorMax, 1);
    EXPECT_TRUE(alerts.texts.empty());

    ResetRungeOrder();
    attempt = 0;
    h = 0;
    ASSERT_TRUE(RungeOrderSteps(RungeOrderStore, 8, 5, h, y, yout, 1, deriv));
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_EQ(alerts.texts[0], "_ ERREUR = 0 AND Timestep=0 ");
    EXPECT_EQ(attempt, 2);
    EXPECT_DOUBLE_EQ(yout[1], 512.0 / 1771 * 1e-6);  // retried with one second

    // A step below the rounding of the time moves nothing either: it is tried again five times
    // longer until the time moves, so that a loop stepping to an end time always gets there.
    ResetRungeOrder();
    auto still = [](long, const StateN&, StateN& dy) {
        for (long j = 1; j <= 8; ++j) dy[j] = 0;
        dy[8] = 1;
    };
    y[8] = 86400;
    h = 1e-12;
    ASSERT_TRUE(RungeOrderSteps(RungeOrderStore, 8, 5, h, y, yout, 1, still));
    EXPECT_GT(yout[8], y[8]);
}

TEST_F(RungeOrderDriver, ErrorThatIsNotANumberEndsTheStep) {
    long calls = 0;
    auto deriv = [&](long, const StateN&, StateN& dy) {
        ++calls;
        for (long j = 1; j <= 8; ++j) dy[j] = NaN;
    };
    double h = 60;
    EXPECT_FALSE(RungeOrderSteps(RungeOrderStore, 8, 5, h, y, yout, 0.05, deriv));
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(h, 60);
}

TEST_F(RungeOrderDriver, StatisticsOfTheProposedSteps) {
    // An error of tol / 1.05 proposes the step itself: proposals 10 then 20.
    const double tol = 1;
    Stage6Derivative f;
    double h = 10;
    f.c = tol / 1.05 / (Stage6Weight * 10);
    ASSERT_TRUE(RungeOrderSteps(RungeOrderStore, 8, 5, h, y, yout, tol, f));
    EXPECT_DOUBLE_EQ(h, 10);
    EXPECT_EQ(StepCount, 1);
    EXPECT_EQ(StepMean, 10);
    EXPECT_EQ(StepSigma, 0);
    h = 20;
    f.c = tol / 1.05 / (Stage6Weight * 20);
    ASSERT_TRUE(RungeOrderSteps(RungeOrderStore, 8, 5, h, y, yout, tol, f));
    EXPECT_DOUBLE_EQ(h, 20);
    EXPECT_EQ(StepCount, 2);
    EXPECT_DOUBLE_EQ(StepMean, 15);
    EXPECT_DOUBLE_EQ(StepSigma, 5);
}

TEST_F(RungeOrderDriver, OtherOrdersTakeThePlainStep) {
    for (double order : {4.0, 8.0}) {
        ResetRungeOrder();
        long calls = 0;
        // y' = 1 for the time component only: the plain step advances time by h.
        auto deriv = [&](long, const StateN&, StateN& dy) {
            ++calls;
            for (long j = 1; j <= 7; ++j) dy[j] = 0;
            dy[8] = 1;
        };
        double h = 7;
        ASSERT_TRUE(RungeOrderSteps(RungeOrderStore, 8, order, h, y, yout, 1e-9, deriv));
        EXPECT_EQ(calls, order == 4 ? 4 : 12);
        EXPECT_EQ(h, 7);
        EXPECT_NEAR(yout[8] - y[8], 7, 1e-14);
        EXPECT_EQ(StepCount, 0);
    }
}

TEST(NbodyStepDrivers, SystSolRepeatsRejectedStepsAndLogsClamps) {
    AlertLog alerts;
    RkStageStore store;
    SystSolProposal = 0;
    StateN y, yout;
    Stage6Derivative f;
    double h = 1e7;
    long events = 0;
    // Error 0.039 h against tol 1: clamped twice (1e7 -> 1e6 -> 1e5), then 0.9 h (1/e)^(1/3)...
    ASSERT_TRUE(RungeOrderSystSolSteps(store, 8, 5, h, y, yout, 1.0, f, [&] { ++events; }));
    EXPECT_EQ(events, f.calls / 6);
    EXPECT_GE(alerts.texts.size(), 2u);
    for (const auto& t : alerts.texts) EXPECT_EQ(t, "_Time_steps_critical");
    EXPECT_LT(RkErrorMax, 1.0);
    EXPECT_EQ(h, SystSolProposal);
    // Yout is the accepted attempt's result, from the same Y.
    const double taken = yout[1] / (512.0 / 1771);
    EXPECT_NEAR(std::fabs(Stage6Weight) * taken, RkErrorMax, 1e-12);
}

TEST(NbodyStepDrivers, MercuryLeavesTheControlToItsCaller) {
    RkStageStore store;
    StateN y, yout;
    auto none = [](long, const StateN&, StateN& dy) {
        for (long j = 1; j <= 8; ++j) dy[j] = 0;
    };
    RungeMercurySteps(store, 8, 5, 30, y, yout, none, [] {});
    EXPECT_EQ(RkErrorMax, 0.001);
    Stage6Derivative f;
    RungeMercurySteps(store, 8, 5, 30, y, yout, f, [] {});
    EXPECT_NEAR(RkErrorMax, std::fabs(Stage6Weight) * 30, 1e-15);
    EXPECT_EQ(f.calls, 6);
}

// Three bodies on heliocentric orbits of about 1 AU with an accuracy far below the rounding of their
// positions: the error estimate is rounding noise there, and without a floor the step shrinks
// until the bodies stand still. With the floor the first step is taken as asked, and a run of steps
// moves time on.
TEST(NbodyStepDrivers, SystSolAccuracyBelowTheRoundingOfThePositionsStillAdvances) {
    AlertLog alerts;
    RkStageStore store;
    SystSolProposal = 0;
    StepFloorLogged = 0;
    const long n = 3 * 6 + 2;
    StateN y, yout;
    const double au = 1.495978707e11, gm = 1.32712440018e20;
    for (int b = 0; b < 3; ++b) {
        const double a = 2.1 * b + 0.3, r = au * (1 + 0.2 * b), v = std::sqrt(gm / r);
        y[6 * b + 1] = r * std::cos(a);
        y[6 * b + 3] = r * std::sin(a);
        y[6 * b + 5] = 1e9 * b;
        y[6 * b + 2] = -v * std::sin(a);
        y[6 * b + 4] = v * std::cos(a);
        y[6 * b + 6] = 1.0 * b;
    }
    // The Sun's pull on each body; the last two components (unused) stay.
    auto sun = [&](long, const StateN& ys, StateN& dy) {
        for (long b = 0; b < 3; ++b) {
            const double x = ys[6 * b + 1], yy = ys[6 * b + 3], z = ys[6 * b + 5];
            const double r3 = std::pow(x * x + yy * yy + z * z, 1.5);
            for (long k = 0; k < 3; ++k) {
                dy[6 * b + 2 * k + 1] = ys[6 * b + 2 * k + 2];
                dy[6 * b + 2 * k + 2] = -gm * ys[6 * b + 2 * k + 1] / r3;
            }
        }
        dy[n - 1] = 0;
        dy[n] = 0;
    };
    double t = 0;
    long attempts = 0;
    for (int step = 0; step < 50; ++step) {
        double h = 1000;
        ASSERT_TRUE(RungeOrderSystSolSteps(store, n, 5, h, y, yout, 1e-6, sun, [&] { ++attempts; }));
        ASSERT_GT(attempts, 0);
        t += 1000;
        y = yout;
    }
    // One attempt per step: no step was rejected for rounding noise.
    EXPECT_EQ(attempts, 50);
    EXPECT_EQ(alerts.Count("_Time_steps_critical"), 0);
    EXPECT_EQ(alerts.Count("RungeOrder: accuracy per step 1E-06 m is below the rounding of the state"), 1);
}
