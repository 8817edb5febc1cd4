/*
 * Tests of the drawing window's top toolbar: its icons, the lumavxy and lumavxyz view-angle
 * buttons, the size steps, the cubic-view toggle, the Z amplification bar and the resize-cursor
 * zones of an image window. SetUp loads the options form first, because its load sets view angles
 * of its own that the angle tests then step from. Press clicks a button found by its key, and can
 * wrap the click in a Ctrl key-down and key-up so the form sees Ctrl held for that click only.
 */
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <vector>
#include <string>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/OptionRecords.h"
#include "aDll/engine3d/Engine3d.h"
#include "tests/support/DrawLibraryFixture.h"

namespace {

class DrawingWindowToolbar : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        FrmOptions();  // its load sets the view angles of its own
    }
    void Press(const std::string& key, bool ctrl = false) {
        FrmGraphesForm& g = frmGraphes();
        // 17 is the Ctrl key code and 2 the Ctrl shift mask.
        if (ctrl) g.RaiseKeyDown(17, 2);
        g.Toolbar1.RaiseButtonClick(g.Toolbar1.IndexOfKey(key));
        if (ctrl) {
            // KeyUp takes the key code by reference, hence the local variable.
            int code = 17;
            g.KeyUp(code, 0);
        }
    }
};

// Every button of the top toolbar shows a picture of its own, also after the design table's images
// are set again; separators and placeholders show none.
TEST_F(DrawingWindowToolbar, EveryButtonHasItsOwnIcon) {
    FrmGraphesForm& g = frmGraphes();
    // The second pass checks the icons again after toolbarSet at the end of the first.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<QImage> seen;
        int buttons = 0;
        for (int i = 1; i <= g.Toolbar1.ButtonCount(); ++i) {
            const forms::ToolbarButton& b = g.Toolbar1.Button(i);
            if (b.Style == forms::tbrSeparator || b.Style == forms::tbrPlaceholder) continue;
            ++buttons;
            ASSERT_GE(b.Image, 1) << b.Key;
            ASSERT_LE(b.Image, g.ImageListForToolBar.Count()) << b.Key;
            const QImage& icon = g.ImageListForToolBar.ListImage(b.Image);
            int inked = 0;
            for (int y = 0; y < icon.height(); ++y)
                for (int x = 0; x < icon.width(); ++x) inked += qAlpha(icon.pixel(x, y)) > 128;
            EXPECT_GT(inked, icon.width() * icon.height() / 10) << b.Key;
            // Each icon is compared with every earlier one, so no two buttons share a picture.
            for (const QImage& other : seen) EXPECT_NE(icon, other) << b.Key;
            seen.push_back(icon);
        }
        // Fifteen buttons carry a picture; the others are separators or placeholders.
        EXPECT_EQ(buttons, 15);
        g.toolbarSet();
    }
}

TEST_F(DrawingWindowToolbar, LumavxyCyclesEightOrientationsAndCtrlTurnsBack) {
    // Pairs are the first and second view angles after each press; the ninth press returns to the
    // first pair, so the cycle has eight steps.
    const double expected[][2] = {{90, 90}, {180, 90}, {270, 90}, {0, 0}, {90, 0}, {180, 0}, {270, 0}, {0, 90}, {90, 90}};
    for (const auto& e : expected) {
        Press("lumavxy");
        EXPECT_EQ(ViewAnglesDeg(1), e[0]);
        EXPECT_EQ(ViewAnglesDeg(2), e[1]);
    }
    forms::ResetForms();  // a new load starts the sequence again
    FrmOptions();
    // With Ctrl held, the first press from a fresh load steps back to -90 instead of forward to
    // 90.
    Press("lumavxy", true);
    EXPECT_EQ(ViewAnglesDeg(1), -90);
    EXPECT_EQ(ViewAnglesDeg(2), 90);
}

TEST_F(DrawingWindowToolbar, LumavxyzSnapsToFortyFiveDegreeSteps) {
    struct Case { double from; bool ctrl; double to; };
    // The first angle rounds to the nearest multiple of 45 and then moves one step of 45. For
    // example, 22.5 rounds up to 45 and becomes 90, 44.9 becomes 90, and with Ctrl 90 becomes 45.
    // The second angle is set to 45 every time.
    const Case cases[] = {{0, false, 45}, {22.5, false, 90}, {44.9, false, 90}, {0, true, -45}, {90, true, 45}};
    for (const Case& c : cases) {
        ViewAnglesDeg(1) = c.from;
        ViewAnglesDeg(2) = 10;
        Press("lumavxyz", c.ctrl);
        EXPECT_EQ(ViewAnglesDeg(1), c.to) << c.from;
        EXPECT_EQ(ViewAnglesDeg(2), 45) << c.from;
    }
}

TEST_F(DrawingWindowToolbar, SizeStepsAndTheSelectedWindow) {
    FrmGraphesForm& g = frmGraphes();
    g.SelectedWindow = 3;
    FrmOptions().Text3.SetText("1");
    Press("zminus");
    // One zminus step from 1 gives 0.66, and one zplus step brings it back to 1; the options box
    // shows the percentage.
    EXPECT_NEAR(ImageWindowRecords[3].TailleEcranCoefficient, 0.66, 1e-12);
    EXPECT_EQ(FrmOptions().Text3.Text(), "66");
    EXPECT_EQ(LastRedrawWindow, 3);
    EXPECT_EQ(SuppressViewForm, 0);
    Press("zplus");
    EXPECT_NEAR(ImageWindowRecords[3].TailleEcranCoefficient, 1, 1e-12);
    EXPECT_EQ(FrmOptions().Text3.Text(), "100");
    // A window outside 0..27 skips the steps that need it and leaves the rest alone.
    g.SelectedWindow = 40;
    Press("zminus");
    EXPECT_EQ(SuppressViewForm, 0);
}

TEST_F(DrawingWindowToolbar, CubicViewSavesTheRadiiOnce) {
    FrmGraphesForm& g = frmGraphes();
    g.SelectedWindow = 2;
    ImageWindowRecord& r = ImageWindowRecords[2];
    r.RayonMini = 10;
    r.RayonMaxi = 30;
    FrmOptions().Coche5.SetValue(0);
    FrmOptions().Text1.SetText("1.5");
    Press("optCub");
    EXPECT_EQ(r.BonaxeCubique, 1);
    EXPECT_EQ(r.RayonMaxi, 40);  // (30 - 10) * 1.5 + 10
    // The saved-radii flag stops later toggles from scaling the radii again.
    EXPECT_EQ(r.CubicRadiiSaved, 1);
    Press("optCub");  // off: radii kept
    EXPECT_EQ(r.BonaxeCubique, 0);
    EXPECT_EQ(r.RayonMaxi, 40);
    Press("optCub");  // on again from the saved radii, not from the cubic ones
    EXPECT_EQ(r.RayonMaxi, 40);
}

TEST_F(DrawingWindowToolbar, ZAmplificationMapsTheBarOntoFourDecades) {
    FrmGraphesForm& g = frmGraphes();
    struct Case { int value; double amplification; const char* text; };
    // The bar maps onto 10 raised to 4 times value/32767. For example, 10000 gives 10^1.2207,
    // about 16.62, and 1 gives about 1.00028.
    const Case cases[] = {{32767, 10000, "Amplification Z = 10.E+03 "}, {1, 1.00028, "Amplification Z = 1. "}, {10000, 16.6242, "Amplification Z = 16.6 "}};
    for (const Case& c : cases) {
        g.HScroll2.TrackValue(c.value);  // a drag step: Scroll only
        // The tolerance is relative: 2e-4 of the expected amplification.
        EXPECT_NEAR(CurrentRecord().AmplificationAxeZ, c.amplification, c.amplification * 2e-4);
        EXPECT_EQ(g.Text3(4).Text(), c.text);
    }
    g.SelectedWindow = 4;
    // LastRedrawWindow is cleared so that any redraw during the drag would show.
    LastRedrawWindow = 0;
    g.HScroll2.TrackValue(500);
    EXPECT_EQ(LastRedrawWindow, 0);  // dragging never redraws
    // The tag "Init" marks a move made by code.
    g.HScroll2.SetTag("Init");
    g.HScroll2.SetValue(600);
    EXPECT_EQ(LastRedrawWindow, 0);  // the class moving the bar does not redraw
    g.HScroll2.SetTag("");
    g.HScroll2.SetValue(700);
    EXPECT_EQ(LastRedrawWindow, 4);
}

TEST_F(DrawingWindowToolbar, ResizePointerZones) {
    FrmGraphesForm& g = frmGraphes();
    g.img(1).Scale(0, 0, 1000, 1000);
    struct Case { long x, y; int pointer; };
    // The pointers are the VB size cursors: 9 west-east, 7 north-south, 8 for north-west to
    // south-east, and 6 for north-east to south-west. The (10,100) case shows that a corner zone
    // reaches further along an edge than the edge band does.
    const Case cases[] = {{500, 500, 0}, {10, 500, 9}, {990, 500, 9}, {500, 10, 7}, {500, 990, 7},
                          {10, 10, 8},   {990, 990, 8}, {990, 10, 6}, {10, 990, 6}, {10, 100, 8}, {10, 200, 9}};
    short n = 1;
    for (const Case& c : cases) {
        long x = c.x, y = c.y;
        g.SetResizeCursor(x, y, n);
        EXPECT_EQ(g.img(1).MousePointer(), c.pointer) << c.x << "," << c.y;
    }
    // A reversed vertical scale: the edge at ScaleTop still reads as the top edge.
    g.img(1).Scale(0, 1000, 1000, 0);
    long x = 500, y = 990;
    // With ScaleTop at 1000, y = 990 lies beside the top edge, so the pointer is north-south, and
    // at x = 10 it is the top-left corner's 8.
    g.SetResizeCursor(x, y, n);
    EXPECT_EQ(g.img(1).MousePointer(), 7);
    x = 10;
    g.SetResizeCursor(x, y, n);
    EXPECT_EQ(g.img(1).MousePointer(), 8);
}

}  // namespace
