#pragma once
// One phase of a run: a coast or thrust arc bounded in time ("temps") or in swept angle, stepped by
// RungeOrder with the thrust of the moment, with the end criteria, the pause and stop protocol of
// Arretrunge, the criterion dialog, the outputs of the steps, and the angle bookkeeping.
#include <cstdint>
#include <string>

#include "platform/runtime/FixedString.h"
#include "shared/Vectors.h"

// ---- module data of the phase (kept between the phases of a run; StartPropagationRun puts back
// what belongs to one run, ResetPropagationPhase all of it) ----
extern State8 PhaseYcartNext;           // state at the end of the step just taken
extern State8 YcartPrev;           // state before the last accepted step
extern State8 YcartPrev2;          // two steps back
extern double StepStartFlag;       // 1 before a step whose outputs are due
extern double ClosestApproachDistance;  // m, reset to 1e20 at each phase entry
extern double StepDirection;       // sign of the step angle (1 or -1)
extern double ThrustersDisabledByUser;  // 1 while Thrust OFF or the mass limit holds the thrust
extern double LastStepStartMass;   // kg, mass at the start of the previous step
extern double MassOutputMark;      // kg of consumed propellant at which the next mass row is due
extern double PhaseThrustingSamples;  // eccentricity samples taken while thrusting in this run
extern double KeepMinimumReset;    // 2.0: the minimum tracker forgets its minimum
extern double KeepMinimumStarted;  // 1 once the tracker holds a minimum
extern double LastPhaseError;      // angle phase: swept angle - goal after the final step, radians
extern double LastPhaseSteps;      // steps taken by the last phase (the final refinement included)
extern std::string LastCadenceMessage;
// Called at every pass of the pause wait, after the pending events: lets a test or a scripted run
// press the buttons that the event loop would deliver.
#include <functional>
extern std::function<void()> PhaseWaitTick;

// The thrusting samples the eccentricity monitor needs before its minimum flag is trusted: its fit
// runs over this many samples, and a flag raised before that follows noise, not the orbit.
inline constexpr double ExcMiniSettleSamples = 100;

// Propagates one phase. Mode "temps": Duration seconds with steps up to MaxTimeStep (its sign gives
// the direction of time). Any other mode: ArcAngle degrees swept around the focus, steps of
// StepAngle degrees. On return T and Ycart hold the end state, P its polar form, ArcAngle the angle
// swept (degrees), Arretrunge 0 and EndOfArcsFlag 1 when the run is to end after this phase.
void PlotRungeLumavx(const std::string& Mode, State8& P, double& T, double& Duration, double& ArcAngle,
                     double& MaxTimeStep, double& StepAngle, double& Accuracy, double& AllStepsFlag);

// Keeps the smallest value seen since the last reset (KeepMinimumReset = 2.0), with its time and a
// copy of elements 1 to 3 of vec. Ties keep the earlier minimum.
void KeepMinimum(const Vec3& vec, double value, double time, Vec3& vecAtMin, double& minimum, double& timeOfMin);

// Polar form of Y and the in-plane angle swept since the phase start, summed step by step and counted
// by revolutions; logs the difference when the two disagree by more than 2.5 degrees.
void CalculAngles(const State8& Y, State8& P, double A0, double prevAngle, double& revolutions, double prevGlobal,
                  double& step, double& angleNow, double& integrated, double& global, double& globalCopy);

// The three blocks of the pause and stop protocol, for the phase and its tests.
void PhasePauseWait(double T);
// Criterion dialog; returns true when the user chose to finish the phase.
bool PhaseCriterionDialog(const std::string& criterion);
void PhaseEndHandling();

// The criterion dialog's text for criterion C.
std::string CriterionDialogText(const std::string& criterion);
// The same question after the user's Stop, which met no criterion.
std::string StopDialogText();

// The saved Isp, unit thrust and arrow scale of the "actualV" boost (0 until it first starts in the run).
extern double BoostSavedIsp;
extern double BoostSavedThrust;
extern double BoostSavedAmplification;
// Per phase: the "nbpulses" note and the hyperbola note written, the counts of the semi-major axis checks.
extern double PhaseNbPulsesNoted;
extern double PhaseHyperbolaNoted;
extern double PhaseSmaWarnings;
extern double PhaseSmaFailures;
// 1 once the perigee burn was made (kept for the program run of the record).
extern double PerigeeBurnDone;
// The reason text of the last automatic thrust cut, empty for a cut by the user.
extern std::string LastThrustCutReason;

// The end criteria of one accepted step for y (YcartPrev, YcartPrev2 the steps before): may move y
// back to the crossing, set Arretrunge and rename DPU.CriterionName.
void PhaseEndCriteria(State8& y, double accuracy);

// The run's own fields of a result row: step, mass, thrust, arc and its angles, eclipse and thrust
// factor of the moment.
struct ElementsRecord;
void FillRunFields(ElementsRecord& e);

// True when the propellant-mass limit of DN(13) is reached for a step starting at massAtStart; reason
// then holds the text appended to the cut message.
bool MassLimitReached(double massAtStart, std::string& reason);

// The impulsive burn at the perigee: jettison, velocity increment along PerigeeDirection (from the
// rocket equation when DN(13) gives a propellant mass), mass after the burn into y(7) and P(7).
void PerigeeBurn(State8& y, State8& P);
// Once the added velocity (`DPU.PerigeeDV`) is given: the rest of the arc coasts, and the event is not
// taken again.
void CoastAfterAddedVelocity();

// The point modulo after a point of an angle phase: for "TIME_END" the expected steps are kept within
// what the view can redraw (logging "_Plot now every M RK steps" when it changes); 1 otherwise.
double PhaseOutputModulo(const std::string& C, double M);

// The status lines of an angle step: the arc line (every tenth arc in fast mode), the inclination and
// the apsis altitudes.
void PhaseStatusTexts(double ecc, double eccSmallest, double eccLargest);

// The end criterion's name as the phase compares it (trimmed, upper case), composed again only when
// the record's name changes.
const std::string& CriterionKey();
extern rt::FixedString<32> CriterionKeySource;  // the record's name CriterionKeyText was made from
extern std::string CriterionKeyText;

// ---- live drawing and the traces of a phase ----
extern double GroundTrackEvaluations;  // ground-track evaluations of the run; every 30th is shown
extern double PlotPlaneKept;           // 1 once the orbital plane of the drawing was kept
extern double PlotPlaneNode;           // radians, node of the kept plane
extern double PlotPlaneInclination;    // radians
extern double J2PlotNoticeShown;       // 1 once the J2 drawing notice was shown in this run
extern double PerturbSwitchNoted;      // 1 while the perturbation-switch note is due in this phase, 2 once logged
extern double PhaseFocusEarth;         // 1 when the phase's focus is the Earth (ground track)

// True when the focus of the case is the Earth.
bool FocusIsEarth();
// Longitude and latitude under the vehicle: GroundTrackLongitude, and every 30 evaluations the status
// line (drawing on).
void PhaseGroundTrack(const State8& y);
// The ground track of the last point, when the phase left it to be worked out on demand (nothing
// drew or wrote that point): installed as the result rows' input settler at program start.
void SettleGroundTrack();
// The departure state the transfer design reads back, when RVCaptureFlag is 1: the time and the
// position and velocity relative to the Earth in its equatorial frame; RVCaptureFlag then goes to 2.
void PhaseCaptureDeparture(const State8& y, double T);
// The heliocentric marker of window 1.
void PhaseHeliocentricMarker(const State8& y);
// Sets up drawing window CurrentImageNo for the run's main view.
void InitPhaseWindow();
// Draws the point of Ycart in the main window, in the frame the control panel asks for, with the
// thrust arrow when asked; penUpFirst starts a new stroke.
void PhaseDrawPoint(double T, bool penUpFirst);

// The phase data that belongs to one run back to its start-of-program values, at the start of each
// run the user starts. Kept across runs: the minimum tracker's record (its own reset switch clears
// it), the criterion key (made again whenever the name changes) and the test hook.
void StartPropagationRun();
// At the end of a run the user started: a run that ended during the "actualV" boost gives the case
// its own Isp, unit thrust and arrow scale back, and the boost's saved values go with the run.
void EndSpeedBoost();
void ResetPropagationPhase();
