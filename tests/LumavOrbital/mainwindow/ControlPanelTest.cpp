/*
 * Tests of the main window's control panel (FrmControl), drawing window (FrmDessin) and About box,
 * driven through their controls. Each test sets a control's value, text or click and then checks
 * the controls and program globals it should change. The PanelTest fixture resets the whole
 * program around every test under a fixed locale, so no test inherits another's boxes or globals.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "shared/FrmAbout.h"
#include "shared/Rotations.h"

namespace {

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed locale ('.' decimal, ',' thousands, month-day-year) makes the texts compared
        // below, such as "1E+20", independent of the machine running the tests.
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
    }
    void TearDown() override {
        // The steps of SetUp are undone in reverse order.
        ResetProgram();
        ClearLocaleOverride();
    }
};

TEST_F(PanelTest, SlowModeBoxSwitchesTheFastModeOnlyForTheGeoSearch) {
    FrmControlForm& p = FrmControl();
    // After the reset the box starts ticked.
    ASSERT_EQ(p.Check5.Value(), forms::vbChecked);
    p.Check5.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(NoPlot3d);  // not in the GEO search
    EXPECT_EQ(DIVdataGLOB[100], 0.5);
    EXPECT_TRUE(p.Picture1.Visible());
    p.Check5.SetValue(forms::vbChecked);
    EXPECT_EQ(DIVdataGLOB[100], 0);
    EXPECT_FALSE(p.Picture1.Visible());
    // With DIVdataGLOB[98] at 20, the box toggles NoPlot3d and no longer writes DIVdataGLOB[100]:
    // the 1 set here survives both clicks.
    DIVdataGLOB[98] = 20;
    DIVdataGLOB[100] = 1;  // the final run's value is left alone
    p.Check5.SetValue(forms::vbUnchecked);
    EXPECT_TRUE(NoPlot3d);
    EXPECT_EQ(DIVdataGLOB[100], 1);
    p.Check5.SetValue(forms::vbChecked);
    EXPECT_FALSE(NoPlot3d);
    EXPECT_EQ(DIVdataGLOB[100], 1);
}

// The step loop asks whether the modulo box still holds the text it parsed, without copying the box:
// the answer follows the box, on the main window and on the recording panel.
TEST_F(PanelTest, ResultsModuloComparisonFollowsTheBox) {
    RecordingPanel recording;
    RunPanel* panels[] = {&Panel(), &recording};
    // The empty text, the trailing space and "0.5" check that the comparison is exact string
    // equality, not a numeric one; "6000" is asked but never set, so every text meets at least one
    // false answer.
    for (const char* text : {"10", "", "10 ", "0.5", "600"}) {
        FrmControl().Text6.SetText(text);
        // The recording panel's text is set directly, while the main window's comes from Text6.
        recording.resultsModulo = text;
        for (RunPanel* panel : panels) {
            ASSERT_EQ(panel->ResultsModulo(), text);
            for (const char* asked : {"10", "", "10 ", "0.5", "600", "6000"})
                EXPECT_EQ(panel->ResultsModuloIs(asked), panel->ResultsModulo() == asked) << text << "|" << asked;
        }
    }
}

TEST_F(PanelTest, NoticeBoxAndInfluenceRayBoxes) {
    FrmControlForm& p = FrmControl();
    p.Text5.SetVisible(true);
    // A single click on the notice box only hides it; a double click also unticks Check15.
    p.Text5.RaiseClick();
    EXPECT_FALSE(p.Text5.Visible());
    p.Check15.SetValue(forms::vbChecked);
    p.Text5.SetVisible(true);
    p.Text5.RaiseDblClick();
    EXPECT_EQ(p.Check15.Value(), forms::vbUnchecked);
    EXPECT_FALSE(p.Text5.Visible());
    EXPECT_EQ(p.Text2.Tag(), "1");  // the load copies the texts
    EXPECT_EQ(p.Text3.Tag(), "20");
    // Each edit refreshes the box's Tag, here from "1" and "20" to "3" and "0".
    p.Text2.SetText("3");
    p.Text3.SetText("0");
    EXPECT_EQ(p.Text2.Tag(), "3");
    EXPECT_EQ(p.Text3.Tag(), "0");
    p.Check6.SetValue(forms::vbChecked);
    EXPECT_EQ(p.Check6.Caption(), "Influence ray");
    EXPECT_TRUE(p.Text2.Visible() && p.Text3.Visible());
    p.Check6.SetValue(forms::vbUnchecked);
    EXPECT_EQ(p.Check6.Caption(), "Show the Influence ray");
    EXPECT_FALSE(p.Text2.Visible() || p.Text3.Visible());
}

TEST_F(PanelTest, PauseButtonAlternatesAndAlwaysAsksCodeOne) {
    FrmDessinForm& d = FrmDessin();
    d.Commande7.RaiseClick();
    EXPECT_EQ(d.Commande7.Caption(), "CONTINUE");
    EXPECT_EQ(d.Commande7.Tag(), "pausée");
    EXPECT_EQ(Arretrunge, 1);
    // Cleared so that the next check proves the resuming click sets code 1 again.
    Arretrunge = 0;
    PauseButtonWait waiting;  // the run waits for the button
    d.Commande7.RaiseClick();
    EXPECT_EQ(d.Commande7.Caption(), "Pause Runge");
    EXPECT_EQ(d.Commande7.Tag(), "");
    EXPECT_EQ(Arretrunge, 1);
}

TEST_F(PanelTest, ResetButtonsEmptyTheEulerCachesAndTheLinkBoxShowsItself) {
    FrmDessinForm& d = FrmDessin();
    // Both flags are set to 1 before each button, so each button is shown to clear both on its
    // own.
    for (auto* button : {&d.Commande6, &d.Command1}) {
        EulerCacheReady = 1;
        EulerICacheReady = 1;
        button->RaiseClick();
        EXPECT_EQ(EulerCacheReady, 0);
        EXPECT_EQ(EulerICacheReady, 0);
    }
    EXPECT_FALSE(d.Texte1.Visible());
    d.Texte1.SetText("1.5\t2");
    EXPECT_TRUE(d.Texte1.Visible());
}

TEST_F(PanelTest, TraceLinesAreAppendedToTheAboutBox) {
    InitDoneFlag = 1;  // the program has started: loading the window starts nothing
    TraceAbout("a", 1.5);
    EXPECT_TRUE(frmAbout().Visible());
    // Hidden by hand so that TraceAbout2 can be seen not to show it again.
    frmAbout().SetVisible(false);
    TraceAbout2("b", -2, 1e20);
    EXPECT_FALSE(frmAbout().Visible());
    // Traced lines follow the box's designed text, joined by CR LF, with three spaces between
    // fields.
    EXPECT_EQ(frmAbout().Texte1.Text(), "Texte1\r\na   1.5\r\nb   -2   1E+20");
}

}  // namespace
