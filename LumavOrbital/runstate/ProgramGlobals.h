#pragma once
// Program-wide values the alert routines and the drawing wrappers read: the fast run mode, the line
// separators, the porkchop-only and direct-run modes, the fast-mode row count and the results folder.
#include <string>

extern bool NoPlot3d;             // fast run mode: the 3-D point, segment and text calls are skipped
extern std::string NewLineStr;    // carriage return and line feed
extern std::string NbspStr;       // the no-break space (character 160)
extern double PorkchopOnlyMode;   // 1: the orbit form serves porkchops only; logs go to its box
extern double DirectRunFlag;      // 1: the data forms validate themselves on activation
extern double FastRowCount;       // result rows written since the run start while NoPlot3d is set
extern std::string XlsDocDirectory;  // the results folder
extern std::string CmdLineRecordArg; // the case number given on the command line for an automatic run
extern double HalfStepCheckFlag;     // 1: the second propagation run makes its half-step convergence checks

// Start-of-program values.
void ResetProgramGlobals();
