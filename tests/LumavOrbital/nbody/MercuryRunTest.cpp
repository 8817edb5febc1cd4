// The second propagation run: its force model with the spheres of influence and their latches, the
// thrust frame and the Sun-distance law, the step control, the driver's body slots, and the loop's
// stop, pause and continuation.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "shared/BodyStates.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

namespace fs = std::filesystem;

namespace {

constexpr double kSunGM = 1.32712440018e20;
constexpr double kEarthGM = 3.986004418e14;
constexpr double kAU = 1.495978707e11;

double Dot(const Vec3& a, const Vec3& b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }

// A panel that presses Stop (or runs a hook) after a number of passes of the loop: each pass ends
// with status line 1.
class PassCountingPanel : public RecordingPanel {
public:
    int passes = 0;
    int stopAfter = 1000000;
    std::function<void(int)> onPass;
    void ShowDashboardLine(int line, const std::string& text) override {
        RecordingPanel::ShowDashboardLine(line, text);
        if (line != 1 || text.rfind("  Avant tout", 0) == 0) return;
        ++passes;
        if (onPass) onPass(passes);
        if (passes >= stopAfter) Arretrunge = 2;
    }
};

// A small form whose timer acts during the loop's pause wait, as a click would.
class ClickForm : public forms::Form {
public:
    ClickForm() : Form("ClickForm") {}
    forms::TimerControl Timer1{this, "Timer1"};
};

class MercuryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        DrawingEngine = draw;
        MercuryBoxAnswer = vbOK;
        dir = fs::temp_directory_path() / ("lumav_mercury_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        PointFilePath = (dir / "LumavCarT.dat").string();
        ResTmpPath = (dir / "Res_Tmp.xls").string();
        ResTmpApogeePath = (dir / "Res_TmpApogee.xls").string();
        ResultsDocPath = (dir / "Results.doc").string();
        RunMode = 1;  // nothing written unless a test asks for it
        StartDayCount = 37000;  // 2002
        DEL.Planetefoyer = "EARTH";
        DPU.PerturbBodies[1] = "MOON";
        DPU.PerturbBodies[2] = "MARS";
        DCO.InitialMass = 1000;
        DCO.MASSE_kg = 1000;
        DCO.Isp = 3000;
        DCO.ThrustersPerSet = 1;
        DCO.Pousseeunitaire = 0.1;
        DCO.ThrustEfficiency = 1;
        DCO.ThrusterFrames[1] = 2;
        DCO.ThrusterFrames[2] = 2;
        DCO.BetaSet1 = 90;  // along er
        DCO.BetaSet2 = 90;
        DCO.EpsilonRadius = 1;
        FocusSlot.GM = kEarthGM;
        FocusSlot.InfluenceRadius = 9.25e8;
        FocusSlot.Radius = 6378137;
        StateSize = 8;
    }
    void TearDown() override {
        rt::CloseAll();
        InstallRunPanel(nullptr);
        DrawingEngine.reset();
        ResetProgram();
        fs::remove_all(dir);
    }
    Vec3 Earth(double t) {
        Vec3 r{}, v{};
        HelioEcliptique("EARTH", StartDayCount + t / 86400, r, v, 1);
        return r;
    }
    // A heliocentric state at offset `off` (m) from the Earth at time t, at rest relative to the Sun
    // except for a small speed.
    StateN Near(double t, const Vec3& off) {
        StateN y{};
        const Vec3 e = Earth(t);
        y[1] = e[1] + off[1];
        y[3] = e[2] + off[2];
        y[5] = e[3] + off[3];
        y[2] = 30000;
        y[4] = 1000;
        y[6] = 100;
        y[7] = 1000;
        y[8] = t;
        return y;
    }
    // -GM d / |d|^3 summed over the listed attracting points.
    static Vec3 Gravity(const StateN& y, std::initializer_list<std::pair<Vec3, double>> bodies) {
        Vec3 a{};
        for (const auto& [c, gm] : bodies) {
            const Vec3 d{{y[1] - c[1], y[3] - c[2], y[5] - c[3]}};
            const double r = Norm(d);
            for (long k = 1; k <= 3; ++k) a[k] -= gm * d[k] / (r * r * r);
        }
        return a;
    }
    static void ExpectAcceleration(const StateN& dy, const Vec3& a) {
        for (long k = 1; k <= 3; ++k) EXPECT_NEAR(dy[2 * k], a[k], 1e-12 + 1e-9 * std::fabs(a[k])) << k;
    }

    PassCountingPanel panel;
    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
    AlertLog alerts;
    fs::path dir;
};

const Vec3 kOrigin{};

}  // namespace

// ---- force model ----

TEST_F(MercuryTest, TheFocusAttractsInsideItsSphereAndIsLatchedOutsideUntilACounterOfZero) {
    double count = 1;
    StateN dy{};
    const Vec3 close{{7e6, 0, 0}};
    const Vec3 far{{2e9, 0, 0}};

    StateN y = Near(100, close);
    fRungeMercury(1, count, kSunGM, y, dy);
    ExpectAcceleration(dy, Gravity(y, {{kOrigin, kSunGM}, {Earth(100), kEarthGM}}));
    EXPECT_EQ(MercuryOutFlag[MercuryFocus], 0);
    // Perturbing slots never filled have no sphere: they are left out at once.
    EXPECT_EQ(MercuryOutFlag[MercurySecond], 1);
    EXPECT_EQ(MercuryOutFlag[MercuryFirst], 1);
    EXPECT_EQ(dy[8], 1);
    EXPECT_EQ(dy[7], 0);  // coast

    y = Near(200, far);
    fRungeMercury(1, count, kSunGM, y, dy);
    ExpectAcceleration(dy, Gravity(y, {{kOrigin, kSunGM}}));
    EXPECT_EQ(MercuryOutFlag[MercuryFocus], 1);

    // Back inside at a later time, while the counter is positive: the body stays left out.
    y = Near(300, close);
    fRungeMercury(1, count, kSunGM, y, dy);
    ExpectAcceleration(dy, Gravity(y, {{kOrigin, kSunGM}}));

    // A counter of 0 frees it: it is updated and tested again.
    double zero = 0;
    y = Near(400, close);
    fRungeMercury(1, zero, kSunGM, y, dy);
    ExpectAcceleration(dy, Gravity(y, {{kOrigin, kSunGM}, {Earth(400), kEarthGM}}));

    // A new run starts with every body in play again.
    y = Near(500, far);
    fRungeMercury(1, count, kSunGM, y, dy);
    ASSERT_EQ(MercuryOutFlag[MercuryFocus], 1);
    StartMercuryModel();
    EXPECT_EQ(MercuryOutFlag[MercuryFocus], 0);
    EXPECT_EQ(MercuryLastTime, 0);
    y = Near(600, close);
    fRungeMercury(1, count, kSunGM, y, dy);
    ExpectAcceleration(dy, Gravity(y, {{kOrigin, kSunGM}, {Earth(600), kEarthGM}}));
}

TEST_F(MercuryTest, TwoStagesAtOneTimeReuseTheBodyPositions) {
    double count = 1;
    StateN dy{};
    StateN y = Near(100, Vec3{{7e6, 0, 0}});
    fRungeMercury(1, count, kSunGM, y, dy);
    const Vec3 kept = MercuryBodyPos[MercuryFocus];
    StartDayCount += 30;  // would move the Earth, were it evaluated again
    fRungeMercury(2, count, kSunGM, y, dy);
    EXPECT_EQ(MercuryBodyPos[MercuryFocus][1], kept[1]);
    y[8] = 101;
    fRungeMercury(3, count, kSunGM, y, dy);
    EXPECT_NE(MercuryBodyPos[MercuryFocus][1], kept[1]);
}

TEST_F(MercuryTest, ThrustActsInAnOrthonormalFrameAroundTheFocusAndThenTheSun) {
    ThrustArcOn = 1;
    ThrustNow = 0.1;
    InitThrustVector("no_init");
    ASSERT_NEAR(ThrustCoefER, 0.1, 1e-15);
    double count = 1;
    StateN dy{};
    StateN y = Near(100, Vec3{{5e6, 3e6, 1e6}});
    fRungeMercury(1, count, kSunGM, y, dy);

    const Vec3* frame[] = {&FrameRadial, &FrameTransverse, &FrameNormal};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(Dot(*frame[i], *frame[j]), i == j ? 1 : 0, 1e-12);
    EXPECT_NEAR(Dot(FrameNormal, FrameVelocity), 0, 1e-12);
    EXPECT_NEAR(Dot(FrameAcrossVelocity, FrameVelocity), 0, 1e-12);
    // er points from the Earth to the craft; the radial thrust adds 0.1 N / 1000 kg along it.
    const Vec3 d{{5e6, 3e6, 1e6}};
    for (long k = 1; k <= 3; ++k) EXPECT_NEAR(FrameRadial[k], d[k] / Norm(d), 1e-9);
    Vec3 a = Gravity(y, {{kOrigin, kSunGM}, {Earth(100), kEarthGM}});
    for (long k = 1; k <= 3; ++k) a[k] += 1e-4 * FrameRadial[k];
    ExpectAcceleration(dy, a);
    EXPECT_NEAR(dy[7], -0.1 / 9.80665 / 3000, 1e-15);
    EXPECT_EQ(ThrusterSet2On, 0);

    // Out of every sphere: the second set takes over, radial from the Sun, and stays.
    y = Near(200, Vec3{{3e9, 0, 0}});
    fRungeMercury(1, count, kSunGM, y, dy);
    EXPECT_EQ(ThrusterSet2On, 1);
    const Vec3 p{{y[1], y[3], y[5]}};
    for (long k = 1; k <= 3; ++k) EXPECT_NEAR(FrameRadial[k], p[k] / Norm(p), 1e-12);
    double zero = 0;
    y = Near(300, Vec3{{5e6, 3e6, 1e6}});
    fRungeMercury(1, zero, kSunGM, y, dy);
    const Vec3 q{{y[1], y[3], y[5]}};
    for (long k = 1; k <= 3; ++k) EXPECT_NEAR(FrameRadial[k], q[k] / Norm(q), 1e-12);
}

TEST_F(MercuryTest, ACoastThatFindsAKeptThrustWarnsAndResetsTheCounter) {
    ThrustArcOn = 1;
    ThrustNow = 0.1;
    InitThrustVector("no_init");
    double count = 7;
    StateN dy{};
    StateN y = Near(100, Vec3{{7e6, 0, 0}});
    fRungeMercury(1, count, kSunGM, y, dy);
    ThrustArcOn = 0;
    fRungeMercury(2, count, kSunGM, y, dy);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(alerts.Count("Forces NON nulle"), 1);
    EXPECT_EQ(dy[7], 0);
    EXPECT_EQ(ThrustForceNorm, 0);
}

TEST(MercurySunDistanceLaw, FactorTableAndNoReversedThrust) {
    struct Case {
        double au, factor, tol;
    } cases[] = {
        {0.1, 2.0955, 5e-4},  // held at 0.3 AU
        {0.3, 2.0955, 5e-4},
        {1.0, 1.0, 1e-12},
        {1.5, 0.428, 5e-4},
        {1.76, 0.0094, 5e-3},
        {1.78, 0.0, 0.0},  // the law would reverse the thrust here
        {3.0, 0.0, 0.0},
    };
    for (const Case& c : cases) EXPECT_NEAR(SunDistanceThrustFactor(c.au * 1.495e11), c.factor, c.tol) << c.au;
}

TEST_F(MercuryTest, TheSunDistanceFactorScalesTheThrustAndShowsOnTheBox) {
    ThrustArcOn = 1;
    ThrustNow = 0.1;
    InitThrustVector("no_init");
    panel.sunDistanceThrust = true;
    double count = 1;
    StateN dy{};
    StateN y = Near(100, Vec3{{7e6, 0, 0}});
    fRungeMercury(1, count, kSunGM, y, dy);
    const double r = std::sqrt(y[1] * y[1] + y[3] * y[3] + y[5] * y[5]);
    EXPECT_NEAR(ThrustNow, 0.1 * SunDistanceThrustFactor(r), 1e-15);
    EXPECT_NEAR(ThrustForceNorm, ThrustNow, 1e-15);
    EXPECT_EQ(panel.sunDistanceCaption.rfind("Force_variables ", 0), 0u);
}

// ---- step control ----

TEST(MercuryStepControl, AcceptAtTheToleranceFloorAndCap) {
    EXPECT_FALSE(MercuryStepRejected(0.05, 0.05));  // equal: accepted
    EXPECT_TRUE(MercuryStepRejected(0.05, 0.0500001));
    const MercuryRetry big = MercuryShrinkStep(100, 1, 1e6);
    EXPECT_DOUBLE_EQ(big.dt, 10);
    EXPECT_TRUE(big.clamped);
    const MercuryRetry mild = MercuryShrinkStep(100, 1, 2);
    EXPECT_NEAR(mild.dt, 90 * std::pow(0.5, 0.3), 1e-12);
    EXPECT_FALSE(mild.clamped);
    EXPECT_DOUBLE_EQ(MercuryNextStep(100, 1, 0), 500);
    EXPECT_DOUBLE_EQ(MercuryNextStep(100, 1, 1e-12), 500);
    EXPECT_DOUBLE_EQ(MercuryNextStep(100, 1, 1), 80);
}

TEST_F(MercuryTest, TolerancesBelowWhatAStepCanMeetAreRaised) {
    struct Case {
        double given, used;
        const char* notice;
    } cases[] = {{0, 0.05, "_epsilon= 0.05 m"}, {1e-6, 0.001, "_epsilon= 0.001 m"}, {-3, 0.001, "_epsilon= 0.001 m"}};
    for (const Case& c : cases) {
        Ycart.Fill(0);
        StateN y = Near(0, Vec3{{7e6, 0, 0}});
        for (long i = 1; i <= 8; ++i) Ycart[i] = y[i];
        Ycart[4] += 7546;  // a near-circular orbit about the Earth
        DCO.EpsilonRadius = c.given;
        panel.passes = 0;
        panel.stopAfter = 3;
        Arretrunge = 0;
        alerts.Clear();
        double T = 0;
        MercuryPropagate(Polar, T, SunGM = kSunGM);
        EXPECT_EQ(panel.passes, 3) << c.given;  // ended: no endless retry
        EXPECT_EQ(DCO.EpsilonRadius, c.used);
        EXPECT_EQ(DCO.EpsilonVelocity, c.used / 100);
        EXPECT_TRUE(alerts.Has(c.notice));
        EXPECT_GT(T, 0);
    }
}

// ---- the loop: stop, pause, continuation ----

TEST_F(MercuryTest, StopEndsTheLoopAndTheTraceRecordsEachStep) {
    StateN y = Near(0, Vec3{{7e6, 0, 0}});
    for (long i = 1; i <= 8; ++i) Ycart[i] = y[i];
    Ycart[4] += 7546;
    panel.stopAfter = 5;
    double T = 0;
    MercuryPropagate(Polar, T, SunGM = kSunGM);
    EXPECT_EQ(panel.passes, 5);
    EXPECT_EQ(MercuryLoopActive, 0);
    EXPECT_EQ(T, Ycart[8]);
    EXPECT_NE(panel.stepTrace.find("PLUSpasOld "), std::string::npos);
    EXPECT_EQ(panel.dashboard[2].rfind("Masse=", 0), 0u);
    // Thrust was on from the start: mass was spent.
    EXPECT_LT(Ycart[7], 1000);
    EXPECT_TRUE(panel.thrustOnSelected);
    EXPECT_TRUE(panel.sunDistanceThrust);
}

TEST_F(MercuryTest, ContinueAfterAPauseGoesOnInTheSameLoopAndAppendsToThePointFile) {
    RunMode = 0;
    StateN y = Near(0, Vec3{{7e6, 0, 0}});
    for (long i = 1; i <= 8; ++i) Ycart[i] = y[i];
    Ycart[4] += 7546;
    // Two points already in the file.
    rt::Open(PointFilePath, rt::OpenMode::Random, 3, 208, rt::Access::ReadWrite);
    std::vector<std::uint8_t> record(208, 1);
    rt::Put(3, 1, record);
    rt::Put(3, 2, record);

    ClickForm clicks;
    clicks.EnsureLoaded();
    bool continueReturned = false;
    long long nextRecord = 0;
    double timeAtPause = 0;
    int passesAtPause = 0;
    clicks.Timer1.SetInterval(1);
    clicks.Timer1.Timer = [&] {
        if (PauseButtonWaits == 0) return;  // Continue once the loop waits on Pause
        clicks.Timer1.SetEnabled(false);
        MercuryContinue(SunGM);
        nextRecord = rt::Seek(3);
        continueReturned = true;
    };
    clicks.Timer1.SetEnabled(false);
    panel.onPass = [&](int pass) {
        if (pass == 3) {
            Arretrunge = 1;  // first press of Pause
            timeAtPause = Ycart[8];
            passesAtPause = pass;
            clicks.Timer1.SetEnabled(true);
        }
        if (continueReturned && pass == passesAtPause + 2) Arretrunge = 2;
    };
    double T = 0;
    MercuryPropagate(Polar, T, SunGM = kSunGM);
    EXPECT_TRUE(continueReturned);  // the continuation did not run a loop of its own
    EXPECT_EQ(nextRecord, 3);       // after the two records
    EXPECT_EQ(panel.passes, 5);
    EXPECT_GT(Ycart[8], timeAtPause);
    EXPECT_EQ(MercuryLoopActive, 0);
}

TEST_F(MercuryTest, AnEmptyPointFileContinuesAtRecordOne) {
    RunMode = 0;
    Arretrunge = 2;  // no loop runs afterwards
    MercuryContinue(SunGM);
    EXPECT_EQ(rt::Seek(3), 1);
    EXPECT_TRUE(rt::IsOpen(4));
    EXPECT_TRUE(rt::IsOpen(1));
}

// ---- driver ----

TEST_F(MercuryTest, ARunWhoseStartIsNotANumberSaysSoOnceAndNeverLoops) {
    DEL.AltApo = 36000e3;
    DEL.AltPer = 300e3;
    DEL.Inclination = std::nan("");
    DEL.VisuRadii[0] = 6378137;
    DEL.VisuRadii[1] = 5e8;
    panel.stopAfter = 300;  // a bounded run even if the loop started
    MercuryRun();
    EXPECT_EQ(alerts.Count("The N-body run cannot start: its start state is not a number"), 1);
    EXPECT_EQ(panel.passes, 0);
    EXPECT_EQ(MercuryLoopActive, 0);
}

TEST_F(MercuryTest, AFocusThePlanetTheoryDoesNotHaveIsSaidOnceAndNothingRuns) {
    for (const char* focus : {"", "ANDROMEDA GALAXY", "IO"}) {
        SCOPED_TRACE(focus);
        alerts.Clear();
        DEL.AltApo = 36000e3;
        DEL.AltPer = 300e3;
        DEL.Planetefoyer = focus;
        panel.stopAfter = 300;
        MercuryRun();
        EXPECT_EQ(alerts.Count("The N-body run cannot start: its focus"), 1);
        EXPECT_EQ(alerts.Count(" p_vorlaneEcliptic"), 0);
        EXPECT_EQ(panel.passes, 0);
    }
}

TEST_F(MercuryTest, TheDriverFillsTheSlotsSetsUpFourWindowsOnceAndStartsAtTimeZero) {
    DEL.AltApo = 36000e3;
    DEL.AltPer = 300e3;
    DEL.Inclination = 7;
    DEL.VisuRadii[0] = 6378137;
    DEL.VisuRadii[1] = 5e8;
    DEL.VisuRadii[2] = 6378137;
    DEL.VisuRadii[3] = 1;
    Ycart[8] = 5000;  // left by an earlier run
    TTEMPS = 5000;
    panel.stopAfter = 1;
    MercuryRun();

    // Semi-axis from the period about the Sun; sphere a (m / (sqrt 2 M))^(2/5): 0.8706 of the
    // Laplace radius of the Earth, 9.24e8 m.
    EXPECT_NEAR(FocusSlot.SemiAxis, 1.496e11, 1e-3 * 1.496e11);
    EXPECT_NEAR(FocusSlot.InfluenceRadius, 9.24e8 * std::pow(0.5, 0.2), 0.01 * 9.24e8);
    EXPECT_NEAR(PerturbSlot2.SemiAxis, 1.5237 * kAU, 2e-3 * kAU);
    EXPECT_NEAR(PerturbSlot1.SemiAxis, 3.844e8, 0.01 * 3.844e8);  // the Moon about the Earth
    EXPECT_EQ(FrameTiltDeg, -23.45);
    EXPECT_EQ(panel.passes, 1);
    EXPECT_GT(Ycart[8], 0);
    EXPECT_LT(Ycart[8], 1000);  // the run started at time 0
    EXPECT_EQ(draw->Of("InitLumavWindow").size(), 4u);
    EXPECT_EQ(DrawingSetupMode, 1);

    draw->calls.clear();
    panel.passes = 0;
    Arretrunge = 0;
    MercuryRun();
    EXPECT_EQ(draw->Of("InitLumavWindow").size(), 0u);  // the windows stay as they are
}
