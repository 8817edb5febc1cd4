#pragma once
// States of the natural bodies at a date from the Vorlane theory: the only entries to it.
//
// t is the day count (days since 1900-12-31 0 h, JD - 2415384.5). Positions in metres, velocities
// in metres per second (central differences of positions). Ecliptic frame, mean equinox of date;
// the equatorial states (p_GeoECI_equator) are the program's, beside its frame rotations.
// Names are any name BodyIndex knows (French or English, any case); a short unknown name is the Sun.
// Each routine reports its own failures (" ROUTINE<name> " and the error) and goes on.
#include <string>

#include "shared/Vectors.h"

// R := heliocentric position. factor <> 0: V := heliocentric velocity, differenced over
// 86.4 s x factor (the name "MOON": the Earth's velocity over 864 s plus the Moon's geocentric
// velocity over 0.1 s). factor = 0: V := geocentric position instead.
void p_HelioEcliptique(const std::string& name, const double& t, Vec3& R, Vec3& V, const double& factor);
// The same call, under the name the drawing library and older callers use.
void HelioEcliptique(const std::string& name, const double& t, Vec3& R, Vec3& V, const double& factor);

// R := geocentric position. factor <> 0: V := geocentric velocity over one day (whatever the
// factor). factor = 0: V := heliocentric position instead.
void p_GeoEcliptique(const std::string& name, const double& t, Vec3& R, Vec3& V, const double& factor);

// Clears the scratch vectors the routines keep between calls.
void ResetBodyStates();

// Outputs of the theory that the routines do not return, kept between calls: two of
// p_HelioEcliptique (the second body state of each evaluation, the geocentric Moon), one of
// p_GeoEcliptique.
extern Vec3 HelioScratchG1, HelioScratchG2, GeoScratchH;
