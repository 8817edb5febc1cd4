// Module data of the second propagation run and its small pure routines; the force model is in
// fRungeMercury.cpp.
#include <algorithm>
#include <cmath>

#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/VectorRoutines.h"

// Holds the second run's body slots, force-model memory and loop flags, plus the small routines
// that work only on their arguments. StartMercuryModel clears the force-model memory, element 8 of
// Ycart and TTEMPS, and leaves the body slots, GMs and loop flags alone. ResetMercuryRun zeroes
// every value defined here, but not Ycart or TTEMPS. MercuryLocalFrame is the one routine that
// writes shared state: the five Frame vectors.
PlanetSlot FocusSlot;
PlanetSlot PerturbSlot1;
PlanetSlot PerturbSlot2;
double SunGM;
double FocusGM;
double MercuryLastTime;
double MercuryDayCount;
rt::FixedArray<Vec3, 1, 3> MercuryBodyPos;
rt::FixedArray<Vec3, 1, 3> MercuryBodyVel;
rt::FixedArray<double, 1, 3> MercuryOutFlag;
rt::FixedArray<double, 1, 3> MercuryFrozenFlag;
double MercuryThrustKept;
StateN YcartNext;
StateN MercuryStepState;
double MercuryLoopActive;
double MercuryRestartAsked;

void StartMercuryModel() {
    MercuryLastTime = 0;
    MercuryDayCount = 0;
    MercuryBodyPos.Fill(Vec3{});
    MercuryBodyVel.Fill(Vec3{});
    MercuryOutFlag.Fill(0);
    MercuryFrozenFlag.Fill(0);
    MercuryThrustKept = 0;
    Ycart[8] = 0;
    TTEMPS = 0;
}

void ResetMercuryRun() {
    FocusSlot = PlanetSlot{};
    PerturbSlot1 = PlanetSlot{};
    PerturbSlot2 = PlanetSlot{};
    SunGM = 0;
    FocusGM = 0;
    MercuryLastTime = 0;
    MercuryDayCount = 0;
    MercuryBodyPos.Fill(Vec3{});
    MercuryBodyVel.Fill(Vec3{});
    MercuryOutFlag.Fill(0);
    MercuryFrozenFlag.Fill(0);
    MercuryThrustKept = 0;
    YcartNext.Fill(0);
    MercuryStepState.Fill(0);
    MercuryLoopActive = 0;
    MercuryRestartAsked = 0;
}

double SunDistanceThrustFactor(double r) {
    double x = r / 1.495e11;
    // Inside 0.3 of the unit the factor keeps its value at 0.3. Example: r = 1.495e11 gives x = 1
    // and factor 1; x = 0.5 gives about 3.03 × (1 − 0.181) ≈ 2.48.
    if (x < 0.3) x = 0.3;
    const double factor = std::pow(x, -1.6) * (1 + (-2.8935) * std::pow(1 - x, 4));
    // Beyond about 1.7667 AU the fitted law turns negative: the thrust fades out, it never reverses.
    return std::max(factor, 0.0);
}

void MercuryLocalFrame(const Vec3& d, const Vec3& w) {
    // FrameRadial must be formed before FrameTransverse reads it, and FrameNormal before both
    // products that read it.
    VecScale(d, rt::CheckedDiv(1.0, NormSeule(d)), FrameRadial);
    VecCrossUnit(d, w, FrameNormal);
    VecCrossUnit(FrameNormal, FrameRadial, FrameTransverse);
    VecScale(w, rt::CheckedDiv(1.0, NormSeule(w)), FrameVelocity);
    VecCrossUnit(FrameNormal, FrameVelocity, FrameAcrossVelocity);
}

MercuryRetry MercuryShrinkStep(double h, double tol, double err) {
    // Example: h = 100, tol = 1, err = 2 gives 0.9 × 100 × 0.812 ≈ 73.1. With err = 1e6 the
    // formula gives about 1.4, so it is clamped to 10.
    double dt = 0.9 * h * std::pow(tol / err, 0.3);
    const bool clamped = h / 10 > dt;
    if (clamped) dt = h / 10;
    return {dt, clamped};
}

double MercuryNextStep(double h, double tol, double err) {
    // Answers a zero error directly, so tol / err is never formed with a zero divisor.
    if (err == 0) return 5 * h;
    // Example: h = 100, tol = 1, err = 0.5 gives 0.8 × 100 × 1.11 ≈ 88.8. The 5 h cap is only
    // reached when err is below about tol / 2e5.
    const double dt = 0.8 * h * std::pow(tol / err, 0.15);
    return dt > 5 * h ? 5 * h : dt;
}
