#pragma once
// Numbers and dates written with the program's fixed patterns and the user's separators, numbers with
// a given count of significant digits, and arrays on one line.
#include <string>

#include "shared/PatternFormat.h"
#include "shared/Vectors.h"

// A number pattern applied with the user locale's separators.
std::string FormatPattern(double value, std::string_view pattern);
// A date pattern ("dd mmm yyyy"...) applied to a date serial (days from 30 December 1899 0 h); month
// names in the user's language.
std::string FormatDatePattern(double dateSerial, const std::string& pattern);
// The same for a day the program writes as a date (1 January 100 to 31 December 9999); empty for
// any other serial, so that where such a day is shown its date text is left out.
std::string CalendarDateText(double dateSerial, const std::string& pattern);
// The general form: up to 15 significant digits, the user's decimal separator, no leading blank, the
// exponent form outside 1E-04 .. 1E+15.
std::string GeneralNumber(double value);

std::string FormatD6(double x);     // " ###0.###### ; -###0.###### "
std::string FormatD9(double x);     // " ###0.######### ; -###0.######### "
std::string FormatD2(double x);     // " ###0.## ; -###0.## "
std::string FormatD1(double x);     // " 0.# ; -0.# "
std::string FormatD4(double x);     // " 0.#### ; -0.#### "
std::string FormatInt7(double x);   // " ######0 ; -######0 "
std::string FormatK1(double x);     // " #,##0.# ; -#,##0.# "
std::string FormatK1b(double x);    // "#,##0.# ; -#,##0.# "
std::string FormatK2(double x);     // " #,##0.## ; -#,##0.## "
std::string FormatK3(double x);     // " #,##0.### ; -#,##0.### "
std::string FormatK1Deg(double x);  // " #,##0.# °; -#,##0.# °"
std::string FormatDeg3(double x);   // " #,##0.000 \° "
std::string FormatDeg9(double x);   // " #,##0.0######## \° "
std::string FormatDateLong(double dateSerial);  // "dd mmm yyyy"
std::string FormatDateNum(double dateSerial);   // "dd mm yyyy"

// x rounded to n significant digits.
double RoundSignif(double x, double n);
// x written with n + 1 significant digits, in fixed form or with an exponent that is a multiple of 3;
// an infinite or undefined x as the patterns write it ("Infinity", "-Infinity", "NaN").
std::string FormatSignif(double x, int n);

// The elements from the lowest index to the highest, each written by FormatD6 after one blank.
template <typename Array>
std::string ArrayToText(const Array& values) {
    std::string out;
    for (const double& v : values) {
        try {
            out += " " + FormatD6(v);
        } catch (const std::exception&) {
            // a value that cannot be written is left out, the others still are
        }
    }
    return out;
}
// The three components, each written with "#0.##E+00" after one blank.
std::string Vec3ToText(const Vec3& v);
