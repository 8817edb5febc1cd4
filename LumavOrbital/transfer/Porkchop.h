#pragma once
// Porkchop grids: one Lambert transfer per pair of a departure date and a duration between two
// bodies, the velocity changes (or asymptote declinations) at both ends, and the cheapest cells.
//
// Dates are day counts (days since 1900-12-31 0 h); the date arrays handed back hold date serials
// (day count + 366). Grid cell (i, j): departure i (1..nA), arrival slot j = i + k - 1 for the k-th
// duration (1..nB); the arrays have nA + nB - 1 columns and only the band i <= j <= i + nB - 1 is
// computed, the rest keeps the fill value.
#include <string>
#include <vector>

#include "platform/runtime/Arrays.h"
#include "platform/runtime/FixedArray.h"
#include "shared/Vectors.h"

// One solved cell: 1 arrival day count (return arrival for the go-and-return scans); 2 DV1;
// 3 DV2; 4 duration (days); 5 DV1 + DV2; 6 departure Julian day; 7 arrival Julian day; 8 |V1| and
// 9 |V2| of the transfer; 10 |V1|^2 minus the squared speed of the arrival body; 11 unused.
using PorkchopRow = rt::FixedArray<double, 1, 11>;
inline constexpr std::size_t PorkchopCellTableRows = 64000;
// Rows of the last grid or scan in solving order (at most PorkchopCellTableRows); emptied at the
// start of each call, its storage kept for the next one.
extern std::vector<PorkchopRow> PorkchopCellTable;
// 1 while a grid or a scan runs. They let pending window events run once per departure date, and a
// click handled meanwhile must not start another one over the same arrays and log boxes.
extern double TransferScanBusy;

// Start-of-program values of the module.
void ResetPorkchop();

// Declination (degrees) of the asymptote of a velocity change at the body: from the Earth's equator
// (obliquity 23.45 degrees) for a name beginning with "E", from the ecliptic otherwise; 0 for a null
// change.
double AsymptoteDeclination(const Vec3& dv, const std::string& body);

// Value of the cells no transfer was stored in: 60000 x modeFlag, x 3 when the arrival body's name
// begins with "J", x 3 again when its first two letters are "ME".
double GridFillValue(const std::string& toBody, double modeFlag);

// The start every grid and scan shares: the three grids set to fill over rows x (rows + durations - 1),
// the Julian day of time 0 set to the first departure; returns the central body's mu and gives its
// radius.
double StartTransferGrids(const std::string& centralBody, double firstDeparture, long rows, long durations,
                          double fill, rt::DynArray2<double>& first, rt::DynArray2<double>& second,
                          rt::DynArray2<double>& total, double& radius);

// The orbit form's apoapsis and periapsis altitudes (m), inclination, node, argument of periapsis,
// start angle from the node and final angle (degrees).
void ReadInitialOrbitFields(double& apoapsis, double& periapsis, double& inclination, double& node, double& argPer,
                            double& startAngle, double& finalAngle);

// One porkchop grid (see the file comment for the layout). modeFlag 1: velocity changes and the
// minima; 0: declinations of the departure and arrival asymptotes (degrees), no minima.
// PorkchopMode: on entry "-1" (all), "0", "1", "2" or "3", which lines are logged; on return the
// list of the least-DV1, least-DV2 and least-total (departure, arrival) day-count pairs.
// Sets DEL.JulianDayT0 to the first departure date and writes the orbit form's log boxes.
void ComputePorkchop(const std::string& centralBody, std::string& fromBody, std::string& toBody,
                     const double& firstDeparture, const double& nA, const double& nB,
                     rt::DynArray<double>& departureDates, rt::DynArray<double>& arrivalDates,
                     rt::DynArray2<double>& gridDV1, rt::DynArray2<double>& gridDV2,
                     rt::DynArray2<double>& gridDVTotal, const double& departureStep, const double& minDuration,
                     const double& modeFlag, const double& revolutions, double& lastDeparture,
                     std::string& PorkchopMode, const std::string& linePrefix);
