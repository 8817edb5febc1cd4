// The Sun System answers of the main window's run panel while the window holds none of the Sun
// System frame's boxes: the boxes' design values, and the texts kept rather than lost.
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/runstate/RunPanel.h"

namespace {

class SunSystemPanelTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProgram(); }
    void TearDown() override { ResetProgram(); }
};

TEST_F(SunSystemPanelTest, DesignValuesAnswerAndTextsAreKept) {
    RunPanel& p = Panel();
    const double design[13] = {2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 13; ++k) EXPECT_EQ(p.SunSystemBodyBox(k), design[k]) << k;
    EXPECT_EQ(p.SunSystemBodyBox(13), 0);
    EXPECT_FALSE(p.SunPressure());
    p.SetSummaryText("a");
    p.SetSummaryText(p.SummaryText() + "b");
    EXPECT_EQ(p.SummaryText(), "ab");
    p.ShowConservedSums("C1 1.00E+00 ");
    EXPECT_EQ(FrmDessin().Text4.Text(), "C1 1.00E+00 ");
    // The Sun System run's live options: the frame's default date, the comparison ticked, the zoom
    // at 30; its status line of body names is the main window's third.
    EXPECT_EQ(p.SunSystemDateText(), "21/03/2004");
    EXPECT_FALSE(p.SunSystemListing());
    EXPECT_TRUE(p.SunSystemComparison());
    EXPECT_FALSE(p.SunSystemClearGraph());
    EXPECT_EQ(p.EarthMoonZoom(), 30);
    p.ShowPassBodyName("Moon");
    EXPECT_EQ(FrmDessin().Text3.Text(), "Moon");
}

}  // namespace
