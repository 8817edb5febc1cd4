#pragma once
// The mouse on the drawing window's picture boxes: a left drag frames a rectangle that the zoom
// window (picture box 10) shows magnified, a right or Shift drag moves a picture box, a drag from
// its edge band resizes it (neither in the read-only presentation mode), a double click asks for a
// new orientation or opens the back-colour frame, and focus writes two read-outs into the window.
#include "platform/runtime/FixedArray.h"

// 0 idle; n + 1 a rectangle or move drag armed on picture box n; n + 100 a resize armed (the
// pointer rests on the sizing band of picture box n).
extern double MouseDragState;
extern double PressPointX, PressPointY;      // last press, in the picture box's scale units
extern double ReleasePointX, ReleasePointY;  // release ending a rectangle drag
// Width and height (twips), scale width and scale height of the picture box last hovered.
extern rt::FixedArray<double, 1, 4> HoverImageSize;
// Centre of the zoom window in its own scale units; both 0: the rectangle's centre.
extern float ZoomTrimX, ZoomTrimY;

void ResetDrawingWindowMouse();
