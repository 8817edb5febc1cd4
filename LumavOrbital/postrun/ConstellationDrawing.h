#pragma once
// Drawing a constellation in the current drawing window and writing it, point by point, into the
// viewer text file LumavCar.txv, then handing the file to the viewer.
#include <functional>
#include <string>

#include "LumavOrbital/postrun/Constellation.h"

// Toolkit date serial of the last drawn point; each point is 1000 s after the one before.
extern double CurrentDateSerial;

struct ConstellationRequest {
    ConstellationParams params;    // the constellation when no shells are drawn
    std::string caption;           // caption of the chosen preset, for the file's label
    double alpha = 0;              // AlphaGreenwich (deg)
    double planetRadius = 0;       // m
    // The view: radii (m), Z amplification, zoom area (radial shift in m, angles in deg), axis line type.
    double referenceRadius = 0, rmin = 0, rmax = 0, zoomZ = 1, radialShift = 0, axisLineType = 12;
    double zoomAngles[3] = {0, 0, 0};
    int shellCount = 0;            // shells 1..shellCount of ConstellationShells drawn instead of params
    bool numberSatellites = true;  // write the satellite numbers beside the marks
    double fontIncrease = 0;       // points added to the font of the satellite numbers
    bool launchViewer = true;
    // A shell of ConstellationShells (1-based) is about to be drawn; then, after every satellite of
    // a drawing with shells, the shell and the running total of satellites, and once more at the end.
    std::function<void(int shell, const ConstellationParams& p)> shellStarted;
    std::function<void(int shell, long total)> progress;
};

// The Moon's inclination and node of the first closest approach, read back from LumavLun.tmp into
// MoonApproachElements; a missing or unreadable file changes nothing.
void ReadMoonAngleFile();

// The lines of one satellite mark, tip first: the mark points along X, its length scaled with the
// orbit radius.
Vec3 MarkTip(const Vec3& position, double radius);

// The font size of the satellite numbers of a plane of S satellites: 4 points, 5 from a slot
// spacing of 10 degrees, 6 from 30 degrees, plus the increase.
double SatelliteNumberFontSize(double S, double increase);

// Writes and draws the constellation: every shell once, then the further copies of the last one
// (its copy count), each shell's satellite numbers at their own font size. Refuses (with a message, nothing written) a request whose S
// or P is not a whole positive number or that asks for more than 30 shells. Returns the number of
// satellites placed, -1 when refused or the file could not be created.
long DrawConstellation(const ConstellationRequest& request);

void ResetConstellationDrawing();
