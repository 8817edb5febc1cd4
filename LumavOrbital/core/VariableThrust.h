#pragma once
// The variable-thrust laws: electrical power along the run, the thrust coefficient it gives and
// the specific impulse, from the coefficients of the variable-thrust panel.
#include "LumavOrbital/runstate/VariableThrustBoxes.h"

struct VariableThrustLaw {
    double Power = 0;        // electrical power, clamped below at Pmini
    double Coefficient = 1;  // factor on the thrust vector and magnitude of the step
    double Isp = 0;          // s; valid when IspApplies
    bool IspApplies = false; // code 1 only: the law's Isp replaces the configured one
};

// Applies the laws at trajectory time t (s) when the variable-power code is 1 or 2 and returns
// true; other codes leave law as it is and return false. Every box is read with ValLocale at each
// call. A Thrust box reading 0 gives no coefficient: the thrust is left unscaled (coefficient 1) and
// one log-only line says so until the box reads a number again. A power law that cannot be
// evaluated (negative base with a fractional exponent, overflow) raises the runtime's error.
bool EvaluateVariableThrust(double code, double t, const VariableThrustBoxes& boxes, VariableThrustLaw& law);

// 1 once the zero Thrust box has been reported, 0 again when it reads a non-zero number.
extern double VariableThrustZeroReported;

// Start-of-program value.
void ResetVariableThrust();
