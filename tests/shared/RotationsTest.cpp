#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "shared/Rotations.h"
#include "tests/shared/AlertLog.h"

namespace {

Vec3 V(double x, double y, double z) {
    Vec3 v;
    v[1] = x;
    v[2] = y;
    v[3] = z;
    return v;
}

Quat Q(double a, double b, double c, double d) {
    Quat q;
    q[1] = a;
    q[2] = b;
    q[3] = c;
    q[4] = d;
    return q;
}

void ExpectVec(const Vec3& v, const Vec3& w, double tol = 1e-14) {
    for (long i = 1; i <= 3; ++i) EXPECT_NEAR(v[i], w[i], tol) << "component " << i;
}

void ExpectQuat(const Quat& q, const Quat& w, double tol = 1e-15) {
    for (long i = 1; i <= 4; ++i) EXPECT_NEAR(q[i], w[i], tol) << "element " << i;
}

// Frame rotations written out as matrices, independently of the planar steps.
Vec3 FrameZ(double t, const Vec3& v) {
    return V(std::cos(t) * v[1] + std::sin(t) * v[2], -std::sin(t) * v[1] + std::cos(t) * v[2], v[3]);
}
Vec3 FrameX(double t, const Vec3& v) {
    return V(v[1], std::cos(t) * v[2] + std::sin(t) * v[3], -std::sin(t) * v[2] + std::cos(t) * v[3]);
}

class RotationsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
};

TEST_F(RotationsTest, EulerProjectsOntoTheTurnedFrame) {
    Vec3 out;
    Euler(V(1, 0, 0), Pi / 2, 0, 0, out);
    ExpectVec(out, V(0, -1, 0));
    const double angles[][3] = {{0.3, 1.1, -2.0}, {4.0, 0.2, 0.9}, {-1.0, 3.0, 6.0}, {0, 0, 0}};
    const Vec3 v = V(0.7, -1.3, 2.1);
    for (const auto& a : angles) {
        Euler(v, a[0], a[1], a[2], out);
        ExpectVec(out, FrameZ(a[2], FrameX(a[1], FrameZ(a[0], v))));
        Vec3 back;
        EulerI(out, a[0], a[1], a[2], back);
        ExpectVec(back, v);
        // The same the other way round, in place.
        Vec3 w = v;
        EulerI(w, a[0], a[1], a[2], w);
        Euler(w, a[0], a[1], a[2], w);
        ExpectVec(w, v);
    }
}

TEST_F(RotationsTest, EachAngleSlotKeepsItsOwnAngle) {
    // The angles of one call coming back in other slots must not take the kept cosines of the
    // previous call.
    const Vec3 v = V(1, 2, 3);
    Vec3 first, second;
    Euler(v, 0.4, 0.8, 1.6, first);
    Euler(v, 1.6, 0.8, 0.4, second);
    ExpectVec(second, FrameZ(0.4, FrameX(0.8, FrameZ(1.6, v))));
    EulerI(v, 0.4, 0.8, 1.6, first);
    EulerI(v, 1.6, 0.8, 0.4, second);
    Vec3 expected;
    ResetRotations();
    EulerI(v, 1.6, 0.8, 0.4, expected);
    ExpectVec(second, expected, 0);
}

TEST_F(RotationsTest, KeptValuesAreUsedUntilTheFlagIsCleared) {
    const Vec3 v = V(1, 0, 0);
    Vec3 out, fresh;
    Euler(v, 0.5, 0, 0, fresh);
    // A repeated angle takes the kept cosine and sine (spoilt here to show it) ...
    EulerKeptSin[1] = 0;
    EulerKeptCos[1] = 1;
    Euler(v, 0.5, 0, 0, out);
    ExpectVec(out, v);
    // ... and clearing the flag makes the next call start over.
    EulerCacheReady = 0;
    Euler(v, 0.5, 0, 0, out);
    ExpectVec(out, fresh, 0);
    EXPECT_EQ(EulerCacheReady, 1);

    Vec3 ifresh;
    EulerI(v, 0.5, 0.25, 0.125, ifresh);
    EulerIKeptCos.Fill(1);
    EulerIKeptSin.Fill(0);
    EulerI(v, 0.5, 0.25, 0.125, out);
    ExpectVec(out, v);
    EulerICacheReady = 0;
    EulerI(v, 0.5, 0.25, 0.125, out);
    ExpectVec(out, ifresh, 0);
    // With all angles 0 the vector comes back unchanged.
    EulerI(V(3, 4, 5), 0, 0, 0, out);
    ExpectVec(out, V(3, 4, 5), 0);
}

// The pair takes each angle's cosine and sine once; results and kept values are those of two calls,
// bit for bit, through a run of angles that refresh some slots and keep others (zeros of both signs
// and a non-number included).
TEST_F(RotationsTest, EulerIPairEqualsTwoCalls) {
    const double angles[][3] = {{0.3, 1.1, -2.5}, {0.3, 1.1, 4.0}, {-0.0, 1.1, 0.7}, {0.0, -0.0, -0.0},
                                {6.0, NAN, 1.0},  {6.0, 0.2, 1.0}, {0.0, 0.0, 0.0}};
    const Vec3 v = V(7e6, -3.5, 0), w = V(-1.25, 7.5e3, -0.0);
    struct Seen {
        Vec3 v, w;
        rt::FixedArray<double, 1, 3> cos, sin, angle;
    };
    auto run = [&](bool pair) {
        ResetRotations();
        std::vector<Seen> seen;
        for (const auto& a : angles) {
            Seen s;
            if (pair) {
                s.v = v;
                s.w = w;
                EulerIPair(s.v, s.w, a[0], a[1], a[2], s.v, s.w);
            } else {
                EulerI(v, a[0], a[1], a[2], s.v);
                EulerI(w, a[0], a[1], a[2], s.w);
            }
            s.cos = EulerIKeptCos;
            s.sin = EulerIKeptSin;
            s.angle = EulerIKeptAngle;
            seen.push_back(s);
        }
        return seen;
    };
    const auto twoCalls = run(false), pairs = run(true);
    auto same = [](double x, double y) { return std::memcmp(&x, &y, sizeof x) == 0; };
    for (std::size_t k = 0; k < twoCalls.size(); ++k) {
        for (long i = 1; i <= 3; ++i) {
            EXPECT_TRUE(same(twoCalls[k].v[i], pairs[k].v[i])) << k << " v " << i;
            EXPECT_TRUE(same(twoCalls[k].w[i], pairs[k].w[i])) << k << " w " << i;
            EXPECT_TRUE(same(twoCalls[k].cos[i], pairs[k].cos[i])) << k << " cos " << i;
            EXPECT_TRUE(same(twoCalls[k].sin[i], pairs[k].sin[i])) << k << " sin " << i;
            EXPECT_TRUE(same(twoCalls[k].angle[i], pairs[k].angle[i])) << k << " angle " << i;
        }
    }
}

TEST_F(RotationsTest, QuaternionProductsAndRotation) {
    const Quat q = Q(0.5, -0.5, 0.5, 0.5);
    Quat out;
    QuatMult(Q(1, 0, 0, 0), q, out);
    ExpectQuat(out, q);
    // i j = k, j i = -k
    QuatMult(Q(0, 1, 0, 0), Q(0, 0, 1, 0), out);
    ExpectQuat(out, Q(0, 0, 0, 1));
    QuatMult(Q(0, 0, 1, 0), Q(0, 1, 0, 0), out);
    ExpectQuat(out, Q(0, 0, 0, -1));
    // The product may be written over a factor.
    Quat a = Q(1, 2, 3, 4), b = Q(5, 6, 7, 8);
    Quat ab;
    QuatMult(a, b, ab);
    ExpectQuat(ab, Q(-60, 12, 30, 24));
    QuatMult(a, b, a);
    ExpectQuat(a, ab);
    Quat conj;
    QuatConjugate(q, conj);
    ExpectQuat(conj, Q(0.5, 0.5, -0.5, -0.5));
    QuatTriple(q, conj, Q(1, 0, 0, 0), out);
    ExpectQuat(out, Q(1, 0, 0, 0));

    Vec3 r;
    const double h = std::cos(Pi / 4);
    QuatRotate(Q(h, 0, 0, std::sin(Pi / 4)), V(1, 0, 0), r);
    ExpectVec(r, V(0, 1, 0));
}

TEST_F(RotationsTest, QuaternionFromVectors) {
    struct Case {
        Vec3 a, b;
        Quat q;
    };
    const double s = std::sqrt(0.5);
    const Case cases[] = {
        {V(1, 0, 0), V(1, 0, 0), Q(1, 0, 0, 0)},
        {V(1, 0, 0), V(-1, 0, 0), Q(0, 0, 0, 1)},
        {V(-1, 0, 0), V(1, 0, 0), Q(0, 0, 0, -1)},
        {V(0, 0, 1), V(0, 0, -1), Q(0, 0, 1, 0)},
        {V(1, 0, 0), V(0, 1, 0), Q(s, 0, 0, s)},
    };
    for (const auto& c : cases) {
        Quat q;
        QuatFromVectors(q, c.a, c.b);
        ExpectQuat(q, c.q);
        Vec3 turned;
        QuatRotate(q, c.a, turned);
        ExpectVec(turned, c.b);
    }
}

TEST_F(RotationsTest, OppositeVectorsGiveAHalfTurnDespiteRounding) {
    // For this unit vector a . (-a) rounds to -1 + 1.1e-16, so 1 + a.b is not exactly zero.
    const Vec3 a = V(-0.5488291563479936, 0.5701704772786415, 0.6113036757473291);
    Vec3 b;
    VecScale(a, -1, b);
    ASSERT_NE(1 + VecDot(a, b), 0.0);
    Quat q;
    QuatFromVectors(q, a, b);
    EXPECT_NEAR(q[1], 0, 1e-15);
    Vec3 turned;
    QuatRotate(q, a, turned);
    ExpectVec(turned, b);
    // The axis is perpendicular to a.
    Vec3 axis = V(q[2], q[3], q[4]);
    EXPECT_NEAR(VecDot(axis, a), 0, 1e-15);
}

}  // namespace
