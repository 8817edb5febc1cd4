#pragma once
// Arithmetic that raises where the original runtime raised (division by zero, square root or
// logarithm of a negative, overflow), since C++ floating point raises nothing.
#include <cmath>

#include "platform/runtime/RuntimeError.h"

namespace rt {

inline double CheckFinite(double x) {
    if (!std::isfinite(x)) Raise(ErrOverflow, "Overflow");
    return x;
}

inline double CheckedDiv(double a, double b) {
    if (b == 0) Raise(ErrDivisionByZero, "Division by zero");
    return CheckFinite(a / b);
}

inline double CheckedSqrt(double x) {
    if (!(x >= 0)) Raise(ErrInvalidCall, "Invalid procedure call or argument");  // NaN too
    return CheckFinite(std::sqrt(x));
}

// A divisor about to be used, perhaps several times: zero raises as the division would.
inline void CheckDivisor(double divisor) {
    if (divisor == 0) Raise(ErrDivisionByZero, "Division by zero");
}

inline double CheckedExp(double x) { return CheckFinite(std::exp(x)); }

// base ^ exponent: a negative base with a fractional exponent raises as the runtime's power did.
inline double CheckedPow(double base, double exponent) {
    if (base < 0 && exponent != std::floor(exponent)) Raise(ErrInvalidCall, "Invalid procedure call or argument");
    return CheckFinite(std::pow(base, exponent));
}

inline double CheckedLog(double x) {
    if (x <= 0) Raise(ErrInvalidCall, "Invalid procedure call or argument");
    return std::log(x);
}

}  // namespace rt
