#pragma once
// Drawing settings the main window hands to the run's window set-ups.

// 1.0 after the Porkchops button: the drawing windows are placed for the porkchop layout.
extern double PorkchopDrawMode;
// 1: the drawings are not printed ("Printer Off rapide").
extern double PrinterOffOption;
// The precision setting the window set-ups pass to the library's NotHighP.
extern double NotHighPSetting;

// Start-of-program values.
void ResetDrawingModes();
