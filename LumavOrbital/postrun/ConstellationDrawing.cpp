/*
 * Draws a constellation plane by plane into the drawing window and writes the same points into the
 * viewer file at CartTxvPath. DrawConstellation gathers one params set per loaded shell, or the
 * request's own, and refuses bad parameters or too many planes. It then restarts the run files and
 * tables, opens the viewer file and sets up the window, axes and mask. Next it sweeps every plane
 * with SweepPlane, plotting each point and a mark at each satellite. CurrentDateSerial advances
 * per point, and its text is the code recorded with each point. The end message names
 * FailedResultFiles when it is not empty.
 */
#include "LumavOrbital/postrun/ConstellationDrawing.h"

#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/forms/Form.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/dynamics/OrbitDrawing.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/Alerts.h"
#include "shared/Calendar.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

// Kept between drawings; ResetConstellationDrawing or the start-date step of the next drawing sets
// it again.
double CurrentDateSerial = 0;

void ResetConstellationDrawing() { CurrentDateSerial = 0; }

namespace {

// One number serves the moon-angle file and then the viewer file; each use closes it first.
constexpr int kViewerFile = 24;
// Sets the window scale and the mark length.
constexpr double kScreenCoefficient = 1.75;

struct PlaneToDraw {
    int shell;  // 0 when the request's own parameters are drawn
    int copy;
    int k;
};

// A step of the drawing that fails is logged and reported, and the drawing goes on.
void ReportConstellationFail() {
    LogWarning("Faute ");
    UserWarning("Constellationsfail");
}

// A write of the viewer file: its failure is said once, naming the file.
template <typename Write>
void ViewerFileWrite(Write&& write) {
    ResultFileWrite("Constellation", CartTxvPath, write);
}

}  // namespace

// The elements change only after both numbers are read. A failure leaves them as they were and
// still frees the file number.
void ReadMoonAngleFile() {
    try {
        rt::Close(kViewerFile);
        rt::Open(LunTmpPath, rt::OpenMode::Input, kViewerFile);
        double inclination = 0, node = 0;
        rt::InputOne(kViewerFile, inclination);
        rt::InputOne(kViewerFile, node);
        rt::Close(kViewerFile);
        MoonApproachElements.Incl = inclination;
        MoonApproachElements.Omega = node;
    } catch (const std::exception&) {
        rt::Close(kViewerFile);
    }
}

// Example: S=12 gives 30-degree slots and increase+6, S=24 gives increase+5, and S=72 gives
// increase+4.
double SatelliteNumberFontSize(double S, double increase) {
    const double s = 360.0 / S;
    if (s >= 30) return increase + 6;
    if (s >= 10) return increase + 5;
    return increase + 4;
}

Vec3 MarkTip(const Vec3& position, double radius) {
    Vec3 tip = position;
    // The factor reduces to radius/15, added along axis 1 only: a 7,000,000 m radius gives a
    // 466,667 m mark.
    tip[1] += radius * kScreenCoefficient / (300 * 1.75) * 20;
    return tip;
}

long DrawConstellation(const ConstellationRequest& request) {
    // Refused before ParamsFromShell is reached, since its at() would throw past slot 30.
    if (request.shellCount > kMaxConstellationShells) {
        UserWarning("A large constellation has at most 30 shells.");
        return -1;
    }
    std::vector<ConstellationParams> shells;
    if (request.shellCount > 0) {
        for (int n = 1; n <= request.shellCount; ++n) {
            ConstellationParams p;
            ParamsFromShell(n, p);
            p.F = 1;  // a loaded shell is drawn with one phasing step per plane
            shells.push_back(p);
        }
    } else {
        shells.push_back(request.params);
    }
    for (const auto& p : shells) {
        const std::string problem = ConstellationProblem(p);
        if (!problem.empty()) {
            UserWarning(problem);
            return -1;
        }
    }
    // The copies are drawn once, after the last shell, with the copy count and the planes of that
    // shell (the values the boxes hold then).
    const int copies = ConstellationCopies(shells.back());
    // Example: shells of 3 and 6 planes with 4 copies give 3*6 + 3 + 6 = 27 planes.
    long planesDrawn = static_cast<long>(copies - 1) * static_cast<int>(shells.back().P);
    for (const auto& p : shells) planesDrawn += static_cast<int>(p.P);
    if (planesDrawn > kMostPlanesDrawn) {
        UserWarning("The constellation has " + std::to_string(planesDrawn) + " planes to draw (copies and shells " +
                    "counted): at most " + std::to_string(kMostPlanesDrawn) + " can be drawn.");
        return -1;
    }
    std::vector<PlaneToDraw> planes;
    const int lastShell = static_cast<int>(shells.size()) - 1;
    // Planes are ordered shell by shell for copy 0, followed by the extra copies of the last
    // shell.
    for (int n = 0; n <= lastShell; ++n)
        for (int k = 0; k < static_cast<int>(shells[n].P); ++k) planes.push_back({n, 0, k});
    for (int c = 1; c < copies; ++c)
        for (int k = 0; k < static_cast<int>(shells[lastShell].P); ++k) planes.push_back({lastShell, c, k});

    // The run's own files and tables start afresh, as for a run.
    ResetResultFileFailures();
    ReportedStep(ReportConstellationFail, [] { OpenRunFiles(); });
    ReportedStep(ReportConstellationFail, [] {
        double time = TTEMPS, rowCode = -1;
        std::string label = "DEL.Planetefoyer";
        Results(OrbitElements, time, rowCode, label);
    });
    ReportedStep(ReportConstellationFail, [] { InitThrustVector("init"); });
    ReadMoonAngleFile();

    // Output mode starts the viewer file empty, and closing first frees number 24 if it is still
    // open.
    rt::Close(kViewerFile);
    try {
        rt::Open(CartTxvPath, rt::OpenMode::Output, kViewerFile);
    } catch (const std::exception&) {
        // Nothing to draw into: the user may close the file elsewhere and start again.
        UserWarning("The file LumavCar.txv is probably open... please close that file and start the constellation again");
        return -1;
    }

    const std::string label = request.caption + " m  day ";
    ReportedStep(ReportConstellationFail, [&] {
        std::string formula = "=0.1+NBCAR(\"" + label + "\")+MAX(A4:C300000) ";
        if (request.alpha != 0) formula += " +MAX(D4) ";
        const double now = rt::Now();
        const std::string dateText = rt::FormatDate(now, "dddd,_d_mmmm,_yyyy") + rt::FormatDate(now, "_ttttt");
        const std::string line = "\"From:  \tLumav0rbital.exe\tConstellation\t" + formula + "\t0.1000000000\t" + label +
                                 "\tDate " + dateText + "\t" + ReleaseId + " LumavOrbital\t\"\t\t";
        ViewerFileWrite([&] { rt::Print(kViewerFile, line); });
    });
    ReportedStep(ReportConstellationFail, [] { Panel().ArrangeForConstellation(); });
    // The view values of the drawing, kept for the rest of the program as the window set-up uses them.
    LargeurEch0Mm = 110;
    HauteurEch0Mm = 110;
    TailleEcranCoefficient = kScreenCoefficient;
    ReportedStep(ReportConstellationFail, [&] {
        double jd = 0, dayCount = 0, serial = 0;
        // The start date moves by one day for every 360 of request.alpha.
        CalendarToJD(2021, 3, 21 + 220.0 / 360 + request.alpha / 360, jd, dayCount, serial);
        CurrentDateSerial = serial;
    });
    std::string code = FormatD9(CurrentDateSerial);
    // Lifts the pen and writes a separating row with the current code; used after the window
    // set-up and after the axes.
    const auto penUpWithMarks = [&] {
        ReportedStep(ReportConstellationFail, [&] {
            DrawVariant zero = 0.0;
            Draw().Penup(zero, zero);
        });
        ViewerFileWrite([&] { rt::Print(kViewerFile, "\t", 1.0, "\t", 1.0, rt::NextZone, code); });
    };
    ReportedStep(ReportConstellationFail, [&] {
        DrawVariant printerOff = DrawVariant::Ref(PrinterOffOption);
        CheckDraw(Draw().PrinterTurnOff(printerOff), "PrinterTurnOff");
        DrawVariant window = DrawVariant::Ref(CurrentImageNo);
        CheckDraw(Draw().ChangeImageWindowTo(window), "ChangeImageWindowTo");
        CheckDraw(Draw().ClearImageWindow(), "ClearImageWindow");
        std::string side = "e", font = "T";
        CheckDraw(Draw().PositionImageWindow(side), "PositionImageWindow");
        double size = 5;
        CheckDraw(Draw().Police(size, font), "Police");
        double zoomZ = request.zoomZ, arrow = DCO.AmplificationPointe, rmin = request.rmin;
        CheckDraw(Draw().InitFirstBriFeatures(zoomZ, arrow, BonaxeCubique, rmin, LargeurEch0Mm, HauteurEch0Mm,
                                              TailleEcranCoefficient),
                  "InitFirstBriFeatures");
        double shift = request.radialShift, a1 = -request.zoomAngles[0], a2 = -request.zoomAngles[1],
               a3 = -request.zoomAngles[2], extent = request.rmax - request.rmin;
        std::string message;
        DrawVariant omitted;
        CheckDraw(Draw().InitLumavWindow(shift, a1, a2, a3, extent, message, omitted), "InitLumavWindow");
    });
    penUpWithMarks();
    ReportedStep(ReportConstellationFail, [&] {
        double lineType = request.axisLineType, zero = 0, R = request.planetRadius, ref = request.referenceRadius,
               arcs = 15, four = 4, extent = request.rmax - request.rmin;
        Vec3 centre;
        std::string times = "TimesFonte", plain = "T";
        SetLineAttribut(lineType);
        DrawSphereTriedres(R, centre, ref, arcs);
        SetLineAttribut(zero);
        SetPolice(four, times);
        PlotTriedreOrbite(extent);
        SetPolice(four, plain);
        SetLineAttribut(zero);
    });
    penUpWithMarks();
    ReportedStep(ReportConstellationFail, [&] {
        double mask = 1, R = request.planetRadius;
        CheckDraw(Draw().PlotMask(mask, R), "PlotMask");
    });

    // total counts satellites over the whole drawing and is returned; number restarts with each
    // shell.
    long total = 0;
    long number = 0;
    int shellDrawn = -1;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        const PlaneToDraw& plane = planes[i];
        const ConstellationParams& p = shells[plane.shell];
        if (plane.shell != shellDrawn) {
            number = 0;  // the numbers drawn beside the marks restart with every shell
            shellDrawn = plane.shell;
            if (request.shellCount > 0 && request.shellStarted)
                ReportedStep(ReportConstellationFail, [&] { request.shellStarted(plane.shell + 1, p); });
            ReportedStep(ReportConstellationFail, [&] {
                double size = SatelliteNumberFontSize(p.S, request.fontIncrease);
                std::string font = "TimesFonte";
                SetPolice(size, font);
            });
        }
        ReportedStep(ReportConstellationFail, [&] {
            // Example: with P=4, plane 2 gives v=127.5, so red is 191.25 and green and blue are
            // 31.875; plane 0 is pure red.
            const double v = plane.k * 255.0 / p.P;
            double window = 0, red = 255 - v / 2, green = v / 4, blue = v / 4;
            window = CurrentImageNo;
            PenColourRGB[1] = red;
            PenColourRGB[2] = green;
            PenColourRGB[3] = blue;
            SelectImageColour(window, red, green, blue);
        });
        Vec3 last;
        SweepPlane(p, request.planetRadius, plane.k, plane.copy, [&](const SweptPoint& point) {
            Vec3 position = point.position;
            std::string empty;
            if (Panel().ConstellationSlowRun()) {
                float seconds = 0.1f, sleepMs = 10;
                WaitSeconds(seconds, sleepMs);
            }
            // The mark is drawn out to the tip and back, so the next segment starts again from the
            // orbit point.
            PlotPointRecorded(position, code, empty);
            if (point.satellite > 0) {
                ++total;
                ++number;
                Vec3 tip = MarkTip(point.position, point.radius);
                PlotPointRecorded(tip, code, empty);
                PlotPointRecorded(position, code, empty);
                if (request.numberSatellites) ReportedStep(ReportConstellationFail, [&] {
                        double hidden = 0;
                        Draw().ReturnPlotHidden(hidden);
                        std::string text = rt::Str(number);
                        // The number is drawn only where the point is not hidden.
                        if (hidden == 0) DrawText3d(text);
                    });
                if (request.shellCount > 0 && request.progress)
                    ReportedStep(ReportConstellationFail, [&] { request.progress(plane.shell + 1, total); });
                // Pending events run here: the Pause button holds the drawing inside its own click.
                forms::DoEvents();
            }
            last = point.position;
            // Every swept point is 1000 s later than the one before, which is 1000/86400 of a day.
            CurrentDateSerial += 1000.0 / 86400;
            code = FormatD9(CurrentDateSerial);
        });
        ReportedStep(ReportConstellationFail, [&] {
            DrawVariant zero = 0.0;
            Draw().Penup(zero, zero);
        });
        // A separating row follows every plane but the last, holding components 2 and 3 of that
        // plane's last point.
        if (i + 1 < planes.size())
            ViewerFileWrite([&] { rt::Print(kViewerFile, "\t", last[2], "\t", last[3], rt::NextZone, code); });
        ReportedStep(ReportConstellationFail, [&] {
            double one = 1;
            SetLineAttribut(one);
        });
    }
    ReportedStep(ReportConstellationFail, [] {
        DrawVariant zero = 0.0;
        Draw().Penup(zero, zero);
    });
    // Each file is closed in its own step, so one failing close does not skip the others.
    for (int file : {2, 3, 1, 25}) ReportedStep(ReportConstellationFail, [&] { rt::Close(file); });
    // Closed through ResultFileWrite, so a failed close is handled like a failed write of the
    // viewer file.
    ViewerFileWrite([] { rt::Close(kViewerFile); });
    if (request.shellCount > 0 && request.progress)
        ReportedStep(ReportConstellationFail, [&] { request.progress(static_cast<int>(shells.size()), total); });
    std::string end = " Fin du traitement Constellation";
    // An export the disk could not take is not ended as if it were whole.
    if (!FailedResultFiles.empty()) end += "; not written whole: " + rt::Join(FailedResultFiles, ", ");
    LogWarning(end);
    ReportedStep(ReportConstellationFail, [&] { Panel().ShowRunTime(end); });
    if (request.launchViewer) ShowPlotIn3DD();
    // The count of satellites drawn; -1 means the drawing was refused before anything was drawn.
    return total;
}
