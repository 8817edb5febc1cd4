/*
 * Builds the body list of the Sun System run from the panel's 13 body boxes. Boxes 0 to 10 copy
 * their constants from the built-in body table; box 11, the comet, and box 12, the space vehicle,
 * each read one column of the workbook. Taken bodies are numbered from 1 in box order, so a body's
 * index depends on which boxes before it are ticked. Each workbook cell is checked before the
 * tolerant number reader takes it. A column with a bad or missing required cell is left out with a
 * warning, so it never enters the run with zeros.
 */
#include "LumavOrbital/nbody/SunSystemBodies.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "LumavOrbital/core/Xls.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/runtime/Arrays.h"
#include "platform/spreadsheet/SpreadsheetLink.h"
#include "shared/Alerts.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"

// Room for 20 bodies, of which one read fills at most 13.
rt::FixedArray<SunSystemBody, 1, 20> SunSystemBodies;
// Stays 0 unless the vehicle column was read; fRungeSystSol compares it with the body count to
// decide whether the last body thrusts.
double SunSystemVehicleNumber = 0;

void ResetSunSystemBodies() {
    SunSystemBodies.Fill(SunSystemBody{});
    SunSystemVehicleNumber = 0;
}

namespace {

// Rows of a body column, counted from row 26 of the sheet.
enum WorkbookRow {
    // Row r here is sheet row 25 + r. RowTilt = 20 is sheet row 45, so sheet rows 43, 44 and 46
    // are fetched but never read.
    RowName = 1, RowGM, RowParentGM, RowPeriod, RowInclination, RowEccentricity, RowNode, RowPeriapsis,
    RowEpoch, RowParent, RowRadius, RowPositionX, RowPositionY, RowPositionZ, RowVelocityX, RowVelocityY,
    RowVelocityZ, RowTilt = 20, RowCount = 21
};

// Whether a cell holds a number as the tolerant reader takes it: digits with signs, separators,
// blanks and an exponent, nothing else. The reader itself turns any other text into 0 silently.
bool LooksLikeNumber(const std::string& text) {
    // A text made only of signs, dots or blanks still fails, because at least one digit is
    // required; an empty text also gives false. Example: "1,5e-3" passes, "--" fails.
    bool digit = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '+' || c == '-' || c == '.' || c == ',' || c == ' ' || c == 'e' || c == 'E') {
        } else if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0xA0) {
            ++i;  // no-break space
        } else if (!LoadedThousandsSeparator.empty() && text.compare(i, LoadedThousandsSeparator.size(),
                                                                     LoadedThousandsSeparator) == 0) {
            i += LoadedThousandsSeparator.size() - 1;
        } else {
            return false;
        }
    }
    return digit;
}

// The workbook is looked for in the program's data folder too, beside the folders already given to
// the spreadsheet link (the working folder when none was).
void LookForWorkbookInDataFolder() {
    std::vector<std::string> folders = WorkbookFolders();
    std::error_code ec;
    const std::filesystem::path cwd = std::filesystem::current_path(ec);
    // With no folders given, the working folder is put in the list first, so adding the data
    // folders does not drop it from the search.
    if (folders.empty() && !ec) folders.push_back(cwd.string());
    std::vector<std::string> data;
    if (!DataDirectory.empty()) data.push_back(DataDirectory);
    if (!ec) data.push_back((cwd / "data").string());
    bool changed = false;
    for (const std::string& d : data) {
        if (std::find(folders.begin(), folders.end(), d) == folders.end()) {
            folders.push_back(d);
            changed = true;
        }
    }
    // The spreadsheet link's folder list is set only when a data folder was added to it.
    if (changed) SetWorkbookFolders(folders);
}

// One body of the workbook from its column, or false with the reasons in `problems`.
bool ReadWorkbookBody(const std::string& column, SunSystemBody& body, std::string& problems) {
    // Dimensioned afresh for each column, so that a failed read never hands one body the cells of
    // the body read before it.
    rt::DynArray2<std::string> cells(1, RowCount, 1, 13);
    // Column "O" gives the range "O26:O46", 21 rows to match RowCount; only the first column of
    // cells is read.
    if (!Xls(SunSystemWorkbookTopic, column + "26:" + column + "46", cells)) {
        problems = " no answer from the workbook";
        return false;
    }
    auto cell = [&](int row) { return cells(row, 1); };
    // A bad cell is logged with its sheet row and gives 0, and the read goes on, so all of a
    // column's problems are reported together. Example: a blank GM is reported as "row 27 GM". A
    // blank optional cell is not logged.
    auto number = [&](int row, const char* field, bool required) {
        const std::string text = cell(row);
        const bool empty = text.find_first_not_of(' ') == std::string::npos;
        if ((empty && required) || (!empty && !LooksLikeNumber(text))) {
            problems += " row " + std::to_string(25 + row) + " " + field + " \"" + text + "\"";
            return 0.0;
        }
        return ValText(text);
    };
    // Name and ParentName are checked only for emptiness; EpochText is taken without any check.
    body.Name = cell(RowName);
    if (body.Name.empty()) problems += " row 26 Name empty";
    body.GM = number(RowGM, "GM", true);
    body.ParentGM = number(RowParentGM, "ParentGM", true);
    body.PeriodDays = number(RowPeriod, "PeriodDays", true);
    body.InclinationDeg = number(RowInclination, "InclinationDeg", false);
    body.Eccentricity = number(RowEccentricity, "Eccentricity", false);
    body.NodeDeg = number(RowNode, "NodeDeg", false);
    body.PeriapsisAngleDeg = number(RowPeriapsis, "PeriapsisAngleDeg", false);
    body.EpochText = cell(RowEpoch);
    body.ParentName = cell(RowParent);
    if (body.ParentName.empty()) problems += " row 35 ParentName empty";
    body.RadiusKm = number(RowRadius, "RadiusKm", false);
    const char* axes[3] = {"x", "y", "z"};
    for (long k = 1; k <= 3; ++k) {
        body.Position[k] = number(RowPositionX + static_cast<int>(k) - 1, (std::string("Position ") + axes[k - 1]).c_str(), false);
        body.Velocity[k] = number(RowVelocityX + static_cast<int>(k) - 1, (std::string("Velocity ") + axes[k - 1]).c_str(), false);
    }
    body.TiltDeg = number(RowTilt, "TiltDeg", false);
    // The result depends only on problems being empty, so the caller must pass an empty string.
    return problems.empty();
}

}  // namespace

void ReadSunSystemBodies(double& CometIndex, double& VehicleIndex, double& BodyCount) {
    // CometIndex and VehicleIndex are written only when their body is taken, so a left-out column
    // keeps their previous values.
    BodyCount = 0;
    SunSystemVehicleNumber = 0;
    if (BodyTable[0].Name.empty()) InitBodyTable();
    bool foldersSet = false;
    for (int k = 0; k <= 12; ++k) {
        const double box = Panel().SunSystemBodyBox(k);
        // The Sun's box starts grayed (2) and is taken then too; the others only when ticked.
        const bool selected = k == 0 ? box >= 1 : box == 1;
        if (!selected) continue;
        SunSystemBody body;
        // Table bodies get EpochText "0" and keep the default Position and Velocity of
        // SunSystemBody.
        if (k < 11) {
            const BodyRecord& c = BodyTable[k];
            body.Name = c.Name;
            body.GM = c.GM;
            body.ParentGM = c.ParentGM;
            body.PeriodDays = c.PeriodDay;
            body.InclinationDeg = c.InclinationDeg;
            body.Eccentricity = c.Eccentricity;
            body.NodeDeg = c.NodeDeg;
            body.PeriapsisAngleDeg = c.PerihelionDeg;
            body.ParentName = c.ParentName;
            body.RadiusKm = c.RadiusKm;
            body.TiltDeg = c.AxialTiltDeg;
            body.EpochText = "0";
        } else {
            // The workbook folders are extended once per call, and only if a workbook body is
            // selected.
            if (!foldersSet) {
                LookForWorkbookInDataFolder();
                foldersSet = true;
            }
            const std::string column = k == 11 ? "O" : "P";
            std::string problems;
            if (!ReadWorkbookBody(column, body, problems)) {
                UserWarning(std::string("ReadSunSystemBodies: ") + (k == 11 ? "the comet" : "the space vehicle") +
                            " (column " + column + " of astresNew.xls) is left out of the run:" + problems);
                continue;
            }
        }
        // Example: with boxes 0, 3 and 12 ticked, the Sun is 1, box 3 is 2 and the vehicle is 3,
        // so SunSystemVehicleNumber becomes 3.
        BodyCount += 1;
        const long n = static_cast<long>(BodyCount);
        body.Number = n;
        // Mass comes from GM divided by SunSystemGravitation.
        body.Mass = body.GM / SunSystemGravitation;
        SunSystemBodies[n] = body;
        if (k == 11) CometIndex = n;
        if (k == 12) {
            VehicleIndex = n;
            SunSystemVehicleNumber = n;
        }
    }
}
