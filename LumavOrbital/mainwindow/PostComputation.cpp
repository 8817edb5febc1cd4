#include "LumavOrbital/mainwindow/PostComputation.h"

#include <cmath>
#include <exception>
#include <string>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/postrun/PostView.h"
#include "LumavOrbital/postrun/forms/FrmPostWork.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

double PostViewMaxDistance = 0;

namespace {

constexpr int kPolarTable = 22;
constexpr int kCartTable = 44;
const char* const F1 = "  000000000.000000;  -00000000.000000";
const char* const F2 = "  00000.0000000000;  -0000.0000000000";

// A failed statement is logged with its cause, reported in a dialog, and the pass goes on.
void ReportPostFail(const std::exception& e) {
    LogWarning("Faute " + std::string(e.what()));
    UserWarning("post_traitement fail");
}

// a mod b = 0 with both operands rounded to whole numbers, halves to even.
bool Multiple(double a, double b) { return std::fmod(std::nearbyint(a), std::nearbyint(b)) == 0; }

bool MoonView(double v) { return v == 0 || v == 2 || v == 4 || v == 7 || v == 8; }
bool MoonLineView(double v) { return v == 2 || v == 4; }
bool MoonFrameView(double v) { return v == 0 || v == 7 || v == 8; }

void PenUp() {
    DrawVariant zero2d(0.0), zero(0.0);
    CheckDraw(Draw().Penup(zero2d, zero), "Penup");
}

void Status(const std::string& text) { FrmDessin().Text1.SetText(text); }

// The point file on file 3 for reading. The main window closes every file after a run and the run
// files open only once in the life of the program, so the pass opens the file itself when it is not
// open; false when there is no point file to replay.
bool PointFileOpen() {
    if (rt::IsOpen(PointFileNumberRun)) return true;
    try {
        rt::Open(PointFilePath, rt::OpenMode::Random, PointFileNumberRun, static_cast<int>(PointRecordLength),
                 rt::Access::Read);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

double BoxValue(const forms::TextBox& t) { return ValText(t.Text()); }

constexpr double kEarthSiderealRate = 2 * Pi / 86164.0905;

// One pass over the point file, in its stages: the run files opened and the run checked, the
// after-run form asked and read, the window and its axes drawn, the table files started, the records
// replayed, the Moon's closest approach reported and the files closed.
class PostPass {
public:
    // False when there is no point file to replay.
    bool Open();
    // False when the form's line step cannot be used.
    bool ReadForm();
    void DrawWindow();
    void StartTables();
    void Replay();
    void ReportMoonMinimum();
    void Close();

private:
    enum class Record { Point, Header, End };
    Record Read(long long record, State8& y);
    void WritePoint(const State8& y, const Vec3& Rsat, const Vec3& Rmoon, Vec3& Rrot);
    void PlotPoints(Vec3& Rsat, Vec3& Rmoon, Vec3& Rrot);

    double R0 = 0;
    // The vehicle less the Moon: the last one, and the closest with its time.
    Vec3 D{}, Dmin{};
    double d = 0, dmin = 0, tmin = 0;
    double N = 0, view = 0, rmax = 0, rmin = 0;
    // Points replayed, and points of the Moon-line views.
    double i = 0, j = 0;
};

bool PostPass::Open() {
    ReportedStep(ReportPostFail, [] { rt::CloseAll(); });
    ReportedStep(ReportPostFail, [] { OpenRunFiles(); });
    if (!PointFileOpen()) {
        UserWarning("No trajectory point file to post-process: " + PointFilePath);
        return false;
    }
    ReportedStep(ReportPostFail, [] {
        if (std::fabs(DCO.MASSE_kg - Polar[static_cast<int>(StateSize) - 1]) > 0.001) UserWarning("_Mass", "");
    });
    ReportedStep(ReportPostFail, [] {
        if (ThrustNow != 0) UserWarning("_POUSSEBRUTEPOURCALCULMASSECONS", "");
    });
    ReportedStep(ReportPostFail, [] {
        double code = -1;
        std::string label = "DEL.Planetefoyer";
        Results(OrbitElements, TTEMPS, code, label);
    });
    ReportedStep(ReportPostFail, [] { InitThrustVector("init"); });
    return true;
}

bool PostPass::ReadForm() {
    DEL.VisuRadii[3] = 1;
    ReportedStep(ReportPostFail, [] { frmPostWork().Show(forms::vbModal); });
    R0 = DEL.FocusRadius;

    ReportedStep(ReportPostFail, [&] {
        KeepMinimumReset = 2;
        KeepMinimum(D, d, TTEMPS, Dmin, dmin, tmin);
        KeepMinimumReset = 1;
    });

    FrmPostWorkForm& form = frmPostWork();
    DEL.VisuRadii[1] = BoxValue(form.Texte1);
    DEL.VisuRadii[0] = BoxValue(form.Texte2);
    DEL.VisuRadii[2] = BoxValue(form.Texte3);
    DEL.FocusRadius = BoxValue(form.Texte4);
    PostRadialShift = BoxValue(form.Texte5);
    PostPointStep = BoxValue(form.Texte7);
    DEL.VisuRadii[3] = BoxValue(form.Texte8);
    PostZoomAngles[1] = BoxValue(form.Texte9);
    PostZoomAngles[2] = BoxValue(form.Texte10);
    PostZoomAngles[3] = BoxValue(form.Texte11);
    AxisLineType = BoxValue(form.Texte18);
    N = PostPointStep;
    view = PostViewMode;
    rmax = DEL.VisuRadii[1];
    rmin = DEL.VisuRadii[2];

    // A step that rounds to 0 would fail every line test of every record.
    if (std::nearbyint(N) == 0) {
        UserWarning("Post computation: the line step (\"every ... points\") must be at least 1, not " +
                    form.Texte7.Text());
        QuietStep([] { rt::CloseAll(); });
        return false;
    }
    return true;
}

void PostPass::DrawWindow() {
    ReportedStep(ReportPostFail, [&] {
        double shift = PostRadialShift, ra = -PostZoomAngles[1], incl = -PostZoomAngles[2],
               spin = -PostZoomAngles[3], extent = rmax - rmin;
        std::string message;
        DrawVariant omitted;
        CheckDraw(Draw().InitLumavWindow(shift, ra, incl, spin, extent, message, omitted), "InitLumavWindow");
    });
    ReportedStep(ReportPostFail, [&] {
        double lineType = AxisLineType, radius = R0, reference = DEL.VisuRadii[0], arcs = 10, solid = 0;
        Vec3 centre{};
        SetLineAttribut(lineType);
        DrawSphereTriedres(radius, centre, reference, arcs);
        SetLineAttribut(solid);
    });
}

void PostPass::StartTables() {
    ResetResultFileFailures();  // the tables are written anew: a failure of this pass is said again
    QuietStep([] { rt::Close(kCartTable); });
    QuietStep([] { rt::Kill(CartFilePath); });
    QuietStep([] { rt::Open(CartFilePath, rt::OpenMode::Output, kCartTable); });
    QuietStep([] { rt::Close(kPolarTable); });
    QuietStep([] { rt::Kill(PolarFilePath); });
    QuietStep([] { rt::Open(PolarFilePath, rt::OpenMode::Append, kPolarTable); });
    ResultFileWrite("PostComputation", PolarFilePath, [] {
        for (int k = 0; k < 5; ++k) rt::Print(kPolarTable);
        rt::Print(kPolarTable, std::string("  T_s  ") + "  r_m    " + " dr/dt_m/s  " + "  Th_rd  " + " dTh/dt_rd/s " +
                                   "   Inclin_rd " + "   Oméga_rd " + "   DCO.MASSE_kg   ");
    });
    ResultFileWrite("PostComputation", CartFilePath, [] {
        for (int k = 0; k < 5; ++k) rt::Print(kCartTable);
        rt::Print(kCartTable, std::string("  T_s  ") + "  r_x    " + "  r_y   " + "  r_z    " + "  v_x    " +
                                  "  v_y    " + "  v_z    " + "   DCO.MASSE_kg   ");
    });
}

void PostPass::Replay() {
    ReportedStep(ReportPostFail, [] { PenUp(); });
    PostViewMaxDistance = BoxValue(frmPostWork().Texte30);

    // The header record of the file is recognised again on every pass.
    StartPointReading();
    long long records = 0;
    ReportedStep(ReportPostFail, [&] { records = rt::RecordCount(PointFileNumberRun); });
    for (long long record = 1; record <= records; ++record) {
        if (Multiple(i, 40)) forms::DoEvents();
        State8 y;
        const Record read = Read(record, y);
        if (read == Record::End) break;
        if (read == Record::Header) continue;

        Vec3 Rsat{}, Rmoon{}, Rrot{};
        StatePos(Ycart, Rsat);
        StatePos(PerturbAstreState, Rmoon);
        WritePoint(y, Rsat, Rmoon, Rrot);
        PlotPoints(Rsat, Rmoon, Rrot);
    }
}

// The record into the point buffer and the run state; y is the vehicle's state it holds.
PostPass::Record PostPass::Read(long long record, State8& y) {
    bool read = false;
    ReportedStep(ReportPostFail, [&] {
        DecodeRecord(rt::GetRecord(PointFileNumberRun, record), PointBuffer);
        read = true;
    });
    if (!read) return Record::End;  // the file went away under the pass
    if (TrimUcase(DPU.PerturbSwitch.Trimmed()) != "AVECPERTURB")
        UserWarning("_is it correct to say 'case avec perturb of course'", "");
    const bool header = PointsLireHeaderPhase == 0 && IsPointHeader(PointBuffer);
    ThrustAngles angles;
    double force = 0, isp = 0, gm = 0, radius = 0;
    y = Head8(Ycart);
    PointsLire(PointBuffer, y, PerturbAstreState, angles, force, isp, gm, radius, GroundTrackLongitude);
    if (header) return Record::Header;
    SetHead8(Ycart, y);
    if (TTEMPS + DCO.MASSE_kg == 0) return Record::End;  // an empty record ends the pass
    return Record::Point;
}

// The distance to the Moon followed in the Moon views; a table line every N points (the angle of
// the Earth-fixed position in the rotating view 100, the polar and cartesian states otherwise).
void PostPass::WritePoint(const State8& y, const Vec3& Rsat, const Vec3& Rmoon, Vec3& Rrot) {
    if (MoonView(view)) {
        ReportedStep(ReportPostFail, [&] {
            VecAddScaled(Rmoon, -1, Rsat, D);
            d = Norme(D);
            KeepMinimum(D, d, TTEMPS, Dmin, dmin, tmin);
            Status("Rsat-Rmoon " + FormatPattern(d, "#000000,000.  ") + " t " +
                   FormatPattern(TTEMPS, "#000,000. "));
        });
    }
    if (view == 100) {
        ReportedStep(ReportPostFail, [&] {
            Euler(Rsat, kEarthSiderealRate * TTEMPS, 0, 0, Rrot);
            if (Multiple(i, N)) {
                const double a = xAngleVecteurNDeg(UnitX, Rrot);
                const std::string line = FormatPattern(TTEMPS, " 000000000.0") + FormatPattern(a, " 000.0000");
                ResultFileWrite("PostComputation", PolarFilePath, [&] { rt::Print(kPolarTable, line); });
                Status("Angle" + FormatDeg3(a) + "TimesFonte" + FormatD6(TTEMPS));
            }
        });
        i += 1;
    } else {
        ReportedStep(ReportPostFail, [&] {
            if (!Multiple(i, N)) return;
            xPolarise(y, Polar);
            std::string line = FormatPattern(TTEMPS, F1) + FormatPattern(Polar[1], F1);
            for (int k = 2; k <= 6; ++k) line += FormatPattern(Polar[k], F2);
            line += FormatPattern(DCO.MASSE_kg, F2) + FormatPattern(PerturbAstreState[1], F1) +
                    FormatPattern(PerturbAstreState[2], F2);
            ResultFileWrite("PostComputation", PolarFilePath, [&] { rt::Print(kPolarTable, line); });
            Status("TTEMPS " + FormatPattern(TTEMPS, "#000000,000.  "));
            const std::string cart = FormatPattern(TTEMPS, F1) + FormatPattern(Ycart[1], F1) +
                                     FormatPattern(Ycart[3], F1) + FormatPattern(Ycart[5], F1) +
                                     FormatPattern(Ycart[2], F2) + FormatPattern(Ycart[4], F2) +
                                     FormatPattern(Ycart[6], F2) + FormatPattern(DCO.MASSE_kg, F2);
            ResultFileWrite("PostComputation", CartFilePath, [&] { rt::Print(kCartTable, cart); });
        });
        i += 1;
    }
}

// The point of the chosen view: the vehicle from the Moon, the line between them every N points,
// the Earth-fixed position, or the vehicle.
void PostPass::PlotPoints(Vec3& Rsat, Vec3& Rmoon, Vec3& Rrot) {
    ReportedStep(ReportPostFail, [&] {
        if (MoonFrameView(view)) {
            if (3 * (rmax - rmin) > d) PlotPoint(D);
        } else if (MoonLineView(view)) {
            j += 1;
            if (Multiple(j, N) && d < PostViewMaxDistance) {
                PenUp();
                PlotPoint(Rmoon);
                PlotPoint(Rsat);
            } else if (Multiple(j, N)) {
                PlotPoint(Rsat);
                PenUp();
                PlotPoint(Rmoon);
                PenUp();
                PlotPoint(Rsat);
            } else {
                PlotPoint(Rsat);
            }
        } else if (view == 100) {
            PlotPoint(Rrot);
        } else {
            PlotPoint(Rsat);
        }
    });
}

void PostPass::ReportMoonMinimum() {
    if (!MoonView(view)) return;
    ReportedStep(ReportPostFail, [&] {
        LogWarning("Altitude mini de la lune " + FormatPattern(dmin - MoonRadius, "###,##0.0  ") + "au Temps:" +
                   FormatPattern(tmin, "###,##0.0"));
    });
    ReportedStep(ReportPostFail, [&] {
        PenUp();
        PlotPoint(Dmin);
        double hidden = 0, radius = DEL.FocusRadius;
        CheckDraw(Draw().PlotMask(hidden, radius), "PlotMask");
        Vec3 origin = ZeroVector;
        PlotPoint(origin);  // from the closest point to the origin, drawn without masking
        CheckDraw(Draw().unPlotMask(), "unPlotMask");
    });
}

void PostPass::Close() {
    ReportedStep(ReportPostFail, [] { PenUp(); });
    ResultFileWrite("PostComputation", PolarFilePath, [] { rt::Close(kPolarTable); });
    ResultFileWrite("PostComputation", CartFilePath, [] { rt::Close(kCartTable); });
    ReportedStep(ReportPostFail, [] { rt::CloseAll(); });
    // A pass whose tables the disk could not take does not end as if they were whole.
    std::string end = " Fin du post traitement";
    if (!FailedResultFiles.empty()) end += "; not written whole: " + rt::Join(FailedResultFiles, ", ") + " ";
    LogWarning(end);
    Status(end + "TTEMPS " + FormatPattern(TTEMPS, "#000000,000.  "));
}

}  // namespace

void post_traitement() {
    PostPass pass;
    if (!pass.Open() || !pass.ReadForm()) return;
    pass.DrawWindow();
    pass.StartTables();
    pass.Replay();
    pass.ReportMoonMinimum();
    pass.Close();
}

void ResetPostComputation() { PostViewMaxDistance = 0; }
