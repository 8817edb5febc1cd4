// The alert and log routines: time-stamped entries at the top of the log boxes, the Abort / Retry /
// Ignore box, and the user's answer written back into the log.
#include <array>
#include <chrono>
#include <cstring>
#include <thread>
#include <unordered_set>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/core/WarningLog.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "platform/runtime/Files.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"

void EndProgram(int exitCode) {
    // A result file the disk could not take whole is said before the log is saved.
    CloseResultFiles("EndProgram");
    FlushWarningLog();
    rt::CloseAll();
    forms::End(exitCode);
}

bool RunAlertsOnce = false;
std::unordered_set<std::string> RunAlertsShown;

void StartRunAlerts() {
    RunAlertsShown.clear();
    RunAlertsOnce = true;
}

void EndRunAlerts() {
    RunAlertsOnce = false;
    RunAlertsShown.clear();
}

namespace {

constexpr double kSecondsPerYear = 31556952;  // 86400 x 365.2425

// Characters, not bytes: the box's limit is a count of characters.
std::size_t CharCount(const std::string& s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Whether the focus is the Sun: a function of the focus field's bytes alone, kept for the bytes it
// was worked out for, since every entry asks and the focus seldom changes.
bool FocusIsSun() {
    using Field = decltype(DEL.Planetefoyer);
    static std::array<char, Field::Length> kept{};
    static bool known = false, sun = false;
    const char* bytes = DEL.Planetefoyer.Data();
    if (!known || std::memcmp(kept.data(), bytes, Field::Length) != 0) {
        const std::string focus = DEL.Planetefoyer.Text();
        sun = TrimUcaseIs(focus, "SOLEIL") || TrimUcaseIs(focus, "SUN");
        std::memcpy(kept.data(), bytes, Field::Length);
        known = true;
    }
    return sun;
}

std::string TimeStamp() {
    if (FocusIsSun()) return FormatPattern(TTEMPS / kSecondsPerYear, "0.### Year");
    if (TTEMPS == 0) return FormatPattern(0, "0.000");
    return FormatPattern(TTEMPS, "#.###");
}

LogBox AlertBox(bool second) {
    if (PorkchopOnlyMode == 1) return LogBox::Orbit;
    return second ? LogBox::Second : LogBox::Main;
}

// Runs one step of writing into a log box. When it fails, the log is saved, the box replaced by
// "...Tronqué" and the step tried once more; a second failure leaves the step undone, so that a box
// that keeps refusing cannot hold the routine for ever.
template <typename Step>
void GuardedStep(bool second, Step&& step) {
    try {
        step();
        return;
    } catch (const std::exception&) {
    }
    try {
        FlushWarningLog();
        Panel().SetLogText(AlertBox(second), "...Tronqué");
        step();
    } catch (const std::exception&) {
    }
}

void PutMarker(LogBox box, const char* marker) { Panel().PrependLogText(box, std::string(marker) + NewLineStr); }

// Steps 1 to 4 of both routines: false when the fast run mode silences them.
bool WriteEntry(const std::string& text, bool second) {
    if (FastRowCount > 1 && NoPlot3d) return false;
    GuardedStep(second, [&] {
        const LogBox box = AlertBox(second);
        RunPanel& panel = Panel();
        panel.ShowLogBox(box);
        std::string entry = "Time= " + TimeStamp() + " " + text;
        // A text of n bytes has at most n characters: only a long one needs counting.
        const std::string& previous = panel.LogText(box);
        if (previous.size() > kLogBoxLimit && CharCount(previous) > kLogBoxLimit) {
            if (!second) FlushWarningLog();  // the second box is only emptied
            panel.SetLogText(box, entry);
        } else {
            // The entry goes on top of what the box holds, costing the entry alone.
            entry += NewLineStr;
            panel.PrependLogText(box, entry);
        }
    });
    return true;
}

// Retry: a pause during which the user corrects data in the other windows, until Pause (CONTINUE)
// is pressed. A Stop pressed meanwhile ends the pause as well and keeps its code for the run.
void RetryPause() {
    PauseButtonWait waiting;
    Panel().BeginCorrectionPause();
    MsgBox("Correct you data please! Click then on Continue ...", vbOKOnly, "CORRECTION");
    while (Arretrunge != StopCode::Pause && Arretrunge != StopCode::StopAfterArc && Arretrunge != StopCode::StopNow &&
           !forms::EndRequested()) {
        forms::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (Arretrunge == StopCode::Pause) Arretrunge = StopCode::Run;
    if (forms::EndRequested()) return;
    Panel().EndCorrectionPause();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWordChar(char c) { return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }

// The fault an alert tells of: its text with each number (sign, digits with their separators, a
// closing point, exponent) replaced by "#", since the same failing statement reports another time,
// mass or step at each pass. A digit inside a name ("Text10", "lumavn11.set") is part of the name.
std::string AlertKey(const std::string& text) {
    std::string key;
    key.reserve(text.size());
    const std::size_t n = text.size();
    const auto digitAt = [&](std::size_t i) { return i < n && IsDigit(text[i]); };
    for (std::size_t i = 0; i < n;) {
        std::size_t j = i;
        if (j < n && (text[j] == '-' || text[j] == '+')) ++j;
        if (j < n && text[j] == '.') ++j;
        const bool number = digitAt(j) && (i == 0 || !IsWordChar(text[i - 1]));
        if (!number) {
            key += text[i++];
            continue;
        }
        while (digitAt(j) || (j < n && (text[j] == '.' || text[j] == ',') && digitAt(j + 1))) ++j;
        if (j < n && text[j] == '.') ++j;  // "123." is how a large number is written
        if (j < n && (text[j] == 'E' || text[j] == 'e')) {
            std::size_t e = j + 1;
            if (e < n && (text[e] == '-' || text[e] == '+')) ++e;
            if (digitAt(e)) {
                j = e;
                while (digitAt(j)) ++j;
            }
        }
        key += '#';
        i = j;
    }
    return key;
}

// Abort: the program's orderly end.
void AbortProgram() { EndProgram(); }

// The program's alert: an entry in the log box and, unless the text begins with "_", the
// Abort / Retry / Ignore box.
void ProgramUserWarning(const std::string& text, const std::string& replacement) {
    if (!WriteEntry(text, false)) return;
    if (!text.empty() && text[0] == '_') return;
    // A repeat within the run stays in the log box written above.
    if (RunAlertsOnce && !RunAlertsShown.insert(AlertKey(text)).second) return;

    const std::string explanation =
        replacement.empty() ? std::string(" : this alert message or error has been raised") +
                                  ". In case of wrong data, please correct it..." +
                                  "   Click on  *Cancel* to stop the exectution, *Repeat* for a pause  *Ignore* to "
                                  "continue and terminate the run of the programme."
                            : replacement;
    int answer = vbIgnore;
    try {
        answer = MsgBox(text + NewLineStr + explanation, vbAbortRetryIgnore + vbExclamation, "Message to the user");
    } catch (const std::exception&) {
        // A box that cannot be shown counts as Ignore: the caller goes on.
    }
    switch (answer) {
        case vbAbort:
            GuardedStep(false, [] { PutMarker(AlertBox(false), " User_action_STOP"); });
            AbortProgram();
            return;
        case vbRetry:
            try {
                RetryPause();
            } catch (const std::exception&) {
            }
            GuardedStep(false, [] { PutMarker(AlertBox(false), " User_action_IDRETRY"); });
            return;
        default:
            GuardedStep(false, [] { PutMarker(AlertBox(false), " User_action_DIGNORE"); });
            return;
    }
}

void ProgramLogWarning(const std::string& text) { WriteEntry(text, true); }

}  // namespace

void InstallProgramAlerts() { InstallAlertRoutines({&ProgramUserWarning, &ProgramLogWarning}); }

void TimedNotice(const std::string& text) {
    const auto start = std::chrono::steady_clock::now();
    forms::Beep();
    const std::string notice =
        text + "   Please if you prefer no restriction, unselect the checkbox " + "\"" + "Orbital plane only" + "\"" +
        ".      This message will be cleared in     5 seconds    or   click here";
    Panel().ShowNotice(notice, DirectRunFlag != 1);
    for (;;) {
        forms::DoEvents();
        if (!Panel().NoticeVisible()) break;
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(5)) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    Panel().HideNotice();
    UserWarning("_" + NbspSpaces(notice), "");
}

void AppendNbspSpaces(std::string& out, std::string_view text) {
    for (std::size_t from = 0;;) {
        const std::size_t blank = text.find(' ', from);
        if (blank == std::string_view::npos) {
            out.append(text, from);
            return;
        }
        out.append(text, from, blank - from);
        out += NbspStr;
        from = blank + 1;
    }
}

std::string NbspSpaces(const std::string& text, const std::string&, const std::string&) {
    try {
        std::string out;
        out.reserve(text.size() + text.size() / 4);
        AppendNbspSpaces(out, text);
        return out;
    } catch (const std::exception&) {
        return {};
    }
}
