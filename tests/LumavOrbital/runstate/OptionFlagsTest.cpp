/*
 * Tests two helpers. PackOptionFlags turns fourteen 0/1 flags into one integer code when the
 * direction is 0, and reads the code back into the flags when it is 1; any other direction leaves
 * both as they are. Flag k weighs 2^k - 1 in the code. CrossingDetect follows a series of values
 * on a numbered channel and reports a minimum or a maximum when the series turns, through its
 * output and flag arguments. ResetCrossingDetect clears the channels; the channel number is
 * rounded and must lie from 0 to 100, otherwise rt::RuntimeError is thrown.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "LumavOrbital/runstate/OptionFlags.h"

namespace {

using Opts = std::array<double, 15>;  // 1..14 used

// Passes slots 1 to 14 by reference, so an unpack (direction 1) writes the flags straight back
// into o; slot 0 is never used.
void Pack(std::int32_t& code, double direction, Opts& o) {
    PackOptionFlags(code, direction, o[1], o[2], o[3], o[4], o[5], o[6], o[7], o[8], o[9], o[10], o[11],
                    o[12], o[13], o[14]);
}

TEST(PackOptionFlags, RoundTripOfEveryPatternOfSevenLowFlagsAndAllOnes) {
    for (int bits = 0; bits < 128; ++bits) {
        Opts in{};
        // Bit k-1 of bits becomes flag k, so 0 to 127 covers every on/off pattern of flags 1 to 7
        // while flags 8 to 14 stay 0.
        for (int k = 1; k <= 7; ++k) in[k] = (bits >> (k - 1)) & 1;
        // Code starts at -1 and out is filled with 9, so a pack that kept the old code, or an
        // unpack that skipped a slot, would show as a mismatch.
        std::int32_t code = -1;
        Pack(code, 0, in);
        Opts out{};
        out.fill(9);
        Pack(code, 1, out);
        for (int k = 1; k <= 14; ++k) EXPECT_EQ(out[k], in[k]) << "bits " << bits << " flag " << k;
    }
    Opts all{};
    for (int k = 1; k <= 14; ++k) all[k] = 1;
    std::int32_t code = 0;
    Pack(code, 0, all);
    // With weights 2^k - 1, all ones give 1 + 3 + 7 + ... + 16383 = (2^15 - 2) - 14 = 32752.
    EXPECT_EQ(code, (1 << 15) - 2 - 14);  // sum of 2^k - 1 for k = 1..14
    Opts back{};
    Pack(code, 1, back);
    for (int k = 1; k <= 14; ++k) EXPECT_EQ(back[k], 1);
}

TEST(PackOptionFlags, DescribedValuesAndOtherDirections) {
    Opts o{};
    o[1] = 1; o[2] = 1;
    std::int32_t code = 0;
    Pack(code, 0, o);
    // Flag 1 weighs 1 and flag 2 weighs 3, so 4.
    EXPECT_EQ(code, 4);
    Opts u{};
    code = 3;
    // 3 is read back as flag 2 alone (weight 3), not as flag 1 plus something.
    Pack(code, 1, u);
    EXPECT_EQ(u[2], 1);
    EXPECT_EQ(u[1], 0);
    Opts keep{};
    keep[5] = 1;
    code = 77;
    // 0.5 is neither the pack direction nor the unpack direction: code 77 and flag 5 must come
    // back untouched.
    Pack(code, 0.5, keep);
    EXPECT_EQ(code, 77);
    EXPECT_EQ(keep[5], 1);
}

// One input value and what must follow it: whether a turn is reported, the two flags after the
// call, and the reported minimum or maximum when its flag is -1.
struct Step { double x; bool reported; double minFlag; double maxFlag; double value; };

TEST(CrossingDetect, SeriesOfTurns) {
    struct Series { const char* name; double k; std::vector<Step> steps; };
    const Series table[] = {
        {"fall then rise then fall", 0,
         {{5, false, 0, 0, 0}, {4, false, 0, 0, 0}, {3, false, 0, 0, 0}, {3.5, true, -1, 0, 3},
          {4, false, 0, 0, 0}, {3, true, 0, -1, 4}}},
        {"equal values with k = 0", 0, {{2, false, 0, 0, 0}, {2, false, 0, 0, 0}, {2, false, 0, 0, 0}}},
        {"equal value with k > 0 ends a fall", 1e-5,
         {{9, false, 0, 0, 0}, {8, false, 0, 0, 0}, {8, true, -1, 0, 8}, {8, false, 0, 0, 0}}},
        {"flattening within the tolerance is a minimum", 0.01,
         {{100, false, 0, 0, 0}, {90, false, 0, 0, 0}, {89.5, true, -1, 0, 90}}},
        {"rising from the start reports the first minimum", 0,
         {{1, false, 0, 0, 0}, {2, true, -1, 0, 1}, {3, false, 0, 0, 0}, {2.5, true, 0, -1, 3}}},
    };
    for (const Series& s : table) {
        // Flags start at 5, so a call that never wrote them would fail the first flag check.
        double minOut = 0, maxOut = 0, minFlag = 5, maxFlag = 5;
        bool first = true;
        for (const Step& st : s.steps) {
            // Every series runs on channel 7, and only its first call passes 1; the flag at 1
            // restarts the channel, so one series cannot carry over into the next.
            bool r = CrossingDetect(st.x, minOut, maxOut, 7, minFlag, maxFlag, s.k, first ? 1 : 0);
            first = false;
            EXPECT_EQ(r, st.reported) << s.name << " at " << st.x;
            EXPECT_EQ(minFlag, st.minFlag) << s.name << " at " << st.x;
            EXPECT_EQ(maxFlag, st.maxFlag) << s.name << " at " << st.x;
            if (st.minFlag == -1) EXPECT_EQ(minOut, st.value) << s.name;
            if (st.maxFlag == -1) EXPECT_EQ(maxOut, st.value) << s.name;
        }
    }
}

TEST(CrossingDetect, ChannelsAreIndependentAndBounded) {
    // Resets every channel first, so channels 2 and 3 start unseen whatever earlier tests fed
    // them.
    ResetCrossingDetect();
    double mn = 0, mx = 0, f1 = 0, f2 = 0;
    for (double x : {5.0, 4.0, 3.0}) CrossingDetect(x, mn, mx, 2, f1, f2, 0, 0);
    // A channel's first value never reports a turn.
    EXPECT_FALSE(CrossingDetect(10, mn, mx, 3, f1, f2, 0, 0));  // first value of channel 3
    EXPECT_TRUE(CrossingDetect(3.5, mn, mx, 2.4, f1, f2, 0, 0));  // 2.4 rounds to channel 2
    EXPECT_EQ(mn, 3);
    // Channel 3 turns from its own first value, 10, whatever channel 2 last saw (3.5, rising).
    EXPECT_TRUE(CrossingDetect(11, mn, mx, 3, f1, f2, 0, 0));
    EXPECT_EQ(f1, -1);
    EXPECT_EQ(f2, 0);
    EXPECT_EQ(mn, 10);
    // Channel 2 is still rising from its minimum: falling now, it reports its maximum 3.5.
    mx = 0;
    EXPECT_TRUE(CrossingDetect(3, mn, mx, 2, f1, f2, 0, 0));
    EXPECT_EQ(f1, 0);
    EXPECT_EQ(f2, -1);
    EXPECT_EQ(mx, 3.5);
    EXPECT_EQ(mn, 10);
    // 100 is the highest channel accepted; 101 and -1 are refused with a throw.
    EXPECT_FALSE(CrossingDetect(1, mn, mx, 100, f1, f2, 0, 0));  // the last channel, first value
    EXPECT_THROW(CrossingDetect(1, mn, mx, 101, f1, f2, 0, 0), rt::RuntimeError);
    EXPECT_THROW(CrossingDetect(1, mn, mx, -1, f1, f2, 0, 0), rt::RuntimeError);
}

}  // namespace
