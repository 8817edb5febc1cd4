#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <cmath>

#include "LumavOrbital/core/StateRoutines.h"
#include "tests/shared/AlertLog.h"

namespace {

class StateRoutinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
    }
    void TearDown() override { ResetProgram(); }
};

TEST_F(StateRoutinesTest, AddScaledAndCopyRunOverTheComponentsInUse) {
    State8 a, b, out;
    for (long i = 1; i <= 8; ++i) {
        a[i] = i;
        b[i] = 10 * i;
    }
    StateAddScaled(a, 0.5, b, b);  // the output may be an input
    for (long i = 1; i <= 8; ++i) EXPECT_EQ(b[i], 10.5 * i);
    StateSize = 6;
    out.Fill(-1);
    StateCopy(a, out);
    EXPECT_EQ(out[6], 6);
    EXPECT_EQ(out[7], -1);

    // The Sun System run: six components per body plus two, at most 80.
    StateSize = 80;
    StateN big, sum;
    big.Fill(1);
    StateAddScaled(big, 2, big, sum);
    EXPECT_EQ(sum[80], 3);
    StateSize = 81;
    EXPECT_THROW(StateAddScaled(big, 2, big, sum), rt::RuntimeError);
    // A state shorter than the components in use raises instead of being written past.
    StateSize = 8;
    State6 shortState;
    EXPECT_THROW(StateCopy(a, shortState), rt::RuntimeError);
}

TEST_F(StateRoutinesTest, EclipticToEquatorTurnsAboutXBy2345Degrees) {
    State8 s{}, out;
    s[3] = 1;    // position (0, 1, 0)
    s[6] = 2;    // velocity (0, 0, 2)
    s[7] = 900;  // mass and time pass unchanged
    s[8] = 42;
    EclipticToEquator(s, out);
    const double c = std::cos(23.45 * M_PI / 180), sn = std::sin(23.45 * M_PI / 180);
    EXPECT_NEAR(out[1], 0, 1e-15);
    EXPECT_NEAR(out[3], c, 1e-14);
    EXPECT_NEAR(out[5], sn, 1e-14);
    EXPECT_NEAR(out[4], -2 * sn, 1e-14);
    EXPECT_NEAR(out[6], 2 * c, 1e-14);
    EXPECT_EQ(out[7], 900);
    EXPECT_EQ(out[8], 42);
    // In place, and back.
    RotationAutourAxeX(out, -23.45, out);
    for (long i = 1; i <= 8; ++i) EXPECT_NEAR(out[i], s[i], 1e-14) << i;
}

TEST_F(StateRoutinesTest, RotationReportsAShortStateAndStillTurnsIt) {
    AlertLog log;
    State6 s{}, out;
    s[3] = 1;
    RotationAutourAxeX(s, 90, out);
    EXPECT_TRUE(log.Has(" ROUTINERotationAutourAxeX "));
    EXPECT_NEAR(out[5], 1, 1e-14);
}

}  // namespace
