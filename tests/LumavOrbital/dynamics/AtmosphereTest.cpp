/*
 * Checks the atmosphere density table that LoadAtmosphereTable fills and how AtmosphereDensity
 * reads it. It covers exact values at table nodes, linear blending between density levels, and
 * power-law interpolation in altitude between nodes and past both ends. It also checks that an
 * altitude at or below zero raises an error and that levels outside 0 to 3 are clamped. Each test
 * reads a freshly loaded table after a program reset.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/dynamics/Atmosphere.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/runtime/RuntimeError.h"

namespace {

class AtmosphereTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The table is loaded after the reset, so every test reads it exactly as
        // LoadAtmosphereTable fills it.
        ResetProgram();
        LoadAtmosphereTable();
    }
};

TEST_F(AtmosphereTest, TableHeaderAndColumnsComeFromTheLiteralLists) {
    EXPECT_EQ(AtmosphereTable[0][0], 5);
    EXPECT_EQ(AtmosphereTable[0][1], 14);
    EXPECT_EQ(AtmosphereTable[1][1], 1);
    // Row 1 holds the altitudes, from 1 at index 1 to 900e3 at index 14, matching the header's 14;
    // index 15 is past the last node and stays 0.
    EXPECT_EQ(AtmosphereTable[1][14], 900e3);
    EXPECT_EQ(AtmosphereTable[2][1], 1.07);
    EXPECT_EQ(AtmosphereTable[3][9], 4.22e-12);
    EXPECT_EQ(AtmosphereTable[5][14], 1.35e-13);
    EXPECT_EQ(AtmosphereTable[1][15], 0);
}

TEST_F(AtmosphereTest, TabulatedPointsAndLevelInterpolation) {
    struct Case {
        double level, altitude, expected;
    };
    // Level n reads row n + 2: level 1 at 400e3 is row 3, index 9, and level 3 at 900e3 is row 5,
    // index 14, as in the header test.
    const Case cases[] = {
        {1, 400e3, 4.22e-12},               // a table node
        {0, 1, 1.07},                       // the lowest node
        {0, 900e3, 1.65e-15},               // the top node takes the last interval
        {3, 900e3, 1.35e-13},               // level 3 is the last column with weight 1
        {2, 100e3, 5.44e-7},
        {2.5, 300e3, (5.00e-11 + 6.22e-11) / 2},  // linear between levels
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AtmosphereDensity(c.level, c.altitude), c.expected, c.expected * 1e-13)
            << "level " << c.level << " altitude " << c.altitude;
    }
}

TEST_F(AtmosphereTest, InterpolatesAndExtrapolatesAsPowerLawsOfAltitude) {
    // Between two nodes and beyond the ends, density follows rho = rho0 (h / h0)^s.
    auto powerLaw = [](double h0, double rho0, double h1, double rho1, double h) {
        const double s = std::log(rho1 / rho0) / std::log(h1 / h0);
        return rho0 * std::pow(h / h0, s);
    };
    const double above = AtmosphereDensity(0, 1000e3);
    // From the level 0 nodes 800e3 and 900e3, s = ln(1.65/2.53)/ln(1.125) ≈ -3.63, so 1000e3 gives
    // 2.53e-15 · 1.25^-3.63 ≈ 1.13e-15, inside the 1.1e-15 ± 0.05e-15 band.
    EXPECT_NEAR(above, powerLaw(800e3, 2.53e-15, 900e3, 1.65e-15, 1000e3), 1e-27);
    EXPECT_NEAR(above, 1.1e-15, 0.05e-15);
    EXPECT_NEAR(AtmosphereDensity(0, 0.5), powerLaw(1, 1.07, 20e3, 8.68e-2, 0.5), 1e-12);
    EXPECT_NEAR(AtmosphereDensity(1, 450e3), powerLaw(400e3, 4.22e-12, 500e3, 8.60e-13, 450e3), 1e-24);
    // Density falls monotonically with altitude through every interval.
    double previous = AtmosphereDensity(1, 1);
    for (double h = 10e3; h <= 1200e3; h += 10e3) {
        const double rho = AtmosphereDensity(1, h);
        EXPECT_LT(rho, previous) << h;
        previous = rho;
    }
}

TEST_F(AtmosphereTest, AltitudeAtOrBelowZeroRaisesForTheCallersGuard) {
    for (double h : {0.0, -100.0}) {
        try {
            AtmosphereDensity(1, h);
            ADD_FAILURE() << "no error for altitude " << h;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::ErrInvalidCall);
        }
    }
}

TEST_F(AtmosphereTest, LevelsOutsideTheSettingsRangeStayOnTheNearestLevel) {
    EXPECT_DOUBLE_EQ(AtmosphereDensity(-1, 300e3), AtmosphereDensity(0, 300e3));
    EXPECT_DOUBLE_EQ(AtmosphereDensity(7, 300e3), AtmosphereDensity(3, 300e3));
}

}  // namespace
