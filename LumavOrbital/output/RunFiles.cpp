/*
 * Opens the program's run files once and keeps their numbers and the legacy viewer's link
 * settings. OpenRunFiles numbers the database files and opens the settings file. When a link
 * folder is known it rewrites the link settings. In interactive mode it reopens the point file and
 * the report through OpenWithRecovery, then prints DPU's title and comment into the report.
 * OpenWithRecovery allows one retry, made after creating a missing folder or after asking the user
 * to clear read-only stamps; otherwise it calls forms::End or drops RunMode to ReadOnlyData.
 * RunFilesOpenedFlag makes later calls return at once until ResetRunFiles clears it.
 */
#include "shared/LinkSettingsFile.h"
#include "LumavOrbital/output/RunFiles.h"

#include <exception>
#include <functional>
#include <string>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/Alerts.h"
#include "shared/TextRoutines.h"

double RunFilesOpenedFlag;
// OpenRunFiles fills slots 1..10 with the file numbers 5..14, so slot 1 gets 5 and slot 10 gets
// 14; ResetRunFiles zeroes them.
rt::FixedArray<double, 1, 10> DbFileNumbers{};
std::string ExcelLinkFolder, ExcelLinkWorkbook, ExcelLinkSheet, ExcelLinkRange;

void ResetRunFiles() {
    RunFilesOpenedFlag = 0;
    DbFileNumbers = {};
    ExcelLinkFolder.clear();
    ExcelLinkWorkbook.clear();
    ExcelLinkSheet.clear();
    ExcelLinkRange.clear();
}

namespace {

// One run file opened with its recovery: a missing folder is created once, a refused write is
// reported and tried once more, anything else leaves the program in read-only data mode.
void OpenWithRecovery(const std::string& path, const std::function<void()>& open) {
    // One flag serves both recoverable errors, so a single call retries at most once. A folder
    // that is created and then refuses the write goes straight to read-only mode.
    bool retried = false;
    for (;;) {
        try {
            open();
            return;
        } catch (const rt::RuntimeError& e) {
            std::string folder;
            PathDir(path, folder);
            const int n = e.Number();
            const bool notFound = n == rt::ErrPathNotFound || n == rt::ErrFileNotFound;
            const bool refused = n == rt::ErrPermissionDenied || n == rt::ErrPathFileAccess;
            if (notFound && !retried) {
                UserWarning(NbspSpaces("_The DATA files do not exist. We try to create it into the directory :.......") +
                            folder);
                // Only an interactive run creates the folder. A failed MkDir is ignored because
                // the retried open shows whether it worked.
                if (RunMode == RunModes::Interactive) {
                    try {
                        rt::MkDir(folder);
                    } catch (const std::exception&) {
                    }
                }
                retried = true;
                continue;
            }
            if (notFound) {
                UserWarning("The DATA files do not exist. We cannot create the directory :......." + folder,
                            "  PROGRAMME ABORT");
                forms::End();
                return;
            }
            if (refused && !retried) {
                UserWarning("Please, check if the DATA files are Read-Only stamped?  ... Please use now Explorer Windows "
                            "in order to change the stamps.",
                            "  Then click on *Ignorer*      ..........directory :......." + folder);
                retried = true;
                continue;
            }
            UserWarning("DATA files are Read-Only stamped ... No update is possible, go to run in mode "
                        "CDROM..........directory :......." + folder);
            // Other run modes keep their RunMode; only an interactive run is switched.
            if (RunMode == RunModes::Interactive) RunMode = RunModes::ReadOnlyData;
            return;
        } catch (const std::exception&) {
            UserWarning("DATA files are Read-Only stamped ... No update is possible, go to run in mode CDROM");
            if (RunMode == RunModes::Interactive) RunMode = RunModes::ReadOnlyData;
            return;
        }
    }
}

}  // namespace

void OpenRunFiles() {
    // Any flag value other than 1 runs the whole opening again.
    if (RunFilesOpenedFlag == 1) return;
    for (int i = 1; i <= 10; ++i) DbFileNumbers[i] = 4 + i;
    try {
        // A settings file that cannot be opened is passed over without a message; a
        // non-interactive run only reads it.
        rt::Open("Lumav.ini", RunMode == RunModes::Interactive ? rt::OpenMode::Append : rt::OpenMode::Input,
                 SettingsFileNumberRun);
    } catch (const std::exception&) {
    }
    if (!ExcelLinkFolder.empty() && RunMode == RunModes::Interactive) {
        // Written whole, as the link form writes it: a failure leaves the old file and is said.
        bool failureSaid = false;
        SaveLinkSettingsIn(ExcelLinkFolder, {ExcelExePath, ExcelLinkWorkbook, ExcelLinkSheet, ExcelLinkRange},
                           failureSaid);
    }
    // Closing first frees the file number; outside interactive mode the point file then stays
    // closed.
    rt::Close(PointFileNumberRun);
    if (RunMode == RunModes::Interactive)
        OpenWithRecovery(PointFilePath, [] {
            rt::Open(PointFilePath, rt::OpenMode::Random, PointFileNumberRun, 208, rt::Access::ReadWrite);
        });
    rt::Close(ReportFileNumberRun);
    if (RunMode == RunModes::Interactive)
        OpenWithRecovery(ResultsDocPath, [] {
            rt::Open(ResultsDocPath, rt::OpenMode::Append, ReportFileNumberRun, 256);
        });
    // The open can fail and still return without a throw, so the report is written only when its
    // number is open.
    if (RunMode == RunModes::Interactive && rt::IsOpen(ReportFileNumberRun)) {
        ResultFileWrite("OpenRunFiles", ResultsDocPath, [] {
            rt::Print(ReportFileNumberRun, DPU.Title.BlankPadded() + "  " + DPU.Comment.BlankPadded());
        });
    }
    // Set even when an open failed, so failed opens are not tried again until ResetRunFiles.
    RunFilesOpenedFlag = 1;
}
