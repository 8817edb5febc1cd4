/*
 * Defines the run-state globals. A namespace-scope initialiser gives them their start values by
 * calling ResetRunState during dynamic initialisation. StartRunControl clears the stop code and
 * Stop flag left by an earlier job, but keeps a pause that was asked.
 */
#include "LumavOrbital/runstate/RunState.h"

double StateSize;
double TTEMPS;
double DTRUNGE;
double Arretrunge;
double StopCommanded;
double RunMode;
double StartDayCount;
double CurrentToolkitDate;
double EarthRadius;
double CurrentImageNo;
double ReportPassFlag;
double SunLightFlag;
double ThrustNow;
double ThrustOnFactor;
double ThrustBetaEffective;
double ThrustAlphaEffective;
Vec3 AxisX, AxisY, AxisZ;
std::string ExcelExePath;
int PauseButtonWaits;

void StartRunControl() {
    // A pending pause is kept for the new job; any other code, such as 2, 3, 4 or 20, goes back to
    // Run.
    if (Arretrunge != StopCode::Pause) Arretrunge = StopCode::Run;
    StopCommanded = 0;
}

void ResetRunState() {
    StateSize = 8;
    TTEMPS = 0;
    DTRUNGE = 0;
    Arretrunge = StopCode::Run;
    StopCommanded = 0;
    PauseButtonWaits = 0;
    RunMode = RunModes::Interactive;
    StartDayCount = 0;
    CurrentToolkitDate = 0;
    EarthRadius = 6378137.0;
    CurrentImageNo = 0;
    ReportPassFlag = 0;
    SunLightFlag = 0;
    ThrustNow = 0;
    ThrustOnFactor = 0;
    ThrustBetaEffective = 0;
    ThrustAlphaEffective = 0;
    ExcelExePath.clear();
    AxisX = Vec3{{1, 0, 0}};
    AxisY = Vec3{{0, 1, 0}};
    AxisZ = Vec3{{0, 0, 1}};
}

namespace {
// The program starts with these values; tests call ResetRunState() to get them back.
const bool g_initialised = (ResetRunState(), true);
}
