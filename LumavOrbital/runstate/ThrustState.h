#pragma once
// The thrust state of a run: the set in use and its components in the frame of that set, the arc
// bookkeeping, and the force of the current step with its description. The run engine, the force
// models, the outputs and the drawing all read these.
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

extern double ThrustArcOn;        // 1.0 while the phase flies a thrust arc
extern double ThrustNominal;      // N, thrust of the current arc before the on/off switches
extern double ThrustCoast;        // N, always 0
extern double ThrusterSet1On;     // 1.0: thruster set 1 selected for the coming arc
extern double ThrusterSet2On;     // 1.0: thruster set 2 in use
extern Vec3 ThrustComponents;     // N, (A, B, C) in the axes of the current frame
extern Vec3 ThrustInertial;       // N, non-zero only for the inertial frame codes 1 and 4
extern double ThrustCoefER;       // N, along er of the polar orbital frame
extern double ThrustCoefET;       // N, along et
extern double ThrustCoefEH;       // N, along eh, shared by the polar and velocity frames
extern double ThrustCoefV1;       // N, along ev of the velocity frame
extern double ThrustCoefV2;       // N, along en = unit(eh x ev)
extern Vec3 ArcColour;            // red, green, blue of the current thrust arc
extern double EndOfArcsFlag;      // 1.0 when no thrust arc remains
extern double PulseTotalReached;  // -1.0 once the arc count passed the total of arcs asked for
extern double ArcsPerOrbit;       // 1.0 or 2.0 thrust arcs per orbit
extern double HalfArcAtStart;     // DPU.HalfArc as entered, copied at the run start

// Counters of CountArc: they only grow between two resets (CountArc with a non-zero argument).
extern double ArcCount;
extern double DoubleArcCount;
extern double ArcColourIndex;
extern double CountArcReady;

// The force of the current step (N, the state's frame), its length, and its nine direction angles
// (degrees, elements 1 to 9 used) as the point records carry them.
extern Vec3 ThrustForce;
extern double ThrustForceNorm;
extern rt::FixedArray<double, 1, 15> ThrustArray;
// Pen of the arc sweep (red, green, blue), set by the run loop.
extern Vec3 ThrustPenColour;
// Pen of the coasts (red, green, blue), set by the run loop; a thrust arc cut by the user is drawn with it.
extern Vec3 CoastPenColour;
// The local frame of the second run's thrust about its reference body: unit radial, transverse and
// normal vectors, the unit velocity and the unit vector across the velocity in the orbit plane.
extern Vec3 FrameRadial, FrameTransverse, FrameNormal, FrameVelocity, FrameAcrossVelocity;
// Specific impulse of the step (s): the configured one, or the variable-power law's. The phase hands
// this to the integrator, so the law never changes the configuration record.
extern double StepIsp;
// 1.0 in sunlight, 0 in the shadow; the force model drops solar pressure on it. Same variable as
// SunLightFlag of the run state.
extern double& SunlitFactor;

// Non-zero when the thrust follows the distance to the Sun (kept by the thrust-arc form).
extern double SunDistanceThrustFlag;

// Start-of-program values.
// 1.0 when the thrust varies with the distance to the Sun (the manoeuvre form's "F(R)").
extern double ThrustSunDistanceFlag;
void ResetThrustState();
