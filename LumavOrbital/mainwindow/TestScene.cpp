// "Some Tests": a fixed scene in drawing window 0 that exercises the drawing class end to end: the
// window set-up, a sphere with its triad, hidden parts masked, a curve turned point by point through
// the Euler rotations, and three labelled axes.
#include <cmath>
#include <exception>
#include <string>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "shared/Alerts.h"
#include "shared/Rotations.h"

namespace {

// The scene's view values, in the drawing class's units (sizes in mm, lengths in the scene's own).
constexpr double kSphereRadius = 150, kReferenceRadius = 200, kExtent = 400, kAxisLength = 100;

void Axis(double x, double y, double z, const char* label) {
    _clsLumavDraw& d = Draw();
    DrawVariant none2D(0), none(0);
    CheckDraw(d.Penup(none2D, none), "Penup");
    double ox = 0, oy = 0, oz = 0;
    CheckDraw(d.Plot3d(ox, oy, oz), "Plot3d");
    CheckDraw(d.Plot3d(x, y, z), "Plot3d");
    std::string text = label;
    CheckDraw(d.Text3d(text), "Text3d");
}

void DrawScene();

}  // namespace

void DrawTestScene() {
    FrmDessinForm& w = FrmDessin();
    w.Command1.SetCaption("Some Tests");
    DEL.FocusRadius = kSphereRadius;
    DCO.AmplificationPointe = 1;
    PrinterOffOption = w.Coche1.Value();
    try {
        DrawScene();
    } catch (const std::exception& e) {
        // A test command: a drawing library that fails is noted in the log and nothing more.
        LogWarning("Some Tests fail " + std::string(e.what()));
    }
    EulerCacheReady = 0;
    EulerICacheReady = 0;
}

namespace {

void DrawScene() {

    _clsLumavDraw& d = Draw();
    DrawVariant window(0);
    CheckDraw(d.ChangeImageWindowTo(window), "ChangeImageWindowTo");
    CheckDraw(d.ClearImageWindow(), "ClearImageWindow");
    std::string side = "e";
    CheckDraw(d.PositionImageWindow(side), "PositionImageWindow");
    DrawVariant printerOff = DrawVariant::Ref(PrinterOffOption);
    CheckDraw(d.PrinterTurnOff(printerOff), "PrinterTurnOff");
    double fontSize = 5;
    std::string font = "T";
    CheckDraw(d.Police(fontSize, font), "Police");
    double zoomZ = 1, arrow = DCO.AmplificationPointe, cubic = 0, rmin = 0, width = 110, height = 110, screen = 1;
    CheckDraw(d.InitFirstBriFeatures(zoomZ, arrow, cubic, rmin, width, height, screen), "InitFirstBriFeatures");
    double shift = 0, ra = 30, incl = 20, theta = 0, extent = kExtent;
    std::string message = "Some Tests";
    DrawVariant omitted;
    CheckDraw(d.InitLumavWindow(shift, ra, incl, theta, extent, message, omitted), "InitLumavWindow");
    double sphere = DEL.FocusRadius, dx = 0, dy = 0, dz = 0, reference = kReferenceRadius, arcs = 12;
    CheckDraw(d.PlotSphereTriedres(sphere, dx, dy, dz, reference, arcs), "PlotSphereTriedres");
    double hiddenLine = 1;
    CheckDraw(d.PlotMask(hiddenLine, sphere), "PlotMask");

    // A tilted circle: each point turned back into the scene's frame, then projected onto a frame
    // turned by the running angle.
    DrawVariant none2D(0), none(0);
    CheckDraw(d.Penup(none2D, none), "Penup");
    for (int deg = 0; deg <= 357; deg += 3) {
        const double a = deg * std::acos(-1.0) / 180;
        Vec3 p{}, q{}, r{};
        p[1] = kReferenceRadius * std::cos(a);
        p[2] = kReferenceRadius * std::sin(a);
        EulerI(p, 0.3, 0.5, 0, q);
        Euler(q, a / 8, 0, 0, r);
        CheckDraw(d.Plot3d(r[1], r[2], r[3]), "Plot3d");
    }
    CheckDraw(d.unPlotMask(), "unPlotMask");
    Axis(kAxisLength, 0, 0, "x");
    Axis(0, kAxisLength, 0, "y");
    Axis(0, 0, kAxisLength, "z");
}

}  // namespace
