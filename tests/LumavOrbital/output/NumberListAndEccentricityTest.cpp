#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/EccentricityMonitor.h"
#include "LumavOrbital/output/NumberListFile.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

TEST(NumberList, TokensAndComments) {
    EXPECT_EQ(NumberListTokens("1 2  3"), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(NumberListTokens("12abc xyz 1.5e3 2,5"), (std::vector<double>{12, 0, 1500, 2}));
    EXPECT_TRUE(NumberListTokens("    ").empty());
    EXPECT_EQ(ParseNumberListText("% a\r\n$ b\r\n  ; c\r\n\r\n10 20\r\n30"), (std::vector<double>{10, 20, 30}));
}

class NumberListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        dir = fs::temp_directory_path() / ("lumav_lists_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        DataDirectory = dir.string();
    }
    void TearDown() override {
        ResetProgram();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(NumberListFileTest, FileUnderTheDataFolderTextModeAndArrayBound) {
    std::ofstream(dir / "events.txt", std::ios::binary) << "% times\r\n  ; more\r\n100 200\r\n300\r\n";
    rt::DynArray<double> values(1, 5);
    double count = -7;
    ReadNumberListFile(" events.txt ", count, values, 1);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(values[3], 300);
    // Text mode knows no comments.
    ReadNumberListFile("%1 2", count, values, 0);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values[1], 0);
    // Six numbers for five places: the reading fails and the count keeps its value.
    count = -7;
    EXPECT_THROW(ReadNumberListFile("1 2 3 4 5 6", count, values, 0), rt::RuntimeError);
    EXPECT_EQ(count, -7);
    EXPECT_THROW(ReadNumberListFile("missing.txt", count, values, 1), rt::RuntimeError);
    EXPECT_EQ(NumberListPath("C:\\x\\list.txt"), "C:\\x\\list.txt");
    EXPECT_EQ(NumberListPath("list.txt"), DataDirectory + "/list.txt");
    DataDirectory = "";  // no folder chosen: the working folder's file, not the root's
    EXPECT_EQ(NumberListPath("list.txt"), "list.txt");
}

class EccentricityTest : public NumberListFileTest {
protected:
    void SetUp() override {
        NumberListFileTest::SetUp();
        InstallRunPanel(&panel);
        EccFilePath = (dir / "LumavEcc.xls").string();
        ThrustNow = 0.1;
        StartRunOutput();
    }
    void TearDown() override {
        rt::Close(EccFileNumber);
        InstallRunPanel(nullptr);
        NumberListFileTest::TearDown();
    }
    double Sample(double e, double t) {
        double flag = 0;
        EccMeanMonitor(flag, e, t);
        return flag;
    }
    RecordingPanel panel;
};

TEST_F(EccentricityTest, FirstFitAtTheHundredAndFirstSampleAndTraceWithAPoint) {
    { UserLocale l; l.decimalSeparator = ","; l.thousandsSeparator = " "; SetLocaleOverride(l); }
    for (int k = 1; k <= 100; ++k) Sample(0.5 - 1e-4 * k, k * 10.5);
    EXPECT_TRUE(panel.meanEccentricity.empty());
    EXPECT_EQ(Sample(0.5 - 1e-4 * 101, 101 * 10.5), 0);
    EXPECT_FALSE(panel.meanEccentricity.empty());
    EXPECT_NEAR(EccMean, 0.5 - 1e-4 * 101, 1e-9);
    rt::Close(EccFileNumber);
    std::ifstream in(EccFilePath, std::ios::binary);
    std::string header, first;
    std::getline(in, header);
    std::getline(in, first);
    EXPECT_EQ(header, "TimeNow, Exc, eccMean, DCO.Pousseeunitaire\r");
    EXPECT_EQ(first, " 10.5  0.4999 \r");
    ClearLocaleOverride();
}

// The disk fills while the trace is written: it is said once, naming the file (at the latest when the
// run's end closes it and its last buffer meets the full disk), and the monitor goes on without it.
TEST_F(EccentricityTest, AFullDiskIsSaidOnceAndTheMonitorGoesOn) {
    struct Case {
        const char* name;
        int fullFromSample;
        long long room;
    };
    const Case cases[] = {
        {"full before the first byte", 1, 0},
        {"full in the middle of the header", 1, 20},
        {"full before the last sample", 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Close(EccFileNumber);
        fs::remove(EccFilePath);
        StartRunOutput();
        ResetFailureReported();
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        for (int k = 1; k <= 5; ++k) {
            if (k == c.fullFromSample) rt::LimitDiskRoomForTest(c.room);
            Sample(0.5 - 1e-4 * k, k * 10.5);
        }
        CloseResultFiles("FrmDessin Cmd14");
        rt::LimitDiskRoomForTest(-1);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find(EccFilePath), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_NE(dialogs.shown()[0].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_TRUE(FailureReported());
        EXPECT_EQ(EccRingCount, 5);
    }
}

// Late in a long run (times near 3e6 s, a sample every 32 s) the eccentricity follows a smooth
// parabola through a minimum between samples 150 and 151: every fit is exact, so the mean is the
// parabola's value and the residual is rounding, and the flag rises at the first sample past the
// minimum. Fitted in raw seconds, the mean and residual came out off by tens.
TEST_F(EccentricityTest, FitStaysExactLateInALongRun) {
    RunMode = 0.5;  // no trace
    const double start = 3e6, spacing = 32, lowest = start + spacing * 150.3;
    const auto ecc = [&](double t) { return 0.01 + 1e-13 * (t - lowest) * (t - lowest); };
    int firedAt = 0;
    for (int k = 1; k <= 400 && firedAt == 0; ++k) {
        const double t = start + spacing * k;
        if (Sample(ecc(t), t) == 1.0) firedAt = k;
        if (k > EccFitWindow) {
            ASSERT_NEAR(EccMean, ecc(t), 1e-15) << k;
            ASSERT_LT(EccResidual, 1e-15) << k;
        }
    }
    EXPECT_EQ(firedAt, 151);
}

TEST_F(EccentricityTest, MinimumFlagAfterTheEccentricityRisesUnlessAThresholdIsSet) {
    EXPECT_EQ(Sample(0.04, 1), 0);
    EXPECT_EQ(Sample(0.03, 2), 0);
    EXPECT_EQ(Sample(0.031, 3), 1.0);
    EXPECT_EQ(panel.eccentricityMinimum.rfind("MINIMUM**", 0), 0u);
    StartRunOutput();
    DPU.EccLimit = 0.01;
    Sample(0.04, 1);
    Sample(0.03, 2);
    EXPECT_EQ(Sample(0.031, 3), 0);
    // Coasting samples are not recorded.
    ThrustNow = 0;
    const double before = EccSampleCount;
    Sample(0.5, 4);
    EXPECT_EQ(EccSampleCount, before);
}

}  // namespace
