#pragma once
// The N-body run of the Sun System: adaptive steps of the N-body equations from the state the driver
// prepared up to DPU.EndTimeLimit, with a drawing pass every few steps (conserved sums, comparison
// with the analytical theory and its files, live drawing). Pause and Stop of the main window act
// through Arretrunge and DPU.EndTimeLimit.
#include <cstdint>

#include "shared/Vectors.h"

struct SunSystemRunData {
    StateN Ynext;                  // the step's output before it is accepted
    StateN Scratch;                // 6-element state of the element rows
    std::int32_t StepCounter = 0;  // steps of this call
    double PassInterval = 20;      // 5 while comparing, else 20
    bool Listing = false;          // "Listing in debugg", read at each step
    bool Comparison = false;       // "Vorlane Comparison", read at each pass
    bool ClearedMark = false;      // the drawing was cleared for the present tick of "Clear the graph"
    double EarthMoonZoom = 0;      // Z, read after each step (0 until the first step of the program)
};
extern SunSystemRunData SunSystemRunState;

// Integrates Y (StateSize = 6N + 2 components) in place from its time element to DPU.EndTimeLimit.
// At least one step is taken; the run ends on the limit exactly (TTEMPS = the limit, DTRUNGE = 0),
// stepping back when the last step went past it. Leaves RungeKuttaOrder = 5 and
// DCO.EpsilonRadius = 0.01, which the driver restores.
void RunSolarSystem(StateN& Y);

// The drawing pass at the state Y: extraction, sums (when sums is true), then each body's comparison
// and drawing, and the status line of body names.
void SunSystemDrawingPass(const StateN& Y, bool sums);

// Start-of-program values.
void ResetSunSystemRun();
