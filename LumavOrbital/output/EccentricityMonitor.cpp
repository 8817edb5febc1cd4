#include "LumavOrbital/output/EccentricityMonitor.h"

#include <algorithm>
#include <cmath>

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/RootFinders.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/output/InvariantText.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "shared/Alerts.h"
#include "shared/NumberFormat.h"

rt::FixedArray<double, 1, 500> EccRingTime;
rt::FixedArray<double, 1, 500> EccRingValue;
double EccRingOldest, EccRingNewest, EccRingCount;
double EccMean, EccResidual, EccSmallest, EccLargest;
double EccTraceOpen;

void ResetEccentricityMonitor() {
    EccRingTime = {};
    EccRingValue = {};
    EccRingOldest = EccRingNewest = EccRingCount = 0;
    EccMean = EccResidual = EccSmallest = EccLargest = 0;
    EccTraceOpen = 0;
}

void StartEccentricityRun() { EccTraceOpen = 0; }

namespace {
long Wrapped(long slot) {
    while (slot < 1) slot += EccRingSize;
    while (slot > EccRingSize) slot -= EccRingSize;
    return slot;
}

// The trace is a by-product of the run: one that cannot be written is said once, and the monitor
// (and the end criteria that read its flag) go on without it.
template <typename Write>
void TraceStep(Write&& write) {
    if (EccTraceOpen < 0) return;
    try {
        write();
    } catch (const std::exception& e) {
        EccTraceOpen = -1;
        ResultFileWriteFailed("EccMeanMonitor", EccFilePath, e);
    }
}
}  // namespace

void EccMeanMonitor(double& minFlag, double& ecc, double& time) {
    if (EccTraceOpen == 0 && RunMode == RunModes::Interactive) {
        TraceStep([] {
            rt::Close(EccFileNumber);
            rt::Open(EccFilePath, rt::OpenMode::Append, EccFileNumber);
            rt::Print(EccFileNumber, "TimeNow, Exc, eccMean, DCO.Pousseeunitaire");
            EccTraceOpen = 1;
        });
    }
    if (EccSampleCount == 0) {
        EccRingOldest = EccRingNewest = EccRingCount = 0;
        EccSmallest = EccLargest = ecc;
    }
    if (ThrustNow <= 0) return;
    EccSampleCount += 1;
    if (RunMode == RunModes::Interactive)
        TraceStep([&] { rt::Print(EccFileNumber, InvariantPrintForm(time) + InvariantPrintForm(ecc)); });

    if (EccRingCount < EccRingSize) {
        EccRingCount += 1;
        EccRingNewest = EccRingCount;
        EccRingOldest = 1;
    } else {
        EccRingNewest = static_cast<double>(Wrapped(static_cast<long>(EccRingNewest) + 1));
        EccRingOldest = static_cast<double>(Wrapped(static_cast<long>(EccRingNewest) + 1));
    }
    const long newest = static_cast<long>(EccRingNewest);
    EccRingTime[newest] = time;
    EccRingValue[newest] = ecc;

    EccResidual = 0;
    if (EccSampleCount > EccFitWindow) {
        // The last EccFitWindow samples, oldest first: at most two runs of the ring.
        rt::FixedArray<double, 1, EccFitWindow> t, y;
        long slot = Wrapped(newest - EccFitWindow + 1);
        for (long k = 1; k <= EccFitWindow;) {
            const long run = std::min<long>(EccFitWindow - k + 1, EccRingSize - slot + 1);
            std::copy_n(&EccRingTime[slot], run, &t[k]);
            std::copy_n(&EccRingValue[slot], run, &y[k]);
            k += run;
            slot = 1;
        }
        // Times about the window's own mean: the normal equations in raw seconds lose every digit on a
        // long run (near 3e6 s the fitted mean and residual come out off by more than the eccentricity).
        double centre = 0;
        for (long k = 1; k <= EccFitWindow; ++k) centre += t[k];
        centre /= EccFitWindow;
        for (long k = 1; k <= EccFitWindow; ++k) t[k] -= centre;
        double a = 0, b = 0, c = 0;
        FitParabola(t, y, EccFitWindow, a, b, c, EccResidual);
        const double since = time - centre;
        EccMean = a + b * since + c * since * since;
        Panel().ShowMeanEccentricity(FormatD6(EccMean));
    }
    if (ecc < EccSmallest) EccSmallest = ecc;
    if (ecc > EccLargest) EccLargest = ecc;
    if ((20 * EccResidual > EccSmallest || EccSmallest < 0.05) && DPU.EccLimit == 0 &&
        EccSmallest + EccResidual / 100 < ecc) {
        minFlag = 1.0;
        if (!NoPlot3d) Panel().ShowEccentricityMinimum("MINIMUM**" + FormatD4(ecc) + " minimini=" + FormatD4(EccSmallest));
        forms::DoEvents();
    }
}
