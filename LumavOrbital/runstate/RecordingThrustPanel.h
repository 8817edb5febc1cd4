/*
 * Records the thrust part of the panel. The thrust boxes answer from fields set to design values:
 * variable thrust comes from DesignVariableThrustBoxes and quick printer-off starts ticked. Each
 * Show or Set call stores its argument, so a later read returns it, as StepTrace does after
 * ShowStepTrace.
 */
#pragma once
// The thrust part of the recording panel, with the boxes' design values.
#include <string>

#include "LumavOrbital/runstate/ThrustPanel.h"

class RecordingThrustPanel : public virtual ThrustPanel {
public:
    bool thrustOff = false, untilTotalOfArcs = false;
    // Filled when the panel is built; ResetRunPanel gets these values back by rebuilding the
    // default panel.
    VariableThrustBoxes variableThrust = DesignVariableThrustBoxes();
    bool adjustBetaBoxShown = false;
    bool thrustOnSelected = false, sunDistanceThrust = false, logButtonShown = false, printerOffQuick = true;
    std::string sunDistanceCaption = "poussée variable%soleil", thrustResultant, stepTrace;
    // There are six slots, but ShowDashboardLine fills only 1 to 5, so slot 0 is never written.
    std::string dashboard[6];

    bool ThrustOff() override { return thrustOff; }
    bool UntilTotalOfArcs() override { return untilTotalOfArcs; }
    VariableThrustBoxes VariableThrustTexts() override { return variableThrust; }
    void ShowAdjustBetaBox(bool visible) override { adjustBetaBoxShown = visible; }
    bool ThrustOnSelected() override { return thrustOnSelected; }
    void SelectThrustOn(bool on) override { thrustOnSelected = on; }
    bool SunDistanceThrust() override { return sunDistanceThrust; }
    void SetSunDistanceThrust(bool on) override { sunDistanceThrust = on; }
    void ShowSunDistanceFactor(const std::string& caption) override { sunDistanceCaption = caption; }
    void ShowThrustResultant(const std::string& text) override { thrustResultant = text; }
    void ShowLogButton() override { logButtonShown = true; }
    std::string StepTrace() override { return stepTrace; }
    void ShowStepTrace(const std::string& text) override { stepTrace = text; }
    void ShowDashboardLine(int line, const std::string& text) override {
        if (line >= 1 && line <= 5) dashboard[line] = text;
    }
    bool PrinterOffQuick() override { return printerOffQuick; }
};
