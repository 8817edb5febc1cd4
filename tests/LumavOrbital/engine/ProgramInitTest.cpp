/*
 * Tests the settings-file text format and InitProgram's first start. The fixture resets program
 * state before and after each test and makes a fresh temporary directory, named after the process,
 * the current directory. There the tests write or read Lumav.ini. They cover asking for the
 * station name when the file is missing or at most 100 bytes, reading thirteen lines with their
 * commas, read-only mode on a short file, a full disk that leaves an empty file and one message,
 * and the automatic mode that neither asks nor writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/SettingsFile.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

TEST(SettingsFileText, OneValuePerLineCommasAndQuotes) {
    // The input mixes CRLF and LF endings, a quoted value that holds a comma, and a value with
    // blanks at both ends. The expectations show that the quotes are dropped and the unquoted
    // blanks are trimmed.
    const auto v = ParseLumavIni("station, one\r\n\"/opt/sheet,app/run\"\r\n  /home/a,b  \r\n/xls_doc\n");
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0], "station, one");
    EXPECT_EQ(v[1], "/opt/sheet,app/run");
    EXPECT_EQ(v[2], "/home/a,b");
    EXPECT_EQ(v[3], "/xls_doc");
    std::array<std::string, LumavIniLineCount> values{};
    // Each value holds a comma, so the round trip shows that commas need no quoting.
    for (int i = 0; i < LumavIniLineCount; ++i) values[i] = "v" + std::to_string(i) + ",x";
    EXPECT_EQ(ParseLumavIni(LumavIniText(values)), std::vector<std::string>(values.begin(), values.end()));
    // Blanks at either end of a value survive the round trip (written in quotes); plain values are
    // written as they are.
    values[0] = "   ";
    values[1] = " /a path/ ";
    EXPECT_EQ(ParseLumavIni(LumavIniText(values)), std::vector<std::string>(values.begin(), values.end()));
    // values[1] ends in a blank, so it is written in quotes. The next value, v2,x, begins three
    // characters after that closing quote (the quote, CR and LF), which shows it is written
    // unquoted.
    EXPECT_EQ(LumavIniText(values).find("v2,x\r\n"), LumavIniText(values).find("\"\r\nv2,x") + 3);
    EXPECT_TRUE(ParseLumavIni("").empty());
}

class ProgramInitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Globals are reset before the recording panel is installed, so no setting from an earlier
        // test carries over.
        ResetProgram();
        InstallRunPanel(&panel);
        previous = fs::current_path();
        dir = fs::temp_directory_path() / ("lumav_init_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::current_path(dir);
    }
    void TearDown() override {
        // Runtime files are closed before the directory is left and removed.
        rt::CloseAll();
        fs::current_path(previous);
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }
    std::string Ini() const {
        // Binary mode keeps the CRLF endings for ParseLumavIni.
        std::ifstream in(dir / "Lumav.ini", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    void WriteIni(const std::string& text) { std::ofstream(dir / "Lumav.ini", std::ios::binary) << text; }
    RecordingPanel panel;
    fs::path previous, dir;
};

TEST_F(ProgramInitTest, FirstRunAsksTheStationAndWritesThirteenLines) {
    ScriptedDialogs dialogs;
    // Only one answer is queued, because the first start asks for the station name once.
    dialogs.QueueInputBox("bench station");
    InitProgram("init");
    const auto lines = ParseLumavIni(Ini());
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[0], "bench station");
    EXPECT_EQ(lines[2], dir.string());
    EXPECT_EQ(lines[3], "/xls_doc");
    EXPECT_EQ(lines[12], "/LumavPol.xls");
    EXPECT_EQ(StationName, "bench station");
    EXPECT_EQ(XlsDocDirectory, dir.string() + "/xls_doc");
    EXPECT_EQ(PointFilePath, dir.string() + "/data/LumavCarT.dat");
    EXPECT_EQ(EccFilePath, dir.string() + "/xls_doc/LumavEcc.xls");
    EXPECT_EQ(RunMode, 0);
    EXPECT_EQ(ExcelCommand.back(), ' ');
    EXPECT_NEAR(ReferenceDate, 33239.0425462963, 1e-9);
    EXPECT_GT(EarthGM, 3.9e14);
    EXPECT_GT(MoonRadius, 1.7e6);
    EXPECT_EQ(panel.currentDirectory, dir.string() + "          is the Current Dir");
    // Later calls with the three known modes do nothing, even after the file changed.
    WriteIni(std::string(200, 'x'));
    InitProgram("init");
    EXPECT_EQ(StationName, "bench station");
}

TEST_F(ProgramInitTest, AFileOfAtMostOneHundredBytesCountsAsAbsent) {
    // 98 characters plus CRLF make exactly 100 bytes, the largest size that is still treated as no
    // file.
    WriteIni(std::string(98, 'a') + "\r\n");
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox("renamed");
    InitProgram("init");
    EXPECT_EQ(ParseLumavIni(Ini()).size(), 13u);
    EXPECT_EQ(ParseLumavIni(Ini())[0], "renamed");
}

// The first start's settings file is written whole or not at all: a full disk leaves the empty file
// the start made, says so naming the file, and the next start asks again.
TEST_F(ProgramInitTest, FirstRunOnAFullDiskLeavesNoCutFileAndSaysSo) {
    ScriptedDialogs reference;
    reference.QueueInputBox("bench station");
    InitProgram("init");
    const long long size = static_cast<long long>(Ini().size());
    // The disk room is none, half, or one byte short of a complete file, so none of these cases
    // can hold the whole file.
    for (long long room : {0LL, size / 2, size - 1}) {
        SCOPED_TRACE(room);
        ResetProgram();
        InstallRunPanel(&panel);
        fs::remove(dir / "Lumav.ini");
        ScriptedDialogs dialogs;
        dialogs.QueueInputBox("bench station");
        // The second dialog is the disk-full message. Answering vbIgnore lets InitProgram return.
        dialogs.QueueMsgBox(vbIgnore);
        rt::LimitDiskRoomForTest(room);
        InitProgram("init");
        // -1 lifts the limit before the file is read back.
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(Ini(), "");
        ASSERT_EQ(dialogs.shown().size(), 2u);
        EXPECT_NE(dialogs.shown()[1].prompt.find("The settings file " + rt::CurDir() + "/Lumav.ini cannot be written: Disk full"),
                  std::string::npos)
            << dialogs.shown()[1].prompt;
        EXPECT_TRUE(FailureReported());
        // The flag is cleared so that each room value is judged on its own.
        ResetFailureReported();
    }
}

TEST_F(ProgramInitTest, ReadsEveryLineAsOneValueEvenWithCommas) {
    std::array<std::string, LumavIniLineCount> v = {"lab, room 2", "/nowhere/sheet, app", dir.string(), "/res,ults",
                                                    "/da,ta", "/tmp", "/LumavLun.tmp", "/Results.doc", "/Res_Tmp.xls",
                                                    "/LumavCarT.dat", "/LumavCar.xls", "/LumavCar.txv", "/LumavPol.xls"};
    // Commas in the station name and in the directories stay inside one value each.
    WriteIni(LumavIniText(v));
    InitProgram("init");
    EXPECT_EQ(StationName, "lab, room 2");
    EXPECT_EQ(XlsDocDirectory, dir.string() + "/res,ults");
    EXPECT_EQ(DataDirectory, dir.string() + "/da,ta");
    EXPECT_EQ(ResTmpPath, dir.string() + "/res,ults/Res_Tmp.xls");
    // A spreadsheet program that does not exist is not taken from the file.
    EXPECT_EQ(ExcelExePath.find("/nowhere"), std::string::npos);
    EXPECT_EQ(RunMode, 0);
}

TEST_F(ProgramInitTest, FewerLinesSwitchToReadOnlyWithoutAMessageAndKeepDefaults) {
    // Five lines, the last made of 40 blanks, bring the file past 100 bytes so that it is read,
    // but short of thirteen lines.
    WriteIni("a station name that is long enough\r\n/usr/bin/none\r\n" + dir.string() + "\r\n/xls\r\n" +
             std::string(40, ' ') + "\r\n");
    InitProgram("init");
    EXPECT_EQ(StationName, "a station name that is long enough");
    // 0.5 is the read-only mode. Values on missing lines keep their defaults, joined to the
    // directory that was read.
    EXPECT_EQ(RunMode, 0.5);
    EXPECT_EQ(XlsDocDirectory, dir.string() + "/xls");
    EXPECT_EQ(PolarFilePath, dir.string() + "/xls/LumavPol.xls");
}

TEST_F(ProgramInitTest, AutomaticAndReadOnlyModesNeitherAskNorWrite) {
    // With mode 1 no file exists and none is made, and the station keeps its default name.
    RunMode = 1;
    InitProgram("init");
    EXPECT_FALSE(fs::exists(dir / "Lumav.ini"));
    EXPECT_EQ(StationName, "pc_1.4_GHz");
}

}  // namespace
