#pragma once
// The start-up initialisation of the program: version, reference date, body constants, unit vectors,
// the spreadsheet program, the work folders and run file paths, and the station name, read from
// Lumav.ini in the working folder (written there on the first run).
#include <string>

// mode "init", "info" or "Select" (exactly): the body runs once in the program's life; any other
// text runs it again. "Select" keeps the folders and names already set.
void InitProgram(const std::string& mode);

// The program's title and version as the release texts carry them.
inline constexpr const char* ProgramTitle = "LumavOrbital";
// The spreadsheet programs looked for, in order; the last one stands when none is installed.
extern const char* const SpreadsheetCandidates[3];
