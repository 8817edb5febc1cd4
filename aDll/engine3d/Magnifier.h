#pragma once
// The magnifier: picture 10 of the drawing window shows an enlarged copy of the 2D pen drawing of
// another window around the rectangle the user dragged (ZoomRectangle), with the zoom coefficient
// of HSzoom and an optional centre set by a click in the magnifier or by the trim bars.
#include "platform/runtime/FixedArray.h"

extern double ZoomWindowReady;                                 // 1 once picture 10 was sized for a source
extern rt::FixedArray<double, 0, 27> ZoomSourceSeen;          // sources picture 10 was sized for
extern double ZoomFrameEnlarged;                               // 1 once the drawing window grew for it

// Source window s (not 10); trims (both 0: the rectangle's centre) in the magnifier's scaled units.
void ZoomScroll(short& window, float& trimX, float& trimY);

// Window `window` is cleared for a new drawing: the zoom window, when it magnifies that one, is
// cleared with it.
void ClearZoomOf(int window);
void ResetMagnifier();
