// Whole runs of small cases, from the records to the result files, checked against independent
// relations of orbital mechanics; and the pieces of a run that decide its course: the next-arc
// planner, the time-limit question, the GEO altitude solver and the Moon approach monitor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <unistd.h>
#include <vector>

#include <boost/numeric/odeint.hpp>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/engine/GeoAltitudeSolver.h"
#include "LumavOrbital/engine/MoonApproachMonitor.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/engine/RunLoop.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/SpiralRun.h"
#include "LumavOrbital/engine/SpiralMoonTracking.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"
#include "shared/Alerts.h"
#include "tests/support/RecordingDraw.h"

namespace {

namespace fs = std::filesystem;
constexpr double Mu = 3.986005e14, Re = 6378137.0, G0 = 9.80665;

// Answers the run's dialogs: the criterion dialog finishes the phase (Abort), the time-limit
// question takes the queued answers, any other dialog is ignored; every alert text is kept.
class RunResponder final : public DialogResponder {
public:
    RunResponder() {
        previous_ = SetDialogResponder(this);
        SetAlertObserver([this](const std::string& t) { texts.push_back(t); });
    }
    ~RunResponder() override {
        SetAlertObserver(nullptr);
        SetDialogResponder(previous_);
    }
    int AnswerMsgBox(const std::string&, int, const std::string& title) override {
        return title == "Criteria" ? vbAbort : vbIgnore;
    }
    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string&,
                                              const std::string&) override {
        questions.push_back(prompt);
        if (answers.empty()) return std::string("4");
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& t : texts)
            if (t.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    std::vector<std::string> texts, questions;
    std::deque<std::optional<std::string>> answers;

private:
    DialogResponder* previous_ = nullptr;
};

// A panel that counts the steps of the time phases (each asks whether every step is a result row)
// and throws past a bound, so that a run that would never end fails its test instead of hanging it.
struct StepCountingPanel : RecordingPanel {
    struct Runaway {};
    long steps = 0, bound = 200000;
    bool AllStepsResults() override {
        if (++steps > bound) throw Runaway{};
        return RecordingPanel::AllStepsResults();
    }
};

// The independent reference of the timed arcs of the cases below (1 N along the velocity from a
// circular orbit at 800 km, 28.5 degrees, 1000 kg, 1600 s): a point-mass Earth, the thrust along the
// velocity while an arc lasts and the mass flow F / (Isp g0), integrated event to event with
// Boost.Odeint's Dormand-Prince pair at tight tolerances. The first listed time starts an arc.
using ReferenceState = std::array<double, 7>;  // x, y, z, vx, vy, vz, mass
ReferenceState ReferenceTimedArcs(const std::vector<double>& times) {
    namespace ode = boost::numeric::odeint;
    const double r = Re + 800e3, v = std::sqrt(Mu / r), i = 28.5 * M_PI / 180;
    ReferenceState s{r, 0, 0, 0, v * std::cos(i), v * std::sin(i), 1000};
    double t = 0, thrust = 0;
    for (double next : times) {
        const auto rhs = [&thrust](const ReferenceState& y, ReferenceState& d, double) {
            const double r2 = y[0] * y[0] + y[1] * y[1] + y[2] * y[2], r3 = r2 * std::sqrt(r2);
            const double k = thrust / (y[6] * std::hypot(y[3], y[4], y[5]));
            for (int j = 0; j < 3; ++j) {
                d[j] = y[3 + j];
                d[3 + j] = -Mu * y[j] / r3 + k * y[3 + j];
            }
            d[6] = -thrust / (1600 * G0);
        };
        if (next > t)
            ode::integrate_adaptive(ode::make_controlled(1e-10, 1e-13, ode::runge_kutta_dopri5<ReferenceState>()),
                                    rhs, s, t, next, 1.0);
        t = next;
        thrust = thrust == 0 ? 1 : 0;
    }
    return s;
}

// A program started in a folder of its own with the settings file of the fixtures.
class RunCase : public ::testing::Test {
protected:
    RecordingPanel panel;
    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
    std::unique_ptr<RunResponder> dialogs;
    fs::path previous, dir;

    void SetUp() override {
        dialogs = std::make_unique<RunResponder>();
        previous = fs::current_path();
        dir = fs::temp_directory_path() / ("lumav_run_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy_file(fs::path(LUMAV_FIXTURES) / "Lumav.ini", dir / "Lumav.ini");
        fs::current_path(dir);
        NewCase();
    }
    // A program just started in the folder, with the defaults of the cases below.
    void NewCase() {
        rt::CloseAll();
        ResetProgram();
        InstallRunPanel(&panel);
        panel.slowMode = false;
        panel.caseTitle = "Test case";
        draw->keep = false;
        DrawingEngine = draw;
        InitProgram("init");
        NoPlot3d = true;
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DCO = ConfigRecord{};
        DEL.Planetefoyer = "EARTH";
        DEL.JulianDayT0 = 2451545.0;
        DEL.VisuRadii[1] = 42e6;
        DEL.FinalAngle = 0;
        DPU.ArcMode = "angle";
        DPU.ApsideNumber = 0;
        DPU.OppositeShift = 1;  // as the thrust-arc form stores an empty ratio
        DPU.CorrectionFactor = 1;
        DCO.ThrustersPerSet = 1;
        DCO.ThrustEfficiency = 1;
        DCO.ThrusterFrames[1] = 3;  // velocity frame
        DCO.ThrusterFrames[2] = 3;
        DCO.BetaSet1 = DCO.BetaSet2 = 90;  // along the velocity
        DCO.InThrustFactor = 1;
        DCO.OutOfPlaneInertialText = "0";
        DCO.IntegrationRungeKuttaStep = 2;
        DCO.EpsilonRadius = 0.01;
        DCO.InitialMass = 1000;
        DCO.Isp = 1600;
    }
    void TearDown() override {
        dialogs.reset();
        rt::CloseAll();
        fs::current_path(previous);
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }
    void Circular(double altitude) {
        DEL.AltApo = DEL.AltPer = altitude;
        DEL.Inclination = 28.5;
    }
    // Arcs timed by a list of times (the caller says which list): 1 N along the velocity from a
    // circular orbit at 800 km, until the list ends.
    void TimedArcs(double arcs) {
        Circular(800e3);
        DCO.Pousseeunitaire = 1;
        DPU.ArcMode = "temps";
        DPU.HalfArc = 5;  // minutes, as the thrust-arc form stores them
        DPU.NbArcsTotal = arcs;
        DPU.CriterionName = "divers";
    }
    // Runs the case with its steps counted (in countedSteps): false when it went past the bound, a
    // run that would not have ended.
    bool RunEndsWithin(long bound) {
        StepCountingPanel counting;
        counting.slowMode = false;
        counting.bound = bound;
        InstallRunPanel(&counting);
        bool ended = true;
        try {
            RunComputation();
        } catch (const StepCountingPanel::Runaway&) {
            ended = false;
        }
        InstallRunPanel(&panel);
        countedSteps = counting.steps;
        return ended;
    }
    long countedSteps = 0;
    // Thrust events read from an events file in the case's folder.
    void EventsFile(const std::string& events) {
        DataDirectory = dir.string();
        std::ofstream(dir / "events.txt") << events << "\r\n";
        DPU.ArcTimingMode = 1;
        DPU.EventsFileName = "events.txt";
    }
    double Speed() const { return std::sqrt(Ycart[2] * Ycart[2] + Ycart[4] * Ycart[4] + Ycart[6] * Ycart[6]); }
    double Radius() const { return std::sqrt(Ycart[1] * Ycart[1] + Ycart[3] * Ycart[3] + Ycart[5] * Ycart[5]); }
};

// A continuous tangential thrust from a circular orbit, stopped by TIME_END: the mass follows the
// rocket equation, the speed lost follows Edelbaum's circle-to-circle relation, and the orbital
// energy gained is the thrust work per unit mass.
TEST_F(RunCase, ContinuousRaisingStoppedByTimeEnd) {
    Circular(700e3);
    DCO.Pousseeunitaire = 0.5;
    DPU.HalfArc = 180;  // continuous
    DPU.NbArcsTotal = 200;
    DPU.CriterionName = "TIME_END";
    DPU.TimeEndDuration = 2 * 86400;
    RunComputation();

    const double t = TTEMPS, F = 0.5, m0 = 1000, c = DCO.Isp * G0;
    EXPECT_GE(t, DPU.TimeEndDuration);
    EXPECT_LT(t, DPU.TimeEndDuration + 120);  // within a step of the limit
    EXPECT_NEAR(Ycart[7], m0 - F / c * t, 1e-6 * m0);
    const double dv = c * std::log(m0 / Ycart[7]);
    const double a0 = Re + 700e3, v0 = std::sqrt(Mu / a0);
    CalculOrbite(Polar, Mu, Re, OrbitElements);
    const double a1 = OrbitElements.Sma;
    EXPECT_NEAR(v0 - std::sqrt(Mu / a1), dv, 0.01 * dv);  // Edelbaum, coplanar
    const double energyGain = (Speed() * Speed() / 2 - Mu / Radius()) + Mu / (2 * a0);
    EXPECT_NEAR(energyGain, v0 * dv - dv * dv / 2, 0.01 * energyGain);
    EXPECT_LT(OrbitElements.Ecc, 0.01);  // a slow spiral stays near circular
    EXPECT_EQ(EndOfArcsFlag, 1);
    // The run leaves its result table, its point file, and a log that ends with the final orbit.
    rt::CloseAll();  // as the main window does after a run
    EXPECT_TRUE(fs::exists(ResTmpPath));
    EXPECT_EQ(fs::file_size(PointFilePath), 208u);  // the fast mode keeps the header only
    EXPECT_EQ(dialogs->Count("_PointEnreg_fail"), 0);
    EXPECT_GE(dialogs->Count("Ellipse"), 1);
    EXPECT_EQ(dialogs->questions.size(), 0u);
}

// A spiral case: the whole run is one integration with the thrust along the velocity, from a
// circular orbit until the apogee altitude reaches its limit, where the user ends it at the
// criterion dialog. The speed lost follows Edelbaum's circle-to-circle relation for the velocity
// change that the rocket equation gives for the propellant spent.
TEST_F(RunCase, TangentialSpiralFollowsEdelbaumAndTheRocketEquation) {
    Circular(700e3);
    DCO.Pousseeunitaire = 2;
    DPU.HalfArc = 180;
    DPU.NbArcsTotal = 200;
    DPU.SpiralFlag = 1;
    DPU.CriterionName = "AltApoMaxi";
    DPU.AltApoLimit = 1000e3;
    RunComputation();

    const double F = 2, m0 = 1000, c = DCO.Isp * G0, t = TTEMPS;
    EXPECT_GT(t, 0);
    EXPECT_NEAR(Ycart[7], m0 - F / c * t, 1e-6 * m0);
    const double dv = c * std::log(m0 / Ycart[7]);
    const double a0 = Re + 700e3, v0 = std::sqrt(Mu / a0);
    State8 y, p;
    for (int i = 1; i <= 8; ++i) y[i] = Ycart[i];
    xPolarise(y, p);
    ElementsRecord e;
    CalculOrbite(p, Mu, Re, e);
    EXPECT_NEAR(v0 - std::sqrt(Mu / e.Sma), dv, 0.01 * dv);
    EXPECT_NEAR(e.AltApo, 1000e3, 1e3);  // stopped at the step that reached the limit
    EXPECT_LT(e.Ecc, 0.01);
    // One criterion dialog (ended there), one end-of-run question, and the run's closing steps.
    ASSERT_EQ(panel.criterionMessages.size(), 1u);
    EXPECT_EQ(panel.criterionMessages[0], SpiralCriterionText);
    ASSERT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(dialogs->questions[0], "En fin de boucle Runge 0 pour continuer,4 pour terminer");
    EXPECT_EQ(EndOfArcsFlag, 1);
    EXPECT_EQ(dialogs->Count("_Spiral run not available"), 0);
    EXPECT_EQ(dialogs->Count(" FauteplotRung"), 0);
    EXPECT_EQ(dialogs->Count("Runge Time"), 0);  // the loop hands over a state at the run's time
    EXPECT_EQ(dialogs->Count("GdeBclCal3 Large loop fail"), 0);
}

// Retry at the criterion dialog pauses the spiral; Stop pressed during that pause releases it, and
// the step ends in the dialog again, where the user ends the run.
TEST_F(RunCase, SpiralPausedByRetryIsReleasedByStop) {
    Circular(700e3);
    DCO.Pousseeunitaire = 2;
    DPU.HalfArc = 180;
    DPU.NbArcsTotal = 20;
    DPU.SpiralFlag = 1;
    DPU.CriterionName = "AltApoMaxi";
    DPU.AltApoLimit = 720e3;
    panel.criterionAnswers = {1};  // Retry, then Abort
    int waits = 0;
    PhaseWaitTick = [&] {
        if (++waits == 3) Arretrunge = 2;  // the Stop button
    };
    RunComputation();
    PhaseWaitTick = nullptr;
    EXPECT_EQ(waits, 3);
    EXPECT_EQ(panel.criterionMessages.size(), 2u);
    EXPECT_EQ(panel.pauseWaitingShown, 1);
    EXPECT_EQ(dialogs->questions.size(), 1u);
    EXPECT_EQ(DPU.CriterionName.Trimmed(), "divers");
    EXPECT_EQ(EndOfArcsFlag, 1);
}

// A drawn spiral with the Moon as perturbing body: the points are drawn with the thrust arrow and the
// Moon's points, the dashboard shows the spiral's lines, and the watch on the Moon reports the
// closest distance.
TEST_F(RunCase, DrawnSpiralWithTheMoonShowsItsLines) {
    Circular(700e3);
    NoPlot3d = false;
    draw->keep = true;
    DCO.Pousseeunitaire = 2;
    DPU.HalfArc = 180;
    DPU.NbArcsTotal = 20;
    DPU.SpiralFlag = 1;
    DPU.CriterionName = "AltApoMaxi";
    DPU.AltApoLimit = 750e3;
    DPU.PerturbSwitch = "AVECPERTURB";
    DPU.PerturbBodies[1] = "LUNE";
    DPU.Body1Selected = 1;
    DPU.Body1PeriodDays = 27.321661;
    PerturbBodySlot1.Name = "LUNE";  // as the thrust-arc form fills it
    PerturbBodySlot1.PeriodDay = 27.321661;
    PerturbBody1Flag = 1;
    RunComputation();
    // The force model filled the Moon's slot; the watch measured the distance to it.
    EXPECT_GT(PerturbBodySlot1.GM, 0);
    EXPECT_GT(MoonDistance, 3.4e8);
    EXPECT_LT(MoonDistance, 4.2e8);
    EXPECT_EQ(panel.moonClosestApproach.rfind("alt Mini Sat % Lune", 0), 0u);
    EXPECT_EQ(panel.dashboard[4].rfind("T+dt:", 0), 0u);
    EXPECT_EQ(panel.dashboard[2].rfind("Alt Apo:", 0), 0u);
    EXPECT_TRUE(panel.resultSummaryRaised);
    EXPECT_EQ(panel.dataFormsMinimised, 1);
    // Each step: the craft with its thrust arrow, then the Moon and the craft again.
    const double steps = TTEMPS / 40;  // steps of 2 degrees, about 33 s here
    int plots = 0, arrows = 0;
    for (const auto& c : draw->calls) {
        plots += c.method == "Plot3d";
        arrows += c.method == "Pointe3d";
    }
    EXPECT_GT(plots, 3 * steps);
    EXPECT_GT(arrows, steps);
    EXPECT_EQ(dialogs->Count(" FauteplotRung"), 0);
}

// Nobody answers an unattended spiral and nobody can press Stop: a criterion the spiral does not
// test would keep it going for ever, so the run's time limit ends it, without a dialog.
TEST_F(RunCase, UnattendedSpiralEndsAtItsTimeLimitWithoutDialogs) {
    Circular(700e3);
    DCO.Pousseeunitaire = 2;
    DPU.HalfArc = 180;
    DPU.NbArcsTotal = 2;
    DPU.SpiralFlag = 1;
    DPU.CriterionName = "ActualAlt";
    RunMode = 1;
    RunComputation();
    const double period = 2 * Pi * std::sqrt(std::pow(Re + 700e3, 3) / Mu);
    EXPECT_GT(TTEMPS, period);
    EXPECT_LT(TTEMPS, 20 * period);
    EXPECT_TRUE(panel.criterionMessages.empty());
    EXPECT_TRUE(dialogs->questions.empty());
    EXPECT_EQ(dialogs->Count("_Time_limit_reached"), 1);
    EXPECT_EQ(EndOfArcsFlag, 1);
}

// Coast only: the final angle is flown without thrust, and the time it takes is the one Kepler's
// equation gives between the two true anomalies.
TEST_F(RunCase, CoastFollowsKeplersEquation) {
    struct Case { double sweep; };
    for (const Case& k : {Case{360}, Case{200}}) {
        NewCase();
        DEL.AltApo = 20000e3;
        DEL.AltPer = 600e3;
        DEL.Inclination = 10;
        DEL.ArgPer = 40;
        DEL.StartAngle = 70;  // true anomaly 30 degrees
        DEL.FinalAngle = k.sweep;
        DCO.Pousseeunitaire = 0;
        DPU.HalfArc = 10;
        DPU.CriterionName = "NBPULSES";
        DPU.NbArcsScheduled = 0;
        RunComputation();

        const double ra = Re + 20000e3, rp = Re + 600e3, a = (ra + rp) / 2, e = (ra - rp) / (ra + rp);
        const double n = std::sqrt(Mu / (a * a * a));
        auto meanAnomaly = [e](double nuDeg) {
            const double nu = nuDeg * Pi / 180;
            const double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(nu / 2));
            return E - e * std::sin(E);
        };
        double dM = meanAnomaly(30 + k.sweep) - meanAnomaly(30);
        while (dM <= 0) dM += 2 * Pi;
        if (k.sweep == 360) dM = 2 * Pi;
        EXPECT_NEAR(TTEMPS, dM / n, 0.5) << k.sweep;
        CalculOrbite(Polar, Mu, Re, OrbitElements);
        EXPECT_NEAR(OrbitElements.Sma, a, 1.0);
        EXPECT_NEAR(std::fmod(OrbitElements.Phi * 180 / Pi + 360, 360), std::fmod(30 + k.sweep, 360), 1e-4);
        EXPECT_EQ(Ycart[7], 1000);
    }
}

// Arcs around the perigee raise the apogee until the AltApoMaxi threshold: the run ends on it. An
// events file name left in the record (the thrust-arc form stores its box's hint text) does not
// make the arcs timed while the events file is not selected.
TEST_F(RunCase, AltApoMaxiRunEndsOnItsThreshold) {
    for (const char* eventsFile : {"", "Events File name like   C:\\my.txt   . \r\n"}) {
        NewCase();
        dialogs->texts.clear();
        Circular(500e3);
        DCO.Pousseeunitaire = 20;
        DCO.InitialMass = 500;
        DPU.HalfArc = 40;
        DPU.NbArcsTotal = 20;
        DPU.NbSimples = 20;
        DPU.CriterionName = "AltApoMaxi";
        DPU.AltApoLimit = 1500e3;
        DPU.EventsFileName = eventsFile;
        DEL.FinalAngle = 90;
        RunComputation();

        CalculOrbite(Polar, Mu, Re, OrbitElements);
        EXPECT_GT(ThrustArcCount + ArcCount, 1) << eventsFile;
        EXPECT_GE(dialogs->Count("_Criteria_ALTAPOMAXI"), 1) << eventsFile;
        // The threshold was met during an arc and the final coast keeps the apogee.
        EXPECT_NEAR(OrbitElements.AltApo, 1500e3, 2e3) << eventsFile;
        EXPECT_LT(ArcCount, 20) << eventsFile;
        EXPECT_EQ(DPU.NbArcsTotal, 20) << eventsFile;  // the case keeps its arc total
    }
}

// An eccentricity trace that cannot be written (a folder where the file should be) is said once and
// changes nothing else: the element criteria still stop the run where they do with a writable trace.
TEST_F(RunCase, BlockedEccentricityTraceKeepsTheEndCriteria) {
    for (const bool blocked : {false, true}) {
        NewCase();
        dialogs->texts.clear();
        RunMode = 0;
        fs::remove_all(EccFilePath);
        if (blocked) fs::create_directories(EccFilePath);
        Circular(500e3);
        DCO.Pousseeunitaire = 20;
        DCO.InitialMass = 500;
        DPU.HalfArc = 40;
        DPU.NbArcsTotal = 20;
        DPU.NbSimples = 20;
        DPU.CriterionName = "AltApoMaxi";
        DPU.AltApoLimit = 1500e3;
        DEL.FinalAngle = 90;
        RunComputation();

        CalculOrbite(Polar, Mu, Re, OrbitElements);
        EXPECT_GE(dialogs->Count("_Criteria_ALTAPOMAXI"), 1) << blocked;
        EXPECT_NEAR(OrbitElements.AltApo, 1500e3, 2e3) << blocked;
        EXPECT_LT(ArcCount, 20) << blocked;
        int failures = 0, traceNotes = 0;
        for (const auto& t : dialogs->texts) {
            if (t.find("PlotRungeLumavx fail") != std::string::npos) ++failures;
            if (t.find("LumavEcc.xls") != std::string::npos) ++traceNotes;
        }
        EXPECT_EQ(failures, 0) << blocked;
        EXPECT_EQ(traceNotes, blocked ? 1 : 0) << blocked;
        rt::CloseAll();
        fs::remove_all(EccFilePath);
    }
}

// Two runs of one case in one program give the same result, and the case is left as entered.
TEST_F(RunCase, SecondRunRepeatsTheFirstAndLeavesTheCase) {
    DEL.AltApo = 3000e3;
    DEL.AltPer = 400e3;
    DEL.Inclination = 5;
    DEL.ArgPer = 20;
    DEL.StartAngle = 50;
    DEL.FinalAngle = 30;
    DCO.Pousseeunitaire = 1;
    DPU.HalfArc = 25;
    DPU.ApsideNumber = 1;
    DPU.NbArcsTotal = 3;
    DPU.NbSimples = 3;
    DPU.CriterionName = "TIME_END";
    DPU.TimeEndDuration = 1e7;
    const OrbitRecord orbit = DEL;
    const ManoeuvreRecord arcs = DPU;
    RunComputation();
    const State8 first = Polar;
    const double t1 = TTEMPS;
    EXPECT_LT(Ycart[7], 1000);
    EXPECT_EQ(DEL.AltApo, orbit.AltApo);
    EXPECT_EQ(DEL.ArgPer, orbit.ArgPer);
    EXPECT_EQ(DPU.HalfArc, arcs.HalfArc);
    EXPECT_EQ(DPU.NbArcsTotal, arcs.NbArcsTotal);
    rt::CloseAll();
    RunComputation();
    EXPECT_EQ(TTEMPS, t1);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Polar[i], first[i]) << i;
}

// The angle columns of a run's table are shown as in a fresh program, whatever the tables of the
// runs before it: a coast of one period ending at a true anomaly just short of 360 degrees, after a
// run whose phi column rose from 30 to 300 degrees, showed 360.000 instead of -0.000.
TEST_F(RunCase, AngleColumnsOfARunDoNotDependOnTheRunsBefore) {
    auto coast = [] {
        DEL.AltApo = DEL.AltPer = 621863;
        DEL.FinalAngle = 360;
        DCO.Pousseeunitaire = 0;
        DPU.HalfArc = 10;
        DPU.CriterionName = "NBPULSES";
        DPU.NbArcsScheduled = 0;
    };
    const double lastPhi = 359.9999;
    coast();
    RunComputation();
    const double fresh = AngleContinu(lastPhi, "phi°");

    NewCase();
    for (const double phi : {30.0, 100.0, 200.0, 300.0}) AngleContinu(phi, "phi°");  // an earlier run's rows
    rt::CloseAll();
    coast();
    RunComputation();
    EXPECT_EQ(AngleContinu(lastPhi, "phi°"), fresh);
}

// A run writes the rows, the log, the point file and the point tables it writes in a fresh program,
// whatever an earlier run left in the module data of the phase or in the values its first point
// records: each leftover below is one that a run of another case leaves (a thrust run's mass marks,
// thrusters held off at its end, the date, thrust angles and local frame of its last step, the Sun
// direction or the Moon's state of a case with those bodies).
TEST_F(RunCase, RunWritesWhatItWritesFreshWhateverEarlierRunsLeft) {
    // The raising stopped by TIME_END or by an escape speed; "coast" is the TIME_END one without
    // thrust, whose points record no thrust angles or local frame of their own.
    const auto raising = [this](const std::string& criterion = "TIME_END") {
        NewCase();
        NoPlot3d = false;  // the rows of every step kind, not the fast mode's one row
        Circular(700e3);
        DCO.Pousseeunitaire = criterion == "coast" ? 0 : 2;
        DPU.HalfArc = 180;  // thrust all round, from the start
        DPU.NbArcsTotal = 20;
        DPU.CriterionName = criterion == "coast" ? "TIME_END" : criterion;
        DPU.TimeEndDuration = 4 * 3600;
        DPU.VInfinityLimit = 1e5;  // an escape this thrust does not reach in the run
        panel.resultsModulo = "0.5";  // a mass row every half kilogram spent
    };
    struct Written {
        std::vector<std::string> rows, log, pointTables;
        std::string pointFile;
    };
    const auto run = [this] {
        dialogs->texts.clear();
        RunComputation();
        rt::CloseAll();
        // Time stamps aside: the lines that tell the time of the run.
        static const std::regex clock("[0-9]{1,2}:[0-9]{2}:[0-9]{2}");
        Written w;
        const auto keep = [](const std::string& path, std::vector<std::string>& lines) {
            std::ifstream file(path);
            for (std::string line; std::getline(file, line);)
                if (!std::regex_search(line, clock)) lines.push_back(line);
        };
        keep(ResTmpPath, w.rows);
        keep(CartTxvPath, w.pointTables);
        keep(PolarFilePath, w.pointTables);
        std::ifstream points(PointFilePath, std::ios::binary);
        w.pointFile.assign(std::istreambuf_iterator<char>(points), std::istreambuf_iterator<char>());
        for (const std::string& t : dialogs->texts)
            if (!std::regex_search(t, clock)) w.log.push_back(t);
        return w;
    };
    raising();
    run();  // the first run of the folder creates its data and result folders, and says so
    std::map<std::string, Written> fresh;
    for (const char* criterion : {"TIME_END", "Vinfinity", "coast"}) {
        raising(criterion);
        fresh[criterion] = run();
        ASSERT_GT(fresh[criterion].rows.size(), 6u);
        ASSERT_GT(fresh[criterion].pointTables.size(), 20u);
        ASSERT_GT(fresh[criterion].pointFile.size(), 10 * PointRecordLength);
    }

    struct Leftover {
        const char* what;
        const char* criterion;
        std::function<void()> leave;
    };
    const Leftover leftovers[] = {
        {"mass marks of a 160 kg burn", "TIME_END", [] { LastStepStartMass = 1840, MassOutputMark = 160; }},
        {"thrusters held off at the end", "TIME_END", [] { ThrustersDisabledByUser = 1; }},
        // An "actualV" case's saved engine: an escape case after it flew with that engine.
        {"the speed boost of another case", "Vinfinity",
         [] { BoostSavedIsp = 3000, BoostSavedThrust = 0.2, BoostSavedAmplification = 1; }},
        {"the date of the last step", "TIME_END", [] { CurrentDate = 36526.567647067; }},
        {"the thrust angles of the last step", "coast",
         [] {
             for (int i = 1; i <= 9; ++i) ThrustArray[i] = 10 * i;
         }},
        {"the local frame of the last step", "coast",
         [] {
             er = Vec3{{0.6, 0.8, 0}};
             et = Vec3{{-0.8, 0.6, 0}};
             eh = Vec3{{0, 0, 1}};
         }},
        {"the Sun direction of a case with the Sun", "TIME_END", [] { SunDirection = Vec3{{0, 1, 0}}; }},
        {"the Moon's state of a case with the Moon", "TIME_END",
         [] {
             PerturbAstreState = State8{};
             PerturbAstreState[1] = 3.844e8;
             PerturbAstreState[4] = 1022;
         }},
    };
    for (const Leftover& l : leftovers) {
        SCOPED_TRACE(l.what);
        raising(l.criterion);
        l.leave();
        const Written after = run();
        EXPECT_EQ(after.rows, fresh[l.criterion].rows);
        EXPECT_EQ(after.log, fresh[l.criterion].log);
        EXPECT_EQ(after.pointTables, fresh[l.criterion].pointTables);
        EXPECT_TRUE(after.pointFile == fresh[l.criterion].pointFile) << "the point file";
        EXPECT_EQ(DCO.Isp, 1600);
    }
}

// The "actualV" boost lives within its run: a run that ends while boosted gives the case back its own
// engine, so that the next run (a trial of Run Advanced, the same case again) boosts from it.
TEST_F(RunCase, RunEndedDuringTheSpeedBoostGivesTheCaseItsEngineBack) {
    Circular(700e3);
    DCO.Pousseeunitaire = 0.5;
    DCO.AmplificationPointe = 2;
    DPU.HalfArc = 180;
    DPU.NbArcsTotal = 2;
    DPU.CriterionName = "actualV";
    DPU.VLimit = 1e5;  // never reached: the run ends boosted
    RunComputation();
    EXPECT_GT(Ycart[7], 1000 - 0.01) << "no boost: the boosted thrust spends no propellant";
    EXPECT_EQ(DCO.Isp, 1600);
    EXPECT_EQ(DCO.Pousseeunitaire, 0.5);
    EXPECT_EQ(DCO.AmplificationPointe, 2);
}

// Past the total of arcs asked for ("Until a total of arcs "), the arcs are no longer flown unless
// "SPP" is selected; "Thrust OFF" flies none.
TEST_F(RunCase, ArcTotalSppAndThrustOff) {
    struct Case { bool untilTotal, spp, thrustOff; double sweeps; };
    for (const Case& c : {Case{true, false, false, 2}, Case{true, true, false, 5}, Case{false, false, true, 0}}) {
        NewCase();
        Circular(800e3);
        DCO.Pousseeunitaire = 1;
        DPU.HalfArc = 20;
        DPU.NbArcsTotal = 5;
        DPU.NbArcsScheduled = 2;
        DPU.CriterionName = "divers";
        panel.untilTotalOfArcs = c.untilTotal;
        panel.spp = c.spp;
        panel.thrustOff = c.thrustOff;
        RunComputation();
        EXPECT_EQ(ArcSweepCount, c.sweeps) << c.spp << c.thrustOff;
        EXPECT_NEAR(1000 - Ycart[7], c.sweeps * 40.0 / 360 * 6052 * 1 / (1600 * G0), 0.2 * (1000 - Ycart[7]) + 1e-9);
    }
}

// A geostationary coast with the altitude adjustment on: the solver restarts the run from inside its
// rows, the restarts stay within their bound, and the outer run ends with the corrected orbit kept.
TEST_F(RunCase, GeoAdjustmentRestartsWithinItsBound) {
    DEL.AltApo = DEL.AltPer = 35786e3 - 100e3;  // 100 km low: the longitude drifts east
    DEL.Inclination = 0.01;
    DEL.FinalAngle = 720;
    DCO.Pousseeunitaire = 0;
    DPU.HalfArc = 10;
    DPU.CriterionName = "NBPULSES";
    panel.allSteps = true;  // a row at every step
    NoPlot3d = false;       // the fast mode writes one row per run
    GeoAdjustFlag = 1;
    RunComputation();
    EXPECT_EQ(RunDepth, 0);
    EXPECT_GE(GeoCorrectionsMade, 1);
    EXPECT_LE(GeoCorrectionsMade, GeoMaxCorrections);
    EXPECT_LT(std::fabs(GeoLastDrift), 0.01);  // the last window met the tolerance
    EXPECT_EQ(dialogs->Count("_RESET DONE in SolveAltitudeGEO"), GeoCorrectionsMade);
    // The first correction raised the orbit: the case keeps the corrected, higher orbit.
    EXPECT_GT(DEL.AltPer + DEL.AltApo, 2 * (35786e3 - 100e3));
}

// Arcs timed by a list of event times: coast to the first time, thrust to the second, coast to the
// third; an empty list coasts 0.101 s with its notice and ends.
TEST_F(RunCase, TimedArcsFollowTheEventList) {
    struct Case { std::string list; double endTime, thrustSeconds; int notices; };
    for (const Case& c : {Case{"600 1200 1800", 1800, 600, 0}, Case{"", 0.101, 0, 1}}) {
        NewCase();
        TimedArcs(1);
        DPU.MinutesOfTime = 1;
        DPU.TimeLog = c.list;
        RunComputation();
        EXPECT_NEAR(TTEMPS, c.endTime, 1e-6) << c.list;
        EXPECT_NEAR(1000 - Ycart[7], c.thrustSeconds / (1600 * G0), 1e-9) << c.list;
        EXPECT_EQ(dialogs->Count(NbspSpaces("unexpected finalisation")), c.notices);
    }
}

// An event list whose first time is the start of the run, or with two equal times, gives an
// approach of no length before a thrust arc: the arc still ends at its event time. A run that never
// ended would be caught by the count of its steps rather than by hanging the test.
TEST_F(RunCase, TimedArcAfterAnApproachOfNoLengthEnds) {
    struct Case { std::string list; double thrustSeconds; };
    for (const Case& c : {Case{"0 600 1200", 600}, Case{"600 600 1200", 0}}) {
        NewCase();
        TimedArcs(1);
        DPU.MinutesOfTime = 1;
        DPU.TimeLog = c.list;
        ASSERT_TRUE(RunEndsWithin(200000)) << c.list;
        EXPECT_NEAR(TTEMPS, 1200, 1e-6) << c.list;
        EXPECT_NEAR(1000 - Ycart[7], c.thrustSeconds / (1600 * G0), 1e-9) << c.list;
    }
}

// Thrust events close together: a coast of a picosecond between two arcs, a coast of a second
// between ten-minute arcs, a first event a tenth of a picosecond after the start. The run ends at
// the last event with every arc flown for its whole time, in a bounded number of steps (the largest
// step of an arc, a thousandth of the coast before it, never cuts an arc of a day or less into more
// than kMostTimedArcSteps steps), and the readjustment of a small step is logged once per phase at most.
TEST_F(RunCase, CloseThrustEventsEndWithEveryArcFlown) {
    struct Case { std::string events; double endTime, thrustSeconds; int arcs; };
    for (const Case& c : {Case{"0 10 10.000000000001 20", 20, 20, 2}, Case{"0 600 601 1201", 1201, 1200, 2},
                          Case{"1e-13 600", 600, 600, 1}}) {
        NewCase();
        TimedArcs(c.arcs);
        EventsFile(c.events);
        dialogs->texts.clear();
        // Each step asks twice whether it is a result row; the coasts take a few steps more.
        const bool ended = RunEndsWithin(static_cast<long>(2 * c.arcs * (kMostTimedArcSteps + 50)));
        EXPECT_TRUE(ended) << c.events;
        if (!ended) continue;
        EXPECT_NEAR(TTEMPS, c.endTime, 1e-6) << c.events;
        // Within the rounding of a 1000 kg mass over ten thousand steps, a sixth of the fuel of a
        // millisecond's thrust.
        EXPECT_NEAR(1000 - Ycart[7], c.thrustSeconds / (1600 * G0), 1e-8) << c.events;
        EXPECT_EQ(ArcSweepCount, c.arcs) << c.events;
        EXPECT_LE(dialogs->Count("_found DTRUNGE"), 2 * c.arcs) << c.events;
    }
}

// Ordinary thrust events of a low orbit, each arc flown with the largest step of a thousandth of the
// coast before it (after a first event at the start, a thousandth of the arc itself): the run takes
// as many steps as that step gives, and ends where an independent integration of the same physics
// ends, within the accuracy that step gives.
TEST_F(RunCase, TimedArcsFlyAThousandthOfTheirApproach) {
    // Steps: each arc its duration over its largest step (0.6 s and 0.6 s; 3 s and 0.6 s; an arc of
    // 11.6 days after a coast of a second, whose thousandth would take too many steps, in steps of
    // kCoarsestArcTimeStep, not of the arc cut into kMostTimedArcSteps: 100 s steps would end it
    // 2300 km off), the coasts a few more.
    struct Case { std::string events; std::vector<double> times; long steps; double endMetres; };
    for (const Case& c : {Case{"0 600 1200 1800", {0, 600, 1200, 1800}, 2014, 1},
                          Case{"0 3000 3600 6600", {0, 3000, 3600, 6600}, 6015, 12},
                          Case{"1 1000001", {1, 1000001}, 100000, 20e3}}) {
        NewCase();
        TimedArcs(2);
        EventsFile(c.events);
        ASSERT_TRUE(RunEndsWithin(std::max(200000L, 3 * c.steps))) << c.events;
        EXPECT_NEAR(TTEMPS, c.times.back(), 1e-6) << c.events;
        // Each step asks twice whether it is a result row.
        EXPECT_NEAR(countedSteps, 2 * c.steps, 10) << c.events;
        const ReferenceState ref = ReferenceTimedArcs(c.times);
        const double off = std::hypot(Ycart[1] - ref[0], Ycart[3] - ref[1], Ycart[5] - ref[2]);
        EXPECT_LT(off, c.endMetres) << c.events;
        EXPECT_NEAR(Ycart[7], ref[6], 1e-9) << c.events;
    }
}

TEST(ArcLargestTimeStep, AThousandthOfTheApproachBoundedByTheArcInEitherDirection) {
    struct Case { double approach, arc, expected; };
    for (const Case& c : {Case{1e5, 600, 100}, Case{0, 2e4, 20}, Case{5400, 600, 5.4}, Case{600, 3000, 0.6},
                          Case{1e-13, 600, 600 / kMostTimedArcSteps}, Case{1, 100, 100 / kMostTimedArcSteps},
                          Case{1e-12, 1e-12, kFinestArcTimeStep}, Case{0, 0, kFinestArcTimeStep},
                          Case{-1e5, -600, -100}, Case{-1, -600, -600 / kMostTimedArcSteps},
                          Case{1, 1e6, kCoarsestArcTimeStep}, Case{-1, -1e6, -kCoarsestArcTimeStep},
                          Case{0, 1e6, 1000}, Case{2e4, 1e6, 20}})
        EXPECT_DOUBLE_EQ(ArcLargestTimeStep(c.approach, c.arc), c.expected) << c.approach << " " << c.arc;
}

// A mass or an inclination changed in the manual form, as its Validation does, is what the next arc
// flies, not only what the row before it says: the arc starts from the new mass in the new plane,
// and a tangential arc raises the orbit as Gauss's equation gives for that mass
// (da/dt = 2 F sqrt(a^3/mu) / m on a circle).
TEST_F(RunCase, ManualFormChangeIsFlownByTheNextArc) {
    struct Case { double mass, inclinationDeg; };
    for (const Case& c : {Case{900, 28.5}, Case{1000, 30}}) {
        NewCase();
        Circular(800e3);
        DCO.Pousseeunitaire = 1;
        DPU.MANUEL = 1;
        DPU.HalfArc = 20;
        DPU.NbArcsTotal = 5;
        DPU.CriterionName = "divers";
        // The first showing validates the change and an arc 40 degrees ahead; the second ends the arcs.
        struct Form : ManualManoeuvreForm {
            Case change{};
            int shown = 0;
            void ShowModeless() override { ++shown; }
            bool Visible() override {
                if (shown == 1) {
                    Polar[5] = change.inclinationDeg * Pi / 180;
                    Polar[7] = change.mass;
                    DCO.MASSE_kg = Polar[7];
                    DPU.ArcCentreAngle = 360.0 * OrbitElements.OrbitNo + DegPos(Polar[3] + Polar[6]) + 60;
                    DPU.HalfArc = 20;
                } else {
                    EndOfArcsFlag = 1;
                    DPU.ArcCentreAngle += 360;
                }
                return false;
            }
            void Unload() override {}
        } form;
        form.change = c;
        InstallManualManoeuvreForm(&form);
        RunComputation();
        InstallManualManoeuvreForm(nullptr);
        ASSERT_EQ(form.shown, 2) << c.mass;

        const double a0 = Re + 800e3, period = 2 * Pi * std::sqrt(a0 * a0 * a0 / Mu);
        const double arcSeconds = 40.0 / 360 * period, F = 1;
        EXPECT_NEAR(Ycart[7], c.mass - F * arcSeconds / (1600 * G0), 1e-3) << c.mass;
        CalculOrbite(Polar, Mu, Re, OrbitElements);
        EXPECT_NEAR(OrbitElements.Incl * 180 / Pi, c.inclinationDeg, 1e-6) << c.mass;
        const double expectedRaise = 2 * F * arcSeconds * std::sqrt(a0 * a0 * a0 / Mu) / c.mass;
        EXPECT_NEAR(OrbitElements.Sma - a0, expectedRaise, 0.01 * expectedRaise) << c.mass;
    }
}

// A drawing call that fails once inside a coast (here the placement of the drawing window) is
// reported, and the coast goes on with the next statement: the orbit is flown, not only counted.
TEST_F(RunCase, FailedStatementInsideAPhaseResumesAtTheNextOne) {
    DEL.AltApo = DEL.AltPer = 800e3;
    DEL.Inclination = 10;
    DEL.FinalAngle = 360;
    DCO.Pousseeunitaire = 0;
    DPU.HalfArc = 10;
    DPU.CriterionName = "NBPULSES";
    NoPlot3d = false;
    draw->FailOnce("PositionWindowBri005");
    RunComputation();
    const double a = Re + 800e3, period = 2 * Pi * std::sqrt(a * a * a / Mu);
    EXPECT_NEAR(TTEMPS, period, 0.5);
    EXPECT_EQ(dialogs->Count(" PlotRungeLumavx fail..."), 1);
    EXPECT_EQ(dialogs->Count("GdeBclCal3 Large loop fail"), 0);
}

// The log names the type of the final orbit, not the one the case was entered with: a tangential
// thrust from a low orbit to escape ends on a hyperbola.
TEST_F(RunCase, FinalOrbitTypeIsTheFinalOrbits) {
    Circular(700e3);
    DCO.Pousseeunitaire = 2000;
    DPU.HalfArc = 180;
    DPU.NbArcsTotal = 20;
    DPU.CriterionName = "Vinfinity";
    DPU.VInfinityLimit = 1000;
    RunComputation();
    CalculOrbite(Polar, Mu, Re, OrbitElements);
    ASSERT_NE(OrbitElements.HYPERBOLE, 0);
    EXPECT_EQ(DEL.HYPERBOLE, 0);
    const auto type = std::find(dialogs->texts.begin(), dialogs->texts.end(), "Type d'orbite finale ");
    ASSERT_NE(type, dialogs->texts.end());
    ASSERT_NE(type + 1, dialogs->texts.end());
    EXPECT_EQ(*(type + 1), "DEL.HYPERBOLE");
    EXPECT_EQ(*(type + 2), " FIN DES CALCULS ET DES TRACES");
}

// A step of the loop that fails turn after turn (here the drawing library, which the planner and the
// phases call) is reported each time, and the run still ends: after a few failing turns the loop
// leaves through its closing steps instead of going round for ever. A run that never ends is caught
// by the count of failure reports rather than by hanging the test.
TEST_F(RunCase, StepsFailingEveryTurnEndTheRun) {
    struct Runaway {};
    struct Case { const char* failing; bool noLibrary; };
    for (const Case& c : {Case{"LineAttribut", false}, Case{"", true}}) {
        NewCase();
        Circular(800e3);
        DCO.Pousseeunitaire = 1;
        DPU.HalfArc = 20;
        DPU.NbArcsTotal = 3;
        DPU.CriterionName = "divers";
        NoPlot3d = false;
        dialogs->texts.clear();
        draw->FailOn(c.failing);
        if (c.noLibrary) DrawingEngine.reset();  // no drawing library registered: every drawing call fails
        int loopFailures = 0;
        SetAlertObserver([&](const std::string& t) {
            dialogs->texts.push_back(t);
            if (t == "GdeBclCal3 Large loop fail" && ++loopFailures > 100) throw Runaway{};
        });
        bool ended = true;
        try {
            RunComputation();
        } catch (const Runaway&) {
            ended = false;
        }
        SetAlertObserver([this](const std::string& t) { dialogs->texts.push_back(t); });
        ASSERT_TRUE(ended) << c.failing;
        EXPECT_GE(loopFailures, 1) << c.failing;
        EXPECT_EQ(EndOfArcsFlag, 1) << c.failing;
        EXPECT_EQ(dialogs->Count("_GdeBclCal3 Large loop stopped"), 1) << c.failing;
        EXPECT_EQ(RunDepth, 0);
        draw->FailOn("");
        DrawingEngine = draw;
    }
}

// ---- the next-arc planner ----

class Planner : public ::testing::Test {
protected:
    RecordingPanel panel;
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        DrawingEngine = std::make_shared<RecordingDraw>();
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DCO = ConfigRecord{};
        DCO.IntegrationRungeKuttaStep = 1;
        DPU.NbArcsTotal = 10;
        ArcsPerOrbit = 1;
        OrbitElements.Omega = 300 * Pi / 180;
        OrbitElements.W = 50 * Pi / 180;
    }
    void TearDown() override {
        InstallRunPanel(nullptr);
        ResetProgram();
    }
};

TEST_F(Planner, CentreSequence) {
    struct Case { double code, step, arcsPerOrbit, hyperbola; double centres[3]; };
    const Case cases[] = {
        {1, 1, 1, 0, {530, 890, 1250}},      // apoapsis, forward: 170 then one turn per arc
        {1, -1, 1, 0, {-190, -550, -910}},   // backward: 170, then back one turn per arc
        {0, 1, 2, 0, {530, 710, 890}},       // periapsis, two arcs per orbit: 350, then half turns
        {1, 1, 1, 1, {170, 530, 890}},       // hyperbolic start at time 0: the first centre stays
    };
    for (const Case& c : cases) {
        SetUp();
        DPU.ApsideNumber = c.code;
        DCO.IntegrationRungeKuttaStep = c.step;
        ArcsPerOrbit = c.arcsPerOrbit;
        DEL.HYPERBOLE = static_cast<std::int32_t>(c.hyperbola);
        double centre = 0, half = 20;
        for (double expected : c.centres) {
            PlanNextThrustArc(centre, half, 0);
            EXPECT_NEAR(centre, expected, 1e-9) << c.code << " " << c.step;
            TTEMPS += 100;  // later arcs are not at time 0
        }
        EXPECT_EQ(DPU.NbArcsTotal, 7);
        EXPECT_EQ(ThrustNow, 0);
        TearDown();
    }
}

TEST_F(Planner, LastArcSetsTheEndAndInitialiseOnlyTouchesNothingElse) {
    DPU.ApsideNumber = 1;
    DPU.NbArcsTotal = 1;
    double centre = 0, half = 20;
    PlanNextThrustArc(centre, half, 0);
    EXPECT_EQ(DPU.NbArcsTotal, 0);
    EXPECT_EQ(EndOfArcsFlag, 0);
    PlanNextThrustArc(centre, half, 0);
    EXPECT_EQ(centre, 530);
    EXPECT_EQ(EndOfArcsFlag, 1);
    EndOfArcsFlag = 0;
    ThrustNow = 3;
    PlanNextThrustArc(centre, half, 1);
    EXPECT_EQ(centre, 170);
    EXPECT_EQ(ThrustNow, 3);
    EXPECT_EQ(DPU.NbArcsTotal, 0);
    EXPECT_EQ(EndOfArcsFlag, 0);
}

TEST_F(Planner, MinutesOfTimeOnACircleGiveTheAngleSweptInThatTime) {
    const double r = 7000e3, T = 2 * Pi * std::sqrt(r * r * r / Mu);
    State8 y, p;
    y[1] = r;
    y[4] = std::sqrt(Mu / r);
    y[7] = 1;
    xPolarise(y, p);
    CalculOrbite(p, Mu, 0.0, OrbitElements);
    DPU.MinutesOfTime = 1;
    DPU.ApsideNumber = 0;
    HalfArcAtStart = 10;  // minutes
    double centre = 0, half = 0;
    PlanNextThrustArc(centre, half, 0);
    EXPECT_NEAR(half, 360 * 600 / T, 1e-3);
}

TEST_F(Planner, EccentricAnomalyHalfArcs) {
    // e = 0: the half-arc is H on the periapsis side.
    DPU.EccentricAnomalyFlag = 1;
    OrbitElements.Ecc = 0;
    HalfArcText = "35";
    double centre = 0, half = 0;
    PlanNextThrustArc(centre, half, 0);
    EXPECT_NEAR(half, 35, 1e-9);
    // A periapsis arc after one of 60 degrees: a small shrink is doubled, a large one is not, growth is kept.
    struct Case { double fresh, expected; };
    for (const Case& c : {Case{50, 40}, Case{10, 10}, Case{70, 70}}) {
        LastCentreAtPerigee = 1;
        LastHalfArc = 60;
        HalfArcText = std::to_string(c.fresh);
        centre = 350;  // node + argument of periapsis: the periapsis side
        DPU.NbArcsTotal = 0;
        PlanNextThrustArc(centre, half, 0);
        EXPECT_NEAR(half, c.expected, 1e-9) << c.fresh;
    }
}

TEST_F(Planner, ManualFormChangeWritesTheRowBeforeIt) {
    // Without a form the planner makes no change and writes nothing.
    InstallManualManoeuvreForm(nullptr);
    DPU.MANUEL = 1;
    DEL.FocusMu = Mu;
    DEL.FocusRadius = Re;
    RunResponder dialogs;
    State8 y;
    y[1] = 7000e3;
    y[4] = 7546;
    y[7] = 1000;
    y[8] = 50;
    TTEMPS = 50;
    xPolarise(y, Polar);
    SetHead8(Ycart, y);
    DCO.MASSE_kg = 1000;
    const double rows = ResultRowCount;
    double centre = 0, half = 0;
    RunMode = 0.5;
    PlanNextThrustArc(centre, half, 0);
    EXPECT_EQ(ResultRowCount, rows);
    // A form whose handler moves the vehicle: one row for the state before.
    struct Form : ManualManoeuvreForm {
        int shown = 0, polls = 0;
        void ShowModeless() override { ++shown; }
        bool Visible() override {
            if (++polls == 3) Polar[2] += 5;  // a radial push of 5 m/s
            return polls < 3;
        }
        void Unload() override {}
    } form;
    InstallManualManoeuvreForm(&form);
    PlanNextThrustArc(centre, half, 0);
    EXPECT_EQ(form.shown, 1);
    EXPECT_EQ(ResultRowCount, rows + 1);
}

// ---- the time-limit question ----

TEST(TimeLimitQuestion, AnswersDecide) {
    struct Case {
        std::vector<std::optional<std::string>> answers;
        bool goesOn;
        size_t asked;
        int failures;
    };
    const Case cases[] = {
        {{"0"}, true, 1, 0},
        {{"1", "0"}, true, 2, 0},
        {{"4"}, false, 1, 0},
        {{"7"}, false, 1, 0},
        {{std::nullopt, "abc", "0"}, true, 3, 2},  // cancelled or not a number: reported, asked again
    };
    for (const Case& c : cases) {
        ResetProgram();
        RecordingPanel panel;
        InstallRunPanel(&panel);
        RunResponder dialogs;
        for (const auto& a : c.answers) dialogs.answers.push_back(a);
        DPU.EndTimeLimit = 1000;
        EndOfArcsFlag = 0;
        EXPECT_EQ(AskContinueAtTimeLimit(), c.goesOn);
        EXPECT_EQ(dialogs.questions.size(), c.asked);
        EXPECT_EQ(dialogs.Count("GdeBclCal3 Large loop fail"), c.failures);
        EXPECT_EQ(DPU.EndTimeLimit, c.goesOn ? 1500 : 1000);
        EXPECT_EQ(EndOfArcsFlag, c.goesOn ? 0 : 1);
        EXPECT_EQ(dialogs.Count("_Time_limit_reached"), c.goesOn ? 0 : 1);
        InstallRunPanel(nullptr);
    }
    ResetProgram();
}

// ---- the GEO altitude solver on synthetic rows ----

class GeoSolver : public ::testing::Test {
protected:
    RecordingPanel panel;
    std::unique_ptr<RunResponder> dialogs;
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        dialogs = std::make_unique<RunResponder>();
        DrawingEngine = std::make_shared<RecordingDraw>();
        RunMode = 0.5;
        NoPlot3d = true;
        // The case the corrections restart: a short coast, whose rows do not reach the solver.
        DEL = OrbitRecord{};
        DEL.Planetefoyer = "EARTH";
        DEL.JulianDayT0 = 2451545.0;
        DEL.AltApo = DEL.AltPer = 35786e3;
        DEL.FinalAngle = 1;
        DPU = ManoeuvreRecord{};
        DPU.ArcMode = "angle";
        DPU.HalfArc = 10;
        DCO = ConfigRecord{};
        DCO.InitialMass = 1000;
        DCO.IntegrationRungeKuttaStep = 1;
        DCO.EpsilonRadius = 1;
        RunDepth = 1;  // rows come from inside a run
    }
    void TearDown() override {
        dialogs.reset();
        InstallRunPanel(nullptr);
        ResetProgram();
    }
    // A row of a near-GEO orbit drifting `drift` degrees of longitude per row.
    static ElementsRecord Row(int i, double drift, double sma) {
        ElementsRecord E;
        E.Ecc = 0.0001;
        E.Sma = sma + i;  // distinct so the window search finds its ends
        E.AltPer = sma - Re - 4;
        E.AltApo = sma - Re + 4;
        E.Lo = 10 + drift * i;
        E.Time = 3600.0 * i;
        E.W = 0.5;
        E.Omega = 0.25;
        E.Theta = 1.0;
        return E;
    }
};

TEST_F(GeoSolver, FirstWindowsAnalyseAndCorrectWithAFixedFirstStep) {
    // No drift: 19 rows stored, the 20th analysed, nothing corrected.
    for (int i = 1; i <= 20; ++i) {
        ElementsRecord E = Row(i, 0, 42164e3);
        SolveAltitudeGEO(E);
    }
    EXPECT_EQ(GeoStoreCount, 20);
    EXPECT_EQ(GeoWindowNumber, 1);
    EXPECT_EQ(GeoCorrectionsMade, 0);
    EXPECT_EQ(GeoNextAnalysis, 40);
    // A drifting window: the first correction raises the semi-major axis by 1000 m and restarts.
    for (int i = 21; i <= 40; ++i) {
        ElementsRecord E = Row(i, 0.01, 42164e3);
        SolveAltitudeGEO(E);
        if (GeoCorrectionsMade > 0) break;
    }
    EXPECT_EQ(GeoCorrectionsMade, 1);
    EXPECT_EQ(dialogs->Count("_RESET DONE in SolveAltitudeGEO"), 1);
    EXPECT_NEAR(DEL.AltPer, Row(40, 0, 42164e3).AltPer + (1 - 0.0001) * 1000, 1e-6);
    EXPECT_NEAR(DEL.AltApo, Row(40, 0, 42164e3).AltApo + (1 + 0.0001) * 1000, 1e-6);
    // The epoch moved by the longitude difference to slot 1 in sidereal time, plus the row's time.
    const double dLo = 0.01 * 40 + 10 - 10;
    EXPECT_NEAR((DEL.JulianDayT0 - 2451545.0) * 86400, 3600.0 * 40 + dLo / 360 * 86164, 1.0);
}

TEST_F(GeoSolver, FlatWindowStopsWithoutCorrectionAndNestingIsBounded) {
    // All rows with one semi-major axis: the window search finds one slot, the division fails, no run.
    for (int i = 1; i <= 20; ++i) {
        ElementsRecord E = Row(i, 0.5, 42164e3);
        E.Sma = 42164e3;
        if (i < 20)
            SolveAltitudeGEO(E);
        else
            EXPECT_THROW(SolveAltitudeGEO(E), std::exception);  // the row writer's handler takes it
    }
    EXPECT_EQ(GeoCorrectionsMade, 0);
    // Past the bound the solver reports the tolerance not met and starts no more runs.
    StartGeoSolverRun();
    GeoCorrectionsMade = GeoMaxCorrections;
    for (int i = 1; i <= 20; ++i) {
        ElementsRecord E = Row(i, 0.5, 42164e3);
        SolveAltitudeGEO(E);
    }
    EXPECT_EQ(GeoCorrectionsMade, GeoMaxCorrections);
    EXPECT_EQ(dialogs->Count("_SolveAltitudeGEO: tolerance not met"), 1);
    EXPECT_EQ(RunDepth, 1);
}

// ---- the Moon approach monitor ----

TEST(MoonMonitor, BandsGiveOneRowEachWayAndColours) {
    ResetProgram();
    RecordingPanel panel;
    InstallRunPanel(&panel);
    DrawingEngine = std::make_shared<RecordingDraw>();
    RunMode = 0.5;
    DEL.FocusMu = Mu;
    DEL.FocusRadius = Re;
    State8 y, p;
    y[1] = 7000e3;
    y[4] = 7500;
    y[7] = 1;
    double alt = 1234, t = 0, code = 0;
    // No influence radius yet: grey, no row.
    PerturbBodyDistance = 1e6;
    const double rows0 = ResultRowCount;
    MoonApproachMonitor(y, p, alt, t, code);
    EXPECT_EQ(panel.bandStatusColour, 100 + 256 * 100 + 65536 * 100);
    EXPECT_EQ(ResultRowCount, rows0);
    InfluenceRadius = 1000;
    struct Step { double distance; long colour; int rows; };
    const long red = 255, blue = 65536 * 255, purple = 100 + 65536 * 100, grey = 100 + 256 * 100 + 65536 * 100;
    const Step steps[] = {
        {4000, purple, 1}, {1500, blue, 1}, {1000, blue, 0},  // exactly R is outside the inner band
        {999, red, 1},     {1999, blue, 1}, {6000, grey, 2},   // leaving B2 and B5 in one call: one row
        {900, purple, 0},  {1500, purple, 0},  // re-entered after leaving: no row, purple within 5R
    };
    double expectedRows = rows0;
    for (const Step& s : steps) {
        PerturbBodyDistance = s.distance;
        MoonApproachMonitor(y, p, alt, t, code);
        expectedRows += s.rows > 0 ? 1 : 0;
        EXPECT_EQ(panel.bandStatusColour, s.colour) << s.distance;
        EXPECT_EQ(ResultRowCount, expectedRows) << s.distance;
    }
    EXPECT_NE(panel.bandAltitude.find("AltpMoon"), std::string::npos);
    InstallRunPanel(nullptr);
    ResetProgram();
}

}  // namespace
