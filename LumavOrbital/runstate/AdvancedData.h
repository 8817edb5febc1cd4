#pragma once
// The shared data of the advanced re-run searches and of the Earth-Moon Lagrange transfer:
// 112 values indexed -10 to 101 (98 the advanced-run mode: 1 L2 transfer, 10 fly-by, 20 GEO;
// 100 the slow/fast display value 0 or 0.5, and 1 or more for the Lagrange impulse; 0 and 1 the
// search's result flag and function value).
#include "platform/runtime/FixedArray.h"

extern rt::FixedArray<double, -10, 101> DIVdataGLOB;

// The same 112 values counted from 0, as the run and the data forms name them: element k is
// DIVdataGLOB(k - 10) (108 the advanced-run mode, 110 the slow-mode value).
inline double& AdvancedModes(int k) { return DIVdataGLOB(k - 10); }

// Start-of-program values: all zero.
void ResetAdvancedData();

// Goal event of an advanced run: 0 not yet, 0.5 approaching, 1 reached or passed; reset by Run.
extern double AdvancedGoalState;
