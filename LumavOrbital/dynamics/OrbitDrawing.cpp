/*
 * Draws two aids into the current 3-D view window: the line of apsides of an orbit and the orbit's
 * frame triad. PlotApsidesLine turns the elements into polar states at true anomalies 0 and pi and
 * converts each to Cartesian. It plots the two points as one red segment, then restores the line
 * style and colour. PlotTriedreOrbite draws three labelled axes outward from the radius
 * DEL.VisuRadii[2]. It wraps every call in ReportedStep, so a failing call is reported and the
 * rest of the triad is still drawn.
 */
#include "LumavOrbital/dynamics/OrbitDrawing.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/PatternFormat.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

namespace {

// Lifts the pen so that the next plotted point starts a new segment instead of joining the last
// one.
void PenUp() {
    DrawVariant a(0), b(0);
    CheckDraw(Draw().Penup(a, b), "Penup");
}

// Point at distance `radius` along the unit vector u.
void AxisPoint(double radius, const Vec3& u) {
    Vec3 p;
    VecScale(u, radius, p);
    PlotPoint(p);
}

}  // namespace

void PlotApsidesLine(ElementsRecord& orbit, double& mu) {
    double window = CurrentImageNo, red = 255, green = 0, blue = 0;
    SelectImageColour(window, red, green, blue);
    double code = 14;
    SetLineAttribut(code);
    // Without this lift, the periapsis point would be joined to whatever was drawn before.
    PenUp();
    const double p = orbit.SemiLatus, h = orbit.AngMom, e = orbit.Ecc;
    // nu = 0 gives periapsis and nu = pi gives apoapsis, with r = p / (1 + e cos nu); for p = 7000
    // km and e = 0.1 that is 6364 km and 7778 km; at e = 1 the apoapsis divisor is 0 and
    // CheckedDiv raises.
    for (const double nu : {0.0, 3.14159265358979}) {
        State8 P{}, Y{};
        const double r = rt::CheckedDiv(p, 1 + e * std::cos(nu));
        P[1] = r;
        // The radial speed (mu / h) e sin nu is zero at both apsides; P[3] is the argument of
        // latitude w + nu and P[4] the angular rate h / r^2.
        P[2] = rt::CheckedDiv(mu, h) * e * std::sin(nu);
        P[3] = orbit.W + nu;
        P[4] = rt::CheckedDiv(h, r) / r;
        P[5] = orbit.Incl;
        P[6] = orbit.Omega;
        xCartesian(P, Y);
        Vec3 pos;
        StatePos(Y, pos);
        PlotPoint(pos);
    }
    std::string blank = " ";
    CheckDraw(Draw().Text3d(blank), "Text3d");
    PenUp();
    // Line style 0 and the colour reset undo the style 14 and red set above, so later drawing is
    // unaffected.
    code = 0;
    SetLineAttribut(code);
    ResetColour();
}

void PlotTriedreOrbite(double& length) {
    // Each statement stands on its own: a failing one is reported and the triad goes on.
    const auto report = [] { UserWarning("PlotTriedreOrbite anomaliemoy " + InvariantNumber(0)); };
    // A zero vertical scale is stored as 1, because the length of the orbit-normal axis is divided
    // by it below.
    if (DEL.VisuRadii[3] == 0) DEL.VisuRadii[3] = 1.0;
    // The scale default above is written even when NoAxeFlag suppresses the triad.
    if (NoAxeFlag == 1.0) return;
    const double R0 = DEL.VisuRadii[2], Z = DEL.VisuRadii[3], L = length;
    ReportedStep(report, [] {
        double mask = 1.0, radius = DEL.FocusRadius;
        CheckDraw(Draw().PlotMask(mask, radius), "PlotMask");
    });
    ReportedStep(report, [] { PenUp(); });
    // Before any orbit is known the frame's vectors are zero: its axes would shrink to the centre
    // and their letters print on one another, so no triad is drawn.
    if (NormSeule(UnitNode) != 0 || NormSeule(UnitNodeNormal) != 0 || NormSeule(UnitNormal) != 0) {
        // The axes extend beyond R0 by 0.75 L along the node, 5/6 L along its normal and L / (2 Z)
        // along the orbit normal; for L = 1000 km and Z = 2 that is 750, 833 and 250 km.
        ReportedStep(report, [&] { AxisPoint(R0, UnitNode); });
        ReportedStep(report, [&] { AxisPoint(R0 + 0.75 * L, UnitNode); });
        ReportedStep(report, [] { PenUp(); });
        ReportedStep(report, [] {
            // The node label has no padding only when Polar[5], the inclination, is exactly 0.
            std::string n = Polar[5] == 0 ? "N" : " N ";
            DrawText3d(n);
        });
        ReportedStep(report, [] { PenUp(); });
        ReportedStep(report, [&] { AxisPoint(R0, UnitNodeNormal); });
        ReportedStep(report, [&] { AxisPoint(R0 + (1 - 1.0 / 6) * L, UnitNodeNormal); });
        ReportedStep(report, [] { PenUp(); });
        ReportedStep(report, [] {
            std::string p = " P";
            DrawText3d(p);
        });
        ReportedStep(report, [] { PenUp(); });
        ReportedStep(report, [&] { AxisPoint(R0, UnitNormal); });
        ReportedStep(report, [&] { AxisPoint(R0 + rt::CheckedDiv(0.5 * L, Z), UnitNormal); });
        ReportedStep(report, [] { PenUp(); });
        ReportedStep(report, [] {
            std::string h = " H";
            DrawText3d(h);
        });
        ReportedStep(report, [] { PenUp(); });
    }
    // Lets pending window events run before the mask set at the start is removed.
    ReportedStep(report, [] { forms::DoEvents(); });
    ReportedStep(report, [] { CheckDraw(Draw().unPlotMask(), "unPlotMask"); });
    ReportedStep(report, [] { ResetColour(); });
}
