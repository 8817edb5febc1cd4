#pragma once
// Geometric aids of the live 3-D view, drawn into the library's current window: the line of apsides
// of an osculating orbit and the orbit's frame triad.
#include "LumavOrbital/core/OrbitElements.h"

// Red segment from periapsis to apoapsis of the orbit about a focus of gravitational parameter mu.
// Arithmetic faults (h = 0, a parabola's apoapsis) are raised to the caller.
void PlotApsidesLine(ElementsRecord& orbit, double& mu);

// The node direction, its in-plane normal and the orbit normal as three labelled axes starting at
// the lowest expected radius, scaled by length (m).
void PlotTriedreOrbite(double& length);
