#pragma once
// Lambert's problem: the conic joining two positions about a central body in a given time, for zero
// or several whole revolutions, and the small vector and hyperbolic routines the solvers share.
// Vectors are 1-based arrays of three doubles in the central body's frame; SI units, radians inside.
// The solvers allocate nothing: the porkchop grids call them thousands of times per plot.
#include <cmath>
#include <string>

#include "LumavOrbital/core/SolverVectors.h"
#include "shared/Angles.h"
#include "shared/VectorRoutines.h"
#include "shared/Vectors.h"

// Status values of the solvers. Every negative value means that V1 and V2 are not a transfer the
// caller may use.
inline constexpr double LambertSolved = 0;
// The end states disagree in angular momentum by 1000 m2/s or more.
inline constexpr double LambertMomentumMismatch = -5;
// The several-revolution root search gave up; V1 and V2 are left as they were.
inline constexpr double LambertNoRoot = -6;
// The zero-revolution iteration passed its limit; V1 and V2 come from the last iterate.
inline constexpr double LambertNotConverged = -7;
// No transfer plane: the positions are on one line through the body (a half turn, or any collinear
// pair with revolutions), a position is at the centre, or mu is not positive. V1 and V2 are left
// as they were.
inline constexpr double LambertNoTransfer = -9;

// ---- solvers ----

// Lambert's problem. N > 0 hands the whole problem to LambertMultiRev (inclination untouched).
// With N = 0: universal-variable bisection on z; the transfer always has its angular momentum
// towards +z (the long way when (R1 x R2).z < 0) and direction is not read; status 0 or -7, or
// LambertNoTransfer; inclination returns the mean inclination of the two end states (degrees) and
// on entry is only quoted in the inclination-mismatch alert. timeOut is written only by
// LambertMultiRev. R1 and R2 are never changed.
void LambertRoutineMain(const double& mu, const double& direction, const double& tof, const Vec3& R1, Vec3& V1,
                        const Vec3& R2, Vec3& V2, double& timeOut, double& status, const double& N,
                        double& inclination);

// N whole revolutions (Lagrange's form). direction > 0 gives the transfer with angular momentum
// towards +z. timeOut receives the minimum time of flight for N revolutions (s). A time below that
// minimum falls back to the zero-revolution ellipse, one below the parabolic time to a hyperbola.
// status: 0, -5 (end angular momenta disagree), -6 (no root, velocities unchanged) or -9.
void LambertMultiRev(const double& mu, const double& direction, const double& tof, const Vec3& R1, Vec3& V1,
                     const Vec3& R2, Vec3& V2, double& timeOut, double& status, const double& N);

// Normalised elliptic time of flight (unit sqrt(s^3 / (8 mu))) for the angle alpha.
double LagrangeTimeEllipse(double alpha, double lambda, double N);
// Normalised hyperbolic time of flight for the angle gamma.
double LagrangeTimeHyperbola(double gamma, double lambda);
// Root alpha of the elliptic time equation on the branch above alphaMin (N > 0) or over (0, 2 pi)
// (N = 0). code: 0, -1 / -2 (a bound stopped moving), -4 (the bracket stopped shrinking). alpha
// is written only when the root was bracketed to 1e-7.
void SolveLagrangeAlpha(double tof, double s, double mu, double lambda, double& alpha, double& code, double N,
                        double alphaMin);
// Root gamma of the hyperbolic time equation; written only when bracketed to 1e-7.
void SolveLagrangeGamma(double tof, double s, double mu, double lambda, double& gamma);
// The pair of eccentric anomalies (from the candidates E = acos(...) and 2 pi - E) whose difference
// is 2h, modulo 2 pi. Falls back to (E1a, E2a) when no pair fits.
void PickEccentricAnomalies(double E1a, double E1b, double E2a, double E2b, double h, double& E1, double& E2);
// The pair of hyperbolic anomalies whose difference is 2h; returns false (H1, H2 unwritten) when
// no pair fits.
bool PickHyperbolicAnomalies(double H1a, double H1b, double H2a, double H2b, double h, double& H1, double& H2);
// Velocity at position R on the conic (a < 0 for a hyperbola) of plane normal n at true anomaly nu.
void ConicVelocity(double mu, double a, double e, const Vec3& n, const Vec3& R, double nu, Vec3& V);
// 0, or -5 when |R1 x V1 - R2 x V2| is 1000 m2/s or more.
void CheckAngularMomentum(const Vec3& R1, const Vec3& V1, const Vec3& R2, const Vec3& V2, double& code);
