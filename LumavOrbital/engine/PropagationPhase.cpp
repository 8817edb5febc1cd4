#include "LumavOrbital/engine/PropagationPhase.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string_view>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/dynamics/OrbitDrawing.h"
#include "LumavOrbital/dynamics/SiderealTime.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/StepCaches.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/output/EccentricityMonitor.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/VectorRoutines.h"
#include "shared/Calendar.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"
#include "platform/runtime/IntegerRange.h"

State8 PhaseYcartNext;
State8 YcartPrev;
State8 YcartPrev2;
double StepStartFlag = 0;
double ClosestApproachDistance = 1e20;
double StepDirection = 1;
double ThrustersDisabledByUser = 0;
double LastStepStartMass = 0;
double MassOutputMark = 0;
double PhaseThrustingSamples = 0;
double KeepMinimumReset = 0;
double KeepMinimumStarted = 0;
double LastPhaseError = 0;
double LastPhaseSteps = 0;
std::string LastCadenceMessage;
std::function<void()> PhaseWaitTick;
double BoostSavedIsp = 0;
double BoostSavedThrust = 0;
double BoostSavedAmplification = 0;
double PhaseNbPulsesNoted = 0;
double PhaseHyperbolaNoted = 0;
double PhaseSmaWarnings = 0;
double PhaseSmaFailures = 0;
double PerigeeBurnDone = 0;
std::string LastThrustCutReason;
rt::FixedString<32> CriterionKeySource;
std::string CriterionKeyText;
double GroundTrackEvaluations = 0;
double PlotPlaneKept = 0;
double PlotPlaneNode = 0;
double PlotPlaneInclination = 0;
double J2PlotNoticeShown = 0;
double PerturbSwitchNoted = 0;
double PhaseFocusEarth = 0;

namespace {
// The ground track of a point that nothing reads at once (drawing off, no point files, result rows
// dropped) is worked out only when a result row asks for it.
DeferredGroundTrack PendingGroundTrack;
}  // namespace

void StartPropagationRun() {
    PhaseYcartNext = State8{};
    YcartPrev = State8{};
    YcartPrev2 = State8{};
    StepStartFlag = 0;
    ClosestApproachDistance = 1e20;
    StepDirection = 1;
    ThrustersDisabledByUser = 0;
    LastStepStartMass = 0;
    MassOutputMark = 0;
    PhaseThrustingSamples = 0;
    LastPhaseError = 0;
    LastPhaseSteps = 0;
    LastCadenceMessage.clear();
    PhaseNbPulsesNoted = PhaseHyperbolaNoted = PhaseSmaWarnings = PhaseSmaFailures = 0;
    PerigeeBurnDone = 0;
    LastThrustCutReason.clear();
    GroundTrackEvaluations = 0;
    PendingGroundTrack.Forget();
    PlotPlaneKept = PlotPlaneNode = PlotPlaneInclination = 0;
    J2PlotNoticeShown = 0;
    PerturbSwitchNoted = 0;
    PhaseFocusEarth = 0;
    BoostSavedIsp = BoostSavedThrust = BoostSavedAmplification = 0;
    RungeOrderFailSaid = 0;
}

void EndSpeedBoost() {
    if (BoostSavedIsp != 0) {
        DCO.Isp = BoostSavedIsp;
        DCO.Pousseeunitaire = BoostSavedThrust;
        DCO.AmplificationPointe = BoostSavedAmplification;
    }
    BoostSavedIsp = BoostSavedThrust = BoostSavedAmplification = 0;
}

void ResetPropagationPhase() {
    StartPropagationRun();
    KeepMinimumReset = 0;
    KeepMinimumStarted = 0;
    PhaseWaitTick = nullptr;
    CriterionKeySource = rt::FixedString<32>{};
    CriterionKeyText = TrimUcase(CriterionKeySource.Text());
}

const std::string& CriterionKey() {
    if (!(DPU.CriterionName == CriterionKeySource)) {
        CriterionKeySource = DPU.CriterionName;
        CriterionKeyText = TrimUcase(DPU.CriterionName.Text());
    }
    return CriterionKeyText;
}

bool MassLimitReached(double massAtStart, std::string& reason) {
    reason.clear();
    if (DN(13).Flags(ManoeuvreFlag::MassCriterion) != 1) return false;
    const double consumed = DCO.InitialMass - massAtStart;
    if (DN(13).Values(ManoeuvreValue::MassConsumptionLimit) - consumed > 0) return false;
    reason = " or Automatically due to CriteriaMassConsumption " + rt::Str(consumed) + " = " +
             rt::Str(DN(13).Values(ManoeuvreValue::MassConsumptionLimit));
    return true;
}

double PhaseOutputModulo(const std::string& C, double M) {
    if (C != "TIME_END") return 1;
    const double K = 98303;  // points the view can redraw
    const double n = DTRUNGE != 0 ? std::fabs(DPU.TimeEndDuration / DTRUNGE) : 0;
    const double newM = n >= 100 * K ? 100 : n >= K ? std::floor(n / K + 1) : 1;
    const double epsilon = DCO.InThrustFactor != 0 ? DCO.InThrustFactor : 1;
    if (newM != M && epsilon >= 1) {
        const std::string text = "_Plot now every " + std::to_string(static_cast<long>(newM)) + " RK steps";
        if (text != LastCadenceMessage) LogWarning(text);
        LastCadenceMessage = text;
    }
    return newM;
}

void CoastAfterAddedVelocity() {
    ThrustNow = 0;
    ThrustOnFactor = 1;
    double coast = 0;
    SetLineAttribut(coast);
    CountArc(0);
    InitThrustVector("no_init");
    DPU.PerigeeDV = 0;
}

void PerigeeBurn(State8& y, State8& P) {
    double Dv = DPU.PerigeeDV;
    const double ejected = DN(13).Values(ManoeuvreValue::EjectedMass);
    const double isp = DN(13).Values(ManoeuvreValue::PerigeeIsp);
    const double propellant = DN(13).Values(ManoeuvreValue::PerigeePropellant);
    const double M = y[7] - ejected;
    DCO.InitialMass -= ejected;
    MassOutputMark -= ejected;
    LogWarning("_Ejected mass=" + FormatD2(ejected) + " Before mass was " + FormatD2(y[7]) + " now V is " + FormatD2(M));
    if (propellant != 0) Dv = isp * StandardGravity * rt::CheckedLog(M / (M - propellant));
    Vec3 R, V;
    StatePos(y, R);
    StateVel(y, V);
    const double vBefore = NormSeuleInLine(V);
    Vec3 B;
    for (int i = 1; i <= 3; ++i) B[i] = PerigeeDirection[i] * Dv;
    Dv = NormSeuleInLine(B);
    // A burn without its propellant data leaves the mass as it is.
    const double M1 = Dv != 0 && isp != 0 ? M / std::exp(Dv / (isp * StandardGravity)) : M;
    Vec3 V1;
    for (int i = 1; i <= 3; ++i) V1[i] = V[i] + B[i];
    const double t = y[8];
    State8 out = y;
    StateFromPosVel(R, V1, out);
    out[7] = M1;
    out[8] = t;
    y = out;
    P[7] = M1;
    LogWarning("_DV=" + FormatD2(Dv) + " added at perigee of " + TrimUcase(PerigeeBodyName) + ". V was " +
               FormatD2(vBefore) + " now V is " + FormatD2(NormSeuleInLine(V1)));
    PerigeeFlag = 0;
    // The burn drawn as an arrow growing from the vehicle, then its size.
    for (int k = 100; k >= 20; --k) {
        Vec3 b;
        for (int i = 1; i <= 3; ++i) b[i] = B[i] / k;
        DrawPointe3d(R, b);
    }
    std::string size = FormatD1(Dv);
    DrawText3d(size);
    PerigeeBurnDone = 1;
}

void KeepMinimum(const Vec3& vec, double value, double time, Vec3& vecAtMin, double& minimum, double& timeOfMin) {
    if (KeepMinimumReset == 2.0) {
        KeepMinimumStarted = 0;
        return;
    }
    if (KeepMinimumStarted == 0 || value < minimum) {
        minimum = value;
        timeOfMin = time;
        for (int i = 1; i <= 3; ++i) vecAtMin[i] = vec[i];
        KeepMinimumStarted = 1;
    }
}

namespace {


// +1 when the angle wrapped forward through 2 pi, -1 backward, 0 otherwise (a half turn exactly is
// not unwrapped).
double WrapCount(double d) {
    if (std::fabs(d) > Pi) return -d >= 0 ? 1 : -1;
    return 0;
}

}  // namespace

void CalculAngles(const State8& Y, State8& P, double A0, double prevAngle, double& revolutions, double prevGlobal,
                  double& step, double& angleNow, double& integrated, double& global, double& globalCopy) {
    xPolarise(Y, P);
    angleNow = DegPos(P[3] + P[6]) * Pi / 180;
    step = WrapCount(angleNow - prevAngle) * TwoPi + angleNow - prevAngle;
    integrated += step;
    revolutions += WrapCount(revolutions * TwoPi + angleNow - A0 - prevGlobal);
    global = revolutions * TwoPi + angleNow - A0;
    if (std::fabs(integrated - global) > 2.5 * Pi / 180) {
        UserWarning("_CalculAngles_AngleIntégré-Global" + FormatDeg9((integrated - global) * 180 / Pi), "");
        forms::DoEvents();
    }
    globalCopy = global;
}

std::string CriterionDialogText(const std::string& criterion) {
    return "The criteria " + criterion +
           " has been satisfied. Do you want to terminate and finalise the trajectory (press OK) or made a pause "
           "(press Pause) or continue the computations anyway (press Continue).  It is recommended  to make a "
           "Pause because you can switch off the thrust using the checkbox Thrust off and then Continue...";
}

void PhasePauseWait(double T) {
    PauseButtonWait waiting;
    Arretrunge = StopCode::Run;
    if (!NoPlot3d) Panel().ShowDashboardLine(5, "Time=" + FormatD1(T) + " s  " + FormatSignif(T / 86400, 3) + " days");
    // CONTINUE releases the pause with 1; a Stop pressed meanwhile (2 or 3) is kept, so the run stops.
    while (Arretrunge != StopCode::Pause && Arretrunge != StopCode::StopAfterArc && Arretrunge != StopCode::StopNow) {
        forms::DoEvents();
        if (PhaseWaitTick) PhaseWaitTick();
        float seconds = 0.1f, sleepMs = 50;
        if (Arretrunge == StopCode::Run) WaitSeconds(seconds, sleepMs);
        forms::DoEvents();
        forms::DoEvents();
    }
    if (Arretrunge == StopCode::Pause) Arretrunge = StopCode::Run;
}

namespace {
void ResultRow(const State8& P, double time);
}  // namespace

std::string StopDialogText() {
    return "The computation was stopped by the user (Stop). Do you want to terminate and finalise the trajectory "
           "(press OK) or made a pause (press Pause) or continue the computations anyway (press Continue).";
}

bool PhaseCriterionDialog(const std::string& criterion) {
    if (Arretrunge != StopCode::StopAfterArc && Arretrunge != StopCode::CriterionSwitched) return false;
    LogWarning("_==>Local PC time " + LongDateTimeText("dddd d mmmm yyyy", " ttttt"));
    forms::DoEvents();
    // A code 2 from the Stop button is no met criterion: the question says what happened.
    const bool stopped = StopCommanded == 1;
    const std::string M = stopped ? StopDialogText() : CriterionDialogText(criterion);
    enum class Choice { None, Finish, Pause, Continue } choice = Choice::None;
    if (RunMode == RunModes::Interactive) {
        LogWarning("_" + NbspSpaces(M));
        if (PorkchopOnlyMode != 1) {
            // The row of the state the question is about, written before anybody answers.
            State8 p;
            xPolarise(Head8(Ycart), p);
            ResultRow(p, TTEMPS);
        }
        // Porkchop propagations and the GEO-inclination trials of Run Advanced are automatic
        // series: they finish here without waiting for anybody.
        if (PorkchopOnlyMode != 1 && AdvancedModes(108) != 20) {
            const int answer = Panel().AskEndCriterion(M, "Pause", "Continue");
            choice = answer == 1 ? Choice::Pause : answer == 2 ? Choice::Continue : Choice::Finish;
        } else {
            choice = Choice::Finish;
        }
    } else if (RunMode == RunModes::Automatic) {
        // Nobody answers an automatic run: it is finalised as OK would, so the run's closing steps run.
        choice = Choice::Finish;
    }
    if (choice != Choice::None) StopCommanded = 0;
    switch (choice) {
    case Choice::Finish:
        Arretrunge = StopCode::StopNow;
        LogWarning(NbspSpaces("_User answer is: OK"));
        return true;
    case Choice::Pause:
        Arretrunge = StopCode::Pause;
        Panel().ShowPauseWaiting();
        LogWarning(NbspSpaces("_User answer is: Pause"));
        PhasePauseWait(TTEMPS);
        return Arretrunge == StopCode::StopAfterArc || Arretrunge == StopCode::StopNow;
    case Choice::Continue:
        Arretrunge = StopCode::Run;
        LogWarning(NbspSpaces("_User answer is: Continue"));
        return false;
    case Choice::None:
        return false;
    }
    return false;
}

void PhaseEndHandling() {
    if (Arretrunge == StopCode::StopNow) Arretrunge = StopCode::EndRun;
    const bool timeLog = DPU.MinutesOfTime == 1 || DPU.ArcTimingMode == 1;
    if (!timeLog && (Arretrunge == StopCode::StopAfterArc || Arretrunge == StopCode::EndRun)) EndOfArcsFlag = 1;
    if (Arretrunge < StopCode::Run || Arretrunge > StopCode::EndRun) {
        UserWarning("PlotRungeLumavx  Arretrunge > 4 ");
        ThrustNow = 0;
        ThrustCoefV1 = ThrustCoefER = ThrustCoefET = ThrustCoefEH = 0;
    }
}

bool FocusIsEarth() { return PlanetNumber("EARTH") == PlanetNumber(DEL.Planetefoyer.Text()); }

void SettleGroundTrack() {
    double longitude = 0;
    if (!PendingGroundTrack.Settle(longitude)) return;
    GroundTrackLongitude = longitude;
    OrbitElements.Lo = longitude;
}

void PhaseGroundTrack(const State8& y) {
    PendingGroundTrack.Forget();
    double longitude = 0, latitude = 0, sidereal = 0;
    SiderealLonLat(y, longitude, latitude, sidereal);
    GroundTrackEvaluations += 1;
    if (!NoPlot3d && std::fmod(GroundTrackEvaluations, 30) == 0)
        Panel().ShowStepStatus("Longi° " + FormatDeg3(longitude) + "   Lat°  " + FormatDeg3(latitude));
    GroundTrackLongitude = longitude;
}

void PhaseCaptureDeparture(const State8& y, double T) {
    if (RVCaptureFlag != 1) return;
    Vec3 R, V, r, v;
    p_HelioEcliptique("EARTH", T / 86400 + StartDayCount, R, V, 1.0);
    StatePos(y, r);
    StateVel(y, v);
    for (int i = 1; i <= 3; ++i) {
        r[i] -= R[i];
        v[i] -= V[i];
    }
    // Ecliptic to the Earth's equator.
    const double obliquity = DegToRad(23.45);
    EulerI(r, 0, obliquity, 0, r);
    EulerI(v, 0, obliquity, 0, v);
    RVCaptureTable(1, 0) = T;
    for (long n = 1; n <= 3; ++n) {
        RVCaptureTable(1, n) = r[n];
        RVCaptureTable(2, n) = v[n];
    }
    RVCaptureFlag += 1;
}

void PhaseHeliocentricMarker(const State8& y) {
    CurrentImageNo = 1;
    DrawVariant window = DrawVariant::Ref(CurrentImageNo);
    CheckDraw(Draw().ChangeImageWindowTo(window), "ChangeImageWindowTo");
    DrawVariant a(2), b(0);
    CheckDraw(Draw().Penup(a, b), "Penup");
    // The vehicle's place as seen from the Sun, and the Sun itself, joined by one stroke.
    Vec3 R, V, p;
    p_HelioEcliptique(DEL.Planetefoyer.Trimmed(), y[8] / 86400 + StartDayCount, R, V, 1.0);
    for (int i = 1; i <= 3; ++i) p[i] = R[i] + y[2 * i - 1];
    PlotPoint(p);
    Vec3 sun;
    PlotPoint(sun);
    DrawVariant c(2), d(0);
    CheckDraw(Draw().Penup(c, d), "Penup");
    CurrentImageNo = 0;
}

void InitPhaseWindow() {
    WindowViewRecord& v = WindowViewSettings[static_cast<long>(CurrentImageNo)];
    const double size = Panel().BigSizeView() ? 170 : 120;
    LargeurEch0Mm = size;
    HauteurEch0Mm = size;
    TailleEcranCoefficient = 0.99;
    double arcs = DrawingSetupMode == 1 ? 5 : 15;
    AxisLineType = 1;
    v.AmplificationAxeZ = DEL.VisuRadii[3];
    v.AmplificationPointe = DCO.AmplificationPointe;
    v.BonaxeCubique = BonaxeCubique;
    // The record keeps the largest expected radius in entry 1 and the lowest in entry 2.
    v.RayonMini = DEL.VisuRadii[2];
    v.EtendueRadiale = DEL.VisuRadii[1];
    v.RayonReference = DEL.FocusRadius;
    v.RayonSphere = DEL.FocusRadius;
    v.LargeurEch0Mm = LargeurEch0Mm;
    v.HauteurEch0Mm = HauteurEch0Mm;
    v.TailleEcranCoefficient = TailleEcranCoefficient;
    v.Initialised = 1;
    _clsLumavDraw& lib = Draw();
    double top = 1900, left = 3000, height = 13300, width = 1.105 * 18500;
    if (PorkchopDrawMode == 1) {
        top = 600;
        left = 16800.0 / 1920 * forms::Screen.Width() / forms::Screen.TwipsPerPixelX();
        height = 19000;
        width = 18500;
    }
    CheckDraw(lib.PositionWindowBri005(top, left, height, width), "PositionWindowBri005");
    DrawVariant printerOff = DrawVariant::Ref(PrinterOffOption);
    CheckDraw(lib.PrinterTurnOff(printerOff), "PrinterTurnOff");
    CheckDraw(lib.ClearImageWindow(), "ClearImageWindow");
    std::string side = "e";
    CheckDraw(lib.PositionImageWindow(side), "PositionImageWindow");
    double fontSize = 5;
    std::string font = "T";
    CheckDraw(lib.Police(fontSize, font), "Police");
    CheckDraw(lib.InitFirstBriFeatures(v.AmplificationAxeZ, v.AmplificationPointe, v.BonaxeCubique, v.RayonMini,
                                       v.LargeurEch0Mm, v.HauteurEch0Mm, v.TailleEcranCoefficient),
              "InitFirstBriFeatures");
    double hidden = 0, planet = DEL.FocusRadius;
    CheckDraw(lib.PlotMask(hidden, planet), "PlotMask");
    double shift = 0, A1 = DOP.ViewAngles[1], A2 = DOP.ViewAngles[2], theta = 0;
    double extent = v.EtendueRadiale - v.RayonMini;
    std::string message = TransferSummary;
    DrawVariant missing;
    CheckDraw(lib.InitLumavWindow(shift, A1, A2, theta, extent, message, missing), "InitLumavWindow");
    DrawVariant a(0), b(0);
    CheckDraw(lib.Penup(a, b), "Penup");
    SetLineAttribut(AxisLineType);
    DrawSphereTriedres(v.RayonSphere, SphereCentre, v.RayonReference, arcs);
    double solid = 0;
    SetLineAttribut(solid);
    double small = 4;
    std::string times = "TimesFonte";
    SetPolice(small, times);
    double triad = v.RayonReference;
    PlotTriedreOrbite(triad);
    std::string courier = "C";
    SetPolice(small, courier);
    std::string x = "X (m)", y = "Y (m)", z = "Z (m)";
    SetLegendXYZ(x, y, z);
    LogWarning(NbspSpaces("_ Main Plot added for " + DEL.Planetefoyer.Trimmed()));
}

void PhaseDrawPoint(double T, bool penUpFirst) {
    Vec3 position;
    StatePos(Head8(Ycart), position);
    RunPanel& panel = Panel();
    if (panel.RotatingEarthFrame()) {
        Euler(position, DegToRad(360 / 86164.0905) * T, 0, 0, position);
    } else if (panel.SunEarthFrame() || panel.CaseTitle().find("SEL2") != std::string::npos) {
        Euler(position, DegToRad(360 / (365.2425 * 86400)) * T, 0, 0, position);
    } else if (panel.InOrbitalPlaneOnly()) {
        xPolarise(Head8(Ycart), Polar);
        if (PlotPlaneKept == 0) {
            PlotPlaneNode = Polar[6];
            PlotPlaneInclination = Polar[5];
            PlotPlaneKept = 1;
        }
        // Seen in the orbital plane of the run's first point.
        Euler(position, PlotPlaneNode, PlotPlaneInclination, 0, position);
    }
    CurrentImageNo = 0;
    DrawVariant window = DrawVariant::Ref(CurrentImageNo);
    CheckDraw(Draw().ChangeImageWindowTo(window), "ChangeImageWindowTo");
    const long entry = static_cast<long>(CurrentImageNo) + 1;
    if (WindowInitialised[entry] == 0) {
        InitPhaseWindow();
        WindowInitialised[entry] = 1;
    }
    if (DPU.J2Flag != 0 && !panel.InOrbitalPlaneOnly() && J2PlotNoticeShown == 0) {
        // Once per run: the notice holds the run up to 5 s, which at every point would stall it.
        J2PlotNoticeShown = 1;
        TimedNotice("Warning: with J2 perturbations, by default Plot in-Orbital plane only. This can be "
                    "unselected in the checkbox of LumavInteractiv  ");
    }
    if (penUpFirst || (position[1] == 0 && position[2] == 0 && position[3] == 0)) {
        DrawVariant a(0), b(0);
        CheckDraw(Draw().Penup(a, b), "Penup");
    }
    PlotPoint(position);
    const int component = panel.ThrustArrowComponent();
    const double force = NormSeuleInLine(ThrustForce);
    if (component == 0 || ThrustForceNorm == 0 || force == 0) return;
    Vec3 arrow = ThrustForce;
    if (component != 1) {
        Vec3 R, V, h;
        StatePos(Head8(Ycart), R);
        StateVel(Head8(Ycart), V);
        VecCrossUnit(R, V, h);
        const double normal = VecDot(ThrustForce, h);
        for (int i = 1; i <= 3; ++i) arrow[i] = component == 2 ? ThrustForce[i] - normal * h[i] : normal * h[i];
    }
    if (DCO.AmplificationPointe < 1e-12) DCO.AmplificationPointe = 20 / force;
    double amplification = DCO.AmplificationPointe;
    std::int16_t rank = 2;
    CheckDraw(Draw().InitFirstBriFeaturesOnlyone(amplification, rank), "InitFirstBriFeaturesOnlyone");
    DrawPointe3d(position, arrow);
}

// The traces every accepted step leaves: the date line and the heliocentric marker.
namespace {

void PlaceHeliocentricMarker(const State8& y) {
    // A marker that cannot be placed (no ephemeris of the focus) leaves the run going.
    try {
        PhaseHeliocentricMarker(y);
    } catch (const std::exception&) {
        CurrentImageNo = 0;
    }
}

void StepTraces(const State8& y) {
    // A day past the calendar's end has no date text: the line keeps the last date it showed.
    if (!NoPlot3d && CurrentDate >= 0 && rt::IsCalendarDay(CurrentDate))
        Panel().ShowEpochDate("Date: " + rt::FormatDate(CurrentDate, "c"));
    if (Panel().HeliocentricMarker()) PlaceHeliocentricMarker(y);
}

// The axes of the orbit the phase ended on, and its line of apsides. A drawing that fails is
// reported and the run goes on.
void DrawOrbitAxes() {
    try {
        double length = OrbitElements.Sma, mu = DEL.FocusMu;
        PlotTriedreOrbite(length);
        PlotApsidesLine(OrbitElements, mu);
    } catch (const rt::RuntimeError& e) {
        UserWarning(" PlotRungeLumavx fail...  " + std::string(e.what()) + "  err n°" +
                    rt::Str(static_cast<double>(e.Number())), "");
    }
}

}  // namespace

namespace {

// The step count is a multiple of the output modulo; a modulo of 1, the usual one, takes every step.
bool OnCadence(long loopCount, double modulo) {
    return modulo == 1 || std::fmod(static_cast<double>(loopCount), modulo) == 0;
}

// Steps from `from` by exactly dt seconds (the step control may split it) into `out`.
void StepExactly(const State8& from, double dt, State8& out, double accuracy) {
    State8 y = from;
    out = from;
    for (int guard = 0; guard < 10000; ++guard) {
        const double remaining = dt - (y[8] - from[8]);
        if (std::fabs(remaining) <= 1e-9 * std::max(1.0, std::fabs(dt))) break;
        double h = remaining;
        RungeOrder(RungeKuttaOrder, h, y, ThrustForce, ThrustNow, StepIsp, out, accuracy);
        y = out;
    }
    out = y;
}

double Altitude(const State8& y) {
    return std::sqrt(y[1] * y[1] + y[3] * y[3] + y[5] * y[5]) - DEL.FocusRadius;
}

ElementsRecord ElementsOf(const State8& y) {
    State8 p;
    xPolarise(y, p);
    ElementsRecord e;
    CalculOrbite(p, DEL.FocusMu, DEL.FocusRadius, e);
    return e;
}

void UpdateCurrentDate(double t) {
    double toolkitDate = 0, jd = 0;
    DaysToJD(t / 86400 + StartDayCount, toolkitDate, jd);
    CurrentDate = toolkitDate;
}

// The phase's hold on the vehicle state: an 8-component copy of Ycart, written back after each step.
struct PhaseState {
    State8 y;
    void Accept(const State8& next) {
        YcartPrev2 = YcartPrev;
        YcartPrev = y;
        y = next;
        SetHead8(Ycart, y);
        TTEMPS = y[8];
        DCO.MASSE_kg = y[7];
        UpdateCurrentDate(y[8]);
        if (YcartPrev[7] != 0 && y[7] != 0) DeltaVTotal += DCO.Isp * StandardGravity * std::log(YcartPrev[7] / y[7]);
    }
    void Replace(const State8& s) {
        y = s;
        SetHead8(Ycart, y);
        TTEMPS = y[8];
        DCO.MASSE_kg = y[7];
        UpdateCurrentDate(y[8]);
        xPolarise(y, Polar);
        CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
    }
};

}  // namespace

void FillRunFields(ElementsRecord& e) {
    e.Dt = DTRUNGE;
    e.Mass = DCO.MASSE_kg;
    e.Thrust = ThrustNow;
    e.ArcNo = ThrustArcCount;
    e.Alpha = ThrustAlphaEffective;
    e.Beta = ThrustBetaEffective;
    e.Eclipse = EclipseDuration;
    e.ThrustOn = ThrustOnFactor;
}

namespace {

void ResultRow(const State8& P, double time) {
    // A row the writer would drop needs no elements.
    if (!ResultRowsTaken()) return;
    SettleGroundTrack();
    ElementsRecord copy = OrbitElements;
    CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, copy);
    FillRunFields(copy);
    double t = time, code = 0;
    std::string label = "DEL.Planetefoyer";
    Results(copy, t, code, label);
}

void NotePerturbSwitch() {
    // Once per phase: the note would otherwise fill the log at every point.
    PerturbSwitchNoted = 2;
    LogWarning("_is it correct to say 'case avec perturb of course'");
}

// Records the point; true when the Earth-Moon Lagrange impulse asked the run to end at once
// (element 10 of the advanced modes, DIVdataGLOB(0)).
bool RecordPoint(PhaseState& s, bool penUpFirst = false) {
    if (PerturbSwitchNoted == 1) NotePerturbSwitch();
    double isp = DCO.Isp, lo = 0;
    if (PhaseFocusEarth == 1) {
        if (PointEnregReadsValues()) {
            PhaseGroundTrack(s.y);
            lo = GroundTrackLongitude;
            OrbitElements.Lo = lo;
        } else {
            // Nothing reads the point's values now: the ground track waits for a row that asks for
            // it, counted all the same so that the shown every-30th evaluation keeps its cadence.
            GroundTrackEvaluations += 1;
            PendingGroundTrack.Keep(s.y);
        }
    }
    if (PointEnregOnlyCounts()) {
        // A point only counted reads neither the thrust angles nor the state.
        PointEnregCounted();
        return DIVdataGLOB(0) == 1;
    }
    SettleThrustAnglesForPoint();
    PointEnreg(s.y, PerturbAstreState, ThrustArray, ThrustForceNorm, isp, lo);
    if (DIVdataGLOB(0) == 1) return true;
    if (!NoPlot3d) PhaseDrawPoint(s.y[8], penUpFirst);
    return false;
}

// Back step of an element criterion: the crossing of value(...) with threshold between YcartPrev and
// the current state, found by linear interpolation in time.
template <class Value>
void BackStep(PhaseState& s, double threshold, Value value, double accuracy) {
    const double v0 = value(ElementsOf(YcartPrev)), v1 = value(ElementsOf(s.y));
    const double dt1 = s.y[8] - YcartPrev[8];
    if (v1 != v0) {
        State8 out;
        StepExactly(YcartPrev, dt1 * (threshold - v0) / (v1 - v0), out, accuracy);
        s.Replace(out);
    }
    Arretrunge = StopCode::StopAfterArc;
}

// Eccentricity search of ExcMini between two states a (earlier) and b: one step from a.
State8 EccEstimate(const State8& a, const State8& b, double target, double accuracy, double& eOut) {
    const double ea = ElementsOf(a).Ecc, eb = ElementsOf(b).Ecc;
    double f = 1;
    if (target != 0) {
        f = eb != ea ? (target - ea) / (eb - ea) : 1;
    } else {
        f = ea + eb != 0 ? ea / (ea + eb) : 1;
    }
    State8 out;
    StepExactly(a, f * (b[8] - a[8]), out, accuracy);
    eOut = ElementsOf(out).Ecc;
    if (target == 0 && (eOut > ea || eOut > eb)) {
        out = ea <= eb ? a : b;
        eOut = std::min(ea, eb);
    }
    return out;
}

// The end criteria the phase tests, keyed once from the criterion's name.
enum class Criterion {
    Other,
    TimeEnd,
    NbPulses,
    ActualAlt,
    ActualV,
    VInfinity,
    DemiAxeMaxi,
    AltApoMaxi,
    AltApoMini,
    AltPerMini,
    AltPerMaxi,
    ExcMini,
    ExpuisAltApo,
    Divers
};

Criterion CriterionOf(std::string_view C) {
    struct Named {
        std::string_view name;
        Criterion kind;
    };
    static constexpr Named names[] = {
        {"TIME_END", Criterion::TimeEnd},         {"NBPULSES", Criterion::NbPulses},
        {"ACTUALALT", Criterion::ActualAlt},      {"ACTUALV", Criterion::ActualV},
        {"VINFINITY", Criterion::VInfinity},      {"DEMIAXEMAXI", Criterion::DemiAxeMaxi},
        {"ALTAPOMAXI", Criterion::AltApoMaxi},    {"ALTAPOMINI", Criterion::AltApoMini},
        {"ALTPERMINI", Criterion::AltPerMini},    {"ALTPERMAXI", Criterion::AltPerMaxi},
        {"EXCMINI", Criterion::ExcMini},          {"EXPUISALTAPO", Criterion::ExpuisAltApo},
        {"DIVERS", Criterion::Divers}};
    for (const Named& n : names)
        if (C == n.name) return n.kind;
    return Criterion::Other;
}

void EndCriteriaOf(PhaseState& s, const std::string& C, Criterion kind, double accuracy);

void Reached(const std::string& C) {
    UserWarning(NbspSpaces("_Criteria_" + C + " " + "   " + DPU.CriterionName.Text() + " reached"));
}

// Every hundredth count past the tenth, up to 1000: a drifting orbit must not flood the log.
bool CountShown(double count) { return count < 10 || (count < 1000 && std::fmod(count, 100) == 0); }

// The "actualV" boost and its "Vinfinity" follow-up; true when the tests of the step end here.
bool SpeedBoost(PhaseState& s, const std::string& C, Criterion kind) {
    const bool boostCase = kind == Criterion::ActualV || (kind == Criterion::VInfinity && BoostSavedIsp != 0);
    if (!boostCase) return false;
    const double speed = ElementsOf(s.y).ActV;
    if (speed < DPU.VLimit) {
        if (BoostSavedIsp == 0) {
            BoostSavedIsp = DCO.Isp;
            BoostSavedThrust = DCO.Pousseeunitaire;
            BoostSavedAmplification = DCO.AmplificationPointe;
            LogWarning(NbspSpaces("_Criteria_" + DPU.CriterionName.Text() + " started "));
        }
        // A boosted thrust that spends no propellant.
        DCO.Isp = BoostSavedIsp * 1e9;
        DCO.Pousseeunitaire = BoostSavedThrust * 30;
        DCO.AmplificationPointe = BoostSavedAmplification / 100;
        return true;
    }
    if (BoostSavedIsp != 0) {
        DCO.Isp = BoostSavedIsp;
        DCO.Pousseeunitaire = BoostSavedThrust;
        DCO.AmplificationPointe = BoostSavedAmplification;
    }
    ThrustForceNorm = DCO.Pousseeunitaire;
    const double f = NormSeuleInLine(ThrustForce);
    if (ThrustForceNorm != 0 && std::fabs(f - ThrustForceNorm) > 20 * BoostSavedThrust) {
        for (int i = 1; i <= 3; ++i) ThrustForce[i] /= 30;
        LogWarning(NbspSpaces("_Criteria_" + DPU.CriterionName.Text() + " started"));
    }
    DPU.CriterionName = "Vinfinity";
    if (speed >= DPU.VInfinityLimit) {
        Arretrunge = StopCode::StopAfterArc;
        Reached(C);
        DPU.CriterionName = "ActualAlt";
        LogWarning(NbspSpaces("_Criteria_ " + DPU.CriterionName.Text() + "   " + C + " reached"));
    }
    return true;
}

// The continuous-thrust strategy after "DemiAxeMaxi": thrust along a fixed inertial direction of set
// 2 until the eccentricity is at its minimum.
void SwitchToCircularisation() {
    forms::Beep();
    forms::DoEvents();
    DPU.CriterionName = "ExcMini";
    DPU.EccLimit = 0;
    PhaseThrustingSamples = 0;
    DPU.HalfArc = 180;
    DPU.NbSimples = 0;
    DPU.NbDoubles = 0;
    ThrusterSet1On = 1;
    ThrusterSet2On = 1;
    DPU.EccentricAnomalyFlag = 0;
    ArcsPerOrbit = 1;
    if (DCO.ThrusterFrames(2) == ThrustFrame::Velocity) DCO.AlphaSet2 += 90;
    DCO.ThrusterFrames(2) = ThrustFrame::InertialFixed;
    DCO.AlphaSet2 = DegPos((DegPos(OrbitElements.Omega) + DegPos(OrbitElements.W) - 90) * Pi / 180);
    DEL.PuissanceVariable = 5;  // the thrust model steers the circularisation from here
    LogWarning(NbspSpaces("_Go to Inertial frame this is typically the continuous thrust strategy of the Dravin Ostrel "
                          "Patent:  force the best inertial in plane orientation of thruster Orient. n°2, after  the "
                          "condition is reached in order to circularise the orbit"));
    forms::Beep();
}

// Numerical checks of the orbit of the step.
void OrbitChecks(const State8& y, double accuracy) {
    if (OrbitElements.HYPERBOLE != 0) {
        if (PhaseHyperbolaNoted == 0 || DCO.MASSE_kg < 0) LogWarning("_Hyperbola_wrt " + DEL.Planetefoyer.Text());
        PhaseHyperbolaNoted = 1;
        return;
    }
    (void)y;
    const double A = (DEL.AltApo + DEL.AltPer + 2 * DEL.FocusRadius) / 2;
    const double D = OrbitElements.Sma - A, E = accuracy;
    if (std::fabs(D) > E && std::fabs(D) <= 100 * E) {
        PhaseSmaWarnings += 1;
        if (CountShown(PhaseSmaWarnings))
            LogWarning(NbspSpaces("_PlotRungeLumavx semi major axe fail accuracy >" + rt::Str(E) + " but< " +
                                  rt::Str(100 * E) + "  m") +
                       FormatD6(D));
    } else if (std::fabs(D) > 100 * E && DCO.MASSE_kg >= 0) {
        PhaseSmaFailures += 1;
        if (CountShown(PhaseSmaFailures))
            LogWarning(NbspSpaces("_PlotRungeLumavx semi major axe  accuracy fail  >" + rt::Str(100 * E) + " ") +
                       FormatD6(D));
    }
}

}  // namespace

void PhaseEndCriteria(State8& y, double accuracy) {
    PhaseState s;
    s.y = y;
    const std::string C = CriterionKey();
    EndCriteriaOf(s, C, CriterionOf(C), accuracy);
    y = s.y;
}

namespace {

void NegativeMassWarning() {
    UserWarning(NbspSpaces("_PlotRungeLumavx: Mass is negative! ") + FormatD6(DCO.MASSE_kg));
}

void EndCriteriaOf(PhaseState& s, const std::string& C, Criterion kind, double accuracy) {
    if (SpeedBoost(s, C, kind)) return;
    if (kind == Criterion::TimeEnd) {
        if (s.y[8] >= DPU.TimeEndDuration) {
            Arretrunge = StopCode::StopAfterArc;
            DPU.CriterionName = "divers";
            LogWarning(NbspSpaces("_Criteria_ now " + DPU.CriterionName.Text() + "   " + C + "Time >= " +
                                  rt::Str(DPU.TimeEndDuration) + " reached"));
        }
        return;
    }
    if (kind == Criterion::NbPulses) {
        if (ThrustArcCount == 1 && PhaseNbPulsesNoted == 0) {
            PhaseNbPulsesNoted = 1;
            LogWarning(NbspSpaces("_Nota:_Criteria_" + C + "_will_stop_automatically_the_computation_when_reached"));
        }
        return;
    }
    if (kind == Criterion::ActualAlt) {
        if (Altitude(s.y) >= DPU.ActualAltLimit) {
            Arretrunge = StopCode::StopAfterArc;
            DPU.CriterionName = "divers";
            LogWarning(NbspSpaces("_Criteria_ now " + DPU.CriterionName.Text() + "   " + C + " Actual Altitude >= " +
                                  rt::Str(DPU.ActualAltLimit) + " reached"));
            return;
        }
    }
    if (DCO.MASSE_kg < 0) NegativeMassWarning();
    switch (kind) {
    case Criterion::VInfinity:
    case Criterion::DemiAxeMaxi:
    case Criterion::AltApoMaxi:
    case Criterion::AltApoMini:
    case Criterion::AltPerMini:
    case Criterion::AltPerMaxi:
    case Criterion::ExcMini:
    case Criterion::ExpuisAltApo:
    case Criterion::Divers:
        break;
    default:
        return;
    }
    if (!(ThrustArcCount == 1 || ThrustArcCount >= DPU.PulsesBeforeCriteria)) return;
    xPolarise(s.y, Polar);
    CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
    DEL.AltApo = OrbitElements.AltApo;
    DEL.AltPer = OrbitElements.AltPer;
    DEL.Vinfinity = OrbitElements.Vinf;
    const double A = (DEL.AltApo + DEL.AltPer + 2 * DEL.FocusRadius) / 2;
    OrbitChecks(s.y, accuracy);
    const bool ellipse = OrbitElements.HYPERBOLE == 0;
    double minFlag = 0;
    if (kind != Criterion::DemiAxeMaxi) {
        double ecc = OrbitElements.Ecc, t = s.y[8];
        EccMeanMonitor(minFlag, ecc, t);
        if (ThrustNow != 0) PhaseThrustingSamples += 1;
    }
    // The monitor's minimum comes from a fit over its last samples: before it has that many thrusting
    // samples its flag follows noise, so only the threshold can fire then.
    const bool minimumPassed = minFlag == 1 && PhaseThrustingSamples > ExcMiniSettleSamples;
    if (kind == Criterion::AltApoMaxi && ellipse && DEL.AltApo >= DPU.AltApoLimit) {
        BackStep(s, DPU.AltApoLimit, [](const ElementsRecord& e) { return e.AltApo; }, accuracy);
        DPU.CriterionName = "divers";
        Reached(C);
    } else if (kind == Criterion::DemiAxeMaxi && ellipse && A >= DPU.AltApoLimit) {
        SwitchToCircularisation();
    } else if (kind == Criterion::AltApoMini && ellipse && DEL.AltApo <= DPU.AltApoLimit) {
        Arretrunge = StopCode::StopAfterArc;
        DPU.CriterionName = "divers";
        UserWarning("_Criteria_" + C + " " + "   " + DPU.CriterionName.Text() + " reached");
    } else if (kind == Criterion::AltPerMaxi && DEL.AltPer >= DPU.AltPerLimit) {
        BackStep(s, DPU.AltPerLimit, [](const ElementsRecord& e) { return e.AltPer; }, accuracy);
        DPU.CriterionName = "divers";
        Reached(C);
    } else if (kind == Criterion::AltPerMini && DEL.AltPer <= DPU.AltPerLimit) {
        forms::DoEvents();
        BackStep(s, DPU.AltPerLimit, [](const ElementsRecord& e) { return e.AltPer; }, accuracy);
        DPU.CriterionName = "divers";
        Reached(C);
    } else if (kind == Criterion::ExpuisAltApo && OrbitElements.Ecc <= DPU.EccLimit) {
        Arretrunge = StopCode::CriterionSwitched;
        DPU.EccentricAnomalyFlag = 0;
        Reached(C);
        DPU.CriterionName = "AltApoMaxi";
        DPU.ApsideNumber += 1;  // the arcs move from the perigee to the apogee
    } else if (kind == Criterion::VInfinity && DEL.Vinfinity >= DPU.VInfinityLimit) {
        Arretrunge = StopCode::StopAfterArc;
        Reached(C);
        DPU.CriterionName = "ActualAlt";
    } else if (kind == Criterion::ExcMini && (minimumPassed || OrbitElements.Ecc <= DPU.EccLimit)) {
        const double target = DPU.EccLimit;
        double e2 = 0, e4 = 0;
        const State8 first = EccEstimate(YcartPrev, s.y, target, accuracy, e2);
        State8 kept = first;
        if (e2 > target + (1 - target) * 1e-6 && YcartPrev2[8] != YcartPrev[8]) {
            const State8 second = EccEstimate(YcartPrev2, YcartPrev, target, accuracy, e4);
            if (std::fabs(e4 - target) <= std::fabs(e2 - target)) kept = second;
        }
        s.Replace(kept);
        Arretrunge = StopCode::StopAfterArc;
        PhaseThrustingSamples = 0;
        Reached(C);
        DPU.CriterionName = "divers";
        // The state was moved back to the minimum: its mass, time and run fields must follow it.
        const double massDifference = DCO.MASSE_kg - Polar[7];
        if (std::fabs(massDifference) > 0.001)
            UserWarning("PlotRungeLumavx Mass not coherent " + GeneralNumber(DCO.MASSE_kg) +
                        ". Difference=" + GeneralNumber(massDifference));
        FillRunFields(OrbitElements);
        if (s.y[8] != Polar[8]) LogWarning(NbspSpaces(rt::Str(s.y[8]) + "_no coherence on the TimeOT wrt Polar"));
        ResultRow(Polar, s.y[8]);
    }
}

}  // namespace

namespace {

bool TenthArc() { return std::fmod(ThrustArcCount, 10) == 0; }

}  // namespace

void PhaseStatusTexts(double ecc, double eccSmallest, double eccLargest) {
    if (NoPlot3d && !TenthArc()) return;
    Panel().ShowDashboardLine(1, "n°Arc:" + FormatPattern(ThrustArcCount, "#0") + " " + FormatPattern(ecc, "0.###") +
                                     FormatPattern(eccSmallest, ", 0.###") + FormatPattern(eccLargest, ", 0.###"));
    if (NoPlot3d) return;
    Panel().ShowDashboardLine(5, "Inclin:" + FormatDeg3(DegPos(OrbitElements.Incl)));
    Panel().ShowDashboardLine(2, "Alt Apo:" + FormatPattern(DEL.AltApo, "###,000.\\m") + " per:" +
                                     FormatPattern(DEL.AltPer, "###,000.\\m") + " e:" + FormatPattern(ecc, "0.###"));
}

namespace {

// A failed statement of the phase is reported and the phase goes on with the next one: a drawing
// or a row that fails must neither end the arc early nor leave it counted as flown.
void ReportPhaseFailure(const rt::RuntimeError& e) {
    std::string M;
    if (DCO.MASSE_kg < 1) M += "An important parameter like the mass is near zero..." + FormatD6(DCO.MASSE_kg);
    if (DTRUNGE == 0) M += " The very important parameter DTRUNGE ... is " + FormatD6(DTRUNGE);
    UserWarning(" PlotRungeLumavx fail...  " + M + e.what() + "  err n°" + rt::Str(static_cast<double>(e.Number())), "");
}

// The orbit count of a cumulated angle in degrees; an angle beyond the count's range keeps the last count.
std::int32_t OrbitNumberOf(double cumulativeDegrees) {
    return rt::IntegerIfInRange<std::int32_t>(std::floor(cumulativeDegrees / 360)).value_or(OrbitElements.OrbitNo);
}

// Steps in a row that leave the time where it was before the phase gives up: a step that cannot
// advance would otherwise turn for ever.
constexpr int kStalledStepsToEnd = 100;

// Counts a step from `before` to `after`; true once the phase must end, after its message.
bool PhaseStalled(int& stalled, double before, double after) {
    stalled = after == before ? stalled + 1 : 0;
    if (stalled < kStalledStepsToEnd) return false;
    UserWarning("PlotRungeLumavx: the steps no longer advance the time; the phase ends at " + rt::Str(after) + " s");
    return true;
}

// True when a step took the time or the state out of the finite numbers, after the phase's message.
// Every statement of every later step would fail on it, and the stall count never sees a time that is
// not a number stand still: the phase ends at the last finite state, the step not taken. The run
// ends with it, since each later phase would take the same step from that state.
bool StepLeftTheNumbers(const State8& next, double T) {
    bool finite = true;
    for (int i = 1; i <= 8; ++i) finite = finite && std::isfinite(next[i]);
    // The squares of the radius and of the speed too, from which every routine of a step starts.
    finite = finite && std::isfinite(next[1] * next[1] + next[3] * next[3] + next[5] * next[5]) &&
             std::isfinite(next[2] * next[2] + next[4] * next[4] + next[6] * next[6]);
    if (!finite) {
        UserWarning("PlotRungeLumavx: a step takes the time or the state out of the finite numbers; the run ends at " +
                    rt::Str(T) + " s");
        EndOfArcsFlag = 1;
        return true;
    }
    return false;
}

}  // namespace

namespace {

// One phase in progress: the caller's arguments, and what its steps carry from one to the next.
// The entry sets it up; the time loop or the angle loop flies it; End closes it.
struct PhaseRun {
    PhaseRun(bool timeMode_, State8& P_, double& T_, double& Duration_, double& ArcAngle_, double& MaxTimeStep_,
             double& StepAngle_, double& Accuracy_, double& AllStepsFlag_)
        : timeMode(timeMode_), P(P_), T(T_), Duration(Duration_), ArcAngle(ArcAngle_), MaxTimeStep(MaxTimeStep_),
          StepAngle(StepAngle_), Accuracy(Accuracy_), AllStepsFlag(AllStepsFlag_), StepAccuracy(Accuracy_) {}

    const bool timeMode;
    State8& P;
    double &T, &Duration, &ArcAngle, &MaxTimeStep, &StepAngle, &Accuracy, &AllStepsFlag;
    double StepAccuracy;
    PhaseState s;
    double tEntry = 0, L0 = 0, G = 0, cumAtEntry = 0;
    double revolutions = 0, prevGlobal = 0, integrated = 0, prevAngle = 0, S = 0, stepAngle = 0, angleNow = 0,
           global = 0, globalCopy = 0;
    long stepCount = 0, loopCount = 0;
    double outputModulo = 1;
    double eccSmallest = 0, eccLargest = 0;
    std::string moduloMessage;
    double timeMark = 0, dayMark = 0;
    bool everyDayAtEntry = false, allStepsAtEntry = false;
    bool firstPoint = true;
    double eclipseTime = 0;
    bool done = false;
    int stalled = 0;

    // The angle loop's own: the step it last proposed, the criterion key and kind of the step, the
    // reason of a thrust cut, and the results modulo box.
    double DtA = 0;
    std::string C;
    Criterion kind = Criterion::Other;
    std::string reason;
    ResultsModuloReader moduloBox;

    // Time log: thrust periods of On minutes, coasts of Off minutes, over a cycle of C2 minutes.
    struct TimeLog {
        bool on = false;
        double C2 = 0, On = 0, Off = 0, Ts = 0, Tn = 0, thrustStep = 0, thrustAtEntry = 0;
    } timeLog;

    // Records the point with the phase's guard; false when the Lagrange impulse ended the run.
    bool Point() {
        bool lagrangeEnd = false;
        ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { lagrangeEnd = RecordPoint(s, firstPoint); });
        if (lagrangeEnd) return false;
        firstPoint = false;
        return true;
    }

    bool TimeLoop();
    bool AngleLoop();
    void StartTimeLog();
    void SwitchTimeLog();
    void StepThrust(double massAtStart);
    void PerigeeBurnInStep(double stepAsked);
    bool MassRowDue(double massAtStart, double modulo);
    void StepRows(double modulo, bool massStep);
    void FinalAngleStep(double revBefore, double integratedBefore, double S0);
    void End();
};

// Steps of at most MaxTimeStep until Duration has passed (landing on its end), a criterion of the
// time-bounded arcs is met, or the user stops. False when the Lagrange impulse ended the run.
bool PhaseRun::TimeLoop() {
    if (!(std::fabs(MaxTimeStep) > 0) || !std::isfinite(MaxTimeStep)) {
        // A largest step of 0 would cap every step to nothing, and its sign gives the end test.
        const double largest = Duration != 0 && std::isfinite(Duration) ? Duration / 15 : 50;
        LogWarning("_PlotRungeLumavx largest step " + rt::Str(MaxTimeStep) + " replaced by " + rt::Str(largest));
        MaxTimeStep = largest;
    }
    const double TEnd = T + Duration;
    double N = std::nearbyint((TEnd - T) / MaxTimeStep + 1);
    if (N < 15) N = 15;
    DTRUNGE = (TEnd - T) / N;
    const std::string C0 = CriterionKey();
    const Criterion kind0 = CriterionOf(C0);
    // The readjustment of a small step is logged once a phase: the step control may propose such a
    // step at every pass, and the log is no place for one line a step.
    bool readjustLogged = false;
    while (!done) {
        AllStepsFlag = Panel().AllStepsResults() ? 1 : 0;
        ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] {
            CommutationsCalculForcePoussee(s.y, ThrustForce, ThrustArray, ThrustNow, StepIsp, "no reinit", eclipseTime);
        });
        if (DTRUNGE > 0 && DTRUNGE < 10) {
            DTRUNGE = 50;
            if (!readjustLogged) LogWarning("_found DTRUNGE < 10  readjusted to " + rt::Str(DTRUNGE));
            readjustLogged = true;
        } else if (DTRUNGE < 0 && DTRUNGE > -10) {
            DTRUNGE = -50;
            if (!readjustLogged) LogWarning("_found DTRUNGE >- 10  readjusted to " + rt::Str(DTRUNGE));
            readjustLogged = true;
        }
        // The largest step is a bound of the phase: the step control may not grow past it.
        if (std::fabs(DTRUNGE) > std::fabs(MaxTimeStep)) DTRUNGE = MaxTimeStep;
        StepStartFlag = 1;
        RungeOrder(RungeKuttaOrder, DTRUNGE, s.y, ThrustForce, ThrustNow, StepIsp, PhaseYcartNext, Accuracy * 100);
        // The step proposed for the next pass is bounded like the step taken.
        if (std::fabs(DTRUNGE) > std::fabs(MaxTimeStep)) DTRUNGE = MaxTimeStep;
        ++stepCount;
        const double tNext = PhaseYcartNext[8];
        if ((tNext > TEnd && MaxTimeStep > 0) || (tNext < TEnd && MaxTimeStep < 0)) {
            const double remainder = TEnd - s.y[8];
            if (remainder != 0) {
                StepExactly(s.y, remainder, PhaseYcartNext, Accuracy);
                ++stepCount;
            } else {
                PhaseYcartNext = s.y;
            }
            if (std::fabs(PhaseYcartNext[8] - TEnd) > 0.001)
                LogWarning("_ajustement_steptime_" + FormatD9(PhaseYcartNext[8] - TEnd) + "_s");
            done = true;
        }
        const double tBefore = s.y[8];
        if (StepLeftTheNumbers(PhaseYcartNext, tBefore)) break;
        s.Accept(PhaseYcartNext);
        T = s.y[8];
        if (PhaseStalled(stalled, tBefore, T)) done = true;
        if (!NoPlot3d)
            Panel().ShowDashboardLine(4, "TimeOT:" + FormatPattern(T, "#0.0\\s") + " pas:" + FormatPattern(DTRUNGE, "#0.0\\s"));
        ThrustForceNorm = ThrustNow;
        if (!Point()) return false;
        ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { StepTraces(s.y); });
        xPolarise(s.y, Polar);
        if (Panel().AllStepsResults()) ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { ResultRow(Polar, T); });
        // A time-bounded arc ends at the run's time limit like an angle arc does.
        if (kind0 == Criterion::TimeEnd || kind0 == Criterion::ActualAlt) {
            ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { EndCriteriaOf(s, C0, kind0, Accuracy); });
            if (Arretrunge == StopCode::StopAfterArc) done = true;
        }
        if (Arretrunge == StopCode::Pause) PhasePauseWait(T);
        if (Arretrunge == StopCode::StopAfterArc || Arretrunge == StopCode::StopNow) done = true;
    }
    if (Arretrunge != StopCode::StopNow) Arretrunge = StopCode::StopAfterArc;
    return true;
}

void PhaseRun::StartTimeLog() {
    TimeLog& t = timeLog;
    t.on = DPU.MinutesOfTime == 1 || DPU.ArcTimingMode == 1;
    t.thrustAtEntry = ThrustNow;
    if (!t.on) return;
    t.C2 = 2 * HalfArcAtStart;
    if (DPU.NbDoubles <= 1) {
        DPU.NbDoubles = 1;
        DPU.CoefBeta = t.C2;
    }
    t.On = DPU.CoefBeta;
    t.Ts = t.On;
    t.Off = DPU.NbDoubles <= 1 ? t.C2 - t.On : (t.C2 - DPU.NbDoubles * t.On) / (DPU.NbDoubles - 1);
    if (!NoPlot3d) LogWarning("_");
}

// The thrust goes off at the end of a thrust period and on again after the coast, and the step
// follows it; past the cycle the phase ends at the next step.
void PhaseRun::SwitchTimeLog() {
    TimeLog& t = timeLog;
    if (DTRUNGE == 0) DTRUNGE = 1;
    const double E = T - tEntry;
    if (E == 0) t.thrustStep = DTRUNGE;
    if (ThrustArcOn == 0) DTRUNGE = t.Off * 60 / 20;
    if (t.Ts * 60 < E) {
        if (!NoPlot3d) LogWarning(FormatPattern(E, "\\o\\f\\f #,##0.0   "));
        ThrustArcOn = 0;
        ThrustNow = 0;
        DTRUNGE = t.Off / 20;
        t.Tn = t.Ts + t.Off;
        t.Ts = t.Tn + t.On;
        if (t.Ts >= t.C2) ArcAngle *= 1.1;
        if (t.C2 * 60 <= E) ArcAngle = S * 180 / Pi + 0.0001;  // ends the phase at the next step
        G = ArcAngle * Pi / 180;
    }
    if (ThrustArcOn == 0 && t.Tn * 60 <= E) {
        if (!NoPlot3d) LogWarning(FormatPattern(E, "\\o\\n #,##0.0  "));
        ThrustArcOn = 1;
        ThrustNow = t.thrustAtEntry;
    }
    if (ThrustArcOn == 1) DTRUNGE = t.thrustStep;
}

// The thrust of the step: none while Thrust OFF is ticked or the propellant limit is reached,
// otherwise the force of the moment.
void PhaseRun::StepThrust(double massAtStart) {
    // The mass criterion's switch first: it is off in most runs.
    bool massCut = false;
    if (DN(13).Flags(ManoeuvreFlag::MassCriterion) != 1)
        reason.clear();
    else
        massCut = MassLimitReached(massAtStart, reason);
    if (Panel().ThrustOff() || massCut) {
        ThrustNow = 0;
        ThrustForceNorm = 0;
        ThrustForce = Vec3{};
        SetThrustPen(CoastPenColour[1], CoastPenColour[2], CoastPenColour[3]);
        if (ThrustersDisabledByUser != 1) {
            LastThrustCutReason = reason;
            LogWarning(NbspSpaces("_User select to disable the thrusters" + reason));
        }
        ThrustersDisabledByUser = 1;
        return;
    }
    ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] {
        CommutationsCalculForcePoussee(s.y, ThrustForce, ThrustArray, ThrustNow, StepIsp, "no reinit", eclipseTime);
    });
    ThrustForceNorm = NormSeuleInLine(ThrustForce);
    if (ThrustersDisabledByUser == 1) {
        if (ThrustForceNorm > 1e-8) SetThrustPen(ThrustPenColour[1], ThrustPenColour[2], ThrustPenColour[3]);
        ThrustersDisabledByUser = 0;
        LogWarning(NbspSpaces("_User select to enable again the thrusters"));
    }
}

// The burn acts at the start of the step, which is then flown again.
void PhaseRun::PerigeeBurnInStep(double stepAsked) {
    if (!(PerigeeFlag != 0 && PerigeeBurnDone == 0 && (DPU.PerigeeDV != 0 || DN(13).Values(ManoeuvreValue::PerigeePropellant) != 0) &&
          CriterionKey() == "ACTUALALT"))
        return;
    ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { PerigeeBurn(s.y, P); });
    SetHead8(Ycart, s.y);
    DCO.MASSE_kg = s.y[7];
    LastStepStartMass = s.y[7];
    DTRUNGE = stepAsked;
    RungeOrder(RungeKuttaOrder, DTRUNGE, s.y, ThrustForce, ThrustNow, StepIsp, PhaseYcartNext, StepAccuracy);
}

// Mass rows: true when the propellant spent passed the next multiple of the modulo.
bool PhaseRun::MassRowDue(double massAtStart, double modulo) {
    const double consumed = DCO.InitialMass - massAtStart;
    bool massStep = false;
    if (LastStepStartMass == massAtStart) MassOutputMark = consumed;
    // The box is read only when the other terms hold: reading it changes nothing.
    if (modulo != 0 && consumed > MassOutputMark && !Panel().AllStepsResults()) {
        massStep = true;
        MassOutputMark += modulo;
    }
    LastStepStartMass = massAtStart;
    return massStep;
}

// The result rows of a step short of the goal: every day, or every modulo seconds.
void PhaseRun::StepRows(double modulo, bool massStep) {
    if (!(everyDayAtEntry || AllStepsFlag != 0 || allStepsAtEntry || massStep)) return;
    const bool everyDay = Panel().EveryDayResults();
    // Closer rows while the vehicle is near a perturbing body.
    const double interval = StepFactorRefined == 1 ? modulo / 10 : modulo;
    const double t = PhaseYcartNext[8];
    if (everyDay) {
        if (std::fabs(t) >= std::fabs(dayMark) + 86400) {
            ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { ResultRow(P, t); });
            dayMark = std::fabs(dayMark) + 86400;
        }
    } else if (std::fabs(t) > std::fabs(timeMark) + interval) {
        ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { ResultRow(P, t); });
        timeMark = std::fabs(t) + interval;
    }
}

// Final step: redo the step to the goal by linear interpolation on the angle, again until the angle
// error no longer shrinks.
void PhaseRun::FinalAngleStep(double revBefore, double integratedBefore, double S0) {
    const State8 from = s.y;
    const double revs0 = revBefore, integ0 = integratedBefore, s0 = S0, prev0 = prevAngle, global0 = prevGlobal;
    for (int k = 0; k < 4; ++k) {
        const double D1 = S - s0;
        const double Dt1 = PhaseYcartNext[8] - from[8];
        if (D1 == 0) break;
        const double Dt = Dt1 / D1 * (G - s0);
        StepExactly(from, Dt, PhaseYcartNext, StepAccuracy);
        revolutions = revs0;
        integrated = integ0;
        CalculAngles(PhaseYcartNext, P, L0, prev0, revolutions, global0, stepAngle, angleNow, integrated, global,
                     globalCopy);
        S = global;
        if (std::fabs(S - G) < 1e-12) break;
    }
    LastPhaseError = S - G;
    LogWarning("_+ " + FormatK3(PhaseYcartNext[8] - s.y[8]) + "ArcDone " + FormatDeg9(S * 180 / Pi) + " for " +
               FormatDeg9(G * 180 / Pi) + " goal._Err=" + FormatDeg9((S - G) * 180 / Pi));
    done = true;
}

// Steps of StepAngle degrees around the focus until ArcAngle is swept (the last step landing on it),
// a criterion stops the arc or the user does. False when the Lagrange impulse ended the run.
bool PhaseRun::AngleLoop() {
    ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { CommutationsCalculForcePoussee(s.y, ThrustForce, ThrustArray, ThrustNow, StepIsp, "reinit", eclipseTime); });
    ThrustForceNorm = NormSeuleInLine(ThrustForce);
    StepStartFlag = 1;
    StepDirection = StepAngle < 0 ? -1 : 1;
    DtA = P[4] != 0 ? StepAngle * Pi / 180 / P[4] : 0;
    if (std::fabs(DtA) > std::fabs(DTRUNGE) && DTRUNGE != 0) DtA = std::fabs(DTRUNGE) * StepDirection;
    StartTimeLog();
    while (!done) {
        ++stepCount;
        AllStepsFlag = Panel().AllStepsResults() ? 1 : 0;
        const double DtN = P[4] != 0 ? StepAngle * Pi / 180 / P[4] : 0;
        DTRUNGE = (std::fabs(DtN) >= std::fabs(DtA) || DtN == 0) ? StepDirection * std::fabs(DtA)
                                                                 : StepDirection * std::fabs(DtN);
        if (DTRUNGE == 0) {
            DTRUNGE = StepDirection * 100;
            LogWarning("_PlotRungeLumavx TimeOT step  Nul Checked and corrected to " + rt::Str(DTRUNGE));
        }
        if (timeLog.on) SwitchTimeLog();
        if (Arretrunge != StopCode::Run) {
            if (Arretrunge == StopCode::Pause) PhasePauseWait(T);
            // A Stop kept through a pause ends the phase here.
            if (Arretrunge == StopCode::StopNow) break;
        }
        ++loopCount;
        // The run's very first point: the start state, recorded before the first step moves it.
        if (T == 0 && !Point()) return false;
        RungeKuttaOrder = 5;
        StepStartFlag = OnCadence(loopCount, outputModulo) ? 1 : 0;
        StepAccuracy = ThrustNow == 0 ? Accuracy : (DCO.InThrustFactor != 0 ? DCO.InThrustFactor : 1) * Accuracy;
        const double massAtStart = s.y[7];
        StepThrust(massAtStart);
        const double stepAsked = DTRUNGE;
        RungeOrder(RungeKuttaOrder, DTRUNGE, s.y, ThrustForce, ThrustNow, StepIsp, PhaseYcartNext, StepAccuracy);
        PerigeeBurnInStep(stepAsked);
        if (StepLeftTheNumbers(PhaseYcartNext, s.y[8])) break;
        DtA = DTRUNGE;
        DTRUNGE = PhaseYcartNext[8] - s.y[8];
        const double revBefore = revolutions, integratedBefore = integrated, S0 = S;
        CalculAngles(PhaseYcartNext, P, L0, prevAngle, revolutions, prevGlobal, stepAngle, angleNow, integrated, global,
                     globalCopy);
        S = global;
        const double modulo = moduloBox.Of(Panel());
        const bool massStep = MassRowDue(massAtStart, modulo);
        if (std::fabs(G) > std::fabs(S))
            StepRows(modulo, massStep);
        else
            FinalAngleStep(revBefore, integratedBefore, S0);
        prevAngle = angleNow;
        prevGlobal = global;
        OrbitElements.CumAngle = cumAtEntry + S * 180 / Pi;
        OrbitElements.OrbitNo = OrbitNumberOf(OrbitElements.CumAngle);
        const double tBefore = s.y[8];
        s.Accept(PhaseYcartNext);
        T = s.y[8];
        if (PhaseStalled(stalled, tBefore, T)) done = true;
        if (loopCount == 1) ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { PhaseCaptureDeparture(s.y, T); });
        ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { StepTraces(s.y); });
        if (done && !NoPlot3d)
            Panel().ShowDashboardLine(5, "T+dt:" + FormatPattern(T, "#0.0\\s") + " pas:" +
                                             FormatPattern(T - YcartPrev[8], "#0.0\\s") +
                                             FormatPattern(DegPos(stepAngle), " #.00\\°"));
        if (DPU.PerigeeDV == 1 && S - G / 2 >= 0) {
            // Half of the goal swept: one row, then the rest of the arc coasts.
            ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { ResultRow(P, s.y[8]); });
            ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [] { CoastAfterAddedVelocity(); });
        }
        // C is a copy: the tests below may change the criterion.
        if (const std::string& key = CriterionKey(); key != C) {
            C = key;
            kind = CriterionOf(C);
        }
        ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { EndCriteriaOf(s, C, kind, StepAccuracy); });
        T = s.y[8];
        const double ecc = OrbitElements.Ecc;
        eccSmallest = loopCount == 1 ? ecc : std::min(eccSmallest, ecc);
        eccLargest = loopCount == 1 ? ecc : std::max(eccLargest, ecc);
        ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { PhaseStatusTexts(ecc, eccSmallest, eccLargest); });
        // Points every outputModulo steps, so that a long run stays within what the view redraws.
        const double epsilon = DCO.InThrustFactor != 0 ? DCO.InThrustFactor : 1;
        if (epsilon < 1) {
            outputModulo = 1;
            const std::string text = "_Plot now every 1 RK steps";
            if (text != moduloMessage) LogWarning(text);
            moduloMessage = text;
        }
        if (OnCadence(loopCount, outputModulo)) {
            if (!Point()) return false;
            // Any criterion but TIME_END keeps the modulo at 1 without a message.
            outputModulo = kind == Criterion::TimeEnd ? PhaseOutputModulo(C, outputModulo) : 1;
        }
        // The dialog is due only after a criterion stopped the run (Arretrunge 2 or 20).
        // Read-only data (RunMode 0.5) gets no dialog: the stop code ends the run after this arc.
        if (Arretrunge == StopCode::StopAfterArc || Arretrunge == StopCode::CriterionSwitched) ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] {
                if (PhaseCriterionDialog(C)) done = true;
            });
        if (PorkchopOnlyMode == 1 &&
            ((StepDirection == 1 && T >= DPU.TimeEndDuration) || (StepDirection == -1 && T <= DPU.TimeEndDuration)))
            done = true;
    }
    return true;
}

// The end sequence: the last point, the angle swept, the stop code and the elements of the end state.
void PhaseRun::End() {
    LastPhaseSteps = static_cast<double>(stepCount);
    ReportedStep<rt::RuntimeError>(ReportPhaseFailure, [&] { RecordPoint(s, firstPoint); });
    PhaseYcartNext = s.y;
    revolutions = 0;
    integrated = 0;
    CalculAngles(s.y, P, L0, L0, revolutions, 0, stepAngle, angleNow, integrated, global, globalCopy);
    PhaseEndHandling();
    ArcAngle = timeMode ? global * 180 / Pi : S * 180 / Pi;
    Arretrunge = StopCode::Run;
    T = s.y[8];
    if (!timeMode && loopCount > 0) DTRUNGE = (T - tEntry) / static_cast<double>(loopCount);
    xPolarise(s.y, Polar);
    CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
    if (Panel().OrbitAxes()) DrawOrbitAxes();
}

}  // namespace

void PlotRungeLumavx(const std::string& Mode, State8& P, double& T, double& Duration, double& ArcAngle,
                     double& MaxTimeStep, double& StepAngle, double& Accuracy, double& AllStepsFlag) {
    if (!NoPlot3d) Panel().ShowDashboardLine(2, "Plot Runge active ");
    ClosestApproachDistance = 1e20;
    PhaseNbPulsesNoted = PhaseHyperbolaNoted = PhaseSmaWarnings = PhaseSmaFailures = 0;
    if (T != Ycart[8]) {
        UserWarning("PlotRungeLumavx Runge TimeOT");
        Ycart[8] = T;
    }
    const bool timeMode = Mode == "temps";
    if (!timeMode && ArcAngle == 0) return;
    PhaseRun run(timeMode, P, T, Duration, ArcAngle, MaxTimeStep, StepAngle, Accuracy, AllStepsFlag);
    run.s.y = Head8(Ycart);
    RungeKuttaOrder = 5;
    DCO.MASSE_kg = run.s.y[7];
    if (ThrustNow != 0) ThrustArcCount += 1;
    if (!NoPlot3d || TenthArc())
        Panel().ShowDashboardLine(1, "n°Arc:" + FormatPattern(ThrustArcCount, "#0") + "  Stop criteria: " +
                                         TrimUcase(DPU.CriterionName.Text()));
    run.tEntry = T;
    run.L0 = DegPos(P[3] + P[6]) * Pi / 180;
    run.G = ArcAngle * Pi / 180;
    run.cumAtEntry = OrbitElements.CumAngle;
    OrbitElements.OrbitNo = OrbitNumberOf(run.cumAtEntry);
    ThrustArcOn = 1;
    if (T == 0) PhaseThrustingSamples = 0;
    run.prevAngle = run.L0;
    run.timeMark = run.dayMark = T;
    run.everyDayAtEntry = Panel().EveryDayResults();
    run.allStepsAtEntry = AllStepsFlag != 0;
    // Settled once per phase: the focus and the perturbation switch do not change within it.
    PhaseFocusEarth = FocusIsEarth() ? 1 : 0;
    PerturbSwitchNoted = TrimUcase(DPU.PerturbSwitch.Text()) != "AVECPERTURB" ? 1 : 0;
    if (T == 0) {
        PlotPlaneKept = 0;
        J2PlotNoticeShown = 0;
    }
    try {
        if (!(timeMode ? run.TimeLoop() : run.AngleLoop())) return;  // the Lagrange impulse ended the run
    } catch (const rt::RuntimeError& e) {
        ReportPhaseFailure(e);
    }
    run.End();
}
