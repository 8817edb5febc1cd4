/*
 * Checks that the equatorial geocentric position and velocity of the Moon, Sun and Mars are their
 * ecliptic ones turned about the X axis by an obliquity of 23.45 degrees, at one date, component
 * by component.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/core/EquatorialBodyStates.h"

#include <cmath>

#include <gtest/gtest.h>

#include "LumavOrbital/runstate/RunState.h"
#include "shared/BodyStates.h"
#include "shared/PlanetTheory.h"

namespace {

TEST(EquatorialBodyStatesTest, EclipticStateTurnedByTheObliquityAboutX) {
    ResetProgram();
    const double eps = 23.45 * 3.14159265358979323846 / 180;
    for (const char* name : {"Moon", "Sun", "Mars"}) {
        Vec3 Re, Ve, Rq, Vq;
        p_GeoEcliptique(name, 36160.25, Re, Ve, 1);
        p_GeoECI_equator(name, 36160.25, Rq, Vq);
        // The tolerances are relative, 1e-14 of each vector's length, so the near Moon and the far
        // Sun are held to the same number of significant digits.
        const double scaleR = std::sqrt(Re[1] * Re[1] + Re[2] * Re[2] + Re[3] * Re[3]) * 1e-14;
        const double scaleV = std::sqrt(Ve[1] * Ve[1] + Ve[2] * Ve[2] + Ve[3] * Ve[3]) * 1e-14;
        // X is the axis of the turn, so its component must come through bit for bit.
        EXPECT_EQ(Rq[1], Re[1]) << name;
        EXPECT_NEAR(Rq[2], Re[2] * std::cos(eps) - Re[3] * std::sin(eps), scaleR) << name;
        EXPECT_NEAR(Rq[3], Re[2] * std::sin(eps) + Re[3] * std::cos(eps), scaleR) << name;
        EXPECT_EQ(Vq[1], Ve[1]) << name;
        EXPECT_NEAR(Vq[2], Ve[2] * std::cos(eps) - Ve[3] * std::sin(eps), scaleV) << name;
        EXPECT_NEAR(Vq[3], Ve[2] * std::sin(eps) + Ve[3] * std::cos(eps), scaleV) << name;
    }
}

}  // namespace
