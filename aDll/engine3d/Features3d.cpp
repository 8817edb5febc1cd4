/*
 * Draws the 3D furniture of the current window: labelled axis lines, scaled pointers, recorded
 * texts, arcs of tilted circles and a reference sphere with its axis triad. Every stroke goes
 * through PlotLumav on the current window's record. Texts go through Text3dCore, which logs them
 * per window in TextStore before drawing them. The pointer scale is taken from the first window
 * that draws a pointer and kept until ResetFeatures3d clears it with the other shared state.
 * PlotInitSphereEtTriedreRef saves and restores the line colour, mask flag and font around its
 * drawing.
 */
#include "aDll/engine3d/Features3d.h"

#include <cmath>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Polyline3d.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/Texts.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

std::array<std::vector<TextEntry>, kImageWindowCount> TextStore;
// Font name of the last logged text across all windows; a text's Font is filled only when the
// picture's font differs from it.
std::string LastTextFont;
double PointerScale = 0;
double PointerScaleTaken = 0;
Vec3 PointerOrigin{};
Vec3 UnitVectorX{}, UnitVectorY{}, UnitVectorZ{};

namespace {
Vec3 Scaled(const Vec3& v, double k) {
    Vec3 out;
    VecScale(v, k, out);
    return out;
}

// One axis from r to `end` along `unit`, labelled.
void Axis(const Vec3& unit, double r, double end, const char* label) {
    // The pen is lifted first so the axis does not join the previous stroke; the label is written
    // after the end point is plotted.
    PenUpCurrent();
    PlotLumav(Scaled(unit, r), 0);
    PlotLumav(Scaled(unit, end), 0);
    std::string text = label;
    Text3dCore(text);
}

// Pads or cuts a text to exactly 256 characters, the fixed width of a recorded text; "ab" becomes
// "ab" followed by 254 spaces.
std::string Fixed256(const std::string& text) {
    std::string t = text.substr(0, 256);
    t.resize(256, ' ');
    return t;
}
}  // namespace

void PlotAxes3dCore() {
    const ImageWindowRecord& w = CurrentRecord();
    const double L = w.EtendueRadiale, r = w.RayonMini;
    // Nothing is drawn when the radial extent is zero or too small to change RayonMini, e.g. L 0,
    // or L 1e-20 with r 1.
    if (r + L == r) return;
    // The x and y axes run from RayonMini to five sixths of the extent beyond it; the z axis is
    // divided by four times AmplificationAxeZ, e.g. L 12 with amplification 1.5 gives a z axis 2
    // long.
    Axis(UnitVectorX, r, r + (1 - 1.0 / 6) * L, " x.");
    Axis(UnitVectorY, r, r + (1 - 1.0 / 6) * L, " y.");
    Axis(UnitVectorZ, r, r + L / (4 * w.AmplificationAxeZ), " z.");
    PenUpCurrent();
}

void Text3dCore(std::string& text) {
    try {
        ImageWindowRecord& w = CurrentRecord();
        const int win = WindowIndex(CurrentWindow);
        // The anchor is the rounded count of points recorded so far.
        const double n = std::nearbyint(w.RecordedPoints);
        // Texts are logged only when not redrawing, and only while the point memory is within
        // kMaxRecordedPoints.
        if (w.Redrawing == 0 && n <= kMaxRecordedPoints) {
            const double t = w.RecordedTexts + 1;
            // RecordedTexts counts every logged text, even past kMaxRecordedTexts, but only the
            // first kMaxRecordedTexts are stored.
            w.RecordedTexts = t;
            forms::PictureBox& pic = frmGraphes().img(win);
            TextEntry e;
            e.Anchor = n;
            e.Text = Fixed256(text);
            e.Size = GeneralNumber(pic.FontSize() + 0.1);
            if (pic.FontName() != LastTextFont) {
                e.Font = pic.FontName();
                LastTextFont = pic.FontName();
            }
            if (t <= kMaxRecordedTexts) {
                auto& store = TextStore[win];
                // Text number t goes to index t-1; e.g. t 5 on a 3-entry store grows it to 5
                // entries, leaving index 3 default.
                const auto at = static_cast<std::size_t>(t) - 1;
                if (store.size() <= at) store.resize(at + 1);
                store[at] = e;
            }
        }
    } catch (const std::exception&) {
    }
    // Any failure while logging is swallowed, so the text is still drawn here.
    BonTexteLast(text);
}

void Pointe3dCore(const Vec3& origin, const Vec3& vector) {
    ImageWindowRecord& w = CurrentRecord();
    // Pointers are off when AmplificationPointe is 0, and then not even the origin is stored.
    if (w.AmplificationPointe == 0) return;
    if (PointerScaleTaken == 0) {
        // The first pointer of the library fixes the scale for every window.
        PointerScaleTaken = 1;
        // h is the picture height in millimetres; e.g. radii 0 and 10 with a 100 mm picture give
        // PointerScale 2 * 10 / 100 = 0.2.
        const double h = frmGraphes().img(WindowIndex(CurrentWindow)).Height() / 1440 * 25.4;
        PointerScale = rt::CheckedDiv(2 * (w.RayonMaxi - w.RayonMini), h);
    }
    // The origin is kept even when the pen state or the mask flag stops the drawing below.
    PointerOrigin = origin;
    if (w.PenDown == 0 || w.lignecache == 0) return;
    // PointerVector is the given vector stretched by the window's pointer amplification and the
    // shared scale.
    PointerVector = Scaled(vector, w.AmplificationPointe * PointerScale);
    // The packed plot colour from this call is passed back in the last call, after the pointer has
    // been drawn in PointeRGB.
    const double packed = ColourCode(1, w.PlotRGB[1], w.PlotRGB[2], w.PlotRGB[3]);
    ColourCode(-1, w.PointeRGB[1], w.PointeRGB[2], w.PointeRGB[3]);
    PenUpCurrent();
    // The first plot runs with PointeDrawing 1, and the second, at the same origin, with it back
    // at 0.
    w.PointeDrawing = 1;
    PlotLumav(PointerOrigin, 1);
    w.PointeDrawing = 0;
    PlotLumav(PointerOrigin, 1);
    ColourCode(0, packed, 0, 0);
}

void PlotTiltedArc(double start, double end, double& steps, double x0, double y0, double z0, const Vec3& centre,
                   double nutation, double precession) {
    QuietStep([] { forms::DoEvents(); });
    QuietStep([&] {
        // The notice shows whenever the nutation's magnitude lies strictly between 23 and 24
        // degrees.
        if (std::fabs(nutation) > 23 && std::fabs(nutation) < 24)
            MsgBox("No more fixed to Nutation = -23.5\xC2\xB0 =  'Equatorial obliquity (angle of the equateur wrt the "
                   "ecliptic) which was Fixed'",
                   vbOKOnly);
    });
    // Zero steps becomes 36, which is written back to the caller's variable through the reference.
    if (steps == 0) steps = 36;
    const double cN = std::cos(DegToRad(nutation)), sN = std::sin(DegToRad(nutation));
    const double cP = std::cos(DegToRad(precession)), sP = std::sin(DegToRad(precession));
    double c = std::cos(DegToRad(start)), s = std::sin(DegToRad(start));
    const double h = DegToRad((end - start) / steps);
    // A is 1 - cos h and B is sin h, so each pass turns (c, s) by h without new trig calls, since
    // c - (A c + B s) = c cos h - s sin h. E.g. 0 to 360 in 36 steps gives h = 10 degrees and 37
    // points, the last back at the start.
    const double A = 2 * std::sin(h / 2) * std::sin(h / 2), B = std::sin(h);
    // Tilting is skipped when both angles round to 0.
    const bool tilt = !(std::nearbyint(nutation) == 0 && std::nearbyint(precession) == 0);
    const long n = static_cast<long>(steps);
    for (long i = 0; i <= n; ++i) {
        QuietStep([&] {
            // The circle point is turned about Z by the current angle, then about X by the
            // nutation and about Z by the precession, and is then shifted by the centre.
            double x = c * x0 - s * y0, y = s * x0 + c * y0, z = z0;
            if (tilt) {
                const double y1 = cN * y - sN * z, z1 = sN * y + cN * z;
                const double x1 = cP * x - sP * y1, y2 = sP * x + cP * y1;
                x = x1;
                y = y2;
                z = z1;
            }
            Vec3 p;
            p[1] = x + centre[1];
            p[2] = y + centre[2];
            p[3] = z + centre[3];
            PlotLumav(p, 0);
        });
        const double nc = c - (A * c + B * s), ns = s - (A * s - B * c);
        c = nc;
        s = ns;
    }
    QuietStep([] { forms::DoEvents(); });
    QuietStep([] { PenUpCurrent(); });
}

void PlotInitSphereEtTriedreRef(double asd, double incl, double radius, const Vec3& centre, double extent, double rmin,
                                double rref, double& arcs) {
    constexpr const char* kFailText = "PlotInitSphereEtTriedreRef fail";
    ImageWindowRecord& w = CurrentRecord();
    // The axes, the reference circle and the sphere are all drawn in RGB 0, 100, 200.
    double r = 0, g = 100, b = 200;
    ReportedStep(kFailText, [&] { SaveAndSetLineRGB(r, g, b); });
    const double keptMask = w.lignecache;
    // The mask flag is forced to 1 for the whole drawing and put back at the end.
    w.lignecache = 1;
    const double keptFont = w.FontSize;
    ReportedStep(kFailText, [&] { RepereProjectif(asd, incl); });
    const double outer = rmin + extent;
    // An arcs value of 5 skips the axes and the reference circle.
    if (arcs != 5) {
        ReportedStep(kFailText, [&] { Axis(UnitVectorX, rmin, rmin + 5.0 / 6 * extent, " x."); });
        ReportedStep(kFailText, [&] { Axis(UnitVectorY, rmin, rmin + 5.0 / 6 * extent, " y."); });
        ReportedStep(kFailText, [&] { Axis(UnitVectorZ, rmin, rmin + extent / w.AmplificationAxeZ / 4, " z."); });
        ReportedStep(kFailText, [] { PenUpCurrent(); });
        ReportedStep(kFailText, [&] {
            // The reference circle of radius rref is drawn in 144 steps of 2.5 degrees with line
            // attribute 0, and only when it lies inside the outer radius rmin + extent.
            if (rref < outer) {
                const double keptAttribute = w.LineAttribut;
                ApplyLineAttribute(0);
                double steps = 144;
                PlotTiltedArc(0, 360, steps, rref, 0, 0, centre, 0, 0);
                ApplyLineAttribute(keptAttribute);
            }
        });
    }
    ReportedStep(kFailText, [] { RestoreLineRGB(); });
    // The sphere is drawn only when its radius exceeds rmin.
    if (rmin < radius) {
        ReportedStep(kFailText, [&] { SaveAndSetLineRGB(r, g, b); });
        // Nine parallels run from -80 to 80 degrees; latitude 20 gives a circle of radius radius *
        // cos 20 raised by radius * sin 20.
        for (int lat = -80; lat <= 80; lat += 20) {
            ReportedStep(kFailText, [&] {
                Vec3 c = centre;
                c[3] += radius * std::sin(DegToRad(lat));
                // arcs is passed by reference, so a 0 becomes 36 at the first arc and stays 36 for
                // every later arc.
                PlotTiltedArc(0, 360, arcs, radius * std::cos(DegToRad(lat)), 0, 0, c, 0, 0);
            });
        }
        w.lignecache = 1;
        // Meridians come every 15 degrees: each is a half circle from -90 to 90 tilted 90 degrees
        // into a vertical plane, then turned to longitude lon. Longitudes 0 and 360 draw the same
        // meridian.
        for (int lon = 0; lon <= 360; lon += 15)
            ReportedStep(kFailText, [&] { PlotTiltedArc(-90, 90, arcs, radius, 0, 0, centre, 90, lon); });
    }
    // The font size read at the start is set back with the TimesFonte font.
    ReportedStep(kFailText, [&] { SetPlotFont(keptFont, "TimesFonte"); });
    w.lignecache = keptMask;
    ReportedStep(kFailText, [] { RestoreLineRGB(); });
}

void ResetFeatures3d() {
    // Swapping with an empty vector frees each store's capacity as well as its entries.
    for (auto& s : TextStore) std::vector<TextEntry>().swap(s);
    LastTextFont.clear();
    PointerScale = 0;
    PointerScaleTaken = 0;
    PointerOrigin.Fill(0);
    UnitVectorX.Fill(0);
    UnitVectorY.Fill(0);
    UnitVectorZ.Fill(0);
}
