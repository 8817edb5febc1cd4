#pragma once
// The two 8-element forms of the vehicle state relative to the focus body:
//   polar     P = (r, dr/dt, theta, dtheta/dt, inclination, node, mass, time), theta the argument
//                 of latitude (from the ascending node to the vehicle), angles in radians;
//   cartesian Y = (Rx, Vx, Ry, Vy, Rz, Vz, mass, time).
#include <bit>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/Rotations.h"

// The local orbit frame of the last state converted from cartesian form (also written by the
// orbit-elements routine): toward the vehicle, the orbit normal, in-plane toward the motion, toward
// the ascending node, and in-plane 90 degrees ahead of the node.
extern Vec3 UnitRadial, UnitNormal, UnitTransverse, UnitNode, UnitNodeNormal;

// Start-of-program values (null vectors).
void ResetPolarStates();

// Y from P, with a check that radius and speed are preserved.
void xCartesian(const State8& P, State8& Y);
// P from Y; leaves the local frame of Y in the unit vectors above. An equatorial orbit has its node
// at the vehicle.
void xPolarise(const State8& Y, State8& P);
namespace polardetail {
// The last conversion that raised nothing: a state converted again (the phase and its end criteria
// convert each new state twice) takes its result and its frame from here. The check of the
// conversion back is decided again all the same.
struct PolarMemo {
    bool valid = false;
    State8 y, p;
    Vec3 radial, normal, transverse, node, nodeNormal;
    bool bounded = false;  // VecDot(radial, radial) <= 4 and VecDot(transverse, transverse) <= 4
};
extern PolarMemo g_polarMemo;

// The 64 bytes of a and b are the same, without a call to memcmp.
[[gnu::always_inline]] inline bool SameBytes64(const double* a, const double* b) {
#if defined(__SSE2__)
    const auto load = [](const double* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i eq = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi32(load(a), load(b)),
                                                   _mm_cmpeq_epi32(load(a + 2), load(b + 2))),
                                     _mm_and_si128(_mm_cmpeq_epi32(load(a + 4), load(b + 4)),
                                                   _mm_cmpeq_epi32(load(a + 6), load(b + 6))));
    return _mm_movemask_epi8(eq) == 0xFFFF;
#else
    return std::memcmp(a, b, 8 * sizeof(double)) == 0;
#endif
}

// The kept conversion is that of Y (bit for bit). A new state differs from the kept one in its
// first word (the position) already.
[[gnu::always_inline]] inline bool MemoOf(const State8& Y) {
    const State8& kept = g_polarMemo.y;
    return g_polarMemo.valid &&
           std::bit_cast<std::uint64_t>(Y.data[0]) == std::bit_cast<std::uint64_t>(kept.data[0]) &&
           SameBytes64(Y.data, kept.data);
}
}  // namespace polardetail

// When the last conversion xPolarise keeps was of Y (bit for bit): true, with the radial, normal
// and transverse unit vectors it left in UnitRadial, UnitNormal and UnitTransverse, and in
// *bounded whether the radial and transverse vectors each have a dot product with themselves of
// at most 4. In line: the thrust takes the frame of the phase's conversion at every step.
inline bool KeptPolarFrame(const State8& Y, Vec3& radial, Vec3& normal, Vec3& transverse, bool* bounded = nullptr) {
    const polardetail::PolarMemo& m = polardetail::g_polarMemo;
    if (!polardetail::MemoOf(Y)) return false;
    radial = m.radial;
    normal = m.normal;
    transverse = m.transverse;
    if (bounded) *bounded = m.bounded;
    return true;
}
