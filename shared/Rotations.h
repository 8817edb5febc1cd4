#pragma once
// Frame changes by three Euler angles (about Z, the new X, the new Z) and by quaternions.
// `Euler` projects a vector onto the turned frame; `EulerI` turns it back. Both keep the cosine and
// sine of each angle of their previous call, since the propagation loops pass the same inclination
// and node step after step.
#include "shared/VectorRoutines.h"

// A quaternion: element 1 the scalar part, elements 2 to 4 the vector part (x, y, z).
using Quat = rt::FixedArray<double, 1, 4>;

// Angle caches: 0 means the kept values must be set to the start state before use, 1 valid.
// The main window's reset buttons clear both flags.
extern double EulerCacheReady;
extern double EulerICacheReady;
// Kept angle, cosine and sine of each angle slot (1: first angle, 2: second, 3: third).
extern rt::FixedArray<double, 1, 3> EulerKeptAngle, EulerKeptCos, EulerKeptSin;
extern rt::FixedArray<double, 1, 3> EulerIKeptAngle, EulerIKeptCos, EulerIKeptSin;

// Start-of-program values of the caches.
void ResetRotations();
// EulerI's kept angles are dropped: its next call works out the cosines and sines of its own.
void ForgetEulerIAngles();

// The plane vector (x, y) turned by the angle of cosine c and sine s:
// x' = c x - s y; y' = s x + c y. The outputs may be the inputs.
inline void PlanarRotateI(double c, double s, double x, double y, double& xOut, double& yOut) {
    const double xr = c * x - s * y;
    const double yr = s * x + c * y;
    xOut = xr;
    yOut = yr;
}

// Components of v in the frame turned by a1 about Z, then a2 about the new X, then a3 about the
// new Z: out = Rz(a3) Rx(a2) Rz(a1) v with frame rotations. out may be v.
void Euler(const Vec3& v, double a1, double a2, double a3, Vec3& out);
// The inverse: out = Rz(a1) Rx(a2) Rz(a3) v, each turning the vector by the positive angle.
void EulerI(const Vec3& v, double a1, double a2, double a3, Vec3& out);
// EulerI(v, a1, a2, a3, vOut) then EulerI(w, a1, a2, a3, wOut), the angles' cosines and sines
// taken once. vOut may be v, wOut may be w.
void EulerIPair(const Vec3& v, const Vec3& w, double a1, double a2, double a3, Vec3& vOut, Vec3& wOut);

// out = (q1, -q2, -q3, -q4)
void QuatConjugate(const Quat& q, Quat& out);
// Hamilton product q1 q2; out may be q1 or q2.
void QuatMult(const Quat& q1, const Quat& q2, Quat& out);
// p (q r)
void QuatTriple(const Quat& p, const Quat& q, const Quat& r, Quat& out);
// Vector part of q (0, v) q*: v turned by the rotation of a unit q. The last argument is unused.
void QuatRotate(const Quat& q, const Vec3& v, Vec3& out, double unused = 0);
// Unit quaternion turning the unit vector a onto the unit vector b (a half turn about an axis
// perpendicular to a when they are opposite). The last argument is unused.
void QuatFromVectors(Quat& q, const Vec3& a, const Vec3& b, double unused = 0);
