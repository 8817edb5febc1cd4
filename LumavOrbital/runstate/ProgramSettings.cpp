/*
 * Defines the start-up settings, run-file paths and case texts, and sets them to empty or zero
 * once during static initialisation, before start-up fills them in.
 */
#include "LumavOrbital/runstate/ProgramSettings.h"

double InitDoneFlag;
std::string VersionText;
double ReferenceDate;
double EarthGM;
double MoonRadius;
Vec3 UnitX, UnitY, UnitZ, ZeroVector;
std::string ExcelCommand;
std::string StationName;
std::string TmpDirectory;
std::string ResultsDocPath, ResTmpPath, ResTmpApogeePath, CartFilePath, CartTxvPath, CartTmpPath, PolarFilePath,
    EccFilePath, PointFilePath, LunTmpPath;
std::string ReleaseId;
std::string RunSummaryText;
double UseVorlaneEphemeris;
double PerturbBody1On;
double PerturbBody2On;
double EpochDate;
double PlusFeaturesFlag;
std::string CalendarDateT0Text;
double RecordSavedFlag;
double UserDataSetNumber;
double StartDateStamp;
double EccSampleCount;

void ResetProgramSettings() {
    InitDoneFlag = 0;
    VersionText.clear();
    ReferenceDate = 0;
    EarthGM = 0;
    MoonRadius = 0;
    // The three axis unit vectors, built from their component arrays.
    UnitX = Vec3{{1, 0, 0}};
    UnitY = Vec3{{0, 1, 0}};
    UnitZ = Vec3{{0, 0, 1}};
    ZeroVector = Vec3{};
    ExcelCommand.clear();
    StationName.clear();
    TmpDirectory.clear();
    // One loop clears all ten run-file paths, listed by address.
    for (std::string* p : {&ResultsDocPath, &ResTmpPath, &ResTmpApogeePath, &CartFilePath, &CartTxvPath,
                           &CartTmpPath, &PolarFilePath, &EccFilePath, &PointFilePath, &LunTmpPath})
        p->clear();
    ReleaseId.clear();
    RunSummaryText.clear();
    CalendarDateT0Text.clear();
    // -1: the case run counts as the saved record until a change is made unsaved.
    RecordSavedFlag = -1;
    UserDataSetNumber = 0;
    StartDateStamp = 0;
    EccSampleCount = 0;
    UseVorlaneEphemeris = 0;
    PerturbBody1On = 0;
    PerturbBody2On = 0;
    EpochDate = 0;
    PlusFeaturesFlag = 0;
}

namespace {
// Runs before main; it must stay below the definitions above, which are constructed first.
const bool g_initialised = (ResetProgramSettings(), true);
}
