#pragma once
// The heliocentric ecliptic state of a solar-system body from the library's copy of the planet
// theory, kept in the library's own body table.
#include <string>

#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

struct DllBodyRecord {
    Vec3 LastHelioPosition{};  // m
    Vec3 LastHelioVelocity{};  // m/s
    double LastHelioDay = 0;   // day count of that position
};
// Indexes as BodyIndex gives them (0 Sun, 1 Mercury ... 10 Pluto).
extern rt::FixedArray<DllBodyRecord, 0, 11> DllBodyTable;
// The theory's second output (geocentric position), shared by every call.
extern Vec3 HelioWorkVector;

// flag 1: position at the day and the mean velocity over the day centred on it; flag 0: position,
// and velocity := the theory's work vector; other flags: position only. A name other than the Sun's,
// a planet's or the Moon's is the Sun. Failures of the theory reach the caller.
void HelioPosVel(const std::string& name, double& day, Vec3& position, Vec3& velocity, double& flag);

void ResetHelioState();
