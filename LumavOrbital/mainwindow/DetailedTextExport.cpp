// "Results in Text file": the detailed table LumavPol.xls rebuilt from the point file of the last run,
// one line of 41 columns per stored point, the orbit elements recomputed from each point's state.
#include "LumavOrbital/mainwindow/MainWindowCommands.h"

#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/Files.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/HeldAlerts.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

namespace {

constexpr const char* kExportRoutine = "WriteDetailedTextFile";
constexpr int kHourglass = 11;

const char* const kFormulaLine = "   =0.001+NBCAR(\"LumavOrbital km day \")+MAX(U8)+MAX(B8)+MAX(AJ8)+MAX(AM8)";

const char* const kColumnTitles[41] = {
    "  Date_Excel_d ", "  Time_s  ",     "  r_m    ",        " dr/dt_m/s  ",       "  Th_°  ",
    " dTh/dt_°/s ",    "   Inclin_° ",   "   Omega_° ",        "   Mass_kg   ",      "  Ecc  ",
    "  PerAlt_m    ",  "  ApoAlt_m    ", "  omega_°  ",        " phi_° ",            "   Period_s ",
    "   sma_m ",       "   C_m².rd/s/kg ", "   Energy_J/kg   ", "         Vinfinity_m/s", "  r_x_km   ",
    "  r_y   ",        "  r_z    ",      "  v_x_m/s    ",      "  v_y    ",           "  v_z    ",
    "  Beta°   ",      "  xi°   ",       "  psi°    ",         "  Alpha°    ",        "  XIref°    ",
    "  PSIref°   ",    "  XXref°   ",    "  YYref°   ",        " ZZref°    ",         "  Force_N ",
    "  Isp_s     ",    "  Lo°     ",     "  ExpleQuater_w ",   "  Quater_x ",         "  Quater_y ",
    "  Quater_z "};

const char* const kQuestionTitle = "Message to the user of the tool for generating a full detailed text file";
const char* const kQuestion =
    "Please check the text box GM and radius of the focus surface, and if not correct, click on CANCEL and change "
    "the values and start again the function without exit the programme";

// The main window as the export leaves it: its own boxes and Pause shown, Run named again, the
// other commands and status lines hidden.
void PrepareMainWindow(FrmDessinForm& w) {
    for (forms::Control* c : {static_cast<forms::Control*>(&w.Text6), static_cast<forms::Control*>(&w.Text7),
                              static_cast<forms::Control*>(&w.Commande7), static_cast<forms::Control*>(&w.Label1),
                              static_cast<forms::Control*>(&w.Label2)})
        QuietStep([&] { c->SetVisible(true); });
    QuietStep([&] { w.Commande14.SetCaption("Run"); });
    for (forms::Control* c : {static_cast<forms::Control*>(&w.Commande12), static_cast<forms::Control*>(&w.Commande10),
                              static_cast<forms::Control*>(&w.Text2), static_cast<forms::Control*>(&w.Text4),
                              static_cast<forms::Control*>(&w.Text5)})
        QuietStep([&] { c->SetVisible(false); });
    QuietStep([&] { w.Commande4.SetVisible(false); });
}

// Holds the export after the current line from the first press of Pause to the second. The wait
// is announced to the Pause button, which sets the continue code only while a pause waits for it.
// A Stop pressed meanwhile, or the end of the program, ends the wait too; a Stop keeps its code.
void HoldWhilePaused() {
    if (Arretrunge != StopCode::Pause) return;
    PauseButtonWait waiting;
    Arretrunge = StopCode::Run;
    while (Arretrunge != StopCode::Pause && Arretrunge != StopCode::StopAfterArc && !forms::EndRequested()) {
        forms::DoEvents();
        float seconds = 0.5f, sleepMs = 200;
        WaitSeconds(seconds, sleepMs);
        forms::DoEvents();
    }
    if (Arretrunge == StopCode::Pause) Arretrunge = StopCode::Run;
}

// The export's own copy of what it reads and computes per point. It starts as the run left its
// state, so that a value no record gives (a second header) reads as it always did; the run's state
// itself is never written: the export can follow a run without changing what the run left.
struct ExportPoint {
    State8 y;
    State8 polar;
    ElementsRecord elements;
    double time = 0, mass = 0;
    ThrustAngles angles{};
    double force = 0, isp = 0, longitude = 0;
    double headerPhase = 0;  // each export reads the header afresh
};

ExportPoint PointAsTheRunLeftIt() {
    ExportPoint p;
    p.y = Head8(Ycart);
    p.polar = Polar;
    p.elements = OrbitElements;
    p.time = TTEMPS;
    p.mass = DCO.MASSE_kg;
    return p;
}

// One record as PointsLire unpacks it, into the export's copy: the run's time and mass stay.
void ReadPoint(const PointRecord& record, ExportPoint& p, double& gm, double& radius) {
    if (TakePointHeader(record, p.headerPhase, gm, radius)) return;
    for (int i = 1; i <= 8; ++i) p.y[i] = record.D[i];
    p.time = p.y[8];
    p.mass = p.y[7];
    for (int i = 1; i <= 9; ++i) p.angles[i] = record.D[14 + i];
    p.force = record.D[24];
    p.isp = record.D[25];
    p.longitude = record.D[26];
}

// The 41 columns of the current point, each value with its format.
struct TableColumn {
    double value;
    std::string (*format)(double);
};
using TableColumns = std::array<TableColumn, 41>;

TableColumns DetailedTableColumns(const ExportPoint& p) {
    const ElementsRecord& E = p.elements;
    const State8& y = p.y;
    const State8& polar = p.polar;
    const ThrustAngles& angles = p.angles;
    const double km = 1.0 / 1000;
    const ExportQuaternion q = ThrustDirectionQuaternion(angles[5], angles[6]);
    return {{{StartDayCount + p.time / 86400 + 366, FormatD9}, {p.time, FormatD9}, {polar[1], FormatD9},
             {polar[2], FormatD9}, {DegPos(polar[3]), FormatK2}, {DegPos(polar[4]), FormatK2},
             {DegPos(polar[5]), FormatK2}, {DegPos(polar[6]), FormatK2}, {p.mass, FormatD9},
             {E.Ecc, FormatD9}, {E.AltPer, FormatD9}, {E.AltApo, FormatD9}, {DegPos(E.W), FormatK2},
             {DegPos(E.Phi), FormatK2}, {E.Period, FormatD4}, {E.Sma, FormatD4}, {E.AngMom, FormatD4},
             {E.Energy, FormatD4}, {E.Vinf, FormatD9}, {y[1] * km, FormatD9}, {y[3] * km, FormatD9},
             {y[5] * km, FormatD9}, {y[2], FormatD9}, {y[4], FormatD9}, {y[6], FormatD9},
             {angles[1], FormatK2}, {angles[2], FormatK2}, {angles[3], FormatK2}, {angles[4], FormatK2},
             {angles[5], FormatK2}, {angles[6], FormatK2}, {angles[7], FormatK2}, {angles[8], FormatK2},
             {angles[9], FormatK2}, {p.force, FormatD4}, {p.isp, FormatD1}, {p.longitude, FormatD4},
             {q.w, FormatD9}, {q.x, FormatD9}, {q.y, FormatD9}, {q.z, FormatD9}}};
}

std::string LineOf(const TableColumns& columns) {
    std::string line;
    for (const TableColumn& c : columns) line += c.format(c.value);
    return line;
}

// The point just read as one line of the table: its polar state, its orbit elements and the line
// written. False, with nothing written and the polar state and elements as they were, when a step
// failed or raised an alert, or a column is not a number.
bool ConvertPoint(ExportPoint& p, int tableFile, double gm, double radius) {
    const State8 polar = p.polar;
    const ElementsRecord elements = p.elements;
    std::string line;
    bool done = false;
    {
        HeldAlerts held;
        done = QuietStep([&] { xPolarise(p.y, p.polar); }) &&
               QuietStep([&] { CalculOrbite(p.polar, gm, radius, p.elements); }) && QuietStep([&] {
                   const TableColumns columns = DetailedTableColumns(p);
                   for (const TableColumn& c : columns) rt::CheckFinite(c.value);
                   line = LineOf(columns);
               }) && held.Alerts() == 0;
    }
    if (!done) {
        p.polar = polar;
        p.elements = elements;
        return false;
    }
    ResultFileWrite(kExportRoutine, PolarFilePath, [&] { rt::Print(tableFile, line); });
    return true;
}

}  // namespace

ExportQuaternion ThrustDirectionQuaternion(double xiDeg, double psiDeg) {
    const double psi = DegToRad(psiDeg);
    // The axis is kept in single precision, as the table always had it.
    const float ax = static_cast<float>(-std::sin(psi)), ay = static_cast<float>(std::cos(psi)), az = 0.0f;
    const double h = DegToRad(90 - xiDeg) / 2;
    const double s = std::sin(h);
    return {std::cos(h), ax * s, ay * s, az * s};
}

void mnucreeFichClair_Click() { WriteDetailedTextFile(); }

void WriteDetailedTextFile() {
    // A job's window, files and state are its own until it ends: the table of the last run waits
    // for the job's end (the point file it would read is being rewritten anyway).
    if (JobRunning()) return;
    FrmDessinForm& w = FrmDessin();
    // The export honours Pause after each line: a pause pressed while nothing ran is not its own.
    QuietStep([] { WithdrawPendingPause(); });
    PrepareMainWindow(w);

    // The point file is read here whole: the run that wrote it has closed its files, and the
    // read-only data mode never opened it.
    std::vector<PointRecord> records;
    try {
        records = ReadPointFile(PointFilePath);
    } catch (const std::exception& e) {
        UserWarning("WriteDetailedTextFile fail " + std::string(e.what()) + " " + PointFilePath);
        return;
    }

    ExportPoint point = PointAsTheRunLeftIt();
    double gm = 0, radius = -1;
    std::size_t next = 0;
    if (!records.empty()) ReadPoint(records[0], point, gm, radius);
    if (radius != -1) {
        QuietStep([&] { w.Text6.SetText(GeneralNumber(gm)); });
        QuietStep([&] { w.Text7.SetText(GeneralNumber(radius)); });
        next = 1;
    } else {
        QuietStep([&] { gm = ValText(w.Text6.Text()); });
        QuietStep([&] { radius = ValText(w.Text7.Text()); });
        if (MsgBox(kQuestion, vbOKCancel, kQuestionTitle) == vbCancel) return;
        next = 0;
    }
    // The window works between the lines and while the export waits on Pause: a run started there
    // would rewrite the points and the table, and a second export the same scratch table. The
    // export is a job to its end; its offers come back as they were.
    const FrmDessinForm::SideJob job(w);
    QuietStep([] { forms::Screen.SetMousePointer(kHourglass); });
    QuietStep([] { forms::DoEvents(); });

    // The table is written beside LumavPol.xls and takes its place only once it is whole, so the
    // last table survives a failed export. Its number is one no run's file has: the numbers from
    // 256 up are only ever handed out free.
    const std::string temporary = PolarFilePath + ".tmp";
    ResetResultFileFailures();  // a write the disk refuses is said once in this export
    int tableFile = 0;
    bool open = false;
    QuietStep([&] {
        tableFile = rt::FreeFile(1);
        rt::Open(temporary, rt::OpenMode::Output, tableFile);
        open = true;
    });
    if (!open) {
        UserWarning("WriteDetailedTextFile fail " + temporary);
        QuietStep([] { forms::Screen.SetMousePointer(0); });
        return;
    }
    ResultFileWrite(kExportRoutine, PolarFilePath, [&] { rt::Print(tableFile, std::string(kFormulaLine)); });
    ResultFileWrite(kExportRoutine, PolarFilePath, [&] {
        for (int i = 0; i < 5; ++i) rt::Print(tableFile, std::string());
        std::string titles;
        for (const char* t : kColumnTitles) titles += t;
        rt::Print(tableFile, titles);
    });

    const bool perturbed = TrimUcase(DPU.PerturbSwitch.Text()) == "AVECPERTURB";
    // A point that cannot become a line of numbers (a damaged file, a run whose states became NaN)
    // would raise the same alerts at every row: its alerts are held, the point is left out of the
    // table, and the count of such points is said once at the end.
    std::size_t points = 0, unconverted = 0;
    // The note is said once for the export, as a run says it once per phase: once per row it filled
    // the warnings log past the size at which later runs' warnings are merged into it.
    if (!perturbed && next < records.size()) UserWarning("_is it correct to say 'case avec perturb of course'");
    for (; next < records.size(); ++next) {
        double unusedGm = 0, unusedRadius = 0;
        ReadPoint(records[next], point, unusedGm, unusedRadius);
        QuietStep([&] { w.Text1.SetText("Time " + FormatPattern(point.time, "#000000,000.  ")); });
        if (point.time + point.mass == 0) break;  // the end mark of the data
        ++points;
        if (!ConvertPoint(point, tableFile, gm, radius)) ++unconverted;
        QuietStep([] { forms::DoEvents(); });
        HoldWhilePaused();
    }

    ResultFileWrite(kExportRoutine, PolarFilePath, [&] { rt::Close(tableFile); });
    // A table the disk could not take whole is dropped: the last table stays as it was.
    const bool whole = FailedResultFiles.empty();
    if (!whole) {
        QuietStep([&] { rt::Kill(temporary); });
    } else {
        try {
            std::filesystem::rename(rt::NativePath(temporary), rt::NativePath(PolarFilePath));
        } catch (const std::exception& e) {
            UserWarning("WriteDetailedTextFile fail " + std::string(e.what()) + " " + PolarFilePath);
        }
    }
    QuietStep([&] {
        w.Text1.SetText(whole ? "Time: The detailed file is done! " : "Time: The detailed file could not be written.");
    });
    QuietStep([] { forms::Screen.SetMousePointer(0); });
    if (unconverted > 0)
        UserWarning("WriteDetailedTextFile fail: " + std::to_string(unconverted) + " of " + std::to_string(points) +
                    " points of " + PointFilePath +
                    " could not be converted (values that are not numbers or are beyond the range of numbers) and "
                    "are left out of " + PolarFilePath);
}
