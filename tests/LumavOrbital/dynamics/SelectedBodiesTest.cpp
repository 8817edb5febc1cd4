// The constants of the selected bodies and the positions of a body on its own circular orbit.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "shared/BodyTable.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "shared/TextRoutines.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"
#include <memory>
#include <vector>

// Resets the whole program before and after each test, so slots filled by TypeSelectionPlanete in
// one test never reach the next. The fields are the out-parameters of that call.
class SelectedBodies : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
    }
    void TearDown() override { ResetProgram(); }
    double gm = 0, radius = 0, period = 0, num = 0;
    std::string parent;
};

TEST_F(SelectedBodies, ConstantsByName) {
    struct Case {
        const char* name;
        double number, radius, period;
        const char* parent;
        long gmEntry;
    };
    // Names are accepted in either language, in any case and with trailing blanks. gmEntry is the
    // BodyTable row whose GM the call must return. MILKYWAY returns number -1 and radius 0.
    const Case cases[] = {
        {"terre ", 3, 6378137, 365.2425, "SUN", 3}, {"EARTH", 3, 6378137, 365.2425, "SUN", 3},
        {"Lune", 4, 1738000, 27.1664254631213, "EARTH", 4}, {"mercure", 1, 2439700, 87.969, "SUN", 1},
        {"Saturn", 7, 60268000, 10759.5, "SUN", 7}, {"Callisto", 14, 2400000, 16.68902, "JUPITER", 14},
        {"MILKYWAY", -1, 0, 365.256, "milkyway", 0},
    };
    AlertLog alerts;
    for (const Case& c : cases) {
        TypeSelectionPlanete(c.name, gm, radius, parent, period, num);
        EXPECT_EQ(num, c.number) << c.name;
        EXPECT_EQ(radius, c.radius) << c.name;
        EXPECT_EQ(period, c.period) << c.name;
        EXPECT_EQ(parent, c.parent) << c.name;
        EXPECT_EQ(gm, BodyTable[c.gmEntry].GM) << c.name;
    }
    EXPECT_TRUE(alerts.texts.empty());
    // Globals the call sets as a side effect.
    EXPECT_EQ(GeoRadius, 42164171.7);
    EXPECT_EQ(EarthMoonDistance, 384000000.0);
    // The Sun's radius comes from the body table.
    TypeSelectionPlanete("SOLEIL", gm, radius, parent, period, num);
    // The table stores kilometres, so the radius is that value times 1000.
    EXPECT_EQ(radius, BodyTable[0].RadiusKm * 1000);
}

TEST_F(SelectedBodies, UnknownNameKeepsTheCallersNumberAndIsLogged) {
    // This first call fills the slots, so the unknown name below is looked up against filled
    // slots.
    TypeSelectionPlanete("EARTH", gm, radius, parent, period, num);  // first call fills the slots
    AlertLog alerts;
    num = 0;
    // The unknown name leaves num as the caller set it, falls back to BodyTable[0]'s GM and the
    // parent "milkyway", and raises one alert, checked by its opening text.
    TypeSelectionPlanete("URANUS", gm, radius, parent, period, num);
    EXPECT_EQ(num, 0);
    EXPECT_EQ(gm, BodyTable[0].GM);
    EXPECT_EQ(parent, "milkyway");
    ASSERT_EQ(alerts.texts.size(), 1u);
    EXPECT_EQ(alerts.texts[0].rfind("_To\xC2\xA0" "be\xC2\xA0" "completed\xC2\xA0if\xC2\xA0needed", 0), 0u);
}

TEST_F(SelectedBodies, SlotsOfTheFirstCall) {
    TypeSelectionPlanete("TERRE", gm, radius, parent, period, num);
    const double gmSun = BodyTable[0].GM, gmEarth = BodyTable[3].GM;
    const PlanetSlot& earth = PlanetSlots[3];
    EXPECT_EQ(earth.Name, "EARTH");
    EXPECT_EQ(earth.ParentGM, gmSun);
    // n is the period in seconds divided by 2 pi, that is, one over the mean motion. Kepler's
    // third law then gives a^3 = n^2 (GM_sun + GM_earth).
    const double n = 365.2425 * 86400 / (2 * Pi);
    const double a = std::cbrt(n * n * (gmSun + gmEarth));
    EXPECT_NEAR(earth.SemiAxis, a, 1e-6 * a);
    EXPECT_NEAR(earth.SemiAxis, 1.496e11, 0.001e11);
    // Influence radius a (m / (sqrt 2 M))^0.4, with m the body's GM and M its parent's.
    EXPECT_NEAR(earth.InfluenceRadius, a * std::pow(gmEarth / (std::sqrt(2.0) * gmSun), 0.4), 1);
    EXPECT_EQ(PlanetSlots[0].InfluenceRadius, 149597870700.0);
    EXPECT_EQ(PlanetSlots[0].ParentGM, 3.986005e14);
    EXPECT_EQ(PlanetSlots[4].ParentGM, gmEarth);
    // Slot 12's parent GM is taken from slot 6's GM.
    EXPECT_EQ(PlanetSlots[12].ParentGM, PlanetSlots[6].GM);
    EXPECT_EQ(PlanetSlots[12].BodyNumber, 12);
    EXPECT_EQ(PlanetSlots[12].SetupCount, 1);
    EXPECT_EQ(PlanetSlots[8].Name, "");  // Uranus has no slot
    // The Moon's sphere of influence, about 66 000 km with this formula.
    EXPECT_NEAR(PlanetSlots[4].InfluenceRadius, 5.66e7, 0.1e7);
}

TEST_F(SelectedBodies, BodyOnItsOwnCircularOrbit) {
    PlanetSlot body;
    body.PeriodDay = 28;
    body.SemiAxis = 3.8e8;
    StateN s;
    xCartesianAstre(body, 0, s);
    // Circular speed 2 pi a / T: 2 pi x 3.8e8 / 2419200 s, about 986.9 m/s. At t = 0 the body sits
    // on +x and moves along +y.
    const double v = 2 * Pi * 3.8e8 / (28 * 86400);
    EXPECT_NEAR(s[1], 3.8e8, 1e-6);
    EXPECT_NEAR(s[3], 0, 1e-6);
    EXPECT_NEAR(s[4], v, 1e-12);
    EXPECT_NEAR(s[2], 0, 1e-12);
    // The global mirrors the y velocity of the last call.
    EXPECT_EQ(BodyVelocityWrtEarth[2], s[4]);
    // A quarter period later on a polar orbit the body is over the pole.
    body.RaanDeg = 90;
    body.InclinationDeg = 90;
    // Seven days is a quarter of 28, so the angle is 90 degrees. With RAAN 90 and inclination 90,
    // the body lies on +z at the orbit radius.
    xCartesianAstre(body, 7 * 86400, s);
    EXPECT_NEAR(s[5], 3.8e8, 1e-3);
    EXPECT_NEAR(std::hypot(s[1], s[3]), 0, 1e-3);
    EXPECT_NEAR(body.CurrentAngleDeg, 90, 1e-9);
    EXPECT_NEAR(s[2] * s[1] + s[4] * s[3] + s[6] * s[5], 0, 1e-3);  // velocity normal to radius
}

TEST_F(SelectedBodies, BodyColours) {
    // The recorder keeps each drawing call, and every SetBodyColor must make exactly one RGBcol
    // call.
    auto draw = std::make_shared<RecordingDraw>();
    DrawingEngine = draw;
    struct Case {
        const char* name;
        double index, red, green, blue;
    };
    const Case cases[] = {
        {"terre", 0, 0, 0, 125}, {"Moon", 0, 125, 125, 125}, {"SOLEIL", 0, 255, 100, 0},
        {"Saturne", 0, 125, 0, 125}, {"Pluton", 7, 42.5, 85, 212.5}, {"X", 2.5, 85, 170, 170},
    };
    for (const Case& c : cases) {
        draw->calls.clear();
        SetBodyColor(c.name, c.index);
        const auto rgb = draw->Of("RGBcol");
        ASSERT_EQ(rgb.size(), 1u) << c.name;
        EXPECT_EQ(rgb[0].numbers, (std::vector<double>{c.red, c.green, c.blue})) << c.name;
    }
    // Dropped so that later tests do not draw into this recorder.
    DrawingEngine.reset();
}

TEST_F(SelectedBodies, BodyRelativeToTheFocus) {
    TypeSelectionPlanete("EARTH", gm, radius, parent, period, num);
    ElementsRecord orbit;
    std::string label;
    struct Case {
        const char* body;
        const char* focus;
        const char* label;
    };
    const Case cases[] = {
        {"earth", "EARTH", "none "},
        {"lune", "TERRE", "GeocentriqueEquatorial "},
        {"Mars", "EARTH", "GeocentriqueEquatorial "},
        {"EARTH", "MOON", "MoonEcliptic "},
        {"VENUS", "Mars", "MARSEcliptic "},
    };
    for (const Case& c : cases) {
        std::string body = c.body;
        BodyPositionWrtFocus(body, c.focus, 45000, orbit, label);
        EXPECT_EQ(label, c.label) << c.body;
        // The body name is trimmed and upper-cased in place. A body equal to its focus gives the
        // label "none ".
        EXPECT_EQ(body, TrimUcase(c.body));
    }
    // The Moon about the Earth: a bound orbit of about 384 000 km.
    std::string moon = "MOON";
    BodyPositionWrtFocus(moon, "EARTH", 45000, orbit, label);
    // The orbit's GM is the focus's, Earth's, and the semi-major axis must come out within 15 000
    // km of 384 000 km.
    EXPECT_NEAR(orbit.GM, BodyTable[3].GM, 1);
    EXPECT_NEAR(orbit.Sma, 3.84e8, 0.15e8);
}

TEST_F(SelectedBodies, BodyWithoutPeriodKeepsThePreviousRate) {
    AlertLog alerts;  // answers Ignore to the dialogs
    PlanetSlot body;
    body.PeriodDay = 28;
    body.SemiAxis = 3.8e8;
    StateN s;
    xCartesianAstre(body, 0, s);
    body.PeriodDay = 0;
    // With PeriodDay 0 the call raises both alerts and keeps the rate from the 28-day call. Seven
    // days then move the body 90 degrees, onto +y at 3.8e8 m.
    xCartesianAstre(body, 7 * 86400, s);
    EXPECT_TRUE(alerts.Has("  Periodday=0.   Errors in the input perturbating bodies Data."));
    EXPECT_TRUE(alerts.Has("xCartesianAstre fail"));
    EXPECT_NEAR(s[3], 3.8e8, 1e-3);  // a quarter of the 28-day circle
    EXPECT_NEAR(body.CurrentAngleDeg, 90, 1e-9);
}
