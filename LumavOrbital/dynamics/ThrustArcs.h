#pragma once
// The thrust-arc bookkeeping of a run: the thrust components of the set that fires, the arc count
// with its colour and set choice, and the switch that turns the thrust on at the start of an arc.
// The state they keep is in runstate/ThrustState.h.
#include <string>

// "init" (exactly) resets the run's thrust state first; any other mode only selects the set in use,
// recomputes ThrustNominal and writes the components of ThrustNow in that set's frame.
void InitThrustVector(const std::string& Mode);
// Reset not 0: the counters start again. 0: one more arc, with its colour and thruster set.
void CountArc(double Reset);
// Switches the thrust on for the coming arc unless "Thrust OFF" is ticked on the control panel.
void ApplyThrustOffSwitch();
