#pragma once
// Calculators of the orbit-design forms: the orientation of a hyperbolic departure from the wanted
// direction of its asymptote, the speed and Jacobi constant of the initial state in the rotating
// frame of the focus and its parent, and where the initial conic first reaches the Moon's distance.
// Angles in degrees at these interfaces unless a name says otherwise; lengths m, speeds m/s.
#include <functional>
#include <string>

#include "shared/Vectors.h"

// ---- hyperbolic departure ----

// The hyperbola of excess speed Vinf about the focus, with the focus body's heliocentric state.
struct DepartureHyperbola {
    double Vinf = 0;                 // m/s; an exact 0 is replaced by 0.0001
    double AsymptoteAnomalyDeg = 0;  // true anomaly of the outgoing asymptote, (90, 180)
    Vec3 FocusPosition{};            // heliocentric ecliptic, m
    Vec3 FocusVelocity{};            // m/s
    double FocusSpeed = 0;           // m/s
    bool TooFast = false;            // Vinf above the focus body's heliocentric speed
    double ProposedBetaDeg = 0;      // elevation that keeps the heliocentric speed with alpha = 180
};
DepartureHyperbola DepartureHyperbolaShape(const std::string& focus, double Vinf, double altPer, double epochDayCount);

// Elements of the departure whose outgoing asymptote leaves at elevation beta above the focus body's
// heliocentric orbit plane and azimuth alpha from its velocity, in the focus frame tilted by tiltDeg
// from the ecliptic, with the asymptote's direction before and after (from the elements) as a check.
struct DepartureOrientation {
    double EclipticLatitude = 0, EclipticLongitude = 0;  // of the wanted asymptote, [0, 360)
    double Declination = 0, RightAscension = 0;          // in the focus frame, [0, 360)
    double Inclination = 0, Raan = 0, ArgPer = 0, StartAngle = 0;
    double OutOfPlane = 0;                               // |asymptote . orbit normal|
    double CheckDeclination = 0, CheckRightAscension = 0;
    double CheckEclipticLatitude = 0, CheckEclipticLongitude = 0;
};
DepartureOrientation OrientDepartureHyperbola(const DepartureHyperbola& h, double betaDeg, double alphaDeg,
                                              double tiltDeg);

// ---- rotating frame of the focus and its parent ----

struct RotatingFrameSample {
    double Speed = 0;   // m/s
    double Jacobi = 0;  // m2/s2
};
// r, v: the vehicle relative to the focus; Rf, Vf: the focus relative to its parent (one frame).
// The frame turns with the focus at the rate of a circular orbit of its distance; its axes are the
// focus direction and the focus velocity direction.
RotatingFrameSample RotatingFrameSpeedJacobi(const Vec3& r, const Vec3& v, const Vec3& Rf, const Vec3& Vf, double muF,
                                             double muP);

struct RotatingFrameScan {
    double MinSpeed = 1e9;
    double MinSpeedDay = 0;  // day offset from the epoch, -365 .. 0
    double MinJacobi = 1e20;
    double MaxJacobi = 0;
    RotatingFrameSample Last;
};
// The vehicle state (r, v ecliptic, relative to the focus) evaluated against the focus and its
// parent each whole day from 365 days before epochDayCount up to it; eachDay sees the running scan.
// A focus without a parent body (the Sun) raises division by zero.
RotatingFrameScan ScanRotatingFrame(const std::string& focus, const Vec3& r, const Vec3& v, double epochDayCount,
                                    const std::function<void(double day, const RotatingFrameScan&)>& eachDay);

// Position and velocity (focus frame) of the start point of the orbit given by apsis altitudes,
// inclination, node, argument of periapsis and start angle (the fields are passed on to OrbAlts,
// which may write them back).
void InitialOrbitState(double& altApo, double& altPer, double inclinationDeg, double raanDeg, double& argPerDeg,
                       double& startAngleDeg, double mu, double radius, Vec3& r, Vec3& v);
// A focus-frame vector in the ecliptic, for a focus frame tilted by tiltDeg about X.
void FocusFrameToEcliptic(double tiltDeg, Vec3& x);

// ---- lunar impact ----

// Where the initial conic of the orbit record first reaches the Earth-Moon distance after the start
// point (the apoapsis when it never does): time (s) of the crossing after time 0, written only for an
// ellipse, and angle (degrees in [0, 360)) of the crossing from the ascending node. Leaves the run's
// working state (Polar, Ycart, OrbitElements) at the start point.
void LunarImpact(double& time, double& angle);
