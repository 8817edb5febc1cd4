#pragma once
// Routines over the state components in use (`StateSize`: 8 in the vehicle runs, 6 per body plus 2
// in the Sun System run), and the rotation of a state about the X axis.
#include <exception>
#include <string>

#include "LumavOrbital/runstate/RunState.h"
#include "shared/Rotations.h"

namespace statedetail {
// Components in use; above 80 the work state has no room and a subscript error is raised.
inline long ComponentsInUse() {
    const long n = static_cast<long>(StateSize);
    if (n > StateN::Upper) rt::RaiseSubscript(n, StateN::Lower, StateN::Upper);
    return n;
}
void ReportRotationFail(const std::exception& error);
}  // namespace statedetail

// out(i) = k a(i) + b(i) for i = 1..StateSize; out may be a or b.
template <ReadDoubleArray A, ReadDoubleArray B, DoubleArray Out>
inline void StateAddScaled(const A& a, double k, const B& b, Out& out) {
    const long n = statedetail::ComponentsInUse();
    StateN work;
    for (long i = 1; i <= n; ++i) work[i] = k * a[i] + b[i];
    for (long i = 1; i <= n; ++i) out[i] = work[i];
}

// dst(i) = src(i) for i = 1..StateSize.
template <ReadDoubleArray A, DoubleArray Out>
inline void StateCopy(const A& src, Out& dst) {
    const long n = static_cast<long>(StateSize);
    for (long i = 1; i <= n; ++i) dst[i] = src[i];
}

// Position and velocity turned by +angleDeg about X; elements 7 to StateSize copied. out may be
// the input state.
template <ReadDoubleArray S, DoubleArray Out>
inline void RotationAutourAxeX(const S& state, double angleDeg, Out& out) {
    const double theta = DegToRad(angleDeg);
    try {
        const long n = static_cast<long>(StateSize);
        for (long i = 7; i <= n; ++i) out[i] = state[i];
    } catch (const std::exception& error) {
        statedetail::ReportRotationFail(error);
    }
    try {
        Vec3 r, v;
        StatePos(state, r);
        StateVel(state, v);
        EulerI(r, 0, theta, 0, r);
        EulerI(v, 0, theta, 0, v);
        StateFromPosVel(r, v, out);
    } catch (const std::exception& error) {
        statedetail::ReportRotationFail(error);
    }
}

// Ecliptic to equatorial coordinates: a turn of 23.45 degrees about X.
template <ReadDoubleArray S, DoubleArray Out>
inline void EclipticToEquator(const S& state, Out& out) {
    RotationAutourAxeX(state, 23.45, out);
}
