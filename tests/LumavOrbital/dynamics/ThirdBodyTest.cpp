// The refinement of the thrust-arc accuracy factor during a low fly-by.
#include <gtest/gtest.h>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "shared/NumberFormat.h"
#include "tests/LumavOrbital/dynamics/ForceModelFixture.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

namespace {

struct FlybyPass {
    double altitude;  // above the body's surface, m
    double t;
    double reportPass;
    bool fast;
    double factor;    // DCO.InThrustFactor after the call
    const char* message;  // the log line it adds, or nullptr
};

}  // namespace

TEST_F(ForceModel, LowFlybyRefinesTheThrustAccuracyAndRestoresTheConfiguredFactor) {
    AlertLog alerts;
    // The report passes also draw the body; a recording library takes those calls.
    auto draw = std::make_shared<RecordingDraw>();
    DrawingEngine = draw;
    PlanetSlot moon;
    moon.Name = "MOON";
    moon.GM = 4.902e12;
    moon.Radius = 1738000;
    moon.InfluenceRadius = 6.6e7;
    State8 body;
    body[1] = 384e6;
    DCO.InThrustFactor = 0.5;
    const std::string refined = "_Refined stepsize with a factor " + GeneralNumber(0.02) + " because fly-by proximity";
    const std::string restored = "_stepsize factor " + GeneralNumber(0.5);
    // The run starts after time 0: the configured factor is still what a pass far from the
    // surface restores.
    const FlybyPass passes[] = {
        {300e3, 1000, 1, false, 0.02, refined.c_str()},
        {300e3, 1100, 1, false, 0.02, nullptr},
        {20e6, 2000, 0, false, 0.02, nullptr},   // not a report pass
        {20e6, 2100, 1, true, 0.02, nullptr},    // fast mode draws nothing and refines nothing
        {20e6, 2200, 1, false, 0.5, restored.c_str()},
        {20e6, 2300, 1, false, 0.5, nullptr},    // the same message is not logged twice
        {300e3, 3000, 1, false, 0.02, refined.c_str()},
    };
    // Only the step-factor lines count here: the same report passes also draw the body and log that.
    auto factorLines = [&] {
        std::vector<std::string> lines;
        for (const auto& t : alerts.texts)
            if (t.rfind("_Refined stepsize", 0) == 0 || t.rfind("_stepsize factor", 0) == 0) lines.push_back(t);
        return lines;
    };
    for (const FlybyPass& p : passes) {
        const std::size_t before = factorLines().size();
        const State8 y = Cartesian(384e6 + 1738000 + p.altitude, 0, 0, 0, 1500, 0, 1000, p.t);
        ReportPassFlag = p.reportPass;
        NoPlot3d = p.fast;
        Vec3 a;
        fRunge_XPerturbAstre(moon, body, y, a, 1.0);
        EXPECT_EQ(DCO.InThrustFactor, p.factor) << "t=" << p.t;
        const auto lines = factorLines();
        if (p.message) {
            ASSERT_EQ(lines.size(), before + 1) << "t=" << p.t;
            EXPECT_EQ(lines.back(), p.message);
        } else {
            EXPECT_EQ(lines.size(), before) << "t=" << p.t;
        }
    }
    // A run that ends during the fly-by leaves the configured factor, not the refined one.
    RestoreStepFactor();
    EXPECT_EQ(DCO.InThrustFactor, 0.5);
    // A factor already at or below the refined one is left alone.
    DCO.InThrustFactor = 0.001;
    const State8 low = Cartesian(384e6 + 1738000 + 300e3, 0, 0, 0, 1500, 0, 1000, 4000);
    ReportPassFlag = 1;
    NoPlot3d = false;
    Vec3 a;
    fRunge_XPerturbAstre(moon, body, low, a, 1.0);
    EXPECT_EQ(DCO.InThrustFactor, 0.001);
    DrawingEngine.reset();
}

TEST_F(ForceModel, LowFlybyIsRefinedEvenWhenTheBodyDrawingFails) {
    AlertLog alerts;
    auto draw = std::make_shared<RecordingDraw>();
    draw->FailOn("ChangeImageWindowTo");  // the body's window cannot be selected
    DrawingEngine = draw;
    PlanetSlot moon;
    moon.Name = "MOON";
    moon.GM = 4.902e12;
    moon.Radius = 1738000;
    moon.InfluenceRadius = 6.6e7;
    State8 body;
    body[1] = 384e6;
    DCO.InThrustFactor = 0.5;
    const State8 y = Cartesian(384e6 + 1738000 + 300e3, 0, 0, 0, 1500, 0, 1000, 1000);
    ReportPassFlag = 1;
    NoPlot3d = false;
    Vec3 a;
    fRunge_XPerturbAstre(moon, body, y, a, 1.0);
    EXPECT_TRUE(alerts.Has("fRunge_XPerturbAstre fail"));
    EXPECT_EQ(DCO.InThrustFactor, 0.02);
    EXPECT_EQ(alerts.Count("_Refined stepsize with a factor " + GeneralNumber(0.02) + " because fly-by proximity"), 1);
    DrawingEngine.reset();
}

TEST_F(ForceModel, ThirdBodyAccelerationIsDirectMinusIndirect) {
    PlanetSlot body;
    body.Name = "SUN";
    body.GM = 1.3e20;
    State8 b, y;
    b[1] = 1.5e11;
    b[2] = 30;  // velocity slots of the body
    y[1] = 7000e3;
    y[4] = 7500;
    y[8] = 10;
    DEL.Planetefoyer = "MARS";  // not the Earth: the body's velocity is taken from its state
    Vec3 a;
    fRunge_XPerturbAstre(body, b, y, a, 1.0);
    const double d = 1.5e11 - 7000e3;
    EXPECT_NEAR(a[1], 1.3e20 / (d * d) - 1.3e20 / (1.5e11 * 1.5e11), 1e-15);
    EXPECT_EQ(a[2], 0);
    EXPECT_DOUBLE_EQ(SunDirection[1], 1);
    const double u = std::hypot(-30.0, 7500.0);
    EXPECT_DOUBLE_EQ(RelativeVelocityUnit[1], -30 / u);
    EXPECT_DOUBLE_EQ(RelativeVelocityUnit[2], 7500 / u);
    EXPECT_EQ(DEL.Planetefoyer.Trimmed(), "MARS");
}

TEST_F(ForceModel, OnlyTheBodyLabelledSunGivesTheSunDirection) {
    struct Case {
        const char* name;
        bool sun;
    };
    const Case cases[] = {{"SUN", true}, {"Sun", true}, {"  sun ", true}, {"SOLEIL", false}, {"MOON", false}};
    for (const Case& c : cases) {
        SunDirection = Vec3{};
        PlanetSlot body;
        body.Name = c.name;
        body.GM = 1.3e20;
        State8 b, y;
        b[3] = 1.5e11;
        y[1] = 7000e3;
        y[4] = 7500;
        y[8] = 10;
        Vec3 a;
        fRunge_XPerturbAstre(body, b, y, a, 1.0);
        const double d = std::hypot(7000e3, 1.5e11);
        EXPECT_DOUBLE_EQ(SunDirection[1], c.sun ? -7000e3 / d : 0) << c.name;
        EXPECT_DOUBLE_EQ(SunDirection[2], c.sun ? 1.5e11 / d : 0) << c.name;
        // Every label contributes its attraction, direct minus indirect.
        EXPECT_NEAR(a[2], 1.3e20 * 1.5e11 / (d * d * d) - 1.3e20 / (1.5e11 * 1.5e11), 1e-15) << c.name;
    }
}
