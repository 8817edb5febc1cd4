#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime/RuntimeError.h"
#include "shared/Angles.h"
#include "tests/shared/AlertLog.h"

namespace {

TEST(Angles, PiLiteralAndItsMultiples) {
    EXPECT_EQ(TwoPi, 2 * Pi);
    EXPECT_NEAR(Pi, M_PI, 4e-15);
    EXPECT_LT(Pi, M_PI);
}

TEST(Angles, AcosToleranceZones) {
    struct Case {
        double x, expected;
        const char* alert;  // prefix of the one alert expected, or nullptr
    };
    const Case cases[] = {
        {1.0, 0.0, nullptr},
        {-1.0, Pi, nullptr},
        {1 + 2.22e-16, 0.0, nullptr},
        {-(1 + 2.22e-16), Pi, nullptr},
        {1 + 4.44e-16, 0.0, "_Acos_rounded_fail_Abs(cc)-1#<400E-18      "},
        {-(1 + 6.67e-16), Pi, "_Acos_rounded_fail_Abs(cc)-1#<400E-18      "},
        {-1.0000001, Pi, "Acos fail  Acos of  cos > 1 ? -> rounded to  1 "},
        {3.0, 0.0, "Acos fail  Acos of  cos > 1 ? -> rounded to  1 "},
        {0.0, Pi / 2, nullptr},
        {0.5, Pi / 3, nullptr},
        {-0.5, 2 * Pi / 3, nullptr},
    };
    for (const auto& c : cases) {
        AlertLog log;
        EXPECT_NEAR(Acos(c.x), c.expected, 1e-14) << c.x;
        if (c.alert) {
            ASSERT_EQ(log.texts.size(), 1u) << c.x;
            EXPECT_TRUE(log.Has(c.alert)) << log.texts[0];
        } else {
            EXPECT_TRUE(log.texts.empty()) << c.x;
        }
    }
    AlertLog log;
    Acos(1 + 4.44e-16);
    // 1 - |x| in the pattern "##0.0E+00": three digits before the separator.
    EXPECT_EQ(log.texts.at(0), "_Acos_rounded_fail_Abs(cc)-1#<400E-18      -444.1E-18");
}

TEST(Angles, AsinToleranceZonesAndRange) {
    struct Case {
        double x, expected;
        const char* alert;
    };
    const Case cases[] = {
        {1.0, Pi / 2, nullptr},
        {-1.0, 4.71238898038469, nullptr},
        {-0.5, TwoPi - Pi / 6, nullptr},
        {0.5, Pi / 6, nullptr},
        {1 + 1e-13, Pi / 2, nullptr},
        {-(1 + 1e-13), 3 * Pi / 2, nullptr},
        {1 + 1e-11, Pi / 2, "_Asin fail light ... "},
        {1.00001, Pi / 2, "_Asin fail medium *** "},
        {-2.0, 3 * Pi / 2, "_Asin fail with x=-2  Asin of |sin| > 1.0001  -> rounded to +-1"},
        {2.0, Pi / 2, "_Asin fail with x= 2  Asin of |sin| > 1.0001  -> rounded to +-1"},
    };
    for (const auto& c : cases) {
        AlertLog log;
        EXPECT_NEAR(Asin(c.x), c.expected, 1e-14) << c.x;
        if (c.alert) {
            ASSERT_EQ(log.texts.size(), 1u) << c.x;
            EXPECT_TRUE(log.Has(c.alert)) << log.texts[0];
        } else {
            EXPECT_TRUE(log.texts.empty()) << c.x;
        }
    }
}

TEST(Angles, Atn2QuadrantsAndAxes) {
    struct Case {
        double x, y, expected;
    };
    const Case cases[] = {
        {0, 0, Pi / 2},          {0, 1, Pi / 2},           {0, -1, 3 * Pi / 2},     {-1, 0, Pi},
        {-1, -0.0, Pi},          {1, 0, 0},                {1, 1, Pi / 4},          {-1, 1, 3 * Pi / 4},
        {-1, -1, 5 * Pi / 4},    {1, -1, 7 * Pi / 4},      {2, std::sqrt(12.0), Pi / 3},
        {1e-300, 1e300, Pi / 2}, {-1e-300, -1e300, 3 * Pi / 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Atn2(c.x, c.y), c.expected, 2e-15) << c.x << "," << c.y;
        EXPECT_EQ(Atan2YX(c.y, c.x), Atn2(c.x, c.y));
        // The full-circle angle agrees with the library's atan2 everywhere off the axes.
        const double a = Atn2(c.x, c.y);
        EXPECT_GE(a, 0);
        EXPECT_LT(a, TwoPi + 1e-15);
    }
    for (double t = -3.1; t < 3.1; t += 0.173) {
        const double x = std::cos(t), y = std::sin(t);
        double expected = std::atan2(y, x);
        if (expected < 0) expected += 2 * M_PI;
        EXPECT_NEAR(Atn2(x, y), expected, 1e-14) << t;
        EXPECT_NEAR(AtnSigned(x, y), std::atan2(y, x), 1e-14) << t;
    }
    EXPECT_EQ(AtnSigned(-1, 0), Pi);
    EXPECT_EQ(AtnSigned(0, -2), -Pi / 2);
}

TEST(Angles, DegWrapsIntoZeroTo360) {
    struct Case {
        double rad, deg;
    };
    const Case cases[] = {
        {4e-15, 0},        {-4e-15, 0},          {-1e-3, 359.94270422048684}, {TwoPi, 0},
        {-Pi, 180},        {Pi, 180},            {Pi / 2, 90},                {-Pi / 2, 270},
        {3 * TwoPi + 0.5, 0.5 / Pi * 180},       {-5 * TwoPi - 0.5, 360 - 0.5 / Pi * 180},
        {1e6, std::fmod(1e6 / Pi * 180, 360.0)}, {7 * Pi, 180},
    };
    for (const auto& c : cases) {
        AlertLog log;
        const double d = DegPos(c.rad);
        EXPECT_NEAR(d, c.deg, 1e-9) << c.rad;
        EXPECT_GE(d, 0);
        EXPECT_LT(d, 360);
        EXPECT_TRUE(log.texts.empty()) << c.rad << ": " << (log.texts.empty() ? "" : log.texts[0]);
    }
    // 360 is never returned, however close below a whole turn the angle is.
    for (double eps : {1e-15, 1e-13, 1e-11}) {
        EXPECT_LT(DegPos(TwoPi - eps), 360.0);
        EXPECT_GE(DegPos(-eps), 0.0);
    }
}

TEST(Angles, DegBeyondThirtyTwoBitTurnsIsZeroWithALogLine) {
    AlertLog log;
    EXPECT_EQ(DegPos(1.4e10), 0);
    EXPECT_EQ(DegPos(std::nan("")), 0);
    EXPECT_EQ(log.Count("_Deg fail"), 2);
    log.Clear();
    EXPECT_NEAR(DegPos(1.3e10), std::fmod(1.3e10 / Pi * 180, 360.0), 1e-4);
}

// The inverse check is left out where it cannot find anything; over a sweep of magnitudes its alert
// must appear exactly where the check made on the result finds more than 1e-7 rad.
TEST(Angles, DegInverseCheckAlertsWhereTheCheckFails) {
    int fired = 0;
    for (double x = 1e-3; x < 1.3e10; x *= 1.0137) {
        for (double v : {x, -x}) {
            AlertLog log;
            const double g = Deg(v);
            const double turns = std::floor(v / Pi * 180 / 360);
            const double delta = (360.0 * turns + g) / 180 * Pi - v;
            const bool expected = std::fabs(delta) > 1e-7;
            EXPECT_EQ(log.Has("_Deg inverse check "), expected) << v;
            fired += expected;
        }
    }
    EXPECT_GT(fired, 0);
}

TEST(Angles, DegSignedAndConversions) {
    EXPECT_NEAR(DegSigned(DegToRad(190)), -170, 1e-12);
    EXPECT_NEAR(DegSigned(Pi), 180, 1e-12);
    EXPECT_NEAR(DegSigned(-Pi / 2), -90, 1e-12);
    EXPECT_EQ(RadToDeg(Pi), 180);
    EXPECT_EQ(DegToRad(180), Pi);
    EXPECT_NEAR(DegToRad(RadToDeg(1.234)), 1.234, 1e-15);
}

TEST(Angles, FloorModuloAndHyperbolic) {
    EXPECT_EQ(FMod(-30, 360), 330);
    EXPECT_EQ(FMod(25, 24), 1);
    EXPECT_EQ(FMod(30, -360), -330);
    EXPECT_THROW(FMod(1, 0), rt::RuntimeError);
    EXPECT_NEAR(Sinh(1), 1.1752011936438014, 1e-15);
    EXPECT_NEAR(Cosh(1), 1.5430806348152437, 1e-15);
    EXPECT_NEAR(ArcTanh(0.5), 0.5493061443340549, 1e-15);
    EXPECT_THROW(Sinh(800), rt::RuntimeError);
    EXPECT_THROW(Cosh(-800), rt::RuntimeError);
    EXPECT_THROW(ArcTanh(1), rt::RuntimeError);
    EXPECT_THROW(ArcTanh(-2), rt::RuntimeError);
}

TEST(Angles, PlanarRotateTurnsTheAxes) {
    // Axes turned by +30 degrees: the point on the old x axis appears at -30 degrees.
    double x = 0, y = 0;
    PlanarRotate(std::cos(Pi / 6), std::sin(Pi / 6), 1, 0, x, y);
    EXPECT_NEAR(x, std::cos(Pi / 6), 1e-15);
    EXPECT_NEAR(y, -0.5, 1e-15);
    // Outputs may be the inputs.
    double a = 1, b = 0;
    PlanarRotate(0, 1, a, b, a, b);
    EXPECT_NEAR(a, 0, 1e-15);
    EXPECT_NEAR(b, -1, 1e-15);
}

TEST(Angles, CountOccurrencesCountsOverlaps) {
    EXPECT_EQ(CountOccurrences("a,b,,c", ","), 3);
    EXPECT_EQ(CountOccurrences("aaa", "aa"), 2);
    EXPECT_EQ(CountOccurrences("Abc", "a"), 0);
    EXPECT_EQ(CountOccurrences("", ","), 0);
}

}  // namespace
