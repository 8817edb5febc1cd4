// The N-body run's continue closes the result table and the report and opens them again for the
// rows after. A disk that fills there and gets room back later costs the rows it refused: each file
// is said once, naming it, and goes on with the rows after, each on a line of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "tests/support/CutResultFiles.h"
#include "tests/support/RecordingDraw.h"

namespace {

namespace fs = std::filesystem;

class MercuryContinueOnAFullDisk : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        DrawingEngine = std::make_shared<RecordingDraw>();
        dir = fs::temp_directory_path() / ("lumav_continue_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        PointFilePath = (dir / "LumavCarT.dat").string();
        ResTmpPath = (dir / "Res_Tmp.xls").string();
        ResultsDocPath = (dir / "Results.doc").string();
        RunMode = 0;
    }
    void TearDown() override {
        rt::LimitDiskRoomForTest(-1);
        rt::CloseAll();
        InstallRunPanel(nullptr);
        DrawingEngine.reset();
        ResetProgram();
        fs::remove_all(dir);
    }
    // Row k, some hundred bytes; rows from..to as a file holds them.
    static std::string Row(int k) { return "row " + std::to_string(k) + std::string(90, '.'); }
    static std::string Rows(int from, int to) {
        std::string text;
        for (int k = from; k <= to; ++k) text += Row(k) + "\r\n";
        return text;
    }
    static void WriteRows(int from, int to) {
        for (int k = from; k <= to; ++k) {
            rt::Print(ResultTableFileNumberRun, Row(k));
            rt::Print(ReportFileNumberRun, Row(k));
        }
    }
    // A run paused after 100 rows, continued (with Stop pressed, so that the loop it starts ends at once), 20 rows
    // more; `atContinue` runs just before the continue.
    void PausedAndContinued(const std::function<void()>& atContinue) {
        ResetResultFileFailures();  // as the run's start does
        for (const std::string& path : {ResTmpPath, ResultsDocPath, PointFilePath}) fs::remove(path);
        rt::Open(ResTmpPath, rt::OpenMode::Output, ResultTableFileNumberRun, 256);
        rt::Open(ResultsDocPath, rt::OpenMode::Append, ReportFileNumberRun, 256);
        WriteRows(1, 100);
        atContinue();
        Arretrunge = StopCode::StopAfterArc;
        EXPECT_NO_THROW(MercuryContinue(SunGM));
        rt::LimitDiskRoomForTest(-1);
        EXPECT_NO_THROW(WriteRows(101, 120));
        rt::CloseAll();
    }
    RecordingPanel panel;
    AlertLog alerts;
    fs::path dir;
};

TEST_F(MercuryContinueOnAFullDisk, EachCutFileIsSaidOnceAndGoesOnWithTheRowsAfter) {
    const std::vector<std::string> files = {ResTmpPath, ResultsDocPath};
    PausedAndContinued([] {});
    std::map<std::string, std::string> roomy;
    for (const std::string& path : files) roomy[path] = cut_files::Bytes(path);
    ASSERT_EQ(roomy[ResTmpPath], Rows(1, 120));

    // The room ends in the table's close (what its buffer held, by a share), and the report's close
    // then finds none.
    for (double share : {0.0, 0.5}) {
        SCOPED_TRACE(share);
        alerts.Clear();
        PausedAndContinued([&] {
            const auto held = Rows(1, 100).size() - fs::file_size(ResTmpPath);
            ASSERT_GT(held, 0u);
            rt::LimitDiskRoomForTest(static_cast<long long>(static_cast<double>(held) * share));
        });
        for (const std::string& path : files) {
            cut_files::ExpectWholeOrSaidOnce(alerts, path, roomy[path]);
            EXPECT_EQ(cut_files::TimesSaidNotWritten(alerts, path), 1) << path;
            cut_files::ExpectNoCutLineGlued(path, roomy[path]);
            EXPECT_TRUE(cut_files::Bytes(path).ends_with(Rows(101, 120))) << path;
        }
    }
}

}  // namespace
