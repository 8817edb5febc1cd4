/*
 * Converts between Julian days, day counts and toolkit dates. JDToCalendar splits a JD into year,
 * month and fractional day. CalendarToJD builds a JD from month lengths, Julian leap days and a
 * Gregorian correction for dates after 1582-10-14, then derives the other two counts from it.
 */
#include "shared/Calendar.h"

#include <cmath>

#include "platform/runtime/FixedArray.h"

void JDToCalendar(double JD, double& year, double& month, double& day) {
    // Shifting by half a day puts the day's start at midnight, and f keeps the time of day. For
    // example, JD 2415384.5 gives z 2415385, f 0, alpha 15, a 2415398, c 6616 and e 13, hence
    // 1900-12-31.
    const double z = std::floor(JD + 0.5);
    const double f = JD + 0.5 - z;
    double a = z;
    if (z >= 2299161) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1 + alpha - std::floor(alpha / 4);
    }
    const double b = a + 1524;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    day = b - d - std::floor(30.6001 * e) + f;
    // e runs from 4 to 15, so 14 and 15 are January and February of the following year; that is
    // why the year step below differs by month.
    month = e > 13.5 ? e - 13 : e - 1;
    year = month < 2.5 ? c - 4715 : c - 4716;
}

void DateToJD(double toolkitDate, double& dayCount, double& JD) {
    dayCount = toolkitDate - ToolkitDayCountOffset;
    JD = dayCount + DayCountEpochJD;
}

void CalendarToJD(double year, double month, double day, double& JD, double& dayCount, double& toolkitDate) {
    // February counts 28 days here; the leap days are added as a whole below.
    static constexpr rt::FixedArray<double, 1, 12> kMonthLength{{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31}};
    double s = -0.5;
    for (double k = 1; k <= month - 1; ++k) s += kMonthLength[static_cast<long>(k)];
    const double years = year + 4712;
    // Before March the current year's leap day has not yet passed, so one year fewer is counted.
    // The +1 below adds the leap day of -4712 itself, which floor(years/4) misses.
    double leapDays = month >= 3 ? std::floor(std::fabs(years) / 4) : std::floor(std::fabs(years - 1) / 4);
    if (!(year == -4712 && month < 3)) leapDays += 1;
    double gregorian = 0;
    const bool julianDate = year < 1582 || (year == 1582 && month < 10) || (year == 1582 && month == 10 && day <= 14);
    if (!julianDate) {
        const double y = month >= 3 ? year : year - 1;
        gregorian = std::floor(y / 400) - std::floor(y / 100) + 2;
    }
    // For example, 1900-12-31 gives s 333.5, years 6612, leapDays 1654 and gregorian -13, so JD is
    // 2415384.5 and the day count is 0.
    JD = (day - 1) + s + 365 * years + leapDays + gregorian;
    dayCount = JD - DayCountEpochJD;
    toolkitDate = dayCount + ToolkitDayCountOffset;
}

void CalendarToJD(double year, double month, double day, double& JD, double& dayCount) {
    double toolkitDate = 0;
    CalendarToJD(year, month, day, JD, dayCount, toolkitDate);
}
