#pragma once
// Contour maps of a grid drawn in a picture box: a frame with number or date graduations, evenly
// spaced levels coloured from a rainbow, iso-lines traced cell by cell with a legend entry per level.
// Nothing is filled. The porkchop planner draws its departure, arrival and total grids with it.
//
// Arrays are indexed from 1, the last index being the count; the first axis is drawn horizontally.
// Dates are date serials (day 0 = 30 December 1899, the fraction the time of day).
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/runtime/Arrays.h"

namespace forms {
class PictureBox;
}

// One contour level; CONREC writes back a LineWidth of 0 as 1 and a LabelSize below 7 as 7 (when
// any level has a label).
struct ContourLevel {
    double LevelValue = 0;
    std::int32_t LineColor = 0;  // red + 256 green + 65536 blue
    std::int32_t LineWidth = 0;  // pixels
    std::string LevelLabel;      // empty or blank: no legend entry
    std::int32_t LabelColor = 0;
    std::int32_t LabelSize = 0;  // points
};

// The legend work data of one level in one CONREC call: a BoxWidth of 0 means no entry wanted, or
// the entry is drawn.
struct LegendBox {
    double BoxWidth = 0, BoxHeight = 0;
    float BoxLeft = 0, BoxRight = 0, BoxBottom = 0, BoxTop = 0;
};

// ---- palettes ----

// n colours, entries 0 to n - 1: 2 (white, grey), 16 and 256 (blue through green to red), 1280 (the
// rainbow, magenta to red), 1281 and 1792 (bands of 256 steps); any other n gives n black entries.
std::vector<std::int32_t> LevelPalette(long n);
// The rainbow's red, green and blue fractions (0..1) of value between low and high.
void RainbowColor(double value, double low, double high, double& red, double& green, double& blue);

// ---- picture routines and axes ----

// (x1, y1) becomes the top-left corner of the picture, (x2, y2) the bottom-right.
void PictureScale(forms::PictureBox& picture, double x1, double y1, double x2, double y2);
void PictureLine(forms::PictureBox& picture, float x1, float y1, float x2, float y2, std::int32_t colour);
// Sets the point; the picture's text position moves there.
void PicturePoint(forms::PictureBox& picture, double x, double y, std::int32_t colour);
// The smallest whole number not below x.
double CeilValue(double x);

// The graduation step of a range (x1 < x2) and the range rounded outwards to whole steps.
void MapAxisStep(double& x1, double& x2, float& step);
// The label format of an axis: "#0.0##" asks for dates ("dd mmm yy") inside the date window
// (10 April or 4 October 1857 by the user's date order, to 1 January 3000) and whole numbers
// ("### ##0") outside; a span below shortSpan then takes shortFormat whatever was asked.
void MapAxisFormat(double x1, double x2, double shortSpan, const std::string& shortFormat, std::string& format);
// A graduation label: date patterns for dates (none for a day outside 1 1 100 to 31 12 9999),
// number patterns otherwise.
std::string MapAxisLabel(double value, const std::string& format);

// A graduation of a map's axis: its value, its label, the label's size and top-left corner, and
// whether the label is printed (clear of the previous one and inside the frame).
struct MapGraduation {
    bool horizontal = true;
    float t = 0;
    std::string text;
    double width = 0, height = 0, x = 0, y = 0;
    bool printed = false;
};
// The graduations of both axes, the horizontal axis's first, of the frame that DrawMapAxes draws for
// the same ranges and formats, measured in the picture's font and scale.
std::vector<MapGraduation> MapGraduations(forms::PictureBox& picture, double x1, double x2, double y1, double y2,
                                          std::string xFormat, std::string yFormat);
// Prints the printed graduation labels of that frame again on the picture's background, over what
// the map drew.
void PrintGraduationsOverMap(forms::PictureBox& picture, double x1, double x2, double y1, double y2,
                             const std::string& xFormat, const std::string& yFormat);

// Clears the picture, rounds both ranges outwards to whole steps, scales the picture to exactly
// those ranges (vertical axis up), and draws dotted graduations with labels, the axis lines, arrows
// on zero lines inside a range, the axis titles and the map title. pixelWidth and pixelHeight give
// `pixels` in user units. False (after a critical message box) when a step failed.
bool DrawMapAxes(forms::PictureBox& picture, double& x1, double& x2, double& y1, double& y2, std::string& xFormat,
                 std::string& yFormat, std::int32_t pixels, float& pixelWidth, float& pixelHeight,
                 const std::string& title, const std::string& xTitle, const std::string& yTitle, bool keepDrawing);

// ---- contour tracing ----

// One iso-line segment across a cell.
struct ContourSegment {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};
// The segments (0, 1 or 2) of the level across one cell whose corners 1..4 are (i, j), (i, j + 1),
// (i + 1, j), (i + 1, j + 1); cx, cy, cz are indexed by corner number (element 0 unused).
int ContourCellSegments(const double cx[5], const double cy[5], const double cz[5], double level,
                        ContourSegment segments[2]);

// Draws the iso-lines of z over the mesh (x, y) for strictly increasing levels into a picture whose
// scale is set, with one legend entry per labelled level stacked at the lower right. errorText
// comes back empty, or with the failure's description ("Error in Input Parameters", "Error in
// Contour Levels", or the error's own text), nothing more being drawn after it.
// The text as it fits a width of the picture's units: whole, or cut and ended with " . . . .".
std::string FittedText(forms::PictureBox& p, const std::string& text, double width);
// The legend box of a level, [xl, xr] in the picture's units: its right edge on xRight inside the
// picture, wide enough for the box and for the label printed from its left edge.
void LegendBoxSpan(forms::PictureBox& p, double xRight, double boxWidth, double labelWidth, double& xl, double& xr);
// The smallest text a map draws on the screen, in points: the desktop's small font. A smaller size
// asked for (the axes' 6, a level's LabelSize of 7) is drawn at this one.
inline constexpr double kLeastMapFontSize = 8;
// Where a legend entry was drawn, in the picture's units: its box and its label.
struct LegendSpan {
    double left = 0, right = 0, bottom = 0, top = 0;
};
struct DrawnLegend {
    LegendSpan box, label;
    long level = 0;
};
// drawnLegends, when given, receives the entries drawn, in the order drawn.
void CONREC(forms::PictureBox& picture, const rt::DynArray<double>& x, const rt::DynArray<double>& y,
            const rt::DynArray2<double>& z, rt::DynArray<ContourLevel>& levels, std::string& errorText,
            std::vector<DrawnLegend>* drawnLegends = nullptr);

// ---- the map ----

double MinOfValues(std::initializer_list<double> values);
double MaxOfValues(std::initializer_list<double> values);
// Smallest and largest z(i, j) over the counts of x and y, every cell counted.
void GridMinMax(const rt::DynArray<double>& x, const rt::DynArray<double>& y, const rt::DynArray2<double>& z,
                double& minimum, double& maximum);
// The levels 1..levelCount of a grid between zmin and zmax: bounds from the factors (both become
// 1.1 when |zmin| + |zmax| < 50, written back), values rounded to 3 significant digits, colours
// spread over the palette, labels in labelFormat.
rt::DynArray<ContourLevel> BuildContourLevels(double zmin, double zmax, double levelCount, double& lowFactor,
                                              double& highFactor, const std::string& labelFormat,
                                              const std::vector<std::int32_t>& palette);

// The contour map of z over (x, y) in the picture. The caller's arrays are not changed; swapAxes not
// 0 draws y horizontally (the transposed grid, titles exchanged). lowFactor and highFactor may come
// back as 1.1 (small grids), and a caller that keeps them passes 1.1 to its later maps.
void PlotLevelLines(const rt::DynArray<double>& x, const rt::DynArray<double>& y, const rt::DynArray2<double>& z,
                    double levelCount, double& lowFactor, double& highFactor, forms::PictureBox& picture,
                    const std::string& xTitle, const std::string& yTitle, const std::string& title, double swapAxes,
                    const std::string& labelFormat);
