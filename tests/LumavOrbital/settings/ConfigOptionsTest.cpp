// Thruster sets, effective angles, the thrust sketch, the strategies with the spin frame, the step
// and accuracy boxes and the mass paste of the configuration form.
#include <cmath>

#include "LumavOrbital/runstate/RunPanel.h"
#include "tests/LumavOrbital/settings/ConfigFormSupport.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// ---- thruster sets and firing mode ----

TEST_F(ConfigFormTest, EffectiveAnglesFollowTheFiringModeFromTheRecord) {
    ConfigRecord r = DesignLike();
    r.BetaSet1 = 100;
    r.BetaSet2 = 120;
    r.AlphaSet1 = 80;
    r.AlphaSet2 = 90;
    r.ThrusterFrames[2] = 2;
    WriteConfigs({r});
    FrmConfigForm& f = ActivateOn(1);
    EXPECT_EQ(ThrustBetaEffective, 100);  // successive: set 1
    EXPECT_EQ(ThrustAlphaEffective, 80);
    f.Option4.SetValue(true);
    EXPECT_EQ(ThrustBetaEffective, 110);
    EXPECT_EQ(ThrustAlphaEffective, 85);
    // Unsaved box edits do not reach the effective angles until the form is stored.
    f.Text5.SetText("140");
    f.Option5.SetValue(true);
    EXPECT_EQ(ThrustBetaEffective, 100);
    f.StoreConfigFromForm();
    EXPECT_EQ(ThrustBetaEffective, 140);
    EXPECT_EQ(DCO.PackedOptions, 3);
}

TEST_F(ConfigFormTest, FrameChoiceLabelsTheAxesAndSwitchesTheOutOfPlaneBox) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    ASSERT_FALSE(f.Coche8.Enabled());
    f.Option2(0).SetValue(true);
    EXPECT_TRUE(f.Coche8.Enabled());
    EXPECT_EQ(f.Texte10.Text(), "1");
    EXPECT_EQ(DCO.CurrentFrame, 1);
    EXPECT_EQ(f.Label20(0).Caption(), "EX");
    f.Option1(2).SetValue(true);  // set 1 in frame 3 while set 2 is in frame 1: stays enabled
    EXPECT_TRUE(f.Coche8.Enabled());
    EXPECT_EQ(f.Label20(0).Caption(), "-EN");
    EXPECT_EQ(f.Label20(1).Caption(), "EV");
    f.Option2(1).SetValue(true);  // neither set inertial
    EXPECT_FALSE(f.Coche8.Enabled());
    EXPECT_EQ(f.Label20(2).Caption(), "EH");
    f.Coche8.SetValue(forms::vbUnchecked);
    EXPECT_EQ(DCO.OutOfPlaneInertialText.Text(), "0" + std::string(31, ' '));
}

// End points of the sketch, rounded to whole twips, against the fixed drawing's geometry.
TEST_F(ConfigFormTest, ThrustSketchDrawsTheAxesAndTheThrustDirection) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    auto end = [&](int i) { return std::pair(std::lround(f.li(i).X2()), std::lround(f.li(i).Y2())); };
    f.Text5.SetText("123.25");
    f.Text6.SetText("90");
    f.DrawThrustSketch(1);
    EXPECT_TRUE(f.Cadre5.Visible());
    EXPECT_EQ(end(0), std::pair(480L, 167L));  // e3 up
    EXPECT_EQ(end(1), std::pair(230L, 817L));  // e1 lower left
    EXPECT_EQ(end(2), std::pair(913L, 725L));  // e2 right
    EXPECT_EQ(end(3), std::pair(842L, 942L));
    EXPECT_EQ(f.Label20(4).Caption(), f.Label20(1).Caption());
    EXPECT_EQ(f.Label20(3).Caption(), "ER");

    struct Case {
        const char *beta, *alpha;
        int along;  // the axis line the thrust lies on
    };
    for (const Case& c : {Case{"90", "0", 1}, Case{"0", "0", 0}, Case{"90", "90", 2}, Case{"", "40", 0},
                          Case{".", "40", 0}}) {
        SCOPED_TRACE(std::string(c.beta) + "/" + c.alpha);
        f.Text5.SetText(c.beta);
        f.Text6.SetText(c.alpha);
        EXPECT_EQ(end(3), end(c.along));
        // The dotted line joins the projection to the thrust's end.
        EXPECT_EQ(f.li(5).X1(), f.li(4).X2());
        EXPECT_EQ(f.li(5).X2(), f.li(3).X2());
    }
    // Along e3 the projection is empty.
    f.Text5.SetText("0");
    EXPECT_EQ(end(4), std::pair(480L, 600L));
    // Pointing at a set's frame hides the sketch.
    f.Cadre3.RaiseMouseMove(0, 0, 10, 10);
    EXPECT_FALSE(f.Cadre5.Visible());
    EXPECT_EQ(f.Label20(0).Caption(), "-EN");
}

// ---- strategies ----

TEST_F(ConfigFormTest, StrategiesExcludeEachOther) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    ASSERT_EQ(f.Coche1.Value(), forms::vbChecked);
    f.Coche2.SetValue(forms::vbChecked);
    EXPECT_EQ(f.Coche1.Value(), forms::vbUnchecked);
    EXPECT_EQ(f.Coche2.Value(), forms::vbChecked);
    f.Coche6.SetValue(forms::vbChecked);
    EXPECT_EQ(f.Coche2.Value(), forms::vbUnchecked);
    f.Coche6.SetValue(forms::vbUnchecked);
    for (auto* box : {&f.Coche1, &f.Coche2, &f.Coche3, &f.Coche5, &f.Coche6}) {
        EXPECT_EQ(box->Value(), forms::vbUnchecked);
        EXPECT_EQ(box->Tag(), "");
    }
    f.StoreConfigFromForm();
    EXPECT_EQ(DCO.OptimiseInclinationWrtNodesFlag + DCO.ConstanteInclinationWrtNodesFlag + DCO.ThrustSpinFlag +
                  DCO.InclinationOnlyWrtNodesFlag + DCO.MediumGalileanConstantWrtNodesFlag,
              0);
}

TEST_F(ConfigFormTest, SpinTurnsSetOneToItsSpinFrameAndUntickingRestoresTheFrameBeforeTheLatestTick) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    ASSERT_EQ(f.Texte9.Text(), "2");
    f.Coche3.SetValue(forms::vbChecked);
    EXPECT_EQ(f.Texte9.Text(), "4");
    EXPECT_TRUE(f.Option1(3).Value());
    EXPECT_EQ(DCO.ThrustSpinFlag, 1);
    EXPECT_EQ(f.Coche1.Value(), forms::vbUnchecked);
    // Frame 3 chosen by hand under spin; unticking brings back the frame before the tick.
    f.Option1(2).SetValue(true);
    f.Coche3.SetValue(forms::vbUnchecked);
    EXPECT_EQ(f.Texte9.Text(), "2");
    EXPECT_TRUE(f.Option1(1).Value());
    EXPECT_EQ(DCO.ThrustSpinFlag, 0);
    // A later tick saves the frame in force then (3), not the one of the first tick (2).
    f.Option1(2).SetValue(true);
    f.Coche3.SetValue(forms::vbChecked);
    EXPECT_EQ(f.Texte9.Text(), "4");
    f.Coche3.SetValue(forms::vbUnchecked);
    EXPECT_EQ(f.Texte9.Text(), "3");
    EXPECT_TRUE(f.Option1(2).Value());
    // Another strategy unticks spin, which restores the frame too.
    f.Coche3.SetValue(forms::vbChecked);
    f.Coche1.SetValue(forms::vbChecked);
    EXPECT_EQ(f.Coche3.Value(), forms::vbUnchecked);
    EXPECT_EQ(f.Texte9.Text(), "3");
}

TEST_F(ConfigFormTest, ExpertisePanelAndAdjustBetaBox) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    ASSERT_FALSE(f.Cadre4.Visible());
    f.Coche4.RaiseMouseMove(0, 0, 1, 1);
    EXPECT_TRUE(f.Cadre4.Visible());
    f.Image1.RaiseMouseMove(0, 0, 1, 1);
    EXPECT_FALSE(f.Cadre4.Visible());
    f.Coche4.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(f.Cadre4.Visible());
    f.Coche4.SetValue(forms::vbChecked);
    EXPECT_TRUE(f.Cadre4.Visible());
    EXPECT_EQ(f.ListeModifiable1.ListCount(), 6);
    EXPECT_EQ(f.ListeModifiable1.Text(), "Optimise Inclinaison");

    RecordingPanel panel;
    InstallRunPanel(&panel);
    f.ChkAdjustBeta.SetValue(forms::vbChecked);
    EXPECT_TRUE(panel.adjustBetaBoxShown);
    f.StoreConfigFromForm();
    EXPECT_EQ(DCO.PackedOptions, 3 + 7);
    f.ChkAdjustBeta.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(panel.adjustBetaBoxShown);
    InstallRunPanel(nullptr);
}

// ---- step and accuracies ----

TEST_F(ConfigFormTest, AccuracyBoxesFollowEachOtherBy64) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    f.Texte6.SetText("6.4");
    EXPECT_EQ(f.Texte7.Text(), "0.1");
    f.Texte7.SetText("0.01");
    EXPECT_EQ(f.Texte6.Text(), "0.64");
    EXPECT_EQ(f.Texte6.Tag(), "");
    EXPECT_EQ(f.Texte7.Tag(), "");
}

TEST_F(ConfigFormTest, StepBoxShowsTheAccuraciesAndSetsThemForTheMasteredSteps) {
    for (const char* step : {"2.01", "-2.01", "0", "2.0"}) {
        SCOPED_TRACE(step);
        ResetProgram();
        FrmConfigForm& f = frmConfig();  // a fresh form: accuracies hidden
        ASSERT_FALSE(f.Texte6.Visible());
        f.Texte6.SetTag("busy");  // put a 0 in the distance box without the coupling
        f.Texte6.SetText("0");
        f.Texte6.SetTag("");
        f.Texte7.SetTag("busy");
        f.Texte7.SetText("0.003");
        f.Texte7.SetTag("");
        f.Text7.SetText(step);
        EXPECT_TRUE(f.Texte6.Visible() && f.Texte7.Visible() && f.Text10.Visible());
        EXPECT_TRUE(f.Etiquette8.Visible() && f.Etiquette9.Visible() && f.Etiquette10.Visible());
        if (std::string(step) == "2.0") {
            EXPECT_EQ(f.Texte6.Text(), "0");
            EXPECT_EQ(f.Texte7.Text(), "0.003");
        } else {
            EXPECT_EQ(f.Texte6.Text(), "0.05");
            EXPECT_EQ(f.Texte7.Text(), "0.00078125");
        }
    }
}

// ---- mass paste ----

std::string ResultRow(const std::string& mass) {
    std::string row;
    for (int c = 1; c <= 12; ++c) row += std::to_string(c * 10) + "\t";
    return row + mass + "\t99\r\n";
}

TEST_F(ConfigFormTest, MassPasteTakesTheThirteenthCellOfTheFirstRow) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    f.Texte12(0).RaiseMouseMove(0, 0, 1, 1);
    EXPECT_TRUE(f.Texte8.Visible());
    f.Texte8.SetText(ResultRow("1874.25") + ResultRow("1800"));
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Texte8.RaiseDblClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, "The value of mass has been updated");
        EXPECT_EQ(dialogs.shown()[0].title, "Update values");
    }
    EXPECT_EQ(DCO.InitialMass, 1874.25);
    EXPECT_EQ(f.Text1.Text(), "1874.25");
    EXPECT_EQ(DCO.Isp, 1600);  // nothing else changes
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbCancel);
        f.Texte8.SetText(ResultRow("1500"));
        f.Texte8.RaiseDblClick();
    }
    EXPECT_EQ(DCO.InitialMass, 1874.25);
    EXPECT_EQ(f.Text1.Text(), "1874.25");
    f.Texte12(1).RaiseMouseMove(0, 0, 1, 1);
    EXPECT_FALSE(f.Texte8.Visible());
}

TEST_F(ConfigFormTest, MassPasteWithoutAMassChangesNothing) {
    WriteConfigs({DesignLike()});
    FrmConfigForm& f = ActivateOn(1);
    {
        ScriptedDialogs dialogs;  // empty or blank: no dialog at all
        for (const char* text : {"", "   "}) {
            f.Texte8.SetText(text);
            f.Texte8.RaiseDblClick();
        }
    }
    // A row with no 13th cell, or a header, used to set the mass to 0 and report an update.
    for (const std::string text : {std::string("1\t2\t3\r\n"), ResultRow("Mass (kg)"), std::string("\r\n")}) {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        f.Texte8.SetText(text);
        f.Texte8.RaiseDblClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, "No mass found in column 13 of the pasted row: the mass is unchanged");
        EXPECT_EQ(DCO.InitialMass, 2950);
        EXPECT_EQ(f.Text1.Text(), "2950");
    }
}

}  // namespace
