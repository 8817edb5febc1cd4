/*
 * Builds the state of a body from its period, eccentricity and angles about a parent. The
 * semi-major axis comes from the period by Kepler's third law, and the true anomaly from
 * KEPLERinverse. Radius and the tangential and radial speeds then give a polar state, which
 * xCartesian turns into a Cartesian one. Two result rows describe the orbit in the parent's
 * equatorial frame. The state is then turned by the tilt tau, a third row is written, and the
 * parent's heliocentric position and velocity are added. Each statement goes through ReportedStep
 * with "FauteOrbitHelioEcliptic", so a failure is reported and the rest still runs.
 */
#include "LumavOrbital/nbody/HelioEcliptic.h"

#include <cmath>
#include <string>

#include "LumavOrbital/core/Kepler.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

namespace {

// The run's table is about the Sun: a row of the body's orbit names the parent it is about.
void ResultRow(double code, const std::string& parentName) {
    std::string label = parentName;
    Results(OrbitElements, TTEMPS, code, label);
}

}  // namespace

void SystSolCalculOrbitHelioEcliptic(SunSystemBody& Body) {
    constexpr const char* kFailText = "FauteOrbitHelioEcliptic";
    Vec3 helioPos, helioVel;
    const long k = Body.ParentIndex;
    if (k != 0) {
        Vec3 PP, PV;
        double parentGM = 0, parentTilt = 0;
        std::string parentName;
        ReportedStep(kFailText, [&] {
            const SunSystemBody& parent = SunSystemBodies[k];
            PP = parent.Position;
            PV = parent.Velocity;
            parentGM = parent.GM;
            parentTilt = parent.TiltDeg;
            parentName = parent.Name;
        });
        // The body's record carries its own copy of the parent's GM. A mismatch is alerted, and
        // the parent's value is then used from here on.
        if (Body.ParentGM != parentGM) UserWarning("ERREUR data GM");
        Body.ParentGM = parentGM;

        const double mu = Body.ParentGM;
        const double incl = DegToRad(Body.InclinationDeg);
        const double node = DegToRad(Body.NodeDeg);
        const double e = Body.Eccentricity;
        double a = 0, p = 0, h = 0, tau = 0, nuDeg = 0, nu = 0, r = 0, u = 0, Vt = 0, V = 0, Vr = 0;
        // a = (mu T² / 4π²)^(1/3) with T in seconds. For example, mu = 1.327e20 and a period of
        // 365.25 days give about 1.496e11 m.
        ReportedStep(kFailText, [&] { a = std::pow(std::sqrt(mu) * (Body.PeriodDays * 86400) / (2 * Pi), 2.0 / 3.0); });
        ReportedStep(kFailText, [&] { p = (1 - e * e) * a; });
        // h is the specific angular momentum, sqrt(mu p), with p the semi-latus rectum computed
        // just above.
        ReportedStep(kFailText, [&] { h = rt::CheckedSqrt(p * mu); });
        // A body with a tilt of its own gives its elements in the ecliptic.
        tau = Body.TiltDeg != 0 ? 0 : DegToRad(parentTilt);
        ReportedStep(kFailText, [&] {
            double tol = 0;
            KEPLERinverse(Body.PeriodDays, e, 0, tol, nuDeg);
        });
        nu = DegToRad(nuDeg);
        ReportedStep(kFailText, [&] { r = rt::CheckedDiv(p, 1 + e * std::cos(nu)); });
        u = DegToRad(DegPos(DegToRad(nuDeg + Body.PeriapsisAngleDeg)));
        ReportedStep(kFailText, [&] { Vt = rt::CheckedDiv(h, r); });
        ReportedStep(kFailText, [&] {
            // Vis-viva, V² = mu (2/r - 1/a). The absolute values keep a slightly negative rounding
            // from giving a NaN, and a truly negative V² - Vt² is alerted.
            V = std::sqrt(std::fabs(2 * (rt::CheckedDiv(mu, r) - rt::CheckedDiv(mu, 2 * a))));
            Vr = std::sqrt(std::fabs(V * V - Vt * Vt));
            if (V * V < Vt * Vt) UserWarning("_SystSolCalculOrbitHelioEcliptic Vrabs" + GeneralNumber(V * V - Vt * Vt));
        });
        // Past apoapsis the body falls back toward periapsis.
        if (DegPos(nu) > 180) Vr = -Vr;
        LogWarning(NewLineStr + "CalculOrbite: " + Body.Name + " " + parentName + " phi " + GeneralNumber(nuDeg) +
                   " w " + GeneralNumber(Body.PeriapsisAngleDeg));

        State8 P{}, Y8{};
        StateN PN{}, Y{};
        ReportedStep(kFailText, [&] {
            // The polar state layout is: radius, radial speed, argument of latitude, angular rate
            // Vt / r, inclination and node. Slots 7 and 8 stay 0.
            P[1] = r;
            P[2] = Vr;
            P[3] = u;
            P[4] = rt::CheckedDiv(Vt, r);
            P[5] = incl;
            P[6] = node;
        });
        xCartesian(P, Y8);
        for (long i = 1; i <= 8; ++i) {
            PN[i] = P[i];
            Y[i] = Y8[i];
        }
        ReportedStep(kFailText, [&] { CalculOrbite(PN, mu, Body.RadiusKm * 1000, OrbitElements); });
        // Rows coded -1 and 0 give the elements in the parent's equatorial frame, before the
        // rotation.
        ReportedStep(kFailText, [&] { ResultRow(-1, parentName); });
        ReportedStep(kFailText, [&] { ResultRow(0, parentName); });

        // From the parent's equator to the ecliptic.
        Vec3 Rrel, Vrel;
        // Rotation about the x axis by -tau. With tau 0 the state is unchanged.
        ReportedStep(kFailText, [&] { RotationAutourAxeX(Y, -DegPos(tau), Y); });
        StatePos(Y, Rrel);
        StateVel(Y, Vrel);
        for (long i = 1; i <= 8; ++i) Y8[i] = Y[i];
        // The state is re-polarised after the rotation, so the third row gives the elements in the
        // ecliptic.
        xPolarise(Y8, P);
        for (long i = 1; i <= 8; ++i) PN[i] = P[i];
        ReportedStep(kFailText, [&] { CalculOrbite(PN, mu, Body.RadiusKm * 1000, OrbitElements); });
        ReportedStep(kFailText, [&] { ResultRow(0, parentName); });

        VecAddScaled(Rrel, 1.0, PP, helioPos);
        VecAddScaled(Vrel, 1.0, PV, helioVel);
    }
    // A position given by the workbook is kept; the elements then only describe the orbit.
    if (Body.Position[1] == 0) {
        Body.Position = helioPos;
        Body.Velocity = helioVel;
    }
}
