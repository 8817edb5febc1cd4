#pragma once
// The size of a drawing surface's canvas, from the size its control was given.
namespace forms {

// The largest canvas side drawn, in pixels.
constexpr int kMaxCanvasSide = 8192;

// One side of a surface in pixels: its size in twips less the frame around it, at least one pixel
// and at most kMaxCanvasSide, whatever size (or no number) the control was given.
int CanvasSide(double twips, int frame);

}  // namespace forms
