/*
 * Draws each body of an N-body pass into two windows: the Sun window (0) and the Earth-Moon window
 * (1). Each body's vectors come from SunSystemComparison, so DrawSunSystemBody must follow
 * CompareSunSystemBody for the same body. WindowUsed entries act as lazy flags: -1 for the
 * one-time view set-up, 0 for the Sun window and 1 for the Earth-Moon window. The first body
 * needing a window triggers its set-up, and FitSunWindowToBodies clears flag 0 so that the next
 * body sets the Sun window up again. Every drawing call runs through ReportedStep, so a failing
 * step is reported and the steps after it still run.
 */
#include "LumavOrbital/nbody/SunSystemDrawing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/BodyDrawing.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/nbody/SunSystemComparison.h"
#include "LumavOrbital/nbody/SunSystemRun.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

SunSystemViewData SunSystemView;

void ResetSunSystemDrawing() { SunSystemView = SunSystemViewData{}; }

namespace {

// Faults of the drawing are the run's: reported and skipped.
constexpr const char* kRunFault = "FauteRungeKutta";

// The window number is kept in CurrentImageNo and passed by reference, which is why the set-ups
// reselect the current window with SelectWindow(CurrentImageNo).
void SelectWindow(double window) {
    CurrentImageNo = window;
    DrawVariant numero = DrawVariant::Ref(CurrentImageNo);
    CheckDraw(Draw().ChangeImageWindowTo(numero), "ChangeImageWindowTo");
}

void PenUp() {
    DrawVariant a(0), b(0);
    CheckDraw(Draw().Penup(a, b), "Penup");
}

void Colour(double window, double red, double green, double blue) { SelectImageColour(window, red, green, blue); }

void Font(double size, const char* name) {
    std::string font = name;
    SetPolice(size, font);
}

void Line(double code) { SetLineAttribut(code); }

void PrinterOff() {
    DrawVariant off = DrawVariant::Ref(PrinterOffOption);
    CheckDraw(Draw().PrinterTurnOff(off), "PrinterTurnOff");
}

// The library's own font call of a window set-up.
void LibraryFont(double size, const char* name) {
    std::string font = name;
    CheckDraw(Draw().Police(size, font), "Police");
}

// The origin's label of a window.
void OriginLabel(const char* text) {
    double x = 0, y = 0, z = 0;
    CheckDraw(Draw().Plot3d(x, y, z), "Plot3d");
    std::string t = text;
    CheckDraw(Draw().Text3d(t), "Text3d");
}

// Once per program start (or after the orbit form cleared the windows): the view of the Sun System
// drawing. The shared view values take it for the run; the driver gives the case its own back.
void OneTimeSetUp() {
    // A default-built view; the literals written below equal its defaults as well, so every set-up
    // starts from the same view whatever an earlier run left.
    const SunSystemViewData v{};
    ReportedStep(kRunFault, [&] {
        SunSystemView.WidthMm = v.WidthMm;
        SunSystemView.HeightMm = v.HeightMm;
        SunSystemView.ScreenCoefficient = v.ScreenCoefficient;
        SunSystemView.ZZoom = 1;
        SunSystemView.AsdDeg = 1;
        SunSystemView.InclDeg = 91;
        SunSystemView.LowestRadius = 0;
        SunSystemView.LargestRadius = 1e9 * 250;
        SunSystemView.ReferenceRadius = 1e9 * 150;
        // These shared globals are what the drawing library reads; the driver's CaseContext gives
        // the case's own values back when the run ends.
        LargeurEch0Mm = SunSystemView.WidthMm;
        HauteurEch0Mm = SunSystemView.HeightMm;
        TailleEcranCoefficient = SunSystemView.ScreenCoefficient;
        // VisuRadii slots: 3 holds the Z zoom, 2 the lowest radius, 1 the largest and 0 the
        // reference radius.
        DEL.VisuRadii[3] = SunSystemView.ZZoom;
        DOP.ViewAngles[1] = SunSystemView.AsdDeg;
        DOP.ViewAngles[2] = SunSystemView.InclDeg;
        DEL.VisuRadii[2] = SunSystemView.LowestRadius;
        DEL.VisuRadii[1] = SunSystemView.LargestRadius;
        DEL.VisuRadii[0] = SunSystemView.ReferenceRadius;
    });
    ReportedStep(kRunFault, [] { PrinterOff(); });
    ReportedStep(kRunFault, [] { Line(AxisLineType); });
}

// Stores a window's view under its number and marks it initialised; largest is the radial extent
// the window was set up with.
void RecordWindowView(long window, double largest) {
    WindowViewRecord& r = WindowViewSettings[window];
    r.AmplificationAxeZ = SunSystemView.ZZoom;
    r.EtendueRadiale = largest;
    r.RayonMini = SunSystemView.LowestRadius;
    r.RayonReference = SunSystemView.ReferenceRadius;
    r.FocusViewValue = DOP.ViewValue;
    r.RayonSphere = DEL.FocusRadius;
    r.Initialised = 1;
}

void Features(double lowest) {
    double zoom = SunSystemView.ZZoom, arrow = DCO.AmplificationPointe, cubic = BonaxeCubique;
    double width = SunSystemView.WidthMm, height = SunSystemView.HeightMm, screen = SunSystemView.ScreenCoefficient;
    CheckDraw(Draw().InitFirstBriFeatures(zoom, arrow, cubic, lowest, width, height, screen), "InitFirstBriFeatures");
}

void InitWindow(double extent) {
    double shift = 0, asd = SunSystemView.AsdDeg, incl = SunSystemView.InclDeg, theta = 0;
    std::string message;
    DrawVariant omitted;
    CheckDraw(Draw().InitLumavWindow(shift, asd, incl, theta, extent, message, omitted), "InitLumavWindow");
}

// Leaves the pen up both before and after, so the next plotted point does not join the axes' triad
// or label.
void Axes(double referenceRadius, const char* label) {
    ReportedStep(kRunFault, [] { PenUp(); });
    ReportedStep(kRunFault, [] { Line(AxisLineType); });
    ReportedStep(kRunFault, [&] {
        double sphere = 0, arcs = 10;
        DrawSphereTriedres(sphere, SphereCentre, referenceRadius, arcs);
    });
    ReportedStep(kRunFault, [] { Line(0); });
    ReportedStep(kRunFault, [] { Font(6, "TimesFonte"); });
    ReportedStep(kRunFault, [&] { OriginLabel(label); });
    ReportedStep(kRunFault, [] { Font(6, "C"); });
    ReportedStep(kRunFault, [] { PenUp(); });
}

// The Sun window is drawn in metres, as the Earth-Moon window is: the library's scale label
// counts in the window's own unit, and would read "1 / 30" for a window in astronomical units.
void SunWindowSetUp() {
    ReportedStep(kRunFault, [] {
        SphereCentre.Fill(0);
        AxisLineType = 1;
        DrawingSetupMode = 1;
        // The extent covers whichever is larger, the default radius or the bodies' reach: with
        // LargestRadius 2.5e11 and BodiesReach 3.15e11, the extent is 3.15e11 m.
        SunSystemView.SunWindowExtent = std::max(SunSystemView.LargestRadius, SunSystemView.BodiesReach);
        // The view is recorded before the window is cleared, so it holds the extent actually used
        // for this set-up.
        RecordWindowView(0, SunSystemView.SunWindowExtent);
    });
    ReportedStep(kRunFault, [] { SelectWindow(CurrentImageNo); });
    ReportedStep(kRunFault, [] { CheckDraw(Draw().ClearImageWindow(), "ClearImageWindow"); });
    ReportedStep(kRunFault, [] {
        std::string side = "e";
        CheckDraw(Draw().PositionImageWindow(side), "PositionImageWindow");
    });
    ReportedStep(kRunFault, [] { LibraryFont(5, "T"); });
    ReportedStep(kRunFault, [] { PenUp(); });
    ReportedStep(kRunFault, [] { Line(AxisLineType); });
    ReportedStep(kRunFault, [] { Features(SunSystemView.LowestRadius); });
    ReportedStep(kRunFault, [] { Font(6, "TimesFonte"); });
    // With the default LowestRadius of 0, the window spans the whole extent.
    ReportedStep(kRunFault, [] { InitWindow(SunSystemView.SunWindowExtent - SunSystemView.LowestRadius); });
    Axes(SunSystemView.ReferenceRadius, "Sun");
}

void EarthMoonWindowSetUp() {
    ReportedStep(kRunFault, [] {
        DrawingSetupMode = 1;
        // The Earth-Moon window has a fixed 4e8 m extent above the lowest radius and does not
        // follow the bodies' reach.
        RecordWindowView(1, SunSystemView.LowestRadius + EarthMoonWindowExtent);
    });
    ReportedStep(kRunFault, [] { PrinterOff(); });
    ReportedStep(kRunFault, [] { SelectWindow(CurrentImageNo); });
    ReportedStep(kRunFault, [] { CheckDraw(Draw().ClearImageWindow(), "ClearImageWindow"); });
    ReportedStep(kRunFault, [] {
        std::string side = "e";
        CheckDraw(Draw().PositionImageWindow(side), "PositionImageWindow");
    });
    ReportedStep(kRunFault, [] { LibraryFont(5, "T"); });
    ReportedStep(kRunFault, [] { PenUp(); });
    ReportedStep(kRunFault, [] { Line(AxisLineType); });
    ReportedStep(kRunFault, [] { Features(SunSystemView.LowestRadius); });
    ReportedStep(kRunFault, [] { InitWindow(EarthMoonWindowExtent); });
    Axes(SunSystemView.ReferenceRadius, "Earth Moon");
}

void Plot(double scale, Vec3 v) { PlotPointScaled(scale, v); }

}  // namespace

void FitSunWindowToBodies(long N) {
    ReportedStep(kRunFault, [&] {
        double reach = 0;
        for (long i = 1; i <= N; ++i) {
            const SunSystemBody& b = SunSystemBodies[i];
            const std::string parent = TrimUcase(b.ParentName);
            // Only closed orbits about the Sun count: other parents, non-positive periods and
            // eccentricities outside [0, 1) have no heliocentric aphelion to fit.
            if ((parent != "SUN" && parent != "SOLEIL") || b.PeriodDays <= 0 || b.Eccentricity < 0 ||
                b.Eccentricity >= 1)
                continue;
            // The aphelion a (1 + e), with the semi-major axis from the period.
            const double period = b.PeriodDays * 86400;
            // Kepler's third law, with the period converted to seconds: a = cbrt(GM T² / 4π²).
            const double a = std::cbrt(b.ParentGM * period * period / (4 * Pi * Pi));
            reach = std::max(reach, a * (1 + b.Eccentricity));
        }
        // A margin, so that a body at its aphelion is not drawn on the frame.
        SunSystemView.BodiesReach = 1.05 * reach;
        // Only a Sun window already set up and too small is cleared; the next DrawSunSystemBody
        // then reruns SunWindowSetUp with the larger extent. If no body qualifies, the reach is 0
        // and the extent falls back to LargestRadius.
        if (WindowUsed[0] != 0 && SunSystemView.BodiesReach > SunSystemView.SunWindowExtent) WindowUsed[0] = 0;
    });
}

void DrawSunSystemBody(long i) {
    SunSystemComparisonData& c = SunSystemComparison;
    // A reference into the run state, so forcing a zero zoom to 1 below is kept for later passes
    // and keeps 1 / Z finite.
    double& Z = SunSystemRunState.EarthMoonZoom;
    std::string name;
    ReportedStep(kRunFault, [&] { name = TrimUcase(SunSystemBodies[i].Name); });

    // Runs once, until something clears this flag, and before any window is selected, so both
    // window set-ups read the fixed view.
    if (WindowUsed[-1] == 0) {
        OneTimeSetUp();
        WindowUsed[-1] = 1;
    }
    // The Sun window is selected for every body, since the previous body may have left window 1
    // current.
    ReportedStep(kRunFault, [] { SelectWindow(0); });
    ReportedStep(kRunFault, [&] { SetBodyColor(name, static_cast<double>(i)); });
    if (WindowUsed[0] == 0) {
        SunWindowSetUp();
        WindowUsed[0] = 1;
    }
    ReportedStep(kRunFault, [] { PenUp(); });
    if (i == 1) {
        // The Sun's own small motion, magnified as the Moon's offset is.
        if (Z == 0) Z = 1;
        ReportedStep(kRunFault, [] { Colour(0, 155, 0, 125); });
        ReportedStep(kRunFault, [&] { Plot(1 / Z, c.rSun); });
        ReportedStep(kRunFault, [] { ResetColour(); });
        ReportedStep(kRunFault, [] { PenUp(); });
    }
    // For the Moon and the vehicle, r was already zoomed about the Earth by CompareSunSystemBody.
    ReportedStep(kRunFault, [&] { Plot(1, c.r); });
    if (c.Analytical != 0) {
        ReportedStep(kRunFault, [] { Colour(0, 0, -1, -1); });
        ReportedStep(kRunFault, [] { PenUp(); });
        ReportedStep(kRunFault, [&] { Plot(1, c.a); });
        ReportedStep(kRunFault, [] { ResetColour(); });
        ReportedStep(kRunFault, [] { PenUp(); });
    }
    // Only the Moon and the space vehicle, once an Earth was captured in the run, carry geocentric
    // vectors; every other body stops here.
    if (c.HasGeocentric == 0) return;

    // Z is set again because the check above runs only for body 1.
    if (Z == 0) Z = 1;
    ReportedStep(kRunFault, [] { SelectWindow(1); });
    if (WindowUsed[1] == 0) {
        EarthMoonWindowSetUp();
        WindowUsed[1] = 1;
    }
    ReportedStep(kRunFault, [] { Colour(1, 0, -1, -1); });
    ReportedStep(kRunFault, [] { PenUp(); });
    ReportedStep(kRunFault, [&] { Plot(1, c.g); });
    ReportedStep(kRunFault, [] { PenUp(); });
    if (c.Analytical != 0) {
        ReportedStep(kRunFault, [] { ResetColour(); });
        ReportedStep(kRunFault, [] { Colour(1, 50, -1, -1); });
        // Analytical minus integrated geocentric position, drawn from the window's origin.
        Vec3 e;
        // Both vectors are zoomed about the Earth: a = rEarth + Z·ga and r = rEarth + Z·g, so e =
        // Z·(ga − g), the geocentric offset already magnified Z times.
        ReportedStep(kRunFault, [&] { VecLin2(c.a, 1.0, c.r, -1.0, e); });
        ReportedStep(kRunFault, [] { PenUp(); });
        ReportedStep(kRunFault, [&] { Plot(Z, e); });
        ReportedStep(kRunFault, [] { CheckDraw(Draw().unRGBcol(), "unRGBcol"); });
    }
}

void ShowNextBodyName(long N) {
    ReportedStep(kRunFault, [&] {
        const long counter = static_cast<long>(SunSystemView.NameCounter);
        // Cycles the counter through 1..N: with N = 3, a counter of 3 gives 1 and a counter of 0
        // also gives 1. A non-positive N sets it to 0 and shows no name.
        SunSystemView.NameCounter = N > 0 ? counter % N + 1 : 0;
        if (N > 0) Panel().ShowPassBodyName(SunSystemBodies[static_cast<long>(SunSystemView.NameCounter)].Name);
    });
}
