#pragma once
// The spreadsheet link values and their settings file BonLumav.ini in the link directory.
#include <string>

extern std::string LinkExcelPath, LinkWorkbook, LinkSheet, LinkRange;
extern std::string LinkDirectory;  // taken from the current directory once per load of the window
extern bool LinkWriteFailureSaid;  // the last save of the file failed and that was said

// The settings file's path in the link directory.
std::string LinkSettingsPath();
// Reads the file into the four values; a missing file is created empty when files may be written,
// and the values stay as they were.
void LoadExcelLinkConfig();
// Writes the four values whole when files may be written (normal mode); a failure leaves the file as
// it was and is said, naming the file (once until a save succeeds again).
void SaveExcelLinkConfig();
void ResetExcelLink();
