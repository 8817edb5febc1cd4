#pragma once
// The one checked road from a double to an integer.
#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace rt {

// The whole part of x (towards zero, as a cast takes it) as a T, or no value when x is not finite or
// its whole part lies outside T's range. Every conversion of a double to an integer goes through
// this check (a cast of an out-of-range double is undefined); round first where a rounding is meant.
template <std::signed_integral T>
std::optional<T> IntegerIfInRange(double x) {
    const double whole = std::trunc(x);
    constexpr double low = static_cast<double>(std::numeric_limits<T>::min());  // -2^(n-1), exact
    if (!(whole >= low && whole < -low)) return std::nullopt;                    // NaN too
    return static_cast<T>(whole);
}

}  // namespace rt
