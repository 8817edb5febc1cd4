#pragma once
// The continuous-thrust spiral: the whole run flown in one adaptive integration with the thrust on at
// every step, sized by an angle of the orbit, with result rows at the apsides, the end criteria and
// their switches tested after every step, the end-criterion dialog, the pause protocol, the live
// drawing and the watch on the Moon.
#include <string>

#include "LumavOrbital/core/OrbitElements.h"
#include "shared/Vectors.h"

// What one call keeps besides the shared run state.
struct SpiralRunLocals {
    double StartTime = 0;
    double StepCount = 0;
    double ProposedStep = 0;   // s, the next step RungeOrder proposed
    double Radius = 0, Radius1 = 0, Radius2 = 0;  // m: after the last step, before it, one step earlier
    double ApogeeCount = 0, PerigeeCount = 0;
    double LastPerigeeTime = 0;
    double EccMin = 0, EccMax = 0;
    double MinimumPassed = 0;  // 1 once the eccentricity rose 0.001 above its minimum
    double StopFlag = 0;       // 1 once the user ended the run
    bool CriterionKnown = false;
    double HalfAngle = 0;      // rad, the added-velocity event waits for half of it
    // Angle bookkeeping (CalculAngles).
    double StartAngle = 0, PrevAngle = 0, Revolutions = 0, StepAngle = 0, AngleNow = 0, Integrated = 0,
           Global = 0, GlobalCopy = 0;
    double MoonPointCount = 0;
    double ZeroStepNoted = 0;  // 1 once a step of 0 s was replaced in this run
    double SmaNoteLogged = 0;  // 1 once the semi-major axis disagreement was noted
};

// The step of the coming step (s): the proposal of the step control, or the time to sweep the step
// angle at the current rate, the smaller signed value; a zero step becomes 100 s (noted once per run).
double SpiralStep(SpiralRunLocals& run, double proposed, double angleTime);

// The passage that the new radius closes at the state before the step: 1 apogee (a local maximum), -1
// perigee (a local minimum), 0 none. Shifts the distance history.
int SpiralApsisPassage(SpiralRunLocals& run, double radius);
// Whether an apsis passage writes its row: apogee with the true anomaly strictly between 175 and 185
// degrees; perigee below 5 or above 355 degrees and more than 0.85 period after the last perigee row.
bool SpiralApogeeRowDue(const ElementsRecord& e);
bool SpiralPerigeeRowDue(const SpiralRunLocals& run, const ElementsRecord& e, double T);

// The end criteria after a step, on the polar state P last converted: may request a stop
// (Arretrunge 2, the criterion renamed "divers") or switch the mission ("DemiAxeMaxi" to "ExcMini",
// "expuisaltapo" to "AltApoMaxi" with Arretrunge 20). T is the time of the state.
void SpiralEndCriteria(SpiralRunLocals& run, const State8& P, double T);

// The added-velocity event: once half of HalfAngle is swept, the thrust is cut and re-initialised.
void SpiralAddedVelocityEvent(SpiralRunLocals& run, const State8& next, State8& P, double T);

// The end-criterion dialog after a step with Arretrunge 2 or 20. Unattended runs finalise at once.
void SpiralCriterionDialog(SpiralRunLocals& run);
// The wait while the Pause button is down, at the start of a step with Arretrunge 1.
void SpiralPauseWait(double T);
// The question after the loop when the user ended the run (Arretrunge 3).
void SpiralEndOfRunPause();

// The run: mode "angle"; P the polar state (rewritten); T the run time (out: final time); duration
// and nominalStep not read; HalfAngle in: degrees (see the added-velocity event), out: total angle
// swept, degrees; AngleStep degrees of orbital angle per step; Tolerance metres per step.
void PlotRungeSpirale(const std::string& mode, State8& P, double& T, double& duration, double& HalfAngle,
                      double& nominalStep, double& AngleStep, double& Tolerance);

// The text and the Retry pause text of the end-criterion dialog.
extern const char* const SpiralCriterionText;
extern const char* const SpiralPauseText;

void ResetSpiralRun();
