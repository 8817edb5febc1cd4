#pragma once
// Collects the alert texts raised during a test, and answers Ignore to every alert dialog they open
// (whether the alert routine in use opens one or only logs).
#include <string>
#include <vector>

#include "platform/dialogs/Dialogs.h"
#include "shared/Alerts.h"

class AlertLog final : public DialogResponder {
public:
    AlertLog() {
        previous_ = SetDialogResponder(this);
        SetAlertObserver([this](const std::string& text) { texts.push_back(text); });
    }
    ~AlertLog() override {
        SetAlertObserver(nullptr);
        SetDialogResponder(previous_);
    }
    AlertLog(const AlertLog&) = delete;
    AlertLog& operator=(const AlertLog&) = delete;

    int AnswerMsgBox(const std::string&, int, const std::string&) override { return vbIgnore; }
    std::optional<std::string> AnswerInputBox(const std::string&, const std::string&, const std::string&) override {
        return std::nullopt;
    }

    // Number of alerts whose text begins with prefix.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (const auto& t : texts)
            if (t.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    bool Has(const std::string& prefix) const { return Count(prefix) > 0; }
    // Number of alerts that hold part anywhere in their text.
    int CountHolding(const std::string& part) const {
        int n = 0;
        for (const auto& t : texts)
            if (t.find(part) != std::string::npos) ++n;
        return n;
    }
    void Clear() { texts.clear(); }

    std::vector<std::string> texts;

private:
    DialogResponder* previous_ = nullptr;
};
