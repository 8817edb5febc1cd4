#pragma once
// The 3D engine's entry points the class methods reach. Window set-up (BonT) frames the window
// through the 2D frame engine; the 3D polyline step projects each point and hands it to the 2D pen.
// The View form, the point and text memories with their redraw, the element tables and the window
// placement come with the drawing window; until then these entries do the least the class needs.
#include <string>

#include "shared/Vectors.h"

extern rt::FixedArray<double, 1, 4> ViewBounds;  // x1, x2, y1, y2 last handed to the frame engine

void BonT(double offset, double asd, double incl, double theta, double extent, double scale,
          const std::string& message, double x1, double x2, double y1, double y2);
void Init2DWindowCore(double x1, double x2, double y1, double y2, const std::string& message);
// The current window's projection frame for a view from right ascension asd, declination dec
// (degrees): E1 window horizontal, E2 window vertical, E3 towards the viewer.
void RepereProjectif(double asd, double dec);
void PlotLumav(const Vec3& point, short flag);
void Pointe3dCore(const Vec3& from, const Vec3& to);
void Text3dCore(const std::string& text);
void PlotAxes3dCore();
void PlotInitSphereEtTriedreRef();
void ZoomMemory(double window, double zoom);
void PlaceImageWindow(const std::string& keyword);
void TileOrCascade(double mode, double sortKey);
void ElementTabCore(double& KeySub, std::string& ElemEntete, std::string& ElemFormat, double& ElemResultatDouble,
                    int& CurrentRow, int& NbCol, int& CurrentCol, int& FlagText, std::string& ElemResultatTexte);
void ElementTabTexte(double& KeySub, std::string& ElemEntete, std::string& ElemFormat, std::string& ElemResultatTexte);

void ResetEngine3d();
