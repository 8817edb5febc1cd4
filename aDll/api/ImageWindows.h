#pragma once
// The drawing library's records of its 28 drawing windows (picture boxes img(0) .. img(27) of the
// drawing window), the current window every drawing call works on, and the module state the class
// methods share. Window 10 is the zoom window; windows 11 to 27 serve the 2D element-table plots;
// windows 0 to 9 are free for the client.
#include <string>

#include "aDll/api/DrawVariant.h"
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

inline constexpr int kImageWindowCount = 28;
inline constexpr int kLastImageWindow = 27;
inline constexpr int kZoomWindow = 10;
inline constexpr int kFirstElementWindow = 11;
// Recorded points of a window (3D and 2D pen alike) and recorded texts.
inline constexpr double kMaxRecordedPoints = 262143;
inline constexpr double kMaxRecordedTexts = 2000;

using Rgb3 = rt::FixedArray<double, 1, 3>;

struct ImageWindowRecord {
    double AmplificationAxeZ = 0;
    double AmplificationPointe = 0;
    double BonaxeCubique = 0;
    double TailleEcranCoefficient = 0;
    double RayonMini = 0;
    double RayonMaxi = 0;
    double RayonReference = 0;
    double rplanet = 0;
    double lignecache = 0;
    rt::FixedArray<Vec3, 1, 3> ProjectionFrame{};  // E1 window horizontal, E2 vertical, E3 line of sight
    double CubeDistance = 0;
    double EtendueRadiale = 0;
    double EchelleMm = 0;
    double AsdDdeg = 0;
    double xInclDdeg = 0;
    double CubicProximity = 0;
    Vec3 SphereCentre{};
    double thetaddeg = 0;
    double ArcsNumber = 0;
    Rgb3 SavedPlotRGB{};
    Rgb3 SavedPointeRGB{};
    double LineAttribut = 0;
    double FontSize = 0;
    std::string FontName;
    std::string MessageToPlot;
    Rgb3 PlotRGB{};
    Rgb3 PointeRGB{};
    double LargeurEch0Mm = 0;
    double HauteurEch0Mm = 0;
    double PenDown = 0;
    double PenStarted2D = 0;
    // 1 lower X, 2 lower Y, 3 upper X, 4 upper Y (axis units); 5 frame width, 6 minus the frame
    // height (pen units).
    rt::FixedArray<double, 1, 6> ViewLimits{};
    double ClipState2D = 0;
    rt::FixedArray<double, 1, 2> LastPen2D{};
    double RecordedPoints2D = 0;
    double PrinterOff = 1;  // not printed until the client asks (see ResetImageWindows)
    double RecordedPoints = 0;
    double RecordedTexts = 0;
    double Redrawing = 0;
    double PointeDrawing = 0;
    double FirstPointDone = 0;
    double HiddenCount = 0;
    double LastPointHidden = 0;
    rt::FixedArray<double, 1, 4> SavedViewLimits{};
    double ViewLimitsSaved = 0;
    double CubicRadiiSaved = 0;
    double SavedRayonMaxi = 0;
    double SavedRayonMini = 0;
    double LogX = 0;
    double LogY = 0;
};

// ---- Module data ---------------------------------------------------------------------------------

extern rt::FixedArray<ImageWindowRecord, 0, kLastImageWindow> ImageWindowRecords;
extern double CurrentWindow;
extern DrawVariant MasterOpenCode;   // 1: read-only presentation mode
extern double SkipViewWindow;        // 1: the View form validates itself
extern std::string DllStatus;        // "" or "Terminate"
extern std::string DllCommand;       // last command given by the client
extern rt::FixedArray<std::string, 1, 3> AxisLegends;
extern short NotHighPMode;
extern double LastPrinterOff;
extern double RayonMiniFirst;
extern double SavedLignecache;
extern double SuppressViewForm;      // -1 around a redraw the drawing window starts itself
extern rt::FixedArray<double, 1, 2> ViewAnglesRad;

// The index of a window number as every record access rounds it (halves to even).
int WindowIndex(double window);
// The record of the current window.
ImageWindowRecord& CurrentRecord();
// Every record zeroed, window 0 current, the shared state empty.
void ResetImageWindows();
