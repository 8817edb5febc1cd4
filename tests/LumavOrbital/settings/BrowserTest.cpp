// The database browser, the selected-record form and the file chooser, on the form model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/database/RecordBuffer.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/forms/System.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "shared/FrmDialog.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// The drawing library's line buffer, with the library's arguments (a title in e, a value in r, the
// line returned in e by key -1) but simpler cells: each cut or padded to its column width, joined by "|".
class TextTableDraw : public RecordingDraw {
public:
    // Fills a row one cell at a time. Key EndOfRow hands the row built so far back in e and
    // empties the buffer. The Header key takes its cell text from e, and any other key takes it
    // from r. Either way the text is cut or padded with spaces to the length of f, then "|" is
    // added. For example, r "ab" with f "xxxx" adds "ab  |". It always returns 0.
    int ElementTxtTab(double& k, std::string& e, std::string& f, std::string& r, DrawVariant&) override {
        if (k == ElementKey::EndOfRow) {
            e = line_;
            line_.clear();
        } else {
            std::string cell = k == ElementKey::Header ? e : r;
            cell.resize(f.size(), ' ');
            line_ += cell + "|";
        }
        return 0;
    }

private:
    std::string line_;
};

// Splits a listing on CRLF, so each element is one line of the text box.
std::vector<std::string> Lines(const std::string& text) { return rt::Split(text, "\r\n"); }

}  // namespace

// Browser fixture. It fixes the locale ("." decimals, day-month-year) so number texts such as "
// 5.5" compare the same on any machine. It clears the settings section before and after each test,
// so LastCase and DataSetDirectory never leak from one test into the next. It also installs
// TextTableDraw, which turns listings into plain text.
class BrowserTest : public DatabaseTest {
public:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        DatabaseTest::SetUp();
        // The settings section is deleted after the base SetUp, so the browser's first activation
        // sees no saved folder or last case.
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        DrawingEngine = std::make_shared<TextTableDraw>();
    }
    void TearDown() override {
        DrawingEngine.reset();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        DatabaseTest::TearDown();
        // The locale override is cleared last, mirroring SetUp, where it is set first.
        ClearLocaleOverride();
    }
    static std::string Setting(const std::string& key) {
        return GetSetting(SettingsAppName(), SettingsDirsSection, key, "<none>");
    }
    // Builds a database of `cases` cases in DataDirectory, then shows the browser; showing it
    // activates the browser, and activation selects a case.
    FrmListeMaForm& OpenBrowser(int cases) {
        BuildDatabase(DataDirectory, cases);
        FrmListeMaForm& f = FrmListeMa();
        f.Show();
        return f;
    }
    // Number of records in the master file lumavda.set, that is, the number of cases in the folder
    // dir.
    std::size_t MasterCount(const std::string& dir) const {
        return RecordsIn(FilePath(dir, "lumavda.set"), DatabaseRecordLength);
    }
};

// ---- selection, caption, go-to box ----

TEST_F(BrowserTest, FirstStartSelectsTheLastCaseWithItsSubRecords) {
    FrmListeMaForm& f = OpenBrowser(5);
    EXPECT_EQ(f.Etiquette1.Caption(), "Record n° 5    /   5 ");
    EXPECT_EQ(f.Texte1.Text(), "Case 5");
    EXPECT_EQ(f.Texte3.Text(), "n° 5");
    EXPECT_EQ(f.Texte7.Text(), "Config 5");
    EXPECT_EQ(f.Texte8.Text(), "Orbit 5");
    EXPECT_EQ(f.Texte6.Text(), "EARTH");
    // BuildDatabase gives case n the dataset n + 0.5 and Isp 1000 + n, so case 5 shows " 5.5" and
    // Isp 1005.
    EXPECT_EQ(f.Texte12.Text(), " 5.5");
    EXPECT_EQ(UserDataSetNumber, 5.5);
    EXPECT_EQ(DCO.Isp, 1005);
    EXPECT_EQ(DPU.HalfArc, 15);
    EXPECT_EQ(f.DéfilementH1.Max(), 5);
    EXPECT_EQ(f.DéfilementH1.Value(), 5);
    // 5 cases give 5 / 2 + 1 = 3.5.
    EXPECT_EQ(f.Texte13.Text(), "3.5") << "half the cases plus one, without selecting";
}

TEST_F(BrowserTest, CaptionShowsNumberAndCountWithTheirBlanks) {
    FrmListeMaForm& f = OpenBrowser(57);
    f.DéfilementH1.SetValue(12);
    // The number and the count are both padded with blanks: "Record n° 12    /   57 ".
    EXPECT_EQ(f.Etiquette1.Caption(), "Record n° 12    /   57 ");
    EXPECT_EQ(DDA.RecordNumber, 12);
    EXPECT_EQ(DEL.AltApo, 12e6);
}

TEST_F(BrowserTest, SavedLastCaseIsShownInTheGoToBoxWithoutSelecting) {
    SaveSetting(SettingsAppName(), SettingsDirsSection, "LastCase", "7");
    FrmListeMaForm& f = OpenBrowser(9);
    // The saved case only fills the go-to box; the last case, 9, stays selected until the box is
    // clicked.
    EXPECT_EQ(f.Texte13.Text(), "7");
    EXPECT_EQ(DDA.RecordNumber, 9);
    f.Texte13.RaiseClick();
    EXPECT_EQ(DDA.RecordNumber, 7);
    EXPECT_EQ(f.DéfilementH1.Value(), 7);
}

TEST_F(BrowserTest, GoToBoxSelectsANumberOfTheListAndReselectsOtherwise) {
    struct Case {
        const char* typed;
        int selected;
    } cases[] = {{"3", 3}, {"0", 4}, {"99", 4}, {"-2", 4}, {"abc", 4}, {"2.4", 2}};
    for (const Case& c : cases) {
        FrmListeMaForm& f = OpenBrowser(6);
        f.DéfilementH1.SetValue(4);
        f.Check3.SetValue(forms::vbChecked);
        // Isp is zeroed, so getting 1000 + n back proves the case was read again, even when the
        // same case 4 is reselected.
        DCO.Isp = 0;  // the re-selection reads the case again
        f.Texte13.SetText(c.typed);
        EXPECT_EQ(DDA.RecordNumber, c.selected) << c.typed;
        EXPECT_EQ(f.DéfilementH1.Value(), c.selected) << c.typed;
        EXPECT_EQ(DCO.Isp, 1000 + c.selected) << c.typed;
        // Typing in the box also unticks the details box.
        EXPECT_EQ(f.Check3.Value(), forms::vbUnchecked) << c.typed;
        f.Texte13.SetText("");
    }
}

TEST_F(BrowserTest, ScrollBarHoldsMoreThan32767Cases) {
    BuildDatabase(DataDirectory, 3);
    // Only the master file needs the size; each added record carries its own number.
    {
        // Appends records 4 to 40000 to the master file only; 40000 is past 32767, the top of a
        // signed 16-bit scroll bar.
        std::ofstream out(FilePath(DataDirectory, "lumavda.set"), std::ios::binary | std::ios::app);
        std::vector<char> records(DatabaseRecordLength * (40000 - 3), 0);
        for (std::uint32_t n = 4; n <= 40000; ++n)
            for (int b = 0; b < 4; ++b) records[(n - 4) * DatabaseRecordLength + b] = static_cast<char>(n >> (8 * b));
        out.write(records.data(), static_cast<std::streamsize>(records.size()));
    }
    FrmListeMaForm& f = FrmListeMa();
    f.Show();
    EXPECT_EQ(f.DéfilementH1.Max(), 40000);
    f.Texte13.SetText("39999");
    EXPECT_EQ(f.DéfilementH1.Value(), 39999);
    f.Texte13.SetText("2");
    EXPECT_EQ(DDA.RecordNumber, 2);
}

TEST_F(BrowserTest, TitleWithCapitalEmlShowsAdjust) {
    FrmListeMaForm& f = OpenBrowser(2);
    f.Texte1.SetText("Transfer EML2");
    EXPECT_TRUE(f.Check14.Visible());
    // The box is ticked so the next step can show that hiding it also unticks it.
    f.Check14.SetValue(forms::vbChecked);
    f.Texte1.SetText("Transfer eml2");
    EXPECT_FALSE(f.Check14.Visible());
    EXPECT_EQ(f.Check14.Value(), forms::vbUnchecked);
}

TEST_F(BrowserTest, DetailsTurnsRunIntoValidationAndShowsTheSummary) {
    FrmListeMaForm& f = OpenBrowser(2);
    f.Check3.SetValue(forms::vbChecked);
    EXPECT_EQ(f.Command1.Caption(), "Validation  and  Update");
    EXPECT_TRUE(f.Frame3.Visible());
    EXPECT_FALSE(f.Frame2.Visible());
    EXPECT_TRUE(f.Texte13.Visible());
    f.Check3.SetValue(forms::vbUnchecked);
    EXPECT_EQ(f.Command1.Caption(), "Run");
    EXPECT_FALSE(f.Frame3.Visible());
    EXPECT_TRUE(f.Frame2.Visible());
    EXPECT_FALSE(f.Texte13.Visible());
}

// ---- pick from the listing ----

TEST_F(BrowserTest, DoubleClickOnANumberOfTheListingSelectsItAndLeavesTheClipboard) {
    FrmListeMaForm& f = OpenBrowser(5);
    // The clipboard holds the user's text; the double-click must read the selection without using
    // the clipboard, so this text has to survive.
    forms::Clipboard.SetText("user's own text");
    f.Texte14.SetText("  3  Case 3\r\n  x  ");
    // Characters 2 to 3 of "  3  Case 3" are "3", so the double-click selects case 3.
    f.Texte14.SetSelStart(2);
    f.Texte14.SetSelLength(1);
    f.Texte14.RaiseDblClick();
    EXPECT_EQ(DDA.RecordNumber, 3);
    EXPECT_EQ(forms::Clipboard.GetText(), "user's own text");

    f.Texte14.SetSelStart(14);  // "x": not a number
    f.Texte14.RaiseDblClick();
    EXPECT_EQ(DDA.RecordNumber, 3);

    // Case 9 is beyond the 5 cases of the database, so case 3 stays selected.
    f.Texte14.SetText("  9  ");  // beyond the last case
    f.Texte14.SetSelStart(2);
    f.Texte14.SetSelLength(1);
    f.Texte14.RaiseDblClick();
    EXPECT_EQ(DDA.RecordNumber, 3);
}

// ---- hand-over ----

TEST_F(BrowserTest, RunWithoutDetailsSetsDirectRunSavesTheKeysAndHides) {
    FrmListeMaForm& f = OpenBrowser(4);
    f.DéfilementH1.SetValue(2);
    ScriptedDialogs dialogs;
    // SetValue(true) on a command button acts as a click on it.
    f.Command1.SetValue(true);
    EXPECT_EQ(DirectRunFlag, 1);
    EXPECT_EQ(Setting("DataSetDirectory"), DataDirectory);
    EXPECT_EQ(Setting("LastCase"), "2");
    EXPECT_EQ(DDA.LastCase, 2);
    EXPECT_FALSE(f.Visible());
}

// A Run whose settings the settings folder cannot take (here a folder under a plain file, which root
// cannot write either; a full disk refuses the file at the same place) says so in one alert naming the
// settings file, however many keys and Runs it refused, and the alert counts as a failure.
TEST_F(BrowserTest, RunWhoseSettingsCannotBeSavedSaysItOnceNamingTheFile) {
    FrmListeMaForm& f = OpenBrowser(4);
    f.DéfilementH1.SetValue(2);
    const std::string kept = std::getenv("LUMAV_SETTINGS_DIR");
    // A plain file stands where the settings folder's parent should be, so the settings folder can
    // never be created under it.
    std::ofstream(Dir("plain-file")) << "x";
    ::setenv("LUMAV_SETTINGS_DIR", (Dir("plain-file") + "/settings").c_str(), 1);
    ResetFailureReported();
    ScriptedDialogs dialogs;
    // The one alert is answered with Ignore; a second alert would find no queued answer and show
    // up in the count below.
    dialogs.QueueMsgBox(vbIgnore);
    f.Command1.SetValue(true);
    f.Show();
    f.DéfilementH1.SetValue(3);
    // A second Run, again with keys to save, which must not raise a second alert.
    f.Command1.SetValue(true);
    ::setenv("LUMAV_SETTINGS_DIR", kept.c_str(), 1);

    std::vector<std::string> alerts;
    for (const auto& d : dialogs.shown())
        if (d.kind == "MsgBox") alerts.push_back(d.prompt);
    ASSERT_EQ(alerts.size(), 1u);
    const std::string file = Dir("plain-file") + "/settings/" + SettingsAppName() + ".ini";
    EXPECT_EQ(alerts[0].rfind("SaveSetting fail: the settings file " + file + " could not be written", 0), 0u)
        << alerts[0];
    EXPECT_TRUE(FailureReported());
    // The case chosen for the Run is still kept in memory, even though it was not saved.
    EXPECT_EQ(DDA.LastCase, 3);
}

TEST_F(BrowserTest, RunWithDetailsKeepsTheFlagAndTheBrowser) {
    FrmListeMaForm& f = OpenBrowser(4);
    f.Check3.SetValue(forms::vbChecked);
    f.DéfilementH1.SetValue(3);
    // The flag is cleared by hand, so 0 afterwards shows that Run with details did not set it.
    DirectRunFlag = 0;
    f.Command1.SetValue(true);
    EXPECT_EQ(DirectRunFlag, 0);
    EXPECT_EQ(Setting("LastCase"), "3");
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(frmConfig().Visible());
    EXPECT_EQ(DCO.Isp, 1003) << "the chain starts on the selected case";
}

TEST_F(BrowserTest, SavedDirectoryIsUsedAtTheNextActivation) {
    const std::string other = Dir("other");
    fs::create_directory(other);
    BuildDatabase(other, 3);
    // The saved folder wins at activation over the 5-case database that OpenBrowser builds in the
    // default folder.
    SaveSetting(SettingsAppName(), SettingsDirsSection, "DataSetDirectory", other);
    FrmListeMaForm& f = OpenBrowser(5);
    EXPECT_EQ(DataDirectory, other);
    EXPECT_EQ(f.Etiquette1.Caption(), "Record n° 3    /   3 ");
}

TEST_F(BrowserTest, CommandLineCaseThatIsNotACaseNumberIsRefused) {
    // "abc" and "" are not numbers, "0" and "9" fall outside cases 1 to 4, and "2.5" is not whole.
    for (const char* arg : {"abc", "", "0", "9", "2.5"}) {
        ResetProgram();
        // Each argument gets a fresh program in unattended mode; noDialog below turns any box into
        // a test failure.
        RunMode = 1;
        alerts.clear();
        BuildDatabase(DataDirectory, 4);
        CmdLineRecordArg = arg;
        DirectRunFlag = 0;
        // Nobody could answer a box in an unattended run: the refusal is logged once and kept, in
        // words for the command line, for the main window to say as the program ends.
        ScriptedDialogs noDialog;
        FrmListeMaForm& f = FrmListeMa();
        f.Show();
        f.Hide();
        // Activated twice with the same argument, yet the alerts must hold the refusal only once.
        f.Show();
        EXPECT_EQ(DirectRunFlag, 0) << arg;
        EXPECT_TRUE(f.Visible()) << arg;
        EXPECT_EQ(DDA.RecordNumber, 4) << arg;
        const std::string refusal = "record " + std::string(arg) + " is not a case of the database in " +
                                    DataDirectory + " (it holds cases 1 to 4)";
        EXPECT_EQ(f.AutomaticRunRefusal, refusal);
        EXPECT_EQ(alerts, std::vector<std::string>{"_Automatic run refused: " + refusal}) << arg;
    }
    RunMode = 0;
}

// ---- listing ----

TEST_F(BrowserTest, ListingOfThreeCasesHasPathHeaderRowsHeaderAndEmptyLine) {
    FrmListeMaForm& f = OpenBrowser(3);
    f.DéfilementH1.SetValue(2);
    // The dataset is set after the selection, to show that the listing does not change it.
    UserDataSetNumber = 2.5;
    f.Check2.SetValue(forms::vbChecked);
    const auto lines = Lines(f.Texte14.Text());
    // Path line, header, three rows newest first, the header again, then an empty line.
    ASSERT_EQ(lines.size(), 7u) << f.Texte14.Text();
    EXPECT_EQ(lines[0], "Database path:@ " + DataDirectory);
    EXPECT_EQ(lines[1].rfind("n°record", 0), 0u);
    EXPECT_NE(lines[1].find("|Dataset   |Title "), std::string::npos);
    // Each cell is padded to its column width and closed by "|", which is how TextTableDraw builds
    // the row.
    EXPECT_EQ(lines[2].substr(0, 22), " 3        | 3.5      |");
    EXPECT_EQ(lines[3].substr(0, 22), " 2        | 2.5      |");
    EXPECT_EQ(lines[4].substr(0, 22), " 1        | 1.5      |");
    EXPECT_EQ(lines[5], lines[1]);
    EXPECT_EQ(lines[6], "");
    EXPECT_NE(lines[2].find("|Config 3"), std::string::npos);
    EXPECT_NE(lines[2].find("|EARTH |"), std::string::npos);
    // The summary, the scroll bar, the records in memory and the dataset are one case.
    EXPECT_EQ(f.DéfilementH1.Value(), 2);
    EXPECT_EQ(DDA.RecordNumber, 2);
    EXPECT_EQ(DCO.Isp, 1002);
    EXPECT_EQ(UserDataSetNumber, 2.5);
    EXPECT_TRUE(f.Command2.Visible());
    EXPECT_TRUE(f.Dir1.Visible());
}

TEST_F(BrowserTest, AdvancedFeaturesEnlargesAndRestoresTheForm) {
    FrmListeMaForm& f = OpenBrowser(1);
    f.Move(3000, 1500, 8625, 3840);
    f.Check2.SetValue(forms::vbChecked);
    // Ticking enlarges the form by 1.4 in width and 2.2 in height (8625 to about 12075, 3840 to
    // 8448); unticking puts back the position and size taken before.
    EXPECT_NEAR(f.Width(), 8625 * 1.4, 1);
    EXPECT_NEAR(f.Height(), 3840 * 2.2, 1);
    f.Check2.SetValue(forms::vbUnchecked);
    EXPECT_NEAR(f.Left(), 3000, 1);
    EXPECT_NEAR(f.Top(), 1500, 1);
    EXPECT_NEAR(f.Width(), 8625, 1);
    EXPECT_NEAR(f.Height(), 3840, 1);
    EXPECT_FALSE(f.Command2.Visible());
}

TEST_F(BrowserTest, ListingStopsAfterCase2501) {
    FrmListeMaForm& f = OpenBrowser(2600);
    f.ListDatabaseRecords(0);
    const auto lines = Lines(f.Texte14.Text());
    // 2501 rows plus the path line, two headers and the empty line make 2505 lines. The rows run
    // from case 2501 down to case 1, so cases 2502 to 2600 are left out.
    ASSERT_EQ(lines.size(), 2501u + 4u);
    EXPECT_EQ(lines[2].substr(0, 10), " 2501     ");
    EXPECT_EQ(lines[2502].substr(0, 10), " 1        ");
}

TEST_F(BrowserTest, EmptyDatabaseListsNothing) {
    FrmListeMaForm& f = FrmListeMa();
    f.Show();
    f.ListDatabaseRecords(0);
    // With no database, the listing only shows the count "0 / 0".
    EXPECT_EQ(f.Texte14.Text(), "0 / 0");
}

TEST_F(BrowserTest, FirstFolderChangeIsAdopted) {
    const std::string other = Dir("other");
    fs::create_directory(other);
    BuildDatabase(other, 3);
    FrmListeMaForm& f = OpenBrowser(5);
    // Setting the folder list's path makes that folder the database folder and selects its last
    // case.
    f.Dir1.SetPath(other);
    EXPECT_EQ(DataDirectory, other);
    EXPECT_EQ(DDA.RecordNumber, 3);
    EXPECT_EQ(f.Etiquette1.Caption(), "Record n° 3    /   3 ");
    EXPECT_EQ(Lines(f.Texte14.Text())[0], "Database path:@ " + other);
}

// A folder without a database, browsed to from a case of another: there is no case whose records could
// be missing, so nothing is said (the listing shows none).
TEST_F(BrowserTest, AFolderWithoutADatabaseIsBrowsedWithoutAnAlert) {
    const std::string empty = Dir("empty");
    fs::create_directory(empty);
    FrmListeMaForm& f = OpenBrowser(3);
    ScriptedDialogs noDialog;
    f.Dir1.SetPath(empty);
    EXPECT_EQ(DataDirectory, empty);
    // No record of the empty folder is counted, and no failure is reported for it.
    EXPECT_EQ(RecordCounts[KindDatabase], 0);
    EXPECT_FALSE(FailureReported());
}

// ---- copies ----

TEST(CopyRange, TextsOfTheTwoBoxes) {
    struct Case {
        const char* first;
        const char* last;
        double wantFirst, wantLast;
    } cases[] = {
        {"1", "max", 1, -1},  {"5", "3", 5, 5},    {"-7", "max", 1, -1}, {"2", "4", 2, 4},
        {" m", "9", -1, 9},   {"abc", "M", 0, -1}, {"3.9", "3.2", 3, 3}, {"4", "-5", 4, 4},
    };
    for (const Case& c : cases) {
        double first = 0, last = 0;
        CopyRangeFromTexts(c.first, c.last, first, last);
        EXPECT_EQ(first, c.wantFirst) << c.first << " " << c.last;
        EXPECT_EQ(last, c.wantLast) << c.first << " " << c.last;
    }
}

TEST_F(BrowserTest, CopyWritesTheRangeAndRemembersTheTarget) {
    FrmListeMaForm& f = OpenBrowser(6);
    const std::string target = Dir("copy");
    fs::create_directory(target);
    f.Text2.SetText(target);
    f.Text3.SetText("2");
    // Typing the first number fills the last box with the same number.
    EXPECT_EQ(f.Text4.Text(), "2");
    f.Text4.SetText("4");
    f.Command3.SetValue(true);
    // Cases 2 to 4 make three records in the target; the database folder itself stays the source.
    EXPECT_EQ(MasterCount(target), 3u);
    EXPECT_EQ(Setting("NameNewDataBase"), target);
    EXPECT_EQ(DataDirectory, Dir("db"));
}

TEST_F(BrowserTest, MakeForAColleagueCopiesTheCurrentCaseOnly) {
    FrmListeMaForm& f = OpenBrowser(5);
    f.DéfilementH1.SetValue(4);
    const std::string target = Dir("colleague");
    {
        ScriptedDialogs dialogs;
        // The input box answers with the target folder.
        dialogs.QueueInputBox(target);
        f.Check4.SetValue(forms::vbChecked);
    }
    EXPECT_EQ(MasterCount(target), 1u);
    EXPECT_EQ(RecordAt<DatabaseRecord>(FilePath(target, "lumavda.set"), 1, DatabaseRecordLength).Title.Text().substr(0, 6),
              "Case 4");
    // A copy for a colleague does not remember its target, unlike "Copy !".
    EXPECT_EQ(Setting("NameNewDataBase"), "<none>");
    EXPECT_EQ(f.Check4.Value(), forms::vbUnchecked);
    {
        ScriptedDialogs dialogs;
        // A cancelled input box copies nothing more: the count stays 1.
        dialogs.QueueInputBox(std::nullopt);
        f.Check4.SetValue(forms::vbChecked);
    }
    EXPECT_EQ(MasterCount(target), 1u);
}

TEST_F(BrowserTest, CreateANewOneAppendsAndSelectsTheCopy) {
    FrmListeMaForm& f = OpenBrowser(12);
    f.DéfilementH1.SetValue(5);
    f.Command2.SetValue(true);
    // The copy of case 5 is appended as case 13 and becomes the selected case.
    EXPECT_EQ(MasterCount(DataDirectory), 13u);
    EXPECT_EQ(f.DéfilementH1.Value(), 13);
    EXPECT_EQ(DDA.RecordNumber, 13);
    EXPECT_EQ(rt::RTrim(DDA.Title.Text()), "Case 5");
    EXPECT_FALSE(f.Command2.Visible());
    EXPECT_FALSE(f.Command4.Enabled());
}

// "Copy !", "record for a colleague" and "Create a new one" on a full disk: the database written to
// holds whole cases only, the source is untouched, and one alert names the folder (a failure the
// unattended exit code counts).
TEST_F(BrowserTest, CopiesOnAFullDiskSayItOnceAndKeepWholeCasesOnly) {
    // Bytes of one whole case across the nine files: one record of each kind, with four extension
    // records.
    const long long caseBytes = FocusRecordLength + ConfigRecordLength + OrbitRecordLength + ManoeuvreRecordLength +
                                4 * ExtensionRecordLength + DatabaseRecordLength;
    const char* const nine[] = {"lumavda.set", "lumavop.set", "lumavco.set", "lumavel.set", "lumavpu.set",
                                "lumavn11.set", "lumavn12.set", "lumavn13.set", "lumavn14.set"};
    enum class Action { Copy, Colleague, CreateNew };
    const struct {
        const char* name;
        Action action;
        long long room;
        int whole;        // cases the target holds afterwards
        const char* said; // in the one alert, after the folder
    } cases[] = {
        {"Copy ! of cases 1 to 3, room for one case and a half", Action::Copy, caseBytes + caseBytes / 2, 1,
         "1 of 3 cases copied whole to "},
        {"record for a colleague, no room", Action::Colleague, 0, 0, "0 of 1 cases copied whole to "},
        {"record for a colleague, room for all but the master", Action::Colleague, caseBytes - 10, 0,
         "0 of 1 cases copied whole to "},
        {"Create a new one, room for half a case", Action::CreateNew, caseBytes / 2, 3, "lumavn12.set could not be written"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh fixture, so no disk limit, settings or copy left by the
        // previous case can leak into it.
        TearDown();
        SetUp();
        FrmListeMaForm& f = OpenBrowser(3);
        f.DéfilementH1.SetValue(2);
        const std::string source = DataDirectory;
        // Create a new one appends to the source folder, so there target and source are the same
        // folder.
        const std::string target = c.action == Action::CreateNew ? source : Dir("copy" + std::to_string(++n));
        std::vector<std::vector<std::uint8_t>> sourceBytes;
        for (const char* file : nine) sourceBytes.push_back(FileBytes(FilePath(source, file)));
        ResetFailureReported();
        ScriptedDialogs dialogs;
        if (c.action == Action::Colleague) dialogs.QueueInputBox(target);
        dialogs.QueueMsgBox(vbIgnore);

        rt::LimitDiskRoomForTest(c.room);
        switch (c.action) {
            case Action::Copy:
                f.Text2.SetText(target);
                f.Text3.SetText("1");
                f.Text4.SetText("3");
                f.Command3.SetValue(true);
                break;
            case Action::Colleague: f.Check4.SetValue(forms::vbChecked); break;
            case Action::CreateNew: f.Command2.SetValue(true); break;
        }
        rt::LimitDiskRoomForTest(-1);

        std::vector<std::string> alerts;
        for (const auto& d : dialogs.shown())
            if (d.kind == "MsgBox") alerts.push_back(d.prompt);
        ASSERT_EQ(alerts.size(), 1u);
        EXPECT_NE(alerts[0].find(c.action == Action::CreateNew ? FilePath(target, c.said) : c.said + target),
                  std::string::npos)
            << alerts[0];
        EXPECT_TRUE(FailureReported());
        const int kinds[] = {KindDatabase, KindFocus, KindConfig, KindOrbit, KindManoeuvre,
                             KindExtension11, KindExtension12, KindExtension13, KindExtension14};
        // Each file holds exactly whole × its record length bytes: no partial record is left
        // behind.
        for (std::size_t i = 0; i < std::size(nine); ++i) {
            const std::size_t length = RecordLengthOfKind(kinds[i]);
            EXPECT_EQ(FileBytes(FilePath(target, nine[i])).size(), c.whole * length) << nine[i];
        }
        // The source is compared byte for byte; for Create a new one this also shows that the
        // failed append was taken back.
        for (std::size_t i = 0; i < std::size(nine); ++i)
            EXPECT_EQ(FileBytes(FilePath(source, nine[i])), sourceBytes[i]) << nine[i];
    }
}

// ---- reading a colleague's database through the chooser ----

TEST_F(BrowserTest, ReadFromAColleagueOpensTheChosenFolder) {
    const std::string other = Dir("received");
    fs::create_directory(other);
    BuildDatabase(other, 2);
    FrmListeMaForm& f = OpenBrowser(5);
    // Drives the modal chooser: it enters the folder, picks the master file, then presses
    // Commande1 to accept.
    forms::SetModalHandler([&](forms::Form& form) {
        auto& d = static_cast<FrmDialogForm&>(form);
        d.Répertoire1.SetPath(other);
        d.Répertoire1.RaiseClick();  // enters the folder: InitDir shows it, the file list follows
        d.Fichier1.SetFileName("lumavda.set");
        d.Fichier1.RaiseClick();
        d.Commande1.SetValue(true);
    });
    {
        ScriptedDialogs dialogs;
        // An answer of 1 is queued for a message box on the way to the chooser.
        dialogs.QueueMsgBox(1);
        f.Check5.SetValue(forms::vbChecked);
    }
    forms::SetModalHandler(nullptr);
    EXPECT_EQ(DataDirectory, other);
    EXPECT_EQ(DDA.RecordNumber, 2);
    EXPECT_EQ(f.Check5.Value(), forms::vbUnchecked);
    EXPECT_EQ(f.Text5.Text().substr(0, 18), "Database path :   ");
}

TEST_F(BrowserTest, ReadFromAColleagueCancelledChangesNothing) {
    FrmListeMaForm& f = OpenBrowser(5);
    const std::string before = DataDirectory;
    // Commande2 closes the chooser without a choice.
    forms::SetModalHandler([](forms::Form& form) { static_cast<FrmDialogForm&>(form).Commande2.SetValue(true); });
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(1);
        f.Check5.SetValue(forms::vbChecked);
    }
    forms::SetModalHandler(nullptr);
    EXPECT_EQ(DataDirectory, before);
    EXPECT_EQ(f.Check5.Value(), forms::vbUnchecked);
    EXPECT_EQ(frmDialog().Tag(), "") << "the browser clears the chooser's cancel mark";
}

// ---- while a job runs ----

namespace {

// Everything the browser's commands may change of the case in memory and of where it comes from.
struct CaseAndStore {
    // The snapshot is taken at construction. numbers, counts, directory and dataset are copied
    // from the program's globals, while records comes from CaseInMemory's own default
    // construction. The defaulted == then compares the snapshots member by member.
    CaseInMemory records;
    SubRecordNumbers numbers = CurrentSubRecordNumbers;
    rt::FixedArray<double, 1, 15> counts = RecordCounts;
    std::string directory = DataDirectory;
    double dataset = UserDataSetNumber;
    bool operator==(const CaseAndStore&) const = default;
};

struct CaseCommand {
    const char* name;
    // A command of the browser, or a record-store routine, run against the fixture (for its
    // folders) and the open form.
    std::function<void(BrowserTest&, FrmListeMaForm&)> act;
};

}  // namespace

// While a job runs, the case in memory and the database it comes from are the job's: no command of
// the browser, nor the record store's routines they go through, reads another record into the case,
// re-points the database folder or writes a record, and none asks anything. At the job's end the
// browser selects again.
TEST_F(BrowserTest, WhileAJobRunsNothingReadsIntoTheCaseOrWritesTheDatabase) {
    // A double-click on the "1" of a listing line, that is, a pick of case 1.
    const auto pick = [](FrmListeMaForm& f) {
        f.Texte14.SetText("  1  Case 1");
        f.Texte14.SetSelStart(2);
        f.Texte14.SetSelLength(1);
        f.Texte14.RaiseDblClick();
    };
    const CaseCommand commands[] = {
        {"the scroll bar moved to case 1", [](BrowserTest&, FrmListeMaForm& f) { f.DéfilementH1.SetValue(1); }},
        {"case 1 typed in the record box",
         [](BrowserTest&, FrmListeMaForm& f) {
             f.Check3.SetValue(forms::vbChecked);
             f.Texte13.SetText("1");
         }},
        {"case 1 picked in the listing", [&](BrowserTest&, FrmListeMaForm& f) { pick(f); }},
        {"Run", [](BrowserTest&, FrmListeMaForm& f) { f.Command1.SetValue(true); }},
        {"Validation and Update",
         [](BrowserTest&, FrmListeMaForm& f) {
             f.Check3.SetValue(forms::vbChecked);
             f.Command1.SetValue(true);
         }},
        {"Validation direct", [](BrowserTest&, FrmListeMaForm& f) { f.Command4.SetValue(true); }},
        {"Create a new one", [](BrowserTest&, FrmListeMaForm& f) { f.Command2.SetValue(true); }},
        {"Copy !",
         [](BrowserTest& t, FrmListeMaForm& f) {
             f.Text2.SetText(t.Dir("copy"));
             f.Command3.SetValue(true);
         }},
        {"Make for a colleague", [](BrowserTest&, FrmListeMaForm& f) { f.Check4.SetValue(forms::vbChecked); }},
        {"Read from a colleague",
         [](BrowserTest&, FrmListeMaForm& f) {
             forms::SetModalHandler([](forms::Form& form) { static_cast<FrmDialogForm&>(form).Commande2.SetValue(true); });
             f.Check5.SetValue(forms::vbChecked);
             forms::SetModalHandler(nullptr);
         }},
        {"another database folder", [](BrowserTest& t, FrmListeMaForm& f) { f.Dir1.SetPath(t.Dir("other")); }},
        {"Advanced features", [](BrowserTest&, FrmListeMaForm& f) { f.Check2.SetValue(forms::vbChecked); }},
        {"the browser activated again",
         [](BrowserTest&, FrmListeMaForm& f) {
             f.Hide();
             f.Show();
         }},
        // The record store's routines, whatever command reaches them.
        {"ReadSelectedCase", [](BrowserTest&, FrmListeMaForm&) { ReadSelectedCase(1); }},
        {"EslireDd",
         [](BrowserTest&, FrmListeMaForm&) {
             double recno = 1, status = 0;
             EslireDd(recno, status, KindConfig);
             // Record 1 exists, yet the read is refused while a job runs.
             EXPECT_EQ(status, -1) << "a refused read says that nothing was read";
         }},
        {"EsEnreg",
         [](BrowserTest&, FrmListeMaForm&) {
             double recno = 0;
             EsEnreg(KindConfig, recno);
             EXPECT_EQ(recno, -2) << "a refused write says that nothing was written";
         }},
        {"WriteSubRecordAndExtension",
         [](BrowserTest&, FrmListeMaForm&) {
             double recno = 0;
             WriteSubRecordAndExtension(KindOrbit, recno);
         }},
        {"AppendBufferedRecords", [](BrowserTest&, FrmListeMaForm&) { AppendBufferedRecords(); }},
        {"CopyRecordsToDirectory",
         [](BrowserTest& t, FrmListeMaForm&) {
             std::string target = t.Dir("copy");
             double first = 1, last = -1;
             // With first 1 and last -1, the whole database would be copied; while a job runs, 0
             // records are copied.
             EXPECT_EQ(CopyRecordsToDirectory(target, first, last), 0);
         }},
    };
    const char* const files[] = {"lumavda.set", "lumavop.set", "lumavco.set", "lumavel.set", "lumavpu.set",
                                 "lumavn11.set", "lumavn12.set", "lumavn13.set", "lumavn14.set"};
    for (const CaseCommand& c : commands) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        fs::create_directory(Dir("other"));
        BuildDatabase(Dir("other"), 2);
        FrmListeMaForm& f = OpenBrowser(4);
        f.DéfilementH1.SetValue(3);
        // The mass is buffered as the running case, not saved, so a re-read from disk would lose
        // it and show up as a changed case.
        DCO.InitialMass = 1234;  // validated in the configuration form, not saved: the case runs it
        BufferCurrentRecords();
        // Command2 is made visible so that "Create a new one" can be pressed.
        f.Command2.SetVisible(true);  // as the record form leaves it after a validation
        std::vector<std::vector<std::uint8_t>> database;
        for (const char* file : files) database.push_back(FileBytes(FilePath(DataDirectory, file)));
        {
            // The snapshot is taken before the job starts; the job lasts until this block closes,
            // and the checks that need it run inside.
            const CaseAndStore before;
            ScriptedDialogs dialogs;
            const RunningJob job;
            c.act(*this, f);
            EXPECT_TRUE(CaseAndStore() == before) << "the running case or its database folder changed";
            // Any box shown while the job runs is a failure, since nothing may be asked.
            for (const auto& d : dialogs.shown()) ADD_FAILURE() << "asked: " << d.title << " / " << d.prompt;
        }
        for (std::size_t i = 0; i < std::size(files); ++i)
            EXPECT_EQ(FileBytes(FilePath(DataDirectory, files[i])), database[i]) << files[i] << " was written";
        EXPECT_FALSE(fs::exists(Dir("copy"))) << "a copy was made";
        EXPECT_FALSE(frmConfig().Visible()) << "the data forms took a case";
        if (f.Visible()) {
            // After the job, moving the scroll bar to another case must select that case again.
            f.DéfilementH1.SetValue(f.DéfilementH1.Value() == 1 ? 2 : 1);
            EXPECT_EQ(DDA.RecordNumber, f.DéfilementH1.Value()) << "the browser does not select after the job";
        }
    }
}
