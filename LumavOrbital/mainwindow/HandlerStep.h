#pragma once
// One step of a main-window handler: a failure is reported with the handler's text (with the error and
// its number when asked), marked in *failed when given, and the handler goes on with its next step.
// An empty text passes the failure over in silence.
#include <exception>
#include <string>

#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"

template <class F>
void HandlerStep(const std::string& failText, bool withError, F&& statement, bool* failed = nullptr) {
    try {
        statement();
    } catch (const std::exception& e) {
        if (failed) *failed = true;
        if (failText.empty()) return;
        if (!withError) {
            UserWarning(failText);
            return;
        }
        const auto* rtError = dynamic_cast<const rt::RuntimeError*>(&e);
        UserWarning(failText + e.what() + rt::Str(rtError ? rtError->Number() : 0));
    }
}
