// A whole run: 200 days of continuous low thrust along the velocity from a geostationary transfer
// orbit, sized so that the semi-major axis ends near the geostationary one (an electric orbit
// raising without the circularising steering), drawing off, through RunComputation with its
// result files in a temporary folder; timed beside a lean anchor that does the same physics (point
// mass Earth, thrust F along the velocity, mass flow F / (Isp g0)) with Boost.Odeint's adaptive
// Dormand-Prince stepper and a right-hand side of a few lines. Counters: seconds of each, their ratio,
// and the final semi-major axis and mass of each (the two must agree for the timing to mean anything).
#include <benchmark/benchmark.h>

#include <chrono>

#include <boost/numeric/odeint.hpp>

#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/runstate/RunState.h"
#include "bench/RunBenchCase.h"

namespace {

using namespace runbench;
constexpr double Thrust = 0.11, Isp = 1800, Mass0 = 2000, Days = 200;
constexpr double AltPer = 250e3, AltApo = 35786e3;

RecordingPanel g_panel;
Answers g_answers;

void SetUpCase(const RunFolder& folder) {
    StartCase(folder, g_panel, g_answers, "GTO raising", Thrust, Isp, Mass0);
    DEL.AltApo = AltApo;
    DEL.AltPer = AltPer;
    DEL.Inclination = 7;
    DEL.StartAngle = 0;  // at the perigee
    DPU.ArcMode = "angle";
    DPU.HalfArc = 180;  // continuous
    DPU.NbArcsTotal = 5000;
    DPU.CriterionName = "TIME_END";
    DPU.TimeEndDuration = Days * 86400;
    DCO.EpsilonRadius = 1;
}

AnchorState AnchorRun(long& steps) {
    namespace ode = boost::numeric::odeint;
    const double rp = Re + AltPer, ra = Re + AltApo, a = (rp + ra) / 2;
    const double vp = std::sqrt(Mu * (2 / rp - 1 / a)), i = 7 * M_PI / 180;
    AnchorState s{rp, 0, 0, 0, vp * std::cos(i), vp * std::sin(i), Mass0};
    steps = 0;
    auto stepper = ode::make_controlled(1e-3, 1e-10, ode::runge_kutta_dopri5<AnchorState>());
    ode::integrate_adaptive(stepper, AnchorRhs{Thrust, Isp}, s, 0.0, Days * 86400, 30.0,
                            [&](const AnchorState&, double) { ++steps; });
    return s;
}

void BM_GtoRaising200Days(benchmark::State& state) {
    const RunFolder folder("lumav_run_bench");
    TimeRunBesideAnchor(state, [&] { SetUpCase(folder); }, [](long& steps) { return AnchorRun(steps); });
}

}  // namespace

BENCHMARK(BM_GtoRaising200Days)->Unit(benchmark::kSecond)->Iterations(3);
