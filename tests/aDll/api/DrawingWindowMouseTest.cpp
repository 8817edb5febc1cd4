#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/DrawingWindowMouse.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Magnifier.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/Texts.h"
#include "platform/forms/System.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

constexpr int kLeft = 1, kRight = 2, kMiddle = 4;

class DrawingWindowMouse : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        // Window 2 has a drawn frame: 200 x 100 view units over 2000 x 1000 pen units, y up.
        auto& L = ImageWindowRecords[2].ViewLimits;
        L[1] = -100, L[2] = -50, L[3] = 100, L[4] = 50, L[5] = 2000, L[6] = -1000;
        RedrawMemory[2] = {{20, 10, 0, 0, 0, 0}, {30, 15, 1, 255, 0, 0}, {40, 20, 0, 0, 0, 255}};
        ImageWindowRecords[2].RecordedPoints2D = 3;
        g().img(2).SetVisible(true);
    }
    FrmGraphesForm& g() { return frmGraphes(); }
    void Drag(int n, int button, int shift, double x0, double y0, double x1, double y1) {
        forms::PictureBox& p = g().img(n);
        p.RaiseMouseDown(button, shift, x0, y0);
        p.RaiseMouseMove(button, shift, x1, y1);
        p.RaiseMouseUp(button, shift, x1, y1);
    }
    bool RectangleShown(int n) {
        for (int k = 0; k < 4; ++k)
            if (!g().Ligne1(4 * n + k).Visible()) return false;
        return true;
    }
    std::vector<PenStroke> ZoomStrokes() const {
        std::vector<PenStroke> out;
        for (const auto& s : PictureStrokes())
            if (s.window == kZoomWindow) out.push_back(s);
        return out;
    }
};

TEST_F(DrawingWindowMouse, LeftDragZoomsTheRectangleIntoTheZoomWindow) {
    Drag(2, kLeft, 0, 1100, -550, 1500, -750);
    EXPECT_EQ(MouseDragState, 0);
    // Press (1100, -550) and release (1500, -750) in pen units are (10, 5) and (50, 25) in view units.
    EXPECT_NEAR(ZoomRectangle[1], 10, 1e-9);
    EXPECT_NEAR(ZoomRectangle[2], 5, 1e-9);
    EXPECT_NEAR(ZoomRectangle[3], 50, 1e-9);
    EXPECT_NEAR(ZoomRectangle[4], 25, 1e-9);
    EXPECT_TRUE(RectangleShown(2));  // it stays, marking the zoomed area
    EXPECT_EQ(g().Ligne1(8).X1(), 1100);
    EXPECT_EQ(g().Ligne1(9).Y2(), -750);
    forms::PictureBox& zoom = g().img(kZoomWindow);
    EXPECT_TRUE(zoom.Visible());
    EXPECT_EQ(zoom.Tag(), "2");
    EXPECT_EQ(zoom.Width(), g().img(2).Width());
    EXPECT_EQ(zoom.Left(), g().img(2).Left() + g().img(2).Width());
    EXPECT_TRUE(g().HSzoom.Visible());
    EXPECT_EQ(g().HSzoom.Tag(), "2");
    EXPECT_EQ(g().Label3.Caption(), "Zoom Coefficient=1.1");
    // The recorded pen drawing, magnified 1.1 times about the rectangle's centre (0.003, 0.0015).
    const auto s = ZoomStrokes();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_FALSE(s[0].point);
    EXPECT_NEAR(s[0].x1, (0.002 - 0.003) * 1.1 + 0.003, 1e-9);
    EXPECT_NEAR(s[0].x2, (0.003 - 0.003) * 1.1 + 0.003, 1e-9);
    EXPECT_NEAR(s[0].y2, (0.0015 - 0.0015) * 1.1 + 0.0015, 1e-9);
    EXPECT_EQ(s[0].colour, 255);
    EXPECT_TRUE(s[1].point);
    EXPECT_EQ(s[1].colour, 0xFF0000L);
}

TEST_F(DrawingWindowMouse, AClickOrAThinRectangleHidesTheRectangleAndZoomsNothing) {
    struct Case { double x1, y1; };
    for (const Case c : {Case{1100, -550}, Case{1100 + 5e-7, -750}, Case{1500, -550 + 5e-7}}) {
        g().img(kZoomWindow).SetVisible(false);
        Drag(2, kLeft, 0, 1100, -550, c.x1, c.y1);
        EXPECT_FALSE(RectangleShown(2)) << c.x1;
        EXPECT_FALSE(g().img(kZoomWindow).Visible()) << c.x1;
        EXPECT_EQ(MouseDragState, 0);
        // The zoom controls are shown all the same.
        EXPECT_TRUE(g().HSzoom.Visible() && g().HScroll5.Visible() && g().VScroll1.Visible());
    }
    EXPECT_TRUE(ZoomStrokes().empty());
}

TEST_F(DrawingWindowMouse, ReadOnlyModeKeepsPicturesInPlace) {
    for (double mode : {0.0, 1.0}) {
        SCOPED_TRACE(mode);
        MasterOpenCode = DrawVariant(mode);
        forms::PictureBox& p = g().img(3);
        p.SetVisible(true);
        p.Move(1000, 1000, 2000, 1000);
        p.Scale(0, 0, 1000, 1000);  // 2 twips a unit across, 1 down
        // Right drag: the box follows the pointer.
        Drag(3, kRight, 0, 500, 500, 600, 700);
        EXPECT_EQ(p.Left(), mode == 0 ? 1200 : 1000);
        EXPECT_EQ(p.Top(), mode == 0 ? 1200 : 1000);
        EXPECT_EQ(MouseDragState, 0);
        // A drag from the bottom-right band resizes.
        p.Move(1000, 1000, 2000, 1000);
        p.Scale(0, 0, 1000, 1000);
        p.RaiseMouseMove(0, 0, 990, 990);
        EXPECT_EQ(MouseDragState, 103);
        EXPECT_NE(p.MousePointer(), 0);
        p.RaiseMouseDown(kLeft, 0, 990, 990);
        EXPECT_EQ(p.Tag(), "grandir");
        p.RaiseMouseMove(kLeft, 0, 1090, 1040);
        EXPECT_EQ(p.Width(), mode == 0 ? 2200 : 2000);
        EXPECT_EQ(p.Height(), mode == 0 ? 1050 : 1000);
        p.RaiseMouseUp(kLeft, 0, 1090, 1040);
        EXPECT_EQ(p.Tag(), "");
        // Rectangles still zoom.
        Drag(2, kLeft, 0, 1100, -550, 1500, -750);
        EXPECT_TRUE(g().img(kZoomWindow).Visible());
    }
}

TEST_F(DrawingWindowMouse, HoverArmsAResizeAndARightReleaseAlwaysDisarms) {
    forms::PictureBox& p = g().img(4);
    p.Scale(0, 0, 1000, 1000);
    p.RaiseMouseMove(0, 0, 500, 500);
    EXPECT_EQ(MouseDragState, 0);
    EXPECT_EQ(p.MousePointer(), 0);
    p.RaiseMouseMove(0, 0, 10, 500);
    EXPECT_EQ(MouseDragState, 104);
    // A right press on the band starts a move drag, not a resize; its release ends it.
    p.RaiseMouseDown(kRight, 0, 10, 500);
    EXPECT_EQ(MouseDragState, 5);
    EXPECT_EQ(p.Tag(), "");
    p.RaiseMouseUp(kRight, 0, 10, 500);
    EXPECT_EQ(MouseDragState, 0);
    p.RaiseMouseMove(0, 0, 10, 500);
    p.RaiseMouseUp(kRight, 0, 10, 500);
    EXPECT_EQ(MouseDragState, 0);
}

TEST_F(DrawingWindowMouse, AnUnhandledButtonWarnsAndEndsAnArmedResize) {
    forms::PictureBox& p = g().img(4);
    p.Scale(0, 0, 1000, 1000);
    p.RaiseMouseMove(0, 0, 990, 500);
    p.RaiseMouseDown(kMiddle, 0, 990, 500);
    EXPECT_EQ(p.Tag(), "grandir");
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    p.RaiseMouseUp(kMiddle, 0, 990, 500);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt.rfind("A complèter...", 0), 0u);
    EXPECT_EQ(p.Tag(), "");
    EXPECT_EQ(MouseDragState, 0);
}

TEST_F(DrawingWindowMouse, ZoomWindowClicksRecentreAndHandTheBarsToWindowZero) {
    Drag(2, kLeft, 0, 1100, -550, 1500, -750);
    forms::PictureBox& zoom = g().img(kZoomWindow);
    g().HScroll5.SetValue(5);
    zoom.RaiseMouseDown(kLeft, 0, 0.0025, 0.001);
    zoom.RaiseMouseUp(kLeft, 0, 0.0025, 0.001);
    // The click redrew the zoom window around the clicked point; resetting the X trim bar
    // (a step down from 5) trimmed the centre by 0.9998 and redrew once more.
    EXPECT_FLOAT_EQ(ZoomTrimX, 0.0025f * 0.9998f);
    EXPECT_FLOAT_EQ(ZoomTrimY, 0.001f);
    EXPECT_EQ(g().HScroll5.Value(), 0);
    EXPECT_EQ(g().VScroll1.Value(), 0);
    EXPECT_EQ(g().HSzoom.Tag(), "busy");
    // "busy" reads as 0: the coefficient bar now zooms window 0.
    g().HSzoom.SetValue(20);
    EXPECT_EQ(zoom.Tag(), "0");
    // A plain press on the zoom window brings window 0 forward, clear of it.
    forms::PictureBox& first = g().img(0);
    first.Move(zoom.Left() + 100, zoom.Top() + 100, first.Width(), first.Height());
    zoom.RaiseMouseDown(kLeft, 0, 0, 0);
    EXPECT_EQ(first.Top(), zoom.Top() / 2);
    EXPECT_EQ(first.Left(), zoom.Left() / 2);
}

TEST_F(DrawingWindowMouse, TrimStepsMoveTheCentreByTwoTenThousandths) {
    ZoomTrimX = 2;
    g().HScroll5.SetValue(1);
    EXPECT_FLOAT_EQ(ZoomTrimX, 2 * 1.0002f);
    EXPECT_EQ(g().Label4.Caption().rfind("Trim X:1  ", 0), 0u);
    EXPECT_NE(g().Label4.Caption().find("2.0004"), std::string::npos);
    g().HScroll5.SetValue(0);
    EXPECT_FLOAT_EQ(ZoomTrimX, 2 * 1.0002f * 0.9998f);
    // The vertical bar runs from 100 at the top: a step down lowers its value and the centre.
    ZoomTrimY = -3;
    g().VScroll1.SetValue(-1);
    EXPECT_FLOAT_EQ(ZoomTrimY, -3 * 0.9998f);
    EXPECT_EQ(g().Label5.Caption().rfind("Trim Y:-1  ", 0), 0u);
    ZoomTrimY = 0;
    g().VScroll1.SetValue(4);
    EXPECT_EQ(ZoomTrimY, 0);
}

TEST_F(DrawingWindowMouse, ZoomKeysRedrawOnlyTheThreeDimensionalWindows) {
    struct Case { int window; int key; bool redraws; };
    const Case cases[] = {{3, 'Z', true}, {3, 'o', true}, {3, 'X', false}, {kZoomWindow, 'Z', false}, {12, 'Z', false}};
    for (const Case& c : cases) {
        LastRedrawWindow = -1;
        g().img(c.window).RaiseKeyPress(c.key);
        EXPECT_EQ(LastRedrawWindow == c.window, c.redraws) << c.window << " " << static_cast<char>(c.key);
    }
}

TEST_F(DrawingWindowMouse, RightDoubleClickOpensTheBackColourFrame) {
    forms::PictureBox& p = g().img(2);
    p.SetBackColor(0x80000005L);  // a system colour counts as white
    p.RaiseMouseDown(kRight, 0, 0, 0);
    p.RaiseMouseUp(kRight, 0, 0, 0);
    p.RaiseDblClick();
    EXPECT_TRUE(g().Frame2.Visible());
    EXPECT_EQ(g().Frame2.Tag(), "2");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g().Text3(i).Text(), "255");
    EXPECT_EQ(p.BackColor(), 0x80000005L);  // opening changes nothing
    // A typed value is clamped and previewed at once; Cancel brings the opening colour back.
    g().Text3(1).SetText("300");
    EXPECT_EQ(g().Text3(1).Text(), "255");
    g().Text3(0).SetText("12.6");
    EXPECT_EQ(g().Text3(0).Text(), "13");
    EXPECT_EQ(p.BackColor(), 13 + 255 * 256 + 255 * 65536);
    g().Command1(1).RaiseClick();
    EXPECT_EQ(p.BackColor(), 0xFFFFFF);
    EXPECT_FALSE(g().Frame2.Visible());
    // OK keeps the new colour.
    p.RaiseDblClick();
    g().Text3(2).SetText("0");
    g().Command1(0).RaiseClick();
    EXPECT_EQ(p.BackColor(), 0x00FFFF);
}

TEST_F(DrawingWindowMouse, FocusWritesTheZeroAltitudeAndAmplificationReadOuts) {
    std::vector<std::string> texts;
    TextObserver = [&](const std::string& t, double, double) { texts.push_back(t); };
    CurrentWindow = 2;
    ImageWindowRecord& r = ImageWindowRecords[2];
    r.AmplificationAxeZ = 0;
    g().img(5).RaiseGotFocus();
    EXPECT_TRUE(texts.empty());  // a window never initialised
    struct Case { double reference, mini; const char* ending; };
    const Case cases[] = {{42164171.7 + 9000, 42164171.7 - 1000000, " km below GEO"},
                          {42164171.7 + 10000, 42164171.7 - 1000000, " km from focus center"},
                          {42164171.7, 6378137, " km from focus center"}};
    for (const Case& c : cases) {
        texts.clear();
        r.AmplificationAxeZ = 1;
        r.RayonReference = c.reference;
        r.RayonMini = c.mini;
        g().img(5).RaiseGotFocus();
        ASSERT_EQ(texts.size(), 1u) << c.reference;
        const std::string& t = texts[0];
        EXPECT_EQ(t.substr(t.size() - std::string(c.ending).size()), c.ending) << t;
    }
    EXPECT_EQ(g().SelectedWindow, 5);
    EXPECT_EQ(g().img(5).BorderStyle(), 1);
    texts.clear();
    r.AmplificationAxeZ = 16.6;
    g().img(5).RaiseGotFocus();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1].rfind("Amplification along Z axis by ", 0), 0u);
    EXPECT_TRUE(g().HScroll2.Visible());
}

// The zoom window shows a magnified part of one window's drawing: clearing that window, or setting
// up a new frame in it, clears it too, instead of leaving a magnified drawing that is no longer there. Clearing
// another window leaves it.
TEST_F(DrawingWindowMouse, ClearingTheMagnifiedWindowClearsTheZoomWindow) {
    forms::PictureBox& zoom = g().img(kZoomWindow);
    const auto inked = [&] {
        const QImage& image = zoom.Image();
        const long back = zoom.BackColor();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb c = image.pixel(x, y);
                if ((qBlue(c) << 16 | qGreen(c) << 8 | qRed(c)) != back) return true;
            }
        return false;
    };
    Drag(2, kLeft, 0, 1100, -550, 1500, -750);
    ASSERT_EQ(zoom.Tag(), "2");
    ASSERT_TRUE(inked());
    clsLumavDraw draw;
    for (const double window : {5.0, 2.0}) {
        DrawVariant v(window);
        draw.ChangeImageWindowTo(v);
        draw.ClearImageWindow();
        EXPECT_EQ(inked(), window != 2) << window;
    }
    // A new frame set up in the window starts a new drawing there too.
    ImageWindowRecords[2].RecordedPoints2D = 3;  // the drawing again
    Drag(2, kLeft, 0, 1100, -550, 1500, -750);
    ASSERT_TRUE(inked());
    Init2DWindowCore(-100, 100, -50, 50, "");
    EXPECT_FALSE(inked());
}

TEST_F(DrawingWindowMouse, MagnifierCoefficientOriginAndOneTimeGrowth) {
    short s = 2;
    float tx = 0, ty = 0;
    // A rectangle spanning the origin is shown about (0, 0) at 100 times; the caption stays.
    ZoomRectangle[1] = -5000, ZoomRectangle[2] = -5000, ZoomRectangle[3] = 5000, ZoomRectangle[4] = 5000;
    // It grows to hold the zoom window beside the others, within the screen.
    const double width = g().Width(), grown = std::min(width * 2.07, forms::Screen.Width());
    ZoomScroll(s, tx, ty);
    EXPECT_EQ(g().Label3.Caption(), "Zoom Coefficient");
    ASSERT_FALSE(ZoomStrokes().empty());
    EXPECT_NEAR(ZoomStrokes()[0].x1, 0.002 * 100, 1e-9);
    EXPECT_NEAR(g().Width(), grown, 1);
    struct Case { int bar; const char* caption; };
    ZoomRectangle[1] = 10, ZoomRectangle[2] = 5, ZoomRectangle[3] = 50, ZoomRectangle[4] = 25;
    for (const Case c : {Case{0, "Zoom Coefficient=1"}, Case{8000, "Zoom Coefficient=801"}}) {
        g().HSzoom.SetTag("2");
        g().HSzoom.SetValue(c.bar);
        EXPECT_EQ(g().Label3.Caption(), c.caption);
    }
    EXPECT_NEAR(g().Width(), grown, 1);  // the window grew once only
    // The zoom window is sized next to window 0 at its first magnification.
    g().img(0).Move(100, 100, 3000, 2000);
    short zero = 0;
    ZoomScroll(zero, tx, ty);
    EXPECT_EQ(g().img(kZoomWindow).Left(), 3100);
    EXPECT_EQ(g().img(kZoomWindow).Width(), 3000);
    // The zoom window as source, and a flat rectangle, draw nothing.
    strokes.clear();
    short ten = kZoomWindow;
    ZoomScroll(ten, tx, ty);
    ZoomRectangle[4] = ZoomRectangle[2];
    ZoomScroll(s, tx, ty);
    EXPECT_TRUE(ZoomStrokes().empty());
}

}  // namespace
