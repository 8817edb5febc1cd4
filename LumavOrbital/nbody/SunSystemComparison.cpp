#include "LumavOrbital/nbody/SunSystemComparison.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/core/CartesianElements.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/nbody/ConservedSums.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/nbody/SunSystemRun.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"
#include "shared/VectorRoutines.h"

SunSystemComparisonData SunSystemComparison;

void ResetSunSystemComparison() { SunSystemComparison = SunSystemComparisonData{}; }

namespace {

constexpr const char* kRunFault = "FauteRungeKutta";
constexpr int kListingFile = 102;
constexpr int kBodyTableFile = 101;

std::string ResultsFolder() { return XlsDocDirectory.empty() ? rt::CurDir() : XlsDocDirectory; }

// Nothing is written in the read-only and automatic modes.
bool FilesWanted() { return RunMode == RunModes::Interactive; }

// One listing row, appended with the file closed again after it, so that a spreadsheet may open
// the listing while the run goes on.
void WriteListingRow(long i, long N, const std::string& row) {
    rt::Close(kListingFile);
    rt::Open(SunSystemListingPath(), rt::OpenMode::Append, kListingFile);
    if (SunSystemComparison.ListingHeaderDone == 0) {
        std::string header;
        BuildRunHeader(header);
        rt::Print(kListingFile, header + NewLineStr + "Astre T(s) CalculRx Ry Rz EcartsVorlanedRx dRy dRz");
        SunSystemComparison.ListingHeaderDone = 1;
    }
    rt::Print(kListingFile, row);
    if (i == N) rt::Print(kListingFile, "");
    rt::Close(kListingFile);
}

void Listing(long i, long N, const std::string& storedName) {
    SunSystemComparisonData& c = SunSystemComparison;
    try {
        Vec3 d, relative;
        VecLin2(c.r, 1.0, c.rSun, -1.0, relative);
        VecLin2(c.a, 1.0, relative, -1.0, d);
        const std::string row =
            storedName + FormatD6(TTEMPS) + Vec3ToText(c.r) + std::string(10, ' ') + ArrayToText(d);
        WriteListingRow(i, N, row);
    } catch (const std::exception& e) {
        // A listing the disk cannot take is said once in the run, naming it.
        if (SayIfWriteFailure("SunSystemComparison", SunSystemListingPath(), e)) return;
        const double length = static_cast<double>(Panel().SummaryText().size());
        UserWarning("_fauteBuffer" + FormatD6(length));
        Panel().SetSummaryText("");
    }
}

void MarsTable(const std::string& name) {
    SunSystemComparisonData& c = SunSystemComparison;
    rt::Close(kBodyTableFile);
    rt::Open(SunSystemBodyTablePath(name), rt::OpenMode::Append, kBodyTableFile);
    if (c.MarsHeaderDone == 0) {
        rt::Print(kBodyTableFile, " " + name + "_T(s) CalculRx Ry Rz Vorlanerx ry rz  Rcalcul Rvorlane ");
        c.MarsHeaderDone = 1;
    }
    rt::Print(kBodyTableFile, FormatD6(TTEMPS) + ArrayToText(c.r) + ArrayToText(c.a) + FormatD6(NormSeule(c.r)) +
                                  FormatD6(NormSeule(c.a)));
    rt::Close(kBodyTableFile);
}

// Osculating elements of the geocentric state about the body's parent, as a result row; the summary
// box keeps its text and shows the rows' running summary after it.
void ElementRow(long i) {
    SunSystemComparisonData& c = SunSystemComparison;
    StateN& S = SunSystemRunState.Scratch;
    S[1] = c.g[1];
    S[2] = c.gv[1];
    S[3] = c.g[2];
    S[4] = c.gv[2];
    S[5] = c.g[3];
    S[6] = c.gv[3];
    EclipticToEquator(S, S);
    // Without a parent body there is no radius to take the elements with: the row repeats the
    // elements computed last.
    const long p = SunSystemBodies[i].ParentIndex;
    std::string label = "DEL.Planetefoyer";
    if (p != 0) {
        CalculOrbitCart(S, SunSystemBodies[i].ParentGM, SunSystemBodies[p].RadiusKm * 1000);
        // The elements leave the distance alone; the row's altitude is taken from it.
        OrbitElements.R = NormSeule(c.g);
        // The table is about the Sun: the row names the body this orbit is about.
        label = SunSystemBodies[p].Name;
    }
    // The previous row's running summary is replaced, not kept: the box would otherwise grow by a
    // whole summary at every row.
    std::string before = Panel().SummaryText();
    const std::string& shown = c.SummaryShown;
    if (!shown.empty() && before.size() >= shown.size() && before.compare(before.size() - shown.size(), shown.size(), shown) == 0)
        before.erase(before.size() - shown.size());
    else
        before += NewLineStr;
    double time = TTEMPS, code = 0;
    Results(OrbitElements, time, code, label);
    c.SummaryShown = ResultSummaryText + NewLineStr;
    Panel().SetSummaryText(before + c.SummaryShown);
}

}  // namespace

std::string SunSystemListingPath() { return ResultsFolder() + "/aSunSystem_.xls"; }
std::string SunSystemBodyTablePath(const std::string& upperName) {
    return ResultsFolder() + "/aSunSystem_" + upperName + ".xls";
}

void StartSunSystemComparison() {
    SunSystemComparisonData& c = SunSystemComparison;
    c.MarsHeaderDone = 0;
    c.EarthCaptured = 0;
    c.SummaryShown.clear();
    c.rEarth.Fill(0);
    c.vEarth.Fill(0);
    c.aEarth.Fill(0);
}

void CompareSunSystemBody(long i) {
    SunSystemComparisonData& c = SunSystemComparison;
    const SunSystemRunData& run = SunSystemRunState;
    const long N = std::lround(StateSize) / 6;
    const double Z = run.EarthMoonZoom;
    std::string name, storedName;
    ReportedStep(kRunFault, [&] {
        storedName = SunSystemBodies[i].Name;
        name = TrimUcase(storedName);
    });
    c.Analytical = 0;
    c.HasGeocentric = 0;

    const bool listingPass = run.Listing && (run.StepCounter <= 5 || run.StepCounter % 1600 == 1);
    // The listing differences against the theory even while the comparison is off. A comet or a
    // vehicle is not in the theory: no position is asked for it, and none of another body's is
    // left in its place.
    if (run.Comparison || listingPass) {
        if (TheoryHasBody(storedName)) {
            ReportedStep(kRunFault, [&] {
                const double t = StartDayCount + TTEMPS / 86400;
                p_HelioEcliptique(storedName, t, c.a, c.w, 0);
                c.Analytical = 1;
            });
        } else {
            c.a.Fill(0);
            c.w.Fill(0);
        }
    }
    ReportedStep(kRunFault, [&] {
        c.r = SunSystemPos[i];
        c.v = SunSystemVel[i];
    });
    if (i == 1) c.rSun = c.r;
    if (name == "EARTH") {
        c.rEarth = c.r;
        c.vEarth = c.v;
        c.EarthCaptured = 1;
        if (c.Analytical != 0) c.aEarth = c.a;
    }
    if (listingPass && FilesWanted()) Listing(i, N, storedName);
    // The listing's analytical position is not drawn while the comparison is off.
    if (!run.Comparison) c.Analytical = 0;

    if (name == "MARS" && run.Comparison && (run.StepCounter % 200 == 1 || run.StepCounter <= 5) && FilesWanted())
        ReportedStep(kRunFault, [&] {
            try {
                MarsTable(name);
            } catch (const std::exception& e) {
                if (!SayIfWriteFailure("SunSystemComparison", SunSystemBodyTablePath(name), e)) throw;
            }
        });

    if ((name == "MOON" || name == "SONDE_SPATIALE") && c.EarthCaptured != 0) {
        c.HasGeocentric = 1;
        ReportedStep(kRunFault, [&] {
            if (c.Analytical != 0) {
                VecLin2(c.a, 1.0, c.aEarth, -1.0, c.ga);
                VecLin2(c.rEarth, 1.0, c.ga, Z, c.a);
            }
            VecLin2(c.r, 1.0, c.rEarth, -1.0, c.g);
            VecLin2(c.rEarth, 1.0, c.g, Z, c.r);
            VecLin2(c.v, 1.0, c.vEarth, -1.0, c.gv);
            VecLin2(c.vEarth, 1.0, c.gv, Z, c.v);
        });
        if ((run.StepCounter % 160 == 1 && name == "SONDE_SPATIALE") || run.StepCounter < 5)
            ReportedStep(kRunFault, [&] { ElementRow(i); });
    }
}
