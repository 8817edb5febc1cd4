// The eccentricity watch of the element end criteria, called once per thrusting step: the whole call
// (ring, fit of the last 100 samples, mean text, minimum test) late in a long run, with the
// eccentricity falling (no minimum, as before one is passed) and rising (the minimum reported at
// every step, as after one), and the fit of one window alone, to show what the fit takes of a call.
#include <benchmark/benchmark.h>

#include <cmath>

#include "LumavOrbital/core/RootFinders.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/EccentricityMonitor.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/FixedArray.h"

namespace {

constexpr double Start = 3e6, Spacing = 32;  // s: a low orbit's 2-degree steps, well into a run

// Falling or rising steadily, and bounded however long the measurement runs.
double Eccentricity(double t, bool rising) {
    const double falling = 0.02 / (1 + 1e-6 * (t - Start));
    return rising ? 0.04 - falling : falling;
}

void BM_EccentricityWatchCall(benchmark::State& state) {
    const bool rising = state.range(0) == 1;
    ResetProgram();
    RecordingPanel panel;
    InstallRunPanel(&panel);
    RunMode = RunModes::ReadOnlyData;  // no trace file
    NoPlot3d = true;
    ThrustNow = 0.5;
    double t = Start, flag = 0, flags = 0;
    for (int k = 0; k < 600; ++k, t += Spacing) {  // past the first fit and one turn of the ring
        double e = Eccentricity(t, rising);
        EccMeanMonitor(flag, e, t);
    }
    for (auto _ : state) {
        double e = Eccentricity(t, rising);
        flag = 0;
        EccMeanMonitor(flag, e, t);
        flags += flag;
        t += Spacing;
    }
    state.counters["minimum_reported_share"] = flags / static_cast<double>(state.iterations());
    InstallRunPanel(nullptr);
}
// Argument: 0 falling, 1 rising.
BENCHMARK(BM_EccentricityWatchCall)->Arg(0)->Arg(1);

// One window's fit, times about the window's mean as the watch passes them.
void BM_EccentricityWindowFit(benchmark::State& state) {
    rt::FixedArray<double, 1, EccFitWindow> t, y;
    for (long k = 1; k <= EccFitWindow; ++k) {
        t[k] = Spacing * (static_cast<double>(k) - 50.5);
        y[k] = Eccentricity(Start + t[k], false);
    }
    double a = 0, b = 0, c = 0, rms = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t);
        FitParabola(t, y, EccFitWindow, a, b, c, rms);
        benchmark::DoNotOptimize(rms);
    }
}
BENCHMARK(BM_EccentricityWindowFit);

}  // namespace
