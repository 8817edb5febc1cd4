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
#include "tests/support/ScriptedDialogs.h"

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

// The disk fills while the log is flushed: the old log stays byte for byte, no scratch file is left,
// and the failure is said once in the program, naming the log.
TEST_F(WarningLogTest, AFullDiskLeavesTheOldLogAndIsSaidOnce) {
    struct Case {
        const char* name;
        bool merge;       // a later flush (the old log is copied behind the new text)
        long long room;
    };
    const Case cases[] = {
        {"first flush, full before the first byte", false, 0},
        {"first flush, full in the middle of the text", false, 2},
        {"merge, full before the first byte", true, 0},
        {"merge, full in the middle of the old log", true, 5},
        {"merge, full before its last line", true, 9},   // "B\r\n" and "A1\r\n", not "A2\r\n"
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        XlsDocDirectory = dir.string();
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.merge) FlushText("A1\r\nA2");
        else std::ofstream(dir / "Warning_Tmp.xls") << "left by an earlier run\r\n";
        const std::string before = Read(dir / "Warning_Tmp.xls");
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        rt::LimitDiskRoomForTest(c.room);
        FlushText("B");
        FlushText("C");  // the same full disk: not said again
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), before);
        EXPECT_FALSE(fs::exists(dir / "Tmp01.txt"));
        EXPECT_FALSE(fs::exists(dir / "Tmp00.txt"));
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_NE(dialogs.shown()[0].prompt.find("Warning_Tmp.xls"), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_NE(dialogs.shown()[0].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[0].prompt;
        EXPECT_TRUE(FailureReported());
    }
    // Room again: the next flush writes the log as an ordinary one does.
    FlushText("D");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), "D\r\nA1\r\nA2\r\n");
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
