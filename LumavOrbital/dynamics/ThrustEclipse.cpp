// The shadow of the focus body: the thrust stops in it, and solar pressure with it.
#include <cmath>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "shared/Angles.h"
#include "shared/BodyStates.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/VectorRoutines.h"

namespace {

// Name under which every ReportedStep of the eclipse test reports a statement that fails.
const char* const kEclipseFail = "_fautexcartlaForcePoussee";

// Fetches the focus body's radius and the name of the body that lights it, then that body's
// radius. EclipseSetupDone makes this happen once per run, until StartThrustRun clears it.
void FetchShadowBodies() {
    double gm = 0, period = 0, num = 0;
    std::string parent;
    TypeSelectionPlanete(DEL.Planetefoyer.Text(), gm, FocusRadiusForShadow, LightSourceName, period, num);
    num = 0;
    TypeSelectionPlanete(LightSourceName, gm, LightSourceRadius, parent, period, num);
    EclipseSetupDone = 1;
}

// Position of the vehicle against the double cone of the shadow: sets InSunlight to 0 inside it.
void ShadowCone(double t, const Vec3& Rsc) {
    Vec3 first, P, Q, A;
    p_HelioEcliptique(LightSourceName, StartDayCount + t / 86400, first, P, 0);
    const double Rf = FocusRadiusForShadow, Rs = LightSourceRadius;
    // The line through the points of the two spheres shifted by their radii along the pole.
    VecAddScaled(AxisZ, Rf - Rs, P, Q);
    const double p = NormSeule(P);
    const double cosTheta = VecDot(P, Q) / (p * NormSeule(Q));
    const double D = Rs / std::tan(Acos(cosTheta));  // from the lighting body to the apex
    VecScale(P, (D - p) / p, A);                     // the apex lies at -A, behind the focus body
    // P and A go into the position and velocity slots of a State8 so that EclipticToEquator turns
    // them together. Only the turned A is read back.
    State8 work, equatorial;
    work[1] = P[1], work[3] = P[2], work[5] = P[3];
    work[2] = A[1], work[4] = A[2], work[6] = A[3];
    EclipticToEquator(work, equatorial);
    A = Vec3{{equatorial[2], equatorial[4], equatorial[6]}};
    const double L = NormSeule(A);
    Vec3 S;
    // S is the vehicle's position measured from the apex at -A. Only a vehicle nearer the apex
    // than L, the length of A, can be in either cone.
    VecAddScaled(Rsc, 1, A, S);
    const double d = NormSeule(S);
    if (d < L) {
        const double cosPhi = VecDot(A, S) / (d * L);
        // phi is the angle between A and S. phi below theta puts the vehicle in the cone on the
        // focus side. cos(phi) below -cos(theta) puts it in the opposite cone, which also cuts the
        // thrust but raises the warning.
        if (cosPhi > cosTheta) InSunlight = 0;
        if (-cosTheta > cosPhi) {
            InSunlight = 0;
            UserWarning("_penombra_Thruster_off");
        }
    }
}

}  // namespace

bool EclipseTest(const State8& Y, Vec3& F, double& Thrust, double& EclipseTime) {
    double t = 0;
    Vec3 Rsc;
    ReportedStep(kEclipseFail, [&] {
        t = Y[static_cast<long>(StateSize)];
        // The position comes from Ycart, not Y. The next step warns when the two differ by more
        // than 1e-6 in any component.
        StatePos(Ycart, Rsc);
    });
    ReportedStep(kEclipseFail, [&] {
        const long n = static_cast<long>(StateSize);
        for (long k = 1; k <= n; ++k)
            if (std::fabs(Y[k] - Ycart[k]) > 1e-6)
                UserWarning(NbspSpaces("_Maybe you run a case with a non accurate process. Please call the Support"));
    });
    ReportedStep(kEclipseFail, [&] {
        if (EclipseSetupDone == 0) FetchShadowBodies();
    });
    ReportedStep(kEclipseFail, [&] {
        if (!CurrentForceKeys().perturbOn) UserWarning("_is it correct to say 'case avec perturb of course'");
    });
    ReportedStep(kEclipseFail, [&] { ShadowCone(t, Rsc); });
    // The time is only counted once an eclipse has started, since EclipseStart stays 0 outside
    // one.
    if (EclipseStart != 0) EclipseTime = t - EclipseStart;

    // In sunlight the exit is reported once, because SunlitNoted guards it. For example, an entry
    // at t = 1000 s seen exiting at t = 3400 s prints 2400.0 s.
    if (InSunlight == 1) {
        if (SunlitNoted == 0) {
            // Only an eclipse whose entry this phase saw has a duration to tell.
            if (EclipseEntered == 1) {
                EclipseDuration = t - EclipseStart;
                ReportedStep(kEclipseFail, [&] {
                    UserWarning("_eclipse_OFF_duration= " + FormatPattern(EclipseDuration, " ##0.0 s"));
                });
            }
            SunlitNoted = 1;
            EclipseTime = 0;
            EclipseStart = 0;
        }
        ReportedStep(kEclipseFail, [&] {
            CurrentImageNo = 0;
            DrawVariant window = DrawVariant::Ref(CurrentImageNo);
            CheckDraw(Draw().ChangeImageWindowTo(window), "ChangeImageWindowTo");
            ResetColour();
        });
        SunlitFactor = 1;
        return false;
    }

    // The entry is reported once. SunlitNoted is 1 after a sunlit call or at run start, and
    // EclipseEntered is 0 after a "reinit".
    if (SunlitNoted == 1 || EclipseEntered == 0) {
        UserWarning(DPU.SunPressureFlag == 1 ? NbspSpaces("_eclipse ON  and no more Sun pressure in eclipse")
                                             : std::string("_eclipse_ON"));
        SunlitNoted = 0;
        EclipseStart = t;
        EclipseEntered = 1;
    }
    EclipseDuration = t - EclipseStart;
    F = Vec3{};
    ReportedStep(kEclipseFail, [&] { SetThrustPen(0, 0, 75); });
    // InSunlight is not 1 on this path, so the thrust is cancelled along with the force.
    Thrust *= InSunlight;
    SunlitFactor = 0;
    return true;
}
