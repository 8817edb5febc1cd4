#pragma once
// The values the program sets once at start-up from Lumav.ini and its constants (the work folders,
// the paths of the run files, the station name, the body constants), and the case texts the data
// forms leave for the run's traceability header.
#include <string>

#include "shared/Vectors.h"

extern double InitDoneFlag;          // 1 once the start-up initialisation has run
extern std::string VersionText;      // nine digits: major, minor, revision
extern double ReferenceDate;         // date serial of 01/01/1991 01:01:16
extern double EarthGM;               // m3/s2
extern double MoonRadius;            // m
extern Vec3 UnitX, UnitY, UnitZ, ZeroVector;
extern std::string ExcelCommand;     // the spreadsheet program's path and one blank
extern std::string StationName;      // line 1 of Lumav.ini
extern std::string TmpDirectory;

// Full paths of the run files.
extern std::string ResultsDocPath;    // Results.doc
extern std::string ResTmpPath;        // Res_Tmp.xls
extern std::string ResTmpApogeePath;  // Res_TmpApogee.xls
extern std::string CartFilePath;      // LumavCar.xls
extern std::string CartTxvPath;       // LumavCar.txv
extern std::string CartTmpPath;       // LumavCar.tmp
extern std::string PolarFilePath;     // LumavPol.xls
extern std::string EccFilePath;       // LumavEcc.xls
extern std::string PointFilePath;     // LumavCarT.dat (data folder)
extern std::string LunTmpPath;        // LumavLun.tmp (data folder)

// What the traceability header of a run reports about the case.
extern std::string ReleaseId;          // the program's title, "_" and its release
extern std::string RunSummaryText;     // the settings and criteria summary of the case
// "____CalendarDate_at_T=0_@" d/m/y of time 0, as the orbit form's date boxes give it, or
// "__CalendarDate_at_T=0_@" d/m/y as the manoeuvre form's epoch boxes give it: whichever set the epoch last.
extern std::string CalendarDateT0Text;
extern double RecordSavedFlag;         // -1 the case run is the saved record, 0 it was changed unsaved
extern double UserDataSetNumber;       // the user's dataset number of the case
extern double StartDateStamp;          // 0 until the first run header of the program was built
extern double EccSampleCount;          // thrusting samples of the eccentricity monitor in this run

// Perturbation settings the manoeuvre form's Validation hands to the run.
extern double UseVorlaneEphemeris;     // 1: perturbing bodies from the analytical planet theory
extern double PerturbBody1On;          // perturbing body 1 ticked
extern double PerturbBody2On;          // perturbing body 2 ticked
extern double EpochDate;               // epoch of time 0 as a toolkit date
extern double PlusFeaturesFlag;        // 1: trajectory colours cycle with the day number

// Start-of-program values.
void ResetProgramSettings();
