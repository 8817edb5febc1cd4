// Cost of the fly-by bookkeeping that runs with every recorded point or reported step: the watch of
// the Earth-Moon line far from the Moon, and the closest-approach report phase between turns.
#include <benchmark/benchmark.h>

#include <cmath>

#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/dynamics/Lagrange.h"
#include "LumavOrbital/runstate/OptionFlags.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ClosestApproach.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"

namespace {

PlanetSlot CircularMoon() {
    PlanetSlot s;
    s.Name = "MOONLET";
    s.SemiAxis = 3.844e8;
    s.PeriodDay = 27.321661;
    s.SetupCount = 5;
    s.SetupFocus = "EARTH";
    s.SetupName = s.Name;
    s.SetupPeriodDay = s.PeriodDay;
    return s;
}

void BM_LagrangeWatchFarFromTheMoon(benchmark::State& state) {
    DEL.Planetefoyer = "EARTH";
    StateSize = 8;
    ResetAdvancedData();
    StartLagrangeWatch();
    PlanetSlot moon = CircularMoon();
    Ycart.Fill(0);
    Ycart[1] = 4.2e7;
    State8 P{};
    P[1] = 4.2e7;
    ElementsRecord E;
    E.ActV = 3075;
    double done = 0;
    for (auto _ : state) {
        ImpulseLagrange(moon, Ycart, P, E, 3075, 1, -5.8e7, 6.45e7, 870, 1190, 2, done);
        benchmark::DoNotOptimize(done);
    }
}
BENCHMARK(BM_LagrangeWatchFarFromTheMoon);

void BM_ReportPhaseBetweenTurns(benchmark::State& state) {
    ResetAdvancedData();
    ResetCrossingDetect();
    ResetClosestApproach();
    StartFlybyWatch();
    PlanetSlot moon = CircularMoon();
    moon.Name = "MOON";
    moon.GM = 4.9028e12;
    moon.Radius = 1738000;
    moon.InfluenceRadius = 6.6e7;
    PerturbAstreState[1] = 3.844e8;
    Vec3 D{{2e8, 0, 0}}, U{{0, 1000, 0}};
    double d = 2e8;
    for (auto _ : state) {
        d *= 0.999;  // falling steadily: no turn, no row
        D[1] = d;
        FlybyReportPhase(moon, D, U, d, 1000, 10);
        if (d < 1e8) d = 2e8, ResetCrossingDetect();
    }
}
BENCHMARK(BM_ReportPhaseBetweenTurns);

}  // namespace
