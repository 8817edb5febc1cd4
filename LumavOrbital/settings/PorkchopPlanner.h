#pragma once
// What the porkchop planner window computes and reads apart from its controls: the grid routines it
// calls (replaceable, so that the planner's calls can be checked without computing a grid), the
// panel that last lost the focus, the reader of the two dates of the "Update" box, the reader of a
// departure state written as text, and the fixed durations of the go-and-return trip.
#include <optional>
#include <string>

#include "platform/runtime/Arrays.h"
#include "shared/Vectors.h"

namespace forms {
class PictureBox;
}

// The grid and drawing routines of the planner, with the arguments of the transfer routines.
class PorkchopGridRoutines {
public:
    virtual ~PorkchopGridRoutines() = default;
    virtual void ComputePorkchop(const std::string& centralBody, std::string& fromBody, std::string& toBody,
                                 const double& firstDeparture, const double& nA, const double& nB,
                                 rt::DynArray<double>& departureDates, rt::DynArray<double>& arrivalDates,
                                 rt::DynArray2<double>& gridDV1, rt::DynArray2<double>& gridDV2,
                                 rt::DynArray2<double>& gridDVTotal, const double& departureStep,
                                 const double& minDuration, const double& modeFlag, const double& revolutions,
                                 double& lastDeparture, std::string& PorkchopMode, const std::string& linePrefix);
    virtual void ScanGoReturnDates(const std::string& centralBody, const std::string& homeBody,
                                   const std::string& destination, const double& firstDeparture, const double& nA,
                                   const double& nB, rt::DynArray<double>& departureDates,
                                   rt::DynArray<double>& returnDates, rt::DynArray2<double>& gridDepartures,
                                   rt::DynArray2<double>& gridArrivals, rt::DynArray2<double>& gridTotal,
                                   const double& goDays, const double& returnDays, const double& stayDays,
                                   const double& stepDays, const double& goRevolutions,
                                   const double& returnRevolutions);
    virtual void ScanGoReturnDatesForced(const std::string& centralBody, const std::string& homeBody,
                                         const std::string& destination, const double& firstDeparture,
                                         const double& nA, const double& nB, rt::DynArray<double>& departureDates,
                                         rt::DynArray<double>& returnDates, rt::DynArray2<double>& gridDepartures,
                                         rt::DynArray2<double>& gridArrivals, rt::DynArray2<double>& gridTotal,
                                         const double& goDays, const double& returnDays, const double& stayDays,
                                         const double& stepDays, const double& goRevolutions,
                                         const double& returnRevolutions, const double& rendezvousRadius);
    virtual void PlotLevelLines(const rt::DynArray<double>& x, const rt::DynArray<double>& y,
                                const rt::DynArray2<double>& z, double levelCount, double& lowFactor,
                                double& highFactor, forms::PictureBox& picture, const std::string& xTitle,
                                const std::string& yTitle, const std::string& title, double swapAxes,
                                const std::string& labelFormat);
};

// Module data: the routines in use (nullptr: the transfer routines themselves), the index of the
// porkchop panel that last lost the focus, and 1 once the orbit form opened the planner's window in
// porkchop-only mode (from then on the two windows are one tool: moving between them re-reads
// nothing).
extern PorkchopGridRoutines* InstalledPorkchopGrids;
extern double SelectedPanelIndex;
extern double PorkchopWindowShown;

PorkchopGridRoutines& PorkchopGrids();
// nullptr puts the transfer routines back.
void InstallPorkchopGrids(PorkchopGridRoutines* routines);
void ResetPorkchopPlanner();

// ---- the "Update" box: "D M Y @ D M Y" ----
// The two dates as date serials; a side that cannot be read stays empty. "/" and ":" count as
// blanks; a day or month beyond its range carries over (month 13 is January of the next year).
struct PanelDates {
    std::optional<double> first, second;
};
PanelDates ParsePanelDates(const std::string& text);
// The box's text for two date serials.
std::string PanelDatesText(double first, double second);
// Panels 3 to 5 show the return leg with their axes exchanged.
inline bool ReturnPanel(double index) { return index >= 3 && index <= 5; }

// ---- the RV text: "RV=" and a double quote, six numbers (m, m/s), "MMSS=" and a double quote,
// then DDMMYYYYHHMMSS ----
struct RvText {
    Vec3 R{}, V{};
    double day = 0, month = 0, year = 0, hours = 0, minutes = 0, seconds = 0;
};
// Empty, with the reason in why, when a marker is missing, fewer than six numbers follow "RV=", an
// item is not a number, or the date part is not 14 digits.
std::optional<RvText> ReadRvText(const std::string& text, std::string& why);

// ---- the go-and-return trip's fixed durations, from the two duration captions ----
struct GoReturnDurations {
    double goDays = -1, returnDays = -1, stayDays = -1;  // -1: not given
    std::string goCaseText, stayCaseText;
};
GoReturnDurations ResolveGoReturnDurations(const std::string& label0Caption, const std::string& label1Caption,
                                           double text14, double text15);

// Synodic period (days) of two orbital periods; empty for equal periods.
std::optional<double> SynodicPeriod(double fromDays, double toDays);
