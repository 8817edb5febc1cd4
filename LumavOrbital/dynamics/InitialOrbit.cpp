#include "LumavOrbital/dynamics/InitialOrbit.h"

#include <cmath>
#include <exception>
#include <utility>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

// The orbit form's "Hyperbola" box, looked up by its name on the form.
bool HyperbolaBoxTicked() {
    return Panel().HyperbolaMode();
}

}  // namespace

namespace orbaltsdetail {

void OrbAltsFor(bool hyperbolaTicked, double& altA, double& altB, double& wDeg, double& thDeg, double& GM,
                double& R, State8& P, double& T, double& turns, double& e) {
    constexpr const char* kFailText = "OrbAlts..fail";
    if (altA == altB) {
        // A circle becomes an ellipse of 0.1 m apsis difference.
        altA = altA + 0.1;
    } else if (hyperbolaTicked) {
        DEL.Vinfinity = altA;
        T = 1000.0 * 1000.0 * 1000.0;
        OrbHyperbole(DEL.Vinfinity, altB, wDeg, thDeg, GM, R, P);
        return;
    }
    if (altA < altB) std::swap(altA, altB);

    const double ra = altA + R;
    const double rp = altB + R;
    const double a = (ra + rp) / 2;
    double E = 0, theta = 0, nu = 0, p = 0, h = 0, vr = 0, vt = 0, V = 0, r = 0;
    ReportedStep(kFailText, [&] { E = rt::CheckedDiv(-GM, 2 * a); });
    ReportedStep(kFailText, [&] { e = rt::CheckedDiv(ra - rp, 2 * a); });
    ReportedStep(kFailText, [&] { turns = (thDeg - DegPos(DegToRad(thDeg))) / 360; });
    ReportedStep(kFailText, [&] { theta = DegToRad(DegPos(DegToRad(thDeg))); });
    nu = theta - DegToRad(wDeg);
    p = (1 - e * e) * a;
    ReportedStep(kFailText, [&] { h = rt::CheckedSqrt(p * GM); });
    ReportedStep(kFailText, [&] { vr = rt::CheckedDiv(GM, h) * e * std::sin(nu); });
    ReportedStep(kFailText, [&] { vt = rt::CheckedDiv(GM, h) * (e * std::cos(nu) + 1); });
    ReportedStep(kFailText, [&] { V = rt::CheckedSqrt(vr * vr + vt * vt); });
    ReportedStep(kFailText, [&] { r = rt::CheckedDiv(GM, V * V / 2 - E); });
    ReportedStep(kFailText, [&] { T = 2 * Pi * rt::CheckedSqrt(rt::CheckedDiv(a * a * a, GM)); });
    P[1] = r;
    P[2] = vr;
    P[3] = theta;
    ReportedStep(kFailText, [&] { P[4] = rt::CheckedDiv(vt, r); });
    ReportedStep(kFailText, [&] { CalculOrbite(P, GM, R, OrbitElements); });
    ReportedStep(kFailText, [&] {
        const double d = T - OrbitElements.Period;
        if (std::fabs(d) > 1e-7 && std::fabs(d) <= 0.1) {
            UserWarning(NbspSpaces("_Slight discrepancy in orbAlts delta périodes :  ") +
                        FormatPattern(d, " #0.############"));
        } else if (std::fabs(d) > 0.1) {
            UserWarning(NbspSpaces("_Discrepancy in orbAlts delta périodes  ") + FormatPattern(d, " #0.############"));
        }
    });
}

}  // namespace orbaltsdetail

void OrbAlts(double& altA, double& altB, double& wDeg, double& thDeg, double& GM, double& R, State8& P, double& T,
             double& turns, double& e) {
    // The box is read only when the two altitudes differ.
    const bool ticked = altA != altB && HyperbolaBoxTicked();
    orbaltsdetail::OrbAltsFor(ticked, altA, altB, wDeg, thDeg, GM, R, P, T, turns, e);
}

void OrbHyperbole(double& Vinf, double& altP, double& wDeg, double& thDeg, double& GM, double& R, State8& P) {
    constexpr const char* kFailText = "OrbHyperbole fail";
    const double rp = altP + R;
    const double E = Vinf * Vinf / 2;
    double Vp = 0, h = 0, p = 0, e = 0;
    ReportedStep(kFailText, [&] { Vp = rt::CheckedSqrt(2 * (rt::CheckedDiv(GM, rp) + E)); });
    h = Vp * rp;
    ReportedStep(kFailText, [&] { p = rt::CheckedDiv(h * h, GM); });
    ReportedStep(kFailText, [&] { e = rt::CheckedSqrt(2 * E * rt::CheckedDiv(p, GM) + 1); });
    ReportedStep(kFailText, [&] {
        const double check = rt::CheckedDiv(Vinf * Vinf * rp, GM) + 1;
        if (e != check) UserWarning("_Exc <> excc " + GeneralNumber(e - check));
    });

    double nuLim = 0;
    ReportedStep(kFailText, [&] { nuLim = DegPos(Acos(rt::CheckedDiv(-1, e))); });
    double theta = DegToRad(thDeg);
    double nu = theta - DegToRad(wDeg);
    double nuDeg = 0;
    ReportedStep(kFailText, [&] { nuDeg = DegPos(nu); });
    if (nuLim < nuDeg && nuDeg < 360 - nuLim) {
        // The hyperbola never reaches this angle: start 10 degrees after the incoming asymptote.
        const double nuNew = 360 - nuLim + 10;
        UserWarning("_Hyperbolic case adjustement of the initial angle phi° from : " + FormatK2(nuDeg) + " to " +
                    FormatK2(nuNew) + ". ");
        thDeg = nuNew + wDeg;
        theta = DegToRad(thDeg);
        nu = DegToRad(nuNew);
    }
    double vr = 0, vt = 0, V = 0, r = 0;
    ReportedStep(kFailText, [&] { vr = rt::CheckedDiv(GM, h) * e * std::sin(nu); });
    ReportedStep(kFailText, [&] { vt = rt::CheckedDiv(GM, h) * (e * std::cos(nu) + 1); });
    ReportedStep(kFailText, [&] { V = rt::CheckedSqrt(vr * vr + vt * vt); });
    ReportedStep(kFailText, [&] { r = rt::CheckedDiv(GM, V * V / 2 - E); });
    P[1] = r;
    P[2] = vr;
    P[3] = theta;
    ReportedStep(kFailText, [&] { P[4] = rt::CheckedDiv(vt, r); });
    ReportedStep(kFailText, [&] { CalculOrbite(P, GM, R, OrbitElements); });
}
