/*
 * Holds the run values that the propagation and the result rows share, and sets them to zero, zero
 * vectors and an empty body name.
 */
#include "LumavOrbital/runstate/RunValues.h"

double DeltaVTotal;
double GroundTrackLongitude;
double J22AccelNorm;
Vec3 J22Accel;
Vec3 SunPosition;
double GeoAdjustFlag;
double CurrentDate;
double PerigeeFlag;
Vec3 PerigeeDirection;
std::string PerigeeBodyName;

void ResetRunValues() {
    DeltaVTotal = 0;
    GroundTrackLongitude = 0;
    J22AccelNorm = 0;
    J22Accel = Vec3{};
    SunPosition = Vec3{};
    GeoAdjustFlag = 0;
    CurrentDate = 0;
    PerigeeFlag = 0;
    PerigeeDirection = Vec3{};
    PerigeeBodyName.clear();
}

namespace {
// Runs ResetRunValues once during static initialisation, before main.
const bool g_initialised = (ResetRunValues(), true);
}
