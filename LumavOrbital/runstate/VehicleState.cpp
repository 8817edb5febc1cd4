/*
 * Defines the vehicle's states and run counters, all zero until a run sets them.
 */
#include "LumavOrbital/runstate/VehicleState.h"

StateN Ycart{};
State8 Polar{};
double ThrustArcCount = 0;
double EclipseDuration = 0;

void ResetVehicleState() {
    Ycart.Fill(0);
    Polar.Fill(0);
    ThrustArcCount = 0;
    EclipseDuration = 0;
}
