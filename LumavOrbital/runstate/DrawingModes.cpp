/*
 * Sets the porkchop, printer and precision drawing settings back to zero.
 */
#include "LumavOrbital/runstate/DrawingModes.h"

double PorkchopDrawMode = 0;
double PrinterOffOption = 0;
double NotHighPSetting = 0;

void ResetDrawingModes() {
    PorkchopDrawMode = 0;
    PrinterOffOption = 0;
    NotHighPSetting = 0;
}
