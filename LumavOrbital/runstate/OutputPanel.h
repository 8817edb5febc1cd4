#pragma once
// What a run writes out and the data boxes it reads for its output.
#include <optional>
#include <string>

class OutputPanel {
public:
    virtual ~OutputPanel() = default;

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
    // Sets the "Lagrange" box of the thrust-arc form.
    virtual void SetLagrangeBox(int value) = 0;
    // The main window's epoch status box ("Date: ..."), made visible; without a text it keeps its own.
    virtual void ShowEpochDate(const std::optional<std::string>& text) = 0;
};
