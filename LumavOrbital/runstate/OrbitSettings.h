#pragma once
// Values the orbit form leaves for the run: the tilt of the focus frame and the drawing windows to
// set up again.
#include "platform/runtime/FixedArray.h"

// Tilt of the Earth's equator against the ecliptic, degrees.
inline constexpr double EarthEquatorTiltDeg = 23.45;

// Tilt of the focus frame against the ecliptic, degrees: EarthEquatorTiltDeg for an Earth focus
// (equatorial frame), 0 for any other focus (ecliptic frame).
extern double FrameTiltDeg;
// Per drawing window -1 to 10: 1 once a run has set the window up, 0 to set it up (and clear it)
// again.
extern rt::FixedArray<double, -1, 10> ImageWindowReady;

// Start-of-program values.
void ResetOrbitSettings();
