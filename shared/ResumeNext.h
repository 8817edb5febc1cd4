#pragma once
// The program's routines go on after a failed statement. Two guards say how, and every routine uses
// one of them for each statement that stands on its own:
//   QuietStep(statement)             a failure is passed over in silence;
//   ReportedStep(report, statement)  a failure is reported, then the routine goes on.
// Both catch what the runtime raises (std::exception and what derives from it) and say whether the
// statement ran through, for the routines that remember a failed step.
#include <concepts>
#include <exception>

#include "shared/Alerts.h"

template <class F>
bool QuietStep(F&& statement) {
    try {
        statement();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The report is either the routine's failure text, which goes to UserWarning, or a callable that does
// the reporting itself (another log box, the error's own text or number, a log line first): it is
// called with the failure, or with nothing when it does not need it.
template <class F>
bool ReportedStep(const char* failText, F&& statement) {
    try {
        statement();
        return true;
    } catch (const std::exception&) {
        UserWarning(failText);
        return false;
    }
}

template <class Report, class F>
    requires std::invocable<Report&, const std::exception&> || std::invocable<Report&>
bool ReportedStep(Report&& report, F&& statement) {
    try {
        statement();
        return true;
    } catch (const std::exception& e) {
        if constexpr (std::invocable<Report&, const std::exception&>)
            report(e);
        else
            report();
        return false;
    }
}

// The older spelling, still used where a routine's guard is a named object: a null text is the quiet
// step, any other text the reported one.
class ResumeNext {
public:
    explicit ResumeNext(const char* failText) : failText_(failText) {}
    template <class F>
    void operator()(F&& statement) const {
        if (failText_)
            ReportedStep(failText_, statement);
        else
            QuietStep(statement);
    }

private:
    const char* failText_;
};
