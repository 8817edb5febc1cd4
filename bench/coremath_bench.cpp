// Cost of the conversions and solvers that run inside the propagation loops.
#include <benchmark/benchmark.h>

#include "LumavOrbital/core/Kepler.h"
#include "LumavOrbital/dynamics/KeplerTiming.h"
#include "LumavOrbital/core/PolarStates.h"
#include "shared/Rotations.h"

namespace {

// Each iteration turns the polar state p into the Cartesian state y with xCartesian, then back
// into back with xPolarise, so both conversions are timed together.
void BM_PolarCartesianRoundTrip(benchmark::State& state) {
    State8 p{}, y{}, back{};
    p[1] = 7.2e6;
    p[2] = 150;
    p[3] = 1.1;
    p[4] = 1.05e-3;
    p[5] = 0.9;
    p[6] = 2.0;
    for (auto _ : state) {
        p[3] += 1e-6;  // the argument of latitude moves, the plane angles stay
        xCartesian(p, y);
        xPolarise(y, back);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_PolarCartesianRoundTrip);

// The three angles stay the same on every call, while BM_EulerNewAngles moves them by 1e-9 each
// iteration; comparing the two shows what new angles add to a call.
void BM_EulerKeptAngles(benchmark::State& state) {
    Vec3 v{{1, 2, 3}}, out{};
    for (auto _ : state) {
        Euler(v, 0.3, 0.9, 1.7, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EulerKeptAngles);

void BM_EulerNewAngles(benchmark::State& state) {
    Vec3 v{{1, 2, 3}}, out{};
    double a = 0.3;
    for (auto _ : state) {
        a += 1e-9;
        Euler(v, a, a + 0.5, a + 1, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EulerNewAngles);

void BM_KeplerInverse(benchmark::State& state) {
    // The argument is the eccentricity in hundredths: 10 gives e = 0.1, 90 gives e = 0.9.
    const double e = static_cast<double>(state.range(0)) / 100;
    double t = 100;
    for (auto _ : state) {
        // tol and nu are set again before each call, so no solve starts from what an earlier call
        // left in them.
        double tol = 1e-9, nu = 0;
        t += 0.37;
        KEPLERinverse(86400, e, t, tol, nu);
        benchmark::DoNotOptimize(nu);
    }
}
BENCHMARK(BM_KeplerInverse)->Arg(10)->Arg(90);

void BM_AnomalyAtATime(benchmark::State& state) {
    // Same encoding as above: 95 gives e = 0.95.
    const double e = static_cast<double>(state.range(0)) / 100;
    double t = 100;
    for (auto _ : state) {
        t += 0.37;
        benchmark::DoNotOptimize(DureeEllipse_KeplerEqDEG(t, 86400, e));
    }
}
BENCHMARK(BM_AnomalyAtATime)->Arg(10)->Arg(95);

}  // namespace
