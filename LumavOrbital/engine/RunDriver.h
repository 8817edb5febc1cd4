#pragma once
// One whole trajectory computation of the case held in the current records: resets the run state, opens
// the run files, builds the initial state and runs the large run loop. The run files are still open on
// return; the caller closes them.
void RunComputation();
