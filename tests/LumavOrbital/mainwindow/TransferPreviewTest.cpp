// The propagated preview of a transfer picked in the porkchop planner, in the program as the user
// reaches it (Options > Porkchops): its run settings, its legs and its report, whatever an earlier
// run, show or form left behind.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/nbody/SunSystemDriver.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "shared/TextRoutines.h"
#include "tests/LumavOrbital/mainwindow/WorkingFolderFixture.h"
#include "tests/shared/AlertLog.h"

namespace {

class TransferPreviewTest : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        PointFilePath = (root / "LumavCarT.dat").string();
        ResTmpPath = (root / "Res_Tmp.xls").string();
        ResultsDocPath = (root / "Results.doc").string();
        XlsDocDirectory = root.string();
        alerts.emplace();
        FrmDessin().Show();
    }
    void TearDown() override {
        alerts.reset();
        WorkingFolderTest::TearDown();
    }

    // Options > Porkchops, the Earth and Mars chosen (without computing their maps), and a point
    // picked with "Update initial Orbit" ticked: 1 Nov 2026 to 1 Aug 2027.
    static FrmPorkchopForm& PlannerFromEarthToMars() {
        FrmDessin().mnuSun_Porkchops.RaiseClick();
        FrmPorkchopForm& planner = FrmPorkchop();
        for (int k : {4, 10}) {
            planner.Option2(k).Click = [] {};
            planner.Option2(k).SetValue(true);
        }
        return planner;
    }
    void PickEarthToMars() {
        FrmPorkchopForm& planner = PlannerFromEarthToMars();
        planner.Check1.SetValue(forms::vbUnchecked);
        planner.Check1.SetTag("");
        PickDepartureDate = rt::DateSerial(2026, 11, 1);
        PickArrivalDate = rt::DateSerial(2027, 8, 1);
        planner.Check1.SetValue(forms::vbChecked);
    }
    // What the preview of that pick leaves: its own settings, its report a few days out (the
    // look-ahead's "4 0.1") and its main leg flown to the transfer time with 10 % more.
    static void ExpectPreviewOfEarthToMars() {
        EXPECT_EQ(TrimUcase(DPU.PerturbBodies[1].Text()), "MARS");
        EXPECT_EQ(PerturbBody1Flag, 1);
        EXPECT_EQ(TrimUcase(DPU.CriterionName.Text()), "TIME_END");
        EXPECT_NEAR(DPU.TimeEndDuration, 273 * 86400 * 1.01 * 1.1, 86400);
        EXPECT_GT(CaptureDays(), 3.9);
        EXPECT_LT(CaptureDays(), 4.2);
        EXPECT_LT(CaptureDistance(), 2e9) << "the reported state is not near the Earth";
        EXPECT_NEAR(TTEMPS, DPU.TimeEndDuration, 86400) << "the main leg did not fly to its end";
    }
    // Days from the departure to the state the preview reports.
    static double CaptureDays() { return RVCaptureTable(1, 0) / 86400; }
    static double CaptureDistance() {
        return std::sqrt(RVCaptureTable(1, 1) * RVCaptureTable(1, 1) + RVCaptureTable(1, 2) * RVCaptureTable(1, 2) +
                         RVCaptureTable(1, 3) * RVCaptureTable(1, 3));
    }

    std::optional<AlertLog> alerts;
};

// The preview flies from its own settings: the arrival body perturbs, the look-ahead goes back to
// the departure, and the state is reported a few days out (the look-ahead's "4 0.1"), whether the
// thrust-arc form was never opened or was loaded by an earlier step with a case's own settings.
TEST_F(TransferPreviewTest, PreviewFliesFromItsOwnSettingsWhetherOrNotTheThrustArcFormIsLoaded) {
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "thrust-arc form loaded" : "thrust-arc form not loaded");
        if (loaded) {
            FrmPulses().EnsureLoaded();
            ASSERT_NE(LoadedFormNamed("FrmPulses"), nullptr);
        } else {
            ASSERT_EQ(LoadedFormNamed("FrmPulses"), nullptr);
        }
        RVCaptureTable(1, 0) = 0;
        PickEarthToMars();
        ExpectPreviewOfEarthToMars();
    }
}

// The window the preview draws in is titled with the picked transfer.
TEST_F(TransferPreviewTest, PreviewWindowIsTitledWithThePickedTransfer) {
    PickEarthToMars();
    const auto windows = draw->Of("InitLumavWindow");
    ASSERT_FALSE(windows.empty());
    ASSERT_FALSE(TransferSummary.empty());
    EXPECT_NE(TransferSummary.find("Earth to Mars"), std::string::npos) << TransferSummary;
    for (const auto& w : windows) EXPECT_EQ(w.texts.at(0), TransferSummary);
}

// The picked transfer's arrival body reaches the orbit form: its Validation hands it on, and the
// thrust-arc form then takes it as its perturbing body (ticked, and selected).
TEST_F(TransferPreviewTest, ThePickedArrivalBodyBecomesThePerturbingBody) {
    PickEarthToMars();
    FrmEllipseForm& orbit = FrmEllipse();
    ASSERT_EQ(orbit.Texte3.Tag(), "UpdateLambert");
    // The planner opened from the data chain (not the program's porkchop-only mode): Validation
    // goes on to the thrust-arc form.
    PorkchopOnlyMode = 0;
    DirectRunFlag = 0;
    orbit.Command1.SetValue(true);
    EXPECT_EQ(TrimUcase(orbit.Tag()), "MARS");
    FrmPulsesForm& pulses = FrmPulses();
    EXPECT_EQ(pulses.Coche2.Value(), forms::vbChecked);
    EXPECT_EQ(TrimUcase(pulses.ListeModifiable1(0).Text()), "MARS");
}

// A window whose timer stands for the user's hand, acting while the preview draws.
class HandStandIn : public forms::Form {
public:
    HandStandIn() : Form("HandStandIn") {
        Timer1.SetEnabled(false);
        Timer1.SetInterval(1);
    }
    forms::TimerControl Timer1{this, "Timer1"};
};

// The analyst presses the button on a map and lets it go while the preview draws: the pick's texts
// stay those of the picked transfer, its speeds included, and the pick stays chosen.
TEST_F(TransferPreviewTest, AButtonReleasedDuringThePreviewLeavesThePicksSpeedsShown) {
    FrmPorkchopForm& planner = PlannerFromEarthToMars();
    ASSERT_EQ(NoPreviewPlot, 0);
    const double departure = rt::DateSerial(2026, 11, 1), arrival = rt::DateSerial(2027, 8, 1);
    HandStandIn hand;
    hand.EnsureLoaded();
    bool releasedDuringPreview = false;
    // The hand lets go once the preview draws, whatever the ticks before.
    hand.Timer1.Timer = [&] {
        if (TransferPreviewBusy == 0) return;
        hand.Timer1.SetEnabled(false);
        releasedDuringPreview = true;
        planner.pic1(0).RaiseMouseUp(1, 0, departure, arrival);
    };
    hand.Timer1.SetEnabled(true);
    planner.pic1(0).RaiseMouseDown(1, 0, departure, arrival);
    hand.UnloadForm();
    ASSERT_TRUE(releasedDuringPreview);
    ExpectPreviewOfEarthToMars();
    EXPECT_NE(planner.lblDat.Caption().find("DV total = "), std::string::npos) << planner.lblDat.Caption();
    EXPECT_EQ(planner.Check1.Value(), forms::vbChecked);
}

// After a Sun System run stopped after a few passes (its Stop still pending) and a constellation
// show, which both close the run's files at their end, the preview flies and records its points
// as in a fresh session.
TEST_F(TransferPreviewTest, PreviewAfterAStoppedSunSystemRunAndAConstellationShowIsThatOfAFreshSession) {
    FrmDessinForm& w = FrmDessin();
    int passes = 0;
    constexpr int kPassesBeforeStop = 20;
    w.Text1.Change = [&] {
        if (++passes == kPassesBeforeStop && w.Command9.Visible()) w.Command9.RaiseClick();
    };
    w.mnuSun_System.RaiseClick();
    w.Commande10.RaiseClick();
    w.Text1.Change = nullptr;
    ASSERT_GE(passes, kPassesBeforeStop);
    EXPECT_LT(TTEMPS, SunSystemFinalSeconds) << "the Sun System run was not stopped";
    w.mnuConstellationsSub.RaiseClick();
    w.Option1(6).SetValue(true);
    w.Option1(6).RaiseDblClick();
    alerts->Clear();
    PickEarthToMars();
    ExpectPreviewOfEarthToMars();
    EXPECT_FALSE(alerts->Has("_PointEnreg_fail"));
    // The Stop pressed during the Sun System run was that run's: the preview's end is its own.
    EXPECT_FALSE(alerts->Has(NbspSpaces("_The computation was stopped by the user")));
    EXPECT_GT(rt::FileLen(PointFilePath), 0);
}

// Pause pressed while nothing runs (the button reads CONTINUE) is withdrawn by the preview, which
// flies through without it: the button offers a pause again instead of claiming one waits.
TEST_F(TransferPreviewTest, APauseAskedWhileNothingRanIsWithdrawnByThePreview) {
    FrmDessinForm& w = FrmDessin();
    w.Commande7.RaiseClick();
    ASSERT_EQ(w.Commande7.Caption(), "CONTINUE");
    ASSERT_EQ(Arretrunge, StopCode::Pause);
    PickEarthToMars();
    ExpectPreviewOfEarthToMars();
    EXPECT_EQ(Arretrunge, StopCode::Run);
    EXPECT_EQ(w.Commande7.Caption(), "Pause Runge");
    EXPECT_EQ(w.Commande7.Tag(), "");
}

}  // namespace
