/*
 * Keeps what a run writes to the output part of the panel and answers its queries from fields that
 * tests set, with point tables on by default. Header lines add up across calls, while the summary,
 * eccentricity, directory and epoch texts keep only their last value.
 */
#pragma once
// The output part of the recording panel: keeps what a run writes out, answers with design values.
#include <optional>
#include <string>

#include "LumavOrbital/runstate/OutputPanel.h"

class RecordingOutputPanel : public virtual OutputPanel {
public:
    bool writePointTables = true, parameterPlots = false, resultsInSeconds = false;
    std::string resultSummary, tableHeaderPrint, meanEccentricity, eccentricityMinimum, currentDirectory, caseTitle;
    int printedHeaderLines = 0;
    PerturbingBodyBoxes body1, body2;
    bool analyticalTheory = false;
    int lagrangeBox = 0;
    std::string epochDate;

    bool WritePointTables() override { return writePointTables; }
    bool ParameterPlots() override { return parameterPlots; }
    bool ResultsInSeconds() override { return resultsInSeconds; }
    void ShowResultSummary(const std::string& text) override { resultSummary = text; }
    void PrintTableHeader(const std::string& line, bool toPrinter) override {
        // Each line goes in after a CRLF, so "A" then "B" leaves "\r\nA\r\nB", with a line break
        // at the very start.
        tableHeaderPrint += "\r\n" + line;
        // Counts only the lines sent to the printer; the text above keeps every line.
        if (toPrinter) ++printedHeaderLines;
    }
    void ShowMeanEccentricity(const std::string& text) override { meanEccentricity = text; }
    void ShowEccentricityMinimum(const std::string& text) override { eccentricityMinimum = text; }
    void ShowCurrentDirectory(const std::string& text) override { currentDirectory = text; }
    std::string CaseTitle() override { return caseTitle; }
    // Body 2 answers from body2; any other number, including 0 or 3, answers from body1.
    PerturbingBodyBoxes PerturbingBody(int body) override { return body == 2 ? body2 : body1; }
    bool AnalyticalPlanetTheory() override { return analyticalTheory; }
    int LagrangeBox() override { return lagrangeBox; }
    void SetLagrangeBox(int value) override { lagrangeBox = value; }
    void ShowEpochDate(const std::optional<std::string>& text) override {
        // An empty optional leaves the previous epoch text in place rather than clearing it.
        if (text) epochDate = *text;
    }
};
