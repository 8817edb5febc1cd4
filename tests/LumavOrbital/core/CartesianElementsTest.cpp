/*
 * Tests CalculOrbitCart. It turns a position/velocity state, a GM and a body radius into the
 * global OrbitElements record, the periapsis and apoapsis altitudes in DEL, and the orbit-frame
 * unit vectors UnitRadial, UnitNormal, UnitNode and UnitNodeNormal. Expected values come from
 * textbook examples and from states built at known elements. Angles come back in radians and are
 * compared in degrees.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/core/CartesianElements.h"

#include <cmath>

#include <gtest/gtest.h>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/runstate/RunState.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kEarthMu = 3.986004418e14;

// The gap is reduced into [-180, 180] degrees, so 359.9 and -0.1 compare as 0.2 apart.
double AngleGapDeg(double aRad, double bDeg) { return std::remainder(aRad / kDeg - bDeg, 360.0); }

State6 StateOf(const Vec3& r, const Vec3& v) {
    State6 s;
    StateFromPosVel(r, v, s);
    return s;
}

class CartesianElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        // Resets DEL so the altitude and hyperbola fields start from defaults.
        DEL = OrbitRecord{};
    }
};

TEST_F(CartesianElementsTest, PublishedStates) {
    struct Case {
        const char* what;
        double mu;
        Vec3 r, v;
        double a, e, p, iDeg, nodeDeg, wDeg, nuDeg;
        double lenTol, angleTol;
    };
    const Case cases[] = {
        // Curtis ex. 4.3: h = 58310 km2/s, so p = h^2/mu = 8530 km; angles to 0.1 or 0.01 degree.
        {"Curtis 4.3", 398600e9, Vec3{{-6045e3, -3490e3, 2500e3}}, Vec3{{-3457, 6618, 2533}}, 8788e3, 0.1712,
         58310e6 * 58310e6 / 398600e9, 153.2, 255.3, 20.07, 28.45, 1e3, 0.05},
        // Vallado ex. 2-5: p = 11067.790 km, a = 36127.343 km.
        {"Vallado 2-5", 398600.4418e9, Vec3{{6524.834e3, 6862.875e3, 6448.296e3}},
         Vec3{{4901.327, 5533.756, -1976.341}}, 36127.343e3, 0.832853, 11067.790e3, 87.870, 227.898, 53.38,
         92.335, 50, 0.01},
    };
    for (const Case& c : cases) {
        // A body radius of 6378 km, from which the altitudes are measured.
        CalculOrbitCart(StateOf(c.r, c.v), c.mu, 6378e3);
        const ElementsRecord& o = OrbitElements;
        EXPECT_EQ(o.HYPERBOLE, 0) << c.what;
        EXPECT_NEAR(o.Sma, c.a, c.lenTol) << c.what;
        EXPECT_NEAR(o.SemiLatus, c.p, c.lenTol) << c.what;
        EXPECT_NEAR(o.Ecc, c.e, 1e-4) << c.what;
        EXPECT_NEAR(AngleGapDeg(o.Incl, c.iDeg), 0, c.angleTol) << c.what;
        EXPECT_NEAR(AngleGapDeg(o.Omega, c.nodeDeg), 0, c.angleTol) << c.what;
        EXPECT_NEAR(AngleGapDeg(o.W, c.wDeg), 0, c.angleTol) << c.what;
        EXPECT_NEAR(AngleGapDeg(o.Phi, c.nuDeg), 0, c.angleTol) << c.what;
        // Theta is w + nu, so its tolerance is doubled.
        EXPECT_NEAR(AngleGapDeg(o.Theta, c.wDeg + c.nuDeg), 0, 2 * c.angleTol) << c.what;
        EXPECT_NEAR(o.Period, 2 * kPi * std::sqrt(c.a * c.a * c.a / c.mu), 1e-6 * o.Period + 1e-3 * c.lenTol)
            << c.what;
        // Periapsis and apoapsis altitudes are p/(1+e) and p/(1-e) minus the body radius.
        EXPECT_DOUBLE_EQ(DEL.AltPer, o.SemiLatus / (1 + o.Ecc) - 6378e3) << c.what;
        EXPECT_DOUBLE_EQ(DEL.AltApo, o.SemiLatus / (1 - o.Ecc) - 6378e3) << c.what;
        EXPECT_EQ(o.AltApo, DEL.AltApo) << c.what;
        // The frame: radial along r, normal along r x v, node on the equator.
        EXPECT_NEAR(UnitRadial[1], c.r[1] / std::sqrt(VecDot(c.r, c.r)), 1e-15) << c.what;
        EXPECT_NEAR(VecDot(UnitNormal, c.v), 0, 1e-9) << c.what;
        EXPECT_EQ(UnitNode[3], 0) << c.what;
        EXPECT_NEAR(VecDot(UnitNodeNormal, UnitNode), 0, 1e-15) << c.what;
    }
    // After the loop the record holds the Vallado case, where h = sqrt(mu p).
    EXPECT_NEAR(OrbitElements.AngMom, std::sqrt(398600.4418e9 * 11067.790e3), 1e6);
}

TEST_F(CartesianElementsTest, CircularEquatorialOrbitsPrograndAndRetrograde) {
    struct Case {
        double radius, direction;  // +1 prograde, -1 retrograde
    };
    // At 6800 km rounding gives p > a, at 7000 km p < a, at 7100 km p = a.
    const Case cases[] = {{7e6, 1}, {6.8e6, 1}, {7.1e6, 1}, {7e6, -1}};
    // The equatorial node is undefined, so the X axis stands in with Omega and Theta 0; prograde
    // gives Incl exactly 0, retrograde Pi. Ecc may come out near 0 but not 0, so the exact
    // identities are checked only when it is 0.
    for (const Case& c : cases) {
        const double vc = std::sqrt(kEarthMu / c.radius);
        CalculOrbitCart(StateOf(Vec3{{c.radius, 0, 0}}, Vec3{{0, c.direction * vc, 0}}), kEarthMu, 6378137);
        const ElementsRecord& o = OrbitElements;
        EXPECT_EQ(o.Incl, c.direction > 0 ? 0.0 : Pi) << c.radius;
        EXPECT_EQ(o.Omega, 0) << c.radius;
        EXPECT_EQ(UnitNode, AxisX) << c.radius;
        EXPECT_EQ(o.Theta, 0) << c.radius;
        EXPECT_NEAR(o.Sma, c.radius, 1e-6) << c.radius;
        EXPECT_NEAR(o.SemiLatus, c.radius, 1e-6) << c.radius;
        EXPECT_LT(o.Ecc, 1e-7) << c.radius;
        if (o.Ecc == 0) {
            EXPECT_EQ(o.SemiLatus, o.Sma) << c.radius;
            EXPECT_EQ(o.Phi, o.Theta) << c.radius;
            EXPECT_EQ(o.W, 0) << c.radius;
        }
    }
    // At 6800 km Ecc is exactly 0, and AngMom is then exactly sqrt(mu a).
    CalculOrbitCart(StateOf(Vec3{{6.8e6, 0, 0}}, Vec3{{0, std::sqrt(kEarthMu / 6.8e6), 0}}), kEarthMu, 6378137);
    EXPECT_EQ(OrbitElements.Ecc, 0);
    EXPECT_EQ(OrbitElements.AngMom, std::sqrt(kEarthMu * OrbitElements.Sma));
}

TEST_F(CartesianElementsTest, InclinedStateAtPeriapsis) {
    // Periapsis 40 degrees past the node of an orbit inclined 30 degrees, node at 60 degrees.
    const double i = 30 * kDeg, node = 60 * kDeg, u = 40 * kDeg, rp = 7e6, e = 0.3;
    // The vis-viva speed at periapsis, sqrt(mu(1+e)/rp), with velocity 90 degrees past r in the
    // plane, sets a state at periapsis.
    const double vp = std::sqrt(kEarthMu * (1 + e) / rp);
    auto inPlane = [&](double angle, double len) {
        // Rz(node) Rx(i) (cos angle, sin angle, 0)
        const double x = std::cos(angle), y = std::sin(angle);
        return Vec3{{len * (std::cos(node) * x - std::sin(node) * std::cos(i) * y),
                     len * (std::sin(node) * x + std::cos(node) * std::cos(i) * y), len * std::sin(i) * y}};
    };
    CalculOrbitCart(StateOf(inPlane(u, rp), inPlane(u + kPi / 2, vp)), kEarthMu, 6378137);
    const ElementsRecord& o = OrbitElements;
    EXPECT_NEAR(std::remainder(o.Phi, 2 * kPi), 0, 1e-9);
    EXPECT_NEAR(o.W, u, 1e-9);
    EXPECT_NEAR(o.Theta, u, 1e-12);
    EXPECT_NEAR(o.Incl, i, 1e-12);
    EXPECT_NEAR(o.Omega, node, 1e-12);
    EXPECT_NEAR(o.Ecc, e, 1e-12);
    EXPECT_NEAR(DEL.AltPer, rp - 6378137, 1e-6);
    // Ix is the inclination in degrees times the cosine of the node: 30 cos 60° = 15.
    EXPECT_NEAR(o.Ix, 30 * std::cos(node), 1e-9);
}

TEST_F(CartesianElementsTest, HyperbolaAndParabola) {
    // An altitude set beforehand, to show that a hyperbola leaves AltApo as it was.
    DEL.AltApo = 4321;
    const Vec3 r{{7e6, 1e6, 0}}, v{{1000, 11e3, 500}};
    CalculOrbitCart(StateOf(r, v), kEarthMu, 6378137);
    const ElementsRecord& o = OrbitElements;
    const double V2 = VecDot(v, v), rn = std::sqrt(VecDot(r, r));
    EXPECT_EQ(o.HYPERBOLE, 1);
    EXPECT_LT(o.Sma, 0);
    EXPECT_EQ(o.Period, 0);
    // Vinf comes from the energy: v^2 - 2 mu / r.
    EXPECT_NEAR(o.Vinf, std::sqrt(V2 - 2 * kEarthMu / rn), 1e-9);
    EXPECT_EQ(DEL.Vinfinity, o.Vinf);
    EXPECT_NEAR(o.AsymptoteAnomaly, std::acos(1 / o.Ecc), 1e-12);
    EXPECT_EQ(o.AltApo, 4321);
    EXPECT_NEAR(o.Sma, -kEarthMu / (o.Vinf * o.Vinf), 1e-3);

    // Energy exactly 0 (GM 2, r 1, v 2).
    CalculOrbitCart(StateOf(Vec3{{1, 0, 0}}, Vec3{{0, 2, 0}}), 2.0, 0.0);
    EXPECT_EQ(o.HYPERBOLE, 1);
    EXPECT_EQ(o.Sma, o.SemiLatus);
    EXPECT_EQ(o.Ecc, 1);
    EXPECT_EQ(o.AsymptoteAnomaly, 0);
    EXPECT_EQ(o.Vinf, 0);
}

// The middle call with another orbit must not affect the repeat. Fields the routine does not
// compute keep the values set here.
TEST_F(CartesianElementsTest, RemembersNothingAndLeavesItsOtherFields) {
    OrbitElements.R = 5;
    OrbitElements.Mass = 6;
    OrbitElements.Deflection = 7;
    OrbitElements.MeanLo = 8;
    OrbitElements.Vinf = 9;
    const State6 s = StateOf(Vec3{{-6045e3, -3490e3, 2500e3}}, Vec3{{-3457, 6618, 2533}});
    CalculOrbitCart(s, kEarthMu, 6378137);
    const ElementsRecord once = OrbitElements;
    CalculOrbitCart(StateOf(Vec3{{7e6, 0, 0}}, Vec3{{0, 7000, 0}}), kEarthMu, 6378137);
    CalculOrbitCart(s, kEarthMu, 6378137);
    EXPECT_EQ(OrbitElements, once);
    EXPECT_EQ(once.R, 5);
    EXPECT_EQ(once.Mass, 6);
    EXPECT_EQ(once.Deflection, 7);
    EXPECT_EQ(once.MeanLo, 8);
    EXPECT_EQ(once.Vinf, 9);  // an ellipse leaves the hyperbola fields
}

// v along r gives r x v = 0. Normalising it raises one alert and leaves UnitNormal zero. The node
// falls back to the X axis and Incl to Pi/2. With e = 1 the apoapsis altitude divides by zero,
// which is reported once.
TEST_F(CartesianElementsTest, RadialTrajectoryHasNoPlaneAndReportsIt) {
    AlertLog alerts;
    CalculOrbitCart(StateOf(Vec3{{7e6, 0, 0}}, Vec3{{1000, 0, 0}}), kEarthMu, 6378137);
    EXPECT_TRUE(alerts.Has("Critical normalise vector zero nul = nul "));
    EXPECT_EQ(alerts.Count(" ROUTINECalculOrbitCart Division by zero"), 1);  // the apoapsis altitude
    EXPECT_EQ(UnitNormal, Vec3{});
    EXPECT_EQ(UnitNode, AxisX);
    EXPECT_DOUBLE_EQ(OrbitElements.Incl, Pi / 2);
    EXPECT_EQ(OrbitElements.AngMom, 0);
    EXPECT_EQ(OrbitElements.SemiLatus, 0);
    EXPECT_EQ(OrbitElements.Ecc, 1);
}

}  // namespace
