#pragma once
// Run values the propagation keeps and the result rows report.
#include <string>

#include "shared/Vectors.h"

extern double DeltaVTotal;           // m/s spent since the run started
extern double GroundTrackLongitude;  // degrees
extern double J22AccelNorm;          // N/kg
extern Vec3 J22Accel;                // N/kg along er, ev, eh
extern Vec3 SunPosition;             // the Sun as seen from the focus (direction of the local solar time)
extern double GeoAdjustFlag;         // 1 while the GEO altitude adjustment ("Adj") is on
// Toolkit date of the current trajectory time (days from 1899-12-30); 0 from the start of each run
// (engine/RunDriver.cpp) until the run's first step sets it.
extern double CurrentDate;

// Start-of-program values.
void ResetRunValues();

// The perigee burn of a run: set by the force model when the vehicle passes the perigee of the body
// flagged for the burn, with the unit direction of the burn and the body's name.
extern double PerigeeFlag;
extern Vec3 PerigeeDirection;
extern std::string PerigeeBodyName;
