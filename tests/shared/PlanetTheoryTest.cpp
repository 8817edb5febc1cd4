#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "shared/PlanetTheory.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/runtime/RuntimeError.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double kDayCountEpochJD = 2415384.5;
constexpr double kRadToDeg = 180 / 3.14159265358979323846;

struct Spherical {
    double lonDeg, latDeg, dist;
};

Spherical ToSpherical(const Vec3& v) {
    const double r = std::sqrt(v[1] * v[1] + v[2] * v[2] + v[3] * v[3]);
    double lon = std::atan2(v[2], v[1]) * kRadToDeg;
    if (lon < 0) lon += 360;
    return {lon, std::asin(v[3] / r) * kRadToDeg, r};
}

double AngleGap(double a, double b) { return std::remainder(a - b, 360.0); }

class PlanetTheoryTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
};

// The theory against published positions (ecliptic and mean equinox of date, Meeus, Astronomical
// Algorithms, 2nd ed.). The tolerances state the theory's own error: it is a mean-element model.
TEST_F(PlanetTheoryTest, PositionsAgainstPublishedExamples) {
    struct Case {
        const char* what;
        double jd, n;
        bool geocentric;
        double lonDeg, latDeg, dist;       // published
        double lonTol, latTol, distTol;    // the theory's error, with a little room
    };
    const Case cases[] = {
        // Ex. 25.b: the Sun, 1992 Oct 13.0 TD, geometric longitude 199deg54'26.18", R 0.99760775 AU.
        {"Sun", 2448908.5, 0, true, 199.907272, 0.0, 0.99760775 * AU, 0.003, 1e-9, 1e-4 * AU},
        // Ex. 32.a: Venus, 1992 Dec 20.0 TD, heliocentric.
        {"Venus", 2448976.5, 2, false, 26.11428, -2.62070, 0.724603 * AU, 0.015, 0.002, 1e-5 * AU},
        // Ex. 33.a: the Earth at the same date, heliocentric longitude.
        {"Earth", 2448976.5, 3, false, 88.35704, 0.0, 0.9838 * AU, 0.005, 1e-9, 2e-4 * AU},
        // Ex. 47.a: the Moon, 1992 Apr 12.0 TD, geocentric; the two-term parallax misses the
        // distance by about 3800 km.
        {"Moon", 2448724.5, 31, true, 133.162655, -3.229126, 368409.7e3, 0.03, 0.005, 4500e3},
    };
    for (const Case& c : cases) {
        Vec3 helio, geo;
        p_VorlaneEcliptic(c.jd - kDayCountEpochJD, c.n, 0, helio, geo);
        const Spherical s = ToSpherical(c.geocentric ? geo : helio);
        EXPECT_NEAR(AngleGap(s.lonDeg, c.lonDeg), 0, c.lonTol) << c.what;
        EXPECT_NEAR(s.latDeg, c.latDeg, c.latTol) << c.what;
        EXPECT_NEAR(s.dist, c.dist, c.distTol) << c.what;
    }
}

// The table's mean longitudes and apsis and node longitudes against published mean elements of
// date (Meeus, Ex. 31.a and Table 31.A): inner planets within 0.02 degrees over a century and a half;
// the outer planets drift by up to half a degree.
TEST_F(PlanetTheoryTest, MeanElementsAgainstPublishedValues) {
    Vec3 helio, geo;
    p_VorlaneEcliptic(0, 1, 0, helio, geo);  // builds the table
    struct Case {
        long row;
        double jd, L, peri, node, tol;
    };
    const Case cases[] = {
        {1, 2475460.5, 203.494701, 78.475382, 49.107650, 0.02},   // Mercury 2065 Jun 24
        {4, 2451545.0, 355.433275, 336.060234, 49.558093, 0.02},  // Mars J2000
        {5, 2451545.0, 34.351484, 14.331309, 100.464441, 0.6},    // Jupiter J2000
        {6, 2451545.0, 50.077471, 93.056787, 113.665524, 0.7},    // Saturn J2000
    };
    for (const Case& c : cases) {
        const VorlaneRow& r = VorlaneTable[c.row];
        const double t = c.jd - kDayCountEpochJD;
        EXPECT_NEAR(AngleGap((r.MeanLon0 + r.MeanLonRate * t) * kRadToDeg, c.L), 0, c.tol) << r.RowName;
        EXPECT_NEAR(AngleGap((r.Peri0 + r.PeriRate * t) * kRadToDeg, c.peri), 0, c.tol) << r.RowName;
        EXPECT_NEAR(AngleGap((r.Node0 + r.NodeRate * t) * kRadToDeg, c.node), 0, c.tol) << r.RowName;
    }
}

TEST_F(PlanetTheoryTest, SunAndEarthAreConsistentAndRecordTheEarthPosition) {
    Vec3 helio{{9, 9, 9}}, geo{{9, 9, 9}};
    p_VorlaneEcliptic(36160, 0, 0, helio, geo);
    EXPECT_EQ(helio, NullVector);
    EXPECT_EQ(geo[3], 0);
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(EarthHelioPos[i], -geo[i]);

    p_VorlaneEcliptic(36160, 3, 3, helio, geo);
    EXPECT_EQ(geo[3], helio[3]);
    EXPECT_EQ(helio[3], 0);
    // The Earth seen from the Earth: the EARTH row against the negated SUN row, rounding only
    // (the literal pi added to the longitude is 3e-15 short: half a millimetre at 1 AU).
    EXPECT_LT(std::hypot(geo[1], geo[2]), 1e-2);
    EXPECT_NEAR(helio[1], EarthHelioPos[1], 1e-2);
}

TEST_F(PlanetTheoryTest, SunVectorIsCachedByDayCount) {
    Vec3 helio, geo;
    p_VorlaneEcliptic(0, 4, 5, helio, geo);  // the first request at day count 0 still computes
    EXPECT_GT(std::hypot(EarthHelioPos[1], EarthHelioPos[2]), 0.98 * AU);

    EarthHelioPos.Fill(0);
    p_VorlaneEcliptic(0, 5, 6, helio, geo);  // same day: the cached Sun vector, not rewritten
    EXPECT_EQ(EarthHelioPos, NullVector);
    p_VorlaneEcliptic(1, 5, 6, helio, geo);  // another day: recomputed
    EXPECT_GT(std::hypot(EarthHelioPos[1], EarthHelioPos[2]), 0.98 * AU);

    EarthHelioPos.Fill(0);
    p_VorlaneEcliptic(1, 0, 0, helio, geo);  // the Sun itself is always recomputed
    EXPECT_GT(std::hypot(EarthHelioPos[1], EarthHelioPos[2]), 0.98 * AU);
}

TEST_F(PlanetTheoryTest, MoonAtEpochAndItsHeliocentricPosition) {
    Vec3 helio, geo;
    p_VorlaneEcliptic(0, 31, 4, helio, geo);
    // Parallax 0.9508 + 0.0518 cos(0.3193) = 0.99998 degrees.
    const double parallax = 0.9508 + 0.0518 * std::cos(0.3193);
    EXPECT_NEAR(parallax, 0.99998, 1e-5);
    const Spherical s = ToSpherical(geo);
    EXPECT_NEAR(s.dist, 6378137 / std::sin(parallax * 3.14159265358979 / 180), 1e-3);
    EXPECT_NEAR(s.dist, 365466e3, 1e3);
    EXPECT_NEAR(MoonLongitudeDeg, s.lonDeg, 1e-9);
    for (long i = 1; i <= 3; ++i) EXPECT_NEAR(helio[i], geo[i] + EarthHelioPos[i], 1e-3);
}

TEST_F(PlanetTheoryTest, CircularSwitchIsReadOnceAtTheFirstBuild) {
    PLANETTHEORIQUE = 1;
    Vec3 helio, geo;
    for (double t : {0.0, 100.0, 250.0}) {
        p_VorlaneEcliptic(t, 4, 5, helio, geo);
        const Spherical mars = ToSpherical(helio);
        EXPECT_NEAR(mars.dist, AU * 1.523678, 1e-3) << t;
        EXPECT_EQ(helio[3], 0) << t;
        p_VorlaneEcliptic(t, 3, 3, helio, geo);
        EXPECT_NEAR(ToSpherical(helio).dist, AU * 1.00000023, 1e-3) << t;
    }
    // Switching it off later changes nothing until the program restarts.
    PLANETTHEORIQUE = 0;
    p_VorlaneEcliptic(400, 4, 5, helio, geo);
    EXPECT_NEAR(ToSpherical(helio).dist, AU * 1.523678, 1e-3);

    ResetPlanetTheory();
    p_VorlaneEcliptic(400, 4, 5, helio, geo);
    EXPECT_GT(std::fabs(ToSpherical(helio).dist - AU * 1.523678), 1e9);
}

TEST_F(PlanetTheoryTest, BodiesOutsideTheTheoryAreReportedThenRaise) {
    AlertLog alerts;
    Vec3 helio{{1, 2, 3}}, geo{{4, 5, 6}};
    for (double n : {51.0, 12345.0}) {
        alerts.Clear();
        try {
            p_VorlaneEcliptic(100, n, 11, helio, geo);
            ADD_FAILURE() << "no error for " << n;
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::ErrSubscriptOutOfRange);
        }
        EXPECT_EQ(alerts.Count(" p_vorlaneEcliptic Nplanet>9 not managed, see dravin"), 1);
    }
    EXPECT_EQ(helio, (Vec3{{1, 2, 3}}));
    EXPECT_EQ(geo, (Vec3{{4, 5, 6}}));
}

}  // namespace
