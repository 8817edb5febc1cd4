#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "shared/BodyStates.h"

#include <cmath>

#include <gtest/gtest.h>

#include "shared/PlanetTheory.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double kSunGM = 1.3271244e20;

double Norm(const Vec3& v) { return std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]); }
double Dot(const Vec3& a, const Vec3& b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }

class BodyStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
    }
};

TEST_F(BodyStatesTest, HeliocentricVelocityIsTheOrbitalVelocity) {
    // Speeds against vis-viva with the Sun's GM, and velocities nearly across the radius
    // (the radial share is of the order of the eccentricity).
    struct Case {
        const char* name;
        double a;  // semi-major axis of the theory, m
    };
    const Case cases[] = {{"Terre", 1.00000023 * AU}, {"Mars", 1.523678 * AU}, {"Venus", 0.72333 * AU}};
    for (const Case& c : cases) {
        Vec3 R, V;
        p_HelioEcliptique(c.name, 36160, R, V, 10);
        const double r = Norm(R);
        EXPECT_NEAR(Norm(V), std::sqrt(kSunGM * (2 / r - 1 / c.a)), Norm(V) * 2e-4) << c.name;
        EXPECT_LT(std::fabs(Dot(R, V)) / (r * Norm(V)), 0.1) << c.name;
    }
}

TEST_F(BodyStatesTest, EarthVelocityIsACentralDifferenceOver864Seconds) {
    Vec3 R, V, before, after, scratch;
    p_HelioEcliptique("Earth", 36160, R, V, 10);
    p_VorlaneEcliptic(36160 - 0.005, 3, 3, before, scratch);
    p_VorlaneEcliptic(36160 + 0.005, 3, 3, after, scratch);
    for (long i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(V[i], (after[i] - before[i]) / 864);
}

TEST_F(BodyStatesTest, MoonVelocityByEitherNameAgrees) {
    // "Moon": the Earth's velocity plus the Moon's geocentric one; "Lune": the Moon's heliocentric
    // positions differenced directly. Both are the same velocity.
    Vec3 Rm, Vm, Rl, Vl;
    p_HelioEcliptique("Moon", 36160, Rm, Vm, 1);
    p_HelioEcliptique("Lune", 36160, Rl, Vl, 10);
    for (long i = 1; i <= 3; ++i) {
        EXPECT_DOUBLE_EQ(Rm[i], Rl[i]);
        EXPECT_NEAR(Vm[i], Vl[i], 0.01) << i;
    }
    // About the Earth the Moon moves at about 1 km/s (a one-day chord is a little shorter).
    Vec3 Rg, Vg;
    p_GeoEcliptique("Moon", 36160, Rg, Vg, 1);
    EXPECT_GT(Norm(Vg), 940);
    EXPECT_LT(Norm(Vg), 1100);
    EXPECT_NEAR(Norm(Rg), 384400e3, 30000e3);
}

TEST_F(BodyStatesTest, FactorZeroGivesTheOtherPositionInsteadOfAVelocity) {
    Vec3 R, V;
    p_HelioEcliptique("Soleil", 36160, R, V, 0);
    EXPECT_EQ(R, NullVector);
    EXPECT_NEAR(Norm(V), AU, 0.02 * AU);  // the Sun seen from the Earth
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(EarthHelioPos[i], -V[i]);

    Vec3 Rg, Vg;
    p_GeoEcliptique("Sun", 36160, Rg, Vg, 0);
    EXPECT_EQ(Rg, V);
    EXPECT_EQ(Vg, NullVector);  // the Sun's heliocentric position

    p_HelioEcliptique("Mars", 36160, R, V, 0);
    p_GeoEcliptique("Mars", 36160, Rg, Vg, 0);
    EXPECT_EQ(R, Vg);
    EXPECT_EQ(V, Rg);
}

TEST_F(BodyStatesTest, GeocentricSunMovesAtTheEarthsSpeed) {
    Vec3 R, V;
    p_GeoEcliptique("SUN", 36160, R, V, 3);
    EXPECT_NEAR(Norm(V), 29.8e3, 0.6e3);
    Vec3 Rh, Vh;
    p_HelioEcliptique("Sun", 36160, Rh, Vh, 1);
    EXPECT_EQ(Rh, NullVector);
    EXPECT_EQ(Vh, NullVector);
}

TEST_F(BodyStatesTest, ShortUnknownNameIsTheSun) {
    Vec3 R1, V1, R2, V2;
    p_GeoEcliptique("XYZ", 40000, R1, V1, 1);
    p_GeoEcliptique("Sun", 40000, R2, V2, 1);
    EXPECT_EQ(R1, R2);
    EXPECT_EQ(V1, V2);
}

TEST_F(BodyStatesTest, BodiesOutsideTheTheoryAreReportedAtEachCallAndLeaveThePosition) {
    AlertLog alerts;
    Vec3 R{{1, 2, 3}}, V;
    p_HelioEcliptique("IO", 36160, R, V, 1);
    EXPECT_EQ(alerts.Count(" p_vorlaneEcliptic Nplanet>9"), 3);
    EXPECT_EQ(alerts.Count(" ROUTINEp_HelioEcliptique Subscript out of range"), 3);
    EXPECT_EQ(R, (Vec3{{1, 2, 3}}));

    alerts.Clear();
    p_GeoEcliptique("Europa", 36160, R, V, 0);
    EXPECT_EQ(alerts.Count(" ROUTINEp_GeoEcliptique Subscript out of range"), 1);
    EXPECT_EQ(R, (Vec3{{1, 2, 3}}));
}

}  // namespace
