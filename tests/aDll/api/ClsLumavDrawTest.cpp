#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/Engine3d.h"
#include "platform/forms/System.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class DrawClass : public DrawLibraryTest {
protected:
    clsLumavDraw draw;
};

TEST_F(DrawClass, ChangeImageWindowToWritesBackAndRoundsHalvesToEven) {
    struct Case { double given, writtenBack; int window; };
    const Case cases[] = {{-1, 27, 27}, {28, 27, 27}, {3.6, 3.6, 4}, {2.5, 2.5, 2}, {3.5, 3.5, 4}, {0, 0, 0}, {27, 27, 27},
                          {std::nan(""), 27, 27}, {std::numeric_limits<double>::infinity(), 27, 27}};
    for (const Case& c : cases) {
        double caller = c.given;
        DrawVariant v = DrawVariant::Ref(caller);
        ASSERT_EQ(draw.ChangeImageWindowTo(v), kDrawOk);
        EXPECT_EQ(caller, c.writtenBack) << c.given;
        EXPECT_EQ(WindowIndex(CurrentWindow), c.window) << c.given;
        EXPECT_EQ(&CurrentRecord(), &ImageWindowRecords[c.window]);
    }
}

TEST_F(DrawClass, InitFirstBriFeaturesRules) {
    double a = 1, p = 1, cub = 0, rmin = 0, wid = 100, hei = 100, coef = 1;
    ASSERT_EQ(draw.InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef), kDrawOk);
    const ImageWindowRecord& w = ImageWindowRecords[0];
    EXPECT_EQ(w.AmplificationAxeZ, 1);
    EXPECT_EQ(w.AmplificationPointe, 1);
    EXPECT_EQ(w.BonaxeCubique, 0);
    EXPECT_EQ(w.RayonMini, 0);
    EXPECT_EQ(w.LargeurEch0Mm, 100);
    EXPECT_EQ(w.HauteurEch0Mm, 100);
    EXPECT_EQ(w.TailleEcranCoefficient, 1);

    // Zero and negative values are corrected, also in the caller's variables.
    a = 0, cub = -2, wid = -5, hei = 0, coef = 0;
    draw.InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(cub, 0);
    EXPECT_EQ(wid, 120);
    EXPECT_EQ(hei, 120);
    EXPECT_EQ(coef, 1);
    EXPECT_EQ(w.LargeurEch0Mm, 120);

    // The first non-zero minimum radius of the process wins for every later window.
    rmin = 7;
    draw.InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef);
    EXPECT_EQ(w.RayonMini, 7);
    rmin = 0;
    draw.InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef);
    EXPECT_EQ(rmin, 7);
    rmin = 9;
    DrawVariant three(3);
    draw.ChangeImageWindowTo(three);
    draw.InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef);
    EXPECT_EQ(ImageWindowRecords[3].RayonMini, 7);

    // An amplification other than 1 moves the Z scroll bar to log10 x 8191.75.
    a = 10;
    draw.InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef);
    EXPECT_EQ(frmGraphes().HScroll2.Value(), 8192);
    EXPECT_EQ(frmGraphes().HScroll2.Tag(), "");
}

TEST_F(DrawClass, ReadOnlyPresentationFixesTheWindowSize) {
    DrawVariant code(1), skip(1);
    draw.MasterOpenFile(code, skip);
    EXPECT_EQ(SkipViewWindow, 1);
    double a = 1, p = 1, cub = 0, rmin = 0, wid = 80, hei = 90, coef = 1;
    draw.InitFirstBriFeatures(a, p, cub, rmin, wid, hei, coef);
    EXPECT_EQ(ImageWindowRecords[0].LargeurEch0Mm, 120);
    EXPECT_EQ(ImageWindowRecords[0].TailleEcranCoefficient, 0.75);
    EXPECT_NEAR(frmGraphes().Width(), 120 * 56.7 * 0.75 * 1.25, 1);
}

TEST_F(DrawClass, InitFirstBriFeaturesOnlyoneStoresOneFeatureWithoutChecks) {
    double param = 5;
    std::int16_t rang = 8;
    const ImageWindowRecord before = ImageWindowRecords[0];
    draw.InitFirstBriFeaturesOnlyone(param, rang);
    EXPECT_EQ(ImageWindowRecords[0].LargeurEch0Mm, before.LargeurEch0Mm);
    param = -4;
    rang = 5;
    draw.InitFirstBriFeaturesOnlyone(param, rang);
    EXPECT_EQ(ImageWindowRecords[0].LargeurEch0Mm, -4);
}

TEST_F(DrawClass, ColoursKeepOneLevelOfUndo) {
    double r = 10, g = 20, b = 30;
    draw.RGBcol(r, g, b);
    r = -1, g = 300, b = 10;
    draw.RGBcol(r, g, b);
    const ImageWindowRecord& w = ImageWindowRecords[0];
    EXPECT_EQ(r, 10);  // the previous red, also in the caller's variable
    EXPECT_GE(g, 0);
    EXPECT_LT(g, 256);
    EXPECT_EQ(w.PlotRGB[2], g);
    EXPECT_EQ(w.PlotRGB[3], 10);
    draw.unRGBcol();
    EXPECT_EQ(w.PlotRGB[1], 10);
    EXPECT_EQ(w.PlotRGB[2], 20);
    EXPECT_EQ(w.PlotRGB[3], 30);
    double pr = 1, pg = 2, pb = 3;
    draw.PointeRGBcol(pr, pg, pb);
    EXPECT_EQ(w.PointeRGB[3], 3);
    EXPECT_EQ(w.PlotRGB[3], 30);  // the plot colour is not the pointer colour
    draw.unPointeRGBcol();
    EXPECT_EQ(w.PointeRGB[3], 0);
}

// One saved mask value serves every window.
TEST_F(DrawClass, MaskSavedValueIsSharedByAllWindows) {
    ImageWindowRecords[2].lignecache = 0;
    ImageWindowRecords[5].lignecache = 3;
    DrawVariant two(2), five(5);
    double lc = 1, rp = 50;
    draw.ChangeImageWindowTo(two);
    draw.PlotMask(lc, rp);
    draw.ChangeImageWindowTo(five);
    draw.PlotMask(lc, rp);
    EXPECT_EQ(SavedLignecache, 3);
    draw.ChangeImageWindowTo(two);
    draw.unPlotMask();
    EXPECT_EQ(ImageWindowRecords[2].lignecache, 3);
    EXPECT_EQ(ImageWindowRecords[2].rplanet, 50);
}

TEST_F(DrawClass, PenupLiftsThePenAndFailsBeyondTheWindows) {
    for (auto& r : ImageWindowRecords) r.PenDown = 1;
    DrawVariant none, two(2), six(6);
    EXPECT_EQ(draw.Penup(two, six), kDrawOk);
    EXPECT_EQ(ImageWindowRecords[0].PenDown, 0);
    EXPECT_EQ(ImageWindowRecords[13].PenDown, 0);
    EXPECT_EQ(ImageWindowRecords[6].PenDown, 0);
    EXPECT_EQ(ImageWindowRecords[1].PenDown, 1);

    DrawVariant seventeen(17), thirtyone(31);
    ImageWindowRecords[0].PenDown = 1;
    EXPECT_EQ(draw.Penup(seventeen, none), kDrawFail);
    EXPECT_EQ(ImageWindowRecords[0].PenDown, 0);  // lifted before the failure
    ImageWindowRecords[0].PenDown = 1;
    EXPECT_EQ(draw.Penup(none, thirtyone), kDrawFail);
    EXPECT_EQ(ImageWindowRecords[0].PenDown, 0);
}

TEST_F(DrawClass, PoliceDefaultsSizeAndFace) {
    double size = 2;
    std::string name = "   ";
    ASSERT_EQ(draw.Police(size, name), kDrawOk);
    EXPECT_EQ(draw.FontName(), "A");
    EXPECT_EQ(ImageWindowRecords[0].FontSize, 6);
    EXPECT_EQ(ImageWindowRecords[0].FontName, "A");
}

TEST_F(DrawClass, PositionWindowBri005ReplacesZerosByDefaults) {
    double t = 0, l = 0, h = 0, w = 0;
    draw.PositionWindowBri005(t, l, h, w);
    FrmGraphesForm& g = frmGraphes();
    EXPECT_EQ(g.Top(), 100);
    EXPECT_EQ(g.Left(), 100);
    EXPECT_EQ(g.Height(), 9000);
    EXPECT_EQ(g.Width(), 9000);
    EXPECT_EQ(h, 9000);
    t = 0, l = 50, h = 3000, w = 4000;
    draw.PositionWindowBri005(t, l, h, w);
    EXPECT_EQ(g.Top(), 100);
    EXPECT_EQ(g.Left(), 50);
    EXPECT_EQ(g.Height(), 3000);
    EXPECT_EQ(g.Width(), 4000);
}

// A placement larger than the screen (a porkchop pick asked for a window 1253 px high on a 1000 px
// screen) is brought inside the screen; the same holds when a redraw doubles the window's width.
TEST_F(DrawClass, TheDrawingWindowStaysInsideTheScreen) {
    const double W = forms::Screen.Width(), H = forms::Screen.Height();
    ASSERT_GT(W, 0);
    double t = 2000, l = W - 3000, h = H + 4000, w = 9000;
    draw.PositionWindowBri005(t, l, h, w);
    FrmGraphesForm& g = frmGraphes();
    EXPECT_LE(g.Height(), H);
    EXPECT_GE(g.Left(), 0);
    EXPECT_GE(g.Top(), 0);
    EXPECT_LE(g.Left() + g.Width(), W);
    EXPECT_LE(g.Top() + g.Height(), H);
    EXPECT_EQ(g.Width(), 9000);  // what fits is kept
    t = 100, l = 100, h = 5000, w = 0.75 * W;
    draw.PositionWindowBri005(t, l, h, w);
    for (int i = 0; i < 2; ++i) RedrawView(1, 1.0);
    EXPECT_LE(g.Left() + g.Width(), W);
}

TEST_F(DrawClass, QueriesAndConversions) {
    double c = 0, s = -1, angle = -1;
    draw.Atn2deg(c, s, angle);
    EXPECT_NEAR(angle, 270, 1e-9);
    c = -1, s = 0;
    draw.Atn2deg(c, s, angle);
    EXPECT_NEAR(angle, 180, 1e-9);

    double x = 1, y = 0, z = 0, p = 90, n = 0, r = 0, xa = 0, ya = 0, za = 0;
    draw.EulerToAbs(x, y, z, p, n, r, xa, ya, za);
    EXPECT_NEAR(xa, 0, 1e-12);
    EXPECT_NEAR(ya, 1, 1e-12);

    std::string status = "x", command = "Terminate";
    draw.ReturnCommandStatus(status, command);
    EXPECT_EQ(status, "");
    EXPECT_EQ(DllCommand, "Terminate");

    std::string issue;
    DrawVariant missing;
    draw.ReturnSoftwareIssue(issue, missing);
    EXPECT_EQ(issue, "LumavDraw 1 0 0");
    EXPECT_EQ(frmGraphes().Text2.Text(), issue);
}

TEST_F(DrawClass, InitLumavWindowKeepsOrDefaultsTheExtent) {
    double f1 = 1, f2 = 1, f3 = 0, f4 = 0, f5 = 100, f6 = 100, f7 = 1;
    draw.InitFirstBriFeatures(f1, f2, f3, f4, f5, f6, f7);
    double d = 0, a = 0, i = 90, t = 0, e = 5000;
    std::string m = "orbit";
    DrawVariant missing;
    draw.InitLumavWindow(d, a, i, t, e, m, missing);
    const ImageWindowRecord& w = ImageWindowRecords[0];
    EXPECT_EQ(w.EtendueRadiale, 5000);
    EXPECT_EQ(w.RayonMaxi, 5000);
    EXPECT_EQ(w.EchelleMm, 100.0 / 10000);
    EXPECT_EQ(w.ViewLimits[5], 10000);  // 10000 units at 0.01 mm a unit
    EXPECT_EQ(frmGraphes().CocheCentrage.Value(), forms::vbUnchecked);
    e = 0;
    ResetFailureReported();
    draw.InitLumavWindow(d, a, i, t, e, m, missing);
    EXPECT_EQ(e, 5000);
    EXPECT_FALSE(FailureReported());

    DrawVariant four(4);
    draw.ChangeImageWindowTo(four);
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    e = 0;
    draw.InitLumavWindow(d, a, i, t, e, m, missing);
    EXPECT_EQ(e, 100);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Warning bad InitLumav");
    // A caller that gave no extent at all is told of a failure: an unattended run ends with it.
    EXPECT_TRUE(FailureReported());
}

// A printer is used only after a window asked for it, one window at a time.
TEST_F(DrawClass, PrinterTurnOffSelectsOneWindow) {
    for (const auto& r : ImageWindowRecords) EXPECT_EQ(r.PrinterOff, 1);
    DrawVariant print(0), w3(3);
    draw.ChangeImageWindowTo(w3);
    draw.PrinterTurnOff(print);
    EXPECT_EQ(ImageWindowRecords[3].PrinterOff, 0);
    EXPECT_EQ(LastPrinterOff, 0);
    DrawVariant off(1);
    draw.PrinterTurnOff(off);
    EXPECT_EQ(ImageWindowRecords[3].PrinterOff, 1);
    EXPECT_EQ(LastPrinterOff, 1);
}

TEST_F(DrawClass, ClearImageWindowEmptiesTheCountersButKeepsTheHiddenFlag) {
    ImageWindowRecord& w = ImageWindowRecords[0];
    w.RecordedPoints = 12;
    w.RecordedPoints2D = 7;
    w.RecordedTexts = 2;
    w.LastPointHidden = 1;
    draw.ClearImageWindow();
    EXPECT_EQ(w.RecordedPoints, 0);
    EXPECT_EQ(w.RecordedPoints2D, 0);
    EXPECT_EQ(w.RecordedTexts, 0);
    double hidden = 0;
    draw.ReturnPlotHidden(hidden);
    EXPECT_EQ(hidden, 1);
}

TEST_F(DrawClass, ZoomKeepsTheFirstLimits) {
    DrawVariant w2(2);
    draw.ChangeImageWindowTo(w2);
    ImageWindowRecord& w = ImageWindowRecords[2];
    w.ViewLimits[1] = -10, w.ViewLimits[2] = -20, w.ViewLimits[3] = 10, w.ViewLimits[4] = 20;
    double n = 2, zoom = 2;
    draw.ZoomChange(n, zoom);
    EXPECT_EQ(w.ViewLimits[3], 5);
    zoom = 4;
    draw.ZoomChange(n, zoom);
    EXPECT_EQ(w.ViewLimits[4], 5);  // from the kept 20, not from 10
}

}  // namespace
