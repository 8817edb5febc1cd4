// A whole run timed by an events file of 5 000 thrust arcs: from a circular orbit at 800 km, arcs
// of 300 s along the velocity with 30 s coasts between them, drawing off, through RunComputation
// with its files in a temporary folder; timed beside a lean anchor that flies the same schedule with
// the same physics (point mass Earth, thrust F along the velocity during the arcs, mass flow
// F / (Isp g0)) with Boost.Odeint's adaptive Dormand-Prince stepper, one integration per event.
// Counters: seconds of each, their ratio, the arcs the program flew, and the final time, semi-major
// axis and mass of each (they must agree for the timing to mean anything).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

#include <boost/numeric/odeint.hpp>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/engine/RunLoop.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Runtime.h"
#include "tests/support/RecordingDraw.h"

namespace {

namespace fs = std::filesystem;
constexpr double Mu = 3.986005e14, Re = 6378137.0, G0 = StandardGravity;
constexpr double Thrust = 1, Isp = 1600, Mass0 = 1000, Altitude = 800e3, Inclination = 28.5;
constexpr int Arcs = 5000;
constexpr double ArcSeconds = 300, CoastSeconds = 30;

// Every dialog of the run answered: the criterion dialog finishes, the rest is ignored.
class Answers final : public DialogResponder {
public:
    int AnswerMsgBox(const std::string&, int, const std::string& title) override {
        return title == "Criteria" ? vbAbort : vbIgnore;
    }
    std::optional<std::string> AnswerInputBox(const std::string&, const std::string&, const std::string&) override {
        return std::string("4");
    }
};

RecordingPanel g_panel;
Answers g_answers;

// The event times: a coast to each arc's start, then the arc to its end.
std::vector<double> EventTimes() {
    std::vector<double> t;
    double now = 0;
    for (int i = 0; i < Arcs; ++i) {
        now += CoastSeconds;
        t.push_back(now);
        now += ArcSeconds;
        t.push_back(now);
    }
    return t;
}

void WriteEventsFile(const fs::path& path) {
    std::ofstream out(path);
    out.precision(17);
    for (double t : EventTimes()) out << t << "\r\n";
}

void SetUpCase(const fs::path& dir) {
    rt::CloseAll();
    ResetProgram();
    InstallRunPanel(&g_panel);
    SetDialogResponder(&g_answers);
    g_panel.slowMode = false;
    g_panel.caseTitle = "Events file";
    auto draw = std::make_shared<RecordingDraw>();
    draw->keep = false;
    DrawingEngine = draw;
    fs::current_path(dir);
    InitProgram("init");
    NoPlot3d = true;
    DataDirectory = dir.string();
    DEL = OrbitRecord{};
    DPU = ManoeuvreRecord{};
    DCO = ConfigRecord{};
    DEL.Planetefoyer = "EARTH";
    DEL.JulianDayT0 = 2451545.0;
    DEL.AltApo = DEL.AltPer = Altitude;
    DEL.Inclination = Inclination;
    DEL.VisuRadii[1] = 42e6;
    DPU.ArcMode = "temps";
    DPU.ArcTimingMode = 1;
    DPU.EventsFileName = "events.txt";
    DPU.HalfArc = 5;  // minutes, as the thrust-arc form stores them
    DPU.NbArcsTotal = Arcs;
    DPU.OppositeShift = 1;
    DPU.CorrectionFactor = 1;
    DPU.CriterionName = "divers";
    DCO.ThrustersPerSet = 1;
    DCO.Pousseeunitaire = Thrust;
    DCO.ThrustEfficiency = 1;
    DCO.ThrusterFrames[1] = DCO.ThrusterFrames[2] = ThrustFrame::Velocity;
    DCO.BetaSet1 = DCO.BetaSet2 = 90;
    DCO.InThrustFactor = 1;
    DCO.OutOfPlaneInertialText = "0";
    DCO.IntegrationRungeKuttaStep = 2;
    DCO.EpsilonRadius = 0.01;
    DCO.InitialMass = Mass0;
    DCO.Isp = Isp;
}

double Sma(double r, double v) { return 1 / (2 / r - v * v / Mu); }

// ---- the anchor ----
using AnchorState = std::array<double, 7>;  // x, y, z, vx, vy, vz, mass

struct AnchorRhs {
    double thrust = 0;
    void operator()(const AnchorState& s, AnchorState& d, double) const {
        const double r2 = s[0] * s[0] + s[1] * s[1] + s[2] * s[2];
        const double r3 = r2 * std::sqrt(r2);
        const double v = std::sqrt(s[3] * s[3] + s[4] * s[4] + s[5] * s[5]);
        const double k = thrust / (s[6] * v);
        for (int i = 0; i < 3; ++i) {
            d[i] = s[3 + i];
            d[3 + i] = -Mu * s[i] / r3 + k * s[3 + i];
        }
        d[6] = -thrust / (Isp * G0);
    }
};

AnchorState AnchorRun(const std::vector<double>& events, long& steps) {
    namespace ode = boost::numeric::odeint;
    const double r = Re + Altitude, v = std::sqrt(Mu / r), i = Inclination * M_PI / 180;
    AnchorState s{r, 0, 0, 0, v * std::cos(i), v * std::sin(i), Mass0};
    steps = 0;
    auto stepper = ode::make_controlled(1e-3, 1e-10, ode::runge_kutta_dopri5<AnchorState>());
    double t = 0;
    bool thrusting = false;
    for (double next : events) {
        AnchorRhs rhs{thrusting ? Thrust : 0};
        steps += static_cast<long>(ode::integrate_adaptive(stepper, rhs, s, t, next, std::min(10.0, next - t)));
        t = next;
        thrusting = !thrusting;
    }
    return s;
}

void BM_FiveThousandTimedArcs(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("lumav_events_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(LUMAV_SOURCE_DIR) / "tests/fixtures/Lumav.ini", dir / "Lumav.ini");
    WriteEventsFile(dir / "events.txt");
    const std::vector<double> events = EventTimes();
    double programBest = 1e300, anchorBest = 1e300, programSma = 0, programMass = 0, anchorSma = 0, anchorMass = 0,
           programTime = 0, arcsFlown = 0;
    long anchorSteps = 0;
    for (auto _ : state) {
        SetUpCase(dir);
        auto t0 = std::chrono::steady_clock::now();
        RunComputation();
        auto t1 = std::chrono::steady_clock::now();
        programBest = std::min(programBest, std::chrono::duration<double>(t1 - t0).count());
        const double r = std::sqrt(Ycart[1] * Ycart[1] + Ycart[3] * Ycart[3] + Ycart[5] * Ycart[5]);
        const double v = std::sqrt(Ycart[2] * Ycart[2] + Ycart[4] * Ycart[4] + Ycart[6] * Ycart[6]);
        programSma = Sma(r, v);
        programMass = Ycart[7];
        programTime = TTEMPS;
        arcsFlown = ArcSweepCount;
        auto t2 = std::chrono::steady_clock::now();
        const AnchorState s = AnchorRun(events, anchorSteps);
        auto t3 = std::chrono::steady_clock::now();
        anchorBest = std::min(anchorBest, std::chrono::duration<double>(t3 - t2).count());
        anchorSma = Sma(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]),
                        std::sqrt(s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
        anchorMass = s[6];
    }
    state.counters["program_s"] = programBest;
    state.counters["anchor_s"] = anchorBest;
    state.counters["ratio"] = programBest / anchorBest;
    state.counters["arcs_flown"] = arcsFlown;
    state.counters["program_end_days"] = programTime / 86400;
    state.counters["anchor_end_days"] = events.back() / 86400;
    state.counters["program_sma_km"] = programSma / 1000;
    state.counters["anchor_sma_km"] = anchorSma / 1000;
    state.counters["program_mass_kg"] = programMass;
    state.counters["anchor_mass_kg"] = anchorMass;
    state.counters["anchor_steps"] = static_cast<double>(anchorSteps);
    rt::CloseAll();
    SetDialogResponder(nullptr);
    InstallRunPanel(nullptr);
    fs::current_path(previous);
    fs::remove_all(dir);
}

}  // namespace

BENCHMARK(BM_FiveThousandTimedArcs)->Unit(benchmark::kSecond)->Iterations(3);
