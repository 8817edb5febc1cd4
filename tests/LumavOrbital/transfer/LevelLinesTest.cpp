// Contour maps: palettes, the segments of each kind of cell, the level checks and legend, level
// bounds and the factors written back, map-axis steps and formats, and the map entry.
#include <QColor>
#include <QRectF>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/transfer/LevelLines.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Dates.h"
#include "shared/NumberFormat.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

struct Rgb {
    int r, g, b;
};
std::int32_t Pack(int r, int g, int b) { return r + 256 * g + 65536 * b; }

class MapForm : public forms::Form {
public:
    MapForm() : Form("MapForm") {
        // 300 x 200 pixels, the planner's dark blue background.
        pic.SetBorderStyle(0);
        pic.Move(0, 0, 300 * 15, 200 * 15);
        pic.SetBackColor(forms::RGB(0, 0, 64));
        EnsureLoaded();
    }
    forms::PictureBox pic{this, "pic"};
};

class LevelLinesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        forms::EnsureGuiApplication();
    }
    void TearDown() override { ResetProgram(); }

    // The colour of the picture at user point (x, y).
    std::int32_t ColourAt(forms::PictureBox& p, double x, double y) {
        const QColor c(p.Image().pixel(static_cast<int>(p.ToPixelX(x)), static_cast<int>(p.ToPixelY(y))));
        return Pack(c.red(), c.green(), c.blue());
    }
    // The colour is on the pixel of (x, y) or one of its eight neighbours.
    bool NearColour(forms::PictureBox& p, double x, double y, std::int32_t colour) {
        const int px = static_cast<int>(p.ToPixelX(x)), py = static_cast<int>(p.ToPixelY(y));
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                if (!p.Image().valid(px + dx, py + dy)) continue;
                const QColor c(p.Image().pixel(px + dx, py + dy));
                if (Pack(c.red(), c.green(), c.blue()) == colour) return true;
            }
        return false;
    }
    // Pixels of the picture in the colour.
    int CountColour(forms::PictureBox& p, std::int32_t colour) {
        const QImage& img = p.Image();
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c(img.pixel(x, y));
                if (Pack(c.red(), c.green(), c.blue()) == colour) ++n;
            }
        return n;
    }
};

rt::DynArray<double> Axis(std::vector<double> v) {
    rt::DynArray<double> a(1, static_cast<long>(v.size()));
    for (std::size_t i = 0; i < v.size(); ++i) a(static_cast<long>(i) + 1) = v[i];
    return a;
}

// ---- palettes ----

TEST(LevelPalette, RainbowRunsFromMagentaThroughBlueCyanGreenYellowToRed) {
    const std::vector<std::int32_t> p = LevelPalette(1280);
    ASSERT_EQ(p.size(), 1280u);
    struct Case {
        int entry, r, g, b;
    };
    for (const Case& c : {Case{0, 255, 0, 255}, Case{256, 0, 0, 255}, Case{512, 0, 255, 255}, Case{768, 1, 255, 0},
                          Case{1024, 255, 254, 0}, Case{1279, 255, 0, 0}}) {
        EXPECT_EQ(p[c.entry], Pack(c.r, c.g, c.b)) << c.entry;
    }
    // The ten colours of a ten-level map.
    const int entries[10] = {0, 142, 284, 426, 568, 711, 853, 995, 1137, 1279};
    const Rgb ten[10] = {{255, 0, 255}, {113, 0, 255}, {0, 28, 255}, {0, 170, 255}, {0, 255, 199},
                         {0, 255, 56},  {85, 255, 0},  {227, 255, 0}, {255, 142, 0}, {255, 0, 0}};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(p[entries[k]], Pack(ten[k].r, ten[k].g, ten[k].b)) << k;
}

TEST(LevelPalette, OtherSizes) {
    const std::vector<std::int32_t> p16 = LevelPalette(16);
    EXPECT_EQ(p16[0], Pack(0, 0, 255));
    EXPECT_EQ(p16[7], Pack(174, 255, 81));
    EXPECT_EQ(p16[8], Pack(186, 255, 69));
    EXPECT_EQ(p16[15], Pack(255, 0, 0));
    const std::vector<std::int32_t> p256 = LevelPalette(256);
    EXPECT_EQ(p256[0], Pack(0, 0, 255));
    EXPECT_EQ(p256[127], Pack(180, 255, 75));
    EXPECT_EQ(p256[128], Pack(181, 255, 74));
    EXPECT_EQ(p256[255], Pack(255, 0, 0));
    const std::vector<std::int32_t> p2 = LevelPalette(2);
    EXPECT_EQ(p2, (std::vector<std::int32_t>{Pack(255, 255, 255), Pack(128, 128, 128)}));
    const std::vector<std::int32_t> p1281 = LevelPalette(1281);
    EXPECT_EQ(p1281[0], Pack(255, 0, 255));
    EXPECT_EQ(p1281[256 + 10], Pack(0, 10, 255));
    EXPECT_EQ(p1281[1279], Pack(255, 0, 0));
    EXPECT_EQ(p1281[1280], 0);
    const std::vector<std::int32_t> p1792 = LevelPalette(1792);
    EXPECT_EQ(p1792[0], Pack(255, 255, 255));
    EXPECT_EQ(p1792[6 * 256 + 255], Pack(0, 0, 0));
    EXPECT_EQ(p1792[5 * 256], Pack(255, 255, 0));
    const std::vector<std::int32_t> p100 = LevelPalette(100);
    EXPECT_EQ(p100, std::vector<std::int32_t>(100, 0));
}

// ---- the cells ----

struct CellCase {
    const char* name;
    double z1, z2, z3, z4;  // corners (i, j), (i, j + 1), (i + 1, j), (i + 1, j + 1)
    std::vector<ContourSegment> expected;
};

TEST(ContourCell, EveryKindOfCell) {
    // Unit cell: corner 1 (0, 0), 2 (0, 1), 3 (1, 0), 4 (1, 1); level 0.
    const double cx[5] = {0, 0, 0, 1, 1}, cy[5] = {0, 0, 1, 0, 1};
    const std::vector<CellCase> cases = {
        {"all above", 1, 2, 3, 4, {}},
        {"all below", -1, -2, -3, -4, {}},
        {"all on", 0, 0, 0, 0, {}},
        {"one below cut off", -1, 1, 1, 1, {{0, 0.5, 0.5, 0}}},
        {"one above cut off", -1, -1, 3, -1, {{0.25, 0, 1, 0.75}}},
        // The corner on the level is a neighbour of the cut corner: the segment ends on it.
        {"one below, a neighbour on", -1, 0, 1, 1, {{0, 1, 0.5, 0}}},
        {"one below, the diagonal on", -1, 1, 1, 0, {{0, 0.5, 0.5, 0}}},
        {"adjacent pair below", -1, -1, 1, 3, {{0.5, 0, 0.25, 1}}},
        {"adjacent pair 1-3 below", -1, 1, -3, 1, {{0, 0.5, 1, 0.75}}},
        // Saddle: corners 1 and 4 below; one segment cuts off corner 2, the other corner 3.
        {"saddle 1-4", -1, 1, 1, -1, {{0, 0.5, 0.5, 1}, {0.5, 0, 1, 0.5}}},
        {"saddle 2-3", 1, -1, -1, 1, {{0, 0.5, 0.5, 0}, {0.5, 1, 1, 0.5}}},
        {"two on", 0, 0, 1, 1, {}},
        {"one on, three above", 0, 1, 1, 1, {}},
        {"three on", 0, 0, 0, 1, {}},
    };
    for (const CellCase& c : cases) {
        const double cz[5] = {0, c.z1, c.z2, c.z3, c.z4};
        ContourSegment s[2];
        const int n = ContourCellSegments(cx, cy, cz, 0, s);
        ASSERT_EQ(n, static_cast<int>(c.expected.size())) << c.name;
        for (int k = 0; k < n; ++k) {
            EXPECT_NEAR(s[k].x1, c.expected[k].x1, 1e-12) << c.name << " " << k;
            EXPECT_NEAR(s[k].y1, c.expected[k].y1, 1e-12) << c.name << " " << k;
            EXPECT_NEAR(s[k].x2, c.expected[k].x2, 1e-12) << c.name << " " << k;
            EXPECT_NEAR(s[k].y2, c.expected[k].y2, 1e-12) << c.name << " " << k;
        }
    }
}

TEST(ContourCell, CrossingsFollowTheCellsCoordinates) {
    // A cell 10 wide and 4 high: the crossing of level 5 lies 5/8 of the way along edge 1-3.
    const double cx[5] = {0, 100, 100, 110, 110}, cy[5] = {0, 20, 24, 20, 24}, cz[5] = {0, 0, 0, 8, 8};
    ContourSegment s[2];
    ASSERT_EQ(ContourCellSegments(cx, cy, cz, 5, s), 1);
    EXPECT_NEAR(s[0].x1, 106.25, 1e-12);
    EXPECT_NEAR(s[0].y1, 20, 1e-12);
    EXPECT_NEAR(s[0].x2, 106.25, 1e-12);
    EXPECT_NEAR(s[0].y2, 24, 1e-12);
}

// ---- CONREC ----

rt::DynArray<ContourLevel> Levels(std::vector<double> values, const std::string& label = "") {
    rt::DynArray<ContourLevel> levels(1, static_cast<long>(values.size()));
    for (std::size_t k = 0; k < values.size(); ++k) {
        ContourLevel& l = levels(static_cast<long>(k) + 1);
        l.LevelValue = values[k];
        l.LineColor = Pack(255, 255, 0);
        l.LabelColor = l.LineColor;
        l.LevelLabel = label.empty() ? "" : label + std::to_string(k);
    }
    return levels;
}

TEST_F(LevelLinesTest, ConrecRefusesBadInputBeforeDrawingAnything) {
    MapForm f;
    auto& p = f.pic;
    PictureScale(p, 0, 10, 10, 0);
    p.Cls();
    rt::DynArray<double> x = Axis({0, 10}), y = Axis({0, 10}), one = Axis({5});
    rt::DynArray2<double> z(1, 2, 1, 2), narrow(1, 1, 1, 2);
    z(1, 1) = 0, z(1, 2) = 0, z(2, 1) = 10, z(2, 2) = 10;
    std::string error;
    rt::DynArray<ContourLevel> none;
    struct Case {
        const char* name;
        const rt::DynArray<double>* x;
        const rt::DynArray2<double>* z;
        rt::DynArray<ContourLevel> levels;
        const char* error;
    };
    std::vector<Case> cases;
    cases.push_back({"one column", &one, &narrow, Levels({5}), "Error in Input Parameters"});
    cases.push_back({"no level", &x, &z, none, "Error in Input Parameters"});
    cases.push_back({"equal levels", &x, &z, Levels({1, 1, 2}), "Error in Contour Levels"});
    cases.push_back({"falling levels", &x, &z, Levels({5, 3}), "Error in Contour Levels"});
    for (Case& c : cases) {
        CONREC(p, *c.x, y, *c.z, c.levels, error);
        EXPECT_EQ(error, c.error) << c.name;
        EXPECT_EQ(CountColour(p, Pack(255, 255, 0)), 0) << c.name;
    }
    // The smallest mesh is accepted.
    rt::DynArray<ContourLevel> fine = Levels({5});
    CONREC(p, x, y, z, fine, error);
    EXPECT_EQ(error, "");
    EXPECT_TRUE(NearColour(p, 5, 5, Pack(255, 255, 0)));
}

TEST_F(LevelLinesTest, ConrecDrawsEachLevelWritesBackWidthAndSizeAndRestoresThePicture) {
    MapForm f;
    auto& p = f.pic;
    p.SetFontName("Arial");
    p.SetFontSize(9);
    p.SetForeColor(forms::RGB(1, 2, 3));
    p.SetDrawWidth(3);
    PictureScale(p, 0, 100, 100, 0);
    // z = x: iso-lines are vertical lines x = level.
    rt::DynArray<double> x = Axis({0, 50, 100}), y = Axis({0, 50, 100});
    rt::DynArray2<double> z(1, 3, 1, 3);
    for (long i = 1; i <= 3; ++i)
        for (long j = 1; j <= 3; ++j) z(i, j) = x(i);
    rt::DynArray<ContourLevel> levels = Levels({20, 70}, "L");
    levels(1).LabelSize = 3;
    levels(2).LineColor = Pack(0, 255, 0);
    std::string error;
    CONREC(p, x, y, z, levels, error);
    ASSERT_EQ(error, "");
    EXPECT_EQ(levels(1).LineWidth, 1);
    EXPECT_EQ(levels(1).LabelSize, 7);
    EXPECT_TRUE(NearColour(p, 20, 60, Pack(255, 255, 0)));
    EXPECT_TRUE(NearColour(p, 70, 30, Pack(0, 255, 0)));
    EXPECT_EQ(p.FontName(), "Arial");
    EXPECT_EQ(p.FontSize(), 9);
    EXPECT_FALSE(p.FontBold());
    EXPECT_EQ(p.ForeColor(), forms::RGB(1, 2, 3));
    EXPECT_EQ(p.DrawWidth(), 3);

    // Level k's legend box sits k + 1 row heights above y(1), its right edge on x(nx).
    p.SetFontName("MS Serif");
    p.SetFontBold(true);
    p.SetFontSize(kLeastMapFontSize);  // a LabelSize of 7 is drawn at the readable size
    const double RH = 1.7 * std::fabs(p.TextHeight("L0"));
    const double LW = 3 * std::fabs(p.TextWidth("L0"));
    for (long k = 1; k <= 2; ++k) {
        const double yb = RH * static_cast<double>(k + 1);
        EXPECT_TRUE(NearColour(p, 100 - LW / 4, yb, levels(k).LineColor)) << k;
        EXPECT_TRUE(NearColour(p, 100 - LW / 4, yb + 0.75 * RH, levels(k).LineColor)) << k;
    }
}

// A grid reaching the picture's right edge (the planner's panels): each legend box and its label
// stay inside the picture, whatever the label's width in the picture's units.
TEST_F(LevelLinesTest, LegendBoxesAndLabelsStayInsideThePicture) {
    MapForm f;
    auto& p = f.pic;
    p.SetFontName("MS Serif");
    p.SetFontBold(true);
    p.SetFontSize(7);
    for (const double right : {100.0, 10000.0}) {
        PictureScale(p, 0, 100, right, 0);
        const double label = std::fabs(p.TextWidth("12400 m/s "));
        for (const double box : {label / 2, 2 * label}) {
            double xl = 0, xr = 0;
            LegendBoxSpan(p, right, box, label, xl, xr);
            EXPECT_LE(p.ToPixelX(xr), p.Image().width() - 2) << right << " " << box;
            EXPECT_LE(xl + label, xr + 1e-9) << right << " " << box;
            EXPECT_NEAR(xr - xl, std::max(box, label), 1e-9);
        }
        double xl = 0, xr = 0;
        LegendBoxSpan(p, right / 2, label, label, xl, xr);
        EXPECT_EQ(xr, right / 2);  // a grid ending inside keeps its box on its last column
    }
}

// A map as the porkchop planner draws it in one of its panels (2415 x 4695 twips), its levels
// crossing the grid's right edge at the picture's edge: every level gets a legend entry, each box
// lies inside the picture below the title and apart from the others, and each label, at a readable
// size, lies inside its box.
TEST_F(LevelLinesTest, ThePlannersLegendsStayWholeInsideTheirPanel) {
    MapForm f;
    auto& p = f.pic;
    p.Move(0, 0, 2415, 4695);
    const long nx = 31, ny = 35;
    rt::DynArray<double> x(1, nx), y(1, ny);
    for (long i = 1; i <= nx; ++i) x(i) = 36600 + 20.0 * static_cast<double>(i - 1);
    for (long j = 1; j <= ny; ++j) y(j) = 36700 + 50.0 * static_cast<double>(j - 1);
    rt::DynArray2<double> z(1, nx, 1, ny);
    for (long i = 1; i <= nx; ++i)
        for (long j = 1; j <= ny; ++j)
            z(i, j) = 2000 + 21000.0 * static_cast<double>(i - 1) / (nx - 1) + 21000.0 * static_cast<double>(j - 1) / (ny - 1);
    for (const double count : {10.0, 12.0}) {
        double x1 = x(1), x2 = x(nx), y1 = y(1), y2 = y(ny);
        std::string xFormat = "#0.0##", yFormat = "#0.0##";
        float pw = 0, ph = 0;
        ASSERT_TRUE(DrawMapAxes(p, x1, x2, y1, y2, xFormat, yFormat, 1, pw, ph, "Opportunity dates to Mars", "Earth",
                                "Mars", true));
        double low = 1.5, high = 0.95;  // every level inside the grid's range
        rt::DynArray<ContourLevel> levels = BuildContourLevels(2000, 44000, count, low, high, " # m/s", LevelPalette(1280));
        std::string error;
        std::vector<DrawnLegend> drawn;
        CONREC(p, x, y, z, levels, error, &drawn);
        ASSERT_EQ(error, "");
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(count));
        const double titleBottom = p.ToPixelY(y2) + 2 * std::fabs(p.ScaleYToPixels(p.TextHeight("W")));
        const auto pixels = [&](const LegendSpan& s) {
            return QRectF(QPointF(p.ToPixelX(s.left), p.ToPixelY(s.top)), QPointF(p.ToPixelX(s.right), p.ToPixelY(s.bottom)));
        };
        const QRectF picture(0, 0, p.Image().width(), p.Image().height());
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const QRectF box = pixels(drawn[k].box), label = pixels(drawn[k].label);
            SCOPED_TRACE(std::to_string(count) + " levels, entry " + std::to_string(k + 1) + ": " + levels(static_cast<long>(k) + 1).LevelLabel);
            EXPECT_TRUE(picture.contains(box));
            EXPECT_GE(box.top(), titleBottom - 1) << "over the title";
            EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(label))
                << "label " << label.left() << ".." << label.right() << " x " << label.top() << ".." << label.bottom()
                << " box " << box.left() << ".." << box.right() << " x " << box.top() << ".." << box.bottom();
            for (std::size_t m = 0; m < k; ++m) EXPECT_FALSE(pixels(drawn[m].box).intersects(box)) << m + 1;
        }
        EXPECT_GE(levels(1).LabelSize, 7);
        EXPECT_GE(p.FontSize(), 8) << "the graduations";
    }
}

// On a planner's panel the iso-lines run across the whole map: none is drawn over a legend label
// (but the level's own, whose colour the label has) nor over a date of the axes.
TEST_F(LevelLinesTest, NoIsoLineRunsAcrossALegendLabelOrADate) {
    MapForm f;
    auto& p = f.pic;
    p.Move(0, 0, 2415, 4695);
    const long nx = 31, ny = 35;
    rt::DynArray<double> x(1, nx), y(1, ny);
    for (long i = 1; i <= nx; ++i) x(i) = 36600 + 20.0 * static_cast<double>(i - 1);
    for (long j = 1; j <= ny; ++j) y(j) = 36700 + 50.0 * static_cast<double>(j - 1);
    rt::DynArray2<double> z(1, nx, 1, ny);
    for (long i = 1; i <= nx; ++i)
        for (long j = 1; j <= ny; ++j)
            z(i, j) = 2000 + 21000.0 * static_cast<double>(i - 1) / (nx - 1) + 21000.0 * static_cast<double>(j - 1) / (ny - 1);
    // The pixels inside a span of the picture's units, one pixel in from its edges.
    const auto colours = [&](const LegendSpan& s) {
        std::vector<std::int32_t> out;
        const int x0 = static_cast<int>(std::ceil(std::min(p.ToPixelX(s.left), p.ToPixelX(s.right)))) + 1;
        const int x9 = static_cast<int>(std::floor(std::max(p.ToPixelX(s.left), p.ToPixelX(s.right)))) - 1;
        const int y0 = static_cast<int>(std::ceil(std::min(p.ToPixelY(s.bottom), p.ToPixelY(s.top)))) + 1;
        const int y9 = static_cast<int>(std::floor(std::max(p.ToPixelY(s.bottom), p.ToPixelY(s.top)))) - 1;
        for (int py = y0; py <= y9; ++py)
            for (int px = x0; px <= x9; ++px)
                if (p.Image().valid(px, py)) {
                    const QColor c(p.Image().pixel(px, py));
                    out.push_back(Pack(c.red(), c.green(), c.blue()));
                }
        return out;
    };
    const auto levelsOf = [&](double low, double high) {
        double zmin = 0, zmax = 0;
        GridMinMax(x, y, z, zmin, zmax);
        return BuildContourLevels(zmin, zmax, 10, low, high, " # m/s", LevelPalette(1280));
    };
    // Iso-lines across the map's height, through the stack of legend entries at its right.
    rt::DynArray2<double> upright(1, nx, 1, ny);
    for (long i = 1; i <= nx; ++i)
        for (long j = 1; j <= ny; ++j) upright(i, j) = 2000 + 7000.0 * static_cast<double>(i - 1) / (nx - 1);

    {
        SCOPED_TRACE("legend");
        double x1 = x(1), x2 = x(nx), y1 = y(1), y2 = y(ny);
        std::string xFormat = "#0.0##", yFormat = "#0.0##";
        float pw = 0, ph = 0;
        ASSERT_TRUE(DrawMapAxes(p, x1, x2, y1, y2, xFormat, yFormat, 1, pw, ph, "Opportunity dates to Mars", "Earth",
                                "Mars", true));
        double low = 1.05, high = 0.2;
        rt::DynArray<ContourLevel> levels = BuildContourLevels(2000, 44000, 10, low, high, " # m/s", LevelPalette(1280));
        std::string error;
        std::vector<DrawnLegend> drawn;
        CONREC(p, x, y, upright, levels, error, &drawn);
        ASSERT_EQ(error, "");
        ASSERT_GE(drawn.size(), 5u);
        for (std::size_t k = 0; k < drawn.size(); ++k) {
            const std::vector<std::int32_t> inside = colours(drawn[k].label);
            ASSERT_FALSE(inside.empty());
            const ContourLevel& own = levels(drawn[k].level);
            for (long m = 1; m <= levels.UBound(); ++m) {
                const std::int32_t line = levels(m).LineColor;
                if (line == own.LineColor) continue;
                EXPECT_EQ(std::count(inside.begin(), inside.end(), line), 0)
                    << "level " << m << "'s line across the label " << own.LevelLabel;
            }
        }
    }
    {
        SCOPED_TRACE("dates");
        double low = 1.05, high = 0.2;
        const rt::DynArray<ContourLevel> levels = levelsOf(low, high);
        PlotLevelLines(x, y, z, 10, low, high, p, "Earth", "Mars", "Opportunity dates to Mars", 0, " # m/s");
        int printed = 0;
        for (const MapGraduation& g : MapGraduations(p, x(1), x(nx), y(1), y(ny), "#0.0##", "#0.0##")) {
            if (!g.printed) continue;
            ++printed;
            const std::vector<std::int32_t> inside = colours({g.x, g.x + g.width, g.y - g.height, g.y});
            for (long m = 1; m <= levels.UBound(); ++m)
                EXPECT_EQ(std::count(inside.begin(), inside.end(), levels(m).LineColor), 0)
                    << "level " << m << "'s line across the date " << g.text;
        }
        EXPECT_GE(printed, 4);
    }
}

TEST_F(LevelLinesTest, ConrecWithBlankLabelsLeavesTheFontAndDrawsNoLegend) {
    MapForm f;
    auto& p = f.pic;
    p.SetFontName("Arial");
    PictureScale(p, 0, 100, 100, 0);
    rt::DynArray<double> x = Axis({0, 100}), y = Axis({0, 100});
    rt::DynArray2<double> z(1, 2, 1, 2);
    z(1, 1) = 0, z(1, 2) = 0, z(2, 1) = 100, z(2, 2) = 100;
    rt::DynArray<ContourLevel> levels = Levels({40});
    levels(1).LevelLabel = "   ";
    levels(1).LabelSize = 3;
    std::string error;
    CONREC(p, x, y, z, levels, error);
    EXPECT_EQ(error, "");
    EXPECT_EQ(levels(1).LabelSize, 3);  // labels off: not touched
    EXPECT_EQ(p.FontName(), "Arial");
    // Only the iso-line x = 40: no box at the right edge.
    EXPECT_TRUE(NearColour(p, 40, 50, Pack(255, 255, 0)));
    for (double yy = 1; yy < 40; yy += 1) EXPECT_FALSE(NearColour(p, 95, yy, Pack(255, 255, 0))) << yy;
}

// ---- levels ----

TEST(ContourLevels, BoundsFromTheFactors) {
    const std::vector<std::int32_t> palette = LevelPalette(1280);
    struct Case {
        double zmin, zmax, low, high, first, last;
        int n;
    };
    for (const Case& c : {Case{3000, 40000, 1.05, 0.2, 3150, 8000, 10}, Case{4000, 15000, 1.05, 0.2, 4200, 15000, 10},
                          Case{-40, 70, 0.5, 0.5, -20, 35, 12}, Case{10, 80, 0.5, 0.5, 5, 40, 12}}) {
        double low = c.low, high = c.high;
        const rt::DynArray<ContourLevel> levels =
            BuildContourLevels(c.zmin, c.zmax, c.n, low, high, " # m/s", palette);
        ASSERT_EQ(levels.UBound(), c.n);
        EXPECT_DOUBLE_EQ(levels(1).LevelValue, c.first) << c.zmin;
        EXPECT_DOUBLE_EQ(levels(c.n).LevelValue, c.last) << c.zmin;
        EXPECT_EQ(low, c.low);
        EXPECT_EQ(high, c.high);
    }
    // Values rounded to 3 significant digits; colours spread over the palette; labels and sizes.
    double low = 1.05, high = 0.2;
    const rt::DynArray<ContourLevel> levels = BuildContourLevels(3000, 40000, 10, low, high, " # m/s", palette);
    const int entries[10] = {0, 142, 284, 426, 568, 711, 853, 995, 1137, 1279};
    for (long k = 1; k <= 10; ++k) {
        EXPECT_EQ(levels(k).LevelValue, RoundSignif(levels(k).LevelValue, 3));
        EXPECT_EQ(levels(k).LineColor, palette[entries[k - 1]]) << k;
        EXPECT_EQ(levels(k).LabelColor, levels(k).LineColor);
        EXPECT_EQ(levels(k).LineWidth, 1);
        EXPECT_EQ(levels(k).LabelSize, 7);
    }
    EXPECT_DOUBLE_EQ(levels(2).LevelValue, 3690);  // 3150 + 4850 / 9 = 3688.9
    EXPECT_EQ(levels(1).LevelLabel, " 3150 m/s");
    double dlow = 0.5, dhigh = 0.5;
    EXPECT_EQ(BuildContourLevels(-40, 70, 12, dlow, dhigh, " # °", palette)(12).LevelLabel, " 35 °");
}

TEST(ContourLevels, SmallGridsTakeFactorsOf1Point1AndKeepThem) {
    const std::vector<std::int32_t> palette = LevelPalette(1280);
    double low = 1.05, high = 0.2;
    rt::DynArray<ContourLevel> levels = BuildContourLevels(10, 30, 10, low, high, " # m/s", palette);
    EXPECT_EQ(low, 1.1);
    EXPECT_EQ(high, 1.1);
    EXPECT_DOUBLE_EQ(levels(1).LevelValue, 11);
    EXPECT_DOUBLE_EQ(levels(10).LevelValue, 33);
    // A later large grid with the same variables keeps 1.1.
    levels = BuildContourLevels(3000, 40000, 10, low, high, " # m/s", palette);
    EXPECT_EQ(low, 1.1);
    EXPECT_DOUBLE_EQ(levels(1).LevelValue, 3300);
    EXPECT_DOUBLE_EQ(levels(10).LevelValue, 44000);
    // One level divides by zero: it keeps its start values (0, black).
    levels = BuildContourLevels(3000, 40000, 1, low, high, " # m/s", palette);
    ASSERT_EQ(levels.UBound(), 1);
    EXPECT_EQ(levels(1).LevelValue, 0);
    EXPECT_EQ(levels(1).LineColor, 0);
}

TEST(ContourLevels, GridMinMaxCountsEveryCell) {
    rt::DynArray<double> x = Axis({1, 2, 3}), y = Axis({1, 2});
    rt::DynArray2<double> z(1, 3, 1, 2);
    z(1, 1) = 5, z(2, 1) = 420000, z(3, 1) = 7, z(1, 2) = 0, z(2, 2) = 6, z(3, 2) = 8;
    double lo = 0, hi = 0;
    GridMinMax(x, y, z, lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 420000);
    EXPECT_EQ(MinOfValues({3, -1, 2}), -1);
    EXPECT_EQ(MaxOfValues({3, -1, 2}), 3);
}

// ---- axes ----

TEST(MapAxes, StepsAndRangesRoundedOutwards) {
    struct Case {
        double x1, x2;
        float step;
        double r1, r2;
    };
    for (const Case& c : {Case{0, 1000, 100, 0, 1000}, Case{0, 62, 10, 0, 70}, Case{0, 21, 2.5, 0, 22.5},
                          Case{0, 300, 50, 0, 300}, Case{0, 1, 0.1f, 0, 1},
                          Case{-5, 5, 1, -5, 5}, Case{3.2, 64.9, 10, 0, 70}}) {
        double x1 = c.x1, x2 = c.x2;
        float step = 0;
        MapAxisStep(x1, x2, step);
        EXPECT_FLOAT_EQ(step, c.step) << c.x1 << " " << c.x2;
        EXPECT_NEAR(x1, c.r1, 1e-9 * std::fabs(c.r1) + 1e-9) << c.x1 << " " << c.x2;
        EXPECT_NEAR(x2, c.r2, 1e-6 * std::fabs(c.r2) + 1e-9) << c.x1 << " " << c.x2;
    }
}

TEST(MapAxes, FormatsChosenByRangeAndSpan) {
    struct Case {
        double x1, x2, shortSpan;
        std::string asked, shortFormat, expected;
    };
    for (const Case& c : {Case{44000, 45000, 3, "#0.0##", "d h:m", "dd mmm yy"},
                          Case{-45000, -44000, 3, "#0.0##", "d h:m", "### ##0"},
                          Case{44000, 44002, 3, "#0.0##", "d h:m", "d h:m"},
                          Case{44000, 44004, 5, "#0.0##", "dd mmm yy h:m", "dd mmm yy h:m"},
                          Case{0, 2, 3, "0.0", "d h:m", "d h:m"},
                          Case{0, 2000, 3, "0.0", "d h:m", "0.0"}}) {
        std::string format = c.asked;
        MapAxisFormat(c.x1, c.x2, c.shortSpan, c.shortFormat, format);
        EXPECT_EQ(format, c.expected) << c.x1 << " " << c.x2;
    }
    // 10 April 1857 or 4 October 1857 as the user's order says; both lie outside for 1 January 1857.
    for (const auto& [v, text] : std::vector<std::pair<double, std::string>>{
             {12345, "12 345"}, {1234567, "1234 567"}, {999.6, "1 000"}, {5, "5"}, {0, "0"}, {-44000, "-44 000"}})
        EXPECT_EQ(MapAxisLabel(v, "### ##0"), text) << v;
    EXPECT_EQ(MapAxisLabel(rt::DateValue("2/3/2030") + 0.25, "d h:m").substr(2), "6:0");
}

TEST_F(LevelLinesTest, DrawMapAxesScalesThePictureToTheRoundedRanges) {
    MapForm f;
    auto& p = f.pic;
    double x1 = 44000, x2 = 44000, y1 = 70, y2 = -5;
    std::string xf = "#0.0##", yf = "#0.0##";
    float pw = 0, ph = 0;
    ASSERT_TRUE(DrawMapAxes(p, x1, x2, y1, y2, xf, yf, 2, pw, ph, "Opportunity dates to Mars", "Departure",
                            "Arrival", true));
    EXPECT_EQ(xf, "d h:m");
    EXPECT_EQ(yf, "dd mmm yy");  // -5 to 70 are days of December 1899 to March 1900
    // The single-precision step of 0.1 day rounds the range outwards by one step at most.
    EXPECT_LE(x1, 44000);
    EXPECT_GT(x1, 44000 - 0.15);
    EXPECT_GE(x2, 44001 - 1e-6);
    EXPECT_LT(x2, 44001 + 0.15);
    EXPECT_DOUBLE_EQ(y1, -10);
    EXPECT_DOUBLE_EQ(y2, 70);
    EXPECT_DOUBLE_EQ(p.ScaleLeft(), x1);
    EXPECT_DOUBLE_EQ(p.ScaleTop(), y2);
    EXPECT_NEAR(p.ScaleHeight(), -80, 1e-9);
    EXPECT_NEAR(pw, 2 * (x2 - x1) / 300, 1e-6);
    EXPECT_NEAR(ph, 2 * 80.0 / 200, 1e-6);
    EXPECT_TRUE(p.AutoRedraw());
    // The horizontal zero line and its arrow in grey.
    EXPECT_EQ(ColourAt(p, x1 + 0.5, 0), Pack(100, 100, 100));
}

TEST_F(LevelLinesTest, DrawMapAxesEndsOnAxesItsStepCannotAdvance) {
    // A span far below the single precision of the values (the step adds nothing to 46000), and
    // spans without end: each frame is drawn with a bounded count of graduations and returns.
    struct Case {
        double x1, x2;
    };
    for (const Case& c : {Case{46000, 46000.00002}, Case{-1e300, 1e300}, Case{0, 1e39}}) {
        MapForm f;
        double x1 = c.x1, x2 = c.x2, y1 = 0, y2 = 10;
        std::string xf = "#0.0##", yf = "#0.0##";
        float pw = 0, ph = 0;
        EXPECT_TRUE(DrawMapAxes(f.pic, x1, x2, y1, y2, xf, yf, 1, pw, ph, "", "", "", false)) << c.x2;
    }
}

// Short spans take date labels whatever their days: across 31 12 9999 the graduations before the end
// are dated, those past it have no label, and the frame is drawn without a word.
TEST_F(LevelLinesTest, AFrameAcrossTheCalendarsEndLabelsOnlyItsDates) {
    const double lastDay = rt::DateSerial(9999, 12, 31);
    MapForm f;
    ScriptedDialogs dialogs;  // not one dialog
    double x1 = lastDay - 1, x2 = lastDay + 1.5, y1 = lastDay - 2, y2 = lastDay + 2;
    std::string xf = "#0.0##", yf = "#0.0##";
    float pw = 0, ph = 0;
    EXPECT_TRUE(DrawMapAxes(f.pic, x1, x2, y1, y2, xf, yf, 1, pw, ph, "", "", "", false));
    EXPECT_EQ(xf, "d h:m");
    EXPECT_EQ(yf, "dd mmm yy h:m");
    int dated = 0, bare = 0;
    for (const MapGraduation& g : MapGraduations(f.pic, x1, x2, y1, y2, "#0.0##", "#0.0##")) {
        const bool day = rt::IsCalendarDay(g.t);
        (day ? dated : bare) += 1;
        EXPECT_EQ(g.text.empty(), !day) << g.t << " " << g.text;
    }
    EXPECT_GT(dated, 0);
    EXPECT_GT(bare, 0);
    EXPECT_EQ(MapAxisLabel(lastDay + 1, "dd mmm yy"), "");
    EXPECT_EQ(MapAxisLabel(lastDay, "dd mm yy"), "31 12 99");
}

TEST_F(LevelLinesTest, AWideTitleIsCut) {
    MapForm f;
    auto& p = f.pic;
    double x1 = 0, x2 = 100, y1 = 0, y2 = 100;
    std::string xf = "#0.0##", yf = "#0.0##";
    float pw = 0, ph = 0;
    const std::string title(400, 'M');
    ASSERT_TRUE(DrawMapAxes(p, x1, x2, y1, y2, xf, yf, 1, pw, ph, title, "", "", false));
    EXPECT_FALSE(p.AutoRedraw());
    // Something of the title colour on the top row band, reaching the left edge.
    int titlePixels = 0;
    for (int px = 0; px < 20; ++px)
        for (int py = 0; py < 20; ++py) {
            const QColor c(p.Image().pixel(px, py));
            if (c.red() > 150 && c.green() < 120) ++titlePixels;
        }
    EXPECT_GT(titlePixels, 0);
}

// The vertical axis's title ("Earth : Total Vinfinity Earth+ Vinfinity Mars" on a narrow panel) is cut
// to the picture's width like the main title, whatever the letters' widths.
TEST_F(LevelLinesTest, TextsAreCutToTheWidthTheyHave) {
    MapForm f;
    auto& p = f.pic;
    PictureScale(p, 0, 100, 100, 0);
    p.SetFontSize(8);
    EXPECT_EQ(FittedText(p, "Mars", 100), "Mars");
    for (const std::string& text : {std::string(400, 'M'), std::string("Earth           Total  Vinfinity Earth+ Vinfinity Mars iiiiiiiiiiiiiiiiiiiiiiiiiii")}) {
        const std::string cut = FittedText(p, text, 60);
        EXPECT_LE(std::fabs(p.TextWidth(cut)), 60) << cut;
        EXPECT_EQ(cut.substr(cut.size() - 8), " . . . .");
        EXPECT_EQ(text.substr(0, cut.size() - 8), cut.substr(0, cut.size() - 8));
    }
}

// ---- the map ----

TEST_F(LevelLinesTest, PlotLevelLinesTransposesCopiesRepairsAxesAndWritesFactorsBack) {
    MapForm f;
    auto& p = f.pic;
    // Three departures by four arrivals, the last arrival left at 0 by the caller.
    rt::DynArray<double> x = Axis({44000, 44010, 44020}), y = Axis({44100, 44110, 44120, 0});
    rt::DynArray2<double> z(1, 3, 1, 4);
    for (long i = 1; i <= 3; ++i)
        for (long j = 1; j <= 4; ++j) z(i, j) = 3 + i + 2 * j;
    const rt::DynArray<double> x0 = x, y0 = y;
    const rt::DynArray2<double> z0 = z;
    double low = 1.05, high = 0.2;
    PlotLevelLines(x, y, z, 10, low, high, p, "Departure", "Arrival", "Opportunity dates to Mars", 1, " # m/s");
    EXPECT_EQ(x, x0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(z, z0);
    EXPECT_EQ(low, 1.1);  // |6| + |14| < 50
    EXPECT_EQ(high, 1.1);
    // Swapped: the arrivals run horizontally (the 0 repaired to 44120), departures vertically.
    EXPECT_DOUBLE_EQ(p.ScaleLeft(), 44100);
    EXPECT_NEAR(p.ScaleLeft() + p.ScaleWidth(), 44120, 1e-3);
    EXPECT_NEAR(p.ScaleTop(), 44020, 1e-3);
}

TEST_F(LevelLinesTest, AConstantGridDrawsNoContour) {
    MapForm f;
    auto& p = f.pic;
    rt::DynArray<double> x = Axis({0, 10, 20}), y = Axis({0, 10, 20});
    for (double value : {0.0, 5000.0}) {
        rt::DynArray2<double> z(1, 3, 1, 3);
        for (long i = 1; i <= 3; ++i)
            for (long j = 1; j <= 3; ++j) z(i, j) = value;
        double low = 1.05, high = 0.2;
        PlotLevelLines(x, y, z, 10, low, high, p, "", "", "", 0, " # m/s");
        EXPECT_EQ(CountColour(p, Pack(255, 0, 255)), 0) << value;  // lowest level
        EXPECT_EQ(CountColour(p, Pack(255, 0, 0)), 0) << value;    // highest level
    }
}

}  // namespace
