#include "LumavOrbital/nbody/NbodyEquations.h"

#include "LumavOrbital/dynamics/NbodySteps.h"

// The step routine of dynamics/ calls these equations; naming them here brings them into every
// program that holds the N-body model, although the libraries are linked with the lowest last.
void (*const NbodyEquationsRoutine)(const StateN&, StateN&) = &fRungeSystSol;

BodyVectors SystSolPos;
BodyPairVectors SystSolD;
BodyPairValues SystSolR3;
Vec3 ProbeThrustVector;

void ResetNbodyEquations() {
    SystSolPos = {};
    SystSolD = {};
    SystSolR3 = {};
    ProbeThrustVector = {};
}
