#pragma once
// The program's routines go on after a failed statement. Two guards say how, and every routine uses
// one of them for each statement that stands on its own:
//   QuietStep(statement)             a failure is passed over in silence;
//   ReportedStep(report, statement)  a failure is reported, then the routine goes on.
// Both catch what the runtime raises (std::exception and what derives from it; a routine that lets
// anything but the runtime's own errors through names rt::RuntimeError as the caught type) and say
// whether the statement ran through, for the routines that remember a failed step.
#include <concepts>
#include <exception>
#include <string>

#include "shared/Alerts.h"

template <class Caught = std::exception, class F>
bool QuietStep(F&& statement) {
    try {
        statement();
        return true;
    } catch (const Caught&) {
        return false;
    }
}

// The report is either the routine's failure text, which goes to UserWarning, or a callable that does
// the reporting itself (another log box, the error's own text or number, a log line first): it is
// called with the failure, or with nothing when it does not need it.
template <class Caught = std::exception, class F>
bool ReportedStep(const char* failText, F&& statement) {
    try {
        statement();
        return true;
    } catch (const Caught&) {
        UserWarning(failText);
        return false;
    }
}

template <class Caught = std::exception, class Report, class F>
    requires std::invocable<Report&, const Caught&> || std::invocable<Report&>
bool ReportedStep(Report&& report, F&& statement) {
    try {
        statement();
        return true;
    } catch (const Caught& e) {
        if constexpr (std::invocable<Report&, const Caught&>)
            report(e);
        else
            report();
        return false;
    }
}

// The report of the routines that add the error's own description to their failure text.
constexpr auto ReportWithCause(const char* failText) {
    return [failText](const std::exception& e) { UserWarning(failText + std::string(e.what())); };
}
