// Bodies of the Earth-centred grids.
#include "LumavOrbital/transfer/TransferGeometry.h"

#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/dynamics/InitialOrbit.h"
#include "LumavOrbital/dynamics/KeplerTiming.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "shared/Angles.h"
#include "shared/BodyStates.h"
#include "shared/LocaleNumbers.h"
#include "shared/VectorRoutines.h"

// Reads the orbit form's initial-orbit fields as numbers, turns them into the spacecraft's timed
// orbit, and gives geocentric equatorial states for Earth-centred grids. PrepareUserOrbit must run
// before any "User" state is asked for: it reads the fields, then stores the orbit's period,
// eccentricity and time from periapsis in a BodyOnUserOrbit. UserState adds elapsed seconds to
// that time, gets an angle back through Kepler's equation, and rebuilds the Cartesian state with
// the form's inclination and node. GeocentricEquatorialState picks that path for "User" and
// otherwise rotates a body's geocentric ecliptic state into the equatorial frame.
void ReadInitialOrbitFields(double& apoapsis, double& periapsis, double& inclination, double& node, double& argPer,
                            double& startAngle, double& finalAngle) {
    const OrbitEditorFields f = Panel().InitialOrbitFields();
    apoapsis = ValText(f.apoapsis);
    periapsis = ValText(f.periapsis);
    inclination = ValText(f.inclination);
    node = ValText(f.node);
    argPer = ValText(f.argPer);
    startAngle = ValText(f.startAngle);
    finalAngle = ValText(f.finalAngle);
}

void PrepareUserOrbit(double mu, double radius, BodyOnUserOrbit& orbit) {
    orbit.mu = mu;
    orbit.radius = radius;
    ReadInitialOrbitFields(orbit.apoapsis, orbit.periapsis, orbit.inclination, orbit.node, orbit.argPer,
                           orbit.startAngle, orbit.finalAngle);
    // OrbAlts takes references, so these copies stop it from changing the stored fields.
    double apo = orbit.apoapsis, peri = orbit.periapsis, w = orbit.argPer, th = orbit.startAngle, turns = 0;
    State8 P;
    OrbAlts(apo, peri, w, th, orbit.mu, orbit.radius, P, orbit.period, turns, orbit.eccentricity);
    // The start angle measured from periapsis is handed to DureeEllipse, and UserState adds its
    // result to the elapsed seconds.
    orbit.timeFromPeriapsis = DureeEllipse(orbit.startAngle - orbit.argPer, orbit.period, orbit.eccentricity);
}

namespace {

// The spacecraft on the form's orbit, at the start angle at day count 0.
void UserState(double dayCount, const BodyOnUserOrbit& orbit, Vec3& R, Vec3& V) {
    // The day count is converted to seconds and added to the stored time from periapsis before
    // being turned back into an angle.
    const double nu =
        DureeEllipse_KeplerEqDEG(dayCount * 86400 + orbit.timeFromPeriapsis, orbit.period, orbit.eccentricity);
    double apo = orbit.apoapsis, peri = orbit.periapsis, w = orbit.argPer, th = orbit.argPer + nu, turns = 0;
    double mu = orbit.mu, radius = orbit.radius, period = 0, e = 0;
    State8 P, Y, check;
    OrbAlts(apo, peri, w, th, mu, radius, P, period, turns, e);
    // Inclination and node are set in radians after OrbAlts and before the Cartesian conversion,
    // which takes them from these slots.
    P[5] = DegToRad(orbit.inclination);
    P[6] = DegToRad(orbit.node);
    xCartesian(P, Y);
    xPolarise(Y, check);
    StatePos(Y, R);
    StateVel(Y, V);
}

}  // namespace

void GeocentricEquatorialState(const std::string& name, double dayCount, const BodyOnUserOrbit& orbit, Vec3& R,
                               Vec3& V) {
    // Only the exact name "User" takes the form's orbit; every other name is read as a body.
    if (name == "User") {
        UserState(dayCount, orbit, R, V);
        return;
    }
    Vec3 Rg, Vg;
    p_GeoEcliptique(name, dayCount, Rg, Vg, 1.0);
    // The frame rotation turns as many components as a run's state holds.
    State8 ecliptic, equatorial;
    StateFromPosVel(Rg, Vg, ecliptic);
    EclipticToEquator(ecliptic, equatorial);
    StatePos(equatorial, R);
    StateVel(equatorial, V);
}
