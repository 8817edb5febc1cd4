// The variable-thrust panel: its frames follow the boxes, and a run reads its coefficients live
// through the run panel.
#include <gtest/gtest.h>

#include "LumavOrbital/core/VariableThrust.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/settings/FrmPropuls.h"
#include "platform/locale/Locale.h"

namespace {

class PropulsPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
    }
    void TearDown() override {
        ResetProgram();
        ClearLocaleOverride();
    }
};

TEST_F(PropulsPanelTest, LoadHidesTheCoefficientFramesAndTheBoxesShowTheirFrames) {
    FrmPropulsForm& p = frmPropuls();
    EXPECT_FALSE(p.Cadre3.Visible() || p.Cadre4.Visible() || p.Cadre5.Visible() || p.Cadre6.Visible());
    DEL.PuissanceVariable = 1;
    p.Coche2.SetValue(forms::vbChecked);
    EXPECT_TRUE(p.Cadre3.Visible() && p.Cadre4.Visible() && p.Cadre5.Visible());
    EXPECT_FALSE(p.Cadre6.Visible());
    // Ticking used to copy Initial_Time into the variable-power code, which switched the laws off.
    EXPECT_EQ(DEL.PuissanceVariable, 1);
    p.Coche2.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(p.Cadre3.Visible() || p.Cadre4.Visible() || p.Cadre5.Visible());
    EXPECT_EQ(DEL.PuissanceVariable, 1);
    EXPECT_EQ(p.Texte6.Text(), "4010759.4");
    p.Coche1.SetValue(forms::vbChecked);
    EXPECT_TRUE(p.Cadre6.Visible());
}

TEST_F(PropulsPanelTest, TheRunReadsTheBoxesAsTheyAreAtEachEvaluation) {
    FrmPropulsForm& p = frmPropuls();
    VariableThrustLaw law;
    ASSERT_TRUE(EvaluateVariableThrust(1, 0, Panel().VariableThrustTexts(), law));
    EXPECT_NEAR(law.Coefficient, 1.0207, 5e-4);
    p.Texte14.SetText("0.10996");  // twice the reference thrust: half the coefficient
    ASSERT_TRUE(EvaluateVariableThrust(1, 0, Panel().VariableThrustTexts(), law));
    EXPECT_NEAR(law.Coefficient, 1.0207 / 2, 3e-4);
    p.Texte5.SetText("2000");  // Pmini above the law
    ASSERT_TRUE(EvaluateVariableThrust(1, 0, Panel().VariableThrustTexts(), law));
    EXPECT_EQ(law.Power, 2000);
    // The boxes read with the locale's rules: blanks are ignored.
    EXPECT_EQ(p.Texte31.Text(), "- 1.6795");
    EXPECT_EQ(Panel().VariableThrustTexts().Isp1, "- 1.6795");
}

TEST_F(PropulsPanelTest, WithoutAWindowTheRecordingPanelAnswersTheDesignTexts) {
    RecordingPanel recording;
    InstallRunPanel(&recording);
    frmPropuls().Texte14.SetText("1");
    VariableThrustLaw law;
    ASSERT_TRUE(EvaluateVariableThrust(1, 0, Panel().VariableThrustTexts(), law));
    EXPECT_NEAR(law.Coefficient, 1.0207, 5e-4);
    InstallRunPanel(nullptr);
}

}  // namespace
