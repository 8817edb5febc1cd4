#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/runstate/RunState.h"
#include "tests/shared/AlertLog.h"

namespace {

State8 Polar(double r, double dr, double theta, double dtheta, double incl, double node, double mass = 1200,
             double time = 3600) {
    State8 p;
    p[1] = r;
    p[2] = dr;
    p[3] = theta;
    p[4] = dtheta;
    p[5] = incl;
    p[6] = node;
    p[7] = mass;
    p[8] = time;
    return p;
}

// The local frame xPolarise leaves, as it stands now.
struct LocalFrame {
    Vec3 radial = UnitRadial, normal = UnitNormal, transverse = UnitTransverse, node = UnitNode,
         nodeNormal = UnitNodeNormal;
};

// The local frame is now `expected`, component for component and bit for bit.
void ExpectFrame(const LocalFrame& expected) {
    for (long k = 1; k <= 3; ++k) {
        EXPECT_EQ(UnitRadial[k], expected.radial[k]) << k;
        EXPECT_EQ(UnitNormal[k], expected.normal[k]) << k;
        EXPECT_EQ(UnitTransverse[k], expected.transverse[k]) << k;
        EXPECT_EQ(UnitNode[k], expected.node[k]) << k;
        EXPECT_EQ(UnitNodeNormal[k], expected.nodeNormal[k]) << k;
    }
}

class PolarStatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
    }
};

TEST_F(PolarStatesTest, CartesianMatchesTheClassicalOrbitFrame) {
    // Position and velocity from the node, inclination and argument of latitude, written with the
    // rotation matrix of the perifocal-to-inertial transformation (Vallado, Curtis).
    const double r = 7.2e6, dr = 850, u = 2.3, du = 1.05e-3, i = 0.9, node = 4.1;
    State8 y;
    xCartesian(Polar(r, dr, u, du, i, node), y);
    const double cO = std::cos(node), sO = std::sin(node), cu = std::cos(u), su = std::sin(u);
    const double ci = std::cos(i), si = std::sin(i);
    const double radial[3] = {cO * cu - sO * su * ci, sO * cu + cO * su * ci, su * si};
    const double transverse[3] = {-cO * su - sO * cu * ci, -sO * su + cO * cu * ci, cu * si};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(y[1 + 2 * k], r * radial[k], 1e-7) << k;
        EXPECT_NEAR(y[2 + 2 * k], dr * radial[k] + r * du * transverse[k], 1e-10) << k;
    }
    EXPECT_EQ(y[7], 1200);
    EXPECT_EQ(y[8], 3600);
}

TEST_F(PolarStatesTest, RoundTripOverAGridOfOrbits) {
    AlertLog log;
    int cases = 0;
    for (double r : {6.6e6, 4.2164e7, 3.8e8, 1.496e11}) {
        const double circular = std::sqrt(3.986004418e14 / r) / r;
        for (double dr : {0.0, -350.0, 2500.0}) {
            for (double factor : {0.3, 1.0, 1.4}) {
                for (double incl : {1e-3, 0.5, 1.5707963, 2.2, 3.1}) {
                    for (double node : {0.0, 1.3, 3.9, 6.2}) {
                        for (double theta : {0.0, 0.7, 3.0, 5.9}) {
                            const State8 p = Polar(r, dr, theta, factor * circular, incl, node, 950 + r * 1e-9, 12.5);
                            State8 y, back;
                            xCartesian(p, y);
                            xPolarise(y, back);
                            ++cases;
                            EXPECT_NEAR(back[1], r, 1e-15 * r * 4);
                            EXPECT_NEAR(back[2], dr, 1e-9 + 1e-13 * std::fabs(r * p[4]));
                            EXPECT_NEAR(back[4], p[4], 1e-14 * (std::fabs(dr) / r + p[4]));
                            EXPECT_NEAR(back[5], incl, 1e-12);
                            EXPECT_NEAR(std::remainder(back[6] - node, 2 * M_PI), 0, 1e-12);
                            EXPECT_NEAR(std::remainder(back[3] - theta, 2 * M_PI), 0, 1e-12);
                            EXPECT_GE(back[3], 0);
                            EXPECT_LT(back[3], 2 * Pi + 1e-15);
                            EXPECT_GE(back[6], 0);
                            EXPECT_LT(back[6], 2 * Pi + 1e-15);
                            EXPECT_EQ(back[7], p[7]);
                            EXPECT_EQ(back[8], 12.5);
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(cases, 4 * 3 * 3 * 5 * 4 * 4);
    // Rounding at heliocentric distances stays below the relative thresholds of the checks.
    EXPECT_TRUE(log.texts.empty()) << log.texts.front();
}

TEST_F(PolarStatesTest, LocalFrameOfTheConvertedState) {
    State8 y{}, p;
    y[1] = 7e6;
    y[4] = 7.5e3;
    y[6] = 1e3;  // inclined, moving up through the node at the vehicle
    xPolarise(y, p);
    EXPECT_NEAR(p[6], 0, 1e-15);
    EXPECT_NEAR(p[3], 0, 1e-15);
    EXPECT_NEAR(p[5], std::atan2(1e3, 7.5e3), 1e-14);
    const Vec3 expectRadial{{1, 0, 0}};
    for (long k = 1; k <= 3; ++k) EXPECT_NEAR(UnitRadial[k], expectRadial[k], 1e-15);
    EXPECT_NEAR(VecDot(UnitNormal, UnitRadial), 0, 1e-15);
    EXPECT_NEAR(VecDot(UnitTransverse, UnitRadial), 0, 1e-15);
    EXPECT_NEAR(UnitTransverse[2], 7.5e3 / std::hypot(7.5e3, 1e3), 1e-15);
    EXPECT_NEAR(VecDot(UnitNodeNormal, UnitNode), 0, 1e-15);
}

// Scaling the position and the velocity by powers of two scales every product, root and quotient
// of the conversion exactly, so the result scales exactly too: the same angles and local frame to
// the last bit. The scales of the table put the norms on both sides of the range where the
// check back is left out (PolarCheckBack.h).
TEST_F(PolarStatesTest, ExactlyScaledStatesConvertAlike) {
    const State8 orbits[] = {Polar(7.3e6, 140, 2.2, 1.05e-3, 0.5, 4.1), Polar(4.2e7, -3.5, 5.9, 7.3e-5, 0.02, 1.3),
                             Polar(9.1e6, 820, 0.7, 8.1e-4, 2.6, 0.4), Polar(1.5e11, 2e3, 3.9, 2.1e-7, 1.2, 5.5),
                             Polar(6.6e6, -15, 1.4, 1.2e-3, 1.57, 2.9)};
    struct Scale {
        int pos, vel;
    };
    const Scale scales[] = {{420, -420}, {-420, 420}, {0, -440}, {0, 430}, {380, 10}, {-380, -10}};
    for (const State8& orbit : orbits) {
        State8 base, p0;
        xCartesian(orbit, base);
        xPolarise(base, p0);
        const LocalFrame frame;
        for (const Scale& s : scales) {
            State8 y = base;
            for (long k = 1; k <= 5; k += 2) {
                y[k] = std::ldexp(base[k], s.pos);
                y[k + 1] = std::ldexp(base[k + 1], s.vel);
            }
            State8 p;
            xPolarise(y, p);
            SCOPED_TRACE(testing::Message() << "radius " << orbit[1] << ", scales 2^" << s.pos << ", 2^" << s.vel);
            EXPECT_EQ(p[1], std::ldexp(p0[1], s.pos));
            EXPECT_EQ(p[2], std::ldexp(p0[2], s.vel));
            EXPECT_EQ(p[3], p0[3]);
            EXPECT_EQ(p[4], std::ldexp(p0[4], s.vel - s.pos));
            EXPECT_EQ(p[5], p0[5]);
            EXPECT_EQ(p[6], p0[6]);
            ExpectFrame(frame);
        }
    }
}

TEST_F(PolarStatesTest, EquatorialOrbitsHaveTheirNodeAtTheVehicle) {
    for (double sense : {1.0, -1.0}) {
        AlertLog log;
        State8 y{}, p;
        y[1] = -3e6;
        y[3] = 6e6;
        y[2] = sense * -6e3;
        y[4] = sense * -3e3;
        xPolarise(y, p);
        EXPECT_NEAR(p[5], sense > 0 ? 0 : Pi, 1e-15);
        EXPECT_NEAR(p[6], Atn2(-3e6, 6e6), 1e-15);
        EXPECT_NEAR(p[3], 0, 1e-15);
        for (long k = 1; k <= 3; ++k) EXPECT_NEAR(UnitNode[k], UnitRadial[k], 1e-15);
        State8 back;
        xCartesian(p, back);
        for (long k = 1; k <= 6; ++k) EXPECT_NEAR(back[k], y[k], 1e-14 * 6.7e6) << k;
        EXPECT_TRUE(log.texts.empty()) << log.texts.front();
    }
}

TEST_F(PolarStatesTest, ZeroRadiusIsReportedWithoutDividing) {
    AlertLog log;
    State8 y{}, p;
    y[2] = 10;
    p[4] = 0.123;
    xPolarise(y, p);
    EXPECT_TRUE(log.Has("xPolarise Error with R=0 "));
    EXPECT_EQ(p[4], 0.123);
    EXPECT_EQ(p[1], 0);
}

TEST_F(PolarStatesTest, ConversionMayBeWrittenOverItsInput) {
    State8 s = Polar(8e6, 120, 1.0, 8e-4, 0.4, 2.0);
    const State8 original = s;
    xCartesian(s, s);
    xPolarise(s, s);
    for (long k = 1; k <= 8; ++k) EXPECT_NEAR(s[k], original[k], 1e-9 * std::max(1.0, std::fabs(original[k]))) << k;
}

// A state converted again gives the same result: the same polar state and local frame as a fresh
// conversion, whatever was converted in between; a conversion that raised an alert raises it again.
TEST_F(PolarStatesTest, RepeatedConversionGivesTheFreshResultAndItsAlerts) {
    State8 a, b;
    xCartesian(Polar(7e6, 50, 0.3, 1.1e-3, 0.9, 4.0), a);
    xCartesian(Polar(9e6, -20, 2.0, 7e-4, 0.2, 1.0), b);
    State8 fresh, again, other;
    xPolarise(a, fresh);
    const LocalFrame frame;
    for (int k = 0; k < 2; ++k) {
        xPolarise(b, other);
        ResetPolarStates();
        xPolarise(b, other);
        UnitRadial.Fill(7);
        xPolarise(a, again);
        for (long i = 1; i <= 8; ++i) EXPECT_EQ(again[i], fresh[i]) << i;
        ExpectFrame(frame);
    }
    AlertLog log;
    State8 radial2{}, p;  // no velocity: the orbit normal is a null vector
    radial2[1] = 7e6;
    xPolarise(radial2, p);
    const std::size_t first = log.texts.size();
    EXPECT_GT(first, 0u);
    xPolarise(radial2, p);
    EXPECT_EQ(log.texts.size(), 2 * first);
}

// The conversion back is left out where it cannot find anything: turning a radius or a velocity
// through the three angles keeps its norm far inside the 1e-14 the checks allow, at any scale the
// shortcut takes and for any finite angles.
TEST_F(PolarStatesTest, TurnsThroughTheAnglesKeepNormsFarInsideTheCheckTolerance) {
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> unit(0, 1);
    double worst = 0;
    for (int k = 0; k < 200000; ++k) {
        const double scale = std::pow(10.0, -100 + 200 * unit(random));
        const double vr = scale * (2 * unit(random) - 1), vt = scale * (2 * unit(random) - 1);
        const double a1 = 1e3 * (2 * unit(random) - 1), a2 = 4 * (2 * unit(random) - 1), a3 = 1e3 * (2 * unit(random) - 1);
        Vec3 position{{scale, 0, 0}}, velocity{{vr, vt, 0}};
        EulerIPair(position, velocity, a1, a2, a3, position, velocity);
        const double v = std::sqrt(vr * vr + vt * vt);
        worst = std::max(worst, std::fabs(scale - Norme(position)) / scale);
        worst = std::max(worst, std::fabs(v - Norme(velocity)) / v);
    }
    EXPECT_LT(worst, 5e-15);
}

// A conversion that leaves its check back out leaves EulerI to work out its next angles itself:
// the same turn as from a fresh start.
TEST_F(PolarStatesTest, TurnAfterAConversionIsThatOfAFreshStart) {
    State8 y, p;
    xCartesian(Polar(7e6, 50, 0.3, 1.1e-3, 0.9, 4.0), y);
    const Vec3 v{{1, 2, 3}};
    Vec3 fresh, after;
    ResetProgram();
    EulerI(v, 0.4, 0.2, 0.1, fresh);
    xPolarise(y, p);
    EulerI(v, 0.4, 0.2, 0.1, after);
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(after[i], fresh[i]) << i;
    xPolarise(y, p);
    EulerI(v, p[6], p[5], p[3], after);
    ResetProgram();
    EulerI(v, p[6], p[5], p[3], fresh);
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(after[i], fresh[i]) << i;
}

}  // namespace
