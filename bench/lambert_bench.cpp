// Speed of the Lambert solver over heliocentric Earth-Mars geometries, as the porkchop grids solve
// them (one zero-revolution solve per cell).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/transfer/Lambert.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "platform/runtime/Arrays.h"
#include "shared/BodyStates.h"

namespace {

constexpr double MuSun = 1.32712440018e20;
constexpr double AUm = 1.495978707e11;

struct Geometry {
    Vec3 R1, R2;
    double tof;
};

constexpr double FirstDeparture = 36500;  // 1 December 2000
constexpr double DepartureStep = 5, MinDuration = 100, DurationStep = 5;

// The cells of the planner's 72 x 100 grid: the Earth at each departure date, Mars at each arrival.
std::vector<Geometry> EarthMarsGeometries() {
    std::vector<Geometry> set;
    Vec3 R, V;
    for (int i = 0; i < 72; ++i) {
        const double d = FirstDeparture + i * DepartureStep;
        for (int k = 0; k < 100; ++k) {
            const double a = d + MinDuration + k * DurationStep;
            Geometry g;
            p_HelioEcliptique("Earth", d, g.R1, V, 1.0);
            p_HelioEcliptique("Mars", a, g.R2, V, 1.0);
            g.tof = (a - d) * 86400;
            set.push_back(g);
        }
    }
    return set;
}

// Seconds taken by the ephemeris calls of one grid: one departure state per row, one arrival state
// per cell.
double EphemerisSecondsPerGrid() {
    Vec3 R, V;
    const int repeats = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int n = 0; n < repeats; ++n) {
        for (int i = 0; i < 72; ++i) {
            const double d = FirstDeparture + i * DepartureStep;
            p_HelioEcliptique("Earth", d, R, V, 1.0);
            benchmark::DoNotOptimize(R);
            for (int k = 0; k < 100; ++k) {
                p_HelioEcliptique("Mars", d + MinDuration + k * DurationStep, R, V, 1.0);
                benchmark::DoNotOptimize(R);
            }
        }
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / repeats;
}

void BM_LambertZeroRevEarthMars(benchmark::State& state) {
    const std::vector<Geometry> set = EarthMarsGeometries();
    Vec3 V1, V2;
    double timeOut = 0, status = 0, inclination = 0;
    const double mu = MuSun, direction = 1, N = 0;
    std::size_t failures = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (const Geometry& g : set) {
            inclination = 0;
            LambertRoutineMain(mu, direction, g.tof, g.R1, V1, g.R2, V2, timeOut, status, N, inclination);
            if (status != 0) ++failures;
            benchmark::DoNotOptimize(V1);
            benchmark::DoNotOptimize(V2);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * set.size()));
    state.counters["solves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * set.size()), benchmark::Counter::kIsRate);
    state.counters["failed"] = static_cast<double>(failures) / static_cast<double>(state.iterations());
    // The ephemeris calls that placed the bodies of these cells, and their share of solve plus
    // ephemeris time.
    const double solve = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                         static_cast<double>(state.iterations() * set.size());
    const double ephemeris = EphemerisSecondsPerGrid() / static_cast<double>(set.size());
    state.counters["ephemeris_us_per_cell"] = ephemeris * 1e6;
    state.counters["ephemeris_share"] = ephemeris / (ephemeris + solve);
}
BENCHMARK(BM_LambertZeroRevEarthMars)->Unit(benchmark::kMillisecond);

void BM_LambertOneRevEarthMars(benchmark::State& state) {
    std::vector<Geometry> set = EarthMarsGeometries();
    set.resize(720);
    Vec3 V1, V2;
    double timeOut = 0, status = 0, inclination = 0;
    const double mu = MuSun, direction = 1, N = 1;
    for (auto _ : state) {
        for (const Geometry& g : set) {
            const double tof = g.tof + 700 * 86400.0;
            LambertRoutineMain(mu, direction, tof, g.R1, V1, g.R2, V2, timeOut, status, N, inclination);
            benchmark::DoNotOptimize(V1);
        }
    }
    state.counters["solves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * set.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LambertOneRevEarthMars)->Unit(benchmark::kMillisecond);

// The planner's grid: 72 departure dates by 100 durations, Earth to Mars about the Sun, velocity
// mode with every minimum logged.
void BM_PorkchopEarthMars72x100(benchmark::State& state) {
    rt::DynArray<double> departures(1, 72), arrivals(1, 171);
    rt::DynArray2<double> dv1(1, 72, 1, 171), dv2(1, 72, 1, 171), total(1, 72, 1, 171);
    FrmEllipse();
    double last = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::string from = "Earth", to = "Mars", mode = "-1";
        FrmEllipse().Text24.SetText("LOG file");
        ComputePorkchop("Sun", from, to, FirstDeparture, 72, 100, departures, arrivals, dv1, dv2, total,
                        DepartureStep, MinDuration, 1, 0, last, mode, "MINI DVt:    ");
        benchmark::DoNotOptimize(total);
    }
    // A whole grid, its ephemerides included, timed before anything else is measured.
    const double grid = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                        static_cast<double>(state.iterations());
    state.counters["grid_ms"] = grid * 1e3;
    // What the grid's ephemerides would cost placed cell by cell (one departure per row, one arrival
    // per cell), for comparison.
    state.counters["ephemeris_per_cell_ms"] = EphemerisSecondsPerGrid() * 1e3;
    state.counters["cells"] = static_cast<double>(PorkchopCellTable.size());
}
BENCHMARK(BM_PorkchopEarthMars72x100)->Unit(benchmark::kMillisecond);

}  // namespace
