/*
 * Tests the 3-vector and state helpers: outputs that alias inputs, arrays with other bounds, norms
 * whose zero or overflowing cases raise alerts collected by AlertLog, a normalisation check run
 * across the whole double exponent range, the angle about z in degrees, and packing position and
 * velocity into an 8-element state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shared/VectorRoutines.h"
#include "tests/shared/AlertLog.h"

namespace {

Vec3 V(double x, double y, double z) {
    Vec3 v;
    v[1] = x;
    v[2] = y;
    v[3] = z;
    return v;
}

void ExpectVec(const Vec3& v, double x, double y, double z, double tol = 1e-15) {
    EXPECT_NEAR(v[1], x, tol);
    EXPECT_NEAR(v[2], y, tol);
    EXPECT_NEAR(v[3], z, tol);
}

// Each routine must read all its inputs before writing, since the output here is one of them:
// (1,2,3) x (4,5,6) is (-3,6,-3) whichever factor is overwritten.
TEST(VectorRoutines, OutputMayBeAnInput) {
    Vec3 a = V(1, 2, 3), b = V(4, 5, 6);
    VecCross(a, b, a);
    ExpectVec(a, -3, 6, -3);
    a = V(1, 2, 3);
    VecCross(a, b, b);
    ExpectVec(b, -3, 6, -3);
    a = V(1, 2, 3);
    VecScale(a, 2, a);
    ExpectVec(a, 2, 4, 6);
    b = V(1, 1, 1);
    // 0.5 a + b with a = (2,4,6), b = (1,1,1) gives (2,3,4); then a - b is (0,1,2), and 2a + b +
    // 3c with c = (1,0,0) is (5,5,8).
    VecAddScaled(a, 0.5, b, b);
    ExpectVec(b, 2, 3, 4);
    VecLin2(a, 1, b, -1, a);
    ExpectVec(a, 0, 1, 2);
    Vec3 c = V(1, 0, 0);
    VecLin3(a, 2, b, 1, c, 3, c);
    ExpectVec(c, 5, 5, 8);
    EXPECT_EQ(VecDot(V(1, 2, 3), V(4, -5, 6)), 12);
}

TEST(VectorRoutines, WorksOnAnyArrayHoldingElementsOneToThree) {
    // Indices run 0..5 here; the norm of elements 1..3, sqrt(9 + 0 + 16), is 5, and the 99 and 77
    // outside are left alone.
    rt::FixedArray<double, 0, 5> wide{};
    wide[0] = 99;
    wide[1] = 3;
    wide[3] = 4;
    wide[4] = 77;
    EXPECT_EQ(NormSeule(wide), 5);
    VecScale(wide, 2, wide);
    EXPECT_EQ(wide[0], 99);  // elements outside 1..3 are neither read nor written
    EXPECT_EQ(wide[4], 77);
    EXPECT_EQ(wide[3], 8);
    rt::FixedArray<double, 1, 2> shortArray{};
    Vec3 out;
    EXPECT_THROW(VecCopy(shortArray, out), rt::RuntimeError);
}

TEST(VectorRoutines, NormsAndNormalise) {
    AlertLog log;
    // NormSeule returns 0 silently for a zero vector, while Norme also raises its alert.
    EXPECT_EQ(NormSeule(V(0, 0, 0)), 0);
    EXPECT_TRUE(log.texts.empty());
    EXPECT_EQ(Norme(V(0, 0, 0)), 0);
    EXPECT_EQ(log.texts, std::vector<std::string>{"_norme_Norm_nul "});
    log.Clear();

    Vec3 v = V(3, 0, 4);
    Normalise(v);
    ExpectVec(v, 0.6, 0, 0.8);
    EXPECT_TRUE(log.texts.empty());

    Vec3 zero = V(0, 0, 0);
    Normalise(zero);
    ExpectVec(zero, 0, 0, 0);
    EXPECT_EQ(log.Count("Critical normalise vector zero nul = nul "), 1);
    log.Clear();

    // A norm that overflows is reported and gives 0, as nothing could be computed.
    EXPECT_EQ(NormSeule(V(1e200, 1e200, 0)), 0);
    EXPECT_EQ(log.Count("normseulefail"), 1);

    Vec3 cross;
    VecCrossUnit(V(2, 0, 0), V(0, 3, 0), cross);
    ExpectVec(cross, 0, 0, 1);
}

// Normalise checks the norm of its result only where rounding could spoil it; everywhere its alert
// must agree with the check made on the result, from the smallest to the largest vectors.
TEST(VectorRoutines, NormaliseAlertsAgreeWithTheCheckAtEveryScale) {
    AlertLog log;
    int abnormal = 0;
    const double shapes[][3] = {{1, 0, 0}, {0.3, -0.4, 0.5}, {1, 1e-170, -1e-170}, {-0.7, 0.7, 1e-3}};
    // Stepping the exponent by 3 from -1074 to 1023 reaches subnormal, normal and near-overflow
    // vectors for each shape.
    for (int e = -1074; e <= 1023; e += 3) {
        for (const auto& s : shapes) {
            Vec3 v = V(std::ldexp(s[0], e), std::ldexp(s[1], e), std::ldexp(s[2], e));
            const double n = NormSeule(v);
            Normalise(v);
            // Vectors whose norm underflows to 0 or overflows are skipped, as their own alerts
            // cover them.
            if (n == 0 || log.Has("normseulefail")) {
                log.Clear();
                continue;  // null or overflowing: reported as such
            }
            const bool expected = std::fabs(NormSeule(v) - 1) > 1e-11;
            EXPECT_EQ(log.Has("Critical normalise anormal en normant "), expected) << e << " " << s[1];
            abnormal += expected;
            log.Clear();
        }
    }
    // The check does catch the near-subnormal vectors.
    EXPECT_GT(abnormal, 0);
}

TEST(VectorRoutines, AngleFromOneVectorToAnotherAboutZ) {
    struct Case {
        Vec3 a, b;
        double deg;
    };
    // Angles run counterclockwise from a to b in [0, 360); a zero vector gives 0 and raises no
    // alert.
    const Case cases[] = {
        {V(1, 0, 0), V(0, 1, 0), 90},   {V(1, 0, 0), V(0, -1, 0), 270}, {V(1, 0, 0), V(-1, 0, 0), 180},
        {V(1, 0, 0), V(2, 0, 0), 0},    {V(0, 0, 0), V(1, 2, 3), 0},    {V(0, 0, 1), V(0, 1, 0), 90},
        {V(1, 0, 0), V(1, 1, 0), 45},   {V(1, 0, 0), V(-1, -1, 0), 225},
    };
    for (const auto& c : cases) {
        AlertLog log;
        EXPECT_NEAR(xAngleVecteurNDeg(c.a, c.b), c.deg, 1e-12);
        EXPECT_TRUE(log.texts.empty());
    }
}

TEST(VectorRoutines, StatesSplitAndJoin) {
    State8 s;
    // Elements 7 and 8 are set first to show the packing leaves them; position and velocity are
    // interleaved as x, vx, y, vy, z, vz.
    s[7] = 1500;
    s[8] = 60;
    StateFromPosVel(V(1, 2, 3), V(4, 5, 6), s);
    const double expected[] = {1, 4, 2, 5, 3, 6, 1500, 60};
    for (long i = 1; i <= 8; ++i) EXPECT_EQ(s[i], expected[i - 1]);
    Vec3 r, v;
    StatePos(s, r);
    StateVel(s, v);
    ExpectVec(r, 1, 2, 3);
    ExpectVec(v, 4, 5, 6);
    EXPECT_EQ(StatePosNorm(s), std::sqrt(14.0));
}

}  // namespace
