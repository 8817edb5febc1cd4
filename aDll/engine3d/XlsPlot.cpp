/*
 * PlotXlsSheet draws a three-column cell range as a 3D drawing, reading it through a spreadsheet
 * link or using the cells already held in XlsCells. ReadXlsRange turns the A1 range into a
 * row-column item, asks the link with retries and passes the answer to SplitXlsText, which fills
 * at most three cells a row. Each row with a numeric first cell becomes a PlotLumav point. Other
 * rows are commands: blank rows move to the next palette colour and lift the pen, and RGB, RVB or
 * LIGNE cells set a colour or a line attribute. The view's extent, and with centring also its
 * centre and scale, come from XlsBoundingCentre or XlsMaxRadius over the same cells.
 */
#include "aDll/engine3d/XlsPlot.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <filesystem>

#include "aDll/api/ExcelLink.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/ColourServices.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Polyline3d.h"
#include "aDll/plot2d/Bonaxes.h"
#include "aDll/plot2d/Fonts.h"
#include "aDll/plot2d/Pen.h"
#include "platform/forms/Form.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "platform/spreadsheet/SpreadsheetLink.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/Vectors.h"

// kXlsMaxRows rows of three cell texts; the first XlsRowCount rows are in use.
XlsTable XlsCells(kXlsMaxRows);
double XlsRowCount = 0;
// The last text split, used again when an empty text is given.
std::string XlsLastText;
// PlotXlsSheet sets this to 1 once the element table was plotted; from then on the cells already
// held are drawn.
double XlsLinkOff = 0;
double ElementTabPlotted = 0;
double XlsColourNo = 0;
// Seconds of waiting between two link attempts.
double XlsLinkRetrySeconds = 7;

namespace {
bool IsNumber(const std::string& text) {
    // Blank text is never a number; otherwise the strict locale parser decides, and any exception
    // from it means no.
    if (rt::Trim(text).empty()) return false;
    try {
        LocaleStrictNumber(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

double CellValue(const std::string& text) {
    // Lenient reading; the status is ignored.
    int status = 0;
    return ValLocale(text, status);
}

// One end of an A1 range: one or two letters and a row number.
std::string CellToRowColumn(const std::string& cell) {
    const std::string c = rt::UCase(rt::Trim(cell));
    std::size_t letters = 0;
    while (letters < c.size() && c[letters] >= 'A' && c[letters] <= 'Z') ++letters;
    const std::string row = c.substr(letters);
    const bool digits = !row.empty() && std::all_of(row.begin(), row.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
    if (letters < 1 || letters > 2 || !digits) rt::Raise(rt::ErrInvalidCall, "Invalid procedure call or argument");
    // Columns count in base 26 from A = 1, so "B12" gives L12C2 and "AB3" gives L3C28. No letters,
    // more than two letters, or a row part that is not all digits raises an error.
    int column = c[0] - 64;
    if (letters == 2) column = column * 26 + (c[1] - 64);
    return "L" + std::to_string(std::stol(row)) + "C" + std::to_string(column);
}

// The example circles drawn when the read failed for another reason than the link.
void AppendExampleRows() {
    // Draws seven circles of radius 10 at nutation 82°, with precession 0 to 330 in steps of 55.
    // Each circle has 37 points (rotation 0 to 360 by 10) and is followed by a blank row, which
    // lifts the pen between circles. Rows are added after XlsRowCount and stop at the end of the
    // table.
    constexpr double kDeg = Pi / 180;
    for (int precession = 0; precession <= 360; precession += 55) {
        for (int rotation = 0; rotation <= 360; rotation += 10) {
            if (XlsRowCount >= kXlsMaxRows) return;
            Vec3 local{}, p{};
            local[1] = 10;
            EulerRotationVectorOrFrameLocalToFrameAbsolu(local, precession * kDeg, 82 * kDeg, rotation * kDeg, p);
            auto& row = XlsCells[static_cast<std::size_t>(XlsRowCount)];
            for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(k)] = GeneralNumber(p[k + 1]);
            XlsRowCount += 1;
        }
        if (XlsRowCount >= kXlsMaxRows) return;
        XlsCells[static_cast<std::size_t>(XlsRowCount)] = {"", "", ""};
        XlsRowCount += 1;
    }
}

void TakePaletteColour() {
    ImageWindowRecord& w = CurrentRecord();
    double r = 0, g = 0, b = 0;
    PaletteRGB(XlsColourNo, r, g, b);
    w.PlotRGB[1] = r;
    w.PlotRGB[2] = g;
    w.PlotRGB[3] = b;
}
}  // namespace

std::string XlsRangeToItem(const std::string& range) {
    // "A1:C10" becomes "L1C1:L10C3"; a single cell is converted alone.
    const auto colon = range.find(':');
    if (colon == std::string::npos) return CellToRowColumn(range);
    return CellToRowColumn(range.substr(0, colon)) + ":" + CellToRowColumn(range.substr(colon + 1));
}

double LineKeywordCode(const std::string& text) {
    const std::string t = rt::UCase(rt::Trim(text));
    // Codes: 1 for blank, 0 for a number, 100 + n for RVB or RGB followed by n, 10 + n for LIGNE
    // n, and 2 for anything else. For example, "rgb 3" gives 103 and "ligne 2" gives 12; RVB is
    // checked first, then RGB, then LIGNE.
    if (t.empty()) return 1;
    if (IsNumber(text)) return 0;
    auto after = [&](const char* key) {
        const auto at = t.find(key);
        int status = 0;
        return ValLocale(t.substr(at + std::string(key).size()), status);
    };
    if (t.find("RVB") != std::string::npos) return 100 + after("RVB");
    if (t.find("RGB") != std::string::npos) return 100 + after("RGB");
    if (t.find("LIGNE") != std::string::npos) return 10 + after("LIGNE");
    return 2;
}

void SplitXlsText(std::string text, XlsTable& cells, double& rowCount, double& columnCount) {
    // An empty text replays the last one; with no last text, nothing changes.
    if (text.empty()) text = XlsLastText;
    if (text.empty()) return;
    XlsLastText = text;
    // Rows are split on CRLF when it appears anywhere, else on CR. Cells are split on tabs when a
    // tab appears anywhere, else on blanks.
    const std::string rowSep = text.find("\r\n") != std::string::npos ? "\r\n" : "\r";
    const char cellSep = text.find('\t') != std::string::npos ? '\t' : ' ';
    rowCount = 0;
    std::size_t start = 0;
    try {
        while (start < text.size()) {
            const auto end = text.find(rowSep, start);
            const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? text.size() : end + rowSep.size();
            // A final row separator ends the loop without adding an empty row; past kXlsMaxRows
            // the count is capped and the rest of the text is ignored.
            rowCount += 1;
            if (rowCount > kXlsMaxRows) {
                rowCount = kXlsMaxRows;
                break;
            }
            auto& row = cells.at(static_cast<std::size_t>(rowCount) - 1);
            // Each row starts as three empty cells, so short rows leave the rest blank. With tabs,
            // empty cells keep their column, so "1\t\t3" gives 1, empty, 3.
            row = {"", "", ""};
            const std::string trimmed = rt::Trim(line);
            std::size_t pos = 0;
            int column = 0;
            while (pos <= trimmed.size() && !trimmed.empty()) {
                const auto sep = trimmed.find(cellSep, pos);
                const std::string cell = rt::Trim(trimmed.substr(pos, sep == std::string::npos ? std::string::npos : sep - pos));
                pos = sep == std::string::npos ? trimmed.size() + 1 : sep + 1;
                // Blanks as separators: a run of blanks is one separator.
                if (cellSep == ' ' && cell.empty()) continue;
                // A fourth cell raises an error; the catch below warns and keeps the rows split so
                // far, including this partly filled one.
                if (column >= 3) rt::Raise(rt::ErrSubscriptOutOfRange, "Subscript out of range");
                row[static_cast<std::size_t>(column++)] = cell;
                forms::DoEvents();
            }
            // columnCount ends as the cell count of the last row read, and is at least 1.
            columnCount = std::max(column, 1);
        }
    } catch (const std::exception&) {
        DllWarning("_faute routine Xls");
    }
}

void ReadXlsRange(const std::string& range, double& rowCount, double& columnCount) {
    std::string item;
    try {
        // A range that does not convert causes a warning, appends the example circles to the cells
        // and reports the new row count.
        item = XlsRangeToItem(range);
    } catch (const std::exception&) {
        DllWarning(" faute routine Xls");
        AppendExampleRows();
        rowCount = XlsRowCount;
        return;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path book(LinkWorkbook);
    const bool exists = !LinkWorkbook.empty() && fs::exists(book, ec);
    // The topic names the workbook's file only when that file exists, followed by the sheet.
    const std::string topic = "Excel|[" + (exists ? book.filename().string() : std::string()) + "]" + LinkSheet;
    // The link answers from the workbook's own folder as well.
    const std::vector<std::string> keptFolders = WorkbookFolders();
    // For this request the workbook's folder comes first, then the kept folders or, when there are
    // none, the current directory; the kept list is restored afterwards.
    if (exists) {
        std::vector<std::string> folders{book.parent_path().string()};
        folders.insert(folders.end(), keptFolders.begin(), keptFolders.end());
        if (keptFolders.empty()) folders.push_back(rt::CurDir());
        SetWorkbookFolders(folders);
    }
    SpreadsheetAnswer answer;
    // A link that does not answer is tried again a few times; the spreadsheet program is never
    // started from here.
    for (int attempt = 1; attempt <= kXlsLinkAttempts; ++attempt) {
        answer = RequestSpreadsheetRange(topic, item);
        if (answer.ok) break;
        QuietStep([&] {
            frmGraphes().Print(answer.description + " Lancement de XLS nécessaire !!! automatique ... ");
        });
        // There is no wait after the last attempt; between attempts, events keep being processed
        // for XlsLinkRetrySeconds.
        if (attempt == kXlsLinkAttempts) break;
        const double until = rt::Timer() + XlsLinkRetrySeconds;
        while (rt::Timer() < until) forms::DoEvents();
    }
    SetWorkbookFolders(keptFolders);
    // Without an answer, the cells and rowCount stay as they were.
    if (!answer.ok) {
        DllWarning("_Xls link: no answer for " + topic + " " + item);
        return;
    }
    QuietStep([] { frmGraphes().Warning.SetVisible(true); });
    SplitXlsText(answer.text, XlsCells, rowCount, columnCount);
}

void XlsBoundingCentre(const XlsTable& cells, double rowCount, double& cx, double& cy, double& cz, double& radius) {
    double centre[3] = {0, 0, 0}, sum = 0;
    // For each column, the centre is the midpoint of the numeric cells' range, and the radius is
    // half the box's diagonal. Example: x 0..4, y 0..6 and z 2 give centre (2, 3, 2) and radius
    // √13 ≈ 3.61. A column with no number counts as the range 0..0.
    for (int c = 0; c < 3; ++c) {
        bool any = false;
        double lo = 0, hi = 0;
        for (long r = 0; r < static_cast<long>(rowCount); ++r) {
            const std::string& t = cells.at(static_cast<std::size_t>(r))[static_cast<std::size_t>(c)];
            if (!IsNumber(t)) continue;
            const double v = CellValue(t);
            if (!any || v < lo) lo = v;
            if (!any || v > hi) hi = v;
            any = true;
        }
        centre[c] = (hi + lo) / 2;
        sum += ((hi - lo) / 2) * ((hi - lo) / 2);
    }
    cx = centre[0];
    cy = centre[1];
    cz = centre[2];
    radius = std::sqrt(sum);
}

void XlsMaxRadius(const XlsTable& cells, double rowCount, double& radius) {
    radius = 0;
    for (long r = 0; r < static_cast<long>(rowCount); ++r) {
        const auto& row = cells.at(static_cast<std::size_t>(r));
        // Only rows with a numeric first cell count, and y and z are read leniently; the radius is
        // the distance of the farthest point from the origin.
        if (!IsNumber(row[0])) continue;
        const double x = CellValue(row[0]), y = CellValue(row[1]), z = CellValue(row[2]);
        radius = std::max(radius, std::sqrt(x * x + y * y + z * z));
    }
}

void PlotXlsSheet() {
    FrmGraphesForm& g = frmGraphes();
    // With the link on, a plotted element table turns the link off for good and the cells already
    // held are drawn; otherwise the range is read again. Once the link is off, the cells held are
    // drawn.
    if (XlsLinkOff == 0 && ElementTabPlotted == 1) {
        XlsLinkOff = 1;
        QuietStep([&] { g.Cadre4.SetVisible(false); });
    } else if (XlsLinkOff == 0) {
        QuietStep([&] { g.Cadre4.SetVisible(true); });
        double columns = 0;
        ReadXlsRange(LinkRange, XlsRowCount, columns);
    }
    BonaxesFrameMode = 0;
    ZeroAxesFlag = 1;
    RayonMiniFirst = 0;
    double extent = 0, scale = 1;
    // Centring moves PlotCentre to the data box's centre, with a 1% margin and a scale of
    // 60/extent; radius 3.61 gives extent ≈ 3.64 and scale ≈ 16.5. Without centring, PlotCentre is
    // left unchanged and the extent is 1.1 times the farthest radius, at scale 1.
    if (g.CocheCentrage.Value() == forms::vbChecked) {
        double radius = 0;
        XlsBoundingCentre(XlsCells, XlsRowCount, PlotCentre[1], PlotCentre[2], PlotCentre[3], radius);
        extent = 1.01 * radius;
        scale = extent != 0 ? 120 / extent / 2 : 1;
    } else {
        double radius = 0;
        XlsMaxRadius(XlsCells, XlsRowCount, radius);
        extent = 1.1 * radius;
    }
    ImageWindowRecord& w = CurrentRecord();
    w.EtendueRadiale = extent;
    w.EchelleMm = scale;
    QuietStep([&] { BonT(0, 0, 0, 0, extent, scale, "", 0, 1, 0, 1); });
    PenUpCurrent();
    int unknownTexts = 0;
    for (long r = 0; r < static_cast<long>(XlsRowCount); ++r) {
        QuietStep([&] {
            const auto& row = XlsCells.at(static_cast<std::size_t>(r));
            if (IsNumber(row[0])) {
                Vec3 p{};
                for (int k = 0; k < 3; ++k) p[k + 1] = CellValue(row[static_cast<std::size_t>(k)]);
                // Flag 0 makes the cubic view draw this point's wall dots as well.
                PlotLumav(p, 0);
                return;
            }
            // A blank first cell advances the palette colour (without the wrap below) and lifts
            // the pen, so the next point starts a new polyline.
            if (rt::Trim(row[0]).empty()) {
                XlsColourNo += 1;
                TakePaletteColour();
                PenUpCurrent();
                forms::DoEvents();
            }
            // Every cell of a non-numeric row, the blank one included, is read as a command;
            // numbers (code 0) and blanks (code 1) do nothing.
            for (const std::string& cell : row) {
                QuietStep([&] {
                    const double code = LineKeywordCode(cell);
                    if (code >= 100) {
                        // Plain RGB steps through palette numbers 0 to 8, wrapping to 0 when it
                        // reaches 9; RGB n selects palette number n.
                        if (code == 100) {
                            XlsColourNo += 1;
                            if (XlsColourNo >= 9) XlsColourNo = 0;
                        } else {
                            XlsColourNo = code - 100;
                        }
                        TakePaletteColour();
                    } else if (code >= 10) {
                        ApplyLineAttribute(code - 10);
                        forms::DoEvents();
                    } else if (code == 2) {
                        g.Print("?Cmd " + cell + "?  ", false);
                        // A line break is printed after every fifth unknown text.
                        if (++unknownTexts % 5 == 0) g.Print("");
                    }
                });
            }
        });
    }
    if (LastPrinterOff == 0) QuietStep([] { forms::Printer.EndDoc(); });
    // The next sheet starts again from palette colour 0.
    XlsColourNo = 0;
}

void ResetXlsPlot() {
    // Every row goes back to three empty cells, and the link and retry settings return to their
    // starting values.
    XlsCells.assign(kXlsMaxRows, {"", "", ""});
    XlsRowCount = 0;
    XlsLastText.clear();
    XlsLinkOff = 0;
    ElementTabPlotted = 0;
    XlsColourNo = 0;
    XlsLinkRetrySeconds = 7;
}
