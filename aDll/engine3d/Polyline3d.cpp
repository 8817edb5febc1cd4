/*
 * PlotLumav takes each 3D point of a drawing, drops it if any coordinate is not finite, and
 * otherwise passes it to DrawOne. DrawOne pulls the point towards the view centre, stretches Z and
 * projects it on the first two axes of the window's projection frame for the 2D pen, hiding or
 * cutting segments that pass behind the central sphere. In the cubic view, a window's first point
 * first draws three walls of a cube around CubeCentre, and each point with flag 0 also leaves a
 * dot on each wall. Record then appends the point to the window's PointMemory, with the pen state
 * it arrived with and its packed colour, unless the window is being redrawn. State lives in the
 * current window's record (PenDown, HiddenCount, LastPen2D, FirstPointDone) and in this file's
 * globals, which ResetPolyline3d clears.
 */
#include "aDll/engine3d/Polyline3d.h"

#include <algorithm>
#include <cmath>

#include "aDll/plot2d/Pen.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

std::array<std::vector<PointEntry>, kImageWindowCount> PointMemory;
Vec3 PlotCentre{};
Vec3 PointerVector{};
rt::FixedArray<double, 0, kLastImageWindow> ExtentInitialised{};
Vec3 CubeCentre{};
double NonFinitePointReported = 0;

namespace {
const char* const kPlotFail = "PlotLumav fail";

double Dot(const Vec3& a, const Vec3& b) { return VecDot(a, b); }

// A zero maximum radius takes the radial extent, and then the extent is made the span from the
// minimum to the maximum radius. For example, RayonMaxi 0, EtendueRadiale 10 and RayonMini 2 give
// RayonMaxi 10 and EtendueRadiale 8.
void NormaliseExtent(ImageWindowRecord& w) {
    if (w.RayonMaxi == 0) w.RayonMaxi = w.EtendueRadiale;
    if (w.RayonMaxi - w.RayonMini != w.EtendueRadiale) w.EtendueRadiale = w.RayonMaxi - w.RayonMini;
}

// An unset (zero) proximity counts as 1.5.
double ProximityFactor(const ImageWindowRecord& w) { return w.CubicProximity == 0 ? 1.5 : w.CubicProximity; }

// Cuts the segment from the visible pen point (x0, y0) towards the hidden (u, v) at the outline of
// radius rho and draws to the crossing nearer the visible end.
void CutAtOutline(ImageWindowRecord& w, double x0, double y0, double u, double v, double rho) {
    w.HiddenCount += 1;
    const double k = std::fabs(u - x0) < 0.0001 ? 0 : (v - y0) / (u - x0);
    const double c = y0 - k * x0;
    // Substituting y = k·x + c into x² + y² = rho² gives alpha·x² + beta·x + gamma = 0. Example:
    // from (2, 0) to the hidden (0, 0) with rho 1, k and c are 0, the roots are x = 1 and x = -1,
    // and (1, 0), at squared distance 1 rather than 9, is drawn.
    const double alpha = k * k + 1, beta = 2 * k * c, gamma = c * c - rho * rho;
    const double delta = beta * beta - 4 * alpha * gamma;
    // With no crossing the pen is not moved; only the hidden end is remembered as the last pen
    // position.
    if (delta <= 0) {
        w.LastPen2D[1] = u;
        w.LastPen2D[2] = v;
        return;
    }
    const double x1 = (-beta + std::sqrt(delta)) / (2 * alpha), x2 = (-beta - std::sqrt(delta)) / (2 * alpha);
    const double y1 = k * x1 + c, y2 = k * x2 + c;
    const double d1 = (x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0);
    const double d2 = (x2 - x0) * (x2 - x0) + (y2 - y0) * (y2 - y0);
    if (d1 <= d2) BonPlot(x1, y1);
    else BonPlot(x2, y2);
}

// Draws one point P with selector s (0 the point, 1 to 3 its dot on the x, y or z wall); B is the
// point given to PlotLumav.
void DrawOne(Vec3 P, int s, const Vec3& B) {
    ImageWindowRecord& w = CurrentRecord();
    const Vec3 A = P;
    double u = 0, v = 0, u0 = 0, v0 = 0;
    // The radius is taken before the Z stretch, so the pull below works on the caller's
    // coordinates.
    const double r = NormSeule(P);
    // A point at the origin is drawn at the origin whatever the mode.
    if (r == 0) {
        P.Fill(0);
    } else {
        P[3] *= w.AmplificationAxeZ;
        if (w.BonaxeCubique == 0) {
            // In the plain view every coordinate is scaled by 1 - RayonMini/r, so the point moves
            // RayonMini towards the centre. For example, r 10 with RayonMini 4 gives factor 0.6
            // and radius 6.
            const double f = 1 - rt::CheckedDiv(w.RayonMini, r);
            for (double& x : P) x *= f;
        } else if (w.BonaxeCubique == 1 && w.FirstPointDone == 1) {
            const double rb = NormSeule(B);
            if (rb == 0) {
                P.Fill(0);
            } else {
                const double f = 1 - w.RayonMini / rb;
                for (int i = 1; i <= 3; ++i) P[i] = f * B[i];
                if (s >= 1 && s <= 3) P[s] = A[s];
                P[3] *= w.AmplificationAxeZ;
            }
        }
        const auto& E = w.ProjectionFrame;
        u = Dot(P, E[1]);
        v = Dot(P, E[2]);
        // A logarithmic axis takes the raw coordinate instead of the projection.
        if (w.LogX == 1) u = P[1];
        if (w.LogY == 1) v = P[2];
        // u0 and v0 keep the position without the pointer offset; the hidden-point paths use them
        // for the remembered pen position.
        u0 = u;
        v0 = v;
        if (w.PointeDrawing == 1) {
            u += Dot(PointerVector, E[1]);
            v += Dot(PointerVector, E[2]);
        }
    }
    w.LastPointHidden = 1;
    if (w.lignecache == 0) {
        BonPlot(u, v);
        w.LastPointHidden = 0;
        return;
    }
    // The sign of lignecache sets which side of the third frame axis counts as in front; a depth
    // of 0 or more is drawn plainly.
    const double depth = Dot(P, w.ProjectionFrame[3]) * w.lignecache;
    if (depth >= 0) {
        BonPlot(u, v);
        w.LastPointHidden = 0;
        return;
    }
    // Behind the view, rho is the sphere's radius after the pull by RayonMini, and the point is
    // hidden only when its projection falls inside that disc.
    const double rho = w.rplanet - w.RayonMini;
    const double d = std::sqrt(u * u + v * v);
    if (rho <= d) {
        // Coming out of the disc after hidden points, the pen is lifted and the position stored,
        // so the next segment starts here instead of crossing the sphere.
        if (w.HiddenCount == 0) {
            BonPlot(u, v);
            w.LastPointHidden = 0;
        } else {
            if (w.PointeDrawing == 1) u = u0, v = v0;
            w.HiddenCount = 0;
            w.LastPen2D[1] = u;
            w.LastPen2D[2] = v;
            PenUpCurrent();
        }
        return;
    }
    if (w.PointeDrawing == 1) u = u0, v = v0;
    if (w.PenDown == 1) {
        const double x0 = w.LastPen2D[1], y0 = w.LastPen2D[2];
        const double d0 = std::sqrt(x0 * x0 + y0 * y0);
        // For the first hidden point after a visible one outside the disc, the segment is cut at
        // the outline; otherwise the pen is lifted and the hidden position stored.
        if (w.HiddenCount < 1 && rho <= d0) {
            CutAtOutline(w, x0, y0, u, v, rho);
        } else {
            PenUpCurrent();
            w.LastPen2D[1] = u;
            w.LastPen2D[2] = v;
        }
    } else {
        // With the pen up, the position is only stored and counted as hidden.
        w.LastPen2D[1] = u;
        w.LastPen2D[2] = v;
        w.HiddenCount += 1;
    }
}

// Half the side of the cubic view's walls: the extent as the first point normalises it, drawn
// nearer by the proximity factor.
double CubeHalfSide(const ImageWindowRecord& w) {
    // Example: RayonMaxi 10, RayonMini 0 and the default proximity 1.5 give 10 / 1.5^0.66 ≈ 7.65.
    const double highest = w.RayonMaxi == 0 ? w.EtendueRadiale : w.RayonMaxi;
    return rt::CheckedDiv(highest - w.RayonMini, std::pow(ProximityFactor(w), 0.66));
}

void DrawCubeWalls() {
    ImageWindowRecord& w = CurrentRecord();
    NormaliseExtent(w);
    const double m = CubeHalfSide(w);
    w.CubeDistance = m;
    CubeCentre = PlotCentre;
    Vec3 lo, hi;
    for (int i = 1; i <= 3; ++i) {
        lo[i] = CubeCentre[i] - m;
        hi[i] = CubeCentre[i] + m;
    }
    // The walls are drawn unhidden, unstretched and 1.5 times brighter (capped at 255); all three
    // settings are restored at the end.
    const double keptMask = w.lignecache, keptZ = w.AmplificationAxeZ;
    const Rgb3 keptRgb = w.PlotRGB;
    w.lignecache = 0;
    w.AmplificationAxeZ = 1;
    for (double& c : w.PlotRGB) c = std::min(255.0, c * 1.5);
    auto corner = [](double x, double y, double z) {
        Vec3 p;
        p[1] = x;
        p[2] = y;
        p[3] = z;
        return p;
    };
    // Each wall is a closed square of five corners (the first repeated) on the low side of the
    // cube: the y, z and x walls in turn, matching the dots PlotLumav puts at the centre minus m.
    const Vec3 squares[3][5] = {
        {corner(lo[1], lo[2], lo[3]), corner(hi[1], lo[2], lo[3]), corner(hi[1], lo[2], hi[3]), corner(lo[1], lo[2], hi[3]),
         corner(lo[1], lo[2], lo[3])},
        {corner(lo[1], lo[2], lo[3]), corner(hi[1], lo[2], lo[3]), corner(hi[1], hi[2], lo[3]), corner(lo[1], hi[2], lo[3]),
         corner(lo[1], lo[2], lo[3])},
        {corner(lo[1], lo[2], lo[3]), corner(lo[1], hi[2], lo[3]), corner(lo[1], hi[2], hi[3]), corner(lo[1], lo[2], hi[3]),
         corner(lo[1], lo[2], lo[3])}};
    for (const auto& square : squares) {
        // The pen is lifted before each square so the walls are not joined to each other.
        ReportedStep(kPlotFail, [] { PenUpCurrent(); });
        for (const Vec3& c : square) ReportedStep(kPlotFail, [&] { DrawOne(c, 0, c); });
    }
    PenUpCurrent();
    w.lignecache = keptMask;
    w.AmplificationAxeZ = keptZ;
    w.PlotRGB = keptRgb;
}

void Record(const Vec3& A) {
    ImageWindowRecord& w = CurrentRecord();
    // A redraw replays recorded points and must not record them again.
    if (w.Redrawing != 0) return;
    auto& mem = PointMemory[WindowIndex(CurrentWindow)];
    auto append = [&](float x, float y, float z, float pen, const float* colour) {
        // n is the 1-based entry number; past kMaxRecordedPoints the entry is dropped and
        // RecordedPoints stays unchanged.
        const double n = w.RecordedPoints + 1;
        if (n > kMaxRecordedPoints) return;
        w.RecordedPoints = n;
        const auto at = static_cast<std::size_t>(n) - 1;
        // A new slot is zero-filled, so a pointer entry written there, which gets no colour, keeps
        // 0 as its colour.
        if (mem.size() <= at) mem.resize(at + 1, PointEntry{0, 0, 0, 0, 0});
        PointEntry& e = mem[at];
        e[0] = x;
        e[1] = y;
        e[2] = z;
        e[3] = pen;
        if (colour) e[4] = *colour;
    };
    // While the pointer is drawn, a pen-10 entry holding the pointer vector comes before the point
    // it belongs to.
    if (w.PointeDrawing == 1)
        append(static_cast<float>(PointerVector[1]), static_cast<float>(PointerVector[2]),
               static_cast<float>(PointerVector[3]), 10, nullptr);
    const float colour = static_cast<float>(ColourCode(1, w.PlotRGB[1], w.PlotRGB[2], w.PlotRGB[3]));
    // The pen code is PenDown as PlotLumav restored it for this call, which is the pen state on
    // entry.
    append(static_cast<float>(A[1]), static_cast<float>(A[2]), static_cast<float>(A[3]), static_cast<float>(w.PenDown),
           &colour);
}
}  // namespace

double CubeWallsReach(const ImageWindowRecord& w, double x0, double y0) {
    const double m = CubeHalfSide(w);
    double reach = 0;
    // The corners of the three walls: every corner of the cube but the one on none of them.
    for (int i = 0; i < 7; ++i) {
        Vec3 c;
        // Bit k-1 of i picks +m or -m on axis k; i = 7, which is all +m, is the corner left out.
        for (int k = 1; k <= 3; ++k) c[k] = PlotCentre[k] + ((i >> (k - 1)) & 1 ? m : -m);
        reach = std::max({reach, std::fabs(Dot(c, w.ProjectionFrame[1]) - x0), std::fabs(Dot(c, w.ProjectionFrame[2]) - y0)});
    }
    // A little inside the frame rather than on its line.
    return 1.02 * reach;
}

double ColourCode(double mode, double a, double b, double c) {
    // Each channel keeps 5 bits. For example, (255, 128, 0) packs to 0·1024 + 16·32 + 31 = 543.
    if (mode == 1) return std::floor(c / 8) * 1024 + std::floor(b / 8) * 32 + std::floor(a / 8);
    ImageWindowRecord& w = CurrentRecord();
    if (mode == 0) {
        // Unpacking 543 gives blue 0, green 128 and red 248: each channel comes back as a multiple
        // of 8, without its low three bits.
        const double blue = std::floor(a / 1024) * 8;
        const double green = std::floor((a - blue / 8 * 1024) / 32) * 8;
        const double red = std::floor(a - green / 8 * 32 - blue / 8 * 1024) * 8;
        w.PlotRGB[1] = red;
        w.PlotRGB[2] = green;
        w.PlotRGB[3] = blue;
        return red;
    }
    if (mode == -1) {
        w.PlotRGB[1] = std::floor(a);
        w.PlotRGB[2] = std::floor(b);
        w.PlotRGB[3] = std::floor(c);
    }
    return 0;
}

void PlotLumav(const Vec3& point, short flag) {
    ImageWindowRecord& w = CurrentRecord();
    // A point that is not a number has no place: it is skipped (the line resumes at the next good
    // point) and reported once, not at every point of a failing trajectory.
    if (!std::isfinite(point[1]) || !std::isfinite(point[2]) || !std::isfinite(point[3])) {
        if (NonFinitePointReported == 0) {
            NonFinitePointReported = 1;
            UserWarning(std::string(kPlotFail) + ": points that are not numbers are not drawn");
        }
        PenUpCurrent();
        return;
    }
    // The entry pen state is put back before Record so that the entry tells whether this point
    // starts a polyline; after recording, the pen is left down for the next point.
    const double entryPen = w.PenDown;
    if (w.BonaxeCubique == 1) {
        ReportedStep(kPlotFail, [&] {
            if (w.FirstPointDone == 0) {
                DrawCubeWalls();
                w.FirstPointDone = 1;
            }
        });
        // Flag 0 also marks the point on each wall by setting x, y or z to the cube centre minus
        // CubeDistance, and the pen is lifted after each of these draws.
        if (flag == 0) {
            const double m = w.CubeDistance;
            Vec3 P = point;
            ReportedStep(kPlotFail, [&] { DrawOne(P, 0, point); });
            PenUpCurrent();
            P = point;
            P[1] = CubeCentre[1] - m;
            ReportedStep(kPlotFail, [&] { DrawOne(P, 1, point); });
            PenUpCurrent();
            P = point;
            P[2] = CubeCentre[2] - m;
            ReportedStep(kPlotFail, [&] { DrawOne(P, 2, point); });
            PenUpCurrent();
            P = point;
            // DrawOne stretches z by AmplificationAxeZ, so the z wall value is divided by it here
            // to land on the wall.
            ReportedStep(kPlotFail, [&] { P[3] = rt::CheckedDiv(CubeCentre[3] - m, w.AmplificationAxeZ); });
            ReportedStep(kPlotFail, [&] { DrawOne(P, 3, point); });
            PenUpCurrent();
        }
        ReportedStep(kPlotFail, [&] { DrawOne(point, 0, point); });
    } else {
        ReportedStep(kPlotFail, [&] {
            const int i = WindowIndex(CurrentWindow);
            if (ExtentInitialised[i] == 0) {
                NormaliseExtent(w);
                ExtentInitialised[i] = 1;
            }
        });
        // In plain mode an extent that is still 0 is taken from the radius span at every point.
        if (w.EtendueRadiale == 0) w.EtendueRadiale = w.RayonMaxi - w.RayonMini;
        ReportedStep(kPlotFail, [&] { DrawOne(point, 0, point); });
    }
    w.PenDown = entryPen;
    ReportedStep(kPlotFail, [&] { Record(point); });
    w.PenDown = 1;
}

const PointEntry& RecordedPoint(int window, long i) {
    const auto& mem = PointMemory.at(static_cast<std::size_t>(window));
    if (i < 1 || static_cast<std::size_t>(i) > mem.size()) rt::Raise(rt::ErrSubscriptOutOfRange, "Subscript out of range");
    return mem[static_cast<std::size_t>(i) - 1];
}

void ResetPolyline3d() {
    // Swapping with an empty vector releases each window's storage, not just its contents.
    for (auto& m : PointMemory) std::vector<PointEntry>().swap(m);
    PlotCentre.Fill(0);
    PointerVector.Fill(0);
    ExtentInitialised.Fill(0);
    CubeCentre.Fill(0);
    NonFinitePointReported = 0;
}
