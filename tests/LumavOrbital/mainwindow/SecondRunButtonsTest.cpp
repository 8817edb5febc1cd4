// The main window's Pause and Stop buttons as the second propagation run sees them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "tests/support/RecordingDraw.h"

namespace fs = std::filesystem;

namespace {

// Each test starts and ends with ResetProgram, so no test sees globals or forms left by another;
// in between, the run's point, results and document files are pointed into a per-process temporary
// folder, and drawing goes to a recording engine.
class SecondRunButtons : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        // The process id in the folder name keeps test processes running at the same time out of
        // each other's folders.
        dir = fs::temp_directory_path() / ("lumav_secondrun_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        PointFilePath = (dir / "LumavCarT.dat").string();
        ResTmpPath = (dir / "Res_Tmp.xls").string();
        ResultsDocPath = (dir / "Results.doc").string();
        DrawingEngine = std::make_shared<RecordingDraw>();
    }
    void TearDown() override {
        // The run's files are closed before the folder holding them is removed.
        rt::CloseAll();
        DrawingEngine.reset();
        ResetProgram();
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Second press of Pause: the main run or the Sun System run only end their wait; otherwise the
// paused second run is continued in its own loop.
TEST_F(SecondRunButtons, TheSecondPressContinuesTheSecondRunOnlyWhenNoOtherRunIsUnderWay) {
    // continued says whether the second press should set MercuryRestartAsked; it holds only when
    // neither caption names another run.
    struct Case {
        const char* sunSystem;
        const char* run;
        bool continued;
    } cases[] = {
        {"Sun System", "Lancement", false},
        {"Système solaire Run", "x", false},
        {"x", "Run", false},
        {"x", "Go Lumav", false},
        {"x", "x", true},
    };
    FrmDessinForm& main = FrmDessin();
    for (const Case& c : cases) {
        main.Commande10.SetCaption(c.sunSystem);
        main.Commande14.SetCaption(c.run);
        // Each case marks the second run's loop as active and clears the restart request and stop
        // code, so the first press always pauses: caption CONTINUE, tag "pausée", Arretrunge 1.
        MercuryLoopActive = 1;
        MercuryRestartAsked = 0;
        Arretrunge = 0;
        main.Commande7.SetValue(true);
        EXPECT_EQ(main.Commande7.Caption(), "CONTINUE");
        EXPECT_EQ(main.Commande7.Tag(), "pausée");
        EXPECT_EQ(Arretrunge, 1);
        // Arretrunge is cleared between the presses, so the 1 expected after the second press is
        // that press's own.
        Arretrunge = 0;
        PauseButtonWait waiting;  // the paused run waits for the button
        main.Commande7.SetValue(true);
        EXPECT_EQ(main.Commande7.Caption(), "Pause Runge");
        EXPECT_EQ(main.Commande7.Tag(), "");
        EXPECT_EQ(Arretrunge, 1) << c.run;
        EXPECT_EQ(MercuryRestartAsked, c.continued ? 1 : 0) << c.sunSystem << " / " << c.run;
        // Closes whatever files the press opened, so each case starts with none.
        rt::CloseAll();
    }
}

TEST_F(SecondRunButtons, StopAsksTheRunToEndAtTheCurrentTime) {
    // A distinctive current time lets the check below show that Stop copied it into the end time
    // limit.
    TTEMPS = 1234;
    FrmDessin().Command9.SetValue(true);
    EXPECT_EQ(Arretrunge, 2);
    EXPECT_EQ(DPU.EndTimeLimit, 1234);
    EXPECT_EQ(DPU.CriterionName.Text().substr(0, 8), "TIME_END");
}

}  // namespace
