#include "LumavOrbital/runstate/RunValues.h"

double DeltaVTotal;
double GroundTrackLongitude;
double J22AccelNorm;
Vec3 J22Accel;
Vec3 SunPosition;
double GeoAdjustFlag;
double CurrentDate;

void ResetRunValues() {
    DeltaVTotal = 0;
    GroundTrackLongitude = 0;
    J22AccelNorm = 0;
    J22Accel = Vec3{};
    SunPosition = Vec3{};
    GeoAdjustFlag = 0;
    CurrentDate = 0;
}

namespace {
const bool g_initialised = (ResetRunValues(), true);
}
