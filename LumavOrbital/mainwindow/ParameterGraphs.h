#pragma once
// The 2D parameter plots of the control panel: each ticked plot box draws one column of the result
// table against another into its 2D plot of the drawing library.

// Size of the 2D plots, from the panel's plot size box (110 when the box reads 0).
extern double PlotSize2D;

// The columns of plot box i (1..15): fixed ones, or those of two column boxes for the user plots.
struct PlotColumns {
    int y = 0, x = 0;
    int yBox = -1, xBox = -1;  // column boxes of a user plot, -1 for a fixed plot
};
PlotColumns PlotBoxColumns(int i);

// Redraws every ticked plot box with the rows gathered so far; a user plot whose column boxes do
// not both round to a non-zero number is skipped.
void PlotParameterGraphs();
// Clears 2D plot n and hides its window; the element table keeps its rows.
void ClearParameterPlot(int n);
// Resets every 2D plot and restarts the element table's rows.
void ResetParameterPlots();

void ResetParameterGraphs();
