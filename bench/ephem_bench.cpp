// Cost of the body states, air density and orbit elements that the force model and the run loop
// call at every evaluation, with the heap allocations per call (expected 0 once warmed up).
#include <atomic>
#include <cstdlib>
#include <new>

#include <benchmark/benchmark.h>

#include "LumavOrbital/core/CartesianElements.h"
#include "LumavOrbital/dynamics/Atmosphere.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "shared/BodyStates.h"
#include "shared/PlanetTheory.h"

namespace {

std::atomic<long> g_allocations{0};

// Runs the body and reports the allocations per iteration after a warm-up call.
template <class F>
void Measure(benchmark::State& state, F&& body) {
    body();
    const long before = g_allocations.load();
    for (auto _ : state) body();
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(g_allocations.load() - before),
                                                      benchmark::Counter::kAvgIterations);
}

void BM_PlanetTheoryNewDay(benchmark::State& state) {
    Vec3 h, g;
    double t = 36160;
    Measure(state, [&] {
        t += 1e-4;  // a new day count each time: the Sun vector is recomputed
        p_VorlaneEcliptic(t, 5, 6, h, g);
        benchmark::DoNotOptimize(g);
    });
}
BENCHMARK(BM_PlanetTheoryNewDay);

void BM_HelioState(benchmark::State& state) {
    Vec3 R, V;
    double t = 36160;
    const std::string name = state.range(0) ? "Moon" : "Jupiter";
    Measure(state, [&] {
        t += 1e-4;
        p_HelioEcliptique(name, t, R, V, 1);
        benchmark::DoNotOptimize(V);
    });
}
BENCHMARK(BM_HelioState)->Arg(0)->Arg(1);

void BM_AtmosphereDensity(benchmark::State& state) {
    LoadAtmosphereTable();
    double h = 150e3;
    const double level = 1;
    Measure(state, [&] {
        h = h > 890e3 ? 150e3 : h + 37;
        benchmark::DoNotOptimize(AtmosphereDensity(level, h));
    });
}
BENCHMARK(BM_AtmosphereDensity);

void BM_CalculOrbite(benchmark::State& state) {
    State8 P;
    P[1] = 7.2e6;
    P[2] = 150;
    P[3] = 1.1;
    P[4] = 1.05e-3;
    P[5] = 0.9;
    P[6] = 2.0;
    P[7] = 1000;
    ElementsRecord rec;
    Measure(state, [&] {
        P[8] += 1;  // a new state each time: no remembered result
        CalculOrbite(P, 3.986004418e14, 6378137, rec);
        benchmark::DoNotOptimize(rec);
    });
}
BENCHMARK(BM_CalculOrbite);

void BM_CalculOrbitCart(benchmark::State& state) {
    State6 s;
    s[1] = -6045e3;
    s[3] = -3490e3;
    s[5] = 2500e3;
    s[2] = -3457;
    s[4] = 6618;
    s[6] = 2533;
    Measure(state, [&] {
        s[1] += 1;
        CalculOrbitCart(s, 3.986004418e14, 6378137);
        benchmark::DoNotOptimize(s);
    });
}
BENCHMARK(BM_CalculOrbitCart);

}  // namespace

// Counts every heap allocation of the program.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
