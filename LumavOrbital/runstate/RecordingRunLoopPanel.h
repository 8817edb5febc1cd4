/*
 * Stands in for the run loop's dialog and live-drawing controls. The end-criterion dialog answers
 * from a scripted list, and each other call either reads a box field that a test set or records
 * what the loop showed. Repeated display changes are counted: pause button states, constellation
 * arrangements and minimisings. A test can then check how often each happened, while flags tell
 * only whether it happened.
 */
#pragma once
// The run loop part of the recording panel: answers the end-criterion dialog from a list and keeps
// what the loop showed.
#include <cstddef>
#include <string>
#include <vector>

#include "LumavOrbital/runstate/RunLoopPanel.h"

class RecordingRunLoopPanel : public virtual RunLoopPanel {
public:
    // The end-criterion dialog: the answers given in turn (finalise once they run out) and what was shown.
    std::vector<int> criterionAnswers;
    // One entry per AskEndCriterion call, in order; its size also picks the answer for the next
    // call.
    std::vector<std::string> criterionMessages;
    std::string criterionPauseCaption, criterionContinueCaption;
    int pauseWaitingShown = 0, pauseReadyShown = 0;
    bool inOrbitalPlaneOnly = false;
    bool heliocentricMarker = false, bigSizeView = false, everyDayResults = false;
    int thrustArrowComponent = 1;  // "Thrust component" is ticked by design: the total thrust
    bool noAxes = false, stepStatusLineShown = false;
    // The last colour passed in, in the same &HBBGGRR& encoding the loop uses.
    long bandStatusColour = 0;
    std::string bandAltitude;
    bool spp = false;
    bool orbitAxes = false;
    int constellationArrangements = 0;
    bool constellationSlowRun = false;
    int mainWindowMinimised = 0;
    std::string moonClosestApproach;
    bool resultSummaryRaised = false;
    int dataFormsMinimised = 0;

    int AskEndCriterion(const std::string& message, const std::string& pauseCaption,
                        const std::string& continueCaption) override {
        criterionMessages.push_back(message);
        criterionPauseCaption = pauseCaption;
        criterionContinueCaption = continueCaption;
        // The message is stored first, so call n reads answer n-1. With answers {1, 2}, the first
        // call returns 1 (pause), the second 2 (continue) and the third 0 (finalise), because the
        // list has run out. The captions keep only the last call's.
        const std::size_t asked = criterionMessages.size();
        return asked <= criterionAnswers.size() ? criterionAnswers[asked - 1] : 0;
    }
    void ShowPauseWaiting() override { ++pauseWaitingShown; }
    void ShowPauseReady() override { ++pauseReadyShown; }
    bool InOrbitalPlaneOnly() override { return inOrbitalPlaneOnly; }
    void TickInOrbitalPlaneOnly() override { inOrbitalPlaneOnly = true; }
    bool HeliocentricMarker() override { return heliocentricMarker; }
    int ThrustArrowComponent() override { return thrustArrowComponent; }
    bool BigSizeView() override { return bigSizeView; }
    bool EveryDayResults() override { return everyDayResults; }
    bool NoAxes() override { return noAxes; }
    void ShowStepStatusLine() override { stepStatusLineShown = true; }
    void SetBandStatusColour(long colour) override { bandStatusColour = colour; }
    void ShowBandAltitude(const std::string& text) override { bandAltitude = text; }
    bool SppSelected() override { return spp; }
    bool OrbitAxes() override { return orbitAxes; }
    void ArrangeForConstellation() override { ++constellationArrangements; }
    bool ConstellationSlowRun() override { return constellationSlowRun; }
    void MinimiseMainWindow() override { ++mainWindowMinimised; }
    void ShowMoonClosestApproach(const std::string& text) override { moonClosestApproach = text; }
    void RaiseResultSummary() override { resultSummaryRaised = true; }
    void MinimiseDataForms() override { ++dataFormsMinimised; }
};
