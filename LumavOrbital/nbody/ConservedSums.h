#pragma once
// The drawing pass's view of the N-body state (positions, velocities, separations and distances of
// the bodies) and the four integrals of motion checked on it: total momentum C1, first mass moment
// C2 (= C1 t + c2 for an isolated system), total angular momentum C3 and total energy E. Each pass
// shows how far they drifted since the first pass of the run; nothing is tested against a limit.
#include "LumavOrbital/nbody/NbodyEquations.h"

// Filled by the extraction: Pos(i), Vel(i), D(i)(j) = Pos(j) - Pos(i), R(i)(j) = |D(i)(j)|.
extern BodyVectors SunSystemPos;
extern BodyVectors SunSystemVel;
extern BodyPairVectors SunSystemD;
extern BodyPairValues SunSystemR;

// The sums of the last pass, their references (the first pass of the run; (1, 1, 1) and 1 before
// it), the total mass and the drifts (relative; dE signed).
struct ConservedSumsData {
    Vec3 C1, C2, C3;
    double T = 0, U = 0, E = 0;
    Vec3 C1ref, C2ref, C3ref;
    double Eref = 0;
    double M = 0;
    double dC1 = 0, dC2 = 0, dC3 = 0, dE = 0;
};
extern ConservedSumsData ConservedSums;

// The extraction of the N = StateSize \ 6 bodies of Y into the tables above; a non-zero distance of
// a body to itself raises the alert "erreur distance inter planete".
void ExtractSunSystemState(const StateN& Y);

// The sums of the extracted state and their drifts at TTEMPS, shown in the status lines.
void ConservedSumsPass();

// Once per run, before the first step: extraction of Y, a pass against the placeholders, the
// summary of the initial sums appended to the summary box, and the sums taken as references.
void InitConservedSums(const StateN& Y);

// Start-of-program values.
void ResetConservedSums();
