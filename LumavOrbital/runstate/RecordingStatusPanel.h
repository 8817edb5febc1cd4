#pragma once
// The status part of the recording panel: keeps the last texts, and the first step statuses in turn.
#include <cstddef>
#include <string>
#include <vector>

#include "LumavOrbital/runstate/StatusPanel.h"

class RecordingStatusPanel : public virtual StatusPanel {
public:
    std::string stepStatus, forceStatus, runActivity, runSpan, runTime, porkchopProgress, porkchopLog;
    std::vector<std::string> stepStatusHistory;
    bool keepStepStatusHistory = true;  // off in long measured runs: a copy of the text per step

    void ShowStepStatus(const std::string& text) override {
        stepStatus = text;
        if (keepStepStatusHistory && stepStatusHistory.size() < kHistoryLimit) stepStatusHistory.push_back(text);
    }
    std::string StepStatus() override { return stepStatus; }
    std::string ForceStatus() override { return forceStatus; }
    void SetForceStatus(const std::string& text) override { forceStatus = text; }
    void ShowRunActivity(const std::string& text) override { runActivity = text; }
    void ShowRunSpan(const std::string& text) override { runSpan = text; }
    void ShowRunTime(const std::string& text) override { runTime = text; }
    void ShowPorkchopProgress(const std::string& text) override { porkchopProgress = text; }
    std::string PorkchopProgress() override { return porkchopProgress; }
    void AppendPorkchopLog(const std::string& text) override { porkchopLog += text; }

private:
    // A long run writes a status at every step: the history keeps the first ones only.
    static constexpr std::size_t kHistoryLimit = 10000;
};
