#pragma once
// What a run shows, reads live and opens in the windows, named after what it means. The model calls
// these and knows no form; the main window implements them by setting its controls, so the event
// rules of the controls still run. With no window installed, a recording panel that starts with the
// controls' design values takes the calls.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "LumavOrbital/runstate/VariableThrustBoxes.h"

// The log boxes the alert routines write: the main window's two, and the orbit form's one used while
// only the porkchops are computed.
enum class LogBox { Main, Second, Orbit };

// The orbit editor's fields as typed: apoapsis and periapsis altitudes (m), inclination, node,
// argument of periapsis, start angle and final angle (degrees).
struct OrbitEditorFields {
    std::string apoapsis, periapsis, inclination, node, argPer, startAngle, finalAngle;
};

class RunPanel {
public:
    virtual ~RunPanel() = default;

    // ---- log boxes ----
    virtual std::string LogText(LogBox box) = 0;
    virtual void SetLogText(LogBox box, const std::string& text) = 0;
    virtual void ShowLogBox(LogBox box) = 0;
    // The main log box's tooltip, which says where its flushed text went.
    virtual void SetLogToolTip(const std::string& text) = 0;

    // ---- the Retry pause of an alert ----
    // Shows CONTINUE on the pause button and brings the main window forward, a little lower.
    virtual void BeginCorrectionPause() = 0;
    // Puts the main window back, behind the windows in which the data were corrected.
    virtual void EndCorrectionPause() = 0;

    // ---- the control panel's notice ----
    virtual void ShowNotice(const std::string& text, bool visible) = 0;
    virtual bool NoticeVisible() = 0;
    virtual void HideNotice() = 0;

    // ---- status texts of the running routines ----
    virtual void ShowStepStatus(const std::string& text) = 0;
    virtual std::string ForceStatus() = 0;
    virtual void SetForceStatus(const std::string& text) = 0;
    virtual void ShowRunActivity(const std::string& text) = 0;
    virtual void ShowRunSpan(const std::string& text) = 0;
    virtual void ShowRunTime(const std::string& text) = 0;
    // The porkchop box of the orbit form (progress, then the cheapest cells) and its full log.
    virtual void ShowPorkchopProgress(const std::string& text) = 0;
    virtual std::string PorkchopProgress() = 0;
    virtual void AppendPorkchopLog(const std::string& text) = 0;

    // ---- live options of the control panel ----
    virtual bool RotatingEarthFrame() = 0;
    virtual bool SlowMode() = 0;
    virtual void SetSlowMode(bool on) = 0;
    virtual bool InfluenceRays() = 0;
    virtual bool SunEarthFrame() = 0;
    virtual bool AllStepsResults() = 0;
    virtual std::string ResultsModulo() = 0;
    // Whether the modulo box holds exactly `text`: read at every step, so without a copy of the box.
    virtual bool ResultsModuloIs(std::string_view text) { return SameShortText(ResultsModulo(), text); }
    // Byte-for-byte equality of two texts of a few characters (a box's content), in line: for these
    // the library's comparison call costs more than the loop.
    static bool SameShortText(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i] != b[i]) return false;
        return true;
    }
    // Kept as the boxes' tags, which the control panel fills from their texts when it loads.
    virtual std::string BodyOrbitCoefficient() = 0;
    virtual std::string TimeRayInterval() = 0;

    // ---- the orbit form ----
    virtual bool HyperbolaMode() = 0;
    virtual bool LargeViewForOtherBodies() = 0;
    virtual OrbitEditorFields InitialOrbitFields() = 0;
    virtual std::string InclinationForcingFactor() = 0;

    // ---- the spreadsheet link's client box: takes the received text, returns what the box holds ----
    virtual std::string ReceiveSpreadsheetText(const std::string& text) = 0;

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
    // ---- the run's output ----
    // "write LumavPol": the point file and its text tables are written.
    virtual bool WritePointTables() = 0;
    // "Parameter Plots": every result row also updates the parameter graphs.
    virtual bool ParameterPlots() = 0;
    // "Results s": heliocentric result rows stay in metres and seconds.
    virtual bool ResultsInSeconds() = 0;
    // The summary box of the result rows, newest first.
    virtual void ShowResultSummary(const std::string& text) = 0;
    // A header line of the result table on the main picture (after a line break) and, when asked,
    // on the printer.
    virtual void PrintTableHeader(const std::string& line, bool toPrinter) = 0;
    // The smoothed eccentricity of the thrust arcs, and the notice of its passed minimum.
    virtual void ShowMeanEccentricity(const std::string& text) = 0;
    virtual void ShowEccentricityMinimum(const std::string& text) = 0;
    // The start-up notice of the working folder.
    virtual void ShowCurrentDirectory(const std::string& text) = 0;
    // The case title as typed on the manoeuvre form.
    virtual std::string CaseTitle() = 0;
    // The perturbing body boxes of the thrust-arc form, body 1 or 2, as typed.
    struct PerturbingBodyBoxes {
        bool selected = false;
        std::string name, shift, th, raan, w, i, ecc, tday;
    };
    virtual PerturbingBodyBoxes PerturbingBody(int body) = 0;
    // Planet positions from the analytical theory ("Check1" of the thrust-arc form).
    virtual bool AnalyticalPlanetTheory() = 0;
    // The "Lagrange" box of the thrust-arc form: 0 unticked, 1 ticked, 2 grey.
    virtual int LagrangeBox() = 0;
    // The main window's epoch status box ("Date: ..."), made visible; without a text it keeps its own.
    virtual void ShowEpochDate(const std::optional<std::string>& text) = 0;
    // Ticks "in-Orbital plane only " of the run control panel (J2 switched on).
    virtual void TickInOrbitalPlaneOnly() = 0;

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
    // The status box of the running routines (ShowStepStatus) as it reads now.
    virtual std::string StepStatus() = 0;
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
    // ---- the porkchop planner of the orbit form ----
    // "Update initial Orbit" (Check1): 0 nothing, 2 grayed (evaluate and show), 1 ticked (evaluate,
    // apply and preview). Setting it runs its click handler. Its tag names the kind of map picked:
    // "" go, "R" return, "AR" go-and-return.
    virtual int TransferPickMode() = 0;
    virtual void SetTransferPickMode(int value) = 0;
    virtual std::string TransferPickMapKind() = 0;
    // Captions, as shown, of the first selected option of the "From..." and "To..." groups ("" when
    // none is selected).
    virtual std::string PorkchopDepartureBody() = 0;
    virtual std::string PorkchopArrivalBody() = 0;
    // The focus body's name as typed.
    virtual std::string FocusBodyText() = 0;
    // The go-and-return options as typed: the two duration captions, the duration boxes (days), the
    // revolution boxes of the return and go legs, and the rendez-vous mode with its radius (m).
    struct GoReturnBoxes {
        std::string label0Caption, label1Caption, text14, text15, text16, text18;
        bool rendezvous = false;
        std::string rendezvousRadius;
    };
    virtual GoReturnBoxes GoReturnOptions() = 0;
    // The captions, hints and visibility the rendez-vous option switches.
    struct GoReturnLabels {
        std::string check4Caption, frame5Caption, check10Hint, label0Caption, text14Hint, label1Caption,
            text15Hint, text15;
        bool rendezvousBoxesVisible = false;
    };
    virtual GoReturnLabels GoReturnOptionLabels() = 0;
    virtual void SetGoReturnOptionLabels(const GoReturnLabels& labels) = 0;
    // Unticks "Hyperbola" (its click handler runs).
    virtual void UntickHyperbola() = 0;
    // The evaluated go leg and return leg.
    virtual void ShowGoLeg(const std::string& text) = 0;
    virtual void ShowReturnLeg(const std::string& text) = 0;
    virtual void SetReturnLegVisible(bool visible) = 0;
    // The hint of the first porkchop map.
    virtual void SetPorkchopMapHint(const std::string& text) = 0;
    // A picked transfer applied: the Julian day of time 0 (its change handler runs, its tag says the
    // date came from the transfer) and its calendar date.
    virtual void ShowTransferTimeZero(const std::string& julianDay, const std::string& day, const std::string& month,
                                      const std::string& year) = 0;
    // The view radii and Z zoom boxes (0..3).
    virtual std::string ViewRadiusText(int index) = 0;
    virtual void SetViewRadiusText(int index, const std::string& text) = 0;
    // Marks the fields that now belong to the chosen transfer.
    virtual void MarkTransferFields() = 0;
    // The "Lagrange" box of the thrust-arc form.
    virtual void SetLagrangeBox(int value) = 0;
    // The preview's look-ahead: days from the departure body and fraction of extra trip.
    virtual std::string PreviewLookAhead() = 0;
    // "RV": the report box is shown after a preview.
    virtual bool ReportBoxWanted() = 0;
    // The preview's report: the RV box's text (shown when asked) and the look-ahead box shown.
    virtual void ShowPreviewReport(const std::string& text, bool showBox) = 0;

    // ---- the end-criterion dialog of an interactive run ----
    // Shows the message with the pause and continue captions and waits for the answer: 0 finalise
    // (also when the dialog is closed, or when nothing can answer it), 1 pause, 2 continue.
    virtual int AskEndCriterion(const std::string& message, const std::string& pauseCaption,
                                const std::string& continueCaption) = 0;
    // The Pause button reads "CONTINUE": its next click ends the pause the run waits in.
    virtual void ShowPauseWaiting() = 0;

    // ---- the live drawing of a phase (control panel boxes) ----
    // "in-Orbital plane only ": the points are drawn in the orbital plane of the run's first point.
    virtual bool InOrbitalPlaneOnly() = 0;
    // "Héliocentric": the heliocentric marker after each step.
    virtual bool HeliocentricMarker() = 0;
    // "Thrust component": 0 no arrow, 1 the total resultant, 2 its part in the orbital plane, 3 its
    // part out of the orbital plane.
    virtual int ThrustArrowComponent() = 0;
    // "BigSize": the main view is set up larger.
    virtual bool BigSizeView() = 0;
    // "every day": a result row every day of trajectory time.
    virtual bool EveryDayResults() = 0;
    // ---- the run loop and the Moon approach monitor ----
    // "NoAxe" of the control panel.
    virtual bool NoAxes() = 0;
    // Shows the step status line (runs about the Earth).
    virtual void ShowStepStatusLine() = 0;
    // Text colour (&HBBGGRR&) of the band status line and the text of the altitude line.
    virtual void SetBandStatusColour(long colour) = 0;
    virtual void ShowBandAltitude(const std::string& text) = 0;
    // "SPP" of the thrust-arc form: the arcs go on past the arc total.
    virtual bool SppSelected() = 0;
    // "Orbit axes": focus to perigee and the angular momentum.
    virtual bool OrbitAxes() = 0;
    // The constellation drawing: the main window narrowed to its left column beside the drawing
    // window, with its Pause and Slow buttons shown.
    virtual void ArrangeForConstellation() = 0;
    // The main window's Slow button reads "Slow run": each drawn point waits a little.
    virtual bool ConstellationSlowRun() = 0;
    // An automatic run from the command line keeps the main window minimised.
    virtual void MinimiseMainWindow() = 0;
    // ---- the spiral run ----
    // The closest distance to the perturbing body, as an altitude with its time.
    virtual void ShowMoonClosestApproach(const std::string& text) = 0;
    // The summary results box made visible and brought to the front.
    virtual void RaiseResultSummary() = 0;
    // The thrust-arc and orbit forms, when open, are minimised out of the drawing's way.
    virtual void MinimiseDataForms() = 0;
};

// Keeps what the model sends and answers with the controls' design values; tests set the options
// and read the texts.
class RecordingPanel : public RunPanel {
public:
    std::string logMain, logSecond, logOrbit, logToolTip;
    bool logMainShown = false, logSecondShown = false, logOrbitShown = false;
    int correctionPauses = 0;
    std::string notice;
    bool noticeVisible = false;
    std::string stepStatus, forceStatus, runActivity, runSpan, runTime, porkchopProgress, porkchopLog;
    std::vector<std::string> stepStatusHistory;
    bool keepStepStatusHistory = true;  // off in long measured runs: a copy of the text per step
    bool rotatingEarth = false, slowMode = true, influenceRays = false, sunEarth = false, allSteps = false;
    std::string resultsModulo = "10", bodyOrbitCoefficient = "1", timeRayInterval = "20";
    bool hyperbola = false, largeView = false;
    OrbitEditorFields orbitFields;
    std::string inclinationFactor;
    std::string spreadsheetText;
    // Sun grayed, Earth and Moon ticked, as the boxes are designed.
    double sunSystemBoxes[13] = {2, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    bool sunPressure = false;
    std::string conservedSums, energyDrift, summary;
    VariableThrustBoxes variableThrust = DesignVariableThrustBoxes();
    bool adjustBetaBoxShown = false;

    std::string LogText(LogBox box) override { return Box(box); }
    void SetLogText(LogBox box, const std::string& text) override { Box(box) = text; }
    void ShowLogBox(LogBox box) override {
        (box == LogBox::Main ? logMainShown : box == LogBox::Second ? logSecondShown : logOrbitShown) = true;
    }
    void SetLogToolTip(const std::string& text) override { logToolTip = text; }
    void BeginCorrectionPause() override { ++correctionPauses; }
    void EndCorrectionPause() override {}
    void ShowNotice(const std::string& text, bool visible) override {
        notice = text;
        noticeVisible = visible;
    }
    bool NoticeVisible() override { return noticeVisible; }
    void HideNotice() override { noticeVisible = false; }
    void ShowStepStatus(const std::string& text) override {
        stepStatus = text;
        if (keepStepStatusHistory && stepStatusHistory.size() < kHistoryLimit) stepStatusHistory.push_back(text);
    }
    std::string ForceStatus() override { return forceStatus; }
    void SetForceStatus(const std::string& text) override { forceStatus = text; }
    void ShowRunActivity(const std::string& text) override { runActivity = text; }
    void ShowRunSpan(const std::string& text) override { runSpan = text; }
    void ShowRunTime(const std::string& text) override { runTime = text; }
    void ShowPorkchopProgress(const std::string& text) override { porkchopProgress = text; }
    std::string PorkchopProgress() override { return porkchopProgress; }
    void AppendPorkchopLog(const std::string& text) override { porkchopLog += text; }
    bool RotatingEarthFrame() override { return rotatingEarth; }
    bool SlowMode() override { return slowMode; }
    void SetSlowMode(bool on) override { slowMode = on; }
    bool InfluenceRays() override { return influenceRays; }
    bool SunEarthFrame() override { return sunEarth; }
    bool AllStepsResults() override { return allSteps; }
    std::string ResultsModulo() override { return resultsModulo; }
    bool ResultsModuloIs(std::string_view text) override { return SameShortText(resultsModulo, text); }
    std::string BodyOrbitCoefficient() override { return bodyOrbitCoefficient; }
    std::string TimeRayInterval() override { return timeRayInterval; }
    bool HyperbolaMode() override { return hyperbola; }
    bool LargeViewForOtherBodies() override { return largeView; }
    OrbitEditorFields InitialOrbitFields() override { return orbitFields; }
    std::string InclinationForcingFactor() override { return inclinationFactor; }
    std::string ReceiveSpreadsheetText(const std::string& text) override { return spreadsheetText = text; }
    double SunSystemBodyBox(int k) override { return k >= 0 && k < 13 ? sunSystemBoxes[k] : 0; }
    bool SunPressure() override { return sunPressure; }
    void ShowConservedSums(const std::string& text) override { conservedSums = text; }
    void ShowEnergyDrift(const std::string& text) override { energyDrift = text; }
    std::string SummaryText() override { return summary; }
    void SetSummaryText(const std::string& text) override { summary = text; }
    // The Sun System options as designed: the comparison ticked, the zoom at 30.
    std::string sunSystemDate = "21/03/2004";
    bool sunSystemListing = false, sunSystemComparison = true, sunSystemClearGraph = false;
    double earthMoonZoom = 30;
    std::string earthMoonZoomLabel, passBodyName;
    bool visualResultsShown = false;
    std::string SunSystemDateText() override { return sunSystemDate; }
    bool SunSystemListing() override { return sunSystemListing; }
    bool SunSystemComparison() override { return sunSystemComparison; }
    bool SunSystemClearGraph() override { return sunSystemClearGraph; }
    double EarthMoonZoom() override { return earthMoonZoom; }
    void ShowEarthMoonZoom(const std::string& text) override { earthMoonZoomLabel = text; }
    void ShowVisualResults() override { visualResultsShown = true; }
    void ShowPassBodyName(const std::string& text) override { passBodyName = text; }

    bool writePointTables = true, parameterPlots = false, resultsInSeconds = false;
    std::string resultSummary, tableHeaderPrint, meanEccentricity, eccentricityMinimum, currentDirectory, caseTitle;
    int printedHeaderLines = 0;
    PerturbingBodyBoxes body1, body2;
    bool analyticalTheory = false;
    int lagrangeBox = 0;
    bool WritePointTables() override { return writePointTables; }
    bool ParameterPlots() override { return parameterPlots; }
    bool ResultsInSeconds() override { return resultsInSeconds; }
    void ShowResultSummary(const std::string& text) override { resultSummary = text; }
    void PrintTableHeader(const std::string& line, bool toPrinter) override {
        tableHeaderPrint += "\r\n" + line;
        if (toPrinter) ++printedHeaderLines;
    }
    void ShowMeanEccentricity(const std::string& text) override { meanEccentricity = text; }
    void ShowEccentricityMinimum(const std::string& text) override { eccentricityMinimum = text; }
    void ShowCurrentDirectory(const std::string& text) override { currentDirectory = text; }
    std::string CaseTitle() override { return caseTitle; }
    PerturbingBodyBoxes PerturbingBody(int body) override { return body == 2 ? body2 : body1; }
    bool AnalyticalPlanetTheory() override { return analyticalTheory; }
    int LagrangeBox() override { return lagrangeBox; }
    std::string epochDate;
    bool inOrbitalPlaneOnly = false;
    void ShowEpochDate(const std::optional<std::string>& text) override {
        if (text) epochDate = *text;
    }
    void TickInOrbitalPlaneOnly() override { inOrbitalPlaneOnly = true; }

    bool thrustOff = false, untilTotalOfArcs = false;
    bool ThrustOff() override { return thrustOff; }
    bool UntilTotalOfArcs() override { return untilTotalOfArcs; }
    VariableThrustBoxes VariableThrustTexts() override { return variableThrust; }
    void ShowAdjustBetaBox(bool visible) override { adjustBetaBoxShown = visible; }
    bool thrustOnSelected = false, sunDistanceThrust = false, logButtonShown = false, printerOffQuick = true;
    std::string sunDistanceCaption = "poussée variable%soleil", thrustResultant, stepTrace;
    std::string dashboard[6];
    bool ThrustOnSelected() override { return thrustOnSelected; }
    void SelectThrustOn(bool on) override { thrustOnSelected = on; }
    bool SunDistanceThrust() override { return sunDistanceThrust; }
    void SetSunDistanceThrust(bool on) override { sunDistanceThrust = on; }
    void ShowSunDistanceFactor(const std::string& caption) override { sunDistanceCaption = caption; }
    std::string StepStatus() override { return stepStatus; }
    void ShowThrustResultant(const std::string& text) override { thrustResultant = text; }
    void ShowLogButton() override { logButtonShown = true; }
    std::string StepTrace() override { return stepTrace; }
    void ShowStepTrace(const std::string& text) override { stepTrace = text; }
    void ShowDashboardLine(int line, const std::string& text) override {
        if (line >= 1 && line <= 5) dashboard[line] = text;
    }
    bool PrinterOffQuick() override { return printerOffQuick; }

    // The porkchop planner, with the design values of its boxes.
    int pickMode = 0;
    std::string pickMapKind, departureBody, arrivalBody, focusText = "Sun";
    int pickModeSettings = 0;
    GoReturnBoxes goReturn{"Duration Go", "Stay", "200", "30", "0", "0", false, "100e9"};
    GoReturnLabels goReturnLabels;
    bool hyperbolaUnticked = false;
    std::string goLeg, returnLeg, mapHint;
    bool returnLegVisible = false;
    std::string timeZeroJulianDay, timeZeroDay, timeZeroMonth, timeZeroYear;
    std::string viewRadii[4] = {"", "", "", "1"};
    bool transferFieldsMarked = false;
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
        goReturn.label0Caption = labels.label0Caption;
        goReturn.label1Caption = labels.label1Caption;
        goReturn.text15 = labels.text15;
    }
    void UntickHyperbola() override {
        hyperbola = false;
        hyperbolaUnticked = true;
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
    std::string ViewRadiusText(int index) override { return index >= 0 && index < 4 ? viewRadii[index] : ""; }
    void SetViewRadiusText(int index, const std::string& text) override {
        if (index >= 0 && index < 4) viewRadii[index] = text;
    }
    void MarkTransferFields() override { transferFieldsMarked = true; }
    void SetLagrangeBox(int value) override { lagrangeBox = value; }
    std::string PreviewLookAhead() override { return lookAhead; }
    bool ReportBoxWanted() override { return reportBoxWanted; }
    void ShowPreviewReport(const std::string& text, bool showBox) override {
        previewReport = text;
        if (showBox) reportBoxShown = true;
    }
    bool noAxes = false, stepStatusLineShown = false;
    long bandStatusColour = 0;
    std::string bandAltitude;
    bool NoAxes() override { return noAxes; }
    void ShowStepStatusLine() override { stepStatusLineShown = true; }
    void SetBandStatusColour(long colour) override { bandStatusColour = colour; }
    void ShowBandAltitude(const std::string& text) override { bandAltitude = text; }
    bool spp = false;
    bool SppSelected() override { return spp; }

    // The end-criterion dialog: the answers given in turn (finalise once they run out) and what was shown.
    std::vector<int> criterionAnswers;
    std::vector<std::string> criterionMessages;
    std::string criterionPauseCaption, criterionContinueCaption;
    int AskEndCriterion(const std::string& message, const std::string& pauseCaption,
                        const std::string& continueCaption) override {
        criterionMessages.push_back(message);
        criterionPauseCaption = pauseCaption;
        criterionContinueCaption = continueCaption;
        const std::size_t asked = criterionMessages.size();
        return asked <= criterionAnswers.size() ? criterionAnswers[asked - 1] : 0;
    }
    int pauseWaitingShown = 0;
    void ShowPauseWaiting() override { ++pauseWaitingShown; }
    bool heliocentricMarker = false, bigSizeView = false, everyDayResults = false;
    int thrustArrowComponent = 1;  // "Thrust component" is ticked by design: the total thrust
    bool InOrbitalPlaneOnly() override { return inOrbitalPlaneOnly; }
    bool HeliocentricMarker() override { return heliocentricMarker; }
    int ThrustArrowComponent() override { return thrustArrowComponent; }
    bool BigSizeView() override { return bigSizeView; }
    bool EveryDayResults() override { return everyDayResults; }

    bool orbitAxes = false;
    bool OrbitAxes() override { return orbitAxes; }
    int constellationArrangements = 0;
    bool constellationSlowRun = false;
    void ArrangeForConstellation() override { ++constellationArrangements; }
    bool ConstellationSlowRun() override { return constellationSlowRun; }
    int mainWindowMinimised = 0;
    void MinimiseMainWindow() override { ++mainWindowMinimised; }
    std::string moonClosestApproach;
    bool resultSummaryRaised = false;
    void ShowMoonClosestApproach(const std::string& text) override { moonClosestApproach = text; }
    void RaiseResultSummary() override { resultSummaryRaised = true; }
    int dataFormsMinimised = 0;
    void MinimiseDataForms() override { ++dataFormsMinimised; }

private:
    // A long run writes a status at every step: the history keeps the first ones only.
    static constexpr std::size_t kHistoryLimit = 10000;
    std::string& Box(LogBox box) { return box == LogBox::Main ? logMain : box == LogBox::Second ? logSecond : logOrbit; }
};

namespace run_panel_detail {
// Never null: the installed panel, or the module's recording panel.
extern RunPanel* ActivePanel;
}  // namespace run_panel_detail

// The panel the model talks to: the installed one, or the recording panel of the module. Inline: the
// step loops ask for it several times per step.
inline RunPanel& Panel() { return *run_panel_detail::ActivePanel; }
// Installs a panel (nullptr goes back to the module's recording panel); the caller keeps it alive.
void InstallRunPanel(RunPanel* panel);
// The module's own recording panel, back to its start values.
RecordingPanel& DefaultPanel();
void ResetRunPanel();
