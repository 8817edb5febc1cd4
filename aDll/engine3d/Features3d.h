#pragma once
// Axes, pointers, 3D texts and tilted arcs of a 3D window, and the reference sphere with its axis
// triad; everything goes through the polyline step, so it is recorded and redrawn with the rest.
#include <array>
#include <string>
#include <vector>

#include "aDll/api/ImageWindows.h"
#include "shared/Vectors.h"

// One recorded text of a window: the text (256 characters), the font size written as a number,
// and the font name when it changed at this text (empty otherwise).
struct TextEntry {
    std::string Text;
    std::string Size;
    std::string Font;
    double Anchor = 0;  // the window's RecordedPoints when the text was written
};
// Per window, texts 1..min(RecordedTexts, 2000) at indexes 0..; grows on demand.
extern std::array<std::vector<TextEntry>, kImageWindowCount> TextStore;
extern std::string LastTextFont;
extern double PointerScale;       // view units per millimetre of picture height, taken once
extern double PointerScaleTaken;  // 1 once PointerScale was taken
extern Vec3 PointerOrigin;
// The unit axis vectors (set when the View form loads).
extern Vec3 UnitVectorX, UnitVectorY, UnitVectorZ;

void PlotAxes3dCore();
void Text3dCore(std::string& text);
void Pointe3dCore(const Vec3& origin, const Vec3& vector);
// An arc from angle start to end (degrees) in `steps` steps of the circle (x0, y0, z0) turned
// about X by the nutation, then about Z by the precession, shifted by the centre. steps 0 becomes
// 36, also in the caller's variable.
void PlotTiltedArc(double start, double end, double& steps, double x0, double y0, double z0, const Vec3& centre,
                   double nutation, double precession);
void PlotInitSphereEtTriedreRef(double asd, double incl, double radius, const Vec3& centre, double extent, double rmin,
                                double rref, double& arcs);

void ResetFeatures3d();
