// The orbit-design calculators: departure asymptote, rotating-frame speed and Jacobi constant,
// lunar impact.
#include "LumavOrbital/dynamics/OrbitDesign.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/BodyStates.h"
#include "tests/shared/AlertLog.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180;
constexpr double kEpoch = 2463500 - 2415384.5;  // day count of JD 2463500

double AngleGap(double a, double b) { return std::remainder(a - b, 360.0); }

double Dot(const Vec3& a, const Vec3& b) { return a[1] * b[1] + a[2] * b[2] + a[3] * b[3]; }
double Norm(const Vec3& a) { return std::sqrt(Dot(a, a)); }
Vec3 Cross(const Vec3& a, const Vec3& b) {
    return Vec3{a[2] * b[3] - a[3] * b[2], a[3] * b[1] - a[1] * b[3], a[1] * b[2] - a[2] * b[1]};
}
Vec3 Scaled(const Vec3& a, double k) { return Vec3{a[1] * k, a[2] * k, a[3] * k}; }
Vec3 Sum(const Vec3& a, const Vec3& b) { return Vec3{a[1] + b[1], a[2] + b[2], a[3] + b[3]}; }
Vec3 UnitOf(const Vec3& a) { return Scaled(a, 1 / Norm(a)); }

// The direction at argument of latitude u of the orbit (node, inclination), degrees.
Vec3 OrbitDirection(double nodeDeg, double inclDeg, double uDeg) {
    const double W = nodeDeg * kDeg, i = inclDeg * kDeg, u = uDeg * kDeg;
    return Vec3{std::cos(W) * std::cos(u) - std::sin(W) * std::sin(u) * std::cos(i),
                std::sin(W) * std::cos(u) + std::cos(W) * std::sin(u) * std::cos(i), std::sin(u) * std::sin(i)};
}

// Time (s) from true anomaly nu1 to nu2 (radians, nu2 >= nu1 allowed beyond a turn) on an ellipse.
double FlightTime(double nu1, double nu2, double e, double T) {
    auto mean = [e](double nu) {
        const double turns = std::floor((nu + kPi) / (2 * kPi));
        const double v = nu - 2 * kPi * turns;
        const double E = 2 * std::atan(std::sqrt((1 - e) / (1 + e)) * std::tan(v / 2));
        return E - e * std::sin(E) + 2 * kPi * turns;
    };
    return (mean(nu2) - mean(nu1)) / (2 * kPi) * T;
}

class OrbitDesignTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
    }
    void TearDown() override { ResetProgram(); }
    RecordingPanel panel;
};

// ---- departure asymptote ----

TEST_F(OrbitDesignTest, AsymptoteElementsLeaveAlongTheWantedDirection) {
    struct Case {
        double beta, alpha, vinf;
        const char* focus;
        double tilt;
    };
    const Case cases[] = {
        {10, 30, 3000, "EARTH", 23.45},   {-40, 150, 1500, "EARTH", 23.45}, {0, 0, 500, "EARTH", 23.45},
        {75, 270, 6000, "TERRE", 23.45},  {-5, 200, 2500, "MARS", 0},       {30, 90, 4000, "VENUS", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.focus) + " beta " + std::to_string(c.beta) + " alpha " + std::to_string(c.alpha));
        double mu = 0, radius = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete(c.focus, mu, radius, parent, period, num);
        const double hp = 300000;
        const DepartureHyperbola h = DepartureHyperbolaShape(c.focus, c.vinf, hp, kEpoch);
        ASSERT_FALSE(h.TooFast);
        // Textbook hyperbola: e = 1 + rp V^2 / mu, asymptote at acos(-1/e).
        const double e = 1 + (hp + radius) * c.vinf * c.vinf / mu;
        EXPECT_NEAR(h.AsymptoteAnomalyDeg, std::acos(-1 / e) / kDeg, 1e-9);

        const DepartureOrientation o = OrientDepartureHyperbola(h, c.beta, c.alpha, c.tilt);
        // The wanted direction, from the focus body's heliocentric frame.
        const Vec3 V = UnitOf(h.FocusVelocity);
        const Vec3 H = UnitOf(Cross(h.FocusPosition, h.FocusVelocity));
        const Vec3 N = UnitOf(Cross(H, V));
        const double b = c.beta * kDeg, a = c.alpha * kDeg;
        const Vec3 u = Sum(Sum(Scaled(V, std::cos(b) * std::cos(a)), Scaled(N, std::cos(b) * std::sin(a))),
                           Scaled(H, std::sin(b)));
        const double t = c.tilt * kDeg;
        const Vec3 s{u[1], std::cos(t) * u[2] - std::sin(t) * u[3], std::sin(t) * u[2] + std::cos(t) * u[3]};
        // The orbit point at w + nu_inf, from the elements, is that direction.
        const Vec3 d = OrbitDirection(o.Raan, o.Inclination, o.ArgPer + h.AsymptoteAnomalyDeg);
        EXPECT_NEAR(Dot(d, s), 1, 1e-12);
        // The least inclined plane: the asymptote 90 degrees from the node (270 when southern).
        const double uInf = s[3] >= 0 ? 90 : 270;
        EXPECT_NEAR(AngleGap(o.ArgPer, uInf - h.AsymptoteAnomalyDeg), 0, 1e-9);
        EXPECT_NEAR(o.Inclination, std::asin(std::fabs(s[3])) / kDeg, 1e-9);
        EXPECT_NEAR(AngleGap(o.StartAngle, o.ArgPer - 0.7 * h.AsymptoteAnomalyDeg), 0, 1e-9);
        EXPECT_LT(o.OutOfPlane, 1e-11);
        // The check angles repeat the wanted ones.
        EXPECT_NEAR(AngleGap(o.CheckDeclination, o.Declination), 0, 1e-7);
        EXPECT_NEAR(AngleGap(o.CheckRightAscension, o.RightAscension), 0, 1e-7);
        EXPECT_NEAR(AngleGap(o.CheckEclipticLatitude, o.EclipticLatitude), 0, 1e-7);
        EXPECT_NEAR(AngleGap(o.CheckEclipticLongitude, o.EclipticLongitude), 0, 1e-7);
        if (c.tilt == 0) {
            EXPECT_NEAR(AngleGap(o.Declination, o.EclipticLatitude), 0, 1e-9);
            EXPECT_NEAR(AngleGap(o.RightAscension, o.EclipticLongitude), 0, 1e-9);
        }
    }
}

TEST_F(OrbitDesignTest, ProposedBetaKeepsTheHeliocentricSpeed) {
    for (double vinf : {800.0, 3000.0, 9000.0}) {
        const DepartureHyperbola h = DepartureHyperbolaShape("EARTH", vinf, 200000, kEpoch);
        const DepartureOrientation o = OrientDepartureHyperbola(h, h.ProposedBetaDeg, 180, 0);
        (void)o;
        const Vec3 V = UnitOf(h.FocusVelocity);
        const Vec3 H = UnitOf(Cross(h.FocusPosition, h.FocusVelocity));
        const double b = h.ProposedBetaDeg * kDeg;
        const Vec3 u = Sum(Scaled(V, -std::cos(b)), Scaled(H, std::sin(b)));
        EXPECT_NEAR(Norm(Sum(h.FocusVelocity, Scaled(u, vinf))) / h.FocusSpeed, 1, 1e-12) << vinf;
    }
}

TEST_F(OrbitDesignTest, ExcessSpeedAboveTheFocusSpeedIsRefused) {
    const double speed = DepartureHyperbolaShape("EARTH", 1000, 200000, kEpoch).FocusSpeed;
    EXPECT_GT(speed, 28000);
    EXPECT_FALSE(DepartureHyperbolaShape("EARTH", speed, 200000, kEpoch).TooFast);
    EXPECT_TRUE(DepartureHyperbolaShape("EARTH", speed * (1 + 1e-12), 200000, kEpoch).TooFast);
    // A zero excess speed is replaced before any division.
    const DepartureHyperbola slow = DepartureHyperbolaShape("EARTH", 0, 200000, kEpoch);
    EXPECT_EQ(slow.Vinf, 0.0001);
    EXPECT_NEAR(slow.AsymptoteAnomalyDeg, 180, 1e-3);
}

// ---- rotating frame ----

// Parent at the origin, focus on a circular orbit along X: a vehicle at rest in the rotating frame
// at rotating position (x, y, z) from the barycentre, moving with rotating velocity w.
struct Circular {
    double muP, muF, D;
    double m() const { return muF / (muF + muP); }
    double omega() const { return std::sqrt((muF + muP) / (D * D * D)); }
    Vec3 Rf() const { return Vec3{D, 0.0, 0.0}; }
    Vec3 Vf() const { return Vec3{0.0, omega() * D, 0.0}; }
    void Vehicle(const Vec3& rho, const Vec3& w, Vec3& r, Vec3& v) const {
        const double bf = (1 - m()) * D;  // focus from the barycentre
        r = Vec3{rho[1] - bf, rho[2], rho[3]};
        // Inertial velocity about the barycentre less the focus's own.
        const double om = omega();
        v = Vec3{w[1] - om * rho[2], w[2] + om * rho[1] - om * bf, w[3]};
    }
    // The circular restricted problem's Jacobi constant.
    double Jacobi(const Vec3& rho, const Vec3& w) const {
        const double om = omega(), bp = -m() * D, bf = (1 - m()) * D;
        const double r1 = std::sqrt((rho[1] - bp) * (rho[1] - bp) + rho[2] * rho[2] + rho[3] * rho[3]);
        const double r2 = std::sqrt((rho[1] - bf) * (rho[1] - bf) + rho[2] * rho[2] + rho[3] * rho[3]);
        return om * om * (rho[1] * rho[1] + rho[2] * rho[2]) + 2 * (muP / r1 + muF / r2) - Dot(w, w);
    }
};

TEST_F(OrbitDesignTest, RotatingFrameSpeedAndJacobiConstant) {
    const Circular em{3.986004418e14, 4.9028e12, 3.844e8};
    const double m = em.m(), D = em.D, mu = em.muP + em.muF;
    struct Case {
        const char* what;
        Vec3 rho, w;
        double jacobi;  // 0: from the restricted problem's formula
    };
    const Case cases[] = {
        // At rest at the triangular points: C = (mu / D) (3 - m + m^2).
        {"L4", {D * (0.5 - m), D * std::sqrt(3.0) / 2, 0}, {0, 0, 0}, mu / D * (3 - m + m * m)},
        {"L5", {D * (0.5 - m), -D * std::sqrt(3.0) / 2, 0}, {0, 0, 0}, mu / D * (3 - m + m * m)},
        {"near the focus, moving", {D * (1 - m) + 2e7, 3e7, 1e7}, {120, -80, 35}, 0},
        {"off the plane, moving", {D * 0.3, -D * 0.2, 5e7}, {-300, 10, 60}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec3 r{}, v{};
        em.Vehicle(c.rho, c.w, r, v);
        const RotatingFrameSample s = RotatingFrameSpeedJacobi(r, v, em.Rf(), em.Vf(), em.muF, em.muP);
        EXPECT_NEAR(s.Speed, Norm(c.w), 1e-6);
        const double expected = c.jacobi != 0 ? c.jacobi : em.Jacobi(c.rho, c.w);
        EXPECT_NEAR(s.Jacobi / expected, 1, 1e-12);
    }
}

TEST_F(OrbitDesignTest, ScanTurnsWithTheFocusAboutItsOwnParent) {
    // The Moon's frame turns about the Earth: a vehicle at rest at the Earth-Moon L4 of the epoch
    // keeps a small rotating speed and the triangular point's Jacobi constant.
    double muE = 0, muM = 0, radius = 0, period = 0, num = 0;
    std::string parent;
    TypeSelectionPlanete("MOON", muM, radius, parent, period, num);
    TypeSelectionPlanete("EARTH", muE, radius, parent, period, num);
    Vec3 Rm{}, Vm{}, Re{}, Ve{};
    p_HelioEcliptique("MOON", kEpoch, Rm, Vm, 1.0);
    p_HelioEcliptique("EARTH", kEpoch, Re, Ve, 1.0);
    const Vec3 Rf = Sum(Rm, Scaled(Re, -1)), Vf = Sum(Vm, Scaled(Ve, -1));
    const Circular em{muE, muM, Norm(Rf)};
    const double m = em.m(), D = em.D;
    // The rotating axes of the scan: the Moon's direction and its velocity direction.
    const Vec3 X = UnitOf(Rf), Y = UnitOf(Vf);
    Vec3 r{}, v{};
    em.Vehicle(Vec3{D * (0.5 - m), D * std::sqrt(3.0) / 2, 0.0}, Vec3{0.0, 0.0, 0.0}, r, v);
    const Vec3 rE = Sum(Scaled(X, r[1]), Scaled(Y, r[2])), vE = Sum(Scaled(X, v[1]), Scaled(Y, v[2]));

    int days = 0;
    double lastDay = 1;
    const RotatingFrameScan scan = ScanRotatingFrame("MOON", rE, vE, kEpoch, [&](double day, const RotatingFrameScan&) {
        ++days;
        lastDay = day;
    });
    EXPECT_EQ(days, 366);
    EXPECT_EQ(lastDay, 0);
    EXPECT_GE(scan.MinSpeedDay, -365);
    EXPECT_LE(scan.MinSpeedDay, 0);
    EXPECT_LE(scan.MinJacobi, scan.Last.Jacobi);
    EXPECT_GE(scan.MaxJacobi, scan.Last.Jacobi);
    // The Moon's velocity is within a few degrees of the frame's transverse axis.
    EXPECT_LT(scan.Last.Speed, 0.1 * em.omega() * D);
    EXPECT_NEAR(scan.Last.Jacobi / ((muE + muM) / D * (3 - m + m * m)), 1, 0.02);
}

TEST_F(OrbitDesignTest, ScanWithoutAParentBodyRaises) {
    const Vec3 r{7e6, 0.0, 0.0}, v{0.0, 7500.0, 0.0};
    EXPECT_THROW(ScanRotatingFrame("SUN", r, v, kEpoch, nullptr), rt::RuntimeError);
}

// ---- lunar impact ----

class LunarImpactTest : public OrbitDesignTest {
protected:
    // An Earth orbit of the given apsis radii (m), inclination 20, node 40, w 30 degrees, starting
    // at true anomaly nuDeg.
    void SetOrbit(double ra, double rp, double nuDeg, double argPerDeg = 30) {
        DEL.Planetefoyer = "EARTH";
        DEL.AltApo = ra - 6378137;
        DEL.AltPer = rp - 6378137;
        DEL.Inclination = 20;
        DEL.Raan = 40;
        DEL.ArgPer = argPerDeg;
        DEL.StartAngle = std::fmod(argPerDeg + nuDeg, 360.0);
    }
    static double Mu() {
        double mu = 0, radius = 0, period = 0, num = 0;
        std::string parent;
        TypeSelectionPlanete("EARTH", mu, radius, parent, period, num);
        return mu;
    }
};

TEST_F(LunarImpactTest, CrossingOfTheMoonsDistance) {
    const double R = 384000000;
    struct Case {
        const char* what;
        double ra, rp, nuStart;  // m, m, degrees
        double nuCross;          // degrees, from the start's revolution on
    };
    const double raHigh = 5e8, rpLow = 6678137;
    const double a = (raHigh + rpLow) / 2, e = (raHigh - rpLow) / (raHigh + rpLow), p = a * (1 - e * e);
    const double crossing = std::acos((p / R - 1) / e) / kDeg;
    const Case cases[] = {
        {"apoapsis below: the apoapsis", 42164000, 6678137, 0, 180},
        {"apoapsis below, past it: the next one", 42164000, 6678137, 250, 540},
        {"apoapsis beyond: the crossing", raHigh, rpLow, 10, crossing},
        {"apoapsis beyond, past the crossing: the next revolution's", raHigh, rpLow, crossing + 5, crossing + 360},
    };
    const double mu = Mu();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AlertLog alerts;
        SetOrbit(c.ra, c.rp, c.nuStart);
        double time = -1, angle = -1;
        LunarImpact(time, angle);
        const double sa = (c.ra + c.rp) / 2, se = (c.ra - c.rp) / (c.ra + c.rp);
        const double T = 2 * kPi * std::sqrt(sa * sa * sa / mu);
        EXPECT_NEAR(time / FlightTime(c.nuStart * kDeg, c.nuCross * kDeg, se, T), 1, 1e-6);
        EXPECT_NEAR(AngleGap(angle, 30 + c.nuCross), 0, 1e-6);
        // The polar state and the elements agree (no unit mix-up in the check).
        EXPECT_FALSE(alerts.Has("_low_pb_of_data"));
    }
}

TEST_F(LunarImpactTest, FlightTimeDoesNotDependOnWhereThePeriapsisLies) {
    // The same orbit and start point; with w = 300 the start's argument of latitude (30) lies below
    // w, which must not add a revolution to the flight to the apoapsis.
    const double ra = 42164000, rp = 6678137;
    const double sa = (ra + rp) / 2, se = (ra - rp) / (ra + rp), T = 2 * kPi * std::sqrt(sa * sa * sa / Mu());
    for (double w : {30.0, 300.0}) {
        SCOPED_TRACE(w);
        SetOrbit(ra, rp, 90, w);
        double time = -1, angle = -1;
        LunarImpact(time, angle);
        EXPECT_NEAR(time / FlightTime(90 * kDeg, 180 * kDeg, se, T), 1, 1e-6);
        EXPECT_NEAR(AngleGap(angle, w + 180), 0, 1e-6);
    }
}

TEST_F(LunarImpactTest, ConsistencyCheckLogsDegrees) {
    // In the equator the polar state puts its node at the vehicle, 50 degrees from the record's node:
    // the logged discrepancy is that angle in degrees.
    AlertLog alerts;
    SetOrbit(42164000, 6678137, 20);
    DEL.Inclination = 0;
    double time = 0, angle = 0;
    LunarImpact(time, angle);
    ASSERT_EQ(alerts.Count("_low_pb_of_data"), 1);
    const std::string& text = alerts.texts.front();
    EXPECT_NEAR(std::stod(text.substr(std::string("_low_pb_of_data").size())), 50, 1e-4) << text;
}

TEST_F(LunarImpactTest, HyperbolaGivesTheAngleAndLeavesTheTime) {
    panel.hyperbola = true;  // the apoapsis field holds the excess speed
    DEL.Planetefoyer = "EARTH";
    DEL.AltApo = 3000;
    DEL.AltPer = 300000;
    DEL.Inclination = 20;
    DEL.Raan = 40;
    DEL.ArgPer = 30;
    DEL.StartAngle = 10;  // before periapsis, on the incoming branch
    double time = 123, angle = -1;
    LunarImpact(time, angle);
    EXPECT_EQ(time, 123);
    const double mu = Mu(), rp = 300000 + 6378137, e = 1 + rp * 3000.0 * 3000.0 / mu;
    const double p = rp * (1 + e);
    EXPECT_NEAR(AngleGap(angle, 30 + std::acos((p / 384000000 - 1) / e) / kDeg), 0, 1e-6);
}

}  // namespace
