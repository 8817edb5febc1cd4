#pragma once
// Routines on 3-vectors (elements 1 to 3 of any 1-based array of doubles whose bounds include
// them) and on interleaved states (1 x, 2 vx, 3 y, 4 vy, 5 z, 6 vz, then 7 mass and 8 time).
// Every 3-vector result is formed whole before it is stored, so an output may be an input.
// An array without the addressed elements raises a subscript error to the caller.
#include <cmath>
#include <concepts>
#include <exception>

#include "shared/Alerts.h"
#include "shared/Angles.h"

template <class A>
concept DoubleArray = requires(A& a, long i) {
    { a[i] } -> std::convertible_to<double>;
    a[i] = 0.0;
};

template <class A>
concept ReadDoubleArray = requires(const A& a, long i) {
    { a[i] } -> std::convertible_to<double>;
};

namespace vecdetail {
// The three components of a result, stored into the output only once all are formed.
template <DoubleArray Out>
inline void Store(Out& out, double x, double y, double z) {
    out[1] = x;
    out[2] = y;
    out[3] = z;
}
// Alert texts of the norm routines (kept out of line: they never run on the success path).
void ReportNormFail();
void ReportNormSeuleFail();
void ReportNullNorm();
void ReportNormaliseZero();
void ReportNormaliseAbnormal();
void ReportNormaliseFail();
}  // namespace vecdetail

// out = k a
template <ReadDoubleArray A, DoubleArray Out>
inline void VecScale(const A& a, double k, Out& out) {
    vecdetail::Store(out, k * a[1], k * a[2], k * a[3]);
}

// out = k a + b
template <ReadDoubleArray A, ReadDoubleArray B, DoubleArray Out>
inline void VecAddScaled(const A& a, double k, const B& b, Out& out) {
    vecdetail::Store(out, k * a[1] + b[1], k * a[2] + b[2], k * a[3] + b[3]);
}

// out = k1 a + k2 b
template <ReadDoubleArray A, ReadDoubleArray B, DoubleArray Out>
inline void VecLin2(const A& a, double k1, const B& b, double k2, Out& out) {
    vecdetail::Store(out, k1 * a[1] + k2 * b[1], k1 * a[2] + k2 * b[2], k1 * a[3] + k2 * b[3]);
}

// out = k1 a + k2 b + k3 c
template <ReadDoubleArray A, ReadDoubleArray B, ReadDoubleArray C, DoubleArray Out>
inline void VecLin3(const A& a, double k1, const B& b, double k2, const C& c, double k3, Out& out) {
    vecdetail::Store(out, k1 * a[1] + k2 * b[1] + k3 * c[1], k1 * a[2] + k2 * b[2] + k3 * c[2],
                     k1 * a[3] + k2 * b[3] + k3 * c[3]);
}

// out = a x b
template <ReadDoubleArray A, ReadDoubleArray B, DoubleArray Out>
inline void VecCross(const A& a, const B& b, Out& out) {
    vecdetail::Store(out, a[2] * b[3] - a[3] * b[2], a[3] * b[1] - a[1] * b[3], a[1] * b[2] - a[2] * b[1]);
}

// a . b
template <ReadDoubleArray A, ReadDoubleArray B>
inline double VecDot(const A& a, const B& b) {
    return a[1] * b[1] + a[2] * b[2] + a[3] * b[3];
}

// dst(1..3) = src(1..3)
template <ReadDoubleArray A, DoubleArray Out>
inline void VecCopy(const A& src, Out& dst) {
    vecdetail::Store(dst, src[1], src[2], src[3]);
}

// Euclidean norm; "normseulefail" on a failure (an overflow, a missing element), result 0 then.
template <ReadDoubleArray A>
inline double NormSeule(const A& v) {
    try {
        const double sum = v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
        if (std::isinf(sum)) rt::Raise(rt::ErrOverflow, "Overflow");
        return std::sqrt(sum);
    } catch (const std::exception&) {
        vecdetail::ReportNormSeuleFail();
        return 0.0;
    }
}

// NormSeule(v) for the hot paths: the same sum and root without the error trap, NormSeule itself
// where it would raise its alert (an overflowing sum).
template <ReadDoubleArray A>
[[gnu::always_inline]] inline double NormSeuleInLine(const A& v) {
    const double sum = v[1] * v[1] + v[2] * v[2] + v[3] * v[3];
    if (std::isinf(sum)) [[unlikely]]
        return NormSeule(v);
    return std::sqrt(sum);
}

// The same norm; a null vector is logged.
template <ReadDoubleArray A>
inline double Norme(const A& v) {
    double n = 0.0;
    try {
        n = NormSeule(v);
        if (n == 0.0) vecdetail::ReportNullNorm();
    } catch (const std::exception&) {
        vecdetail::ReportNormFail();
    }
    return n;
}

// v divided by n, the norm NormSeule(v) has just given, in place: Normalise after its norm.
template <DoubleArray A>
inline void NormaliseByNorm(A& v, double n) {
    try {
        if (n == 0.0) [[unlikely]] {
            vecdetail::ReportNormaliseZero();
            return;
        }
        vecdetail::Store(v, v[1] / n, v[2] / n, v[3] / n);
        // Between 2^-400 and 2^400 neither the squares nor the quotients lose anything that
        // matters: the quotient's norm is within a few units of the last place of 1, far inside the
        // tolerance, so it need not be formed. Elsewhere (and for a non-number) it is checked.
        if (!(n >= 0x1p-400 && n <= 0x1p400)) [[unlikely]] {
            if (std::fabs(Norme(v) - 1) > 1e-11) vecdetail::ReportNormaliseAbnormal();
        }
    } catch (const std::exception&) {
        vecdetail::ReportNormaliseFail();
    }
}

// v divided by its norm, in place; a null vector is reported and left as it is.
template <DoubleArray A>
inline void Normalise(A& v) {
    double n;
    try {
        n = NormSeule(v);
    } catch (const std::exception&) {
        vecdetail::ReportNormaliseFail();
        return;
    }
    NormaliseByNorm(v, n);
}

// out = a x b, normalised.
template <ReadDoubleArray A, ReadDoubleArray B, DoubleArray Out>
inline void VecCrossUnit(const A& a, const B& b, Out& out) {
    VecCross(a, b, out);
    Normalise(out);
}

// r = (state(1), state(3), state(5))
template <ReadDoubleArray S, DoubleArray Out>
inline void StatePos(const S& state, Out& r) {
    vecdetail::Store(r, state[1], state[3], state[5]);
}

// v = (state(2), state(4), state(6))
template <ReadDoubleArray S, DoubleArray Out>
inline void StateVel(const S& state, Out& v) {
    vecdetail::Store(v, state[2], state[4], state[6]);
}

// Norm of the position of a state.
template <ReadDoubleArray S>
inline double StatePosNorm(const S& state) {
    const double r[4] = {0.0, state[1], state[3], state[5]};
    return NormSeule(r);
}

// state(1..6) = (r1, v1, r2, v2, r3, v3); elements beyond 6 unchanged.
template <ReadDoubleArray R, ReadDoubleArray V, DoubleArray S>
inline void StateFromPosVel(const R& r, const V& v, S& state) {
    const double x = r[1], y = r[2], z = r[3], vx = v[1], vy = v[2], vz = v[3];
    state[1] = x;
    state[2] = vx;
    state[3] = y;
    state[4] = vy;
    state[5] = z;
    state[6] = vz;
}

// Angle from a to b about +Z in degrees, [0, 360): [0, 180] when (a x b).z >= 0.
double AngleBetweenDeg(const Vec3& a, const Vec3& b);
template <ReadDoubleArray A, ReadDoubleArray B>
inline double xAngleVecteurNDeg(const A& a, const B& b) {
    Vec3 ua, ub;
    VecCopy(a, ua);
    VecCopy(b, ub);
    return AngleBetweenDeg(ua, ub);
}

// Does nothing (SplitPastedRows is the splitter of pasted rows).
template <class A, class B, class C, class D>
inline void NoOp4(const A&, const B&, const C&, const D&) {}
