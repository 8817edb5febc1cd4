// Speed of the Lambert solver over heliocentric Earth-Mars geometries, as the porkchop grids solve
// them (one zero-revolution solve per cell), beside an independent anchor on the same cells: the
// textbook universal-variable solution (Stumpff functions, Newton on z kept inside a bisection
// bracket) written leanly, with the largest departure-velocity gap to the program's answers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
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

// ---- the anchor: zero-revolution Lambert by universal variables, prograde (angular momentum +z) ----
using V3 = std::array<double, 3>;

void Stumpff(double z, double& C, double& S) {
    if (std::fabs(z) < 1e-3) {
        C = 0.5 - z / 24 + z * z / 720;
        S = 1.0 / 6 - z / 120 + z * z / 5040;
    } else if (z > 0) {
        const double q = std::sqrt(z);
        C = (1 - std::cos(q)) / z;
        S = (q - std::sin(q)) / (q * z);
    } else {
        const double q = std::sqrt(-z);
        C = (std::cosh(q) - 1) / -z;
        S = (std::sinh(q) - q) / (q * -z);
    }
}

// Departure velocity of the transfer from r1 to r2 in tof seconds; false when no solution was found.
bool AnchorLambert(double mu, const V3& r1, const V3& r2, double tof, V3& v1) {
    const double n1 = std::sqrt(r1[0] * r1[0] + r1[1] * r1[1] + r1[2] * r1[2]);
    const double n2 = std::sqrt(r2[0] * r2[0] + r2[1] * r2[1] + r2[2] * r2[2]);
    const double cosTheta = std::clamp((r1[0] * r2[0] + r1[1] * r2[1] + r1[2] * r2[2]) / (n1 * n2), -1.0, 1.0);
    const double crossZ = r1[0] * r2[1] - r1[1] * r2[0];
    const double sinTheta = (crossZ >= 0 ? 1 : -1) * std::sqrt(1 - cosTheta * cosTheta);
    const double A = sinTheta * std::sqrt(n1 * n2 / (1 - cosTheta));
    const double sqrtMuT = std::sqrt(mu) * tof;
    double lo = -4 * M_PI * M_PI, hi = 4 * M_PI * M_PI, z = 0, y = 0;
    bool solved = false;
    for (int it = 0; it < 100 && !solved; ++it) {
        double C, S;
        Stumpff(z, C, S);
        y = n1 + n2 + A * (z * S - 1) / std::sqrt(C);
        if (y <= 0) {  // below the lowest z that has a transfer: too short a time, go up
            lo = z;
            z = 0.5 * (lo + hi);
            continue;
        }
        const double x = std::sqrt(y / C);
        const double F = x * x * x * S + A * std::sqrt(y) - sqrtMuT;
        solved = std::fabs(F) < 1e-9 * sqrtMuT;
        if (solved) break;
        (F < 0 ? lo : hi) = z;
        double dF;
        if (std::fabs(z) < 1e-3) {
            dF = std::sqrt(2.0) / 40 * y * std::sqrt(y) + A / 8 * (std::sqrt(y) + A * std::sqrt(1 / (2 * y)));
        } else {
            dF = x * x * x * ((C - 1.5 * S / C) / (2 * z) + 0.75 * S * S / C) +
                 A / 8 * (3 * S / C * std::sqrt(y) + A * std::sqrt(C / y));
        }
        const double next = z - F / dF;
        z = next > lo && next < hi ? next : 0.5 * (lo + hi);
    }
    if (!solved) return false;
    const double f = 1 - y / n1, g = A * std::sqrt(y / mu);
    for (int i = 0; i < 3; ++i) v1[i] = (r2[i] - f * r1[i]) / g;
    return true;
}

void BM_AnchorLambertZeroRevEarthMars(benchmark::State& state) {
    const std::vector<Geometry> set = EarthMarsGeometries();
    std::vector<std::array<V3, 2>> ends;
    for (const Geometry& g : set) ends.push_back({V3{g.R1[1], g.R1[2], g.R1[3]}, V3{g.R2[1], g.R2[2], g.R2[3]}});
    V3 v1{};
    std::size_t failures = 0;
    for (auto _ : state) {
        for (std::size_t c = 0; c < set.size(); ++c) {
            if (!AnchorLambert(MuSun, ends[c][0], ends[c][1], set[c].tof, v1)) ++failures;
            benchmark::DoNotOptimize(v1);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * set.size()));
    state.counters["solves/s"] =
        benchmark::Counter(static_cast<double>(state.iterations() * set.size()), benchmark::Counter::kIsRate);
    state.counters["failed"] = static_cast<double>(failures) / static_cast<double>(state.iterations());
    // The same transfers: the largest gap between the two departure velocities over the cells.
    Vec3 V1, V2;
    double timeOut = 0, status = 0, inclination = 0, gap = 0;
    const double mu = MuSun, direction = 1, N = 0;
    for (std::size_t c = 0; c < set.size(); ++c) {
        LambertRoutineMain(mu, direction, set[c].tof, set[c].R1, V1, set[c].R2, V2, timeOut, status, N, inclination);
        if (status != 0 || !AnchorLambert(MuSun, ends[c][0], ends[c][1], set[c].tof, v1)) continue;
        gap = std::max(gap, std::hypot(V1[1] - v1[0], V1[2] - v1[1], V1[3] - v1[2]));
    }
    state.counters["v1_gap_to_program_mps"] = gap;
}
BENCHMARK(BM_AnchorLambertZeroRevEarthMars)->Unit(benchmark::kMillisecond);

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
