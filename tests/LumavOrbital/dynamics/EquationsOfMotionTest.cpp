// The force terms of the equations of motion, each switched by its flag and by the focus, against
// independent formulas.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>

#include "tests/LumavOrbital/dynamics/ForceModelFixture.h"
#include "LumavOrbital/dynamics/SiderealTime.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/runstate/RunPanel.h"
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

namespace {

// The J2 acceleration as its components in the local frame: a_r = -K (1 - 3 (sin u sin i)^2),
// a_t = -K sin 2u sin^2 i, a_n = -K sin u sin 2i, u and i from the polar state.
Vec3 ComponentJ2(const State8& y, double mu, double j2, double re) {
    State8 P;
    xPolarise(y, P);
    const double r = P[1], u = P[3], i = P[5];
    const double K = 1.5 * mu * j2 * re * re / (r * r * r * r);
    const double su = std::sin(u), si = std::sin(i);
    const double ar = -K * (1 - 3 * (su * si) * (su * si));
    const double at = -K * std::sin(2 * u) * si * si;
    const double an = -K * su * std::sin(2 * i);
    Vec3 a;
    for (long k = 1; k <= 3; ++k) a[k] = ar * UnitRadial[k] + at * UnitTransverse[k] + an * UnitNormal[k];
    return a;
}

}  // namespace

// The J2 term in its cartesian form gives the vector of the component form over equatorial, polar,
// retrograde and near-pole states, on every evaluation and on the report pass alike; the report
// pass leaves the local frame of its state for the readers after it.
TEST_F(ForceModel, J2MatchesTheComponentFormOverATableOfStates) {
    DPU.PerturbSwitch = "AVECPERTURB";
    struct Case {
        const char* what;
        State8 y;
    };
    const Case cases[] = {
        {"equatorial", Cartesian(7000e3, 0, 0, 0, 7546, 0)},
        {"equatorial retrograde", Cartesian(0, -7200e3, 0, 7440, 0, 0)},
        {"polar", Cartesian(3000e3, 0, 6300e3, 0, 0, 7500)},
        {"retrograde inclined", Cartesian(5000e3, -3000e3, 4000e3, -2000, -5000, 4500)},
        {"near the pole", Cartesian(10e3, -20e3, 7000e3, 7500, 100, 0)},
        {"southern, eccentric", Cartesian(-8000e3, 4000e3, -9000e3, 1500, 5200, -1800)},
        {"geostationary", Cartesian(42164e3, 1000e3, 0, -73, 3074, 0)},
    };
    for (std::int32_t flag : {1, 2}) {
        DPU.J2Flag = flag;
        const double j2 = flag == 2 ? 0.0108 : 0.00108;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (flag == 2 ? " amplified" : ""));
            const Vec3 ref = ComponentJ2(c.y, MuEarth, j2, 6378137);
            const Vec3 frameT = UnitTransverse, frameN = UnitNormal;
            for (double report : {0.0, 1.0}) {
                ResetPolarStates();
                ReportPassFlag = report;
                const Vec3 a = Perturbation(c.y, Derivative(c.y));
                // The central term carries the rounding of mu / r^2, a few 1e-16 of it.
                const double r2 = c.y[1] * c.y[1] + c.y[3] * c.y[3] + c.y[5] * c.y[5];
                for (long i = 1; i <= 3; ++i) EXPECT_NEAR(a[i], ref[i], 1e-12 * Norm(ref) + 1e-15 * MuEarth / r2);
                if (report == 1) {
                    for (long i = 1; i <= 3; ++i) {
                        EXPECT_NEAR(UnitTransverse[i], frameT[i], 1e-15);
                        EXPECT_NEAR(UnitNormal[i], frameN[i], 1e-15);
                    }
                }
            }
        }
    }
}

namespace {

// Potential of the Earth's equatorial ellipticity, 3 mu Re^2 J22 / r^3 cos^2(lat) cos 2(lon - lon22),
// J22 = 1.8e-6 (tenfold amplified) and lon22 = -14 degrees, the longitude counted from the
// Greenwich meridian at sidereal angle sid (degrees).
double J22Potential(double x, double y, double z, double sid, double j22) {
    const double r2 = x * x + y * y + z * z, r = std::sqrt(r2);
    const double lon = std::atan2(y, x) - DegToRad(sid);
    return 3 * MuEarth * 6378137.0 * 6378137.0 * j22 / (r2 * r) * (x * x + y * y) / r2 *
           std::cos(2 * (lon - DegToRad(-14.0)));
}

}  // namespace

// The J22 acceleration is the gradient of its potential, here by central differences, over the
// equator, mid latitudes, the south and near the pole, at both strengths; only for an Earth focus.
TEST_F(ForceModel, J22IsTheGradientOfTheEllipticityPotential) {
    DPU.PerturbSwitch = "AVECPERTURB";
    StartDayCount = 45000;
    struct Case {
        const char* what;
        State8 y;
    };
    const Case cases[] = {
        {"geostationary", Cartesian(42164e3, 0, 1000e3, 0, 3074, 0, 1000, 3600)},
        {"geostationary, other side", Cartesian(-30000e3, 29600e3, 0, -2160, -2190, 0, 1000, 7200)},
        {"mid latitude", Cartesian(4000e3, 3000e3, 5000e3, -3000, 5000, 2000, 1000, 50000)},
        {"southern", Cartesian(-2000e3, 6000e3, -4000e3, 5000, 1000, 3000, 1000, 123456)},
        {"near the pole", Cartesian(10e3, -20e3, 7000e3, 7500, 0, 0, 1000, 900)},
    };
    for (const Case& c : cases) {
        for (std::int32_t flag : {1, 2}) {
            SCOPED_TRACE(std::string(c.what) + (flag == 2 ? " amplified" : ""));
            DPU.J22Flag = flag;
            const Vec3 a = Perturbation(c.y, Derivative(c.y));
            double lon = 0, lat = 0, sid = 0;
            SiderealLonLat(c.y, lon, lat, sid);
            const double j22 = flag == 2 ? 1.8e-5 : 1.8e-6;
            const double x = c.y[1], y = c.y[3], z = c.y[5], d = 1.0;
            const Vec3 grad{{(J22Potential(x + d, y, z, sid, j22) - J22Potential(x - d, y, z, sid, j22)) / (2 * d),
                             (J22Potential(x, y + d, z, sid, j22) - J22Potential(x, y - d, z, sid, j22)) / (2 * d),
                             (J22Potential(x, y, z + d, sid, j22) - J22Potential(x, y, z - d, sid, j22)) / (2 * d)}};
            ASSERT_GT(Norm(grad), 0);
            for (long i = 1; i <= 3; ++i) EXPECT_NEAR(a[i], grad[i], 1e-6 * Norm(grad) + 4e-15) << i;
            for (long i = 1; i <= 3; ++i) EXPECT_NEAR(J22AccVector[i], a[i], 4e-15) << i;  // a carries the rounding of the central term
            EXPECT_DOUBLE_EQ(J22AccNorm, Norm(J22AccVector));
        }
    }
    DEL.Planetefoyer = "LUNE";
    EXPECT_LT(Norm(Perturbation(cases[0].y, Derivative(cases[0].y))), 1e-14);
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

namespace {

const char* const kGroupBodies[8] = {"SUN", "MERCURY", "VENUS", "EARTH", "MOON", "MARS", "JUPITER", "SATURN"};

// Position (ecliptic, geocentric) of body k of the group from the ephemerides, minus that of the
// centre; the Earth is the origin.
Vec3 EclipticFrom(long k, const char* centre, double day) {
    Vec3 b{}, c{}, v;
    if (k != 3) p_GeoEcliptique(kGroupBodies[k], day, b, v, 1);
    if (std::string(centre) != "EARTH") p_GeoEcliptique(centre, day, c, v, 1);
    return Vec3{{b[1] - c[1], b[2] - c[2], b[3] - c[3]}};
}

}  // namespace

// A group of bodies pulls with every body of the group but the focus, whatever language names the
// focus: each body's direct attraction on the vehicle less its attraction on the focus, the bodies
// placed by the ephemerides ("Data Vorlane").
TEST_F(ForceModel, GroupsPullWithEveryBodyButTheFocus) {
    struct Case {
        const char* focus;
        const char* centre;  // the focus's English name
        const char* code;
        bool used[8];
    };
    const Case cases[] = {
        {"EARTH", "EARTH", "ALL", {true, true, true, false, true, true, true, true}},
        {"TERRE", "EARTH", "ALL", {true, true, true, false, true, true, true, true}},
        {" terre ", "EARTH", "INNER", {true, true, true, false, true, true, false, false}},
        {"Terre", "EARTH", "EXTERNAL", {true, false, true, false, true, true, true, true}},
        {"Lune", "MOON", "ALL", {true, true, true, true, false, true, true, true}},
        {"MOON", "MOON", "INNER", {true, true, true, true, false, true, false, false}},
        {"SOLEIL", "SUN", "ALL", {false, true, true, true, true, true, true, true}},
        {"MARS", "MARS", "EXTERNAL", {true, false, true, true, true, false, true, true}},
    };
    const double t = 60, day = 45000 + t / 86400;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " " + c.code);
        ResetAll();
        AlertLog alerts;
        DEL.Planetefoyer = c.focus;
        DPU.PerturbSwitch = "AVECPERTURB";
        DPU.PerturbBodies[1] = c.code;
        AnalyticEphemerisFlag = 1;
        StartDayCount = 45000;
        const bool earth = std::string(c.centre) == "EARTH";
        // The vehicle 20 000 km from a planet or the Moon, 0.6 AU from the Sun.
        const double scale = std::string(c.centre) == "SUN" ? 4500 : 1;
        const State8 y = Cartesian(15000e3 * scale, 10000e3 * scale, 8000e3 * scale, 100, 2000, -300, 1000, t);
        const Vec3 a = Perturbation(y, Derivative(y));
        Vec3 expected{};
        for (long k = 0; k <= 7; ++k) {
            if (!c.used[k]) continue;
            Vec3 B = EclipticFrom(k, c.centre, day);
            if (earth) {
                // An Earth focus works in the equatorial frame.
                const double e = 23.45 * Pi / 180;
                B = Vec3{{B[1], std::cos(e) * B[2] - std::sin(e) * B[3], std::sin(e) * B[2] + std::cos(e) * B[3]}};
            }
            const Vec3 D{{y[1] - B[1], y[3] - B[2], y[5] - B[3]}};
            const double d = Norm(D), rb = Norm(B), gm = BodyTable[k].GM;
            for (long i = 1; i <= 3; ++i) expected[i] += -gm * D[i] / (d * d * d) - gm * B[i] / (rb * rb * rb);
        }
        for (long i = 1; i <= 3; ++i) EXPECT_NEAR(a[i], expected[i], 1e-6 * Norm(expected)) << i;
        EXPECT_EQ(alerts.Count("fRunge_XPerturbAstre fail"), 0);
        for (long k = 0; k <= 7; ++k) EXPECT_EQ(PlanetSlots[k].SetupCount > 1, c.used[k]) << "body " << k;
    }
}

// The "Data Vorlane" box is read as the run goes, not as it stood at the last Validation: a named
// body follows the ephemerides' slot while the box is ticked and its own typed orbit once unticked.
TEST_F(ForceModel, DataVorlaneBoxIsReadAsTheRunGoes) {
    DPU.PerturbSwitch = "AVECPERTURB";
    DPU.PerturbBodies[1] = "MARS";
    PerturbBodySlot1.Name = "MARS";
    PerturbBody1Flag = 1;
    AnalyticEphemerisFlag = 0;  // as validated
    StartDayCount = 45000;
    const State8 y = Cartesian(15000e3, 10000e3, 8000e3, 100, 2000, -300, 1000, 60);
    RecordingPanel panel;
    InstallRunPanel(&panel);
    panel.analyticalTheory = true;
    const Vec3 ticked = Perturbation(y, Derivative(y));
    panel.analyticalTheory = false;
    const Vec3 unticked = Perturbation(y, Derivative(y));
    EXPECT_NE(ticked, unticked);
    panel.analyticalTheory = true;
    EXPECT_EQ(Perturbation(y, Derivative(y)), ticked);
    InstallRunPanel(nullptr);
}

// Without the ephemerides the planets move on their own circles: the focus's spelling still
// selects the same bodies, to the last bit.
TEST_F(ForceModel, GroupAccelerationDoesNotDependOnTheFocusSpelling) {
    const State8 y = Cartesian(7000e3, 0, 0, 0, 7546, 0, 1000, 60);
    for (double analytic : {0.0, 1.0}) {
        Vec3 reference{};
        for (const char* focus : {"EARTH", "TERRE", "terre", " Earth "}) {
            SCOPED_TRACE(std::string(focus) + (analytic != 0 ? " ephemerides" : " circles"));
            ResetAll();
            DEL.Planetefoyer = focus;
            DPU.PerturbSwitch = "AVECPERTURB";
            DPU.PerturbBodies[1] = "ALL";
            AnalyticEphemerisFlag = analytic;
            StartDayCount = 45000;
            const Vec3 a = Perturbation(y, Derivative(y));
            if (std::string(focus) == "EARTH") reference = a;
            EXPECT_EQ(a, reference);
            EXPECT_GT(Norm(a), 1e-7);  // the Moon and the Sun pull
            EXPECT_LT(Norm(a), 1e-5);
        }
    }
}

// A specific impulse of 0 never leaves the mass flow of an earlier evaluation in place: a coast
// burns nothing, and a thrust without specific impulse is reported and burns nothing either.
TEST_F(ForceModel, MassFlowWithoutSpecificImpulse) {
    const State8 y = Cartesian(7000e3, 0, 0, 0, 7546, 0, 1000, 10);
    struct Case {
        const char* what;
        double thrust, isp;
        double flow;
        std::vector<std::string> alerts;
    };
    const Case cases[] = {
        {"coast, no specific impulse", 0, 0, 0, {}},
        {"thrust, no specific impulse", 0.5, 0, 0, {"fr Runge Kutta fail"}},
        {"coast", 0, 3000, 0, {}},
        {"thrust", 0.5, 3000, -0.5 / 9.80665 / 3000, {}},
    };
    for (const Case& c : cases) {
        AlertLog alerts;  // answers Ignore to the dialog
        State8 dy;
        dy[7] = -1.5;  // the mass flow of a previous evaluation
        fRunge(y, Vec3{}, c.thrust, c.isp, dy, 1.0);
        EXPECT_EQ(alerts.texts, c.alerts) << c.what;
        EXPECT_EQ(dy[7], c.flow) << c.what;
        EXPECT_EQ(dy[8], 1) << c.what;
        EXPECT_NEAR(dy[2], -MuEarth / (7000e3 * 7000e3), 1e-12) << c.what;
    }
    // A step of thrust, then an hour of coast without specific impulse: the coast keeps the mass.
    State8 s = y, out;
    double h = 60;
    RungeKuttaOrder = 5;
    RungeOrder(RungeKuttaOrder, h, s, Vec3{{0.5, 0, 0}}, 0.5, 3000.0, out, 0.5);
    s = out;
    const double afterThrust = s[7];
    EXPECT_LT(afterThrust, 1000);
    while (s[8] < 3600) {
        RungeOrder(RungeKuttaOrder, h, s, Vec3{}, 0.0, 0.0, out, 0.5);
        s = out;
    }
    EXPECT_EQ(s[7], afterThrust);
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
