/*
 * Holds the after-run view settings; ResetPostView puts each back to its starting value.
 */
#include "LumavOrbital/postrun/PostView.h"

double PostViewMode = 0;
double PostRadialShift = 0;
double PostPointStep = 1;
std::array<double, 4> PostZoomAngles{};

void ResetPostView() {
    PostViewMode = 0;
    PostRadialShift = 0;
    PostPointStep = 1;
    PostZoomAngles = {};
}
