/*
 * Tests the two alert routines. UserWarning puts a timestamped entry at the top of a form's
 * warning box and, unless the text starts with an underscore, asks the user through a message box.
 * LogWarning only writes to a second box. Each test starts from a reset program with a fixed
 * locale, a temporary directory for the flushed log file, and an end handler that records exit
 * codes instead of ending the process. DialogScript plays the user: it records every box shown and
 * gives one scripted answer per box. The tests cover fast mode, timestamps, the box size limit,
 * the Retry pause, Abort, asking once per fault within a run, and timed notices.
 */
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/core/WarningLog.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"

namespace {

namespace fs = std::filesystem;

// Answers dialogs from a script; an answer may also act (a click on Pause while a box is shown).
class DialogScript final : public DialogResponder {
public:
    // One scripted reply. The action runs while the box is still "open", before the result goes
    // back, so a test can click controls during a pause.
    struct Answer {
        int result;
        std::function<void()> action;
    };
    // One record per message box in the order shown, so tests can check the prompt, title and
    // buttons of each.
    struct Shown {
        std::string prompt, title;
        int buttons;
    };
    // Installs itself as the responder and keeps the previous one for the destructor, so scripts
    // nest by scope (the inner "none" scripts at 149 and 237).
    DialogScript() { previous_ = SetDialogResponder(this); }
    // Leftover answers mean a box that should have appeared did not, so the destructor fails the
    // test.
    ~DialogScript() override {
        SetDialogResponder(previous_);
        EXPECT_TRUE(answers.empty()) << "scripted answers left unused";
    }
    // The box is recorded before the check, so even unscripted boxes count in shown. With no
    // answer left it reports a failure and returns vbIgnore so the routine under test can go on.
    int AnswerMsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        shown.push_back({prompt, title, buttons});
        if (answers.empty()) {
            ADD_FAILURE() << "Unscripted MsgBox: " << prompt;
            return vbIgnore;
        }
        Answer a = answers.front();
        answers.pop_front();
        if (a.action) a.action();
        return a.result;
    }
    // No test expects an input box; any one fails and is cancelled with nullopt.
    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string&, const std::string&) override {
        ADD_FAILURE() << "Unscripted InputBox: " << prompt;
        return std::nullopt;
    }
    std::deque<Answer> answers;
    std::vector<Shown> shown;

private:
    DialogResponder* previous_ = nullptr;
};

class AlertsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // '.' as the decimal separator fixes stamps like "0.000" whatever the machine locale; the
        // time stamp test switches it to ',' later.
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        ResetProgram();
        // Abort ends through this handler, so the test sees the code (0 in the Abort test) and the
        // process keeps running.
        forms::SetEndHandler([this](int code) { endCodes.push_back(code); });
        // A non-Sun focus makes timestamps read in seconds.
        DEL.Planetefoyer = "EARTH";
        // The per-process name keeps parallel runs apart. Removing the directory first means a
        // Warning_Tmp.xls left by an earlier run cannot satisfy the exists checks.
        dir = fs::temp_directory_path() / ("lumav_alerts_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The alert routines write Warning_Tmp.xls here.
        XlsDocDirectory = dir.string();
    }
    void TearDown() override {
        ResetProgram();
        ClearLocaleOverride();
        fs::remove_all(dir);
    }
    // Binary read, so the "\r\n" line ends are compared exactly as written.
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::vector<int> endCodes;
    fs::path dir;
};

// Entries go newest first as "Time= <t> <text>\r\n", and the user's answer is logged on top as "
// User_action_DIGNORE". The underscore entry adds a line but shows no box, so exactly one box
// appears.
TEST_F(AlertsTest, UnderscoreTextIsOnlyLoggedOtherTextsAskTheUser) {
    DialogScript dialogs;
    dialogs.answers.push_back({vbIgnore, nullptr});
    UserWarning("_only logged");
    UserWarning("KEPLERdirect fail");
    EXPECT_EQ(FrmDessin().Warning.Text(),
              " User_action_DIGNORE\r\nTime= 0.000 KEPLERdirect fail\r\nTime= 0.000 _only logged\r\n");
    EXPECT_TRUE(FrmDessin().Warning.Visible());
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].title, "Message to the user");
    EXPECT_EQ(dialogs.shown[0].buttons, 50);
    EXPECT_EQ(dialogs.shown[0].prompt,
              "KEPLERdirect fail\r\n : this alert message or error has been raised. In case of wrong data, please "
              "correct it...   Click on  *Cancel* to stop the exectution, *Repeat* for a pause  *Ignore* to continue "
              "and terminate the run of the programme.");
    EXPECT_TRUE(endCodes.empty());
}

// The second argument replaces the explanatory sentence that follows "\r\n" in the prompt.
TEST_F(AlertsTest, ReplacementTakesThePlaceOfTheExplanation) {
    DialogScript dialogs;
    dialogs.answers.push_back({vbIgnore, nullptr});
    UserWarning("The DATA files do not exist.", "  PROGRAMME ABORT");
    EXPECT_EQ(dialogs.shown.at(0).prompt, "The DATA files do not exist.\r\n  PROGRAMME ABORT");
}

// With NoPlot3d set and FastRowCount at 2, neither routine writes or asks. The empty scripts fail
// on any box. At FastRowCount 1 the alert asks and logs again.
TEST_F(AlertsTest, FastModeSilencesBothRoutinesOnceRowsAreWritten) {
    NoPlot3d = true;
    FastRowCount = 2;
    {
        DialogScript none;
        UserWarning("GdeBclCal3 fail");
        LogWarning("second");
    }
    EXPECT_EQ(FrmDessin().Warning.Text(), "");
    EXPECT_EQ(FrmDessin().Warning2.Text(), "");
    FastRowCount = 1;
    DialogScript dialogs;
    dialogs.answers.push_back({vbIgnore, nullptr});
    UserWarning("GdeBclCal3 fail");
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(FrmDessin().Warning.Text().find("GdeBclCal3 fail"), std::string::npos);
}

TEST_F(AlertsTest, TimeStampInSecondsOrInYearsWithTheSunAsFocus) {
    // Any case of "Sun"/"soleil", with blanks around it, switches the stamp to years. 31556952 s
    // is one year, so 2.5 times that reads "2.5 Year". In seconds, 0 reads "0.000", .25 has no
    // leading zero, 3 keeps its point, and 1234567.891234 is cut to three decimals.
    struct { const char* focus; double t; const char* stamp; } cases[] = {
        {"EARTH", 0, "0.000"},
        {"Terre", 12.5, "12.5"},
        {"EARTH", 0.25, ".25"},
        {"EARTH", 3, "3."},
        {"EARTH", 1234567.891234, "1234567.891"},
        {"  Sun   ", 0, "0. Year"},
        {"soleil", 0, "0. Year"},
        {"SOLEIL", 31556952, "1. Year"},
        {"Sun", 31556952 * 2.5, "2.5 Year"},
    };
    for (const auto& c : cases) {
        // Clears the boxes, so each case compares only its own entry.
        forms::ResetForms();
        DEL.Planetefoyer = c.focus;
        TTEMPS = c.t;
        LogWarning("x");
        EXPECT_EQ(FrmDessin().Warning2.Text(), std::string("Time= ") + c.stamp + " x\r\n") << c.focus << " " << c.t;
    }
    SetLocaleOverride({",", ".", DateOrder::DayMonthYear});
    forms::ResetForms();
    DEL.Planetefoyer = "SUN";
    TTEMPS = 0;
    LogWarning("y");
    EXPECT_EQ(FrmDessin().Warning2.Text(), "Time= 0, Year y\r\n");
}

// kLogBoxLimit counts characters: a box of exactly that many two-byte "é" keeps its text like the
// ASCII one. One character more is flushed to Warning_Tmp.xls with "\r\n", and the box restarts
// with the new entry alone, without a trailing "\r\n".
TEST_F(AlertsTest, BoxAtTheLimitKeepsItsTextOneCharacterMoreIsFlushed) {
    const std::string at(kLogBoxLimit, 'a');
    std::string atAccented;
    for (std::size_t i = 0; i < kLogBoxLimit; ++i) atAccented += "é";  // characters, not bytes
    for (const std::string& text : {at, atAccented}) {
        FrmDessin().Warning.SetText(text);
        UserWarning("_next");
        EXPECT_EQ(FrmDessin().Warning.Text(), "Time= 0.000 _next\r\n" + text);
        EXPECT_FALSE(fs::exists(dir / "Warning_Tmp.xls"));
    }
    FrmDessin().Warning.SetText(at + "b");
    UserWarning("_next");
    EXPECT_EQ(FrmDessin().Warning.Text(), "Time= 0.000 _next");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), at + "b\r\n");
    // The second box is emptied, never flushed.
    ResetWarningLog();
    // Deleting the flushed file means the check at the end can only see a file written by
    // LogWarning.
    fs::remove(dir / "Warning_Tmp.xls");
    FrmDessin().Warning2.SetText(at + "b");
    LogWarning("second");
    EXPECT_EQ(FrmDessin().Warning2.Text(), "Time= 0.000 second");
    EXPECT_FALSE(fs::exists(dir / "Warning_Tmp.xls"));
}

// An entry costs the box what the entry costs, whatever the box already holds: the window is told
// of the entry put at the top, never sent the whole text again, and the box reads as before.
TEST_F(AlertsTest, AnEntryTellsTheWindowOnlyOfItselfAndTheBoxReadsAsBefore) {
    // Collects the property-change notices sent for Warning2 only.
    struct Told : forms::FormsObserver {
        std::vector<forms::Prop> props;  // of the second log box
        void ControlChanged(forms::Control& c, forms::Prop what) override {
            if (&c == &FrmDessin().Warning2) props.push_back(what);
        }
    } told;
    FrmDessin().EnsureLoaded();
    // 50000 characters held before the observer is set. The checks count notices, not bytes sent.
    const std::string held(50000, 'x');
    FrmDessin().Warning2.SetText(held);
    forms::SetObserver(&told);
    LogWarning("one");
    LogWarning("two");
    forms::SetObserver(nullptr);
    EXPECT_EQ(FrmDessin().Warning2.Text(), "Time= 0.000 two\r\nTime= 0.000 one\r\n" + held);
    EXPECT_EQ(std::count(told.props.begin(), told.props.end(), forms::Prop::Text), 0);
    // Two entries give two TextPrepended notices and no full Text notice. PrependedLength is the
    // last entry only: "Time= 0.000 two\r\n" is 17 characters.
    EXPECT_EQ(std::count(told.props.begin(), told.props.end(), forms::Prop::TextPrepended), 2);
    EXPECT_EQ(FrmDessin().Warning2.PrependedLength(), std::string("Time= 0.000 two\r\n").size());
}

// LogWarning ignores its second argument and never shows a box, even without an underscore. With
// PorkchopOnlyMode 1 both routines write FrmEllipse's Warning box, under its
// "Warning:_Message_from_Subroutines" line, and FrmDessin's box stays empty.
TEST_F(AlertsTest, LogWarningNeverAsksAndPorkchopModeWritesTheOrbitFormBox) {
    {
        DialogScript none;
        LogWarning("no underscore, no dialog", "ignored");
    }
    EXPECT_EQ(FrmDessin().Warning2.Text(), "Time= 0.000 no underscore, no dialog\r\n");
    EXPECT_TRUE(FrmDessin().Warning2.Visible());
    EXPECT_EQ(FrmDessin().Warning.Text(), "");
    PorkchopOnlyMode = 1;
    LogWarning("_pork");
    DialogScript dialogs;
    dialogs.answers.push_back({vbIgnore, nullptr});
    UserWarning("Lambert fail");
    EXPECT_EQ(FrmEllipse().Warning.Text(),
              " User_action_DIGNORE\r\nTime= 0.000 Lambert fail\r\nTime= 0.000 _pork\r\n"
              "Warning:_Message_from_Subroutines\r\n");
    EXPECT_TRUE(FrmEllipse().Warning.Visible());
    EXPECT_EQ(FrmDessin().Warning.Text(), "");
}

// Answering Retry brings up a second, OK-only "CORRECTION" box. While that box is up, the drawing
// window is at Top 960, in front, and shows CONTINUE on Commande7. Clicking it ends the pause, the
// window goes back to Top 660 and z-order 1, and Arretrunge stays 0.
TEST_F(AlertsTest, RetryPausesUntilContinueAndRestoresTheWindow) {
    FrmDessin().SetTop(660);
    FrmDessin().ZOrder(1);
    DialogScript dialogs;
    dialogs.answers.push_back({vbRetry, nullptr});
    dialogs.answers.push_back({vbOK, [] {
                                   EXPECT_EQ(FrmDessin().Top(), 960);
                                   EXPECT_EQ(FrmDessin().Commande7.Caption(), "CONTINUE");
                                   EXPECT_TRUE(FrmDessin().Commande7.Visible());
                                   EXPECT_EQ(FrmDessin().ZPosition(), 0);  // brought to the front
                                   FrmDessin().Commande7.RaiseClick();  // the user presses CONTINUE
                               }});
    UserWarning("RungeOrder fail");
    EXPECT_EQ(dialogs.shown.at(1).title, "CORRECTION");
    EXPECT_EQ(dialogs.shown.at(1).prompt, "Correct you data please! Click then on Continue ...");
    EXPECT_EQ(dialogs.shown.at(1).buttons, vbOKOnly);
    EXPECT_EQ(FrmDessin().Top(), 660);
    EXPECT_EQ(FrmDessin().ZPosition(), 1);  // sent to the back once the pause is over
    EXPECT_EQ(Arretrunge, 0);
    EXPECT_EQ(FrmDessin().Warning.Text(), " User_action_IDRETRY\r\nTime= 0.000 RungeOrder fail\r\n");
}

// Setting Arretrunge to 2 inside the pause ends it just as the click does, and the routine leaves
// the value. rfind at position 0 checks that the log starts with the retry line.
TEST_F(AlertsTest, StopDuringTheRetryPauseEndsItAndKeepsTheStopCode) {
    DialogScript dialogs;
    dialogs.answers.push_back({vbRetry, nullptr});
    dialogs.answers.push_back({vbOK, [] { Arretrunge = 2; }});  // Stop pressed instead of CONTINUE
    UserWarning("RungeOrder fail");
    EXPECT_EQ(Arretrunge, 2);
    EXPECT_EQ(FrmDessin().Warning.Text().rfind(" User_action_IDRETRY\r\n", 0), 0u);
}

// Within a run one fault asks once: a repeat of its alert, the same text but for the numbers a step
// changes (a time, a mass, an angle, written short, long, signed or with an exponent), is only
// logged. Another fault asks, and so does the same text naming another box. The next run asks
// again, and outside a run every alert asks as before.
TEST_F(AlertsTest, WithinARunEachFaultAsksOnceItsRepeatsAreLogged) {
    // repeatAsks says whether the second text counts as a different fault and so asks again.
    struct Case {
        const char* first;
        const char* repeat;
        bool repeatAsks;
    };
    const Case cases[] = {
        {"Calcul Orbite fail", "Calcul Orbite fail", false},
        {" PlotRungeLumavx fail...  An important parameter like the mass is near zero... -28605235.871304 Overflow  err n°6",
         " PlotRungeLumavx fail...  An important parameter like the mass is near zero... "
         "-6583575031208620000000000000000000000000000000000000000000000000000000. Overflow  err n°6",
         false},
        {"Acos fail  Acos of  cos > 1 ? -> rounded to  1 -1.06227598563353E+183",
         "Acos fail  Acos of  cos > 1 ? -> rounded to  1 1.5", false},
        {"PlotRungeLumavx: the steps no longer advance the time; the phase ends at  2.18109098485966E+141 s",
         "PlotRungeLumavx: the steps no longer advance the time; the phase ends at  .5 s", false},
        {"Text5 is not a number", "Text10 is not a number", true},
        {"normseulefail", "Critical normalise vector zero nul = nul ", true},
        {"Runge Order 854 fail", "Runge Order 854 failed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        FrmDessin().Warning.SetText("");
        DialogScript dialogs;
        // The first alert always asks, the repeat asks only as a new fault, and the third (the
        // first text again) never asks. One more answer is for the next run, so there are 2 or 3
        // answers.
        for (int n = c.repeatAsks ? 3 : 2; n > 0; --n) dialogs.answers.push_back({vbIgnore, nullptr});
        // Starts a run, so alerts are counted per fault from here.
        StartRunAlerts();
        UserWarning(c.first);
        UserWarning(c.repeat);
        UserWarning(c.first);
        EXPECT_EQ(dialogs.shown.size(), c.repeatAsks ? 2u : 1u);
        // Every entry is in the log box all the same.
        const std::string log = FrmDessin().Warning.Text();
        EXPECT_NE(log.find("Time= 0.000 " + std::string(c.repeat) + "\r\n"), std::string::npos) << log;
        // A new start, without EndRunAlerts first, forgets which faults asked, so the repeat asks
        // again.
        StartRunAlerts();  // the next run
        UserWarning(c.repeat);
        // Ends the run, so the alerts after the loop are outside any run.
        EndRunAlerts();
        EXPECT_EQ(dialogs.shown.size(), c.repeatAsks ? 3u : 2u);
    }
    // Outside a run, every alert asks.
    DialogScript dialogs;
    dialogs.answers.push_back({vbIgnore, nullptr});
    dialogs.answers.push_back({vbIgnore, nullptr});
    UserWarning("Calcul Orbite fail");
    UserWarning("Calcul Orbite fail");
    EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(AlertsTest, AbortSavesTheLogClosesFilesAndEndsThroughTheEndRoutine) {
    const fs::path other = dir / "Res_Tmp.xls";
    rt::Open(other.string(), rt::OpenMode::Output, 4);
    rt::Print(4, "row");
    DialogScript dialogs;
    dialogs.answers.push_back({vbAbort, nullptr});
    UserWarning("Data error");
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_FALSE(rt::IsOpen(4));
    EXPECT_EQ(Read(other), "row\r\n");
    EXPECT_EQ(Read(dir / "Warning_Tmp.xls"), " User_action_STOP\r\nTime= 0.000 Data error\r\n\r\n");
}

TEST_F(AlertsTest, ABoxThatRefusesTextIsTruncatedAndTriedOnceMore) {
    int refusals = 1;
    FrmDessin().Warning.SetText("old text");
    // Throwing runtime error 7 from Change stands for a box that refuses new text.
    FrmDessin().Warning.Change = [&] {
        if (refusals-- > 0) throw rt::RuntimeError(7, "Out of memory");
    };
    // After one refusal the routine flushes the old text to Warning_Tmp.xls, truncates the box to
    // "...Tronqué" and puts the entry on top.
    UserWarning("_first");
    EXPECT_EQ(FrmDessin().Warning.Text(), "Time= 0.000 _first\r\n...Tronqué");
    EXPECT_TRUE(fs::exists(dir / "Warning_Tmp.xls"));
    // A box that keeps refusing does not hold the routine: it gives up after the second attempt.
    refusals = 1000;
    UserWarning("_second");
    EXPECT_EQ(FrmDessin().Warning.Text(), "...Tronqué");
    // Under 10 Change calls in total, which bounds the retries.
    EXPECT_GT(refusals, 990);
}

// With DirectRunFlag 1, TimedNotice brings Text5 to the front and fills it but keeps it hidden,
// and it returns without the 5 s wait. The text is logged with an underscore in front and its
// blanks turned into non-breaking spaces (UTF-8 C2 A0).
TEST_F(AlertsTest, TimedNoticeInDirectRunLogsAtOnce) {
    DirectRunFlag = 1;
    FrmControl().Text5.ZOrder(1);
    auto t0 = std::chrono::steady_clock::now();
    TimedNotice("J2 on");
    EXPECT_EQ(FrmControl().Text5.ZPosition(), 0);  // brought to the front of the panel
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));  // no 5 s wait: the box stays hidden
    EXPECT_FALSE(FrmControl().Text5.Visible());
    const std::string logged = FrmDessin().Warning.Text();
    EXPECT_NE(logged.find("_J2\xC2\xA0on\xC2\xA0\xC2\xA0\xC2\xA0Please"), std::string::npos) << logged;
    EXPECT_EQ(FrmControl().Text5.Text(),
              "J2 on   Please if you prefer no restriction, unselect the checkbox \"Orbital plane only\".      This "
              "message will be cleared in     5 seconds    or   click here");
}

// A window whose timer plays the user: it double-clicks the notice box once it is shown.
class NoticeClicker : public forms::Form {
public:
    // Every 50 ms the timer checks Text5. Once the box is visible it stops itself (interval 0) and
    // double-clicks once.
    NoticeClicker() : Form("NoticeClicker") {
        Timer1.SetInterval(50);
        Timer1.Timer = [this] {
            if (!FrmControl().Text5.Visible()) return;
            Timer1.SetInterval(0);
            FrmControl().Text5.RaiseDblClick();
        };
    }
    forms::TimerControl Timer1{this, "Timer1"};
};

TEST_F(AlertsTest, TimedNoticeEndsWhenTheUserDoubleClicksTheBox) {
    // Checked first, so that the double-click's unchecking shows in the result.
    FrmControl().Check15.SetValue(forms::vbChecked);
    auto t0 = std::chrono::steady_clock::now();
    // Creating the form starts its timer, which then runs during TimedNotice's wait.
    forms::FormInstance<NoticeClicker>();
    TimedNotice("x");
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));
    EXPECT_FALSE(FrmControl().Text5.Visible());
    EXPECT_EQ(FrmControl().Check15.Value(), forms::vbUnchecked);
    EXPECT_NE(FrmDessin().Warning.Text().find("Time= 0.000 _x\xC2\xA0"), std::string::npos);
}

// Only ' ' becomes C2 A0: a tab is kept, the extra arguments do not change the result, and ""
// stays "". A plain TEST has no fixture, so the globals are reset here.
TEST(NbspSpaces, EveryBlankAndNothingElse) {
    ResetProgramGlobals();
    EXPECT_EQ(NbspSpaces("a b"), "a\xC2\xA0" "b");
    EXPECT_EQ(NbspSpaces("a  b\tc", "x", "y"), "a\xC2\xA0\xC2\xA0" "b\tc");
    EXPECT_EQ(NbspSpaces(""), "");
}

}  // namespace
