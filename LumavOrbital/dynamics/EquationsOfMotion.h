#pragma once
// The right-hand side of the vehicle's equations of motion: central attraction and thrust, third
// bodies, the Earth's J2 and J22, atmospheric drag and solar radiation pressure.
#include <string>

#include "LumavOrbital/dynamics/StepCaches.h"
#include "shared/Vectors.h"

// The state of perturbing body 1 and of perturbing body 2 (or of the last body of a group)
// relative to the focus, from the last evaluation.
extern State8 PerturbAstreState;
extern State8 PerturbAstreState2;
// Unit velocity of the vehicle (written by the drag term), and the last J22 acceleration.
extern Vec3 VelocityUnit;
extern double J22AccNorm;
extern Vec3 J22AccVector;

// Module data of fRunge: the total acceleration, the display counters of the drag and pressure
// terms, whether the atmosphere table is loaded, the state of each group body, the Sun's state
// used by the solar pressure, and the status line those counters write.
extern Vec3 ForceAcceleration;
extern double DragEvalCount;
extern double SunPressureEvalCount;
extern double AtmosphereLoaded;
extern State8 GroupBodyState;
extern State8 SunStateForPressure;

// The settings of the force model: the keys of its texts, and the terms the settings switch on as
// PrepareForceModel last found them.
struct ForceModelKeys : ForceTextKeys {
    ForceTextMemo texts;
    bool thirdBodies = false, j2 = false, j22 = false, drag = false, pressure = false;
    double j2Factor = 0;  // 3/2 mu J2 Re^2
    // The slots of perturbing bodies 1 and 2 among PlanetSlots, for "Data Vorlane".
    long body1Slot = 0, body2Slot = 0;
    // "Data Vorlane" as the box shows it now: the named bodies from the ephemerides' slots.
    bool analyticBodies = false;
};
extern ForceModelKeys ForceKeys;
// ForceKeys brought up to date with DEL and DPU.
const ForceModelKeys& CurrentForceKeys();
// The same, with the switches of the terms, the slots of the named bodies and the set-up of every
// third body's slot brought up to date too: what the integrator checks once per step.
const ForceModelKeys& PrepareForceModel();

// Time derivatives dY of the cartesian state Y (Rx, Vx, Ry, Vy, Rz, Vz, mass, time) under the
// thrust force (N, focus frame) with the thrust magnitude and specific impulse of the mass flow.
// spare is not read. Writes UnitRadial; on the report pass with J2 on, the whole local frame of Y
// (xPolarise) for the readers after it. Clears ReportPassFlag at the end.
template <class State>
void fRunge(const State& Y, const Vec3& ThrustForce, double ThrustNow, double Isp, State& dY, double spare);
// The same evaluation on the keys and switches as they stand: for a run of evaluations after
// PrepareForceModel (the integrator checks the settings once per step).
template <class State>
void fRungePrepared(const State& Y, const Vec3& ThrustForce, double ThrustNow, double Isp, State& dY);

// Restores the start-of-program state of the module.
void ResetEquationsOfMotion();
