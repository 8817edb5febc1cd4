#pragma once
// Font and line attribute of the current window, kept in step on its picture box and, when the
// window prints, on the printer; and small services of the 2D engine.
#include <string>

// Printer font indexes of the first Courier, Arial and Times faces, read once.
extern double PrinterFontsListed;
extern double CourierFontIndex, ArialFontIndex, TimesFontIndex;
extern std::string LastFontNote;

// Font of the current window: the first letter of name chooses Courier ("C"), Arial ("H" or "A",
// stored as "A") or Times ("T") among the printer's fonts; size in points.
void SetPlotFont(double size, const std::string& name);
// The desktop's small font: the least size (points) a text is shown at on screen. Printed pages
// keep the sizes asked for.
inline constexpr double kLeastScreenFontSize = 8;
inline double ScreenFontSize(double size) { return size < kLeastScreenFontSize ? kLeastScreenFontSize : size; }
void ListPrinterFonts(double& courier, double& arial, double& times);
// Decimal logarithm; -6 (standing for 10^-6) for zero and negative values.
double SafeLog10(double x);
// Codes 1 to 9: line width; 10 to 16: width 1 and dash style code - 10; 0 or less counts as 1,
// above 16 as 11.
void ApplyLineAttribute(double code);
// The next frame is the reduced frame around a 3D view.
void SetBonaxesFrame3D();

void ResetFonts();
