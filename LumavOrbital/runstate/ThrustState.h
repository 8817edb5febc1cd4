#pragma once
// The thrust state of a run: the set in use and its components in the frame of that set, the arc
// bookkeeping, the resulting force of the last evaluation and the local orbit frame it was built in.
// The run engine, the force models and the drawing all read these.
#include "shared/Vectors.h"

extern double ThrustArcOn;        // 1.0 during a thrust arc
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
extern double EccentricHalfArc;   // 1.0: the arc before the last is sized by eccentric anomaly
extern double HalfArcAtStart;     // copy of DPU.HalfArc taken at the run start

// The resulting thrust of the last force evaluation (N, the state's frame) and its magnitude.
extern Vec3 ThrustVector;
extern double ThrustVectorNorm;
// Unit vectors of the local orbit frame of the last force evaluation.
extern Vec3 FrameRadial, FrameTransverse, FrameNormal, FrameVelocity, FrameAcrossVelocity;

// Red, green and blue (0 to 255) of the current trajectory plot colour.
extern Vec3 PenColourRGB;

// Private counters of CountArc, kept between runs until a caller resets them.
extern double ArcCount;
extern double DoubleArcCount;
extern double ArcColourIndex;
extern double CountArcReady;

// Start-of-program values.
void ResetThrustState();
