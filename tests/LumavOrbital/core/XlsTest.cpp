/*
 * Checks two things: the conversion of letter ranges into row and column items, and Xls reading a
 * tab-separated, CR-LF-rowed workbook into a two-index string array. The fixture points the
 * workbook search at a temporary folder and swaps XlsWait for a recorder of the pauses asked for.
 * It also collects every alert text. ScriptedDialogs answers message boxes in the order they were
 * queued, which lets a test follow the ask, wait and report path without any real delay.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "LumavOrbital/core/Xls.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "platform/spreadsheet/SpreadsheetLink.h"
#include "shared/Alerts.h"
#include "tests/support/ScriptedDialogs.h"

TEST(XlsRangeToRC, LetterRangesBecomeRowColumnItems) {
    // Each case gives the expected item and the four bounds. For example, "AA1:AB2" reads AA as
    // 26+1=27 and AB as 28. A single cell such as "D13" gives the same start and end, and lower
    // case with surrounding blanks converts alike.
    struct Case { const char* range; const char* rc; double r1, r2, c1, c2; } cases[] = {
        {"D13:F55", "L13C4:L55C6", 13, 55, 4, 6},
        {"  d13:f55 ", "L13C4:L55C6", 13, 55, 4, 6},
        {"AA1:AB2", "L1C27:L2C28", 1, 2, 27, 28},
        {"IV5:IV6", "L5C255:L6C255", 5, 6, 255, 255},
        {"D13", "L13C4:L13C4", 13, 13, 4, 4},
        {"C26:C46", "L26C3:L46C3", 26, 46, 3, 3},
    };
    for (const auto& c : cases) {
        std::string rc;
        double r1 = 0, r2 = 0, c1 = 0, c2 = 0;
        // The string and the four bounds all come back through reference parameters.
        XlsRangeToRC(c.range, rc, r1, r2, c1, c2);
        EXPECT_EQ(rc, c.rc) << c.range;
        EXPECT_EQ(r1, c.r1);
        EXPECT_EQ(r2, c.r2);
        EXPECT_EQ(c1, c.c1);
        EXPECT_EQ(c2, c.c2);
    }
}

class XlsRead : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        ASSERT_TRUE(dir_.isValid());
        // The workbook is looked for only in the temporary folder, so each test sees just the file
        // it wrote.
        SetWorkbookFolders({dir_.path().toStdString()});
        // Only the first argument, the seconds asked for, is recorded; nothing actually sleeps.
        XlsWait = [](float seconds, float) { waited.push_back(seconds); };
        waited.clear();
        logged.clear();
        // The vectors are static so the capture-less lambdas can reach them; both are cleared for
        // every test.
        SetAlertObserver([](const std::string& t) { logged.push_back(t); });
    }
    void TearDown() override {
        SetAlertObserver(nullptr);
        SetWorkbookFolders({});
        ResetProgram();
    }
    void Workbook(const char* bytes) {
        // The file name matches the bracketed workbook named in the link string given to Xls.
        QFile f(dir_.filePath("astresNew.xls"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir_;
    static inline std::vector<float> waited;
    static inline std::vector<std::string> logged;
};

TEST_F(XlsRead, CellsAreSplitOnTabsAndRowsAndTrimmed) {
    // Trace: "a \t b" gives a and b trimmed, " c" gives c, the blank row gives one empty cell, and
    // "x\t" gives x.
    Workbook("a \t b\r\n c\r\n\r\nx\t\r\n");
    rt::DynArray2<std::string> cells(1, 4, 1, 2);
    ASSERT_TRUE(Xls("Excel|[astresNew.xls]astres", "A1:B4", cells));
    EXPECT_EQ(cells(1, 1), "a");
    EXPECT_EQ(cells(1, 2), "b");
    EXPECT_EQ(cells(2, 1), "c");
    EXPECT_EQ(cells(3, 1), "");  // an empty row stores one empty cell
    EXPECT_EQ(cells(4, 1), "x");
    EXPECT_TRUE(FrmDessin().Texte1.Visible());
    EXPECT_TRUE(FrmDessin().Et1.Visible());
    EXPECT_TRUE(waited.empty());
}

// The row holds three cells but the array has two columns, so the third cell is dropped. The
// answer Ignore lets the read still succeed.
TEST_F(XlsRead, CellsBeyondTheArrayAreSkippedAndReported) {
    Workbook("1\t2\t3\r\n");
    rt::DynArray2<std::string> cells(1, 1, 1, 2);
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    ASSERT_TRUE(Xls("Excel|[astresNew.xls]astres", "A1:C1", cells));
    EXPECT_EQ(cells(1, 1), "1");
    EXPECT_EQ(cells(1, 2), "2");
    EXPECT_EQ(logged.back(), " faute routine Xls");
}

TEST_F(XlsRead, MissingWorkbookAsksOnceWaitsFiveTimesThenReportsTheFailure) {
    rt::DynArray2<std::string> cells(1, 2, 1, 2);
    cells(1, 1) = "kept";
    ScriptedDialogs dialogs;
    // OK answers the prompt to open the workbook; Ignore answers the final failure report.
    dialogs.QueueMsgBox(vbOK).QueueMsgBox(vbIgnore);
    EXPECT_FALSE(Xls("Excel|[astresNew.xls]astres", "A1:B2", cells));
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Open the Excel sheet \"AstresNew.xls\"  then click on OK");
    EXPECT_EQ(dialogs.shown()[0].title, "Open yourself EXCEL");
    // One half-second wait comes first, then five waits of five seconds, each matched by one
    // logged line counted below.
    EXPECT_EQ(waited, (std::vector<float>{0.5f, 5, 5, 5, 5, 5}));
    int fiveSecondLines = 0;
    for (const auto& t : logged) fiveSecondLines += t == "Durée 5 secondes nécessaire.";
    EXPECT_EQ(fiveSecondLines, 5);
    EXPECT_NE(logged.front().find("Lancement de XLS nécessaire !!! automatique ... "), std::string::npos);
    // A failed read leaves the cells it never reached as they were.
    EXPECT_EQ(cells(1, 1), "kept");
}

TEST(XlsRangeToRC, ARowBeyondTheRuntimesLongRaisesOverflow) {
    // "2d22" reads as 2e22 through the exponent: no whole row, and no undefined conversion either.
    for (const char* range : {"A2d22", "B1:C3e15", "A-9e9"}) {
        std::string rc = "before";
        double r1 = 0, r2 = 0, c1 = 0, c2 = 0;
        try {
            XlsRangeToRC(range, rc, r1, r2, c1, c2);
            ADD_FAILURE() << range << " was converted to " << rc;
        } catch (const rt::RuntimeError& e) {
            // The exponent forms and the negative row all end in ErrOverflow rather than in a
            // converted item.
            EXPECT_EQ(e.Number(), rt::ErrOverflow) << range;
        }
        // The exception comes before rc is assigned, so the caller's string survives.
        EXPECT_EQ(rc, "before") << range;
    }
}

TEST_F(XlsRead, ABadRangeIsReportedAndTheReadGoesOn) {
    // The range cannot be converted: the fault is reported, and the link is still asked (here for
    // an item it cannot answer), as any other failed read.
    Workbook("1\t2\r\n");
    rt::DynArray2<std::string> cells(1, 2, 1, 2);
    ScriptedDialogs dialogs;
    // Three answers are queued, for the bad-range report, the open prompt and the final failure.
    dialogs.QueueMsgBox(vbIgnore).QueueMsgBox(vbOK).QueueMsgBox(vbIgnore);
    EXPECT_FALSE(Xls("Excel|[astresNew.xls]astres", "A2d22", cells));
    EXPECT_EQ(logged.front(), " faute routine Xls");
    ASSERT_GE(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[1].prompt, "Open the Excel sheet \"AstresNew.xls\"  then click on OK");
    // After the bad range, the wait sequence is the same six pauses as for a missing workbook.
    EXPECT_EQ(waited.size(), 6u);
}
