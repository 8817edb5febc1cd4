/*
 * Keeps the four spreadsheet link values in globals and moves them to and from a one-line settings
 * file in the link directory. Loading takes the current directory when the link directory is
 * empty, so after ResetExcelLink clears it the next load picks the directory afresh. Saving, and
 * creating a missing file on load, both follow the same write rule.
 */
#include "aDll/api/ExcelLink.h"

#include <fstream>

#include "aDll/api/ImageWindows.h"
#include "platform/runtime/Files.h"
#include "shared/LinkSettingsFile.h"

std::string LinkExcelPath, LinkWorkbook, LinkSheet, LinkRange;
std::string LinkDirectory;
bool LinkWriteFailureSaid = false;

namespace {
// Writing is allowed only when MasterOpenCode is a number equal to 0; a missing or text value
// refuses it.
bool FilesMayBeWritten() {
    return !MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 0;
}
}  // namespace

std::string LinkSettingsPath() {
    return LinkSettingsFileIn(LinkDirectory);
}

void LoadExcelLinkConfig() {
    if (LinkDirectory.empty()) LinkDirectory = rt::CurDir();
    const std::string path = LinkSettingsPath();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (FilesMayBeWritten()) std::ofstream(path, std::ios::binary | std::ios::app);
        return;
    }
    std::string line;
    std::getline(in, line);
    // The parser starts from the current values, so fields the line does not supply keep what they
    // held.
    LinkSettingsValues v{LinkExcelPath, LinkWorkbook, LinkSheet, LinkRange};
    ParseLinkSettingsLine(line, v);
    LinkExcelPath = v[0];
    LinkWorkbook = v[1];
    LinkSheet = v[2];
    LinkRange = v[3];
}

void SaveExcelLinkConfig() {
    if (!FilesMayBeWritten()) return;
    SaveLinkSettingsIn(LinkDirectory, {LinkExcelPath, LinkWorkbook, LinkSheet, LinkRange}, LinkWriteFailureSaid);
}

void ResetExcelLink() {
    LinkExcelPath.clear();
    LinkWorkbook.clear();
    LinkSheet.clear();
    LinkRange.clear();
    LinkDirectory.clear();
    LinkWriteFailureSaid = false;
}
