/*
 * Colours the band status line each call from the vehicle's distance to the perturbing body, set
 * against one, two and five sphere-of-influence radii. Each band moves from never entered, to
 * inside, to left. Any of those moves sets MoonRowDue, which converts Y into the polar state P and
 * writes one result row. The innermost band the vehicle is in decides the colour. Rgb packs red +
 * 256 green + 65536 blue: Rgb(255, 0, 0) is 255.
 */
#include "LumavOrbital/engine/MoonApproachMonitor.h"

#include <string>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "shared/NumberFormat.h"

double PerturbBodyDistance = 0;
double InfluenceRadius = 0;
double MoonBand1 = 0, MoonBand2 = 0, MoonBand5 = 0;
double MoonRowDue = 0;

namespace {
constexpr long Rgb(long r, long g, long b) { return r + 256 * g + 65536 * b; }
}  // namespace

void MoonApproachMonitor(const State8& Y, State8& P, double& periapsisAltitude, double& time, double& rowCode) {
    const double D = PerturbBodyDistance, R = InfluenceRadius;
    // With InfluenceRadius still 0 every test is false, and the line turns grey on each call.
    const bool in1 = D < R, in2 = D < 2 * R, in5 = D < 5 * R;
    RunPanel& panel = Panel();
    if (in1) {
        panel.SetBandStatusColour(Rgb(255, 0, 0));
        if (MoonBand1 == 0) MoonBand1 = 1, MoonRowDue = 1;
    } else if (MoonBand1 == 1) {
        MoonBand1 = 2, MoonRowDue = 1;
    }
    if (in2) {
        panel.ShowBandAltitude(FormatPattern(periapsisAltitude, " #,##0. \\m") + " AltpMoon");
        // The inner band's red stays while band 1 is inside; the same rule holds for band 5 below.
        if (MoonBand1 != 1) panel.SetBandStatusColour(Rgb(0, 0, 255));
        if (MoonBand2 == 0) MoonBand2 = 1, MoonRowDue = 1;
    } else if (MoonBand2 == 1) {
        MoonBand2 = 2, MoonRowDue = 1;
    }
    if (in5) {
        if (MoonBand2 != 1) panel.SetBandStatusColour(Rgb(100, 0, 100));
        // A band that has been left stays at 2, so entering it again writes no row.
        if (MoonBand5 == 0) MoonBand5 = 1, MoonRowDue = 1;
    } else {
        panel.SetBandStatusColour(Rgb(100, 100, 100));
        if (MoonBand5 == 1) MoonBand5 = 2, MoonRowDue = 1;
    }
    if (MoonRowDue != 0) {
        xPolarise(Y, P);
        CalculOrbite(P, DEL.FocusMu, DEL.FocusRadius, OrbitElements);
        std::string label = "DEL.Planetefoyer";
        Results(OrbitElements, time, rowCode, label);
        MoonRowDue = 0;
    }
}

void StartMoonApproachRun() {
    MoonBand1 = MoonBand2 = MoonBand5 = 0;
    MoonRowDue = 0;
}

void ResetMoonApproachMonitor() {
    StartMoonApproachRun();
    PerturbBodyDistance = 0;
    InfluenceRadius = 0;
}
