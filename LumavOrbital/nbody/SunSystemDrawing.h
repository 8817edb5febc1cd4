#pragma once
// Live drawing of the N-body run: the Sun window (window 0, metres) with every body,
// its analytical position and the Sun's own motion magnified, and the Earth-Moon window (window 1,
// metres) with the geocentric Moon and space vehicle and their offsets from the theory.
#include "shared/Vectors.h"

inline constexpr double SunSystemAU = 1.495978707e11;          // m
inline constexpr double EarthMoonWindowExtent = 4e8;           // m

// The view of the Sun System drawing, fixed by the one-time set-up. The window set-ups read these
// copies, so the case's view values that the driver restores after the run never reach them.
struct SunSystemViewData {
    double ZZoom = 1, LowestRadius = 0, LargestRadius = 2.5e11, ReferenceRadius = 1.5e11;
    double AsdDeg = 1, InclDeg = 91;
    double WidthMm = 110, HeightMm = 110, ScreenCoefficient = 0.75;
    double NameCounter = 0;        // body named in the status line at the last pass
    double SunWindowExtent = 0;    // largest radius the Sun window was set up with, m
    double BodiesReach = 0;        // farthest the run's bodies go from the Sun, m
};
extern SunSystemViewData SunSystemView;

// Before the bodies of a pass (N of them): the Sun window holds the whole orbit of every body that
// circles the Sun, and is set up again, wider, when a run takes bodies farther than it holds.
void FitSunWindowToBodies(long N);
// Body i of the pass, after its comparison.
void DrawSunSystemBody(long i);
// After the last body: the next body's name in the status line.
void ShowNextBodyName(long N);

// Start-of-program values.
void ResetSunSystemDrawing();
