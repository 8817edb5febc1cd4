// The control panel's plot strip, column boxes, radii and drawing options, against a recording
// drawing class and the test program's own settings store.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/ParameterGraphs.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "platform/settings/Settings.h"
#include "tests/support/RecordingDraw.h"

namespace {

class ControlPanelPlots : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
        // The settings store outlives a single test, so the eight column keys are removed first;
        // otherwise a value written by an earlier test would load instead of the defaults and the
        // "none" checks would fail.
        for (const char* key : ColumnBoxKeys) DeleteSetting(SettingsAppName(), SettingsDirsSection, key);
        // Every drawing call from the panel then lands in the recorder, which the tests read back
        // by call name instead of needing a real drawing library.
        DrawingEngine = draw;
    }
    void TearDown() override {
        // Removing the keys again keeps a value such as the "7" written for box 4 from reaching
        // later tests or a later real start of the program.
        for (const char* key : ColumnBoxKeys) DeleteSetting(SettingsAppName(), SettingsDirsSection, key);
        ResetProgram();
        ClearLocaleOverride();
    }
    // The PlotElementTab calls as (x, y, plot number, ClearOff, size).
    std::vector<std::vector<double>> PlotCalls() const {
        // Only five of the recorded numbers are kept, so a trace such as {11, 1, 0, 0, 110} reads
        // as x column 11, y column 1, plot 0, not cleared, size 110.
        std::vector<std::vector<double>> out;
        for (const auto& c : draw->Of("PlotElementTab"))
            out.push_back({c.numbers[0], c.numbers[1], c.numbers[3], c.numbers[4], c.numbers[8]});
        return out;
    }
    std::vector<double> LastTiling() const {
        // An empty vector means no tiling happened at all, which is distinct from any recorded
        // tiling such as {2, 1}.
        const auto tiles = draw->Of("ImageWindowsTileCascade");
        return tiles.empty() ? std::vector<double>{} : tiles.back().numbers;
    }
    static bool Ticked(const forms::CheckBox& b) { return b.Value() == forms::vbChecked; }

    // Google Test builds a new fixture object for each test, so each test starts with an empty
    // recorder.
    std::shared_ptr<RecordingDraw> draw = std::make_shared<RecordingDraw>();
};

TEST_F(ControlPanelPlots, ColumnBoxesLoadTheirDefaultsAndOneChangeWritesAllEightKeys) {
    FrmControlForm& p = FrmControl();
    const std::vector<std::string> defaults = {"25", "11", "3", "2", "13", "11", "14", "11"};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(p.Text1(k).Text(), defaults[k]) << k;
    // Loading filled the boxes without writing them back.
    for (const char* key : ColumnBoxKeys) EXPECT_EQ(GetSetting(SettingsAppName(), SettingsDirsSection, key, "none"), "none");

    // Changing one box writes the whole set: box 4 gets "7" and the other seven keys get their
    // current text, still the defaults.
    p.Text1(4).SetText("7");
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(GetSetting(SettingsAppName(), SettingsDirsSection, ColumnBoxKeys[k], "none"), k == 4 ? "7" : defaults[k]);

    // Dropping all forms makes the next FrmControl() build the panel afresh from the store, as a
    // restart would.
    forms::ResetForms();  // a later start of the program
    EXPECT_EQ(FrmControl().Text1(4).Text(), "7");
    EXPECT_EQ(FrmControl().Text1(0).Tag(), "");
}

TEST_F(ControlPanelPlots, MasterBoxAloneWidensTheStripDrawsNothingAndTilesForOne) {
    FrmControlForm& p = FrmControl();
    // Check13(0) is the master plot box: on its own it widens the panel and tiles, but no plot box
    // is ticked, so nothing is plotted.
    p.Check13(0).SetValue(forms::vbChecked);
    EXPECT_EQ(p.Width(), FrmControlForm::kPlotWidth);
    EXPECT_TRUE(PlotCalls().empty());
    EXPECT_EQ(LastTiling(), (std::vector<double>{2, 1}));
    p.Check13(0).SetValue(forms::vbUnchecked);
    EXPECT_EQ(p.Width(), FrmControlForm::kNarrowWidth);  // the width taken at the first click
}

TEST_F(ControlPanelPlots, UntickingOnePlotRedrawsTheOthersClearsItsWindowAndRetiles) {
    FrmControlForm& p = FrmControl();
    // Plot box i draws plot number i - 1, so boxes 1 and 5 become plots 0 and 4 once the master
    // box is ticked.
    p.Check13(1).SetValue(forms::vbChecked);  // master off: nothing drawn yet
    p.Check13(5).SetValue(forms::vbChecked);
    EXPECT_TRUE(PlotCalls().empty());
    p.Check13(0).SetValue(forms::vbChecked);
    EXPECT_EQ(PlotCalls(), (std::vector<std::vector<double>>{{11, 1, 0, 0, 110}, {11, 24, 4, 0, 110}}));
    // The tiling's first number is one more than the count of plots shown: {3, 1} for two plots
    // here, {2, 1} for one.
    EXPECT_EQ(LastTiling(), (std::vector<double>{3, 1}));
    draw->calls.clear();

    // The unticked plot is not simply skipped: its window gets a call with ClearOff 1, issued
    // after the plots still ticked have been redrawn.
    p.Check13(5).SetValue(forms::vbUnchecked);
    // The remaining plot, then plot 4 cleared and hidden; one plot left tiles as such.
    EXPECT_EQ(PlotCalls(), (std::vector<std::vector<double>>{{11, 1, 0, 0, 110}, {11, 24, 4, 1, 110}}));
    EXPECT_EQ(LastTiling(), (std::vector<double>{2, 1}));
}

TEST_F(ControlPanelPlots, AllPlotsTicksEveryBoxAndClearPlotsUnticksThemKeepingTheRows) {
    FrmControlForm& p = FrmControl();
    // "All plots" ticks all sixteen plot boxes and leaves the panel at its narrow saved width.
    p.Check14(0).SetValue(forms::vbChecked);
    for (int i = 0; i <= 15; ++i) EXPECT_TRUE(Ticked(p.Check13(i))) << i;
    EXPECT_TRUE(Ticked(p.Check14(0)));
    EXPECT_EQ(p.Width(), p.SavedPanelWidth);
    EXPECT_EQ(p.SavedPanelWidth, FrmControlForm::kNarrowWidth);
    draw->calls.clear();

    // "Clear plots" leaves only the master box ticked, unticks itself and "All plots", and clears
    // plots 14 down to 0 with ClearOff 1, never with 4, so the element table's rows survive.
    p.Check14(1).SetValue(forms::vbChecked);
    EXPECT_TRUE(Ticked(p.Check13(0)));
    for (int i = 1; i <= 15; ++i) EXPECT_FALSE(Ticked(p.Check13(i))) << i;
    EXPECT_FALSE(Ticked(p.Check14(0)));
    EXPECT_FALSE(Ticked(p.Check14(1)));
    std::vector<double> cleared;
    for (const auto& c : PlotCalls()) {
        EXPECT_NE(c[3], 4) << "the element table's rows are kept";
        if (c[3] == 1) cleared.push_back(c[2]);
    }
    std::vector<double> everyPlot;
    for (int n = 14; n >= 0; --n) everyPlot.push_back(n);
    EXPECT_EQ(cleared, everyPlot);

    draw->calls.clear();
    p.Check26.SetValue(forms::vbChecked);  // "Re_init Plots": every plot and the rows restarted
    EXPECT_EQ(PlotCalls(), (std::vector<std::vector<double>>{{11, 24, 1, 4, 110}}));
    EXPECT_TRUE(Ticked(p.Check26));
}

TEST_F(ControlPanelPlots, UserPlotsNeedTwoNonZeroColumnsAndThePlotSizeFallsBackTo110) {
    FrmControlForm& p = FrmControl();
    // Column text is rounded to an integer, so 2.5 gives 2 and "abc" gives 0; a zero column keeps
    // the user plot, box 6, from drawing.
    p.Text1(0).SetText("2.5");  // rounds to 2 (ties to even)
    p.Text1(1).SetText("abc");
    p.Text4.SetText("95");
    p.Check13(6).SetValue(forms::vbChecked);
    p.Check13(0).SetValue(forms::vbChecked);
    EXPECT_TRUE(PlotCalls().empty());
    p.Text1(1).SetText("11");
    draw->calls.clear();
    PlotParameterGraphs();
    // The x column comes from box 1 and the y column from box 0, and the size 95 comes from Text4.
    EXPECT_EQ(PlotCalls(), (std::vector<std::vector<double>>{{11, 2, 5, 0, 95}}));

    for (const char* text : {"0", "xyz", ""}) {
        // Setting 95 first makes each bad text a real change from a valid size; 0, a non-number
        // and empty text all give 110.
        p.Text4.SetText("95");
        p.Text4.SetText(text);
        EXPECT_EQ(PlotSize2D, 110) << text;
    }
    // PlotParameterGraphs restores a zero size to 110 even when no user plot is ticked.
    PlotSize2D = 0;
    p.Check13(6).SetValue(forms::vbUnchecked);
    PlotParameterGraphs();
    EXPECT_EQ(PlotSize2D, 110);
}

TEST_F(ControlPanelPlots, ColumnBoxFocusShowsTheListsAndItsTooltipNamesTheColumn) {
    FrmControlForm& p = FrmControl();
    // Focus on a column box widens the panel to show the two column lists and marks List1 "Busy";
    // losing focus narrows it back and empties List2's tag.
    p.Text1(2).RaiseGotFocus();
    EXPECT_EQ(p.Width(), FrmControlForm::kListWidth);
    EXPECT_TRUE(p.List1.Visible() && p.List2.Visible());
    EXPECT_EQ(p.List1.Tag(), "Busy");
    EXPECT_FALSE(p.List3.Visible());
    EXPECT_EQ(p.List1.List(0), "1 ecc       ");
    EXPECT_EQ(p.List2.List(18), "39 Focus");
    p.Text1(2).RaiseLostFocus();
    EXPECT_EQ(p.Width(), FrmControlForm::kPlotWidth);
    EXPECT_FALSE(p.List1.Visible() || p.List2.Visible());
    EXPECT_EQ(p.List2.Tag(), "");

    const std::string yHint = p.Text1(0).ToolTipText();
    const std::string xHint = p.Text1(1).ToolTipText();
    struct Case { const char* text; int box; std::string tip; };
    // Only a whole number from 1 to 39, spaces trimmed, names its column. Anything else, 2.5
    // included even though plotting rounds it to 2, restores the box's first hint, which is the y
    // hint on even boxes and the x hint on odd ones.
    for (const Case& c : {Case{"24", 0, "24 sma(m)"}, Case{" 1 ", 1, "1 ecc"}, Case{"39", 2, "39 Focus"},
                          Case{"0", 0, yHint}, Case{"40", 1, xHint}, Case{"abc", 2, yHint}, Case{"", 3, xHint},
                          Case{"2.5", 4, yHint}, Case{"-3", 5, xHint}}) {
        p.Text1(c.box).SetText(c.text);
        p.Text1(c.box).RaiseMouseMove(0, 0, 0, 0);
        EXPECT_EQ(p.Text1(c.box).ToolTipText(), c.tip) << "'" << c.text << "'";
    }
}

TEST_F(ControlPanelPlots, RadiusBoxesSetTheOrbitRecordTheMainViewAndTheLibrary) {
    DEL.VisuRadii[0] = 7e6;
    DEL.VisuRadii[1] = 9e7;
    DEL.VisuRadii[2] = 0;
    DEL.VisuRadii[3] = 3;
    FrmControlForm& p = FrmControl();
    // Check16 shows the Cadre1 frame, whose boxes display the radii in full digits, so 7e6 reads
    // "7000000".
    p.Check16.SetValue(forms::vbChecked);
    EXPECT_TRUE(p.Cadre1.Visible());
    EXPECT_EQ(p.Textevisu(0).Text(), "7000000");
    EXPECT_EQ(p.Textevisu(1).Text(), "90000000");
    // Editing box 2 changes only radius 2, then refreshes the main view from radii 2, 1 and 0 as
    // its minimum, radial extent and reference, and passes the same minimum to the library as its
    // fourth number.
    p.Textevisu(2).SetText("50000000");
    EXPECT_EQ(DEL.VisuRadii[2], 5e7);
    EXPECT_EQ(DEL.VisuRadii[1], 9e7);
    EXPECT_EQ(DEL.VisuRadii[3], 3);  // the Z zoom is not the panel's
    EXPECT_EQ(WindowViewSettings[0].RayonMini, 5e7);
    EXPECT_EQ(WindowViewSettings[0].EtendueRadiale, 9e7);
    EXPECT_EQ(WindowViewSettings[0].RayonReference, 7e6);
    const auto features = draw->Of("InitFirstBriFeatures");
    ASSERT_FALSE(features.empty());
    EXPECT_EQ(features.back().numbers[3], 5e7);  // RayonMini, in the library's order
}

TEST_F(ControlPanelPlots, ThrustOffAndDrawingOptionsReachTheRunThroughThePanel) {
    FrmControlForm& p = FrmControl();
    // Check9 stops thrust by setting the factor to 0, and unticking it sets the factor back to 1.
    p.Check9.SetValue(forms::vbChecked);
    EXPECT_EQ(ThrustOnFactor, 0.0);
    EXPECT_TRUE(Panel().ThrustOff());
    p.Check9.SetValue(forms::vbUnchecked);
    EXPECT_EQ(ThrustOnFactor, 1.0);

    EXPECT_EQ(Panel().ThrustArrowComponent(), 1);
    // The arrow component is 1 by default and 3 with Option4. Unticking Check4 hides Frame1 and
    // makes the component 0, whichever option is set.
    p.Option4.SetValue(true);
    EXPECT_EQ(Panel().ThrustArrowComponent(), 3);
    p.Check4.SetValue(forms::vbUnchecked);
    EXPECT_FALSE(p.Frame1.Visible());
    EXPECT_EQ(Panel().ThrustArrowComponent(), 0);
    p.Check14(2).SetValue(forms::vbChecked);
    EXPECT_TRUE(Panel().EveryDayResults());
    p.Check13(0).SetValue(forms::vbChecked);
    EXPECT_TRUE(Panel().ParameterPlots());
}

TEST_F(ControlPanelPlots, RefreshFollowsTheFocusBodyTheJ2SwitchAndTheAutomaticRun) {
    struct Case { const char* focus; bool earthBoxes; };
    // The padded " terre " shows the Earth boxes just as "Earth" does, while "Moon" hides them.
    for (const Case& c : {Case{"Moon", false}, Case{"Earth", true}, Case{" terre ", true}}) {
        ResetProgram();
        DEL.Planetefoyer = c.focus;
        DPU.PerturbSwitch = "AvecPerturb";
        FrmControlForm& p = FrmControl();
        EXPECT_EQ(p.Check1.Visible(), c.earthBoxes) << c.focus;
        EXPECT_EQ(p.Check15.Visible(), c.earthBoxes) << c.focus;
        EXPECT_FALSE(p.Check3.Visible());
        EXPECT_TRUE(p.Check6.Visible());
        EXPECT_TRUE(p.Frame1.Visible());  // "Thrust component" is ticked as designed
    }
    // With J2Flag set, activating the panel ticks Check15.
    DPU.J2Flag = 1;
    FrmControl().RaiseActivate();
    EXPECT_EQ(FrmControl().Check15.Value(), forms::vbChecked);

    ResetProgram();
    // In the automatic run mode the panel opens minimised.
    RunMode = 1;
    EXPECT_EQ(FrmControl().WindowState(), forms::vbMinimized);
}

// The label goes into the Earth-Moon window: before a run has set that window up it has no frame to
// place a text in (the library would raise over it), and the label waits for a click after it.
TEST_F(ControlPanelPlots, ComparisonLabelIsDrawnAtTheFirstClickOnceTheEarthMoonWindowIsSetUp) {
    FrmControlForm& p = FrmControl();
    // No Earth-Moon window has been set up yet, so this tick draws nothing and is not replayed
    // later.
    p.Check10.SetValue(forms::vbUnchecked);
    p.Check10.SetValue(forms::vbChecked);
    EXPECT_TRUE(draw->Names().empty());

    ImageWindowReady(1) = 1;
    p.Check10.SetValue(forms::vbUnchecked);
    p.Check10.SetValue(forms::vbChecked);
    p.Check10.SetValue(forms::vbUnchecked);
    // Once window 1 is set up, the three clicks give a single label: the calls select the window,
    // set font "A" at size 4 and write the text.
    EXPECT_EQ(draw->Names(), (std::vector<std::string>{"ChangeImageWindowTo", "Police", "Text3d"}));
    EXPECT_EQ(draw->Of("Text3d")[0].texts[0], "(Earth Moon Vorlane-Lumav)/Zoom");
    EXPECT_EQ(draw->Of("Police")[0].numbers[0], 4);
    EXPECT_EQ(draw->Of("Police")[0].texts[0], "A");
}

}  // namespace
