#include "LumavOrbital/runstate/ThrustState.h"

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
double EccentricHalfArc;
double HalfArcAtStart;
Vec3 ThrustVector;
double ThrustVectorNorm;
Vec3 FrameRadial, FrameTransverse, FrameNormal, FrameVelocity, FrameAcrossVelocity;
Vec3 PenColourRGB;
double ArcCount;
double DoubleArcCount;
double ArcColourIndex;
double CountArcReady;

void ResetThrustState() {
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
    ArcsPerOrbit = 1;
    EccentricHalfArc = 0;
    HalfArcAtStart = 0;
    ThrustVector = Vec3{};
    ThrustVectorNorm = 0;
    FrameRadial = FrameTransverse = FrameNormal = FrameVelocity = FrameAcrossVelocity = Vec3{};
    PenColourRGB = Vec3{};
    ArcCount = 0;
    DoubleArcCount = 0;
    ArcColourIndex = 0;
    CountArcReady = 0;
}

namespace {
const bool g_initialised = (ResetThrustState(), true);
}
