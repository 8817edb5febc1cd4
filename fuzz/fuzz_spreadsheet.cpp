// The spreadsheet link over arbitrary workbook files, topics and items: the received text holds
// exactly the range's rows and cells of the workbook, a topic never reaches outside the registered
// folders, and a malformed item is refused. Then the program's side: A1 ranges to row-column items,
// and the whole read of a range into a cell array through the main window's link box.
#include <cstdio>

#include "LumavOrbital/core/Xls.h"
#include "fuzz/FuzzSupport.h"
#include "platform/forms/Form.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Files.h"
#include "platform/spreadsheet/SpreadsheetLink.h"

namespace {

using Table = std::vector<std::vector<std::string>>;

std::string Folder() { return fuzz::ScratchFolder() + "/books"; }

// The workbook as a reader of tab-separated text sees it: lines end at CR LF, LF or CR (the last one
// at the end of the file when it holds anything), cells end at tabs.
Table CellsOf(const std::string& bytes) {
    const std::string text = rt::FromCp1252(bytes);
    Table rows;
    std::vector<std::string> row;
    std::string cell;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            row.push_back(cell);
            rows.push_back(row);
            row.clear();
            cell.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\t') {
            row.push_back(cell);
            cell.clear();
            open = true;
        } else {
            cell += c;
            open = true;
        }
    }
    if (open) {
        row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

std::string Cell(const Table& t, long row, long column) {
    if (row < 1 || row > static_cast<long>(t.size())) return {};
    const auto& r = t[static_cast<std::size_t>(row - 1)];
    if (column < 1 || column > static_cast<long>(r.size())) return {};
    return r[static_cast<std::size_t>(column - 1)];
}

std::size_t Widest(const Table& t) {
    std::size_t w = 0;
    for (const auto& r : t) w = std::max(w, r.size());
    return w;
}

std::string Trimmed(const std::string& s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The bytes of the input as the text of a name or an item (UTF-8, as the program holds texts).
std::string TextOf(const std::string& bytes) { return rt::FromCp1252(bytes); }

// Column letters of a 1-based column: A .. Z, AA .. ZZ.
std::string Letters(long column) {
    std::string s;
    for (long c = column; c > 0; c = (c - 1) / 26) s.insert(s.begin(), static_cast<char>('A' + (c - 1) % 26));
    return s;
}

void LinkRequests(fuzz::Reader& in) {
    const std::string content = in.Chunk();
    fuzz::WriteFile(Folder() + "/AstresNew.xls", content);
    const Table table = CellsOf(content);

    std::string topic;
    bool known = true;
    switch (in.U8() % 4) {
        case 0: topic = "Excel|[astresnew.xls]astres"; break;
        case 1: topic = "Excel|[AstresNew.xls]Feuil1"; break;
        case 2: topic = "Excel|[../books/AstresNew.xls]astres"; known = false; break;
        case 3: topic = TextOf(in.Chunk()); known = false; break;
    }

    const std::uint8_t how = in.U8();
    std::string item;
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    bool built = how % 2 == 0;
    if (built) {
        r1 = 1 + in.U16() % static_cast<int>(table.size() + 3);
        r2 = 1 + in.U16() % static_cast<int>(table.size() + 3);
        c1 = 1 + in.U8() % static_cast<int>(Widest(table) + 3);
        c2 = 1 + in.U8() % static_cast<int>(Widest(table) + 3);
        const char* row = how & 2 ? "R" : "L";
        item = row + std::to_string(r1) + "C" + std::to_string(c1);
        if (how & 4) item += ":" + std::string(row) + std::to_string(r2) + "C" + std::to_string(c2);
        else r2 = r1, c2 = c1;
        if (r2 < r1) std::swap(r1, r2);
        if (c2 < c1) std::swap(c1, c2);
    } else {
        item = TextOf(in.Chunk());
        // Items are parsed alone first: any text gives a range or a refusal, never an error.
        if (ParseRowColumnItem(item, r1, c1, r2, c2)) {
            FUZZ_CHECK(r1 >= 1 && c1 >= 1 && r1 <= r2 && c1 <= c2, fuzz::Shown(item));
            // A whole sheet's worth of cells is a valid request but not one to repeat thousands of times.
            if (static_cast<double>(r2 - r1 + 1) * (c2 - c1 + 1) > 200000) return;
        }
    }
    if (built && static_cast<double>(r2 - r1 + 1) * (c2 - c1 + 1) > 200000) return;

    const SpreadsheetAnswer answer = RequestSpreadsheetRange(topic, item);
    if (answer.ok) {
        // Never a workbook outside the registered folders.
        const auto open = topic.find('['), close = topic.find(']', open == std::string::npos ? 0 : open);
        FUZZ_CHECK(open != std::string::npos && close != std::string::npos, fuzz::Shown(topic));
        const std::string book = topic.substr(open + 1, close - open - 1);
        FUZZ_CHECK(book.find('/') == std::string::npos && book.find('\\') == std::string::npos, fuzz::Shown(topic));
    } else {
        FUZZ_CHECK(answer.errorNumber == LinkErrNoAnswer || answer.errorNumber == LinkErrBadItem, fuzz::Shown(topic));
    }
    if (!known) return;
    int p1, p2, p3, p4;
    if (!ParseRowColumnItem(item, p1, p2, p3, p4)) {
        FUZZ_CHECK(!answer.ok && answer.errorNumber == LinkErrBadItem, fuzz::Shown(item));
        return;
    }
    if (r2 - r1 > 65535 || c2 - c1 > 255) {
        FUZZ_CHECK(!answer.ok && answer.errorNumber == LinkErrBadItem, fuzz::Shown(item));
        return;
    }
    std::string expected;
    for (long r = r1; r <= r2; ++r) {
        for (long c = c1; c <= c2; ++c) {
            if (c > c1) expected += '\t';
            expected += Cell(table, r, c);
        }
        expected += "\r\n";
    }
    FUZZ_CHECK(answer.ok && answer.text == expected,
               fuzz::Shown(item) + " of " + fuzz::Shown(content) + " gave " + fuzz::Shown(answer.text) + " instead of " + fuzz::Shown(expected));
}

void RangeTexts(fuzz::Reader& in) {
    const std::uint8_t how = in.U8();
    if (how % 2 == 0) {
        const std::string range = TextOf(in.Rest());
        std::string rc;
        double r1 = 0, r2 = 0, c1 = 0, c2 = 0;
        FUZZ_RAISES_ONLY_RUNTIME(XlsRangeToRC(range, rc, r1, r2, c1, c2));
        return;
    }
    // A1 ranges of one or two letters and up to seven digits, in any case and with blanks about.
    const long col1 = 1 + in.U16() % 702, col2 = 1 + in.U16() % 702;
    const long row1 = in.U32() % 10000000, row2 = in.U32() % 10000000;
    std::string a = Letters(col1) + std::to_string(row1), b = Letters(col2) + std::to_string(row2);
    if (how & 2)
        for (char& ch : a) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool single = how & 4;
    const std::string range = "  " + a + (single ? "" : " : " + b) + " ";
    std::string rc;
    double r1 = 0, r2 = 0, c1 = 0, c2 = 0;
    XlsRangeToRC(range, rc, r1, r2, c1, c2);
    const long k1 = std::min(col1, 255L), k2 = single ? k1 : std::min(col2, 255L);
    const long q2 = single ? row1 : row2;
    const std::string expected = "L" + std::to_string(row1) + "C" + std::to_string(k1) + ":L" + std::to_string(q2) + "C" + std::to_string(k2);
    FUZZ_CHECK(rc == expected && r1 == row1 && c1 == k1 && r2 == q2 && c2 == k2, fuzz::Shown(range) + " gave " + rc);
}

// The program's whole read: the range's cells, trimmed, in the caller's array from (1, 1).
void ReadIntoCells(fuzz::Reader& in) {
    const std::string content = in.Chunk();
    fuzz::WriteFile(Folder() + "/AstresNew.xls", content);
    const Table table = CellsOf(content);
    const long rows = static_cast<long>(std::min<std::size_t>(table.size(), 200)) + 2;
    const long cols = static_cast<long>(std::min<std::size_t>(Widest(table), 60)) + 2;
    long r1 = 1 + in.U8() % rows, r2 = 1 + in.U8() % rows, c1 = 1 + in.U8() % cols, c2 = 1 + in.U8() % cols;
    if (r2 < r1) std::swap(r1, r2);
    if (c2 < c1) std::swap(c1, c2);
    const long height = 1 + in.U8() % (r2 - r1 + 3), width = 1 + in.U8() % (c2 - c1 + 3);
    rt::DynArray2<std::string> cells(1, height, 1, width);
    const std::string range = Letters(c1) + std::to_string(r1) + ":" + Letters(c2) + std::to_string(r2);
    const bool read = Xls("Excel|[AstresNew.xls]astres", range, cells);
    FUZZ_CHECK(read, range + " of " + fuzz::Shown(content));
    for (long r = 1; r <= height; ++r) {
        for (long c = 1; c <= width; ++c) {
            const std::string expected =
                (r <= r2 - r1 + 1 && c <= c2 - c1 + 1) ? Trimmed(Cell(table, r1 + r - 1, c1 + c - 1)) : std::string();
            FUZZ_CHECK(cells(r, c) == expected, "cell (" + std::to_string(r) + ", " + std::to_string(c) + ") of " + range +
                                                    " is " + fuzz::Shown(cells(r, c)) + " instead of " + fuzz::Shown(expected) +
                                                    " in " + fuzz::Shown(content));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    fuzz::MakeFolder(Folder());
    SetWorkbookFolders({Folder()});
    SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
    XlsWait = [](float, float) {};
    if (fuzz::SeedFolder()) {
        const std::string sheet = "Body\tGM\tRadius\r\nEARTH\t3.986004418E+14\t6378137\r\n MOON \t 4.9048695E+12\t1737400\r\n\r\nMars\t\t3389500\n\xC9t\xE9\tx";
        auto seed = [](const char* name, std::uint8_t mode, auto&& fill) {
            fuzz::Writer w;
            w.U8(mode);
            fill(w);
            fuzz::WriteSeed(name, w.Text());
        };
        seed("link-range", 0, [&](fuzz::Writer& w) { w.Chunk(sheet).U8(0).U8(4).U16(1).U16(4).U8(0).U8(2); });
        seed("link-item", 0, [&](fuzz::Writer& w) { w.Chunk(sheet).U8(1).U8(1).Chunk("R2C1:R3C3"); });
        seed("link-topic", 0, [&](fuzz::Writer& w) { w.Chunk(sheet).U8(3).Chunk("Excel|[ASTRESNEW.XLS]x").U8(1).Chunk("L1C1"); });
        seed("range-text", 1, [](fuzz::Writer& w) { w.U8(0).Bytes(" d13 : f55 "); });
        seed("range-built", 1, [](fuzz::Writer& w) { w.U8(1).U16(3).U16(27).U32(13).U32(55); });
        seed("read-cells", 2, [&](fuzz::Writer& w) { w.Chunk(sheet).U8(0).U8(4).U8(0).U8(2).U8(5).U8(3); });
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The main window (and its log boxes) as at the start of the program, so that every input meets
    // the same state and the log does not grow from one input to the next.
    forms::ResetForms();
    fuzz::Reader in(data, size);
    switch (in.U8() % 3) {
        case 0: LinkRequests(in); break;
        case 1: RangeTexts(in); break;
        case 2: ReadIntoCells(in); break;
    }
    return 0;
}
