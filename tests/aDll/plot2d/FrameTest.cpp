#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/plot2d/Bonaxes.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "aDll/plot2d/Texts.h"
#include "platform/forms/Printer.h"
#include "platform/forms/System.h"
#include "shared/NumberFormat.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class Frame : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        TextObserver = [this](const std::string& t, double x, double y) { texts.push_back({t, x, y}); };
    }
    struct Text {
        std::string text;
        double x, y;
    };
    std::vector<std::string> TextsOnly() const {
        std::vector<std::string> out;
        for (const auto& t : texts) out.push_back(t.text);
        return out;
    }
    void Draw(double x1, double x2, double y1, double y2, std::string xl = "x", std::string yl = "y", double e = 0) {
        Bonaxes(x1, x2, y1, y2, xl, yl, e, "title");
    }
    std::vector<Text> texts;
};

TEST(TickChoice, Table) {
    struct Case { double lo, hi; bool horizontal; double tick, label, first; int iterations; };
    const Case cases[] = {
        {0, 10, true, 1, 5, 0, 5},      {0, 10, false, 0.5, 2, 0, 1},  {0, 1, false, 0.05, 0.2, 0, 1},
        {-5, 5, true, 1, 5, -5, 5},     {-1, 16, true, 1, 5, -5, 1},   {2, 2.000000002, false, 1e-10, 5e-10, 2, 5},
    };
    for (const Case& c : cases) {
        const TickChoice k = ChooseTicks(c.lo, c.hi, c.horizontal, false);
        EXPECT_NEAR(k.TickStep, c.tick, c.tick * 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(k.LabelStep, c.label, c.label * 1e-9) << c.lo << ".." << c.hi;
        EXPECT_NEAR(k.FirstLabel, c.first, 1e-9) << c.lo << ".." << c.hi;
        EXPECT_EQ(k.Iterations, c.iterations) << c.lo << ".." << c.hi;
        EXPECT_GE(k.LabelDigits, 3);
        EXPECT_LE(k.LabelDigits, 13);
    }
    const TickChoice lg = ChooseTicks(-3, 2, true, true);
    EXPECT_EQ(lg.LabelStep, 1);
    EXPECT_EQ(lg.FirstLabel, -3);
}

TEST(TickChoice, LabelTexts) {
    EXPECT_EQ(HorizontalLabel(0, 3), "   0");
    EXPECT_EQ(HorizontalLabel(5, 3), "  5");
    EXPECT_EQ(HorizontalLabel(-5, 3), "  -5");
    EXPECT_EQ(VerticalLabel(0.2, 3), "  .2");
    EXPECT_EQ(VerticalLabel(-0.4, 3), " -.4");
    // Longer than 6 characters: significant digits.
    EXPECT_EQ(HorizontalLabel(0.0015, 3), FormatSignif(0.0015, 3));  // a blank added, then dropped for v > 0
    EXPECT_EQ(HorizontalLabel(-0.0015, 3), " " + FormatSignif(-0.0015, 3));
    EXPECT_EQ(VerticalLabel(0.0015, 3), FormatSignif(0.0015, 3));
}

TEST_F(Frame, LinearAxesLabels) {
    struct Case { double x1, x2, y1, y2; std::vector<std::string> expected; };
    const Case cases[] = {
        // 0..10: the label pass writes 5 alone, the fallback 0 and 5 again; vertical 0 to 8 by 2.
        {0, 10, 0, 10, {"  5", "   0", "  5", "x", "  0", "  2", "  4", "  6", "  8", "y", "title"}},
        // -5..5 horizontal: 0 in the label pass, -5 and 0 in the fallback.
        {-5, 5, 0, 1, {"   0", "  -5", "   0", "x", "  0", "  .2", "  .4", "  .6", "  .8", "y", "title"}},
        // -1..16: 0, 5 and 10, not 15.
        {-1, 16, 0, 10, {"   0", "  5", "  10", "x", "  0", "  2", "  4", "  6", "  8", "y", "title"}},
    };
    for (const Case& c : cases) {
        texts.clear();
        ResetDrawLibrary();
        TextObserver = [this](const std::string& t, double x, double y) { texts.push_back({t, x, y}); };
        Draw(c.x1, c.x2, c.y1, c.y2);
        EXPECT_EQ(TextsOnly(), c.expected) << c.x1 << ".." << c.x2;
    }
}

TEST_F(Frame, LogarithmicAxes) {
    Draw(1e-3, 100, 1, 1e6, "L;t", "l;v");
    const auto& L = CurrentRecord().ViewLimits;
    EXPECT_NEAR(L[1], -3, 1e-12);
    EXPECT_NEAR(L[3], 2, 1e-12);
    EXPECT_NEAR(L[4], 6, 1e-12);
    EXPECT_EQ(CurrentRecord().LogX, 1);
    EXPECT_EQ(CurrentRecord().LogY, 1);
    const auto all = TextsOnly();
    auto has = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); };
    // Inner decades only, in the plain number text (no zero before the point).
    EXPECT_TRUE(has(" .01"));
    EXPECT_TRUE(has(" 10"));
    EXPECT_FALSE(has(" .001"));
    EXPECT_FALSE(has(" 100"));
    EXPECT_TRUE(has("2") && has("4") && has("8"));
    EXPECT_TRUE(has("t"));  // legends without "L;"
    EXPECT_TRUE(has("v"));
    EXPECT_TRUE(has(FormatSignif(100000, 3))) << ::testing::PrintToString(all);
    EXPECT_TRUE(has(FormatSignif(10, 3)));
    EXPECT_FALSE(has(FormatSignif(1e6, 3)));
    EXPECT_FALSE(has(FormatSignif(1, 3)));
    // The sub-decade labels use the reduced font, then the font is back.
    EXPECT_EQ(CurrentRecord().FontSize, 6);
}

TEST_F(Frame, BoundsNormalisationOnAnA4Page) {
    ASSERT_EQ(forms::Printer.PaperSize(), forms::vbPRPSA4);
    struct Case {
        double x1, x2, y1, y2;
        std::string xl, yl;
        double e;
        double xmin, xmax, ymin, ymax, x2After, y2After;
    };
    const Case cases[] = {
        {0, 0, 0, 1, "x", "y", 0, 0, 53, 0, 1, 53, 1},
        {4, 4, 0, 1, "x", "y", 0, 4, 8, 0, 1, 8, 1},
        {0, 1, 0, 0, "x", "y", 0, 0, 1, 0, 1e-9, 1, 1e-9},
        {0, 1, 2, 2, "x", "y", 0, 0, 1, 2, 2.000000002, 1, 2.000000002},
        {10, 1, 0, 1, "x", "y", 0, 1, 10, 0, 1, 1, 1},
        {-5, 1000, 0, 1, "l;x", "y", 0, -3, 3, 0, 1, 1000, 1},
        {1, 10, 1e-12, 1, "x", "L;y", 0, 1, 10, -8, 0, 10, 1},
        {0, 15, 0, 15, "x", "y", -1, -1, 16, -1, 16, 15, 15},
    };
    for (const Case& c : cases) {
        ResetDrawLibrary();
        double x1 = c.x1, x2 = c.x2, y1 = c.y1, y2 = c.y2, e = c.e;
        Bonaxes(x1, x2, y1, y2, c.xl, c.yl, e, "");
        const auto& L = CurrentRecord().ViewLimits;
        EXPECT_NEAR(L[1], c.xmin, 1e-9) << c.x1 << " " << c.x2;
        EXPECT_NEAR(L[3], c.xmax, 1e-9) << c.x1 << " " << c.x2;
        EXPECT_NEAR(L[2], c.ymin, 1e-15) << c.y1 << " " << c.y2;
        EXPECT_NEAR(L[4], c.ymax, 1e-15) << c.y1 << " " << c.y2;
        EXPECT_EQ(x1, c.x1);
        EXPECT_EQ(x2, c.x2After);
        EXPECT_EQ(y2, c.y2After);
        // Automatic layout fills the usable A4 portrait page: 0.959 of it less 10.24 mm margins.
        EXPECT_NEAR(L[5], 210 * 95.9 - 2048, 0.5);
        EXPECT_NEAR(L[6], -(297 * 95.9 - 2048), 0.5);
    }
}

TEST_F(Frame, WantedDataAreaActsOnceAndTheScreenCoefficientDefaults) {
    auto& w = CurrentRecord();
    w.LargeurEch0Mm = 100;
    w.HauteurEch0Mm = 100;
    const double side = (10000 + 2048) / 100 * 1440 / 25.4, fit = frmGraphes().MainPictureFit(0, side, side, 1);
    Draw(0, 1, 0, 1);
    EXPECT_EQ(w.ViewLimits[5], 10000);
    EXPECT_EQ(w.ViewLimits[6], -10000);
    EXPECT_EQ(w.LargeurEch0Mm, 0);
    EXPECT_EQ(w.TailleEcranCoefficient, 0.5);
    // The picture box shows the page frame (data area and margins) at half the size that fills the window.
    EXPECT_NEAR(frmGraphes().img(0).Width(), side * 0.5 * fit, 1);
    Draw(0, 1, 0, 1);
    EXPECT_NEAR(w.ViewLimits[5], 210 * 95.9 - 2048, 0.5);
}

// The client's main view (window 0) at the size coefficient 1 or more fills the drawing window
// below the toolbar, inside it, whatever the page frame's size, and the window (with its menu bar)
// stays on the screen: a larger coefficient does not push the picture behind the scroll bars. The
// other windows keep the frame's own size.
TEST_F(Frame, TheMainPictureFillsTheWindow) {
    forms::EnsureGuiApplication();  // the screen's size is known
    FrmGraphesForm& g = frmGraphes();
    auto& w = CurrentRecord();
    struct Case { double wanted, coefficient; };
    // An A4 page (larger than the window), a 60 mm square, and the constellation's 110 mm at 1.75.
    for (const Case c : {Case{0, 1}, Case{60, 1}, Case{110, 1.75}}) {
        w.TailleEcranCoefficient = c.coefficient;
        w.LargeurEch0Mm = w.HauteurEch0Mm = c.wanted;
        Draw(0, 1, 0, 1);
        const forms::PictureBox& p = g.img(0);
        const double roomW = g.ScaleWidth() - p.Left() - 120, roomH = g.ScaleHeight() - p.Top() - 120;
        EXPECT_LE(p.Width(), roomW + 1) << c.wanted;
        EXPECT_LE(p.Height(), roomH + 1) << c.wanted;
        EXPECT_TRUE(p.Width() >= 0.99 * roomW || p.Height() >= 0.99 * roomH)
            << c.wanted << ": " << p.Width() << " x " << p.Height() << " in " << roomW << " x " << roomH;
        EXPECT_LE(g.Top() + g.Height(), forms::Screen.Height() - 300) << c.wanted << ": no room for the menu bar";
    }
    EXPECT_EQ(g.MainPictureFit(11, 1000, 1000, 0.75), 0.75);
    // The window hugs its picture: no empty stretch beside it.
    const forms::PictureBox& p = g.img(0);
    EXPECT_LE(g.ScaleWidth(), std::max(p.Left() + p.Width(), g.CommandZ2.Left() + g.CommandZ2.Width()) + 121);
    EXPECT_LE(g.ScaleHeight(), p.Top() + p.Height() + 121);
}

// A picture placed beyond the window's edge is not cut off: the window grows to hold it, within
// the screen.
TEST_F(Frame, TheWindowGrowsToHoldItsPictures) {
    forms::EnsureGuiApplication();  // the screen's size is known
    FrmGraphesForm& g = frmGraphes();
    g.Move(0, 0, 6000, 4000);
    CurrentWindow = 3;
    g.img(3).SetVisible(true);
    g.img(3).Move(3000, 720, 6000, 4000);
    CurrentRecord().TailleEcranCoefficient = 0.3;
    Draw(0, 1, 0, 1);
    const forms::PictureBox& p = g.img(3);
    EXPECT_LE(p.Left() + p.Width(), g.ScaleWidth());
    EXPECT_LE(p.Top() + p.Height(), g.ScaleHeight());
    EXPECT_GT(p.Left() + p.Width(), 6000);  // it did reach beyond the window's first width
    EXPECT_LE(g.Width(), forms::Screen.Width());
}

// Axis labels asked at 5 or 6 points are shown at the desktop's small font at least; the window's
// record (and the printer) keep the size asked for.
TEST_F(Frame, ScreenTextsAreNeverSmallerThanTheSmallFont) {
    for (const double size : {5.0, 6.0, 12.0}) {
        SetPlotFont(size, "T");
        EXPECT_GE(frmGraphes().img(0).FontSize(), std::max(size, 8.0) - 0.01) << size;
        EXPECT_LE(frmGraphes().img(0).FontSize(), std::max(size, 8.0) + 0.8) << size;
        EXPECT_EQ(CurrentRecord().FontSize, size);
    }
}

TEST_F(Frame, GivenScaleTruncatesAnAxisThatDoesNotFit) {
    SetPlotFont(6, "T");  // the printer's font list is logged once, before
    double x1 = 0, x2 = 1000, y1 = 0, y2 = 10, e = 1;
    Bonaxes(x1, x2, y1, y2, "x", "y", e, "");
    const auto& L = CurrentRecord().ViewLimits;
    EXPECT_NEAR(L[3], (210 * 95.9 - 2048) / 100, 1e-6);
    EXPECT_NEAR(L[5], 210 * 95.9 - 2048, 1e-6);
    EXPECT_NEAR(L[6], -1000, 1e-9);  // 10 units at 1 mm
    EXPECT_NE(frmGraphes().Warning.Text().find("_Troncature de l'axe X à : 180.91 pour 1000demandé"), std::string::npos)
        << frmGraphes().Warning.Text();
}

TEST_F(Frame, ScaleBeyondTheLimitIsOneMillimetre) {
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    double x1 = 0, x2 = 10, y1 = 0, y2 = 10, e = 2e15;
    Bonaxes(x1, x2, y1, y2, "x", "y", e, "");
    EXPECT_EQ(e, 1);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Warning to the limits");
    EXPECT_NEAR(CurrentRecord().ViewLimits[5], 1000, 1e-9);
}

TEST_F(Frame, OutlineModeDrawsNoGraduations) {
    BonaxesFrameMode = 5;
    Draw(0, 10, 0, 10);
    EXPECT_TRUE(strokes.empty());
    EXPECT_EQ(TextsOnly(), std::vector<std::string>{"title"});
}

// Bounds far from zero with a tiny span: the passes end instead of stepping in place.
TEST_F(Frame, NegligibleStepsEndThePasses) {
    Draw(0, 1, 1e17, 1e17 + 16);
    EXPECT_EQ(CurrentRecord().ViewLimits[4] - CurrentRecord().ViewLimits[2], 16);
    Draw(1e15, 1e15 + 1, 0, 1);
    EXPECT_EQ(CurrentRecord().ViewLimits[3] - CurrentRecord().ViewLimits[1], 1);
}

// A bound that is not a number gives no frame: one message, then nothing drawn.
TEST_F(Frame, BoundsThatAreNotNumbersDrawNothing) {
    const double nan = std::nan(""), inf = HUGE_VAL;
    struct Case { double x1, x2, y1, y2; };
    for (const Case& c : {Case{nan, 10, 0, 10}, Case{0, nan, 0, 10}, Case{0, 10, nan, nan}, Case{0, 10, -inf, 10}}) {
        strokes.clear();
        texts.clear();
        ScriptedDialogs dialogs;
        dialogs.QueueInputBox(std::string("yes"));
        Draw(c.x1, c.x2, c.y1, c.y2);
        ASSERT_EQ(dialogs.shown().size(), 1u) << c.x1 << " " << c.x2 << " " << c.y1 << " " << c.y2;
        EXPECT_NE(dialogs.shown()[0].prompt.find("not numbers"), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_TRUE(strokes.empty());
        EXPECT_TRUE(texts.empty());
    }
}

TEST_F(Frame, FontLettersAndLineCodes) {
    struct Case { const char* name; const char* letter; const char* family; };
    const Case cases[] = {{"TimesFonte", "T", "Times"}, {"Helvetica", "A", "Arial"}, {"arial", "A", "Arial"},
                          {"Courier", "C", "Cour"}};
    forms::PictureBox& p = frmGraphes().img(0);
    for (const Case& c : cases) {
        SetPlotFont(8, c.name);
        EXPECT_EQ(CurrentRecord().FontName, c.letter) << c.name;
        EXPECT_EQ(CurrentRecord().FontSize, 8);
        EXPECT_EQ(p.FontName().rfind(c.family, 0), 0u) << p.FontName();
        EXPECT_EQ(p.FontSize(), 8.5);
    }
    struct Line { double code; int width, style; };
    const Line lines[] = {{0, 1, 0}, {-3, 1, 0}, {5, 5, 0}, {8.5, 8, 0}, {9.5, 1, 0},
                          {12, 1, 2}, {15, 1, 5}, {40, 1, 1}};
    for (const Line& l : lines) {
        ApplyLineAttribute(l.code);
        EXPECT_EQ(p.DrawWidth(), l.width) << l.code;
        EXPECT_EQ(p.DrawStyle(), l.style) << l.code;
    }
    EXPECT_EQ(SafeLog10(1000), 3);
    EXPECT_EQ(SafeLog10(0), -6);
    EXPECT_EQ(SafeLog10(-2), -6);
}

TEST_F(Frame, TextCommands) {
    auto& L = CurrentRecord().ViewLimits;
    L[1] = 0, L[2] = 0, L[3] = 10, L[4] = 10, L[5] = 1000, L[6] = -1000;
    CurrentRecord().PrinterOff = 0;
    forms::Printer.SetOutputFile(std::string(LUMAV_BINARY_DIR) + "/text-commands.pdf");
    BonTexte(0, 0, 0, 0, "bri005f");  // before any "bri005d": the cursor at the origin
    EXPECT_EQ(forms::Printer.CurrentX(), 0);
    BonTexte(5, 5, 0, 0, "  BRI005D ");
    EXPECT_EQ(forms::Printer.CurrentX(), 500);
    EXPECT_EQ(forms::Printer.CurrentY(), -500);
    BonTexte(5, 5, 0, 0, "bri005x");
    EXPECT_TRUE(texts.empty());
    BonTexte(20, 5, 1, 2, " label");  // pinned to the right edge, 1 mm right and 2 mm up
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, " label");
    EXPECT_EQ(texts[0].x, 1100);
    EXPECT_EQ(texts[0].y, -700);
    forms::Printer.KillDoc();
}

TEST_F(Frame, LastPenTextOnALogarithmicAxisIsPlacedAtThePoint) {
    auto& w = CurrentRecord();
    auto& L = w.ViewLimits;
    L[1] = 0, L[2] = 0, L[3] = 4, L[4] = 10, L[5] = 1000, L[6] = -1000;
    w.LogX = 1;
    PenUpCurrent();
    BonPlot(100, 5);
    BonTexteLast("here");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_NEAR(texts[0].x, 500, 1e-9);
}

}  // namespace
