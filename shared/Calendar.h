#pragma once
// Julian days, day counts and toolkit dates, and their conversions to and from the calendar.
//  - Julian day (JD): days since -4712-01-01 12 h;
//  - day count: days since 1900-12-31 0 h (JD 2415384.5), the date the ephemerides take;
//  - toolkit date: days since 1899-12-30 0 h with the time of day as fraction (day count + 366).
// Julian calendar up to 1582-10-04, Gregorian from 1582-10-15. Years are astronomical (year 0 is
// 1 BC); the day of the month carries the time of day as its fraction (21.5 is the 21st at 12 h).

#include "platform/runtime/Dates.h"
#include "platform/runtime/RuntimeError.h"

// JD of the day count 0.
inline constexpr double DayCountEpochJD = 2415384.5;
// Days from the toolkit date 0 (1899-12-30) to the day count 0 (1900-12-31).
inline constexpr double ToolkitDayCountOffset = 366;

// Whether a day count is a day the program writes as a date (its toolkit date from 1 January 100
// to 31 December 9999).
inline bool IsCalendarDayCount(double dayCount) { return rt::IsCalendarDay(dayCount + ToolkitDayCountOffset); }

// Calendar date of a Julian day.
void JDToCalendar(double JD, double& year, double& month, double& day);
// Day count and JD of a toolkit date.
void DateToJD(double toolkitDate, double& dayCount, double& JD);
// Toolkit date and JD of a day count.
inline void DaysToJD(double dayCount, double& toolkitDate, double& JD) {
    toolkitDate = dayCount + ToolkitDayCountOffset;
    JD = dayCount + DayCountEpochJD;
}
// JD and day count of a calendar date (a month beyond 13 raises a subscript error).
void CalendarToJD(double year, double month, double day, double& JD, double& dayCount);
// The same, with the toolkit date as well.
void CalendarToJD(double year, double month, double day, double& JD, double& dayCount, double& toolkitDate);
