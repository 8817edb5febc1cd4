#include "LumavOrbital/dynamics/PointTextWriter.h"

#include <cmath>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/Lagrange.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

double PointFocusMu = 0;
double PointFocusRadius = 0;
double KmFactor = 0;
std::string PointTitle;
std::string PointHeaderText;
double PointHeaderLines = 0;
double FirstDataRow = 0;
double MoonColumns = 0;
double LagrangePointChoice = 0;
double TangentialSpeed = 0;
double PointTimeHours = 0;
rt::FixedArray<double, 1, 6> LagrangeState{};
double LagrangeEventFlag = 0;
double PolarFileSize = 0;

namespace {

const char* const kFail = "_PointEnreg_fail";
// A point table that cannot be written is said once per run, naming it (ResultFileWrite).
const char* const kRoutine = "PointEnreg";
const std::string Quote = "\"";
const std::string Tab = "\t";

const char* const PolarColumns[] = {
    "  Date_Excel_d ", "  Time_s  ",     "  r_m    ",          " dr/dt_m/s  ",        "  Th_°  ",
    " dTh/dt_°/s ",    "   Inclin_° ",   "   RAAN_° ",          "   Mass_kg   ",       "  Ecc  ",
    "  PerAlt_m    ",  "  ApoAlt_m    ", "  omega_°  ",         " phi_° ",             "   Period_s ",
    "   sma_m ",       "   C_m².rd/s/kg ", "   Energy_J/kg   ", "         Vinfinity_m/s", "  r_x_km   ",
    "  r_y   ",        "  r_z    ",      "  v_x_m/s    ",       "  v_y    ",            "  v_z    ",
    "  Beta°   ",      "  xi°   ",       "  psi°    ",          "  Alpha°    ",         "  XIref°    ",
    "  PSIref°   ",    "  XXref°   ",    "  YYref°   ",         " ZZref°    ",          "  Force_N ",
    "  Isp_s     ",    "  Lo°     ",     "  ExpleQuater_w ",    "  Quater_x ",          "  Quater_y ",
    "  Quater_z "};

const char* const MoonColumnNames[] = {"  Vradial_m/s  ", "  Vtangent_m/s   ", " V_m/s    ", "  Rmoon_m ",
                                       "  Vmoon_m/s     ", "  Rmoon_x_m    ",    "  Rmoon_y ", "  Rmoon_z ",
                                       "  SatEM_° ",       "  SatM_m "};

std::string WholeNumber(double n) { return rt::Trim(FormatInt7(n)); }

// The thinning reads the table's size as it was when last opened.
void MeasurePolarFile() { PolarFileSize = static_cast<double>(rt::LOF(PolarTextFileNumber)); }

// The headers, the constants of the lines and the Lagrange set-up of a run's first point.
void StartTextFiles() {
    ReportedStep(kFail, [] {
        PointFocusMu = DEL.FocusMu;
        PointFocusRadius = DEL.FocusRadius;
    });
    ReportedStep(kFail, [] {
        rt::Close(CartTxvFileNumber);
        rt::Open(CartTxvPath, rt::OpenMode::Output, CartTxvFileNumber);
    });
    ResultFileWrite(kRoutine, CartTxvPath, [] { rt::Print(CartTxvFileNumber, CartTxvHeaderLine()); });
    ReportedStep(kFail, [] {
        rt::Close(PolarTextFileNumber);
        // A first run finds no table to delete; that is no fault.
        if (rt::FileExists(PolarFilePath)) rt::Kill(PolarFilePath);
        rt::Open(PolarFilePath, rt::OpenMode::Append, PolarTextFileNumber);
        MeasurePolarFile();
    });
    KmFactor = 0.001;
    ReportedStep(kFail, [] { PointTitle = rt::Trim(Panel().CaseTitle()); });
    ReportedStep(kFail, [] { PointTitle = rt::Left(PointTitle, static_cast<long>(PointTitle.size()) - 2); });
    PointHeaderText.clear();
    ReportedStep(kFail, [] {
        if (StartDateStamp == 0) BuildRunHeader(PointHeaderText);
    });
    ReportedStep(kFail, [] {
        PointHeaderLines = CountOccurrences(PointHeaderText, NewLineStr) + 1;
        FirstDataRow = 5 + PointHeaderLines + 2 + 1;
    });
    ResultFileWrite(kRoutine, PolarFilePath, [] { rt::Print(PolarTextFileNumber, PolarFormulaLine()); });
    ResultFileWrite(kRoutine, PolarFilePath, [] {
        for (int i = 0; i < 3; ++i) rt::Print(PolarTextFileNumber, "");
        rt::Print(PolarTextFileNumber, PointHeaderText);
        for (int i = 0; i < 2; ++i) rt::Print(PolarTextFileNumber, "");
    });
    ReportedStep(kFail, [] {
        const auto body = Panel().PerturbingBody(1);
        const std::string name = TrimUcase(body.name);
        MoonColumns = (name == "MOON" || name == "LUNE") && Panel().LagrangeBox() >= 1 ? 1 : 0;
    });
    ResultFileWrite(kRoutine, PolarFilePath, [] { rt::Print(PolarTextFileNumber, PolarColumnHeaderLine()); });
}

// The Lagrange point of the run: chosen only with perturbing body 1 the Moon on its own orbit.
void StartLagrangeChoice() {
    LagrangePointChoice = 0;
    ReportedStep(kFail, [] {
        if (PerturbBody1Flag == 1 && !Panel().AnalyticalPlanetTheory() && MoonColumns == 1) {
            LagrangePoints(PerturbBodySlot1, LagrangeState[1], LagrangeState[2], LagrangeState[3], LagrangeState[4],
                           LagrangeState[5], LagrangeState[6]);
            const int box = Panel().LagrangeBox();
            LagrangePointChoice = box == 0 ? 0 : 3 - box;
        }
    });
}

// An example attitude (scalar first): z along the thrust (the radial direction without thrust), then
// turned about that axis so that y lies across the Sun direction when the Sun pulls.
Quat ExampleAttitude() {
    const Vec3 A{0, 0, 1};
    Vec3 B;
    const double n = NormSeule(ThrustForce);
    if (n != 0)
        for (int i = 1; i <= 3; ++i) B[i] = ThrustForce[i] / n;
    else
        B = er;
    Quat Q1;
    QuatFromVectors(Q1, A, B);
    Quat Q = Q1;
    if (NormSeule(SunDirection) != 0) {
        const Vec3 Y0{0, 1, 0};
        Vec3 Yr, C, D;
        QuatRotate(Q1, Y0, Yr);
        VecCross(SunDirection, Yr, C);
        VecCross(C, SunDirection, D);
        Normalise(D);
        const double ang = Acos(VecDot(Yr, D));
        const double s = std::sin(ang / 2);
        Quat R{1, 0, 0, 0};
        if (n != 0) R = Quat{std::cos(ang / 2), B[1] * s, B[2] * s, B[3] * s};
        QuatMult(R, Q1, Q);
    }
    return Q;
}

// The Moon columns the system leaves to us: the Moon's distance and speed from the focus, the angle
// at the focus between the vehicle and the Moon, and the vehicle's height over the Moon's distance.
std::string MoonColumnsText(const State8& P, const ElementsRecord& E) {
    Vec3 Rm, Vm, Rs;
    StatePos(PerturbAstreState, Rm);
    StateVel(PerturbAstreState, Vm);
    StatePos(Ycart, Rs);
    const double rMoon = Norme(Rm);
    const double vMoon = Norme(Vm);
    double angle = 0;
    const double rr = Norme(Rs) * rMoon;
    if (rr != 0) angle = Acos(VecDot(Rs, Rm) / rr) * 180 / 3.14159265358979;
    return FormatD9(P[2]) + FormatD9(TangentialSpeed) + FormatD9(E.ActV) + FormatD9(rMoon) + FormatD9(vMoon) +
           FormatD9(PerturbAstreState[1]) + FormatD9(PerturbAstreState[3]) + FormatD9(PerturbAstreState[5]) +
           FormatD4(angle) + FormatD4(P[1] - rMoon);
}

}  // namespace

std::string CartTxvHeaderLine() {
    std::string s1 = "LumavOrbital km day " + DDA.Title.Trimmed();
    s1 = rt::Replace(s1, "ned", "n");
    const std::string s2 = " Focus " + rt::LCase(TrimUcase(DEL.Planetefoyer.Text()));
    return Quote + "From:" + Tab + "LumavOrbital.exe" + Tab + " " + Tab + "=0.1+NBCAR(" + Quote + s1 + s2 + Quote +
           ")+MAX(A2:C300000)+MAX(D2)+MAX(E2)+MAX(G2)   " + Tab + "0.1000000000" + Tab + s1 + Tab + "Date " + Tab +
           ReleaseId + "_viewer" + Tab + Quote;
}

std::string PolarFormulaLine() {
    const std::string N = WholeNumber(FirstDataRow);
    return NbspSpaces("   =0.001+NBCAR(" + Quote + "LumavOrbital km day " + PointTitle + " " + Quote + ")+MAX(U" + N +
                      ":W" + N + ")+MAX(B" + N + ")+MAX(AJ" + N + ":AJ" + N + ")+MAX(AM" + N + ":AP" + N + ")");
}

std::string PolarColumnHeaderLine() {
    std::string line;
    for (const char* c : PolarColumns) line += c;
    if (MoonColumns == 1)
        for (const char* c : MoonColumnNames) line += c;
    return line;
}

bool PointTextKept(double count, double fileSize) {
    double modulus = 1, bound = 20000000;
    while (fileSize > bound && modulus < 64) {
        modulus *= 2;
        bound *= 2;
    }
    return std::fmod(count, modulus) == 0;
}

void WritePointTextLines(bool first, State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp,
                         double& Lo) {
    (void)P6;
    if (first) StartTextFiles();

    State8 P{};
    ElementsRecord E;
    ReportedStep(kFail, [&] { xPolarise(Y, P); });
    ReportedStep(kFail, [&] {
        CalculOrbite(P, PointFocusMu, PointFocusRadius, OrbitElements);
        E = OrbitElements;
    });
    ReportedStep(kFail, [&] {
        TangentialSpeed = P[1] * P[4];
        PointTimeHours = P[static_cast<long>(StateSize)] / 3600;
    });
    if (first) StartLagrangeChoice();
    ReportedStep(kFail, [&] {
        ImpulseLagrange(PerturbBodySlot1, Ycart, P, E, TangentialSpeed, PointTimeHours, LagrangeState[3],
                        LagrangeState[4], LagrangeState[5], LagrangeState[6], LagrangePointChoice, LagrangeEventFlag);
        if (LagrangeEventFlag == 1) SlowModeReset();
    });
    if (NoPlot3d) return;
    ReportedStep(kFail, [] { forms::DoEvents(); });
    ReportedStep(kFail, [] {
        if (std::fmod(PointCount, 10000) == 0) {
            // A close the disk refuses loses rows: said once, and the table goes on all the same.
            ReopenResultFile(kRoutine, PolarTextFileNumber, PolarFilePath);
            MeasurePolarFile();
        }
    });
    if (!PointTextKept(PointCount, PolarFileSize)) return;

    Quat Q{1, 0, 0, 0};
    ReportedStep(kFail, [&] { Q = ExampleAttitude(); });
    const double date = CurrentDate;
    std::string polarLine;
    ReportedStep(kFail, [&] {
        if (NoPlot3d) return;
        std::string line = FormatD9(date) + FormatD9(TTEMPS) + FormatD9(P[1]) + FormatD9(P[2]) +
                           FormatK2(DegPos(P[3])) + FormatK2(DegPos(P[4])) + FormatD4(DegPos(P[5])) +
                           FormatD4(DegPos(P[6])) + FormatD9(DCO.MASSE_kg) + FormatD9(E.Ecc) + FormatD9(E.AltPer) +
                           FormatD9(E.AltApo) + FormatK2(DegPos(E.W)) + FormatK2(DegPos(E.Phi)) +
                           FormatD4(E.Period) + FormatD4(E.Sma) + FormatD4(E.AngMom) + FormatD4(E.Energy) +
                           FormatD9(E.Vinf) + FormatD9(Ycart[1] * KmFactor) + FormatD9(Ycart[3] * KmFactor) +
                           FormatD9(Ycart[5] * KmFactor) + FormatD9(Ycart[2]) + FormatD9(Ycart[4]) +
                           FormatD9(Ycart[6]);
        for (int i = 1; i <= 9; ++i) line += FormatK2(T[i]);
        line += FormatD4(Force) + FormatD1(Isp) + FormatD4(Lo);
        for (int i = 1; i <= 4; ++i) line += FormatD9(Q[i]);
        if (MoonColumns == 1) line += MoonColumnsText(P, E);
        polarLine = std::move(line);
    });
    if (!polarLine.empty())
        ResultFileWrite(kRoutine, PolarFilePath, [&] { rt::Print(PolarTextFileNumber, polarLine); });
    std::string cartLine;
    ReportedStep(kFail, [&] {
        const std::string D = FormatD9(date);
        cartLine = FormatD9(Ycart[1] * KmFactor) + Tab + FormatD9(Ycart[3] * KmFactor) + Tab +
                   FormatD9(Ycart[5] * KmFactor) + Tab + D + Tab + D + Tab + FormatD4(Force) + Tab + D + Tab +
                   FormatD9(Q[1]) + Tab + FormatD9(Q[2]) + Tab + FormatD9(Q[3]) + Tab + FormatD9(Q[4]);
    });
    if (!cartLine.empty()) ResultFileWrite(kRoutine, CartTxvPath, [&] { rt::Print(CartTxvFileNumber, cartLine); });
}

void ResetPointTextWriter() {
    PointFocusMu = 0;
    PointFocusRadius = 0;
    KmFactor = 0;
    PointTitle.clear();
    PointHeaderText.clear();
    PointHeaderLines = 0;
    FirstDataRow = 0;
    MoonColumns = 0;
    LagrangePointChoice = 0;
    TangentialSpeed = 0;
    PointTimeHours = 0;
    LagrangeState = {};
    LagrangeEventFlag = 0;
    PolarFileSize = 0;
}
