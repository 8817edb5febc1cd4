#include "LumavOrbital/runstate/RunPanel.h"
#include "tests/LumavOrbital/dynamics/FlybyFixture.h"

namespace {

class ClosestApproachTest : public FlybyFixture {
protected:
    void SetUp() override {
        FlybyFixture::SetUp();
        moon.Name = "MOON";
        moon.GM = 4.9028e12;
        moon.Radius = 1738000;
        moon.SemiAxis = 3.844e8;
        moon.InfluenceRadius = 6.6e7;
        PerturbAstreState[1] = 3.844e8;
        DCO.MASSE_kg = 900;
        StartFlybyWatch();
    }

    // One report pass with the vehicle at distance d on the body's X axis, moving along Y at speed
    // v (negative: retrograde about Z).
    void Pass(double d, double t, double v = 2000) {
        const Vec3 D = V(d, 0, 0), U = V(0, v, 0);
        FlybyReportPhase(moon, D, U, d, std::fabs(v), t);
    }

    PlanetSlot moon;
};

TEST_F(ClosestApproachTest, NewClosestApproachWritesThePerigeeRowOnce) {
    Pass(5e7, 1);
    Pass(3e7, 2);
    Pass(1e7, 3);
    EXPECT_EQ(PerigeeFoundFlag, 0);
    EXPECT_EQ(ResultRowCount, 0);
    Pass(2e7, 4);  // the distance turns: the previous pass was the closest
    EXPECT_EQ(PerigeeFoundFlag, -1.0);
    EXPECT_EQ(FlybyMinDistance, 1e7);
    EXPECT_EQ(ResultRowCount, 1);
    EXPECT_EQ(FlybyReportLabel, "MOONPerigee");
    // The orbit about the body is hyperbolic with its periapsis at the present point.
    EXPECT_EQ(BodyOrbitRecord.HYPERBOLE, 1);
    EXPECT_NEAR(BodyOrbitRecord.AltPer, 2e7 - moon.Radius, 1);
    EXPECT_EQ(BodyOrbitRecord.Time, 4);
    EXPECT_EQ(BodyRelativeState[7], 900);
    EXPECT_EQ(FlybyRetrograde, 0);
    EXPECT_TRUE(alerts->Has("_MOONPerigee found at altitude(m) "));
    EXPECT_EQ(alerts->Count("_orbit"), 1);
    // While the run loop has not acted on the perigee, later minima are not examined.
    Pass(1.5e7, 5);
    Pass(1.8e7, 6);
    EXPECT_EQ(ResultRowCount, 1);
    // Once it has, a local minimum below a fifth of the orbit radius gives a plain row; one above
    // gives none.
    PerigeeFoundFlag = 0;
    Pass(1.2e7, 7);
    Pass(1.6e7, 8);
    EXPECT_EQ(ResultRowCount, 2);
    EXPECT_TRUE(alerts->Has("_Local minimum distance found for MOON"));
    Pass(9e7, 9);
    Pass(8e7, 10);
    Pass(9e7, 11);
    EXPECT_EQ(ResultRowCount, 2);
    EXPECT_EQ(PerigeeFoundFlag, 0);
    EXPECT_EQ(alerts->Count("_orbit"), 1);
}

TEST_F(ClosestApproachTest, RetrogradePassageIsFlagged) {
    for (double d : {5e7, 3e7, 1e7, 2e7}) Pass(d, d / 1e7, -2000);
    EXPECT_EQ(PerigeeFoundFlag, -1.0);
    EXPECT_EQ(FlybyRetrograde, 1.0);
}

TEST_F(ClosestApproachTest, NextRunFindsItsOwnClosestApproach) {
    for (double d : {5e7, 3e7, 1e7, 2e7}) Pass(d, d / 1e7);
    ASSERT_EQ(PerigeeFoundFlag, -1.0);
    // This run ends while falling again.
    PerigeeFoundFlag = 0;
    Pass(1.5e7, 5);
    PerigeeFoundFlag = -1.0;
    const double rows = ResultRowCount;
    StartFlybyWatch();
    EXPECT_EQ(PerigeeFoundFlag, 0);
    EXPECT_EQ(FlybyMinDistance, 1e20);
    // Its first pass is compared with nothing from the last run.
    Pass(6e7, 1);
    EXPECT_EQ(ResultRowCount, rows);
    Pass(4e7, 2);
    Pass(3e7, 3);
    Pass(3.5e7, 4);
    EXPECT_EQ(ResultRowCount, rows + 1);
    EXPECT_EQ(FlybyMinDistance, 3e7);
}

TEST_F(ClosestApproachTest, NoApproachIsExaminedBeforeThePerturbingBodyState) {
    PerturbAstreState.Fill(0);
    for (double d : {5e7, 3e7, 1e7, 2e7}) Pass(d, d / 1e7);
    EXPECT_EQ(PerigeeFoundFlag, 0);
    EXPECT_EQ(ResultRowCount, 0);
}

TEST_F(ClosestApproachTest, AdvancedFlybySearchGetsItsValueAndEndsThePass) {
    struct Case {
        double kind;     // DIVdataGLOB(101)
        double value;    // expected DIVdataGLOB(1)
    };
    // The arrival-speed search (kind 0) compares with an altitude goal: it gets the altitude at the
    // minimum (the closest pass, 1e7 m from the centre), not the distance one pass later.
    for (const Case& c : {Case{5, 2e7 - 1738000}, Case{0, 1e7 - 1738000}}) {
        ResetAdvancedData();
        ResetCrossingDetect();
        StartFlybyWatch();
        DIVdataGLOB[98] = 10;
        DIVdataGLOB[97] = 31;
        DIVdataGLOB[101] = c.kind;
        DIVdataGLOB[100] = 1;
        recorder->calls.clear();
        for (double d : {5e7, 3e7, 1e7}) Pass(d, d / 1e7);
        InsideSoiFlag = false;
        Pass(2e7, 4);
        EXPECT_EQ(DIVdataGLOB[0], 1.0);
        EXPECT_NEAR(DIVdataGLOB[1], c.value, 1);
        EXPECT_EQ(DIVdataGLOB[100], 0.5);  // back to the fast display
        EXPECT_EQ(recorder->Of("Penup").size(), 10u);
        EXPECT_FALSE(InsideSoiFlag);  // the pass ended before the passage part
    }
}

TEST_F(ClosestApproachTest, PeriodicRowsInsideTheSphereOfInfluence) {
    // The live options as a run reads them, without any window.
    RecordingPanel panel;
    InstallRunPanel(&panel);
    panel.allSteps = true;
    panel.resultsModulo = "10";
    double d = 3e7;
    for (double t : {0.5, 1.0, 1.6, 2.0, 3.0}) {
        Pass(d, t);
        d -= 1e6;  // falling: no closest approach yet
    }
    EXPECT_TRUE(InsideSoiFlag);
    EXPECT_EQ(CaseHyperAstre, 1);
    EXPECT_EQ(ResultRowCount, 2);  // at 1.6 s and 3 s
    EXPECT_EQ(LastSoiRowTime, 3.0);
    // Leaving the sphere: the closest approach gets its row, the periodic rows stop.
    panel.resultsModulo = "";
    Pass(7e7, 4);
    EXPECT_FALSE(InsideSoiFlag);
    EXPECT_EQ(PerigeeFoundFlag, -1.0);
    EXPECT_EQ(ResultRowCount, 3);
    Pass(7.5e7, 5);
    EXPECT_EQ(ResultRowCount, 3);
    InstallRunPanel(nullptr);
}

TEST_F(ClosestApproachTest, PassageClassificationByEnergy) {
    // Slow enough to be bound: q = v^2 d / 2 < GM.
    Pass(1e7, 1, 500);
    EXPECT_EQ(CaseEllipseAstre, 1);
    EXPECT_EQ(CaseHyperAstre, 0);
    // Fast again: unbound within the sphere.
    Pass(1e7, 2, 2000);
    EXPECT_EQ(CaseEllipseAstre, 0);
    EXPECT_EQ(CaseHyperAstre, 1);
}

}  // namespace

namespace {

TEST_F(ClosestApproachTest, RowsAboutTheEarthTurnPositionAndVelocityTogether) {
    // The Earth as perturbing body: its rows are reported in the ecliptic frame. Turning only the
    // position would tilt it against the velocity and move the periapsis away from this point.
    PlanetSlot earth = moon;
    earth.Name = "EARTH";
    earth.GM = 3.986004418e14;
    earth.Radius = 6378137;
    earth.InfluenceRadius = 9.2e8;
    LastFocusName = "MARS";
    const double d[] = {5e7, 3e7, 1e7, 2e7};
    for (int i = 0; i < 4; ++i) {
        const Vec3 D = V(0, d[i], 0), U = V(0, 0, 9000);
        FlybyReportPhase(earth, D, U, d[i], 9000, i + 1);
    }
    ASSERT_EQ(ResultRowCount, 1);
    const double a = -23.45 * Pi / 180;
    EXPECT_NEAR(BodyRelativeState[3], 2e7 * std::cos(a), 1e-6);
    EXPECT_NEAR(BodyRelativeState[5], 2e7 * std::sin(a), 1e-6);
    EXPECT_NEAR(BodyRelativeState[4], -9000 * std::sin(a), 1e-9);
    EXPECT_NEAR(BodyRelativeState[6], 9000 * std::cos(a), 1e-9);
    EXPECT_NEAR(BodyOrbitRecord.AltPer, 2e7 - earth.Radius, 1);
}

}  // namespace
