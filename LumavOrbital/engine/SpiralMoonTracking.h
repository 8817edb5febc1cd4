#pragma once
// The spiral run's watch on perturbing body 1 (the Moon of an Earth-Moon spiral): the Moon flag of
// the manoeuvre record inside the body's sphere of influence, the osculating orbit about the body,
// the closest distance shown as an altitude, and the closest approach of each run recorded with a
// result row and the Moon angle file (inclination and node about the body).
#include "LumavOrbital/core/OrbitElements.h"
#include "shared/Vectors.h"

// Distance of the craft from the body (m): the distance the Moon approach monitor reads.
extern double& MoonDistance;
// Position of the craft relative to the body (m).
extern Vec3 MoonRelPosition;
// The smallest distance seen (m), its time (s) and the relative position then, kept until the run
// engine resets the minimum tracker.
extern double MoonMinDistance;
extern double MoonMinTime;
extern Vec3 MoonMinPosition;
// 1 once the relative-distance consistency note was logged in this run.
extern double MoonRadiusNoteLogged;

// What one spiral run keeps of its watch.
struct SpiralMoonWatch {
    double TrackingStarted = 0;   // 1 after the first pass
    double ClosestSoFar = 0;      // m
    double ApproachDone = 0;      // 1 once this run recorded its closest approach
    double PeriluneAltitude = 0;  // m, periapsis altitude of the orbit about the body
};

// True when the name (any case, blanks around) is the Moon under any of its table names.
bool IsMoonName(const std::string& name);

// The Moon flag, at the start of a step with perturbations on: DPU body 1 or 2 is the Moon and the
// craft is inside the sphere of influence of perturbing body 1 at the last pass.
void SpiralMoonFlag();

// One pass of the watch on the state after the step (the body's state is the force model's last),
// at time T. Overwrites OrbitElements with the orbit about the body. Nothing when the body's GM is 0.
void SpiralMoonPass(SpiralMoonWatch& watch, const State8& next, double T);

// Writes the Moon angle file: the inclination and node of e, each in degrees in [0, 360), one per
// line with a decimal point. Written whole: a failure leaves the old file (or none) and raises.
void WriteMoonAngleFile(const ElementsRecord& e);

void StartSpiralMoonRun();
void ResetSpiralMoonTracking();
