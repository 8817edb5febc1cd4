#pragma once
// The alert routines every routine reports through. Each deliverable installs its own: the program
// writes into its main window's log boxes, the drawing library into its own window's box. Until one
// is installed, entries go to the standard error stream and never ask anything.
#include <functional>
#include <string>

// Time-stamped entry in the main log box; a text that does not begin with "_" also asks the user
// (Abort, Retry, Ignore) and counts as a failure reported (platform/dialogs). A non-empty
// replacement takes the place of the standard explanation in the message box.
void UserWarning(const std::string& text);
void UserWarning(const std::string& text, const std::string& replacement);
// Time-stamped entry in the second log box, never a dialog (the second text is not used).
void LogWarning(const std::string& text);
void LogWarning(const std::string& text, const std::string& second);

// How many alerts and log entries have been raised since the program started: a routine that keeps
// a result for a repeated call keeps only one whose computation raised nothing.
unsigned long AlertsRaised();

// Every alert text is also handed to this observer when one is set (tests watch alerts through it).
using AlertObserver = std::function<void(const std::string& text)>;
void SetAlertObserver(AlertObserver observer);

// What a deliverable does with an alert (UserWarning) and with a log-only entry (LogWarning).
struct AlertRoutines {
    void (*userWarning)(const std::string& text, const std::string& replacement) = nullptr;
    void (*logWarning)(const std::string& text) = nullptr;
};
void InstallAlertRoutines(const AlertRoutines& routines);
