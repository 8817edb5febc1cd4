#pragma once
// The drawing library's own log and alert: LogGraphes writes into the drawing window's log box
// (newest entry first, about 1024 characters kept), DllWarning logs and, unless the text begins
// with "_", asks Abort, Retry or Ignore. The library installs them as the alert routines of its
// copy of the shared modules.
#include <string>

extern std::string DllLineSep;   // carriage return and line feed
extern double DllContinueFlag;   // 1 ends a Retry pause early; DllWarning clears it

void LogGraphes(const std::string& text);
void DllWarning(const std::string& text);
// The report of a library statement that failed, for ReportedStep: the routine's text through DllWarning.
inline auto ReportToDll(const char* failText) {
    return [failText] { DllWarning(failText); };
}

// Ends the program from inside a library call through the toolkit's orderly end: the library's
// files are closed and End runs the host's end handler, which closes the host's.
void EndProgramFromLibrary();

// The library's alert routines installed into its copy of shared/Alerts.
void InstallLibraryAlerts();

// Start-of-library values.
void ResetDllMessages();
