// A whole run timed by an events file of 5 000 thrust arcs: from a circular orbit at 800 km, arcs
// of 300 s along the velocity with 30 s coasts between them, drawing off, through RunComputation
// with its files in a temporary folder; timed beside a lean anchor that flies the same schedule with
// the same physics (point mass Earth, thrust F along the velocity during the arcs, mass flow
// F / (Isp g0)) with Boost.Odeint's adaptive Dormand-Prince stepper, one integration per event.
// Counters: seconds of each, their ratio, the arcs the program flew, and the final time, semi-major
// axis and mass of each (they must agree for the timing to mean anything).
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <vector>

#include <boost/numeric/odeint.hpp>

#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/engine/RunLoop.h"
#include "LumavOrbital/runstate/RunState.h"
#include "bench/RunBenchCase.h"

namespace {

using namespace runbench;
constexpr double Thrust = 1, Isp = 1600, Mass0 = 1000, Altitude = 800e3, Inclination = 28.5;
constexpr int Arcs = 5000;
constexpr double ArcSeconds = 300, CoastSeconds = 30;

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

void SetUpCase(const RunFolder& folder) {
    StartCase(folder, g_panel, g_answers, "Events file", Thrust, Isp, Mass0);
    DataDirectory = folder.Dir().string();
    DEL.AltApo = DEL.AltPer = Altitude;
    DEL.Inclination = Inclination;
    DPU.ArcMode = "temps";
    DPU.ArcTimingMode = 1;
    DPU.EventsFileName = "events.txt";
    DPU.HalfArc = 5;  // minutes, as the thrust-arc form stores them
    DPU.NbArcsTotal = Arcs;
    DPU.CriterionName = "divers";
    DCO.EpsilonRadius = 0.01;
}

AnchorState AnchorRun(const std::vector<double>& events, long& steps) {
    namespace ode = boost::numeric::odeint;
    const double r = Re + Altitude, v = std::sqrt(Mu / r), i = Inclination * M_PI / 180;
    AnchorState s{r, 0, 0, 0, v * std::cos(i), v * std::sin(i), Mass0};
    steps = 0;
    auto stepper = ode::make_controlled(1e-3, 1e-10, ode::runge_kutta_dopri5<AnchorState>());
    double t = 0;
    bool thrusting = false;
    for (double next : events) {
        const AnchorRhs rhs{thrusting ? Thrust : 0, Isp};
        steps += static_cast<long>(ode::integrate_adaptive(stepper, rhs, s, t, next, std::min(10.0, next - t)));
        t = next;
        thrusting = !thrusting;
    }
    return s;
}

void BM_FiveThousandTimedArcs(benchmark::State& state) {
    const RunFolder folder("lumav_events_bench");
    WriteEventsFile(folder.Dir() / "events.txt");
    const std::vector<double> events = EventTimes();
    TimeRunBesideAnchor(state, [&] { SetUpCase(folder); }, [&](long& steps) { return AnchorRun(events, steps); });
    // The anchor flies to the last event; the program's arcs are counted by its last run.
    state.counters["arcs_flown"] = ArcSweepCount;
    state.counters["anchor_end_days"] = events.back() / 86400;
}

}  // namespace

BENCHMARK(BM_FiveThousandTimedArcs)->Unit(benchmark::kSecond)->Iterations(3);
