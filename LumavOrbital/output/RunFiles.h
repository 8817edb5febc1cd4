#pragma once
// The run files opened under their fixed numbers once in the life of the program: the settings file
// (40), the point file (3, random access, 208-byte records) and the report Results.doc (1, append).
// Later calls return at once; the routines that write the run files reopen what they need.

inline constexpr int ReportFileNumberRun = 1;
inline constexpr int PointFileNumberRun = 3;
inline constexpr int ResultTableFileNumberRun = 4;
inline constexpr int SettingsFileNumberRun = 40;

#include <string>

#include "platform/runtime/FixedArray.h"

// 1 once OpenRunFiles has done its work.
extern double RunFilesOpenedFlag;
// File numbers of the database files: master, scenario, focus, configuration, orbit, manoeuvre and the
// four extension files.
extern rt::FixedArray<double, 1, 10> DbFileNumbers;
// The spreadsheet link of the legacy result viewer (empty until that viewer is loaded): the folder of
// its BonLumav.ini, and the workbook, sheet and range it reads.
extern std::string ExcelLinkFolder, ExcelLinkWorkbook, ExcelLinkSheet, ExcelLinkRange;

// Opens the run files on the first call (only the settings file, for reading, unless RunMode is 0),
// and leaves the legacy viewer its BonLumav.ini line when its link folder is known.
// A missing data folder is created (one level); a folder that cannot be created ends the program;
// files that cannot be written switch the program to read-only data (RunMode 0.5).
void OpenRunFiles();

// Start-of-program values.
void ResetRunFiles();
