#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/core/OrbitElements.h"

#include <cmath>

#include <gtest/gtest.h>

#include "LumavOrbital/core/CartesianElements.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/RuntimeError.h"
#include "tests/LumavOrbital/core/ElementStates.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kEarthMu = 3.986004418e14;

double Wrap2Pi(double x) {
    x = std::fmod(x, 2 * kPi);
    return x < 0 ? x + 2 * kPi : x;
}
double AngleGapDeg(double aRad, double bDeg) { return std::remainder(aRad / kDeg - bDeg, 360.0); }

class OrbitElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
    }
    void TearDown() override { ResetProgram(); }

    // Polar state on the orbit of parameter p and eccentricity e at true anomaly nu.
    static State8 Polar(double mu, double p, double e, double nu, double w, double incl, double node,
                        double mass = 1000, double time = 0) {
        const double h = std::sqrt(mu * p);
        const double r = p / (1 + e * std::cos(nu));
        State8 P;
        P[1] = r;
        P[2] = mu / h * e * std::sin(nu);
        P[3] = w + nu;
        P[4] = mu / h * (1 + e * std::cos(nu)) / r;
        P[5] = incl;
        P[6] = node;
        P[7] = mass;
        P[8] = time;
        return P;
    }
};

// Curtis, Orbital Mechanics for Engineering Students, ex. 4.3 and 4.7: h = 58310 km2/s, e = 0.1712,
// i = 153.2 deg, node 255.3 deg, w = 20.07 deg, true anomaly 28.45 deg; a = 8788 km, T = 2.278 h,
// rp = 7283 km, ra = 10290 km.
TEST_F(OrbitElementsTest, RetrogradeEllipseFromPublishedElements) {
    const double mu = 398600e9;
    const double h = 58310e6;
    const State8 P = Polar(mu, h * h / mu, 0.1712, 28.45 * kDeg, 20.07 * kDeg, 153.2 * kDeg, 255.3 * kDeg);
    ElementsRecord rec;
    CalculOrbite(P, mu, 6378e3, rec);
    EXPECT_EQ(rec.HYPERBOLE, 0);
    EXPECT_NEAR(rec.AngMom, h, 1);
    EXPECT_NEAR(rec.Ecc, 0.1712, 1e-12);
    EXPECT_NEAR(rec.Sma, 8788e3, 1e3);
    EXPECT_NEAR(rec.Period, 2.278 * 3600, 5);
    EXPECT_NEAR(rec.AltPer + 6378e3, 7283e3, 2e3);
    EXPECT_NEAR(rec.AltApo + 6378e3, 10290e3, 2e3);
    EXPECT_NEAR(AngleGapDeg(rec.W, 20.07), 0, 1e-9);
    EXPECT_NEAR(AngleGapDeg(rec.Phi, 28.45), 0, 1e-9);
    EXPECT_EQ(rec.Incl, 153.2 * kDeg);
    EXPECT_EQ(rec.Omega, 255.3 * kDeg);
    EXPECT_NEAR(rec.Ex, 0.1712 * std::cos((255.3 + 20.07) * kDeg), 1e-12);
    EXPECT_NEAR(rec.Iy, 153.2 * std::sin(255.3 * kDeg), 1e-9);
    EXPECT_EQ(rec.Mass, 1000);
    EXPECT_EQ(rec.GM, mu);
    EXPECT_EQ(rec.BodyRadius, 6378e3);
}

TEST_F(OrbitElementsTest, ApsesGiveAnomalyZeroOrPiAndAreLogged) {
    AlertLog alerts;
    const double p = 9e6, e = 0.2;
    for (double nu : {0.0, kPi}) {
        ElementsRecord rec;
        alerts.Clear();
        State8 P = Polar(kEarthMu, p, e, nu, 1.0, 0.5, 0.25);
        P[2] = 0;  // exactly at the apsis
        CalculOrbite(P, kEarthMu, 6378137, rec);
        EXPECT_NEAR(rec.Phi, nu, 1e-12);
        EXPECT_NEAR(rec.W, 1.0, 1e-12);
        EXPECT_EQ(alerts.Count("_Apside_exactly "), 1);
    }
}

TEST_F(OrbitElementsTest, CircleSeenThroughRoundingKeepsTheRecordsPeriapsis) {
    // At 8000 km the rounded state gives p = a exactly: the circle branch.
    ElementsRecord rec;
    rec.W = 0.3;
    State8 P;
    P[1] = 8e6;
    P[3] = 1.0;
    P[4] = std::sqrt(kEarthMu / 8e6) / 8e6;
    CalculOrbite(P, kEarthMu, 6378137, rec);
    EXPECT_EQ(rec.Ecc, 0);
    EXPECT_EQ(rec.SemiLatus, rec.Sma);
    EXPECT_EQ(rec.AngMom, std::sqrt(kEarthMu * rec.Sma));
    EXPECT_NEAR(rec.Phi, 1.0 - 0.3, 1e-15);
    EXPECT_NEAR(rec.W, 0.3, 1e-15);
    EXPECT_EQ(rec.AltApo, rec.AltPer);

    // At 7000 km rounding leaves p just below a: an eccentricity of the order of 1e-8.
    P[1] = 7e6;
    P[4] = std::sqrt(kEarthMu / 7e6) / 7e6;
    CalculOrbite(P, kEarthMu, 6378137, rec);
    EXPECT_GT(rec.Ecc, 0);
    EXPECT_LT(rec.Ecc, 1e-7);
    EXPECT_NEAR(rec.Sma, 7e6, 1e-6);
}

TEST_F(OrbitElementsTest, HyperbolaKeepsTheApoapsisAltitude) {
    // rp = 7000 km, excess speed 3 km/s, 40 degrees past periapsis.
    const double rp = 7e6, vinf = 3e3;
    const double e = 1 + rp * vinf * vinf / kEarthMu;
    const double p = rp * (1 + e);
    const State8 P = Polar(kEarthMu, p, e, 40 * kDeg, 0.2, 0.1, 0.3);
    ElementsRecord rec;
    rec.AltApo = 123;
    CalculOrbite(P, kEarthMu, 6378137, rec);
    const double v = std::hypot(P[2], P[1] * P[4]);
    EXPECT_EQ(rec.HYPERBOLE, 1);
    EXPECT_NEAR(rec.Sma, -kEarthMu / (vinf * vinf), 1e-3);
    EXPECT_NEAR(rec.Ecc, e, 1e-12);
    EXPECT_NEAR(rec.Vinf, vinf, 1e-6);
    EXPECT_NEAR(rec.Vinf, std::sqrt(v * v - 2 * kEarthMu / P[1]), 1e-6);
    EXPECT_NEAR(rec.AsymptoteAnomaly, std::acos(1 / e), 1e-12);
    EXPECT_NEAR(rec.Deflection, 2 * std::asin(1 / e), 1e-12);
    EXPECT_NEAR(rec.Phi, 40 * kDeg, 1e-12);
    EXPECT_NEAR(rec.W, 0.2, 1e-12);
    EXPECT_NEAR(rec.AltPer, rp - 6378137, 1e-6);
    EXPECT_NEAR(rec.Period, 2 * kPi * P[1] / v, 1e-6);
    EXPECT_EQ(rec.AltApo, 123);
}

TEST_F(OrbitElementsTest, ParabolaReportsItsExcessSpeedStatement) {
    AlertLog alerts;
    State8 P;
    P[1] = 1;
    P[4] = 2;  // v = 2 = sqrt(2 GM / r) with GM = 2: energy exactly 0
    ElementsRecord rec;
    rec.Vinf = 55;
    CalculOrbite(P, 2.0, 0.0, rec);
    EXPECT_EQ(rec.HYPERBOLE, 1);
    EXPECT_EQ(rec.Sma, rec.SemiLatus);
    EXPECT_EQ(rec.Ecc, 1);
    EXPECT_EQ(rec.Vinf, 55);
    EXPECT_EQ(alerts.Count("Calcul Orbite fail"), 1);
}

TEST_F(OrbitElementsTest, UnchangedStateCopiesTheOrbitButNotTheRunFields) {
    const State8 P = Polar(kEarthMu, 9e6, 0.1, 1.0, 0.4, 0.5, 0.6);
    ElementsRecord first;
    first.Thrust = 0.2;
    first.Dt = 30;
    first.Lo = 10;
    CalculOrbite(P, kEarthMu, 6378137, first);

    ElementsRecord second;
    second.Thrust = 0.7;
    second.OrbitNo = 3;
    second.Lo = 50;
    CalculOrbite(P, kEarthMu, 6378137, second);
    EXPECT_EQ(second.Ecc, first.Ecc);
    EXPECT_EQ(second.Sma, first.Sma);
    EXPECT_EQ(second.W, first.W);
    EXPECT_EQ(second.Period, first.Period);
    EXPECT_EQ(second.Mass, first.Mass);
    // Its own run fields and longitude stay, and the mean longitude follows that longitude.
    EXPECT_EQ(second.Thrust, 0.7);
    EXPECT_EQ(second.Dt, 0);
    EXPECT_EQ(second.OrbitNo, 3);
    EXPECT_NEAR(second.MeanLo - 50, first.MeanLo - 10, 1e-12);

    // The run writes into the same record between two calls on the same state: kept.
    first.Thrust = 0.9;
    CalculOrbite(P, kEarthMu, 6378137, first);
    EXPECT_EQ(first.Thrust, 0.9);

    // A change of mass alone (or of GM) is a new state.
    State8 heavier = P;
    heavier[7] = 1200;
    CalculOrbite(heavier, kEarthMu, 6378137, first);
    EXPECT_EQ(first.Mass, 1200);
}

TEST_F(OrbitElementsTest, StateSizeOtherThanEightIsLogged) {
    AlertLog alerts;
    StateSize = 6;
    ElementsRecord rec;
    CalculOrbite(Polar(kEarthMu, 9e6, 0.1, 1.0, 0.4, 0.5, 0.6), kEarthMu, 6378137, rec);
    EXPECT_EQ(alerts.Count("_Warning LDIM =6"), 1);
    EXPECT_NEAR(rec.Ecc, 0.1, 1e-12);
}

TEST_F(OrbitElementsTest, StateShorterThanTheComponentsInUseRaisesToTheCaller) {
    StateSize = 10;
    ElementsRecord rec;
    EXPECT_THROW(CalculOrbite(Polar(kEarthMu, 9e6, 0.1, 1.0, 0.4, 0.5, 0.6), kEarthMu, 6378137, rec),
                 rt::RuntimeError);
    StateN longer;
    longer[1] = 9e6;
    longer[4] = std::sqrt(kEarthMu / 9e6) / 9e6;
    longer[10] = 5;
    AlertLog alerts;
    CalculOrbite(longer, kEarthMu, 6378137, rec);
    EXPECT_EQ(alerts.Count("_Warning LDIM =10"), 1);
    EXPECT_NEAR(rec.Sma, 9e6, 1e-3);
}

struct RvCase {
    const char* what;
    double mu;  // m3/s2
    Vec3 r, v;  // m, m/s
    double a, e, iDeg, nodeDeg, wDeg, nuDeg;
    double aTol, angleTol;
};

// Published conversions of a position and velocity into classical elements.
TEST_F(OrbitElementsTest, ClassicalElementsOfPublishedStates) {
    const RvCase cases[] = {
        // Curtis ex. 4.3.
        {"Curtis 4.3", 398600e9, Vec3{{-6045e3, -3490e3, 2500e3}}, Vec3{{-3457, 6618, 2533}}, 8788e3, 0.1712,
         153.2, 255.3, 20.07, 28.45, 1e3, 0.05},  // angles published to 0.1 or 0.01 degree
        // Vallado, Fundamentals of Astrodynamics, ex. 2-5: a = 36127.343 km, e = 0.832853,
        // i = 87.870, node 227.898, w 53.38, true anomaly 92.335 degrees.
        {"Vallado 2-5", 398600.4418e9, Vec3{{6524.834e3, 6862.875e3, 6448.296e3}},
         Vec3{{4901.327, 5533.756, -1976.341}}, 36127.343e3, 0.832853, 87.870, 227.898, 53.38, 92.335, 50,
         0.01},
    };
    for (const RvCase& c : cases) {
        double a = 0, e = 0, i = 0, node = 0, w = 0, nu = 0, tp = 0;
        CalculRVOrbital(c.mu, c.r, c.v, a, e, i, node, w, nu, tp);
        EXPECT_NEAR(a, c.a, c.aTol) << c.what;
        EXPECT_NEAR(e, c.e, 1e-4) << c.what;
        EXPECT_NEAR(AngleGapDeg(i, c.iDeg), 0, c.angleTol) << c.what;
        EXPECT_NEAR(AngleGapDeg(node, c.nodeDeg), 0, c.angleTol) << c.what;
        EXPECT_NEAR(AngleGapDeg(w, c.wDeg), 0, c.angleTol) << c.what;
        EXPECT_NEAR(AngleGapDeg(nu, c.nuDeg), 0, c.angleTol) << c.what;
        // Time since periapsis from Kepler's equation on the anomaly found.
        const double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
        EXPECT_NEAR(Wrap2Pi(tp * std::sqrt(c.mu / (a * a * a))), Wrap2Pi(E - e * std::sin(E)), 1e-9) << c.what;
    }
}

TEST_F(OrbitElementsTest, ClassicalElementsOfEquatorialOrbitAndOutgoingHyperbola) {
    double a = 0, e = 0, i = 0, node = 0, w = 0, nu = 0, tp = 0;
    // Equatorial ellipse at periapsis 30 degrees from X: node 0, w from the X axis.
    const double rp = 7e6, ecc = 0.1, h = std::sqrt(kEarthMu * rp * (1 + ecc));
    const Vec3 r{{rp * std::cos(30 * kDeg), rp * std::sin(30 * kDeg), 0}};
    const Vec3 v{{-h / rp * std::sin(30 * kDeg), h / rp * std::cos(30 * kDeg), 0}};
    CalculRVOrbital(kEarthMu, r, v, a, e, i, node, w, nu, tp);
    EXPECT_EQ(i, 0);
    EXPECT_EQ(node, 0);
    EXPECT_NEAR(e, ecc, 1e-12);
    EXPECT_NEAR(AngleGapDeg(w, 30), 0, 1e-6);
    EXPECT_NEAR(tp, 0, 1e-6);

    // Hyperbola 60 degrees past periapsis, leaving (r . v > 0): a positive, nu in (0, pi).
    const double vinf = 4e3, eh = 1 + rp * vinf * vinf / kEarthMu, ph = rp * (1 + eh);
    const double hh = std::sqrt(kEarthMu * ph), nu0 = 60 * kDeg, rr = ph / (1 + eh * std::cos(nu0));
    const double vr = kEarthMu / hh * eh * std::sin(nu0), vt = hh / rr;
    const Vec3 rh{{rr, 0, 0}}, vh{{vr, 0, vt}};
    CalculRVOrbital(kEarthMu, rh, vh, a, e, i, node, w, nu, tp);
    EXPECT_NEAR(a, kEarthMu / (vinf * vinf), 1e-3);
    EXPECT_NEAR(e, eh, 1e-12);
    EXPECT_NEAR(nu, nu0, 1e-9);
    EXPECT_NEAR(i, kPi / 2, 1e-12);
    const double F = 2 * std::atanh(std::sqrt((eh - 1) / (eh + 1)) * std::tan(nu0 / 2));
    EXPECT_NEAR(tp, (eh * std::sinh(F) - F) / std::sqrt(kEarthMu / (a * a * a)), 1e-6);
}

// Orbits in the equator, prograde and retrograde, circles and inclined orbits: the elements that
// built the state come back, the node of an equatorial orbit on the X axis with the angles counted
// from it in the sense of motion, as the cartesian elements of the record count them. No dialog.
TEST_F(OrbitElementsTest, ClassicalElementsOverEquatorialCircularAndInclinedOrbits) {
    struct Case {
        const char* what;
        double p, e, iDeg, nodeDeg, wDeg, nuDeg;
    };
    const Case cases[] = {
        {"prograde equatorial ellipse", 8000e3, 0.1, 0, 0, 30, 50},
        {"retrograde equatorial ellipse", 8000e3, 0.1, 180, 0, 30, 50},
        {"retrograde equatorial ellipse, periapsis behind X", 8000e3, 0.3, 180, 0, 300, 200},
        {"retrograde equatorial hyperbola", 9000e3, 1.5, 180, 0, 100, -40},
        {"prograde equatorial circle", 7000e3, 0, 0, 0, 0, 75},
        {"retrograde equatorial circle", 7000e3, 0, 180, 0, 0, 75},
        {"inclined circle", 7000e3, 0, 51.6, 120, 0, 200},
        {"inclined ellipse", 12000e3, 0.4, 63.4, 40, 270, 100},
        {"retrograde inclined ellipse", 12000e3, 0.2, 98, 300, 45, 330},
        {"nearly retrograde equatorial", 8000e3, 0.1, 179.999, 60, 30, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertLog alerts;
        Vec3 r, v;
        StateFromElements(kEarthMu, c.p, c.e, c.iDeg, c.nodeDeg, c.wDeg, c.nuDeg, r, v);
        double a = 0, e = 0, i = 0, node = 0, w = 0, nu = 0, tp = 0;
        CalculRVOrbital(kEarthMu, r, v, a, e, i, node, w, nu, tp);
        for (const std::string& text : alerts.texts) EXPECT_EQ(text.rfind('_', 0), 0u) << "dialog " << text;
        EXPECT_NEAR(a, c.p / std::fabs(1 - c.e * c.e), 1e-6 * c.p);
        EXPECT_NEAR(e, c.e, 1e-7);  // a circle's e is the root of a rounding
        EXPECT_NEAR(AngleGapDeg(i, c.iDeg), 0, 1e-9);
        EXPECT_NEAR(AngleGapDeg(node, c.nodeDeg), 0, 1e-6);
        // The argument of latitude always; periapsis and anomaly where the orbit has a periapsis.
        EXPECT_NEAR(AngleGapDeg(w + nu, c.wDeg + c.nuDeg), 0, 1e-9);
        if (c.e > 0) {
            EXPECT_NEAR(AngleGapDeg(w, c.wDeg), 0, 1e-6);
            EXPECT_NEAR(AngleGapDeg(nu, c.nuDeg), 0, 1e-6);
            // Time since periapsis from Kepler's equation.
            const double n = std::sqrt(kEarthMu / (a * a * a));
            const double half = std::tan(c.nuDeg * kDeg / 2);
            if (c.e < 1) {
                const double E = 2 * std::atan(std::sqrt((1 - c.e) / (1 + c.e)) * half);
                EXPECT_NEAR(Wrap2Pi(tp * n), Wrap2Pi(E - c.e * std::sin(E)), 1e-9);
            } else {
                const double F = 2 * std::atanh(std::sqrt((c.e - 1) / (c.e + 1)) * half);
                EXPECT_NEAR(tp * n, c.e * std::sinh(F) - F, 1e-9);
            }
        }
        // The same angles as the record's cartesian elements.
        State8 y;
        y[1] = r[1], y[2] = v[1], y[3] = r[2], y[4] = v[2], y[5] = r[3], y[6] = v[3];
        CalculOrbitCart(y, kEarthMu, 6378137.0);
        EXPECT_NEAR(AngleGapDeg(i, OrbitElements.Incl / kDeg), 0, 1e-9);
        EXPECT_NEAR(AngleGapDeg(node, OrbitElements.Omega / kDeg), 0, 1e-6);
        EXPECT_NEAR(AngleGapDeg(w + nu, OrbitElements.Theta / kDeg), 0, 1e-9);
        if (c.e > 0) EXPECT_NEAR(AngleGapDeg(w, OrbitElements.W / kDeg), 0, 1e-6);
    }
}

}  // namespace
