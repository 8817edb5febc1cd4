/*
 * Out-of-line parts of the angle routines: the edge cases of Acos and Deg, which clamp or report
 * through UserWarning, plus the full-circle arcsine, the signed plane angle, hyperbolic functions
 * and floored modulo on the checked arithmetic routines, and a substring counter.
 */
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

namespace angledetail {

// Acos at +-1 and beyond, with its alerts; apart so that the usual path keeps no text work.
[[gnu::noinline, gnu::cold]] double AcosEdge(double x) {
    if (x == 1.0) return 0.0;
    if (x == -1.0) return Pi;
    const double beyond = std::fabs(x) - 1;
    // Up to 4e-16 beyond +-1 the clamp is silent, up to 9e-16 it is reported with an "_" text, and
    // further out with a text that has no "_".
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
    // A non-number fails every comparison above and comes out here as a non-number.
    return std::atan(-x / std::sqrt(1 - x * x)) + Pi / 2;
}

}  // namespace angledetail

double Asin(double x) {
    if (x == 1.0) return Pi / 2;
    if (x == -1.0) return -Pi / 2 + TwoPi;
    const double rest = 1 - x * x;
    // Rounding can leave 1 - x * x slightly negative just beyond +-1; within 1e-12 it is taken
    // silently as +-1.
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
    // x = -0.5 gives t = -pi/6 and a result of 2 pi - pi/6.
    return x >= 0 ? t : TwoPi + t;
}

double Atan2YX(double y, double x) { return Atn2(x, y); }

double AtnSigned(double x, double y) {
    if (x == 0) return y >= 0 ? Pi / 2 : -Pi / 2;
    double a = std::atan(y / x);
    // (-1, -1) gives pi/4 + pi - 2 pi = -3 pi/4, so the range stays (-pi, pi].
    if (x < 0) a += Pi;
    if (x < 0 && y < 0) a -= TwoPi;
    return a;
}

double ArcTanh(double x) {
    // x = 1 makes the divisor zero, and x <= -1 makes the quotient zero or negative; both cases go
    // through the checked routines.
    const double q = rt::CheckedDiv(1 + x, 1 - x);
    return 0.5 * rt::CheckedLog(q);
}

double Sinh(double x) { return (rt::CheckedExp(x) - rt::CheckedExp(-x)) / 2; }
double Cosh(double x) { return (rt::CheckedExp(x) + rt::CheckedExp(-x)) / 2; }

double FMod(double x, double y) {
    rt::CheckDivisor(y);
    // Floored, not truncated: FMod(-1, 360) is -1 - (-1) x 360 = 359.
    return x - std::floor(x / y) * y;
}

namespace angledetail {

// The checks of Deg that found something, in the order they are made; apart so that the usual
// path keeps no text work.
[[gnu::noinline, gnu::cold]] void DegWarnings(double g, double delta) {
    if (g < 0 || g >= 360) UserWarning("_DegEst<0_Or_DegEst>=360");
    if (g == 360.0) UserWarning("_DegEst=360");
    if (std::fabs(delta) > 1e-7) UserWarning("_Deg inverse check " + FormatSignif(delta, 5));
    // A gap beyond 1e-4 raises both entries, the one with "_" and the one without.
    if (std::fabs(delta) > 1e-4) UserWarning("Deg inverse check " + FormatSignif(delta, 5));
}

[[gnu::noinline, gnu::cold]] double DegFail(double x) {
    UserWarning("_Deg fail" + GeneralNumber(x));
    return 0.0;
}

}  // namespace angledetail

double DegSigned(double x) {
    const double d = DegPos(x);
    // 270 degrees comes back as -90; exactly 180 stays 180.
    return d > 180 ? DegPos(x) - 360 : d;
}

double CountOccurrences(const std::string& text, const std::string& part) {
    if (part.empty()) return 0;
    double count = 0;
    // The search resumes one character after each match, so overlaps count: "aa" occurs twice in
    // "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}
