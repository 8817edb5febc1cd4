#pragma once
// The 2D engine's routines go on after a failed step: the failure is reported through
// BonaxesWarning with the routine's text and the next step runs.
#include "aDll/plot2d/PrinterPages.h"
#include "shared/ResumeNext.h"

// The report of a failed 2D engine step, for ReportedStep.
inline auto ReportToBonaxes(const char* failText) {
    return [failText] { BonaxesWarning(failText); };
}
