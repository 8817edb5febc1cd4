#pragma once
// The N-body equations of the Sun System run, which hands them to its step routine. State layout,
// StateSize = 6N + 2:
//   6(i-1)+1 .. 6(i-1)+6   x, dx/dt, y, dy/dt, z, dz/dt of body i of SunSystemBodies (m, m/s)
//   6N+1                   mass of body N (kg)
//   6N+2                   time (s)
// Every body attracts every other one as a point mass (the Sun moves too). With the "Sun Press" box
// ticked, every body but the first also feels the radiation pressure of body 1 on its cross-section.
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

// Bodies the working tables hold: the 13 boxes of the Sun System frame.
inline constexpr long NbodyCapacity = 13;

// Constants of the pressure term and of the mass flow.
inline constexpr double SunPressureAt1AU = 4.6e-6;           // N/m2, doubled for full reflection
inline constexpr double PressureAstronomicalUnit = 1.495978707e11;  // m
inline constexpr double PressurePi = 3.1416;                 // in the cross-section pi R^2
inline constexpr double PressureGravitation = 6.67002e-11;   // mass = GM / G in the pressure term

using BodyVectors = rt::FixedArray<Vec3, 1, NbodyCapacity>;
using BodyPairVectors = rt::FixedArray<BodyVectors, 1, NbodyCapacity>;
using BodyPairValues = rt::FixedArray<rt::FixedArray<double, 1, NbodyCapacity>, 1, NbodyCapacity>;

// Working values of the last evaluation: positions, separations D(i)(j) = Pos(j) - Pos(i) and the
// cubed distances R3(i)(j).
extern BodyVectors SystSolPos;
extern BodyPairVectors SystSolD;
extern BodyPairValues SystSolR3;

// Thrust of the last body (N), applied only when that body is the space vehicle. Nothing in the
// program sets it yet, so the N-body runs are gravity (and pressure) only and no body loses mass.
extern Vec3 ProbeThrustVector;

// The derivatives of the N-body state Y.
void fRungeSystSol(const StateN& Y, StateN& dY);

// Start-of-program values.
void ResetNbodyEquations();
