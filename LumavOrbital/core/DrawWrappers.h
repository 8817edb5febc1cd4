#pragma once
// The program's one instance of the drawing class and the thin wrappers most drawing calls go
// through: each makes sure the instance exists, passes 3-vectors element by element and applies the
// fast-mode rule where it has one.
#include <memory>
#include <string>

#include "aDll/api/clsLumavDraw.h"
#include "shared/Vectors.h"

// Created through the class server at first use and kept until the program ends; tests put a
// recording implementation here.
extern std::shared_ptr<_clsLumavDraw> DrawingEngine;

// The instance, created when DrawingEngine is empty; raises error 429 when it cannot be created.
_clsLumavDraw& Draw();
// Raises the error of a failed library call (the call's status as the error number).
void CheckDraw(int status, const char* method);

void SetLegendXYZ(std::string& x, std::string& y, std::string& z);
// Makes `window` the library's current window and sets its pen colour; CurrentImageNo is unchanged.
void SelectImageColour(double& window, double& red, double& green, double& blue);
void ResetColour();
void DrawSphereTriedres(double& sphereRadius, Vec3& centre, double& referenceRadius, double& arcs);
void DrawText3d(std::string& text);                     // nothing in the fast mode
void DrawText3dr(double& x, double& y, double& xOffsetMm, double& yOffsetMm, std::string& text);
void PlotPointScaled(double& k, Vec3& v);               // drawn at v / k, also in the fast mode
// Draws v and writes one line to the viewer text file (file 24); every failure is ignored.
void PlotPointRecorded(Vec3& v, std::string& code, std::string& label);
void PlotPoint(Vec3& v);                                // nothing in the fast mode
void SetLineAttribut(double& code);
void SetPolice(double& size, std::string& fontName);
void DrawPointe3d(Vec3& a, Vec3& b);                     // nothing in the fast mode
void OpenMasterFile(DrawVariant& code, double& skip);

// endall of the instance: the library's windows and forms unloaded; nothing when no instance was
// ever created (no window of the library is open then), and a failing library is ignored.
void EndAllDrawings();

// Start-of-program state: no instance.
void ResetDrawWrappers();
