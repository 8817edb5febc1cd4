#pragma once
// The Earth-Moon L1 and L2 points, and the watch of a transfer towards one of them: the radial miss
// distance at the crossing of the Earth-Moon line (the function value of the advanced search), and
// once the search is solved, the impulse that puts the vehicle on the point.
// Shared results live in DIVdataGLOB: -2 near-Moon latch, 0 crossing flag, 1 miss distance,
// 2..5 rL1 rL2 VL1 VL2, 11..17 the values of the current point, 21..27 those of the previous one,
// 99 impulse stage, 100 crossing mode (1 or more: impulse at the crossing).
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "shared/Vectors.h"

// Memory of the crossing watch between recorded points: the alignment angle (degrees) and the
// radial offset (m) of the previous watched point, and whether there is a previous point in this
// run at all.
extern double LagrangePrevAngle;
extern double LagrangePrevOffset;
extern double LagrangePrevKnown;

// Distances of L1 (negative, towards the Earth) and L2 from the Moon along the Earth-Moon line and
// the speeds of the two points, from the Moon's slot. T in s.
void LagrangePoints(PlanetSlot& slot, double& rEarthMoon, double& T, double& rL1, double& rL2, double& VL1,
                    double& VL2);

// Watch of one recorded point. Y: the vehicle state (only its time is read); P: its polar state
// (only the radius is read); E: the elements of the point (only ActV); Vt the transverse speed,
// tHours the time in hours; selector 1 L1, 2 L2, below 1 nothing. done is set to 1 when the caller
// must end its handling of the point. Reads and may replace the position and velocity of Ycart.
void ImpulseLagrange(PlanetSlot& slot, const StateN& Y, const State8& P, const ElementsRecord& E, double Vt,
                     double tHours, double rL1, double rL2, double VL1, double VL2, double selector, double& done);

// Back to the fast display after a crossing: DIVdataGLOB(100) = 0.5 and "Slow (all orbit)" unticked.
void SlowModeReset();

// Called by the run start: a run watches afresh, with no near-Moon latch, no impulse done and no
// previous point, so that it neither misses its crossing nor reports one against the last run's.
void StartLagrangeWatch();

// Start-of-program values of the watch memory.
void ResetLagrange();
