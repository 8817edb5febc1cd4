/*
 * Joins the process arguments into one text, splits it into trimmed parts and takes the first part
 * as the record to run. main checks that part with RecordArgumentProblem before any window opens,
 * and ReadCommandLine later fills CmdLineRecordArg and HasCmdLineArg from the stored text.
 * UnattendedExitCode turns a normal end into the failure code once a failure was reported.
 */
#include "LumavOrbital/mainwindow/CommandLine.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Strings.h"

std::string ProcessCommandLine;
std::string StoredCommandLine;
short HasCmdLineArg = 0;

void SetProcessCommandLine(int argc, const char* const* argv) {
    ProcessCommandLine.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) ProcessCommandLine += ' ';
        ProcessCommandLine += argv[i];
    }
}

namespace {

std::vector<std::string> NonEmptyTrimmed(const std::vector<std::string>& parts) {
    std::vector<std::string> out;
    for (const std::string& p : parts) {
        std::string t = rt::Trim(p);
        if (!t.empty()) out.push_back(std::move(t));
    }
    return out;
}

}  // namespace

// Example: "12 abc" has one comma part but two blank parts, so it gives {"12","abc"}; "12, x y"
// keeps the comma split {"12","x y"}.
std::vector<std::string> SplitCommandLine(const std::string& text) {
    const std::string trimmed = rt::Trim(text);
    if (trimmed.empty()) return {};
    const std::vector<std::string> commas = rt::Split(trimmed, ",");
    if (commas.size() == 1) {
        const std::vector<std::string> blanks = rt::Split(trimmed, " ");
        if (blanks.size() > commas.size()) return NonEmptyTrimmed(blanks);
    }
    return NonEmptyTrimmed(commas);
}

void ReadCommandLine() {
    CmdLineRecordArg.clear();
    try {
        // Once a record has been found the stored text serves; until then the process's is read again.
        if (StoredCommandLine.empty() || SplitCommandLine(StoredCommandLine).empty())
            StoredCommandLine = ProcessCommandLine;
        const std::vector<std::string> parts = SplitCommandLine(StoredCommandLine);
        if (!parts.empty()) CmdLineRecordArg = parts[0];
    } catch (const std::exception&) {
        CmdLineRecordArg.clear();
    }
    HasCmdLineArg = CmdLineRecordArg.empty() ? 0 : 1;
}

std::string RecordArgumentProblem(const std::string& text) {
    if (text.empty()) return "no record number was given";
    for (char c : text)
        if (c < '0' || c > '9') return "\"" + text + "\" is not a record number (a whole number from 1)";
    // More than nine digits is refused before std::stol is reached, so the conversion cannot
    // overflow; "0" or "000" fails the test below 1.
    if (text.size() > 9 || std::stol(text) < 1)
        return "\"" + text + "\" is not a record number (a whole number from 1)";
    return {};
}

// Only kExitRunDone is changed; any other requested code passes through as it is.
int UnattendedExitCode(int requested) {
    return requested == kExitRunDone && FailureReported() ? kExitRunFailed : requested;
}

void ResetCommandLine() {
    ProcessCommandLine.clear();
    StoredCommandLine.clear();
    HasCmdLineArg = 0;
}
