#include <gtest/gtest.h>

#include "aDll/api/FrmGraphes.h"
#include "platform/forms/System.h"
#include "tests/support/DrawLibraryFixture.h"

namespace {

using DrawingWindowMenus = DrawLibraryTest;

TEST_F(DrawingWindowMenus, QuitterEndsThroughTheOrderlyEnd) {
    frmGraphes().cmdPause.RaiseClick();
    EXPECT_EQ(endCodes, (std::vector<int>{0}));
}

TEST_F(DrawingWindowMenus, VerboseTogglesTheLogAndItsCaption) {
    FrmGraphesForm& g = frmGraphes();
    ASSERT_FALSE(g.Warning.Visible());
    g.mnuHverbose.RaiseClick();
    EXPECT_TRUE(g.Warning.Visible());
    EXPECT_EQ(g.mnuHverbose.Caption(), "Not &verbose...");
    g.mnuHverbose.RaiseClick();
    EXPECT_FALSE(g.Warning.Visible());
    EXPECT_EQ(g.mnuHverbose.Caption(), "&verbose...");
}

TEST_F(DrawingWindowMenus, SizingTwiceQuartersEveryPictureHiddenOnesIncluded) {
    FrmGraphesForm& g = frmGraphes();
    g.img(5).SetVisible(false);
    g.img(5).Move(0, 0, 2000, 1600);
    const double w0 = g.img(0).Width(), h0 = g.img(0).Height();
    g.mnuSize.RaiseClick();
    g.mnuSize.RaiseClick();
    EXPECT_DOUBLE_EQ(g.img(0).Width(), w0 / 4);
    EXPECT_DOUBLE_EQ(g.img(0).Height(), h0 / 4);
    EXPECT_DOUBLE_EQ(g.img(5).Width(), 500);
    EXPECT_DOUBLE_EQ(g.img(5).Height(), 400);
}

TEST_F(DrawingWindowMenus, CopyTakesPictureZeroBeforeAnyChoice) {
    FrmGraphesForm& g = frmGraphes();
    g.img(0).SetBackColor(0x0000FF);
    g.img(0).Cls();
    g.mnuwCopy.RaiseClick();
    const QImage copied = forms::Clipboard.GetData();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.size(), g.img(0).Image().size());
    EXPECT_EQ(copied.pixelColor(1, 1), g.img(0).Image().pixelColor(1, 1));
}

TEST_F(DrawingWindowMenus, DisabledEntriesAndTheDoubleClickAlternation) {
    FrmGraphesForm& g = frmGraphes();
    EXPECT_FALSE(g.MnuQuitter_prog.Enabled());
    EXPECT_FALSE(g.MnuEnreg_Config.Enabled());
    EXPECT_FALSE(g.MnuImprime_graphes.Visible());
    EXPECT_TRUE(g.mnuWtile.Enabled());
    for (int n = 0; n <= 27; ++n) g.img(n).SetVisible(n == 3);
    // Creation tiled once already (its identity line runs the double-click action): cascade comes next.
    g.RaiseDblClick();
    EXPECT_EQ(g.img(3).Left(), 200);
    g.Text4.SetVisible(true);
    g.RaiseDblClick();  // tiles and hides the note box
    EXPECT_EQ(g.img(3).Left(), 100);
    EXPECT_FALSE(g.Text4.Visible());
    g.RaiseDblClick();
    EXPECT_EQ(g.img(3).Left(), 200);
}

}  // namespace
