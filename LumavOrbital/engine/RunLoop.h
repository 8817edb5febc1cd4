#pragma once
// The loop of a run: turn after turn, an approach sweep to the start of the next thrust arc and an
// arc sweep across it, each one propagation phase; between them the next arc is planned, result rows
// are written, the mass and time are checked, the cumulative angle is kept and the time limit is
// enforced.
#include <string>

// turns: whole turns contained in the start angle of the initial orbit.
void GdeBclCal3(double& turns);

// The time limit was reached under "TIME_END": asks whether to go on (answer 0: the limit grows by
// half and true is returned) or to stop (false). An answer of 1 asks again; an answer that is no
// number is reported and asked again.
bool AskContinueAtTimeLimit();

// The bounds of the largest time step of a timed arc, there only so that close events end: an arc
// is cut into no more steps than kMostTimedArcSteps, unless that would take steps coarser than
// kCoarsestArcTimeStep (s), which still fly a low orbit accurately (a longer arc takes one step per
// kCoarsestArcTimeStep); no step is finer than kFinestArcTimeStep (s), so that each step still moves
// the time of a long run.
inline constexpr double kMostTimedArcSteps = 10000;
inline constexpr double kFinestArcTimeStep = 1e-3;
inline constexpr double kCoarsestArcTimeStep = 10;
// The largest time step of a timed arc (s): a thousandth of the approach before it, or of the arc
// itself after an approach of no length, but never finer than the arc cut into kMostTimedArcSteps
// steps (or than kCoarsestArcTimeStep where that is finer) nor than kFinestArcTimeStep; its sign is
// the direction of time.
double ArcLargestTimeStep(double approachDuration, double arcDuration);

// True when text (trimmed) is a number as a typed answer may give it.
bool LooksNumeric(const std::string& text);

// Minimum-inclination tracking of the GEO trials: 0 watching, 0.5 descending below 0.1 rad, 1 found.
extern double MinInclinationState;
extern double MinInclination;  // rad
// Sweeps of the last run: approach sweeps and arc sweeps made.
extern double ApproachSweepCount;
extern double ArcSweepCount;

void StartRunLoopRun();
void ResetRunLoop();
