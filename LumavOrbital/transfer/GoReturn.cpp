// Go-and-return launch-date scans.
#include "LumavOrbital/transfer/GoReturn.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/transfer/Lambert.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "platform/runtime/CheckedMath.h"
#include "platform/forms/Form.h"
#include "shared/Alerts.h"
#include "shared/BodyStates.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/VectorRoutines.h"
#include "LumavOrbital/transfer/DayStateCache.h"

namespace {

// Given to StartTransferGrids as the grids' fill value. A cell skipped because a leg has no
// solution is never written, so it keeps what the start put there.
constexpr double ScanFillValue = 60000 * 7;

// References to the caller's arrays, which the scans write into directly. A cell sits at departure
// row i and return column j = i + k - 1, so the return axis spans rows + durations - 1 columns.
struct ScanGrids {
    rt::DynArray<double>& departureDates;
    rt::DynArray<double>& returnDates;
    rt::DynArray2<double>& departures;
    rt::DynArray2<double>& arrivals;
    rt::DynArray2<double>& total;
};

// The velocities at both ends of one leg and the solver's status; the scans treat a negative
// status as no solution.
struct Leg {
    Vec3 V1, V2;
    double status = 0;
};

// One leg; a negative duration is no journey and is not handed to the solver.
Leg Solve(double mu, double days, const Vec3& R1, const Vec3& R2, double revolutions) {
    Leg leg;
    if (days < 0) {
        leg.status = LambertNoTransfer;
        return leg;
    }
    // Days become seconds for the solver; the time and inclination it also returns are not used.
    double timeOut = 0, inclination = 0;
    LambertRoutineMain(mu, 1.0, days * 86400, R1, leg.V1, R2, leg.V2, timeOut, leg.status, revolutions, inclination);
    return leg;
}

// The delta-v between two velocities, taken as the norm of a - b.
double Difference(const Vec3& a, const Vec3& b) {
    Vec3 d;
    VecLin2(a, 1.0, b, -1.0, d);
    return Norme(d);
}

// The heliocentric states of the two bodies of a scan, each day computed once.
struct ScanBodies {
    std::string home, destination;
    // Each body gets its own store, because the stores are keyed by day alone.
    DayStateCache homeStates, destinationStates;
    ScanBodies(const std::string& h, const std::string& d, std::size_t days)
        : home(h), destination(d), homeStates(days), destinationStates(days) {}
    void Home(double day, Vec3& R, Vec3& V) {
        homeStates.Get(day, R, V, [&](double t, Vec3& r, Vec3& v) { p_HelioEcliptique(home, t, r, v, 1.0); });
    }
    void Destination(double day, Vec3& R, Vec3& V) {
        destinationStates.Get(day, R, V,
                              [&](double t, Vec3& r, Vec3& v) { p_HelioEcliptique(destination, t, r, v, 1.0); });
    }
};

// True on one cell in ten along the duration axis. The period is ten steps rounded, and the
// rounded offset must be a multiple of it. With step 2 the period is 20, so offsets 0, 20 and 40
// show progress. A step such as 0.04 rounds the period to 0, and then no progress is shown.
bool ProgressCell(double off, double step) {
    const double period = std::nearbyint(10 * step);
    if (period == 0) return false;
    return std::fmod(std::nearbyint(off), period) == 0;
}

// The common start: fill, date of time 0, mu.
double StartScan(const std::string& centralBody, double firstDeparture, long rows, long durations, ScanGrids& g) {
    // The central body's radius, also returned by StartTransferGrids, is unused. The cell log is
    // emptied so that it holds this scan's journeys only.
    double radius = 0;
    const double mu = StartTransferGrids(centralBody, firstDeparture, rows, durations, ScanFillValue, g.departures,
                                         g.arrivals, g.total, radius);
    PorkchopCellTable.clear();
    return mu;
}

// Stores a journey whose two legs were solved.
void RecordCell(ScanGrids& g, long i, long j, double goDeparture, double returnArrival, double returnDuration,
                double dvGo1, double dvGo2, double dvRet1, double dvRet2, const Leg& ret, const Vec3& Vtarget) {
    // The departure grid sums the first burns of both legs, the arrival grid sums their second
    // burns, and the total grid sums all four.
    g.departures(i, j) = dvRet1 + dvGo1;
    g.arrivals(i, j) = dvRet2 + dvGo2;
    g.total(i, j) = (dvRet1 + dvRet2) + (dvGo1 + dvGo2);
    // Every solved cell reaches the grids. The log stops at PorkchopCellTableRows rows, so
    // LogOptimum sees only the first journeys.
    if (PorkchopCellTable.size() >= PorkchopCellTableRows) return;
    PorkchopRow row{};
    // The log uses columns 1 to 10: return arrival, the two burn sums, return duration, total, go
    // departure as a Julian day, that day plus the return duration, the return leg's two end
    // speeds, and the square of its first speed less the square of the target's speed. For
    // example, speeds 30 and 29 give 900 - 841 = 59.
    row[1] = returnArrival;
    row[2] = dvRet1 + dvGo1;
    row[3] = dvRet2 + dvGo2;
    row[4] = returnDuration;
    row[5] = g.total(i, j);
    row[6] = goDeparture + DayCountEpochJD;
    row[7] = row[6] + row[4];
    row[8] = NormVec(ret.V1);
    row[9] = NormVec(ret.V2);
    const double targetSpeed = NormVec(Vtarget);
    row[10] = row[8] * row[8] - targetSpeed * targetSpeed;
    PorkchopCellTable.push_back(row);
}

// The common end: the cheapest journey in the partial log.
void LogOptimum() {
    // Nothing is shown with fewer than two logged journeys. The lowest total (column 5) is chosen,
    // and on a tie the first one logged stays, because the comparison is strict.
    if (PorkchopCellTable.size() < 2) return;
    std::size_t best = 0;
    for (std::size_t r = 1; r < PorkchopCellTable.size(); ++r) {
        if (PorkchopCellTable[r][5] < PorkchopCellTable[best][5]) best = r;
    }
    const PorkchopRow& row = PorkchopCellTable[best];
    Panel().ShowPorkchopProgress("Duration" + FormatK1(row[4]) + " DV  " + FormatK1(row[5]) + " DV total " +
                                FormatK1(row[5]) + " date optimised = " + FormatK1(row[6]) + "  " +
                                FormatK1(row[7]) + "  " + FormatK1(row[8]));
}

void CheckDuration(double days, double wanted, const char* text) {
    // Warns when a duration taken from two computed dates, after passing through seconds, differs
    // from the asked duration, as floating subtraction of day counts can make it do. The scan goes
    // on either way.
    if ((days * 86400) / 86400 != wanted) UserWarning(text);
}

void ScanGoReturn(const std::string& centralBody, const std::string& homeBody, const std::string& destination,
                  double firstDeparture, double nA, double nB, ScanGrids& g, double goDays, double returnDays,
                  double stayDays, double step, double goRevolutions, double returnRevolutions) {
    const long rows = static_cast<long>(nA);
    const long durations = static_cast<long>(nB);
    const double mu = StartScan(centralBody, firstDeparture, rows, durations, g);
    // A return duration of -1 asks for the return duration to be scanned; otherwise the stay at
    // the destination is scanned.
    const bool scanReturnDuration = returnDays == -1;
    ScanBodies bodies(homeBody, destination, static_cast<std::size_t>(2 * (rows + durations)));
    Vec3 Rh, Vh, Rd, Vd, Rr, Vr, Rb, Vb;
    for (long i = 1; i <= rows; ++i) {
        // The go leg, from d to a = d + goDays, is solved once per row, and every cell of the row
        // reuses it.
        const double d = firstDeparture + (i - 1) * step;
        g.departureDates(i) = d + ToolkitDayCountOffset;
        const double a = d + goDays;
        bodies.Home(d, Rh, Vh);
        bodies.Destination(a, Rd, Vd);
        CheckDuration(a - d, goDays, "_Duree / 86400 <> DurationGoDays");
        const Leg go = Solve(mu, a - d, Rh, Rd, goRevolutions);
        const double dvGo1 = Difference(go.V1, Vh);
        const double dvGo2 = Difference(Vd, go.V2);
        double r = a + stayDays;
        // With the return duration scanned, the return leaves at a fixed stay after arrival, so
        // the destination's state there is fetched once per row.
        if (scanReturnDuration) bodies.Destination(r, Rr, Vr);
        for (long k = 1; k <= durations; ++k) {
            const double off = (k - 1) * step;
            // All cells sharing j get the same return date, up to rounding: firstDeparture + (j -
            // 1) x step plus fixed offsets. So each row rewriting returnDates(j) leaves its value
            // unchanged.
            const long j = i + k - 1;
            if (!scanReturnDuration) {
                // When the stay is scanned, stayDays is not used. For example, with goDays 200,
                // step 5 and k = 3, the return leaves at d + 210.
                r = a + off;
                bodies.Destination(r, Rr, Vr);
            }
            // When the return duration is scanned, it is 20 days plus the offset, for example 30
            // days with step 5 and k = 3.
            const double b = scanReturnDuration ? r + 20 + off : r + returnDays;
            g.returnDates(j) = b + ToolkitDayCountOffset;
            bodies.Home(b, Rb, Vb);
            if (!scanReturnDuration) {
                CheckDuration(b - r, returnDays, "_Duree / 86400 <> DurationReturnDays And DurationReturnDays <> -1 ");
            }
            // A failed go leg skips every cell of its row, each only after its return date is
            // written.
            if (go.status < 0) continue;
            const Leg ret = Solve(mu, b - r, Rr, Rb, returnRevolutions);
            if (ret.status < 0) continue;
            const double dvRet1 = Difference(ret.V1, Vr);
            const double dvRet2 = Difference(Vb, ret.V2);
            RecordCell(g, i, j, d, b, b - r, dvGo1, dvGo2, dvRet1, dvRet2, ret, Vb);
            if (ProgressCell(off, step)) Panel().ShowPorkchopProgress(FormatK1(b - r) + FormatK1(dvRet1 + dvRet2));
        }
        // Lets the window handle events once per row; Guarded turns away a second scan started
        // meanwhile.
        forms::DoEvents();
    }
    LogOptimum();
}

void ScanGoReturnForced(const std::string& centralBody, const std::string& homeBody, const std::string& destination,
                        double firstDeparture, double nA, double nB, ScanGrids& g, double returnDays,
                        double stayDays, double step, double goRevolutions, double returnRevolutions,
                        double rendezvousRadius) {
    const long rows = static_cast<long>(nA);
    const long durations = static_cast<long>(nB);
    const double mu = StartScan(centralBody, firstDeparture, rows, durations, g);
    // A stay of zero is read as a rendezvous: the go leg ends at the point ForceFirstLegPlane
    // builds, not at the destination.
    const bool rendezvous = stayDays == 0;
    // T is the whole journey, so the go leg lasts T - returnDays - stayDays = 20 + (k - 1) x step.
    // For example, with returnDays 100, stay 30, step 5 and k = 3, T = 160 and the go leg lasts 30
    // days.
    const double tMin = returnDays + stayDays + 20;
    ScanBodies bodies(homeBody, destination, static_cast<std::size_t>(3 * (rows + durations)));
    Vec3 Rh, Vh, Rd, Vd, Rgo, Vgo, Rr, Vr, Rb, Vb;
    for (long i = 1; i <= rows; ++i) {
        const double d = firstDeparture + (i - 1) * step;
        g.departureDates(i) = d + ToolkitDayCountOffset;
        bodies.Home(d, Rh, Vh);
        for (long k = 1; k <= durations; ++k) {
            const double T = tMin + (k - 1) * step;
            const long j = i + k - 1;
            const double a = d + T - returnDays - stayDays;
            bodies.Destination(a, Rd, Vd);
            if (rendezvous) {
                ForceFirstLegPlane(rendezvousRadius, Rh, Rgo, Vgo);
            } else {
                VecCopy(Rd, Rgo);
                VecCopy(Vd, Vgo);
            }
            const Leg go = Solve(mu, a - d, Rh, Rgo, goRevolutions);
            const double dvGo1 = Difference(go.V1, Vh);
            // At the rendezvous point the go leg's arrival burn counts as 0.
            const double dvGo2 = rendezvous ? 0.0 : Difference(Vd, go.V2);

            const double r = a + stayDays;
            const double b = r + returnDays;
            g.returnDates(j) = b + ToolkitDayCountOffset;
            if (rendezvous) {
                // From the rendezvous point, at rest, to the destination.
                VecCopy(Rgo, Rr);
                VecCopy(Vgo, Vr);
                // After a rendezvous the second leg goes on to the destination and reaches it at
                // b.
                bodies.Destination(b, Rb, Vb);
            } else {
                bodies.Destination(r, Rr, Vr);
                bodies.Home(b, Rb, Vb);
            }
            CheckDuration(b - r, returnDays, "_Duree / 86400 <> DurationReturnDays And DurationReturnDays <> -1 ");
            if (go.status < 0) continue;
            const Leg ret = Solve(mu, b - r, Rr, Rb, returnRevolutions);
            if (ret.status < 0) continue;
            // At a rendezvous the second leg's first burn is measured from the go leg's arrival
            // velocity.
            const double dvRet1 = rendezvous ? Difference(ret.V1, go.V2) : Difference(ret.V1, Vr);
            const double dvRet2 = Difference(Vb, ret.V2);
            RecordCell(g, i, j, d, b, b - r, dvGo1, dvGo2, dvRet1, dvRet2, ret, Vb);
            // Progress is keyed on T rather than on the offset, so which cells show progress also
            // depends on tMin.
            if (ProgressCell(T, step)) Panel().ShowPorkchopProgress(FormatK1(b - r) + FormatK1(dvRet1 + dvRet2));
        }
        forms::DoEvents();
    }
    LogOptimum();
}

// Runs a scan unless another grid or scan is under way (a click handled while it lets events run).
template <class Scan>
void Guarded(const char* name, Scan scan) {
    // The DoEvents of a running grid or scan can bring in a second call; the shared flag turns
    // that call away.
    if (TransferScanBusy != 0) {
        UserWarning(std::string("_") + name + " busy: a grid is being computed");
        return;
    }
    TransferScanBusy = 1;
    // A std::exception from the scan is reported as a failure. The flag is cleared after a normal
    // end or a caught std::exception.
    try {
        scan();
    } catch (const std::exception&) {
        UserWarning(std::string(name) + " fail");
    }
    TransferScanBusy = 0;
}

}  // namespace

void ForceFirstLegPlane(const double& radius, const Vec3& Rref, Vec3& R, Vec3& V) {
    const double n = NormVec(Rref);
    // R has length radius and points opposite Rref; for example, Rref of length 2 x radius gives R
    // = -Rref / 2.
    VecScale(Rref, -rt::CheckedDiv(radius, n), R);
    // Cutting the first component by 1% moves R off the line through Rref whenever that component
    // is not 0.
    R[1] = 0.99 * R[1];
    int status = -1;
    // The factor is read from the panel's text by the locale's number rules; the returned status
    // is not checked.
    const double factor = ValLocale(Panel().InclinationForcingFactor(), status);
    // The third component rises by factor x |Rref| / 10000, for example 1.5e7 with factor 1 and
    // |Rref| 1.5e11.
    R[3] = R[3] + factor * n / 10000;
    V.Fill(0);
}

void ScanGoReturnDates(const std::string& centralBody, const std::string& homeBody, const std::string& destination,
                       const double& firstDeparture, const double& nA, const double& nB,
                       rt::DynArray<double>& departureDates, rt::DynArray<double>& returnDates,
                       rt::DynArray2<double>& gridDepartures, rt::DynArray2<double>& gridArrivals,
                       rt::DynArray2<double>& gridTotal, const double& goDays, const double& returnDays,
                       const double& stayDays, const double& stepDays, const double& goRevolutions,
                       const double& returnRevolutions) {
    // Binds the caller's five arrays by reference and runs the scan under the busy guard.
    ScanGrids g{departureDates, returnDates, gridDepartures, gridArrivals, gridTotal};
    Guarded("ScanGoReturnDates", [&] {
        ScanGoReturn(centralBody, homeBody, destination, firstDeparture, nA, nB, g, goDays, returnDays, stayDays,
                     stepDays, goRevolutions, returnRevolutions);
    });
}

void ScanGoReturnDatesForced(const std::string& centralBody, const std::string& homeBody,
                             const std::string& destination, const double& firstDeparture, const double& nA,
                             const double& nB, rt::DynArray<double>& departureDates,
                             rt::DynArray<double>& returnDates, rt::DynArray2<double>& gridDepartures,
                             rt::DynArray2<double>& gridArrivals, rt::DynArray2<double>& gridTotal,
                             const double& goDays, const double& returnDays, const double& stayDays,
                             const double& stepDays, const double& goRevolutions, const double& returnRevolutions,
                             const double& rendezvousRadius) {
    // Binds the caller's five arrays the same way and runs the forced-first-leg scan under the
    // busy guard.
    ScanGrids g{departureDates, returnDates, gridDepartures, gridArrivals, gridTotal};
    Guarded("ScanGoReturnDatesForced", [&] {
        ScanGoReturnForced(centralBody, homeBody, destination, firstDeparture, nA, nB, g, returnDays, stayDays,
                           stepDays, goRevolutions, returnRevolutions, rendezvousRadius);
    });
}
