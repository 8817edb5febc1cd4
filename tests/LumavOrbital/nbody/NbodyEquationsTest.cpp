// The N-body equations on small configurations, checked against Newton's law written out here.
#include "LumavOrbital/nbody/NbodyEquations.h"

#include <cmath>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/runstate/RunState.h"
#include "tests/LumavOrbital/nbody/NbodyFixture.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double AU = 1.495978707e11;

struct Body {
    double gm, radiusKm;
    double x, y, z, vx, vy, vz;
};

// Puts the bodies into the table and the state (mass element: the last body's mass).
StateN Configure(const std::vector<Body>& bodies) {
    const long n = static_cast<long>(bodies.size());
    StateSize = 6.0 * n + 2;
    StateN y{};
    for (long i = 1; i <= n; ++i) {
        const Body& b = bodies[i - 1];
        SunSystemBody& s = SunSystemBodies[i];
        s = SunSystemBody{};
        s.Number = i;
        s.GM = b.gm;
        s.RadiusKm = b.radiusKm;
        s.Mass = b.gm / SunSystemGravitation;
        const double st[6] = {b.x, b.vx, b.y, b.vy, b.z, b.vz};
        for (long k = 0; k < 6; ++k) y[6 * (i - 1) + 1 + k] = st[k];
    }
    y[6 * n + 1] = SunSystemBodies[n].Mass;
    y[6 * n + 2] = 1234;
    return y;
}

Vec3 Acceleration(const StateN& dy, long i) {
    return Vec3{{dy[6 * (i - 1) + 2], dy[6 * (i - 1) + 4], dy[6 * (i - 1) + 6]}};
}

// A configuration of five bodies of very different masses, none on an axis.
std::vector<Body> FiveBodies() {
    return {{1.3271244e20, 695000, 1.1e6, -2.0e6, 3.0e5, 0.01, 0.02, -0.003},
            {3.986005e14, 6378.137, 1.0e11, 1.1e11, 2.0e8, -2.1e4, 2.0e4, 10},
            {4.902e12, 1737.4, 1.0003e11, 1.1002e11, 2.3e8, -2.2e4, 2.1e4, 50},
            {1.26712767e17, 71492, -7.0e11, 2.5e11, -1.0e10, -4.0e3, -1.2e4, 30},
            {2, 0.002, 0.99e11, 1.1e11, -4e6, -2.0e4, 1.9e4, 1e3}};
}

}  // namespace

TEST_F(NbodyTest, OneBodyMovesFreely) {
    StateN y = Configure({{1.3271244e20, 695000, 1, 2, 3, 4, 5, 6}});
    StateN dy{};
    dy.Fill(99);
    fRungeSystSol(y, dy);
    EXPECT_EQ(dy[1], 4);
    EXPECT_EQ(dy[3], 5);
    EXPECT_EQ(dy[5], 6);
    EXPECT_EQ(Acceleration(dy, 1), Vec3{});
    EXPECT_EQ(dy[7], 0);
    EXPECT_EQ(dy[8], 1);
}

TEST_F(NbodyTest, EveryBodyFeelsEveryOtherByNewtonsLaw) {
    const auto bodies = FiveBodies();
    StateN y = Configure(bodies);
    StateN dy{};
    fRungeSystSol(y, dy);
    for (long i = 1; i <= 5; ++i) {
        // a_i = sum_j GM_j (r_j - r_i) / |r_j - r_i|^3, summed here in long double.
        long double a[3] = {0, 0, 0};
        const Body& bi = bodies[i - 1];
        for (long j = 1; j <= 5; ++j) {
            if (j == i) continue;
            const Body& bj = bodies[j - 1];
            const long double d[3] = {static_cast<long double>(bj.x) - bi.x, static_cast<long double>(bj.y) - bi.y,
                                      static_cast<long double>(bj.z) - bi.z};
            const long double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
            for (int k = 0; k < 3; ++k) a[k] += bj.gm * d[k] / (r * r * r);
        }
        const Vec3 got = Acceleration(dy, i);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(got[k + 1], static_cast<double>(a[k]), 1e-12 * std::fabs(static_cast<double>(a[k])) + 1e-30)
                << "body " << i << " axis " << k + 1;
        EXPECT_EQ(dy[6 * (i - 1) + 1], bi.vx);
        EXPECT_EQ(dy[6 * (i - 1) + 3], bi.vy);
        EXPECT_EQ(dy[6 * (i - 1) + 5], bi.vz);
    }
}

TEST_F(NbodyTest, TotalForceIsZeroWithoutSunPressure) {
    StateN y = Configure(FiveBodies());
    StateN dy{};
    fRungeSystSol(y, dy);
    // sum m_i a_i, against the largest single force of the configuration.
    for (long k = 1; k <= 3; ++k) {
        double sum = 0, largest = 0;
        for (long i = 1; i <= 5; ++i) {
            const double f = SunSystemBodies[i].Mass * Acceleration(dy, i)[k];
            sum += f;
            largest = std::max(largest, std::fabs(f));
        }
        EXPECT_LT(std::fabs(sum), 1e-14 * largest) << "axis " << k;
    }
}

TEST_F(NbodyTest, SunPressureAtOneAstronomicalUnitPushesEveryBodyButTheFirstAway) {
    // A body of 1 km radius and 1e6 kg (with the pressure term's own G) at 1 AU on a diagonal.
    const double gm = 1e6 * 6.67002e-11;
    const double s = AU / std::sqrt(3.0);
    StateN y = Configure({{1.3271244e20, 695000, 0, 0, 0, 0, 0, 0}, {gm, 1, s, s, s, 0, 0, 0}});
    StateN without{}, with{};
    fRungeSystSol(y, without);
    panel.sunPressure = true;
    fRungeSystSol(y, with);
    // Full reflection: 2 x 4.6e-6 N/m2 on pi R^2 (pi as 3.1416), over the mass.
    const double expected = 9.2e-6 * 3.1416 * 1000.0 * 1000.0 / 1e6;
    const Vec3 a1 = Acceleration(with, 1), a0 = Acceleration(without, 1);
    EXPECT_EQ(a1, a0);  // no pressure on body 1
    const Vec3 b1 = Acceleration(with, 2), b0 = Acceleration(without, 2);
    for (long k = 1; k <= 3; ++k) EXPECT_NEAR(b1[k] - b0[k], expected / std::sqrt(3.0), 1e-9 * expected);
    // Inverse square: at 2 AU a quarter.
    y[7] = y[9] = y[11] = 2 * s;
    fRungeSystSol(y, with);
    panel.sunPressure = false;
    fRungeSystSol(y, without);
    EXPECT_NEAR(Acceleration(with, 2)[1] - Acceleration(without, 2)[1], expected / 4 / std::sqrt(3.0), 1e-9 * expected);
}

TEST_F(NbodyTest, OnlyTheVehicleLosesMassAndOnlyUnderItsOwnThrust) {
    DCO.Isp = 310;
    // The run engine's thrust state left set by an earlier run.
    ThrustNow = 500;
    ThrustOnFactor = 1;
    auto bodies = FiveBodies();
    StateN y = Configure(bodies);
    StateN dy{};
    fRungeSystSol(y, dy);
    EXPECT_EQ(dy[31], 0) << "a gravity-only run loses no mass";

    // A thrust given to the last body acts only when that body is the space vehicle.
    ProbeThrustVector = Vec3{{3, 0, 4}};
    fRungeSystSol(y, dy);
    EXPECT_EQ(dy[31], 0);
    const Vec3 before = Acceleration(dy, 5);
    SunSystemVehicleNumber = 5;
    fRungeSystSol(y, dy);
    EXPECT_DOUBLE_EQ(dy[31], -5 / 9.80665 / 310);
    const double m = y[31];
    EXPECT_NEAR(Acceleration(dy, 5)[1] - before[1], 3 / m, 1e-17);
    EXPECT_EQ(Acceleration(dy, 5)[2], before[2]);
    EXPECT_NEAR(Acceleration(dy, 5)[3] - before[3], 4 / m, 1e-17);
    EXPECT_EQ(dy[32], 1);
}

TEST_F(NbodyTest, TwoBodiesAtOnePlaceAreReportedAndTheOthersStillPull) {
    auto bodies = FiveBodies();
    bodies[2].x = bodies[1].x;
    bodies[2].y = bodies[1].y;
    bodies[2].z = bodies[1].z;
    StateN y = Configure(bodies);
    StateN dy{};
    AlertLog alerts;
    fRungeSystSol(y, dy);
    EXPECT_EQ(alerts.Count("fauteFrungeKutt"), 6);  // bodies 2 and 3, three axes each
    for (long j = 1; j <= 32; ++j) EXPECT_TRUE(std::isfinite(dy[j])) << j;
    // Body 2 keeps the pull of the Sun, Jupiter and the vehicle only.
    StateN alone = y, dyAlone{};
    SunSystemBodies[3].GM = 0;
    fRungeSystSol(alone, dyAlone);
    EXPECT_EQ(Acceleration(dy, 2), Acceleration(dyAlone, 2));
}
