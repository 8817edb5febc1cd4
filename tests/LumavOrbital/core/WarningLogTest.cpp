#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/core/WarningLog.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"

namespace {

namespace fs = std::filesystem;

class WarningLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        dir = fs::temp_directory_path() / ("lumav_warnlog_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        XlsDocDirectory = dir.string();
    }
    void TearDown() override {
        ResetProgram();
        fs::remove_all(dir);
    }
    void FlushText(const std::string& text) {
        FrmDessin().Warning.SetText(text);
        FlushWarningLog();
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    fs::path dir;
};

TEST_F(WarningLogTest, ReadOnlyAndAutomaticModesWriteNothing) {
    for (double mode : {0.5, 1.0}) {
        RunMode = mode;
        FrmDessin().Warning.SetToolTipText("LOG File");
        FlushText("A");
        EXPECT_TRUE(fs::is_empty(dir));
        EXPECT_EQ(FrmDessin().Warning.ToolTipText(), "LOG File");
        EXPECT_EQ(WarningFlushCount, 0);
    }
}

// No results folder chosen: the log files go to the working folder, never to the root.
TEST_F(WarningLogTest, EmptyFolderIsTheWorkingFolder) {
    const fs::path kept = fs::current_path();
    fs::current_path(dir);
    XlsDocDirectory = "";
    FlushText("A1");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), "A1\r\n");
    fs::current_path(kept);
}

TEST_F(WarningLogTest, FirstFlushReplacesAnOldLogAndLaterFlushesGoInFront) {
    std::ofstream(dir / "Warning_Tmp.xls") << "left by an earlier run\r\n";
    FlushText("A1\r\nA2");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), "A1\r\nA2\r\n");
    EXPECT_FALSE(fs::exists(dir / "Tmp01.txt"));
    EXPECT_EQ(FrmDessin().Warning.ToolTipText(),
              "Log file (see file" + dir.string() +
                  "\\Tmp01.txt  or  Warning_Tmp.xls    or     Windows 8... C:\\Users\\@ID\\ AppData\\Local\\VirtualStore\\....  )");
    FlushText("B");
    FlushText("C");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), "C\r\nB\r\nA1\r\nA2\r\n");
    EXPECT_FALSE(fs::exists(dir / "Tmp01.txt"));
    EXPECT_FALSE(fs::exists(dir / "Tmp00.txt"));
    EXPECT_EQ(FrmDessin().Warning.Text(), "C");  // the box itself is left as it was
}

TEST_F(WarningLogTest, MergingStopsOnceTheAccumulatedLogReachedTheLimit) {
    const std::string big(50000, 'x');
    FlushText(big);    // first flush: 50002 bytes
    FlushText("B");    // merge: measures 50002 first, then adds B in front
    EXPECT_EQ(WarningLogKeptSize, 50002);
    const std::string accumulated = Read(dir / "Warning_Tmp.xls");
    EXPECT_EQ(accumulated, "B\r\n" + big + "\r\n");
    FlushText("C");    // limit reached: only Tmp01.txt is rewritten
    EXPECT_EQ(Read(dir / "Tmp01.txt"), "C\r\n");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), accumulated);
    EXPECT_EQ(WarningFlushCount, 3);
}

TEST_F(WarningLogTest, TrailingSeparatorGivesTheSamePaths) {
    XlsDocDirectory = dir.string() + "/";
    FlushText("A");
    XlsDocDirectory = dir.string() + "\\";
    FlushText("B");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), "B\r\nA\r\n");
}

TEST_F(WarningLogTest, MissingResultsFolderIsSkippedWithoutError) {
    XlsDocDirectory = (dir / "missing").string();
    EXPECT_NO_THROW(FlushText("A"));
    EXPECT_NO_THROW(FlushText("B"));  // the merge finds nothing to copy and does not spin
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

}  // namespace
