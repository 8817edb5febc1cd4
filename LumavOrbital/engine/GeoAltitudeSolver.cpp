/*
 * Keeps a geostationary case over its longitude by correcting its initial orbit from the stored
 * result rows. Every row goes into a circular store of 500 slots, tagged with the current window
 * number. Each time the store count reaches the next multiple of 20, a window is closed and
 * analysed. The drift of mean longitude, per 20 rows, between the largest and smallest semi-major
 * axis of a window decides whether to correct. The first analysis after a set-back uses a fixed
 * 1000 m step; later ones use a secant step through two windows. Correct writes the new orbit and
 * epoch into the orbit record, replans the first arc and restarts the run from inside the row
 * call; GeoCorrected keeps that orbit for ApplyGeoCorrectedOrbit.
 */
#include "LumavOrbital/engine/GeoAltitudeSolver.h"

#include <cmath>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/runtime/CheckedMath.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/Calendar.h"
#include "shared/NumberFormat.h"

rt::FixedArray<ElementsRecord, 1, GeoStoreSlots> GeoStore;
double GeoStoreCount = 0;
double GeoWindowNumber = 0;
double GeoNextAnalysis = GeoWindowRows;
double GeoCorrectionCount = 0;
double GeoAnalysisSlot = 0;
double GeoPerigeeIncrement = 0, GeoApogeeIncrement = 0;
double GeoSlot1 = 0, GeoSlot2 = 0;
double GeoLastDrift = 0;
double GeoCorrectionsMade = 0;
double GeoLimitReported = 0;

namespace {

struct CorrectedOrbit {
    double altApo = 0, altPer = 0, argPer = 0, startAngle = 0, raan = 0, julianDay = 0;
};
CorrectedOrbit GeoCorrected;

// The double index is truncated to a slot number from 1 to 500.
ElementsRecord& Slot(double i) { return GeoStore[static_cast<long>(i)]; }

void NextSlot() {
    GeoStoreCount += 1;
    // Count 501 wraps to 1, so after 500 rows the oldest slots are overwritten.
    if (GeoStoreCount > GeoStoreSlots) GeoStoreCount = 1;
}

// The first run of rows tagged T: the slots of its largest and smallest semi-major axis, in order.
void WindowSearch(double T) {
    long first = 0;
    for (long i = 1; i <= static_cast<long>(GeoStoreCount); ++i)
        if (GeoStore[i].GeoTrial == T) {
            first = i;
            break;
        }
    // When no stored row carries the tag, GeoSlot1 and GeoSlot2 keep the values of the previous
    // search.
    if (first == 0) return;
    long iMax = first, iMin = first;
    // Stops at the first row with another tag or at GeoStoreCount, so slots beyond the count are
    // not searched after a wrap.
    for (long i = first; i <= static_cast<long>(GeoStoreCount) && GeoStore[i].GeoTrial == T; ++i) {
        if (GeoStore[i].Sma > GeoStore[iMax].Sma) iMax = i;
        if (GeoStore[i].Sma < GeoStore[iMin].Sma) iMin = i;
    }
    // Ordered by slot, so the difference below always runs from the earlier row to the later one.
    GeoSlot1 = static_cast<double>(std::min(iMax, iMin));
    GeoSlot2 = static_cast<double>(std::max(iMax, iMin));
}

double WindowDifference() { return GeoMeanLongitude(Slot(GeoSlot2)) - GeoMeanLongitude(Slot(GeoSlot1)); }
double WindowMeanSma() { return (Slot(GeoSlot1).Sma + Slot(GeoSlot2).Sma) / 2; }
// Slots 3 and 17 are 0.7 of a window apart, so a drift divided by this comes out per 20 rows.
double WindowSpan() { return rt::CheckedDiv(GeoSlot2 - GeoSlot1, static_cast<double>(GeoWindowRows)); }

void Correct(ElementsRecord& E) {
    // Past the bound only one warning is given, and the row goes on without a restart.
    if (GeoCorrectionsMade >= GeoMaxCorrections) {
        if (GeoLimitReported == 0)
            UserWarning("_SolveAltitudeGEO: tolerance not met after " + FormatSignif(GeoCorrectionsMade, 2) +
                        " corrections, drift " + FormatSignif(GeoLastDrift, 4) + " deg per 20 rows; no more corrections");
        GeoLimitReported = 1;
        return;
    }
    GeoCorrectionCount += 1;
    GeoCorrectionsMade += 1;
    // A copy, taken before NextSlot and the nested run overwrite slots.
    const ElementsRecord R = Slot(GeoAnalysisSlot);
    DEL.AltPer = R.AltPer + GeoPerigeeIncrement;
    DEL.AltApo = R.AltApo + GeoApogeeIncrement;
    DEL.ArgPer = DegPos(R.W);
    DEL.StartAngle = DegPos(R.Theta);
    DEL.Raan = DegPos(R.Omega);
    // The longitude gained since the first stored row becomes a time shift of 86164 s per 360
    // degrees: 1 degree gives about 239.3 s.
    const double dt = (R.Lo - GeoStore[1].Lo) / 360 * 86164;
    const double newStart = R.Time + dt;
    const double newEpoch = newStart / 86400 + DEL.JulianDayT0;
    NextSlot();
    Slot(GeoStoreCount) = E;
    double year = 0, month = 0, day = 0, jd = 0;
    // The round trip through the calendar rebuilds the start day from the shifted epoch, using
    // StartDayCount.
    JDToCalendar(newEpoch, year, month, day);
    CalendarToJD(year, month, day, jd, StartDayCount);
    DEL.JulianDayT0 = jd;
    GeoCorrected = CorrectedOrbit{DEL.AltApo, DEL.AltPer, DEL.ArgPer, DEL.StartAngle, DEL.Raan, DEL.JulianDayT0};
    // The element table and the window tiling are done once only, on the fourth correction since
    // the last set-back.
    if (GeoCorrectionCount == 4) {
        std::int32_t x = 11, y = 24, third = 0, window = 1;
        double clear = 4, red = 100, green = 0, blue = 50;
        DrawVariant size(110.0);
        CheckDraw(Draw().PlotElementTab(x, y, third, window, clear, red, green, blue, size), "PlotElementTab");
    }
    // InitialiseOnly 1 recomputes the first centre from the corrected angles just written into
    // DEL.
    PlanNextThrustArc(DPU.ArcCentreAngle, DPU.HalfArc, 1);
    CountArc(1);
    if (GeoCorrectionCount == 4) {
        double sorted = 3, tiles = 1;
        CheckDraw(Draw().ImageWindowsTileCascade(sorted, tiles), "ImageWindowsTileCascade");
    }
    // The time components are zeroed so the nested run starts from time 0.
    Ycart[8] = 0;
    Polar[8] = 0;
    UserWarning("_RESET DONE in SolveAltitudeGEO ", "");
    // A complete run nested inside this row call; it returns only when that run ends.
    RunComputation();
}

}  // namespace

// Subtracts 2e sin(Phi), changed from radians to degrees by the division by Pi/180.
double GeoMeanLongitude(const ElementsRecord& E) { return E.Lo - 2 * E.Ecc * std::sin(E.Phi) / (Pi / 180); }

void SolveAltitudeGEO(ElementsRecord& E) {
    NextSlot();
    E.GeoTrial = GeoWindowNumber;
    Slot(GeoStoreCount) = E;
    // Rows between analyses are only stored.
    if (GeoStoreCount != GeoNextAnalysis) return;
    GeoWindowNumber += 1;
    GeoAnalysisSlot = GeoStoreCount;
    GeoNextAnalysis += GeoWindowRows;
    // Once the next analysis would fall past slot 500 it is set back to 20, and the correction
    // count restarts, so the next analysis takes the fixed step again.
    if (GeoNextAnalysis > GeoStoreSlots) {
        GeoNextAnalysis = GeoWindowRows;
        GeoCorrectionCount = 0;
    }
    if (GeoCorrectionCount == 0) {
        const double e = Slot(GeoAnalysisSlot).Ecc;
        // The 1000 m step is split by eccentricity: e = 0.01 raises the perigee by 990 m and the
        // apogee by 1010 m.
        GeoPerigeeIncrement = (1 - e) * 1000;
        GeoApogeeIncrement = (1 + e) * 1000;
        WindowSearch(GeoWindowNumber - 1);
        GeoLastDrift = rt::CheckedDiv(WindowDifference(), WindowSpan());
        // The first analysis tolerates 0.03 degrees per 20 rows; secant analyses require 0.01.
        if (std::fabs(GeoLastDrift) < 0.03) return;
    } else {
        WindowSearch(GeoWindowNumber - 2);
        const double dP = WindowDifference(), aP = WindowMeanSma();
        WindowSearch(GeoWindowNumber - 1);
        const double dC = WindowDifference(), aC = WindowMeanSma();
        // Secant through the two windows. With dP = 0.5, dC = 0.2 and aC = aP + 1000, the slope is
        // -0.0003 per m; a0 then lies at aP + 1666.7, and da = 666.7 m.
        const double slope = rt::CheckedDiv(dC - dP, aC - aP);
        const double intercept = dP - slope * aP;
        const double a0 = -rt::CheckedDiv(intercept, slope);
        const double e = Slot(GeoAnalysisSlot).Ecc;
        const double da = a0 - aC;
        GeoPerigeeIncrement = (1 - e) * da;
        GeoApogeeIncrement = (1 + e) * da;
        GeoLastDrift = rt::CheckedDiv(dC, WindowSpan());
        if (std::fabs(GeoLastDrift) < 0.01) return;
    }
    Correct(E);
}

void ApplyGeoCorrectedOrbit() {
    DEL.AltApo = GeoCorrected.altApo;
    DEL.AltPer = GeoCorrected.altPer;
    DEL.ArgPer = GeoCorrected.argPer;
    DEL.StartAngle = GeoCorrected.startAngle;
    DEL.Raan = GeoCorrected.raan;
    DEL.JulianDayT0 = GeoCorrected.julianDay;
}

void StartGeoSolverRun() {
    // All 500 slots are cleared, so old tags cannot match the window numbers of the new run.
    for (long i = 1; i <= GeoStoreSlots; ++i) GeoStore[i] = ElementsRecord{};
    GeoStoreCount = 0;
    GeoWindowNumber = 0;
    GeoNextAnalysis = GeoWindowRows;
    GeoCorrectionCount = 0;
    GeoAnalysisSlot = 0;
    GeoPerigeeIncrement = GeoApogeeIncrement = 0;
    GeoSlot1 = GeoSlot2 = 0;
    GeoLastDrift = 0;
    GeoCorrectionsMade = 0;
    GeoLimitReported = 0;
    GeoCorrected = CorrectedOrbit{};
}

void ResetGeoAltitudeSolver() { StartGeoSolverRun(); }
