#pragma once
// The text tables of the recorded points: the detailed table LumavPol.xls (file 22, blank-separated,
// opened by a spreadsheet) and the viewer file LumavCar.txv (file 24, TAB-separated). At a run's first
// point both are created with their headers; every point then adds one line to each, thinned once
// LumavPol.xls grows large. The step also carries the run's Earth-Moon Lagrange watch.
#include <string>

#include "LumavOrbital/output/PointRecords.h"
#include "platform/runtime/FixedArray.h"

inline constexpr int PolarTextFileNumber = 22;
inline constexpr int CartTxvFileNumber = 24;

// Set at a run's first point and kept afterwards.
extern double PointFocusMu;
extern double PointFocusRadius;
extern double KmFactor;                  // metres to kilometres
extern std::string PointTitle;           // the case title without its last two characters
extern std::string PointHeaderText;      // the run header, or empty when one was built already
extern double PointHeaderLines;
extern double FirstDataRow;              // spreadsheet row of the first data line
extern double MoonColumns;               // 1 when the ten Moon columns are written
extern double LagrangePointChoice;       // 2 L2, 1 L1, 0 none
// Per point, and the Lagrange data kept between points.
extern double TangentialSpeed;           // r dtheta/dt, m/s
extern double PointTimeHours;
extern rt::FixedArray<double, 1, 6> LagrangeState;  // Earth-Moon distance, Moon period, rL1, rL2, VL1, VL2
extern double LagrangeEventFlag;
// Size of LumavPol.xls (bytes) when it was last opened; it drives the thinning of the lines.
extern double PolarFileSize;

// The header texts, exposed for their tests.
std::string CartTxvHeaderLine();
std::string PolarFormulaLine();
std::string PolarColumnHeaderLine();

// Whether the lines of point `count` are written while LumavPol.xls holds `fileSize` bytes.
bool PointTextKept(double count, double fileSize);

// The writer installed into PointEnreg: first is the run's first point (files and headers made).
void WritePointTextLines(bool first, State8& Y, State8& P6, ThrustAngles& T, double& Force, double& Isp,
                         double& Lo);

// Start-of-program values.
void ResetPointTextWriter();
