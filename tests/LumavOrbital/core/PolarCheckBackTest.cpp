#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LumavOrbital/core/PolarCheckBack.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double Mu = 3.986004418e14;
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// (r, dr/dt, theta, dtheta/dt, inclination, node), mass and time of no account here.
State8 Polar(double r, double dr, double theta, double dtheta, double incl, double node) {
    return State8{{r, dr, theta, dtheta, incl, node, 1000, 60}};
}

// A polar state as the step makes it: the conversion of a cartesian one.
State8 Converted(double x, double y, double z, double vx, double vy, double vz) {
    State8 p;
    xPolarise(State8{{x, vx, y, vy, z, vz, 1000, 60}}, p);
    return p;
}

// The alerts the plain check back raises for P.
std::vector<std::string> FullCheckAlerts(const State8& P) {
    AlertLog log;
    PolarCheckBackFull(P);
    return log.texts;
}

// The skip is taken only where the plain check back finds nothing, and it is taken for the
// states a propagation meets; out of its ranges it declines, whether the plain check finds
// something there or not.
TEST(PolarCheckBackTest, SkipIsTakenOnlyWhereTheFullCheckFindsNothing) {
    ResetProgram();
    const double leo = 6.878e6, vLeo = std::sqrt(Mu / leo), i = 51.6 * Pi / 180;
    struct Case {
        const char* name;
        State8 p;
        bool skipped;
    };
    const Case cases[] = {
        {"low orbit", Converted(leo, 0, 0, 0, vLeo * std::cos(i), vLeo * std::sin(i)), true},
        {"low orbit, climbing", Converted(3e6, -5e6, 3.1e6, 5.2e3, 3.9e3, 2.1e3), true},
        {"geostationary", Converted(4.2164e7, 0, 1e-3, 0, 3074.66, 0), true},
        {"near-equatorial", Converted(7e6, 0, 0, 0, 7.5e3, 1e-9), true},
        {"equatorial", Converted(-3e6, 6e6, 0, -6e3, -3e3, 0), true},
        {"retrograde polar", Converted(0, 0, 8e6, 7e3, 0, -1e2), true},
        {"heliocentric", Converted(1.496e11, 2e9, 1e8, -4e2, 2.98e4, 1.2e3), true},
        {"radial fall", Polar(7e6, -3e3, 1.0, 0, 0.5, 2.0), true},
        {"radius at the top of the range", Polar(1e100, 1e80, 2.0, 1e-21, 0.4, 1.0), true},
        {"radius at the foot of the range", Polar(1e-100, 1e-90, 2.0, 1e12, 0.4, 1.0), true},
        {"angles of many turns", Polar(7e6, 10, 1e6 + 0.3, 1.1e-3, -40.2, 1e9), true},
        {"huge radius", Polar(1e160, 0, 2.0, 1e-170, 0.4, 1.0), false},
        {"huge radius, huge speed", Polar(1e200, 1e190, 2.0, 1e-5, 0.4, 1.0), false},
        {"tiny radius", Polar(1e-160, 0, 2.0, 1e150, 0.4, 1.0), false},
        {"huge speed", Polar(7e6, 1e160, 2.0, 1e-3, 0.4, 1.0), false},
        {"no speed", Polar(7e6, 0, 2.0, 0, 0.4, 1.0), false},
        {"tiny speed", Polar(7e6, 1e-120, 2.0, 0, 0.4, 1.0), false},
        {"zero radius", Polar(0, 10, 2.0, 1e-3, 0.4, 1.0), false},
        {"non-number radius", Polar(NaN, 10, 2.0, 1e-3, 0.4, 1.0), false},
        {"infinite radius", Polar(Inf, 10, 2.0, 1e-3, 0.4, 1.0), false},
        {"non-number speed", Polar(7e6, NaN, 2.0, 1e-3, 0.4, 1.0), false},
        {"infinite rate", Polar(7e6, 10, 2.0, Inf, 0.4, 1.0), false},
        {"non-number argument of latitude", Polar(7e6, 10, NaN, 1e-3, 0.4, 1.0), false},
        {"infinite inclination", Polar(7e6, 10, 2.0, 1e-3, Inf, 1.0), false},
        {"non-number node", Polar(7e6, 10, 2.0, 1e-3, 0.4, NaN), false},
    };
    bool declinedWhereTheCheckFinds = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool skipped = CheckBackSkip::Applies(c.p);
        EXPECT_EQ(skipped, c.skipped);
        const std::vector<std::string> found = FullCheckAlerts(c.p);
        if (skipped) {
            EXPECT_TRUE(found.empty()) << found.front();
        }
        declinedWhereTheCheckFinds |= !skipped && !found.empty();
    }
    // The table reaches states where the check back has something to say.
    EXPECT_TRUE(declinedWhereTheCheckFinds);
}

}  // namespace
