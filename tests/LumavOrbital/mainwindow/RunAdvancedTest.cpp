// Run Advanced with a scripted engine in place of the whole run: the choice of the search, the case
// records around the trials, the three searches and their failures, and Cancel.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/RunAdvanced.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/settings/Settings.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// Stands for the user: presses a button of the main window from the event loop, once the panel
// waits for Continue or Cancel; a tick before then looks again at the next.
class UserStandIn : public forms::Form {
public:
    UserStandIn() : Form("UserStandIn") {
        Timer1.SetEnabled(false);
        Timer1.SetInterval(5);
        Timer1.Timer = [this] {
            if (FrmDessin().Commande15.Tag().empty()) return;
            Timer1.SetEnabled(false);
            if (press) press->SetValue(true);
        };
    }
    forms::TimerControl Timer1{this, "Timer1"};
    forms::CommandButton* press = nullptr;
};

// One call of the scripted engine: the search mode it saw and the variable it ran with.
struct Trial {
    double mode = 0;
    double body1Time = 0;
    double beta = 0;
};

class RunAdvancedTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        draw = std::make_shared<RecordingDraw>();
        DrawingEngine = draw;
        forms::SetEndHandler([this](int code) { endCode = code; });
        ViewerProgramPath = "/bin/true";
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        user = std::make_unique<UserStandIn>();
        user->EnsureLoaded();
        LoadDataForms();
        AdvancedTrialRun = [this] {
            trials.push_back({AdvancedModes(108), DPU.Body1Time0, DCO.BetaSet1});
            if (engine) engine();
        };
    }
    void TearDown() override {
        user->UnloadForm();
        user.reset();
        rt::CloseAll();
        DrawingEngine.reset();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        DatabaseTest::TearDown();
    }
    // A fresh program inside a test, with the fixture's stand-ins.
    void Restart() {
        ResetProgram();
        forms::SetEndHandler([this](int code) { endCode = code; });
        DrawingEngine = draw;
        ViewerProgramPath = "/bin/true";
        user->EnsureLoaded();
        LoadDataForms();
    }
    // The data forms are loaded by the data chain before any run: their loads fill the records.
    static void LoadDataForms() {
        FrmPulses().EnsureLoaded();
        frmConfig().EnsureLoaded();
        FrmEllipse().EnsureLoaded();
        FrmListeMa().EnsureLoaded();
    }
    // Run Advanced with the user pressing Continue.
    void RunAdvancedAndContinue() {
        user->press = &FrmDessin().Commande16;
        user->Timer1.SetEnabled(true);
        FrmDessin().Commande15_Click();
    }
    void SelectMoonAsBody1() {
        FrmPulsesForm& p = FrmPulses();
        p.ListeModifiable1(0).SetText("Moon");
        p.Coche2.SetValue(forms::vbChecked);
    }
    // The trials of the search itself: the final run comes last, with the mode cleared.
    std::vector<Trial> SearchTrials() const {
        std::vector<Trial> t = trials;
        if (!t.empty() && t.back().mode == 0) t.pop_back();
        return t;
    }
    bool Logged(const std::string& text) const {
        for (const auto& a : alerts)
            if (a.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<RecordingDraw> draw;
    std::unique_ptr<UserStandIn> user;
    std::function<void()> engine;
    std::vector<Trial> trials;
    std::optional<int> endCode;
};

// Each later rule wins: the fly-by of the thrust-arc form over the beta adjustment, over the orbit
// form's fly-by box, over Lagrange and the browser's Adjust box.
TEST_F(RunAdvancedTest, ModeChoiceFollowsItsPrecedence) {
    struct Case {
        bool lagrange, adjust, orbitFlyby, beta, perFlyby;
        double mode, kind;
    } cases[] = {
        {true, false, false, false, false, 1, 0},  {false, true, false, false, false, 1, 0},
        {true, true, true, false, false, 10, 0},   {true, false, true, true, false, 20, 0},
        {true, true, true, true, true, 10, 5},     {false, false, false, false, false, 0, 0},
    };
    for (const Case& c : cases) {
        Restart();
        AdvancedTrialRun = [this] { trials.push_back({AdvancedModes(108), AdvancedModes(111), 0}); };
        trials.clear();
        SelectMoonAsBody1();
        DPU.Body1Time0 = 0;  // a bracket of width 0: an L2 search stops at its first dialog
        if (c.lagrange) FrmPulses().Check14.SetValue(forms::vbChecked);
        if (c.adjust) FrmListeMa().Check14.SetValue(forms::vbChecked);
        if (c.orbitFlyby) FrmEllipse().Check8.SetValue(forms::vbChecked);
        if (c.beta) frmConfig().ChkAdjustBeta.SetValue(forms::vbChecked);
        DN(13).Flags(2) = c.perFlyby ? 1 : 0;
        // Only the first trial matters: it ends the search by measuring nothing.
        ScriptedDialogs dialogs;
        if (c.mode != 0) dialogs.QueueMsgBox(vbIgnore);
        RunAdvancedAndContinue();
        ASSERT_GE(trials.size(), 1u);
        EXPECT_EQ(trials.front().mode, c.mode) << c.mode;
        EXPECT_EQ(trials.front().body1Time, c.kind) << c.mode;  // element 111 here
        EXPECT_EQ(trials.back().mode, 0);  // the final run
        EXPECT_FALSE(endCode.has_value());
    }
}

// Every trial starts from the case as it stood after Run's set-up, byte for byte, with only the
// variable of the search changed: nothing a trial run wrote reaches the next one.
TEST_F(RunAdvancedTest, EachTrialStartsFromTheSavedRecords) {
    SelectMoonAsBody1();
    FrmPulses().Check14.SetValue(forms::vbChecked);
    DPU.Body1Time0 = 1000;
    DPU.CriterionName = "NBPULSES";
    DPU.NbArcsTotal = 12;
    DEL.AltPer = 300000;
    const ManoeuvreRecord dpu = DPU;
    const OrbitRecord del = DEL;
    const ConfigRecord dco = DCO;
    std::vector<bool> same;
    engine = [&] {
        ManoeuvreRecord now = DPU;
        now.Body1Time0 = dpu.Body1Time0;
        same.push_back(EncodeRecord(now) == EncodeRecord(dpu) && EncodeRecord(DEL) == EncodeRecord(del) &&
                       EncodeRecord(DCO) == EncodeRecord(dco));
        // The run scribbles over the case.
        DPU.CriterionName = "TIME_END";
        DPU.NbArcsTotal = 0;
        DPU.Reserved1[3] = 7;
        DEL.AltPer += 1;
        DCO.BetaSet2 = 99;
        AdvancedModes(11) = DPU.Body1Time0 - 1020;
        AdvancedModes(10) = 1;
    };
    RunAdvancedAndContinue();
    ASSERT_GE(same.size(), 3u);
    for (std::size_t i = 0; i < same.size(); ++i) EXPECT_TRUE(same[i]) << "trial " << i + 1;
    EXPECT_NEAR(trials.back().body1Time, 1020, 0.1);
}

// No root within 5 % of the Moon time: Yes widens the bracket to 10 %, where the root lies; the
// converged time goes to the final run, which knows it is one.
TEST_F(RunAdvancedTest, LagrangeSearchWidensItsBracketUntilItHoldsTheRoot) {
    SelectMoonAsBody1();
    FrmPulses().Check14.SetValue(forms::vbChecked);
    DPU.Body1Time0 = 1000;
    double finalRunMode = -1;
    engine = [&] {
        if (AdvancedModes(108) == 0) {
            finalRunMode = AdvancedModes(110);
            return;
        }
        EXPECT_EQ(PerturbBodySlot1.EpochShift, DPU.Body1Time0);
        AdvancedModes(11) = DPU.Body1Time0 - 1080;
        AdvancedModes(10) = 1;
    };
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbYes);
    RunAdvancedAndContinue();
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "Convergence not found");
    EXPECT_NE(dialogs.shown()[0].prompt.find(" Current factor of search is 5% * 1 around the given initial Moon time "),
              std::string::npos);
    for (const Trial& t : SearchTrials()) EXPECT_TRUE(t.body1Time >= 900 && t.body1Time <= 1100) << t.body1Time;
    EXPECT_NEAR(trials.back().body1Time, 1080, 0.1);
    EXPECT_EQ(finalRunMode, 1);
    EXPECT_TRUE(Logged("Solution"));
    EXPECT_FALSE(endCode.has_value());
}

// Without a bracket the user may type a new centre; a text that is not a number is reported and the
// search widens around the present centre instead of restarting at 0 with no width. Typing the present
// value and confirming the quit ends the program through its orderly end, with no final run.
TEST_F(RunAdvancedTest, LagrangeNewCentreAndQuit) {
    SelectMoonAsBody1();
    FrmPulses().Check14.SetValue(forms::vbChecked);
    DPU.Body1Time0 = 1000;
    engine = [&] {
        AdvancedModes(11) = 5000;  // never a root
        AdvancedModes(10) = 1;
    };
    // The last input box is answered with what it proposes: the present Moon time.
    struct Proposer : DialogResponder {
        ScriptedDialogs* inner = nullptr;
        int AnswerMsgBox(const std::string& p, int b, const std::string& t) override { return inner->AnswerMsgBox(p, b, t); }
        std::optional<std::string> AnswerInputBox(const std::string& p, const std::string& t, const std::string& d) override {
            auto answer = inner->AnswerInputBox(p, t, d);
            return answer && *answer == "proposed" ? std::optional<std::string>(d) : answer;
        }
    } proposer;
    ScriptedDialogs dialogs;
    proposer.inner = &dialogs;
    dialogs.QueueMsgBox(vbNo).QueueInputBox("soon").QueueMsgBox(vbIgnore);  // reported, centre kept
    dialogs.QueueMsgBox(vbNo).QueueInputBox("2000");
    dialogs.QueueMsgBox(vbCancel).QueueInputBox("proposed").QueueMsgBox(vbYes);
    dialogs.QueueMsgBox(vbYes);  // the orderly end's last result row asks to close the file
    DialogResponder* previous = SetDialogResponder(&proposer);
    RunAdvancedAndContinue();
    SetDialogResponder(previous);

    const auto& shown = dialogs.shown();
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[1].title, "User to Input");
    EXPECT_EQ(shown[1].prompt.find(" Before quitting, maybe  "), std::string::npos);
    EXPECT_NE(shown[6].prompt.find(" Before quitting, maybe   Please try other near value"), std::string::npos);
    EXPECT_EQ(shown[7].prompt, " Do you really want to quit?");
    EXPECT_EQ(shown[7].title, " about to quit ");
    // 5 %, then 10 % around 1000 (not 0 +- 0 after "soon"), then 20 % around 2000.
    bool tenPercentAroundThousand = false, aroundTwoThousand = false;
    for (const Trial& t : trials) {
        EXPECT_NE(t.mode, 0);  // no final run after the quit
        if (std::fabs(t.body1Time - 1000) > 50 && std::fabs(t.body1Time - 1000) <= 100) tenPercentAroundThousand = true;
        if (std::fabs(t.body1Time - 2000) <= 400) aroundTwoThousand = true;
    }
    EXPECT_TRUE(tenPercentAroundThousand);
    EXPECT_TRUE(aroundTwoThousand);
    EXPECT_TRUE(Logged(" FrmDessin Cmd14 fail"));
    ASSERT_TRUE(endCode.has_value());
    EXPECT_EQ(*endCode, 0);
}

// A trial that ends without the engine's measurement stops the search with a report; it is not taken
// for a root at 0.
TEST_F(RunAdvancedTest, TrialWithoutMeasurementStopsTheSearch) {
    SelectMoonAsBody1();
    FrmPulses().Check14.SetValue(forms::vbChecked);
    DPU.Body1Time0 = 1000;
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    RunAdvancedAndContinue();
    EXPECT_EQ(SearchTrials().size(), 1u);
    EXPECT_EQ(AdvancedModes(110), 0);  // not converged
    EXPECT_TRUE(Logged("ended without its measurement"));
    EXPECT_FALSE(Logged("Solution"));
    EXPECT_EQ(trials.back().mode, 0);  // the final run still comes
}

// The GEO search: each trial in the table and the log box, the best beta with its inclination, and
// the final run's mark.
TEST_F(RunAdvancedTest, GeoSearchKeepsItsTrialTable) {
    frmConfig().ChkAdjustBeta.SetValue(forms::vbChecked);
    DCO.BetaSet1 = 28;
    DCO.BetaSet2 = 30;
    double finalRunMode = -1;
    // The final inclination falls to 0 at beta 29.5 and grows on both sides; past the root the goal
    // state tells the search to take it negative.
    engine = [&] {
        if (AdvancedModes(108) == 0) {
            finalRunMode = AdvancedModes(110);
            return;
        }
        EXPECT_EQ(DCO.BetaSet2, DCO.BetaSet1);
        const double incl = std::fabs(DCO.BetaSet1 - 29.5) * 0.5;
        AdvancedGoalState = DCO.BetaSet1 > 29.5 ? 1.0 : 0.5;
        OrbitElements.Incl = incl * M_PI / 180;
        OrbitElements.Omega = 10 * M_PI / 180;
        AdvancedModes(11) = incl;
    };
    RunAdvancedAndContinue();
    const auto tried = SearchTrials();
    ASSERT_GE(tried.size(), 2u);
    EXPECT_NEAR(tried[0].beta, 29 - 1.45 + 0.0025, 1e-9);  // the bracket's low end, moved in by tol
    for (std::size_t n = 0; n < tried.size(); ++n) {
        const auto& row = GeoTrialTable[n];
        EXPECT_NEAR(row[0], tried[n].beta, 1e-3) << n;
        EXPECT_NEAR(std::fabs(row[1]), std::fabs(tried[n].beta - 29.5) * 0.5, 1e-3) << n;
        EXPECT_NEAR(row[2], std::fabs(tried[n].beta - 29.5) * 0.5, 1e-3) << n;
        EXPECT_NEAR(row[3], 10, 1e-9) << n;
    }
    EXPECT_NEAR(trials.back().beta, 29.5, 0.01);
    const std::string log = FrmDessin().Text9.Text();
    EXPECT_NE(log.find("\r\n Beta\xC2\xB0= "), std::string::npos);
    EXPECT_NE(log.find(" Inclin\xC2\xB0= "), std::string::npos);
    EXPECT_NE(log.find(" Best Beta= "), std::string::npos);
    EXPECT_EQ(log.find("Zbrent error"), std::string::npos);
    EXPECT_EQ(finalRunMode, 20);
    EXPECT_EQ(FrmControl().Check5.Value(), forms::vbChecked);  // ticked again for the final run
}

// A GEO search without a root in its bracket says so in its box and to the user; the final run takes
// the last beta tried.
TEST_F(RunAdvancedTest, GeoSearchWithoutRootIsReported) {
    frmConfig().ChkAdjustBeta.SetValue(forms::vbChecked);
    DCO.BetaSet1 = 10;
    DCO.BetaSet2 = 10;
    engine = [&] {
        if (AdvancedModes(108) == 0) return;
        AdvancedModes(11) = 5;
    };
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    RunAdvancedAndContinue();
    const std::string log = FrmDessin().Text9.Text();
    EXPECT_NE(log.find(" Zbrent error   Best Beta= "), std::string::npos);
    EXPECT_NE(log.find(" BUT Inclin too high...  Retry with the Best Beta="), std::string::npos);
    EXPECT_TRUE(Logged("no beta angle found"));
    EXPECT_EQ(AdvancedModes(110), 0);
}

// The fly-by goal is read at every trial: a goal changed in the panel during the search moves the
// root the search converges on.
TEST_F(RunAdvancedTest, FlybySearchFollowsAGoalChangedMidSearch) {
    DN(13).Flags(2) = 1;  // "PerFlyBy": adjust perturbing body 1's start time
    DN(13).Values(2) = 1000;
    DPU.Body1Time0 = 0;
    std::vector<double> goals;
    engine = [&] {
        if (AdvancedModes(108) == 0) return;
        // The pass altitude grows by 1 m per 1000 s of the body's start time.
        AdvancedModes(11) = 1000 + DPU.Body1Time0 / 1000;
        AdvancedModes(10) = 1;
        goals.push_back(DN(13).Values(2));
        if (goals.size() == 2) FrmDessin().Text15.SetText("2000");
        if (goals.size() == 3) FrmDessin().Text15.SetText("no goal");  // not a number: ignored
    };
    RunAdvancedAndContinue();
    EXPECT_EQ(FrmDessin().Text15.Text(), "no goal");
    ASSERT_GE(goals.size(), 4u);
    EXPECT_EQ(goals[0], 1000);
    EXPECT_EQ(goals[2], 2000);
    EXPECT_EQ(goals.back(), 2000);
    EXPECT_NEAR(trials.back().body1Time, 1e6, 1);
    EXPECT_EQ(FrmDessin().Text14.Text().rfind("_=======>Loop Completed: BestVar=", 0), 0u);
    EXPECT_TRUE(Logged("=======>Loop Completed:"));
    EXPECT_EQ(PerturbBodySlot1.EpochShift, trials.back().body1Time);
}

// Cancel Advanced during the wait computes nothing; during a search it ends the search after the
// trial in progress and makes no final run.
TEST_F(RunAdvancedTest, CancelEndsTheWaitOrTheSearch) {
    FrmDessinForm& w = FrmDessin();
    user->press = &w.Command7;
    user->Timer1.SetEnabled(true);
    w.Commande15_Click();
    EXPECT_TRUE(trials.empty());
    EXPECT_TRUE(w.Commande14.Enabled());
    EXPECT_TRUE(w.mnuRun.Enabled()) << "Run > Run does not follow Run";
    EXPECT_TRUE(w.Commande15.Enabled());
    EXPECT_FALSE(w.AdvancedTools.Visible());
    EXPECT_EQ(w.Commande15.Caption(), "Advanced RUN");

    Restart();
    AdvancedTrialRun = [this] { trials.push_back({AdvancedModes(108), DPU.Body1Time0, 0}); if (engine) engine(); };
    SelectMoonAsBody1();
    FrmPulses().Check14.SetValue(forms::vbChecked);
    DPU.Body1Time0 = 1000;
    engine = [&] {
        AdvancedModes(11) = DPU.Body1Time0 - 1020;
        AdvancedModes(10) = 1;
        if (trials.size() == 2) FrmDessin().Command7.SetValue(true);
    };
    RunAdvancedAndContinue();
    EXPECT_EQ(trials.size(), 2u);
    EXPECT_TRUE(FrmDessin().Commande14.Tag().empty());
    EXPECT_FALSE(FrmDessin().AdvancedTools.Visible());
}

// Once the advanced run is over, Run runs the case again instead of only preparing the window. The
// final run may have met its end criterion and spent it in memory, so "Cancel Advanced" leaves Run
// and Run > Run disabled, as after any run, until a record is validated again.
TEST_F(RunAdvancedTest, AfterTheAdvancedRunRunIsARunAgain) {
    FrmDessinForm& w = FrmDessin();
    RunAdvancedAndContinue();  // no search asked: one plain run
    ASSERT_EQ(trials.size(), 1u);
    EXPECT_TRUE(w.Commande14.Tag().empty()) << "Run would only prepare the window";
    EXPECT_FALSE(w.Commande14.Enabled());
    EXPECT_FALSE(w.mnuRun.Enabled());
    w.Command7.SetValue(true);
    EXPECT_FALSE(w.Commande14.Enabled()) << "Run would fly the case left by the final run";
    EXPECT_FALSE(w.mnuRun.Enabled()) << "Run > Run would fly the case left by the final run";
    EXPECT_TRUE(w.Commande14.Tag().empty());
    EXPECT_TRUE(w.Commande15.Enabled());
    EXPECT_FALSE(w.AdvancedTools.Visible());

    // The record validated again gives Run back.
    FrmManoeuvresForm& record = FrmManoeuvres();
    record.Show();
    record.Option5.SetValue(true);  // "Do not save"
    record.Command1.RaiseClick();
    EXPECT_TRUE(w.Commande14.Enabled());
    EXPECT_TRUE(w.mnuRun.Enabled());
}

// The disk is full when the advanced run's end closes the result files its final run left open, each
// holding a line in its buffer: each is closed on its own and said once, naming it.
TEST_F(RunAdvancedTest, ResultFilesTheDiskCannotTakeAreEachSaidOnce) {
    const std::vector<std::pair<int, std::string*>> files = {
        {24, &CartTxvPath}, {22, &PolarFilePath},    {4, &ResTmpPath},
        {1, &ResultsDocPath}, {50, &ResTmpApogeePath}, {103, &EccFilePath}};
    for (const auto& [number, path] : files) *path = Dir("result" + std::to_string(number) + ".xls");
    CartTmpPath = Dir("LumavCar.tmp");
    AlertLog said;
    engine = [&] {
        for (const auto& [number, path] : files) {
            rt::Open(*path, rt::OpenMode::Output, number);
            rt::Print(number, "a line of the final run");
        }
        rt::LimitDiskRoomForTest(10);
    };
    RunAdvancedAndContinue();
    rt::LimitDiskRoomForTest(-1);
    for (const auto& [number, path] : files) {
        SCOPED_TRACE(*path);
        EXPECT_FALSE(rt::IsOpen(number));
        EXPECT_EQ(said.CountHolding("the result file " + *path + " could not be written"), 1);
    }
}

// The Lagrange case started unattended does not wait for Continue; the range box keeps its text in the
// registry.
TEST_F(RunAdvancedTest, UnattendedLagrangeStartsAtOnceAndRangeIsKept) {
    SelectMoonAsBody1();
    FrmPulses().Check14.SetValue(forms::vbChecked);
    DirectRunFlag = 1;
    DPU.Body1Time0 = 1000;
    engine = [&] {
        AdvancedModes(11) = DPU.Body1Time0 - 1010;
        AdvancedModes(10) = 1;
    };
    FrmDessin().Commande15_Click();  // nobody presses Continue
    EXPECT_NEAR(trials.back().body1Time, 1010, 0.1);
    // Run from the command line, a search without a bracket asks nobody and ends with its final run.
    trials.clear();
    RunMode = 1;
    FrmPulses().Check14.SetValue(forms::vbChecked);  // the final run above unticked it
    DPU.Body1Time0 = 1000;
    engine = [&] {
        AdvancedModes(11) = 5000;
        AdvancedModes(10) = 1;
    };
    FrmDessin().Commande15_Click();
    EXPECT_EQ(trials.back().mode, 0);
    EXPECT_TRUE(Logged("The unattended run goes on"));
    FrmDessin().Text13.SetText("3 weeks");
    EXPECT_EQ(GetSetting(SettingsAppName(), SettingsDirsSection, "DurationTrim(day)", ""), "3 weeks");
}

}  // namespace
