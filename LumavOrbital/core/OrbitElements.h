#pragma once
// The osculating orbit of a state: the ElementsRecord (global instance OrbitElements, filled here
// from the polar state and by CalculOrbitCart from the cartesian one), and the classical elements of
// a position and velocity pair.
// Angles in radians unless a field says degrees; lengths m, times s, GM m3/s2.
#include <cstdint>
#include <string>

#include "LumavOrbital/runstate/RunState.h"
#include "shared/VectorRoutines.h"

struct ElementsRecord {
    double ActV = 0;               // speed, m/s
    double R = 0;                  // distance from the focus, m
    double AngMom = 0;             // specific angular momentum r vt, m2/s
    double Energy = 0;             // specific energy, m2/s2
    double SemiLatus = 0;          // parameter p = h^2/GM, m
    std::int32_t HYPERBOLE = 0;    // 0 ellipse, 1 when Energy >= 0
    double Ecc = 0;
    double Sma = 0;                // m, negative on hyperbolas, = SemiLatus when Energy is exactly 0
    double RaSma = 0;              // right ascension of the apoapsis direction
    double DSma = 0;               // declination of the apoapsis direction
    double AltPer = 0;             // m above BodyRadius
    double AltApo = 0;             // m above BodyRadius; ellipses only
    double Incl = 0;
    double Omega = 0;              // right ascension of the ascending node
    double W = 0;                  // argument of periapsis, [0, 2 pi)
    double Phi = 0;                // true anomaly, [0, 2 pi)
    double Theta = 0;              // argument of latitude
    double PathAngle = 0;          // Atn2(vt, -vr), [0, 2 pi)
    double AsymptoteAnomaly = 0;   // Acos(1/e); hyperbolas only
    double Vinf = 0;               // hyperbolic excess speed, m/s
    double Period = 0;             // s; 2 pi r / ActV on hyperbolas here, 0 from CalculOrbitCart
    std::int32_t OrbitNo = 0;      // revolution counter (run)
    double CumAngle = 0;           // degrees travelled since the start (run)
    double Dt = 0;                 // integration step at the row, s (run)
    double Mass = 0;               // kg
    double Thrust = 0;             // N (run)
    double HalfArc = 0;            // degrees (run)
    double Beta = 0;               // degrees (run)
    double Moon = 0;               // Moon longitude, degrees (run)
    double ArcNo = 0;              // (run)
    double ArcCentre = 0;          // degrees (run)
    double Alpha = 0;              // degrees (run)
    double Eclipse = 0;            // s (run)
    double ThrustOn = 0;           // (run)
    double Deflection = 0;         // 2 Asin(1/e); hyperbolas only
    double Time = 0;               // s, last result row
    double AnoExc = 0;             // degrees, last result row
    double ArcNoRow = 0;
    double MidT = 0;               // degrees
    double DV = 0;                 // m/s
    double Lo = 0;                 // longitude of the vehicle, degrees
    double MeanLo = 0;             // Lo - 2 e sin(phi), degrees
    double Ex = 0;                 // eccentricity vector e cos(node + w)
    double Ey = 0;                 // e sin(node + w)
    double Ix = 0;                 // inclination vector, degrees
    double Iy = 0;
    double GeoTrial = 0;           // kept with each copy by the GEO altitude solver
    double TimeJD = 0;             // Julian day of the last row
    double GM = 0;                 // m3/s2 used for the record
    double BodyRadius = 0;         // m used for the altitudes
    std::string BodyName;          // the body of an orbit about another body than the focus (fly-by rows)

    bool operator==(const ElementsRecord&) const = default;
};

extern ElementsRecord OrbitElements;
// Elements about the Moon at the first closest approach since the program started (their
// inclination and node are kept in LumavLun.tmp and read back by the post-run views).
extern ElementsRecord MoonApproachElements;

namespace orbitdetail {
// Components of the polar state in use (StateSize), at most 80.
long PolarComponents();
// CalculOrbite on a copy of the state in use; massRead tells whether P(7) could be read.
void CalculOrbiteState(const StateN& P, long n, double mass, bool massRead, double GM, double BodyRadius,
                       ElementsRecord& Rec);
}  // namespace orbitdetail

// Fills Rec from the polar state P (r, dr/dt, theta, dtheta/dt, inclination, node, mass, time),
// at least StateSize elements. When P(1..StateSize), GM and BodyRadius equal those of the previous
// call, the previous result's orbit fields are copied into Rec instead of recomputed (the fields
// the run writes into Rec stay as they are). Failing statements report "Calcul Orbite fail" and
// the computation goes on; a P shorter than StateSize raises to the caller.
template <ReadDoubleArray A>
inline void CalculOrbite(const A& P, const double& GM, const double& BodyRadius, ElementsRecord& Rec) {
    const long n = orbitdetail::PolarComponents();
    StateN copy;
    for (long i = 1; i <= n; ++i) copy[i] = P[i];
    double mass = 0;
    bool massRead = true;
    try {
        mass = P[7];
    } catch (const std::exception&) {
        massRead = false;
    }
    orbitdetail::CalculOrbiteState(copy, n, mass, massRead, GM, BodyRadius, Rec);
}

// Classical elements of a position (m) and velocity (m/s): a (positive on hyperbolas too), e, i,
// node, w = u - nu (not wrapped), nu, and tp, the time since periapsis (s). Failing statements
// report "Calcul RV Orbital fail" and the computation goes on.
void CalculRVOrbital(const double& mu, const Vec3& Rpos, const Vec3& Vel, double& a, double& e, double& i,
                     double& node, double& w, double& nu, double& tp);

// Start-of-program values: OrbitElements and CalculOrbite's memory cleared.
void ResetOrbitElements();
