#pragma once
// Watches the approach to the perturbing body during a spiral run: three bands at one, two and five
// sphere-of-influence radii colour the band status line, the periapsis altitude about the body is
// shown within two radii, and a result row is written when a band is first entered and first left.
#include "shared/Vectors.h"

extern double PerturbBodyDistance;  // m, vehicle to perturbing body, set by the spiral run
extern double InfluenceRadius;      // m, sphere-of-influence radius of that body; 0 until known
// Band states, inner to outer (1, 2 and 5 radii): 0 never entered, 1 inside, 2 left.
extern double MoonBand1, MoonBand2, MoonBand5;
extern double MoonRowDue;

void MoonApproachMonitor(const State8& Y, State8& P, double& periapsisAltitude, double& time, double& rowCode);

// A run the user starts watches its own approach.
void StartMoonApproachRun();
void ResetMoonApproachMonitor();
