#include <gtest/gtest.h>

#include <cmath>

#include "aDll/api/FrmGraphes.h"
#include "aDll/engine3d/HelioState.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/PlanetTheory.h"
#include "shared/VectorRoutines.h"
#include "tests/support/DrawLibraryFixture.h"

namespace {

class HelioState : public DrawLibraryTest {};

TEST_F(HelioState, EarthByEitherNameWithTheMeanVelocityOfTheDay) {
    double day = 45000, one = 1;
    Vec3 r1{}, v1{}, r2{}, v2{};
    HelioPosVel("TERRE", day, r1, v1, one);
    HelioPosVel("earth", day, r2, v2, one);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(r1[i], r2[i]);
        EXPECT_EQ(v1[i], v2[i]);
    }
    EXPECT_NEAR(Norme(r1) / AU, 1, 0.02);
    EXPECT_NEAR(Norme(v1), 29800, 600);
    EXPECT_EQ(DllBodyTable[3].LastHelioDay, day);
    EXPECT_EQ(DllBodyTable[3].LastHelioPosition[1], r1[1]);
    EXPECT_EQ(DllBodyTable[3].LastHelioVelocity[2], v1[2]);
    // The chord over one day centred on the day count, as the program's own state routine
    // differences it over 86400 s.
    Vec3 R{}, V{};
    p_HelioEcliptique("EARTH", day, R, V, 1000);
    for (int i = 1; i <= 3; ++i) EXPECT_NEAR(v1[i], V[i], 1e-6);
}

TEST_F(HelioState, FlagsAndRecords) {
    double day = 45000, zero = 0, two = 2;
    Vec3 r{}, v{};
    HelioPosVel("LUNE", day, r, v, zero);
    EXPECT_EQ(DllBodyTable[4].LastHelioDay, day);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(v[i], HelioWorkVector[i]);  // flag 0: the theory's work vector
    EXPECT_NEAR(Norme(v), 384400e3, 30000e3);                          // the Moon seen from the Earth
    // Flag 2: the caller's velocity and the record's stay.
    v[1] = 7;
    HelioPosVel("MARS", day, r, v, two);
    EXPECT_EQ(v[1], 7);
    EXPECT_EQ(DllBodyTable[5].LastHelioVelocity[1], 0);
    EXPECT_EQ(DllBodyTable[5].LastHelioDay, day);
}

TEST_F(HelioState, AnUnknownShortNameIsTheSunAtTheOrigin) {
    double day = 45000, one = 1;
    Vec3 r{}, v{};
    r[1] = 5;
    HelioPosVel("XY", day, r, v, one);
    EXPECT_EQ(Norme(r), 0);
    EXPECT_EQ(Norme(v), 0);
    EXPECT_EQ(DllBodyTable[0].LastHelioDay, day);
    const std::string log = frmGraphes().Warning.Text();
    EXPECT_EQ(log.find("_vel Sun"), std::string::npos);
    EXPECT_EQ(log.find("_RaySun"), std::string::npos);
}

// The library's lookup knows no Galilean moon and no code for an unknown name: every other name
// is the Sun, at the origin in record 0, with nothing reported.
TEST_F(HelioState, NamesTheLibraryDoesNotKnowAreTheSun) {
    for (const char* name : {"CALLISTO", "GANYMEDE", "IO", "europa", "INCONNU", "EXTRA", "ALPHA",
                             "A NAME LONGER THAN EIGHT", ""}) {
        ResetHelioState();
        double day = 45000, one = 1;
        Vec3 r{}, v{};
        r[1] = 5;
        v[2] = 7;
        ASSERT_NO_THROW(HelioPosVel(name, day, r, v, one)) << name;
        EXPECT_EQ(Norme(r), 0) << name;
        EXPECT_EQ(Norme(v), 0) << name;
        EXPECT_EQ(DllBodyTable[0].LastHelioDay, day) << name;
        for (int j = 1; j <= 11; ++j) EXPECT_EQ(DllBodyTable[j].LastHelioDay, 0) << name << " record " << j;
    }
    EXPECT_EQ(frmGraphes().Warning.Text().find("Nplanet"), std::string::npos);
}

}  // namespace
