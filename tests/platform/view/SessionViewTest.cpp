// One program through a day of work, driven through its own handlers and the view offscreen: the
// sample cases by the browser's quick Run and with Details, the Sun System, a constellation, a
// porkchop pick with its preview and Run Advanced, then a case again. Each case must give what it
// gives in a freshly started program: the same result table, first and last rows, report, point file,
// point tables, eccentricity trace and picture scale (date and time stamps masked), and the windows
// must let the analyst go on.
#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "aDll/api/clsLumavDraw.h"
#include "platform/classserver/ClassServer.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "platform/view/QtView.h"
#include "tests/platform/view/LibraryFolderKept.h"
#include "tests/platform/view/ViewDriving.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;
using viewdriving::PumpUntil;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream s(text);
    for (std::string line; std::getline(s, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// What a run of a case gives, time stamps masked.
struct CaseResult {
    std::vector<std::string> table;   // Res_Tmp.xls
    std::vector<std::string> report;  // the run's part of Results.doc
    // Every other file the run writes, by name: the point file (one line per record) and the point and
    // eccentricity tables.
    std::map<std::string, std::vector<std::string>> files;
    double extent = 0, lowest = 0;    // the picture's radial extent and lowest radius
    std::string title;                // the information frame's case title
};

// The date and time stamps of a line replaced by a mark, the rest of the line kept as written: the
// clock (with its AM/PM mark, if any) and the long date before it, whose day and month names are the
// locale's, separated by blanks, no-break spaces, commas or underscores.
std::string Masked(const std::string& line) {
    if (line.find(':') == std::string::npos) return line;  // every stamp carries a clock
    static const std::regex clock("[0-9]{1,2}:[0-9]{2}:[0-9]{2}( ?[AaPp]\\.?[Mm]\\.?)?");
    static const std::string name = "[^0-9 ,_\xA0]+", gap = "[ ,_\xA0]{1,3}";
    static const std::regex longDate(name + gap + "[0-9]{1,2}" + gap + name + gap + "[0-9]{4}");
    return std::regex_replace(std::regex_replace(line, longDate, "<date>"), clock, "<time>");
}

std::vector<std::string> Unstamped(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    kept.reserve(lines.size());
    for (const std::string& line : lines) kept.push_back(Masked(line));
    return kept;
}

// The point file as text: one line per 208-byte record, its 26 doubles in full precision, so that a
// difference names the record and the value.
std::vector<std::string> PointFileLines(const std::string& bytes) {
    std::vector<std::string> lines;
    constexpr std::size_t length = 208;
    std::size_t at = 0;
    for (; at + length <= bytes.size(); at += length) {
        std::string line;
        for (std::size_t k = 0; k < length; k += 8) {
            double d = 0;
            std::memcpy(&d, bytes.data() + at + k, sizeof d);
            char text[32];
            std::snprintf(text, sizeof text, "%.17g ", d);
            line += text;
        }
        lines.push_back(line);
    }
    if (at < bytes.size()) lines.push_back("partial record of " + std::to_string(bytes.size() - at) + " bytes");
    return lines;
}

// The value rows of a result table: the lines that begin with a number.
std::vector<std::string> ValueRows(const std::vector<std::string>& table) {
    std::vector<std::string> rows;
    for (const std::string& line : table) {
        const auto first = line.find_first_not_of(" \t");
        if (first != std::string::npos && (std::isdigit(static_cast<unsigned char>(line[first])) || line[first] == '-'))
            rows.push_back(line);
    }
    return rows;
}

class SessionViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        root_ = viewdriving::ProgramFolderWithSampleDatabase("lumav-session");
        ASSERT_FALSE(root_.empty());
        libraryFolder_.emplace();
        const fs::path data = root_ / "data";
        ShortenTheLongCases(data);
        StartFreshProgram();
    }
    void TearDown() override {
        analyst_.stop();
        EndProgram();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        libraryFolder_.reset();
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The two raisings shortened: the LEO spiral up to a 520 km apoapsis, the GTO raising down to an
    // eccentricity of 0.7. Their first rows and pictures are those of the whole raisings, in a few
    // turns instead of hundreds.
    static void ShortenTheLongCases(const fs::path& data) {
        ResetProgram();
        RunMode = RunModes::Interactive;
        DataDirectory = data.string();
        const auto shorten = [](double record, const char* criterion, const auto& change) {
            double status = 0;
            EslireDd(record, status, KindManoeuvre);
            ASSERT_NE(status, -1);
            ASSERT_EQ(rt::Trim(DPU.CriterionName.Text()), criterion);
            change();
            const double written = record;
            EsEnreg(KindManoeuvre, record);
            ASSERT_EQ(record, written);
        };
        shorten(1, "AltApoMaxi", [] { DPU.AltApoLimit = 520e3; });
        shorten(2, "ExcMini", [] { DPU.EccLimit = 0.7; });
        rt::CloseAll();
    }

    void EndProgram() {
        forms::SetModalHandler(nullptr);
        rt::CloseAll();
        ResetProgram();
        DrawingEngine.reset();
        QApplication::processEvents();
    }

    // The program as it starts, on the copy of the sample database.
    void StartFreshProgram() {
        EndProgram();
        ResetProgram();
        forms::SetEndHandler([](int) {});
        ViewerProgramPath = "/bin/true";  // the run hands its file to a viewer that does nothing
        SaveSetting(SettingsAppName(), SettingsDirsSection, "DataSetDirectory", (root_ / "data").string());
        SaveSetting(SettingsAppName(), SettingsDirsSection, "LastCase", "1");
#ifdef LUMAV_DRAW_LIBRARY
        classserver::RegisterServerLibrary(LUMAV_DRAW_LIBRARY);
#endif
        FrmDessin().Show();
        forms::DoEvents();
    }

    QWidget* WidgetOf(forms::Control& c) const { return view_.WidgetOf(c); }
    void Press(forms::CommandButton& b) { viewdriving::Press(view_, b); }

    void Choose(forms::Menu& m) { viewdriving::Choose(view_, m); }

    // The analyst answers the run's end dialog (finalise the run) and the viewer's options as they come.
    void AnswerAsTheyCome() {
        QObject::connect(&analyst_, &QTimer::timeout, [this] {
            if (answering_) return;
            answering_ = true;
            for (forms::Form* f : forms::LoadedForms()) {
                if (!f->Shown()) continue;
                if (f->Name() == "frmCriter") {
                    ++runEnds_;
                    static_cast<FrmCriterForm&>(*f).cmdYes.RaiseClick();
                    break;
                }
                if (forms::Control* ok = f->FindControl("Commande3"); f->Name() == "FrmOptions" && f->Modal() && ok) {
                    static_cast<forms::CommandButton&>(*ok).RaiseClick();
                    break;
                }
            }
            answering_ = false;
        });
        analyst_.start(10);
    }

    // Open Data and the case chosen in the browser, with or without Details.
    void OpenCase(int record, bool details) {
        FrmDessinForm& main = FrmDessin();
        // After a run the Open Data button stays disabled, and the Sun System run hides it: the analyst
        // takes the File menu's entry.
        if (main.Commande12.Enabled() && main.Commande12.Visible())
            Press(main.Commande12);
        else
            Choose(main.mnuOpen);
        // The report from here on is the run's: Open Data's first line comes once in the program's life.
        rt::Close(ReportFileNumberRun);
        reportStart_ = fs::exists(ResultsDocPath) ? fs::file_size(ResultsDocPath) : 0;
        ASSERT_TRUE(PumpUntil([] { return FrmListeMa().Visible(); }, 5));
        FrmListeMaForm& browser = FrmListeMa();
        browser.DéfilementH1.SetValue(record);
        browser.Check3.SetValue(details ? forms::vbChecked : forms::vbUnchecked);
    }

    // The case by the browser's quick Run, to the end of its run.
    CaseResult QuickRun(int record) {
        SCOPED_TRACE("quick Run of case " + std::to_string(record));
        OpenCase(record, false);
        const int before = runEnds_;
        Press(FrmListeMa().Command1);
        EXPECT_TRUE(PumpUntil([&] { return runEnds_ > before && FrmDessin().Commande9.Visible(); }, 30))
            << "the quick Run of case " << record << " ran nothing";
        return Collect();
    }

    // Every data form of the chain shown and validated by the analyst, as "Validation and Update" leads.
    void ValidateEveryForm() {
        Press(FrmListeMa().Command1);
        forms::DoEvents();
        EXPECT_TRUE(frmConfig().Visible()) << "the configuration form validated itself away";
        Press(frmConfig().Command1);
        forms::DoEvents();
        EXPECT_TRUE(FrmEllipse().Visible()) << "the orbit form validated itself away";
        Press(FrmEllipse().Command1);
        forms::DoEvents();
        EXPECT_TRUE(FrmPulses().Visible()) << "the thrust-arc form validated itself away";
        Press(FrmPulses().Command1);
        forms::DoEvents();
        EXPECT_TRUE(FrmManoeuvres().Visible()) << "the record form validated itself away";
        Press(FrmManoeuvres().Command1);
        forms::DoEvents();
    }

    // The case through every data form with Details, then Run.
    CaseResult DetailedRun(int record) {
        SCOPED_TRACE("case " + std::to_string(record) + " with Details");
        const std::string previousTitle = FrmDessin().Text17.Text();
        OpenCase(record, true);
        ValidateEveryForm();
        FrmListeMa().Hide();
        if (!previousTitle.empty()) {
            EXPECT_FALSE(FrmDessin().Frame2.Visible() && FrmDessin().Text17.Text() == previousTitle)
                << "the information frame still tells the previous case";
        }
        const int before = runEnds_;
        Press(FrmDessin().Commande14);
        EXPECT_TRUE(PumpUntil([&] { return runEnds_ > before && FrmDessin().Commande9.Visible(); }, 30));
        return Collect();
    }

    // The Sun System run from its panel, stopped by the analyst after a few passes. Returns whether the
    // Stop came while it ran.
    bool SunSystemRun() {
        FrmDessinForm& main = FrmDessin();
        main.mnuSun_System.RaiseClick();
        main.Commande10.RaiseMouseMove(0, 0, 1, 1);
        PressStopAfterAFewPasses();
        main.Commande10.RaiseClick();
        main.Text1.Change = nullptr;
        EXPECT_TRUE(stopPressed_) << "the Sun System run ended before its Stop";
        forms::DoEvents();
        rt::CloseAll();
        return stopPressed_;
    }

    // The analyst presses Stop, once, when the job that offers it has shown a few passes in the first
    // status line; stopPressed_ tells whether he did.
    void PressStopAfterAFewPasses() {
        stopPressed_ = false;
        FrmDessinForm& main = FrmDessin();
        main.Text1.Change = [this, &main, passes = 0]() mutable {
            if (stopPressed_ || ++passes < 5 || !main.Command9.Visible() || !main.Command9.Enabled()) return;
            stopPressed_ = true;
            Press(main.Command9);
        };
    }

    // Run Advanced on the case, reviewed form by form and continued to its run.
    void RunAdvanced(int record) {
        FrmDessinForm& main = FrmDessin();
        OpenCase(record, true);
        ValidateEveryForm();
        FrmListeMa().Hide();
        // The analyst continues once the panel waits for him.
        QTimer analyst;
        QObject::connect(&analyst, &QTimer::timeout, [&] {
            if (main.Commande15.Tag().empty() || !main.AdvancedTools.Visible()) return;
            analyst.stop();
            main.Commande16.RaiseClick();
        });
        analyst.start(20);
        Press(main.Commande15);
        analyst.stop();
    }

    // Options > Porkchops, Earth to Mars, a pick in the first map with the preview on.
    void PorkchopPickWithPreview() {
        FrmDessinForm& main = FrmDessin();
        main.mnuSun_Porkchops.RaiseClick();
        FrmPorkchopForm& planner = FrmPorkchop();
        ASSERT_TRUE(PumpUntil([&] { return planner.Visible(); }, 5));
        planner.Option2(10).SetValue(true);
        planner.Option2(4).SetValue(true);
        ASSERT_TRUE(PumpUntil([&] { return planner.GridsReady == 1; }, 30)) << "no porkchop map";
        const std::string logBefore = main.Warning.Text();
        QWidget* map = WidgetOf(planner.pic1(0));
        ASSERT_NE(map, nullptr);
        const QPointF at(map->width() / 2.0, map->height() / 2.0);
        QMouseEvent down(QEvent::MouseButtonPress, at, map->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(map, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, map->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(map, &up);
        forms::DoEvents();
        EXPECT_GT(PickArrivalDate, PickDepartureDate) << "the pick took no dates";
        EXPECT_EQ(main.Warning.Text().find("PointEnreg_fail"), std::string::npos)
            << "the preview could not write its points";
    }

    CaseResult Collect() {
        CaseResult r;
        rt::CloseAll();
        r.table = Unstamped(Lines(ReadAll(ResTmpPath)));
        r.report = Unstamped(Lines(ReadAll(ResultsDocPath).substr(reportStart_)));
        r.files["LumavCarT.dat"] = PointFileLines(ReadAll(PointFilePath));
        for (const std::string* path : {&CartTxvPath, &PolarFilePath, &EccFilePath})
            r.files[fs::path(*path).filename().string()] = Unstamped(Lines(ReadAll(*path)));
        r.extent = WindowViewSettings[0].EtendueRadiale;
        r.lowest = WindowViewSettings[0].RayonMini;
        r.title = FrmDessin().Text17.Text();
        return r;
    }

    view::QtView view_;
    fs::path root_, previous_;
    std::optional<LibraryFolderKept> libraryFolder_;
    QTimer analyst_;
    bool stopPressed_ = false;
    bool answering_ = false;
    int runEnds_ = 0;
    std::uintmax_t reportStart_ = 0;  // the size of the report before the step that opened the case
};

// The first line where two texts part, with both versions; empty when they are the same.
std::string FirstDifference(const std::vector<std::string>& got, const std::vector<std::string>& fresh) {
    for (std::size_t i = 0; i < std::max(got.size(), fresh.size()); ++i) {
        const std::string a = i < got.size() ? got[i] : "(none)", b = i < fresh.size() ? fresh[i] : "(none)";
        if (a != b) return "line " + std::to_string(i + 1) + ":\n  session: " + a + "\n  fresh:   " + b;
    }
    return "";
}

// The same case compared with its run in a fresh program.
void ExpectSameRun(const CaseResult& got, const CaseResult& fresh, const std::string& step) {
    SCOPED_TRACE(step);
    const auto rows = ValueRows(got.table), freshRows = ValueRows(fresh.table);
    ASSERT_FALSE(rows.empty()) << "no result rows";
    ASSERT_FALSE(freshRows.empty());
    EXPECT_EQ(rows.front(), freshRows.front()) << "first result row";
    EXPECT_EQ(rows.back(), freshRows.back()) << "last result row";
    EXPECT_EQ(FirstDifference(got.table, fresh.table), "") << "result table";
    EXPECT_EQ(FirstDifference(got.report, fresh.report), "") << "report";
    for (const auto& [name, lines] : fresh.files) {
        const auto it = got.files.find(name);
        ASSERT_NE(it, got.files.end()) << name;
        EXPECT_EQ(FirstDifference(it->second, lines), "") << name;
    }
    EXPECT_EQ(got.extent, fresh.extent) << "the picture's radial extent";
    EXPECT_EQ(got.lowest, fresh.lowest) << "the picture's lowest radius";
    EXPECT_EQ(got.title, fresh.title) << "the information frame";
}

TEST_F(SessionViewTest, EveryStepGivesWhatItGivesInAFreshProgram) {
    ScriptedDialogs dialogs;
    AnswerAsTheyCome();
    // Each case alone in a fresh program, by the same step as in the session: the quick Run, and for
    // the cases reviewed form by form, "Validation and Update" (the forms then append their lines to
    // the run's summary in the order the analyst validates them).
    std::map<int, CaseResult> fresh, freshDetailed;
    for (int record : {2, 3}) {
        StartFreshProgram();
        freshDetailed[record] = DetailedRun(record);
    }
    for (int record : {1, 2, 3}) {
        StartFreshProgram();
        fresh[record] = QuickRun(record);
        ASSERT_FALSE(ValueRows(fresh[record].table).empty()) << "case " << record << " wrote no rows";
        EXPECT_EQ(ReadAll(ResultsDocPath).find('\0'), std::string::npos) << "raw bytes in the report";
        // The sample's picture holds its run: no apoapsis of the run beyond the picture's largest radius.
        double highest = 0;
        for (const std::string& row : ValueRows(fresh[record].table)) {
            std::istringstream columns(row);
            double ecc = 0, altPer = 0, altApo = 0;
            columns >> ecc >> altPer >> altApo;
            highest = std::max(highest, altApo);
        }
        EXPECT_LE(DEL.FocusRadius + highest, DEL.VisuRadii[1]) << "case " << record << " leaves its picture";
    }

    // One program from here on.
    StartFreshProgram();
    FrmDessinForm& main = FrmDessin();
    ExpectSameRun(QuickRun(1), fresh[1], "case 1 by quick Run");
    ExpectSameRun(QuickRun(3), fresh[3], "case 3 by quick Run after case 1");
    EXPECT_TRUE(main.txtRES.Visible()) << "the second run shows the log instead of its results";
    ExpectSameRun(DetailedRun(2), freshDetailed[2], "case 2 with Details after case 3");

    // The Sun System, stopped after a few passes.
    SunSystemRun();
    const std::string sunTable = ReadAll(ResTmpPath);
    EXPECT_EQ(sunTable.find('\0'), std::string::npos) << "raw bytes in the Sun System's result table";
    EXPECT_EQ(sunTable.find("Focus\xA0radius(m)=0"), std::string::npos) << "the Sun System's table has no focus";
    EXPECT_EQ(ReadAll(ResultsDocPath).find('\0'), std::string::npos) << "raw bytes in the report";

    // A constellation preset's show. After a run the launch buttons and their menu entries stay off
    // until the program ends, so the steps are taken through their handlers.
    main.mnuConstellationsSub.RaiseClick();
    main.Option1(6).SetValue(true);
    main.Commande4.RaiseClick();
    forms::DoEvents();

    // Run Advanced on case 3: continued to its run, then cancelled.
    RunAdvanced(3);
    Press(main.Command7);
    // The advanced run has used the case (its end criterion may be spent): Run comes back only with a
    // record validated again.
    EXPECT_FALSE(main.Commande14.Enabled() || main.mnuRun.Enabled()) << "Run is back after Cancel Advanced";
    OpenCase(3, true);
    ValidateEveryForm();
    FrmListeMa().Hide();
    const int before = runEnds_;
    reportStart_ = fs::file_size(ResultsDocPath);
    Press(main.Commande14);
    EXPECT_TRUE(PumpUntil([&] { return runEnds_ > before && main.Commande9.Visible(); }, 30))
        << "Run after Run Advanced ran nothing";
    ExpectSameRun(Collect(), freshDetailed[3], "case 3 by Run after Run Advanced");

    ExpectSameRun(QuickRun(3), fresh[3], "case 3 by quick Run at the end of the session");
    // The data forms wait for the analyst again.
    OpenCase(2, true);
    ValidateEveryForm();
    FrmListeMa().Hide();
    EXPECT_TRUE(main.Commande14.Enabled());

    // Last, the porkchop planner, which the program then stays: a pick with its preview.
    PorkchopPickWithPreview();
}

// Every ordered pair of sample cases, the same case twice included: the second case of a pair gives
// what it gives alone in a fresh program. The pairs follow one another so that one program runs them
// all, each pair's first case being the run before; the references are the first runs of fresh
// programs.
TEST_F(SessionViewTest, EachCaseAfterAnyCaseGivesWhatItGivesAlone) {
    ScriptedDialogs dialogs;
    AnswerAsTheyCome();
    struct Pair {
        int first, then;
    };
    const Pair pairs[] = {{1, 1}, {1, 2}, {2, 2}, {2, 3}, {3, 3}, {3, 1}, {1, 3}, {3, 2}, {2, 1}};
    std::map<int, CaseResult> fresh;
    for (int record : {2, 3}) {
        StartFreshProgram();
        fresh[record] = QuickRun(record);
    }
    StartFreshProgram();
    fresh[1] = QuickRun(1);
    // The references hold the points of their runs, and the thrusting cases an eccentricity trace.
    for (const auto& [record, result] : fresh) {
        for (const char* name : {"LumavCarT.dat", "LumavCar.txv", "LumavPol.xls"})
            EXPECT_GT(result.files.at(name).size(), 10u) << "case " << record << " wrote no points in " << name;
        if (record != 3) EXPECT_GT(result.files.at("LumavEcc.xls").size(), 10u) << "case " << record;
    }
    int last = 1;
    for (const Pair& p : pairs) {
        ASSERT_EQ(p.first, last) << "the pairs must follow one another";
        ExpectSameRun(QuickRun(p.then), fresh.at(p.then),
                      "case " + std::to_string(p.then) + " after case " + std::to_string(p.first));
        last = p.then;
    }
}

// Each job that offers Stop, stopped by the analyst while it runs, then case 3 by the browser's quick
// Run: case 3 gives every result file it gives in a fresh program. What a Stop leaves belongs to the
// job it stopped; the next run runs to its own end.
TEST_F(SessionViewTest, CaseAfterAStoppedJobGivesWhatItGivesAlone) {
    ScriptedDialogs dialogs;
    AnswerAsTheyCome();
    StartFreshProgram();
    const CaseResult fresh = QuickRun(3);
    // Each job run and stopped; whether the analyst's Stop came while it ran.
    struct Job {
        const char* name;
        std::function<bool()> runAndStop;
    };
    const Job jobs[] = {
        {"a run", [&] {
             PressStopAfterAFewPasses();
             dialogs.QueueInputBox("4");  // the Stop's time is the run's limit: "4 to stop"
             QuickRun(2);
             return stopPressed_;
         }},
        {"the run of Run Advanced", [&] {
             PressStopAfterAFewPasses();
             dialogs.QueueInputBox("4");
             RunAdvanced(2);
             return stopPressed_;
         }},
        {"the Sun System run", [&] { return SunSystemRun(); }},
        {"the N-body run into the picture", [&] {
             QuickRun(1);  // the hidden command draws after a run
             dialogs.QueueMsgBox(vbOK);  // the N-body step's first-use box
             PressStopAfterAFewPasses();
             RunMercuryToImage();
             return stopPressed_;
         }},
    };
    for (const Job& job : jobs) {
        SCOPED_TRACE(job.name);
        StartFreshProgram();
        EXPECT_TRUE(job.runAndStop()) << "the job ended before the analyst could stop it";
        FrmDessin().Text1.Change = nullptr;
        ExpectSameRun(QuickRun(3), fresh, std::string("case 3 after ") + job.name + " stopped");
    }
}

}  // namespace
