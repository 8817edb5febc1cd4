/*
 * Clears the frame tilt and marks windows -1 to 10 for set-up.
 */
#include "LumavOrbital/runstate/OrbitSettings.h"

double FrameTiltDeg;
rt::FixedArray<double, -1, 10> ImageWindowReady;

void ResetOrbitSettings() {
    FrameTiltDeg = 0;
    for (int k = -1; k <= 10; ++k) ImageWindowReady[k] = 0;
}
