#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/dynamics/InitialOrbit.h"

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "platform/forms/Controls.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;

class InitialOrbitTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        DEL = OrbitRecord{};
    }

    double GM = 3.986004418e14;
    double R = 6378137;
    State8 P;
    double T = 0, turns = 0, e = 0;
};

TEST_F(InitialOrbitTest, TransferOrbitSpeedsAgainstVisViva) {
    // A 300 km x GEO transfer orbit: about 10.15 km/s at perigee and 1.6 km/s at apogee.
    AlertLog alerts;
    double apo = 35786e3, per = 300e3, w = 0;
    const double ra = apo + R, rp = per + R, a = (ra + rp) / 2;
    struct Case {
        double thDeg, radius;
    };
    for (const Case& c : {Case{0, rp}, Case{180, ra}, Case{90, 0}}) {
        double th = c.thDeg;
        OrbAlts(apo, per, w, th, GM, R, P, T, turns, e);
        const double speed = std::hypot(P[2], P[1] * P[4]);
        EXPECT_NEAR(speed, std::sqrt(GM * (2 / P[1] - 1 / a)), 1e-6) << c.thDeg;
        if (c.radius > 0) {
            EXPECT_NEAR(P[1], c.radius, 1e-3) << c.thDeg;
            EXPECT_NEAR(P[2], 0, 1e-9) << c.thDeg;
        }
        EXPECT_NEAR(P[3], c.thDeg * kDeg, 1e-12);
        EXPECT_NEAR(T, 2 * kPi * std::sqrt(a * a * a / GM), 1e-6);
        EXPECT_NEAR(e, (ra - rp) / (ra + rp), 1e-15);
        EXPECT_NEAR(OrbitElements.Period, T, 1e-7);
        EXPECT_NEAR(OrbitElements.AltApo, apo, 1e-3);
        EXPECT_NEAR(OrbitElements.AltPer, per, 1e-3);
    }
    OrbAlts(apo, per, w, w, GM, R, P, T, turns, e);
    EXPECT_NEAR(std::hypot(P[2], P[1] * P[4]), 10.15e3, 0.01e3);
    EXPECT_EQ(alerts.Count("_Slight discrepancy"), 0);
    EXPECT_EQ(alerts.Count("_Discrepancy"), 0);
}

TEST_F(InitialOrbitTest, AltitudesAreCorrectedInTheCallersVariables) {
    struct Case {
        double altA, altB, expectA, expectB;
    };
    const Case cases[] = {
        {400e3, 400e3, 400e3 + 0.1, 400e3},   // equal: a 0.1 m ellipse
        {300e3, 36000e3, 36000e3, 300e3},     // swapped
        {36000e3, 300e3, 36000e3, 300e3},
    };
    for (const Case& c : cases) {
        double altA = c.altA, altB = c.altB, w = 0, th = 0;
        OrbAlts(altA, altB, w, th, GM, R, P, T, turns, e);
        EXPECT_EQ(altA, c.expectA);
        EXPECT_EQ(altB, c.expectB);
        EXPECT_NEAR(e, (altA - altB) / (altA + altB + 2 * R), 1e-15);
    }
    // Equal altitudes never take the hyperbolic branch, even with the box ticked.
    double altA = 500e3, altB = 500e3, w = 0, th = 0;
    orbaltsdetail::OrbAltsFor(true, altA, altB, w, th, GM, R, P, T, turns, e);
    EXPECT_NE(T, 1e9);
    EXPECT_NEAR(e, 0.1 / (2 * (500e3 + R) + 0.1), 1e-15);
    EXPECT_LT(e, 1e-8);
}

TEST_F(InitialOrbitTest, WholeTurnsOfTheStartAngle) {
    struct Case {
        double thDeg, turns, theta;
    };
    const Case cases[] = {{450, 1, 90 * kDeg}, {-90, -1, 270 * kDeg}, {30, 0, 30 * kDeg}, {1080, 3, 0}};
    for (const Case& c : cases) {
        double altA = 1000e3, altB = 500e3, w = 20, th = c.thDeg;
        OrbAlts(altA, altB, w, th, GM, R, P, T, turns, e);
        EXPECT_NEAR(turns, c.turns, 1e-9) << c.thDeg;
        EXPECT_NEAR(P[3], c.theta, 1e-12) << c.thDeg;
        EXPECT_EQ(th, c.thDeg);
    }
}

TEST_F(InitialOrbitTest, HyperbolicDepartureMovesAnUnreachableStart) {
    AlertLog alerts;
    // Excess speed 3 km/s from 300 km, start 180 degrees from periapsis: beyond the asymptotes.
    double vinf = 3e3, altP = 300e3, w = 40, th = 220;
    orbaltsdetail::OrbAltsFor(true, vinf, altP, w, th, GM, R, P, T, turns, e);
    const double rp = altP + R;
    const double ecc = 1 + rp * vinf * vinf / GM;
    const double nuLim = std::acos(-1 / ecc) / kDeg;
    EXPECT_EQ(DEL.Vinfinity, 3e3);
    EXPECT_EQ(T, 1e9);
    EXPECT_NEAR(th, 360 - nuLim + 10 + 40, 1e-9);
    EXPECT_NEAR(P[3], th * kDeg, 1e-12);
    EXPECT_TRUE(alerts.Has("_Hyperbolic case adjustement of the initial angle phi° from : "));
    EXPECT_EQ(OrbitElements.HYPERBOLE, 1);
    EXPECT_NEAR(OrbitElements.Ecc, ecc, 1e-9);
    EXPECT_NEAR(OrbitElements.Vinf, vinf, 1e-6);
    EXPECT_NEAR(OrbitElements.AltPer, altP, 1e-3);
    EXPECT_NEAR(OrbitElements.Phi / kDeg, 360 - nuLim + 10, 1e-9);

    // A start on the reachable arc is kept: at periapsis the radius is rp.
    double th2 = 40;
    OrbHyperbole(vinf, altP, w, th2, GM, R, P);
    EXPECT_EQ(th2, 40);
    EXPECT_NEAR(P[1], rp, 1e-3);
    EXPECT_NEAR(P[1] * P[4], std::sqrt(vinf * vinf + 2 * GM / rp), 1e-6);
}

TEST_F(InitialOrbitTest, TheOrbitFormsHyperbolaBoxSelectsTheDeparture) {
    // The box as the orbit form holds it (a stand-in while the form has none of that name).
    std::unique_ptr<forms::CheckBox> standIn;
    auto* box = dynamic_cast<forms::CheckBox*>(FrmEllipse().FindControl("Coche1"));
    if (box == nullptr) {
        standIn = std::make_unique<forms::CheckBox>(&FrmEllipse(), "Coche1");
        box = standIn.get();
    }
    AlertLog alerts;
    box->SetValue(1);
    double vinf = 2e3, altP = 500e3, w = 0, th = 10;
    OrbAlts(vinf, altP, w, th, GM, R, P, T, turns, e);
    EXPECT_EQ(T, 1e9);
    EXPECT_EQ(DEL.Vinfinity, 2e3);
    EXPECT_EQ(OrbitElements.HYPERBOLE, 1);

    double altA = 800e3, altB = 800e3;  // equal altitudes: the box is not consulted
    OrbAlts(altA, altB, w, th, GM, R, P, T, turns, e);
    EXPECT_EQ(OrbitElements.HYPERBOLE, 0);

    box->SetValue(0);
    altA = 2e3;
    altB = 500e3;
    OrbAlts(altA, altB, w, th, GM, R, P, T, turns, e);
    EXPECT_EQ(OrbitElements.HYPERBOLE, 0);
    EXPECT_EQ(altA, 500e3);  // read as altitudes, and swapped
}

}  // namespace
