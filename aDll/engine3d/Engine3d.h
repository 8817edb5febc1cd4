#pragma once
// Window set-up and views of the 3D engine: the projection frame of a window's view angles, the
// set-up of a window (View form, frame, scale caption), the zoom memory, the magnifier rectangle,
// and the redraw of a window from its point memory with its movie frames.
#include <string>

#include "shared/Vectors.h"

extern rt::FixedArray<double, 1, 4> ViewBounds;     // x1, x2, y1, y2 last handed to the frame engine
extern rt::FixedArray<double, 1, 4> ZoomRectangle;  // magnifier rectangle corners, view units
// 1 when the last set-up was abandoned because the user cancelled the View form.
extern double ViewSetUpCancelled;
extern double LastRedrawWindow;
// Frames that could not be saved by the last movie.
extern long MovieFramesFailed;

void BonT(double offset, double asd, double incl, double theta, double extent, double scale,
          const std::string& message, double x1, double x2, double y1, double y2);
void Init2DWindowCore(double x1, double x2, double y1, double y2, const std::string& message);
// The current window's projection frame for a view from right ascension asd, declination dec
// (degrees): E1 window horizontal, E2 window vertical, E3 towards the viewer.
void RepereProjectif(double asd, double dec);
void ZoomMemory(double window, double zoom);
void ZoomRectToView(double window, double x0, double y0, double x1, double y1);
void RedrawView(short window, double zoom);
// The four-digit number of a movie frame.
std::string FrameNumberText(long n);

// Window placement and tiling of the drawing window's pictures.
void PlaceImageWindow(const std::string& keyword);
void TileOrCascade(double mode, double sortKey);

void ResetEngine3d();
