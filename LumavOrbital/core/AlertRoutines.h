#pragma once
// The program's alert and log routines (declared for every caller in shared/Alerts.h), the timed
// notice of the run control panel, and the no-break form of a text.
#include <string>
#include <string_view>
#include <unordered_set>

#include "shared/Alerts.h"

// The length above which a log box is flushed (main box) or emptied (second box) before an entry.
inline constexpr std::size_t kLogBoxLimit = 60535;

// The program's orderly end: the result files closed (one the disk could not take whole is said),
// the main log box saved to the log files, every numbered file closed,
// every form unloaded, then the end of the process with that exit code.
void EndProgram(int exitCode = 0);

// Makes the alert routines of every caller (shared/Alerts.h) write into the program's log boxes.
void InstallProgramAlerts();

// ---- module data: the alerts of the run under way
// Within a run, one fault's alert brings its box once: a repeat (the same text but for its numbers,
// which a step's time or state changes) is written to the log box only. Outside a run every alert
// asks, as it always did.
extern bool RunAlertsOnce;
// The alerts already shown as a box in the run under way, each as its text less its numbers.
extern std::unordered_set<std::string> RunAlertsShown;
// At the start of each run the user starts: no alert of this run has been shown yet.
void StartRunAlerts();
// At the run's end, and the start-of-program state.
void EndRunAlerts();

// Shows the text with its notice suffix in the control panel for at most 5 seconds (a click hides
// it sooner), then logs it.
void TimedNotice(const std::string& text);
// The text with every blank replaced by the no-break space; the two further arguments are not used.
std::string NbspSpaces(const std::string& text, const std::string& a = "", const std::string& b = "");
// Appends the text to out with every blank replaced by the no-break space.
void AppendNbspSpaces(std::string& out, std::string_view text);
