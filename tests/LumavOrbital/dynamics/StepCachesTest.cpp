// Each cache of the step against the plain computation it stands for. (The deferred thrust angles
// are compared in ThrustForceTest, the deferred ground track in PropagationPhaseTest: they need a
// force call or a run around them.)
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "LumavOrbital/dynamics/StepCaches.h"

namespace {

std::uint64_t Bits(double x) { return std::bit_cast<std::uint64_t>(x); }

// Inputs that stay, change, come back, differ only in the sign of a zero, or are not numbers: the
// kept components are those composed afresh, bit for bit.
TEST(StepCaches, ThrustComponentsMemoGivesThePlainComponents) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double thrust, beta, alpha;
    } calls[] = {{0.5, 1.5707963267949, 0},  {0.5, 1.5707963267949, 0}, {0.5, 1.5707963267949, -0.0},
                 {0.5, -0.0, 0.0},           {0.45, 0.3, 4.2},          {0.5, 1.5707963267949, 0},
                 {0.5, 1.5707963267949, 0},  {0.0, 0.3, 4.2},           {-0.0, 0.3, 4.2},
                 {0.5, nan, 1},              {0.5, 1, nan},             {0.5, 1, 2}};
    ThrustComponentsMemo memo;
    for (const auto& c : calls) {
        double k1, k2, k3, p1, p2, p3;
        memo.Of(c.thrust, c.beta, c.alpha, k1, k2, k3);
        ThrustComponentsOf(c.thrust, c.beta, c.alpha, p1, p2, p3);
        EXPECT_EQ(Bits(k1), Bits(p1)) << c.thrust << " " << c.beta << " " << c.alpha;
        EXPECT_EQ(Bits(k2), Bits(p2)) << c.thrust << " " << c.beta << " " << c.alpha;
        EXPECT_EQ(Bits(k3), Bits(p3)) << c.thrust << " " << c.beta << " " << c.alpha;
    }
}

// The box's text changes, goes back, gains blanks or becomes something Val reads as 0: the value
// read is that of the text now in the box.
TEST(StepCaches, ResultsModuloReaderFollowsTheBox) {
    RecordingPanel panel;
    ResultsModuloReader reader;
    for (const char* text : {"10", "10", "2.5", " 2.5", "", "abc", "1e3", "10", "-7", "10 "}) {
        panel.resultsModulo = text;
        EXPECT_EQ(Bits(reader.Of(panel)), Bits(ResultsModuloValue(panel))) << '"' << text << '"';
    }
}

}  // namespace
