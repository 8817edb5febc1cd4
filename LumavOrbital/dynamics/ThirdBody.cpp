#include "LumavOrbital/dynamics/ThirdBody.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/BodyDrawing.h"
#include "LumavOrbital/dynamics/ClosestApproach.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

Vec3 SunDirection;
Vec3 RelativeVelocityUnit;
std::string LastFocusName;
bool FocusIsSun;
double SavedStepFactor;
double StepFactorRefined;
std::string LastStepMessage;
Vec3 ThirdBodyPos, ThirdBodyVel, VehiclePos, VehicleVel, BodyToVehicle, VehicleVelWrtBody;
double VehicleBodyDistance, FocusBodyDistance, VehicleBodySpeed;
double DirectCoefficient, IndirectCoefficient;

namespace {
// The accuracy factor of thrust arcs while the vehicle is lower than two body radii.
constexpr double RefinedStepFactor = 0.02;
}  // namespace

void ResetThirdBody() {
    SunDirection = Vec3{};
    RelativeVelocityUnit = Vec3{};
    LastFocusName.clear();
    FocusIsSun = false;
    SavedStepFactor = 0;
    StepFactorRefined = 0;
    LastStepMessage.clear();
    ThirdBodyPos = ThirdBodyVel = VehiclePos = VehicleVel = BodyToVehicle = VehicleVelWrtBody = Vec3{};
    VehicleBodyDistance = FocusBodyDistance = VehicleBodySpeed = 0;
    DirectCoefficient = IndirectCoefficient = 0;
}

void RestoreStepFactor() {
    if (StepFactorRefined == 1 && DCO.InThrustFactor == RefinedStepFactor) DCO.InThrustFactor = SavedStepFactor;
    StepFactorRefined = 0;
}

namespace {

void StepMessage(const std::string& message) {
    if (message == LastStepMessage) return;
    UserWarning(message);
    LastStepMessage = message;
}

// The refinement acts within the proximity range of the body's drawing.
bool VehicleNearBody(const PlanetSlot& slot) { return VehicleBodyDistance < 1.5e11 + FlybyProximityRange(slot); }

}  // namespace

void RefineStepNearBody(const PlanetSlot& slot, double d) {
    const double h = d - slot.Radius;
    if (2 * slot.Radius > h) {
        if (DCO.InThrustFactor > RefinedStepFactor) {
            DCO.InThrustFactor = RefinedStepFactor;
            StepFactorRefined = 1;
            StepMessage("_Refined stepsize with a factor " + GeneralNumber(DCO.InThrustFactor) +
                        " because fly-by proximity");
        }
    } else {
        DCO.InThrustFactor = SavedStepFactor;
        StepFactorRefined = 0;
        StepMessage("_stepsize factor " + GeneralNumber(DCO.InThrustFactor));
    }
}

namespace {

void PerturbAstre(PlanetSlot& slot, const State8& BodyState, const State8& Y, Vec3& acceleration,
                  const ForceModelKeys& keys, bool sunLabel) {
    try {
        FocusIsSun = keys.sunFocus;
        StatePos(BodyState, ThirdBodyPos);
        StateVel(BodyState, ThirdBodyVel);
        StatePos(Y, VehiclePos);
        StateVel(Y, VehicleVel);
        // With an Earth focus the body-position routines leave the body's velocity relative to the
        // Earth in BodyVelocityWrtEarth (their velocity slots may hold a heliocentric position).
        const Vec3& bodyVelocity = keys.earthFocus ? BodyVelocityWrtEarth : ThirdBodyVel;
        VecLin2(VehiclePos, 1.0, ThirdBodyPos, -1.0, BodyToVehicle);
        VecLin2(VehicleVel, 1.0, bodyVelocity, -1.0, VehicleVelWrtBody);
        VecCopy(VehicleVelWrtBody, RelativeVelocityUnit);
        Normalise(RelativeVelocityUnit);
        VehicleBodyDistance = NormSeule(BodyToVehicle);
        VehicleBodySpeed = NormSeule(VehicleVelWrtBody);
        FocusBodyDistance = NormSeule(ThirdBodyPos);
        // The body's label is its name trimmed and upper-cased; only "SUN" gives the Sun's direction.
        if (sunLabel && VehicleBodyDistance != 0)
            VecScale(BodyToVehicle, -1 / VehicleBodyDistance, SunDirection);

        // Direct attraction on the vehicle minus the attraction on the focus; a coincident body
        // keeps the coefficient of the previous call.
        bool failed = false;
        if (VehicleBodyDistance != 0)
            DirectCoefficient = slot.GM / (VehicleBodyDistance * VehicleBodyDistance * VehicleBodyDistance);
        else
            failed = true;
        if (FocusBodyDistance != 0)
            IndirectCoefficient = slot.GM / (FocusBodyDistance * FocusBodyDistance * FocusBodyDistance);
        else
            failed = true;
        if (failed) UserWarning("fRunge_XPerturbAstre fail");
        VecLin2(BodyToVehicle, -DirectCoefficient, ThirdBodyPos, -IndirectCoefficient, acceleration);

        const double t = Y[8];
        if (LastFocusName != keys.focus) LastFocusName = keys.focus;
        if (!keys.focusNormalised) {
            // The focus field is kept in its compared form.
            DEL.Planetefoyer = keys.focus;
            CurrentForceKeys();
        }
        // The configured factor is kept whenever the refinement does not hold its own value (a
        // configuration loaded meanwhile replaces it), so that a run that does not start at time 0
        // restores the configured factor and never a stale or zero one.
        if (StepFactorRefined == 1 && DCO.InThrustFactor != RefinedStepFactor) StepFactorRefined = 0;
        if (StepFactorRefined == 1 && t == 0) {
            DCO.InThrustFactor = SavedStepFactor;
            StepFactorRefined = 0;
        }
        if (StepFactorRefined == 0) SavedStepFactor = DCO.InThrustFactor;

        if (ReportPassFlag == 1.0 && t != 0 && !NoPlot3d) {
            // The drawing phase refines the step at its place in the sequence; a drawing that failed
            // before that place leaves it to be done here.
            // The drawing turns its own copy of the relative position into the frame it draws in.
            Vec3 drawn = BodyToVehicle;
            const bool refined = FlybyDrawingPhase(slot, drawn, ThirdBodyPos, VehiclePos, VehicleBodyDistance, t);
            if (!refined && VehicleNearBody(slot)) RefineStepNearBody(slot, VehicleBodyDistance);
        }
        // Closest approach and the body-relative rows do not depend on the display settings.
        if (ReportPassFlag == 1.0)
            FlybyReportPhase(slot, BodyToVehicle, VehicleVelWrtBody, VehicleBodyDistance, VehicleBodySpeed, t);
    } catch (const std::exception&) {
        UserWarning("fRunge_XPerturbAstre fail");
    }
}

}  // namespace

void fRunge_XPerturbAstre(PlanetSlot& slot, const State8& BodyState, const State8& Y, Vec3& acceleration, double) {
    try {
        const ForceModelKeys& keys = CurrentForceKeys();
        PerturbAstre(slot, BodyState, Y, acceleration, keys, BodyNameKey(slot.Name) == "SUN");
    } catch (const std::exception&) {
        UserWarning("fRunge_XPerturbAstre fail");
    }
}

void fRunge_XPerturbAstrePrepared(PlanetSlot& slot, const State8& BodyState, const State8& Y, Vec3& acceleration,
                                  const ForceModelKeys& keys) {
    PerturbAstre(slot, BodyState, Y, acceleration, keys, slot.PreparedSunLabel);
}
