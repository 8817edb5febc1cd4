#include "LumavOrbital/nbody/NbodyEquations.h"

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
