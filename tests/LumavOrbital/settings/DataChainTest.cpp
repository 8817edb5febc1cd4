// The whole data-entry chain on a small database: the browser hands the chosen case to the
// configuration, orbit and manoeuvre forms, and the selected-record form ends it with Run enabled.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "LumavOrbital/settings/WritesAfterTheJob.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Strings.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "platform/settings/Settings.h"
#include "tests/LumavOrbital/database/DatabaseTestSupport.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// The main window's Run controls, which the selected-record form reaches by the window's name. The
// real window would start the run at the end of the chain; the stand-in keeps these tests on the
// chain, and the test below keeps it true to the real window.
class RunWindowStandIn : public forms::Form {
public:
    RunWindowStandIn() : Form("FrmDessin") {
        Commande13.SetVisible(false);
        for (forms::Control* c : std::initializer_list<forms::Control*>{&Commande14, &Commande15, &mnuRun})
            c->SetEnabled(false);
    }
    forms::CommandButton Commande13{this, "Commande13"};
    forms::CommandButton Commande14{this, "Commande14"};
    forms::CommandButton Commande15{this, "Commande15"};
    forms::Menu mnuRun{this, "mnuRun"};
};

}  // namespace

class DataChainTest : public DatabaseTest {
public:
    void SetUp() override {
        SetLocaleOverride({".", ",", DateOrder::DayMonthYear});
        DatabaseTest::SetUp();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        DrawingEngine = std::make_shared<RecordingDraw>();
        BuildDatabase(DataDirectory, 3);
        main = std::make_unique<RunWindowStandIn>();
        main->EnsureLoaded();
        main->Show();
    }
    void TearDown() override {
        if (main->Loaded()) main->UnloadForm();
        main.reset();
        DrawingEngine.reset();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        DatabaseTest::TearDown();
        ClearLocaleOverride();
    }
    static int Occurrences(const std::string& text, const std::string& piece) {
        int n = 0;
        for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
        return n;
    }
    void ExpectRunEnabled() const {
        EXPECT_TRUE(main->Commande14.Enabled());
        EXPECT_TRUE(main->Commande13.Visible());
        EXPECT_TRUE(main->Commande15.Enabled());
        EXPECT_TRUE(main->mnuRun.Enabled());
    }
    std::unique_ptr<RunWindowStandIn> main;
};

TEST_F(DataChainTest, DetailsReviewWalksEveryFormToAnEnabledRun) {
    ScriptedDialogs dialogs;
    FrmListeMaForm& browser = FrmListeMa();
    browser.Show();
    browser.Check3.SetValue(forms::vbChecked);  // "Details"
    browser.DéfilementH1.SetValue(2);
    browser.Command1.SetValue(true);
    ASSERT_TRUE(frmConfig().Visible());
    EXPECT_EQ(DirectRunFlag, 0);

    frmConfig().Command1.SetValue(true);
    ASSERT_TRUE(FrmEllipse().Visible());
    FrmEllipse().Command1.SetValue(true);
    ASSERT_TRUE(FrmPulses().Visible());
    EXPECT_EQ(rt::Left(FrmPulses().Texte12.Text(), 2), "n°");
    EXPECT_EQ(DPU.RecordNumber, 2);

    FrmPulses().Command1.SetValue(true);
    ASSERT_TRUE(FrmManoeuvres().Visible());
    // Each form of the chain has its lines in the run header, the manoeuvre form's once.
    EXPECT_EQ(Occurrences(RunSummaryText, "BodiesPerturbName/Flags"), 1);
    EXPECT_FALSE(main->Commande14.Enabled()) << "Run waits for the end of the chain";

    FrmManoeuvres().Option5.SetValue(true);  // "Do not save": the case runs as read
    FrmManoeuvres().Command1.SetValue(true);
    EXPECT_FALSE(FrmManoeuvres().Visible());
    EXPECT_FALSE(browser.Visible());
    ExpectRunEnabled();
    EXPECT_EQ(CurrentSubRecordNumbers.Manoeuvre, 2);
    for (const auto& d : dialogs.shown()) ADD_FAILURE() << "asked: " << d.title << " / " << d.prompt;
}

TEST_F(DataChainTest, RunWithoutDetailsValidatesEachFormItselfAndEnablesRun) {
    ScriptedDialogs dialogs;
    FrmListeMaForm& browser = FrmListeMa();
    browser.Show();
    browser.DéfilementH1.SetValue(3);
    browser.Command1.SetValue(true);  // "Run"
    EXPECT_EQ(DirectRunFlag, 1);
    for (forms::Form* f : std::initializer_list<forms::Form*>{&frmConfig(), &FrmEllipse(), &FrmPulses(), &FrmManoeuvres()})
        EXPECT_FALSE(f->Visible()) << f->Name();
    ExpectRunEnabled();
    EXPECT_EQ(DPU.RecordNumber, 3);
    EXPECT_EQ(CurrentSubRecordNumbers.Manoeuvre, 3);
}

// An edit left unsaved in the manoeuvre form stays with that pass through the chain: the case
// opened again runs its stored sub-record, and the run header's claim of a saved record is true.
TEST_F(DataChainTest, ACaseOpenedAgainRunsItsStoredManoeuvreNotTheEditLeftUnsaved) {
    ScriptedDialogs dialogs;
    FrmListeMaForm& browser = FrmListeMa();
    browser.Show();
    browser.Check3.SetValue(forms::vbChecked);  // "Details"
    browser.DéfilementH1.SetValue(2);
    browser.Command1.SetValue(true);
    frmConfig().Command1.SetValue(true);
    FrmEllipse().Command1.SetValue(true);
    FrmPulsesForm& pulses = FrmPulses();
    ASSERT_TRUE(pulses.Visible());
    const std::string storedHalfArc = pulses.Text6.Text();
    ASSERT_NE(storedHalfArc, "99");
    pulses.Text6.SetText("99");
    pulses.Command1.SetValue(true);
    ASSERT_TRUE(FrmManoeuvres().Visible());
    EXPECT_FALSE(pulses.Visible());
    EXPECT_EQ(DPU.HalfArc, 99);
    FrmManoeuvres().Option5.SetValue(true);  // "Do not save"
    FrmManoeuvres().Command1.SetValue(true);
    ASSERT_FALSE(FrmManoeuvres().Visible());

    // "Open Data", the same case, Details unticked, Run.
    browser.Show();
    browser.Check3.SetValue(forms::vbUnchecked);
    browser.DéfilementH1.SetValue(2);
    browser.Command1.SetValue(true);
    ExpectRunEnabled();
    EXPECT_EQ(pulses.Text6.Text(), storedHalfArc);
    EXPECT_EQ(DPU.HalfArc, ValText(storedHalfArc));
    EXPECT_EQ(RecordSavedFlag, -1);
    for (const auto& d : dialogs.shown()) ADD_FAILURE() << "asked: " << d.title << " / " << d.prompt;
}

// A data form validated and then brought back to the front, while the next form of the chain is
// open, keeps what the user validated in it, on screen and in the case the run uses. A new showing
// of the form, or another case, shows the stored record again.
TEST_F(DataChainTest, AValidatedFormBroughtBackToTheFrontKeepsItsEditsUntilANewShowing) {
    ScriptedDialogs dialogs;
    FrmListeMaForm& browser = FrmListeMa();
    auto openWithDetails = [&](int record) {
        browser.Show();
        browser.Check3.SetValue(forms::vbChecked);  // "Details"
        browser.DéfilementH1.SetValue(record);
        browser.Command1.SetValue(true);
    };
    openWithDetails(2);
    FrmConfigForm& config = frmConfig();
    FrmEllipseForm& orbit = FrmEllipse();
    const std::string storedMass = config.Text1.Text();
    ASSERT_NE(storedMass, "1500");
    config.Text1.SetText("1500");
    config.Command1.SetValue(true);
    ASSERT_TRUE(orbit.Visible());
    const std::string storedInclination = orbit.Text3.Text(), storedNode = orbit.Text4.Text();
    ASSERT_NE(storedInclination, "51.6");
    ASSERT_NE(storedNode, "12");

    forms::SetActiveForm(&config);  // clicked behind the orbit form
    EXPECT_EQ(config.Text1.Text(), "1500");
    EXPECT_EQ(DCO.InitialMass, 1500);
    forms::SetActiveForm(&orbit);
    orbit.Text3.SetText("51.6");
    orbit.Text4.SetText("12");
    orbit.Command1.SetValue(true);
    ASSERT_TRUE(FrmPulses().Visible());
    forms::SetActiveForm(&orbit);
    EXPECT_EQ(orbit.Text3.Text(), "51.6");
    EXPECT_EQ(orbit.Text4.Text(), "12");
    forms::SetActiveForm(&config);
    EXPECT_EQ(config.Text1.Text(), "1500");

    forms::SetActiveForm(&FrmPulses());
    FrmPulses().Command1.SetValue(true);
    FrmManoeuvres().Option5.SetValue(true);  // "Do not save"
    FrmManoeuvres().Command1.SetValue(true);
    ExpectRunEnabled();
    EXPECT_EQ(DCO.InitialMass, 1500);
    EXPECT_DOUBLE_EQ(DEL.Inclination, 51.6);
    EXPECT_EQ(DEL.Raan, 12);

    // The next pass through the chain shows the records as stored.
    openWithDetails(2);
    EXPECT_EQ(config.Text1.Text(), storedMass);
    EXPECT_NE(DCO.InitialMass, 1500);
    config.Command1.SetValue(true);
    EXPECT_EQ(orbit.Text3.Text(), storedInclination);
    EXPECT_EQ(orbit.Text4.Text(), storedNode);

    // Another case picked while the form is still shown: the form shows that case's record.
    config.Text3.SetText("4321");  // the specific impulse
    openWithDetails(3);
    ASSERT_TRUE(config.Visible());
    EXPECT_EQ(DCO.RecordNumber, 3);
    EXPECT_EQ(ValText(config.Text3.Text()), 1003);
    for (const auto& d : dialogs.shown()) ADD_FAILURE() << "asked: " << d.title << " / " << d.prompt;
}

// The run header's claim that the case run is the saved record holds only when every edit the data
// forms validated is in the records: the record form's own save writes the master record alone.
TEST_F(DataChainTest, RecordSavedFlagIsZeroWhileAnEditTheRunUsesIsNotInTheRecords) {
    struct Case {
        const char* name;
        bool edit;                            // 99 typed in the half-arc box (stored 12)
        std::function<void(ScriptedDialogs&)> save;  // what the user does in the record form
        double flag;
    };
    auto doNotSave = [](ScriptedDialogs&) { FrmManoeuvres().Option5.SetValue(true); };
    const Case cases[] = {
        {"no edit, Do not save", false, doNotSave, -1},
        {"edit, Do not save", true, doNotSave, 0},
        {"edit, Replace the previous", true,
         [](ScriptedDialogs&) {
             FrmManoeuvres().Option4.SetValue(true);
             FrmManoeuvres().Commande1.SetValue(true);
         },
         0},
        {"edit stored as a record of the new case", true,
         [](ScriptedDialogs& dialogs) {
             FrmManoeuvres().Option7.SetValue(true);
             dialogs.QueueMsgBox(vbYes);
             FrmManoeuvres().Commande1.SetValue(true);
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ScriptedDialogs dialogs;
        FrmListeMaForm& browser = FrmListeMa();
        browser.Show();
        browser.Check3.SetValue(forms::vbChecked);  // "Details"
        browser.DéfilementH1.SetValue(2);
        browser.Command1.SetValue(true);
        frmConfig().Command1.SetValue(true);
        FrmEllipse().Command1.SetValue(true);
        ASSERT_EQ(ValText(FrmPulses().Text6.Text()), 12);
        if (c.edit) FrmPulses().Text6.SetText("99");
        FrmPulses().Command1.SetValue(true);
        ASSERT_TRUE(FrmManoeuvres().Visible());
        c.save(dialogs);
        FrmManoeuvres().Command1.SetValue(true);
        ASSERT_FALSE(FrmManoeuvres().Visible());
        ExpectRunEnabled();
        EXPECT_EQ(DPU.HalfArc, c.edit ? 99 : 12);
        EXPECT_EQ(RecordSavedFlag, c.flag);
    }
}

// "New record" with edits the forms' records lack: the user is told before anything is written, and
// may store the edits as new sub-records of the new case; the case the edits started from stays as it
// was, byte for byte.
TEST_F(DataChainTest, NewRecordOffersToStoreTheEditsTheSubRecordsLack) {
    struct Case {
        const char* answer;
        int answerCode;
        bool written;   // a new master record
        bool withEdits; // it points to new sub-records holding the edits
    };
    for (const Case& c : {Case{"Yes", vbYes, true, true}, Case{"No", vbNo, true, false},
                          Case{"Cancel", vbCancel, false, false}}) {
        SCOPED_TRACE(c.answer);
        // Each answer starts from a fresh program on a fresh database.
        TearDown();
        SetUp();
        const std::vector<std::uint8_t> files[] = {FileBytes(FilePath(DataDirectory, "lumavda.set")),
                                                   FileBytes(FilePath(DataDirectory, "lumavco.set")),
                                                   FileBytes(FilePath(DataDirectory, "lumavpu.set"))};
        ScriptedDialogs dialogs;
        FrmListeMaForm& browser = FrmListeMa();
        browser.Show();
        browser.Check3.SetValue(forms::vbChecked);  // "Details"
        browser.DéfilementH1.SetValue(2);
        browser.Command1.SetValue(true);
        frmConfig().Text1.SetText("777");  // the mass
        frmConfig().Command1.SetValue(true);
        FrmEllipse().Command1.SetValue(true);  // the orbit as stored
        FrmPulses().Text6.SetText("99");       // the half arc
        FrmPulses().Command1.SetValue(true);
        FrmManoeuvresForm& f = FrmManoeuvres();
        ASSERT_TRUE(f.Visible());
        f.Option7.SetValue(true);  // "New record"
        dialogs.QueueMsgBox(c.answerCode);
        f.Commande1.SetValue(true);
        ASSERT_EQ(dialogs.shown().size(), 1u);
        const std::string said = dialogs.shown()[0].prompt;
        EXPECT_NE(said.find("Configuration"), std::string::npos) << said;
        EXPECT_NE(said.find("Pulses"), std::string::npos) << said;
        EXPECT_EQ(said.find("Orbit"), std::string::npos) << said;

        const std::size_t masters = RecordsIn(FilePath(DataDirectory, "lumavda.set"), DatabaseRecordLength);
        EXPECT_EQ(masters, c.written ? 4u : 3u);
        // The three stored cases are left as they were.
        EXPECT_TRUE(std::equal(files[0].begin(), files[0].end(), FileBytes(FilePath(DataDirectory, "lumavda.set")).begin()));
        EXPECT_TRUE(std::equal(files[1].begin(), files[1].end(), FileBytes(FilePath(DataDirectory, "lumavco.set")).begin()));
        EXPECT_TRUE(std::equal(files[2].begin(), files[2].end(), FileBytes(FilePath(DataDirectory, "lumavpu.set")).begin()));
        if (!c.written) continue;
        const DatabaseRecord created =
            RecordAt<DatabaseRecord>(FilePath(DataDirectory, "lumavda.set"), 4, DatabaseRecordLength);
        EXPECT_EQ(created.OrbitNumber, 2);
        if (!c.withEdits) {
            EXPECT_EQ(created.ConfigNumber, 2);
            EXPECT_EQ(created.ManoeuvreNumber, 2);
            continue;
        }
        ASSERT_EQ(created.ConfigNumber, 4);
        ASSERT_EQ(created.ManoeuvreNumber, 4);
        EXPECT_EQ(RecordAt<ConfigRecord>(FilePath(DataDirectory, "lumavco.set"), 4, ConfigRecordLength).InitialMass, 777);
        EXPECT_EQ(RecordAt<ManoeuvreRecord>(FilePath(DataDirectory, "lumavpu.set"), 4, ManoeuvreRecordLength).HalfArc, 99);
        // The new case opened again shows what the user saw.
        ReadSelectedCase(4);
        EXPECT_EQ(DCO.InitialMass, 777);
        EXPECT_EQ(DPU.HalfArc, 99);
    }
}

// Without edits, or once the forms saved them, "New record" asks nothing.
TEST_F(DataChainTest, NewRecordAsksNothingWhenTheFormsHoldTheirRecords) {
    ScriptedDialogs dialogs;
    FrmListeMaForm& browser = FrmListeMa();
    browser.Show();
    browser.Check3.SetValue(forms::vbChecked);
    browser.DéfilementH1.SetValue(2);
    browser.Command1.SetValue(true);
    frmConfig().Text1.SetText("777");
    frmConfig().Coche7.SetValue(forms::vbUnchecked);  // the edit saved as a record of its own
    frmConfig().Commande1.SetValue(true);
    frmConfig().Command1.SetValue(true);
    FrmEllipse().Command1.SetValue(true);
    FrmPulses().Command1.SetValue(true);
    FrmManoeuvres().Option7.SetValue(true);
    FrmManoeuvres().Commande1.SetValue(true);
    EXPECT_TRUE(dialogs.shown().empty());
    const DatabaseRecord created = RecordAt<DatabaseRecord>(FilePath(DataDirectory, "lumavda.set"), 4, DatabaseRecordLength);
    EXPECT_EQ(created.ConfigNumber, 4);
    EXPECT_EQ(created.ManoeuvreNumber, 2);
}

// The selected-record form finds its controls by name only: the real main window carries each of
// them, of the kind the stand-in gives it, or the chain would end without enabling Run.
TEST(DataChainStandIn, TheRealMainWindowHasTheControlsTheChainReaches) {
    ResetProgram();
    {
        RunWindowStandIn standIn;
        FrmDessinForm& real = FrmDessin();
        for (const char* name : {"Commande12", "Commande13", "Commande14", "Commande15", "mnuRun"}) {
            forms::Control* control = real.FindControl(name);
            ASSERT_NE(control, nullptr) << name;
            forms::Control* stand = standIn.FindControl(name);
            if (!stand) continue;  // Commande12: the chain only shows it again
            EXPECT_EQ(typeid(*control), typeid(*stand)) << name;
        }
    }
    ResetProgram();
}

// While a job runs the case in memory is the job's: a data form still on screen neither reads another
// sub-record into it (its record bar), nor copies its boxes into it (Validation), nor writes its record
// (Save), and asks nothing; the next form of the chain does not open. At the job's end Validation
// goes on with the chain again.
TEST_F(DataChainTest, WhileAJobRunsTheDataFormsLeaveItsCaseAlone) {
    struct Case {
        const char* name;
        std::function<forms::Form&()> form;
        std::function<void()> edit;          // the form's title changed by the user
        std::function<bool()> nextShown;     // the chain went on after Validation
    };
    const Case cases[] = {
        {"configuration", [] () -> forms::Form& { return frmConfig(); },
         [] { frmConfig().Text8.SetText("Edited during the job"); }, [] { return FrmEllipse().Visible(); }},
        {"orbit", [] () -> forms::Form& { return FrmEllipse(); },
         [] { FrmEllipse().Text7.SetText("Edited during the job"); }, [] { return FrmPulses().Visible(); }},
        {"thrust arcs", [] () -> forms::Form& { return FrmPulses(); },
         [] { FrmPulses().Texte11.SetText("Edited during the job"); }, [] { return FrmManoeuvres().Visible(); }},
        {"selected record", [] () -> forms::Form& { return FrmManoeuvres(); },
         [] {
             FrmManoeuvres().Texte1.SetText("Edited during the job");
             FrmManoeuvres().Option4.SetValue(true);  // "Replace the previous": Save and Validation write
         },
         [this] { return main->Commande14.Enabled(); }},
    };
    const char* const files[] = {"lumavda.set", "lumavop.set", "lumavco.set", "lumavel.set", "lumavpu.set",
                                 "lumavn11.set", "lumavn12.set", "lumavn13.set", "lumavn14.set"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        FrmListeMaForm& browser = FrmListeMa();
        browser.Show();
        browser.Check3.SetValue(forms::vbChecked);  // "Details"
        browser.DéfilementH1.SetValue(2);
        browser.Command1.SetValue(true);
        for (forms::Form* f : std::initializer_list<forms::Form*>{&frmConfig(), &FrmEllipse(), &FrmPulses()}) {
            if (f == &c.form()) break;
            f->FindControl("Command1")->RaiseClick();
        }
        forms::Form& form = c.form();
        ASSERT_TRUE(form.Visible());
        c.edit();
        std::vector<std::vector<std::uint8_t>> database;
        for (const char* file : files) database.push_back(FileBytes(FilePath(DataDirectory, file)));
        {
            const DatabaseRecord dda = DDA;
            const ConfigRecord dco = DCO;
            const OrbitRecord del = DEL;
            const ManoeuvreRecord dpu = DPU;
            const auto dn = DN;
            const SubRecordNumbers numbers = CurrentSubRecordNumbers;
            const double savedFlag = RecordSavedFlag;
            ScriptedDialogs dialogs;
            const RunningJob job;
            if (forms::Control* bar = form.FindControl("DéfilementH1")) static_cast<forms::HScrollBar*>(bar)->SetValue(1);
            form.FindControl("Commande1")->RaiseClick();  // Save
            form.FindControl("Command1")->RaiseClick();   // Validation
            EXPECT_TRUE(DDA == dda && DCO == dco && DEL == del && DPU == dpu && DN == dn)
                << "the case in memory is no longer the one the job runs";
            EXPECT_EQ(CurrentSubRecordNumbers, numbers);
            EXPECT_EQ(RecordSavedFlag, savedFlag);
            EXPECT_FALSE(c.nextShown()) << "the chain went on inside the job";
            for (const auto& d : dialogs.shown()) ADD_FAILURE() << "asked: " << d.title << " / " << d.prompt;
        }
        for (std::size_t i = 0; i < std::size(files); ++i)
            EXPECT_EQ(FileBytes(FilePath(DataDirectory, files[i])), database[i]) << files[i] << " was written";

        ScriptedDialogs dialogs;
        if (&form == &FrmManoeuvres()) FrmManoeuvres().Option5.SetValue(true);  // "Do not save"
        form.FindControl("Command1")->RaiseClick();
        EXPECT_TRUE(c.nextShown()) << "Validation does not come back after the job";
    }
}

namespace {

// What a running job reads after its start of the case in memory and of the values the data forms
// set for it; the records' save times aside, which a Save sets to the clock.
struct JobReadValues {
    DatabaseRecord dda;
    ConfigRecord dco;
    OrbitRecord del;
    ManoeuvreRecord dpu;
    rt::FixedArray<ExtensionRecord, 11, 14> dn;
    double startDayCount = 0, frameTilt = 0, geoAdjust = 0, alpha = 0, beta = 0;
    std::string dateText;

    static JobReadValues Now() {
        JobReadValues v{DDA, DCO, DEL, DPU, DN, StartDayCount, FrameTiltDeg, GeoAdjustFlag, ThrustAlphaEffective,
                        ThrustBetaEffective, CalendarDateT0Text};
        v.dco.SaveTime = v.del.SaveTime = v.dpu.SaveTime = 0;
        return v;
    }
    bool operator==(const JobReadValues&) const = default;

    // The parts that differ, for the failure message.
    std::string Against(const JobReadValues& o) const {
        std::string parts;
        auto part = [&](bool same, const char* name) {
            if (!same) parts += std::string(" ") + name;
        };
        part(dda == o.dda, "DDA");
        part(dco == o.dco, "DCO");
        part(del == o.del, "DEL");
        part(dpu == o.dpu, "DPU");
        part(dn == o.dn, "DN");
        part(startDayCount == o.startDayCount, "StartDayCount");
        part(frameTilt == o.frameTilt, "FrameTiltDeg");
        part(geoAdjust == o.geoAdjust, "GeoAdjustFlag");
        part(alpha == o.alpha && beta == o.beta, "ThrustAlpha/BetaEffective");
        part(dateText == o.dateText, "CalendarDateT0Text");
        return parts.empty() ? " none" : parts;
    }
};

// Answers OK, and No to a question, as a user who lets the typed values stand.
class LetTheInputStand final : public DialogResponder {
public:
    LetTheInputStand() { previous_ = SetDialogResponder(this); }
    ~LetTheInputStand() override { SetDialogResponder(previous_); }
    LetTheInputStand(const LetTheInputStand&) = delete;
    LetTheInputStand& operator=(const LetTheInputStand&) = delete;
    int AnswerMsgBox(const std::string&, int buttons, const std::string&) override {
        return (buttons & 7) == vbYesNo ? vbNo : vbOK;
    }
    std::optional<std::string> AnswerInputBox(const std::string&, const std::string&,
                                              const std::string& defaultText) override {
        return defaultText;
    }

private:
    DialogResponder* previous_ = nullptr;
};

enum class ChainStep { Config, Orbit, Pulses };

// An input of a data form that writes what a running job reads after its start.
struct DataFormInput {
    const char* name;
    ChainStep form;
    std::function<void()> input;
    std::function<void()> before = nullptr;  // what makes the input change something, set first
    bool writes = true;                      // without a job the input changes what a job reads
    std::function<void()> wrote = nullptr;   // what it writes then, where the case names it
    std::function<void()> later = nullptr;   // another value given to the same input
};

// The day count of the date the boxes show, as a run starting from them takes it.
double DayCountOf(const std::string& day, const std::string& month, const std::string& year) {
    double jd = 0, dayCount = 0;
    CalendarToJD(ValText(year), ValText(month), ValText(day), jd, dayCount);
    return dayCount;
}

// A form shown anew shows its stored record again, completed where a field is missing; during a job
// it shows the case in memory.
void ShowAgain(forms::Form& f) {
    f.Hide();
    f.Show();
}

void ChooseFocus(const std::string& body) {
    FrmEllipseForm& f = FrmEllipse();
    for (int i = 0; i < f.ListeModifiable1.ListCount(); ++i)
        if (f.ListeModifiable1.List(i) == body) f.ListeModifiable1.SetListIndex(i);
}

void Toggle(forms::CheckBox& box) { box.SetValue(box.Value() == forms::vbChecked ? 0 : 1); }

// A result row pasted into the configuration form and taken by the orbit form (11 columns: the
// last is the time, which moves the epoch on from the case's).
void PasteResultRow(const std::string& seconds) {
    frmConfig().Texte8.SetText("1\t2000000\t3000000\t10\t20\t30\t4\t5\t40\t6\t" + seconds);
    FrmEllipse().Coche3.SetValue(forms::vbUnchecked);
    FrmEllipse().Coche3.SetValue(forms::vbChecked);
}

void GreenwichLongitude(const std::string& degrees) {
    FrmPulses().Text14.SetText(degrees);
    FrmPulses().Text14.RaiseDblClick();
}

void UnitThrust(const std::string& value) {
    frmConfig().Text4.SetText(value);
    frmConfig().Text4.RaiseLostFocus();
}

void PasteMass(const std::string& kg) {
    frmConfig().Texte8.SetText("1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t" + kg);
    frmConfig().Texte8.RaiseDblClick();
}

void AsymptoteCalculator(const std::string& apoapsis) {
    FrmEllipse().Text1.SetText(apoapsis);
    FrmEllipse().Commande2.RaiseClick();
}

std::vector<DataFormInput> DataFormInputs() {
    using S = ChainStep;
    return {
        {"orbit form, year of time 0", S::Orbit, [] { FrmEllipse().Texte4(2).SetText("2031"); }, [] {}, true,
         [] {
             FrmEllipseForm& f = FrmEllipse();
             EXPECT_EQ(StartDayCount, DayCountOf(f.Texte4(0).Text(), f.Texte4(1).Text(), "2031"));
             EXPECT_EQ(CalendarDateT0Text, "____CalendarDate_at_T=0_@" + f.Texte4(0).Text() + "/" +
                                               f.Texte4(1).Text() + "/2031");
         },
         [] { FrmEllipse().Texte4(2).SetText("2035"); }},
        {"orbit form, Julian day of time 0", S::Orbit, [] { FrmEllipse().Texte3.SetText("2462000.25"); }, nullptr,
         true, nullptr, [] { FrmEllipse().Texte3.SetText("2463000.75"); }},
        {"orbit form, focus", S::Orbit, [] { ChooseFocus("Sun"); }, nullptr, true, nullptr,
         [] { ChooseFocus("Earth"); }},
        {"orbit form, reference radius", S::Orbit, [] { FrmEllipse().Textevisu(0).RaiseDblClick(); },
         [] { FrameTiltDeg = 0; }, true, nullptr, [] { ChooseFocus("Sun"); }},
        {"orbit form, variable power", S::Orbit, [] { FrmEllipse().Texte6.SetText("1"); }, nullptr, true, nullptr,
         [] { FrmEllipse().Texte6.SetText("0"); }},
        {"orbit form, view preset", S::Orbit, [] { FrmEllipse().Option6(1).SetValue(true); }, nullptr, true, nullptr,
         [] { FrmEllipse().Option6(2).SetValue(true); }},
        {"orbit form, hyperbola", S::Orbit, [] { Toggle(FrmEllipse().Coche1); }, nullptr, true, nullptr,
         [] { Toggle(FrmEllipse().Coche1); }},
        {"orbit form, GEO adjustment", S::Orbit, [] { Toggle(FrmEllipse().Check5); }, nullptr, true, nullptr,
         [] { Toggle(FrmEllipse().Check5); }},
        {"orbit form, asymptote calculator", S::Orbit, [] { AsymptoteCalculator("3000"); }, nullptr, true, nullptr,
         [] { AsymptoteCalculator("5000"); }},
        // The second row's time counts from the epoch the first one left.
        {"orbit form, pasted result row", S::Orbit, [] { PasteResultRow("86400"); }, nullptr, true, nullptr,
         [] { PasteResultRow("172800"); }},
        {"manoeuvre form, end criterion", S::Pulses, [] { FrmPulses().Option2.SetValue(true); }, [] {}, true,
         [] {
             EXPECT_EQ(rt::Trim(DPU.CriterionName.Text()), "ExcMini");
             EXPECT_EQ(DPU.CriterionCode, 2);
         },
         [] { FrmPulses().Option1.SetValue(true); }},
        {"manoeuvre form, first arc centre", S::Pulses, [] { FrmPulses().Option4.SetValue(true); }, nullptr, true,
         nullptr, [] { FrmPulses().Option3.SetValue(true); }},
        {"manoeuvre form, Julian day of time 0", S::Pulses, [] { FrmPulses().Text2.SetText("2462000.5"); }, nullptr,
         true, nullptr, [] { FrmPulses().Text2.SetText("2463000.5"); }},
        {"manoeuvre form, year of time 0", S::Pulses, [] { FrmPulses().Text8(2).SetText("2031"); }, [] {}, true,
         [] {
             FrmPulsesForm& f = FrmPulses();
             EXPECT_EQ(StartDayCount, DayCountOf(f.Text8(0).Text(), f.Text8(1).Text(), "2031"));
             EXPECT_EQ(DEL.JulianDayT0, StartDayCount + DayCountEpochJD);
         },
         [] { FrmPulses().Text8(2).SetText("2035"); }},
        // The second shift counts from the epoch the first one left.
        {"manoeuvre form, Greenwich longitude", S::Pulses, [] { GreenwichLongitude("45"); },
         [] { FrmPulses().Text2.SetText("2460000.5"); }, true, nullptr, [] { GreenwichLongitude("90"); }},
        {"manoeuvre form, analytical planets", S::Pulses, [] { Toggle(FrmPulses().Check1); },
         [] { StartDayCount = 0; }, true, nullptr, [] { Toggle(FrmPulses().Check1); }},
        {"manoeuvre form, spiral", S::Pulses, [] { Toggle(FrmPulses().Check3); }, nullptr, true, nullptr,
         [] { Toggle(FrmPulses().Check3); }},
        {"manoeuvre form, manual arcs", S::Pulses, [] { Toggle(FrmPulses().Coche8); }, nullptr, true, nullptr,
         [] { Toggle(FrmPulses().Coche8); }},
        {"manoeuvre form, arcs in eccentric anomaly", S::Pulses, [] { FrmPulses().Coche1.SetValue(true); }, nullptr,
         true, nullptr, [] { FrmPulses().Coche6.SetValue(true); }},
        {"manoeuvre form, time log of arcs", S::Pulses, [] { FrmPulses().Coche6.SetValue(true); }, nullptr, true,
         nullptr, [] { FrmPulses().Coche5.SetValue(true); }},
        {"configuration form, frame of set 1", S::Config, [] { frmConfig().Option1(1).SetValue(true); }, nullptr,
         true, nullptr, [] { frmConfig().Option1(2).SetValue(true); }},
        {"configuration form, successive sets", S::Config,
         [] {
             frmConfig().Option4.SetValue(true);
             frmConfig().Option5.SetValue(true);
         },
         [] { DCO.AlphaSet1 = 12; }, true, nullptr, [] { frmConfig().Option4.SetValue(true); }},
        {"configuration form, out of plane", S::Config, [] { Toggle(frmConfig().Coche8); }, nullptr, true, nullptr,
         [] { Toggle(frmConfig().Coche8); }},
        {"configuration form, spin strategy", S::Config, [] { Toggle(frmConfig().Coche3); }, nullptr, true, nullptr,
         [] { Toggle(frmConfig().Coche3); }},
        {"configuration form, unit thrust", S::Config, [] { UnitThrust("0.25"); }, nullptr, true, nullptr,
         [] { UnitThrust("0.5"); }},
        {"configuration form, pasted mass", S::Config, [] { PasteMass("777"); }, nullptr, true, nullptr,
         [] { PasteMass("888"); }},
        {"orbit form, shown again", S::Orbit, [] { ShowAgain(FrmEllipse()); }, [] { DEL.ProximityFactor = 0; },
         false},
        {"manoeuvre form, shown again", S::Pulses, [] { ShowAgain(FrmPulses()); }, [] {}, false},
        {"configuration form, shown again", S::Config, [] { ShowAgain(frmConfig()); },
         [] { DCO.ThrustEfficiency = 0; }, false},
    };
}

// The case shown in the chain, up to the form of the input, in a fresh program.
forms::Form& OpenChainAt(DataChainTest& test, ChainStep step) {
    test.TearDown();
    test.SetUp();
    FrmListeMaForm& browser = FrmListeMa();
    browser.Show();
    browser.Check3.SetValue(forms::vbChecked);  // "Details"
    browser.DéfilementH1.SetValue(2);
    browser.Command1.SetValue(true);
    if (step == ChainStep::Config) return frmConfig();
    frmConfig().Command1.SetValue(true);
    if (step == ChainStep::Orbit) return FrmEllipse();
    FrmEllipse().Texte3.SetText("2460000.5");  // a date of this century rather than the sample's day 0
    FrmEllipse().Command1.SetValue(true);
    return FrmPulses();
}

}  // namespace

// The handlers of the data forms' boxes and options write what a running job reads after its start
// (the day count and calendar text of time 0, the end criterion, the thrust frame, the case's
// fields): during a job they leave those as the job began them, the boxes keep what the user chose,
// and a Save after the job stores the same case as the same input with no job running.
TEST_F(DataChainTest, WhileAJobRunsTheDataFormsInputsLeaveWhatItReads) {
    for (const DataFormInput& c : DataFormInputs()) {
        SCOPED_TRACE(c.name);
        LetTheInputStand answers;
        // No job: the input writes what a job would read, and Save stores it.
        JobReadValues saved;
        {
            forms::Form& form = OpenChainAt(*this, c.form);
            ASSERT_TRUE(form.Visible());
            if (c.before) c.before();
            const JobReadValues before = JobReadValues::Now();
            c.input();
            const JobReadValues typed = JobReadValues::Now();
            if (c.writes) EXPECT_NE(typed, before) << "the input writes nothing a job reads";
            if (c.wrote) c.wrote();
            form.FindControl("Commande1")->RaiseClick();
            saved = JobReadValues::Now();
        }
        // A job: the same input leaves what the job reads; Save after the job stores the same case.
        {
            forms::Form& form = OpenChainAt(*this, c.form);
            if (c.before) c.before();
            const JobReadValues before = JobReadValues::Now();
            {
                const RunningJob job;
                c.input();
                const JobReadValues typed = JobReadValues::Now();
                EXPECT_EQ(typed, before) << "written during the job:" << typed.Against(before);
            }
            form.FindControl("Commande1")->RaiseClick();
            const JobReadValues after = JobReadValues::Now();
            EXPECT_EQ(after, saved) << "differs from the same input without a job:" << after.Against(saved);
        }
    }
}

// A value given during a job and another given to the same input after it leave, at Validation and
// at Save, what the same two inputs leave with no job: what the job kept is made as it ends, before
// the later input reads or writes it.
TEST_F(DataChainTest, AValueGivenAfterAJobCountsOverOneGivenDuringIt) {
    for (const DataFormInput& c : DataFormInputs()) {
        if (!c.later) continue;
        for (const char* ending : {"Command1", "Commande1"}) {
            SCOPED_TRACE(std::string(c.name) + ", ended by " + ending);
            LetTheInputStand answers;
            const auto inputs = [&](bool duringAJob) {
                forms::Form& form = OpenChainAt(*this, c.form);
                if (c.before) c.before();
                {
                    std::optional<RunningJob> job;
                    if (duringAJob) job.emplace();
                    c.input();
                }
                c.later();
                form.FindControl(ending)->RaiseClick();
                return JobReadValues::Now();
            };
            const JobReadValues alone = inputs(false);
            const JobReadValues afterAJob = inputs(true);
            EXPECT_TRUE(afterAJob == alone) << "differs from the same inputs without a job:" << afterAJob.Against(alone);
        }
    }
}

// The orbit form and the manoeuvre form both write the start date a run reads, and both stay shown in
// the chain. Dates given in turn in the two forms during one job land as the job ends in the order
// they were given, whichever form gave them: at the job's end, at either form's Validation and at
// Save the result is that of the same inputs with no job (the later date, in one epoch).
TEST_F(DataChainTest, TwoFormsDatesGivenDuringAJobLandInTheOrderGiven) {
    const auto orbitYear = [](const char* y) { return [y] { FrmEllipse().Texte4(2).SetText(y); }; };
    const auto manoeuvreYear = [](const char* y) { return [y] { FrmPulses().Text8(2).SetText(y); }; };
    const auto orbitDay = [](const char* jd) { return [jd] { FrmEllipse().Texte3.SetText(jd); }; };
    const auto manoeuvreDay = [](const char* jd) { return [jd] { FrmPulses().Text2.SetText(jd); }; };
    struct Sequence {
        const char* name;
        std::vector<std::function<void()>> inputs;
    };
    const Sequence sequences[] = {
        {"years, manoeuvre form first", {manoeuvreYear("2005"), orbitYear("2008"), manoeuvreYear("2010")}},
        {"years, orbit form first", {orbitYear("2031"), manoeuvreYear("2033"), orbitYear("2035")}},
        {"Julian days, manoeuvre form first",
         {manoeuvreDay("2453372"), orbitDay("2454466.5"), manoeuvreDay("2455198")}},
        {"Julian days, orbit form first", {orbitDay("2462000.5"), manoeuvreDay("2462500.5"), orbitDay("2463000.25")}},
    };
    struct Ending {
        const char* name;
        std::function<void()> end;
    };
    const Ending endings[] = {
        {"the job's end", [] {}},
        {"the manoeuvre form's Validation", [] { FrmPulses().Command1.RaiseClick(); }},
        {"the orbit form's Validation", [] { FrmEllipse().Command1.RaiseClick(); }},
        {"the manoeuvre form's Save", [] { FrmPulses().Commande1.RaiseClick(); }},
        {"the orbit form's Save", [] { FrmEllipse().Commande1.RaiseClick(); }},
    };
    for (const Sequence& sequence : sequences)
        for (const Ending& ending : endings) {
            SCOPED_TRACE(std::string(sequence.name) + ", ended by " + ending.name);
            LetTheInputStand answers;
            const auto inputs = [&](bool duringAJob) {
                OpenChainAt(*this, ChainStep::Pulses);
                EXPECT_TRUE(FrmEllipse().Visible() && FrmPulses().Visible());
                {
                    std::optional<RunningJob> job;
                    if (duringAJob) job.emplace();
                    for (const auto& input : sequence.inputs) input();
                }
                ending.end();
                return JobReadValues::Now();
            };
            const JobReadValues alone = inputs(false);
            const JobReadValues afterAJob = inputs(true);
            EXPECT_TRUE(afterAJob == alone)
                << "differs from the same inputs without a job:" << afterAJob.Against(alone);
        }
}

// Two forms' kept writes are made at the job's end in the order given; a record shown again in one
// form drops what that form kept before it, and nothing of the other's.
TEST_F(DataChainTest, ARecordShownAgainDropsOnlyItsOwnFormsKeptWrites) {
    WritesAfterTheJob orbitForm, manoeuvreForm;
    std::vector<std::string> made;
    const auto write = [&](WritesAfterTheJob& form, const char* what) {
        form.Write([&made, what] { made.push_back(what); });
    };
    {
        const RunningJob job;
        write(orbitForm, "orbit 1");
        write(manoeuvreForm, "manoeuvre 1");
        write(orbitForm, "orbit 2");
        manoeuvreForm.Drop();
        write(manoeuvreForm, "manoeuvre 2");
        write(orbitForm, "orbit 3");
        EXPECT_TRUE(made.empty());
    }
    EXPECT_EQ(made, (std::vector<std::string>{"orbit 1", "orbit 2", "manoeuvre 2", "orbit 3"}));
    write(orbitForm, "after the job");
    EXPECT_EQ(made.back(), "after the job");
}

// The manoeuvre form's Julian-day box typed one key at a time over a selection passes through days
// the program cannot write as a date (2, 24, ... 245337). The date question comes at the first key as
// before and says what it can; nothing raises, the date boxes stay linked to the box and show the
// day typed last, and Validation takes it.
TEST_F(DataChainTest, AJulianDayTypedKeyByKeyKeepsTheDateBoxesLinked) {
    FrmPulsesForm& f = static_cast<FrmPulsesForm&>(OpenChainAt(*this, ChainStep::Pulses));
    ASSERT_TRUE(f.Visible());
    const double orbitEpoch = DEL.JulianDayT0;
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbNo);  // the date question: the Manoeuvre window's date replaces the orbit's
    const std::string typed = "2453372";
    for (std::size_t keys = 1; keys <= typed.size(); ++keys) {
        SCOPED_TRACE(typed.substr(0, keys));
        EXPECT_NO_THROW(f.Text2.SetText(typed.substr(0, keys)));
        EXPECT_EQ(f.Text2.Tag(), "");
    }
    ASSERT_EQ(dialogs.shown().size(), 1u) << "the question is asked once for the case";
    EXPECT_NE(dialogs.shown()[0].prompt.find("is:Julian day 2 Do you prefer"), std::string::npos)
        << dialogs.shown()[0].prompt;
    EXPECT_NE(dialogs.shown()[0].prompt.find(FormatDatePattern(orbitEpoch - DayCountEpochJD + ToolkitDayCountOffset,
                                                               "dd mmm yyyy hh:mm:ss")),
              std::string::npos)
        << "the orbit window's date is named as before";
    EXPECT_EQ(f.Text8(0).Text(), "1.5");
    EXPECT_EQ(f.Text8(1).Text(), "1");
    EXPECT_EQ(f.Text8(2).Text(), "2005");

    // The boxes write each other again: a year typed moves the Julian day.
    f.Text8(2).SetText("2010");
    EXPECT_EQ(f.Text2.Text(), "2455198");
    f.Text2.SetText("2453372");
    EXPECT_EQ(f.Text8(2).Text(), "2005");

    f.Command1.RaiseClick();
    EXPECT_TRUE(FrmManoeuvres().Visible());
    EXPECT_EQ(DEL.JulianDayT0, 2453372);
    EXPECT_EQ(StartDayCount, 2453372 - DayCountEpochJD);
}
