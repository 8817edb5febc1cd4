#pragma once
// The result rows of a run: one line of cells per call, written into the result table Res_Tmp.xls
// (file 4) or the apogee table Res_TmpApogee.xls (file 50), appended to the report Results.doc
// (file 1, reopened for every row), shown newest first in the summary box, and handed to the
// parameter graphs. The first row of a table brings the run's traceability header and the column
// header line.
#include <string>

struct ElementsRecord;

inline constexpr int ReportFileNumber = 1;
inline constexpr int ResultTableFileNumber = 4;
inline constexpr int ApogeeTableFileNumber = 50;

extern double ResultTableReady;        // 1 once Res_Tmp.xls was created since the last reset
extern double ApogeeTableReady;        // 1 once Res_TmpApogee.xls was created since the last reset
extern double ResultsClosed;           // 1 after the final row of the program: no more rows
extern std::string ResultHeaderLine;   // column header line of the last table header
extern std::string ResultLineBuffer;   // the last line the element table returned
extern std::string ResultSummaryText;  // the summary box's text
extern double ResultRowCount;          // rows since program start

// One row of elements at trajectory time `time` (s). Row codes: -1 reset (the next rows create new
// tables), 0 ordinary, 1 apogee, 200 last of a run (the header line follows it) and 300 final (a
// date stamp follows it and the routine stays inert); 200 and 300 become 0 in the caller's variable.
// The label "DEL.Planetefoyer" stands for the focus; the caller's label is replaced by the trimmed
// name. Failures are logged "_Results_fail" and never reach the caller.
void Results(ElementsRecord& elements, double& time, double& rowCode, std::string& label);

// False while Results would return at once: drawing off past the run's first rows, or after the
// program's final row. A caller may skip composing the row's elements then.
bool ResultRowsTaken();

// Called by Results before it composes a row: a routine that left an input of the rows pending (the
// ground-track longitude) settles it there.
using RowInputSettler = void (*)();
void InstallRowInputSettler(RowInputSettler settler);

// The routines a row hands its line to that live above this folder: the GEO altitude solver (given
// the elements of every composed line while the adjustment is on) and the parameter graphs.
using GeoAltitudeSolver = void (*)(ElementsRecord& elements);
using ParameterGraphsPlotter = void (*)();
void InstallResultRowHooks(GeoAltitudeSolver solver, ParameterGraphsPlotter graphs);

// Start-of-program values.
void ResetResultRows();
