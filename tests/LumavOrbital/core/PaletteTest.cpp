/*
 * Tests how ColorIndexRGB maps a colour number to red, green and blue values and sets a pen,
 * counted through a recording drawing engine, and that a zero wait in WaitSeconds still sleeps
 * once.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/Palette.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/runstate/RunState.h"
#include "tests/support/RecordingDraw.h"

namespace {

TEST(ColorIndexRGB, PaletteRowsRoundingAndNegativeNumbers) {
    auto recorder = std::make_shared<RecordingDraw>();
    DrawingEngine = recorder;
    ResetRunState();
    CurrentImageNo = 2;
    // Each row gives the colour in, the channels expected and the colour left afterwards: -3 comes
    // back as 1, while -0.4 and the half numbers keep their value.
    struct { double colour; double r, g, b; double colourAfter; } cases[] = {
        {14, 0, 0, 255, 14}, {2.5, 0, 255, 0, 2.5}, {3.5, 255, 155, 0, 3.5}, {-3, 255, 0, 0, 1},
        {10, 128, 128, 128, 10}, {11, 0, 0, 0, 11}, {-0.4, 0, 0, 0, -0.4}};
    for (const auto& c : cases) {
        double colour = c.colour, r = 0, g = 0, b = 0;
        ColorIndexRGB(colour, r, g, b);
        EXPECT_EQ(r, c.r) << c.colour;
        EXPECT_EQ(g, c.g) << c.colour;
        EXPECT_EQ(b, c.b) << c.colour;
        EXPECT_EQ(colour, c.colourAfter) << c.colour;
    }
    auto pens = recorder->Of("RGBcol");
    ASSERT_EQ(pens.size(), std::size(cases));
    EXPECT_EQ(pens[0].window, 2);
    EXPECT_EQ(pens[0].numbers, (std::vector<double>{0, 0, 255}));
    EXPECT_EQ(CurrentImageNo, 2);
    // With r not zero on entry, only the channels are set; the size check below shows no pen was
    // recorded.
    double colour = 5, r = 1.11, g = 0, b = 0;
    ColorIndexRGB(colour, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(b, 240);
    EXPECT_EQ(recorder->Of("RGBcol").size(), std::size(cases));  // colour only, no pen
    // A colour this large raises instead of returning.
    colour = 1e12;
    EXPECT_THROW(ColorIndexRGB(colour, r, g, b), rt::RuntimeError);
    // Puts the drawing wrappers back to their reset state once the recorder is no longer needed.
    ResetDrawWrappers();
}

TEST(WaitSeconds, ZeroWaitMakesOnePassWithItsSleep) {
    // With a 200 ms sleep, the single pass must take at least 0.19 s, leaving a little slack for
    // the clock.
    float seconds = 0, sleepMs = 200;
    auto t0 = std::chrono::steady_clock::now();
    WaitSeconds(seconds, sleepMs);
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_GE(elapsed, 0.19);  // the one pass sleeps once
}

}  // namespace
