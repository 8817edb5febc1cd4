#include "LumavOrbital/mainwindow/ParameterGraphs.h"

#include <cmath>
#include <cstdint>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

double PlotSize2D = 110;

namespace {

// Box 1..15: Y and X columns of the fixed plots; the user plots name their column boxes.
constexpr PlotColumns kPlots[16] = {
    {},          {1, 11},   {4, 11},   {5, 11},   {6, 11},   {24, 11},  {0, 0, 0, 1}, {0, 0, 2, 3},
    {27, 11},    {28, 11},  {30, 29},  {32, 31},  {3, 2},    {25, 11},  {0, 0, 4, 5}, {0, 0, 6, 7}};

// The fixed plots first, then the user plots, as the result rows always drew them.
constexpr int kDrawOrder[15] = {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 6, 7, 14, 15};

void PlotElement(std::int32_t x, std::int32_t y, std::int32_t n, double clearOff, double size) {
    std::int32_t unused = 0;
    double red = 100, green = 0, blue = 50;
    DrawVariant sizeMm(size);
    CheckDraw(Draw().PlotElementTab(x, y, unused, n, clearOff, red, green, blue, sizeMm), "PlotElementTab");
}

// Columns of the drawing library's element table, the table the graphs read.
constexpr double kElementTableColumns = 90;

// The number at the start of a column box, rounded to a whole number (ties to even); a number
// outside the table's columns (or no number at all) names no column: 0, no graph.
int ColumnOf(const std::string& text) {
    double column = 0;
    try {
        column = std::nearbyint(rt::Val(text));
    } catch (const rt::RuntimeError&) {
        return 0;  // a number too large for a double ("1e400")
    }
    return column >= 1 && column <= kElementTableColumns ? static_cast<int>(column) : 0;
}

}  // namespace

PlotColumns PlotBoxColumns(int i) { return i >= 1 && i <= 15 ? kPlots[i] : PlotColumns{}; }

void PlotParameterGraphs() {
    if (PlotSize2D == 0) PlotSize2D = 110;
    FrmControlForm& panel = FrmControl();
    for (int i : kDrawOrder) {
        if (panel.Check13(i).Value() != forms::vbChecked) continue;
        PlotColumns c = kPlots[i];
        if (c.yBox >= 0) {
            c.y = ColumnOf(panel.Text1(c.yBox).Text());
            c.x = ColumnOf(panel.Text1(c.xBox).Text());
            if (c.y == 0 || c.x == 0) continue;
        }
        PlotElement(c.x, c.y, i - 1, 0, PlotSize2D);
    }
}

void ClearParameterPlot(int n) { PlotElement(11, 24, n, 1, 110); }

void ResetParameterPlots() { PlotElement(11, 24, 1, 4, 110); }

void ResetParameterGraphs() { PlotSize2D = 110; }
