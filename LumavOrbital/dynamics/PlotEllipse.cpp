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
#include "platform/runtime/RuntimeError.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/Rotations.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

namespace {

double Divide(double num, double den) {
    if (den == 0) rt::Raise(rt::ErrDivisionByZero, "Division by zero");
    return num / den;
}

void RecordPoint() {
    ThrustAngles angles{};
    double force = 0, lo = 0;
    PointEnreg(Ycart, PerturbAstreState, angles, force, DCO.Isp, lo);
}

// The sample at theta on the conic of Elem.
void SetConicState(const ElementsRecord& Elem, double GM, double theta, State8& P) {
    const double w = Elem.W, e = Elem.Ecc, h = Elem.AngMom;
    const double r = Divide(Elem.SemiLatus, 1 + e * std::cos(theta - w));
    P[1] = r;
    P[2] = Divide(GM, h) * e * std::sin(theta - w);
    P[3] = theta;
    P[4] = Divide(h, r) / r;
}

void PlotSample() {
    Vec3 pos;
    StatePos(Ycart, pos);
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

// Waits until the pause button is pressed again.
void Pause() {
    Arretrunge = 0;
    float seconds = 0.5f, sleepMs = 200;
    do {
        forms::DoEvents();
        WaitSeconds(seconds, sleepMs);
        forms::DoEvents();
    } while (Arretrunge != 1);
    Arretrunge = 0;
}

}  // namespace

void PlotEllipse(double& t, ElementsRecord& Elem, double& GM, State8& P, double& SpanDeg, double& StepDeg) {
    try {
        const long n = static_cast<long>(StateSize);
        if (t != P[n]) UserWarning("PlotEllipse time");
        DCO.MASSE_kg = P[n - 1];
        const double t0 = t;
        Panel().ShowRunActivity("Plot ellipse active");
        const double theta0 = P[3];
        const double thetaEnd = theta0 + DegToRad(SpanDeg);
        const double N = std::nearbyint(Divide(thetaEnd - theta0, DegToRad(StepDeg)) + 1);
        const double dtheta = Divide(thetaEnd - theta0, N);
        const bool ellipse = Elem.HYPERBOLE == 0;
        const double w = Elem.W, e = Elem.Ecc;
        double tEnd = 0;
        if (ellipse) {
            tEnd = t0 + DureeEllipseDeuxAnomalies(theta0 - w, thetaEnd - w, Elem.Period, e);
            Panel().ShowRunSpan("Time start/Endut, fin" + FormatPattern(t0, " #,###. ") +
                                FormatPattern(tEnd, "  #,###. "));
        }
        DPU.PerturbSwitch = TrimUcase(DPU.PerturbSwitch.Text());
        if (TrimUcase(DPU.PerturbSwitch.Text()) != "AVECPERTURB")
            UserWarning("_is it correct to say 'case avec perturb of course'");
        if (t == 0) RecordPoint();

        double theta = theta0;
        for (long k = 0; k <= static_cast<long>(N); ++k) {
            theta = theta0 + k * dtheta;
            SetConicState(Elem, GM, theta, P);
            if (ellipse) {
                t = t0 + DureeEllipseDeuxAnomalies(theta0 - w, theta - w, Elem.Period, e);
                P[8] = t;
                Panel().ShowRunTime("Temps " + FormatPattern(t, " #0."));
            }
            xCartesian(P, Ycart);
            RecordPoint();
            PlotSample();
            if (Arretrunge == 1) Pause();
        }

        if (ellipse) {
            if (std::fabs(t - tEnd) > 1e-5) UserWarning("PlotEllipse" + GeneralNumber(t - tEnd));
            t = tEnd;
        }
        SetConicState(Elem, GM, theta, P);
        if (std::fabs(theta - thetaEnd) > 1e-10)
            UserWarning(" Plot Ellipse (Te - Thetafinal) " + GeneralNumber(theta - thetaEnd));
        P[n] = t;
    } catch (const std::exception&) {
        UserWarning("PlotEllipse fail");
    }
}
