#pragma once
// The two 8-element forms of the vehicle state relative to the focus body:
//   polar     P = (r, dr/dt, theta, dtheta/dt, inclination, node, mass, time), theta the argument
//                 of latitude (from the ascending node to the vehicle), angles in radians;
//   cartesian Y = (Rx, Vx, Ry, Vy, Rz, Vz, mass, time).

#include "shared/Rotations.h"

// The local orbit frame of the last state converted from cartesian form (also written by the
// orbit-elements routine): toward the vehicle, the orbit normal, in-plane toward the motion, toward
// the ascending node, and in-plane 90 degrees ahead of the node.
extern Vec3 UnitRadial, UnitNormal, UnitTransverse, UnitNode, UnitNodeNormal;

// Start-of-program values (null vectors).
void ResetPolarStates();

// Y from P, with a check that radius and speed are preserved.
void xCartesian(const State8& P, State8& Y);
// The vehicle's Ycart (its first 8 components) made again from Polar, after Polar was changed.
void RefreshYcartFromPolar();
// P from Y; leaves the local frame of Y in the unit vectors above. An equatorial orbit has its node
// at the vehicle.
void xPolarise(const State8& Y, State8& P);
// The radial, normal and transverse unit vectors of Y, made from its position and velocity alone.
void LocalFrameOf(const State8& Y, Vec3& radial, Vec3& normal, Vec3& transverse);
