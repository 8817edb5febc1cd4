// Speed of the Sun System run with a library that draws nothing: one year of the Sun, the Earth and
// the Moon, and the 23-year final run, as steps per second and the relative energy drift at the end.
// The anchor integrates the same bodies from the same start with a lean Cash-Karp 5(4) loop of its
// own (the same tolerance of 0.01 m on the step's position error), without passes, files or panel.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/nbody/ConservedSums.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/nbody/SunSystemDriver.h"
#include "LumavOrbital/nbody/SunSystemRun.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "tests/support/RecordingDraw.h"

namespace {

constexpr double kYear = 365.25 * 86400;

// A program with the default Sun System boxes (Sun, Earth, Moon), a library that keeps nothing and
// no files written; Ycart holds the start at the frame's default date.
struct Program {
    RecordingPanel panel;
    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
    Program() {
        ResetProgram();
        InstallRunPanel(&panel);
        draw->keep = false;
        DrawingEngine = draw;
        RunMode = RunModes::ReadOnlyData;
        XlsDocDirectory = std::filesystem::temp_directory_path().string();
        PrepareSunSystemRun();
    }
    ~Program() {
        DrawingEngine.reset();
        InstallRunPanel(nullptr);
        ResetProgram();
    }
};

void ProgramRun(benchmark::State& state, double span) {
    Program program;
    const StateN start = Ycart;
    double steps = 0, drift = 0;
    for (auto _ : state) {
        Ycart = start;
        DCO.Isp = SunSystemIsp;
        DPU.EndTimeLimit = span;
        RunSolarSystem(Ycart);
        steps += SunSystemRunState.StepCounter;
        drift = ConservedSums.dE;
    }
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["energy drift"] = drift;
}

// ---- the anchor ----

constexpr int kMaxBodies = 3;
struct Bodies {
    int n = 0;
    std::array<double, kMaxBodies> gm{};
    // x y z vx vy vz per body
    std::array<double, 6 * kMaxBodies> y{};
};

void Derivative(const Bodies& b, const double* y, double* dy) {
    for (int i = 0; i < b.n; ++i) {
        for (int k = 0; k < 3; ++k) {
            dy[6 * i + k] = y[6 * i + 3 + k];
            dy[6 * i + 3 + k] = 0;
        }
    }
    for (int i = 0; i < b.n; ++i)
        for (int j = i + 1; j < b.n; ++j) {
            const double dx = y[6 * j] - y[6 * i], dyy = y[6 * j + 1] - y[6 * i + 1], dz = y[6 * j + 2] - y[6 * i + 2];
            const double r2 = dx * dx + dyy * dyy + dz * dz, inv3 = 1 / (r2 * std::sqrt(r2));
            const double d[3] = {dx, dyy, dz};
            for (int k = 0; k < 3; ++k) {
                dy[6 * i + 3 + k] += b.gm[j] * d[k] * inv3;
                dy[6 * j + 3 + k] -= b.gm[i] * d[k] * inv3;
            }
        }
}

double Energy(const Bodies& b, const double* y) {
    double e = 0;
    for (int i = 0; i < b.n; ++i) {
        const double m = b.gm[i] / SunSystemGravitation;
        e += 0.5 * m * (y[6 * i + 3] * y[6 * i + 3] + y[6 * i + 4] * y[6 * i + 4] + y[6 * i + 5] * y[6 * i + 5]);
        for (int j = i + 1; j < b.n; ++j) {
            const double dx = y[6 * j] - y[6 * i], dyy = y[6 * j + 1] - y[6 * i + 1], dz = y[6 * j + 2] - y[6 * i + 2];
            e -= b.gm[j] * m / std::sqrt(dx * dx + dyy * dyy + dz * dz);
        }
    }
    return e;
}

// Cash-Karp 5(4) from t to end, the step's error the norm of the position differences.
long CashKarp(const Bodies& b, std::array<double, 6 * kMaxBodies>& y, double end, double tol) {
    static constexpr double a[6][5] = {{0, 0, 0, 0, 0},
                                       {1.0 / 5, 0, 0, 0, 0},
                                       {3.0 / 40, 9.0 / 40, 0, 0, 0},
                                       {3.0 / 10, -9.0 / 10, 6.0 / 5, 0, 0},
                                       {-11.0 / 54, 5.0 / 2, -70.0 / 27, 35.0 / 27, 0},
                                       {1631.0 / 55296, 175.0 / 512, 575.0 / 13824, 44275.0 / 110592, 253.0 / 4096}};
    static constexpr double c5[6] = {37.0 / 378, 0, 250.0 / 621, 125.0 / 594, 0, 512.0 / 1771};
    static constexpr double c4[6] = {2825.0 / 27648, 0, 18575.0 / 48384, 13525.0 / 55296, 277.0 / 14336, 1.0 / 4};
    const int n = 6 * b.n;
    std::array<std::array<double, 6 * kMaxBodies>, 6> k{};
    std::array<double, 6 * kMaxBodies> ys{}, y5{};
    double t = 0, h = 1000;
    long steps = 0;
    while (t < end) {
        if (t + h > end) h = end - t;
        for (int s = 0; s < 6; ++s) {
            for (int j = 0; j < n; ++j) {
                double v = y[j];
                for (int r = 0; r < s; ++r) v += h * a[s][r] * k[r][j];
                ys[j] = v;
            }
            Derivative(b, ys.data(), k[s].data());
        }
        double err = 0;
        for (int j = 0; j < n; ++j) {
            double d5 = 0, d4 = 0;
            for (int s = 0; s < 6; ++s) {
                d5 += c5[s] * k[s][j];
                d4 += c4[s] * k[s][j];
            }
            y5[j] = y[j] + h * d5;
            if (j % 6 < 3) err += (h * (d5 - d4)) * (h * (d5 - d4));
        }
        err = std::sqrt(err);
        const double factor = err > 0 ? 0.9 * std::pow(tol / err, 0.2) : 5;
        if (err < tol) {
            y = y5;
            t += h;
            ++steps;
            h *= std::min(5.0, factor);
        } else {
            h *= std::max(0.1, factor);
        }
    }
    return steps;
}

void AnchorRun(benchmark::State& state, double span) {
    Bodies start;
    {
        Program program;  // the same bodies and start as the program's run
        start.n = static_cast<int>(StateSize) / 6;
        for (int i = 0; i < start.n; ++i) {
            start.gm[i] = SunSystemBodies[i + 1].GM;
            for (int k = 0; k < 3; ++k) {
                start.y[6 * i + k] = Ycart[6 * i + 2 * k + 1];
                start.y[6 * i + 3 + k] = Ycart[6 * i + 2 * k + 2];
            }
        }
    }
    double steps = 0, drift = 0;
    const double e0 = Energy(start, start.y.data());
    for (auto _ : state) {
        auto y = start.y;
        steps += static_cast<double>(CashKarp(start, y, span, 0.01));
        drift = (Energy(start, y.data()) - e0) / e0;
        benchmark::DoNotOptimize(y);
    }
    state.counters["steps/s"] = benchmark::Counter(steps, benchmark::Counter::kIsRate);
    state.counters["energy drift"] = drift;
}

void BM_SunEarthMoonOneYear(benchmark::State& state) { ProgramRun(state, kYear); }
void BM_SunEarthMoonOneYearAnchor(benchmark::State& state) { AnchorRun(state, kYear); }
void BM_SunSystemFinalRun23Years(benchmark::State& state) { ProgramRun(state, SunSystemFinalSeconds); }
void BM_SunSystemFinalRun23YearsAnchor(benchmark::State& state) { AnchorRun(state, SunSystemFinalSeconds); }

BENCHMARK(BM_SunEarthMoonOneYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SunEarthMoonOneYearAnchor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SunSystemFinalRun23Years)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SunSystemFinalRun23YearsAnchor)->Unit(benchmark::kMillisecond);

}  // namespace
