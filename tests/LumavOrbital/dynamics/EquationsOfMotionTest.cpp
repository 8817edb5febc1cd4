// The force terms of the equations of motion, each switched by its flag and by the focus, against
// independent formulas.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>

#include "tests/LumavOrbital/dynamics/ForceModelFixture.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "shared/NumberFormat.h"
#include "tests/shared/AlertLog.h"
#include <string>
#include <vector>

namespace {

// Textbook J2 acceleration in cartesian form.
Vec3 CartesianJ2(const State8& y, double mu, double j2, double re) {
    const double x = y[1], yy = y[3], z = y[5];
    const double r2 = x * x + yy * yy + z * z, r = std::sqrt(r2);
    const double k = -1.5 * j2 * mu * re * re / (r2 * r2 * r);
    const double f = 5 * z * z / r2;
    return Vec3{{k * x * (1 - f), k * yy * (1 - f), k * z * (3 - f)}};
}

}  // namespace

TEST_F(ForceModel, CentralAttractionThrustAndMassFlow) {
    const State8 y = Cartesian(7000e3, 1000e3, -500e3, 100, 7500, 20, 1000, 42);
    const double r = std::sqrt(7000e3 * 7000e3 + 1000e3 * 1000e3 + 500e3 * 500e3);
    const double k = -MuEarth / (r * r * r);
    State8 dy = Derivative(y);
    const double expected[] = {100, k * 7000e3, 7500, k * 1000e3, 20, k * -500e3, 0, 1};
    for (long j = 1; j <= 8; ++j) EXPECT_NEAR(dy[j], expected[j - 1], 1e-12 * std::fabs(expected[j - 1]) + 1e-15) << j;

    dy = Derivative(y, Vec3{{1, 0, 0}}, 0.5, 3000);
    EXPECT_NEAR(dy[2] - k * 7000e3, 0.001, 1e-13);
    EXPECT_NEAR(dy[4] - k * 1000e3, 0, 1e-13);
    EXPECT_DOUBLE_EQ(dy[7], -0.5 / 9.80665 / 3000);
    EXPECT_EQ(ReportPassFlag, 0);
}

TEST_F(ForceModel, J2AgainstTheCartesianFormula) {
    DPU.PerturbSwitch = "avecperturb";
    const State8 inclined = Cartesian(5000e3, -3000e3, 4000e3, 2000, 5000, 4500);
    const State8 equatorial = Cartesian(7000e3, 0, 0, 0, 7546, 0);
    struct Case {
        const char* what;
        const char* focus;
        std::int32_t flag;
        double j2;  // 0: no J2 term
    };
    const Case cases[] = {
        {"off", "EARTH", 0, 0},
        {"on", "EARTH", 1, 0.00108},
        {"amplified", "Terre", 2, 0.0108},
        {"not for the Moon", "MOON", 1, 0},
    };
    for (const Case& c : cases) {
        DEL.Planetefoyer = c.focus;
        DPU.J2Flag = c.flag;
        for (const State8& y : {inclined, equatorial}) {
            const Vec3 a = Perturbation(y, Derivative(y));
            const Vec3 ref = CartesianJ2(y, MuEarth, c.j2, 6378137);
            for (long i = 1; i <= 3; ++i) EXPECT_NEAR(a[i], ref[i], 1e-9 * Norm(ref) + 1e-13) << c.what << " " << i;
        }
    }
    // J2 needs the perturbation mode.
    DEL.Planetefoyer = "EARTH";
    DPU.PerturbSwitch = "";
    EXPECT_LT(Norm(Perturbation(inclined, Derivative(inclined))), 1e-13);
}

TEST_F(ForceModel, J22IsTenfoldWhenAmplifiedAndOnlyForTheEarth) {
    DPU.PerturbSwitch = "AVECPERTURB";
    const State8 y = Cartesian(42164e3, 0, 1000e3, 0, 3074, 0, 1000, 3600);
    DPU.J22Flag = 1;
    const Vec3 a1 = Perturbation(y, Derivative(y));
    // Order of magnitude of the equatorial ellipticity at geostationary radius: 3 mu J22 Re^2 / r^4.
    const double scale = 3 * MuEarth * 1.8e-6 * 6378137.0 * 6378137.0 / std::pow(std::hypot(42164e3, 1000e3), 4);
    EXPECT_GT(Norm(a1), 0.1 * scale);
    EXPECT_LT(Norm(a1), 10 * scale);
    EXPECT_DOUBLE_EQ(J22AccNorm, Norm(J22AccVector));
    DPU.J22Flag = 2;
    const Vec3 a2 = Perturbation(y, Derivative(y));
    for (long i = 1; i <= 3; ++i) EXPECT_NEAR(a2[i], 10 * a1[i], 1e-9 * Norm(a2) + 1e-14);
    DEL.Planetefoyer = "LUNE";
    EXPECT_LT(Norm(Perturbation(y, Derivative(y))), 1e-14);
}

TEST_F(ForceModel, DragOpposesTheVelocityForAnEarthFocusOnly) {
    DPU.AeroFlag = 1;
    DPU.AeroModel = 1;
    DPU.AeroArea = 10;
    const double r = 6378137.0 + 400e3;
    const State8 y = Cartesian(r, 0, 0, 0, 7670, 0, 1000);
    const Vec3 a = Perturbation(y, Derivative(y));
    const double rho = AtmosphereDensity(1, 400e3);
    EXPECT_NEAR(rho, 4.22e-12, 0.5e-12);
    const double force = 0.5 * rho * 10 * 7670 * 7670;
    EXPECT_NEAR(force, 1.24e-3, 0.15e-3);
    EXPECT_NEAR(a[2], -force / 1000, 1e-9 * force / 1000 + 1e-13);
    EXPECT_NEAR(a[1], 0, 1e-13);
    EXPECT_DOUBLE_EQ(VelocityUnit[2], 1);
    // Porkchop-only mode and other foci have no drag.
    PorkchopOnlyMode = 1;
    EXPECT_LT(Norm(Perturbation(y, Derivative(y))), 1e-13);
    PorkchopOnlyMode = 0;
    DEL.Planetefoyer = "MARS";
    EXPECT_LT(Norm(Perturbation(y, Derivative(y))), 1e-13);
}

TEST_F(ForceModel, SolarPressureAtOneAstronomicalUnit) {
    AlertLog alerts;
    DEL.Planetefoyer = "SUN";
    DEL.FocusMu = BodyTable[0].GM;
    DPU.SunPressureFlag = 1;
    DPU.SunPressureArea = 10;
    DPU.PerturbSwitch = "AVECPERTURB";
    const double au = 149597870700.0;
    const State8 y = Cartesian(0, au, 0, -29780, 0, 0, 1000, 86400);
    const Vec3 a = Perturbation(y, Derivative(y));
    EXPECT_NEAR(a[2], 6.945e-05 / 1000, 1e-16);
    EXPECT_NEAR(std::hypot(a[1], a[3]), 0, 1e-16);
    EXPECT_FALSE(alerts.Has("_is it correct"));
    EXPECT_EQ(alerts.Count("  Periodday=0."), 0);
    // The eclipse switch lets the light flag cut it.
    DPU.EclipseFlag = 1;
    SunLightFlag = 0;
    EXPECT_LT(Norm(Perturbation(y, Derivative(y))), 1e-16);
    SunLightFlag = 1;
    EXPECT_GT(Norm(Perturbation(y, Derivative(y))), 6e-8);
    // Without the perturbation mode the term still acts and the question is logged.
    DPU.PerturbSwitch = "";
    EXPECT_GT(Norm(Perturbation(y, Derivative(y))), 6e-8);
    EXPECT_TRUE(alerts.Has("_is it correct to say 'case avec perturb of course'"));
}

TEST_F(ForceModel, SolarPressureComesFromTheSunWhateverPerturbingBodyTwoIs) {
    // Earth focus with the Moon as perturbing body 2: the pressure still points away from the Sun
    // and has its 1 AU magnitude scaled by the Earth's distance.
    DPU.SunPressureFlag = 1;
    DPU.SunPressureArea = 10;
    DPU.PerturbSwitch = "AVECPERTURB";
    PerturbBodySlot2.Name = "MOON";
    PerturbBodySlot2.PeriodDay = 27.3;
    PerturbBody2Flag = 1;
    StartDayCount = 45000;
    const State8 y = Cartesian(7000e3, 0, 0, 0, 7546, 0, 1000, 600);
    const Vec3 withPressure = Perturbation(y, Derivative(y));
    DPU.SunPressureFlag = 0;
    const Vec3 without = Perturbation(y, Derivative(y));
    Vec3 a;
    for (long i = 1; i <= 3; ++i) a[i] = withPressure[i] - without[i];
    Vec3 sun, v;
    p_GeoECI_equator("SUN", StartDayCount + 600 / 86400.0, sun, v);
    const Vec3 away{{7000e3 - sun[1], -sun[2], -sun[3]}};
    const double d = Norm(away);
    const double expected = 1.5 * 10 * 4.63e-06 * std::pow(149597870700.0 / d, 2) / 1000;
    EXPECT_NEAR(Norm(a), expected, 1e-3 * expected);
    for (long i = 1; i <= 3; ++i) EXPECT_NEAR(a[i] / Norm(a), away[i] / d, 1e-6);
}

TEST_F(ForceModel, MoonAttractionMatchesTheEphemerisInTheEquatorialFrame) {
    DPU.PerturbSwitch = "AVECPERTURB";
    DPU.PerturbBodies[1] = "MOON";
    PerturbBodySlot1.Name = "MOON";
    PerturbBodySlot1.PeriodDay = 28;
    PerturbBody1Flag = 1;
    StartDayCount = 45000;
    const double t = 3 * 3600;
    const State8 y = Cartesian(20000e3, -1500, 10000e3, 3000, 5000e3, 500, 1000, t);
    const Vec3 a = Perturbation(y, Derivative(y));
    Vec3 moon, v;
    p_GeoECI_equator("MOON", StartDayCount + t / 86400, moon, v);
    const double gm = BodyTable[4].GM;
    const Vec3 d{{y[1] - moon[1], y[3] - moon[2], y[5] - moon[3]}};
    const double dn = Norm(d), rm = Norm(moon);
    for (long i = 1; i <= 3; ++i) {
        const double ref = -gm * d[i] / (dn * dn * dn) - gm * moon[i] / (rm * rm * rm);
        EXPECT_NEAR(a[i], ref, 1e-6 * Norm(a)) << i;
    }
    // The velocity relative to the Moon is the vehicle's minus the Moon's own velocity.
    Vec3 u{{y[2] - BodyVelocityWrtEarth[1], y[4] - BodyVelocityWrtEarth[2], y[6] - BodyVelocityWrtEarth[3]}};
    const double un = Norm(u);
    for (long i = 1; i <= 3; ++i) EXPECT_NEAR(RelativeVelocityUnit[i], u[i] / un, 1e-12);
    EXPECT_NEAR(Norm(BodyVelocityWrtEarth), 1020, 80);  // the Moon's orbital speed
}

TEST_F(ForceModel, GroupsAddTheirBodiesButNeverTheFocus) {
    DPU.PerturbSwitch = "AVECPERTURB";
    StartDayCount = 45000;
    const State8 y = Cartesian(7000e3, 0, 0, 0, 7546, 0, 1000, 60);
    struct Case {
        const char* code;
        bool used[8];
    };
    const Case cases[] = {
        {"ALL", {true, true, true, false, true, true, true, true}},
        {"INNER", {true, true, true, false, true, true, false, false}},
        {"EXTERNAL", {true, false, true, false, true, true, true, true}},
    };
    for (const Case& c : cases) {
        ResetAll();
        DPU.PerturbSwitch = "AVECPERTURB";
        DPU.PerturbBodies[1] = c.code;
        StartDayCount = 45000;
        Derivative(y);
        for (long k = 0; k <= 7; ++k) EXPECT_EQ(PlanetSlots[k].SetupCount > 1, c.used[k]) << c.code << " body " << k;
    }
}

TEST_F(ForceModel, FailuresAreReportedAndTheEvaluationGoesOn) {
    AlertLog alerts;  // answers Ignore to the dialog
    const State8 y = Cartesian(7000e3, 0, 0, 0, 7546, 0, 1000, 10);
    State8 dy;
    dy[7] = -1.5;  // the mass flow of the previous evaluation
    fRunge(y, Vec3{}, 0.5, 0.0, dy, 1.0);
    EXPECT_EQ(alerts.texts, std::vector<std::string>{"fr Runge Kutta fail"});
    EXPECT_EQ(dy[7], -1.5);
    EXPECT_EQ(dy[8], 1);
    EXPECT_NEAR(dy[2], -MuEarth / (7000e3 * 7000e3), 1e-12);
}

TEST_F(ForceModel, SlotsFollowTheFocusOfEachRun) {
    // The Sun's slot set up for an Earth focus, then for a Moon focus in a later run.
    DPU.PerturbSwitch = "AVECPERTURB";
    State8 s;
    xCartesianPlanetea(PlanetSlots[0], 0, s);
    const double earthSoi = PlanetSlots[0].InfluenceRadius;
    DEL.Planetefoyer = "LUNE";
    xCartesianPlanetea(PlanetSlots[0], 0, s);
    const PlanetSlot& sun = PlanetSlots[0];
    EXPECT_NE(sun.InfluenceRadius, earthSoi);
    EXPECT_NEAR(sun.InfluenceRadius, sun.SemiAxis - sun.SemiAxis * std::pow(BodyTable[4].GM / sun.GM, 0.4), 1);
    EXPECT_EQ(sun.ParentGM, BodyTable[4].GM);
    const double moonSetups = sun.SetupCount;
    xCartesianPlanetea(PlanetSlots[0], 60, s);
    EXPECT_EQ(sun.SetupCount, moonSetups);  // same focus: not set up again
}

TEST_F(ForceModel, StatusLineEveryThousandDragAndPressureEvaluations) {
    DPU.AeroFlag = 1;
    DPU.AeroModel = 1;
    DPU.AeroArea = 10;
    DPU.SunPressureFlag = 1;
    DPU.SunPressureArea = 10;
    DPU.PerturbSwitch = "AVECPERTURB";
    StartDayCount = 45000;
    FrmDessin().Text4.SetText("before");
    const State8 y = Cartesian(6378137.0 + 400e3, 0, 0, 0, 7670, 0, 1000, 0);
    for (int k = 0; k < 999; ++k) Derivative(y);
    EXPECT_EQ(FrmDessin().Text4.Text(), "before");
    Derivative(y);
    const std::string text = FrmDessin().Text4.Text();
    const double drag = 0.5 * AtmosphereDensity(1, 400e3) * 10 * 7670 * 7670;
    EXPECT_EQ(text.rfind(" Aero=" + FormatSignif(drag, 2) + "N SunP=", 0), 0u) << text;
    EXPECT_EQ(text.back(), 'N');
    EXPECT_EQ(DragEvalCount, 0);
    EXPECT_EQ(SunPressureEvalCount, 0);
}
