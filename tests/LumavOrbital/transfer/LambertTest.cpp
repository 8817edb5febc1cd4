// Lambert solvers checked against published worked examples and by propagating every solution back
// onto its target with an independent two-body propagator.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LumavOrbital/transfer/Lambert.h"
#include "tests/LumavOrbital/transfer/TransferTestSupport.h"

using namespace transfer_test;

namespace {

constexpr double MuEarth = 3.986004418e14;
constexpr double MuSun = 1.32712440018e20;
constexpr double Day = 86400;
constexpr double AUm = 1.495978707e11;

struct Solution {
    Vec3 V1, V2;
    double timeOut = -1, status = 99, inclination = 0;
};

Solution Solve(double mu, const Vec3& R1, const Vec3& R2, double tof, double N = 0, double direction = 1) {
    Solution s;
    LambertRoutineMain(mu, direction, tof, R1, s.V1, R2, s.V2, s.timeOut, s.status, N, s.inclination);
    return s;
}

// The transfer leaves R1 with V1 and, tof later, is at R2 with V2.
void ExpectReachesTarget(double mu, const Vec3& R1, const Vec3& R2, double tof, const Solution& s, double relTol) {
    Vec3 R, V;
    Propagate(mu, R1, s.V1, tof, R, V);
    EXPECT_LT(Distance(R, R2), relTol * Norm(R2)) << "position miss " << Distance(R, R2) << " m";
    EXPECT_LT(Distance(V, s.V2), relTol * Norm(s.V2)) << "arrival velocity miss " << Distance(V, s.V2) << " m/s";
}

Vec3 Polar(double r, double deg, double z = 0) {
    return Make(r * std::cos(deg * Pi / 180), r * std::sin(deg * Pi / 180), z);
}

}  // namespace

// Curtis, Orbital Mechanics for Engineering Students, example 5.2; Vallado, Fundamentals of
// Astrodynamics and Applications, example 7-5 (universal variables). Published velocities in km/s.
TEST(LambertZeroRevolution, PublishedExamples) {
    struct Case {
        const char* name;
        double muKm;
        Vec3 R1km, R2km;
        double tof;
        Vec3 V1, V2;
        double inclinationDeg;  // < 0: not published
    };
    const std::vector<Case> cases = {
        {"Curtis 5.2", 398600, Make(5000, 10000, 2100), Make(-14600, 2500, 7000), 3600,
         Make(-5.9925, 1.9254, 3.2456), Make(-3.3125, -4.1966, -0.38529), 30.19},
        {"Vallado 7-5", 398600.4418, Make(15945.34, 0, 0), Make(12214.83899, 10249.46731, 0), 76 * 60,
         Make(2.058913, 2.915965, 0), Make(-3.451565, 0.910315, 0), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertWatch alerts;
        Vec3 R1, R2;
        for (long i = 1; i <= 3; ++i) {
            R1[i] = c.R1km[i] * 1000;
            R2[i] = c.R2km[i] * 1000;
        }
        const double mu = c.muKm * 1e9;
        const Solution s = Solve(mu, R1, R2, c.tof);
        EXPECT_EQ(s.status, LambertSolved);
        for (long i = 1; i <= 3; ++i) {
            EXPECT_NEAR(s.V1[i] / 1000, c.V1[i], 6e-5);
            EXPECT_NEAR(s.V2[i] / 1000, c.V2[i], 6e-5);
        }
        if (c.inclinationDeg > 0) {
            EXPECT_NEAR(s.inclination, c.inclinationDeg, 0.005);
        }
        ExpectReachesTarget(mu, R1, R2, c.tof, s, 1e-10);
        EXPECT_EQ(alerts.Dialogs(), 0);
    }
}

// Geometries that stress the bisection: the long way, hyperbolic, nearly parabolic, nearly a half
// turn, and heliocentric Earth-Mars transfers as the porkchop grids solve them.
TEST(LambertZeroRevolution, ReachesTargetOverAwkwardGeometries) {
    const double r1 = 7000e3, r2 = 12000e3;
    // The parabolic time of the 100-degree geometry, so that the root lies at z = 0.
    const Vec3 P1 = Polar(r1, 0), P2 = Polar(r2, 100);
    const double chord = Distance(P1, P2), s = (r1 + r2 + chord) / 2;
    const double parabolic = std::sqrt(2 / MuEarth) / 3 * (std::pow(s, 1.5) - std::pow(s - chord, 1.5));
    struct Case {
        const char* name;
        double mu;
        Vec3 R1, R2;
        double tof;
    };
    const std::vector<Case> cases = {
        {"short way, out of plane", MuEarth, Make(r1, 0, 1000e3), Polar(r2, 75, -3000e3), 3000},
        {"long way (R1 x R2 towards -z)", MuEarth, Polar(r1, 0), Polar(r2, -60), 9000},
        {"hyperbolic", MuEarth, Polar(r1, 0), Polar(40000e3, 90), 1800},
        {"nearly parabolic", MuEarth, P1, P2, parabolic},
        {"just under a half turn", MuEarth, Polar(r1, 0), Polar(r2, 179.9), 6000},
        {"half turn less 1e-4 degree", MuSun, Polar(AUm, 0), Polar(1.52 * AUm, 180 - 1e-4, 1e3), 250 * Day},
        {"Earth to Mars 200 days", MuSun, Polar(AUm, 30), Polar(1.52 * AUm, 170, 4e9), 200 * Day},
        {"Earth to Mars 400 days, long way", MuSun, Polar(AUm, 30), Polar(1.52 * AUm, 250, -4e9), 400 * Day},
        {"Earth to Mars 60 days, hyperbolic", MuSun, Polar(AUm, 30), Polar(1.52 * AUm, 90, 1e9), 60 * Day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertWatch alerts;
        const Solution s = Solve(c.mu, c.R1, c.R2, c.tof);
        EXPECT_EQ(s.status, LambertSolved);
        ExpectReachesTarget(c.mu, c.R1, c.R2, c.tof, s, 1e-8);
        // The zero-revolution path always returns the transfer that turns about +z.
        EXPECT_GT(Cross(c.R1, s.V1)[3], 0);
        EXPECT_EQ(alerts.Dialogs(), 0);
    }
}

namespace {

// R2 at a longitude (degrees) and a latitude (radians) on a sphere of radius r.
Vec3 Tilted(double r, double deg, double latitude) {
    const double a = deg * Pi / 180;
    return Make(r * std::cos(a) * std::cos(latitude), r * std::sin(a) * std::cos(latitude), r * std::sin(latitude));
}

}  // namespace

// The bisection's passes are kept exactly: solves that converge on its own passes (through the
// steps out of y < 0, and through the closing and widening of the bracket) give the same bits as
// before the solver learnt to bracket roots near y = 0. Recorded from that earlier solver.
TEST(LambertZeroRevolution, ConvergingSolvesKeepTheirDigits) {
    struct Case {
        const char* name;
        double mu;
        Vec3 R1, R2;
        double tof;
        Vec3 V1, V2;
        double inclination;
    };
    const std::vector<Case> cases = {
        {"Curtis 5.2", 398600e9, Make(5000e3, 10000e3, 2100e3), Make(-14600e3, 2500e3, 7000e3), 3600,
         Make(-0x1.7687ea0b7e89dp+12, 0x1.e15742318639fp+10, 0x1.95b45e710964p+11),
         Make(-0x1.9e0ebade8697bp+11, -0x1.0649e07e52415p+12, -0x1.8149a1444336fp+8), 0x1.e30e84ce1c5cp+4},
        {"steps out of y < 0", MuEarth, Tilted(6.7e6, 0, 0), Tilted(6.7e6, 49.2, 0), 122.18648869347402,
         Make(-0x1.1ff4d7908eb82p+14, 0x1.45a07d1216275p+15, 0), Make(-0x1.30d6da15a60b6p+14, 0x1.41c31a6f0a782p+15, 0),
         0},
        {"bracket closed once, then widened", MuEarth, Tilted(6.7e6, 0, 0), Tilted(6.7e6, 17, 0), 172.59300272515577,
         Make(-0x1.d0b901ee436fbp+9, 0x1.650f1ccb464f7p+13, 0), Make(-0x1.3278c19a78962p+11, 0x1.5df3012e3e09p+13, 0),
         0},
        {"accepted within 0.01 s after 500 passes", MuEarth, Tilted(6.7e6, 0, 0), Tilted(6.7e6, 15.5, 0),
         86.501409579245092, Make(-0x1.2fe89b76f9ec4p+11, 0x1.43f7d54892dffp+14, 0),
         Make(-0x1.8fc21081829efp+11, 0x1.425668709a5f4p+14, 0), 0},
        {"hyperbolic", MuEarth, Tilted(7000e3, 0, 0), Tilted(40000e3, 90, 0), 1800,
         Make(-0x1.c12fff8250f43p+10, 0x1.754164fb14d9ap+14, 0), Make(-0x1.054760495b62cp+12, 0x1.50028ce0e3104p+14, 0),
         0},
        {"Earth to Mars 200 days", MuSun, Tilted(AUm, 30, 0), Tilted(1.52 * AUm, 170, 0.02), 200 * Day,
         Make(-0x1.c3064c0e70fc7p+13, 0x1.cb1e71f96a547p+14, 0x1.fc38204a45919p+9),
         Make(-0x1.5d76a166a0a1cp+12, -0x1.459bfaff28699p+14, -0x1.da9a3435e833p+8), 0x1.c84ac256112p+0},
        {"Earth to Mars 400 days, long way", MuSun, Tilted(AUm, 30, 0), Tilted(1.52 * AUm, 250, -0.02), 400 * Day,
         Make(-0x1.eaf0713d43cb3p+13, 0x1.cd2ae569836ccp+14, 0x1.03f619d06bf4cp+10),
         Make(0x1.5f4f17579f8c1p+14, -0x1.3a7a5cbd108a1p+11, -0x1.a1a1de84fb938p+8), 0x1.c84ac256112p+0},
        {"long way, out of plane", MuEarth, Tilted(7000e3, 0, 0.1), Tilted(9000e3, -120, -0.1), 7200,
         Make(0x1.69f91b6bdea84p+9, 0x1.07479fb9fa06dp+13, 0x1.1856ffd2b6e97p+9),
         Make(0x1.9b1464044ca06p+12, -0x1.ac53c60f0d8cfp+10, 0x1.1856ffd2b6e99p+9), 0x1.a6f3b62eeab4p+2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Solution s = Solve(c.mu, c.R1, c.R2, c.tof);
        EXPECT_EQ(s.status, LambertSolved);
        for (long i = 1; i <= 3; ++i) {
            EXPECT_EQ(s.V1[i], c.V1[i]) << i;
            EXPECT_EQ(s.V2[i], c.V2[i]) << i;
        }
        EXPECT_EQ(s.inclination, c.inclination);
        ExpectReachesTarget(c.mu, c.R1, c.R2, c.tof, s, 1e-7);
    }
}

// Fast hyperbolic transfers over small angles have their root within 0.1 of the z where y = 0:
// steps of 0.1 out of y < 0 land beyond it. They are solved, and the conic reaches the target.
TEST(LambertZeroRevolution, ShortHyperbolicTransfersNearTheEdgeOfY) {
    struct Case {
        const char* name;
        double mu;
        Vec3 R1, R2;
        double tof;
    };
    const std::vector<Case> cases = {
        {"a minute over ten degrees", MuEarth, Tilted(7000e3, 0, 0), Tilted(7000e3, 10, 0), 60},
        {"five seconds over half a degree, out of plane", MuEarth, Tilted(6.7e6, 0, 0), Tilted(6.7e6, 0.5, 0.1),
         5.4578699681914031},
        {"a minute over 27 degrees out to 1.3 times the radius", MuEarth, Tilted(6.7e6, 0, 0), Tilted(8.71e6, 27, 0),
         60},
        {"three and a half days over 27 degrees about the Sun", MuSun, Tilted(AUm, 0, 0), Tilted(1.3 * AUm, 27, 0.01),
         3.5 * Day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertWatch alerts;
        const Solution s = Solve(c.mu, c.R1, c.R2, c.tof);
        EXPECT_EQ(s.status, LambertSolved);
        EXPECT_LT(2 / Norm(c.R1) - Dot(s.V1, s.V1) / c.mu, 0) << "hyperbola";
        ExpectReachesTarget(c.mu, c.R1, c.R2, c.tof, s, 1e-8);
        EXPECT_EQ(alerts.Dialogs(), 0);
    }
}

TEST(LambertZeroRevolution, LongWayIgnoresDirectionAndReportsMeanInclination) {
    const Vec3 R1 = Polar(7000e3, 0, 500e3), R2 = Polar(9000e3, -120, -800e3);
    const Solution plus = Solve(MuEarth, R1, R2, 7200, 0, 1);
    const Solution minus = Solve(MuEarth, R1, R2, 7200, 0, -1);
    ASSERT_EQ(plus.status, LambertSolved);
    for (long i = 1; i <= 3; ++i) {
        EXPECT_EQ(plus.V1[i], minus.V1[i]);
        EXPECT_EQ(plus.V2[i], minus.V2[i]);
    }
    // Transfer plane from the positions alone: the long way turns about -(R1 x R2).
    const Vec3 h = Cross(R2, R1);
    EXPECT_NEAR(plus.inclination, std::acos(h[3] / Norm(h)) * 180 / Pi, 1e-9);
    EXPECT_EQ(plus.timeOut, -1) << "timeOut is written only with revolutions";
}

// A half turn leaves the plane of the transfer undefined: no velocity can be computed, and the
// caller must not take its old velocities for a solution.
TEST(LambertZeroRevolution, HalfTurnAndCollinearPositionsFail) {
    struct Case {
        const char* name;
        Vec3 R1, R2;
        double N;
    };
    const std::vector<Case> cases = {
        {"exact half turn", Make(7000e3, 0, 0), Make(-9000e3, 0, 0), 0},
        {"half turn off the axes", Make(1e6, 2e6, 3e6), Make(-2e6, -4e6, -6e6), 0},
        {"collinear, one revolution", Make(7000e3, 0, 0), Make(-9000e3, 0, 0), 1},
        {"same direction, two revolutions", Make(7000e3, 0, 0), Make(9000e3, 0, 0), 2},
        {"position at the centre", Make(0, 0, 0), Make(9000e3, 0, 0), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertWatch alerts;
        Solution s;
        s.V1 = Make(1, 2, 3);
        s.V2 = Make(4, 5, 6);
        s.status = 0;
        LambertRoutineMain(MuEarth, 1, 30000, c.R1, s.V1, c.R2, s.V2, s.timeOut, s.status, c.N, s.inclination);
        EXPECT_EQ(s.status, LambertNoTransfer);
        EXPECT_EQ(s.V1, Make(1, 2, 3));
        EXPECT_EQ(s.V2, Make(4, 5, 6));
        EXPECT_EQ(alerts.Dialogs(), 0);
    }
}

// The 1e-6 s goal cannot be met when the time itself carries more rounding than that: such a
// solution is accepted on pass 501 when within 0.01 s, and the iteration gives up (status -7, the
// velocities of the last iterate still written) when even that is out of reach.
TEST(LambertZeroRevolution, TerminationRules) {
    AlertWatch alerts;
    // About 3 000 years of flight between two points of a wide heliocentric orbit: the time carries
    // rounding of some 1e-5 s.
    const Vec3 R1 = Polar(30 * AUm, 0), R2 = Polar(40 * AUm, 100);
    const double tof = 1e11;
    Solution s = Solve(MuSun, R1, R2, tof);
    EXPECT_EQ(s.status, LambertSolved);
    ExpectReachesTarget(MuSun, R1, R2, tof, s, 1e-7);

    // 1e13 s (some 300 000 years): no pass comes within 0.01 s.
    Solution hopeless;
    hopeless.V1 = Make(0, 0, 0);
    LambertRoutineMain(MuSun, 1, 1e13, R1, hopeless.V1, R2, hopeless.V2, hopeless.timeOut, hopeless.status, 0,
                       hopeless.inclination);
    EXPECT_EQ(hopeless.status, LambertNotConverged);
    EXPECT_GT(Norm(hopeless.V1), 0) << "velocities of the last iterate are written";
    EXPECT_TRUE(std::isfinite(Norm(hopeless.V1)));
}

// Several revolutions: the solution on the branch above the minimum time makes N whole turns and
// reaches the target; below the minimum time the zero-revolution ellipse is returned; below the
// parabolic time a hyperbola. timeOut always holds the minimum N-revolution time.
TEST(LambertMultiRevolution, ReachesTargetAfterWholeTurns) {
    const Vec3 R1 = Polar(7000e3, 0, 300e3), R2 = Polar(9000e3, 70, -200e3);
    const Vec3 RlongWay = Polar(9000e3, -70, -200e3);
    struct Case {
        const char* name;
        Vec3 R2;
        double N, tof;
    };
    const std::vector<Case> cases = {
        {"one revolution", R2, 1, 6 * 3600.0},
        {"two revolutions", R2, 2, 8 * 3600.0},
        {"two revolutions, long way", RlongWay, 2, 9 * 3600.0},
        {"one revolution, heliocentric", Polar(1.52 * AUm, 120, 3e9), 1, 900 * Day},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertWatch alerts;
        const double mu = Norm(c.R2) > 1e10 ? MuSun : MuEarth;
        const Vec3 start = Norm(c.R2) > 1e10 ? Polar(AUm, 0) : R1;
        const Solution s = Solve(mu, start, c.R2, c.tof, c.N);
        ASSERT_EQ(s.status, LambertSolved);
        ExpectReachesTarget(mu, start, c.R2, c.tof, s, 1e-6);
        EXPECT_GT(Cross(start, s.V1)[3], 0) << "direction 1 turns about +z";
        // Period of the transfer orbit: N whole turns fit in the time of flight, N + 1 do not.
        const double a = 1 / (2 / Norm(start) - Dot(s.V1, s.V1) / mu);
        const double period = 2 * Pi * std::sqrt(a * a * a / mu);
        EXPECT_GT(c.tof, c.N * period);
        EXPECT_LT(c.tof, (c.N + 1) * period);
        EXPECT_LT(s.timeOut, c.tof);
        EXPECT_EQ(alerts.Dialogs(), 0);
    }
}

namespace {

// Minimum N-revolution time by brute force over the semi-major axis, from Lagrange's equation in
// its classical form (both branches), independent of the solver's angle parametrisation.
double MinimumTimeByScan(double mu, const Vec3& R1, const Vec3& R2, double N, bool longWay) {
    const double r1 = Norm(R1), r2 = Norm(R2), c = Distance(R1, R2), s = (r1 + r2 + c) / 2;
    double best = 1e300;
    for (int i = 0; i <= 400000; ++i) {
        const double a = s / 2 * (1 + i * 1e-5);
        const double alpha = 2 * std::asin(std::min(1.0, std::sqrt(s / (2 * a))));
        double beta = 2 * std::asin(std::sqrt((s - c) / (2 * a)));
        if (longWay) beta = -beta;
        const double k = std::sqrt(a * a * a / mu);
        const double t1 = k * (2 * Pi * N + alpha - std::sin(alpha) - (beta - std::sin(beta)));
        const double t2 = k * (2 * Pi * N + 2 * Pi - alpha + std::sin(alpha) - (beta - std::sin(beta)));
        best = std::min({best, t1, t2});
    }
    return best;
}

}  // namespace

TEST(LambertMultiRevolution, MinimumTimeAndFallBacks) {
    AlertWatch alerts;
    const Vec3 R1 = Polar(7000e3, 0), R2 = Polar(9000e3, 70);
    for (double N : {1.0, 2.0}) {
        SCOPED_TRACE(N);
        const double tmin = MinimumTimeByScan(MuEarth, R1, R2, N, false);
        Solution s = Solve(MuEarth, R1, R2, tmin * 1.01, N);
        EXPECT_NEAR(s.timeOut, tmin, 1e-6 * tmin);
        EXPECT_EQ(s.status, LambertSolved);
        ExpectReachesTarget(MuEarth, R1, R2, tmin * 1.01, s, 1e-6);

        // Below the minimum: the zero-revolution ellipse, as the zero-revolution solver finds it.
        const double tof = 0.6 * tmin;
        s = Solve(MuEarth, R1, R2, tof, N);
        const Solution zero = Solve(MuEarth, R1, R2, tof, 0);
        EXPECT_EQ(s.status, LambertSolved);
        EXPECT_NEAR(s.timeOut, tmin, 1e-6 * tmin);
        EXPECT_GT(s.timeOut, tof);
        EXPECT_LT(Distance(s.V1, zero.V1), 1e-5 * Norm(zero.V1));
        ExpectReachesTarget(MuEarth, R1, R2, tof, s, 1e-6);
    }
    // Below the parabolic time: a hyperbola whatever N is.
    const Solution hyper = Solve(MuEarth, R1, Polar(40000e3, 90), 1800, 2);
    EXPECT_EQ(hyper.status, LambertSolved);
    EXPECT_LT(2 / Norm(R1) - Dot(hyper.V1, hyper.V1) / MuEarth, 0) << "negative energy inverse: hyperbola";
    ExpectReachesTarget(MuEarth, R1, Polar(40000e3, 90), 1800, hyper, 1e-6);
    EXPECT_EQ(alerts.Dialogs(), 0);
}

// A root search that cannot bracket the time gives its code and leaves alpha alone, so that the
// solver reports no solution instead of building a conic from alpha = 0.
TEST(LambertMultiRevolution, RootSearchThatGivesUpLeavesAlphaUnwritten) {
    double alpha = 0, code = 0;
    // One second cannot be flown with one revolution: the lower bound runs into the minimum.
    SolveLagrangeAlpha(1.0, 1e7, MuEarth, 0.5, alpha, code, 1, 3.0);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(alpha, 0.0);
    double H1 = 7, H2 = 8;
    EXPECT_FALSE(PickHyperbolicAnomalies(1, -1, 2, -2, 5, H1, H2));
    EXPECT_EQ(H1, 7.0);
    EXPECT_EQ(H2, 8.0);
    EXPECT_TRUE(PickHyperbolicAnomalies(1, -1, 2, -2, 0.5, H1, H2));
    EXPECT_EQ(H1, 1.0);
    EXPECT_EQ(H2, 2.0);
}

TEST(LambertMultiRevolution, AngularMomentumCheck) {
    const Vec3 R1 = Polar(7000e3, 0), R2 = Polar(9000e3, 70);
    double code = 1;
    const Vec3 V1 = Make(-1000, 7000, 0);
    Vec3 V2 = Cross(Make(0, 0, 1), R2);
    // Same angular momentum at both ends (7e9 m2/s): accepted; 1000 m2/s apart: refused.
    const double h = Cross(R1, V1)[3];
    for (long i = 1; i <= 3; ++i) V2[i] *= h / Norm(R2) / Norm(R2);
    CheckAngularMomentum(R1, V1, R2, V2, code);
    EXPECT_EQ(code, LambertSolved);
    for (long i = 1; i <= 3; ++i) V2[i] *= (h + 1000) / h;
    CheckAngularMomentum(R1, V1, R2, V2, code);
    EXPECT_EQ(code, LambertMomentumMismatch);
}

TEST(LambertModuleRoutines, VectorAndHyperbolicRoutines) {
    EXPECT_EQ(NormVec(Make(0, 0, 0)), 0.0);
    EXPECT_EQ(NormVec(Make(3, 4, 0)), 5.0);
    AlertWatch alerts;
    EXPECT_EQ(AngleVec(Make(0, 0, 0), Make(1, 0, 0)), 0.0);
    EXPECT_TRUE(alerts.texts.empty()) << "a null vector is not reported";
    EXPECT_EQ(AngleVec(Make(1, 2, 3), Make(1, 2, 3)), 0.0);
    EXPECT_DOUBLE_EQ(AngleVec(Make(1, 2, 3), Make(-1, -2, -3)), Pi);
    EXPECT_NEAR(AngleVec(Make(1, 0, 0), Make(1, 1, 0)), Pi / 4, 1e-15);
    EXPECT_EQ(Acosh(1), 0.0);
    EXPECT_EQ(Asinh(0), 0.0);
    EXPECT_NEAR(Asinh(-1e4), -std::log(1e4 + std::sqrt(1e8 + 1)), 1e-14) << "no cancellation for large negative x";
    EXPECT_THROW(Acosh(0.5), rt::RuntimeError);
    Vec3 c = Make(1, 2, 3);
    CrossVec(c, Make(0, 0, 1), c);
    EXPECT_EQ(c, Make(2, -1, 0)) << "the output may be an input";
    ScaleVec(2, c, c);
    AddVec(c, Make(1, 1, 1), c);
    EXPECT_EQ(c, Make(5, -1, 1));
    EXPECT_EQ(Square(-3), 9.0);
}
