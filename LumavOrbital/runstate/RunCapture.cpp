/*
 * Defines the run-capture globals. ResetRunCapture zeroes them all, so every window is cleared at
 * its next use and no capture is pending.
 */
#include "LumavOrbital/runstate/RunCapture.h"

rt::FixedArray<double, 0, 11> WindowInitialised{};
rt::FixedArray<double, 1, 3> CoastRGB{};
rt::FixedArray<double, 1, 3> ThrustRGB{};
double RVCaptureFlag = 0;
RVCaptureRows RVCaptureTable;
std::string HalfArcText;

void ResetRunCapture() {
    WindowInitialised = {};
    CoastRGB = {};
    ThrustRGB = {};
    RVCaptureFlag = 0;
    RVCaptureTable = {};
    HalfArcText.clear();
}
