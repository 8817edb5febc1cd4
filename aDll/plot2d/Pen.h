#pragma once
// The one pen of the 2D frames: BonPlot moves it to a data point of the current window, drawing
// the part of the segment from the previous point that lies inside the frame, on the window's
// picture box and, when the window prints, on the printer page. Pen units are hundredths of a
// millimetre on the page; the frame engine gives both devices that coordinate system.
#include <array>
#include <functional>
#include <vector>

#include "aDll/api/ImageWindows.h"

// One recorded pen point: x and y as passed to BonPlot, the pen-down value at the call (0 starts
// a line) and the line colour.
using RedrawPoint = std::array<float, 6>;
// The 2D pen memory of each window, indexes 0..RecordedPoints2D-1 valid; it grows on demand up to
// 262143 points a window.
extern std::array<std::vector<RedrawPoint>, kImageWindowCount> RedrawMemory;

// What reached a device, for whoever watches the drawing (tests compare these).
struct PenStroke {
    int window;
    bool printer;     // false: the window's picture box
    bool point;       // a single point at (x1, y1); otherwise a line to (x2, y2)
    double x1, y1, x2, y2;
    long colour;
};
extern std::function<void(const PenStroke&)> PenStrokeObserver;

void BonPlot(double x, double y);
void PenUpCurrent();
// A pointer stroke at the last pen point, dx to the right and dy upwards (millimetres).
void BonPointe(double dx, double dy);
// The device primitive: device 1 the window's picture box, other values the printer (drawn only
// when the current window prints). Mode 1: line from (x1, y1) by the displacement (x2, y2) (a
// point on the picture box when shorter than one unit both ways); 2: line between two points on
// the picture box, a point on the printer; others: a point.
void BonDraw(double window, double device, double mode, double x1, double y1, double red, double green, double blue,
             double x2 = 0, double y2 = 0);
// Frame fractions of an axis-unit point of the current window (raises on equal limits).
double FrameU(double X);
double FrameV(double Y);

void ResetPen();
