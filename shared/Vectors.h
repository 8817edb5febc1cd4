#pragma once
// Small 1-based arrays of doubles: 3-vectors at indexes 1 to 3, states at 1 to 6 or 1 to 8, and
// the longer state of the N-body runs (at most 80 components).
#include "platform/runtime/FixedArray.h"

using Vec3 = rt::FixedArray<double, 1, 3>;
using State6 = rt::FixedArray<double, 1, 6>;
using State8 = rt::FixedArray<double, 1, 8>;
using StateN = rt::FixedArray<double, 1, 80>;

// The decimal literal of pi used throughout the program's formulas.
inline constexpr double Pi = 3.14159265358979;
// Standard gravity (m/s2): a specific impulse in seconds times this is an exhaust speed.
inline constexpr double StandardGravity = 9.80665;

// The vehicle's 8 components at the head of a longer state, and back.
inline State8 Head8(const StateN& y) {
    State8 s{};
    for (long i = 1; i <= 8; ++i) s[i] = y[i];
    return s;
}
inline void SetHead8(StateN& y, const State8& s) {
    for (long i = 1; i <= 8; ++i) y[i] = s[i];
}
