#include "LumavOrbital/nbody/SunSystemRun.h"

#include <algorithm>
#include <cmath>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/StateRoutines.h"
#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/nbody/ConservedSums.h"
#include "LumavOrbital/nbody/NbodyEquations.h"
#include "LumavOrbital/nbody/SunSystemComparison.h"
#include "LumavOrbital/nbody/SunSystemDrawing.h"
#include "LumavOrbital/nbody/SunSystemDriver.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Form.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"


SunSystemRunData SunSystemRunState;

void ResetSunSystemRun() { SunSystemRunState = SunSystemRunData{}; }

namespace {

constexpr const char* kRunFault = "FauteRungeKutta";

long BodiesInState() { return std::lround(StateSize) / 6; }

// Pause: the run waits, letting events run, until Pause is pressed again (Arretrunge = 1). Stop
// alone does not release it; the end of the program does.
void PauseRun() {
    PauseButtonWait waiting;
    Arretrunge = StopCode::Run;
    float seconds = 0.1f, sleepMs = 20;
    while (Arretrunge != StopCode::Pause && !forms::EndRequested()) {
        forms::DoEvents();
        WaitSeconds(seconds, sleepMs);
    }
    Arretrunge = StopCode::Run;
}

void TakeStep(StateN& Y, double& h) {
    SunSystemRunData& s = SunSystemRunState;
    s.StepCounter += 1;
    RungeKuttaOrder = 5;
    RungeOrderSystSol(RungeKuttaOrder, h, Y, s.Ynext, 1.0, fRungeSystSol);
    StateCopy(s.Ynext, Y);
    TTEMPS = Y[std::lround(StateSize)];
}

// Steps 12 and 13: the zoom of the Earth-Moon offsets and the interval of the drawing passes.
void AfterStep() {
    SunSystemRunData& s = SunSystemRunState;
    s.EarthMoonZoom = Panel().EarthMoonZoom();
    Panel().ShowEarthMoonZoom(GeneralNumber(s.EarthMoonZoom));
    s.PassInterval = s.Comparison ? 5 : 20;
}

// Steps 15 and 16: the run's date and step in the status line, and one clearing per tick of
// "Clear the graph". A run that goes past 31 12 9999 shows its step without a date from there on.
void StatusAndClear() {
    SunSystemRunData& s = SunSystemRunState;
    ReportedStep(kRunFault, [] {
        Panel().ShowRunTime("T=" + CalendarDateText(TTEMPS / 86400 + SunSystemDate, "DD/MM/YYYY h:mm ") + "pas=" +
                            FormatPattern(DTRUNGE, " #,##0.0"));
    });
    if (!Panel().SunSystemClearGraph()) {
        s.ClearedMark = false;
    } else if (!s.ClearedMark) {
        ReportedStep(kRunFault, [] { CheckDraw(Draw().ClearImageWindow(), "ClearImageWindow"); });
        s.ClearedMark = true;
    }
}

// The last step went past the limit, or Stop brought the limit back to the present time: steps
// back onto it. A step the control shortens leaves a remainder, which is stepped again, so the run
// always ends on the limit itself.
void LandOnLimit(StateN& Y) {
    const double limit = DPU.EndTimeLimit;
    const double close = 1e-12 * std::max(1.0, std::fabs(limit)) + 1e-9;
    for (int attempt = 0; attempt < 100; ++attempt) {
        double h = limit - TTEMPS;
        TakeStep(Y, h);
        DTRUNGE = limit - TTEMPS;
        if (std::fabs(DTRUNGE) <= close) break;
    }
    if (std::fabs(DTRUNGE) <= close) {
        Y[std::lround(StateSize)] = limit;
        TTEMPS = limit;
        DTRUNGE = 0;
    }
}

}  // namespace

void SunSystemDrawingPass(const StateN& Y, bool sums) {
    SunSystemRunData& s = SunSystemRunState;
    const long N = BodiesInState();
    ExtractSunSystemState(Y);
    if (sums) ConservedSumsPass();
    s.Comparison = Panel().SunSystemComparison();
    FitSunWindowToBodies(N);
    for (long i = 1; i <= N; ++i) {
        CompareSunSystemBody(i);
        DrawSunSystemBody(i);
    }
    ShowNextBodyName(N);
}

void RunSolarSystem(StateN& Y) {
    SunSystemRunData& s = SunSystemRunState;
    s.Ynext = StateN{};
    s.Scratch = StateN{};
    ReportedStep(kRunFault, [&] { TTEMPS = Y[std::lround(StateSize)]; });
    Panel().ShowVisualResults();
    InitConservedSums(Y);
    DTRUNGE = 1000;
    s.StepCounter = 0;
    StartSunSystemComparison();
    SunSystemDrawingPass(Y, false);
    DCO.EpsilonRadius = 0.01;

    // At least one step, then on while the limit is ahead.
    do {
        s.Listing = Panel().SunSystemListing();
        if (Arretrunge == StopCode::Pause) PauseRun();
        if (forms::EndRequested()) return;
        ReportedStep(kRunFault, [&] { TakeStep(Y, DTRUNGE); });
        AfterStep();
        if (s.StepCounter % static_cast<std::int32_t>(s.PassInterval) == 1 || TTEMPS >= DPU.EndTimeLimit)
            SunSystemDrawingPass(Y, true);
        StatusAndClear();
    } while (TTEMPS < DPU.EndTimeLimit);

    ReportedStep(kRunFault, [&] { LandOnLimit(Y); });
    AfterStep();
    SunSystemDrawingPass(Y, true);
    StatusAndClear();
}
