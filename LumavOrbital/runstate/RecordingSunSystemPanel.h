#pragma once
// The Sun System part of the recording panel, with the frame's design values.
#include <string>

#include "LumavOrbital/runstate/SunSystemPanel.h"

class RecordingSunSystemPanel : public virtual SunSystemPanel {
public:
    // Sun grayed, Earth and Moon ticked, as the boxes are designed.
    double sunSystemBoxes[13] = {2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    bool sunPressure = false;
    std::string conservedSums, energyDrift, summary;
    // The Sun System options as designed: the comparison ticked, the zoom at 30.
    std::string sunSystemDate = "21/03/2004";
    bool sunSystemListing = false, sunSystemComparison = true, sunSystemClearGraph = false;
    double earthMoonZoom = 30;
    std::string earthMoonZoomLabel, passBodyName;
    bool visualResultsShown = false;

    double SunSystemBodyBox(int k) override { return k >= 0 && k < 13 ? sunSystemBoxes[k] : 0; }
    bool SunPressure() override { return sunPressure; }
    void ShowConservedSums(const std::string& text) override { conservedSums = text; }
    void ShowEnergyDrift(const std::string& text) override { energyDrift = text; }
    std::string SummaryText() override { return summary; }
    void SetSummaryText(const std::string& text) override { summary = text; }
    std::string SunSystemDateText() override { return sunSystemDate; }
    bool SunSystemListing() override { return sunSystemListing; }
    bool SunSystemComparison() override { return sunSystemComparison; }
    bool SunSystemClearGraph() override { return sunSystemClearGraph; }
    double EarthMoonZoom() override { return earthMoonZoom; }
    void ShowEarthMoonZoom(const std::string& text) override { earthMoonZoomLabel = text; }
    void ShowVisualResults() override { visualResultsShown = true; }
    void ShowPassBodyName(const std::string& text) override { passBodyName = text; }
};
