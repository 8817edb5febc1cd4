// The main window on the form model: the command line, the start-up and automatic start, the run
// dashboard and the result, log and settings-file panels.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <thread>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/SettingsFile.h"
#include "LumavOrbital/mainwindow/CommandLine.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "aDll/api/clsLumavDraw.h"
#include "platform/classserver/ClassServer.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "shared/Alerts.h"
#include "tests/LumavOrbital/mainwindow/OpenCase.h"
#include "tests/LumavOrbital/mainwindow/WorkingFolderFixture.h"
#include "tests/shared/AlertLog.h"
#include "tests/support/RecordingDraw.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the event loop until the condition holds or a second has passed.
template <class F>
bool PumpUntil(F&& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (!condition() && std::chrono::steady_clock::now() < end) {
        forms::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return condition();
}

// The shipped sample database: 1 a low-thrust raising ended by AltApoMaxi, 2 a GTO to GEO raising
// ended by ExcMini, 3 a coast of one period ended by TIME_END.

// The working folder, with the alerts kept and the folder opener recorded.
class MainWindowTest : public WorkingFolderTest {
protected:
    void SetUp() override {
        WorkingFolderTest::SetUp();
        FolderOpener = [this](const std::string& folder) {
            opened.push_back(folder);
            return true;
        };
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        ViewerProgramPath = "/bin/true";  // the run hands its file to a viewer that does nothing
    }
    void TearDown() override {
        forms::SetModalHandler(nullptr);
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        WorkingFolderTest::TearDown();
    }
    bool RunWasSetUp() const { return !draw->Of("PositionWindowBri005").empty(); }
    // The run went through to its closing steps: the final orbit is logged.
    bool RunFinished() const { return Logged(" FIN DES CALCULS ET DES TRACES"); }
    // A case in the records as the data forms leave them, short to run: a quarter of a circular
    // orbit coasted, no thrust arc.
    static void ShortCoastCase() {
        FrmPulses().EnsureLoaded();  // loaded by the chain: its load writes its boxes into the record
        DEL = OrbitRecord{};
        DPU = ManoeuvreRecord{};
        DCO = ConfigRecord{};
        DEL.Planetefoyer = "EARTH";
        DEL.JulianDayT0 = 2451545.0;
        DEL.AltApo = DEL.AltPer = 700e3;
        DEL.Inclination = 28.5;
        DEL.VisuRadii[1] = 42e6;
        DEL.FinalAngle = 90;
        DPU.ArcMode = "angle";
        DPU.HalfArc = 10;
        DPU.CriterionName = "NBPULSES";
        DPU.OppositeShift = 1;
        DPU.CorrectionFactor = 1;
        DCO.ThrustersPerSet = 1;
        DCO.ThrustEfficiency = 1;
        DCO.ThrusterFrames[1] = DCO.ThrusterFrames[2] = 3;
        DCO.BetaSet1 = DCO.BetaSet2 = 90;
        DCO.InThrustFactor = 1;
        DCO.OutOfPlaneInertialText = "0";
        DCO.IntegrationRungeKuttaStep = 2;
        DCO.EpsilonRadius = 0.01;
        DCO.InitialMass = 1000;
        DCO.Isp = 1600;
    }
    // The user finalises the run when its end criterion is met.
    void FinaliseAtTheCriterion() {
        forms::SetModalHandler([this](forms::Form& f) {
            if (auto* dialog = dynamic_cast<FrmCriterForm*>(&f)) {
                ++criterionDialogs;
                dialog->cmdYes.SetValue(true);
            }
        });
    }
    // The browser's direct Run of the sample case it selects, finalised at its criterion.
    void RunTheBrowsersSampleCase() {
        UseSampleDatabase();
        FinaliseAtTheCriterion();
        FrmDessin().Show();
        FrmDessin().Commande12.RaiseClick();
        FrmListeMa().Command4.RaiseClick();
        ASSERT_TRUE(PumpUntil([&] { return RunFinished(); }));
    }
    // How many alerts said that the result file could not be written.
    static int TimesSaidNotWritten(const AlertLog& said, const std::string& path) {
        return said.CountHolding("the result file " + path + " could not be written");
    }
    bool Logged(const std::string& text) const {
        for (const auto& a : alerts)
            if (a.find(text) != std::string::npos) return true;
        return false;
    }
    // Every manoeuvre record of the data folder changed in place.
    void ChangeManoeuvres(const std::function<void(ManoeuvreRecord&)>& change) const {
        const std::string path = FilePath(DataDirectory, "lumavpu.set");
        std::vector<std::uint8_t> bytes = FileBytes(path);
        for (std::size_t at = 0; at + ManoeuvreRecordLength <= bytes.size(); at += ManoeuvreRecordLength) {
            ManoeuvreRecord r{};
            DecodeRecord(std::span<const std::uint8_t>(bytes).subspan(at, ManoeuvreRecordLength), r);
            change(r);
            const std::vector<std::uint8_t> encoded = EncodeRecord(r);
            std::copy(encoded.begin(), encoded.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
        }
        WriteFileBytes(path, bytes);
    }
    // Runs the record named on the command line as the unattended program does: every dialog takes
    // its default answer (Ignore for an alert). The exit code, and what was said on standard error.
    std::pair<int, std::string> RunUnattended(const std::string& record) {
        ProcessCommandLine = record;
        DefaultAnswers answers;
        testing::internal::CaptureStderr();
        FrmDessin().Show();
        const std::string said = testing::internal::GetCapturedStderr();
        return {endCode.value_or(-1), said};
    }
    // The unattended responder's answers, without its report on standard error.
    struct DefaultAnswers final : DialogResponder {
        DefaultAnswers() { previous = SetDialogResponder(this); }
        ~DefaultAnswers() override { SetDialogResponder(previous); }
        int AnswerMsgBox(const std::string&, int buttons, const std::string&) override {
            return (buttons & 7) == vbAbortRetryIgnore ? vbIgnore : MsgBoxDefaultResult(buttons);
        }
        std::optional<std::string> AnswerInputBox(const std::string&, const std::string&,
                                                  const std::string& text) override {
            ++inputs;
            return text;
        }
        DialogResponder* previous = nullptr;
        int inputs = 0;
    };

    std::vector<std::string> opened;
    int criterionDialogs = 0;
};

// ---- command line ----

TEST(CommandLineTest, SplitAtCommasOrBlanks) {
    struct Case {
        const char* text;
        std::vector<std::string> parts;
    } cases[] = {
        {"", {}},
        {"   ", {}},
        {"12", {"12"}},
        {"  12   7", {"12", "7"}},
        {"12,7", {"12", "7"}},
        {"12 , 7", {"12", "7"}},
        {", 12", {"12"}},
        {"12 7,3", {"12 7", "3"}},
        {",,", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitCommandLine(c.text), c.parts) << '"' << c.text << '"';
}

TEST(CommandLineTest, ProcessArgumentsAndRecordNumbers) {
    const char* argv[] = {"/opt/LumavOrbital", "12", "x"};
    SetProcessCommandLine(3, argv);
    EXPECT_EQ(ProcessCommandLine, "12 x");
    ReadCommandLine();
    EXPECT_EQ(CmdLineRecordArg, "12");
    EXPECT_EQ(HasCmdLineArg, 1);
    // Once a record was found, the stored copy serves later reads.
    ProcessCommandLine = "";
    ReadCommandLine();
    EXPECT_EQ(CmdLineRecordArg, "12");
    ResetCommandLine();
    ReadCommandLine();
    EXPECT_EQ(CmdLineRecordArg, "");
    EXPECT_EQ(HasCmdLineArg, 0);

    for (const char* good : {"1", "12", "007"}) EXPECT_EQ(RecordArgumentProblem(good), "") << good;
    for (const char* bad : {"0", "-3", "2.5", "abc", "12 7", "9999999999"})
        EXPECT_NE(RecordArgumentProblem(bad), "") << bad;
}

// ---- activation and automatic start ----

TEST_F(MainWindowTest, ActivationWithoutArgumentStaysInteractive) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    EXPECT_EQ(RunMode, 0);
    EXPECT_EQ(w.AutoStartDone, 0);
    EXPECT_EQ(PrinterOffOption, 1);  // "Printer Off rapide" is ticked at design
    EXPECT_EQ(VersionText.size(), 9u);
    EXPECT_FALSE(RunWasSetUp());
    w.Coche1.SetValue(forms::vbUnchecked);
    RunMode = 0.5;
    w.Hide();
    w.Show();
    EXPECT_EQ(RunMode, 0);
    EXPECT_EQ(PrinterOffOption, 0);
}

// The browser's Run sets DirectRunFlag and the data forms validate themselves; the record form hides
// itself inside that chain, which activates the main window before the chain has enabled Run. The
// start waits for the event loop, then runs once.
TEST_F(MainWindowTest, StartDueInsideAHandlerRunsOnceFromTheEventLoop) {
    FrmDessinForm& w = FrmDessin();
    {
        forms::HandlerScope insideTheChain;
        DirectRunFlag = 1;
        w.Show();
        EXPECT_FALSE(RunWasSetUp());
        EXPECT_EQ(w.AutoStartDone, 0);
        ShortCoastCase();  // as the data forms leave the records at the end of the chain
        w.Commande14.SetEnabled(true);  // and the record form's validation leaves Run
    }
    ASSERT_TRUE(PumpUntil([&] { return RunWasSetUp(); }));
    EXPECT_EQ(w.AutoStartDone, 1);
    EXPECT_TRUE(RunFinished());
    EXPECT_FALSE(w.LastRunFailed);
    EXPECT_FALSE(endCode.has_value());  // an interactive start leaves the window open
    EXPECT_TRUE(w.Commande9.Visible());  // "Post Computation" after the run
    draw->calls.clear();
    w.Hide();
    w.Show();
    forms::DoEvents();
    EXPECT_FALSE(RunWasSetUp());  // once while the program runs
}

// The whole interactive chain: Open Data, the browser's direct Run, the data forms validating
// themselves one after the other, and the main window's own Run once that chain has returned.
TEST_F(MainWindowTest, BrowserRunStartsTheRunAfterTheDataChain) {
    UseSampleDatabase();
    FinaliseAtTheCriterion();
    FrmDessinForm& w = FrmDessin();
    w.Show();
    w.Commande12.RaiseClick();
    ASSERT_TRUE(FrmListeMa().Visible());
    FrmListeMa().Command4.RaiseClick();
    EXPECT_EQ(DirectRunFlag, 1);
    ASSERT_TRUE(PumpUntil([&] { return RunWasSetUp(); }));
    EXPECT_FALSE(FrmManoeuvres().Visible());
    EXPECT_EQ(w.AutoStartDone, 1);
    EXPECT_EQ(w.Text17.Text(), "Coast of one period. Record n°:" + rt::Trim(FrmManoeuvres().Etiquette1.Caption()));
    // The case ran to its criterion, one period of coast, where the user finalised it.
    EXPECT_TRUE(RunFinished());
    EXPECT_EQ(criterionDialogs, 1);
    EXPECT_FALSE(w.LastRunFailed);
    EXPECT_FALSE(endCode.has_value());
    // Once the direct run is over, a data form opened again waits for the user instead of
    // validating itself away.
    EXPECT_EQ(DirectRunFlag, 0);
    FrmManoeuvres().Show();
    forms::DoEvents();
    EXPECT_TRUE(FrmManoeuvres().Visible());
}

// Every quick Run of the browser runs its case, not only the first of the session; and "Details"
// afterwards shows the data forms for review again.
TEST_F(MainWindowTest, EachBrowserRunOfASessionRunsItsCase) {
    UseSampleDatabase();
    FinaliseAtTheCriterion();
    FrmDessinForm& w = FrmDessin();
    w.Show();
    TransferSummary = "\n 1 November 2026 to 5 June 2027";  // a transfer picked earlier in the session
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE("quick Run " + std::to_string(pass));
        draw->calls.clear();
        w.Commande12_Click();
        EXPECT_EQ(TransferSummary, "") << "the case's run would be titled with the transfer";
        ASSERT_TRUE(FrmListeMa().Visible());
        FrmListeMa().DéfilementH1.SetValue(3);
        FrmListeMa().Check3.SetValue(forms::vbUnchecked);
        FrmListeMa().Command1.RaiseClick();
        ASSERT_TRUE(PumpUntil([&] { return RunWasSetUp(); })) << "the quick Run ran nothing";
        EXPECT_EQ(DirectRunFlag, 0);
    }
    w.Commande12_Click();
    FrmListeMa().Check3.SetValue(forms::vbChecked);
    DirectRunFlag = 1;  // as a direct run that never reached its start would leave it
    FrmListeMa().Command1.RaiseClick();
    forms::DoEvents();
    EXPECT_TRUE(frmConfig().Visible()) << "Details validated the configuration form away";
    EXPECT_EQ(DirectRunFlag, 0);
}

// The menu entry Run > Run goes with the Run button: chosen after a run, it would fly the case left
// in memory, whose end criterion the run has used up. Open Data again and the data forms validated
// give it back, and it runs the case as the button did.
TEST_F(MainWindowTest, RunMenuEntryIsDisabledAfterARunUntilARecordIsValidatedAgain) {
    UseSampleDatabase();
    FinaliseAtTheCriterion();
    FrmDessinForm& w = FrmDessin();
    w.Show();
    EXPECT_FALSE(w.mnuRun.Enabled());
    // Case 1 opened with Details, every data form validated by the user.
    const auto openAndValidate = [&] {
        ASSERT_NO_FATAL_FAILURE(OpenAndValidateCase(1));
        FrmListeMa().Hide();
    };
    // The result table of the run, cell by cell as the run hands it to the table.
    const auto resultCells = [&] {
        std::vector<std::pair<std::vector<double>, std::vector<std::string>>> cells;
        for (const auto& c : draw->Of("ElementTab")) cells.emplace_back(c.numbers, c.texts);
        draw->calls.clear();
        return cells;
    };

    openAndValidate();
    ASSERT_TRUE(w.Commande14.Enabled());
    EXPECT_TRUE(w.mnuRun.Enabled());
    draw->calls.clear();
    w.Commande14.RaiseClick();
    ASSERT_TRUE(RunFinished());
    const auto first = resultCells();
    ASSERT_FALSE(first.empty());
    EXPECT_FALSE(w.Commande14.Enabled());
    ASSERT_FALSE(w.mnuRun.Enabled()) << "Run > Run can be chosen after the run";

    alerts.clear();
    openAndValidate();
    ASSERT_TRUE(w.mnuRun.Enabled());
    draw->calls.clear();
    w.mnuRun.RaiseClick();
    ASSERT_TRUE(RunFinished());
    EXPECT_EQ(criterionDialogs, 2);
    EXPECT_TRUE(resultCells() == first) << "the second run gave another result table";
    EXPECT_FALSE(w.Commande14.Enabled());
    EXPECT_FALSE(w.mnuRun.Enabled());
}

TEST_F(MainWindowTest, InteractiveStartWaitsWhileTheRecordFormIsOpen) {
    FrmDessinForm& w = FrmDessin();
    FrmManoeuvres().Show();
    DirectRunFlag = 1;
    w.Show();
    EXPECT_FALSE(RunWasSetUp());
    EXPECT_EQ(w.AutoStartDone, 0);
    EXPECT_FALSE(endCode.has_value());
    FrmManoeuvres().Hide();
    ShortCoastCase();
    w.Commande14.SetEnabled(true);  // the record form's validation enables Run
    w.Hide();
    w.Show();
    EXPECT_TRUE(RunWasSetUp());
    EXPECT_TRUE(RunFinished());
}

TEST_F(MainWindowTest, LagrangeCaseStartsRunAdvancedInsteadOfRun) {
    FrmDessinForm& w = FrmDessin();
    int advanced = 0;
    w.Commande15.Click = [&] { ++advanced; };
    FrmPulses().Check14.SetValue(forms::vbChecked);
    DirectRunFlag = 1;
    w.Commande14.SetEnabled(true);  // the record form's validation enables Run
    w.Show();
    EXPECT_EQ(advanced, 1);
    EXPECT_FALSE(RunWasSetUp());
}

// A record on the command line: Open Data, the browser selects it and the data forms validate
// themselves, Run runs it, and the program ends through its orderly exit with code 0.
TEST_F(MainWindowTest, CommandLineRecordRunsUnattendedAndEnds) {
    UseSampleDatabase();
    ProcessCommandLine = "3";
    ScriptedDialogs dialogs;
    testing::internal::CaptureStderr();
    FrmDessin().Show();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(endCode.has_value());
    EXPECT_EQ(*endCode, kExitRunDone);
    // It says what it leaves, and claims no file that it did not write.
    EXPECT_NE(said.find("record 3 ran unattended (exit code 0); an unattended run writes no result files"),
              std::string::npos) << said;
    EXPECT_FALSE(fs::exists(CartTxvPath));
    EXPECT_FALSE(Logged("is ready"));
    EXPECT_EQ(RunMode, 1);
    EXPECT_EQ(CmdLineRecordArg, "3");
    EXPECT_EQ(DDA.RecordNumber, 3);
    EXPECT_EQ(DirectRunFlag, 1);
    ASSERT_TRUE(RunWasSetUp());
    EXPECT_TRUE(RunFinished());
    const auto master = draw->Of("MasterOpenFile");
    ASSERT_FALSE(master.empty());
    EXPECT_EQ(master.back().numbers.at(0), 1);  // the read-only presentation mode
}

// A record run unattended whose settings folder takes no file (a folder under a plain file, which root
// cannot write either; a full disk refuses the file at the same place): the case it ran is not saved
// as the last case, which it says once, naming the settings file, and the run ends with its failure code.
TEST_F(MainWindowTest, AnUnattendedRunWhoseLastCaseCannotBeSavedSaysSoAndFails) {
    // Without its settings the browser opens the current folder: the database is there.
    DataDirectory = root.string();
    UseSampleDatabase();
    const std::string kept = std::getenv("LUMAV_SETTINGS_DIR");
    std::ofstream(root / "plain-file") << "x";
    ::setenv("LUMAV_SETTINGS_DIR", (root / "plain-file/settings").c_str(), 1);
    const auto [code, said] = RunUnattended("3");
    ::setenv("LUMAV_SETTINGS_DIR", kept.c_str(), 1);
    EXPECT_EQ(code, kExitRunFailed) << said;
    EXPECT_TRUE(RunFinished());
    const std::string file = (root / "plain-file/settings" / (SettingsAppName() + ".ini")).string();
    int saidSave = 0;
    for (const auto& a : alerts) saidSave += a.rfind("SaveSetting fail: the settings file " + file, 0) == 0;
    EXPECT_EQ(saidSave, 1) << testing::PrintToString(alerts);
}

// The refusal is said once, on the command line, in its words: no alert box that nobody can answer.
TEST_F(MainWindowTest, CommandLineRecordOutsideTheDatabaseEndsWithAnError) {
    BuildDatabase(DataDirectory, 3);
    SaveSetting(SettingsAppName(), SettingsDirsSection, "DataSetDirectory", DataDirectory);
    ProcessCommandLine = "9";
    ScriptedDialogs noDialog;
    testing::internal::CaptureStderr();
    FrmDessin().Show();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(endCode.has_value());
    EXPECT_EQ(*endCode, kExitBadRecord);
    EXPECT_FALSE(RunWasSetUp());
    const std::string refusal =
        "LumavOrbital: record 9 is not a case of the database in " + DataDirectory + " (it holds cases 1 to 3)\n";
    EXPECT_EQ(said, refusal);
}

#ifdef LUMAV_DRAW_LIBRARY
// A run that reported a failure through an alert, of the program, of a data form or of the drawing
// library, ends with 1; the notices that are no failure (the J2 notice, the station question) leave
// it at 0. The run draws with the drawing library itself, as the program does.
TEST_F(MainWindowTest, UnattendedRunEndsWithOneWhenItReportedAFailure) {
    ASSERT_EQ(classserver::RegisterServerLibrary(LUMAV_DRAW_LIBRARY), classserver::kS_OK);
    const auto eventsFile = [this](const std::function<void()>& makeFile) {
        return [this, makeFile] {
            ChangeManoeuvres([](ManoeuvreRecord& r) {
                r.ArcTimingMode = 1;
                r.EventsFileName = "events.txt";
            });
            makeFile();
        };
    };
    const std::string events = FilePath(DataDirectory, "events.txt");
    struct Case {
        const char* name;
        std::function<void()> spoil;
        int code;
    } cases[] = {
        // First: the library's window has no extent of an earlier run to fall back on.
        {"orbit record of zeros",
         [this] {
             const std::string orbits = FilePath(DataDirectory, "lumavel.set");
             WriteFileBytes(orbits, std::vector<std::uint8_t>(FileBytes(orbits).size(), 0));
         },
         kExitRunFailed},
        {"missing events file", eventsFile([] {}), kExitRunFailed},
        {"empty events file", eventsFile([&] { WriteFileBytes(events, {}); }), kExitRunFailed},
        {"unreadable events file", eventsFile([&] { fs::create_directory(events); }), kExitRunFailed},
        {"J2 notice", [this] { ChangeManoeuvres([](ManoeuvreRecord& r) { r.J2Flag = 1; }); }, kExitRunDone},
        {"station question", [] { fs::remove("Lumav.ini"); }, kExitRunDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProgram();
        DrawingEngine.reset();
        DataDirectory = Dir("db");
        fs::remove_all(DataDirectory);
        fs::create_directory(DataDirectory);
        fs::copy_file(fs::path(LUMAV_FIXTURES) / "Lumav.ini", root / "Lumav.ini", fs::copy_options::overwrite_existing);
        DrawingEngine.reset();
        ViewerProgramPath = "/bin/true";
        endCode.reset();
        forms::SetEndHandler([this](int code) { endCode = code; });
        UseSampleDatabase();
        c.spoil();
        alerts.clear();
        const auto [code, said] = RunUnattended("3");
        EXPECT_EQ(code, c.code) << testing::PrintToString(alerts);
        const bool saidFailure = said.find("the run of record 3 reported a failure") != std::string::npos;
        EXPECT_EQ(saidFailure, c.code == kExitRunFailed) << said;
        EXPECT_NE(said.find("(exit code " + std::to_string(c.code) + ")"), std::string::npos) << said;
    }
    DrawingEngine.reset();
    classserver::FreeUnusedLibraries();
    classserver::UnregisterClassLibrary(kClsLumavDrawClsid);
}
#endif

// Whichever routine ends an unattended run, a failure it reported sets the exit code; an
// interactive session and the other codes keep theirs.
TEST(CommandLineTest, UnattendedExitCodeFollowsTheFailuresReported) {
    ResetProgram();
    EXPECT_EQ(UnattendedExitCode(kExitRunDone), kExitRunDone);
    UserWarning("_only logged");
    LogWarning("log only");
    EXPECT_EQ(UnattendedExitCode(kExitRunDone), kExitRunDone);
    {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbIgnore);
        UserWarning("Runge Order 854 fail");
    }
    EXPECT_EQ(UnattendedExitCode(kExitRunDone), kExitRunFailed);
    EXPECT_EQ(UnattendedExitCode(kExitBadRecord), kExitBadRecord);
    // The fast mode silences the alert, not the failure.
    ResetProgram();
    FastRowCount = 2;
    NoPlot3d = true;
    UserWarning("GdeBclCal3 Large loop fail");
    EXPECT_EQ(UnattendedExitCode(kExitRunDone), kExitRunFailed);
    ResetProgram();
    EXPECT_EQ(UnattendedExitCode(kExitRunDone), kExitRunDone);
}

// A case its files cannot give (the orbit file cut short) runs with the record the store clamps to,
// but the run says so once, naming the file and both records, through every form that reads it.
TEST_F(MainWindowTest, AnUnattendedRunOfADamagedCaseSaysSoOnce) {
    UseSampleDatabase();
    fs::resize_file(fs::path(DataDirectory) / "lumavel.set", 1000);  // orbit records 1 and 2 and a part
    ProcessCommandLine = "3";
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    testing::internal::CaptureStderr();
    FrmDessin().Show();
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(endCode.has_value());
    int said = 0;
    for (const auto& shown : dialogs.shown())
        if (shown.prompt.find("EslireDd fail: ") != std::string::npos) {
            ++said;
            EXPECT_NE(shown.prompt.find((fs::path(DataDirectory) / "lumavel.set").string() +
                                        " has no record 3; record 2 was read instead"),
                      std::string::npos)
                << shown.prompt;
        }
    EXPECT_EQ(said, 1);
}

// Every record file of the sample database missing, empty or a folder in its place: the unattended run
// says the file once, naming it, and ends with 1, never running on another case's records in silence. A
// folder without its master file holds no case (the run is refused with 2, naming the folder); lumavn14
// is only ever appended, no run reads it.
TEST_F(MainWindowTest, AnUnattendedRunSaysARecordFileThatGivesNoRecord) {
    for (const char* name : {"lumavda.set", "lumavop.set", "lumavco.set", "lumavel.set", "lumavpu.set", "lumavn11.set",
                             "lumavn12.set", "lumavn13.set", "lumavn14.set"}) {
        for (const char* state : {"missing", "empty", "a folder"}) {
            SCOPED_TRACE(std::string(name) + " " + state);
            ResetProgram();
            DataDirectory = Dir("db");
            fs::remove_all(DataDirectory);
            fs::create_directory(DataDirectory);
            DrawingEngine = draw;
            ViewerProgramPath = "/bin/true";
            endCode.reset();
            forms::SetEndHandler([this](int code) { endCode = code; });
            UseSampleDatabase();
            const std::string path = FilePath(DataDirectory, name);
            fs::remove(path);
            if (std::string(state) == "empty") WriteFileBytes(path, {});
            if (std::string(state) == "a folder") fs::create_directory(path);
            alerts.clear();
            const auto [code, said] = RunUnattended("3");
            int naming = 0;
            for (const auto& a : alerts)
                if (a.rfind("_", 0) != 0 && a.find(path) != std::string::npos) ++naming;
            if (std::string(name) == "lumavda.set") {
                EXPECT_EQ(code, kExitBadRecord);
                EXPECT_NE(said.find("is not a case of the database in " + DataDirectory + " (it holds none)"),
                          std::string::npos)
                    << said;
            } else if (std::string(name) == "lumavn14.set") {
                EXPECT_EQ(code, kExitRunDone) << testing::PrintToString(alerts);
                EXPECT_EQ(naming, 0);
            } else {
                EXPECT_EQ(code, kExitRunFailed);
                EXPECT_EQ(naming, 1) << testing::PrintToString(alerts);
            }
        }
    }
}

// ---- dashboard ----

TEST_F(MainWindowTest, RunPreparesTheWindowRunsAndClosesTheFiles) {
    FrmDessinForm& w = FrmDessin();
    w.Show();  // the start-up reads the settings file: the run files' folder
    rt::Open((root / "f30").string(), rt::OpenMode::Output, 30);  // the run opens and closes its own files
    draw->FailOnce("PositionWindowBri005");  // a failing step of the set-up is reported and the next one runs
    ShortCoastCase();
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbIgnore);
    FrmControl().Check5.SetValue(forms::vbUnchecked);
    FrmPulses().Check14.SetValue(forms::vbChecked);
    AdvancedGoalState = 1;
    EccSampleCount = 5;
    w.Commande14_Click();
    EXPECT_TRUE(Logged(" FrmDessin Cmd14 fail"));
    EXPECT_TRUE(w.LastRunFailed);
    EXPECT_TRUE(RunFinished());
    for (int n : {22, 4, 3, 1, 24, 30}) EXPECT_FALSE(rt::IsOpen(n)) << n;
    EXPECT_EQ(FrmControl().Check5.Value(), forms::vbChecked);
    EXPECT_EQ(FrmPulses().Check14.Value(), forms::vbUnchecked);
    EXPECT_EQ(AdvancedGoalState, 0);
    EXPECT_EQ(EccSampleCount, 0);
    EXPECT_FALSE(w.Commande14.Enabled());
    EXPECT_FALSE(w.Commande12.Enabled());
    EXPECT_FALSE(w.Command9.Visible());  // nothing runs any more: Stop goes with Pause
    EXPECT_FALSE(w.Commande7.Visible());  // hidden again after the run
    EXPECT_TRUE(w.Commande9.Visible() && w.Commande8.Visible());
    EXPECT_TRUE(w.txtRES.Visible());
    EXPECT_EQ(w.Height(), 7860);  // the results panel opened by the first run
    EXPECT_TRUE(Logged("==>Local PC time "));
}

TEST_F(MainWindowTest, RunCalledByRunAdvancedStopsAfterTheSetUp) {
    for (double porkchop : {0.0, 1.0}) {
        ResetProgram();
        DrawingEngine = draw;
        ViewerProgramPath = "/bin/true";
        draw->calls.clear();
        PorkchopDrawMode = porkchop;
        FrmDessinForm& w = FrmDessin();
        w.Commande14.SetTag("Called by Commande15");
        FrmPulses().Check14.SetValue(forms::vbChecked);
        w.Commande14_Click();
        const auto placed = draw->Of("PositionWindowBri005");
        ASSERT_EQ(placed.size(), 1u);
        // Top, left, height, width; the porkchop view's left follows the screen, read once the window
        // exists (the first window may bring up the display and change the screen's size).
        const std::vector<double> placement =
            porkchop == 0 ? std::vector<double>{3000, 3000, 13500, 12500}
                          : std::vector<double>{600, 8.75 * forms::Screen.Width() / 15, 19000, 18500};
        EXPECT_EQ(placed[0].numbers, placement);
        if (porkchop == 1 && forms::Screen.Width() == 1920 * 15) EXPECT_EQ(placed[0].numbers[1], 16800);
        EXPECT_TRUE(w.Commande7.Visible());    // Pause stays: nothing ran
        EXPECT_FALSE(w.Commande9.Visible());
        EXPECT_EQ(FrmPulses().Check14.Value(), forms::vbChecked);
        EXPECT_EQ(w.Commande14.Tag(), "Called by Commande15");
    }
}

// The second click ends a pause that waits for the button; with no pause waiting it only puts the
// button back, never asking a new pause nor overwriting a Stop.
TEST_F(MainWindowTest, PauseAndStop) {
    FrmDessinForm& w = FrmDessin();
    w.Commande7.RaiseClick();
    EXPECT_EQ(w.Commande7.Caption(), "CONTINUE");
    EXPECT_EQ(w.Commande7.Tag(), "pausée");
    EXPECT_EQ(Arretrunge, 1);
    {
        PauseButtonWait waiting;
        Arretrunge = 0;
        w.Commande7.RaiseClick();
        EXPECT_EQ(Arretrunge, 1);
        EXPECT_EQ(w.Commande7.Caption(), "Pause Runge");
        EXPECT_EQ(w.Commande7.Tag(), "");
    }
    // The pause prompt was answered and the run went on; the button still reads CONTINUE.
    w.Commande7.RaiseClick();
    Arretrunge = 0;
    w.Commande7.RaiseClick();
    EXPECT_EQ(Arretrunge, 0);
    EXPECT_EQ(w.Commande7.Caption(), "Pause Runge");
    // A pause asked and not yet taken up is withdrawn by the second click.
    w.Commande7.RaiseClick();
    w.Commande7.RaiseClick();
    EXPECT_EQ(Arretrunge, 0);
    // Stop during a pause keeps its code.
    w.Commande7.RaiseClick();
    TTEMPS = 4321.5;
    w.Command9.RaiseClick();
    w.Commande7.RaiseClick();
    EXPECT_EQ(Arretrunge, 2);
    EXPECT_EQ(DPU.EndTimeLimit, 4321.5);
    EXPECT_EQ(DPU.CriterionName.Text(), "TIME_END" + std::string(24, ' '));
    EXPECT_TRUE(Logged("_User\xC2\xA0" "commands\xC2\xA0" "a\xC2\xA0STOP"));
}

// Pause pressed while nothing runs asks nothing of the run that follows: the run goes through
// without waiting for CONTINUE, and Pause offers a pause again.
TEST_F(MainWindowTest, PauseWithNoRunGoingIsNoPauseOfTheNextRun) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    ShortCoastCase();
    w.Commande7.RaiseClick();
    int waits = 0;
    PhaseWaitTick = [&] {
        ++waits;
        w.Commande7.RaiseClick();  // CONTINUE, so that a wrong wait still ends
    };
    w.Commande14_Click();
    PhaseWaitTick = nullptr;
    EXPECT_TRUE(RunFinished());
    EXPECT_EQ(waits, 0) << "the run waited for CONTINUE";
    EXPECT_EQ(w.Commande7.Tag(), "");
    EXPECT_NE(w.Commande7.Caption(), "CONTINUE");
}

// The disk fills while a run's end closes its result files: the room ends in the middle of the last
// buffer of each file in turn (what the file still held when the computation ended). Every result
// file is then whole or said once, naming it, as not written; none is said twice.
TEST_F(MainWindowTest, ARunEndingOnAFullDiskSaysEachCutResultFileOnce) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    FinaliseAtTheCriterion();
    // In the order the run's end closes them (the point file has no buffer).
    const std::vector<const std::string*> files = {&PolarFilePath, &ResTmpPath,       &ResultsDocPath,
                                                   &CartTxvPath,   &ResTmpApogeePath, &EccFilePath};
    AlertLog said;
    std::function<void()> atComputationEnd;
    SetAlertObserver([&](const std::string& text) {
        alerts.push_back(text);
        said.texts.push_back(text);
        if (text.find(" FIN DES CALCULS ET DES TRACES") != std::string::npos && atComputationEnd) atComputationEnd();
    });
    auto Run = [&] {
        said.Clear();
        fs::remove(ResultsDocPath);  // every run appends to it
        ShortCoastCase();
        // Thrust arcs raising the apoapsis by a few kilometres: the eccentricity trace is written too.
        DCO.Pousseeunitaire = 1;
        DCO.MASSE_kg = DCO.InitialMass;
        DPU.CriterionName = "AltApoMaxi";
        DPU.CriterionCode = 1;
        DPU.AltApoLimit = 705e3;
        DPU.NbArcsScheduled = 100000;
        DEL.FinalAngle = 360;
        w.Commande14_Click();
    };
    auto SizeOf = [](const std::string& path) {
        return fs::exists(path) ? static_cast<long long>(fs::file_size(path)) : -1LL;
    };

    // With room enough: what each file holds whole (as the run wrote it, or as the viewer's row count
    // then made it), and what it still held in its buffer when the computation ended (FileLen flushes
    // it). The first run of the program also titles the report: the second is measured.
    Run();
    std::map<std::string, long long> written, held, shown;
    atComputationEnd = [&] {
        for (const std::string* path : files) {
            if (!fs::exists(*path)) continue;
            const long long onDisk = SizeOf(*path);
            written[*path] = rt::FileLen(*path);
            held[*path] = written[*path] - onDisk;
        }
    };
    Run();
    ASSERT_TRUE(RunFinished());
    for (const std::string* path : files) shown[*path] = SizeOf(*path);
    const auto Whole = [&](const std::string& path) {
        return SizeOf(path) == written[path] || SizeOf(path) == shown[path];
    };

    long long closedBefore = 0;  // room the files closed before this one take
    int cases = 0;
    for (const std::string* cut : files) {
        if (held[*cut] <= 0) continue;
        ++cases;
        SCOPED_TRACE(*cut);
        const long long room = closedBefore + held[*cut] / 2;
        atComputationEnd = [&] { rt::LimitDiskRoomForTest(room); };
        Run();
        rt::LimitDiskRoomForTest(-1);
        bool closedEarlier = true;
        for (const std::string* path : files) {
            SCOPED_TRACE(*path);
            if (path == cut) closedEarlier = false;
            const int named = TimesSaidNotWritten(said, *path);
            EXPECT_LE(named, 1);
            EXPECT_TRUE(Whole(*path) || named == 1) << SizeOf(*path) << " of " << written[*path];
            if (closedEarlier) {
                EXPECT_TRUE(Whole(*path)) << "closed before the disk filled";
            }
            if (path == cut) {
                EXPECT_EQ(named, 1);
            }
        }
        EXPECT_LE(TimesSaidNotWritten(said, CartTmpPath), 1);
        closedBefore += held[*cut];
    }
    EXPECT_EQ(cases, 5) << testing::PrintToString(held);
    SetAlertObserver(nullptr);
}

TEST_F(MainWindowTest, ClosingTheWindowEndsTheProgramInOrder) {
    rt::Open((root / "open.txt").string(), rt::OpenMode::Output, 33);
    ResTmpPath = (root / "Res_Tmp.xls").string();
    ResTmpApogeePath = (root / "Res_TmpApogee.xls").string();
    FrmDessin().UnloadForm(forms::vbFormControlMenu);
    ASSERT_TRUE(endCode.has_value());
    EXPECT_EQ(*endCode, 0);
    EXPECT_FALSE(rt::IsOpen(33));
}

// Closed on a full disk (the window's close, the control panel's quit, the hidden reset): the final
// rows the result table and the report still hold in their buffers are lost, and each file is said
// once, naming it.
class ClosingOnAFullDisk : public MainWindowTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ClosingOnAFullDisk, SaysEachCutResultFileOnce) {
    const std::map<std::string, std::function<void()>> closings = {
        {"WindowClose", [] { FrmDessin().UnloadForm(forms::vbFormControlMenu); }},
        {"ControlPanelQuit", [] { FrmControl().CmdFinLumav.RaiseClick(); }},
        {"HiddenReset", [] { ResetMainWindowAndRun(); }},
    };
    FrmDessinForm& w = FrmDessin();
    w.Show();  // the settings file gives the results folder
    fs::create_directories(XlsDocDirectory);
    AlertLog said;
    // A run left both tables open with rows still in their buffers.
    rt::Open(ResTmpPath, rt::OpenMode::Append, ResultTableFileNumber);
    rt::Print(ResultTableFileNumber, "row");
    rt::Open(ResultsDocPath, rt::OpenMode::Append, ReportFileNumber);
    rt::Print(ReportFileNumber, "line");
    rt::LimitDiskRoomForTest(0);
    closings.at(GetParam())();
    rt::LimitDiskRoomForTest(-1);
    for (const std::string& path : {ResTmpPath, ResultsDocPath}) EXPECT_EQ(TimesSaidNotWritten(said, path), 1) << path;
    for (int number : {4, 1}) EXPECT_FALSE(rt::IsOpen(number)) << number;
}

INSTANTIATE_TEST_SUITE_P(MainWindowTest, ClosingOnAFullDisk,
                         ::testing::Values("WindowClose", "ControlPanelQuit", "HiddenReset"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(MainWindowTest, OpenDataShowsTheBrowserAndTheControlPanel) {
    BuildDatabase(DataDirectory, 2);
    FrmDessinForm& w = FrmDessin();
    w.Show();  // the start-up reads the settings file: the run files' folder
    w.Cadre3.SetVisible(true);
    RunSummaryText = "x";
    w.Commande12_Click();
    EXPECT_TRUE(FrmListeMa().Visible());
    EXPECT_TRUE(FrmControl().Visible() && FrmControl().Frame2.Visible());
    EXPECT_TRUE(w.Command6.Visible());
    EXPECT_FALSE(w.Cadre3.Visible());
    EXPECT_EQ(RunSummaryText, "");
    EXPECT_EQ(w.Height(), 3100);
}

// ---- panels ----

TEST_F(MainWindowTest, ResultAndLogPanels) {
    FrmDessinForm& w = FrmDessin();
    w.cmdvisu.RaiseClick();
    EXPECT_EQ(w.cmdvisu.Caption(), "Close Results");
    EXPECT_EQ(w.Height(), 7860);
    w.cmdvisu.RaiseClick();
    EXPECT_EQ(w.cmdvisu.Caption(), "Visual. Results");
    EXPECT_FALSE(w.txtRES.Visible());
    EXPECT_EQ(w.Height(), 3100);

    w.Commande3.RaiseClick();
    EXPECT_EQ(w.Commande3.Caption(), "Close Log");
    EXPECT_EQ(w.Height(), 7950);
    EXPECT_EQ(HalfStepCheckFlag, 1);
    EXPECT_EQ(w.TxtVer.Text(), "Vérifications de convergence Runge-Kutta, méthode du demi-pas");
    EXPECT_TRUE(w.Warning.Visible() && w.Warning2.Visible());
    w.Commande3.RaiseClick();
    EXPECT_EQ(w.Height(), 3100);
    w.TxtVer.SetText("trace");
    w.Commande3.RaiseClick();
    EXPECT_EQ(w.TxtVer.Text(), "trace");
}

TEST_F(MainWindowTest, EachLogEntrySwitchesTheColoursAndShowsTheBox) {
    FrmDessinForm& w = FrmDessin();
    const long red = forms::RGB(255, 0, 0), orange = forms::RGB(255, 192, 128);
    const long purple = forms::RGB(128, 0, 128), cyan = forms::RGB(192, 255, 255);
    const std::pair<long, long> expected[] = {{red, orange}, {purple, cyan}, {red, orange}};
    for (forms::TextBox* box : {&w.Warning, &w.Warning2}) {
        for (int k = 0; k < 3; ++k) {
            box->SetText("entry " + std::to_string(k));
            EXPECT_EQ(box->ForeColor(), expected[k].first) << box->Name() << k;
            EXPECT_EQ(box->BackColor(), expected[k].second) << box->Name() << k;
        }
        box->RaiseDblClick();
        EXPECT_FALSE(box->Visible());
        box->SetText("next");
        EXPECT_TRUE(box->Visible());
    }
    EXPECT_TRUE(w.Commande3.Visible());
}

TEST_F(MainWindowTest, InfoFrameDragAlternatesAndStaysInItsBand) {
    FrmDessinForm& w = FrmDessin();
    w.Frame2.Move(11000, 500, 4095, 1095);
    w.moveFrame2(100, 100);  // the first call moves from (0, 0)
    EXPECT_EQ(w.Frame2.Left(), 11100);
    EXPECT_EQ(w.Frame2.Top(), 600);
    w.moveFrame2(200, 200);  // remembers
    EXPECT_EQ(w.Frame2.Left(), 11100);
    w.moveFrame2(450, 100);
    EXPECT_EQ(w.Frame2.Left(), 11350);
    EXPECT_EQ(w.Frame2.Top(), 500);
    w.moveFrame2(0, 0);
    w.moveFrame2(0, -5000);
    EXPECT_EQ(w.Frame2.Left(), 10000);
    EXPECT_EQ(w.Frame2.Top(), 300);
}

TEST_F(MainWindowTest, ResetPlotsAndResultsFolder) {
    FrmDessinForm& w = FrmDessin();
    for (int n = 0; n <= 10; ++n) WindowViewSettings(n).Initialised = 1;
    w.Command3.RaiseClick();
    for (int n = 0; n <= 9; ++n) EXPECT_EQ(WindowViewSettings(n).Initialised, 0) << n;
    EXPECT_EQ(WindowViewSettings(10).Initialised, 1);

    XlsDocDirectory = (root / "xls doc \"quoted\"").string();
    w.Command6.RaiseClick();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], XlsDocDirectory);  // one argument, quotes and blanks as they are
    EXPECT_TRUE(Logged("_ Folder to open: " + XlsDocDirectory));
}

// ---- settings file ----

TEST_F(MainWindowTest, SettingsViewHidesOnlyWhenNotEdited) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    w.IniViewFirstMs = 1;
    w.IniViewSecondMs = 1;
    const std::string ini = ReadAll(root / "Lumav.ini");
    w.mnuConfig.RaiseClick();
    EXPECT_TRUE(w.TextRes2.Visible());
    EXPECT_EQ(w.TextRes2.Width(), 8000);
    EXPECT_EQ(w.TextRes2.Font().Size, 10);
    EXPECT_EQ(w.TextRes2.Text(), rt::FromCp1252(ini));
    ASSERT_TRUE(PumpUntil([&] { return !w.TextRes2.Visible(); }));
    EXPECT_EQ(w.TextRes2.Width(), 6135);
    EXPECT_EQ(w.TextRes2.Font().Size, 8.25);

    w.mnuConfig.RaiseClick();
    w.TextRes2.SetText("edited");
    EXPECT_FALSE(PumpUntil([&] { return !w.TextRes2.Visible(); }));
    EXPECT_EQ(w.TextRes2.Font().Size, 8.25);
    // Saved, the edit is done and the box goes.
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbYes);
    w.TextRes2.RaiseDblClick();
    EXPECT_EQ(ReadAll(root / "Lumav.ini"), "edited\r\n");
    EXPECT_FALSE(w.TextRes2.Visible());
    EXPECT_EQ(w.TextRes2.Width(), 6135);
}

TEST_F(MainWindowTest, SettingsSaveAsksAndWritesExactlyTheText) {
    FrmDessinForm& w = FrmDessin();
    w.Show();  // the start-up has read the file: the save's initialisation call does nothing more
    const std::string before = ReadAll(root / "Lumav.ini");
    w.TextRes2.SetText("short");
    for (int answer : {vbNo, vbCancel}) {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(answer);
        w.TextRes2.RaiseDblClick();
        ASSERT_EQ(dialogs.shown().size(), 1u);
        EXPECT_EQ(dialogs.shown()[0].prompt, "Do you want to save the record ?");
        EXPECT_EQ(dialogs.shown()[0].title, "Record");
        EXPECT_EQ(dialogs.shown()[0].buttons, vbYesNoCancel + vbQuestion + vbDefaultButton3);
        EXPECT_EQ(ReadAll(root / "Lumav.ini"), before);
    }
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbYes);
    w.TextRes2.RaiseDblClick();
    EXPECT_EQ(ReadAll(root / "Lumav.ini"), "short\r\n");
}

// A missing or unwritable settings file is reported; the program goes on.
TEST_F(MainWindowTest, SettingsFileErrorsAreReported) {
    FrmDessinForm& w = FrmDessin();
    fs::remove(root / "Lumav.ini");
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    w.ShowIniFile();
    EXPECT_FALSE(w.TextRes2.Visible());
    EXPECT_TRUE(Logged("cannot be read"));

    fs::create_directory(root / "Lumav.ini");  // a folder in the file's place cannot be written
    w.TextRes2.SetText("text");
    dialogs.QueueMsgBox(vbYes).QueueMsgBox(vbOK);
    w.TextRes2.RaiseDblClick();
    EXPECT_TRUE(Logged("cannot be written"));
    EXPECT_TRUE(fs::is_directory(root / "Lumav.ini"));

    // A file that opens but cannot be read (a folder in its place) is said too, and its number is free.
    alerts.clear();
    dialogs.QueueMsgBox(vbOK);
    w.ShowIniFile();
    EXPECT_TRUE(Logged("cannot be read"));
    EXPECT_FALSE(rt::IsOpen(LumavIniFileNumber));
}

// A save on a disk that fills before the first byte, half way through the text or before its last byte
// leaves the settings file byte for byte, nothing beside it, and says so naming the file (an alert the
// unattended exit code counts); the program goes on. With room for the whole text it is written as a
// Print # of it always wrote it: Windows-1252, its own line ends kept, CR LF after it.
TEST_F(MainWindowTest, SettingsSaveOnAFullDiskKeepsTheFileAndSaysSo) {
    FrmDessinForm& w = FrmDessin();
    w.Show();
    const std::string before = ReadAll(root / "Lumav.ini");
    const std::string text = "station n\u00e9e\r\n" + std::string(400, 'x') + "\r\nend";
    const std::string whole = "station n\xe9" "e\r\n" + std::string(400, 'x') + "\r\nend\r\n";
    ASSERT_GT(whole.size(), before.size());  // the text outgrows the old file
    auto Names = [](const fs::path& folder) {
        std::vector<std::string> list;
        for (const auto& e : fs::directory_iterator(folder)) list.push_back(e.path().filename().string());
        std::sort(list.begin(), list.end());
        return list;
    };
    const std::vector<std::string> names = Names(root);
    const long long size = static_cast<long long>(whole.size());
    struct Case {
        long long room;
        bool written;
    };
    for (const Case c : {Case{0, false}, Case{size / 2, false}, Case{size - 1, false}, Case{size, true}}) {
        SCOPED_TRACE(c.room);
        alerts.clear();
        ResetFailureReported();
        w.TextRes2.SetText(text);
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbYes);
        if (!c.written) dialogs.QueueMsgBox(vbIgnore);
        rt::LimitDiskRoomForTest(c.room);
        w.TextRes2.RaiseDblClick();
        rt::LimitDiskRoomForTest(-1);
        EXPECT_EQ(ReadAll(root / "Lumav.ini"), c.written ? whole : before);
        EXPECT_EQ(Names(root), names);
        EXPECT_EQ(FailureReported(), !c.written);
        if (!c.written) {
            ASSERT_EQ(dialogs.shown().size(), 2u);
            EXPECT_NE(dialogs.shown()[1].prompt.find("The settings file " + rt::CurDir() + "/Lumav.ini cannot be written: Disk full"),
                      std::string::npos)
                << dialogs.shown()[1].prompt;
        }
    }
}

}  // namespace

// ---- the sample database ----

// Each case of the shipped sample database opens from the command line, passes the data forms'
// own validation, runs without a dialog, ends on its own criterion and ends the program, having done
// what its title promises: the LEO raising ends with its apoapsis raised from 500 km to 600 km
// (within 1 km), the GTO raising ends in geostationary orbit (semi-major axis within 100 km of
// 42 164 km and eccentricity at most 0.005, so both apsides within 320 km of the geostationary
// altitude), and the coast ends one period later (TIME_END stops it within its one-degree step, 16 s)
// on its circle (radius within 1 m). The GTO case is
// equatorial: its thrust steering has no node of its own, and its arcs must follow the turning line
// of apsides down to the eccentricity asked.
TEST_F(MainWindowTest, EverySampleCaseStartsUnattended) {
    const char* titles[] = {"LEO 500 km low-thrust raising", "GTO to GEO raising", "Coast of one period"};
    const char* reached[] = {"_Criteria_ALTAPOMAXI", "_Criteria_EXCMINI", "TIME_ENDTime >= "};
    for (int n = 1; n <= 3; ++n) {
        ResetProgram();
        DataDirectory = Dir("db");
        DrawingEngine = draw;
        ViewerProgramPath = "/bin/true";
        draw->calls.clear();
        endCode.reset();
        forms::SetEndHandler([this](int code) { endCode = code; });
        alerts.clear();
        UseSampleDatabase();
        ProcessCommandLine = std::to_string(n);
        ScriptedDialogs noDialog;
        FrmDessin().Show();
        ASSERT_TRUE(endCode.has_value()) << n;
        EXPECT_EQ(*endCode, kExitRunDone) << n;
        EXPECT_TRUE(RunWasSetUp()) << n;
        EXPECT_EQ(DDA.Title.Trimmed(), titles[n - 1]);
        EXPECT_TRUE(Logged(NbspSpaces(reached[n - 1]))) << n;
        EXPECT_TRUE(RunFinished()) << n;
        EXPECT_FALSE(Logged(" fail")) << n;
        EXPECT_EQ(OrbitElements.HYPERBOLE, 0) << n;
        constexpr double Re = 6378137.0, Mu = 3.986004418e14;
        if (n == 1) {
            EXPECT_NEAR(OrbitElements.AltApo, 600e3, 1e3);
            EXPECT_GT(OrbitElements.AltPer, 500e3);
        } else if (n == 2) {
            EXPECT_NEAR(OrbitElements.Sma, Re + 35786e3, 100e3);
            EXPECT_LE(OrbitElements.Ecc, 0.005);
            EXPECT_NEAR(OrbitElements.AltApo, 35786e3, 320e3);
            EXPECT_NEAR(OrbitElements.AltPer, 35786e3, 320e3);
        } else {
            const double a = 7000e3, period = 2 * Pi * std::sqrt(a * a * a / Mu);
            EXPECT_GE(TTEMPS, period);
            EXPECT_LE(TTEMPS, period * (1 + 1.0 / 360));  // within its step of one degree
            const double r = std::sqrt(Ycart[1] * Ycart[1] + Ycart[3] * Ycart[3] + Ycart[5] * Ycart[5]);
            EXPECT_NEAR(r, a, 1.0);
        }
    }
}

// The record form shows the run control panel when it opens, and stays in front of it: the panel
// must not cover the form the user has to read and validate.
TEST_F(MainWindowTest, TheSelectedRecordFormOpensInFrontOfTheControlPanel) {
    UseSampleDatabase();
    FrmDessinForm& w = FrmDessin();
    w.Show();
    w.Commande12.RaiseClick();
    ASSERT_TRUE(FrmControl().Visible());
    // The window the last show or raise brought to the front.
    struct FrontWindow : forms::FormsObserver {
        std::string name;
        void FormShown(forms::Form& f, bool) override { name = f.Name(); }
        void FormActivated(forms::Form& f) override { name = f.Name(); }
        void ControlChanged(forms::Control& c, forms::Prop what) override {
            if (what == forms::Prop::ZOrder && c.GetKind() == forms::Kind::Form && c.ZPosition() == 0) name = c.Name();
        }
    } front;
    forms::SetObserver(&front);
    FrmManoeuvres().Show();
    forms::SetObserver(nullptr);
    EXPECT_TRUE(FrmControl().Visible());
    EXPECT_EQ(front.name, "FrmManoeuvres");
    EXPECT_EQ(forms::ActiveForm(), &FrmManoeuvres());
}

// The hidden command that runs the N-body propagation into the main window's picture, after a case
// was run: run twice, each run goes until Stop is pressed (here after a few passes of its loop) and
// ends with its note on the window, asking nobody anything. The first run's Stop is not the second's.
TEST_F(MainWindowTest, RunMercuryToImageRunsUntilStopTwice) {
    ASSERT_NO_FATAL_FAILURE(RunTheBrowsersSampleCase());
    FrmDessinForm& w = FrmDessin();
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);  // the propagation's first-use box, once
    int passes = 0;
    constexpr int kPassesBeforeStop = 20, kPassesAtMost = 200;
    // The analyst presses Stop after a few passes of the loop, each of which writes the first
    // status line.
    w.Text1.Change = [&] {
        ++passes;
        if (passes == kPassesBeforeStop && w.Command9.Visible() && w.Command9.Enabled()) w.Command9.RaiseClick();
        if (passes >= kPassesAtMost) Arretrunge = 2;  // the test's own bound, should Stop not be there
    };
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        passes = 0;
        alerts.clear();
        RunMercuryToImage();
        EXPECT_EQ(passes, kPassesBeforeStop);
        EXPECT_FALSE(w.Command9.Visible());
        EXPECT_TRUE(RunFinished());
        EXPECT_FALSE(Logged(" fail"));
    }
}

// The N-body run stopped on a full disk: its end closes the result files each on its own, and the
// table and the report, which hold the run's row in their buffers, are each said once, naming them;
// nothing is left open.
TEST_F(MainWindowTest, TheNbodyRunStoppedOnAFullDiskSaysEachCutResultFileOnce) {
    ASSERT_NO_FATAL_FAILURE(RunTheBrowsersSampleCase());
    FrmDessinForm& w = FrmDessin();
    AlertLog said;  // Ignore to every box
    int passes = 0;
    w.Text1.Change = [&] {
        // A few passes in, the run writes a row; then the disk fills and the analyst stops the run.
        if (++passes != 20) return;
        double time = TTEMPS, code = 0;
        std::string label = "DEL.Planetefoyer";
        Results(OrbitElements, time, code, label);
        rt::LimitDiskRoomForTest(0);
        Arretrunge = StopCode::StopNow;
    };
    w.Commande13.RaiseClick();
    rt::LimitDiskRoomForTest(-1);
    ASSERT_GE(passes, 20);
    for (const std::string& path : {ResTmpPath, ResultsDocPath}) EXPECT_EQ(TimesSaidNotWritten(said, path), 1) << path;
    for (int number : {4, 3, 1}) EXPECT_FALSE(rt::IsOpen(number)) << number;
}
