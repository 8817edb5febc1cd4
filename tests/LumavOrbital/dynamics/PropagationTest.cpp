// Propagation through the adaptive step and the equations of motion against analytic solutions:
// Kepler's two-body motion and the secular regression of the node under J2.
#include <gtest/gtest.h>

#include <iomanip>
#include <vector>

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

namespace {

// Node and argument of perigee of the osculating orbit of a state.
void NodeAndPerigee(const State8& y, double mu, double& node, double& perigee) {
    const double r[3] = {y[1], y[3], y[5]}, v[3] = {y[2], y[4], y[6]};
    const double h[3] = {r[1] * v[2] - r[2] * v[1], r[2] * v[0] - r[0] * v[2], r[0] * v[1] - r[1] * v[0]};
    const double n[3] = {-h[1], h[0], 0};
    const double rn = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[2] * r[2]);
    const double rv = r[0] * v[0] + r[1] * v[1] + r[2] * v[2], v2 = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
    double e[3];
    for (int k = 0; k < 3; ++k) e[k] = ((v2 - mu / rn) * r[k] - rv * v[k]) / mu;
    node = std::atan2(n[1], n[0]);
    const double hn = std::sqrt(h[0] * h[0] + h[1] * h[1] + h[2] * h[2]);
    const double nn = std::sqrt(n[0] * n[0] + n[1] * n[1]);
    // Angle from the node to the eccentricity vector in the orbit plane.
    const double m[3] = {(h[1] * n[2] - h[2] * n[1]) / hn, (h[2] * n[0] - h[0] * n[2]) / hn,
                         (h[0] * n[1] - h[1] * n[0]) / hn};
    perigee = std::atan2((m[0] * e[0] + m[1] * e[1] + m[2] * e[2]) / nn, (n[0] * e[0] + n[1] * e[1]) / nn);
}

}  // namespace

// A hundred revolutions under J2: the node regresses and the perigee advances at the textbook
// secular rates, -3/2 n J2 (Re/p)^2 cos i and 3/4 n J2 (Re/p)^2 (5 cos^2 i - 1).
TEST_F(ForceModel, HundredRevolutionsFollowTheSecularRatesOfJ2) {
    DPU.PerturbSwitch = "AVECPERTURB";
    DPU.J2Flag = 1;
    const double a = 8000e3, e = 0.1, incl = DegToRad(40);
    const double n = std::sqrt(MuEarth / (a * a * a)), period = 2 * Pi / n;
    State8 y = PeriapsisState(a, e, incl, MuEarth, 1000);
    double node0 = 0, perigee0 = 0, node1 = 0, perigee1 = 0;
    NodeAndPerigee(y, MuEarth, node0, perigee0);
    // At periapsis again after 100 revolutions of the perturbed orbit (perigee has moved; the
    // anomalistic period differs from the Kepler one by a part in 1e3).
    Propagate(y, 100 * period, 0.05);
    NodeAndPerigee(y, MuEarth, node1, perigee1);
    const double t = y[8];
    const double p = a * (1 - e * e), k = n * 0.00108 * std::pow(6378137.0 / p, 2);
    const double nodeRate = -1.5 * k * std::cos(incl);
    const double perigeeRate = 0.75 * k * (5 * std::cos(incl) * std::cos(incl) - 1);
    EXPECT_NEAR(std::remainder(node1 - node0, 2 * Pi) / t, nodeRate, 0.01 * std::fabs(nodeRate));
    EXPECT_NEAR(std::remainder(perigee1 - perigee0, 2 * Pi) / t, perigeeRate, 0.015 * std::fabs(perigeeRate));
}

// The force model keeps what it derives from the settings between steps and runs: a run after
// another with other settings ends on the same bits as the same run alone.
TEST_F(ForceModel, RunsWithTheSameSettingsEndOnTheSameState) {
    struct Settings {
        const char* focus;
        const char* group;
        std::int32_t j2;
        double analytic;
    };
    auto run = [&](const Settings& c) {
        DEL.Planetefoyer = c.focus;
        DPU.PerturbSwitch = "AVECPERTURB";
        DPU.PerturbBodies[1] = c.group;
        DPU.J2Flag = c.j2;
        DPU.AeroFlag = 1;
        DPU.AeroModel = 1;
        DPU.AeroArea = 4;
        AnalyticEphemerisFlag = c.analytic;
        StartDayCount = 45000;
        State8 y = PeriapsisState(6378137.0 + 700e3, 0.01, DegToRad(60), MuEarth, 1000);
        Propagate(y, 20000, 0.05);
        return y;
    };
    const Settings a{"TERRE", "INNER", 1, 1}, b{"EARTH", "ALL", 2, 0};
    const State8 first = run(a);
    run(b);
    const State8 again = run(a);
    EXPECT_EQ(again, first);
    ResetAll();
    EXPECT_EQ(run(a), first);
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
    // The steps after it fail the same way: the fault is said once in the run.
    for (int i = 0; i < 5; ++i) RungeOrder(5.0, h, y, Vec3{}, 0.0, 3000.0, out, 0.5);
    EXPECT_EQ(alerts.Count("Runge Order 854 fail"), 1);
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

TEST(StepStatusText, SweepOfStepsAgreesWithThePatternFormatter) {
    // Steps as the propagator shows them: thousandths (half-hundredths among them), values just
    // beside a half-hundredth, and scattered values up to past a million, of both signs.
    std::vector<double> values;
    for (int k = -3000; k <= 3000; ++k) values.push_back(k / 1000.0);
    for (double base : {0.125, 1.005, 2.675, 59.995, 4095.995, 999999.995})
        for (double d : {-1e-7, -1e-9, 0.0, 1e-9, 1e-7}) values.push_back(base + d);
    double x = 0.37;
    for (int k = 0; k < 3000; ++k) {
        x = std::fmod(x * 7919.31 + 0.123, 2.5e6);
        values.push_back(k % 2 ? -x : x);
    }
    SetLocaleOverride(UserLocale{".", ","});
    for (double v : values) {
        std::string text;
        AppendFormatD2(text, v, ".");
        EXPECT_EQ(text, FormatD2(v)) << std::setprecision(17) << v;
        if (text != FormatD2(v)) break;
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
