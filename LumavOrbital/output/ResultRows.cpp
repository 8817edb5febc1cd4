/*
 * Writes one row of results per call of Results: the label and line are composed through
 * ResultColumns, then the row text goes to the report, to the result or apogee table and to the
 * top of the summary box. The module state (table-ready flags, closed flag, header line, row
 * count) persists between calls until ResetResultRows. The first row after a reset creates the
 * tables and brings the run header and column header before the values. Hooks installed from above
 * (row input settler, GEO solver, parameter graphs) run only when set. Most steps run inside
 * ReportedStep or ResultFileWrite under the "_Results_fail" tag.
 */
#include "LumavOrbital/output/ResultRows.h"

#include <cmath>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/output/ResultColumns.h"
#include "LumavOrbital/output/RunHeader.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "shared/Alerts.h"
#include "shared/ResumeNext.h"

double ResultTableReady = 0;
double ApogeeTableReady = 0;
double ResultsClosed = 0;
std::string ResultHeaderLine;
std::string ResultLineBuffer;
std::string ResultSummaryText;
double ResultRowCount = 0;

// Both stay null until InstallResultRowHooks; each call site checks for null first.
GeoAltitudeSolver InstalledGeoAltitudeSolver = nullptr;
ParameterGraphsPlotter InstalledParameterGraphs = nullptr;

void InstallResultRowHooks(GeoAltitudeSolver solver, ParameterGraphsPlotter graphs) {
    InstalledGeoAltitudeSolver = solver;
    InstalledParameterGraphs = graphs;
}

// Also clears the result files' failure bookkeeping.
void ResetResultRows() {
    ResultTableReady = 0;
    ApogeeTableReady = 0;
    ResultsClosed = 0;
    ResultHeaderLine.clear();
    ResultLineBuffer.clear();
    ResultSummaryText.clear();
    ResultRowCount = 0;
    ResetResultFileFailures();
}

namespace {

constexpr int kReportRetries = 1;  // one reopening of the report per row, then the row is given up
constexpr const char* kResultsFail = "_Results_fail";

// The number is always closed first, but only the interactive mode reopens it; other modes leave
// the table closed, and the IsOpen checks further down turn each row into a "_Results_fail"
// warning.
void CreateTable(int fileNumber, const std::string& path) {
    rt::Close(fileNumber);
    if (RunMode == RunModes::Interactive) rt::Open(path, rt::OpenMode::Output, fileNumber, 256);
}

// The table could not be created: the user may close it in the spreadsheet and answer Yes, or write
// this run's rows to a scratch file instead.
void TableOpenError() {
    // The default button is No. Yes retries both tables at their usual paths; No sends only the
    // result table to temptemp.tmp in the current directory.
    const int answer = MsgBox(" This message to let you the time to close the file  " + ResTmpPath + "  Then click on yes",
                              vbYesNo + vbCritical + vbDefaultButton2, "ERROR open file");
    if (answer == vbYes) {
        ReportedStep(kResultsFail, [] { CreateTable(ResultTableFileNumber, ResTmpPath); });
        ReportedStep(kResultsFail, [] { CreateTable(ApogeeTableFileNumber, ResTmpApogeePath); });
    } else {
        ReportedStep(kResultsFail, [] { CreateTable(ResultTableFileNumber, rt::CurDir() + "/temptemp.tmp"); });
    }
}

// The second argument is true only while PrinterOffOption is 0.
void PrintHeader(const std::string& line) { Panel().PrintTableHeader(line, PrinterOffOption == 0); }

// Composes a line (header or values) and hands the elements to the GEO solver while it adjusts.
void ComposeLine(ElementsRecord& E, double t, const RowLabelParts& label, double key, std::string& rowText) {
    ResultLineBuffer = ComposeResultLine(E, t, label, key);
    rowText += ResultLineBuffer;
    // While the GEO adjustment is on, the windows are tiled at t = 0, and every composed line, the
    // header included, passes its elements to the solver.
    if (GeoAdjustFlag == 1) {
        if (t == 0) {
            double sorted = 3, tiles = 1;
            CheckDraw(Draw().ImageWindowsTileCascade(sorted, tiles), "ImageWindowsTileCascade");
        }
        if (InstalledGeoAltitudeSolver != nullptr) InstalledGeoAltitudeSolver(E);
    }
}

void WriteReport(const std::string& rowText, bool lastOfRun) {
    // The first failure in interactive mode reopens the report, prints a note line and writes
    // again; a second failure, or any failure in other modes, rethrows to ResultFileWrite.
    for (int attempt = 0;; ++attempt) {
        try {
            rt::Print(ReportFileNumber, rowText);
            if (lastOfRun) rt::Print(ReportFileNumber, ResultHeaderLine);
            return;
        } catch (const std::exception& e) {
            if (attempt >= kReportRetries || RunMode != RunModes::Interactive) throw;
            // A write the disk refused cut the report: said once, and the reopen's close takes its cut
            // line back.
            SayIfWriteFailure("Results", ResultsDocPath, e);
            ReopenResultFile("Results", ReportFileNumber, ResultsDocPath, 256);
            rt::Print(ReportFileNumber, DPU.Title.Text() + " Avec ré-ouverture de fichier.... " + DPU.Comment.Text());
        }
    }
}

RowInputSettler InstalledRowInputSettler = nullptr;

}  // namespace

void InstallRowInputSettler(RowInputSettler settler) { InstalledRowInputSettler = settler; }

// Rows stop once a fast run without drawing has counted past its first row, or after the final
// row.
bool ResultRowsTaken() { return !(FastRowCount > 1 && NoPlot3d) && ResultsClosed < 1; }

void Results(ElementsRecord& elements, double& time, double& rowCode, std::string& label) {
    if (!ResultRowsTaken()) return;
    // The settler runs even for a -1 reset.
    if (InstalledRowInputSettler != nullptr) InstalledRowInputSettler();
    // Only the ready flags clear, so the next row of each kind recreates its table.
    if (rowCode == -1) {
        ResultTableReady = 0;
        ApogeeTableReady = 0;
        return;
    }
    bool lastOfRun = false;
    // Codes 200 and 300 are written as 0 in the caller's variable, so these rows go to the result
    // table; 300 also sets ResultsClosed, so every later call returns at the first check.
    if (rowCode == 200) {
        rowCode = 0;
        lastOfRun = true;
    } else if (rowCode == 300) {
        rowCode = 0;
        ResultsClosed = 1;
    }
    RowLabelParts parts;
    ReportedStep(kResultsFail, [&] {
        parts = ResultRowLabel(label, elements.BodyName);
        label = parts.label;
    });
    if (NoPlot3d)
        ReportedStep(kResultsFail, [] { UserWarning("_==>Local PC time " + LongDateTimeText("dddd,_d_mmmm,_yyyy", "_ttttt"), ""); });

    std::string rowText;
    // An apogee row before any ordinary row creates both tables. Outside the interactive mode
    // ApogeeTableReady stays 0, so each apogee row comes back here and repeats the headers.
    if ((rowCode == 0 && ResultTableReady == 0) || (rowCode == 1 && ApogeeTableReady == 0)) {
        try {
            if (ResultTableReady == 0) {
                CreateTable(ResultTableFileNumber, ResTmpPath);
                if (RunMode == RunModes::Interactive)
                    ResultFileWrite("Results", ResTmpPath, [] { rt::Print(ResultTableFileNumber, " Bonjour"); });
            }
            if (rowCode == 1 && ApogeeTableReady == 0) {
                CreateTable(ApogeeTableFileNumber, ResTmpApogeePath);
                if (RunMode == RunModes::Interactive) {
                    ApogeeTableReady = 1;
                    ResultFileWrite("Results", ResTmpApogeePath, [] { rt::Print(ApogeeTableFileNumber, " Bonjour"); });
                }
            }
        } catch (const std::exception&) {
            ReportedStep(kResultsFail, [] { TableOpenError(); });
        }
        ResultSummaryText.clear();
        // Set even after a failure, so the next ordinary row does not reopen the dialog.
        ResultTableReady = 1;
        ReportedStep(kResultsFail, [&] {
            // The run header goes into ResultLineBuffer, is printed, and then starts the row text.
            BuildRunHeader(ResultLineBuffer);
            PrintHeader(ResultLineBuffer);
            rowText = ResultLineBuffer + NewLineStr;
        });
        ReportedStep(kResultsFail, [&] {
            ComposeLine(elements, time, parts, ElementKey::Header, rowText);
            // Kept for the repeats after a run's last row and for the summary box.
            ResultHeaderLine = ResultLineBuffer;
            PrintHeader(ResultHeaderLine);
            rowText += NewLineStr;
        });
    }
    std::string valueLine;
    ReportedStep(kResultsFail, [&] {
        // The value line is the tail that ComposeLine added, used again in the summary at t = 0.
        const std::size_t before = rowText.size();
        ComposeLine(elements, time, parts, ElementKey::Value, rowText);
        valueLine = rowText.substr(before);
    });
    // The final row gets a date stamp appended and shown as a warning.
    if (ResultsClosed == 1) {
        ReportedStep(kResultsFail, [&] {
            ResultLineBuffer = " Le_" + LongDateTimeText("dddd,_d_mmmm,_yyyy", "_ttttt");
            UserWarning("_" + ResultLineBuffer, "");
            rowText += ResultLineBuffer;
        });
    }
    // A row at t = 0 starts with a blank line.
    if (time == 0) rowText = NewLineStr + rowText;

    // A write that fails (a full disk) is said once per file and run, naming the file; the report
    // goes on after a close the disk refused.
    if (RunMode == RunModes::Interactive)
        ReportedStep(kResultsFail, [] { ReopenResultFile("Results", ReportFileNumber, ResultsDocPath, 256); });
    else
        CloseResultFile("Results", ReportFileNumber, ResultsDocPath);
    // A file that is not open (a run without table files) fails its Print as the statement would, only
    // without laying the line out and raising first: the report reopens only in the program's own run.
    if (RunMode != RunModes::Interactive && !rt::IsOpen(ReportFileNumber))
        UserWarning(kResultsFail);
    else
        ResultFileWrite("Results", ResultsDocPath, [&] { WriteReport(rowText, lastOfRun); });
    // Code 0 goes to the result table, any other code to the apogee table.
    const int table = rowCode == 0 ? ResultTableFileNumber : ApogeeTableFileNumber;
    const std::string& tablePath = rowCode == 0 ? ResTmpPath : ResTmpApogeePath;
    // Checked once, so the header repeat after a run's last row follows the same result.
    const bool tableOpen = rt::IsOpen(table);
    if (!tableOpen)
        UserWarning(kResultsFail);
    else
        ResultFileWrite("Results", tablePath, [&] { rt::Print(table, " " + rowText); });
    if (lastOfRun) {
        if (!tableOpen)
            UserWarning(kResultsFail);
        else
            ResultFileWrite("Results", tablePath, [&] { rt::Print(table, " " + ResultHeaderLine); });
    }

    ReportedStep(kResultsFail, [&] {
        ResultRowCount += 1;
        // When the rounded ArcNo + 1 is a multiple of 92, or the row count a multiple of 300, the
        // summary restarts from the header line and older rows drop out; at row 300 it holds the
        // new row, a blank line and the header.
        if (std::fmod(rt::Round(elements.ArcNo + 1), 92) == 0 || std::fmod(rt::Round(ResultRowCount), 300) == 0)
            ResultSummaryText = NewLineStr + ResultHeaderLine;
        ResultSummaryText = rowText + NewLineStr + ResultSummaryText;
        // The run's last row puts the header above it; a row at t = 0 also puts its value line and
        // the header on top.
        if (lastOfRun) ResultSummaryText = ResultHeaderLine + NewLineStr + ResultSummaryText;
        if (time == 0) ResultSummaryText = valueLine + NewLineStr + ResultHeaderLine + NewLineStr + ResultSummaryText;
        // If the box refuses the text, it is left empty instead.
        try {
            Panel().ShowResultSummary(ResultSummaryText);
        } catch (const std::exception&) {
            Panel().ShowResultSummary("");
        }
    });
    ReportedStep(kResultsFail, [] {
        if (Panel().ParameterPlots() && InstalledParameterGraphs != nullptr) InstalledParameterGraphs();
    });
    // Counted only without drawing; ResultRowsTaken stops taking rows once this count passes 1.
    if (NoPlot3d) FastRowCount += 1;
}
