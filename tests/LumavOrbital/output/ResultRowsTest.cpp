#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/ResultColumns.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunOutputStart.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/PatternFormat.h"
#include "tests/LumavOrbital/output/TableDraw.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return rt::FromCp1252(ss.str());
}

class ResultRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        draw = std::make_shared<TableDraw>();
        DrawingEngine = draw;
        dir = fs::temp_directory_path() / ("lumav_rows_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        ResTmpPath = (dir / "Res_Tmp.xls").string();
        ResTmpApogeePath = (dir / "Res_TmpApogee.xls").string();
        ResultsDocPath = (dir / "Results.doc").string();
        DEL.Planetefoyer = "Earth";
        DCO.Pousseeunitaire = 1;
        E.Ecc = 0.1;
        E.AltPer = 500000;
        E.AltApo = 2000000;
        E.Sma = 7628137;
        E.Mass = 1000;
        E.ArcNo = 3;
    }
    void TearDown() override {
        InstallRunPanel(nullptr);
        ResetProgram();
        fs::remove_all(dir);
    }
    void Row(double code, double t = 10, std::string label = "DEL.Planetefoyer") {
        draw->valueCells.clear();
        Results(E, t, code, label);
        lastCode = code;
        lastLabel = label;
    }
    RecordingPanel panel;
    std::shared_ptr<TableDraw> draw;
    fs::path dir;
    ElementsRecord E;
    double lastCode = 0;
    std::string lastLabel;
};

TEST_F(ResultRowsTest, CellsOfEachKindOfRow) {
    Row(0);
    EXPECT_EQ(lastLabel, "Earth");
    EXPECT_EQ(draw->Cell("ecc"), "  0.100000 ");
    EXPECT_EQ(draw->Cell("altPer(m)"), " 500000.0 ");
    EXPECT_EQ(draw->Cell("altApo(m)"), "2000000.0 ");
    EXPECT_EQ(draw->Cell("time(s)"), "            10.0 ");
    EXPECT_EQ(ResultHeaderLine.substr(0, 21), "       ecc  altPer(m)");
    EXPECT_EQ(draw->valueCells.size(), 37u);  // 38 cells, the last one a text

    // Heliocentric: distances in astronomical units, times in years.
    DEL.Planetefoyer = "SUN";
    E.AltPer = 149597870700.0;
    Row(0, 31556952);
    EXPECT_EQ(draw->Cell("altPer(AU)"), "         1.00000000 ");
    EXPECT_EQ(draw->Cell("time(Year)"), "             1.0 ");
    panel.resultsInSeconds = true;
    Row(0, 31556952);
    EXPECT_EQ(draw->Cell("altPer(AU)"), "<none>");
    EXPECT_EQ(draw->Cell("altPer(m)"), "149597870700.0 ");

    // Hyperbola: excess speed and deflection in cells 3 and 10, no eccentric anomaly.
    panel.resultsInSeconds = false;
    DEL.Planetefoyer = "Earth";
    E.HYPERBOLE = 1;
    E.Ecc = 1.5;
    E.Vinf = 3000;
    Row(0);
    EXPECT_EQ(draw->Cell("Vinfini(m/s)"), "3000.0_m/s ");
    EXPECT_EQ(draw->Cell("AnoExc°"), "     0.000 ");
    EXPECT_NE(draw->Cell("deflectionVinf°"), "<none>");

    // Thrust off: the arc cell is one character narrower than its header.
    E.HYPERBOLE = 0;
    E.Ecc = 0.1;
    ThrustOnFactor = 0;
    Row(0);
    EXPECT_EQ(draw->Cell("n°Arc"), "      3 ");
    ThrustOnFactor = 1;
    Row(0);
    EXPECT_EQ(draw->Cell("n°Arc"), "       3 ");

    // J22 cells only for Earth rows with the equatorial ellipticity on.
    DPU.J22Flag = 1;
    Row(0);
    EXPECT_EQ(draw->valueCells.size(), 41u);
    EXPECT_NE(draw->Cell("NormAccelJ22(N/kg)"), "<none>");

    // A row about another body: the body's name in front of the eccentricity, the rest of the
    // name in lower case.
    Row(0, 10, "  mOON ");
    EXPECT_EQ(lastLabel, "mOON");
    EXPECT_EQ(draw->Cell("ecc"), "     moon_0.100000 ");
}

// Inside the label of another body's row, the name of the body the orbit is about keeps its
// capital; the focus's own rows and a record without a body name are as before.
TEST_F(ResultRowsTest, BodyNameKeepsItsCapitalInsideTheRowLabel) {
    struct Case {
        const char* label;
        const char* body;
        const char* rowLabel;
    };
    const Case cases[] = {{"EARTH-MOON", "MOON", "Earth-Moon"},
                          {"MOONPerigee", " Moon  ", "Moonperigee"},
                          {"lune-lune", "LUNE", "Lune-Lune"},
                          {"EARTH-MOON", "", "Earth-moon"},
                          {"DEL.Planetefoyer", "MOON", "Earth"}};
    for (const Case& c : cases) {
        E.BodyName = c.body;
        Row(0, 10, c.label);
        const std::string prefix = std::string(c.label) == "DEL.Planetefoyer" ? "" : std::string(c.rowLabel) + "_";
        const std::string cell = draw->Cell("ecc");
        EXPECT_EQ(cell.substr(cell.find_first_not_of(' ')), prefix + "0.100000 ") << c.label << " / " << c.body;
    }
}

TEST_F(ResultRowsTest, RowCodesAndTheTwoFiles) {
    Row(0, 0);
    Row(0, 10);
    Row(200, 20);
    EXPECT_EQ(lastCode, 0);
    rt::Close(ResultTableFileNumber);
    const std::string table = Read(dir / "Res_Tmp.xls");
    std::vector<std::string> lines = rt::Split(table, "\r\n");
    ASSERT_GE(lines.size(), 8u);
    EXPECT_EQ(lines[0], " Bonjour");
    EXPECT_EQ(lines[1], " ");  // the row at time 0 begins with an empty line
    // Header block, header line, then the first value line.
    const std::size_t headerAt = table.find(ResultHeaderLine);
    ASSERT_NE(headerAt, std::string::npos);
    // The last of the run is followed by the header line again.
    EXPECT_EQ(lines[lines.size() - 2], " " + ResultHeaderLine);
    EXPECT_EQ(lines.back(), "");
    // The report receives every row too.
    EXPECT_NE(Read(dir / "Results.doc").find(ResultHeaderLine), std::string::npos);

    // A reset makes the next row create a new table; a final row ends every later call.
    fs::remove(dir / "Res_Tmp.xls");
    Row(-1);
    Row(0, 5);
    Row(300, 6);
    EXPECT_EQ(lastCode, 0);
    EXPECT_EQ(ResultsClosed, 1);
    Row(-1);
    Row(0, 7);
    rt::Close(ResultTableFileNumber);
    const std::string second = Read(dir / "Res_Tmp.xls");
    EXPECT_EQ(second.rfind(" Bonjour", 0), 0u);
    EXPECT_NE(second.find(" Le_"), std::string::npos);
    EXPECT_EQ(second.find("       7.0 "), std::string::npos);
}

// The disk fills during a run: each file that could not take its rows is said once, naming it, as a
// failure, however many rows follow (at the latest when the run's end closes it and its last buffer
// meets the full disk); the next run starts with nothing said.
TEST_F(ResultRowsTest, AFullDiskIsSaidOncePerFileAndRun) {
    struct Case {
        const char* name;
        int fullFromRow;     // the row (1 to 4) before which the disk fills
        long long room;      // bytes it has left then
    };
    const Case cases[] = {
        {"full before the first byte", 1, 0},
        {"full in the middle of the first row", 1, 40},
        {"full before the last row", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::CloseAll();
        for (const char* name : {"Res_Tmp.xls", "Results.doc"}) fs::remove(dir / name);
        StartRunOutput();
        ResetFailureReported();
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore).QueueMsgBox(vbIgnore);
        for (int row = 1; row <= 4; ++row) {
            if (row == c.fullFromRow) rt::LimitDiskRoomForTest(c.room);
            Row(row == 4 ? 200 : 0, row == 1 ? 0 : row * 10);
        }
        CloseResultFiles("FrmDessin Cmd14");
        rt::LimitDiskRoomForTest(-1);
        std::vector<std::string> said = FailedResultFiles;
        std::sort(said.begin(), said.end());
        EXPECT_EQ(said, (std::vector<std::string>{ResTmpPath, ResultsDocPath}));
        ASSERT_EQ(dialogs.shown().size(), 2u);
        for (std::size_t k = 0; k < 2; ++k) {
            EXPECT_NE(dialogs.shown()[k].prompt.find(FailedResultFiles[k]), std::string::npos) << dialogs.shown()[k].prompt;
            EXPECT_NE(dialogs.shown()[k].prompt.find("Disk full"), std::string::npos) << dialogs.shown()[k].prompt;
        }
        EXPECT_TRUE(FailureReported());
    }
    StartRunOutput();
    EXPECT_TRUE(FailedResultFiles.empty());
}

TEST_F(ResultRowsTest, SecondRunWritesIntoItsOwnNewTable) {
    std::string first;
    for (int run = 0; run < 2; ++run) {
        rt::Close(ResultTableFileNumber);
        fs::remove(dir / "Res_Tmp.xls");
        StartRunOutput();
        Row(0, 10);
        rt::Close(ResultTableFileNumber);
        ASSERT_TRUE(fs::exists(dir / "Res_Tmp.xls")) << "run " << run;
        std::string text = Read(dir / "Res_Tmp.xls");
        // The header block carries the time of day; compare from the column header line on.
        text = text.substr(text.find(ResultHeaderLine));
        if (run == 0) first = text;
        else EXPECT_EQ(text, first);
    }
}

TEST_F(ResultRowsTest, ReadOnlyModeWritesNoFileButFillsTheSummary) {
    RunMode = 0.5;
    Row(0, 10);
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_NE(panel.resultSummary.find(ResultHeaderLine), std::string::npos);
}

// A table's focus is the orbit record's, blank where the record was never loaded, or for as long as
// a run centred elsewhere holds its scope, that run's own: its header names its radius and GM, and a
// row about another body is marked with that body's name.
TEST_F(ResultRowsTest, TheTableNamesItsOwnFocus) {
    auto table = [&] {
        rt::Close(ResultTableFileNumber);
        return rt::Replace(Read(dir / "Res_Tmp.xls"), NbspStr, " ");
    };
    DEL = OrbitRecord{};
    Row(0, 0);
    std::string text = table();
    EXPECT_EQ(text.find('\0'), std::string::npos);
    EXPECT_NE(text.find("Focus radius(m)=0 Focus GM(m3/s2)=0"), std::string::npos);
    EXPECT_EQ(lastLabel, "");
    {
        const TableFocusScope sun([] { return ResultFocus{"Sun", 695000000, 1.3271244e20}; });
        Row(-1);
        Row(0, 0, "Earth");
        text = table();
        EXPECT_NE(text.find("Focus radius(m)=695000000 Focus GM(m3/s2)=1.3271244E+20"), std::string::npos) << text;
        EXPECT_EQ(lastLabel, "Earth");
        EXPECT_EQ(draw->Cell("ecc"), "     Earth_0.100000 ");
        Row(0, 0);
        EXPECT_EQ(lastLabel, "Sun");
        EXPECT_NE(draw->Cell("altPer(AU)"), "<none>");
    }
    DEL.Planetefoyer = "Earth";
    DEL.FocusRadius = 6378137;
    Row(-1);
    Row(0, 0, "Earth");
    EXPECT_EQ(draw->Cell("ecc"), "  0.100000 ");
    EXPECT_NE(table().find("Focus radius(m)=6378137 Focus GM(m3/s2)=0"), std::string::npos);
}

}  // namespace
