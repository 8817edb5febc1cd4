#pragma once
// The rotating Earth and the calendar seen from the trajectory time: the Greenwich sidereal angle
// and the sub-vehicle point, and a colour component that cycles with the day number.
#include "shared/VectorRoutines.h"

// The sidereal angle at 0 h of the last day seen (a pure function of the day, kept because the
// trajectory stays within one day for many steps). mjdDay is the whole modified Julian day.
struct SiderealDayMemo {
    bool valid = false;
    double mjdDay = 0;
    double angleAtDayStart = 0;
};
extern SiderealDayMemo SiderealDay;
// Start-of-program value of the memo (empty).
void ResetSiderealTime();

// Sidereal angle, right ascension and east longitude (degrees, [0, 360)) and latitude (degrees,
// [-90, 90]) of a vehicle at position (x, y, z) (m, Earth equatorial frame) at trajectory time
// `time` (s from time 0, the day count of time 0 being StartDayCount). Writes CurrentToolkitDate.
// A position at the centre raises a division-by-zero error to the caller.
void SiderealFromPosition(double x, double y, double z, double time, double& Longitude, double& Latitude,
                          double& SiderealAngle, double* RightAscension);

// The same for the 8-element cartesian state Y (Rx, Vx, Ry, Vy, Rz, Vz, mass, time).
template <ReadDoubleArray S>
inline void SiderealLonLat(const S& Y, double& Longitude, double& Latitude, double& SiderealAngle,
                           double* RightAscension = nullptr) {
    SiderealFromPosition(Y[1], Y[3], Y[5], Y[8], Longitude, Latitude, SiderealAngle, RightAscension);
}

// Colour level that swings around base (0..255) with a period of 256 days of trajectory time t (s),
// never leaving 0..255.
double DayColourComponent(const double& t, const double& base);
