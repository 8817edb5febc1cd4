// Contour tracing (CONREC) and the contour-map entry.
#include "LumavOrbital/transfer/LevelLines.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/runtime/CheckedMath.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

// The two neighbours of each corner (corners 1 and 4, and 2 and 3, are diagonal).
constexpr int kNeighbours[5][2] = {{0, 0}, {2, 3}, {1, 4}, {1, 4}, {2, 3}};

// Where the level crosses the edge between corners a and b.
void Cross(const double cx[5], const double cy[5], const double cz[5], double L, int a, int b, double& x, double& y) {
    const double za = cz[a], zb = cz[b];
    if (zb != za) {
        const double sx = (cx[b] - cx[a]) / (zb - za);
        const double sy = (cy[b] - cy[a]) / (zb - za);
        x = sx * L + (cx[a] - sx * za);
        y = sy * L + (cy[a] - sy * za);
    } else {
        x = (cx[a] + cx[b]) / 2;
        y = (cy[a] + cy[b]) / 2;
    }
}

ContourSegment Segment(const double cx[5], const double cy[5], const double cz[5], double L, int a1, int b1, int a2,
                       int b2) {
    ContourSegment s;
    Cross(cx, cy, cz, L, a1, b1, s.x1, s.y1);
    Cross(cx, cy, cz, L, a2, b2, s.x2, s.y2);
    return s;
}

void FailContour(const char* text) { rt::Raise(1001, text); }

// The last value of an axis copy that the caller left at 0 repeats the value before it.
void RepairAxisEnd(rt::DynArray<double>& a) {
    const long n = a.UBound();
    if (a(n) == 0) a(n) = a(n - 1);
    if (a(n) == 0) {
        a(n) = a(n - 2);
        a(n - 1) = a(n - 2);
    }
}

}  // namespace

int ContourCellSegments(const double cx[5], const double cy[5], const double cz[5], double level,
                        ContourSegment segments[2]) {
    int below[4], on[4], above[4];
    int B = 0, O = 0, A = 0;
    for (int c = 1; c <= 4; ++c) {
        const double h = cz[c] - level;
        if (h < 0) {
            below[B++] = c;
        } else if (h == 0) {
            on[O++] = c;
        } else {
            above[A++] = c;
        }
    }
    (void)on;
    if (B == 4 || O == 4 || A == 4) return 0;
    if ((B == 1 || A == 1) && (O == 0 || O == 1)) {
        const int p = B == 1 ? below[0] : above[0];
        segments[0] = Segment(cx, cy, cz, level, p, kNeighbours[p][0], p, kNeighbours[p][1]);
        return 1;
    }
    if (B == 2 && A == 2) {
        const int p = below[0], q = below[1];
        if (p + q == 5) {  // 1 and 4, or 2 and 3: a saddle
            const int a = kNeighbours[p][0], b = kNeighbours[p][1];
            segments[0] = Segment(cx, cy, cz, level, p, a, q, a);
            segments[1] = Segment(cx, cy, cz, level, p, b, q, b);
            return 2;
        }
        const int r = kNeighbours[p][0] == q ? kNeighbours[p][1] : kNeighbours[p][0];
        const int s = 10 - p - q - r;
        segments[0] = Segment(cx, cy, cz, level, p, r, q, s);
        return 1;
    }
    return 0;
}

namespace {
double LabelFontSize(const ContourLevel& level) {
    return std::max(static_cast<double>(level.LabelSize), kLeastMapFontSize);
}
}  // namespace

void LegendBoxSpan(forms::PictureBox& p, double xRight, double boxWidth, double labelWidth, double& xl, double& xr) {
    // The box ends on the grid's last column unless that lies at the picture's edge, where the box
    // and its label would be cut: then it ends a few pixels inside.
    const double sign = p.ScaleWidth() < 0 ? -1 : 1;
    const double pixels = std::fabs(p.ToPixelX(p.ScaleLeft() + p.ScaleWidth()) - p.ToPixelX(p.ScaleLeft()));
    const double edge = p.ScaleLeft() + p.ScaleWidth() - sign * 4 * std::fabs(p.ScaleWidth()) / std::max(1.0, pixels);
    xr = sign * xRight > sign * edge ? edge : xRight;
    xl = xr - sign * std::max(boxWidth, labelWidth);
}

void CONREC(forms::PictureBox& picture, const rt::DynArray<double>& x, const rt::DynArray<double>& y,
            const rt::DynArray2<double>& z, rt::DynArray<ContourLevel>& levels, std::string& errorText,
            std::vector<DrawnLegend>* drawnLegends) {
    errorText.clear();
    forms::PictureBox& p = picture;
    try {
        const long nx = x.IsDimensioned() ? x.UBound() : 0;
        const long ny = y.IsDimensioned() ? y.UBound() : 0;
        const long nc = levels.IsDimensioned() ? levels.UBound() : 0;
        if (nx < 2 || ny < 2 || nc < 1) FailContour("Error in Input Parameters");
        for (long k = 2; k <= nc; ++k) {
            if (!(levels(k).LevelValue > levels(k - 1).LevelValue)) FailContour("Error in Contour Levels");
        }

        std::vector<LegendBox> boxes(static_cast<std::size_t>(nc) + 1);
        bool labelsOn = false;
        for (long k = 1; k <= nc; ++k) {
            const std::size_t n = rt::Trim(levels(k).LevelLabel).size();
            boxes[k].BoxWidth = n != 0 ? static_cast<double>(n + 2) : 0;
            if (n != 0) labelsOn = true;
        }
        const int savedWidth = p.DrawWidth();
        std::string savedFont;
        double savedSize = 0;
        long savedColour = 0;
        bool savedBold = false, savedTransparent = false;
        if (labelsOn) {
            savedFont = p.FontName();
            savedSize = std::nearbyint(p.FontSize());
            savedColour = p.ForeColor();
            savedBold = p.FontBold();
            savedTransparent = p.FontTransparent();
            p.SetFontName("MS Serif");
            p.SetFontBold(true);
            p.SetFontTransparent(true);
            for (long k = 1; k <= nc; ++k) {
                ContourLevel& level = levels(k);
                if (level.LabelSize < 7) level.LabelSize = 7;
                p.SetFontSize(LabelFontSize(level));
                boxes[k].BoxWidth *= std::fabs(p.TextWidth("O"));
                boxes[k].BoxHeight = std::fabs(p.TextHeight("O"));
            }
        }

        bool legendMeasured = false;
        double RH = 0, LW = 0;
        std::vector<long> entries;  // the levels whose legend entry is due, in the order found
        const double xRight = x(nx), yBottom = y(1);
        for (long k = 1; k <= nc; ++k) {
            ContourLevel& level = levels(k);
            const double L = level.LevelValue;
            if (level.LineWidth == 0) level.LineWidth = 1;
            p.SetDrawWidth(level.LineWidth);
            for (long j = 1; j <= ny - 1; ++j) {
                for (long i = 1; i <= nx - 1; ++i) {
                    const double cx[5] = {0, x(i), x(i), x(i + 1), x(i + 1)};
                    const double cy[5] = {0, y(j), y(j + 1), y(j), y(j + 1)};
                    const double cz[5] = {0, z(i, j), z(i, j + 1), z(i + 1, j), z(i + 1, j + 1)};
                    ContourSegment segments[2];
                    const int count = ContourCellSegments(cx, cy, cz, L, segments);
                    for (int s = 0; s < count; ++s) {
                        const ContourSegment& seg = segments[s];
                        PictureLine(p, static_cast<float>(seg.x1), static_cast<float>(seg.y1),
                                    static_cast<float>(seg.x2), static_cast<float>(seg.y2), level.LineColor);
                        if (level.LineWidth == 1) PicturePoint(p, seg.x2, seg.y2, level.LineColor);
                        LegendBox& box = boxes[k];
                        if (!(box.BoxWidth > 0)) continue;
                        const float left = static_cast<float>(seg.x2);
                        const float right = static_cast<float>(seg.x2 + box.BoxWidth);
                        const float top = static_cast<float>(seg.y2);
                        const float bottom = static_cast<float>(seg.y2 - box.BoxHeight);
                        bool overlap = false;
                        for (long m = 1; m <= nc && !overlap; ++m) {
                            if (m == k) continue;
                            const LegendBox& other = boxes[m];
                            overlap = right > other.BoxLeft && left < other.BoxRight && top > other.BoxBottom &&
                                      bottom < other.BoxTop;
                        }
                        if (overlap) continue;
                        if (!legendMeasured) {
                            double tallest = 0, widest = 0;
                            for (long m = 1; m <= nc; ++m) {
                                tallest = std::max(tallest, std::fabs(p.TextHeight(levels(m).LevelLabel)));
                                widest = std::max(widest, std::fabs(p.TextWidth(levels(m).LevelLabel)));
                            }
                            RH = 1.7 * tallest;
                            LW = widest < 200 ? widest * 3 : widest * 2;
                            // The stack of entries ends below the map's two title lines: closer rows where
                            // the picture is too short for the whole stack at its spacing.
                            const double edge = std::max(p.ScaleTop(), p.ScaleTop() + p.ScaleHeight());
                            const double room = (edge - 2.2 * tallest - yBottom) / (static_cast<double>(nc) + 1.75);
                            RH = std::max(1.15 * tallest, std::min(RH, room));
                            legendMeasured = true;
                        }
                        box.BoxLeft = left;
                        box.BoxRight = right;
                        box.BoxBottom = bottom;
                        box.BoxTop = top;
                        PicturePoint(p, seg.x1, seg.y1, level.LineColor);
                        box.BoxWidth = 0;
                        entries.push_back(k);
                    }
                }
            }
        }

        // The entries are drawn once every iso-line is, each on a box of the picture's background, so
        // that no line runs across a label.
        for (const long k : entries) {
            const ContourLevel& level = levels(k);
            p.SetDrawWidth(level.LineWidth);
            p.SetFontSize(LabelFontSize(level));
            const std::string label = level.LevelLabel + " ";
            double xl = 0, xr = 0;
            LegendBoxSpan(p, xRight, LW / 2, std::fabs(p.TextWidth(label)), xl, xr);
            const double yb = yBottom + RH * static_cast<double>(k + 1), yt = yb + 0.75 * RH;
            p.Line(xl, yb, xr, yt, forms::ResolveColor(p.BackColor()), forms::BoxStyle::BF);
            const auto f = [](double v) { return static_cast<float>(v); };
            PictureLine(p, f(xl), f(yb), f(xr), f(yb), level.LineColor);
            PictureLine(p, f(xr), f(yb), f(xr), f(yt), level.LineColor);
            PictureLine(p, f(xr), f(yt), f(xl), f(yt), level.LineColor);
            PictureLine(p, f(xl), f(yt), f(xl), f(yb), level.LineColor);
            // The label in the middle of its box, not across its bottom line.
            const double textHeight = std::fabs(p.TextHeight(label));
            const double up = p.ScaleHeight() < 0 ? 1 : -1;  // the text runs down the screen from its point
            const double textTop = yb + 0.375 * RH + up * textHeight / 2, textEnd = textTop - up * textHeight;
            PicturePoint(p, xl, textTop, level.LineColor);
            p.SetForeColor(level.LabelColor);
            p.Print(label, false);
            if (drawnLegends)
                drawnLegends->push_back({{xl, xr, yb, yt},
                                         {xl, xl + std::fabs(p.TextWidth(label)), std::min(textTop, textEnd),
                                          std::max(textTop, textEnd)},
                                         k});
        }

        p.SetDrawWidth(savedWidth);
        if (labelsOn) {
            p.SetFontName(savedFont);
            p.SetFontSize(savedSize);
            p.SetForeColor(savedColour);
            p.SetFontBold(savedBold);
            p.SetFontTransparent(savedTransparent);
        }
    } catch (const std::exception& e) {
        errorText = e.what();
    }
}

double MinOfValues(std::initializer_list<double> values) {
    double best = *values.begin();
    for (double v : values)
        if (v < best) best = v;
    return best;
}

double MaxOfValues(std::initializer_list<double> values) {
    double best = *values.begin();
    for (double v : values)
        if (v > best) best = v;
    return best;
}

void GridMinMax(const rt::DynArray<double>& x, const rt::DynArray<double>& y, const rt::DynArray2<double>& z,
                double& minimum, double& maximum) {
    minimum = z(1, 1);
    maximum = z(1, 1);
    for (long i = 1; i <= x.UBound(); ++i) {
        for (long j = 1; j <= y.UBound(); ++j) {
            minimum = MinOfValues({minimum, z(i, j)});
            maximum = MaxOfValues({maximum, z(i, j)});
        }
    }
}

rt::DynArray<ContourLevel> BuildContourLevels(double zmin, double zmax, double levelCount, double& lowFactor,
                                              double& highFactor, const std::string& labelFormat,
                                              const std::vector<std::int32_t>& palette) {
    rt::DynArray<ContourLevel> levels;
    const long n = static_cast<long>(levelCount);
    QuietStep([&] { levels.ReDim(1, n); });
    QuietStep([&] {
        if (!(std::fabs(zmin) + std::fabs(zmax) >= 50)) {
            lowFactor = 1.1;
            highFactor = 1.1;
        }
    });
    const double lo = zmin * lowFactor, hi = zmax * highFactor;
    double a = zmin, b = zmax;
    if (lo < hi) {
        a = lo;
        b = hi;
    } else if (hi < zmin) {
        if (lo < zmax) a = lo;
    } else if (lo > zmax) {
        if (hi > zmin) b = hi;
    }
    const double last = static_cast<double>(palette.size()) - 1;
    for (long k = 1; k <= n; ++k) {
        // A single level divides by zero: that level keeps its start values.
        QuietStep([&] {
            ContourLevel& level = levels(k);
            rt::CheckDivisor(n - 1);
            const double t = static_cast<double>(k - 1) / static_cast<double>(n - 1);
            level.LevelValue = RoundSignif(a + (b - a) * t, 3);
            const long entry = static_cast<long>(std::nearbyint(last * t));
            level.LineColor = palette.at(static_cast<std::size_t>(entry));
            level.LineWidth = 1;
            level.LevelLabel = FormatPattern(level.LevelValue, labelFormat);
            level.LabelColor = level.LineColor;
            level.LabelSize = 7;
        });
    }
    return levels;
}

void PlotLevelLines(const rt::DynArray<double>& x, const rt::DynArray<double>& y, const rt::DynArray2<double>& z,
                    double levelCount, double& lowFactor, double& highFactor, forms::PictureBox& picture,
                    const std::string& xTitle, const std::string& yTitle, const std::string& title, double swapAxes,
                    const std::string& labelFormat) {
    rt::DynArray<double> first, second;
    rt::DynArray2<double> grid;
    std::string horizontalTitle = xTitle, verticalTitle = yTitle;
    QuietStep([&] {
        if (swapAxes == 0) {
            first = x;
            second = y;
            grid = z;
            return;
        }
        first = y;
        second = x;
        grid.ReDim(y.LBound(), y.UBound(), x.LBound(), x.UBound());
        for (long i = x.LBound(); i <= x.UBound(); ++i)
            for (long j = y.LBound(); j <= y.UBound(); ++j) grid(j, i) = z(i, j);
        std::swap(horizontalTitle, verticalTitle);
    });
    std::vector<std::int32_t> palette;
    QuietStep([&] { palette = LevelPalette(1280); });
    QuietStep([&] { RepairAxisEnd(first); });
    QuietStep([&] { RepairAxisEnd(second); });
    const std::string automaticFormat = "#0.0##";
    bool framed = false;
    QuietStep([&] {
        double x1 = first(1), x2 = first(first.UBound()), y1 = second(1), y2 = second(second.UBound());
        std::string xFormat = automaticFormat, yFormat = automaticFormat;
        float pixelWidth = 0, pixelHeight = 0;
        framed = DrawMapAxes(picture, x1, x2, y1, y2, xFormat, yFormat, 1, pixelWidth, pixelHeight, title,
                             horizontalTitle, verticalTitle, true);
    });
    double zmin = 0, zmax = 0;
    QuietStep([&] { GridMinMax(first, second, grid, zmin, zmax); });
    rt::DynArray<ContourLevel> levels =
        BuildContourLevels(zmin, zmax, levelCount, lowFactor, highFactor, labelFormat, palette);
    QuietStep([&] {
        std::string errorText;
        CONREC(picture, first, second, grid, levels, errorText);
    });
    // The iso-lines run across the dates: the dates are written again over them.
    if (framed)
        QuietStep([&] {
            PrintGraduationsOverMap(picture, first(1), first(first.UBound()), second(1), second(second.UBound()),
                                    automaticFormat, automaticFormat);
        });
    forms::DoEvents();
}
