/*
 * Defines the thrust state of a run and its start-of-program values. ResetThrustState puts every
 * variable it owns back to those values: zeros, one arc per orbit, and the default arc and pen
 * colours. A static initialiser calls it once before main.
 */
#include "LumavOrbital/runstate/ThrustState.h"

#include "LumavOrbital/runstate/RunState.h"

double ThrustArcOn;
double ThrustNominal;
double ThrustCoast;
double ThrusterSet1On;
double ThrusterSet2On;
Vec3 ThrustComponents;
Vec3 ThrustInertial;
double ThrustCoefER;
double ThrustCoefET;
double ThrustCoefEH;
double ThrustCoefV1;
double ThrustCoefV2;
Vec3 ArcColour;
double EndOfArcsFlag;
double PulseTotalReached;
double ArcsPerOrbit;
double HalfArcAtStart;
double ArcCount;
double DoubleArcCount;
double ArcColourIndex;
double CountArcReady;
Vec3 ThrustForce;
double ThrustForceNorm;
rt::FixedArray<double, 1, 15> ThrustArray;
Vec3 ThrustPenColour;
Vec3 CoastPenColour;
Vec3 FrameRadial, FrameTransverse, FrameNormal, FrameVelocity, FrameAcrossVelocity;
double StepIsp;
// A reference to SunLightFlag of the run state, not a variable of its own: writing either name
// changes both, and ResetThrustState leaves it untouched.
double& SunlitFactor = SunLightFlag;
double SunDistanceThrustFlag;

// Starts at 0 here and is zeroed again first thing in ResetThrustState.
double ThrustSunDistanceFlag = 0;

void ResetThrustState() {
    ThrustSunDistanceFlag = 0;
    ThrustArcOn = 0;
    ThrustNominal = 0;
    ThrustCoast = 0;
    ThrusterSet1On = 0;
    ThrusterSet2On = 0;
    ThrustComponents = Vec3{};
    ThrustInertial = Vec3{};
    ThrustCoefER = ThrustCoefET = ThrustCoefEH = ThrustCoefV1 = ThrustCoefV2 = 0;
    ArcColour = Vec3{{255, 0, 0}};
    EndOfArcsFlag = 0;
    PulseTotalReached = 0;
    // Starts at 1, the one-arc-per-orbit case; the only other setting is 2.
    ArcsPerOrbit = 1;
    HalfArcAtStart = 0;
    ArcCount = 0;
    DoubleArcCount = 0;
    ArcColourIndex = 0;
    CountArcReady = 0;
    ThrustForce = Vec3{};
    ThrustForceNorm = 0;
    ThrustArray = rt::FixedArray<double, 1, 15>{};
    ThrustPenColour = Vec3{{180, 0, 0}};
    CoastPenColour = Vec3{{50, 180, 50}};
    FrameRadial = FrameTransverse = FrameNormal = FrameVelocity = FrameAcrossVelocity = Vec3{};
    StepIsp = 0;
    SunDistanceThrustFlag = 0;
}

namespace {
// The program starts with these values; tests call ResetThrustState() to get them back.
const bool g_initialised = (ResetThrustState(), true);
}
