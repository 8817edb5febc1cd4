#include "shared/Angles.h"

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <exception>

#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/TextRoutines.h"
#include "shared/NumberFormat.h"

namespace {

// Acos at +-1 and beyond, with its alerts; apart so that the usual path keeps no text work.
[[gnu::noinline, gnu::cold]] double AcosEdge(double x) {
    if (x == 1.0) return 0.0;
    if (x == -1.0) return Pi;
    const double beyond = std::fabs(x) - 1;
    if (beyond >= 0 && beyond < 4e-16) return SgnNonZero(x) > 0 ? 0.0 : Pi;
    if (beyond >= 4e-16 && beyond < 9e-16) {
        UserWarning("_Acos_rounded_fail_Abs(cc)-1#<400E-18      " +
                    FormatPattern(1 - std::fabs(x), "##0.0E+00"));
        return SgnNonZero(x) > 0 ? 0.0 : Pi;
    }
    if (beyond >= 9e-16) {
        // The square root below would be of a negative number.
        UserWarning("Acos fail  Acos of  cos > 1 ? -> rounded to  1 " + GeneralNumber(x));
        return SgnNonZero(x) > 0 ? 0.0 : Pi;
    }
    return std::atan(-x / std::sqrt(1 - x * x)) + Pi / 2;
}

}  // namespace

double Acos(double x) {
    // Strictly inside (-1, 1) none of the edge cases applies (a non-number goes the long way).
    if (std::fabs(x) < 1) return std::atan(-x / std::sqrt(1 - x * x)) + Pi / 2;
    return AcosEdge(x);
}

double Asin(double x) {
    if (x == 1.0) return Pi / 2;
    if (x == -1.0) return -Pi / 2 + TwoPi;
    const double rest = 1 - x * x;
    if (rest > -1e-12 && rest < 0) return x >= 1 ? Pi / 2 : Pi * 3 / 2;
    if (rest <= -1e-12) {
        const double a = std::fabs(x);
        if (a < 1 + 1e-10) {
            UserWarning("_Asin fail light ... Asin of |sin| > 1 but <1 + 0.0000000001   -> rounded to +-1" +
                        GeneralNumber(x));
        } else if (a < 1.0001) {
            UserWarning("_Asin fail medium *** Asin of |sin| > 1 but <1 + 0.0001   -> rounded to +-1" +
                        GeneralNumber(x));
        } else {
            UserWarning("_Asin fail with x=" + InvariantNumber(x) +
                        "  Asin of |sin| > 1.0001  -> rounded to +-1" + GeneralNumber(x));
        }
        return SgnNonZero(x) > 0 ? Pi / 2 : Pi * 3 / 2;
    }
    const double t = std::atan(x / std::sqrt(rest));
    return x >= 0 ? t : TwoPi + t;
}

double AtnPos(double t) {
    const double a = std::atan(t);
    return a < 0 ? a + TwoPi : a;
}

double Atn2(double x, double y) {
    // A quotient that overflows becomes an infinity whose arctangent is the right quarter turn.
    double r;
    if (x != 0) {
        r = AtnPos(y / x);
    } else {
        r = y >= 0 ? Pi / 2 : Pi * 3 / 2;
    }
    if (x < 0) r = y > 0 ? r - Pi : r + Pi;
    if (r < 0) r += TwoPi;
    return r;
}

double Atan2YX(double y, double x) { return Atn2(x, y); }

double AtnSigned(double x, double y) {
    if (x == 0) return y >= 0 ? Pi / 2 : -Pi / 2;
    double a = std::atan(y / x);
    if (x < 0) a += Pi;
    if (x < 0 && y < 0) a -= TwoPi;
    return a;
}

double ArcTanh(double x) {
    const double q = rt::CheckedDiv(1 + x, 1 - x);
    return 0.5 * rt::CheckedLog(q);
}

double Sinh(double x) { return (rt::CheckedExp(x) - rt::CheckedExp(-x)) / 2; }
double Cosh(double x) { return (rt::CheckedExp(x) + rt::CheckedExp(-x)) / 2; }

double FMod(double x, double y) {
    rt::CheckDivisor(y);
    return x - std::floor(x / y) * y;
}

namespace {

// floor(v) as a 32-bit integer, for v within that range, without the library's rounding call.
inline std::int32_t FloorInt32(double v) {
    const auto t = static_cast<std::int32_t>(v);  // towards zero
    return static_cast<double>(t) > v ? t - 1 : t;
}

// The checks of Deg that found something, in the order they are made; apart so that the usual
// path keeps no text work.
[[gnu::noinline, gnu::cold]] void DegWarnings(double g, double delta) {
    if (g < 0 || g >= 360) UserWarning("_DegEst<0_Or_DegEst>=360");
    if (g == 360.0) UserWarning("_DegEst=360");
    if (std::fabs(delta) > 1e-7) UserWarning("_Deg inverse check " + FormatSignif(delta, 5));
    if (std::fabs(delta) > 1e-4) UserWarning("Deg inverse check " + FormatSignif(delta, 5));
}

[[gnu::noinline, gnu::cold]] double DegFail(double x) {
    UserWarning("_Deg fail" + GeneralNumber(x));
    return 0.0;
}

}  // namespace

double Deg(double x) {
    if (std::fabs(x) <= 4.945e-15) return 0.0;
    const double d = RadToDeg(x);
    const double c = d / 360;
    // The number of turns is a 32-bit integer; beyond it (or for a non-number) nothing can be said.
    constexpr double kLow = -2147483648.0;
    constexpr double kHigh = 2147483647.0;
    // c rounded to the nearest integer, halves to even, is at most kHigh exactly when c < kHigh + 1/2.
    if (!(c > kLow && c < kHigh + 0.5)) return DegFail(x);
    const std::int32_t n = FloorInt32(c);
    // c rounded to the nearest (halves to even) is n itself, not n + 1. n + 1/2 is exact here.
    const double half = static_cast<double>(n) + 0.5;
    const bool roundsToFloor = c < half || (c == half && (n & 1) == 0);
    const std::int32_t k = roundsToFloor ? n - 1 : n;
    const double r = d - 360.0 * k;
    const std::int32_t j = std::fabs(r) < kHigh ? FloorInt32(r) : static_cast<std::int32_t>(std::floor(r));
    // j % 360, without the division for the usual j of [0, 720).
    const std::int32_t jTurn = (j >= 0 && j < 720) ? (j < 360 ? j : j - 360) : j % 360;
    const double g = (r - j) + jTurn;
    // The inverse check: below 1e6 rad the degrees and the turns lose at most about 1e-9 rad, so
    // the check cannot find anything there and is only made beyond (or when g is already wrong).
    const bool inRange = g >= 0 && g < 360;
    if (!inRange || !(std::fabs(x) < 1e6)) [[unlikely]] {
        const double delta = (360.0 * n + g) / 180 * Pi - x;
        if (!inRange || std::fabs(delta) > 1e-7) DegWarnings(g, delta);
    }
    return g;
}

double DegSigned(double x) {
    const double d = DegPos(x);
    return d > 180 ? DegPos(x) - 360 : d;
}

double CountOccurrences(const std::string& text, const std::string& part) {
    if (part.empty()) return 0;
    double count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}
