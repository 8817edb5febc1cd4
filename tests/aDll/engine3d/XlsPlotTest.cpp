/*
 * Tests for turning tab-separated sheet text into plotted points: range-to-item conversion,
 * splitting text into the shared XlsCells table, cell keyword codes, and PlotXlsSheet reading a
 * workbook range or drawing the rows already held. The routines share global state (XlsCells,
 * XlsRowCount, the Link* settings and XlsLinkOff), so each test sets what it needs before calling.
 * HoldRows fills that table directly, which lets PlotXlsSheet draw without a workbook.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <string>

#include "aDll/api/ClsLumavDraw.h"
#include "aDll/api/ExcelLink.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/Polyline3d.h"
#include "aDll/engine3d/XlsPlot.h"
#include "tests/support/DrawLibraryFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class XlsPlot : public DrawLibraryTest {
protected:
    void SetUp() override {
        DrawLibraryTest::SetUp();
        // Zero retry time makes a link that never answers be given up without waiting.
        XlsLinkRetrySeconds = 0;
        ViewTimerIntervalMs = 10;  // the View form validates itself at once
    }
    // A workbook as the program writes its tables: tab-separated rows ended by CR LF.
    std::string Workbook(const std::string& name, const std::string& content) {
        // The file lives in the fixture's temporary folder and goes with it.
        const std::string path = dir_.path().toStdString() + "/" + name;
        // Binary mode writes the CR LF row ends byte for byte.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // The column count SplitXlsText reports is not needed here and is dropped.
    void HoldRows(const std::string& text) {
        double columns = 0;
        SplitXlsText(text, XlsCells, XlsRowCount, columns);
    }
    QTemporaryDir dir_;
};

// Letters give the column (A is 1, AA is 27) and digits the row. Case and blanks are ignored, and
// a single cell gives a single item. A three-letter column, a missing row or column part, or empty
// text throws.
TEST_F(XlsPlot, RangeToRowColumnItem) {
    struct Case { const char* range; const char* item; };
    const Case cases[] = {{"A1:C10", "L1C1:L10C3"}, {"AA5:AB6", "L5C27:L6C28"}, {"d13:f55", "L13C4:L55C6"},
                          {" D13 : F55 ", "L13C4:L55C6"}, {"B7", "L7C2"}};
    for (const Case& c : cases) EXPECT_EQ(XlsRangeToItem(c.range), c.item) << c.range;
    for (const char* bad : {"ABC1:C2", "A:B", "", "1:2"}) EXPECT_ANY_THROW(XlsRangeToItem(bad)) << bad;
}

TEST_F(XlsPlot, SplitRowsAndCells) {
    double rows = 0, columns = 0;
    std::string big;
    // There are 3100 rows of three cells, more than the table keeps.
    for (int i = 1; i <= 3100; ++i) big += std::to_string(i) + "\t0\t0\r\n";
    SplitXlsText(big, XlsCells, rows, columns);
    // Only the first 3072 rows are read, and the last one kept is row 3072.
    EXPECT_EQ(rows, 3072);
    EXPECT_EQ(XlsCells[3071][0], "3072");
    // No tab: blanks separate; no CR LF: CR alone separates rows.
    SplitXlsText("1 2  3\r4 5 6\r", XlsCells, rows, columns);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(XlsCells[0][2], "3");
    EXPECT_EQ(XlsCells[1][0], "4");
    EXPECT_EQ(columns, 3);
    // An empty text takes the last one again.
    SplitXlsText("", XlsCells, rows, columns);
    EXPECT_EQ(rows, 2);
    // A fourth cell ends the split, keeping the rows read so far.
    SplitXlsText("1\t2\t3\r\n\t\t\r\n4\t5\t6\t7\r\n8\t8\t8\r\n", XlsCells, rows, columns);
    EXPECT_EQ(XlsCells[1][0], "");
    EXPECT_EQ(XlsCells[0][1], "2");
    // The split stops with a warning, so row 3 never holds the "8" row.
    EXPECT_NE(frmGraphes().Warning.Text().find("_faute routine Xls"), std::string::npos);
    EXPECT_NE(XlsCells[3][0], "8");
}

TEST_F(XlsPlot, CellKeywords) {
    struct Case { const char* text; double code; };
    // Empty or blank text gives 1 and a number gives 0. "ligne" and "rgb"/"rvb" are found whatever
    // their case, with the digit after them added to the code. With two colour words, the first
    // one wins.
    const Case cases[] = {{"", 1},          {"  ", 1},         {" 12.5 ", 0},   {"-3e2", 0},      {"Ligne 2", 12},
                          {"LIGNE", 10},    {"rgb3", 103},     {"RVB 4", 104},  {"rvb2 rgb5", 102}, {"RGB ligne 5", 100},
                          {"Orbit", 2}};
    for (const Case& c : cases) EXPECT_EQ(LineKeywordCode(c.text), c.code) << c.text;
}

TEST_F(XlsPlot, ColourCommandsAndPenLifts) {
    XlsLinkOff = 1;  // plot the rows held, no read
    struct Case { std::string rows; double r, g, b; };
    std::string tenEmpty, elevenEmpty;
    for (int i = 0; i < 10; ++i) tenEmpty += "\t\t\r\n";
    elevenEmpty = tenEmpty + "\t\t\r\n";
    // Each case plots held rows and checks the pen colour left in PlotRGB. Ten empty rows leave
    // grey 128, while an eleventh returns to the first colour.
    const Case cases[] = {{"\t\t\r\n1\t2\t3\r\n", 255, 0, 1},
                          {tenEmpty, 128, 128, 128},
                          {elevenEmpty, 255, 0, 1},
                          {"rgb3\t\t\r\n", 0, 0, 255},
                          {"RGB8\t\t\r\nRGB\t\t\r\n", 0, 0, 1}};
    for (const Case& c : cases) {
        HoldRows(c.rows);
        PlotXlsSheet();
        const ImageWindowRecord& w = CurrentRecord();
        EXPECT_EQ(w.PlotRGB[1], c.r) << c.rows;
        EXPECT_EQ(w.PlotRGB[2], c.g) << c.rows;
        EXPECT_EQ(w.PlotRGB[3], c.b) << c.rows;
        // The colour counter is back at 0 after every plot.
        EXPECT_EQ(XlsColourNo, 0);
    }
    // "ligne 2" sets the line width of the following points.
    HoldRows("Ligne 2\t\t\r\n1\t1\t1\r\n");
    PlotXlsSheet();
    EXPECT_EQ(frmGraphes().img(0).DrawWidth(), 2);
}

TEST_F(XlsPlot, ReadsTheRangeFromTheWorkbookAndCentresIt) {
    // The first line lies outside A2:C6, so it is never read.
    LinkWorkbook = Workbook("Orbit.xls", "skip\r\nOrbit\t\t\r\n10\t0\t0\r\n20\t0\t0\r\n\t\t\r\n15\t0\t0\r\n");
    LinkSheet = "aBri";
    LinkRange = "A2:C6";
    PlotXlsSheet();
    // Five rows are read: the keyword row, three points and one blank row. Only the three numeric
    // rows become points.
    EXPECT_EQ(XlsRowCount, 5);
    EXPECT_EQ(XlsCells[0][0], "Orbit");
    EXPECT_EQ(CurrentRecord().RecordedPoints, 3);
    // Automatic centring: x spans 10 to 20, y and z stay 0.
    EXPECT_DOUBLE_EQ(PlotCentre[1], 15);
    EXPECT_DOUBLE_EQ(PlotCentre[2], 0);
    // The radial extent is checked at 5.05 against a half span of 5.
    EXPECT_DOUBLE_EQ(CurrentRecord().EtendueRadiale, 5.05);
    EXPECT_TRUE(frmGraphes().Cadre4.Visible());
}

TEST_F(XlsPlot, ALinkThatNeverAnswersIsGivenUp) {
    HoldRows("1\t2\t3\r\n");
    LinkWorkbook = dir_.path().toStdString() + "/missing.xls";
    LinkRange = "A1:C3";
    // The missing workbook is never read, so the single held row stays in the table.
    PlotXlsSheet();  // returns: bounded attempts, nothing started
    EXPECT_EQ(XlsRowCount, 1);
    EXPECT_NE(frmGraphes().Warning.Text().find("_Xls link"), std::string::npos);
    EXPECT_EQ(CurrentRecord().RecordedPoints, 1);  // the rows held are drawn
}

TEST_F(XlsPlot, ABadRangeAppendsTheExampleCircles) {
    LinkWorkbook = Workbook("Orbit.xls", "1\t2\t3\r\n");
    LinkRange = "nothing";
    ScriptedDialogs dialogs;
    // The range error's message box is answered Ignore.
    dialogs.QueueMsgBox(vbIgnore);
    PlotXlsSheet();
    // The 266 rows are seven circles, each of 37 points plus one pen-lift row: 7 × 38 = 266.
    EXPECT_EQ(XlsRowCount, 266);
    EXPECT_EQ(XlsCells[37][0], "");  // each circle of 37 points ends with a pen lift
    EXPECT_NEAR(std::stod(XlsCells[0][0]), 10, 1e-9);
}

TEST_F(XlsPlot, AfterAnElementTablePlotTheLinkIsOff) {
    HoldRows("1\t2\t3\r\n4\t5\t6\r\n");
    LinkWorkbook = Workbook("Orbit.xls", "7\t8\t9\r\n");
    LinkRange = "A1:C1";
    // An element table was plotted before this press.
    ElementTabPlotted = 1;
    frmGraphes().Cadre4.SetVisible(true);
    // The first press turns the link off and hides Cadre4. It then plots the held rows, not the
    // workbook's "7 8 9".
    PlotXlsSheet();
    EXPECT_EQ(XlsLinkOff, 1);
    EXPECT_FALSE(frmGraphes().Cadre4.Visible());
    EXPECT_EQ(XlsRowCount, 2);
    EXPECT_EQ(XlsCells[0][0], "1");
    frmGraphes().Cadre4.SetVisible(true);
    PlotXlsSheet();  // later presses leave the frame alone
    EXPECT_TRUE(frmGraphes().Cadre4.Visible());
}

}  // namespace
