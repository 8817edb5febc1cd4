#pragma once
// The after-run view settings the post-processing replay and the constellation drawing read.
#include <array>

extern double PostViewMode;                  // preset chosen last, 0 until one is chosen
extern double PostRadialShift;               // m
extern double PostPointStep;                 // draw every N-th point
extern std::array<double, 4> PostZoomAngles; // 1..3: right ascension, inclination, in-plane rotation (deg)

void ResetPostView();
