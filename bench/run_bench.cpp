// A whole run: 200 days of continuous low thrust along the velocity from a geostationary transfer
// orbit, sized so that the semi-major axis ends near the geostationary one (an electric orbit
// raising without the circularising steering), drawing off, through RunComputation with its
// result files in a temporary folder; timed beside a lean anchor that does the same physics (point
// mass Earth, thrust F along the velocity, mass flow F / (Isp g0)) with Boost.Odeint's adaptive
// Dormand-Prince stepper and a right-hand side of a few lines. Counters: seconds of each, their ratio,
// and the final semi-major axis and mass of each (the two must agree for the timing to mean anything).
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include <boost/numeric/odeint.hpp>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/RunDriver.h"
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
constexpr double Thrust = 0.11, Isp = 1800, Mass0 = 2000, Days = 200;
constexpr double AltPer = 250e3, AltApo = 35786e3;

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

void SetUpCase(const fs::path& dir) {
    rt::CloseAll();
    ResetProgram();
    InstallRunPanel(&g_panel);
    SetDialogResponder(&g_answers);
    g_panel.slowMode = false;
    g_panel.caseTitle = "GTO raising";
    auto draw = std::make_shared<RecordingDraw>();
    draw->keep = false;
    DrawingEngine = draw;
    fs::current_path(dir);
    InitProgram("init");
    NoPlot3d = true;
    DEL = OrbitRecord{};
    DPU = ManoeuvreRecord{};
    DCO = ConfigRecord{};
    DEL.Planetefoyer = "EARTH";
    DEL.JulianDayT0 = 2451545.0;
    DEL.AltApo = AltApo;
    DEL.AltPer = AltPer;
    DEL.Inclination = 7;
    DEL.StartAngle = 0;  // at the perigee
    DEL.VisuRadii[1] = 42e6;
    DPU.ArcMode = "angle";
    DPU.HalfArc = 180;  // continuous
    DPU.NbArcsTotal = 5000;
    DPU.OppositeShift = 1;
    DPU.CorrectionFactor = 1;
    DPU.CriterionName = "TIME_END";
    DPU.TimeEndDuration = Days * 86400;
    DCO.ThrustersPerSet = 1;
    DCO.Pousseeunitaire = Thrust;
    DCO.ThrustEfficiency = 1;
    DCO.ThrusterFrames[1] = DCO.ThrusterFrames[2] = ThrustFrame::Velocity;
    DCO.BetaSet1 = DCO.BetaSet2 = 90;
    DCO.InThrustFactor = 1;
    DCO.OutOfPlaneInertialText = "0";
    DCO.IntegrationRungeKuttaStep = 2;
    DCO.EpsilonRadius = 1;
    DCO.InitialMass = Mass0;
    DCO.Isp = Isp;
}

double Sma(double r, double v) { return 1 / (2 / r - v * v / Mu); }

// ---- the anchor ----
using AnchorState = std::array<double, 7>;  // x, y, z, vx, vy, vz, mass

struct AnchorRhs {
    void operator()(const AnchorState& s, AnchorState& d, double) const {
        const double r2 = s[0] * s[0] + s[1] * s[1] + s[2] * s[2];
        const double r3 = r2 * std::sqrt(r2);
        const double v = std::sqrt(s[3] * s[3] + s[4] * s[4] + s[5] * s[5]);
        const double k = Thrust / (s[6] * v);
        for (int i = 0; i < 3; ++i) {
            d[i] = s[3 + i];
            d[3 + i] = -Mu * s[i] / r3 + k * s[3 + i];
        }
        d[6] = -Thrust / (Isp * G0);
    }
};

AnchorState AnchorRun(long& steps) {
    namespace ode = boost::numeric::odeint;
    const double rp = Re + AltPer, ra = Re + AltApo, a = (rp + ra) / 2;
    const double vp = std::sqrt(Mu * (2 / rp - 1 / a)), i = 7 * M_PI / 180;
    AnchorState s{rp, 0, 0, 0, vp * std::cos(i), vp * std::sin(i), Mass0};
    steps = 0;
    auto stepper = ode::make_controlled(1e-3, 1e-10, ode::runge_kutta_dopri5<AnchorState>());
    ode::integrate_adaptive(stepper, AnchorRhs{}, s, 0.0, Days * 86400, 30.0,
                            [&](const AnchorState&, double) { ++steps; });
    return s;
}

void BM_GtoRaising200Days(benchmark::State& state) {
    const fs::path previous = fs::current_path();
    const fs::path dir = fs::temp_directory_path() / ("lumav_run_bench_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy_file(fs::path(LUMAV_SOURCE_DIR) / "tests/fixtures/Lumav.ini", dir / "Lumav.ini");
    double programBest = 1e300, anchorBest = 1e300, programSma = 0, programMass = 0, anchorSma = 0, anchorMass = 0,
           programTime = 0;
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
        auto t2 = std::chrono::steady_clock::now();
        const AnchorState s = AnchorRun(anchorSteps);
        auto t3 = std::chrono::steady_clock::now();
        anchorBest = std::min(anchorBest, std::chrono::duration<double>(t3 - t2).count());
        anchorSma = Sma(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]),
                        std::sqrt(s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
        anchorMass = s[6];
    }
    state.counters["program_s"] = programBest;
    state.counters["anchor_s"] = anchorBest;
    state.counters["ratio"] = programBest / anchorBest;
    state.counters["program_end_days"] = programTime / 86400;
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

BENCHMARK(BM_GtoRaising200Days)->Unit(benchmark::kSecond)->Iterations(3);
