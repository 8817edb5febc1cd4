// One job at a time: while a run, Run Advanced, the Sun System run or the N-body run goes on, nothing
// that starts another job can be chosen, a case validated meanwhile offers no Run, and a click that
// still reaches a job's button starts nothing inside it. Once the job has ended, a case opened and
// validated again runs to its end; Run Advanced cancelled while it waits gives back what it took.
// Results in Text file, which rebuilds a table from the last run's points, waits for a job's end too,
// and is a job itself while it writes and while it waits on Pause: a date typed in a data form
// meanwhile is made at its end, under one typed after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/PointTextWriter.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/settings/Settings.h"
#include "shared/Calendar.h"
#include "shared/FrmAbout.h"
#include "tests/LumavOrbital/mainwindow/OpenCase.h"
#include "tests/LumavOrbital/mainwindow/WorkingFolderFixture.h"

namespace {

// The shipped sample database; its case 3 coasts one period and ends at its time criterion.

// The analyst's hand while a handler waits for him: what he does next, done from the event loop once
// the state it needs is there. Each tick looks again until then: a busy machine runs the loop in
// another order than an idle one, and a hand that acted on the first tick would act too early.
class Analyst : public forms::Form {
public:
    explicit Analyst(const char* name) : Form(name) {
        Timer1.SetEnabled(false);
        Timer1.SetInterval(5);
        Timer1.Timer = [this] {
            if (ready_ && !ready_()) return;
            Timer1.SetEnabled(false);
            const std::function<void()> act = std::move(next_);
            next_ = nullptr;
            ready_ = nullptr;
            if (act) act();
        };
    }
    void When(std::function<bool()> ready, std::function<void()> act) {
        ready_ = std::move(ready);
        next_ = std::move(act);
        Timer1.SetEnabled(true);
    }
    void Never() {
        Timer1.SetEnabled(false);
        next_ = nullptr;
        ready_ = nullptr;
    }
    forms::TimerControl Timer1{this, "Timer1"};

private:
    std::function<bool()> ready_;
    std::function<void()> next_;
};

// Run Advanced's panel waits for Continue or Cancel.
bool RunAdvancedWaits() {
    const FrmDessinForm& w = FrmDessin();
    return !w.Commande15.Tag().empty() && w.AdvancedTools.Visible();
}

// The text export holds after a line until Pause is pressed again.
bool AWaitOnPause() { return PauseButtonWaits > 0; }

bool Choosable(const forms::Control& c) { return c.Visible() && c.Enabled(); }

class OneJobAtATimeTest;

struct Job {
    const char* name;
    void (OneJobAtATimeTest::*start)();  // the job started as the analyst starts it; returns at its end
    void (OneJobAtATimeTest::*end)();    // what ends it once the analyst has tried: nothing for a run
};

void PrintTo(const Job& job, std::ostream* os) { *os << job.name; }

class OneJobAtATimeTest : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        ViewerProgramPath = "/bin/true";  // the run hands its file to a viewer that does nothing
        UseSampleDatabase();
        // The analyst finalises a run at its end criterion.
        forms::SetModalHandler([this](forms::Form& f) {
            if (auto* dialog = dynamic_cast<FrmCriterForm*>(&f)) {
                ++runEnds;
                dialog->cmdYes.SetValue(true);
            }
        });
        analyst = std::make_unique<Analyst>("OneJobAnalyst");
        canceller = std::make_unique<Analyst>("OneJobCanceller");
        analyst->EnsureLoaded();
        canceller->EnsureLoaded();
        FrmDessin().Show();
    }
    void TearDown() override {
        analyst->UnloadForm();
        canceller->UnloadForm();
        analyst.reset();
        canceller.reset();
        forms::SetModalHandler(nullptr);
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        WorkingFolderTest::TearDown();
    }

    void Try(const char* when) {
        SCOPED_TRACE(when);
        if (whileTheJobRuns) whileTheJobRuns();
    }

    // File > Open Data, the case chosen with Details and every data form validated by the analyst.
    void OpenAndValidateCase3() {
        ASSERT_TRUE(Choosable(FrmDessin().mnuOpen)) << "File > Open Data cannot be chosen";
        OpenAndValidateCase(3);
    }

public:
    // The jobs, started as the analyst starts them (the table of jobs names them).
    void StartRun() {
        ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase3());
        ASSERT_TRUE(Choosable(FrmDessin().Commande14));
        FrmDessin().Commande14.RaiseClick();
    }
    void StartRunAdvanced() {
        ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase3());
        FrmDessinForm& w = FrmDessin();
        ASSERT_TRUE(Choosable(w.Commande15));
        // The panel waits for Continue: the analyst tries first, then continues to the run.
        analyst->When(RunAdvancedWaits, [this, &w] {
            Try("while Run Advanced waits for Continue");
            w.Commande16.SetValue(true);
        });
        w.Commande15.RaiseClick();
    }
    void StartSunSystem() {
        FrmDessinForm& w = FrmDessin();
        w.mnuSun_System.RaiseClick();
        ASSERT_TRUE(Choosable(w.Commande10));
        w.Commande10.RaiseClick();
    }
    void StartNbodyRun() {
        ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase3());
        FrmDessinForm& w = FrmDessin();
        ASSERT_TRUE(Choosable(w.Commande13));
        w.Commande13.RaiseClick();
    }
    void EndsByItself() {}
    void PressStop() {
        ASSERT_TRUE(Choosable(FrmDessin().Command9));
        FrmDessin().Command9.RaiseClick();
    }
    // The N-body run offers no Stop: it goes on until the program ends.
    void EndTheNbodyRun() { Arretrunge = StopCode::StopNow; }

protected:
    // Clicks that reach each control anyway start nothing inside what goes on: no status line, no run
    // set up, no Run Advanced waiting (cancelled if it did). check, if given, looks further after each,
    // knowing the drawing calls made before the click.
    void ExpectClicksStartNothing(std::initializer_list<forms::Control*> controls, const std::string& inside,
                                  const std::function<void(std::size_t)>& check = nullptr) {
        FrmDessinForm& w = FrmDessin();
        const std::size_t setUps = draw->Of("PositionWindowBri005").size();
        clicking = true;
        statusWrittenByTheClicks = 0;
        for (forms::Control* c : controls) {
            const std::size_t drawCalls = draw->calls.size();
            SCOPED_TRACE(c->Name());
            bool waited = false;
            canceller->When(RunAdvancedWaits, [&] {
                waited = true;
                w.Command7.SetValue(true);
            });
            c->RaiseClick();
            canceller->Never();
            EXPECT_EQ(statusWrittenByTheClicks, 0) << "a job ran inside " << inside;
            EXPECT_EQ(draw->Of("PositionWindowBri005").size(), setUps) << "a run was set up inside " << inside;
            EXPECT_FALSE(waited) << "a job started inside " << inside << " and waited";
            if (check) check(drawCalls);
        }
        clicking = false;
    }

    // The run of case 3 went through to its closing steps.
    bool RunFinished() const {
        for (const auto& a : alerts)
            if (a.find(" FIN DES CALCULS ET DES TRACES") != std::string::npos) return true;
        return false;
    }

    std::unique_ptr<Analyst> analyst;
    std::unique_ptr<Analyst> canceller;  // a second hand, for when the first is busy trying
    std::function<void()> whileTheJobRuns;
    bool triedInTheRun = false;
    int runEnds = 0;
    bool clicking = false;
    int statusWrittenByTheClicks = 0;
};

// Each job, with the analyst trying where it writes its first status line as it goes.
class EachJob : public OneJobAtATimeTest, public testing::WithParamInterface<Job> {
protected:
    void SetUp() override {
        OneJobAtATimeTest::SetUp();
        FrmDessin().Text1.Change = [this] {
            if (clicking) {
                ++statusWrittenByTheClicks;
                // Whatever started there is stopped at once, as Stop does.
                DPU.EndTimeLimit = TTEMPS;
                Arretrunge = StopCode::StopNow;
                return;
            }
            if (triedInTheRun) return;
            triedInTheRun = true;
            Try("while the job runs");
            (this->*GetParam().end)();
        };
    }
};

// Nothing that starts a job can be chosen: Run, Run > Run, Run Advanced, Open Data (the button and both
// menu entries), the N-body launcher, the Sun System button, Porkchops (the button, its picture and the
// menu entry) and the Constellations launch.
void ExpectNoJobOffered(const char* when) {
    FrmDessinForm& w = FrmDessin();
    for (const forms::Control* c : std::initializer_list<const forms::Control*>{
             &w.Commande14, &w.mnuRun, &w.Commande15, &w.Commande12, &w.mnuOpen, &w.mnuSet_Data, &w.Commande13,
             &w.Commande10, &w.Command2, &w.Picture2, &w.mnuSun_Porkchops, &w.Commande4})
        EXPECT_FALSE(Choosable(*c)) << c->Name() << " can be chosen " << when;
}

TEST_P(EachJob, NothingOffersAnotherJobWhileItRunsAndACaseRunsAfterIt) {
    whileTheJobRuns = [] {
        ExpectNoJobOffered("while the job runs");
        // The case opened again: the record form validated while the job runs offers no run.
        FrmManoeuvresForm& record = FrmManoeuvres();
        record.Show();
        record.Option5.SetValue(true);  // "Do not save"
        record.Command1.RaiseClick();
        ExpectNoJobOffered("after the record form was validated");
    };
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().start)());
    EXPECT_TRUE(triedInTheRun) << "the job ended before the analyst could try";
    whileTheJobRuns = nullptr;

    // After the job, as after a run: File > Open Data, the case validated again, and Run runs it to
    // its end.
    alerts.clear();
    const int ends = runEnds;
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase3());
    FrmDessinForm& w = FrmDessin();
    ASSERT_TRUE(Choosable(w.Commande14) && Choosable(w.mnuRun) && Choosable(w.Commande15));
    w.Commande14.RaiseClick();
    EXPECT_TRUE(RunFinished());
    EXPECT_EQ(runEnds, ends + 1) << "the run did not reach its end criterion";
}

// A click that reaches a job's button or an Open Data entry anyway (queued before the offers went)
// starts nothing inside the running job.
TEST_P(EachJob, AClickReachingAJobsButtonStartsNothingInsideIt) {
    FrmDessinForm& w = FrmDessin();
    whileTheJobRuns = [this, &w] {
        FrmListeMa().Hide();
        const double porkchopMode = PorkchopDrawMode;
        ExpectClicksStartNothing({&w.Commande14, &w.mnuRun, &w.Commande15, &w.Commande13, &w.Commande10,
                                  &w.Commande12, &w.mnuOpen, &w.mnuSet_Data, &w.Command2, &w.Picture2,
                                  &w.mnuSun_Porkchops, &w.Commande4},
                                 "the job", [&](std::size_t drawCalls) {
                                     EXPECT_FALSE(FrmListeMa().Visible()) << "Open Data opened the browser inside the job";
                                     EXPECT_TRUE(w.Visible())
                                         << "the window gave way to the porkchop planner inside the job";
                                     EXPECT_EQ(PorkchopDrawMode, porkchopMode)
                                         << "the job's pictures were turned into porkchops";
                                     EXPECT_EQ(draw->calls.size(), drawCalls) << "something was drawn inside the job";
                                 });
    };
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().start)());
    EXPECT_TRUE(triedInTheRun) << "the job ended before the analyst could try";
}

// The start date is the job's from its start to its end: a date or a Julian day typed in the Sun
// System panel, Today, or the About window's Julian-day tool leave the day count it reads at every
// step; after the job the panel sets it again.
TEST_P(EachJob, TheStartDateStaysTheJobsOwn) {
    FrmDessinForm& w = FrmDessin();
    w.mnuSun_System.RaiseClick();
    whileTheJobRuns = [&w] {
        const double startDay = StartDayCount;
        w.Texte6.SetText("01/01/2010");
        w.Texte7.SetText("2460000.5");
        w.Coche5.SetValue(forms::vbChecked);
        frmAbout().CmdJourJulien.RaiseClick();
        forms::Unload(frmAbout());
        EXPECT_EQ(StartDayCount, startDay) << "the start date moved while the job runs";
    };
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().start)());
    EXPECT_TRUE(triedInTheRun) << "the job ended before the analyst could try";
    whileTheJobRuns = nullptr;
    const double afterTheJob = StartDayCount;
    w.Coche5.SetValue(forms::vbUnchecked);
    w.Texte6.SetText("02/02/2011");
    EXPECT_NE(StartDayCount, afterTheJob) << "the date box no longer sets the start date after the job";
}

// Every file under a folder, by path, with its bytes.
std::map<std::string, std::string> FilesUnder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files[entry.path().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    return files;
}

// Answers every box as an analyst who goes on would (OK, Ignore, Yes), and keeps the prompts.
class GoingOnDialogs final : public DialogResponder {
public:
    GoingOnDialogs() : previous_(SetDialogResponder(this)) {}
    ~GoingOnDialogs() override { SetDialogResponder(previous_); }
    GoingOnDialogs(const GoingOnDialogs&) = delete;
    GoingOnDialogs& operator=(const GoingOnDialogs&) = delete;
    int AnswerMsgBox(const std::string& prompt, int buttons, const std::string&) override {
        prompts.push_back(prompt);
        switch (buttons & 7) {
            case vbAbortRetryIgnore: return vbIgnore;
            case vbYesNoCancel:
            case vbYesNo: return vbYes;
            case vbRetryCancel: return vbCancel;
            default: return vbOK;
        }
    }
    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string&,
                                              const std::string& defaultText) override {
        prompts.push_back(prompt);
        return defaultText;
    }
    std::vector<std::string> prompts;

private:
    DialogResponder* previous_;
};

// What a job keeps between two of its steps: its state, its failures said, the files it has open
// and the window as it set it up.
struct JobSnapshot {
    StateN ycart;
    State8 polar, perturbing;
    double time, mass, stopCode, headerPhase;
    ElementsRecord elements;
    std::vector<std::string> failedFiles;
    std::vector<int> openFiles;
    std::vector<std::string> window;

    static JobSnapshot Now() {
        JobSnapshot s{Ycart, Polar, PerturbAstreState, TTEMPS, DCO.MASSE_kg, Arretrunge, PointsLireHeaderPhase,
                      OrbitElements, FailedResultFiles, {}, {}};
        for (int n = 1; n <= rt::MaxFileNumber; ++n)
            if (rt::IsOpen(n)) s.openFiles.push_back(n);
        for (const forms::Control* c : FrmDessin().Controls())
            s.window.push_back(c->Name() + "(" + std::to_string(c->Index()) + ") " +
                               (c->Visible() ? "shown" : "hidden") + (c->Enabled() ? " on " : " off ") + c->Text());
        return s;
    }
};

void ExpectTheSameJob(const JobSnapshot& before, const JobSnapshot& after) {
    EXPECT_TRUE(after.ycart == before.ycart) << "the vehicle state changed";
    EXPECT_TRUE(after.polar == before.polar) << "the polar state changed";
    EXPECT_TRUE(after.perturbing == before.perturbing) << "the perturbing body's state changed";
    EXPECT_EQ(after.time, before.time) << "TTEMPS changed";
    EXPECT_EQ(after.mass, before.mass) << "the mass changed";
    EXPECT_EQ(after.stopCode, before.stopCode);
    EXPECT_EQ(after.headerPhase, before.headerPhase) << "the point reader's header phase changed";
    EXPECT_TRUE(after.elements == before.elements) << "the orbit elements changed";
    EXPECT_EQ(after.failedFiles, before.failedFiles);
    EXPECT_EQ(after.openFiles, before.openFiles) << "the job's files were closed or others opened";
    ASSERT_EQ(after.window.size(), before.window.size());
    for (std::size_t i = 0; i < before.window.size(); ++i)
        EXPECT_EQ(after.window[i], before.window[i]) << "the job's window changed";
}

// Results in Text file cannot be chosen while a job runs, and a click that reaches it anyway (queued
// before it went off) changes no file and nothing of the job, which goes on to its end unharmed; the
// entry comes back at the job's end. The analyst tries at the job's first status line, and again, in
// a run, once the run writes its point tables.
TEST_P(EachJob, TheTextExportWaitsForTheJobsEnd) {
    FrmDessinForm& w = FrmDessin();
    int tries = 0;
    const auto tryTheExport = [&] {
        SCOPED_TRACE("try " + std::to_string(++tries) + " at time " + std::to_string(TTEMPS));
        EXPECT_FALSE(Choosable(w.mnucreeFichClair)) << "Results in Text file can be chosen while the job runs";
        const auto files = FilesUnder(root);
        const JobSnapshot job = JobSnapshot::Now();
        {
            GoingOnDialogs dialogs;
            w.mnucreeFichClair.RaiseClick();
            for (const std::string& p : dialogs.prompts) ADD_FAILURE() << "the click asked: " << p;
        }
        const auto filesAfter = FilesUnder(root);
        for (const auto& [path, bytes] : files) {
            const auto after = filesAfter.find(path);
            EXPECT_TRUE(after != filesAfter.end() && after->second == bytes) << path << " changed";
        }
        for (const auto& [path, bytes] : filesAfter) EXPECT_TRUE(files.count(path)) << path << " appeared";
        ExpectTheSameJob(job, JobSnapshot::Now());
    };
    // In a run, the second try comes from the event loop, as a menu choice does, once the run has
    // recorded a hundred points and writes its point tables.
    w.Text1.Change = [&] {
        if (tries > 0) return;
        tryTheExport();
        if (GetParam().end == &OneJobAtATimeTest::EndsByItself)
            canceller->When([] { return rt::IsOpen(PolarTextFileNumber) && PointCount > 100; }, tryTheExport);
        else (this->*GetParam().end)();
    };
    ASSERT_NO_FATAL_FAILURE((this->*GetParam().start)());
    w.Text1.Change = nullptr;
    canceller->Never();
    EXPECT_EQ(tries, GetParam().end == &OneJobAtATimeTest::EndsByItself ? 2 : 1)
        << "the job ended before the analyst could try";
    for (const std::string& a : alerts) EXPECT_EQ(a.find("fail"), std::string::npos) << a;
    EXPECT_TRUE(Choosable(w.mnucreeFichClair)) << "Results in Text file is not given back at the job's end";
}

std::string TextOfFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The text export reads the last run's points and writes the table a run writes: it is a job. While
// it writes, and while it waits on Pause, nothing that starts a job can be chosen, Results in Text
// file included, a click that reaches one anyway starts nothing, and Pause stays on the window.
// Pressed again, Pause lets the export finish its table, the same as an export nobody paused; the
// window then offers what it offered before, Run included.
TEST_F(OneJobAtATimeTest, TheTextExportIsAJobWhileItWritesAndWhileItWaitsOnPause) {
    ASSERT_NO_FATAL_FAILURE(StartRun());  // the run whose points the export reads
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase3());
    FrmDessinForm& w = FrmDessin();
    const std::initializer_list<const forms::Control*> offers = {
        &w.Commande14, &w.mnuRun, &w.Commande15, &w.Commande12, &w.mnuOpen,
        &w.mnuSet_Data, &w.Commande13, &w.Commande10, &w.Command2, &w.Picture2,
        &w.mnuSun_Porkchops, &w.Commande4, &w.mnuSun_System, &w.mnucreeFichClair};
    std::vector<bool> enabledBefore;
    for (const forms::Control* c : offers) enabledBefore.push_back(c->Enabled());
    ASSERT_TRUE(Choosable(w.Commande14) && Choosable(w.mnuRun) && Choosable(w.Commande15))
        << "the validated case offers Run";
    ASSERT_TRUE(Choosable(w.mnucreeFichClair));

    const auto tryJobs = [&](const char* when) {
        SCOPED_TRACE(when);
        ExpectNoJobOffered(when);
        EXPECT_FALSE(Choosable(w.mnucreeFichClair)) << "Results in Text file can be chosen " << when;
        EXPECT_TRUE(Choosable(w.Commande7)) << "Pause is not on the window " << when;
        ExpectClicksStartNothing({&w.Commande14, &w.mnuRun, &w.Commande15, &w.mnucreeFichClair}, "the export");
    };
    bool firstLine = false, waitedOnPause = false;
    w.Text1.Change = [&] {
        if (clicking) {
            // Whatever started there is stopped at once, as Stop does.
            ++statusWrittenByTheClicks;
            DPU.EndTimeLimit = TTEMPS;
            Arretrunge = StopCode::StopNow;
            return;
        }
        if (firstLine || w.Text1.Text().rfind("Time ", 0) != 0) return;
        firstLine = true;
        tryJobs("while the export writes");
        w.Commande7.RaiseClick();  // Pause: the export holds after this line
        analyst->When(AWaitOnPause, [&] {
            waitedOnPause = true;
            tryJobs("while the export waits on Pause");
            EXPECT_EQ(w.Commande7.Caption(), "CONTINUE");
            w.Commande7.RaiseClick();  // the export goes on
        });
    };
    alerts.clear();
    {
        GoingOnDialogs dialogs;
        w.mnucreeFichClair.RaiseClick();
        for (const std::string& p : dialogs.prompts) ADD_FAILURE() << "the export asked: " << p;
    }
    w.Text1.Change = nullptr;
    analyst->Never();
    ASSERT_TRUE(firstLine) << "the export wrote no line";
    EXPECT_TRUE(waitedOnPause) << "the export did not wait on Pause";
    EXPECT_EQ(w.Text1.Text(), "Time: The detailed file is done! ");
    for (const std::string& a : alerts) EXPECT_EQ(a.rfind("WriteDetailedTextFile", 0), std::string::npos) << a;
    EXPECT_FALSE(fs::exists(PolarFilePath + ".tmp"));

    // Given back as it was: Run is offered as before the export.
    std::size_t i = 0;
    for (const forms::Control* c : offers) EXPECT_EQ(c->Enabled(), enabledBefore[i++]) << c->Name();
    EXPECT_TRUE(Choosable(w.Commande14) && Choosable(w.mnuRun) && Choosable(w.Commande15))
        << "Run is not offered again after the export";
    EXPECT_TRUE(Choosable(w.mnucreeFichClair));

    // The table is whole: an export that nobody paused writes the same.
    const std::string table = TextOfFile(PolarFilePath);
    EXPECT_GT(std::count(table.begin(), table.end(), '\n'), 8) << "the table holds no point";
    w.mnucreeFichClair.RaiseClick();
    EXPECT_EQ(TextOfFile(PolarFilePath), table);

    // And the case validated before the export runs to its end.
    alerts.clear();
    const int ends = runEnds;
    w.Commande14.RaiseClick();
    EXPECT_TRUE(RunFinished());
    EXPECT_EQ(runEnds, ends + 1) << "the run did not reach its end criterion";
}

// Dates typed while the text export waits on Pause are made when the export ends, in the order they
// were typed, whichever form took them; a date typed after the export counts over them, as with no
// export. The manoeuvre form's Validation sets the start date from the date that counts, and the run
// starts there (its header and its first row): 1.5 January 2010 in each path.
TEST_F(OneJobAtATimeTest, DatesTypedDuringTheTextExportLandInTheOrderTyped) {
    struct Path {
        const char* name;
        std::vector<std::pair<bool, const char*>> duringTheExport;  // (in the orbit form, year)
        const char* afterTheExport;                                 // a year, or none
    };
    const Path paths[] = {
        {"2005 during the export, 2010 after it", {{false, "2005"}}, "2010"},
        {"the manoeuvre form's 2005, the orbit form's 2008, the manoeuvre form's 2010 during the export",
         {{false, "2005"}, {true, "2008"}, {false, "2010"}},
         nullptr},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        TearDown();
        SetUp();
        runEnds = 0;
        ASSERT_NO_FATAL_FAILURE(StartRun());  // the run whose points the export reads
        ASSERT_EQ(runEnds, 1) << "the first run did not reach its end criterion";
        FrmDessinForm& w = FrmDessin();

        // Case 3 opened with Details, its configuration and orbit validated: the manoeuvre form shows
        // its epoch, 1.5/1/2000, beside the orbit form.
        w.mnuOpen.RaiseClick();
        FrmListeMaForm& browser = FrmListeMa();
        browser.DéfilementH1.SetValue(3);
        browser.Check3.SetValue(forms::vbChecked);
        browser.Command1.RaiseClick();
        frmConfig().Command1.RaiseClick();
        FrmEllipse().Command1.RaiseClick();
        FrmPulsesForm& manoeuvre = FrmPulses();
        ASSERT_TRUE(manoeuvre.Visible() && FrmEllipse().Visible());
        ASSERT_EQ(manoeuvre.Text8(2).Text(), "2000");

        // The export paused at its first line; the years typed while it waits.
        bool paused = false, typed = false;
        w.Text1.Change = [&] {
            if (paused || w.Text1.Text().rfind("Time ", 0) != 0) return;
            paused = true;
            w.Commande7.RaiseClick();  // Pause
            analyst->When(AWaitOnPause, [&] {
                for (const auto& [orbitForm, year] : path.duringTheExport)
                    (orbitForm ? FrmEllipse().Texte4(2) : manoeuvre.Text8(2)).SetText(year);
                typed = true;
                w.Commande7.RaiseClick();  // CONTINUE
            });
        };
        w.mnucreeFichClair.RaiseClick();
        w.Text1.Change = nullptr;
        analyst->Never();
        ASSERT_TRUE(typed) << "the export did not wait on Pause";
        ASSERT_EQ(w.Text1.Text(), "Time: The detailed file is done! ");

        if (path.afterTheExport) manoeuvre.Text8(2).SetText(path.afterTheExport);
        EXPECT_EQ(manoeuvre.Text2.Text(), "2455198");
        manoeuvre.Command1.RaiseClick();  // Validation
        const double jd2010 = 2455198;    // 1.5 January 2010: J2000 (2451545) and 3653 days
        EXPECT_EQ(DEL.JulianDayT0, jd2010);
        EXPECT_EQ(StartDayCount, jd2010 - DayCountEpochJD);
        FrmManoeuvres().Command1.RaiseClick();  // the record validated

        draw->calls.clear();
        ASSERT_TRUE(Choosable(w.Commande14)) << "the validated case offers no Run";
        w.Commande14.RaiseClick();
        ASSERT_EQ(runEnds, 2) << "the run of case 3 did not reach its end criterion";
        const std::string table = TextOfFile(ResTmpPath);
        // The header's date of time 0 ("CalendarDate at T=0 @...").
        EXPECT_NE(table.find("@1.5/1/2010"), std::string::npos) << ResTmpPath << " does not start on 1.5/1/2010";
        for (const char* earlier : {"@1.5/1/2005", "@1.5/1/2008"})
            EXPECT_EQ(table.find(earlier), std::string::npos) << ResTmpPath << " starts on " << earlier;
        const auto rows = draw->Of("ElementTab");
        const auto timeJD = std::find_if(rows.begin(), rows.end(), [](const RecordingDraw::Call& cell) {
            return cell.texts[0] == "TimeJD";
        });
        ASSERT_NE(timeJD, rows.end()) << "the run wrote no row";
        EXPECT_EQ(timeJD->numbers[1], jd2010) << "the run's first row is not on 1.5/1/2010";
    }
}

// Cancel Advanced while the panel waits for Continue ends a job that ran nothing: the window offers
// again what it offered before, Open Data included.
TEST_F(OneJobAtATimeTest, CancelWhileRunAdvancedWaitsGivesBackWhatTheWindowOffered) {
    ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase3());
    FrmDessinForm& w = FrmDessin();
    const std::initializer_list<const forms::Control*> offers = {&w.Commande14, &w.mnuRun,  &w.Commande12,
                                                                 &w.mnuOpen,    &w.mnuSet_Data};
    std::vector<bool> before;
    for (const forms::Control* c : offers) before.push_back(Choosable(*c));
    ASSERT_TRUE(before[0] && before[2]) << "the validated case offers Run and Open Data";
    analyst->When(RunAdvancedWaits, [&] { w.Command7.SetValue(true); });
    w.Commande15.RaiseClick();
    std::size_t i = 0;
    for (const forms::Control* c : offers) EXPECT_EQ(Choosable(*c), before[i++]) << c->Name();
    EXPECT_TRUE(Choosable(w.Commande15));
}

const Job kJobs[] = {
    {"Run", &OneJobAtATimeTest::StartRun, &OneJobAtATimeTest::EndsByItself},
    {"RunAdvanced", &OneJobAtATimeTest::StartRunAdvanced, &OneJobAtATimeTest::EndsByItself},
    {"SunSystem", &OneJobAtATimeTest::StartSunSystem, &OneJobAtATimeTest::PressStop},
    {"NbodyRun", &OneJobAtATimeTest::StartNbodyRun, &OneJobAtATimeTest::EndTheNbodyRun},
};

INSTANTIATE_TEST_SUITE_P(Jobs, EachJob, testing::ValuesIn(kJobs),
                         [](const testing::TestParamInfo<Job>& info) { return std::string(info.param.name); });

}  // namespace
