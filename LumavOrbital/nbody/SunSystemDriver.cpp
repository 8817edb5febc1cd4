#include "LumavOrbital/nbody/SunSystemDriver.h"

#include <cmath>
#include <string>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/nbody/HelioEcliptic.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/nbody/SunSystemRun.h"
#include "LumavOrbital/output/ResultColumns.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/BodyStates.h"
#include "shared/Calendar.h"
#include "shared/NumberFormat.h"
#include "shared/NumberLists.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

SunSystemDriverData SunSystemDriver;
double SunSystemDate = 0;

void ResetSunSystemDriver() {
    SunSystemDriver = SunSystemDriverData{};
    SunSystemDate = 0;
}

namespace {

constexpr const char* kDriverFault = "FauteAv";
constexpr double kFirstMoonFactor = 1.00021;
// About the first factor, wide enough to hold the factor that matches the theory's Moon (near
// 1.00023 at the frame's default date).
constexpr double kSearchLow = 1.0002 - 0.0002;
constexpr double kSearchHigh = 1.0002 + 0.0002;

// What the run changes of the case and of the shared view while it works, given back at its end:
// a later run of the case then finds its own specific impulse, tolerance, state size, end time,
// apsis altitudes, view radii and angles.
class CaseContext {
public:
    CaseContext()
        : config_(DCO), orbit_(DEL), focus_(DOP), manoeuvre_(DPU), stateSize_(StateSize), width_(LargeurEch0Mm),
          height_(HauteurEch0Mm), screen_(TailleEcranCoefficient), axisLine_(AxisLineType), centre_(SphereCentre) {}
    ~CaseContext() {
        DCO = config_;
        DEL = orbit_;
        DOP = focus_;
        DPU = manoeuvre_;
        StateSize = stateSize_;
        LargeurEch0Mm = width_;
        HauteurEch0Mm = height_;
        TailleEcranCoefficient = screen_;
        AxisLineType = axisLine_;
        SphereCentre = centre_;
    }
    CaseContext(const CaseContext&) = delete;
    CaseContext& operator=(const CaseContext&) = delete;

private:
    ConfigRecord config_;
    OrbitRecord orbit_;
    FocusRecord focus_;
    ManoeuvreRecord manoeuvre_;
    double stateSize_, width_, height_, screen_, axisLine_;
    Vec3 centre_;
};

long Count() { return static_cast<long>(SunSystemDriver.BodyCount); }

// The run's result table is about the Sun, always the first body of the run's table.
ResultFocus SunFocus() {
    const SunSystemBody& sun = SunSystemBodies[1];
    return {rt::Trim(sun.Name), sun.RadiusKm * 1000, sun.GM};
}

// Stop brings the limit back to the time it was pressed at (a Pause pressed after it clears
// Arretrunge again); the end of the program ends everything.
bool Integrate(double endTime) {
    DCO.Isp = SunSystemIsp;
    DPU.EndTimeLimit = endTime;
    RunSolarSystem(Ycart);
    return DPU.EndTimeLimit == endTime && !forms::EndRequested();
}

}  // namespace

void BuildSunSystemState() {
    SunSystemDriverData& d = SunSystemDriver;
    const long moon = static_cast<long>(d.MoonIndex);
    if (moon != 0) {
        ReportedStep(kDriverFault, [&] {
            SunSystemBody& m = SunSystemBodies[moon];
            Vec3 R, V;
            p_HelioEcliptique(m.Name, StartDayCount + 0, R, V, 1);
            m.Position = R;
            for (long k = 1; k <= 3; ++k) m.Velocity[k] = V[k] * d.MoonVelocityFactor[k];
        });
    }
    const long N = Count();
    Ycart.Fill(0);
    ReportedStep(kDriverFault, [&] {
        for (long i = 1; i <= N; ++i)
            for (long k = 1; k <= 3; ++k) {
                Ycart[6 * (i - 1) + 2 * k - 1] = SunSystemBodies[i].Position[k];
                Ycart[6 * (i - 1) + 2 * k] = SunSystemBodies[i].Velocity[k];
            }
    });
    const long n = 6 * N + 2;
    ReportedStep(kDriverFault, [&] { Ycart[n - 1] = N > 0 ? SunSystemBodies[N].Mass : 0; });
    TTEMPS = 0;
    Ycart[n] = 0;
}

bool PrepareSunSystemRun() {
    SunSystemDriverData& d = SunSystemDriver;
    d = SunSystemDriverData{};
    double comet = -1, vehicle = -1, count = 0;
    ReportedStep(kDriverFault, [&] { ReadSunSystemBodies(comet, vehicle, count); });
    d.BodyCount = count;
    const long N = Count();
    if (N < 1) {
        UserWarning("_SunSystemRun: no body is selected, nothing to integrate");
        return false;
    }
    StateSize = 6.0 * N + 2;

    // Parent links by name; "mlkwy" is none. The last Moon of the table is the one adjusted.
    for (long i = 1; i <= N; ++i) {
        SunSystemBody& b = SunSystemBodies[i];
        const std::string parent = TrimUcase(b.ParentName);
        if (TrimUcase(b.Name) == "MOON") d.MoonIndex = static_cast<double>(i);
        if (TrimUcase(b.Name) == "EARTH" && d.EarthIndex == 0) d.EarthIndex = static_cast<double>(i);
        for (long j = 1; j <= N; ++j) {
            if (TrimUcase(SunSystemBodies[j].Name) == parent) {
                b.ParentIndex = SunSystemBodies[j].Number;
                break;
            }
        }
        if (parent == TrimUcase("mlkwy")) b.ParentIndex = 0;
    }

    ReportedStep(kDriverFault, [&] {
        double year = 0, month = 0, day = 0, jd = 0;
        std::string normalised;
        ParseDateText(Panel().SunSystemDateText(), year, month, day, normalised);
        CalendarToJD(year, month, day, jd, StartDayCount, SunSystemDate);
    });

    for (long i = 1; i <= N; ++i) {
        if (i == static_cast<long>(comet) || i == static_cast<long>(vehicle)) {
            ReportedStep(kDriverFault, [&] { SystSolCalculOrbitHelioEcliptic(SunSystemBodies[i]); });
        } else {
            ReportedStep(kDriverFault, [&] {
                SunSystemBody& b = SunSystemBodies[i];
                Vec3 R, V;
                p_HelioEcliptique(b.Name, StartDayCount, R, V, 1);
                b.Position = R;
                b.Velocity = V;
            });
        }
    }
    d.MoonVelocityFactor.Fill(kFirstMoonFactor);
    BuildSunSystemState();
    return true;
}

double MoonTrial(double x) {
    SunSystemDriverData& d = SunSystemDriver;
    d.MoonVelocityFactor.Fill(x);
    BuildSunSystemState();
    d.Stopped = Integrate(MoonTrialSeconds) ? 0 : 1;
    d.SearchTrials += 1;
    const long moon = static_cast<long>(d.MoonIndex);
    if (moon == 0) return 0;
    // Both at the end time and seen from the Earth: how far the theory's Moon is ahead of the
    // integrated one along its path. A heliocentric coordinate would mostly measure the Earth's own
    // drift from the theory, and the Moon's lag or lead is what spreads its picture run after run.
    TTEMPS = Ycart[std::lround(StateSize)];
    const double day = StartDayCount + TTEMPS / 86400;
    Vec3 earth, earthVelocity;
    const long e = static_cast<long>(d.EarthIndex);
    if (e != 0) {
        for (long k = 1; k <= 3; ++k) {
            earth[k] = Ycart[6 * (e - 1) + 2 * k - 1];
            earthVelocity[k] = Ycart[6 * (e - 1) + 2 * k];
        }
    } else {
        p_HelioEcliptique("Earth", day, earth, earthVelocity, 1);
    }
    Vec3 A, G;  // with factor 0 the second vector is the geocentric position
    p_HelioEcliptique(SunSystemBodies[moon].Name, day, A, G, 0);
    double ahead = 0, speed = 0;
    for (long k = 1; k <= 3; ++k) {
        const double position = Ycart[6 * (moon - 1) + 2 * k - 1] - earth[k];
        const double velocity = Ycart[6 * (moon - 1) + 2 * k] - earthVelocity[k];
        ahead += (G[k] - position) * velocity;
        speed += velocity * velocity;
    }
    d.SearchFunction = speed > 0 ? ahead / std::sqrt(speed) : 0;
    return d.SearchFunction;
}

bool SearchMoonVelocityFactor() {
    SunSystemDriverData& d = SunSystemDriver;
    d.Ctl.Fill(0);
    double x = 1.0002, f = 0, limit = 100, counter = 0;
    std::string message;
    while (d.Ctl[1] != 4 && d.Ctl[1] >= 0) {
        x = zBrentTT(d.Ctl, kSearchLow, kSearchHigh, f, 1e-10, 1e-10, limit, counter, message);
        if (d.Ctl[1] == 4 || d.Ctl[1] < 0) break;
        f = MoonTrial(x);
        if (d.Stopped != 0) return false;
    }
    d.MoonVelocityFactor.Fill(x);
    if (d.Ctl[1] == 4) return true;
    UserWarning("_SunSystemRun: the Moon velocity search failed (" + message + "), the 23-year run starts from the "
                "epoch with the factor " + GeneralNumber(x));
    return false;
}

void SunSystemRun() {
    const CaseContext caseContext;
    const TableFocusScope sunFocus(SunFocus);
    StartRunControl();
    ReportedStep(kDriverFault, [] {
        if (FileExists(ResTmpPath)) rt::Kill(ResTmpPath);
    });
    ReportedStep(kDriverFault, [] { StartRunOutput(); });
    if (!PrepareSunSystemRun()) return;

    SunSystemDriverData& d = SunSystemDriver;
    if (d.MoonIndex != 0) {
        MoonTrial(kFirstMoonFactor);
        if (d.Stopped != 0) return;
        SearchMoonVelocityFactor();
        if (d.Stopped != 0) return;
    }
    // The final run starts from the epoch whatever the search gave.
    BuildSunSystemState();
    Integrate(SunSystemFinalSeconds);
}
