#include "LumavOrbital/dynamics/SiderealTime.h"

#include <cmath>

#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Angles.h"
#include "shared/Calendar.h"

namespace {

// Degrees into [0, 360); the floored modulo can round a tiny negative angle up to 360 itself.
double Wrap360(double deg) {
    const double w = FMod(deg, 360);
    return w >= 360 ? 0.0 : w;
}

}  // namespace

void SiderealFromPosition(double x, double y, double z, double time, double& Longitude, double& Latitude,
                          double& SiderealAngle, double* RightAscension) {
    const double dayCount = time / 86400 + StartDayCount;
    double toolkitDate = 0;
    double JD = 0;
    DaysToJD(dayCount, toolkitDate, JD);
    CurrentToolkitDate = toolkitDate;
    const double secondsOfDay = (toolkitDate - std::floor(toolkitDate)) * 86400;

    // Julian centuries from 1960 January 1.5 to 0 h of the current day.
    const double T = (std::floor(JD - 2400000.5) - 36934.5) / 36525;
    const double G0 = 100.152475 + 0.7694 * T + 0.0003871 * T * T + 360 * (100 * T - std::floor(100 * T));
    SiderealAngle = Wrap360(secondsOfDay * (360 / 86164.0905) + G0);

    const double alpha = DegPos(Atn2(x, y));
    Longitude = Wrap360(alpha - SiderealAngle);

    const double r = std::sqrt(x * x + y * y + z * z);
    Latitude = 90 - DegPos(Acos(rt::CheckedDiv(z, r)));
    if (RightAscension) *RightAscension = alpha;
}

double DayColourComponent(const double& t, const double& base) {
    // Whole day number, halves to even (the default rounding mode).
    const long n = static_cast<long>(std::nearbyint(t / 86400));
    const long k = std::labs(n % 256);
    const double amplitude = base < 255 - base ? base : 255 - base;
    return std::sin(2 * Pi * k / 256) * amplitude + base;
}
