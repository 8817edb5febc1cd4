#pragma once
// The report of a main-window handler's failed step, for ReportedStep: the handler's text followed by
// the error and its number (0 for a failure that is not the runtime's own).
#include <exception>
#include <string>

#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/ResumeNext.h"

inline auto ReportWithErrorNumber(const char* failText) {
    return [failText](const std::exception& e) {
        const auto* rtError = dynamic_cast<const rt::RuntimeError*>(&e);
        UserWarning(failText + std::string(e.what()) + rt::Str(rtError ? rtError->Number() : 0));
    };
}
