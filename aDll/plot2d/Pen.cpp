/*
 * Draws the 2D pen of the current window. BonPlot turns a data point into axis units (log10 on a
 * logarithmic axis) and then into frame fractions u, v through FrameU and FrameV. It clips the
 * segment from the last pen point to the unit square, scales it by ViewLimits[5] and [6], and
 * hands it to BonDraw for the picture box and then for the printer. BonDraw reports each stroke to
 * PenStrokeObserver. The pen state lives in the current ImageWindowRecord, and the plotted points
 * live in RedrawMemory.
 */
#include "aDll/plot2d/Pen.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/plot2d/BonaxesStep.h"
#include "aDll/plot2d/Fonts.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Numbers.h"

std::array<std::vector<RedrawPoint>, kImageWindowCount> RedrawMemory;
std::function<void(const PenStroke&)> PenStrokeObserver;

namespace {
constexpr const char* kPlotFail = "Faute Plot Bonaxes";

struct UV {
    double u, v;
};

bool Outside(const UV& p) { return p.u < 0 || p.u > 1 || p.v < 0 || p.v > 1; }
double Clamp01(double t) { return std::min(1.0, std::max(0.0, t)); }
bool In01(double t) { return t >= 0 && t <= 1; }

double AxisX(const ImageWindowRecord& w, double x) { return w.LogX == 1 ? SafeLog10(x) : x; }
double AxisY(const ImageWindowRecord& w, double y) { return w.LogY == 1 ? SafeLog10(y) : y; }

long Colour(double r, double g, double b) {
    return forms::RGB(static_cast<int>(std::nearbyint(r)), static_cast<int>(std::nearbyint(g)),
                      static_cast<int>(std::nearbyint(b)));
}

// Start inside, end outside: the end moves to the frame edge the segment crosses.
void ClipOneEnd(const UV& s, UV& e) {
    // A horizontal or vertical segment just clamps its outside end onto the frame.
    const double du = e.u - s.u, dv = e.v - s.v;
    if (du == 0 || dv == 0) {
        e.u = Clamp01(e.u);
        e.v = Clamp01(e.v);
        return;
    }
    // Other segments follow v = a u + b. The end goes on the side edge they move toward if the hit
    // is within [0, 1], otherwise on the top or bottom edge. For s = (0.5, 0.5), e = (1.5, 2.5): a
    // = 2, b = -0.5, the right-edge v of 1.5 is out, so e becomes (0.75, 1).
    const double a = dv / du, b = s.v - a * s.u;
    if (du > 0) {
        const double c = a + b;
        if (In01(c)) { e = {1, c}; return; }
    } else {
        const double c = b;
        if (In01(c)) { e = {0, c}; return; }
    }
    if (dv > 0) {
        const double c = (1 - b) / a;
        if (In01(c)) e = {c, 1};
    } else {
        const double c = -b / a;
        if (In01(c)) e = {c, 0};
    }
}

// Both ends outside: the part inside the frame, if any.
bool ClipTwoEnds(const UV& a, const UV& b, UV& s, UV& e) {
    const double du = b.u - a.u, dv = b.v - a.v;
    if (du == 0 && dv == 0) return false;
    if (du == 0) {
        // With u inside [0, 1] and both ends outside, opposite signs of v mean one end is below 0
        // and the other above 1, so the segment spans the frame.
        if (In01(a.u) && a.v * b.v < 0) { s = {a.u, 0}; e = {a.u, 1}; return true; }
        return false;
    }
    if (dv == 0) {
        if (In01(a.v) && a.u * b.u < 0) { s = {0, a.v}; e = {1, a.v}; return true; }
        return false;
    }
    const double sl = dv / du, ic = a.v - sl * a.u;
    // Hits on the left, bottom, right and top edges. A hit counts if it lies on its edge and
    // within the segment's u range, and a corner found twice is kept once. a = (-0.5, 0), b =
    // (1.5, 1) keeps (0, 0.25) and (1, 0.75). A single hit is a corner touch, drawn as a
    // zero-length segment.
    const UV candidates[4] = {{0, ic}, {-ic / sl, 0}, {1, sl + ic}, {(1 - ic) / sl, 1}};
    const double lo = std::min(a.u, b.u), hi = std::max(a.u, b.u);
    UV kept[4];
    int n = 0;
    for (int k = 0; k < 4; ++k) {
        const UV& c = candidates[k];
        const double free = (k == 0 || k == 2) ? c.v : c.u;
        if (!In01(free) || c.u < lo || c.u > hi) continue;
        bool again = false;
        for (int j = 0; j < n; ++j)
            if (kept[j].u == c.u && kept[j].v == c.v) again = true;
        if (!again) kept[n++] = c;
    }
    if (n == 1) { s = e = kept[0]; return true; }
    if (n == 2) { s = kept[0]; e = kept[1]; return true; }
    return false;
}

void Report(const PenStroke& s) {
    if (PenStrokeObserver) PenStrokeObserver(s);
}
}  // namespace

// Fraction between ViewLimits[1] and [3]: with limits 0 and 10, X = 2.5 gives 0.25. Points beyond
// the limits fall below 0 or above 1.
double FrameU(double X) {
    const auto& L = CurrentRecord().ViewLimits;
    return rt::CheckedDiv(X - L[1], L[3] - L[1]);
}
double FrameV(double Y) {
    const auto& L = CurrentRecord().ViewLimits;
    return rt::CheckedDiv(Y - L[2], L[4] - L[2]);
}

void BonDraw(double window, double device, double mode, double x1, double y1, double red, double green, double blue,
             double x2, double y2) {
    try {
        const long colour = Colour(red, green, blue);
        const int w = WindowIndex(window);
        if (device == 1) {
            forms::PictureBox& p = frmGraphes().img(w);
            if (mode == 1 && !(std::fabs(x2) < 1 && std::fabs(y2) < 1)) {
                p.Line(x1, y1, x1 + x2, y1 + y2, colour);
                Report({w, false, false, x1, y1, x1 + x2, y1 + y2, colour});
            } else if (mode == 2) {
                p.Line(x1, y1, x2, y2, colour);
                Report({w, false, false, x1, y1, x2, y2, colour});
            } else {
                p.PSet(x1, y1, colour);
                Report({w, false, true, x1, y1, x1, y1, colour});
            }
        } else if (CurrentRecord().PrinterOff == 0) {
            if (mode == 1) {
                forms::Printer.Line(x1, y1, x1 + x2, y1 + y2, colour);
                Report({w, true, false, x1, y1, x1 + x2, y1 + y2, colour});
            } else {
                forms::Printer.PSet(x1, y1, colour);
                Report({w, true, true, x1, y1, x1, y1, colour});
            }
        }
    } catch (const std::exception& e) {
        // A std::exception from a device call is reported here, with kPlotFail appended to its
        // message.
        BonaxesWarning(std::string(e.what()) + kPlotFail);
    }
}

void BonPlot(double x, double y) {
    ImageWindowRecord& w = CurrentRecord();
    const double cw = CurrentWindow;
    const double X = AxisX(w, x), Y = AxisY(w, y);
    const double penDown = w.PenDown;
    ReportedStep(ReportToBonaxes(kPlotFail), [&] {
        const auto& L = w.ViewLimits;
        const double r = w.PlotRGB[1], g = w.PlotRGB[2], b = w.PlotRGB[3];
        // With the pen up or no point plotted yet, the pen only moves. The point, pinned to the
        // frame, is drawn as a dot (mode 3) on both devices and starts the next segment.
        if (!(w.PenDown != 0 && w.PenStarted2D == 1)) {
            const UV p{Clamp01(FrameU(X)), Clamp01(FrameV(Y))};
            BonDraw(cw, 1, 3, p.u * L[5], p.v * L[6], r, g, b);
            BonDraw(cw, 0, 3, p.u * L[5], p.v * L[6], r, g, b);
            w.PenDown = 1;
            w.PenStarted2D = 1;
            return;
        }
        UV a{FrameU(w.LastPen2D[1]), FrameV(w.LastPen2D[2])};
        UV bb{FrameU(X), FrameV(Y)};
        const bool outA = Outside(a), outB = Outside(bb);
        // For now ClipState2D holds whether the previous point was outside. The last step replaces
        // it with the new point's state.
        w.ClipState2D = outA ? 1 : 0;
        UV s = a, e = bb;
        bool draw = true;
        if (!outA && outB) {
            ClipOneEnd(s, e);
        } else if (outA && !outB) {
            s = bb;
            e = a;
            ClipOneEnd(s, e);
        } else if (outA && outB) {
            draw = ClipTwoEnds(a, bb, s, e);
        }
        if (!draw) return;
        const double sx = s.u * L[5], sy = s.v * L[6];
        const double dx = e.u * L[5] - sx, dy = e.v * L[6] - sy;
        BonDraw(cw, 1, 1, sx, sy, r, g, b, dx, dy);
        BonDraw(cw, 0, 1, sx, sy, r, g, b, dx, dy);
    });
    ReportedStep(ReportToBonaxes(kPlotFail), [&] {
        const int wi = WindowIndex(cw);
        // The record stores the data values and the PenDown read before the first step set it, so
        // the first point of a line records 0. Points past kMaxRecordedPoints are dropped and the
        // count stays at the cap.
        if (w.RecordedPoints2D + 1 <= kMaxRecordedPoints) {
            w.RecordedPoints2D += 1;
            auto& mem = RedrawMemory[wi];
            const auto at = static_cast<std::size_t>(w.RecordedPoints2D) - 1;
            if (mem.size() <= at) mem.resize(at + 1);
            mem[at] = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(penDown),
                       static_cast<float>(w.PlotRGB[1]), static_cast<float>(w.PlotRGB[2]),
                       static_cast<float>(w.PlotRGB[3])};
        } else {
            w.RecordedPoints2D = kMaxRecordedPoints;
        }
    });
    // This runs even if the steps above failed, so the next segment always starts from this point.
    w.LastPen2D[1] = X;
    w.LastPen2D[2] = Y;
    ReportedStep(ReportToBonaxes(kPlotFail), [&] {
        w.ClipState2D = Outside({FrameU(X), FrameV(Y)}) ? 1 : 0;
        const double check = Outside({FrameU(X), FrameV(Y)}) ? 1 : 0;
        if (check != w.ClipState2D) DllWarning("_Strange behaviour in plot ");
    });
}

void PenUpCurrent() { CurrentRecord().PenDown = 0; }

void BonPointe(double dx, double dy) {
    ReportedStep(ReportToBonaxes("Faute Pointe Bonaxes"), [&] {
        ImageWindowRecord& w = CurrentRecord();
        // Offsets are in hundredths of a millimetre, capped at ±32000 (320 mm), and y is negated:
        // dx = 5 gives ox = 500.
        const double ox = std::fabs(100 * dx) > 32000 ? rt::Sgn(dx) * 32000.0 : std::nearbyint(100 * dx);
        const double oy = std::fabs(100 * dy) > 32000 ? rt::Sgn(-dy) * 32000.0 : std::nearbyint(-100 * dy);
        const auto& L = w.ViewLimits;
        const double bx = Clamp01(FrameU(w.LastPen2D[1])) * L[5], by = Clamp01(FrameV(w.LastPen2D[2])) * L[6];
        const auto& c = w.PointeRGB;
        // The stroke starts at the tip and runs back by the negated offset to the last pen point,
        // pinned to the frame.
        BonDraw(CurrentWindow, 1, 1, bx + ox, by + oy, c[1], c[2], c[3], -ox, -oy);
        BonDraw(CurrentWindow, 0, 1, bx + ox, by + oy, c[1], c[2], c[3], -ox, -oy);
    });
}

void ResetPen() {
    // Swapping with an empty vector also frees each window's storage.
    for (auto& m : RedrawMemory) std::vector<RedrawPoint>().swap(m);
    PenStrokeObserver = nullptr;
}
