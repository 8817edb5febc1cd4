#pragma once
// The second propagation run: a heliocentric ecliptic propagation of the craft of the selected case
// with its own force model (fRungeMercury, handed to its step routine RungeMercury), its own step
// control, pause and continuation. The Sun always attracts;
// the focus body and the two perturbing bodies attract only while the craft is inside their spheres
// of influence; thrust acts in a local orbit frame around the body whose sphere holds the craft, or
// around the Sun once it has left them all.
#include <string>

#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

// ---- body data of the run ----
// The focus body (DEL.Planetefoyer) and perturbing bodies 1 and 2 (DPU.PerturbBodies): period,
// semi-axis, sphere of influence, parent GM, GM and radius. A slot whose name is empty keeps its
// previous contents.
extern PlanetSlot FocusSlot;
extern PlanetSlot PerturbSlot1;
extern PlanetSlot PerturbSlot2;
extern double SunGM;     // m3/s2
extern double FocusGM;   // m3/s2

// ---- kept values of fRungeMercury ----
// Bodies in the order the model takes them: 1 focus, 2 perturbing body 2, 3 perturbing body 1.
inline constexpr long MercuryFocus = 1;
inline constexpr long MercurySecond = 2;
inline constexpr long MercuryFirst = 3;
extern double MercuryLastTime;      // state time of the last body update, s
extern double MercuryDayCount;      // day count of that update
extern rt::FixedArray<Vec3, 1, 3> MercuryBodyPos;   // heliocentric ecliptic, m
extern rt::FixedArray<Vec3, 1, 3> MercuryBodyVel;   // m/s
extern rt::FixedArray<double, 1, 3> MercuryOutFlag;     // 1 once the craft was found outside
extern rt::FixedArray<double, 1, 3> MercuryFrozenFlag;  // 1: the body is left out of the update
extern double MercuryThrustKept;    // N, the thrust of the last evaluation (0 in coast)

// The run's force model: the derivatives dY of the state Y about a central body of CentralGM.
// StepCount is the run's step counter, which the model reads and may set back to 0; the stage of the
// step is not used.
void fRungeMercury(double stage, double& StepCount, double CentralGM, const StateN& Y, StateN& dY);

// ---- the propagation ----
extern StateN YcartNext;            // the state a step produced, before it is accepted
extern StateN MercuryStepState;     // the state handed to the step routine
extern double MercuryLoopActive;    // 1 while a propagation loop runs
extern double MercuryRestartAsked;  // 1: the paused loop goes on with fresh start settings

// The Sun-distance factor of the thrust: x = r / 1.495e11 m (not below 0.3),
// x^-1.6 (1 - 2.8935 (1 - x)^4); 0 beyond about 1.7667 AU, where the formula would reverse the thrust.
double SunDistanceThrustFactor(double r);
// The local orbit frame of a relative position d and velocity w into FrameRadial .. FrameAcrossVelocity.
void MercuryLocalFrame(const Vec3& d, const Vec3& w);

// The step control of the run, for a step h and its error measure err against the tolerance tol (m).
// A rejected step (err > tol) is retried with 0.9 h (tol / err)^0.3, not below h / 10 (clamped);
// after an accepted step the next is 0.8 h (tol / err)^0.15, at most 5 h (5 h when err is 0).
struct MercuryRetry {
    double dt;
    bool clamped;
};
inline bool MercuryStepRejected(double tol, double err) { return err > tol; }
MercuryRetry MercuryShrinkStep(double h, double tol, double err);
double MercuryNextStep(double h, double tol, double err);
// The smallest tolerance a step can meet: the step routine reports an error of at least 0.001 m.
inline constexpr double MercuryToleranceFloor = 0.001;

// The run's force-model memory and vehicle time start again (each run begins from its own start).
void StartMercuryModel();

// The driver: builds the heliocentric state of the case's craft, fills the body slots, sets up
// the four drawing windows once and propagates until the user stops the run.
// What keeps the N-body loop from starting (a start state or focus constant that is not a usable
// number); empty when it can start.
std::string MercuryStartProblem(double CentralGM);
void MercuryRun();
// The propagation loop from Ycart: P receives polar states, T the trajectory time. Ends on Stop
// (Arretrunge 2 or 3, also during a pause).
void MercuryPropagate(State8& P, double& T, double& CentralGM);
// Second press of Pause: the run files are reopened for appending and the run goes on from the
// current state with fresh start settings, in the paused loop when there is one.
void MercuryContinue(double& CentralGM);

// Start-of-program values.
void ResetMercuryRun();
