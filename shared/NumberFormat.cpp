#include "shared/NumberFormat.h"

#include <cmath>

#include "platform/locale/Locale.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"


std::string FormatPattern(double value, std::string_view pattern) {
    const UserLocale& locale = CurrentLocale();
    return ApplyNumberPattern(value, pattern, locale.decimalSeparator, locale.thousandsSeparator);
}

std::string FormatDatePattern(double dateSerial, const std::string& pattern) {
    return rt::FormatDate(dateSerial, pattern);
}

std::string CalendarDateText(double dateSerial, const std::string& pattern) {
    return rt::IsCalendarDay(dateSerial) ? rt::FormatDate(dateSerial, pattern) : std::string();
}

std::string GeneralNumber(double value) {
    std::string s = rt::Str(value);
    if (!s.empty() && s[0] == ' ') s.erase(0, 1);
    // The general form keeps the zero before the separator that Str leaves out.
    if (!s.empty() && s[0] == '.') s.insert(0, "0");
    if (s.size() > 1 && s[0] == '-' && s[1] == '.') s.insert(1, "0");
    std::size_t p = s.find('.');
    if (p != std::string::npos) s.replace(p, 1, DecimalSeparator());
    return s;
}

std::string FormatD6(double x) { return FormatPattern(x, " ###0.###### ; -###0.###### "); }
std::string FormatD9(double x) { return FormatPattern(x, " ###0.######### ; -###0.######### "); }
std::string FormatD2(double x) { return FormatPattern(x, " ###0.## ; -###0.## "); }
std::string FormatD1(double x) { return FormatPattern(x, " 0.# ; -0.# "); }
std::string FormatD4(double x) { return FormatPattern(x, " 0.#### ; -0.#### "); }
std::string FormatInt7(double x) { return FormatPattern(x, " ######0 ; -######0 "); }
std::string FormatK1(double x) { return FormatPattern(x, " #,##0.# ; -#,##0.# "); }
std::string FormatK1b(double x) { return FormatPattern(x, "#,##0.# ; -#,##0.# "); }
std::string FormatK2(double x) { return FormatPattern(x, " #,##0.## ; -#,##0.## "); }
std::string FormatK3(double x) { return FormatPattern(x, " #,##0.### ; -#,##0.### "); }
std::string FormatK1Deg(double x) { return FormatPattern(x, " #,##0.# °; -#,##0.# °"); }
std::string FormatDeg3(double x) { return FormatPattern(x, " #,##0.000 \\° "); }
std::string FormatDeg9(double x) { return FormatPattern(x, " #,##0.0######## \\° "); }
std::string FormatDateLong(double dateSerial) { return FormatDatePattern(dateSerial, "dd mmm yyyy"); }
std::string FormatDateNum(double dateSerial) { return FormatDatePattern(dateSerial, "dd mm yyyy"); }

double RoundSignif(double x, double n) {
    if (x == 0 || !std::isfinite(x)) return x;
    const double e = std::floor(std::log(std::fabs(x)) / std::log(10.0));
    const double scale = std::pow(10.0, e - n + 1);
    const double q = std::floor(std::fabs(x) / scale + 0.5);
    return (x >= 0 ? 1.0 : -1.0) * q * scale;
}

std::string FormatSignif(double x, int n) {
    if (x == 0) return FormatPattern(0, " 0. ");
    // An infinite or undefined value has no exponent: it is written as every pattern writes it.
    if (!std::isfinite(x)) return FormatPattern(x, " 0. ");
    const double ax = std::fabs(x);
    const double e0 = std::floor(std::log(ax) / std::log(10.0));
    // A base just off 10 keeps exact powers of ten on the right exponent.
    const double b = e0 > 0 ? 9.99999999999999 : 20 - 9.99999999999999;
    const int e = static_cast<int>(std::floor(std::log(ax) / std::log(b)));
    const double unit = std::pow(b, e - n);
    const double v = (x >= 0 ? 1.0 : -1.0) * std::floor(ax / unit + 0.5) * unit;
    std::string p;
    if (-(n / 2.0 + 1) <= e && e - n <= n / 2.0) {
        p = std::string(static_cast<std::size_t>(std::max(e, 0)), '#') + "0." +
            std::string(static_cast<std::size_t>(std::max(n - e, 0)), '#');
    } else {
        const int r = ((e % 3) + 3) % 3;
        p = std::string(static_cast<std::size_t>(r), '#') + "0." +
            std::string(static_cast<std::size_t>(std::max(n - r, 0)), '#') + "E+00";
    }
    return FormatPattern(v, " " + p + " ; -" + p + " ");
}

std::string Vec3ToText(const Vec3& v) {
    std::string out;
    for (long i = 1; i <= 3; ++i) {
        try {
            out += " " + FormatPattern(v[i], "#0.##E+00");
        } catch (const std::exception&) {
            // a component that cannot be written is left out
        }
    }
    return out;
}
