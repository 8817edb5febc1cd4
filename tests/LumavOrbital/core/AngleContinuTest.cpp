/*
 * Tests AngleContinu, which returns a degree angle shifted so that a named series stays continuous
 * across 0/360. Per-name state is kept in AngleSeriesNames and AngleSeriesTable (200 slots; column
 * 4 holds the series' mode). Results depend on the order of calls, since each call updates its
 * series.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LumavOrbital/core/AngleContinu.h"
#include "platform/runtime/RuntimeError.h"

namespace {

class AngleContinuTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }

    // Feeds the angles in order to one name and collects the results.
    std::vector<double> Run(const std::string& name, const std::vector<double>& angles) {
        std::vector<double> out;
        for (double a : angles) out.push_back(AngleContinu(a, name));
        return out;
    }
};

TEST_F(AngleContinuTest, SeriesModes) {
    struct Case {
        const char* name;
        std::vector<double> in, out;
        double mode;
    };
    // The expected mode after each series is read from column 4 of the series' slot.
    const Case cases[] = {
        // Without a name: (-180, 180], angles outside [0, 360] wrapped first.
        {"", {190, 180, -10, 370, 360}, {-170, 180, -10, 10, 0}, -1},
        // Down through 0/360 and back: shifted above 270 only.
        {"w°", {300, 10, 300}, {-60, 10, -60}, 3},
        // Up from (135, 270] past 270: never shifted.
        {"phi°", {200, 280, 300, 10}, {200, 280, 300, 10}, 2},
        // Down from above 270 into (135, 270]: always shifted.
        {"Omega°", {300, 200, 100, 300}, {-60, -160, -260, -60}, 1},
        // Up from at most 135 past 270: shifted above 270.
        {"inclin°", {100, 280, 100}, {100, -80, 100}, 3},
        // Staying within (135, 270]: undecided and unchanged.
        {"ra_sma°", {140, 270, 200}, {140, 270, 200}, 0},
    };
    for (const auto& c : cases) {
        const auto got = Run(c.name, c.in);
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.out[i], 1e-12) << c.name << " #" << i;
        // Only named series take a slot, so the empty name is skipped.
        if (*c.name) {
            long slot = 0;
            for (long k = 1; k <= 200; ++k)
                if (AngleSeriesNames[k] == c.name) slot = k;
            ASSERT_NE(slot, 0) << c.name;
            EXPECT_EQ(AngleSeriesTable[slot][4], c.mode) << c.name;
        }
    }
}

// Column 1 ends at the smallest value seen (150). Columns 2 and 3 end at 260, which is both the
// largest and the last. The mode stays 0.
TEST_F(AngleContinuTest, UndecidedSeriesKeepsItsRange) {
    Run("x", {200, 150, 260});
    EXPECT_EQ(AngleSeriesTable[1][1], 150);
    EXPECT_EQ(AngleSeriesTable[1][2], 260);
    EXPECT_EQ(AngleSeriesTable[1][3], 260);
    EXPECT_EQ(AngleSeriesTable[1][4], 0);
}

// "w°" and "W°" take slots 1 and 2 in order of first use and keep separate histories; slot 3 stays
// empty.
TEST_F(AngleContinuTest, NamesMapToSlotsCaseSensitively) {
    EXPECT_EQ(AngleContinu(300, "w°"), -60);
    EXPECT_EQ(AngleContinu(200, "W°"), 200);
    EXPECT_EQ(AngleContinu(10, "w°"), 10);
    EXPECT_EQ(AngleSeriesNames[1], "w°");
    EXPECT_EQ(AngleSeriesNames[2], "W°");
    EXPECT_EQ(AngleSeriesNames[3], "");
}

// 200 distinct names fill the table, and a name already in it still works. A 201st raises
// rt::RuntimeError. The empty name still works because it uses no slot.
TEST_F(AngleContinuTest, FullTableRaisesInsteadOfWritingPastIt) {
    for (int k = 1; k <= 200; ++k) AngleContinu(10, "s" + std::to_string(k));
    EXPECT_EQ(AngleContinu(20, "s200"), 20);
    EXPECT_THROW(AngleContinu(10, "one too many"), rt::RuntimeError);
    EXPECT_EQ(AngleContinu(20, ""), 20);
}

}  // namespace
