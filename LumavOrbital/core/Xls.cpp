#include "LumavOrbital/core/Xls.h"

#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/spreadsheet/SpreadsheetLink.h"
#include "shared/Alerts.h"
#include "shared/LocaleNumbers.h"
#include "shared/TextRoutines.h"

namespace {

void DefaultWait(float seconds, float sleepMs) { WaitSeconds(seconds, sleepMs); }

// Converts one A1 cell; raises on a text that is not a cell.
std::string CellToRC(const std::string& cell, double& row, double& column) {
    if (cell.empty() || cell[0] < 'A' || cell[0] > 'Z') rt::Raise(rt::ErrInvalidCall, "not a cell: " + cell);
    long col = cell[0] - 64;
    std::string rest = cell.substr(1);
    if (!rest.empty() && static_cast<unsigned char>(rest[0]) > 64) {
        col = col * 26 + static_cast<unsigned char>(rest[0]) - 64;
        rest = rest.substr(1);
    }
    if (col >= 256) col = 255;
    int status = 0;
    const double r = ValLocale(rest, status);
    // The row is a whole number of the runtime's Long: a text such as "2d22" overflows it.
    if (!(r > -2147483649.0 && r < 2147483648.0)) rt::Raise(rt::ErrOverflow, "Overflow");
    row = static_cast<double>(static_cast<long>(r));
    column = static_cast<double>(col);
    return "L" + std::to_string(static_cast<long>(row)) + "C" + std::to_string(col);
}

std::string Trim(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return "";
    const auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

}  // namespace

XlsWaitFunction XlsWait = DefaultWait;

void ResetXlsModule() { XlsWait = DefaultWait; }

void XlsRangeToRC(const std::string& range, std::string& rc, double& firstRow, double& lastRow,
                  double& firstColumn, double& lastColumn) {
    const std::string s = TrimUcase(range);
    const auto colon = s.find(':');
    const std::string first = colon == std::string::npos ? s : TrimUcase(s.substr(0, colon));
    const std::string second = colon == std::string::npos ? s : TrimUcase(s.substr(colon + 1));
    const std::string a = CellToRC(first, firstRow, firstColumn);
    const std::string b = CellToRC(second, lastRow, lastColumn);
    rc = a + ":" + b;
}

bool Xls(const std::string& topic, const std::string& range, rt::DynArray2<std::string>& cells) {
    std::string rc;
    double r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    try {
        XlsRangeToRC(range, rc, r1, r2, c1, c2);
    } catch (const std::exception&) {
        // Reported, and the read goes on with the item as far as it was converted: the link then
        // tells whether the workbook answers for it.
        forms::DoEvents();
        UserWarning(" faute routine Xls");
    }

    // The link: the first failure asks the user to open the workbook; later ones wait 5 s each and
    // the call gives up after the fifth wait.
    SpreadsheetAnswer answer = RequestSpreadsheetRange(topic, rc);
    int retries = 0;
    bool asked = false;
    while (!answer.ok) {
        if (!asked) {
            asked = true;
            LogWarning(std::to_string(answer.errorNumber) + answer.description +
                       "Lancement de XLS nécessaire !!! automatique ... ");
            MsgBox("Open the Excel sheet \"AstresNew.xls\"  then click on OK", vbOKOnly, "Open yourself EXCEL");
            XlsWait(0.5f, 200.0f);
        } else {
            ++retries;
            XlsWait(5.0f, 200.0f);
            LogWarning("Durée 5 secondes nécessaire.");
            if (retries >= 5) {
                // Giving up is a failure the user must hear of, not a silent empty read.
                UserWarning("Xls fail: no spreadsheet answered for " + topic + " " + rc);
                return false;
            }
        }
        answer = RequestSpreadsheetRange(topic, rc);
    }

    std::string text = Panel().ReceiveSpreadsheetText(answer.text);
    long row = 0;
    while (!text.empty()) {
        const auto cr = text.find('\r');
        if (cr == std::string::npos) {
            forms::DoEvents();
            UserWarning(" faute routine Xls");
            break;
        }
        std::string line = cr == 0 ? std::string() : Trim(text.substr(0, cr));
        ++row;
        long column = 0;
        do {
            const auto tab = line.find('\t');
            std::string cell;
            if (tab != std::string::npos) {
                cell = tab == 0 ? std::string() : Trim(line.substr(0, tab));
                line = Trim(line.substr(tab + 1));
            } else {
                cell = Trim(line);
                line.clear();
            }
            ++column;
            try {
                cells(row, column) = cell;
            } catch (const rt::RuntimeError&) {
                // A cell beyond the caller's array is skipped and the parse goes on.
                forms::DoEvents();
                UserWarning(" faute routine Xls");
            }
        } while (!line.empty());
        text = cr + 2 <= text.size() ? text.substr(cr + 2) : std::string();
    }
    return true;
}
