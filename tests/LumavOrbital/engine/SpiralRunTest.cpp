// The pieces of the continuous-thrust spiral that decide its course: the step rule, the apsis
// passages, the end criteria and their switches, the dialogs and pauses, and the watch on the Moon
// with its angle file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/SpiralMoonTracking.h"
#include "LumavOrbital/engine/SpiralRun.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/Files.h"
#include "shared/Angles.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include <memory>

namespace {

namespace fs = std::filesystem;
constexpr double Mu = 3.986005e14, Re = 6378137.0;

// A program started in a folder of its own, about the Earth, in the fast mode.
class Spiral : public ::testing::Test {
protected:
    RecordingPanel panel;
    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
    fs::path previous, dir;

    void SetUp() override {
        previous = fs::current_path();
        dir = fs::temp_directory_path() / ("lumav_spiral_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        for (const char* sub : {"xls_doc", "data", "tmp"}) fs::create_directories(dir / sub);
        fs::copy_file(fs::path(LUMAV_FIXTURES) / "Lumav.ini", dir / "Lumav.ini");
        fs::current_path(dir);
        rt::CloseAll();
        ResetProgram();
        InstallRunPanel(&panel);
        DrawingEngine = draw;
        InitProgram("init");
        NoPlot3d = true;
        RunMode = 0;
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DEL.Planetefoyer = "EARTH";
        DEL.FocusMu = Mu;
        DEL.FocusRadius = Re;
        LunTmpPath = (dir / "LumavLun.tmp").string();
    }
    void TearDown() override {
        rt::CloseAll();
        fs::current_path(previous);
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }
    // Polar state at the periapsis of an orbit with these altitudes (m), inclined 20 degrees.
    static State8 PolarAtPerigee(double altApo, double altPer) {
        const double rp = Re + altPer, a = (2 * Re + altApo + altPer) / 2;
        const double v = std::sqrt(Mu * (2 / rp - 1 / a));
        const double i = DegToRad(20);
        State8 y, p;
        y[1] = rp;
        y[4] = v * std::cos(i);
        y[6] = v * std::sin(i);
        y[7] = 1000;
        xPolarise(y, p);
        return p;
    }
    // A state with the given periapsis distance and specific energy sign: a hyperbola when v > escape.
    static State8 HyperbolaAtPerigee(double altPer) {
        const double rp = Re + altPer, v = 1.2 * std::sqrt(2 * Mu / rp);
        State8 y, p;
        y[1] = rp;
        y[4] = v;
        y[7] = 1000;
        xPolarise(y, p);
        return p;
    }
};

TEST_F(Spiral, StepRuleTakesTheSmallerSignedStepAndReplacesZeroOnce) {
    AlertLog alerts;
    struct Case { double proposed, angleTime, step; };
    const Case cases[] = {{50, 80, 50}, {80, 50, 50}, {-30, 20, -30}, {30, -10, -10}, {0, 10, 100}, {5, 0, 100}};
    SpiralRunLocals run;
    for (const Case& c : cases) EXPECT_EQ(SpiralStep(run, c.proposed, c.angleTime), c.step) << c.proposed << " " << c.angleTime;
    // Two zero steps, one note, no dialog.
    EXPECT_EQ(alerts.Count("_pas de temps Nul Corrigé"), 1);
    EXPECT_EQ(alerts.Count("pas de temps"), 0);
}

TEST_F(Spiral, ApsisPassagesFromARadiusSequence) {
    // Starting past apogee: the empty history makes the second radius look like an apogee passage.
    struct Case { std::vector<double> radii; std::vector<int> passages; };
    const Case cases[] = {
        {{7, 8, 9, 8, 7, 6, 7, 8, 9}, {0, 0, 0, 1, 0, 0, -1, 0, 0}},
        {{9, 8, 7, 8}, {0, 1, 0, -1}},
        {{7, 7, 7}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SpiralRunLocals run;
        std::vector<int> got;
        for (double r : c.radii) got.push_back(SpiralApsisPassage(run, r));
        EXPECT_EQ(got, c.passages);
        EXPECT_EQ(run.Radius1, c.radii.back());
        EXPECT_EQ(run.Radius2, c.radii[c.radii.size() - 2]);
    }
    // Rows: the apogee within 5 degrees of 180; the perigee within 5 degrees of 0 and 0.85 period apart.
    ElementsRecord e;
    struct Anomaly { double deg; bool apogee, perigee; };
    SpiralRunLocals run;
    run.LastPerigeeTime = 0;
    e.Period = 1000;
    for (const Anomaly& a : {Anomaly{174.99, false, false}, Anomaly{175.1, true, false}, Anomaly{184.9, true, false},
                             Anomaly{185.01, false, false}, Anomaly{4.9, false, true}, Anomaly{355.1, false, true},
                             Anomaly{5.01, false, false}}) {
        e.Phi = DegToRad(a.deg);
        EXPECT_EQ(SpiralApogeeRowDue(e), a.apogee) << a.deg;
        EXPECT_EQ(SpiralPerigeeRowDue(run, e, 851), a.perigee) << a.deg;
    }
    e.Phi = 0;
    EXPECT_FALSE(SpiralPerigeeRowDue(run, e, 850));  // two perigees closer than 0.85 period: one row
}

TEST_F(Spiral, CriteriaTableRequestsAStopOnlyForItsOwnCondition) {
    AlertLog alerts;
    // Orbit of 300 km x 2000 km: each row once met, once not.
    struct Case { const char* name; double apoLimit, perLimit, eccLimit; bool met; };
    const Case cases[] = {
        {"ALTAPOMAXI", 1900e3, 0, 0, true},   {"ALTAPOMAXI", 2100e3, 0, 0, false},
        {"ALTAPOMINI", 2100e3, 0, 0, true},   {"ALTAPOMINI", 1900e3, 0, 0, false},
        {"ALTPERMAXI", 0, 250e3, 0, true},    {"ALTPERMAXI", 0, 350e3, 0, false},
        {"ALTPERMINI", 0, 350e3, 0, true},    {"ALTPERMINI", 0, 250e3, 0, false},
        {"EXCMINI", 0, 0, 0.2, true},         {"EXCMINI", 0, 0, 0.05, false},
        {"DIVERS", 0, 0, 0, false},           {"ACTUALALT", 0, 0, 0, false},
    };
    const State8 P = PolarAtPerigee(2000e3, 300e3);
    for (const Case& c : cases) {
        SpiralRunLocals run;
        run.EccMin = run.EccMax = 0.11;
        ThrustArcCount = 1;
        Arretrunge = 0;
        DPU.CriterionName = c.name;
        DPU.AltApoLimit = c.apoLimit;
        DPU.AltPerLimit = c.perLimit;
        DPU.EccLimit = c.eccLimit;
        SpiralEndCriteria(run, P, 100);
        EXPECT_EQ(Arretrunge, c.met ? 2 : 0) << c.name << " " << c.apoLimit << c.perLimit << c.eccLimit;
        EXPECT_EQ(DPU.CriterionName.Trimmed(), c.met ? "divers" : c.name) << c.name;
        EXPECT_NEAR(DEL.AltApo, 2000e3, 1e-3);
    }
    // The apogee altitude is no criterion on a hyperbola; the perigee altitude is.
    const State8 H = HyperbolaAtPerigee(300e3);
    for (const char* name : {"ALTAPOMAXI", "ALTAPOMINI", "ALTPERMINI"}) {
        SpiralRunLocals run;
        Arretrunge = 0;
        DPU.CriterionName = name;
        DPU.AltApoLimit = 0;
        DPU.AltPerLimit = 400e3;
        SpiralEndCriteria(run, H, 100);
        EXPECT_EQ(Arretrunge, std::string(name) == "ALTPERMINI" ? 2 : 0) << name;
    }
    // Round-off between the two semi-major axes is no fault.
    EXPECT_EQ(alerts.Count("_faute demi grand axe"), 0);
    EXPECT_EQ(alerts.Count("faute demi grand axe"), 0);
}

TEST_F(Spiral, StagedCriteriaMoveForwardToDivers) {
    // DemiAxeMaxi: the semi-major axis target switches to set 2 inertial and ExcMini, which ends the
    // run once the eccentricity has risen 0.001 above its smallest value.
    SpiralRunLocals run;
    run.EccMin = run.EccMax = 0.3;
    ThrustArcCount = 1;
    DPU.CriterionName = "DEMIAXEMAXI";
    DPU.AltApoLimit = Re + 500e3;  // the limit is a semi-major axis here
    DPU.HalfArc = 20;
    DCO.ThrusterFrames(2) = 3;
    SpiralEndCriteria(run, PolarAtPerigee(800e3, 300e3), 0);
    EXPECT_EQ(Arretrunge, 0);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "ExcMini");
    EXPECT_EQ(DPU.HalfArc, 180);
    EXPECT_EQ(DCO.ThrusterFrames(2), 1);
    EXPECT_EQ(ThrusterSet2On, 1);
    EXPECT_NE(panel.stepStatus.find("orbite circulaire"), std::string::npos);
    // Eccentricity falls (no stop), then rises 0.001 above its minimum (stop).
    SpiralEndCriteria(run, PolarAtPerigee(600e3, 300e3), 1);
    EXPECT_EQ(Arretrunge, 0);
    SpiralEndCriteria(run, PolarAtPerigee(580e3, 300e3), 2);
    EXPECT_EQ(Arretrunge, 0);
    SpiralEndCriteria(run, PolarAtPerigee(1000e3, 300e3), 3);
    EXPECT_EQ(Arretrunge, 2);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
    EXPECT_EQ(panel.eccentricityMinimum, "MINIMUM***********************");

    // expuisaltapo: the eccentricity first (code 20, then AltApoMaxi), then the apogee altitude.
    SpiralRunLocals second;
    Arretrunge = 0;
    DPU.CriterionName = "EXPUISALTAPO";
    DPU.EccLimit = 0.01;
    DPU.AltApoLimit = 1000e3;
    DPU.ApsideNumber = 2;
    DPU.EccentricAnomalyFlag = 1;
    SpiralEndCriteria(second, PolarAtPerigee(400e3, 300e3), 0);
    EXPECT_EQ(Arretrunge, 20);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "AltApoMaxi");
    EXPECT_EQ(DPU.ApsideNumber, 3);
    EXPECT_EQ(DPU.EccentricAnomalyFlag, 0);
    Arretrunge = 0;
    SpiralEndCriteria(second, PolarAtPerigee(900e3, 300e3), 1);
    EXPECT_EQ(Arretrunge, 0);
    SpiralEndCriteria(second, PolarAtPerigee(1100e3, 300e3), 2);
    EXPECT_EQ(Arretrunge, 2);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
}

TEST_F(Spiral, CriteriaWaitForTheirArcAndTheNamesSeen) {
    const State8 P = PolarAtPerigee(2000e3, 300e3);
    // Tested at arc 1 and past PulsesBeforeCriteria, not between.
    DPU.PulsesBeforeCriteria = 5;
    DPU.AltApoLimit = 1000e3;
    for (double arc : {1.0, 3.0, 5.0, 6.0}) {
        SpiralRunLocals run;
        Arretrunge = 0;
        ThrustArcCount = arc;
        DPU.CriterionName = "ALTAPOMAXI";
        SpiralEndCriteria(run, P, 0);
        EXPECT_EQ(Arretrunge, arc == 1 || arc == 6 ? 2 : 0) << arc;
    }
    // nbpulses counts orbits, and only while no handled name was seen in the call.
    DPU.NbArcsTotal = 3;
    OrbitElements.OrbitNo = 3;
    for (bool seen : {false, true}) {
        SpiralRunLocals run;
        run.CriterionKnown = seen;
        Arretrunge = 0;
        DPU.CriterionName = "NBPULSES";
        SpiralEndCriteria(run, P, 0);
        EXPECT_EQ(Arretrunge, seen ? 0 : 2);
    }
    // TIME_END is the run's time limit; an unattended run also stops at its limit whatever the criterion.
    DPU.EndTimeLimit = 500;
    struct Case { const char* name; double runMode, t; double code; };
    for (const Case& c : {Case{"TIME_END", 0, 499, 0}, Case{"TIME_END", 0, 500, 2}, Case{"ACTUALALT", 0, 600, 0},
                          Case{"ACTUALALT", 1, 499, 0}, Case{"ACTUALALT", 1, 600, 2}}) {
        SpiralRunLocals run;
        RunMode = c.runMode;
        ThrustArcCount = 1;
        Arretrunge = 0;
        DPU.CriterionName = c.name;
        SpiralEndCriteria(run, P, c.t);
        EXPECT_EQ(Arretrunge, c.code) << c.name << " " << c.runMode << " " << c.t;
    }
}

TEST_F(Spiral, AddedVelocityEventIsArmedByAnyValueAndFiresOnce) {
    SpiralRunLocals run;
    State8 P;
    const State8 y = [] {
        State8 s;
        s[1] = Re + 500e3;
        s[4] = std::sqrt(Mu / (Re + 500e3));
        s[7] = 1000;
        return s;
    }();
    NoPlot3d = false;  // the fast mode keeps only the first rows
    DPU.PerigeeDV = 250;  // m/s, not a flag
    ThrustNow = 1;
    run.HalfAngle = DegToRad(90);
    run.Global = DegToRad(40);
    SpiralAddedVelocityEvent(run, y, P, 10);
    EXPECT_EQ(DPU.PerigeeDV, 250);  // half of 90 degrees not swept yet
    EXPECT_EQ(ThrustNow, 1);
    const double rows = ResultRowCount;
    run.Global = DegToRad(46);
    SpiralAddedVelocityEvent(run, y, P, 20);
    EXPECT_EQ(DPU.PerigeeDV, 0);
    EXPECT_EQ(ThrustOnFactor, 1);
    EXPECT_EQ(ResultRowCount, rows + 1);
    SpiralAddedVelocityEvent(run, y, P, 30);
    EXPECT_EQ(ResultRowCount, rows + 1);
}

TEST_F(Spiral, EndCriterionDialogAnswers) {
    struct Case { double runMode; int answer; double code, stop; bool asked; };
    for (const Case& c : {Case{0, 0, 3, 1, true}, Case{0, 2, 0, 0, true}, Case{0, 1, 1, 0, true},
                          Case{1, 2, 3, 1, false}}) {
        ScriptedDialogs dialogs;
        if (c.answer == 1) dialogs.QueueMsgBox(vbOK);
        RecordingPanel p;
        InstallRunPanel(&p);
        p.criterionAnswers = {c.answer};
        RunMode = c.runMode;
        SpiralRunLocals run;
        Arretrunge = 20;
        SpiralCriterionDialog(run);
        EXPECT_EQ(Arretrunge, c.code) << c.runMode << " " << c.answer;
        EXPECT_EQ(run.StopFlag, c.stop);
        EXPECT_EQ(p.criterionMessages.size(), c.asked ? 1u : 0u);
        if (c.asked) EXPECT_EQ(p.criterionMessages[0], SpiralCriterionText);
        if (c.answer == 1 && c.asked) {
            EXPECT_EQ(p.pauseWaitingShown, 1);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].title, "Pause");
        }
        InstallRunPanel(&panel);
    }
    // No request, no dialog.
    SpiralRunLocals run;
    RunMode = 0;
    Arretrunge = 0;
    SpiralCriterionDialog(run);
    EXPECT_TRUE(panel.criterionMessages.empty());
}

TEST_F(Spiral, PauseIsReleasedByPauseAndByStop) {
    struct Case { double pressed, after; };
    for (const Case& c : {Case{1, 0}, Case{2, 2}}) {
        int passes = 0;
        PhaseWaitTick = [&] {
            if (++passes == 2) Arretrunge = c.pressed;
        };
        Arretrunge = 1;
        SpiralPauseWait(0);
        EXPECT_EQ(Arretrunge, c.after);
        EXPECT_EQ(passes, 2);
    }
    PhaseWaitTick = nullptr;
}

TEST_F(Spiral, EndOfRunQuestion) {
    struct Case { std::vector<std::string> answers; double code, endFlag; int boxes; bool reset; bool fault; };
    const Case cases[] = {
        {{"1", "0"}, 0, 0, 2, false, false},
        {{"4"}, 4, 1, 1, false, false},
        {{"2"}, 2, 1, 1, false, false},
        {{"7"}, 7, 0, 1, true, false},
        {{"abc"}, 3, 0, 1, false, true},
    };
    for (const Case& c : cases) {
        AlertLog alerts;
        ScriptedDialogs dialogs;
        for (const auto& a : c.answers) dialogs.QueueInputBox(a);
        if (c.reset || c.fault) dialogs.QueueMsgBox(vbIgnore);  // the alert's own box
        RunMode = 0;
        EndOfArcsFlag = 0;
        ThrustNow = 5;
        Arretrunge = 3;
        SpiralEndOfRunPause();
        EXPECT_EQ(Arretrunge, c.code) << c.answers[0];
        EXPECT_EQ(EndOfArcsFlag, c.endFlag) << c.answers[0];
        int boxes = 0;
        for (const auto& d : dialogs.shown()) boxes += d.kind == "InputBox" && d.title == "Pause en fin de Runge";
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(ThrustNow, c.reset ? 0 : 5);
        EXPECT_EQ(alerts.Has("Case Arretrunge > 4 "), c.reset);
        EXPECT_EQ(alerts.Has(" FauteplotRung"), c.fault);
    }
    // Unattended: no question, the run terminates.
    ScriptedDialogs none;
    RunMode = 1;
    EndOfArcsFlag = 0;
    Arretrunge = 3;
    SpiralEndOfRunPause();
    EXPECT_EQ(EndOfArcsFlag, 1);
    EXPECT_TRUE(none.shown().empty());
}

// The Moon at 384 000 km on the x axis, still; the craft flies past it along y.
class MoonWatch : public Spiral {
protected:
    void SetUp() override {
        Spiral::SetUp();
        NoPlot3d = false;  // the fast mode keeps only the first rows
        DPU.PerturbSwitch = "AVECPERTURB";
        PerturbBodySlot1.GM = 4.9028e12;
        PerturbBodySlot1.Radius = 1737.4e3;
        PerturbBodySlot1.InfluenceRadius = 66.2e6;
        PerturbAstreState = State8{};
        PerturbAstreState[1] = 384e6;
    }
    // Craft 10 000 km beyond the Moon, at y (m), moving along y at 1 km/s, inclined about the Moon.
    static State8 Craft(double y) {
        State8 s;
        s[1] = 384e6 + 10e6;
        s[3] = y;
        s[4] = 900;
        s[6] = 400;
        s[7] = 1000;
        return s;
    }
    static std::vector<std::string> FileLines(const fs::path& path) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(MoonWatch, FirstClosestApproachOfEachRunIsRecordedInTheAngleFile) {
    for (int runNo = 1; runNo <= 2; ++runNo) {
        fs::remove(LunTmpPath);
        SpiralMoonWatch watch;
        StartSpiralMoonRun();
        const double rows = ResultRowCount;
        double t = 0;
        std::vector<double> closest;
        for (double y : {-30e6, -20e6, -10e6, 0.0, 10e6, 20e6, 30e6}) {
            SpiralMoonPass(watch, Craft(y), t += 100);
            closest.push_back(watch.ClosestSoFar);
            if (y <= 0) EXPECT_EQ(watch.ApproachDone, 0) << y;
        }
        EXPECT_EQ(watch.TrackingStarted, 1);
        EXPECT_EQ(watch.ApproachDone, 1);
        EXPECT_NEAR(closest.back(), 10e6, 1);
        EXPECT_EQ(ResultRowCount, rows + 1) << "one approach row per run";
        EXPECT_NEAR(MoonDistance, std::hypot(10e6, 30e6), 1e-3);
        EXPECT_NEAR(MoonMinDistance, 10e6, 1e-3);
        EXPECT_NE(panel.moonClosestApproach.find("alt Mini Sat % Lune"), std::string::npos);
        // The file: closed, two lines, the angles about the Moon with a decimal point.
        // Written and closed: no file number stays taken.
        const int freeFile = rt::FreeFile();
        WriteMoonAngleFile(MoonApproachElements);
        EXPECT_EQ(rt::FreeFile(), freeFile);
        const auto lines = FileLines(LunTmpPath);
        ASSERT_EQ(lines.size(), 2u) << "run " << runNo;
        const double incl = DegPos(MoonApproachElements.Incl), node = DegPos(MoonApproachElements.Omega);
        EXPECT_NEAR(std::stod(lines[0]), incl, 1e-9 * 360);
        EXPECT_NEAR(std::stod(lines[1]), node, 1e-9 * 360);
        // The orbit about the Moon when receding at y = 10 000 km: h = (4, -4, 9) x 1e9.
        EXPECT_NEAR(incl, RadToDeg(std::acos(9 / std::sqrt(113.0))), 1e-6);
        for (const auto& l : lines) {
            EXPECT_NE(l.find('.'), std::string::npos) << l;
            EXPECT_EQ(l.find(','), std::string::npos) << l;
        }
    }
}

// The angle file the disk cannot take is said, naming it.
TEST_F(MoonWatch, AnAngleFileTheDiskCannotTakeIsSaidNamingIt) {
    AlertLog alerts;
    SpiralMoonWatch watch;
    StartSpiralMoonRun();
    rt::LimitDiskRoomForTest(0);
    double t = 0;
    for (double y : {-10e6, 0.0, 10e6, 20e6}) SpiralMoonPass(watch, Craft(y), t += 100);
    rt::LimitDiskRoomForTest(-1);
    EXPECT_EQ(watch.ApproachDone, 1);
    EXPECT_EQ(alerts.Count(" FauteplotRung: " + LunTmpPath + " could not be written (Disk full"), 1);
}

// The disk that cannot take the new angles leaves the angle file as it was (or none), so the
// constellation never reads a cut number back; the failure is said. Written with room, the file
// holds the two angles, one per line, as before.
TEST_F(MoonWatch, TheAngleFileIsWrittenWholeOrLeftAsItWas) {
    const std::string old = "7.25\r\n100.5\r\n";
    struct Case {
        const char* name;
        bool oldFile;
        long long room;
    };
    for (const Case& c : {Case{"full at once", true, 0}, Case{"full inside the first angle", true, 3},
                          Case{"full inside the second angle", true, 25}, Case{"no old file", false, 3}}) {
        SCOPED_TRACE(c.name);
        fs::remove(LunTmpPath);
        if (c.oldFile) std::ofstream(LunTmpPath, std::ios::binary) << old;
        AlertLog alerts;
        SpiralMoonWatch watch;
        StartSpiralMoonRun();
        rt::LimitDiskRoomForTest(c.room);
        double t = 0;
        for (double y : {-10e6, 0.0, 10e6, 20e6}) SpiralMoonPass(watch, Craft(y), t += 100);
        rt::LimitDiskRoomForTest(-1);
        ASSERT_EQ(watch.ApproachDone, 1);
        EXPECT_EQ(alerts.Count(" FauteplotRung: " + LunTmpPath + " could not be written (Disk full"), 1);
        if (c.oldFile) {
            std::ifstream in(LunTmpPath, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), old);
        } else {
            EXPECT_FALSE(fs::exists(LunTmpPath));
        }
    }
    // With room: the angles in the data-file number form, each on its own line.
    struct Angles {
        double inclination, node;  // degrees
        const char* text;
    };
    for (const Angles& a : {Angles{12.5, -159.75, "12.5\r\n200.25\r\n"},
                            Angles{32.15097813373734, 45, "32.1509781337373\r\n45\r\n"},
                            Angles{1e-7, 359.9999999, "1.00000022484892E-07\r\n359.9999999\r\n"}}) {
        ElementsRecord e;
        e.Incl = DegToRad(a.inclination);
        e.Omega = DegToRad(a.node);
        WriteMoonAngleFile(e);
        std::ifstream in(LunTmpPath, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), a.text);
    }
}

TEST_F(MoonWatch, ARunStartingWhileRecedingRecordsItsStart) {
    SpiralMoonWatch watch;
    SpiralMoonPass(watch, Craft(5e6), 0);
    EXPECT_EQ(watch.ApproachDone, 0);
    SpiralMoonPass(watch, Craft(8e6), 10);
    EXPECT_EQ(watch.ApproachDone, 1);
    EXPECT_TRUE(fs::exists(LunTmpPath));
}

TEST_F(MoonWatch, NoBodyMassNoWatch) {
    PerturbBodySlot1.GM = 0;
    MoonDistance = 123;
    SpiralMoonWatch watch;
    const double rows = ResultRowCount;
    for (double y : {-10e6, 0.0, 10e6}) SpiralMoonPass(watch, Craft(y), 0);
    EXPECT_EQ(watch.TrackingStarted, 0);
    EXPECT_EQ(MoonDistance, 123);
    EXPECT_EQ(ResultRowCount, rows);
    EXPECT_FALSE(fs::exists(LunTmpPath));
    EXPECT_TRUE(panel.moonClosestApproach.empty());
}

TEST_F(MoonWatch, MoonFlagByBodyInsideTheSphereOfInfluence) {
    struct Case { const char* body1; const char* body2; double distance; double flag; };
    for (const Case& c : {Case{"LUNE", "", 1e6, 1}, Case{" moon ", "", 1e6, 1}, Case{"MARS", "Moon", 1e6, 1},
                          Case{"MOON", "", 70e6, 0}, Case{"MARS", "", 1e6, 0}}) {
        DPU.PerturbBodies[1] = c.body1;
        DPU.PerturbBodies[2] = c.body2;
        MoonDistance = c.distance;
        PerturbBody1On = -1;
        SpiralMoonFlag();
        EXPECT_EQ(PerturbBody1On, c.flag) << c.body1 << "/" << c.body2;
    }
    // Without perturbations the flag is left as it is.
    DPU.PerturbSwitch = "SANSPERTURB";
    PerturbBody1On = 7;
    SpiralMoonFlag();
    EXPECT_EQ(PerturbBody1On, 7);
}

}  // namespace
