// Frame, graduations and titles of a contour map, and the picture routines the tracing draws with.
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "LumavOrbital/transfer/LevelLines.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "shared/NumberFormat.h"

namespace {

// Marker for an automatic format: when a caller passes exactly this pattern, MapAxisFormat
// replaces it with a date or number pattern chosen from the range.
constexpr const char* kAutomaticFormat = "#0.0##";
// Packs 100 into each of the three low bytes, so every channel of the grid and axis colour is the
// same.
constexpr std::int32_t kGrey = 100 + 256 * 100 + 65536 * 100;
constexpr long kTitleColour = forms::RGB(200, 50, 100);

// Heights are distances: positive whichever way the vertical axis points.
double Height(forms::PictureBox& p, const std::string& text) { return std::fabs(p.TextHeight(text)); }
double Width(forms::PictureBox& p, const std::string& text) { return std::fabs(p.TextWidth(text)); }

void PrintAt(forms::PictureBox& p, double x, double y, const std::string& text) {
    p.SetCurrentX(x);
    p.SetCurrentY(y);
    p.Print(text, false);
}

// The graduations first, first + step, ... up to last, counted in single precision as they are
// drawn. The count ends where a step no longer advances the value (a step below the precision of
// the values, or values without end) and after more graduations than a frame can show.
template <typename Body>
void ForEachGraduation(float first, float last, float step, Body body) {
    constexpr int kMostGraduations = 100;
    int drawn = 0;
    for (float t = first; t <= last && drawn < kMostGraduations; ++drawn) {
        body(t);
        const float next = t + step;
        // The negated test also stops on a zero, negative or NaN step, and on a step lost to float
        // rounding; without it the loop would run to the 100-graduation limit on the same value.
        if (!(next > t)) break;
        t = next;
    }
}

}  // namespace

std::string FittedText(forms::PictureBox& p, const std::string& text, double width) {
    const double wT = Width(p, text);
    if (wT <= width) return text;
    const std::string ellipsis = " . . . .";
    // Proportional estimate of how many characters fit beside the ellipsis. For example, a
    // 20-character text 200 wide, a width of 120 and an ellipsis 40 wide give floor(80·20/200) = 8
    // characters.
    double keep = std::floor((width - Width(p, ellipsis)) * static_cast<double>(text.size()) / wT);
    // The proportional cut suits even letters; narrower ones may still overflow: cut further.
    while (keep > 0 && Width(p, text.substr(0, static_cast<std::size_t>(keep)) + ellipsis) > width) keep -= 1;
    // When even the ellipsis alone is wider than the space, keep is not positive and only the
    // ellipsis is returned.
    return text.substr(0, keep > 0 ? static_cast<std::size_t>(keep) : 0) + ellipsis;
}

void PictureScale(forms::PictureBox& picture, double x1, double y1, double x2, double y2) {
    picture.Scale(x1, y1, x2, y2);
}

void PictureLine(forms::PictureBox& picture, float x1, float y1, float x2, float y2, std::int32_t colour) {
    picture.Line(x1, y1, x2, y2, colour);
}

void PicturePoint(forms::PictureBox& picture, double x, double y, std::int32_t colour) { picture.PSet(x, y, colour); }

double CeilValue(double x) { return std::ceil(x); }

void MapAxisStep(double& x1, double& x2, float& step) {
    float span = static_cast<float>(x2 - x1);
    // The starting step is the power of ten at or above span/20. For 3 to 47, span 44 gives 2.2,
    // so the step starts at 10.
    step = static_cast<float>(std::pow(10.0, CeilValue(std::log10(span / 20.0f))));
    while (span / step < 5) step /= 2;
    if (span / step > 10) step *= 2;
    // Rounding the quotients to three decimals keeps a float error such as 9.0000001 from widening
    // the range by a whole step. For 3 to 47 with step 5, 0.6 and 9.4 become 0 and 50.
    const double q1 = rt::Round(x1 / step, 3);
    const double q2 = rt::Round(x2 / step, 3);
    x1 = std::floor(q1) * step;
    x2 = CeilValue(q2) * step;
}

void MapAxisFormat(double x1, double x2, double shortSpan, const std::string& shortFormat, std::string& format) {
    if (format == kAutomaticFormat) {
        const double first = rt::DateValue("4/10/1857");
        const double last = rt::DateValue("1/1/3000");
        // Both ends must lie strictly inside the date window before the axis is labelled as dates.
        const bool dates = x1 > first && x1 < last && x2 > first && x2 < last;
        format = dates ? "dd mmm yy" : "### ##0";
    }
    // Runs after the automatic choice, so a narrow span gets the finer short format even when the
    // caller named a format.
    if (x2 - x1 < shortSpan) format = shortFormat;
}

std::string MapAxisLabel(double value, const std::string& format) {
    // The date patterns are the only ones with day or hour fields. A graduation on a day outside
    // the calendar has no label.
    if (format.find('d') != std::string::npos || format.find('h') != std::string::npos)
        return CalendarDateText(value, format);
    return FormatPattern(value, format);
}

namespace {

// The ranges as a frame shows them: ordered, not empty, rounded outwards to whole steps, with their
// label formats.
void FrameRanges(double& x1, double& x2, double& y1, double& y2, std::string& xFormat, std::string& yFormat,
                 float& xStep, float& yStep) {
    // MapAxisStep takes the logarithm of the span, so an empty range is widened by one unit first.
    if (x1 == x2) x2 = x1 + 1;
    if (y1 == y2) y2 = y1 + 1;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Formats are chosen on the ordered but not yet rounded ranges; the steps below then widen
    // x1..y2 in place.
    MapAxisFormat(x1, x2, 3, "d h:m", xFormat);
    MapAxisFormat(y1, y2, 5, "dd mmm yy h:m", yFormat);
    MapAxisStep(x1, x2, xStep);
    MapAxisStep(y1, y2, yStep);
}

std::vector<MapGraduation> Graduations(forms::PictureBox& p, double x1, double x2, double y1, double y2, float xStep,
                                       float yStep, const std::string& xFormat, const std::string& yFormat) {
    std::vector<MapGraduation> out;
    // A label is printed only clear of the previous one and inside the frame.
    double nextFree = x1;
    // The limit goes a tenth of a step past x2, so a graduation that falls on x2 is still counted
    // despite float accumulation.
    ForEachGraduation(static_cast<float>(x1), static_cast<float>(x2 + 0.1 * xStep), xStep, [&](float t) {
        MapGraduation g{true, t, MapAxisLabel(t, xFormat)};
        g.width = Width(p, g.text);
        g.height = Height(p, g.text);
        const double left = t - g.width / 2, right = left + g.width;
        // A label is printed only after the gap left by the previous printed label, and only if it
        // ends before the right edge. Its successor must start at least half a label width further
        // right.
        g.printed = left > nextFree && right < x2;
        if (g.printed) nextFree = left + 1.5 * g.width;
        g.x = t - g.width / 2;
        // Print writes downward from CurrentY on the upward-growing scale, so this puts the
        // label's top one text height above the bottom edge.
        g.y = y1 + g.height;
        out.push_back(g);
    });
    nextFree = y1;
    ForEachGraduation(static_cast<float>(y1), static_cast<float>(y2 + 0.1 * yStep), yStep, [&](float t) {
        MapGraduation g{false, t, MapAxisLabel(t, yFormat)};
        g.width = Width(p, g.text);
        g.height = Height(p, g.text);
        const double bottom = t - g.height / 2, top = bottom + 1.5 * g.height;
        g.printed = bottom > nextFree && top < y2;
        // Vertical labels are thinned far more: the next one must start five text heights higher.
        if (g.printed) nextFree = bottom + 5 * g.height;
        g.x = x1;
        // Half a height above the graduation centres the label on its grid line.
        g.y = t + g.height / 2;
        out.push_back(g);
    });
    return out;
}

void SetGraduationFont(forms::PictureBox& p) {
    p.SetFontName("MS Serif");
    p.SetFontSize(kLeastMapFontSize);  // the graduations and axis titles, readable
    p.SetFontBold(false);
}

}  // namespace

std::vector<MapGraduation> MapGraduations(forms::PictureBox& p, double x1, double x2, double y1, double y2,
                                          std::string xFormat, std::string yFormat) {
    float xStep = 0, yStep = 0;
    FrameRanges(x1, x2, y1, y2, xFormat, yFormat, xStep, yStep);
    return Graduations(p, x1, x2, y1, y2, xStep, yStep, xFormat, yFormat);
}

void PrintGraduationsOverMap(forms::PictureBox& picture, double x1, double x2, double y1, double y2,
                             const std::string& xFormat, const std::string& yFormat) {
    forms::PictureBox& p = picture;
    const bool transparent = p.FontTransparent();
    SetGraduationFont(p);
    // Subtracting from 0xFFFFFF inverts each channel of the background, so a white background
    // gives black text.
    p.SetForeColor(0xFFFFFF - forms::ResolveColor(p.BackColor()));
    // Labels printed over the map get an opaque background; the caller's transparency is restored
    // after printing.
    p.SetFontTransparent(false);
    for (const MapGraduation& g : MapGraduations(p, x1, x2, y1, y2, xFormat, yFormat))
        if (g.printed) PrintAt(p, g.x, g.y, g.text);
    p.SetFontTransparent(transparent);
}

// Ranges and formats come back rounded and resolved. pixelWidth and pixelHeight return the size of
// `pixels` pixels in map units.
bool DrawMapAxes(forms::PictureBox& picture, double& x1, double& x2, double& y1, double& y2, std::string& xFormat,
                 std::string& yFormat, std::int32_t pixels, float& pixelWidth, float& pixelHeight,
                 const std::string& title, const std::string& xTitle, const std::string& yTitle, bool keepDrawing) {
    forms::PictureBox& p = picture;
    try {
        float xStep = 0, yStep = 0;
        FrameRanges(x1, x2, y1, y2, xFormat, yFormat, xStep, yStep);
        SetGraduationFont(p);

        p.Cls();
        // The top-left corner is (x1, y2) and the bottom-right is (x2, y1), so y grows upward.
        PictureScale(p, x1, y2, x2, y1);
        p.SetAutoRedraw(true);

        // The y scale is reversed, so the one-pixel sizes are taken as absolute values.
        const double unitX = std::fabs(p.FromPixelX(1) - p.FromPixelX(0));
        const double unitY = std::fabs(p.FromPixelY(1) - p.FromPixelY(0));
        pixelWidth = static_cast<float>(pixels * unitX);
        pixelHeight = static_cast<float>(pixels * unitY);
        // 4 points (80 twips, 15 twips a pixel) for the arrowheads.
        const double ax = 80.0 / 15.0 * unitX, ay = 80.0 / 15.0 * unitY;

        p.SetDrawMode(forms::vbCopyPen);
        p.SetDrawWidth(1);
        p.SetDrawStyle(forms::vbDot);
        p.SetForeColor(0xFFFFFF - forms::ResolveColor(p.BackColor()));

        const std::vector<MapGraduation> graduations = Graduations(p, x1, x2, y1, y2, xStep, yStep, xFormat, yFormat);
        // Keeps the height of the last horizontal label for placing the x title; it stays 0 when
        // there are no graduations.
        double h = 0;
        for (const MapGraduation& g : graduations) {
            if (!g.horizontal) continue;
            h = g.height;
            if (g.printed) PrintAt(p, g.x, g.y, g.text);
            // A grid line whose label was printed starts above that label, so it does not cross
            // the text.
            PictureLine(p, g.t, static_cast<float>(g.printed ? y1 + h : y1), g.t, static_cast<float>(y2), kGrey);
        }
        if (!xTitle.empty()) PrintAt(p, x2 - 1.1 * Width(p, xTitle), y1 + 2 * h, xTitle);

        p.SetDrawStyle(forms::vbSolid);
        const double hW = Height(p, "W");
        const double axisX = x1 + hW / 5;
        PictureLine(p, static_cast<float>(axisX), static_cast<float>(y1), static_cast<float>(axisX),
                    static_cast<float>(y2), kGrey);
        // The vertical zero axis with its arrowhead is drawn only when x = 0 lies within the
        // frame. Its tip stops a thirtieth of the height below the top.
        if (x1 <= 0 && 0 <= x2) {
            const double yTip = y2 - (y2 - y1) / 30;
            PictureLine(p, 0, static_cast<float>(y1), 0, static_cast<float>(yTip), kGrey);
            PictureLine(p, 0, static_cast<float>(yTip), static_cast<float>(-ax / 2), static_cast<float>(yTip - ay),
                        kGrey);
            PictureLine(p, 0, static_cast<float>(yTip), static_cast<float>(ax / 2), static_cast<float>(yTip - ay),
                        kGrey);
        }

        p.SetDrawStyle(forms::vbDot);
        for (const MapGraduation& g : graduations) {
            if (g.horizontal) continue;
            // A printed label pushes its grid line start 1.1 label widths to the right.
            PictureLine(p, static_cast<float>(g.printed ? x1 + 1.1 * g.width : x1), g.t, static_cast<float>(x2), g.t,
                        kGrey);
            if (g.printed) PrintAt(p, g.x, g.y, g.text);
        }
        // The y title goes at the top-left and is cut to the width from x1 to the right edge of
        // the scale.
        if (!yTitle.empty()) PrintAt(p, x1, y2, FittedText(p, yTitle, std::fabs(p.ScaleLeft() + p.ScaleWidth() - x1)));

        p.SetDrawStyle(forms::vbSolid);
        const double wW = Width(p, "w");
        const double axisY = y1 + 1.1 * wW / 7;
        PictureLine(p, static_cast<float>(x1), static_cast<float>(axisY), static_cast<float>(x2),
                    static_cast<float>(axisY), kGrey);
        // The horizontal zero axis is drawn only when y = 0 lies within the frame, with its tip a
        // thirtieth of the width short of x2.
        if (y1 <= 0 && 0 <= y2) {
            const double xTip = x2 - (x2 - x1) / 30;
            PictureLine(p, static_cast<float>(x1), 0, static_cast<float>(xTip), 0, kGrey);
            PictureLine(p, static_cast<float>(xTip), 0, static_cast<float>(xTip - ax), static_cast<float>(ay / 2),
                        kGrey);
            PictureLine(p, static_cast<float>(xTip), 0, static_cast<float>(xTip - ax), static_cast<float>(-ay / 2),
                        kGrey);
        }

        if (!title.empty()) {
            p.SetFontSize(8);
            p.SetFontBold(true);
            p.SetForeColor(kTitleColour);
            const double wT = Width(p, title);
            // The title is centred when it fits the scale width; otherwise it starts at the left
            // edge and is cut with an ellipsis.
            if (wT <= std::fabs(p.ScaleWidth())) PrintAt(p, (x1 + x2 - wT) / 2, y2 - hW, title);
            else PrintAt(p, p.ScaleLeft(), y2 - hW, FittedText(p, title, std::fabs(p.ScaleWidth())));
        }

        p.SetDrawStyle(forms::vbSolid);
        // AutoRedraw stays on through the frame drawing and then takes the caller's choice for the
        // drawing that follows.
        p.SetAutoRedraw(keepDrawing);
        return true;
    } catch (const std::exception& e) {
        MsgBox(e.what(), vbCritical, "DrawMapAxes");
        return false;
    }
}
