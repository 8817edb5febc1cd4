/*
 * Records the porkchop planner's part of the panel. The planner reads its pick mode, bodies,
 * focus, go-return options, view radii and look-ahead from fields at design values. It writes back
 * the legs, time zero, map hint and preview report. Setting the go-return labels updates both the
 * label record and three matching fields of the options, so a later GoReturnOptions sees the new
 * captions.
 */
#pragma once
// The porkchop planner part of the recording panel, with the design values of its boxes.
#include <string>

#include "LumavOrbital/runstate/TransferPanel.h"

class RecordingTransferPanel : public virtual TransferPanel {
public:
    int pickMode = 0;
    std::string pickMapKind, departureBody, arrivalBody, focusText = "Sun";
    // Counts every SetTransferPickMode call, even one that sets the mode already in place.
    int pickModeSettings = 0;
    // Design values of the go-return boxes, given in the order of GoReturnBoxes' members.
    GoReturnBoxes goReturn{"Duration Go", "Stay", "200", "30", "0", "0", false, "100e9"};
    GoReturnLabels goReturnLabels;
    std::string goLeg, returnLeg, mapHint;
    bool returnLegVisible = false;
    std::string timeZeroJulianDay, timeZeroDay, timeZeroMonth, timeZeroYear;
    // Indices are 0-based: radii 0 to 2 start empty and radius 3 starts at "1".
    std::string viewRadii[4] = {"", "", "", "1"};
    bool transferFieldsMarked = false;
    std::string destination;
    std::string lookAhead = "4 0.1";
    bool reportBoxWanted = false, reportBoxShown = false;
    std::string previewReport;

    int TransferPickMode() override { return pickMode; }
    void SetTransferPickMode(int value) override {
        pickMode = value;
        ++pickModeSettings;
    }
    std::string TransferPickMapKind() override { return pickMapKind; }
    std::string PorkchopDepartureBody() override { return departureBody; }
    std::string PorkchopArrivalBody() override { return arrivalBody; }
    std::string FocusBodyText() override { return focusText; }
    GoReturnBoxes GoReturnOptions() override { return goReturn; }
    GoReturnLabels GoReturnOptionLabels() override { return goReturnLabels; }
    void SetGoReturnOptionLabels(const GoReturnLabels& labels) override {
        goReturnLabels = labels;
        // Copies the captions and text15 into goReturn as well, so GoReturnOptions and
        // GoReturnOptionLabels agree after the call.
        goReturn.label0Caption = labels.label0Caption;
        goReturn.label1Caption = labels.label1Caption;
        goReturn.text15 = labels.text15;
    }
    void ShowGoLeg(const std::string& text) override { goLeg = text; }
    void ShowReturnLeg(const std::string& text) override { returnLeg = text; }
    void SetReturnLegVisible(bool visible) override { returnLegVisible = visible; }
    void SetPorkchopMapHint(const std::string& text) override { mapHint = text; }
    void ShowTransferTimeZero(const std::string& julianDay, const std::string& day, const std::string& month,
                              const std::string& year) override {
        timeZeroJulianDay = julianDay;
        timeZeroDay = day;
        timeZeroMonth = month;
        timeZeroYear = year;
    }
    // An index outside 0..3 reads as an empty text, and SetViewRadiusText ignores it.
    std::string ViewRadiusText(int index) override { return index >= 0 && index < 4 ? viewRadii[index] : ""; }
    void SetViewRadiusText(int index, const std::string& text) override {
        if (index >= 0 && index < 4) viewRadii[index] = text;
    }
    void MarkTransferFields() override { transferFieldsMarked = true; }
    void SetTransferDestination(const std::string& body) override { destination = body; }
    std::string PreviewLookAhead() override { return lookAhead; }
    bool ReportBoxWanted() override { return reportBoxWanted; }
    void ShowPreviewReport(const std::string& text, bool showBox) override {
        previewReport = text;
        // Once true, reportBoxShown stays true; a later call with showBox false does not clear it.
        if (showBox) reportBoxShown = true;
    }
};
