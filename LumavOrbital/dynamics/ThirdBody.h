#pragma once
// The attraction of a third body on the vehicle relative to the focus, the unit vectors other
// routines read, and the refinement of the thrust-arc accuracy while flying low over a body.
#include <string>

#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "shared/Vectors.h"

// Unit vector from the vehicle towards the Sun (written when the body is "SUN").
extern Vec3 SunDirection;
// Unit velocity of the vehicle relative to the body, from the latest call.
extern Vec3 RelativeVelocityUnit;

// Module data kept for the program's life.
extern std::string LastFocusName;
extern bool FocusIsSun;
// The configured accuracy factor of thrust arcs, kept while the refinement holds its own value.
extern double SavedStepFactor;
// 1 while DCO.InThrustFactor holds the refined factor set for a low fly-by.
extern double StepFactorRefined;
extern std::string LastStepMessage;
// Relative geometry of the latest call: body position and velocity (relative to the focus),
// vehicle position and velocity, vehicle relative to the body, distances and speed.
extern Vec3 ThirdBodyPos, ThirdBodyVel, VehiclePos, VehicleVel, BodyToVehicle, VehicleVelWrtBody;
extern double VehicleBodyDistance, FocusBodyDistance, VehicleBodySpeed;
extern double DirectCoefficient, IndirectCoefficient;

// Acceleration (m/s2) of the body of slot on the vehicle state Y relative to the focus, from the
// body's state relative to the focus. spare is not read.
void fRunge_XPerturbAstre(PlanetSlot& slot, const State8& BodyState, const State8& Y, Vec3& acceleration,
                          double spare);
// The same for a slot prepared by PrepareBodySlot, with the keys as they stand.
struct ForceModelKeys;
void fRunge_XPerturbAstrePrepared(PlanetSlot& slot, const State8& BodyState, const State8& Y, Vec3& acceleration,
                                  const ForceModelKeys& keys);

// The accuracy factor of thrust arcs near the body of slot, the vehicle d (m) from its centre: cut
// to 0.02 while the vehicle is lower than two body radii above the surface, the configured factor
// otherwise. The drawing phase runs it right after the vehicle's point in the body's own window.
void RefineStepNearBody(const PlanetSlot& slot, double d);

// Puts the configured accuracy factor back into the configuration when a fly-by left the refined
// one there, so that a run that ends near a body does not leave it to be saved.
void RestoreStepFactor();

// Restores the start-of-program state of the module.
void ResetThirdBody();
