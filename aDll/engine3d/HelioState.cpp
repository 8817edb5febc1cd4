/*
 * Gives a body's heliocentric ecliptic position, and on request a velocity, from
 * p_VorlaneEcliptic, and records the latest position, day and velocity in the body's DllBodyTable
 * entry. HelioWorkVector holds the theory's second output from the latest call, and a flag 0 call
 * returns it as the velocity.
 */
#include "aDll/engine3d/HelioState.h"

#include <cmath>

#include "aDll/engine3d/DllMessages.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/PlanetTheory.h"
#include "shared/VectorRoutines.h"

rt::FixedArray<DllBodyRecord, 0, 11> DllBodyTable;
Vec3 HelioWorkVector{};

void HelioPosVel(const std::string& name, double& day, Vec3& position, Vec3& velocity, double& flag) {
    // The library's lookup knows the Sun, the planets and the Moon; any other name is the Sun.
    double k = 0, j = 0;
    PlanetaryBodyIndex(name, k, j);
    DllBodyRecord& record = DllBodyTable[static_cast<int>(j)];
    auto R = [&](double t, Vec3& out) { p_VorlaneEcliptic(t, k, j, out, HelioWorkVector); };
    // The velocity is the position change from half a day before to half a day after, divided by
    // 86400 s; e.g. day 100 uses days 99.5 and 100.5.
    if (flag == 1) {
        R(day - 0.5, position);
        R(day + 0.5, velocity);
        for (int i = 1; i <= 3; ++i) velocity[i] = (velocity[i] - position[i]) / 86400;
        // For the Sun, a velocity or position whose norm exceeds 0.0001 is zeroed with a warning.
        if (k == 0) {
            const double s = Norme(velocity);
            if (std::fabs(s) > 0.0001) {
                velocity.Fill(0);
                DllWarning("_vel Sun" + FormatD6(s));
            }
        }
        record.LastHelioVelocity = velocity;
        // The centred position is computed last, so it replaces the day - 0.5 position held in
        // position.
        R(day, position);
        if (k == 0) {
            const double s = Norme(position);
            if (std::fabs(s) > 0.0001) {
                position.Fill(0);
                DllWarning("_RaySun" + FormatD6(s));
            }
        }
    } else {
        R(day, position);
    }
    // Position and day are recorded for every flag, but velocity only for flag 1.
    record.LastHelioPosition = position;
    record.LastHelioDay = day;
    if (flag == 0) velocity = HelioWorkVector;
}

void ResetHelioState() {
    for (int i = 0; i <= 11; ++i) DllBodyTable[i] = DllBodyRecord{};
    HelioWorkVector.Fill(0);
}
