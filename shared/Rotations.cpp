#include "shared/Rotations.h"

#include <cmath>
#include <exception>
#include <limits>

#include "shared/Alerts.h"

double EulerCacheReady = 0;
double EulerICacheReady = 0;
rt::FixedArray<double, 1, 3> EulerKeptAngle{}, EulerKeptCos{}, EulerKeptSin{};
rt::FixedArray<double, 1, 3> EulerIKeptAngle{}, EulerIKeptCos{}, EulerIKeptSin{};

void ResetRotations() {
    EulerCacheReady = 0;
    EulerICacheReady = 0;
    EulerKeptAngle.Fill(0);
    EulerKeptCos.Fill(0);
    EulerKeptSin.Fill(0);
    EulerIKeptAngle.Fill(0);
    EulerIKeptCos.Fill(0);
    EulerIKeptSin.Fill(0);
}

void ForgetEulerIAngles() {
    // A kept angle that is not a number equals no angle.
    if (EulerICacheReady != 0) EulerIKeptAngle.Fill(std::numeric_limits<double>::quiet_NaN());
}

namespace {

struct AngleCache {
    rt::FixedArray<double, 1, 3>& angle;
    rt::FixedArray<double, 1, 3>& cos;
    rt::FixedArray<double, 1, 3>& sin;
    double& ready;

    void Prepare() {
        if (ready == 0) {
            cos.Fill(1);
            sin.Fill(0);
            angle.Fill(0);
            ready = 1;
        }
    }
    // Each slot keeps its own angle, so a value seen in another slot is never taken for it.
    void Update(long slot, double a) {
        if (a != angle[slot]) {
            cos[slot] = std::cos(a);
            sin[slot] = std::sin(a);
            angle[slot] = a;
        }
    }
};

}  // namespace

void Euler(const Vec3& v, double a1, double a2, double a3, Vec3& out) {
    try {
        AngleCache cache{EulerKeptAngle, EulerKeptCos, EulerKeptSin, EulerCacheReady};
        cache.Prepare();
        cache.Update(1, a1);
        cache.Update(2, a2);
        cache.Update(3, a3);
        const double v1 = v[1], v2 = v[2], v3 = v[3];
        double x1, y1, y2, z;
        PlanarRotate(EulerKeptCos[1], EulerKeptSin[1], v1, v2, x1, y1);
        PlanarRotate(EulerKeptCos[2], EulerKeptSin[2], y1, v3, y2, z);
        double x, y;
        PlanarRotate(EulerKeptCos[3], EulerKeptSin[3], x1, y2, x, y);
        out[1] = x;
        out[2] = y;
        out[3] = z;
    } catch (const std::exception&) {
        UserWarning("Eulerfail");
    }
}

namespace {

// The kept cosines and sines of EulerI brought to the angles (a1, a2, a3), in the order EulerI has
// always refreshed its slots.
inline void PrepareEulerI(double a1, double a2, double a3) {
    AngleCache cache{EulerIKeptAngle, EulerIKeptCos, EulerIKeptSin, EulerICacheReady};
    cache.Prepare();
    cache.Update(3, a3);
    cache.Update(2, a2);
    cache.Update(1, a1);
}

// out = Rz(a1) Rx(a2) Rz(a3) v with the kept cosines and sines.
inline void TurnEulerI(const Vec3& v, Vec3& out) {
    const double v1 = v[1], v2 = v[2], v3 = v[3];
    double x1, y1, y2, z;
    PlanarRotateI(EulerIKeptCos[3], EulerIKeptSin[3], v1, v2, x1, y1);
    PlanarRotateI(EulerIKeptCos[2], EulerIKeptSin[2], y1, v3, y2, z);
    double x, y;
    PlanarRotateI(EulerIKeptCos[1], EulerIKeptSin[1], x1, y2, x, y);
    out[1] = x;
    out[2] = y;
    out[3] = z;
}

}  // namespace

void EulerI(const Vec3& v, double a1, double a2, double a3, Vec3& out) {
    try {
        PrepareEulerI(a1, a2, a3);
        TurnEulerI(v, out);
    } catch (const std::exception&) {
        UserWarning("EulerIfail");
    }
}

void EulerIPair(const Vec3& v, const Vec3& w, double a1, double a2, double a3, Vec3& vOut, Vec3& wOut) {
    try {
        // The second call of a pair would find every slot up to date (a non-number angle would be
        // taken again, giving the same bits), so one refresh serves both vectors.
        PrepareEulerI(a1, a2, a3);
        TurnEulerI(v, vOut);
        TurnEulerI(w, wOut);
    } catch (const std::exception&) {
        UserWarning("EulerIfail");
    }
}

void QuatConjugate(const Quat& q, Quat& out) {
    const double a = q[1], b = q[2], c = q[3], d = q[4];
    out[1] = a;
    out[2] = -b;
    out[3] = -c;
    out[4] = -d;
}

void QuatMult(const Quat& q1, const Quat& q2, Quat& out) {
    const double s1 = q1[1], s2 = q2[1];
    Vec3 u1, u2, t, w;
    for (long i = 1; i <= 3; ++i) {
        u1[i] = q1[i + 1];
        u2[i] = q2[i + 1];
    }
    const double scalar = s1 * s2 - VecDot(u1, u2);
    VecLin2(u2, s1, u1, s2, t);
    VecCross(u1, u2, w);
    out[1] = scalar;
    for (long i = 1; i <= 3; ++i) out[i + 1] = t[i] + w[i];
}

void QuatTriple(const Quat& p, const Quat& q, const Quat& r, Quat& out) {
    Quat qr;
    QuatMult(q, r, qr);
    QuatMult(p, qr, out);
}

void QuatRotate(const Quat& q, const Vec3& v, Vec3& out, double) {
    Quat w, conj, product;
    w[1] = 0;
    w[2] = v[1];
    w[3] = v[2];
    w[4] = v[3];
    QuatConjugate(q, conj);
    QuatTriple(q, w, conj, product);
    out[1] = product[2];
    out[2] = product[3];
    out[3] = product[4];
}

namespace {
double QuatNorm(const Quat& q) { return std::sqrt(q[1] * q[1] + q[2] * q[2] + q[3] * q[3] + q[4] * q[4]); }
}  // namespace

void QuatFromVectors(Quat& q, const Vec3& a, const Vec3& b, double) {
    Vec3 axis;
    const double dot = VecDot(a, b);
    VecCross(a, b, axis);
    // Opposite vectors: a x b is null, and rounding can leave 1 + a.b a few units of the last place
    // away from 0, which would give the identity instead of a half turn.
    const bool opposite = axis[1] == 0 && axis[2] == 0 && axis[3] == 0 && dot < 0;
    if (!opposite) {
        q[1] = 1 + dot;
        q[2] = axis[1];
        q[3] = axis[2];
        q[4] = axis[3];
        const double n = QuatNorm(q);
        if (n != 0) {
            for (long i = 1; i <= 4; ++i) q[i] /= n;
            return;
        }
    }
    Vec3 e;
    if (std::fabs(a[1]) == 1) e[2] = 1; else e[1] = 1;
    VecCross(a, e, axis);
    if (NormSeule(axis) == 0) {  // a along X to rounding: turn about Y instead
        e.Fill(0);
        e[2] = 1;
        VecCross(a, e, axis);
    }
    q[1] = opposite ? 0 : 1 + dot;
    q[2] = axis[1];
    q[3] = axis[2];
    q[4] = axis[3];
    const double n = QuatNorm(q);
    if (n != 0)
        for (long i = 1; i <= 4; ++i) q[i] /= n;
}
