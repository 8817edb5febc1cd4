#pragma once
// The program's routines go on after a failed statement: the failure is reported with the routine's
// text and the next statement runs.
#include <exception>

#include "shared/Alerts.h"

// A null text skips the failed statement without a report.
class ResumeNext {
public:
    explicit ResumeNext(const char* failText) : failText_(failText) {}
    template <class F>
    void operator()(F&& statement) const {
        try {
            statement();
        } catch (const std::exception&) {
            if (failText_) UserWarning(failText_);
        }
    }

private:
    const char* failText_;
};
