#pragma once
// One whole trajectory computation of the case held in the current records: resets the run state, opens
// the run files, builds the initial state and runs the large run loop. The run files are still open on
// return; the caller closes them.
//
// A run leaves the case as it found it: the fields a run uses as working state (the initial-orbit
// angles the planner refreshes, the half-arc and arc total it counts down, the initial mass a perigee
// burn lowers) are put back when the outermost run ends, so a second run of the same case gives the
// same results and a save after a run stores what the user entered. The orbit that the GEO altitude
// solver corrected is the exception: it is the result the adjustment was asked for, and stays.
#include "shared/Vectors.h"

void RunComputation();

// Nesting depth of RunComputation: 1 in a run, 2 and more in the runs the GEO solver restarts.
extern double RunDepth;

// The state consistency check of the run start: P and Y are replaced by their back-converted forms
// after the differences above the tolerances are reported.
void CheckPolarCartesian(State8& P, State8& Y);

void ResetRunDriver();
