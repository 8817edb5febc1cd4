// Writes the sample mission database shipped in data/ with the program's own record routines:
//   1  a continuous low-thrust raising from a 500 km circular LEO to a 600 km apoapsis,
//   2  a GTO to GEO raising by thrust arcs centred on the moving apoapsis, ended at eccentricity 0.005
//      (arcs of 10 degrees: a thrust along the velocity away from the apoapsis raises the apoapsis
//      too, by about the square of the half-arc; with arcs of 60 degrees the run ended 4 700 km above
//      the geostationary altitude, with 10 degrees it ends within 100 km of it),
//   3  a coast of one period of a 7000 km circular orbit.
// Usage: MakeSampleDatabase <folder>; the folder's record files are replaced.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunState.h"
#include "shared/Vectors.h"

namespace {

constexpr double kEarthMu = 3.986004418e14;  // m3/s2
constexpr double kEarthRadius = 6378137.0;   // m
constexpr double kJ2000 = 2451545.0;

struct Case {
    const char* title;
    double altPer, altApo, inclination;          // m, m, degrees
    double mass, thrust, isp;                    // kg, N, s
    double halfArc;                              // degrees of anomaly each side of the arc centre
    const char* criterion;
    int criterionCode;
    double apoLimit, eccLimit, duration;         // m, -, s
};

void WriteCase(int n, const Case& c) {
    DEL = OrbitRecord{};
    DEL.AltPer = c.altPer;
    DEL.AltApo = c.altApo;
    DEL.Inclination = c.inclination;
    DEL.Title = c.title;
    DEL.Planetefoyer = "EARTH";
    DEL.FocusMu = kEarthMu;
    DEL.FocusRadius = kEarthRadius;
    DEL.JulianDayT0 = kJ2000;
    const double a = kEarthRadius + (c.altPer + c.altApo) / 2;
    DEL.Period = 2 * Pi * std::sqrt(a * a * a / kEarthMu);
    DEL.FinalAngle = 360;
    DEL.VisuRadii(0) = kEarthRadius;
    // The picture holds the whole run: the highest apoapsis the case may reach, with a margin.
    DEL.VisuRadii(1) = kEarthRadius + 1.1 * std::max(c.altApo, c.apoLimit);
    DEL.VisuRadii(2) = kEarthRadius;
    DEL.VisuRadii(3) = 1;

    DCO = ConfigRecord{};
    DCO.Title = c.title;
    DCO.InitialMass = c.mass;
    DCO.MASSE_kg = c.mass;
    DCO.Pousseeunitaire = c.thrust;
    DCO.Isp = c.isp;
    DCO.ThrustersPerSet = 1;
    // Both thruster sets push along the velocity (velocity frame, beta 90 degrees): a zero angle in
    // the inertial frame would point the thrust along the orbit normal, which an equatorial orbit
    // cannot turn into a direction in its plane.
    DCO.ThrusterFrames(1) = ThrustFrame::Velocity;
    DCO.ThrusterFrames(2) = ThrustFrame::Velocity;
    DCO.BetaSet1 = 90;
    DCO.BetaSet2 = 90;
    DCO.IntegrationRungeKuttaStep = 1;
    DCO.ThrustEfficiency = 1;
    DCO.InThrustFactor = 1;
    DCO.OutOfPlaneInertialText = "0";

    DPU = ManoeuvreRecord{};
    DPU.Title = c.title;
    DPU.HalfArc = c.halfArc;
    DPU.CriterionName = c.criterion;
    DPU.CriterionCode = c.criterionCode;
    DPU.AltApoLimit = c.apoLimit;
    DPU.EccLimit = c.eccLimit;
    DPU.TimeEndDuration = c.duration;
    DPU.NbArcsScheduled = 100000;
    DPU.ArcMode = "angle";
    DPU.FirstArcCentre = 3;  // the first arc centred on the apoapsis...
    // ...as the form's apoapsis option writes it into the apsis box, with the arcs following the
    // line of apsides (10000). Arcs fixed in inertial space stop lowering the eccentricity once the
    // apsides have turned or swapped ends, and then raise it again: the GTO would run away before
    // reaching its eccentricity.
    DPU.ApsideNumber = 1 + 10000;
    DPU.ReduceThrust = 1;
    DPU.JulianDayT0 = kJ2000;

    DOP = FocusRecord{};
    DOP.ViewAngles(1) = 30;
    DOP.ViewAngles(2) = 20;
    DOP.ViewValue = 1;

    DDA = DatabaseRecord{};
    DDA.Title = c.title;
    DDA.BuiltWith = "MakeSampleDatabase";
    DDA.TimeStamp = "sample database";
    DDA.ConfigNumber = n;
    DDA.FocusNumber = n;
    DDA.OrbitNumber = n;
    DDA.ManoeuvreNumber = n;
    DDA.Dataset = n;
    DDA.LastCase = 1;

    for (int kind : {KindFocus, KindConfig, KindOrbit, KindManoeuvre, KindExtension11, KindExtension12,
                     KindExtension13, KindExtension14, KindDatabase}) {
        double recno = n;
        EsEnreg(kind, recno);
        if (recno != n) {
            std::fprintf(stderr, "MakeSampleDatabase: record %d of kind %d was not written\n", n, kind);
            std::exit(1);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeSampleDatabase <folder>\n");
        return 2;
    }
    namespace fs = std::filesystem;
    fs::create_directories(argv[1]);
    for (const auto& entry : fs::directory_iterator(argv[1]))
        if (entry.path().extension() == ".set") fs::remove(entry.path());
    ResetProgram();
    RunMode = RunModes::Interactive;
    DataDirectory = fs::absolute(argv[1]).string();
    const double period7000 = 2 * Pi * std::sqrt(7000e3 * 7000e3 * 7000e3 / kEarthMu);
    const Case cases[] = {
        {"LEO 500 km low-thrust raising", 500e3, 500e3, 28.5, 1000, 0.5, 1500, 180, "AltApoMaxi", 1, 600e3, 0, 0},
        {"GTO to GEO raising", 250e3, 35786e3, 0, 2000, 2, 1800, 5, "ExcMini", 2, 0, 0.005, 0},
        {"Coast of one period", 7000e3 - kEarthRadius, 7000e3 - kEarthRadius, 0, 1000, 0, 300, 0, "TIME_END", 6, 0,
         0, period7000},
    };
    int n = 1;
    for (const Case& c : cases) WriteCase(n++, c);
    std::printf("MakeSampleDatabase: %d cases written to %s\n", n - 1, DataDirectory.c_str());
    return 0;
}
