#pragma once
// Run-state globals shared by the run engine, the propagation core and the alert routines.
#include <string>

#include "shared/Vectors.h"

extern double StateSize;          // state components in use: 8, or 6 x bodies + 2 in the Sun System run
extern double TTEMPS;             // trajectory time from time 0, s
extern double DTRUNGE;            // current integration step, s
extern double Arretrunge;         // the pause and stop code, one of StopCode
extern double StopCommanded;      // 1 from the user's Stop until the run answers it (its code 2 is no criterion)
extern double RunMode;            // one of RunModes
extern double StartDayCount;      // day count (days since 1900-12-31 0 h) of trajectory time 0
extern double CurrentToolkitDate; // toolkit date of the current trajectory time
extern double EarthRadius;        // m
extern double CurrentImageNo;     // drawing window the program draws into
extern double ReportPassFlag;     // 1 during the one reported evaluation of the equations of motion
extern double SunLightFlag;
extern double ThrustNow;          // N
extern double ThrustOnFactor;
extern double ThrustBetaEffective;   // degrees
extern double ThrustAlphaEffective;  // degrees
extern Vec3 AxisX, AxisY, AxisZ;
extern std::string ExcelExePath; // the spreadsheet program, second line of the settings file
// The values of Arretrunge, shared by the dashboard buttons, the alert routine and the run loops.
// Kept as numbers: the pause prompts take the code typed by the user.
namespace StopCode {
inline constexpr double Run = 0;                 // run on
inline constexpr double Pause = 1;               // pause asked, or a waiting pause released (Continue)
inline constexpr double StopAfterArc = 2;        // stop after the current arc (Stop, or a criterion met)
inline constexpr double StopNow = 3;             // stop at once
inline constexpr double EndRun = 4;              // end the run after this phase ("blind"; a phase turns 3 into it)
inline constexpr double CriterionSwitched = 20;  // "expuisaltapo" met, apogee criterion next: asked as a stop
}  // namespace StopCode

// The values of RunMode.
namespace RunModes {
inline constexpr double Interactive = 0;
inline constexpr double ReadOnlyData = 0.5;  // the settings or result files cannot be written
inline constexpr double Automatic = 1;       // started from the command line, nobody answers
}  // namespace RunModes

// Loops now waiting for the Pause button (CONTINUE) to release them; the button's second press
// releases a pause only while one waits.
extern int PauseButtonWaits;
struct PauseButtonWait {
    PauseButtonWait() { ++PauseButtonWaits; }
    ~PauseButtonWait() { --PauseButtonWaits; }
    PauseButtonWait(const PauseButtonWait&) = delete;
    PauseButtonWait& operator=(const PauseButtonWait&) = delete;
};

// The start of each job the user starts (a run, each run of Run Advanced, the Sun System and N-body
// runs, the transfer preview): the stop code and Stop flag that an earlier job's Stop or criterion
// left were that job's, and this one runs to its own end. A pause asked since the job began is kept
// for it; one asked before is withdrawn by the button that started the job (WithdrawPendingPause).
void StartRunControl();

// Restores the start-of-program values.
void ResetRunState();
