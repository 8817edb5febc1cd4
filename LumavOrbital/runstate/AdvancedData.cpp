/*
 * Sets the shared advanced-run data and goal state to zero.
 */
#include "LumavOrbital/runstate/AdvancedData.h"

rt::FixedArray<double, -10, 101> DIVdataGLOB{};
double AdvancedGoalState = 0;

void ResetAdvancedData() {
    DIVdataGLOB.Fill(0);
    AdvancedGoalState = 0;
}
