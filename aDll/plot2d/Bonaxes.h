#pragma once
// The 2D frame engine: Bonaxes lays a frame out on the printer page (orientation, 10.24 mm
// margins, scale, truncation), sizes the window's picture box to a scaled copy of it, gives both
// devices the pen coordinate system, and draws the outline, the graduated linear or logarithmic
// axes with their legends, and the title.
#include <string>

#include "platform/runtime/FixedArray.h"

extern double BonaxesFrameMode;  // 0 full graduated frame; 5 (or 15) outline and title only
extern double ZeroAxesFlag;      // 1 once a spreadsheet range was plotted: axes through zero

// The tick choice of one axis.
struct TickChoice {
    double TickStep = 0;    // minor tick step: 1, 2, 5 or 10 times a power of ten
    double LabelStep = 0;   // between labelled ticks; 1 decade on a logarithmic axis
    double FirstLabel = 0;  // lower bound rounded down to a multiple of LabelStep
    double LabelDigits = 0; // significant digits of long labels, 3 to 13 (linear axes)
    int Iterations = 0;
};
TickChoice ChooseTicks(double lo, double hi, bool horizontal, bool logarithmic);
// Label texts of a linear axis (PlainNumber, or FormatSignif when longer than 6 characters).
std::string HorizontalLabel(double v, double digits);
std::string VerticalLabel(double v, double digits);

// x2bonaxe and y2bonaxe may be written back (degenerate span); EchelleOuAllure above 1e15 becomes 1.
void Bonaxes(double& x1bonaxe, double& x2bonaxe, double& y1bonaxe, double& y2bonaxe, const std::string& xLegend,
             const std::string& yLegend, double& EchelleOuAllure, const std::string& MessageToPlot);
inline void BonaxesInit(double& x1, double& x2, double& y1, double& y2, const std::string& xl, const std::string& yl,
                        double& e, const std::string& m) {
    Bonaxes(x1, x2, y1, y2, xl, yl, e, m);
}

// Twips per pen unit (a hundredth of a millimetre).
inline constexpr double kTwipsPerPenUnit = 1440.0 / 25.4 / 100.0;

void ResetBonaxes();
