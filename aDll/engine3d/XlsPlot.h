#pragma once
// The spreadsheet range plot: three columns (x, y, z) of a cell range read through the spreadsheet
// link and drawn as a 3D polyline in the current window. Text cells act as commands: an empty first
// cell lifts the pen and takes the next palette colour, "ligne n" sets a line attribute, "RGB n"
// (or "RVB n") a palette colour.
#include <array>
#include <string>
#include <vector>

inline constexpr int kXlsMaxRows = 3072;
// Rows 1..3072 at indexes 0..3071, cells x, y, z.
using XlsTable = std::vector<std::array<std::string, 3>>;

extern XlsTable XlsCells;
extern double XlsRowCount;
extern std::string XlsLastText;   // the last non-empty text the link delivered
extern double XlsLinkOff;         // 1 once the host plotted an element table: no more reads
extern double ElementTabPlotted;  // 1 once the host plotted an element table
extern double XlsColourNo;        // palette colour of the plot, 0 between plots
// A link that does not answer is tried this many times, with this wait (seconds) in between.
inline constexpr int kXlsLinkAttempts = 3;
extern double XlsLinkRetrySeconds;

// "D13:F55" -> "L13C4:L55C6"; a single cell "D13" -> "L13C4". Raises error 5 on a malformed end.
std::string XlsRangeToItem(const std::string& range);
void PlotXlsSheet();
void ReadXlsRange(const std::string& range, double& rowCount, double& columnCount);
void SplitXlsText(std::string text, XlsTable& cells, double& rowCount, double& columnCount);
void XlsBoundingCentre(const XlsTable& cells, double rowCount, double& cx, double& cy, double& cz, double& radius);
void XlsMaxRadius(const XlsTable& cells, double rowCount, double& radius);
// 1 empty, 0 a number, 10 + n "ligne n", 100 + n "RGB n" / "RVB n", 2 any other text.
double LineKeywordCode(const std::string& text);

void ResetXlsPlot();
