#include "LumavOrbital/dynamics/SiderealTime.h"

#include <cmath>
#include <cstdint>

#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Angles.h"
#include "shared/Calendar.h"

SiderealDayMemo SiderealDay{};

void ResetSiderealTime() { SiderealDay = SiderealDayMemo{}; }

namespace {

// std::floor(q), bit for bit, without the library call for the usual q (below 2^52 in size).
inline double Floor(double q) {
    if (!(std::fabs(q) < 0x1p52)) return std::floor(q);  // large, infinite or not a number
    double t = static_cast<double>(static_cast<std::int64_t>(q));  // towards zero, exact here
    if (t > q) return t - 1;
    return t == 0 ? std::copysign(0.0, q) : t;  // floor keeps the sign of a zero
}

// Degrees into [0, 360); the floored modulo can round a tiny negative angle up to 360 itself.
inline double Wrap360(double deg) {
    const double w = deg - Floor(deg / 360) * 360;  // FMod(deg, 360)
    return w >= 360 ? 0.0 : w;
}

// The sidereal angle at 0 h of the day numbered (modified Julian day) mjdDay.
double SiderealAngleAtDayStart(double mjdDay) {
    // Julian centuries from 1960 January 1.5.
    const double T = (mjdDay - 36934.5) / 36525;
    return 100.152475 + 0.7694 * T + 0.0003871 * T * T + 360 * (100 * T - std::floor(100 * T));
}

}  // namespace

void SiderealFromPosition(double x, double y, double z, double time, double& Longitude, double& Latitude,
                          double& SiderealAngle, double* RightAscension) {
    const double dayCount = time / 86400 + StartDayCount;
    double toolkitDate = 0, JD = 0;
    DaysToJD(dayCount, toolkitDate, JD);
    CurrentToolkitDate = toolkitDate;
    const double secondsOfDay = (toolkitDate - Floor(toolkitDate)) * 86400;

    // The angle at 0 h of the current day changes once a day: taken again while the modified Julian
    // date stays within the day it was computed for (a non-number never does).
    const double mjd = JD - 2400000.5;
    SiderealDayMemo& day = SiderealDay;
    if (!(day.valid && mjd >= day.mjdDay && mjd < day.mjdDay + 1)) {
        day.mjdDay = std::floor(mjd);
        day.angleAtDayStart = SiderealAngleAtDayStart(day.mjdDay);
        day.valid = true;
    }
    const double G0 = day.angleAtDayStart;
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
