#pragma once
// Run-engine values that a caller outside a run sets before driving propagation phases (the
// porkchop planner's preview of a picked transfer): which drawing windows the next phase clears,
// the pen colours of coast and thrust arcs, and the capture of the state a few days after departure.
#include <string>

#include "platform/runtime/FixedArray.h"

// Index = window number + 1 (windows -1 to 10): 1 once the run cleared that window; 0 makes the next
// phase clear it at its first use.
extern rt::FixedArray<double, 0, 11> WindowInitialised;
// Pen colours (red, green, blue) of coast and thrust arcs.
extern rt::FixedArray<double, 1, 3> CoastRGB;
extern rt::FixedArray<double, 1, 3> ThrustRGB;
// 1: the next phase stores, after its first step, the time at (1, 0) and the spacecraft's position
// and velocity relative to the Earth (equatorial frame) at (1, 1..3) and (2, 1..3), then adds 1.
extern double RVCaptureFlag;
struct RVCaptureRows {
    rt::FixedArray<rt::FixedArray<double, 0, 3>, 0, 2> rows{};
    double& operator()(long row, long column) { return rows[row][column]; }
    const double& operator()(long row, long column) const { return rows[row][column]; }
};
extern RVCaptureRows RVCaptureTable;

// The thrust-arc settings' half-arc text as their validation copies it.
extern std::string HalfArcText;

// Start-of-program values.
void ResetRunCapture();
