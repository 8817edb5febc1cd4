/*
 * Declares MainWindowPanel, the RunPanel that the program's windows supply. Run code uses it to
 * read the window's option boxes and to write its logs, status lines, notices and result texts.
 * Every public member overrides a RunPanel virtual, so that code needs only the RunPanel
 * interface. Several reads and writes come in declared pairs, such as SlowMode with SetSlowMode,
 * SummaryText with SetSummaryText or ViewRadiusText with SetViewRadiusText. ProgramRunPanel is the
 * program's one object, and InstallMainWindowPanel makes it the run panel. Beyond the interface,
 * the class holds a single value of its own, topBeforePause_, which starts at 0.
 */
#pragma once
// The run panel of the program: the main window, its control panel and the orbit form.
#include "LumavOrbital/runstate/RunPanel.h"

// Each member is marked override, so a signature here that no longer matches RunPanel stops the
// build instead of quietly adding a new, unrelated method; a change to one side needs the same
// change on the other.
class MainWindowPanel : public RunPanel {
public:
    // Returns a reference rather than a copy. A caller that keeps it reads the panel's storage for
    // that box at the time of use, so it must not outlive that storage.
    const std::string& LogText(LogBox box) override;
    void SetLogText(LogBox box, const std::string& text) override;
    void PrependLogText(LogBox box, const std::string& text) override;
    void ShowLogBox(LogBox box) override;
    void SetLogToolTip(const std::string& text) override;
    void BeginCorrectionPause() override;
    void EndCorrectionPause() override;
    void ShowNotice(const std::string& text, bool visible) override;
    bool NoticeVisible() override;
    void HideNotice() override;
    void ShowStepStatus(const std::string& text) override;
    std::string ForceStatus() override;
    void SetForceStatus(const std::string& text) override;
    void ShowRunActivity(const std::string& text) override;
    void ShowRunSpan(const std::string& text) override;
    void ShowRunTime(const std::string& text) override;
    void ShowPorkchopProgress(const std::string& text) override;
    std::string PorkchopProgress() override;
    void AppendPorkchopLog(const std::string& text) override;
    bool RotatingEarthFrame() override;
    bool SlowMode() override;
    void SetSlowMode(bool on) override;
    bool InfluenceRays() override;
    bool SunEarthFrame() override;
    bool AllStepsResults() override;
    std::string ResultsModulo() override;
    // Takes a string_view, so a caller can pass a literal to compare against without building a
    // std::string first.
    bool ResultsModuloIs(std::string_view text) override;
    std::string BodyOrbitCoefficient() override;
    std::string TimeRayInterval() override;
    bool HyperbolaMode() override;
    bool LargeViewForOtherBodies() override;
    // Returns all of the initial orbit's fields as one OrbitEditorFields value, so a caller reads
    // them together in a single call.
    OrbitEditorFields InitialOrbitFields() override;
    std::string InclinationForcingFactor() override;
    std::string ReceiveSpreadsheetText(const std::string& text) override;
    double SunSystemBodyBox(int k) override;
    bool SunPressure() override;
    void ShowConservedSums(const std::string& text) override;
    void ShowEnergyDrift(const std::string& text) override;
    std::string SummaryText() override;
    void SetSummaryText(const std::string& text) override;
    std::string SunSystemDateText() override;
    bool SunSystemListing() override;
    bool SunSystemComparison() override;
    bool SunSystemClearGraph() override;
    double EarthMoonZoom() override;
    void ShowEarthMoonZoom(const std::string& text) override;
    void ShowVisualResults() override;
    void ShowPassBodyName(const std::string& text) override;
    bool WritePointTables() override;
    bool ParameterPlots() override;
    bool ResultsInSeconds() override;
    void ShowResultSummary(const std::string& text) override;
    void PrintTableHeader(const std::string& line, bool toPrinter) override;
    void ShowMeanEccentricity(const std::string& text) override;
    void ShowEccentricityMinimum(const std::string& text) override;
    void ShowCurrentDirectory(const std::string& text) override;
    std::string CaseTitle() override;
    PerturbingBodyBoxes PerturbingBody(int body) override;
    bool AnalyticalPlanetTheory() override;
    int LagrangeBox() override;
    // Takes an optional, so a caller can pass no text at all, which is a different argument from
    // an empty string.
    void ShowEpochDate(const std::optional<std::string>& text) override;
    void TickInOrbitalPlaneOnly() override;
    bool ThrustOff() override;
    bool UntilTotalOfArcs() override;
    VariableThrustBoxes VariableThrustTexts() override;
    void ShowAdjustBetaBox(bool visible) override;
    bool ThrustOnSelected() override;
    void SelectThrustOn(bool on) override;
    bool SunDistanceThrust() override;
    void SetSunDistanceThrust(bool on) override;
    void ShowSunDistanceFactor(const std::string& caption) override;
    std::string StepStatus() override;
    void ShowThrustResultant(const std::string& text) override;
    void ShowLogButton() override;
    std::string StepTrace() override;
    void ShowStepTrace(const std::string& text) override;
    void ShowDashboardLine(int line, const std::string& text) override;
    bool PrinterOffQuick() override;
    bool NoAxes() override;
    void ShowStepStatusLine() override;
    void SetBandStatusColour(long colour) override;
    void ShowBandAltitude(const std::string& text) override;
    bool SppSelected() override;
    int TransferPickMode() override;
    void SetTransferPickMode(int value) override;
    std::string TransferPickMapKind() override;
    std::string PorkchopDepartureBody() override;
    std::string PorkchopArrivalBody() override;
    std::string FocusBodyText() override;
    GoReturnBoxes GoReturnOptions() override;
    GoReturnLabels GoReturnOptionLabels() override;
    // Takes the labels by const reference, and GoReturnOptionLabels returns them by value, so a
    // caller can read the labels, change its copy and write the copy back.
    void SetGoReturnOptionLabels(const GoReturnLabels& labels) override;
    void UntickHyperbola() override;
    void ShowGoLeg(const std::string& text) override;
    void ShowReturnLeg(const std::string& text) override;
    void SetReturnLegVisible(bool visible) override;
    void SetPorkchopMapHint(const std::string& text) override;
    // The transfer's time zero comes as four texts, a Julian day and a day, month and year, each
    // passed separately.
    void ShowTransferTimeZero(const std::string& julianDay, const std::string& day, const std::string& month,
                              const std::string& year) override;
    // Takes the same index as SetViewRadiusText, so one index names one radius box for both
    // reading and writing.
    std::string ViewRadiusText(int index) override;
    void SetViewRadiusText(int index, const std::string& text) override;
    void MarkTransferFields() override;
    void SetTransferDestination(const std::string& body) override;
    void SetLagrangeBox(int value) override;
    std::string PreviewLookAhead() override;
    bool ReportBoxWanted() override;
    void ShowPreviewReport(const std::string& text, bool showBox) override;
    // Returns the user's answer as an int; the message and both button captions are given on each
    // call.
    int AskEndCriterion(const std::string& message, const std::string& pauseCaption,
                        const std::string& continueCaption) override;
    void ShowPauseWaiting() override;
    void ShowPauseReady() override;
    bool InOrbitalPlaneOnly() override;
    bool HeliocentricMarker() override;
    int ThrustArrowComponent() override;
    bool BigSizeView() override;
    bool EveryDayResults() override;
    bool OrbitAxes() override;
    void ArrangeForConstellation() override;
    bool ConstellationSlowRun() override;
    void MinimiseMainWindow() override;
    void ShowMoonClosestApproach(const std::string& text) override;
    void RaiseResultSummary() override;
    void MinimiseDataForms() override;

private:
    // The class's only data member. It is kept between calls and starts at 0.
    double topBeforePause_ = 0;
    // The thrust-arc form's "Lagrange" box, kept here until that form exists.
};

// The program's one panel.
extern MainWindowPanel ProgramRunPanel;

// Makes the windows of the program the run panel (done once at start; tests of the windows too).
void InstallMainWindowPanel();
