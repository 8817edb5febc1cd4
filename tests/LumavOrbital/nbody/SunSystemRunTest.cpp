// The Sun System run: its time handling (at least one step, the last step on the limit, the pass
// schedule, Stop and Pause), the comparison files, a one-year run against the analytical theory
// and published lunar figures, the Moon search, and the case given back after the run.
#include "LumavOrbital/nbody/SunSystemRun.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/BodyDrawing.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/nbody/ConservedSums.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/nbody/SunSystemComparison.h"
#include "LumavOrbital/nbody/SunSystemDrawing.h"
#include "LumavOrbital/nbody/SunSystemDriver.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "shared/BodyStates.h"
#include "shared/NumberFormat.h"
#include "tests/LumavOrbital/nbody/NbodyFixture.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"

namespace {

namespace fs = std::filesystem;

// A recording panel that lets a test act after each step, as the user's buttons would: the zoom is
// read once after every step.
class StepPanel : public RecordingPanel {
public:
    std::function<void()> afterStep;
    int steps = 0;
    std::vector<std::string> runTimes;
    double EarthMoonZoom() override {
        ++steps;
        if (afterStep) afterStep();
        return RecordingPanel::EarthMoonZoom();
    }
    void ShowRunTime(const std::string& text) override {
        runTimes.push_back(text);
        RecordingPanel::ShowRunTime(text);
    }
};

// What the main window's buttons do.
void PressStop() {
    Arretrunge = 2;
    DPU.EndTimeLimit = TTEMPS;
}
void PressPause() { Arretrunge = 1; }

class SunSystemRunTest : public NbodyTest {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        NbodyTest::SetUp();
        InstallRunPanel(&steps);
        draw = std::make_shared<RecordingDraw>();
        DrawingEngine = draw;
        dir = fs::temp_directory_path() / ("lumav_sunrun_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        XlsDocDirectory = dir.string();
        ResTmpPath = (dir / "Res_Tmp.xls").string();
        ResTmpApogeePath = (dir / "Res_TmpApogee.xls").string();
        ResultsDocPath = (dir / "Results.doc").string();
        alerts = std::make_unique<AlertLog>();
    }
    void TearDown() override {
        alerts.reset();
        DrawingEngine.reset();
        NbodyTest::TearDown();
        ClearLocaleOverride();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // The default boxes (Sun, Earth, Moon) at the frame's default date, ready to integrate.
    void Prepare(std::initializer_list<int> boxes = {0, 3, 4}) {
        for (double& b : steps.sunSystemBoxes) b = 0;
        for (int k : boxes) steps.sunSystemBoxes[k] = 1;
        ASSERT_TRUE(PrepareSunSystemRun());
    }
    void RunTo(double endTime) {
        DCO.Isp = SunSystemIsp;
        DPU.EndTimeLimit = endTime;
        RunSolarSystem(Ycart);
    }
    // Drawing passes made: body 1 plots the Sun's magnified motion once per pass in its own colour.
    int Passes() const {
        int n = 0;
        for (const auto& c : draw->Of("RGBcol"))
            if (c.numbers[0] == 155) ++n;
        return n;
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    StepPanel steps;
    std::shared_ptr<RecordingDraw> draw;
    fs::path dir;
    std::unique_ptr<AlertLog> alerts;
};

}  // namespace

// The loop takes at least one step, stops at or past the limit and steps back onto it: the run
// ends on the limit itself whatever the limit.
TEST_F(SunSystemRunTest, RunEndsExactlyOnTheLimit) {
    struct Case {
        double limit;
        const char* why;
    };
    const Case cases[] = {{0, "limit at the start: one full step, then back"},
                          {-5000, "limit behind the start"},
                          {12345.678, "limit inside the first steps"},
                          {3 * 86400 + 0.25, "several days"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Prepare();
        steps.steps = 0;
        RunTo(c.limit);
        EXPECT_EQ(TTEMPS, c.limit);
        EXPECT_EQ(Ycart[20], c.limit);
        EXPECT_EQ(DTRUNGE, 0);
        EXPECT_GE(steps.steps, 2);  // a full step and the step back
        EXPECT_EQ(RungeKuttaOrder, 5);
        EXPECT_EQ(DCO.EpsilonRadius, 0.01);
    }
    EXPECT_FALSE(alerts->Has("FauteRungeKutta"));
}

// A run whose days go past 31 12 9999, or lie outside the calendar from the start, shows its step
// without a date from there on, raises nothing and ends on its limit like any other.
TEST_F(SunSystemRunTest, ARunOutsideTheCalendarShowsItsStepWithoutADate) {
    struct Case {
        const char* date;
        bool datedAtStart;
    };
    for (const Case& c : {Case{"30/12/9999", true}, Case{"1/1/99999", false}, Case{"0/0/0", false},
                          Case{"1/1/50", false}}) {
        SCOPED_TRACE(c.date);
        steps.sunSystemDate = c.date;
        steps.runTimes.clear();
        alerts->Clear();
        Prepare();
        RunTo(3 * 86400);
        EXPECT_EQ(TTEMPS, 3 * 86400);
        EXPECT_EQ(alerts->CountHolding("FauteRungeKutta"), 0);
        for (const std::string& text : alerts->texts)
            if (text.rfind("_", 0) != 0) ADD_FAILURE() << text;
        ASSERT_GT(steps.runTimes.size(), 2u);
        EXPECT_EQ(steps.runTimes.front().rfind("T=30/12/9999 ", 0) == 0, c.datedAtStart) << steps.runTimes.front();
        EXPECT_EQ(steps.runTimes.back().rfind("T=pas=", 0), 0u) << steps.runTimes.back();
    }
}

// Passes fall on the steps whose counter is 1 modulo the interval (5 comparing, 20 not), on the
// step that reaches the limit, at the start and at the end.
TEST_F(SunSystemRunTest, DrawingPassesFollowTheInterval) {
    for (bool comparing : {true, false}) {
        SCOPED_TRACE(comparing ? "comparing" : "not comparing");
        steps.sunSystemComparison = comparing;
        draw->calls.clear();
        Prepare();
        steps.steps = 0;
        steps.runTimes.clear();
        RunTo(10 * 86400);
        const int loopSteps = static_cast<int>(steps.runTimes.size()) - 1;  // status after each step and at the end
        const int interval = comparing ? 5 : 20;
        int expected = 2;  // start and end passes
        for (int k = 1; k <= loopSteps; ++k)
            if (k % interval == 1 || k == loopSteps) ++expected;
        EXPECT_GT(loopSteps, interval);
        EXPECT_EQ(Passes(), expected);
        // The analytical positions are drawn only while comparing.
        int analytical = 0;
        for (const auto& c : draw->Of("RGBcol"))
            if (c.window == 0 && c.numbers[0] == 0 && c.numbers[1] == -1) ++analytical;
        EXPECT_EQ(analytical > 0, comparing);
    }
}

// Stop sets the limit to the present time: the run ends there with one step of length zero.
TEST_F(SunSystemRunTest, StopEndsTheRunAtThePresentTime) {
    Prepare();
    double stopTime = -1;
    steps.afterStep = [&] {
        if (steps.steps == 3) {
            PressStop();
            stopTime = TTEMPS;
        }
    };
    RunTo(30 * 86400);
    EXPECT_GT(stopTime, 0);
    EXPECT_EQ(TTEMPS, stopTime);
    EXPECT_EQ(Ycart[20], stopTime);
    EXPECT_EQ(steps.steps, 4);  // three steps, then the step of length zero
}

// Pause waits for the second press of Pause; Stop pressed meanwhile does not release it, and the run
// then ends where Stop was pressed.
TEST_F(SunSystemRunTest, PauseWaitsForPauseAgainAndStopDoesNotReleaseIt) {
    struct PauseForm : forms::Form {
        PauseForm() : forms::Form("PauseForm") {}
        forms::TimerControl Timer1{this, "Timer1"};
    } form;
    int ticks = 0;
    double stopTime = -1;
    // The ticks count while the run waits on Pause, whichever passes of the event loop came before.
    form.Timer1.Timer = [&] {
        if (PauseButtonWaits == 0) return;
        ++ticks;
        if (ticks == 2) {
            PressStop();
            stopTime = TTEMPS;
        }
        if (ticks == 4) PressPause();
    };
    form.EnsureLoaded();
    int stepsWhilePaused = -1;
    steps.afterStep = [&] {
        if (steps.steps == 2) {
            PressPause();
            form.Timer1.SetInterval(30);
            form.Timer1.SetEnabled(true);
        }
        if (steps.steps == 3) stepsWhilePaused = ticks;
    };
    Prepare();
    RunTo(30 * 86400);
    form.Timer1.SetEnabled(false);
    form.UnloadForm();
    EXPECT_GE(stepsWhilePaused, 4);  // the third step came only after the fourth tick
    EXPECT_EQ(TTEMPS, stopTime);
    EXPECT_EQ(DPU.EndTimeLimit, stopTime);
}

// One year of the Sun, the Earth and the Moon from 21/03/2004, started as the final run is (the
// factor the search leaves). Published figures: the Moon's sidereal period is 27.321662 days and its
// distance stays between 356 400 km and 406 700 km. The start takes the theory's Earth, which
// carries no monthly motion about the Earth-Moon barycentre, and the Moon's velocity scaled by the
// factor, so the bounds are those figures widened by about 2 % and the period by 0.5 %, and the Earth drifts along its orbit
// from the theory by about a million kilometres in the year.
TEST_F(SunSystemRunTest, OneYearAgainstTheTheoryAndPublishedLunarFigures) {
    Prepare();
    SearchMoonVelocityFactor();
    BuildSunSystemState();
    double dMin = 1e300, dMax = 0, turns = 0, lastLongitude = 0, firstTime = -1, lastTime = 0;
    bool started = false;
    steps.afterStep = [&] {
        Vec3 g;
        for (long k = 1; k <= 3; ++k) g[k] = Ycart[12 + 2 * k - 1] - Ycart[6 + 2 * k - 1];
        const double d = std::sqrt(g[1] * g[1] + g[2] * g[2] + g[3] * g[3]);
        dMin = std::min(dMin, d);
        dMax = std::max(dMax, d);
        // Whole turns of the geocentric ecliptic longitude, counted at its crossings of 0.
        const double longitude = std::atan2(g[2], g[1]);
        if (started && lastLongitude < 0 && longitude >= 0 && lastLongitude > -1.5) {
            if (firstTime < 0) firstTime = TTEMPS;
            else turns += 1;
            lastTime = TTEMPS;
        }
        lastLongitude = longitude;
        started = true;
    };
    const double year = 365.25 * 86400;
    RunTo(year);
    ASSERT_GE(turns, 12);
    const double period = (lastTime - firstTime) / turns / 86400;
    EXPECT_NEAR(period, 27.321662, 0.12);
    EXPECT_GT(dMin, 356400e3 * 0.98);
    EXPECT_LT(dMax, 406700e3 * 1.02);
    EXPECT_LT(dMin, 362000e3);  // the Moon does reach perigee and apogee distances
    EXPECT_GT(dMax, 404000e3);

    Vec3 A, W;
    p_HelioEcliptique("Earth", StartDayCount + year / 86400, A, W, 0);
    const double earthError = std::hypot(std::hypot(A[1] - Ycart[7], A[2] - Ycart[9]), A[3] - Ycart[11]);
    EXPECT_LT(earthError, 1.5e9);
    // The integration itself keeps the energy and the angular momentum.
    EXPECT_LT(std::fabs(ConservedSums.dE), 1e-10);
    EXPECT_LT(ConservedSums.dC3, 1e-10);
    EXPECT_FALSE(alerts->Has("FauteRungeKutta"));
}

// The search compares the Moon with the theory's where it lags or leads it, seen from the Earth at
// the same date, signed: the function falls through zero inside the interval at the frame's
// default date, and the search ends there. Without the Earth the Moon circles the Sun alone and no
// factor brings it onto the theory: the failure is reported with the factor of the better end.
TEST_F(SunSystemRunTest, MoonSearchFindsTheFactorAndReportsItsFailure) {
    Prepare();
    const double low = MoonTrial(1.0), first = MoonTrial(1.00021), high = MoonTrial(1.0004);
    EXPECT_GT(low, 0);
    EXPECT_GT(first, 0);
    EXPECT_LT(high, 0);
    EXPECT_LT(first, low);
    EXPECT_EQ(TTEMPS, MoonTrialSeconds);

    Prepare();
    EXPECT_TRUE(SearchMoonVelocityFactor());
    EXPECT_EQ(SunSystemDriver.Ctl[1], 4);
    EXPECT_GT(SunSystemDriver.MoonVelocityFactor[1], 1.00021);
    EXPECT_LT(SunSystemDriver.MoonVelocityFactor[1], 1.00025);
    EXPECT_LT(std::fabs(SunSystemDriver.SearchFunction), 1e3);
    EXPECT_FALSE(alerts->Has("_SunSystemRun: the Moon velocity search failed"));

    Prepare({0, 4});
    EXPECT_FALSE(SearchMoonVelocityFactor());
    EXPECT_LT(SunSystemDriver.Ctl[1], 0);
    EXPECT_EQ(SunSystemDriver.SearchTrials, 2);
    EXPECT_TRUE(alerts->Has("_SunSystemRun: the Moon velocity search failed"));
}

// Two years of the Earth-Moon picture from the factor the search finds: the integrated Moon keeps
// its distance from the Earth and stays close to the theory's Moon, so its offset points gather
// near the window's origin instead of filling the window.
TEST_F(SunSystemRunTest, MoonStaysWithTheTheoryAfterTheSearch) {
    Prepare();
    EXPECT_TRUE(SearchMoonVelocityFactor());
    BuildSunSystemState();
    double dMin = 1e300, dMax = 0, offsetMax = 0;
    steps.afterStep = [&] {
        Vec3 g, A, G;
        for (long k = 1; k <= 3; ++k) g[k] = Ycart[12 + 2 * k - 1] - Ycart[6 + 2 * k - 1];
        p_HelioEcliptique("Moon", StartDayCount + TTEMPS / 86400, A, G, 0);
        const double d = std::sqrt(g[1] * g[1] + g[2] * g[2] + g[3] * g[3]);
        dMin = std::min(dMin, d);
        dMax = std::max(dMax, d);
        offsetMax = std::max(offsetMax, std::hypot(std::hypot(G[1] - g[1], G[2] - g[2]), G[3] - g[3]));
    };
    RunTo(2 * 365.25 * 86400);
    EXPECT_GT(dMin, 356400e3 * 0.98);
    EXPECT_LT(dMax, 406700e3 * 1.02);
    // A tenth of the window, where the factor of the old interval's end left the Moon 180 000 km
    // behind.
    EXPECT_LT(offsetMax, 0.15 * EarthMoonWindowExtent);
}

// The whole computation: the search's trials, then a final run from the epoch; Stop during it ends
// the computation, and the case finds its configuration, state size, end time, apsis altitudes,
// view radii and angles as they were.
TEST_F(SunSystemRunTest, ComputationStartsTheFinalRunFromTheEpochAndGivesTheCaseBack) {
    DCO.Isp = 450;
    DCO.EpsilonRadius = 5;
    StateSize = 8;
    DPU.EndTimeLimit = 86400;
    DEL.AltApo = 35786e3;
    DEL.AltPer = 200e3;
    DEL.VisuRadii[0] = 1e7;
    DEL.VisuRadii[1] = 5e7;
    DEL.VisuRadii[2] = 6e6;
    DEL.VisuRadii[3] = 2;
    DOP.ViewAngles[1] = 30;
    DOP.ViewAngles[2] = 40;
    LargeurEch0Mm = 200;
    const ConfigRecord config = DCO;
    const OrbitRecord orbit = DEL;
    const FocusRecord focus = DOP;

    std::vector<double> runStarts;
    double previous = 1e300;
    int finalSteps = 0;
    steps.afterStep = [&] {
        // A new run: the time falls back far more than a step back onto a limit would.
        if (TTEMPS < previous / 2) runStarts.push_back(TTEMPS);
        previous = TTEMPS;
        if (finalSteps > 0 || DPU.EndTimeLimit == SunSystemFinalSeconds)
            if (++finalSteps == 5) PressStop();
    };
    SunSystemRun();
    EXPECT_EQ(SunSystemDriver.Ctl[1], 4);
    // The first factor, the search's trials, then the final run.
    ASSERT_EQ(runStarts.size(), static_cast<size_t>(SunSystemDriver.SearchTrials) + 1);
    EXPECT_LE(runStarts.back(), 1000);  // the final run's first step, from time 0
    EXPECT_EQ(finalSteps, 6);           // five steps and the step of length zero
    EXPECT_EQ(DCO, config);
    EXPECT_EQ(DEL, orbit);
    EXPECT_EQ(DOP, focus);
    EXPECT_EQ(StateSize, 8);
    EXPECT_EQ(DPU.EndTimeLimit, 86400);
    EXPECT_EQ(LargeurEch0Mm, 200);
    // The run's own view stays for its next windows.
    EXPECT_EQ(SunSystemView.LargestRadius, 2.5e11);
    EXPECT_EQ(SunSystemView.InclDeg, 91);
}

// Without a Moon nothing is searched and the final run goes the full 23 years; without the
// Earth, the Moon has no geocentric view: no Earth-Moon window and no element rows, even after a
// run that had the Earth.
TEST_F(SunSystemRunTest, RunsWithoutTheMoonOrWithoutTheEarth) {
    for (double& b : steps.sunSystemBoxes) b = 0;
    steps.sunSystemBoxes[0] = 2;
    steps.sunSystemBoxes[3] = 1;
    SunSystemRun();
    EXPECT_EQ(SunSystemDriver.SearchTrials, 0);
    EXPECT_EQ(TTEMPS, SunSystemFinalSeconds);
    EXPECT_EQ(Ycart[14], SunSystemFinalSeconds);
    for (const auto& c : draw->Of("ChangeImageWindowTo")) EXPECT_EQ(c.numbers[0], 0);

    Prepare({0, 3, 4});
    RunTo(86400);
    EXPECT_EQ(WindowUsed[1], 1);
    draw->calls.clear();
    const std::string summaryBefore = steps.summary;
    Prepare({0, 4});
    RunTo(86400);
    EXPECT_EQ(SunSystemComparison.HasGeocentric, 0);
    for (const auto& c : draw->calls) EXPECT_EQ(c.window, 0) << c.method;
    EXPECT_EQ(steps.summary.find("Moon"), summaryBefore.find("Moon"));
}

// The listing and the Mars table go to the results folder, closed between writes. Their header
// lines are as the spreadsheet expects them; the rows of a two-day run match the golden files of
// the same run (the listing after its run header, which carries the date and the workstation). At
// time 0 the Mars row sets the theory's own position beside the integrated one.
TEST_F(SunSystemRunTest, ComparisonFilesInTheResultsFolder) {
    steps.sunSystemListing = true;
    Prepare({0, 3, 4, 5});
    RunTo(2 * 86400);
    const fs::path listing = dir / "aSunSystem_.xls", mars = dir / "aSunSystem_MARS.xls";
    ASSERT_TRUE(fs::exists(listing));
    ASSERT_TRUE(fs::exists(mars));
    EXPECT_FALSE(fs::exists(fs::current_path() / "aSunSystem_.xls"));
    EXPECT_FALSE(rt::IsOpen(101) || rt::IsOpen(102));

    const std::string listed = Read(listing);
    const std::string columns = "Astre T(s) CalculRx Ry Rz EcartsVorlanedRx dRy dRz\r\n";
    const std::size_t at = listed.find(columns);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(listed.find(columns, at + 1), std::string::npos);  // one header
    const std::string fixtures = std::string(LUMAV_FIXTURES) + "/nbody/";
    EXPECT_EQ(listed.substr(at), Read(fixtures + "aSunSystem_listing.golden"));
    const std::string table = Read(mars);
    EXPECT_EQ(table.rfind(" MARS_T(s) CalculRx Ry Rz Vorlanerx ry rz  Rcalcul Rvorlane \r\n", 0), 0u);
    EXPECT_EQ(table, Read(fixtures + "aSunSystem_MARS.golden"));

    Vec3 A, W;
    p_HelioEcliptique("Mars", StartDayCount, A, W, 0);
    const std::string first = FormatD6(0) + ArrayToText(A) + ArrayToText(A);
    const std::size_t row = table.find("\r\n") + 2;
    EXPECT_EQ(table.substr(row, first.size()), first);

    // A second run writes the Mars header again; the listing keeps its single header.
    RunTo(3 * 86400);
    EXPECT_EQ(Read(listing).find(columns, at + 1), std::string::npos);
    const std::string again = Read(mars);
    EXPECT_NE(again.find(" MARS_T(s)", 1), std::string::npos);
}

// The drawing: one set-up of the Sun System view and of each window for the program's first run,
// none for the next; both windows in metres (the library's scale label counts in them); one
// body named in the status line per pass, in turn.
TEST_F(SunSystemRunTest, WindowsAreSetUpOnceAndTheStatusLineNamesTheBodies) {
    Prepare();
    RunTo(3600);
    const auto inits = draw->Of("InitLumavWindow");
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0].window, 0);
    EXPECT_EQ(inits[0].numbers, (std::vector<double>{0, 1, 91, 0, 2.5e11}));
    EXPECT_EQ(inits[1].window, 1);
    EXPECT_EQ(inits[1].numbers, (std::vector<double>{0, 1, 91, 0, 4e8}));
    std::vector<std::string> labels;
    for (const auto& c : draw->Of("Text3d")) labels.push_back(c.texts[0]);
    EXPECT_EQ(labels, (std::vector<std::string>{"Sun", "Earth Moon"}));
    EXPECT_EQ(WindowUsed[-1], 1);
    EXPECT_EQ(DrawingSetupMode, 1);

    // Passes so far: the start, the first step, the step that reached the limit, the end: the
    // names go Sun, Earth, Moon, Sun.
    EXPECT_EQ(Passes(), 4);
    EXPECT_EQ(steps.passBodyName, "Sun");

    draw->calls.clear();
    Prepare();
    RunTo(3600);
    EXPECT_TRUE(draw->Of("InitLumavWindow").empty());
    EXPECT_TRUE(draw->Of("ClearImageWindow").empty());
}

// The Sun window holds every planet's whole orbit: with all the planets ticked it reaches past
// Pluto's aphelion (49.3 AU), and a run that takes bodies farther than a window set up before holds
// sets that window up again, wider.
TEST_F(SunSystemRunTest, TheSunWindowHoldsTheOrbitsOfTheBodiesTicked) {
    const auto sunWindowExtents = [&] {
        std::vector<double> extents;
        for (const auto& c : draw->Of("InitLumavWindow"))
            if (c.window == 0) extents.push_back(c.numbers[4]);
        return extents;
    };
    Prepare({0, 3, 4});
    RunTo(3600);
    EXPECT_EQ(sunWindowExtents(), std::vector<double>{2.5e11});
    draw->calls.clear();
    Prepare({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    RunTo(3600);
    const auto wide = sunWindowExtents();
    ASSERT_EQ(wide.size(), 1u);
    EXPECT_GT(wide[0], 49.3 * SunSystemAU);
    EXPECT_LT(wide[0], 60 * SunSystemAU);
    // Set up once for the run, not at every pass.
    draw->calls.clear();
    RunTo(7200);
    EXPECT_TRUE(sunWindowExtents().empty());
}

// The theory has the Sun, the planets and the Moon but no comet and no vehicle: comparing with
// them raises no alert, and no analytical position is drawn for them (a failed request would
// leave the previous body's vector behind, drawn as theirs). Each pass draws the analytical Sun
// and Earth only.
TEST_F(SunSystemRunTest, ComparisonAsksTheTheoryOnlyForItsOwnBodies) {
    Prepare({0, 3, 11, 12});
    ASSERT_EQ(SunSystemBodies[3].Name, "TestComet");
    ASSERT_EQ(SunSystemBodies[4].Name, "TestProbe");
    draw->calls.clear();
    alerts->Clear();
    RunTo(2 * 86400);
    for (const std::string& text : alerts->texts) ADD_FAILURE() << text;
    int analytical = 0;
    for (const auto& c : draw->Of("RGBcol"))
        if (c.window == 0 && c.numbers[0] == 0 && c.numbers[1] == -1) ++analytical;
    EXPECT_GT(Passes(), 2);
    EXPECT_EQ(analytical, 2 * Passes());
    EXPECT_EQ(SunSystemComparison.Analytical, 0);  // the last body of the pass, the vehicle
}

// A geocentric vehicle without a parent body: no radius to take its elements with, so its rows
// repeat the elements computed last, without an alert; it writes as many rows as with a parent.
TEST_F(SunSystemRunTest, VehicleWithoutParentWritesTheLastElements) {
    double rows[2] = {0, 0};
    for (int parent : {1, 0}) {
        Prepare({0, 3, 4, 12});
        SunSystemBody& vehicle = SunSystemBodies[4];
        vehicle.Name = "SONDE_SPATIALE";
        if (parent == 0) vehicle.ParentIndex = 0;
        ASSERT_EQ(vehicle.ParentIndex != 0, parent == 1);
        alerts->Clear();
        const double before = ResultRowCount;
        RunTo(2 * 86400);
        rows[parent] = ResultRowCount - before;
        for (const std::string& text : alerts->texts) ADD_FAILURE() << text;
    }
    EXPECT_GT(rows[1], 0);
    EXPECT_EQ(rows[0], rows[1]);
}

// The vehicle's rows show the running summary of the result rows after the box's earlier text; the
// box holds one running summary, not one more copy at every row.
TEST_F(SunSystemRunTest, VehicleRowsKeepTheSummaryBoxBounded) {
    Prepare({0, 3, 4, 12});
    SunSystemBodies[4].Name = "SONDE_SPATIALE";
    steps.summary = "Earlier text";
    const double before = ResultRowCount;
    RunTo(80 * 86400);
    ASSERT_GT(ResultRowCount - before, 10);
    const std::string shown = ResultSummaryText + NewLineStr;
    ASSERT_GE(steps.summary.size(), shown.size());
    EXPECT_EQ(steps.summary.substr(steps.summary.size() - shown.size()), shown);
    EXPECT_EQ(steps.summary.rfind("Earlier text", 0), 0u);
    EXPECT_EQ(steps.summary.find("Earlier text", 1), std::string::npos);
    EXPECT_LT(steps.summary.size(), shown.size() + 4000) << ResultRowCount - before;
}

