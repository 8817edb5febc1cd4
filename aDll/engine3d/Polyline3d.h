#pragma once
// The one step through which every point of a 3D drawing reaches a drawing window: cubic walls and
// wall dots, the pull towards the view centre by the minimum radius, the Z stretch, the projection,
// the hiding behind the central sphere with the cut at its outline, the 2D pen, and the point
// memory from which a window is redrawn.
#include <array>
#include <vector>

#include "aDll/api/ImageWindows.h"
#include "shared/Vectors.h"

// One recorded 3D point: x, y, z as the caller gave them, the pen code (0 starts a polyline, 1
// continues it, 10 a pointer entry whose x, y, z are the pointer vector of the next entry) and the
// packed line colour.
using PointEntry = std::array<float, 5>;
// Per window, entries 1..RecordedPoints at indexes 0..RecordedPoints-1; grows on demand up to
// 262143 entries a window.
extern std::array<std::vector<PointEntry>, kImageWindowCount> PointMemory;
// Centre of the cube of the cubic view (only the spreadsheet plot moves it).
extern Vec3 PlotCentre;
// The pointer vector in view units, added to the projection while PointeDrawing is 1.
extern Vec3 PointerVector;
// 1 once a window's extent was normalised by its first plain-mode point.
extern rt::FixedArray<double, 0, kLastImageWindow> ExtentInitialised;
// The copy of PlotCentre made at the latest wall drawing (any window).
extern Vec3 CubeCentre;
// 1 once a point that is not a number was reported (the library's life).
extern double NonFinitePointReported;

void PlotLumav(const Vec3& point, short flag);
// mode 1: pack red a, green b, blue c into 15 bits; 0: unpack a into the current window's line
// colour and return the red; -1: set the line colour to (a, b, c); others: nothing.
double ColourCode(double mode, double a, double b, double c);

// How far the walls the cubic view would draw for the window reach across its view, from (x0, y0)
// along either axis of the projection: the view's frame holds them whole when at least as wide.
double CubeWallsReach(const ImageWindowRecord& w, double x0, double y0);

// The recorded entry i (1-based) of a window; throws a subscript error outside the memory.
const PointEntry& RecordedPoint(int window, long i);

void ResetPolyline3d();
