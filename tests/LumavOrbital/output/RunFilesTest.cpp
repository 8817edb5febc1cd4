/*
 * Tests OpenRunFiles, which opens a run's output files. The fixture resets the program, installs a
 * recording panel and moves the working directory into a fresh per-process temporary folder, so
 * relative names such as the data folder and BonLumav.ini land there. Each test sets shared
 * globals (paths, record texts, link settings, run mode), calls OpenRunFiles, then checks the open
 * file numbers, the folder contents and the alerts. Files are closed with rt::CloseAll before
 * their bytes are read back, and TearDown restores the previous directory before deleting the
 * folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Files.h"
#include "tests/shared/AlertLog.h"

namespace {

namespace fs = std::filesystem;

// Reads in binary mode so the CRLF line ends and the padding blanks are compared byte for byte.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RunFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        // The process id in the folder name keeps separate test processes apart, and remove_all
        // clears anything an earlier process with the same id left behind.
        dir = fs::temp_directory_path() / ("lumav_runfiles_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        // Only xls_doc is created, so the data folder is absent until OpenRunFiles makes it, which
        // the first test checks.
        fs::create_directories(dir / "xls_doc");
        previous = fs::current_path();
        // With the working directory switched, the run's relative file names resolve inside the
        // temporary folder; TearDown switches back before the folder is removed.
        fs::current_path(dir);
        PointFilePath = (dir / "data" / "LumavCarT.dat").string();
        ResultsDocPath = (dir / "xls_doc" / "Results.doc").string();
        DPU.Title = "GTO spiral";
        DPU.Comment = "second try";
        // The trailing blank comes back inside the first quoted field of the link line.
        ExcelExePath = "/usr/bin/sheet ";
    }
    void TearDown() override {
        // Closing every runtime file first lets the folder be removed and leaves no handle open
        // into the next test.
        rt::CloseAll();
        fs::current_path(previous);
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }
    RecordingPanel panel;
    AlertLog alerts;
    fs::path dir, previous;
};

TEST_F(RunFiles, FirstCallOpensTheRunFilesAndCreatesAMissingDataFolder) {
    OpenRunFiles();
    EXPECT_TRUE(fs::is_directory(dir / "data"));
    EXPECT_TRUE(rt::IsOpen(PointFileNumberRun));
    EXPECT_TRUE(rt::IsOpen(ReportFileNumberRun));
    EXPECT_TRUE(rt::IsOpen(SettingsFileNumberRun));
    // The database files get consecutive numbers: slot 1 is 5 and slot 10 is 14, so slot n is n +
    // 4.
    EXPECT_EQ(DbFileNumbers[1], 5);
    EXPECT_EQ(DbFileNumbers[10], 14);
    EXPECT_EQ(RunMode, 0);
    // Exactly one alert contains this text, with its blank written as a no-break space.
    EXPECT_EQ(alerts.Count("_The\xC2\xA0" "DATA"), 1);
    // No legacy viewer link: no BonLumav.ini anywhere.
    EXPECT_FALSE(fs::exists(dir / "BonLumav.ini"));
    rt::CloseAll();
    // Title and comment are each padded to 32 characters: the 10-character title plus 22 blanks,
    // two separator blanks, the 10-character comment plus 22 blanks, then CRLF.
    EXPECT_EQ(ReadBytes(ResultsDocPath),
              "GTO spiral" + std::string(22, ' ') + "  second try" + std::string(22, ' ') + "\r\n");

    // Later calls return at once: the files closed meanwhile stay closed.
    OpenRunFiles();
    EXPECT_FALSE(rt::IsOpen(PointFileNumberRun));
    EXPECT_FALSE(rt::IsOpen(ReportFileNumberRun));
}

// Open Data opens the run files before any case is read: the report's first line holds blanks where
// the record's title was never set, not raw zero bytes.
TEST_F(RunFiles, TitleNeverSetIsWrittenAsBlanks) {
    DPU = ManoeuvreRecord{};
    OpenRunFiles();
    rt::CloseAll();
    // 32 blanks for the title, 2 separator blanks and 32 for the comment make 66 blanks before the
    // CRLF.
    EXPECT_EQ(ReadBytes(ResultsDocPath), std::string(32 + 2 + 32, ' ') + "\r\n");
}

TEST_F(RunFiles, LegacyViewerLinkGetsItsQuotedLine) {
    // A link folder is what makes OpenRunFiles write BonLumav.ini there; the first test leaves it
    // unset and finds no such file.
    ExcelLinkFolder = dir.string();
    ExcelLinkWorkbook = "Res_Tmp.xls";
    ExcelLinkSheet = "Res_Tmp";
    ExcelLinkRange = "L1C1:L20C5";
    OpenRunFiles();
    EXPECT_EQ(ReadBytes(dir / "BonLumav.ini"),
              "\"/usr/bin/sheet \",\"Res_Tmp.xls\",\"Res_Tmp\",\"L1C1:L20C5\"\r\n");
    EXPECT_TRUE(rt::IsOpen(ReportFileNumberRun));  // number 1 is the report again afterwards
}

// On a full disk the link file keeps its old line and the failure is said, naming it.
TEST_F(RunFiles, LegacyViewerLinkOnAFullDiskKeepsTheOldFile) {
    ExcelLinkFolder = dir.string();
    ExcelLinkWorkbook = "Res_Tmp.xls";
    std::ofstream(dir / "BonLumav.ini", std::ios::binary) << "\"old\",\"\",\"\",\"\"\r\n";
    // Room for 0, 10 and 30 bytes covers a failure before anything is written and failures after
    // part of the line is written.
    for (long long room : {0LL, 10LL, 30LL}) {
        SCOPED_TRACE(room);
        // Clearing the opened flag makes each pass do the full opening again instead of returning
        // at once.
        RunFilesOpenedFlag = 0;
        alerts.texts.clear();
        rt::LimitDiskRoomForTest(room);
        OpenRunFiles();
        // -1 lifts the limit before the files are closed and read back.
        rt::LimitDiskRoomForTest(-1);
        rt::CloseAll();
        EXPECT_EQ(ReadBytes(dir / "BonLumav.ini"), "\"old\",\"\",\"\",\"\"\r\n");
        bool said = false;
        for (const std::string& t : alerts.texts)
            said = said || t.find("The link settings file " + (dir / "BonLumav.ini").string() + " cannot be written") != std::string::npos;
        EXPECT_TRUE(said);
    }
}

TEST_F(RunFiles, AutomaticRunOpensNothingForWriting) {
    // Creates the settings file that the automatic run opens for input.
    std::ofstream(dir / "Lumav.ini") << "station\r\n";
    ExcelLinkFolder = dir.string();
    // In run mode 1 the flag is still set to 1, yet no folder, output file, link file or alert is
    // made, even with a link folder given.
    RunMode = 1;
    OpenRunFiles();
    EXPECT_TRUE(rt::IsOpen(SettingsFileNumberRun));
    EXPECT_EQ(rt::ModeOf(SettingsFileNumberRun), rt::OpenMode::Input);
    EXPECT_FALSE(rt::IsOpen(PointFileNumberRun));
    EXPECT_FALSE(rt::IsOpen(ReportFileNumberRun));
    EXPECT_FALSE(fs::exists(dir / "data"));
    EXPECT_FALSE(fs::exists(dir / "BonLumav.ini"));
    EXPECT_TRUE(alerts.texts.empty());
    EXPECT_EQ(RunFilesOpenedFlag, 1);
}

}  // namespace
