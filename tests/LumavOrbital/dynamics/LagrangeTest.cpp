#include <cmath>

#include "LumavOrbital/mainwindow/FrmControl.h"
#include "tests/LumavOrbital/dynamics/FlybyFixture.h"

namespace {

const std::string Nb = "\xC2\xA0";  // the no-break space of the log texts

// Szebehely's collinear points of the Earth-Moon system (mass ratio 0.01215), in units of the
// Earth-Moon distance from the barycentre: L1 at 0.836915, L2 at 1.155682, the Moon at 0.987849.
constexpr double kMoonToL1 = 0.836915 - 0.987849;
constexpr double kMoonToL2 = 1.155682 - 0.987849;

// Root of the balance of the rotating frame by plain bisection, as an independent check.
double Bisect(double muE, double muM, double a, double lo, double hi, bool second) {
    auto f = [&](long double x) {
        const long double mu = muE + muM, s = a * muE / mu;
        const long double g = muE / ((x + a) * (x + a)), m = muM / (x * x), c = mu * (x + s) / ((long double)a * a * a);
        return second ? m + g - c : g - m - c;
    };
    long double fl = f(lo);
    for (int i = 0; i < 200; ++i) {
        const long double mid = (lo + hi) / 2, fm = f(mid);
        if ((fm < 0) == (fl < 0)) {
            lo = mid;
            fl = fm;
        } else {
            hi = mid;
        }
    }
    return double((lo + hi) / 2);
}

class LagrangeTest : public FlybyFixture {
protected:
    static constexpr double a = 3.844e8;
    static constexpr double rL1 = -5.8e7, rL2 = 6.45e7, VL1 = 870, VL2 = 1190;

    // A Moon on a circle in the XY plane, at (a, 0, 0) moving along +Y at time 0.
    PlanetSlot moon = [] {
        PlanetSlot s;
        s.Name = "MOONLET";
        s.SemiAxis = a;
        s.PeriodDay = 27.321661;
        s.SetupCount = 5;
        s.SetupFocus = "EARTH";
        s.SetupName = s.Name;
        s.SetupPeriodDay = s.PeriodDay;
        return s;
    }();

    // One recorded point with the vehicle at angle phi (degrees, from the Earth-Moon line towards
    // the Moon's motion) and distance r from the Earth.
    double Watch(double phiDeg, double r, double tHours, double selector) {
        const double phi = phiDeg * 3.14159265358979 / 180;
        Ycart.Fill(0);
        Ycart[1] = r * std::cos(phi);
        Ycart[3] = r * std::sin(phi);
        Ycart[7] = 950;
        Ycart[8] = 0;
        State8 P{};
        P[1] = r;
        ElementsRecord E;
        E.ActV = 1000;
        double done = -1;
        ImpulseLagrange(moon, Ycart, P, E, 1000, tHours, rL1, rL2, VL1, VL2, selector, done);
        return done;
    }
};

TEST_F(LagrangeTest, EarthMoonPointsAgreeWithPublishedRatiosAndTheirOwnEquations) {
    PlanetSlot& slot = PlanetSlots[4];
    double R = 0, T = 0, l1 = 0, l2 = 0, v1 = 0, v2 = 0;
    LagrangePoints(slot, R, T, l1, l2, v1, v2);
    EXPECT_EQ(R, slot.SemiAxis);
    EXPECT_DOUBLE_EQ(T, 27.1664254631213 * 86400);
    EXPECT_NEAR(l1 / R, kMoonToL1, 5e-4);
    EXPECT_NEAR(l2 / R, kMoonToL2, 5e-4);
    EXPECT_TRUE(l1 > -69619420.8 && l1 < -46412947.2);
    EXPECT_TRUE(l2 > 58060128.6 && l2 < 70962379.4);
    // Within twice the search's tolerance of the root of its equation.
    const double muE = slot.ParentGM, muM = slot.GM;
    const double root1 = Bisect(muE, muM, R, -69619420.8, -46412947.2, false);
    const double root2 = Bisect(muE, muM, R, 58060128.6, 70962379.4, true);
    EXPECT_NEAR(l1, root1, 2 * (0.5e-9 / std::fabs(root1) + 2e-10 * std::fabs(root1)));
    EXPECT_NEAR(l2, root2, 2 * (0.5e-9 / std::fabs(root2) + 2e-10 * std::fabs(root2)));
    // The points turn with the Moon: about 0.87 and 1.19 km/s.
    EXPECT_NEAR(v1 * T / (2 * M_PI), R + l1, 1e-6 * R);
    EXPECT_NEAR(v2 * T / (2 * M_PI), R + l2, 1e-6 * R);
    EXPECT_GT(v2, v1);
    EXPECT_NEAR(v1, 2 * M_PI * R * (1 + kMoonToL1) / T, 2);
    EXPECT_NEAR(v2, 2 * M_PI * R * (1 + kMoonToL2) / T, 2);
    // Speeds scale as 1 / T, distances do not depend on it.
    PlanetSlot slower = slot;
    slower.PeriodDay *= 2;
    double R2 = 0, T2 = 0, m1 = 0, m2 = 0, w1 = 0, w2 = 0;
    LagrangePoints(slower, R2, T2, m1, m2, w1, w2);
    EXPECT_EQ(m2, l2);
    EXPECT_NEAR(w2, v2 / 2, 1e-9);
    EXPECT_TRUE(alerts->Has("_For" + Nb + "the" + Nb + "data" + Nb + "rEarthMoon,MoonPeriodDay,µEarth,µMoon" + Nb + " "));
    EXPECT_TRUE(alerts->Has("_Lagrange" + Nb + "points:" + Nb + "rl1,rL2,VL1,VL2 -"));
}

TEST_F(LagrangeTest, CrossingIsRecordedAtTheInterpolatedOffsetAndEndsThePoint) {
    DIVdataGLOB[100] = 0.5;
    // The first watched point only primes the watch.
    EXPECT_EQ(Watch(-1, a + 6e7, 10, 2), 0);
    EXPECT_EQ(DIVdataGLOB[0], 0);
    EXPECT_EQ(DIVdataGLOB[-2], 1);
    EXPECT_FALSE(alerts->Has("_Funull="));
    const size_t before = recorder->calls.size();
    EXPECT_EQ(Watch(1, a + 7e7, 12, 2), 1);
    EXPECT_EQ(DIVdataGLOB[0], 1);
    EXPECT_NEAR(DIVdataGLOB[1], 6.5e7 - rL2, 1.0);
    EXPECT_NEAR(DIVdataGLOB[11], 11, 1e-6);  // time interpolated to the crossing
    EXPECT_EQ(DIVdataGLOB[99], 0);
    EXPECT_EQ(CurrentImageNo, 9);
    EXPECT_EQ(recorder->calls.size() - before, 10u);
    EXPECT_TRUE(alerts->Has("_Funull= 500000"));
    EXPECT_EQ(DIVdataGLOB[2], rL1);
    EXPECT_EQ(DIVdataGLOB[5], VL2);
}

TEST_F(LagrangeTest, NoCrossingFarFromTheMoonOrWithoutSelector) {
    DIVdataGLOB[100] = 0.5;
    // 2.8e8 m from the Moon, beyond 4 rL2: the sign change is not a crossing.
    EXPECT_EQ(Watch(-1, 1e8, 1, 2), 0);
    EXPECT_EQ(Watch(1, 1e8, 2, 2), 0);
    EXPECT_EQ(DIVdataGLOB[-2], 0);
    EXPECT_EQ(DIVdataGLOB[0], 0);
    // Selector 0 watches nothing, even near the Moon.
    EXPECT_EQ(Watch(-1, a + 6e7, 3, 0), 0);
    EXPECT_EQ(Watch(1, a + 6e7, 4, 0), 0);
    EXPECT_EQ(DIVdataGLOB[0], 0);
    EXPECT_EQ(DIVdataGLOB[11], 2);
}

TEST_F(LagrangeTest, ImpulseModePutsTheVehicleOnL2OnceAtTheCrossing) {
    DIVdataGLOB[100] = 1;
    Watch(-1, a + 6e7, 1, 2);
    alerts->Clear();
    EXPECT_EQ(Watch(1, a + 7e7, 2, 2), 0);
    EXPECT_TRUE(alerts->Has("_" + Nb + "DIVdataGLOB(100)" + Nb + ">=" + Nb + "1"));
    EXPECT_TRUE(alerts->Has("_Impulse" + Nb + "performed" + Nb + "now," + Nb + "Moon-L2" + Nb + " "));
    EXPECT_EQ(DIVdataGLOB[99], 2);
    EXPECT_EQ(DIVdataGLOB[0], 0);
    EXPECT_NEAR(Ycart[1], a + rL2, 1e-6);
    EXPECT_NEAR(Ycart[3], 0, 1e-6);
    EXPECT_NEAR(Ycart[2], 0, 1e-9);
    EXPECT_NEAR(Ycart[4], VL2, 1e-9);
    EXPECT_EQ(Ycart[7], 950);
    // Later points make no further impulse; a drift of the velocity moves the stage to 3.
    alerts->Clear();
    Watch(3, a + 7e7, 3, 2);
    EXPECT_FALSE(alerts->Has("_Impulse"));
    EXPECT_EQ(DIVdataGLOB[99], 3);
}

TEST_F(LagrangeTest, PreviousPointOnTheLineGivesACrossingWithoutFailure) {
    DIVdataGLOB[100] = 0.5;
    DIVdataGLOB[-2] = 1;
    LagrangePrevKnown = 1;
    LagrangePrevAngle = 0;
    LagrangePrevOffset = 6e7;
    EXPECT_EQ(Watch(0, a + 6.2e7, 1, 1), 1);
    const double f = DIVdataGLOB[1];
    EXPECT_TRUE(std::fabs(f - (6e7 - rL1)) < 1 || std::fabs(f - (6.2e7 - rL1)) < 1) << f;
    EXPECT_FALSE(alerts->Has("ImpulseLagrange"));
}

TEST_F(LagrangeTest, ANewRunNeitherInventsNorMissesItsCrossing) {
    // The last run ended ahead of the line after its impulse.
    DIVdataGLOB[100] = 1;
    Watch(-1, a + 6e7, 1, 2);
    Watch(1, a + 7e7, 2, 2);
    ASSERT_EQ(DIVdataGLOB[99], 2);
    // The next run starts behind the line: no crossing against the last run's point, and its own
    // crossing performs the impulse again.
    StartLagrangeWatch();
    EXPECT_EQ(DIVdataGLOB[99], 0);
    EXPECT_EQ(DIVdataGLOB[-2], 0);
    alerts->Clear();
    Watch(-2, a + 6e7, 0.5, 2);
    EXPECT_FALSE(alerts->Has("_Funull="));
    Watch(2, a + 7e7, 1, 2);
    EXPECT_TRUE(alerts->Has("_Funull="));
    EXPECT_EQ(DIVdataGLOB[99], 2);
}

TEST_F(LagrangeTest, EarthFocusUsesTheMoonsVelocityRelativeToTheEarth) {
    StartDayCount = 43830;  // 2020
    PlanetSlot& slot = PlanetSlots[4];
    State8 s{};
    xCartesianPlanetea(slot, 0, s);
    Vec3 Rm = V(s[1], s[3], s[5]), Vm = BodyVelocityWrtEarth;
    const double nR = Norm(Rm), nV = Norm(Vm);
    auto place = [&](double along, double radius) {
        Ycart.Fill(0);
        for (int i = 1; i <= 3; ++i) Ycart[2 * i - 1] = Rm[i] / nR * radius + Vm[i] / nV * along;
    };
    auto watch = [&](double along) {
        place(along, nR + 6.45e7);
        State8 P{};
        P[1] = std::sqrt(Ycart[1] * Ycart[1] + Ycart[3] * Ycart[3] + Ycart[5] * Ycart[5]);
        ElementsRecord E;
        E.ActV = 1000;
        double done = 0;
        ImpulseLagrange(slot, Ycart, P, E, 1000, 0, rL1, rL2, VL1, VL2, 2, done);
        return done;
    };
    DIVdataGLOB[100] = 0.5;
    // Behind then ahead of the Earth-Moon line along the Moon's motion.
    EXPECT_EQ(watch(-2e6), 0);
    EXPECT_EQ(watch(2e6), 1);
    EXPECT_NEAR(DIVdataGLOB[1], nR + 6.45e7 - nR - rL2, 5e4);
    // The impulse moves the vehicle along the Moon's own motion.
    StartLagrangeWatch();
    DIVdataGLOB[100] = 1;
    DIVdataGLOB[99] = 1;
    double done = 0;
    State8 P{};
    ElementsRecord E;
    ImpulseLagrange(slot, Ycart, P, E, 0, 0, rL1, rL2, VL1, VL2, 2, done);
    const Vec3 v = V(Ycart[2], Ycart[4], Ycart[6]);
    EXPECT_NEAR(Norm(v), VL2, 1e-9);
    EXPECT_NEAR((v[1] * Vm[1] + v[2] * Vm[2] + v[3] * Vm[3]) / (VL2 * nV), 1, 1e-12);
    EXPECT_NEAR(Ycart[1], Rm[1] / nR * (nR + rL2), 1e-3);
}

TEST_F(LagrangeTest, SlowModeResetAlwaysLeavesTheFastValue) {
    for (const double before : {0.0, 1.0, 20.0}) {
        DIVdataGLOB[100] = before;
        FrmControl().Check5.SetValue(forms::vbChecked);
        FrmControl().Picture1.SetVisible(false);
        SlowModeReset();
        EXPECT_EQ(DIVdataGLOB[100], 0.5);
        EXPECT_EQ(FrmControl().Check5.Value(), forms::vbUnchecked);
        EXPECT_TRUE(FrmControl().Picture1.Visible());  // the box's click handling ran
    }
}

}  // namespace
