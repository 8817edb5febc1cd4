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
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/output/PointRecords.h"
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

constexpr int kTableFile = 22;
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

// One record through PointsLire, the vehicle state into Ycart.
void ReadPoint(const PointRecord& record, ThrustAngles& angles, double& force, double& isp, double& gm,
               double& radius, double& longitude) {
    State8 y = Head8(Ycart);
    PointsLire(record, y, PerturbAstreState, angles, force, isp, gm, radius, longitude);
    SetHead8(Ycart, y);
}

// The 41 columns of the current point, each value with its format.
struct TableColumn {
    double value;
    std::string (*format)(double);
};
using TableColumns = std::array<TableColumn, 41>;

TableColumns DetailedTableColumns(const ThrustAngles& angles, double force, double isp, double longitude) {
    const ElementsRecord& E = OrbitElements;
    const double km = 1.0 / 1000;
    const ExportQuaternion q = ThrustDirectionQuaternion(angles[5], angles[6]);
    return {{{StartDayCount + TTEMPS / 86400 + 366, FormatD9}, {TTEMPS, FormatD9}, {Polar[1], FormatD9},
             {Polar[2], FormatD9}, {DegPos(Polar[3]), FormatK2}, {DegPos(Polar[4]), FormatK2},
             {DegPos(Polar[5]), FormatK2}, {DegPos(Polar[6]), FormatK2}, {DCO.MASSE_kg, FormatD9},
             {E.Ecc, FormatD9}, {E.AltPer, FormatD9}, {E.AltApo, FormatD9}, {DegPos(E.W), FormatK2},
             {DegPos(E.Phi), FormatK2}, {E.Period, FormatD4}, {E.Sma, FormatD4}, {E.AngMom, FormatD4},
             {E.Energy, FormatD4}, {E.Vinf, FormatD9}, {Ycart[1] * km, FormatD9}, {Ycart[3] * km, FormatD9},
             {Ycart[5] * km, FormatD9}, {Ycart[2], FormatD9}, {Ycart[4], FormatD9}, {Ycart[6], FormatD9},
             {angles[1], FormatK2}, {angles[2], FormatK2}, {angles[3], FormatK2}, {angles[4], FormatK2},
             {angles[5], FormatK2}, {angles[6], FormatK2}, {angles[7], FormatK2}, {angles[8], FormatK2},
             {angles[9], FormatK2}, {force, FormatD4}, {isp, FormatD1}, {longitude, FormatD4}, {q.w, FormatD9},
             {q.x, FormatD9}, {q.y, FormatD9}, {q.z, FormatD9}}};
}

std::string LineOf(const TableColumns& columns) {
    std::string line;
    for (const TableColumn& c : columns) line += c.format(c.value);
    return line;
}

// The point just read as one line of the table: its polar state, its orbit elements and the line
// written. False, with nothing written and the polar state and elements as they were, when a step
// failed or raised an alert, or a column is not a number.
bool ConvertPoint(const ThrustAngles& angles, double force, double isp, double gm, double radius,
                  double longitude) {
    const State8 polar = Polar;
    const ElementsRecord elements = OrbitElements;
    std::string line;
    bool done = false;
    {
        HeldAlerts held;
        done = QuietStep([&] { xPolarise(Head8(Ycart), Polar); }) &&
               QuietStep([&] { CalculOrbite(Polar, gm, radius, OrbitElements); }) && QuietStep([&] {
                   const TableColumns columns = DetailedTableColumns(angles, force, isp, longitude);
                   for (const TableColumn& c : columns) rt::CheckFinite(c.value);
                   line = LineOf(columns);
               }) && held.Alerts() == 0;
    }
    if (!done) {
        Polar = polar;
        OrbitElements = elements;
        return false;
    }
    ResultFileWrite(kExportRoutine, PolarFilePath, [&] { rt::Print(kTableFile, line); });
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

std::string DetailedTableLine(const ThrustAngles& angles, double force, double isp, double longitude) {
    return LineOf(DetailedTableColumns(angles, force, isp, longitude));
}

void mnucreeFichClair_Click() { WriteDetailedTextFile(); }

void WriteDetailedTextFile() {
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

    ThrustAngles angles{};
    double force = 0, isp = 0, longitude = 0, gm = 0, radius = -1;
    // Each export reads the header afresh, whatever an earlier reading pass met.
    StartPointReading();
    std::size_t next = 0;
    if (!records.empty()) QuietStep([&] { ReadPoint(records[0], angles, force, isp, gm, radius, longitude); });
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
    QuietStep([] { forms::Screen.SetMousePointer(kHourglass); });
    QuietStep([] { forms::DoEvents(); });

    // The table is written beside LumavPol.xls and takes its place only once it is whole, so the
    // last table survives a failed export.
    const std::string temporary = PolarFilePath + ".tmp";
    ResetResultFileFailures();  // a write the disk refuses is said once in this export
    bool open = false;
    QuietStep([&] {
        rt::Close(kTableFile);
        rt::Open(temporary, rt::OpenMode::Output, kTableFile);
        open = true;
    });
    if (!open) {
        UserWarning("WriteDetailedTextFile fail " + temporary);
        QuietStep([] { forms::Screen.SetMousePointer(0); });
        return;
    }
    ResultFileWrite(kExportRoutine, PolarFilePath, [] { rt::Print(kTableFile, std::string(kFormulaLine)); });
    ResultFileWrite(kExportRoutine, PolarFilePath, [] {
        for (int i = 0; i < 5; ++i) rt::Print(kTableFile, std::string());
        std::string titles;
        for (const char* t : kColumnTitles) titles += t;
        rt::Print(kTableFile, titles);
    });

    const bool perturbed = TrimUcase(DPU.PerturbSwitch.Text()) == "AVECPERTURB";
    // A point that cannot become a line of numbers (a damaged file, a run whose states became NaN)
    // would raise the same alerts at every row: its alerts are held, the point is left out of the
    // table, and the count of such points is said once at the end.
    std::size_t points = 0, unconverted = 0;
    for (; next < records.size(); ++next) {
        if (!perturbed) UserWarning("_is it correct to say 'case avec perturb of course'");
        double unusedGm = 0, unusedRadius = 0;
        QuietStep([&] { ReadPoint(records[next], angles, force, isp, unusedGm, unusedRadius, longitude); });
        QuietStep([&] { w.Text1.SetText("Time " + FormatPattern(TTEMPS, "#000000,000.  ")); });
        if (TTEMPS + DCO.MASSE_kg == 0) break;  // the end mark of the data
        ++points;
        if (!ConvertPoint(angles, force, isp, gm, radius, longitude)) ++unconverted;
        QuietStep([] { forms::DoEvents(); });
        HoldWhilePaused();
    }

    ResultFileWrite(kExportRoutine, PolarFilePath, [] { rt::Close(kTableFile); });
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
