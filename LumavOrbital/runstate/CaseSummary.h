#pragma once
// The settings and criteria summary of the case that the run header writes: each form of the
// data-entry chain appends its lines at its validation, separated by NewLineStr.
#include <string>

extern std::string RunSummaryText;

// Start-of-program value (empty).
void ResetCaseSummary();
