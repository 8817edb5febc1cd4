// A low Earth orbit with J2 over 100 revolutions at the default accuracy (0.5 m per step), through
// RungeOrder and the program's equations of motion. Two Odeint runs beside it: its controlled
// Cash-Karp 5(4) stepper over the program's own equations of motion (a comparison of the step
// drivers alone), and the anchor, the same stepper with a lean J2 right-hand side at the tolerance
// giving RungeOrder's step count, timed side by side with RungeOrder (ratio of the times per
// evaluation). Counters: steps, derivative evaluations, time per evaluation, heap allocations per
// step (RungeOrder), and the final position error against the analytic two-body solution of the
// same run without J2.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include <boost/numeric/odeint.hpp>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/RunState.h"
#include "bench/LeanJ2Field.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr double Mu = 3.986005e14;
constexpr double Tolerance = 0.5;  // m, the configuration form's default distance accuracy
const double A = 6378137.0 + 500e3, Ecc = 0.001, Incl = 51.6 * Pi / 180;
const double Period = 2 * Pi * std::sqrt(A * A * A / Mu);
const double Duration = 100 * Period;

void SetUpCase(bool j2) {
    ResetRunState();
    ResetEquationsOfMotion();
    ResetSelectedBodies();
    ResetRungeOrder();
    DEL = OrbitRecord{};
    DPU = ManoeuvreRecord{};
    DEL.Planetefoyer = "EARTH";
    DEL.FocusMu = Mu;
    DPU.PerturbSwitch = j2 ? "avecperturb" : "";
    DPU.J2Flag = j2 ? 1 : 0;
    StateSize = 8;
    RungeKuttaOrder = 5;
}

State8 StartState() {
    const double rp = A * (1 - Ecc), vp = std::sqrt(Mu * (1 + Ecc) / rp);
    State8 s;
    s[1] = rp;
    s[4] = vp * std::cos(Incl);
    s[6] = vp * std::sin(Incl);
    s[7] = 1000;
    return s;
}

// Distance from the analytic two-body position at time t.
double KeplerError(double x, double y, double z, double t) {
    const double n = std::sqrt(Mu / (A * A * A));
    const double M = n * t;
    double E = M;
    for (int k = 0; k < 50; ++k) E -= (E - Ecc * std::sin(E) - M) / (1 - Ecc * std::cos(E));
    const double px = A * (std::cos(E) - Ecc), py = A * std::sqrt(1 - Ecc * Ecc) * std::sin(E);
    return std::sqrt(std::pow(x - px, 2) + std::pow(y - py * std::cos(Incl), 2) + std::pow(z - py * std::sin(Incl), 2));
}

struct RunResult {
    long steps = 0;
    long evaluations = 0;
    double error = 0;
};

// The propagation phase's loop over RungeOrder; the last step is cut to end at Duration.
State8 RungeOrderRun(long& steps) {
    State8 y = StartState(), out;
    double h = 60;
    steps = 0;
    while (y[8] < Duration) {
        if (y[8] + h > Duration) h = Duration - y[8];
        RungeOrder(RungeKuttaOrder, h, y, Vec3{}, 0.0, 3000.0, out, Tolerance);
        y = out;
        ++steps;
    }
    return y;
}

// The same loop through the driver's body with a counting derivative (identical arithmetic, so
// the same steps), to count the evaluations of one run.
long RungeOrderEvaluations() {
    State8 y = StartState(), out;
    double h = 60;
    long evaluations = 0;
    auto deriv = [&](long, const StateN& ys, StateN& dy) {
        ++evaluations;
        fRunge(ys, Vec3{}, 0.0, 3000.0, dy, 1.0);
    };
    while (y[8] < Duration) {
        if (y[8] + h > Duration) h = Duration - y[8];
        RungeOrderSteps(RungeOrderStore, 8, RungeKuttaOrder, h, y, out, Tolerance, deriv);
        y = out;
    }
    return evaluations;
}

using OdeState = std::array<double, 8>;

struct OdeSystem {
    long* evaluations;
    void operator()(const OdeState& x, OdeState& dxdt, double t) const {
        ++*evaluations;
        State8 y, dy;
        for (long j = 1; j <= 8; ++j) y[j] = x[j - 1];
        y[8] = t;
        fRunge(y, Vec3{}, 0.0, 3000.0, dy, 1.0);
        for (long j = 1; j <= 8; ++j) dxdt[j - 1] = dy[j];
    }
};

struct StepCounter {
    long* steps;
    void operator()(const OdeState&, double) const { ++*steps; }
};

OdeState OdeintRun(double tolerance, long& steps, long& evaluations) {
    namespace ode = boost::numeric::odeint;
    const State8 s = StartState();
    OdeState x;
    for (long j = 1; j <= 8; ++j) x[j - 1] = s[j];
    steps = -1;  // the observer also sees the start
    evaluations = 0;
    auto stepper = ode::make_controlled(tolerance, 0.0, ode::runge_kutta_cash_karp54<OdeState>());
    ode::integrate_adaptive(stepper, OdeSystem{&evaluations}, x, 0.0, Duration, 60.0, StepCounter{&steps});
    return x;
}

void BM_RungeOrder(benchmark::State& state) {
    const bool j2 = state.range(0) != 0;
    SetUpCase(j2);
    const long evaluations = RungeOrderEvaluations();
    long steps = 0;
    long allocations = 0;
    State8 y;
    for (auto _ : state) {
        SetUpCase(j2);
        const long before = g_allocations.load();
        y = RungeOrderRun(steps);
        allocations = g_allocations.load() - before;
        benchmark::DoNotOptimize(y);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["s_per_eval"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    state.counters["allocs_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
    if (!j2) state.counters["kepler_error_m"] = KeplerError(y[1], y[3], y[5], y[8]);
}

// Second argument k: Odeint's absolute tolerance is 0.5 x 10^(-k/10) on every component (m and
// m/s). Its error measure treats velocities like positions, where RungeOrder's turns a velocity
// error into a distance over 64 steps; k = 15 gives about RungeOrder's final error.
void BM_OdeintCashKarp(benchmark::State& state) {
    const bool j2 = state.range(0) != 0;
    const double tolerance = Tolerance * std::pow(10.0, -static_cast<double>(state.range(1)) / 10);
    long steps = 0, evaluations = 0;
    OdeState x{};
    for (auto _ : state) {
        SetUpCase(j2);
        x = OdeintRun(tolerance, steps, evaluations);
        benchmark::DoNotOptimize(x);
    }
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["evaluations"] = static_cast<double>(evaluations);
    state.counters["s_per_eval"] =
        benchmark::Counter(static_cast<double>(evaluations), benchmark::Counter::kIsIterationInvariantRate |
                                                                 benchmark::Counter::kInvert);
    if (!j2) state.counters["kepler_error_m"] = KeplerError(x[0], x[2], x[4], Duration);
}

// The anchor: the same orbit and J2 field through Odeint's controlled Cash-Karp 5(4) with a lean
// right-hand side (position and velocity only, J2 in closed cartesian form), at the tolerance that
// gives the step count of RungeOrder's run.
using LeanState = std::array<double, 6>;

struct LeanJ2 {
    long* evaluations;
    void operator()(const LeanState& x, LeanState& dxdt, double) const {
        ++*evaluations;
        const LeanJ2Factors c = LeanJ2Field(Mu, x[0], x[1], x[2]);
        dxdt[0] = x[3];
        dxdt[1] = x[4];
        dxdt[2] = x[5];
        dxdt[3] = c.xy * x[0];
        dxdt[4] = c.xy * x[1];
        dxdt[5] = c.z * x[2];
    }
};

LeanState LeanRun(double tolerance, long& steps, long& evaluations) {
    namespace ode = boost::numeric::odeint;
    const State8 s = StartState();
    LeanState x{s[1], s[3], s[5], s[2], s[4], s[6]};
    evaluations = 0;
    auto stepper = ode::make_controlled(tolerance, 0.0, ode::runge_kutta_cash_karp54<LeanState>());
    steps = static_cast<long>(ode::integrate_adaptive(stepper, LeanJ2{&evaluations}, x, 0.0, Duration, 60.0));
    return x;
}

// Odeint's absolute tolerance whose run takes the nearest number of steps to `steps`.
double LeanToleranceFor(long steps) {
    double best = Tolerance, bestGap = 1e300;
    for (int k = 0; k <= 60; ++k) {
        const double tolerance = Tolerance * std::pow(10.0, -k / 20.0);
        long n = 0, e = 0;
        LeanRun(tolerance, n, e);
        const double gap = std::fabs(static_cast<double>(n - steps));
        if (gap < bestGap) {
            bestGap = gap;
            best = tolerance;
        }
    }
    return best;
}

// RungeOrder with J2 and the lean Odeint anchor, timed side by side in every iteration: time per
// derivative evaluation of each and their ratio. The machine is shared, and other work only ever
// adds time, so the ratio is taken between the fastest runs of each; the means are shown beside.
void BM_RungeOrderVsLeanOdeintJ2(benchmark::State& state) {
    SetUpCase(true);
    const long evaluations = RungeOrderEvaluations();
    long steps = 0;
    SetUpCase(true);
    RungeOrderRun(steps);
    const double tolerance = LeanToleranceFor(steps);
    long leanSteps = 0, leanEvaluations = 0;
    double programSeconds = 0, leanSeconds = 0, programBest = 1e300, leanBest = 1e300;
    for (auto _ : state) {
        SetUpCase(true);
        auto t0 = std::chrono::steady_clock::now();
        State8 y = RungeOrderRun(steps);
        auto t1 = std::chrono::steady_clock::now();
        LeanState x = LeanRun(tolerance, leanSteps, leanEvaluations);
        auto t2 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(y);
        benchmark::DoNotOptimize(x);
        const double program = std::chrono::duration<double>(t1 - t0).count();
        const double lean = std::chrono::duration<double>(t2 - t1).count();
        programSeconds += program;
        leanSeconds += lean;
        programBest = std::min(programBest, program);
        leanBest = std::min(leanBest, lean);
    }
    const double n = static_cast<double>(state.iterations());
    const double perProgramEval = 1e9 / static_cast<double>(evaluations);
    const double perLeanEval = 1e9 / static_cast<double>(leanEvaluations);
    state.counters["steps"] = static_cast<double>(steps);
    state.counters["lean_steps"] = static_cast<double>(leanSteps);
    state.counters["lean_tolerance"] = tolerance;
    state.counters["program_ns_per_eval"] = programBest * perProgramEval;
    state.counters["lean_ns_per_eval"] = leanBest * perLeanEval;
    state.counters["program_mean_ns_per_eval"] = programSeconds / n * perProgramEval;
    state.counters["lean_mean_ns_per_eval"] = leanSeconds / n * perLeanEval;
    state.counters["ratio"] = (programBest * perProgramEval) / (leanBest * perLeanEval);
}

}  // namespace

// Counts every heap allocation of the program.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

BENCHMARK(BM_RungeOrder)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OdeintCashKarp)->ArgsProduct({{1, 0}, {0, 10, 15, 20}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RungeOrderVsLeanOdeintJ2)->Unit(benchmark::kMillisecond);
