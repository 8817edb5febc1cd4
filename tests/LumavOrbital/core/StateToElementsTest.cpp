#include "LumavOrbital/core/StateToElements.h"

#include <cmath>

#include <gtest/gtest.h>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/LumavOrbital/core/ElementStates.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

struct Elements {
    double a, e, i, W, w, nu;  // m, -, degrees
};

Elements Convert(double mu, Vec3 r, Vec3 v) {
    Elements x{};
    RVtoKepler(mu, r, v, x.a, x.e, x.i, x.W, x.w, x.nu);
    return Elements{x.a, x.e, x.i / kDeg, x.W / kDeg, x.w / kDeg, x.nu / kDeg};
}

double AngleGap(double a, double b) { return std::remainder(a - b, 360.0); }

class StateToElementsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
};

// Published worked examples: the elements to the precision the books print.
TEST_F(StateToElementsTest, PublishedExamples) {
    struct Case {
        const char* source;
        double mu;  // km3/s2
        Vec3 r, v;  // km, km/s
        Elements expected;  // a in km
        double angleTol, eTol, aTol;
    };
    const Case cases[] = {
        // Vallado, Fundamentals of Astrodynamics and Applications, Example 2-5 (inclined ellipse).
        {"Vallado 2-5", 398600.4418, {6524.834, 6862.875, 6448.296}, {4.901327, 5.533756, -1.976341},
         {36127.343, 0.832853, 87.870, 227.898, 53.38, 92.335}, 0.01, 2e-6, 1},
        // Curtis, Orbital Mechanics for Engineering Students, Example 4.3 (retrograde ellipse).
        {"Curtis 4.3", 398600, {-6045, -3490, 2500}, {-3.457, 6.618, 2.533},
         {8788, 0.1712, 153.2, 255.3, 20.07, 28.45}, 0.06, 2e-4, 5},
        // Curtis Example 4.7, read backwards: the state printed for h = 80000 km2/s, e = 1.4,
        // i = 30, node 40, w = 60, theta = 30 degrees (hyperbola, a = -h2/mu/(e2-1)); the state is
        // printed to four digits, which leaves a (from the small energy) good to about 0.5 %.
        {"Curtis 4.7", 398600, {-4040, 4815, 3629}, {-10.39, -4.772, 1.744},
         {-80000.0 * 80000 / 398600 / (1.4 * 1.4 - 1), 1.4, 30, 40, 60, 30}, 0.1, 2e-3, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // SI units in and out.
        Vec3 r{c.r[1] * 1e3, c.r[2] * 1e3, c.r[3] * 1e3}, v{c.v[1] * 1e3, c.v[2] * 1e3, c.v[3] * 1e3};
        const Elements x = Convert(c.mu * 1e9, r, v);
        EXPECT_NEAR(x.a / 1e3, c.expected.a, c.aTol);
        EXPECT_NEAR(x.e, c.expected.e, c.eTol);
        EXPECT_NEAR(x.i, c.expected.i, c.angleTol);
        EXPECT_NEAR(AngleGap(x.W, c.expected.W), 0, c.angleTol);
        EXPECT_NEAR(AngleGap(x.w, c.expected.w), 0, c.angleTol);
        EXPECT_NEAR(AngleGap(x.nu, c.expected.nu), 0, c.angleTol);
    }
}

// States built from chosen elements give those elements back, including the orbits whose node or
// periapsis is undefined (there the conventions of the header give back the same state).
TEST_F(StateToElementsTest, ElementsOfBuiltStates) {
    const double mu = 3.986004418e14;
    struct Case {
        const char* what;
        double p, e, i, W, w, nu;   // built from
        Elements expected;          // a left out (checked from p and e)
    };
    const Case cases[] = {
        {"inclined, moving away", 1.2e7, 0.3, 51.6, 120, 35, 80, {0, 0.3, 51.6, 120, 35, 80}},
        {"inclined, moving in", 1.2e7, 0.3, 51.6, 120, 35, 280, {0, 0.3, 51.6, 120, 35, 280}},
        {"prograde equatorial", 1.2e7, 0.3, 0, 0, 70, 40, {0, 0.3, 0, 0, 70, 40}},
        {"retrograde equatorial", 1.2e7, 0.3, 180, 0, 70, 40, {0, 0.3, 180, 0, 70, 40}},
        {"circular inclined", 4.2164e7, 0, 28.5, 300, 0, 130, {0, 0, 28.5, 300, 0, 130}},
        {"circular equatorial", 4.2164e7, 0, 0, 0, 0, 250, {0, 0, 0, 0, 0, 250}},
        {"hyperbola", 2e7, 1.8, 23, 10, 200, 300, {0, 1.8, 23, 10, 200, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 r{}, v{};
        StateFromElements(mu, c.p, c.e, c.i, c.W, c.w, c.nu, r, v);
        const Elements x = Convert(mu, r, v);
        EXPECT_NEAR(x.a / (c.p / (1 - c.e * c.e)), 1, 1e-9);
        EXPECT_NEAR(x.e, c.expected.e, 1e-9);
        EXPECT_NEAR(x.i, c.expected.i, 1e-7);
        EXPECT_NEAR(AngleGap(x.W, c.expected.W), 0, 1e-7);
        EXPECT_NEAR(AngleGap(x.w, c.expected.w), 0, 1e-7);
        EXPECT_NEAR(AngleGap(x.nu, c.expected.nu), 0, 1e-7);
        for (double angle : {x.W, x.w, x.nu}) {
            EXPECT_GE(angle, 0);
            EXPECT_LT(angle, 360);
        }
        if (c.e >= 1) {
            EXPECT_LT(x.a, 0);
        }
    }
}

TEST_F(StateToElementsTest, StateWithoutAngularMomentumRaises) {
    double a, e, i, W, w, nu;
    const Vec3 zero{0.0, 0.0, 0.0}, r{7e6, 0.0, 0.0}, radial{1000.0, 0.0, 0.0};
    EXPECT_THROW(RVtoKepler(3.986e14, zero, radial, a, e, i, W, w, nu), rt::RuntimeError);
    EXPECT_THROW(RVtoKepler(3.986e14, r, radial, a, e, i, W, w, nu), rt::RuntimeError);
}

}  // namespace
