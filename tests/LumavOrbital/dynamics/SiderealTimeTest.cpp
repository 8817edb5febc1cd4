#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/dynamics/SiderealTime.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>

#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/RuntimeError.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180;

class SiderealTimeTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }

    // A vehicle at 7000 km in the direction of right ascension ra and declination dec (degrees).
    static State8 At(double raDeg, double decDeg, double time) {
        const double r = 7e6;
        State8 Y;
        Y[1] = r * std::cos(decDeg * kDegToRad) * std::cos(raDeg * kDegToRad);
        Y[3] = r * std::cos(decDeg * kDegToRad) * std::sin(raDeg * kDegToRad);
        Y[5] = r * std::sin(decDeg * kDegToRad);
        Y[8] = time;
        return Y;
    }
};

// Mean sidereal time at Greenwich against published values; the 1960-based series of the program
// stays within 1.2 arc seconds of them.
TEST_F(SiderealTimeTest, SiderealAngleAgainstPublishedValues) {
    struct Case {
        const char* what;
        double startDayCount, time, expectedDeg;
    };
    const Case cases[] = {
        // Meeus, Astronomical Algorithms, ex. 12.a: 1987 Apr 10, 0 h UT, 13h10m46.3668s.
        {"1987-04-10 0h", 2446895.5 - 2415384.5, 0, 197.693195},
        // Ex. 12.b: the same day at 19h21m00s UT, 8h34m57.0896s.
        {"1987-04-10 19h21m", 2446895.5 - 2415384.5, 69660, 128.7378734},
        // J2000.0, 2000 Jan 1.5 UT: 280.46061837 degrees (Meeus eq. 12.4) - past 180, not negative.
        {"J2000.0", 36160, 43200, 280.46061837},
        // 2000 Jan 1.0 UT, half a day earlier: eq. 12.4 with JD - 2451545 = -0.5.
        {"2000-01-01 0h", 36160, 0, 280.46061837 - 360.98564736629 / 2},
        // Time 0 a day before and the vehicle a day later: the same instant.
        {"J2000.0 by time", 36159, 86400 + 43200, 280.46061837},
    };
    for (const Case& c : cases) {
        StartDayCount = c.startDayCount;
        double lon = 0, lat = 0, sidereal = 0;
        SiderealLonLat(At(0, 0, c.time), lon, lat, sidereal);
        EXPECT_NEAR(sidereal, c.expectedDeg, 3.5e-4) << c.what;
        EXPECT_GE(sidereal, 0) << c.what;
        EXPECT_LT(sidereal, 360) << c.what;
    }
    EXPECT_DOUBLE_EQ(CurrentToolkitDate, 36159 + 366 + 1.5);
}

TEST_F(SiderealTimeTest, LongitudeLatitudeAndRightAscensionOfTheVehicle) {
    StartDayCount = 36160;
    double lon = 0, lat = 0, sidereal = 0, ra = 0;
    SiderealLonLat(At(0, 0, 43200), lon, lat, sidereal);
    struct Case {
        double raOffset, dec;  // from the sidereal angle, degrees
        double lon, lat;
    };
    const Case cases[] = {
        {30, 0, 30, 0},
        {-30, 45, 330, 45},   // west of Greenwich is an east longitude above 180
        {-90, -60, 270, -60},
        {0, 90, -1, 90},      // the pole: latitude 90 whatever the longitude
        {0, -90, -1, -90},
    };
    for (const Case& c : cases) {
        const double raDeg = sidereal + c.raOffset;
        SiderealLonLat(At(raDeg, c.dec, 43200), lon, lat, sidereal, &ra);
        EXPECT_NEAR(lat, c.lat, 1e-9) << c.raOffset << " " << c.dec;
        if (c.lon >= 0) {
            EXPECT_NEAR(lon, c.lon, 1e-9) << c.raOffset << " " << c.dec;
            EXPECT_NEAR(ra, std::fmod(raDeg + 360, 360), 1e-9);
        }
        EXPECT_GE(lon, 0);
        EXPECT_LT(lon, 360);
        EXPECT_GE(ra, 0);
        EXPECT_LT(ra, 360);
    }
}

// The angle at 0 h is kept for the day: across midnights, back and forth, and a new start day, every
// result equals the one computed with nothing kept.
TEST_F(SiderealTimeTest, TheKeptDayAngleGivesTheSameResultsAsAFreshOne) {
    struct Case {
        double startDayCount, time;
    };
    const Case cases[] = {{36160, 0},        {36160, 43200},       {36160, 86399.999}, {36160, 86400},
                          {36160, 86400.5},  {36160, 86399.999},   {36160, -1},        {36160, 1e7},
                          {31000.25, 1e7},   {31000.25, 1e7 + 60}, {0, 0},             {36160, -86400 * 400.0}};
    auto bits = [](double x) {
        std::uint64_t u;
        std::memcpy(&u, &x, sizeof u);
        return u;
    };
    for (const Case& c : cases) {
        StartDayCount = c.startDayCount;
        double lon = 0, lat = 0, sidereal = 0, ra = 0;
        SiderealFromPosition(5e6, -4e6, 1e6, c.time, lon, lat, sidereal, &ra);
        ResetSiderealTime();
        double lon0 = 0, lat0 = 0, sidereal0 = 0, ra0 = 0;
        SiderealFromPosition(5e6, -4e6, 1e6, c.time, lon0, lat0, sidereal0, &ra0);
        EXPECT_EQ(bits(sidereal), bits(sidereal0)) << c.startDayCount << " " << c.time;
        EXPECT_EQ(bits(lon), bits(lon0)) << c.time;
        EXPECT_EQ(bits(lat), bits(lat0)) << c.time;
        EXPECT_EQ(bits(ra), bits(ra0)) << c.time;
        // Keep the day of the previous case for the next one.
        StartDayCount = 36160;
        SiderealFromPosition(5e6, -4e6, 1e6, 3e4, lon, lat, sidereal, nullptr);
    }
}

TEST_F(SiderealTimeTest, VehicleAtTheCentreRaisesForTheCallersGuard) {
    double lon = 0, lat = 0, sidereal = 0;
    EXPECT_THROW(SiderealLonLat(State8{}, lon, lat, sidereal), rt::RuntimeError);
}

TEST_F(SiderealTimeTest, DayColourCyclesOver256Days) {
    struct Case {
        double t, base, expected;
    };
    const Case cases[] = {
        {0, 180, 180},
        {64 * 86400.0, 180, 255},
        {192 * 86400.0, 180, 105},
        {256 * 86400.0, 180, 180},
        {43200, 180, 180},                                       // half a day rounds to day 0
        {1.5 * 86400, 180, 180 + 75 * std::sin(2 * Pi * 2 / 256)},  // and 1.5 days to day 2
        {-64 * 86400.0, 180, 255},                               // the remainder's sign is dropped
        {64 * 86400.0, 100, 200},                                // amplitude the base itself
    };
    for (const Case& c : cases) EXPECT_NEAR(DayColourComponent(c.t, c.base), c.expected, 1e-12) << c.t;
}

}  // namespace
