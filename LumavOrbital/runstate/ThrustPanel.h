#pragma once
// The thrust switches and boxes a run reads, and the second propagation run's boxes.
#include <string>
#include "LumavOrbital/runstate/VariableThrustBoxes.h"

class ThrustPanel {
public:
    virtual ~ThrustPanel() = default;

    // ---- thrust switches of a run ----
    // "Thrust OFF" of the control panel: the coming thrust arc is given up.
    virtual bool ThrustOff() = 0;
    // "Until a total of arcs " is the end criterion chosen on the thrust-arc form.
    virtual bool UntilTotalOfArcs() = 0;
    // ---- the variable-thrust panel's coefficient boxes, read at every thrust evaluation ----
    virtual VariableThrustBoxes VariableThrustTexts() = 0;
    // ---- the main window's box shown while "adjust beta" is ticked in the configuration form ----
    virtual void ShowAdjustBetaBox(bool visible) = 0;

    // ---- the second propagation run ----
    // "Poussee ON": thrust acts in the second run's passes.
    virtual bool ThrustOnSelected() = 0;
    virtual void SelectThrustOn(bool on) = 0;
    // "poussée variable%soleil": the thrust follows the distance to the Sun; its caption shows the factor.
    virtual bool SunDistanceThrust() = 0;
    virtual void SetSunDistanceThrust(bool on) = 0;
    virtual void ShowSunDistanceFactor(const std::string& caption) = 0;
    // The thrust forces summed and their resultant.
    virtual void ShowThrustResultant(const std::string& text) = 0;
    // The button that shows the log.
    virtual void ShowLogButton() = 0;
    // The step trace of the second run, read and rewritten whole (and shown).
    virtual std::string StepTrace() = 0;
    virtual void ShowStepTrace(const std::string& text) = 0;
    // Status line 1 to 5 of the dashboard.
    virtual void ShowDashboardLine(int line, const std::string& text) = 0;
    // "Printer Off rapide".
    virtual bool PrinterOffQuick() = 0;
};
