// A thrusting angle phase (ten revolutions of a low Earth orbit, J2 on, a tangential thrust of the
// velocity frame) with drawing off and outputs on (a point record at every step; in two variants
// result rows composed every 10 s of trajectory time, or an element end criterion tested at every
// step), timed beside the bare propagator of the propagation benchmark (RungeOrder in a plain loop,
// the same force, thrust and accuracy) over the same span and the same steps, and beside an
// independent anchor: Odeint's Cash-Karp 5(4) stepper with a lean right-hand side (two-body, J2 and
// the thrust held over each step, in closed cartesian form) taking the bare loop's steps one by one
// with its error estimate. Counters: the steps of each, the time per step of each, the phase's
// overhead per step (ratio to the bare step), both against the anchor, the distances between the
// end positions (the same physics), and the phase's end state and propellant used.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include <boost/numeric/odeint.hpp>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "bench/LeanJ2Field.h"
#include "tests/support/RecordingDraw.h"

namespace {

constexpr double Mu = 3.986005e14;
constexpr double Accuracy = 0.5;  // m
const double Radius = 6378137.0 + 500e3;
constexpr double Revolutions = 10;

RecordingPanel g_panel;

void SetUpCase(bool rows, bool elementCriterion) {
    ResetProgram();
    InstallRunPanel(&g_panel);
    g_panel.allSteps = rows;
    g_panel.keepStepStatusHistory = false;
    // The drawing calls are answered, not kept: a kept call list would measure the recorder.
    auto draw = std::make_shared<RecordingDraw>();
    draw->keep = false;
    DrawingEngine = draw;
    DEL = OrbitRecord{};
    DPU = ManoeuvreRecord{};
    DCO = ConfigRecord{};
    DEL.Planetefoyer = "EARTH";
    DEL.FocusMu = Mu;
    DEL.FocusRadius = 6378137.0;
    DPU.PerturbSwitch = "avecperturb";
    DPU.J2Flag = 1;
    if (elementCriterion) {
        // An apogee altitude out of reach: the criterion's tests (elements, eccentricity monitor) run
        // at every step and never end the phase.
        DPU.CriterionName = "AltApoMaxi";
        DPU.AltApoLimit = 1e9;
        DPU.PulsesBeforeCriteria = 1;
    }
    DCO.Pousseeunitaire = 0.5;
    DCO.ThrustersPerSet = 1;
    DCO.ThrustEfficiency = 1;
    DCO.Isp = 1600;
    DCO.InitialMass = 1000;
    DCO.InThrustFactor = 1;
    DCO.OutOfPlaneInertialText = "0";
    DCO.ThrusterFrames[1] = ThrustFrame::Velocity;
    DCO.ThrusterFrames[2] = ThrustFrame::Velocity;
    // Along the velocity: 90 degrees from the orbit normal, no angle from the velocity.
    DCO.BetaSet1 = DCO.BetaSet2 = 90;
    DCO.AlphaSet1 = DCO.AlphaSet2 = 0;
    StateSize = 8;
    RunMode = RunModes::ReadOnlyData;  // no table files: the rows are composed, not written
    NoPlot3d = true;
    InitThrustVector("init");
    ThrustArcOn = 1;
    ThrustOnFactor = 1;
    ThrustNow = 0.5;
    State8 y;
    const double v = std::sqrt(Mu / Radius), i = 51.6 * Pi / 180;
    y[1] = Radius;
    y[4] = v * std::cos(i);
    y[6] = v * std::sin(i);
    y[7] = 1000;
    SetHead8(Ycart, y);
    TTEMPS = 0;
    xPolarise(y, Polar);
}

// The phase; returns its steps and end time.
[[gnu::noinline]] long PhaseRun(double& endTime) {
    double T = 0, duration = 0, arc = 360 * Revolutions, maxStep = 0, stepAngle = 2, acc = Accuracy,
           all = g_panel.allSteps ? 1 : 0;
    PlotRungeLumavx("angle", Polar, T, duration, arc, maxStep, stepAngle, acc, all);
    endTime = T;
    return static_cast<long>(LastPhaseSteps);
}

// The bare propagator over the same span and the same steps: RungeOrder in a plain loop, each step
// asked for the phase's angle step (2 degrees at the angular rate of the step's start, or the step
// the last one proposed if that is shorter) with the same tangential thrust, recomputed leanly at
// each step's start as the phase does (force along the velocity, thrust and Isp of the start).
[[gnu::noinline]] long BareRun(double endTime, State8& bareEnd, std::vector<double>* stepsTaken = nullptr) {
    State8 y = Head8(Ycart), out;
    CommutationsCalculForcePoussee(y, ThrustForce, ThrustArray, ThrustNow, StepIsp, "reinit", EclipseDuration);
    const double force = DCO.ThrustersPerSet * DCO.Pousseeunitaire * DCO.ThrustEfficiency;
    const double stepAngle = 2 * Pi / 180;
    double h = 60;
    long steps = 0;
    while (endTime - y[8] > 1e-6) {  // a rest below the rounding of the time is no step
        const double x = y[1], yy = y[3], z = y[5], vx = y[2], vy = y[4], vz = y[6];
        const double hx = yy * vz - z * vy, hy = z * vx - x * vz, hz = x * vy - yy * vx;
        const double rate = std::sqrt(hx * hx + hy * hy + hz * hz) / (x * x + yy * yy + z * z);
        const double angleStep = stepAngle / rate;
        if (angleStep < h) h = angleStep;
        if (y[8] + h > endTime) h = endTime - y[8];
        const double k = force / std::sqrt(vx * vx + vy * vy + vz * vz);
        Vec3 F{{k * vx, k * vy, k * vz}};
        RungeOrder(5, h, y, F, ThrustNow, StepIsp, out, Accuracy);
        if (stepsTaken) stepsTaken->push_back(out[8] - y[8]);
        y = out;
        ++steps;
    }
    benchmark::DoNotOptimize(y);
    bareEnd = y;
    return steps;
}

// The anchor: position, velocity and mass; the thrust (N) is held over each step as the phase holds
// it, along the velocity of the step's start.
using LeanState = std::array<double, 7>;

struct LeanThrustJ2 {
    double thrust[3];
    double flow;  // kg/s
    void operator()(const LeanState& x, LeanState& dxdt, double) const {
        const LeanJ2Factors c = LeanJ2Field(Mu, x[0], x[1], x[2]);
        const double im = 1 / x[6];
        dxdt[0] = x[3];
        dxdt[1] = x[4];
        dxdt[2] = x[5];
        dxdt[3] = c.xy * x[0] + thrust[0] * im;
        dxdt[4] = c.xy * x[1] + thrust[1] * im;
        dxdt[5] = c.z * x[2] + thrust[2] * im;
        dxdt[6] = flow;
    }
};

// The bare loop's steps through the anchor; each step's error estimate is reduced to its largest
// component as a step control would.
[[gnu::noinline]] LeanState AnchorRun(const std::vector<double>& steps, double force, double massFlow,
                                      double& largestError) {
    namespace ode = boost::numeric::odeint;
    const State8 y = Head8(Ycart);
    LeanState x{y[1], y[3], y[5], y[2], y[4], y[6], y[7]}, error{};
    ode::runge_kutta_cash_karp54<LeanState> stepper;
    double t = y[8];
    largestError = 0;
    for (const double h : steps) {
        const double k = force / std::sqrt(x[3] * x[3] + x[4] * x[4] + x[5] * x[5]);
        const LeanThrustJ2 rhs{{k * x[3], k * x[4], k * x[5]}, massFlow};
        stepper.do_step(rhs, x, t, h, error);
        t += h;
        double e = 0;
        for (const double c : error) e = std::max(e, std::fabs(c));
        largestError = std::max(largestError, e);
    }
    return x;
}

void BM_ThrustingAnglePhaseVsBareSteps(benchmark::State& state) {
    const bool rows = state.range(0) == 1, criterion = state.range(0) == 2;
    double phaseBest = 1e300, bareBest = 1e300, anchorBest = 1e300;
    long phaseSteps = 0, bareSteps = 0;
    double massUsed = 0, largestError = 0;
    State8 phaseEnd, bareEnd;
    LeanState anchorEnd{};
    // The bare loop's steps, once, for the anchor to replay.
    std::vector<double> steps;
    {
        SetUpCase(rows, criterion);
        double endTime = 0;
        PhaseRun(endTime);
        SetUpCase(rows, criterion);
        BareRun(endTime, bareEnd, &steps);
    }
    const double force = DCO.ThrustersPerSet * DCO.Pousseeunitaire * DCO.ThrustEfficiency;
    const double massFlow = -ThrustNow / StandardGravity / StepIsp;
    for (auto _ : state) {
        SetUpCase(rows, criterion);
        double endTime = 0;
        auto t0 = std::chrono::steady_clock::now();
        phaseSteps = PhaseRun(endTime);
        massUsed = 1000 - Ycart[7];
        phaseEnd = Head8(Ycart);
        auto t1 = std::chrono::steady_clock::now();
        SetUpCase(rows, criterion);
        auto t2 = std::chrono::steady_clock::now();
        bareSteps = BareRun(endTime, bareEnd);
        auto t3 = std::chrono::steady_clock::now();
        anchorEnd = AnchorRun(steps, force, massFlow, largestError);
        auto t4 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(anchorEnd);
        phaseBest = std::min(phaseBest, std::chrono::duration<double>(t1 - t0).count());
        bareBest = std::min(bareBest, std::chrono::duration<double>(t3 - t2).count());
        anchorBest = std::min(anchorBest, std::chrono::duration<double>(t4 - t3).count());
    }
    const double phasePerStep = phaseBest / static_cast<double>(phaseSteps);
    const double barePerStep = bareBest / static_cast<double>(bareSteps);
    state.counters["phase_steps"] = static_cast<double>(phaseSteps);
    state.counters["bare_steps"] = static_cast<double>(bareSteps);
    state.counters["phase_us_per_step"] = phasePerStep * 1e6;
    state.counters["bare_us_per_step"] = barePerStep * 1e6;
    const double anchorPerStep = anchorBest / static_cast<double>(steps.size());
    state.counters["anchor_us_per_step"] = anchorPerStep * 1e6;
    state.counters["ratio"] = phasePerStep / barePerStep;
    state.counters["phase_over_anchor"] = phasePerStep / anchorPerStep;
    state.counters["bare_over_anchor"] = barePerStep / anchorPerStep;
    state.counters["anchor_end_gap_m"] = std::sqrt(std::pow(anchorEnd[0] - bareEnd[1], 2) +
                                                   std::pow(anchorEnd[1] - bareEnd[3], 2) +
                                                   std::pow(anchorEnd[2] - bareEnd[5], 2));
    state.counters["mass_used_kg"] = massUsed;
    // The phase's end state itself, so that a change of the step's code can be seen to keep it.
    state.counters["phase_end_x_m"] = phaseEnd[1];
    state.counters["phase_end_y_m"] = phaseEnd[3];
    state.counters["phase_end_z_m"] = phaseEnd[5];
    state.counters["phase_end_t_s"] = phaseEnd[8];
    state.counters["end_gap_m"] = std::sqrt(std::pow(phaseEnd[1] - bareEnd[1], 2) + std::pow(phaseEnd[3] - bareEnd[3], 2) +
                                            std::pow(phaseEnd[5] - bareEnd[5], 2));
    InstallRunPanel(nullptr);
}

}  // namespace

// Argument: 0 with point records only, 1 with a result row every 10 s of trajectory time as well, 2
// with point records and an element end criterion (AltApoMaxi) tested at every step.
BENCHMARK(BM_ThrustingAnglePhaseVsBareSteps)->Arg(1)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(5);
