#include "LumavOrbital/postrun/ViewerLaunch.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/Xls.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "platform/launch/Launch.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "shared/Alerts.h"

namespace fs = std::filesystem;

std::string ViewerProgramPath;
bool ViewerMissingReported = false;

void ResetViewerLaunch() {
    ViewerProgramPath.clear();
    ViewerMissingReported = false;
}

bool PatchViewerRowCount(const std::string& path, const std::string& tmpPath, std::string& problem) {
    problem.clear();
    const auto unread = [&](const std::string& text) {
        problem = text;
        LogWarning(problem);
        return false;
    };
    std::vector<std::string> lines;
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) return unread("The file " + path + " could not be opened.");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        if (in.bad()) return unread("The file " + path + " could not be read.");
    }
    if (lines.empty()) return true;
    const std::string placeholder = ":C300000)";
    const std::size_t at = lines[0].find(placeholder);
    if (at == std::string::npos) return true;
    const std::size_t open = lines[0].rfind('(', at);
    if (open == std::string::npos) return true;
    const std::string range = lines[0].substr(open + 1, at + placeholder.size() - 1 - (open + 1));
    std::string rc;
    double r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    try {
        XlsRangeToRC(range, rc, r1, r2, c1, c2);
    } catch (const std::exception&) {
        return unread("The range " + range + " of " + path + " is not a cell range.");
    }
    const long long n = static_cast<long long>(lines.size());
    const std::string newRange = rt::Replace(range, std::to_string(static_cast<long long>(r2)),
                                             std::to_string(n - static_cast<long long>(r1) + 1));
    lines[0] = rt::Replace(lines[0], range, newRange);
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    // The scratch copy is kept, as before; the original is replaced only by a whole new file, so a
    // full disk leaves it as it was. Its failure is said once in the run, naming the file, and no
    // scratch copy is left that does not match the file beside it.
    const auto unwritten = [&](const std::string& file, const std::exception& e, const char* what) {
        ResultFileWriteFailed("ShowPlotIn3DD", file, e);
        problem = "The file " + file + what + e.what();
        try {
            rt::Kill(tmpPath);
        } catch (const std::exception&) {
        }
        return false;
    };
    try {
        rt::WriteWholeFile(tmpPath, text);
    } catch (const std::exception& e) {
        return unwritten(tmpPath, e, " could not be written: ");
    }
    try {
        rt::WriteWholeFile(path, text);
    } catch (const std::exception& e) {
        return unwritten(path, e, " could not be replaced: ");
    }
    return true;
}

std::string FindViewerProgram() {
    std::error_code ec;
    if (!ViewerProgramPath.empty() && fs::is_regular_file(ViewerProgramPath, ec)) return ViewerProgramPath;
    const char* pathVariable = std::getenv("PATH");
    if (!pathVariable) return "";
    const std::string folders = pathVariable;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty()) {
            const fs::path candidate = fs::path(folder) / "LumavExcelPro";
            if (fs::is_regular_file(candidate, ec) && access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
        start = end + 1;
    }
    return "";
}

void ShowPlotIn3DD() {
    std::error_code missing;
    if (!fs::exists(CartTxvPath, missing)) {
        // Nothing to show or to claim ready: the run wrote no point text file (an unattended run
        // writes none).
        LogWarning("_ No plot to show in 3DD: the file " + CartTxvPath + " was not written");
        return;
    }
    if (std::find(FailedResultFiles.begin(), FailedResultFiles.end(), CartTxvPath) != FailedResultFiles.end()) {
        // The run or the export could not write it whole (said when it failed): a cut file is no plot.
        LogWarning("_ No plot to show in 3DD: the file " + CartTxvPath + " was not written whole");
        return;
    }
    // A file the patch could not read or rewrite is not the plot the viewer expects (said by the patch).
    std::string problem;
    if (!PatchViewerRowCount(CartTxvPath, CartTmpPath, problem)) return;
    UserWarning("_ Show the plot in 3DD, use file : " + CartTxvPath);
    std::string message;
    std::string path;
    VirtualStorePath(message, CartTxvPath, path);
    const std::string viewer = FindViewerProgram();
    if (viewer.empty()) {
        if (!ViewerMissingReported) {
            ViewerMissingReported = true;
            // An optional viewer that is absent is no error: a line in the log, not an alert box.
            UserWarning("_ The 3-D viewer LumavExcelPro is not installed (not found on the PATH nor at its configured "
                        "path); the file " + path + " is ready for it.");
        }
        return;
    }
    if (StartProgram(viewer, {path}) == 0) LogWarning("_ The viewer " + viewer + " could not be started.");
}

void VirtualStorePath(std::string& message, const std::string& kind, std::string& path) {
    (void)message;
    if (kind == "DATA")
        path = DataDirectory;
    else if (kind == "XLS")
        path = XlsDocDirectory;
    else
        path = kind;
    path = RedirectedFolder(path);
}
