#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/ElementTables.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Features3d.h"
#include "aDll/engine3d/Polyline3d.h"
#include "aDll/plot2d/Pen.h"
#include "platform/forms/Printer.h"
#include "platform/forms/System.h"
#include "platform/settings/Settings.h"
#include "shared/NumberFormat.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/DrawSettingsFolder.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

Vec3 V(double x, double y, double z) {
    Vec3 v;
    v[1] = x;
    v[2] = y;
    v[3] = z;
    return v;
}

class Engine3d : public DrawLibraryTest {
protected:
    // A plain 3D window with a frame of +-10 view units over 2000 pen units, without the View form.
    void PlainWindow(double asd, double dec) {
        ImageWindowRecord& w = CurrentRecord();
        w.AmplificationAxeZ = 1;
        w.EtendueRadiale = 10;
        w.RayonMaxi = 10;
        const double L[7] = {0, -10, -10, 10, 10, 2000, -2000};
        for (int i = 1; i <= 6; ++i) w.ViewLimits[i] = L[i];
        RepereProjectif(asd, dec);
    }
};

TEST_F(Engine3d, ProjectionFrameForATableOfViewAngles) {
    struct Case { double a, d; };
    const Case cases[] = {{0, 0}, {30, 30}, {-90, 90}, {135, -45}, {370, 10}, {200, 89}};
    for (const Case& c : cases) {
        RepereProjectif(c.a, c.d);
        const auto& E = CurrentRecord().ProjectionFrame;
        const double a = c.a * Pi / 180, d = c.d * Pi / 180;
        // Closed form: E3 towards the viewer, E1 horizontal, E2 = E3 x E1.
        const double e3[4] = {0, std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
        const double e1[4] = {0, -std::sin(a), std::cos(a), 0};
        const double e2[4] = {0, -std::sin(d) * std::cos(a), -std::sin(d) * std::sin(a), std::cos(d)};
        for (int i = 1; i <= 3; ++i) {
            EXPECT_NEAR(E[3][i], e3[i], 2e-15) << c.a << " " << c.d;
            EXPECT_NEAR(E[1][i], e1[i], 2e-15) << c.a << " " << c.d;
            EXPECT_NEAR(E[2][i], e2[i], 2e-15) << c.a << " " << c.d;
        }
        // Right-handed: E1 x E2 = E3.
        EXPECT_NEAR(E[1][2] * E[2][3] - E[1][3] * E[2][2], E[3][1], 1e-14);
        EXPECT_EQ(CurrentRecord().AsdDdeg, c.a);  // stored as given (370 stays 370)
        EXPECT_EQ(CurrentRecord().xInclDdeg, c.d);
    }
    // From above the XY plane: X to the right, Y upwards.
    RepereProjectif(-90, 90);
    const auto& E = CurrentRecord().ProjectionFrame;
    EXPECT_NEAR(E[1][1], 1, 1e-15);
    EXPECT_NEAR(E[2][2], 1, 1e-15);
    EXPECT_TRUE(strokes.empty());
}

TEST_F(Engine3d, ZoomMemoryAndMagnifierRectangle) {
    ImageWindowRecord& w = ImageWindowRecords[3];
    const double L[7] = {0, -8, -4, 8, 4, 1600, -800};
    for (int i = 1; i <= 6; ++i) w.ViewLimits[i] = L[i];
    ZoomMemory(3, 0);  // takes the copy only
    EXPECT_EQ(w.ViewLimitsSaved, 1);
    EXPECT_EQ(w.ViewLimits[3], 8);
    ZoomMemory(3, 4);
    EXPECT_EQ(w.ViewLimits[1], -2);
    EXPECT_EQ(w.ViewLimits[4], 1);
    EXPECT_EQ(w.ViewLimits[5], 1600);  // sizes untouched
    ZoomMemory(2.5, 2);                // window 2 (halves to even), its own copy
    EXPECT_EQ(ImageWindowRecords[2].ViewLimitsSaved, 1);
    ZoomMemory(3, 1);
    EXPECT_EQ(w.ViewLimits[1], -8);
    EXPECT_EQ(w.ViewLimits[4], 4);
    ZoomRectToView(3, 0, 0, 800, -400);
    EXPECT_EQ(ZoomRectangle[1], -8);
    EXPECT_EQ(ZoomRectangle[2], -4);
    EXPECT_EQ(ZoomRectangle[3], 0);
    EXPECT_EQ(ZoomRectangle[4], 0);
    EXPECT_ANY_THROW(ZoomRectToView(5, 0, 0, 1, 1));  // a frame never drawn
}

TEST_F(Engine3d, ColourCodePacksFiveBitsPerComponent) {
    EXPECT_EQ(ColourCode(1, 255, 128, 7), 543);
    EXPECT_EQ(ColourCode(0, 543, 0, 0), 248);
    EXPECT_EQ(CurrentRecord().PlotRGB[1], 248);
    EXPECT_EQ(CurrentRecord().PlotRGB[2], 128);
    EXPECT_EQ(CurrentRecord().PlotRGB[3], 0);
    EXPECT_EQ(ColourCode(1, 0, 100, 200), 25 * 1024 + 12 * 32);
    ColourCode(0, ColourCode(1, 0, 100, 200), 0, 0);
    EXPECT_EQ(CurrentRecord().PlotRGB[2], 96);
    EXPECT_EQ(CurrentRecord().PlotRGB[3], 200);
    EXPECT_EQ(ColourCode(-1, 10.7, 20.2, 30.9), 0);
    EXPECT_EQ(CurrentRecord().PlotRGB[1], 10);
    EXPECT_EQ(ColourCode(7, 1, 2, 3), 0);
}

TEST_F(Engine3d, PointMemoryRecordsWhatTheCallerGaveUpToItsCap) {
    PlainWindow(0, 0);
    ImageWindowRecord& w = CurrentRecord();
    w.PlotRGB[1] = 255;
    w.PlotRGB[2] = 128;
    w.PlotRGB[3] = 7;
    PlotLumav(V(1, 2, 3), 0);
    PlotLumav(V(0, 0, 0), 0);  // the origin is drawn: depth 0 counts as visible
    ASSERT_EQ(w.RecordedPoints, 2);
    const PointEntry& first = RecordedPoint(0, 1);
    EXPECT_EQ(first[0], 1);
    EXPECT_EQ(first[2], 3);
    EXPECT_EQ(first[3], 0);  // started a polyline
    EXPECT_EQ(first[4], 543);
    EXPECT_EQ(RecordedPoint(0, 2)[3], 1);
    EXPECT_EQ(w.LastPointHidden, 0);
    EXPECT_EQ(w.PenDown, 1);
    // The 262144th point is drawn, not recorded.
    w.RecordedPoints = 262142;
    const auto drawn = strokes.size();
    PlotLumav(V(1, 1, 1), 0);
    PlotLumav(V(2, 1, 1), 0);
    EXPECT_EQ(w.RecordedPoints, 262143);
    EXPECT_GT(strokes.size(), drawn + 1);
    // A pointer tip records the pointer vector (pen code 10) and then the point.
    w.RecordedPoints = 2;
    w.PointeDrawing = 1;
    PointerVector = V(0.5, 0, 0);
    PlotLumav(V(3, 3, 3), 1);
    w.PointeDrawing = 0;
    EXPECT_EQ(w.RecordedPoints, 4);
    EXPECT_EQ(RecordedPoint(0, 3)[3], 10);
    EXPECT_EQ(RecordedPoint(0, 3)[0], 0.5f);
    EXPECT_EQ(RecordedPoint(0, 4)[0], 3);
}

// Points that are not numbers are neither drawn nor recorded, and are reported once, not once a
// point; the drawing goes on with the next good point.
TEST_F(Engine3d, PointsThatAreNotNumbersAreReportedOnceAndNotDrawn) {
    PlainWindow(0, 0);
    ImageWindowRecord& w = CurrentRecord();
    const double nan = std::nan("");
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    PlotLumav(V(nan, 1, 1), 0);
    PlotLumav(V(1, nan, 1), 1);
    PlotLumav(V(1, 1, HUGE_VAL), 0);
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(w.RecordedPoints, 0);
    EXPECT_TRUE(strokes.empty());
    PlotLumav(V(1, 2, 3), 0);
    PlotLumav(V(2, 2, 3), 0);
    EXPECT_EQ(w.RecordedPoints, 2);
    EXPECT_FALSE(strokes.empty());
}

TEST_F(Engine3d, HidingBehindTheSphereCutsAtItsOutline) {
    PlainWindow(0, 0);  // looking along -X: u = y, v = z, depth = x
    ImageWindowRecord& w = CurrentRecord();
    w.lignecache = 1;
    w.rplanet = 2;
    w.RayonMini = 1;  // outline radius 1 after the pull by the minimum radius
    PenUpCurrent();
    PlotLumav(V(5, 4, 0), 0);  // in front: (3.375, 0) after the pull
    const auto before = PictureStrokes().size();
    PlotLumav(V(-5, 0.5, 0), 0);  // behind and inside the outline: cut at u = 1
    auto pic = PictureStrokes();
    ASSERT_EQ(pic.size(), before + 1);
    const PenStroke& cut = pic.back();
    EXPECT_NEAR(cut.x1, (4.0 * 5 / std::sqrt(41.0) * 0 + 3.375 / 1 * 0 + (1 - 1 / std::sqrt(41.0)) * 4 + 10) / 20 * 2000, 1e-6);
    EXPECT_NEAR(cut.x2, (1.0 + 10) / 20 * 2000, 1e-6);
    EXPECT_NEAR(cut.y2, -1000, 1e-9);
    EXPECT_EQ(w.LastPointHidden, 1);
    EXPECT_EQ(w.HiddenCount, 1);
    // A second hidden point draws nothing and only moves the pen point.
    PlotLumav(V(-5, 0.3, 0), 0);
    EXPECT_EQ(PictureStrokes().size(), before + 1);
    // Visible outside the outline after hidden points: nothing drawn, the next segment starts there.
    PlotLumav(V(-5, 3, 0), 0);
    EXPECT_EQ(PictureStrokes().size(), before + 1);
    EXPECT_EQ(w.HiddenCount, 0);
    EXPECT_EQ(w.LastPointHidden, 1);
    PlotLumav(V(5, 3, 0), 0);
    EXPECT_EQ(PictureStrokes().size(), before + 2);
    EXPECT_EQ(w.LastPointHidden, 0);
    // Every point was recorded, hidden or not.
    EXPECT_EQ(w.RecordedPoints, 5);
    // With the mask off the same hidden point is drawn where it projects.
    w.lignecache = 0;
    PlotLumav(V(-5, 0.5, 0), 0);
    EXPECT_EQ(PictureStrokes().size(), before + 3);
}

TEST_F(Engine3d, CubicViewDrawsItsWallsOnceAndThreeDotsPerPoint) {
    PlainWindow(30, 30);
    ImageWindowRecord& w = CurrentRecord();
    w.RayonMaxi = 5;  // a cube of +-5 stays inside the +-10 frame from any side
    w.BonaxeCubique = 1;
    w.CubicProximity = 1;
    w.PlotRGB[3] = 200;
    PenUpCurrent();
    PlotLumav(V(1, 1, 1), 0);
    EXPECT_EQ(w.FirstPointDone, 1);
    EXPECT_EQ(w.CubeDistance, 5);
    // Walls: three squares of 4 segments (a first point each), in the brightened colour.
    int wallColour = 0;
    for (const auto& s : PictureStrokes())
        if (s.colour == forms::RGB(0, 0, 255)) ++wallColour;
    EXPECT_EQ(wallColour, 15);
    const auto after = PictureStrokes().size();
    PlotLumav(V(2, 1, 1), 0);
    // One segment and three wall dots, then the dot on the point again.
    EXPECT_EQ(PictureStrokes().size(), after + 5);
    EXPECT_EQ(w.PlotRGB[3], 200);  // colour restored after the walls
    EXPECT_EQ(w.RecordedPoints, 2);
}

TEST_F(Engine3d, TextsAreRecordedWithTheirAnchorAndFontUpToTwoThousand) {
    PlainWindow(0, 0);
    ImageWindowRecord& w = CurrentRecord();
    PlotLumav(V(0, 1, 1), 0);
    std::string a = "first", b = "second";
    Text3dCore(a);
    Text3dCore(b);
    ASSERT_EQ(w.RecordedTexts, 2);
    EXPECT_EQ(TextStore[0][0].Anchor, 1);
    EXPECT_EQ(TextStore[0][0].Text.size(), 256u);
    EXPECT_EQ(TextStore[0][0].Text.substr(0, 5), "first");
    EXPECT_FALSE(TextStore[0][0].Font.empty());
    EXPECT_TRUE(TextStore[0][1].Font.empty());  // same font: named once
    w.RecordedTexts = 2000;
    std::string c = "late";
    Text3dCore(c);
    EXPECT_EQ(w.RecordedTexts, 2001);
    EXPECT_EQ(TextStore[0].size(), 2u);
    // During a redraw texts are written, not recorded.
    w.Redrawing = 1;
    Text3dCore(c);
    EXPECT_EQ(w.RecordedTexts, 2001);
}

TEST_F(Engine3d, TiltedArcsAndAxes) {
    PlainWindow(0, 0);
    ImageWindowRecord& w = CurrentRecord();
    double steps = 144;
    PlotTiltedArc(0, 360, steps, 5, 0, 0, V(0, 0, 0), 0.4, 0.3);
    EXPECT_EQ(w.RecordedPoints, 145);
    const PointEntry& last = RecordedPoint(0, 145);
    EXPECT_NEAR(last[0], 5, 1e-5);
    EXPECT_NEAR(last[1], 0, 1e-5);
    steps = 0;
    PlotTiltedArc(0, 360, steps, 5, 0, 0, V(0, 0, 0), 0, 0);
    EXPECT_EQ(steps, 36);
    EXPECT_EQ(w.RecordedPoints, 145 + 37);
    // A 2D window (no extent) gets no axes; a 3D one three labelled axes, Z by a quarter.
    w.RecordedPoints = 0;
    w.EtendueRadiale = 0;
    UnitVectorX = V(1, 0, 0);
    UnitVectorY = V(0, 1, 0);
    UnitVectorZ = V(0, 0, 1);
    PlotAxes3dCore();
    EXPECT_EQ(w.RecordedPoints, 0);
    w.EtendueRadiale = 12;
    w.AmplificationAxeZ = 4;
    PlotAxes3dCore();
    EXPECT_EQ(w.RecordedPoints, 6);
    EXPECT_EQ(w.RecordedTexts, 3);
    EXPECT_EQ(RecordedPoint(0, 6)[2], 12.0f / 16);
}

class DrawnEngine : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        folder = std::make_unique<DrawSettingsFolder>("engine3d");
    }
    void TearDown() override {
        folder.reset();
        DrawLibraryTest::TearDown();
    }
    void Window(double n) {
        DrawVariant v(n);
        draw.ChangeImageWindowTo(v);
        double a = 1, p = 1, c = 0, r = 0, wd = 100, h = 100, t = 1;
        draw.InitFirstBriFeatures(a, p, c, r, wd, h, t);
    }
    void Init(double asd, double dec, double extent) {
        double o = 0, th = 0;
        std::string empty;
        DrawVariant none;
        ASSERT_EQ(draw.InitLumavWindow(o, asd, dec, th, extent, empty, none), kDrawOk);
    }
    // N of a label "Scale: 1 / N", whatever the thousands separator.
    static double ScaleDenominatorOf(const std::string& label) {
        std::string digits;
        for (char ch : label.substr(std::min(label.size(), std::string("Scale: 1 / ").size())))
            if (ch >= '0' && ch <= '9') digits += ch;
        return digits.empty() ? 0.0 : std::stod(digits);
    }
    // Draws a segment from -half to +half along window 0's horizontal axis through the centre, and
    // gives its length on the screen in millimetres.
    double ScreenMmOfHorizontalSegment(double half) {
        const Vec3& E1 = ImageWindowRecords[0].ProjectionFrame[1];
        DrawVariant none;
        draw.Penup(none, none);
        for (const double s : {-half, half}) {
            double x = s * E1[1], y = s * E1[2], z = s * E1[3];
            draw.Plot3d(x, y, z);
        }
        const PenStroke segment = PictureStrokes().back();
        EXPECT_FALSE(segment.point);
        const forms::PictureBox& pic = frmGraphes().img(0);
        const double pixels = std::hypot(pic.ScaleXToPixels(segment.x2 - segment.x1), pic.ScaleYToPixels(segment.y2 - segment.y1));
        return pixels * forms::Screen.TwipsPerPixelX() * 25.4 / 1440;
    }
    void Trajectory(int n) {
        DrawVariant none;
        draw.Penup(none, none);
        double r = 200, g = 16, b = 8;
        draw.RGBcol(r, g, b);
        for (int i = 0; i < n; ++i) {
            double x = 50 * std::cos(i * 0.1), y = 40 * std::sin(i * 0.1), z = i * 0.2;
            draw.Plot3d(x, y, z);
        }
    }
    std::unique_ptr<DrawSettingsFolder> folder;
    clsLumavDraw draw;
};

TEST_F(DrawnEngine, RedrawReproducesTheRecordedStreamUnderANewView) {
    Window(0);
    Init(30, 30, 100);
    Trajectory(60);
    std::string label = "P";
    draw.Text3d(label);
    ASSERT_EQ(ImageWindowRecords[0].RecordedPoints, 60);
    // The reference: the same drawing made directly under the new view in window 2.
    ViewAnglesDeg(1) = 120;
    ViewAnglesDeg(2) = 10;
    Window(2);
    Init(120, 10, 100);
    strokes.clear();
    Trajectory(60);
    draw.Text3d(label);
    std::vector<PenStroke> direct = PictureStrokes();
    ASSERT_EQ(ImageWindowRecords[2].AsdDdeg, 120);
    ASSERT_FALSE(frmGraphes().img(2).PrintedTexts().empty());
    const auto directLabel = frmGraphes().img(2).PrintedTexts().back();
    // The replay of window 0 under the same view, the current window kept.
    Window(5);
    strokes.clear();
    RedrawView(0, 1);
    EXPECT_EQ(CurrentWindow, 5);
    EXPECT_EQ(ImageWindowRecords[0].AsdDdeg, 120);
    EXPECT_EQ(ImageWindowRecords[0].RecordedPoints, 60);  // nothing recorded again
    EXPECT_EQ(ImageWindowRecords[0].Redrawing, 0);
    std::vector<PenStroke> replay = PictureStrokes();
    // The label again, as it was given: the store's padding is no part of it (its blanks would
    // cover the picture to the label's right).
    const auto& printed = frmGraphes().img(0).PrintedTexts();
    const auto again = std::find_if(printed.begin(), printed.end(), [](const auto& t) { return t.text.find('P') != std::string::npos; });
    ASSERT_NE(again, printed.end());
    EXPECT_EQ(again->text, "P");
    EXPECT_NEAR(again->ink.width(), directLabel.ink.width(), 0.5);
    // The tail of the replay is the trajectory, stroke for stroke.
    ASSERT_GE(replay.size(), direct.size());
    const std::size_t offset = replay.size() - direct.size();
    for (std::size_t i = 0; i < direct.size(); ++i) {
        EXPECT_NEAR(replay[offset + i].x1, direct[i].x1, 1e-3) << i;
        EXPECT_NEAR(replay[offset + i].y2, direct[i].y2, 1e-3) << i;
        EXPECT_EQ(replay[offset + i].colour, direct[i].colour) << i;
    }
    EXPECT_EQ(frmGraphes().Coche3(0).Caption().rfind("Nouvelle vue, 60 points. Redraw time ", 0), 0u);
    // A zoom of 2 halves the extent and doubles the scale.
    const double extent = ImageWindowRecords[0].EtendueRadiale, scale = ImageWindowRecords[0].EchelleMm;
    RedrawView(0, 2);
    EXPECT_EQ(ImageWindowRecords[0].EtendueRadiale, extent / 2);
    EXPECT_EQ(ImageWindowRecords[0].EchelleMm, scale * 2);
}

// The cubic view from the drawing window's toolbar of a sphere of points, seen obliquely: the dots
// of its projections on the three walls and the walls themselves all lie inside the frame (a dot
// beyond it is drawn on the frame's edge, a line is cut there), whatever the proximity factor of
// the walls, the box's design value of 1 included.
TEST_F(DrawnEngine, CubicProjectionsStayInsideTheFrame) {
    FrmGraphesForm& g = frmGraphes();
    double n = 0;
    for (const char* proximity : {"1", "1.2", "1.5", "2"}) {
        SCOPED_TRACE(std::string("proximity ") + proximity);
        n += 1;
        Window(n);
        Init(30, 30, 100);
        DrawVariant none;
        for (int circle = 0; circle < 3; ++circle) {
            draw.Penup(none, none);
            for (int i = 0; i <= 72; ++i) {
                const double t = i * Pi / 36, c = 100 * std::cos(t), s = 100 * std::sin(t);
                double x = circle == 0 ? c : 0, y = circle == 0 ? s : (circle == 1 ? c : s), z = circle == 0 ? 0 : (circle == 1 ? s : c);
                draw.Plot3d(x, y, z);
            }
        }
        FrmOptions().Coche5.SetValue(0);
        FrmOptions().Text1.SetText(proximity);
        g.SelectedWindow = n;
        strokes.clear();
        g.Toolbar1.RaiseButtonClick(g.Toolbar1.IndexOfKey("optCub"));
        ASSERT_EQ(ImageWindowRecords[static_cast<int>(n)].BonaxeCubique, 1);
        const auto& L = ImageWindowRecords[static_cast<int>(n)].ViewLimits;
        int dots = 0, onTheEdge = 0, linesCut = 0;
        const auto edge = [&](double x, double y) { return x == 0 || x == L[5] || y == 0 || y == L[6]; };
        for (const PenStroke& st : PictureStrokes()) {
            if (st.window != static_cast<int>(n)) continue;
            // The walls' edges and the trajectory: a line cut by the frame ends on its edge.
            if (!st.point) {
                if (edge(st.x1, st.y1) || edge(st.x2, st.y2)) ++linesCut;
                continue;
            }
            ++dots;
            if (edge(st.x1, st.y1)) ++onTheEdge;
        }
        // At 2 the view is wider than the page allows at its scale: the frame's truncation to the
        // page (told by its own warning) cuts it on the right.
        if (std::string(proximity) != "2") EXPECT_EQ(linesCut, 0);
        EXPECT_GT(dots, 4 * 219);  // each point and its three wall dots
        EXPECT_EQ(onTheEdge, 0);
    }
}

// Labels of points beyond the view are pinned to the frame, its corners included: none of them
// lands on the scale label (which read "SNale" with the node's "N" on it).
TEST_F(DrawnEngine, LabelsPinnedToTheFrameLeaveTheScaleLabelReadable) {
    ScriptedDialogs dialogs;  // none expected
    Window(0);
    Init(30, 30, 2.5e11);
    const auto& texts = frmGraphes().img(0).PrintedTexts();
    ASSERT_FALSE(texts.empty());
    ASSERT_EQ(texts.back().text.rfind("Scale: ", 0), 0u) << texts.back().text;
    const QRectF scale = texts.back().ink;
    DrawVariant none;
    for (double x : {-1e13, 0.0, 1e13})
        for (double y : {-1e13, 0.0, 1e13})
            for (double z : {-1e13, 0.0, 1e13}) {
                draw.Penup(none, none);
                double px = x, py = y, pz = z;
                draw.Plot3d(px, py, pz);
                std::string label = "N";
                draw.Text3d(label);
                EXPECT_FALSE(texts.back().ink.intersects(scale)) << x << " " << y << " " << z;
            }
}

// The scale label of an oblique view tells how long a thing drawn on the screen is: the main picture
// is fitted to the drawing window, a window grown by an earlier run included (901 x 866 pixels here),
// and the label follows the fit. A segment of 4000 km across the view, measured in pixels, against
// the label, in a window at its design size and in the grown one.
TEST_F(DrawnEngine, TheScaleLabelGivesTheScaleOfThePictureAtAnyWindowSize) {
    ScriptedDialogs dialogs;  // none expected
    FrmGraphesForm& g = frmGraphes();
    const double length = 4e6;  // m
    struct Size { double width, height; };
    for (const Size size : {Size{FrmGraphesForm::kDesignWidth, FrmGraphesForm::kDesignHeight}, Size{901 * 15, 866 * 15}}) {
        SCOPED_TRACE(size.width / 15);
        Window(0);
        draw.ClearImageWindow();
        g.Move(g.Left(), g.Top(), size.width, size.height);
        Init(30, 30, 2.1e7);
        const forms::PictureBox& pic = g.img(0);
        ASSERT_FALSE(pic.PrintedTexts().empty());
        const std::string label = pic.PrintedTexts().back().text;
        ASSERT_EQ(label.rfind("Scale: 1 / ", 0), 0u) << label;
        const double denominator = ScaleDenominatorOf(label);
        // The segment along the picture's horizontal axis, centred on the view.
        const double mmOnScreen = ScreenMmOfHorizontalSegment(length / 2);
        // The label has three significant digits.
        EXPECT_NEAR(mmOnScreen * denominator / 1000 / length, 1, 0.006)
            << label << ": " << mmOnScreen << " mm for " << length << " m";
    }
    // The printed page is drawn at the page's own scale, 100 mm for the 42000 km across the view.
    const std::filesystem::path pdf = std::filesystem::path(LUMAV_BINARY_DIR) / "test-work" / "ScaleLabelPage.pdf";
    forms::Printer.SetOutputFile(pdf.string());
    Window(0);
    draw.ClearImageWindow();
    ImageWindowRecords[0].PrinterOff = 0;
    FrmOptions().Check1.SetValue(forms::vbChecked);  // the View form validated at once
    Init(30, 30, 2.1e7);
    const std::string page = forms::Printer.PrintedTexts().empty() ? "" : forms::Printer.PrintedTexts().back().text;
    forms::Printer.EndDoc();
    std::filesystem::remove(pdf);
    ASSERT_EQ(page.rfind("Scale: 1 / ", 0), 0u) << page;
    EXPECT_EQ(ScaleDenominatorOf(page), 4.2e8) << page;
}

// The run sets its main view up with a lowest radius (the Earth's): a point is drawn that much
// nearer the centre, so an orbit of 7000 km radius is drawn as a circle of its altitude, and the
// label gives the scale of that picture. The calls and values of the run's own set-up (the third
// sample case, "Coast of one period", in the large view).
TEST_F(DrawnEngine, TheScaleLabelOfARunsViewMeasuresThePictureDrawnAboveTheLowestRadius) {
    ScriptedDialogs dialogs;  // none expected
    const double earth = 6378137, orbit = 7000e3;
    Window(0);
    draw.ClearImageWindow();
    double a = 1, p = 1, c = 0, lowest = earth, wd = 170, h = 170, t = 0.99;
    ASSERT_EQ(draw.InitFirstBriFeatures(a, p, c, lowest, wd, h, t), kDrawOk);
    ASSERT_EQ(ImageWindowRecords[0].RayonMini, earth);
    double hidden = 0, planet = earth;
    ASSERT_EQ(draw.PlotMask(hidden, planet), kDrawOk);
    Init(30, 20, 1.1 * (orbit - earth));
    const forms::PictureBox& pic = frmGraphes().img(0);
    ASSERT_FALSE(pic.PrintedTexts().empty());
    const std::string label = pic.PrintedTexts().back().text;
    ASSERT_EQ(label.rfind("Scale: 1 / ", 0), 0u) << label;
    // The orbit's diameter along the picture's horizontal axis.
    const double mmOnScreen = ScreenMmOfHorizontalSegment(orbit);
    EXPECT_NEAR(mmOnScreen * ScaleDenominatorOf(label) / 1000 / (2 * (orbit - earth)), 1, 0.006)
        << label << ": " << mmOnScreen << " mm for the orbit";
}

// Two labels that would lie one over the other (satellites seen one behind the other): the second
// is left out, so the first stays readable; a label elsewhere, and the first printed again on
// itself, are printed. Every label is kept for a redraw, where the view may part them.
TEST_F(DrawnEngine, ALabelThatWouldOverprintAnotherIsLeftOut) {
    ScriptedDialogs dialogs;  // none expected
    Window(0);
    Init(30, 30, 100);
    const auto& texts = frmGraphes().img(0).PrintedTexts();
    const std::size_t before = texts.size();
    const double recorded = ImageWindowRecords[0].RecordedTexts;
    DrawVariant none;
    const auto label = [&](double x, double y, double z, std::string text) {
        draw.Penup(none, none);
        draw.Plot3d(x, y, z);
        draw.Text3d(text);
    };
    label(10, 10, 10, " 13");
    label(10, 10, 10.5, " 20");
    label(-40, -40, 0, " 7");
    label(10, 10, 10, " 13");
    std::vector<std::string> printed;
    for (std::size_t i = before; i < texts.size(); ++i) printed.push_back(texts[i].text);
    EXPECT_EQ(printed, (std::vector<std::string>{" 13", " 7", " 13"}));
    EXPECT_EQ(ImageWindowRecords[0].RecordedTexts, recorded + 4);
}

TEST_F(DrawnEngine, MovieFramesAreNumberedAndTheCounterWraps) {
    EXPECT_EQ(FrameNumberText(7), "0007");
    EXPECT_EQ(FrameNumberText(42), "0042");
    EXPECT_EQ(FrameNumberText(999), "0999");
    EXPECT_EQ(FrameNumberText(1234), "1234");
    Window(0);
    Init(30, 30, 100);
    Trajectory(100);
    FrmOptionsForm& v = FrmOptions();
    v.Check3.SetValue(forms::vbChecked);
    ASSERT_TRUE(v.Text5.Visible());
    v.Text5.SetText("20");
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        RedrawView(0, 1);
    }
    // Frames before points 1, 5, 10, ..., 100.
    for (int n = 1; n <= 21; ++n) EXPECT_TRUE(std::filesystem::exists(folder->File("PicLumav" + FrameNumberText(n) + ".bmp"))) << n;
    EXPECT_FALSE(std::filesystem::exists(folder->File("PicLumav0022.bmp")));
    EXPECT_EQ(GetSetting(DrawSettingsApp(), "SettingsDirs", "MoviesPict"), "21");
    EXPECT_EQ(v.Check3.Value(), forms::vbUnchecked);  // one-shot
    EXPECT_FALSE(v.Text5.Visible());
    // After 9999 the numbering starts again at 0001.
    SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesPict", "9999");
    std::filesystem::remove(folder->File("PicLumav0001.bmp"));
    v.Check3.SetValue(forms::vbChecked);
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        RedrawView(0, 1);
    }
    EXPECT_TRUE(std::filesystem::exists(folder->File("PicLumav0001.bmp")));
    EXPECT_EQ(GetSetting(DrawSettingsApp(), "SettingsDirs", "MoviesPict"), "21");
    // Frames that cannot be written are said so, not announced as created.
    SaveSetting(DrawSettingsApp(), "SettingsDirs", "MoviesDir", folder->File("missing") + "/");
    v.Check3.SetValue(forms::vbChecked);
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        ResetFailureReported();
        RedrawView(0, 1);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, "No image could be written in " + folder->File("missing") + "/");
        EXPECT_TRUE(FailureReported());  // a failure, said as the library says its failures
    }
    EXPECT_EQ(MovieFramesFailed, 21);
}

TEST_F(DrawnEngine, SphereAndTriadPointCounts) {
    Window(0);
    Init(30, 30, 100);
    ImageWindowRecords[0].RecordedPoints = 0;
    ImageWindowRecords[0].RecordedTexts = 0;
    const double mask = ImageWindowRecords[0].lignecache;
    double radius = 50, dx = 0, dy = 0, dz = 0, rref = 75, arcs = 36;
    ASSERT_EQ(draw.PlotSphereTriedres(radius, dx, dy, dz, rref, arcs), kDrawOk);
    const ImageWindowRecord& w = ImageWindowRecords[0];
    // Triad 6, reference circle 145, 9 parallels and 25 meridians of 37 points.
    EXPECT_EQ(w.RecordedPoints, 6 + 145 + 34 * 37);
    EXPECT_EQ(w.RecordedTexts, 3);
    EXPECT_EQ(RecordedPoint(0, 10)[4], ColourCode(1, 0, 100, 200));
    EXPECT_EQ(w.lignecache, mask);  // restored
    // arcs 5: no triad, no circle; a reference radius beyond the view: no circle.
    ImageWindowRecords[0].RecordedPoints = 0;
    arcs = 5;
    draw.PlotSphereTriedres(radius, dx, dy, dz, rref, arcs);
    EXPECT_EQ(w.RecordedPoints, 34 * 6);
    ImageWindowRecords[0].RecordedPoints = 0;
    arcs = 0;
    rref = 100;
    draw.PlotSphereTriedres(radius, dx, dy, dz, rref, arcs);
    EXPECT_EQ(w.ArcsNumber, 36);
    EXPECT_EQ(w.RecordedPoints, 6 + 34 * 37);
}

TEST_F(DrawnEngine, ACancelledViewFormAbandonsOneSetUpOnly) {
    Window(0);
    Init(30, 30, 100);
    Trajectory(10);
    FrmOptions().SetTag("CANCEL");
    strokes.clear();
    RedrawView(0, 1);
    EXPECT_EQ(ViewSetUpCancelled, 1);
    EXPECT_TRUE(strokes.empty());  // the previous drawing stays
    EXPECT_EQ(ImageWindowRecords[0].Redrawing, 0);
    // The next set-up asks again and draws.
    RedrawView(0, 1);
    EXPECT_EQ(ViewSetUpCancelled, 0);
    EXPECT_FALSE(strokes.empty());
    // Recording resumes after the cancelled one.
    Trajectory(2);
    EXPECT_EQ(ImageWindowRecords[0].RecordedPoints, 12);
}

TEST(ElementTableFormats, TextTableCells) {
    ElementTables t;
    std::string line, header = "abcde";
    t.Texte(1, header, "0123456789", "");
    t.Texte(0, line, "0123", " 12 ");
    t.Texte(0, line, "01", "too long");
    t.Texte(2, line, "", "");
    t.Texte(-1, line, "", "");
    EXPECT_EQ(line, std::string(6, ' ') + "abcde \t  12\ttoo long\t\t");
    EXPECT_EQ(t.TextColumn, 0);
    // Column 10: one more digit of width; a header as wide as its cell unchanged; a longer one cut.
    t.TextColumn = 9;
    t.Texte(1, header, "0123456789", "");
    t.Texte(-1, line, "", "");
    EXPECT_EQ(line, std::string(7, ' ') + "abcde \t");
    std::string exact = "12345678901";
    t.Texte(1, exact, "0123456789", "");
    std::string longer = "1234567890123";
    t.Texte(1, longer, "0123456789", "");
    t.Texte(-1, line, "", "");
    EXPECT_EQ(line, "12345678901\t12345678901\t");
}

TEST(ElementTableFormats, NumericTableCodesAndRing) {
    ElementTables t;
    int row = 0, cols = 0, col = 0;
    std::string line, h1 = "abc", h2 = "abcdef", h3 = "time(s)";
    t.Core(1, h1, "######", 0, row, cols, col, "");  // 2 blanks, header, 1 blank
    t.Core(1, h2, "#######", 0, row, cols, col, "");  // one leading blank, no trailing
    t.Core(1, h3, "############", 0, row, cols, col, "");
    t.Core(-1, line, "", 0, row, cols, col, "");
    EXPECT_EQ(line, "  abc " " abcdef" "    time(s) ");
    EXPECT_EQ(cols, 3);
    for (int r = 0; r < 3; ++r) {
        std::string e1 = "v", e2 = "w", e3 = "time(s)";
        t.Core(0, e1, "######", 1.5 + r, row, cols, col, "");
        t.Core(0, e2, "#######", 2, row, cols, col, r == 0 ? "text" : "");
        t.Core(0, e3, "############", 50000, row, cols, col, "");
        t.Core(-1, line, "", 0, row, cols, col, "");
        if (r == 0) {
            EXPECT_EQ(line, "     2text       50000");
            EXPECT_EQ(col, 3);  // reported before the reset
            EXPECT_EQ(row, 1);
        }
    }
    t.Core(-2, line, "", 0, row, cols, col, "");
    EXPECT_EQ(row, 4);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(t.Value(1, 3), 3.5);
    EXPECT_EQ(t.Value(2, 1), 2);  // the number is stored whatever text was shown
    EXPECT_EQ(t.Header(2), " abcdef");
    // -4 keeps the headers; the ring: after row 60000 the next row is row 1.
    t.Core(-4, line, "", 0, row, cols, col, "");
    EXPECT_EQ(row, 0);
    EXPECT_EQ(cols, 3);
    t.Row = 60000;
    std::string e = "v";
    t.Core(0, e, "######", 9, row, cols, col, "");
    t.Core(-1, line, "", 0, row, cols, col, "");
    EXPECT_EQ(row, 60000);
    EXPECT_EQ(t.Row, 1);
    // -3 forgets the headers; values with no header restart the table at column 1, row 1.
    t.Core(-3, line, "", 0, row, cols, col, "");
    t.Core(0, e, "######", 7, row, cols, col, "");
    t.Core(0, e, "######", 8, row, cols, col, "");
    EXPECT_EQ(col, 1);
    EXPECT_EQ(t.Value(1, 1), 8);
    EXPECT_EQ(t.Line, "     8");
}

TEST_F(Engine3d, NotHighPShortensLargeValuesExceptTimeColumns) {
    ElementTables t;
    int row = 0, cols = 0, col = 0;
    std::string h = "x", time = "time(s)", line;
    t.Core(1, h, "############", 0, row, cols, col, "");
    NotHighPMode = 1;
    t.Core(0, time, "############", 50000, row, cols, col, "");
    t.Core(0, h, "############", 123456.789, row, cols, col, "");
    t.Core(0, h, "############", 1000, row, cols, col, "");
    EXPECT_EQ(t.Line, NumericHeaderCell("x", "############") + "       50000" + std::string(12 - FormatSignif(123456.789, 6).size(), ' ') + FormatSignif(123456.789, 6) +
                          "        1000");
}

// Header cells are as wide as their format in characters, an accented title too, and a title cut
// to its format keeps whole characters.
TEST(ElementHeaders, WidthsCountCharacters) {
    EXPECT_EQ(NumericHeaderCell("n°record", "############"), "   n°record ");
    EXPECT_EQ(NumericHeaderCell("n°record", "#####"), "n°rec");
    EXPECT_EQ(NumericHeaderCell("°°°°", "##"), "°°");
    ElementTables t;
    std::string h = "n°rec";
    t.Texte(1, h, "#####", "");  // the first text column: the format and its number, 6 wide
    EXPECT_EQ(t.TextLine, " n°rec \t");
}

TEST_F(DrawnEngine, EachClientHasItsOwnElementTable) {
    clsLumavDraw other;
    double one = 1, zero = 0, end = -1, reset = -3;
    std::string h = "a", f = "####", line, none;
    std::int32_t row = 0, cols = 0, col = 0, flag = 0;
    double v = 5;
    DrawVariant missing;
    draw.ElementTab(one, h, f, v, row, cols, col, flag, none, missing);
    draw.ElementTab(end, line, f, v, row, cols, col, flag, none, missing);
    draw.ElementTab(zero, h, f, v, row, cols, col, flag, none, missing);
    draw.ElementTab(end, line, f, v, row, cols, col, flag, none, missing);
    // Another client's new table leaves this one's rows alone.
    other.ElementTab(reset, line, f, v, row, cols, col, flag, none, missing);
    double report = -2;
    draw.ElementTab(report, line, f, v, row, cols, col, flag, none, missing);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(cols, 1);
}

TEST_F(DrawnEngine, PlotXYFirstCallWritesHeadersThenPlotsAndRestoresTheClient) {
    Window(3);
    DrawVariant x(1.0), y(2.0), size(110.0);
    double colour = 10, clear = 0;
    std::int32_t cx = 1, cy = 2, unused = 0, n = 0;
    std::int16_t last = 0;
    ASSERT_EQ(draw.PlotXY(x, y, colour, size, cx, cy, clear, unused, n, last), kDrawOk);
    EXPECT_EQ(draw.Track(0).State, 0);  // headers only
    EXPECT_EQ(draw.Tables().Header(1), " x ");  // "#.#" is 3 wide
    DrawVariant x2(3.0), y2(4.0);
    ASSERT_EQ(draw.PlotXY(x2, y2, colour, size, cx, cy, clear, unused, n, last), kDrawOk);
    EXPECT_EQ(draw.Track(0).State, 1);
    EXPECT_EQ(draw.Track(0).Xmin, 3);
    EXPECT_EQ(draw.Track(0).XRange, 0);
    EXPECT_EQ(ImageWindowRecords[11].TailleEcranCoefficient, 0.533);
    EXPECT_EQ(WindowIndex(CurrentWindow), 3);
    EXPECT_EQ(LastPrinterOff, 1);
    // The second row has a span: the frame is drawn again around both points.
    DrawVariant x3(5.0), y3(8.0);
    draw.PlotXY(x3, y3, colour, size, cx, cy, clear, unused, n, last);
    EXPECT_EQ(draw.Track(0).Xmax, 5);
    EXPECT_EQ(draw.Track(0).YRange, 4);
    // ClearOff 1 hides the 2D window and leaves the table.
    double clearOne = 1, r = 0, g = 0, b = 0;
    draw.PlotElementTab(cx, cy, unused, n, clearOne, r, g, b, size);
    EXPECT_FALSE(frmGraphes().img(11).Visible());
    EXPECT_EQ(draw.Track(0).State, 0);
    EXPECT_EQ(draw.Tables().Row, 3);
}

}  // namespace

// Thrust arrows are scaled by the first arrow of a drawing. A run drawn after another in the same
// program must get the arrows a fresh program gives it: here a GEO-sized picture after a LEO-sized
// one (the arrows came out six times too short). Within one drawing a second window still takes
// the main window's scale.
TEST_F(DrawnEngine, EachNewMainDrawingTakesItsOwnArrowScale) {
    auto drawing = [&](double extent) {
        Window(0);
        draw.ClearImageWindow();
        Init(30, 30, extent);
        double x = extent / 2, y = 0, z = 0, u = 1, v = 0, w = 0;
        draw.Pointe3d(x, y, z, u, v, w);
        return PointerScale;
    };
    const double fresh = drawing(600);
    ResetFeatures3d();
    drawing(100);
    EXPECT_EQ(drawing(600), fresh) << "the second run's arrows take the first run's scale";
    // A second window of the same drawing, of another extent, keeps the scale.
    Window(2);
    draw.ClearImageWindow();
    Init(30, 30, 50);
    double x = 25, y = 0, z = 0, u = 1, v = 0, w = 0;
    draw.Pointe3d(x, y, z, u, v, w);
    EXPECT_EQ(PointerScale, fresh);
}
