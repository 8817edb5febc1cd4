#pragma once
// The status texts of the running routines, as the run panel shows them.
#include <string>

class StatusPanel {
public:
    virtual ~StatusPanel() = default;

    // ---- status texts of the running routines ----
    virtual void ShowStepStatus(const std::string& text) = 0;
    // The status box of the running routines (ShowStepStatus) as it reads now.
    virtual std::string StepStatus() = 0;
    virtual std::string ForceStatus() = 0;
    virtual void SetForceStatus(const std::string& text) = 0;
    virtual void ShowRunActivity(const std::string& text) = 0;
    virtual void ShowRunSpan(const std::string& text) = 0;
    virtual void ShowRunTime(const std::string& text) = 0;
    // The porkchop box of the orbit form (progress, then the cheapest cells) and its full log.
    virtual void ShowPorkchopProgress(const std::string& text) = 0;
    virtual std::string PorkchopProgress() = 0;
    virtual void AppendPorkchopLog(const std::string& text) = 0;
};
