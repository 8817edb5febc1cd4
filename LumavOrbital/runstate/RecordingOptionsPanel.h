/*
 * Answers the model's option queries from public fields that start at the controls' design values
 * (slow mode on, results modulo "10", coefficient "1", time ray interval "20"), and tests may
 * overwrite them before a run. The few setters write those same fields, so the next query sees the
 * change. Unticking the hyperbola also raises a flag that a test can check.
 */
#pragma once
// The options part of the recording panel: answers with the boxes' design values, which tests set.
#include <string>
#include <string_view>

#include "LumavOrbital/runstate/OptionsPanel.h"

class RecordingOptionsPanel : public virtual OptionsPanel {
public:
    bool rotatingEarth = false, slowMode = true, influenceRays = false, sunEarth = false, allSteps = false;
    std::string resultsModulo = "10", bodyOrbitCoefficient = "1", timeRayInterval = "20";
    bool hyperbola = false, largeView = false;
    // Only UntickHyperbola sets it and nothing here clears it, so it tells whether the box was
    // unticked at any time since the panel was built.
    bool hyperbolaUnticked = false;
    OrbitEditorFields orbitFields;
    std::string inclinationFactor;
    std::string spreadsheetText;

    bool RotatingEarthFrame() override { return rotatingEarth; }
    bool SlowMode() override { return slowMode; }
    void SetSlowMode(bool on) override { slowMode = on; }
    bool InfluenceRays() override { return influenceRays; }
    bool SunEarthFrame() override { return sunEarth; }
    bool AllStepsResults() override { return allSteps; }
    std::string ResultsModulo() override { return resultsModulo; }
    // The modulo text is matched through SameShortText, not through plain string equality.
    bool ResultsModuloIs(std::string_view text) override { return SameShortText(resultsModulo, text); }
    std::string BodyOrbitCoefficient() override { return bodyOrbitCoefficient; }
    std::string TimeRayInterval() override { return timeRayInterval; }
    bool HyperbolaMode() override { return hyperbola; }
    void UntickHyperbola() override {
        hyperbola = false;
        hyperbolaUnticked = true;
    }
    bool LargeViewForOtherBodies() override { return largeView; }
    OrbitEditorFields InitialOrbitFields() override { return orbitFields; }
    std::string InclinationForcingFactor() override { return inclinationFactor; }
    // Stores the text and returns the stored copy, so the caller gets back exactly what it sent.
    std::string ReceiveSpreadsheetText(const std::string& text) override { return spreadsheetText = text; }
};
