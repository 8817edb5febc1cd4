#pragma once
// What the benchmarks of whole runs share: the run's dialogs answered, a program started afresh in
// a folder of its own with the settings file of the test fixtures, the common case (Earth, a thrust
// along the velocity, drawing off), and the lean anchor's right-hand side (point mass Earth, thrust
// F along the velocity, mass flow F / (Isp g0)) for Boost.Odeint.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "LumavOrbital/core/DrawWrappers.h"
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

namespace runbench {

namespace fs = std::filesystem;
inline constexpr double Mu = 3.986005e14, Re = 6378137.0, G0 = StandardGravity;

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

// A temporary folder with the fixtures' settings file, the working folder while it lives; its end
// closes the run's files, takes the panel and the answers back and removes the folder.
class RunFolder {
public:
    explicit RunFolder(const std::string& name)
        : previous_(fs::current_path()), dir_(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::copy_file(fs::path(LUMAV_SOURCE_DIR) / "tests/fixtures/Lumav.ini", dir_ / "Lumav.ini");
    }
    ~RunFolder() {
        rt::CloseAll();
        SetDialogResponder(nullptr);
        InstallRunPanel(nullptr);
        fs::current_path(previous_);
        fs::remove_all(dir_);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const fs::path& Dir() const { return dir_; }

private:
    fs::path previous_, dir_;
};

// The program started afresh in the folder, drawing off, the records cleared, then the common case:
// the Earth as focus, one thruster of `thrust` newtons along the velocity, `isp` seconds, `mass` kg.
inline void StartCase(const RunFolder& folder, RecordingPanel& panel, Answers& answers, const char* title, double thrust,
                      double isp, double mass) {
    rt::CloseAll();
    ResetProgram();
    InstallRunPanel(&panel);
    SetDialogResponder(&answers);
    panel.slowMode = false;
    panel.caseTitle = title;
    auto draw = std::make_shared<RecordingDraw>();
    draw->keep = false;
    DrawingEngine = draw;
    fs::current_path(folder.Dir());
    InitProgram("init");
    NoPlot3d = true;
    DEL = OrbitRecord{};
    DPU = ManoeuvreRecord{};
    DCO = ConfigRecord{};
    DEL.Planetefoyer = "EARTH";
    DEL.JulianDayT0 = 2451545.0;
    DEL.VisuRadii[1] = 42e6;
    DPU.OppositeShift = 1;
    DPU.CorrectionFactor = 1;
    DCO.ThrustersPerSet = 1;
    DCO.Pousseeunitaire = thrust;
    DCO.ThrustEfficiency = 1;
    DCO.ThrusterFrames[1] = DCO.ThrusterFrames[2] = ThrustFrame::Velocity;
    DCO.BetaSet1 = DCO.BetaSet2 = 90;
    DCO.InThrustFactor = 1;
    DCO.OutOfPlaneInertialText = "0";
    DCO.IntegrationRungeKuttaStep = 2;
    DCO.InitialMass = mass;
    DCO.Isp = isp;
}

inline double Sma(double r, double v) { return 1 / (2 / r - v * v / Mu); }

// The semi-major axis of the vehicle's state at the end of the run.
inline double SmaOfYcart() {
    const double r = std::sqrt(Ycart[1] * Ycart[1] + Ycart[3] * Ycart[3] + Ycart[5] * Ycart[5]);
    const double v = std::sqrt(Ycart[2] * Ycart[2] + Ycart[4] * Ycart[4] + Ycart[6] * Ycart[6]);
    return Sma(r, v);
}

// ---- the anchor ----
using AnchorState = std::array<double, 7>;  // x, y, z, vx, vy, vz, mass

// Point mass Earth and a thrust along the velocity (0 on a coast).
struct AnchorRhs {
    double thrust = 0, isp = 0;
    void operator()(const AnchorState& s, AnchorState& d, double) const {
        const double r2 = s[0] * s[0] + s[1] * s[1] + s[2] * s[2];
        const double r3 = r2 * std::sqrt(r2);
        const double v = std::sqrt(s[3] * s[3] + s[4] * s[4] + s[5] * s[5]);
        const double k = thrust / (s[6] * v);
        for (int i = 0; i < 3; ++i) {
            d[i] = s[3 + i];
            d[3 + i] = -Mu * s[i] / r3 + k * s[3 + i];
        }
        d[6] = -thrust / (isp * G0);
    }
};

inline double AnchorSma(const AnchorState& s) {
    return Sma(std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]), std::sqrt(s[3] * s[3] + s[4] * s[4] + s[5] * s[5]));
}

// The program's run (set up afresh each time) and the anchor's, each timed at its best over the
// iterations, with the end states both reach as counters to compare.
template <class SetUp, class Anchor>
void TimeRunBesideAnchor(benchmark::State& state, SetUp setUp, Anchor anchorRun) {
    double programBest = 1e300, anchorBest = 1e300, programSma = 0, programMass = 0, anchorSma = 0, anchorMass = 0,
           programTime = 0;
    long anchorSteps = 0;
    for (auto _ : state) {
        setUp();
        auto t0 = std::chrono::steady_clock::now();
        RunComputation();
        auto t1 = std::chrono::steady_clock::now();
        programBest = std::min(programBest, std::chrono::duration<double>(t1 - t0).count());
        programSma = SmaOfYcart();
        programMass = Ycart[7];
        programTime = TTEMPS;
        auto t2 = std::chrono::steady_clock::now();
        const AnchorState s = anchorRun(anchorSteps);
        auto t3 = std::chrono::steady_clock::now();
        anchorBest = std::min(anchorBest, std::chrono::duration<double>(t3 - t2).count());
        anchorSma = AnchorSma(s);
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
}

}  // namespace runbench
