#include "LumavOrbital/engine/RunLoop.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <regex>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/WarningLog.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SiderealTime.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/SpiralRun.h"
#include "LumavOrbital/output/NumberListFile.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

double MinInclinationState = 0;
double MinInclination = 0;
double ApproachSweepCount = 0;
double ArcSweepCount = 0;

namespace {

bool MustEndNow() { return AdvancedModes(10) == 1; }

// A failed statement of the loop is logged and reported, and the loop goes on with the next one.
void ReportLoopFail() {
    LogWarning("Faute ");
    UserWarning("GdeBclCal3 Large loop fail");
}

// Turns in a row whose planning or sweeps failed before the loop gives up. A failure that persists
// keeps the arcs from being counted and the end criteria from being met, so the loop would turn for
// ever; a single failing turn is only reported.
constexpr int kFailingTurnsToStop = 3;

void LocalTimeNote() { UserWarning("_==>Local PC time " + LongDateTimeText("dddd,_d_mmmm,_yyyy", "_ttttt")); }

void Row(double& rowValue) {
    std::string label = "DEL.Planetefoyer";
    double t = TTEMPS;
    Results(OrbitElements, t, rowValue, label);
}

// The run state the rows print; halfArc, centre, beta and alpha as the caller gives them.
void CopyRunState(double halfArc, double centre, double beta, double alpha) {
    FillRunFields(OrbitElements);
    OrbitElements.HalfArc = halfArc;
    OrbitElements.ArcCentre = centre;
    OrbitElements.Beta = beta;
    OrbitElements.Alpha = alpha;
}

void SetTurns(double cumulative) {
    OrbitElements.OrbitNo = static_cast<std::int32_t>(rt::Int(cumulative / 360));
    OrbitElements.CumAngle = cumulative;
}

void TimeCoherence(const std::string& text) {
    if (TTEMPS != Polar[8]) UserWarning(NbspSpaces(text) + rt::Str(Polar[8]));
}

void Colour(const Vec3& c) {
    double r = c[1], g = c[2], b = c[3];
    SelectImageColour(CurrentImageNo, r, g, b);
    SelectImageColour(CurrentImageNo, r, g, b);
}

}  // namespace

double ArcLargestTimeStep(double approachDuration, double arcDuration) {
    // A thousandth of the approach before the arc; after an approach of no length (an event list
    // starting at the current time, or two equal times) a thousandth of the arc itself.
    const double fromList = (approachDuration != 0 ? approachDuration : arcDuration) / 1000;
    // Close events would otherwise cut the arc into steps of next to nothing, which the phase
    // cannot finish; an arc too short for the finest step is flown in one step. The bound never
    // replaces the step the event list asks for by one too coarse to fly an orbit: a long arc takes
    // more steps.
    const double finest = std::max(std::min(std::fabs(arcDuration) / kMostTimedArcSteps, kCoarsestArcTimeStep),
                                   kFinestArcTimeStep);
    if (!(std::fabs(fromList) < finest)) return fromList;
    return std::copysign(finest, fromList);
}

bool LooksNumeric(const std::string& text) {
    const std::regex number(R"([+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)");
    return std::regex_match(text, number);
}

bool AskContinueAtTimeLimit() {
    double answer = 1;
    while (answer == 1) {
        forms::DoEvents();
        ReportedStep(ReportLoopFail, [&] {
            const std::string text =
                InputBox("  Time limit reached. Type  0 to continue, 4 to stop", "Interruption", "0");
            const std::string trimmed = rt::Trim(text);
            // A cancelled box or a text that is no number cannot be taken as an answer.
            if (trimmed.empty() || !LooksNumeric(trimmed)) rt::Raise(13, "Type mismatch");
            answer = rt::Val(trimmed);
        });
    }
    if (answer == 0) {
        DPU.EndTimeLimit = 1.5 * DPU.EndTimeLimit;
        return true;
    }
    LogWarning("Time limit  reached Time=" + rt::Str(TTEMPS) + rt::Str(DPU.EndTimeLimit) + rt::Str(DPU.TimeEndDuration));
    UserWarning("_Time_limit_reached");
    EndOfArcsFlag = 1;
    return false;
}

namespace {

// The loop of one run, its turns split at the seams of the turn: the turn opens (checks, the next
// arc planned, a row), the approach to the arc is placed and swept, the thrust is switched and the
// arc swept, the inclination watched, and the turn closes (failing turns, the time limit).
class LargeLoop {
public:
    // What a sweep leaves the loop to do.
    enum class Next { Go, EndLoop, Leave };

    void Open(double turns);
    void Spiral();
    // False when the run must end at once, without its closing rows.
    bool Turns();
    void Close();

private:
    void OpenTurn();
    void PlaceApproach();
    Next ApproachSweep();
    void SwitchThrust();
    Next ArcSweep();
    void WatchInclination();
    void EnforceTimeLimit();

    const double s = SgnNonZero(DCO.IntegrationRungeKuttaStep);
    double count = 0, k = 1, spiral = 0, extraOrbits = 0, savedHalfArc = 0, cumulative = 0, startIncl = 0;
    double D = 0, S = 0, A = 0, rowValue = 0, lastApproachDuration = 0;
    rt::DynArray<double> L{1, static_cast<long>(2 * std::max(0.0, DPU.NbArcsTotal) + 1)};
    const std::string arcMode = rt::Trim(DPU.ArcMode.Text());
    const Vec3 approachBase{{50, 180, 50}}, arcBase{{180, 0, 0}};
    // The pens of the current turn.
    Vec3 approachColour{}, arcColour{};
    // Set when a statement that carries the run forward (planning, thrust switch, sweeps) fails.
    bool turnFailed = false;
};

// The start of the run: the event or time list read, the cumulative angle taken from the state.
void LargeLoop::Open(double turns) {
    ReportedStep(ReportLoopFail, [] { LocalTimeNote(); });
    ReportedStep(ReportLoopFail, [] {
        if (Panel().NoAxes()) NoAxeFlag = 1;
    });
    OrbitElements.OrbitNo = static_cast<std::int32_t>(std::round(turns));
    const bool eventsFile = DPU.ArcTimingMode == 1, timeList = DPU.MinutesOfTime == 1;
    spiral = DPU.HalfArc == 180 && !eventsFile && !timeList ? -1 : 0;
    extraOrbits = DEL.EllipsesBefore;
    if (eventsFile) {
        ReportedStep(ReportLoopFail, [&] { ReadNumberListFile(DPU.EventsFileName.Trimmed(), count, L, 1); });
        DPU.HalfArc = count >= 2 ? (L[2] - L[1]) / 60 / 2 : 1;
    } else if (timeList) {
        ReportedStep(ReportLoopFail, [&] { ReadNumberListFile(DPU.TimeLog.Trimmed(), count, L, 0); });
    }
    k = 1;
    cumulative = 360 * OrbitElements.OrbitNo + DegPos(Polar[3] + Polar[6]);
    OrbitElements.CumAngle = cumulative;
    ReportedStep(ReportLoopFail, [] {
        if (PlanetNumber("EARTH") == PlanetNumber(DEL.Planetefoyer.Trimmed())) Panel().ShowStepStatusLine();
    });
    Polar[8] = TTEMPS;
    if (spiral == -1 && DPU.EccentricAnomalyFlag != 1) LogWarning("A continuous thrust is scheduled, SPIRAL case");
}

// The whole run is one continuous-thrust spiral; the closing steps follow its return.
void LargeLoop::Spiral() {
    double duration = 0, halfAngle = 0, nominalStep = 0, angleStep = DCO.IntegrationRungeKuttaStep,
           tolerance = DCO.EpsilonRadius;
    ReportedStep(ReportLoopFail, [&] {
        PlotRungeSpirale("angle", Polar, TTEMPS, duration, halfAngle, nominalStep, angleStep, tolerance);
    });
}

bool LargeLoop::Turns() {
    savedHalfArc = DPU.HalfArc;
    ReportedStep(ReportLoopFail, [] { FlushWarningLog(); });
    int failingTurns = 0;
    for (;;) {
        turnFailed = false;
        OpenTurn();
        PlaceApproach();
        const Next afterApproach = ApproachSweep();
        if (afterApproach == Next::Leave) return false;
        if (afterApproach == Next::EndLoop) break;
        cumulative += D;
        SetTurns(cumulative);
        if (EndOfArcsFlag == 1) break;
        SwitchThrust();
        if (ArcSweep() == Next::Leave) return false;
        WatchInclination();
        cumulative += S;
        SetTurns(cumulative);
        failingTurns = turnFailed ? failingTurns + 1 : 0;
        if (failingTurns >= kFailingTurnsToStop) {
            UserWarning("_GdeBclCal3 Large loop stopped after " + std::to_string(kFailingTurnsToStop) +
                        " failing turns in a row");
            break;
        }
        forms::DoEvents();
        EnforceTimeLimit();
    }
    return true;
}

// The checks of a turn's start, the next arc planned and the row of the turn.
void LargeLoop::OpenTurn() {
    forms::DoEvents();
    CurrentImageNo = 0;
    PrinterOffOption = Panel().PrinterOffQuick() ? 1 : 0;
    if (EndOfArcsFlag == 1) extraOrbits = DEL.EllipsesAfter;
    DPU.HalfArc = savedHalfArc;
    startIncl = Polar[5];
    ReportedStep(ReportLoopFail, [] {
        if (DPU.InclinationFixed == 1) {
            UserWarning("_FlagInclinationForcedToNotChange_ResetNowFrom " +
                        FormatPattern(DegPos(Polar[5]), "#.#### °") + " to " +
                        FormatPattern(DEL.Inclination, "#.#### °"));
            Polar[5] = DegToRad(DEL.Inclination);
            CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
            RefreshYcartFromPolar();
        } else {
            CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
        }
    });
    if (!ReportedStep(ReportLoopFail, [] { PlanNextThrustArc(DPU.ArcCentreAngle, DPU.HalfArc, 0); })) turnFailed = true;
    CopyRunState(0, 0, 0, 0);
    ReportedStep(ReportLoopFail, [] {
        if (std::fabs(DCO.MASSE_kg - Polar[7]) > 0.001)
            UserWarning("no coherence Mass " + GeneralNumber(DCO.MASSE_kg) +
                        ". Difference=" + GeneralNumber(DCO.MASSE_kg - Polar[7]));
    });
    ReportedStep(ReportLoopFail, [] {
        if (ThrustNow != 0) UserWarning("Thrust should be zero here in the programme...");
    });
    ReportedStep(ReportLoopFail, [] { TimeCoherence("_Time not consistent in the large loop Polar"); });
    ReportedStep(ReportLoopFail, [] {
        double lat = 0, sid = 0;
        SiderealLonLat(Ycart, GroundTrackLongitude, lat, sid);
    });
    if (spiral != -1 || extraOrbits >= 1) ReportedStep(ReportLoopFail, [&] { Row(rowValue); });
}

// The angle to sweep before the arc (D, from its start A), corrected when the arc's half-angle
// reaches back behind the vehicle, and the pens of the turn.
void LargeLoop::PlaceApproach() {
    A = DPU.ArcCentreAngle - s * DPU.HalfArc;
    D = A - cumulative;
    if (spiral != -1) {
        if (s * D < 0 && EndOfArcsFlag != 1) {
            ReportedStep(ReportLoopFail, [] {
                UserWarning(NbspSpaces("_Message: check and correct the thrust semiAngle:") +
                            FormatSignif(DPU.HalfArc, 5));
            });
            if (s == 1) DPU.HalfArc = DPU.ArcCentreAngle - cumulative - 0.1;
            ReportedStep(ReportLoopFail, [] { UserWarning("_ à " + FormatSignif(DPU.HalfArc, 5)); });
            A = DPU.ArcCentreAngle - DPU.HalfArc;
            D = A - s * cumulative;
            if (s * D < 0) {
                ReportedStep(ReportLoopFail, [] { UserWarning("DeltaOmTedeg < 0#"); });
                EndOfArcsFlag = 1;
            }
        }
        if (D == 0) extraOrbits = 0;
    }
    if (EndOfArcsFlag == 1) {
        extraOrbits = DEL.EllipsesAfter;
        D = DEL.FinalAngle;
    }
    approachColour = approachBase;
    arcColour = arcBase;
    if (PlusFeaturesFlag > 0) {
        approachColour[2] = DayColourComponent(TTEMPS, 180);
        arcColour[1] = DayColourComponent(TTEMPS, 180);
    }
    ThrustPenColour = arcColour;
    CoastPenColour = approachColour;
    ReportedStep(ReportLoopFail, [] { TimeCoherence("_The Time is not equal to the last Polar coordinate"); });
}

// The coast to the arc: to the next listed time, or across the angle D.
LargeLoop::Next LargeLoop::ApproachSweep() {
    if (spiral != -1 || extraOrbits >= 1) {
        ReportedStep(ReportLoopFail, [&] { Colour(approachColour); });
        double maxStep = 0, stepAngle = s == 0 ? 0 : DCO.IntegrationRungeKuttaStep, acc = DCO.EpsilonRadius, all = 0;
        if (arcMode == "temps") {
            double duration = 0, arc = 0;
            if (k > count) {
                if (EndOfArcsFlag == 1) return Next::EndLoop;
                duration = 0.101;
                ReportedStep(ReportLoopFail, [] {
                    UserWarning(NbspSpaces("unexpected finalisation , time final of balistic phase is just "
                                           "0.101s added to previous thrust phase"));
                });
            } else {
                duration = L[static_cast<long>(k)] - TTEMPS;
            }
            lastApproachDuration = duration;
            maxStep = 50;
            stepAngle = 0;
            if (!ReportedStep(ReportLoopFail, [&] { PlotRungeLumavx("temps", Polar, TTEMPS, duration, arc, maxStep, stepAngle, acc, all); }))
                turnFailed = true;
            ApproachSweepCount += 1;
            if (MustEndNow()) return Next::Leave;
            k += 1;
            if (k > count) EndOfArcsFlag = 1;
        } else {
            double duration = 0, arc = D;
            if (!ReportedStep(ReportLoopFail, [&] { PlotRungeLumavx("angle", Polar, TTEMPS, duration, arc, maxStep, stepAngle, acc, all); }))
                turnFailed = true;
            ApproachSweepCount += 1;
            if (MustEndNow()) return Next::Leave;
        }
        ReportedStep(ReportLoopFail, [] { ResetColour(); });
        if (spiral == -1) extraOrbits = 0;
    } else {
        A = cumulative;
        D = 0;
    }
    return Next::Go;
}

// The thrust switch of the arc and the angle the arc sweeps (S, 0 when no arc is flown).
void LargeLoop::SwitchThrust() {
    bool thrustOn = true;
    turnFailed |= !ReportedStep(ReportLoopFail, [&] {
        CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
        thrustOn = ApplyThrustOffSwitch();
        if (spiral != -1) RefreshYcartFromPolar();
    });
    if (!thrustOn) {
        // "Thrust OFF": no arc now; the planner places the next one.
        if (!ReportedStep(ReportLoopFail, [] { PlanNextThrustArc(DPU.ArcCentreAngle, DPU.HalfArc, 0); })) turnFailed = true;
    }
    bool spp = false;
    ReportedStep(ReportLoopFail, [&] { spp = Panel().SppSelected(); });
    if (!spp) {
        ThrustOnFactor = PulseTotalReached == -1 || !thrustOn ? 0 : 1;
        S = 2 * s * DPU.HalfArc * ThrustOnFactor;
    } else {
        S = thrustOn ? 2 * s * DPU.HalfArc : 0;
    }
    CopyRunState(DPU.HalfArc, DPU.ArcCentreAngle, ThrustBetaEffective, ThrustAlphaEffective);
    ReportedStep(ReportLoopFail, [] { TimeCoherence("_Time not consistent in the large loop in Polar "); });
}

// The thrust arc: across the angle S, or to the next listed time.
LargeLoop::Next LargeLoop::ArcSweep() {
    if (S == 0) return Next::Go;
    ReportedStep(ReportLoopFail, [&] { Row(rowValue); });
    ReportedStep(ReportLoopFail, [&] {
        Colour(arcColour);
        double r = arcColour[1], g = arcColour[2], b = arcColour[3];
        CheckDraw(Draw().PointeRGBcol(r, g, b), "PointeRGBcol");
    });
    double acc = DCO.EpsilonRadius, all = 0;
    if (arcMode == "angle") {
        double duration = 0, maxStep = 0, stepAngle = DCO.IntegrationRungeKuttaStep;
        if (!ReportedStep(ReportLoopFail, [&] { PlotRungeLumavx("angle", Polar, TTEMPS, duration, S, maxStep, stepAngle, acc, all); }))
            turnFailed = true;
        ArcSweepCount += 1;
        if (MustEndNow()) return Next::Leave;
    } else if (arcMode == "temps") {
        double duration = k <= count ? L[static_cast<long>(k)] - TTEMPS : 0;
        double maxStep = ArcLargestTimeStep(lastApproachDuration, duration), stepAngle = 0, arc = 0;
        if (!ReportedStep(ReportLoopFail, [&] { PlotRungeLumavx("temps", Polar, TTEMPS, duration, arc, maxStep, stepAngle, acc, all); }))
            turnFailed = true;
        ArcSweepCount += 1;
        if (MustEndNow()) return Next::Leave;
        k += 1;
        if (k > count) EndOfArcsFlag = 1;
    }
    ReportedStep(ReportLoopFail, [] {
        ResetColour();
        State8 y;
        for (int i = 1; i <= 8; ++i) y[i] = Ycart[i];
        xPolarise(y, Polar);
    });
    return Next::Go;
}

// The minimum inclination of the GEO trials, watched turn by turn.
void LargeLoop::WatchInclination() {
    if (AdvancedModes(108) == 10 && AdvancedModes(111) == 5) return;
    const double I = Polar[5];
    if (MinInclinationState == 0 && I < startIncl && I < 0.1) MinInclinationState = 0.5;
    if (I > startIncl && MinInclinationState == 0.5) {
        MinInclination = startIncl;
        MinInclinationState = 1;
    }
}

// At the time limit: asked under "TIME_END", otherwise the limit grows by half.
void LargeLoop::EnforceTimeLimit() {
    if (!(TTEMPS >= DPU.EndTimeLimit)) return;
    if (TrimUcase(DPU.CriterionName.Text()) == "TIME_END") {
        ReportedStep(ReportLoopFail, [] { LocalTimeNote(); });
        AskContinueAtTimeLimit();
    } else {
        DPU.EndTimeLimit = 1.5 * DPU.EndTimeLimit;
    }
}

// The closing rows: the last state, its orbit and the final row.
void LargeLoop::Close() {
    EndOfArcsFlag = 1;
    ReportedStep(ReportLoopFail, [] { CalculOrbite(Polar, DEL.FocusMu, DEL.FocusRadius, OrbitElements); });
    CopyRunState(DPU.HalfArc, DPU.ArcCentreAngle, ThrustBetaEffective, ThrustAlphaEffective);
    ReportedStep(ReportLoopFail, [] { TimeCoherence("_no coherence on the time Polar "); });
    FastRowCount = 0;
    double last = rowValue + 200;
    ReportedStep(ReportLoopFail, [&] { Row(last); });
    ReportedStep(ReportLoopFail, [] { FlushWarningLog(); });
}

}  // namespace

void GdeBclCal3(double& turns) {
    LargeLoop loop;
    loop.Open(turns);
    if (DPU.SpiralFlag == 1) {
        loop.Spiral();
    } else if (!loop.Turns()) {
        return;
    }
    loop.Close();
}

void StartRunLoopRun() {
    ApproachSweepCount = 0;
    ArcSweepCount = 0;
}

void ResetRunLoop() {
    MinInclinationState = 0;
    MinInclination = 0;
    StartRunLoopRun();
}
