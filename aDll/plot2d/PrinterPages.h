#pragma once
// Printing of the drawing windows, one window at a time on the default printer, and the two
// interactive routines of the 2D engine: the failure box BonaxesWarning and the timed page
// orientation hint.
#include <string>

extern double PrinterSwitchReady;    // 1 once the first printer switch has run
extern std::string LastBonaxesAnswer;
extern double BonaxesAnswerProposed;  // 1 once an answer was proposed

// Prints the current window (PrinterOff other than 1, after asking to end another window's
// page) or stops printing it (1). answer: "EJECT", "CANCEL", or left as given.
void SetWindowPrinterOff(double& PrinterOff, std::string& answer);
// Ends the page of `window` (-1 or less: the current window) when it prints.
void BonFin(double window);
// Reports a 2D engine failure; the user may go on, stop or abort (the program then ends).
void BonaxesWarning(const std::string& text);
// Shows the page-orientation hint for at most 3 s; "Reinitialiser" when the user accepted it.
std::string ShowTimedInfo(const std::string& text);
// How long ShowTimedInfo waits, in seconds (3).
extern double TimedInfoSeconds;

void ResetPrinterPages();
