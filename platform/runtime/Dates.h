#pragma once
// The date serial of the original runtime and what it offered around it: a Double counting days from
// 30 December 1899 at 0 h, its fraction the time of day. For a negative serial the whole part is the
// day and the fraction, taken positive, still the time (-1.5 is 29 December 1899 at 12 h). The
// Gregorian calendar is used throughout, as the runtime did; years run from 100 to 9999.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/RuntimeError.h"

namespace rt {

// A month beyond 12 or a day beyond the month's end carries into the next (and 0 or below back into
// the previous), as the runtime allowed; years 0 to 29 mean 2000 to 2029 and 30 to 99 mean 1930 to
// 1999. A result outside the years 100 to 9999 raises 5.
double DateSerial(int year, int month, int day);
// The fraction of a day of h:m:s (whole days when beyond 24 h; negative for a negative time).
double TimeSerial(int hour, int minute, int second);

// Parts of a serial; the time is rounded to the nearest second first.
int Year(double serial);
int Month(double serial);
int Day(double serial);
int Hour(double serial);
int Minute(double serial);
int Second(double serial);
// 1 (Sunday) to 7 (Saturday) with the week starting on Sunday, or from firstDayOfWeek (1 to 7).
int Weekday(double serial, int firstDayOfWeek = 1);

double Now();     // local date and time
double Date();    // local date, no time
double Time();    // local time of day, as a fraction
// Seconds since local midnight, single precision, as the runtime's timer gave them.
float Timer();

// The date in a text: day, month and year as numbers in the user's date order (separators "/", "-",
// "." or blanks), the month possibly as a name ("15 mar 2030"), optionally followed by a time
// h:m[:s]; numbers that cannot be a date in that order are tried in the other (so "15/3/2030" is
// 15 March in every order), as the runtime's reader did. A bare time gives a serial below 1.
// A text that is no date raises 13.
double DateValue(std::string_view text);
bool IsDate(std::string_view text);

// Month names of the user's language: 1 to 12. Tests (and runs that must write a fixed language)
// may force them; ClearMonthNames returns to the system's.
std::string MonthName(int month, bool abbreviate = false);
void SetMonthNames(const std::array<std::string, 12>& full, const std::array<std::string, 12>& abbreviated);
void ClearMonthNames();
// Weekday names of the user's language: 1 (Sunday) to 7 (Saturday); forced and cleared in the same way.
std::string WeekdayName(int weekday, bool abbreviate = false);
void SetWeekdayNames(const std::array<std::string, 7>& full, const std::array<std::string, 7>& abbreviated);
void ClearWeekdayNames();

// Format of a date serial with a pattern: d dd (day), ddd dddd (weekday name), m mm (month, or the
// minutes when it follows an hour or comes before seconds), mmm mmmm (month name), yy yyyy (year),
// h hh, n nn (minutes), s ss, AM/PM and am/pm (12-hour clock), ttttt (the long time, hh:mm:ss),
// ddddd (the short date in the user's order), "/" and ":" the separators, \c and "text" literally,
// anything else (other bytes of UTF-8 text included) as it is. An empty pattern, or "c", gives the
// general date: the short date, followed by the long time when the serial has a time (the time
// alone for day 0).
std::string FormatDate(double serial, std::string_view pattern);
// Whether the serial is a day the program writes as a date: 1 January 100 to 31 December 9999, its
// time rounded to the second as FormatDate rounds it. FormatDate and the parts above take one more
// day past each end, as the runtime did; what shows or stores a date asks this first.
bool IsCalendarDay(double serial);

// The linear congruential generator of the runtime: x = (x * 1140671485 + 12820163) mod 2^24,
// value x / 2^24; the seed starts at 327680.
extern std::uint32_t RndSeed;
extern float RndLast;
// Rnd() and Rnd(positive): the next number; Rnd(0): the last one again; Rnd(negative): a sequence
// fixed by that number (same argument, same number).
float Rnd(float x = 1.0f);
// Randomize(n) mixes n into the seed; Randomize() uses the timer.
void Randomize(double n);
void Randomize();
// Start-of-program state of Rnd and of the month and weekday names.
void ResetDates();

}  // namespace rt
