// The case a run flies: the one the data forms validated, and, while the run goes on, that case
// alone. The database browser on screen during a run reads no other record into it and writes none,
// its commands coming back at the run's end; Open Data, which reads the stored record again, takes
// Run away until the case is validated again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/EventLoopObserver.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/settings/Settings.h"
#include "shared/FrmAbout.h"
#include "tests/LumavOrbital/mainwindow/OpenCase.h"
#include "tests/LumavOrbital/mainwindow/WorkingFolderFixture.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

bool Choosable(const forms::Control& c) { return c.Visible() && c.Enabled(); }

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A result table less its third line, the run header's local time.
std::string WithoutTheClockLine(std::string table) {
    const std::size_t second = table.find('\n', table.find('\n') + 1);
    if (second != std::string::npos) table.erase(second + 1, table.find('\n', second + 1) - second);
    return table;
}

// A run's rows, cell by cell as the run hands them to its result table.
using ResultCells = std::vector<std::pair<std::vector<double>, std::vector<std::string>>>;

class CaseOfTheRunTest : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        ViewerProgramPath = "/bin/true";
        UseSampleDatabase();
        forms::SetModalHandler([this](forms::Form& f) {
            if (auto* dialog = dynamic_cast<FrmCriterForm*>(&f)) {
                ++runEnds;
                dialog->cmdYes.SetValue(true);
            }
        });
        FrmDessin().Show();
    }
    void TearDown() override {
        FrmDessin().Text1.Change = nullptr;
        forms::SetModalHandler(nullptr);
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        WorkingFolderTest::TearDown();
    }

    // Run pressed on the validated case; the rows of its result table once it has ended.
    ResultCells RunToItsEnd() {
        FrmDessinForm& w = FrmDessin();
        const int ends = runEnds;
        draw->calls.clear();
        EXPECT_TRUE(Choosable(w.Commande14)) << "Run cannot be chosen";
        w.Commande14.RaiseClick();
        EXPECT_EQ(runEnds, ends + 1) << "the run did not reach its end criterion";
        ResultCells cells;
        for (const auto& c : draw->Of("ElementTab")) cells.emplace_back(c.numbers, c.texts);
        return cells;
    }

    // The database's record files, byte for byte.
    std::vector<std::string> DatabaseFiles() const {
        std::vector<std::string> files;
        for (const char* name : {"lumavda.set", "lumavop.set", "lumavco.set", "lumavel.set", "lumavpu.set",
                                 "lumavn11.set", "lumavn12.set", "lumavn13.set", "lumavn14.set"})
            files.push_back(FileText(FilePath(DataDirectory, name)));
        return files;
    }

    int runEnds = 0;
};

// What the analyst does with the browser while the run goes on.
struct BrowserHand {
    const char* name;
    std::function<void(FrmListeMaForm&)> act;
};

void PrintTo(const BrowserHand& hand, std::ostream* os) { *os << hand.name; }

class TheBrowserDuringARun : public CaseOfTheRunTest, public testing::WithParamInterface<BrowserHand> {};

TEST_P(TheBrowserDuringARun, LeavesTheRunItsCase) {
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(3));
    const ResultCells alone = RunToItsEnd();
    ASSERT_FALSE(alone.empty());

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(3));
    const std::vector<std::string> database = DatabaseFiles();
    FrmListeMaForm& browser = FrmListeMa();
    const std::initializer_list<forms::Control*> caseCommands = {&browser.DéfilementH1, &browser.Texte13,
                                                                 &browser.Command1, &browser.Command2,
                                                                 &browser.Command3, &browser.Dir1};
    bool tried = false;
    FrmDessin().Text1.Change = [&] {
        if (tried) return;
        tried = true;
        // The browser on screen while the run goes on, however it came there.
        browser.Show();
        browser.Check3.SetValue(forms::vbChecked);
        browser.Check2.SetValue(forms::vbChecked);
        for (const forms::Control* c : caseCommands)
            EXPECT_FALSE(c->Enabled()) << c->Name() << " is offered while the run goes on";
        const CaseInMemory running;
        GetParam().act(browser);
        if (!(CaseInMemory() == running)) {
            ADD_FAILURE() << "the case in memory is no longer the one that runs";
            // Whatever it now flies (a long spiral) is stopped at once, as Stop does.
            DPU.EndTimeLimit = TTEMPS;
            Arretrunge = StopCode::StopNow;
        }
        EXPECT_FALSE(frmConfig().Visible()) << "the data forms took another case inside the run";
    };
    ResultCells rows;
    {
        ScriptedDialogs dialogs;
        rows = RunToItsEnd();
        for (const auto& d : dialogs.shown()) ADD_FAILURE() << "asked: " << d.title << " / " << d.prompt;
    }
    EXPECT_TRUE(tried) << "the run ended before the analyst could try";
    EXPECT_TRUE(rows == alone) << "the run's rows are not those of case 3 alone";
    EXPECT_EQ(DDA.RecordNumber, 3);
    EXPECT_TRUE(DatabaseFiles() == database) << "the database was written while the run went on";
    for (const forms::Control* c : caseCommands) EXPECT_TRUE(c->Enabled()) << c->Name() << " is not given back";
}

const BrowserHand kHands[] = {
    {"ScrollBarToRecord1", [](FrmListeMaForm& b) { b.DéfilementH1.SetValue(1); }},
    {"RecordBoxToRecord1", [](FrmListeMaForm& b) { b.Texte13.SetText("1"); }},
    {"RunOfRecord1",
     [](FrmListeMaForm& b) {
         b.DéfilementH1.SetValue(1);
         b.Check3.SetValue(forms::vbUnchecked);
         b.Command1.RaiseClick();
     }},
    {"ValidationAndUpdateOfRecord1",
     [](FrmListeMaForm& b) {
         b.DéfilementH1.SetValue(1);
         b.Command1.RaiseClick();
     }},
    {"CreateANewOne", [](FrmListeMaForm& b) { b.Command2.RaiseClick(); }},
    {"CopyToAnotherDatabase",
     [](FrmListeMaForm& b) {
         b.Text2.SetText(DataDirectory + "-copy");
         b.Command3.RaiseClick();
     }},
    {"AnotherDatabaseFolder", [](FrmListeMaForm& b) { b.Dir1.SetPath(fs::path(DataDirectory).parent_path().string()); }},
    {"BrowserActivatedAgain",
     [](FrmListeMaForm& b) {
         b.Hide();
         b.Show();
     }},
};

INSTANTIATE_TEST_SUITE_P(Hands, TheBrowserDuringARun, testing::ValuesIn(kHands),
                         [](const testing::TestParamInfo<BrowserHand>& info) { return std::string(info.param.name); });

// Open Data reads the stored record again as the browser shows: the values the data forms validated
// (the configuration form's distance accuracy of case 2 among them) are no longer in memory, and Run,
// Run > Run, Run Advanced and the N-body launch wait for the case validated again, closed browser or
// not. Validated again, Run flies the validated case.
TEST_F(CaseOfTheRunTest, OpenDataTakesRunAwayUntilTheCaseIsValidatedAgain) {
    FrmDessinForm& w = FrmDessin();
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    const double validatedAccuracy = DCO.EpsilonRadius;
    const ResultCells validated = RunToItsEnd();
    ASSERT_FALSE(validated.empty());

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    ASSERT_TRUE(Choosable(w.Commande14));
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "browser closed" : "browser left open");
        w.mnuOpen.RaiseClick();
        ASSERT_TRUE(FrmListeMa().Visible());
        EXPECT_NE(DCO.EpsilonRadius, validatedAccuracy) << "Open Data left the validated case in memory";
        if (closed) FrmListeMa().Hide();
        for (const forms::Control* c : std::initializer_list<const forms::Control*>{&w.Commande14, &w.mnuRun,
                                                                                     &w.Commande15, &w.Commande13})
            EXPECT_FALSE(Choosable(*c)) << c->Name() << " would fly the stored record, not the validated case";
    }

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    EXPECT_EQ(DCO.EpsilonRadius, validatedAccuracy);
    EXPECT_TRUE(RunToItsEnd() == validated) << "the run is not the validated case's";
}

// The start date is the run's from its start to its end: a date typed in the Sun System panel, its
// Julian day, Today, or the About window's Julian-day tool during the run leave the day count the
// run reads at every step, and the run's rows are those of the same case with nothing typed. The
// panel's date boxes are off for the run's length and come back after it.
TEST_F(CaseOfTheRunTest, TheStartDateIsTheRunsUntilItsEnd) {
    FrmDessinForm& w = FrmDessin();
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    const ResultCells alone = RunToItsEnd();
    ASSERT_FALSE(alone.empty());
    const std::string resultTable = (fs::path(XlsDocDirectory) / "Res_Tmp.xls").string();
    const std::string aloneTable = WithoutTheClockLine(FileText(resultTable));
    ASSERT_FALSE(aloneTable.empty());

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    w.mnuSun_System.RaiseClick();
    w.Commande10.RaiseMouseMove(0, 0, 0, 0);  // the panel shown, its date taken
    bool tried = false;
    w.Text1.Change = [&] {
        if (tried) return;
        tried = true;
        for (const forms::Control* c : std::initializer_list<const forms::Control*>{&w.Texte6, &w.Texte7, &w.Coche5})
            EXPECT_FALSE(c->Enabled()) << c->Name() << " is offered while the run goes on";
        const double startDay = StartDayCount;
        w.Texte6.SetText("01/01/2010");
        EXPECT_EQ(StartDayCount, startDay) << "the date box moved the run's start date";
        w.Texte7.SetText("2460000.5");
        EXPECT_EQ(StartDayCount, startDay) << "the Julian-day box moved the run's start date";
        w.Coche5.SetValue(forms::vbChecked);
        EXPECT_EQ(StartDayCount, startDay) << "Today moved the run's start date";
        frmAbout().CmdJourJulien.RaiseClick();
        EXPECT_EQ(StartDayCount, startDay) << "the About window's tool moved the run's start date";
        forms::Unload(frmAbout());
    };
    const ResultCells typed = RunToItsEnd();
    EXPECT_TRUE(tried) << "the run ended before the analyst could try";
    EXPECT_TRUE(typed == alone) << "the run's rows are not those of the same case with nothing typed";
    EXPECT_TRUE(WithoutTheClockLine(FileText(resultTable)) == aloneTable) << resultTable << " is not that of the same case with nothing typed";
    for (const forms::Control* c : std::initializer_list<const forms::Control*>{&w.Texte6, &w.Texte7, &w.Coche5})
        EXPECT_TRUE(c->Enabled()) << c->Name() << " is not given back";
}

// A job's start and end change nothing of the case in memory: a session that never opened the
// database browser does not have it loaded by a job (its load sets the case's scenario code). A
// browser loaded during a job anyway offers no case command until the job's end.
TEST_F(CaseOfTheRunTest, AJobLeavesABrowserNeverOpenedUnloadedAndOneLoadedMeanwhileHeld) {
    FrmDessinForm& w = FrmDessin();
    ASSERT_EQ(forms::LoadedFormInstance<FrmListeMaForm>(), nullptr);
    const double scenario = DMA.ScenarioCode;
    bool tried = false;
    w.Text1.Change = [&] {
        if (!tried) {
            tried = true;
            EXPECT_EQ(forms::LoadedFormInstance<FrmListeMaForm>(), nullptr) << "the job's start loaded the browser";
            EXPECT_EQ(DMA.ScenarioCode, scenario);
            const FrmListeMaForm& browser = FrmListeMa();
            EXPECT_FALSE(browser.Command1.Enabled() || browser.DéfilementH1.Enabled())
                << "a browser loaded during the job offers its case commands";
        }
        if (w.Command9.Visible() && w.Command9.Enabled()) w.Command9.RaiseClick();  // Stop
    };
    w.mnuSun_System.RaiseClick();
    w.Commande10.RaiseClick();
    ASSERT_TRUE(tried);
    EXPECT_TRUE(FrmListeMa().Command1.Enabled() && FrmListeMa().DéfilementH1.Enabled())
        << "the browser's case commands are not given back";
}

// What a run reads after its start from the program's data (the controls designed to act on a
// running job give it the rest).
struct RunInputs {
    static const std::vector<std::pair<const char*, double*>>& Numbers() {
        static const std::vector<std::pair<const char*, double*>> numbers = {
            {"StartDayCount", &StartDayCount}, {"RunMode", &RunMode}, {"PerturbBody1On", &PerturbBody1On},
            {"PerturbBody1Flag", &PerturbBody1Flag}, {"PerturbBody2Flag", &PerturbBody2Flag},
            {"AnalyticEphemerisFlag", &AnalyticEphemerisFlag}, {"PlanetSlotsFilled", &PlanetSlotsFilled},
            {"PlusFeaturesFlag", &PlusFeaturesFlag}, {"GeoAdjustFlag", &GeoAdjustFlag},
            {"FrameTiltDeg", &FrameTiltDeg}, {"EarthRadius", &EarthRadius},
            {"PorkchopOnlyMode", &PorkchopOnlyMode}, {"DirectRunFlag", &DirectRunFlag},
            {"RecordSavedFlag", &RecordSavedFlag}, {"UserDataSetNumber", &UserDataSetNumber},
            {"DatabaseRecordCount", &DatabaseRecordCount}};
        return numbers;
    }
    static const std::vector<std::pair<const char*, std::string*>>& Texts() {
        static const std::vector<std::pair<const char*, std::string*>> texts = {
            {"CalendarDateT0Text", &CalendarDateT0Text}, {"RunSummaryText", &RunSummaryText},
            {"ReleaseId", &ReleaseId}, {"StationName", &StationName}, {"HalfArcText", &HalfArcText},
            {"XlsDocDirectory", &XlsDocDirectory}, {"DataDirectory", &DataDirectory}};
        return texts;
    }

    RunInputs() {
        for (const auto& [name, value] : Numbers()) numbers.push_back(*value);
        for (const auto& [name, value] : Texts()) texts.push_back(*value);
    }
    // The names of what differs in now.
    std::vector<std::string> Changed(const RunInputs& now) const {
        std::vector<std::string> changed;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            if (!(numbers[i] == now.numbers[i])) changed.emplace_back(Numbers()[i].first);
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (texts[i] != now.texts[i]) changed.emplace_back(Texts()[i].first);
        const auto check = [&](bool same, const char* name) {
            if (!same) changed.emplace_back(name);
        };
        check(record.dda == now.record.dda, "DDA");
        check(record.dop == now.record.dop, "DOP");
        check(record.dco == now.record.dco, "DCO");
        check(record.del == now.record.del, "DEL");
        check(record.dpu == now.record.dpu, "DPU");
        check(record.dn == now.record.dn, "DN");
        check(ycart == now.ycart && polar == now.polar && elements == now.elements && time == now.time,
              "the run's state");
        return changed;
    }
    // Puts the run's inputs back, so that one writer neither hides the next nor spoils the run.
    void Restore() const {
        for (std::size_t i = 0; i < numbers.size(); ++i) *Numbers()[i].second = numbers[i];
        for (std::size_t i = 0; i < texts.size(); ++i) *Texts()[i].second = texts[i];
        DDA = record.dda, DOP = record.dop, DCO = record.dco, DEL = record.del, DPU = record.dpu, DN = record.dn;
        Ycart = ycart, Polar = polar, OrbitElements = elements, TTEMPS = time;
    }

    std::vector<double> numbers;
    std::vector<std::string> texts;
    CaseInMemory record;
    // The run's own state between two of its steps.
    StateN ycart = Ycart;
    State8 polar = Polar;
    ElementsRecord elements = OrbitElements;
    double time = TTEMPS;
};

// Answers every box as a cautious analyst: Cancel, No, Ignore (Abort would end the program), OK where
// it is the only button; an input box is cancelled.
class CautiousDialogs final : public DialogResponder {
public:
    CautiousDialogs() : previous_(SetDialogResponder(this)) {}
    ~CautiousDialogs() override { SetDialogResponder(previous_); }
    CautiousDialogs(const CautiousDialogs&) = delete;
    CautiousDialogs& operator=(const CautiousDialogs&) = delete;
    int AnswerMsgBox(const std::string&, int buttons, const std::string&) override {
        switch (buttons & 7) {
            case vbAbortRetryIgnore: return vbIgnore;
            case vbYesNoCancel: return vbCancel;
            case vbYesNo: return vbNo;
            case vbOKCancel: case vbRetryCancel: return vbCancel;
            default: return vbOK;
        }
    }
    std::optional<std::string> AnswerInputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }

private:
    DialogResponder* previous_;
};

// The controls designed to act on a running job, which stay live: the run control panel, the
// variable-thrust boxes, the run's own dialogs (its end criterion, its manual manoeuvre), Pause and
// Stop, and the view (the drawing library's windows and the main window's view buttons).
bool DesignedToActOnTheRun(const std::string& form, const std::string& control) {
    static const std::set<std::string> liveForms = {"FrmControl", "frmPropuls", "FrmCriter", "FrmManuel"};
    static const std::set<std::string> liveWindowControls = {"Commande7", "Command9", "cmdvisu", "Check3"};
    // The end of the program ends the run too, as designed.
    static const std::set<std::string> programEnd = {"CmdFinLumav", "mnuquitterLumav"};
    if (liveForms.count(form)) return true;
    return form == "FrmDessin" && (liveWindowControls.count(control) || programEnd.count(control));
}

// One thing the analyst does to a control: every event its kind can raise, with a date in a box.
void Handle(forms::Control& c) {
    using forms::Kind;
    switch (c.GetKind()) {
        case Kind::TextBox:
            for (const char* text : {"01/01/2010", "2455197.5", "7"}) c.SetText(text);
            c.RaiseKeyPress(13);
            c.RaiseValidate();
            c.RaiseLostFocus();
            break;
        case Kind::CheckBox: {
            auto& box = static_cast<forms::CheckBox&>(c);
            const int was = box.Value();
            box.SetValue(was == forms::vbChecked ? forms::vbUnchecked : forms::vbChecked);
            box.SetValue(was);
            break;
        }
        case Kind::OptionButton: static_cast<forms::OptionButton&>(c).SetValue(true); break;
        case Kind::ComboBox: case Kind::ListBox: case Kind::FileListBox:
            if (static_cast<forms::ListControl&>(c).ListCount() > 0) static_cast<forms::ListControl&>(c).SetListIndex(0);
            break;
        case Kind::HScrollBar: case Kind::VScrollBar: {
            auto& bar = static_cast<forms::ScrollBar&>(c);
            bar.SetValue(bar.Value() == bar.Max() ? bar.Min() : bar.Max());
            bar.RaiseScroll();
            break;
        }
        case Kind::Timer: case Kind::Line: case Kind::Shape: case Kind::ImageList: case Kind::Toolbar:
        case Kind::DriveListBox: case Kind::DirListBox: return;
        default: c.RaiseClick(); break;
    }
    c.RaiseDblClick();
    c.RaiseMouseMove(0, 0, 0, 0);
}

// While a run goes on, no control of a loaded form outside those designed to act on the run writes
// what the run reads: each one, whether it is offered or not, is driven through every event its kind
// has (a click, a double click, a date typed, a box ticked...), and the run's inputs are compared
// after each. The run then ends as it would have.
TEST_F(CaseOfTheRunTest, NoControlOutsideThoseDesignedToActOnTheRunWritesWhatTheRunReads) {
    FrmDessinForm& w = FrmDessin();
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    const ResultCells alone = RunToItsEnd();
    ASSERT_FALSE(alone.empty());

    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(2));
    // The windows an analyst may have about during the run.
    w.mnuSun_System.RaiseClick();
    frmAbout().Show();
    std::vector<std::string> writers;
    std::size_t driven = 0;
    bool swept = false;
    w.Text1.Change = [&] {
        if (swept) return;
        swept = true;
        const RunInputs running;
        CautiousDialogs dialogs;
        std::vector<std::string> names;
        for (const forms::Form* f : forms::LoadedForms()) names.push_back(f->Name());
        for (const std::string& formName : names) {
            forms::Form* form = forms::FindLoadedForm(formName);
            if (form == nullptr) continue;
            std::vector<std::pair<std::string, int>> controls;
            for (const forms::Control* c : form->Controls()) controls.emplace_back(c->Name(), c->Index());
            for (const auto& [name, index] : controls) {
                if (DesignedToActOnTheRun(formName, name)) continue;
                form = forms::FindLoadedForm(formName);
                if (form == nullptr) break;
                forms::Control* c = form->FindControl(name, index);
                if (c == nullptr) continue;
                ++driven;
                // A button that holds something until it is pressed again (a show's Pause) is pressed
                // again, as the analyst would.
                int passes = 0;
                forms::SetEventLoopObserver([&passes, c] {
                    if (++passes == 30) c->RaiseClick();
                });
                try {
                    Handle(*c);
                } catch (const rt::RuntimeError&) {
                }
                forms::SetEventLoopObserver(nullptr);
                for (const std::string& what : running.Changed(RunInputs())) {
                    writers.push_back(formName + "." + name + (index >= 0 ? "(" + std::to_string(index) + ")" : "") +
                                      " writes " + what);
                    running.Restore();
                }
            }
        }
    };
    const ResultCells rows = RunToItsEnd();
    ASSERT_TRUE(swept) << "the run ended before the analyst could try";
    EXPECT_GT(driven, 100u);
    std::string all;
    for (const std::string& writer : writers) all += "\n  " + writer;
    EXPECT_TRUE(writers.empty()) << writers.size() << " controls write what the run reads:" << all;
    EXPECT_FALSE(endCode.has_value()) << "the program ended";
    EXPECT_TRUE(rows == alone) << "the run's rows are not those of the same case left alone";
}

}  // namespace
