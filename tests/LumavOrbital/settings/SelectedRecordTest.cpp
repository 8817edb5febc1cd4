// The selected-record form: save options, Save, Validation with its question, and the saved flag.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Strings.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/database/RecordBuffer.h"

// Each test runs against a fresh database directory from DatabaseTest, with a fixed locale ("."
// for decimals, "," for thousands, day-month-year dates) and a recording drawing engine standing
// in for the drawing library.
class SelectedRecordTest : public DatabaseTest {
public:
    void SetUp() override {
        // The locale is fixed before the base set-up and cleared after the base tear-down, so both
        // run under it; TearDown undoes SetUp in reverse order.
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        DatabaseTest::SetUp();
        DrawingEngine = std::make_shared<RecordingDraw>();
    }
    void TearDown() override {
        DrawingEngine.reset();
        DatabaseTest::TearDown();
        ClearLocaleOverride();
    }
    // The chain ends here with case n of a database of `cases` cases in memory.
    FrmManoeuvresForm& ShowOn(int cases, int n) {
        BuildDatabase(DataDirectory, cases);
        ReadSelectedCase(n);
        FrmManoeuvresForm& f = FrmManoeuvres();
        f.Show();
        return f;
    }
    // The program started again on an empty database directory.
    void StartAgain() {
        // DataDirectory is copied out and restored because ResetProgram clears the program's
        // globals, and the new database must go to the same directory.
        const std::string db = DataDirectory;
        ResetProgram();
        RunMode = 0;
        DataDirectory = db;
        DrawingEngine = std::make_shared<RecordingDraw>();
        // Emptying the directory means the next BuildDatabase writes exactly the requested number
        // of records, whatever the previous row saved.
        fs::remove_all(DataDirectory);
        fs::create_directory(DataDirectory);
    }
    // Counts the fixed-length records in lumavda.set; Master(n) reads record n, counted from 1,
    // since Master(13) is the appended thirteenth case.
    std::size_t Masters() const { return RecordsIn(FilePath(DataDirectory, "lumavda.set"), DatabaseRecordLength); }
    DatabaseRecord Master(int n) const {
        return RecordAt<DatabaseRecord>(FilePath(DataDirectory, "lumavda.set"), n, DatabaseRecordLength);
    }
};

// When nothing has changed, the "keep" choice Option5 is preselected, and Validation closes the
// form without asking and sets RecordSavedFlag to -1. The browser's Command2 then offers to create
// a new case.
TEST_F(SelectedRecordTest, SummaryOfTheCaseAndDoNotSaveWhenNothingChanged) {
    FrmManoeuvresForm& f = ShowOn(12, 4);
    EXPECT_EQ(f.Etiquette1.Caption(), "n°  4   /  12 ");
    EXPECT_EQ(f.Texte3.Text(), "4");
    EXPECT_EQ(f.Texte7.Text(), "Config 4");
    EXPECT_EQ(f.Texte1.Text(), "Case 4");
    EXPECT_EQ(f.SubRecordsChangedFlag, 0);
    EXPECT_TRUE(f.Option5.Value());
    EXPECT_EQ(SaveRecordNumber, 4);
    f.Command1.SetValue(true);  // no question
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(RecordSavedFlag, -1);
    EXPECT_TRUE(FrmListeMa().Command2.Visible());
    EXPECT_EQ(FrmListeMa().Command2.Caption(), "Create a new one");
}

// DCO.RecordNumber (3) no longer matches the case that was read (2), so Show marks the sub-records
// as changed, preselects "replace the previous", and puts 2 in Texte12.
TEST_F(SelectedRecordTest, ChangedSubRecordPreselectsReplaceThePrevious) {
    BuildDatabase(DataDirectory, 3);
    ReadSelectedCase(2);
    DCO.RecordNumber = 3;  // the configuration form saved another record
    FrmManoeuvresForm& f = FrmManoeuvres();
    f.Show();
    EXPECT_EQ(f.SubRecordsChangedFlag, 1);
    EXPECT_TRUE(f.Option4.Value());
    EXPECT_EQ(f.Texte12.Text(), "2");
}

// Each row restarts on 12 cases with case 4 shown. "New record" appends record 13. "Replace the
// previous" overwrites 4. "Replace n° 7" overwrites the number typed in Texte12.
TEST_F(SelectedRecordTest, SaveTable) {
    struct Case {
        const char* name;
        std::function<void(FrmManoeuvresForm&)> choose;
        std::size_t masters;   // after the save
        int writtenAt;         // the record holding the new title
    } cases[] = {
        {"new record", [](FrmManoeuvresForm& f) { f.Option7.SetValue(true); }, 13, 13},
        {"replace the previous", [](FrmManoeuvresForm& f) { f.Option4.SetValue(true); }, 12, 4},
        {"replace n° 7",
         [](FrmManoeuvresForm& f) {
             f.Texte12.SetText("7");
             f.Option6.SetValue(true);
         },
         12, 7},
    };
    for (const Case& c : cases) {
        StartAgain();
        FrmManoeuvresForm& f = ShowOn(12, 4);
        c.choose(f);
        // Only choosing "new record" writes a number into Texte12: the next free one, 12 + 1 = 13.
        if (std::string(c.name) == "new record") EXPECT_EQ(f.Texte12.Text(), "13");
        f.Texte1.SetText("Edited title");
        f.Commande1.SetValue(true);
        EXPECT_EQ(Masters(), c.masters) << c.name;
        EXPECT_EQ(rt::RTrim(Master(c.writtenAt).Title.Text()), "Edited title") << c.name;
        // The configuration number of case 4 travels with the saved title, whichever record
        // receives it.
        EXPECT_EQ(Master(c.writtenAt).ConfigNumber, 4) << c.name;
        // After any successful save the form goes back to the hidden Option5 choice, and
        // SaveRecordNumber follows the record just written.
        EXPECT_TRUE(f.Option5.Value()) << c.name;
        EXPECT_FALSE(f.Option5.Visible()) << c.name;
        EXPECT_EQ(SaveRecordNumber, c.writtenAt) << c.name;
    }
}

// A window the user looks at between two clicks on the form.
class OtherWindow : public forms::Form {
public:
    OtherWindow() : Form("OtherWindow") {}
};

// Coming back to the form from another window is no new case: the choice and the typed title stay.
TEST_F(SelectedRecordTest, NewRecordStillAppendsAfterTheUserLookedAtAnotherWindow) {
    FrmManoeuvresForm& f = ShowOn(12, 4);
    const DatabaseRecord before = Master(4);
    // The second window is loaded before the choice is made, so that showing it and clicking back
    // on the form are the only events between the choice and Save.
    OtherWindow other;
    other.EnsureLoaded();
    f.Option7.SetValue(true);  // "New record"
    f.Texte1.SetText("Variant of case 4");
    other.Show();
    forms::SetActiveForm(&f);  // the user clicks back on the form, then Save
    // Reactivating the form must not reload the case, which would reset the choice to Option5 and
    // the title to "Case 4".
    EXPECT_TRUE(f.Option7.Value());
    f.Commande1.SetValue(true);
    EXPECT_EQ(Masters(), 13u);
    EXPECT_EQ(rt::RTrim(Master(13).Title.Text()), "Variant of case 4");
    EXPECT_EQ(Master(4), before) << "the selected case is left alone";
    other.UnloadForm();
}

// "Replace the n°" names a stored case, or nothing is written: a number below 1 is not case 1, and a
// number past the last case is no case to replace.
TEST_F(SelectedRecordTest, ReplaceTheNumberOutsideTheCasesIsRefused) {
    // "-3" and "0" lie below the first case, and "40" lies past the twelfth; each value gets a
    // fresh 12-case database.
    for (const char* typed : {"-3", "0", "40"}) {
        SCOPED_TRACE(typed);
        StartAgain();
        FrmManoeuvresForm& f = ShowOn(12, 4);
        // A byte snapshot of the whole file proves the refusal writes nothing at all, not merely
        // that the record count is unchanged.
        const std::vector<std::uint8_t> before = FileBytes(FilePath(DataDirectory, "lumavda.set"));
        f.Texte12.SetText(typed);
        f.Option6.SetValue(true);
        f.Texte1.SetText("Edited title");
        {
            // This script covers only the Save click: its one queued OK answers the refusal box,
            // whose prompt names the allowed range "from 1 to 12".
            ScriptedDialogs dialogs;
            dialogs.QueueMsgBox(vbOK);
            f.Commande1.SetValue(true);
            ASSERT_EQ(dialogs.shown().size(), 1u);
            EXPECT_EQ(dialogs.shown()[0].title, "Replace the n°");
            EXPECT_NE(dialogs.shown()[0].prompt.find("from 1 to 12"), std::string::npos) << dialogs.shown()[0].prompt;
        }
        EXPECT_EQ(FileBytes(FilePath(DataDirectory, "lumavda.set")), before);
        // Validation answering "yes" meets the same refusal and stays on the form.
        ScriptedDialogs dialogs;
        // Validation asks first through an input box; "yes" leads it into the same refusal,
        // answered by the queued OK.
        dialogs.QueueInputBox("yes").QueueMsgBox(vbOK);
        f.Command1.SetValue(true);
        EXPECT_TRUE(f.Visible());
        EXPECT_EQ(FileBytes(FilePath(DataDirectory, "lumavda.set")), before);
    }
}

// RunMode 0.5 makes the data read-only, so the "new record" save fails without appending a record.
TEST_F(SelectedRecordTest, RefusedSaveSaysSoAndTheRunIsNotTheSavedRecord) {
    FrmManoeuvresForm& f = ShowOn(12, 4);
    f.Option7.SetValue(true);
    const std::string stamp = f.Texte11.Text();
    RunMode = 0.5;  // read-only data
    f.Commande1.SetValue(true);
    EXPECT_EQ(Masters(), 12u);
    // The failure is reported in the title box itself, after the unchanged title, while the stamp
    // in Texte11 is left as it was.
    EXPECT_EQ(f.Texte1.Text(), "Case 4  CANNOT SAVE, files read-only or disk full");
    EXPECT_EQ(f.Texte11.Text(), stamp);
    f.Command1.SetValue(true);
    RunMode = 0;
    EXPECT_EQ(RecordSavedFlag, 0) << "the run header must not claim a saved record";
}

// The first row is the question's own default text, and it is accepted like "oui". "no", an empty
// answer and a cancelled box (nullopt) all keep the form open, leave the flag at 0 and append
// nothing.
TEST_F(SelectedRecordTest, ValidationQuestionAnswers) {
    struct Case {
        std::optional<std::string> answer;
        bool stays;
        double savedFlag;
        std::size_t masters;
    } cases[] = {
        {"Yes to save.  Else click on the option mentioned", false, -1, 13},
        {"oui", false, -1, 13},
        {"no", true, 0, 12},
        {std::string(), true, 0, 12},
        {std::nullopt, true, 0, 12},
    };
    for (const Case& c : cases) {
        StartAgain();
        FrmManoeuvresForm& f = ShowOn(12, 4);
        f.Option7.SetValue(true);
        ScriptedDialogs dialogs;
        dialogs.QueueInputBox(c.answer);
        f.Command1.SetValue(true);
        // A cancelled box has no text, so the messages name it "<cancel>".
        const std::string label = c.answer.value_or("<cancel>");
        ASSERT_EQ(dialogs.shown().size(), 1u) << label;
        // With "new record" chosen, the question quotes the number the save would get: 13.
        EXPECT_EQ(dialogs.shown()[0].prompt, " You have changed the data. Do you want to save the n°  13") << label;
        EXPECT_EQ(dialogs.shown()[0].title, "Warning  data not saved ") << label;
        EXPECT_EQ(f.Visible(), c.stays) << label;
        EXPECT_EQ(RecordSavedFlag, c.savedFlag) << label;
        EXPECT_EQ(Masters(), c.masters) << label;
    }
}

// Declining resets the choice to Option5, so the second Validation has nothing to ask, closes the
// form and still reports nothing saved.
TEST_F(SelectedRecordTest, DeclinedSaveStaysUnsavedAtTheSecondValidation) {
    FrmManoeuvresForm& f = ShowOn(12, 4);
    f.Option7.SetValue(true);
    {
        ScriptedDialogs dialogs;
        dialogs.QueueInputBox("no");
        f.Command1.SetValue(true);
    }
    EXPECT_TRUE(f.Option5.Value());
    f.Command1.SetValue(true);  // passes without asking
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(RecordSavedFlag, 0);
}

// With two cases and "replace n° 0", Validation asks the virgin-database question instead of the
// usual "save the n°" question; the cancel answer only ends the dialog.
TEST_F(SelectedRecordTest, VirginDatabaseQuestion) {
    FrmManoeuvresForm& f = ShowOn(2, 1);
    f.Texte12.SetText("0");
    f.Option6.SetValue(true);
    ScriptedDialogs dialogs;
    dialogs.QueueInputBox(std::nullopt);
    f.Command1.SetValue(true);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].prompt, " You begin to use a virgin database. Do you want to save the current data ?");
}

// In an automatic run (RunMode 1), showing the form validates at once without any question: the
// form hides, the flag becomes -1, and the changed record number reaches BufferedCase.
TEST_F(SelectedRecordTest, AutomaticRunValidatesOnActivation) {
    RunMode = 1;
    BuildDatabase(DataDirectory, 3);
    ReadSelectedCase(2);
    DCO.RecordNumber = 3;  // changed, yet nothing is asked in an automatic run
    FrmManoeuvres().Show();
    RunMode = 0;
    EXPECT_FALSE(FrmManoeuvres().Visible());
    EXPECT_EQ(RecordSavedFlag, -1);
    EXPECT_EQ(BufferedCase.DCO.RecordNumber, 3);
}

TEST_F(SelectedRecordTest, RecordListLeavesTheCaseAndItsDatasetAlone) {
    FrmManoeuvresForm& f = ShowOn(3, 2);
    // A fractional dataset number shows whether the listing rounds it or overwrites it.
    UserDataSetNumber = 2.5;
    f.ShowRecordList();
    EXPECT_EQ(DDA.RecordNumber, 2);
    EXPECT_EQ(UserDataSetNumber, 2.5);
    // The listing fills Texte14, beginning with the database path.
    EXPECT_EQ(f.Texte14.Text().rfind("Database path:@ " + DataDirectory, 0), 0u);
}

// Each save choice shows the list of all cases at once, in a form that keeps its size: Save stays
// where the pointer left it.
TEST_F(SelectedRecordTest, SaveChoicesRefreshTheRecordListAndKeepTheFormSize) {
    FrmManoeuvresForm& f = ShowOn(3, 2);
    struct Case {
        const char* choice;
        std::function<void()> choose;
    } cases[] = {
        {"new record", [&] { f.Option7.SetValue(true); }},
        {"replace the previous", [&] { f.Option4.SetValue(true); }},
        {"replace the n°", [&] { f.Option6.SetValue(true); }},
        {"leaving the number box", [&] {
             f.Texte12.SetText("3");
             // Leaving the number box raises its LostFocus handler, which refreshes the list just
             // as an option click does.
             f.Texte12.RaiseLostFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.choice);
        // Before each row the choice is reset and Texte14 is overwritten, so a passing check
        // proves this row's own action refreshed the list.
        f.Option5.SetValue(true);
        f.Texte14.SetText("dataset");
        c.choose();
        EXPECT_EQ(f.Texte14.Text().rfind("Database path:@ " + DataDirectory, 0), 0u) << f.Texte14.Text();
        EXPECT_EQ(f.WindowState(), forms::vbNormal);
        EXPECT_EQ(DDA.RecordNumber, 2);
    }
}

// A number beyond the range of numbers in a box that Save reads is named before anything is applied:
// no record written, the release of the case in memory unchanged, the normal pointer back.
TEST_F(SelectedRecordTest, SaveChecksItsNumberBoxesBeforeApplyingAny) {
    // "1e400" overflows a double; the message must name the box by its caption, "User dataset" for
    // Texte13 and "Replace the n°" for Texte12.
    for (const auto& [box, caption] : {std::pair{"Texte13", "User dataset"}, std::pair{"Texte12", "Replace the n°"}}) {
        SCOPED_TRACE(box);
        StartAgain();
        FrmManoeuvresForm& f = ShowOn(3, 2);
        f.Option7.SetValue(true);  // "New record"
        const std::vector<std::uint8_t> file = FileBytes(FilePath(DataDirectory, "lumavda.set"));
        const std::string builtWith = DDA.BuiltWith.Text();
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        // FindControl returns a generic control; both boxes tested here are text boxes, hence the
        // cast.
        static_cast<forms::TextBox*>(f.FindControl(box))->SetText("1e400");
        f.Commande1.SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt,
                  "The box \"" + std::string(caption) + "\" cannot hold \"1e400\": the number is beyond the range of numbers.");
        EXPECT_EQ(FileBytes(FilePath(DataDirectory, "lumavda.set")), file);
        // DDA.BuiltWith is what Save would stamp, so an unchanged value shows that nothing was
        // applied before the check failed.
        EXPECT_EQ(DDA.BuiltWith.Text(), builtWith);
        EXPECT_EQ(f.Commande1.MousePointer(), 0);
        EXPECT_TRUE(f.Option7.Value());
    }
}
