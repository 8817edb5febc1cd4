/*
 * Defines the drawing-view globals. ResetRunDrawing sets every window record back to its all-zero
 * defaults and zeroes the current view parameters, sphere centre, pen colour, axis flags and
 * set-up mode.
 */
#include "LumavOrbital/runstate/RunDrawing.h"

rt::FixedArray<WindowViewRecord, 0, 10> WindowViewSettings{};
double BonaxeCubique = 0;
double LargeurEch0Mm = 0;
double HauteurEch0Mm = 0;
double TailleEcranCoefficient = 0;
Vec3 SphereCentre{};
double AxisLineType = 0;
Vec3 PenColourRGB{};
double NoAxeFlag = 0;
double DrawingSetupMode = 0;

void ResetRunDrawing() {
    WindowViewSettings.Fill(WindowViewRecord{});
    BonaxeCubique = LargeurEch0Mm = HauteurEch0Mm = TailleEcranCoefficient = 0;
    SphereCentre.Fill(0);
    AxisLineType = 0;
    PenColourRGB.Fill(0);
    NoAxeFlag = 0;
    DrawingSetupMode = 0;
}
