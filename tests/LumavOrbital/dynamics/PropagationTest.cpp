// Propagation through the adaptive step and the equations of motion against analytic solutions:
// Kepler's two-body motion and the secular regression of the node under J2.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "platform/locale/Locale.h"
#include "shared/NumberFormat.h"
#include "tests/LumavOrbital/dynamics/ForceModelFixture.h"
#include "tests/shared/AlertLog.h"

namespace {

// Position on a Kepler ellipse (semi-major axis a, eccentricity e, periapsis on +x at t = 0,
// plane tilted by incl about x) at time t, from Kepler's equation solved by Newton's method.
Vec3 KeplerPosition(double a, double e, double incl, double mu, double t) {
    const double n = std::sqrt(mu / (a * a * a));
    const double M = n * t;
    double E = M;
    for (int k = 0; k < 50; ++k) E -= (E - e * std::sin(E) - M) / (1 - e * std::cos(E));
    const double x = a * (std::cos(E) - e);
    const double y = a * std::sqrt(1 - e * e) * std::sin(E);
    return Vec3{{x, y * std::cos(incl), y * std::sin(incl)}};
}

State8 PeriapsisState(double a, double e, double incl, double mu, double mass) {
    const double rp = a * (1 - e);
    const double vp = std::sqrt(mu * (1 + e) / rp);
    State8 s;
    s[1] = rp;
    s[4] = vp * std::cos(incl);
    s[6] = vp * std::sin(incl);
    s[7] = mass;
    return s;
}

// Steps of RungeOrder until the trajectory time reaches tEnd; returns the number of steps.
long Propagate(State8& y, double tEnd, double tol) {
    RungeKuttaOrder = 5;
    double h = 30;
    State8 out;
    long steps = 0;
    while (y[8] < tEnd) {
        if (y[8] + h > tEnd) h = tEnd - y[8];
        RungeOrder(RungeKuttaOrder, h, y, Vec3{}, 0.0, 3000.0, out, tol);
        y = out;
        ++steps;
    }
    return steps;
}

double NodeOf(const State8& y) {
    const double hx = y[3] * y[6] - y[5] * y[4];
    const double hy = y[5] * y[2] - y[1] * y[6];
    return std::atan2(hx, -hy);
}

}  // namespace

TEST_F(ForceModel, TwoBodyPropagationFollowsKepler) {
    const double a = 12000e3, e = 0.3, incl = DegToRad(30);
    const double period = 2 * Pi * std::sqrt(a * a * a / MuEarth);
    const double tEnd = 5 * period + 1234;
    double previous = 0;
    // Each accepted step keeps its local error below tol, so the error after n steps stays below
    // n x tol; a tolerance a hundred times smaller gives a far smaller error.
    for (double tol : {0.05, 0.0005}) {
        ResetRungeOrder();
        State8 y = PeriapsisState(a, e, incl, MuEarth, 1000);
        const long steps = Propagate(y, tEnd, tol);
        const Vec3 ref = KeplerPosition(a, e, incl, MuEarth, y[8]);
        const double err =
            std::sqrt(std::pow(y[1] - ref[1], 2) + std::pow(y[3] - ref[2], 2) + std::pow(y[5] - ref[3], 2));
        EXPECT_NEAR(y[8], tEnd, 1e-6);
        EXPECT_LT(err, tol * steps) << "tol " << tol << ", " << steps << " steps";
        if (previous > 0) EXPECT_LT(err, previous / 10);
        previous = err;
        EXPECT_EQ(y[7], 1000);  // no thrust, no mass flow
    }
    EXPECT_GT(StepCount, 0);
    EXPECT_EQ(FrmDessin().Texte5.Text().rfind("dt:", 0), 0u);
}

TEST_F(ForceModel, NodeRegressionUnderJ2MatchesTheSecularRate) {
    DPU.PerturbSwitch = "AVECPERTURB";
    DPU.J2Flag = 1;
    const double a = 7000e3, e = 0.001, incl = DegToRad(50);
    State8 y = PeriapsisState(a, e, incl, MuEarth, 1000);
    const double node0 = NodeOf(y);
    const double days = 3;
    Propagate(y, days * 86400, 0.05);
    const double drift = std::remainder(NodeOf(y) - node0, 2 * Pi);
    const double n = std::sqrt(MuEarth / (a * a * a));
    const double p = a * (1 - e * e);
    const double rate = -1.5 * n * 0.00108 * std::pow(6378137.0 / p, 2) * std::cos(incl);
    EXPECT_NEAR(drift / (days * 86400), rate, 0.02 * std::fabs(rate));
}

// An accuracy per step finer than the rounding of the position (1e-6 m at 1e10 m, where the last
// place is 2e-6 m) cannot be met: the run still ends, at the accuracy that rounding allows, and
// says so once in the log.
TEST_F(ForceModel, AccuracyBelowTheRoundingOfThePositionStillEnds) {
    AlertLog alerts;
    DEL.Planetefoyer = "SUN";
    DEL.FocusMu = BodyTable[0].GM;
    const double a = 1e10, mu = DEL.FocusMu;
    State8 y = PeriapsisState(a, 0, 0.2, mu, 1000);
    const double tEnd = 86400;
    const long steps = Propagate(y, tEnd, 1e-6);
    EXPECT_EQ(y[8], tEnd);
    EXPECT_LT(steps, 100000);
    const Vec3 ref = KeplerPosition(a, 0, 0.2, mu, y[8]);
    EXPECT_LT(std::sqrt(std::pow(y[1] - ref[1], 2) + std::pow(y[3] - ref[2], 2) + std::pow(y[5] - ref[3], 2)), 1e-3);
    EXPECT_EQ(alerts.Count("RungeOrder: accuracy per step 1E-06 m is below the rounding of the state; "), 1);
    // A tolerance the rounding allows is left alone.
    alerts.Clear();
    ResetRungeOrder();
    State8 near = PeriapsisState(a, 0, 0.2, mu, 1000);
    Propagate(near, 600, 1e-3);
    EXPECT_TRUE(alerts.texts.empty());
}

TEST_F(ForceModel, StepWhoseErrorIsNotANumberIsReportedAndEnds) {
    AlertLog alerts;  // answers Ignore to the dialog
    DEL.FocusMu = std::nan("");
    State8 y = PeriapsisState(7000e3, 0.01, 0.5, MuEarth, 1000), out;
    double h = 60;
    RungeOrder(5.0, h, y, Vec3{}, 0.0, 3000.0, out, 0.5);
    EXPECT_EQ(alerts.Count("Runge Order 854 fail"), 1);
    EXPECT_EQ(h, 60);
    EXPECT_EQ(out[8], 60);  // the attempt's time is still the step's end
    EXPECT_EQ(StepCount, 0);
}

TEST(StepStatusText, NumbersAreWrittenAsThePatternFormatterWritesThem) {
    const double values[] = {0,       -0.0,     0.004,    -0.004,   0.005,      -0.005,  0.125,   1.005,
                             2.675,   0.995,    9.995,    99.999,   -99.995,    60,      59.99999, 1234567.891,
                             123456.785, 0.1 + 0.2, 1e-5,  5e-324,   999999999999.995, 1e15 + 0.5, 1e20, -1.7e308,
                             std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    for (const char* separator : {".", ",", "\xD9\xAB"}) {
        SetLocaleOverride(UserLocale{separator, separator[0] == '.' ? "," : "."});
        for (double x : values) {
            std::string text = "dt:";
            AppendFormatD2(text, x, separator);
            EXPECT_EQ(text, "dt:" + FormatD2(x)) << x << " with " << separator;
        }
    }
    ClearLocaleOverride();
}

TEST_F(ForceModel, StatusTextShowsTheLastStepTheMeanAndTheDeviation) {
    // The same step from the same state each time, so that the step shown stays the same.
    const State8 y = PeriapsisState(7000e3, 0.01, 0.5, MuEarth, 1000);
    State8 out;
    double h = 60;
    auto step = [&] {
        h = 60;
        RungeOrder(5.0, h, y, Vec3{}, 0.0, 3000.0, out, 0.05);
        return "dt:" + FormatD2(h) + " Mean:" + FormatD2(StepMean) + " Sig:" + FormatD2(StepSigma);
    };
    // A mean that hardly moves any more, on either side of 0: a mean rounded to 0 keeps its sign.
    const double means[] = {0.004, -0.004, 0.004, 1.005, 1.004, -2.675, 15};
    EXPECT_EQ(FrmDessin().Texte5.Text(), step());
    for (double mean : means) {
        StepCount = 2000000000;
        StepMean = mean;
        StepSumSq = 0;
        const std::string expected = step();
        EXPECT_EQ(FrmDessin().Texte5.Text(), expected) << mean;
    }
    // The decimal separator of the user's locale, as soon as it changes.
    SetLocaleOverride(UserLocale{",", "."});
    EXPECT_EQ(FrmDessin().Texte5.Text().find(','), std::string::npos);
    const std::string expected = step();
    EXPECT_EQ(FrmDessin().Texte5.Text(), expected);
    EXPECT_NE(expected.find(','), std::string::npos);
    ClearLocaleOverride();
}
