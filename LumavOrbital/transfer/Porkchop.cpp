// Porkchop grid between two bodies.
#include "LumavOrbital/transfer/Porkchop.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/transfer/Lambert.h"
#include "LumavOrbital/transfer/TransferGeometry.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/BodyStates.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"
#include "LumavOrbital/transfer/DayStateCache.h"

// Computes porkchop grids between two bodies and reports their cheapest cells. ComputePorkchop
// refuses to start while TransferScanBusy is set, then runs Porkchop. Porkchop fills the grids
// with the fill value through StartTransferGrids, which also sets DEL.JulianDayT0. It then takes
// the departure state once per row and an arrival state per cell, solves one Lambert transfer per
// cell, and writes the velocity changes or declinations into the grids. Each solved cell is also
// appended to PorkchopCellTable, and after the loops the table is searched for the minima that go
// into PorkchopMode and the log boxes.
std::vector<PorkchopRow> PorkchopCellTable;
double TransferScanBusy = 0;

// shrink_to_fit also releases the table's storage; the clear inside each grid keeps it.
void ResetPorkchop() {
    PorkchopCellTable.clear();
    PorkchopCellTable.shrink_to_fit();
    TransferScanBusy = 0;
}

double GridFillValue(const std::string& toBody, double modeFlag) {
    double fill = 60000;
    // The "J" test is case-sensitive on the untrimmed name, while the "ME" test goes through
    // TrimUcase. So "Jupiter" and "Mercury" both give 180000 for modeFlag 1, and modeFlag 0 gives
    // 0 for every body.
    if (toBody.rfind("J", 0) == 0) fill *= 3;
    if (TrimUcase(toBody).substr(0, 2) == "ME") fill *= 3;
    return fill * modeFlag;
}

double AsymptoteDeclination(const Vec3& dv, const std::string& body) {
    // The obliquity is only applied for a name starting with a capital "E", such as the "EARTH"
    // that Porkchop substitutes for "TERRE".
    const double eps = body.rfind("E", 0) == 0 ? 23.45 * 3.14159265358979 / 180 : 0.0;
    const double n = NormVec(dv);
    if (n == 0) return 0;
    // The y and z components are rotated by eps about the x axis, and 90 degrees minus the angle
    // to that pole is returned. Example: for Earth with dv = (0, 1, 0), the ratio is sin 23.45° ≈
    // 0.398, acos gives 66.55°, and the declination is 23.45°.
    return 90 - 180 / Pi * Acos((std::sin(eps) * dv[2] + std::cos(eps) * dv[3]) / n);
}

namespace {

// The cells of the progress text: every tenth duration step, on whole days.
bool ProgressCell(double off, double step) {
    // Example: with step 3 the period is 30, so off 0, 30 and 60 report. With step 0.04 the period
    // rounds to 0 and nothing is reported, which also keeps fmod from taking a zero divisor.
    const double period = std::nearbyint(10 * step);
    if (period == 0) return false;
    return std::fmod(std::nearbyint(off), period) == 0;
}

// A day outside the calendar (1 1 100 to 31 12 9999) has no date text: it is left out.
std::string DateText(double dayCount) { return CalendarDateText(dayCount + ToolkitDayCountOffset, "dd mmm yyyy"); }


// Example of the layout: an Earth-centred grid with Y = 1 and nB = 10 has X = 2 and Ystep = 5,
// giving durations 2, 7, … 47 days and offMax = 45. A heliocentric grid instead starts at
// minDuration and steps by Y.
void Porkchop(const std::string& centralBody, std::string& fromBody, std::string& toBody, double firstDeparture,
              double nA, double nB, rt::DynArray<double>& departureDates, rt::DynArray<double>& arrivalDates,
              rt::DynArray2<double>& gridDV1, rt::DynArray2<double>& gridDV2, rt::DynArray2<double>& gridDVTotal,
              double Y, double minDuration, double modeFlag, double revolutions, double& lastDeparture,
              std::string& PorkchopMode, const std::string& linePrefix) {
    // fromBody and toBody are references, so the caller also sees "EARTH".
    if (TrimUcase(fromBody) == "TERRE") fromBody = "EARTH";
    if (TrimUcase(toBody) == "TERRE") toBody = "EARTH";
    const bool earthCentred = centralBody == "Earth";
    const double X = earthCentred ? 2 : minDuration;
    const double Ystep = earthCentred ? 5 * Y : Y;
    const long rows = static_cast<long>(nA);
    const long durations = static_cast<long>(nB);
    const double offMax = (nB - 1) * Ystep;

    const double fill = GridFillValue(toBody, modeFlag);
    double radius = 0;
    const double mu = StartTransferGrids(centralBody, firstDeparture, rows, durations, fill, gridDV1, gridDV2,
                                         gridDVTotal, radius);

    const double d0 = firstDeparture;
    // Example: d0 = 1000, nA = 5 and Y = 2 give a last departure of 1008, which is handed back in
    // lastDeparture.
    const double dLast = (nA - 1) * Y + d0;
    lastDeparture = dLast;
    std::string title = TrimUcase(fromBody) + " from " + DateText(d0) + " to " + DateText(dLast) +
                        TrimUcase(toBody) + " from " + DateText(d0 + X) + " to " + DateText(dLast + X + offMax) +
                        " : ";
    // Every space becomes NbspStr, and the next search starts past the inserted text, so the
    // inserted text is never searched again.
    for (std::size_t p = title.find(' '); p != std::string::npos; p = title.find(' ', p + NbspStr.size())) {
        title.replace(p, 1, NbspStr);
    }

    PorkchopCellTable.clear();
    BodyOnUserOrbit userOrbit;
    // The form's orbit is read only for Earth-centred grids; heliocentric grids never use
    // userOrbit.
    if (earthCentred) PrepareUserOrbit(mu, radius, userOrbit);
    // Each arrival date is placed once; the spacecraft's own orbit ("User") is timed afresh.
    DayStateCache arrivals(static_cast<std::size_t>(rows + durations));
    const bool arrivalOnUserOrbit = earthCentred && toBody == "User";
    Vec3 R1b, V1b, R2b, V2b, V1, V2, DV1, DV2;
    double arrivalSpeedHelio = 0;
    double dv1 = 0, dv2 = 0;
    long leftOut = 0;
    for (long i = 1; i <= rows; ++i) {
        const double d = d0 + (i - 1) * Y;
        departureDates(i) = d + ToolkitDayCountOffset;
        // When the departure day is not a calendar day, R1b and V1b keep the previous row's
        // values, but every cell of that row is skipped.
        const bool departs = IsCalendarDayCount(d);
        if (departs && earthCentred) {
            GeocentricEquatorialState(fromBody, d, userOrbit, R1b, V1b);
        } else if (departs) {
            p_HelioEcliptique(fromBody, d, R1b, V1b, 1.0);
        }
        for (long k = 1; k <= durations; ++k) {
            const double off = (k - 1) * Ystep;
            // In a heliocentric grid each slot j stands for one arrival day. Example: (i = 2, k =
            // 1) and (i = 1, k = 2) both give d0 + Y + X, so rewriting arrivalDates(j) does not
            // change it.
            const long j = i + k - 1;
            const double a = d + X + off;
            arrivalDates(j) = a + ToolkitDayCountOffset;
            // Only a cell whose two days are dates is computed: a transfer is picked, logged and
            // applied by its dates. The axes keep every date slot; the cell keeps the fill value.
            if (!departs || !IsCalendarDayCount(a)) {
                ++leftOut;
                continue;
            }
            if (arrivalOnUserOrbit) {
                GeocentricEquatorialState(toBody, a, userOrbit, R2b, V2b);
            } else if (earthCentred) {
                arrivals.Get(a, R2b, V2b, [&](double day, Vec3& R, Vec3& V) {
                    GeocentricEquatorialState(toBody, day, userOrbit, R, V);
                });
            } else {
                arrivals.Get(a, R2b, V2b,
                             [&](double day, Vec3& R, Vec3& V) { p_HelioEcliptique(toBody, day, R, V, 1.0); });
                // arrivalSpeedHelio is set only here; in Earth-centred grids it stays 0.
                arrivalSpeedHelio = NormVec(V2b);
            }
            const double tof = (a - d) * 86400;
            double timeOut = 0, status = 0, inclination = 0;
            LambertRoutineMain(mu, 1.0, tof, R1b, V1, R2b, V2, timeOut, status, revolutions, inclination);
            // A failed solve leaves the cell at the fill value. Its progress text shows the
            // duration and whatever dv1 + dv2 still holds from the last solved cell.
            if (status < 0) {
                Panel().ShowPorkchopProgress(FormatK1(a - d) + "..." + FormatK1(dv1 + dv2));
                continue;
            }
            // Components are 1-based. DV1 is the transfer's departure velocity less the departure
            // body's velocity, and DV2 is the arrival body's velocity less the transfer's arrival
            // velocity.
            for (long n = 1; n <= 3; ++n) {
                DV1[n] = V1[n] - V1b[n];
                DV2[n] = V2b[n] - V2[n];
            }
            dv1 = Norme(DV1);
            dv2 = Norme(DV2);
            // Past PorkchopCellTableRows cells the grid is still filled, but the minima below only
            // see the stored rows.
            if (PorkchopCellTable.size() < PorkchopCellTableRows) {
                PorkchopRow row{};
                row[1] = a;
                row[2] = dv1;
                row[3] = dv2;
                row[4] = a - d;
                row[5] = dv1 + dv2;
                row[6] = d + DayCountEpochJD;
                row[7] = row[6] + row[4];
                row[8] = NormVec(V1);
                row[9] = NormVec(V2);
                // With arrivalSpeedHelio at 0, an Earth-centred row holds |V1|^2 here.
                row[10] = row[8] * row[8] - arrivalSpeedHelio * arrivalSpeedHelio;
                PorkchopCellTable.push_back(row);
            }
            // The total is written before the declination swap, so in modeFlag 0 the total grid
            // still holds velocity changes while the other two hold degrees.
            gridDVTotal(i, j) = dv1 + dv2;
            if (modeFlag == 0) {
                dv1 = AsymptoteDeclination(DV1, fromBody);
                dv2 = AsymptoteDeclination(DV2, toBody);
            }
            gridDV1(i, j) = dv1;
            gridDV2(i, j) = dv2;
            if (ProgressCell(off, Ystep)) Panel().ShowPorkchopProgress(FormatK1(a - d) + FormatK1(dv1 + dv2));
        }
        // Pending window events run once per departure row; this is why ComputePorkchop guards
        // with TransferScanBusy.
        forms::DoEvents();
    }

    // The cheapest cells and their lines in the log boxes.
    const double m = rt::Val(PorkchopMode);
    // PorkchopMode is read as a number and then cleared, so on return it holds only the day pairs
    // written below.
    const bool all = m == -1;
    RunPanel& panel = Panel();
    panel.ShowPorkchopProgress("");
    PorkchopMode.clear();
    // Said once per grid: to the user for a whole window, in the log for a search inside one.
    if (leftOut > 0) {
        const std::string search = rt::Trim(linePrefix);
        const std::string leftOutText = "ComputePorkchop " + TrimUcase(fromBody) + " to " + TrimUcase(toBody) +
                                        (search.empty() ? "" : " (" + search + ")") + ": " + std::to_string(leftOut) +
                                        " of " + std::to_string(rows * durations) +
                                        " cells have a departure or arrival day outside 1 1 100 to 31 12 9999 and "
                                        "are left out";
        // Modes 1 to 3 get the text with a leading "_".
        UserWarning((m == 0 || all) ? leftOutText : "_" + leftOutText);
    }
    // In declination mode the function returns here, so no minima are searched and PorkchopMode
    // stays empty.
    if (modeFlag != 1) return;
    if (m == 0 || all) {
        panel.ShowPorkchopProgress(title + "FOR the WholePorkchopWindow ");
        panel.AppendPorkchopLog(panel.PorkchopProgress());
    }
    if (!PorkchopCellTable.empty()) {
        const struct {
            long column;
            double mode;
        } minima[] = {{2, 1}, {3, 2}, {5, 3}};
        for (const auto& [K, lineMode] : minima) {
            std::size_t best = 0;
            for (std::size_t r = 1; r < PorkchopCellTable.size(); ++r) {
                // The strict comparison keeps the earliest solved row on ties.
                if (PorkchopCellTable[r][K] < PorkchopCellTable[best][K]) best = r;
            }
            const PorkchopRow& row = PorkchopCellTable[best];
            const double dd = row[6] - DayCountEpochJD;
            // Pairs are appended in the order DV1, DV2, total, for example " 1000 1250 1003 1253
            // 1001 1251". Subtracting DayCountEpochJD turns the Julian day back into a day count.
            PorkchopMode += " " + GeneralNumber(dd) + " " + GeneralNumber(dd + row[4]);
            if (m == lineMode || all) {
                const std::string line = NewLineStr + "\t" + linePrefix + "DV1 " + FormatK1(row[2]) + " DV2 " +
                                         FormatK1(row[3]) + " DV total " + FormatK1(row[5]) + " Duration" +
                                         FormatK1(row[4]) + " date = " + DateText(dd) + " to " +
                                         DateText(dd + row[4]);
                // The DV1 line replaces the progress text, and later lines are appended to it.
                panel.ShowPorkchopProgress(K == 2 ? line : panel.PorkchopProgress() + line);
            }
        }
    } else {
        UserWarning("_ComputePorkchop no transfer in the grid");
    }
    // Mode 0 was already logged with the title, so only the other modes append here.
    if (m > 0 || (all && !panel.PorkchopProgress().empty())) panel.AppendPorkchopLog(panel.PorkchopProgress());
    if (m == 3 || all) panel.AppendPorkchopLog(NewLineStr + NewLineStr);
}

}  // namespace

double StartTransferGrids(const std::string& centralBody, double firstDeparture, long rows, long durations,
                          double fill, rt::DynArray2<double>& first, rt::DynArray2<double>& second,
                          rt::DynArray2<double>& total, double& radius) {
    // The loops assume the arrays are already sized to at least rows × (rows + durations − 1),
    // counted from 1.
    for (long i = 1; i <= rows; ++i) {
        for (long j = 1; j <= rows + durations - 1; ++j) {
            first(i, j) = fill;
            second(i, j) = fill;
            total(i, j) = fill;
        }
    }
    double serial = 0, jd = 0;
    DaysToJD(firstDeparture, serial, jd);
    DEL.JulianDayT0 = jd;
    double mu = 0, period = 0, number = 0;
    std::string parent;
    // Only mu and radius are used from this call; parent, period and number are discarded.
    TypeSelectionPlanete(centralBody, mu, radius, parent, period, number);
    return mu;
}

void ComputePorkchop(const std::string& centralBody, std::string& fromBody, std::string& toBody,
                     const double& firstDeparture, const double& nA, const double& nB,
                     rt::DynArray<double>& departureDates, rt::DynArray<double>& arrivalDates,
                     rt::DynArray2<double>& gridDV1, rt::DynArray2<double>& gridDV2,
                     rt::DynArray2<double>& gridDVTotal, const double& departureStep, const double& minDuration,
                     const double& modeFlag, const double& revolutions, double& lastDeparture,
                     std::string& PorkchopMode, const std::string& linePrefix) {
    // A second call while a grid runs, for example one reached through DoEvents, only warns and
    // leaves the arrays and log untouched.
    if (TransferScanBusy != 0) {
        UserWarning("_ComputePorkchop busy: a grid is being computed");
        return;
    }
    TransferScanBusy = 1;
    // A std::exception raised inside a grid becomes a warning, and the grids keep whatever cells
    // were written before it. The busy flag is cleared after either outcome.
    try {
        Porkchop(centralBody, fromBody, toBody, firstDeparture, nA, nB, departureDates, arrivalDates, gridDV1, gridDV2,
                 gridDVTotal, departureStep, minDuration, modeFlag, revolutions, lastDeparture, PorkchopMode,
                 linePrefix);
    } catch (const std::exception&) {
        UserWarning("ComputePorkchop fail");
    }
    TransferScanBusy = 0;
}
