/*
 * Sets up the thrust of the arcs. StartOfRun resets the arc state and the mass at an "init" call,
 * and InitThrustVector takes the active set's angles and frame and splits the present thrust into
 * that frame's components. CountArc numbers the arcs and, unless the manual form is on, picks the
 * sets from the schedule of single arcs, double arcs and arcs with both sets. ApplyThrustOffSwitch
 * starts an arc, setting ThrustNow and counting before the components are made.
 */
#include "LumavOrbital/dynamics/ThrustArcs.h"

#include <cmath>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/Palette.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "shared/Angles.h"
#include "shared/TextRoutines.h"

namespace {

void ClearComponents() {
    // Zeroing every frame's components first leaves non-zero only those of the frame chosen
    // afterwards.
    ThrustInertial = Vec3{};
    ThrustCoefER = ThrustCoefET = ThrustCoefEH = ThrustCoefV1 = ThrustCoefV2 = 0;
}

void StartOfRun() {
    HalfArcAtStart = DPU.HalfArc;
    ThrustOnFactor = 0;
    ThrusterSet2On = 0;
    ThrusterSet1On = 0;
    ArcsPerOrbit = 1;
    ClearComponents();
    // The initial mass goes into both the polar and the cartesian state, so both forms start the
    // run with it.
    Polar[7] = DCO.InitialMass;
    DCO.MASSE_kg = Polar[7];
    Ycart[7] = DCO.MASSE_kg;
    const std::string criterion = TrimUcase(DPU.CriterionName.Text());
    DPU.CriterionName = criterion;
    if (criterion == "NBPULSES") DPU.NbArcsTotal = DPU.NbArcsScheduled + DEL.EllipsesAfter;
    if (criterion == "TIME_END") DPU.EndTimeLimit = DPU.TimeEndDuration;
    ArcColour = Vec3{{255, 0, 0}};
    EndOfArcsFlag = 0;
    OrbitElements.OrbitNo = 0;
    // The force routine's latches, captures and eclipse constants belong to one run.
    StartThrustRun();
}

// The value is truncated first: 3.7 counts as 3, odd; -2 gives fmod -0, which compares equal to 0.
bool Even(double n) { return std::fmod(std::trunc(n), 2) == 0; }

}  // namespace

void InitThrustVector(std::string_view Mode) {
    if (Mode == "init") StartOfRun();
    // When both sets are on, set 2's angles and frame are the ones used.
    if (ThrusterSet2On == 1) {
        ThrustBetaEffective = DCO.BetaSet2;
        ThrustAlphaEffective = DCO.AlphaSet2;
        DCO.CurrentFrame = DCO.ThrusterFrames[2];
    } else {
        ThrustBetaEffective = DCO.BetaSet1;
        ThrustAlphaEffective = DCO.AlphaSet1;
        DCO.CurrentFrame = DCO.ThrusterFrames[1];
    }
    ThrustCoast = 0;
    ThrustNominal = DCO.ThrustersPerSet * DCO.Pousseeunitaire;
    // The thrust applied now: a call made during a coast gives zero components.
    const double F = ThrustNow * DCO.ThrustEfficiency;
    const double b = DegToRad(ThrustBetaEffective);
    const double a = DegToRad(ThrustAlphaEffective);
    // With beta 90 and alpha 0 degrees, A is F, B is 0 and C is F cos(pi/2), a rounding residue
    // near 6e-17 F.
    const double A = std::sin(b) * std::cos(a) * F;
    const double B = std::sin(b) * std::sin(a) * F;
    const double C = std::cos(b) * F;
    ThrustComponents = Vec3{{A, B, C}};
    ClearComponents();
    const double code = DCO.CurrentFrame;
    // A frame code matching none of these leaves every frame component zero, though
    // ThrustComponents keeps A, B and C.
    if (code == ThrustFrame::InertialFixed || code == ThrustFrame::InertialStep) {
        ThrustInertial = Vec3{{A, B, C}};
    } else if (code == ThrustFrame::Polar) {
        ThrustCoefER = A;
        ThrustCoefET = B;
        ThrustCoefEH = C;
    } else if (code == ThrustFrame::Velocity) {
        ThrustCoefV1 = A;
        ThrustCoefV2 = B;
        ThrustCoefEH = C;
    }
}

void CountArc(double Reset) {
    // A reset call, or the first call, zeroes the counters; a reset returns without counting,
    // while a first call with Reset 0 goes on to count arc 1.
    if (!(CountArcReady == 1 && Reset == 0)) {
        ArcCount = 0;
        DoubleArcCount = 0;
        CountArcReady = 1;
        if (Reset != 0) return;
    }
    ArcCount += 1;
    const double N = ArcCount;
    // Colour index (N + 1) mod 10: arc 9 takes colour 0.
    ArcColourIndex = std::fmod(std::trunc(N) + 1, 10);
    ArcColour[1] = 1.11;  // the palette then leaves the pen as it is
    ColorIndexRGB(ArcColourIndex, ArcColour[1], ArcColour[2], ArcColour[3]);
    if (DPU.MANUEL >= 1) return;  // the manual manoeuvre form chooses the set

    const double S = DPU.NbSimples;
    const double D = DPU.NbDoubles;
    const bool alternate = DPU.AlternateSets == 1;
    // With S = 3 and D = 2: arcs 1 and 2 are single, arc 3 starts two arcs per orbit with set 1,
    // arcs 4 to 7 are double, and arcs 8 on fire both sets.
    if (N < S) {
        ArcsPerOrbit = 1;
        ThrusterSet2On = 0;
        ThrusterSet1On = 0;
        if (alternate) {
            ThrusterSet2On = Even(N) ? 1 : 0;
            ThrusterSet1On = 1 - ThrusterSet2On;
        }
        if (N == S - 1 && DPU.VariableLastArc == 1) DPU.EccentricAnomalyFlag = 1;
    } else if (N == S) {
        if (DPU.VariableLastArc == 1) DPU.EccentricAnomalyFlag = 1;
        ThrusterSet2On = 0;
        ThrusterSet1On = 1;
        ArcsPerOrbit = 2;
        if (alternate) {
            ThrusterSet2On = Even(N) ? 1 : 0;
            ThrusterSet1On = 1 - ThrusterSet2On;
        }
    } else if (N <= 2 * D + S) {
        // Double-arc orbits: set 2 first, then set 1 in opposition.
        DoubleArcCount += 1;
        // Double-arc count 1 gives set 2, count 2 gives set 1, alternating from there.
        ThrusterSet2On = std::fmod(std::trunc(DoubleArcCount), 2);
        ThrusterSet1On = 1 - ThrusterSet2On;
        ArcsPerOrbit = 2;
    } else {
        // Passing the scheduled count while the panel asks to stop at the total marks
        // PulseTotalReached as -1.
        if (N > DPU.NbArcsScheduled && Panel().UntilTotalOfArcs()) PulseTotalReached = -1;
        ThrusterSet2On = 1;
        ThrusterSet1On = 1;
        ArcsPerOrbit = 1;
        if (alternate) {
            ThrusterSet2On = Even(N) ? 0 : 1;
            ThrusterSet1On = 1 - ThrusterSet2On;
        }
    }
}

bool ApplyThrustOffSwitch() {
    // A set thrust-off switch returns false with no state changed.
    if (Panel().ThrustOff()) return false;
    ThrustNow = ThrustNominal;  // before InitThrustVector, so the components carry the arc's thrust
    ThrustOnFactor = 1;
    double solid = 0;
    SetLineAttribut(solid);
    // Counting before InitThrustVector lets the set the count chose decide the angles and frame.
    CountArc(0);
    InitThrustVector("no_init2");
    return true;
}
