#pragma once
// The integrated bodies beside the analytical theory at each drawing pass of the N-body run: the
// debug listing aSunSystem_.xls, the Mars table aSunSystem_MARS.xls (both in the results folder),
// the geocentric vectors of the Moon and the space vehicle, and their element rows.
#include <string>

#include "shared/Vectors.h"

struct SunSystemComparisonData {
    // Captured during the pass: the integrated Sun (body 1), the integrated and analytical Earth.
    Vec3 rSun, rEarth, vEarth, aEarth;
    // 1 once the Earth of the present run was captured: without it the Moon and the vehicle have no
    // geocentric vectors.
    double EarthCaptured = 0;
    double ListingHeaderDone = 0;  // the listing's header, once per program start
    double MarsHeaderDone = 0;     // the Mars table's header, once per run
    // The body of the pass: integrated r, v; analytical a, w; geocentric g, gv and analytical ga
    // (only for the Moon and the vehicle, with HasGeocentric = 1). r and a are zoomed Z times about
    // the Earth for the Moon and the vehicle, as drawn in the Sun window.
    Vec3 r, v, a, w, g, gv, ga;
    double HasGeocentric = 0;
    double Analytical = 0;         // 1 when a holds this pass's analytical position
    std::string SummaryShown;      // the running summary the last element row put at the box's end
};
extern SunSystemComparisonData SunSystemComparison;

// The results folder's file of the listing and of a body's table.
std::string SunSystemListingPath();
std::string SunSystemBodyTablePath(const std::string& upperName);

// A run starts: the Mars header is written again, and no Earth has been captured yet.
void StartSunSystemComparison();
// Body i of the pass (bodies in table order).
void CompareSunSystemBody(long i);

// Start-of-program values.
void ResetSunSystemComparison();
