#pragma once
// The drawing phase of the third-body routine: for every perturbing body, a window of its own with
// the vehicle's track relative to the body (window number = body number + 2), optionally two windows
// in the frame rotating with the body, and in the run's window 0 the body's track and name, the
// reference rays between body and vehicle and, around the Sun, the body's outline.
#include <string>

#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

// Drawing state kept for the program's life.
extern double TrackCounter;
extern double RayCounter;
extern double SunCircleCounter;
extern double SunCircleStyled;
extern std::string WindowPlacement;  // placement keyword of the last body window set up
extern double FrameMode;             // 0 body-centred window, 1 and 2 the rotating-frame windows
extern std::string FrameLabel;       // appended to the title of the next window set up
extern double BodyNearFlag;          // 1 when the last drawn body was near the vehicle
// Per drawing window -1 to 10: 0 not set up for a body, 1 set up, 2 set up again in slow mode.
// The drawing windows' set-up state, kept with the orbit settings (ImageWindowReady), which clears it
// when the focus changes.
inline rt::FixedArray<double, -1, 10>& WindowUsed = ImageWindowReady;

// Proximity range of a body (m): within 1.5e11 m plus this range the body is drawn near the vehicle.
double FlybyProximityRange(const PlanetSlot& slot);

// The turn about X (degrees) that brings the relative position of the Sun or the Earth from the
// integration frame into the frame the body is drawn and reported in: -23.45 (ecliptic), or +23.45
// with a Moon focus; 0 for every other body.
double BodyFrameTurnDeg(const PlanetSlot& slot);

// One drawing phase for the body of slot: D the vehicle relative to the body (turned in place to the
// body's equator for the Sun and the Earth), B the body and X the vehicle relative to the focus,
// d = |D|, t the trajectory time. Near the body it also refines the integration step; true once it
// has done so.
bool FlybyDrawingPhase(PlanetSlot& slot, Vec3& D, const Vec3& B, const Vec3& X, double d, double t);

// Start-of-program values of the module.
void ResetBodyDrawing();
