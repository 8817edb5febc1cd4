/*
 * Checks the drawing library's small helpers against fixed tables of inputs and expected outputs:
 * palette numbers to RGB, angles wrapped to 180, a cosine/sine step recurrence, axis legends for
 * views along a world axis, a local-to-absolute rotation, and a temporary line colour with its
 * restore. Each test runs under the DrawLibraryTest fixture, so shared state such as AxisLegends,
 * FaceOnFlag and the current window record starts from the fixture's set-up. Results come back
 * through reference parameters, which are first set to sentinel values (-9, "keep", -1) so that an
 * output left untouched shows up as a failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/ColourServices.h"
#include "tests/support/DrawLibraryFixture.h"

namespace {

using ColourServices = DrawLibraryTest;

TEST_F(ColourServices, PaletteTableAndOtherNumbers) {
    struct Case { double number, red, green, blue, numberAfter; };
    // Numbers 0 to 10 read the palette table; 11, 2.5 and -1 all give red 255, 0, 1 and rewrite
    // the number itself to 1, as numberAfter shows.
    const Case cases[] = {{0, 0, 0, 1, 0},       {3, 0, 0, 255, 3},    {4, 200, 200, 1, 4},  {10, 128, 128, 128, 10},
                          {11, 255, 0, 1, 1},    {2.5, 255, 0, 1, 1},  {-1, 255, 0, 1, 1}};
    for (const Case& c : cases) {
        double n = c.number, r = -9, g = -9, b = -9;
        PaletteRGB(n, r, g, b);
        EXPECT_EQ(r, c.red) << c.number;
        EXPECT_EQ(g, c.green) << c.number;
        EXPECT_EQ(b, c.blue) << c.number;
        // The number is an in-out argument, so its value after the call is checked too.
        EXPECT_EQ(n, c.numberAfter) << c.number;
    }
}

TEST_F(ColourServices, AngleWrapTo180) {
    // 190 - 360 = -170. Both 180 and -180 come back as 180, so the range includes +180 and
    // excludes -180.
    EXPECT_NEAR(DegWrap180(190), -170, 1e-9);
    EXPECT_NEAR(DegWrap180(180), 180, 1e-9);
    EXPECT_NEAR(DegWrap180(-180), 180, 1e-9);
    EXPECT_NEAR(DegWrap180(-90), -90, 1e-9);
}

TEST_F(ColourServices, CircleSteppedByTheRecurrenceReturnsToItsStart) {
    // The step is one degree. The call with init 1 seeds the pair, and the 360 calls after it make
    // a full turn back to cos 0.3 and sin 0.3, with unit norm kept within 1e-10.
    double angle = 0.3, step = 3.14159265358979 / 180, c = 0, s = 0, init = 1;
    CircleStepCache(angle, step, c, s, init);
    init = 0;
    for (int k = 0; k < 360; ++k) CircleStepCache(angle, step, c, s, init);
    EXPECT_NEAR(c, std::cos(0.3), 1e-9);
    EXPECT_NEAR(s, std::sin(0.3), 1e-9);
    EXPECT_NEAR(c * c + s * s, 1, 1e-10);
}

TEST_F(ColourServices, LegendsOfViewsAlongAWorldAxis) {
    struct Case { double asd, dec; const char* h; const char* v; double flag; };
    // Views straight down Z (dec 90) or level along X or Y set both legends and flag 1, which also
    // goes to the global FaceOnFlag; oblique views leave "keep" and give flag 0.
    const Case cases[] = {{90, 90, " X_proj. (m)", " Y_proj. (m)", 1}, {0, 90, " Y_proj. (m)", " X_proj. (m)", 1},
                          {-90, 0, " X_proj. (m)", " Z_proj. (m)", 1}, {0, 0, " Y_proj. (m)", " Z_proj. (m)", 1},
                          {45, 0, "keep", "keep", 0},                  {30, 30, "keep", "keep", 0}};
    for (const Case& c : cases) {
        double a = c.asd, d = c.dec, flag = -1;
        std::string h = "keep", v = "keep";
        ProjectedAxisLegends(a, d, h, v, flag);
        EXPECT_EQ(h, c.h) << c.asd << " " << c.dec;
        EXPECT_EQ(v, c.v) << c.asd << " " << c.dec;
        EXPECT_EQ(flag, c.flag);
        EXPECT_EQ(FaceOnFlag, c.flag);
    }
}

// View angles come from the option records as stored: an angle beyond any integer keeps its class
// modulo 180 (180 x 2^60 is a multiple of 180), and one that is not a number or infinite names no
// world axis.
TEST_F(ColourServices, AHugeOrNotANumberViewAngleGetsADefinedAxisClass) {
    // 180 x 2^60 is a multiple of 180, so (huge, 90) behaves like (0, 90) and a declination of
    // -huge like 0.
    const double huge = 180 * std::ldexp(1.0, 60), nan = std::nan(""), inf = HUGE_VAL;
    struct Case { double asd, dec; const char* h; const char* v; double flag; };
    const Case cases[] = {{huge, 90, " Y_proj. (m)", " X_proj. (m)", 1}, {90, -huge, " X_proj. (m)", " Z_proj. (m)", 1},
                          {1e30, 0, "keep", "keep", 0},                 {nan, 90, "keep", "keep", 0},
                          {0, nan, "keep", "keep", 0},                  {inf, 0, "keep", "keep", 0},
                          {90, -inf, "keep", "keep", 0}};
    for (const Case& c : cases) {
        double a = c.asd, d = c.dec, flag = -1;
        std::string h = "keep", v = "keep";
        ProjectedAxisLegends(a, d, h, v, flag);
        EXPECT_EQ(h, c.h) << c.asd << " " << c.dec;
        EXPECT_EQ(v, c.v) << c.asd << " " << c.dec;
        EXPECT_EQ(flag, c.flag) << c.asd << " " << c.dec;
    }
}

TEST_F(ColourServices, OneLegendSetKeepsTheOthersEmpty) {
    // With one AxisLegends entry set, a view along an axis still gives flag 1 but writes empty
    // strings for both legends instead of the default names.
    AxisLegends[1] = "Rx";
    double a = 0, d = 0, flag = 0;
    std::string h, v;
    ProjectedAxisLegends(a, d, h, v, flag);
    EXPECT_EQ(h, "");
    EXPECT_EQ(v, "");
    EXPECT_EQ(flag, 1);
}

TEST_F(ColourServices, LocalToAbsoluteRotation) {
    const double q = 3.14159265358979 / 2;
    struct Case { Vec3 in; double p, n, r; Vec3 out; };
    auto V = [](double x, double y, double z) {
        Vec3 v{};
        v[1] = x; v[2] = y; v[3] = z;
        return v;
    };
    // A quarter turn p takes X to Y, n takes Y to Z, r alone takes X to Y, and n followed by r
    // takes X to Z.
    const Case cases[] = {{V(1, 2, 3), 0, 0, 0, V(1, 2, 3)},  {V(1, 0, 0), q, 0, 0, V(0, 1, 0)},
                          {V(0, 1, 0), 0, q, 0, V(0, 0, 1)},  {V(1, 0, 0), 0, 0, q, V(0, 1, 0)},
                          {V(1, 0, 0), 0, q, q, V(0, 0, 1)}};
    for (const Case& c : cases) {
        Vec3 out{};
        EulerRotationVectorOrFrameLocalToFrameAbsolu(c.in, c.p, c.n, c.r, out);
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(out[k], c.out[k], 1e-12) << k;
    }
}

TEST_F(ColourServices, TemporaryLineColourAndItsRestore) {
    ImageWindowRecord& w = CurrentRecord();
    w.PlotRGB[1] = 10;
    w.PlotRGB[2] = 20;
    w.PlotRGB[3] = 30;
    // Red 300 is out of range, so only its bound is checked. RestoreLineRGB brings back the 10,
    // 20, 30 saved by SaveAndSetLineRGB, which must be called first.
    double r = 300, g = 0, b = 0;
    SaveAndSetLineRGB(r, g, b);
    EXPECT_GE(w.PlotRGB[1], 0);
    EXPECT_LT(w.PlotRGB[1], 256);
    EXPECT_EQ(w.PlotRGB[2], 0);
    EXPECT_EQ(w.PlotRGB[3], 0);
    RestoreLineRGB();
    EXPECT_EQ(w.PlotRGB[1], 10);
    EXPECT_EQ(w.PlotRGB[2], 20);
    EXPECT_EQ(w.PlotRGB[3], 30);
}

}  // namespace
