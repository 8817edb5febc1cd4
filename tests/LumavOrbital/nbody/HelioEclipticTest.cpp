// The heliocentric state of a comet or vehicle from its elements: periapsis of a Kepler orbit about
// its parent, written out here from the classical formulas, turned from the parent's equator into
// the ecliptic and added to the parent's state.
#include "LumavOrbital/nbody/HelioEcliptic.h"

#include <cmath>

#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/VectorRoutines.h"
#include "tests/LumavOrbital/nbody/NbodyFixture.h"
#include "tests/shared/AlertLog.h"

namespace {

// Equal to the GM given to the Earth in slot 2, so Vehicle's ParentGM matches its parent and
// raises no GM alert unless a test changes it.
constexpr double MuEarth = 3.986005e14;
constexpr double MuSun = 1.3271244e20;
constexpr double Deg = 3.14159265358979323846 / 180;

// The Earth's state is fixed here so that subtracting it from the vehicle's heliocentric state
// leaves the orbit relative to the Earth.
const Vec3 EarthPos{{1.4e11, 5.0e10, 1.0e6}};
const Vec3 EarthVel{{-1.0e4, 2.8e4, 1.0}};

// Sun, Earth (tilt 23.45) and the body in slot 3.
void Table(const SunSystemBody& body) {
    StateSize = 20;
    SunSystemBody& sun = SunSystemBodies[1];
    sun = SunSystemBody{};
    sun.Number = 1;
    sun.Name = "Sun";
    sun.GM = MuSun;
    SunSystemBody& earth = SunSystemBodies[2];
    earth = SunSystemBody{};
    earth.Number = 2;
    earth.Name = "Earth";
    earth.GM = MuEarth;
    earth.TiltDeg = 23.45;
    earth.Position = EarthPos;
    earth.Velocity = EarthVel;
    // Slot 3 is the one each test passes to SystSolCalculOrbitHelioEcliptic.
    SunSystemBodies[3] = body;
}

// ParentIndex 2 points at the Earth's slot in Table; a period of 0.5 days with e 0.6 puts
// periapsis near 1.06e7 m.
SunSystemBody Vehicle() {
    SunSystemBody v;
    v.Number = 3;
    v.Name = "SONDE_SPATIALE";
    v.ParentIndex = 2;
    v.ParentGM = MuEarth;
    v.PeriodDays = 0.5;
    v.InclinationDeg = 28.5;
    v.Eccentricity = 0.6;
    v.NodeDeg = 40;
    v.PeriapsisAngleDeg = 250;
    v.RadiusKm = 0.002;
    return v;
}

// Periapsis position and velocity in the frame of the elements (i, node, w in degrees).
void Periapsis(double mu, double periodDays, double e, double i, double node, double w, Vec3& r, Vec3& v) {
    // Kepler's third law gives a from the period: T 43200 s with MuEarth gives a^3 about 1.88e22,
    // a about 2.66e7 m, so rp = 0.4 a is about 1.06e7 m and vp = sqrt(mu 1.6 / rp) is about 7.74e3
    // m/s.
    const double T = periodDays * 86400;
    const double a = std::cbrt(mu * T * T / (4 * M_PI * M_PI));
    const double rp = a * (1 - e), vp = std::sqrt(mu * (1 + e) / rp);
    const double cO = std::cos(node * Deg), sO = std::sin(node * Deg), cw = std::cos(w * Deg),
                 sw = std::sin(w * Deg), ci = std::cos(i * Deg), si = std::sin(i * Deg);
    // P is the unit vector to periapsis and Q the unit vector 90 degrees ahead in the orbit plane;
    // at periapsis the velocity has no radial part, so it lies along Q alone.
    const double P[3] = {cO * cw - sO * sw * ci, sO * cw + cO * sw * ci, sw * si};
    const double Q[3] = {-cO * sw - sO * cw * ci, -sO * sw + cO * cw * ci, cw * si};
    for (int k = 0; k < 3; ++k) {
        // Vec3 is indexed from 1, hence k + 1 against the 0-based P and Q.
        r[k + 1] = rp * P[k];
        v[k + 1] = vp * Q[k];
    }
}

// From an equator tilted by eps degrees to the ecliptic.
Vec3 EquatorToEcliptic(const Vec3& x, double eps) {
    // A rotation about the x axis, which both frames share: y' = c y + s z, z' = -s y + c z.
    const double c = std::cos(eps * Deg), s = std::sin(eps * Deg);
    return Vec3{{x[1], c * x[2] + s * x[3], -s * x[2] + c * x[3]}};
}

void ExpectNear(const Vec3& got, const Vec3& want, double tol, const char* what) {
    // The tolerance is absolute and applies to each axis separately.
    for (long k = 1; k <= 3; ++k) EXPECT_NEAR(got[k], want[k], tol) << what << " axis " << k;
}

}  // namespace

TEST_F(NbodyTest, AVehicleOfTheEarthStartsAtPeriapsisInTheEclipticFrame) {
    struct Case {
        const char* what;
        double ownTilt;  // the vehicle's own tilt
        double turn;     // tilt of the frame its elements are given in
    } cases[] = {
        {"elements in the Earth's equator", 0, 23.45},
        {"elements in the ecliptic (own tilt)", 5, 0},
    };
    for (const Case& c : cases) {
        SunSystemBody v = Vehicle();
        v.TiltDeg = c.ownTilt;
        Table(v);
        AlertLog alerts;
        // Both cases expect the state relative to the Earth to be the periapsis of the elements,
        // turned by `turn` degrees into the ecliptic.
        SystSolCalculOrbitHelioEcliptic(SunSystemBodies[3]);
        Vec3 r, w;
        Periapsis(MuEarth, 0.5, 0.6, 28.5, 40, 250, r, w);
        const Vec3 R = EquatorToEcliptic(r, c.turn), V = EquatorToEcliptic(w, c.turn);
        const SunSystemBody& got = SunSystemBodies[3];
        Vec3 relR, relV;
        for (long k = 1; k <= 3; ++k) {
            relR[k] = got.Position[k] - EarthPos[k];
            relV[k] = got.Velocity[k] - EarthVel[k];
        }
        ExpectNear(relR, R, 1e-3, c.what);
        ExpectNear(relV, V, 1e-3, c.what);
        // Every alert must start with "_" or be the CalculOrbite report; any other text, such as a
        // GM error, fails the case.
        for (const std::string& t : alerts.texts) EXPECT_EQ(t.rfind("_", 0) == 0 || t.rfind("\r\nCalculOrbite", 0) == 0, true) << t;
    }
}

TEST_F(NbodyTest, ACometOfTheSunIsNotTurned) {
    SunSystemBody comet = Vehicle();
    comet.Name = "Halley";
    comet.ParentIndex = 1;
    comet.ParentGM = MuSun;
    comet.PeriodDays = 27509.1;
    comet.Eccentricity = 0.96714;
    comet.InclinationDeg = 162.26;
    comet.NodeDeg = 58.42;
    comet.PeriapsisAngleDeg = 111.33;
    Table(comet);
    AlertLog alerts;
    // The parent is the Sun in slot 1, whose position and velocity stay at their defaults, so the
    // result is compared with Periapsis directly, unturned and unshifted.
    SystSolCalculOrbitHelioEcliptic(SunSystemBodies[3]);
    Vec3 r, v;
    Periapsis(MuSun, 27509.1, 0.96714, 162.26, 58.42, 111.33, r, v);
    // The tolerances are 1e-6 of Halley's perihelion distance, about 8.8e10 m, and of its
    // perihelion speed, about 5.4e4 m/s.
    ExpectNear(SunSystemBodies[3].Position, r, 1e-6 * 8.8e10, "position");
    ExpectNear(SunSystemBodies[3].Velocity, v, 1e-6 * 5.4e4, "velocity");
    // Halley's perihelion, 0.586 AU, from its period and eccentricity.
    EXPECT_NEAR(NormSeule(SunSystemBodies[3].Position) / 1.495978707e11, 0.586, 0.001);
    EXPECT_FALSE(alerts.Has("ERREUR data GM"));
}

TEST_F(NbodyTest, AGivenPositionIsKeptAndTheOrbitStillReported) {
    SunSystemBody v = Vehicle();
    v.Position = Vec3{{7e10, 1, 2}};
    v.Velocity = Vec3{{3, 4, 5}};
    Table(v);
    // Taken before the call so that only the rows it adds are counted.
    const double rows = ResultRowCount;
    AlertLog alerts;
    SystSolCalculOrbitHelioEcliptic(SunSystemBodies[3]);
    EXPECT_EQ(SunSystemBodies[3].Position, v.Position);
    EXPECT_EQ(SunSystemBodies[3].Velocity, v.Velocity);
    EXPECT_EQ(ResultRowCount, rows + 2);  // the row code -1 only restarts the tables
    EXPECT_TRUE(alerts.Has("\r\nCalculOrbite: SONDE_SPATIALE Earth phi 0 w 250"));
}

TEST_F(NbodyTest, ABodyWithoutParentStartsAtTheOriginAtRest) {
    SunSystemBody v = Vehicle();
    // No parent: the test expects the position kept at zero and even the given velocity cleared,
    // with no result rows written.
    v.ParentIndex = 0;
    v.Position = Vec3{};
    v.Velocity = Vec3{{1, 2, 3}};
    Table(v);
    const double rows = ResultRowCount;
    SystSolCalculOrbitHelioEcliptic(SunSystemBodies[3]);
    EXPECT_EQ(SunSystemBodies[3].Position, Vec3{});
    EXPECT_EQ(SunSystemBodies[3].Velocity, Vec3{});
    EXPECT_EQ(ResultRowCount, rows);
}

TEST_F(NbodyTest, AParentGMThatDiffersIsReportedAndReplaced) {
    SunSystemBody v = Vehicle();
    // Differs from the Earth's GM in the table; the test expects one alert and the table's value
    // put in its place.
    v.ParentGM = 4e14;
    Table(v);
    AlertLog alerts;
    SystSolCalculOrbitHelioEcliptic(SunSystemBodies[3]);
    EXPECT_EQ(alerts.Count("ERREUR data GM"), 1);
    EXPECT_EQ(SunSystemBodies[3].ParentGM, MuEarth);
    Vec3 r, w;
    Periapsis(MuEarth, 0.5, 0.6, 28.5, 40, 250, r, w);
    Vec3 rel;
    // Only the norm is compared, which is the same whichever operand is negated, so this checks
    // the periapsis distance computed with MuEarth, not the orientation.
    VecAddScaled(EarthPos, -1.0, SunSystemBodies[3].Position, rel);
    EXPECT_NEAR(NormSeule(rel), NormSeule(r), 1e-3);
}
