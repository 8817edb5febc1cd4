#pragma once
// The vehicle's current state as the run keeps it, and the run counters that the result rows of
// the fly-by bookkeeping copy into their records.
#include "shared/Vectors.h"

// The integrated state. The vehicle runs use its first 8 components: the cartesian state relative to
// the focus (Rx, Vx, Ry, Vy, Rz, Vz, mass, time). The Sun System run uses 6 per body, then the mass
// of the last body and the time (StateSize = 6N + 2, at most 80).
extern StateN Ycart;
// Polar state relative to the focus (r, dr/dt, theta, dtheta/dt, inclination, node, mass, time).
extern State8 Polar;
// Thrust arcs begun since the run started.
extern double ThrustArcCount;
// Duration of the current eclipse, s.
extern double EclipseDuration;

// Start-of-program values (zero).
void ResetVehicleState();
