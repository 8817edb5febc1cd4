#pragma once
// What the Sun System frame shows and offers to an N-body run.
#include <string>

class SunSystemPanel {
public:
    virtual ~SunSystemPanel() = default;

    // ---- the Sun System frame and the N-body run's status lines ----
    // Value of body box k (0 Sun .. 10 Pluto, 11 comet, 12 space vehicle): 0, 1 ticked, 2 grayed.
    virtual double SunSystemBodyBox(int k) = 0;
    // The "Sun Press" box: solar radiation pressure in the N-body equations.
    virtual bool SunPressure() = 0;
    virtual void ShowConservedSums(const std::string& text) = 0;
    virtual void ShowEnergyDrift(const std::string& text) = 0;
    // The summary box, read and written as a whole text.
    virtual std::string SummaryText() = 0;
    virtual void SetSummaryText(const std::string& text) = 0;
    // The Sun System frame's date box ("dd/mm/yyyy").
    virtual std::string SunSystemDateText() = 0;
    // The control panel's Sun System options: "Listing in debugg", "Vorlane Comparison" and "Clear
    // the graph" (on when ticked or grayed), the Earth-Moon zoom scroll bar (1 to 300) and its label.
    virtual bool SunSystemListing() = 0;
    virtual bool SunSystemComparison() = 0;
    virtual bool SunSystemClearGraph() = 0;
    virtual double EarthMoonZoom() = 0;
    virtual void ShowEarthMoonZoom(const std::string& text) = 0;
    // "Visual. Results" is offered once a Sun System run has begun.
    virtual void ShowVisualResults() = 0;
    // The body named in the status line at each drawing pass, in turn.
    virtual void ShowPassBodyName(const std::string& text) = 0;
};
