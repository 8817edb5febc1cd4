/*
 * Routes alerts and log entries: each call adds to the raised count and then, unless a HeldAlerts
 * is alive, hands the text to the observer and to the installed routine, or prints it to standard
 * error when none is installed. While any HeldAlerts lives, entries are dropped, and only
 * UserWarning texts not beginning with "_" add to the held count each HeldAlerts measures from its
 * construction.
 */
#include "shared/Alerts.h"

#include <cstdio>

#include "platform/dialogs/Dialogs.h"
#include "shared/HeldAlerts.h"

namespace {
AlertObserver g_observer;
AlertRoutines g_routines;

void ToStandardError(const char* kind, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", kind, text.c_str());
}
}  // namespace

void InstallAlertRoutines(const AlertRoutines& routines) { g_routines = routines; }

void SetAlertObserver(AlertObserver observer) { g_observer = std::move(observer); }

void UserWarning(const std::string& text) { UserWarning(text, ""); }

namespace {
unsigned long g_alertsRaised = 0;
// HeldAlerts alive, and the alerts they held.
int g_holding = 0;
unsigned long g_alertsHeld = 0;
}

unsigned long AlertsRaised() { return g_alertsRaised; }

// Nested holders each see only the held alerts raised since their own construction.
HeldAlerts::HeldAlerts() : start_(g_alertsHeld) { ++g_holding; }
HeldAlerts::~HeldAlerts() { --g_holding; }
unsigned long HeldAlerts::Alerts() const { return g_alertsHeld - start_; }

void UserWarning(const std::string& text, const std::string& replacement) {
    ++g_alertsRaised;
    if (g_holding > 0) {
        if (text.empty() || text[0] != '_') ++g_alertsHeld;
        return;
    }
    // A text without "_" is an alert, a failure reported even when the fast mode keeps it silent.
    if (text.empty() || text[0] != '_') NoteFailureReported();
    if (g_observer) g_observer(text);
    if (g_routines.userWarning) g_routines.userWarning(text, replacement);
    else ToStandardError("alert", text);
}

void LogWarning(const std::string& text) { LogWarning(text, ""); }

void LogWarning(const std::string& text, const std::string& /*second*/) {
    ++g_alertsRaised;
    // Held log entries are dropped without adding to the held count.
    if (g_holding > 0) return;
    if (g_observer) g_observer(text);
    if (g_routines.logWarning) g_routines.logWarning(text);
    else ToStandardError("log", text);
}
