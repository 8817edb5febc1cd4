#pragma once
// Run-state globals shared by the run engine, the propagation core and the alert routines.
#include <string>

#include "shared/Vectors.h"

extern double StateSize;          // state components in use: 8, or 6 x bodies + 2 in the Sun System run
extern double TTEMPS;             // trajectory time from time 0, s
extern double DTRUNGE;            // current integration step, s
extern double Arretrunge;         // 0 run, 1 pause asked / Continue, 2 stop after arc, 3 stop now, 4 blind
extern double StopCommanded;      // 1 from the user's Stop until the run answers it (its code 2 is no criterion)
extern double RunMode;            // 0 interactive, 0.5 read-only data, 1 automatic run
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
// Loops now waiting for the Pause button (CONTINUE) to release them; the button's second press
// releases a pause only while one waits.
extern int PauseButtonWaits;
struct PauseButtonWait {
    PauseButtonWait() { ++PauseButtonWaits; }
    ~PauseButtonWait() { --PauseButtonWaits; }
    PauseButtonWait(const PauseButtonWait&) = delete;
    PauseButtonWait& operator=(const PauseButtonWait&) = delete;
};

// Restores the start-of-program values.
void ResetRunState();
