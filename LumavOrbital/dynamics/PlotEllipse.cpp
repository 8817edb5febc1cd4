/*
 * Draws an arc of a conic straight from its elements instead of integrating it. The arc starts at
 * true longitude P[3] and spans SpanDeg in equal steps no longer than about StepDeg. SetConicState
 * fills the polar state at each sample; for an ellipse, the time follows from the anomaly
 * difference. Each sample is converted into Ycart, recorded and plotted, optionally in a frame
 * that turns with the Earth. Statements run one by one under ReportedStep, so a failing one is
 * reported as "PlotEllipse fail" and the arc goes on. The pause button and an end-of-program
 * request are checked after every sample.
 */
#include "LumavOrbital/dynamics/PlotEllipse.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/KeplerTiming.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/output/PointRecords.h"
#include "platform/forms/Form.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

namespace {

// Records the current Ycart as a coasting point: zero thrust angles and force, with the configured
// Isp.
void RecordPoint() {
    ThrustAngles angles{};
    double force = 0, lo = 0;
    State8 y = Head8(Ycart);
    PointEnreg(y, PerturbAstreState, angles, force, DCO.Isp, lo);
}

const char* const kPlotEllipseFail = "PlotEllipse fail";

// The sample at theta on the conic of Elem, one statement at a time.
void SetConicState(const ElementsRecord& Elem, double GM, double theta, State8& P) {
    const double w = Elem.W, e = Elem.Ecc, h = Elem.AngMom;
    double r = 0;
    // Only entries 1 to 4 are written, so the inclination, node, mass and time already in P are
    // kept.
    ReportedStep(kPlotEllipseFail, [&] { r = rt::CheckedDiv(Elem.SemiLatus, 1 + e * std::cos(theta - w)); });
    ReportedStep(kPlotEllipseFail, [&] { P[1] = r; });
    ReportedStep(kPlotEllipseFail, [&] { P[2] = rt::CheckedDiv(GM, h) * e * std::sin(theta - w); });
    ReportedStep(kPlotEllipseFail, [&] { P[3] = theta; });
    ReportedStep(kPlotEllipseFail, [&] { P[4] = rt::CheckedDiv(rt::CheckedDiv(h, r), r); });
}

void PlotSample() {
    Vec3 pos;
    StatePos(Ycart, pos);
    // Warns when TTEMPS disagrees with the time held in Ycart or Polar, then turns the position by
    // the sidereal rate times TTEMPS.
    if (Panel().RotatingEarthFrame()) {
        const long n = static_cast<long>(StateSize);
        if (TTEMPS != Ycart[n])
            UserWarning(NbspSpaces("_no coherence on the time wrt Ycartesian" + GeneralNumber(Ycart[n])));
        if (TTEMPS != Polar[n])
            UserWarning(NbspSpaces("_no coherence on the time wrt Polar " + GeneralNumber(Polar[n])));
        // The frame turning with the Earth at its sidereal rate.
        Euler(pos, DegToRad(360 / 86164.0905) * TTEMPS, 0, 0, pos);
    }
    PlotPoint(pos);
}

// Waits until the pause button is pressed again. A Stop pressed meanwhile, or the end of the
// program, ends the wait too; a Stop keeps its code for the run.
void Pause() {
    PauseButtonWait waiting;
    // Setting Run here means that only a new press of the pause button, which sets Pause, a stop
    // code or an end request ends the loop.
    Arretrunge = StopCode::Run;
    float seconds = 0.5f, sleepMs = 200;
    do {
        forms::DoEvents();
        WaitSeconds(seconds, sleepMs);
        forms::DoEvents();
    } while (Arretrunge != StopCode::Pause && Arretrunge != StopCode::StopAfterArc && Arretrunge != StopCode::StopNow &&
             !forms::EndRequested());
    // Only Pause is turned back into Run; StopAfterArc and StopNow stay set for the caller.
    if (Arretrunge == StopCode::Pause) Arretrunge = StopCode::Run;
}

}  // namespace

void PlotEllipse(double& t, ElementsRecord& Elem, double& GM, State8& P, double& SpanDeg, double& StepDeg) {
    long n = 0;
    // P[n] holds the time and P[n - 1] the mass, which is copied into DCO.MASSE_kg.
    ReportedStep(kPlotEllipseFail, [&] { n = static_cast<long>(StateSize); });
    ReportedStep(kPlotEllipseFail, [&] {
        if (t != P[n]) UserWarning("PlotEllipse time");
    });
    ReportedStep(kPlotEllipseFail, [&] { DCO.MASSE_kg = P[n - 1]; });
    const double t0 = t;
    ReportedStep(kPlotEllipseFail, [&] { Panel().ShowRunActivity("Plot ellipse active"); });
    double theta0 = 0, thetaEnd = 0, N = 0, dtheta = 0;
    ReportedStep(kPlotEllipseFail, [&] { theta0 = P[3]; });
    ReportedStep(kPlotEllipseFail, [&] { thetaEnd = theta0 + DegToRad(SpanDeg); });
    // For SpanDeg = 360 and StepDeg = 10, N = 37 and dtheta = 360 / 37, about 9.73 degrees; k then
    // runs from 0 to 37, giving 38 samples with the last one at thetaEnd.
    ReportedStep(kPlotEllipseFail, [&] { N = std::nearbyint(rt::CheckedDiv(thetaEnd - theta0, DegToRad(StepDeg)) + 1); });
    ReportedStep(kPlotEllipseFail, [&] { dtheta = rt::CheckedDiv(thetaEnd - theta0, N); });
    const bool ellipse = Elem.HYPERBOLE == 0;
    const double w = Elem.W, e = Elem.Ecc;
    double tEnd = 0;
    if (ellipse) {
        // Only an ellipse (HYPERBOLE = 0) gets times; for any other conic, t stays as passed in.
        ReportedStep(kPlotEllipseFail, [&] { tEnd = t0 + DureeEllipseDeuxAnomalies(theta0 - w, thetaEnd - w, Elem.Period, e); });
        ReportedStep(kPlotEllipseFail, [&] {
            Panel().ShowRunSpan("Time start/Endut, fin" + FormatPattern(t0, " #,###. ") +
                                FormatPattern(tEnd, "  #,###. "));
        });
    }
    // The switch is written back trimmed and in upper case; any value other than AVECPERTURB only
    // warns.
    ReportedStep(kPlotEllipseFail, [&] { DPU.PerturbSwitch = TrimUcase(DPU.PerturbSwitch.Text()); });
    ReportedStep(kPlotEllipseFail, [&] {
        if (TrimUcase(DPU.PerturbSwitch.Text()) != "AVECPERTURB")
            UserWarning("_is it correct to say 'case avec perturb of course'");
    });
    // At time 0, the incoming Ycart is recorded once before the first sample.
    if (t == 0) ReportedStep(kPlotEllipseFail, [&] { RecordPoint(); });

    double theta = theta0;
    // A count that is not a finite number gives no sample rather than a loop without end.
    const long last = std::isfinite(N) && std::fabs(N) < 1e9 ? static_cast<long>(N) : -1;
    for (long k = 0; k <= last; ++k) {
        // Theta is recomputed from k rather than accumulated, so rounding does not build up over
        // the arc.
        ReportedStep(kPlotEllipseFail, [&] { theta = theta0 + k * dtheta; });
        SetConicState(Elem, GM, theta, P);
        if (ellipse) {
            // Each time is measured from theta0, not added step by step, and stored in P[8] before
            // the conversion.
            ReportedStep(kPlotEllipseFail, [&] { t = t0 + DureeEllipseDeuxAnomalies(theta0 - w, theta - w, Elem.Period, e); });
            ReportedStep(kPlotEllipseFail, [&] { P[8] = t; });
            ReportedStep(kPlotEllipseFail, [&] { Panel().ShowRunTime("Temps " + FormatPattern(t, " #0.")); });
        }
        ReportedStep(kPlotEllipseFail, [&] {
            // Only the head of Ycart is converted and written back; any entries beyond the first
            // eight are left as they were.
            State8 y = Head8(Ycart);
            xCartesian(P, y);
            SetHead8(Ycart, y);
        });
        ReportedStep(kPlotEllipseFail, [&] { RecordPoint(); });
        ReportedStep(kPlotEllipseFail, [&] { PlotSample(); });
        // The pause is honoured after the current sample is drawn, and an end request stops the
        // arc there.
        if (Arretrunge == StopCode::Pause) ReportedStep(kPlotEllipseFail, [&] { Pause(); });
        if (forms::EndRequested()) break;
    }

    if (ellipse) {
        ReportedStep(kPlotEllipseFail, [&] {
            if (std::fabs(t - tEnd) > 1e-5) UserWarning("PlotEllipse" + GeneralNumber(t - tEnd));
        });
        // t is set to the analytical end time even when the loop stopped early; the warning above
        // shows the gap.
        t = tEnd;
    }
    // P is rebuilt at the last theta reached, and its time entry then receives the final t.
    SetConicState(Elem, GM, theta, P);
    ReportedStep(kPlotEllipseFail, [&] {
        if (std::fabs(theta - thetaEnd) > 1e-10)
            UserWarning(" Plot Ellipse (Te - Thetafinal) " + GeneralNumber(theta - thetaEnd));
    });
    ReportedStep(kPlotEllipseFail, [&] { P[n] = t; });
}
