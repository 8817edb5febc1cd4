#pragma once
// The report phase of the third-body routine: classification of each passage by a body as bound or
// unbound, detection of closest approaches with the perigee of a fly-by, the result of the advanced
// fly-by search, and the result rows holding the vehicle's Kepler orbit about the body.
#include <string>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "shared/Vectors.h"

// Passage states with respect to the body: bound, unbound (never both 1).
extern double CaseEllipseAstre;
extern double CaseHyperAstre;
// Time (s) of the last periodic row written inside a sphere of influence.
extern double LastSoiRowTime;
// 1 once the explanatory line of the first body-orbit row was logged.
extern double OrbitMessageShown;
// The vehicle relative to the body (x, vx, y, vy, z, vz, mass, time), its polar form and its orbit.
extern State8 BodyRelativeState;
extern State8 BodyRelativePolar;
extern ElementsRecord BodyOrbitRecord;
// Label of the last report: the body label, with "Perigee" at a new closest approach.
extern std::string FlybyReportLabel;
// The maximum value of the turn detector, which this phase does not use.
extern double FlybyMaxScratch;

// -1.0 when a new smallest closest approach of the run was found, until the run loop acts on it.
extern double PerigeeFoundFlag;
// Smallest closest-approach distance of the run, m.
extern double FlybyMinDistance;
// The body's name as its slot holds it.
extern std::string FlybyBodyName;
// 1.0 when the orbit about the body at the last new closest approach is retrograde.
extern double FlybyRetrograde;
// True while a passage is in progress inside the body's sphere of influence.
extern bool InsideSoiFlag;

// One report phase for the body of slot: D and U the vehicle's position and velocity relative to the
// body (D as the drawing phase may have turned it), d = |D|, vrel = |U|, t the trajectory time.
void FlybyReportPhase(PlanetSlot& slot, const Vec3& D, const Vec3& U, double d, double vrel, double t);

// Called by the run start: the closest approaches of a run are its own. No smallest distance yet,
// no perigee pending, the periodic rows start again, and the turn detector forgets the last run.
void StartFlybyWatch();

// Start-of-program values of the module.
void ResetClosestApproach();
