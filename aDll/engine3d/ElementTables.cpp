/*
 * Builds the lines of the two tables one cell per call. Texte appends tab-terminated cells to
 * TextLine. Core appends fixed-width cells to Line and also stores each number in values_ at
 * (ValueColumn, Row). A finished line is handed back through ElemEntete when KeySub is EndOfRow;
 * Core also hands it back on NewTable and NewRows. After that an empty line starts. Each step runs
 * inside ReportedStep, which reports a failing step through DllWarning with the routine's fail
 * text.
 */
#include "aDll/engine3d/ElementTables.h"

#include <cmath>
#include <exception>

#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/DllMessages.h"
#include "platform/runtime/Strings.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"

namespace {

// Negative counts give an empty string, so RightAligned never cuts a text: a text longer than the
// width comes back whole.
std::string Blanks(long n) { return n > 0 ? std::string(static_cast<std::size_t>(n), ' ') : std::string(); }

// Widths count characters, as the columns show them: "n°record" is 8 wide, not 9.
long Len(const std::string& s) { return rt::Len(s); }

// Example: "12.5" at width 8 becomes four blanks followed by "12.5".
std::string RightAligned(const std::string& text, long width) { return Blanks(width - Len(text)) + text; }
}  // namespace

// Example with format "0.000" (width 5): "ab" gives two blanks, "ab" and a blank; "abcd" gives one
// blank and "abcd"; "abcdefg" gives "abcde".
std::string NumericHeaderCell(const std::string& header, const std::string& format) {
    const long w = Len(format), h = Len(header);
    if (h + 1 < w) return Blanks(w - h - 1) + header + " ";
    if (h <= w) return Blanks(w - h) + header;
    return rt::Left(header, w);
}

// A non-integer row is truncated by the conversion to an index: r = 2.7 reads row 2. Rows beyond
// what a column has grown to read as 0.
double ElementTables::Value(int c, double r) const {
    if (c < 1 || c > kElementColumns || r < 1 || r > kElementRows) throw std::out_of_range("ElementValues");
    const auto& col = values_[static_cast<std::size_t>(c - 1)];
    const auto at = static_cast<std::size_t>(r) - 1;
    return at < col.size() ? col[at] : 0.0;
}

void ElementTables::Texte(double KeySub, std::string& ElemEntete, const std::string& ElemFormat,
                          const std::string& ElemResultatTexte) {
    constexpr const char* fail = "ElementTabTexte fail";
    if (KeySub == ElementKey::Header) {
        long w = 0;
        ReportedStep(ReportToDll(fail), [&] {
            // At 32767 the counter is not incremented and the width step stops there, so w stays 0
            // for this cell.
            if (TextColumn == 32767) throw std::overflow_error("Overflow");
            TextColumn = static_cast<short>(TextColumn + 1);
            // The header width is the format length plus the number of digits in the column
            // number. For example format "0.00" in column 12 gives 4 + 2 = 6.
            w = Len(ElemFormat) + Len(std::to_string(TextColumn));
        });
        ReportedStep(ReportToDll(fail), [&] {
            const long h = Len(ElemEntete);
            std::string cell;
            if (h <= w - 1) cell = Blanks(w - h) + ElemEntete + " ";
            else if (h == w) cell = ElemEntete;
            else cell = rt::Left(ElemEntete, w);
            TextLine += cell + "\t";
        });
    } else if (KeySub == ElementKey::Value) {
        // The value cell is padded only to the format length, without the column digits that
        // header cells add.
        ReportedStep(ReportToDll(fail), [&] { TextLine += RightAligned(rt::Trim(ElemResultatTexte), Len(ElemFormat)) + "\t"; });
    } else if (KeySub == ElementKey::EndOfRow) {
        // The column counter is reset together with the line, so the next header row counts from 1
        // again.
        ElemEntete = TextLine;
        TextLine.clear();
        TextColumn = 0;
    } else {
        TextLine += "\t";
    }
}

void ElementTables::Core(double KeySub, std::string& ElemEntete, const std::string& ElemFormat,
                         double ElemResultatDouble, int& CurrentRow, int& NbCol, int& CurrentCol,
                         const std::string& ElemResultatTexte) {
    constexpr const char* fail = "ElementTab fail";
    auto report = [&] {
        CurrentCol = static_cast<int>(ValueColumn);
        CurrentRow = static_cast<int>(Row);
        NbCol = static_cast<int>(HeaderCount);
    };
    const bool control = KeySub == ElementKey::EndOfRow || KeySub == ElementKey::Report ||
                         KeySub == ElementKey::NewTable || KeySub == ElementKey::NewRows;
    // A Header or Value that arrives while no header is counted clears the line and the counters
    // first, so whatever was left from an earlier table is dropped.
    if (!control && HeaderCount == 0) {
        Line.clear();
        ValueColumn = 0;
        Row = 0;
        HeaderCount = 0;
    }
    if (KeySub == ElementKey::Header) {
        ReportedStep(ReportToDll(fail), [&] {
            // The count stops at 90, so later headers overwrite the 90th stored header.
            if (HeaderCount < kElementColumns) HeaderCount += 1;
            const std::string cell = NumericHeaderCell(ElemEntete, ElemFormat);
            headers_[static_cast<long>(HeaderCount)] = cell;
            Line += cell;
        });
    } else if (KeySub == ElementKey::Value) {
        std::string text;
        ReportedStep(ReportToDll(fail), [&] {
            if (ValueColumn < kElementColumns) ValueColumn += 1;
            const long w = Len(ElemFormat);
            text = FormatPattern(ElemResultatDouble, ElemFormat);
            const double a = std::fabs(ElemResultatDouble);
            // The time columns are recognised by the header text that the caller passes in
            // ElemEntete with each value, and they always keep their pattern format.
            const bool timeColumn = ElemEntete == "time(s)" || ElemEntete == "TimeJD";
            // Example: format "0.000000" (width 8) in mode 1 shows 12345.678 with 4 significant
            // digits. Mode 2 with the same width uses 2 digits, and only above one million.
            if (!timeColumn && NotHighPMode == 1 && a > 1000) text = FormatSignif(ElemResultatDouble, static_cast<int>(w / 2));
            else if (!timeColumn && NotHighPMode == 2 && a > 1000000)
                text = FormatSignif(ElemResultatDouble, static_cast<int>(w / 3));
            text = RightAligned(text, w);
        });
        ReportedStep(ReportToDll(fail), [&] {
            // The first value after a reset moves to row 1 and tells the caller at once, before
            // the final report.
            if (Row == 0) {
                Row = 1;
                CurrentRow = 1;
            }
            auto& col = values_[static_cast<std::size_t>(ValueColumn) - 1];
            const auto at = static_cast<std::size_t>(Row) - 1;
            // The column grows only up to the current row, and any skipped rows are filled with 0.
            if (col.size() <= at) col.resize(at + 1, 0.0);
            col[at] = ElemResultatDouble;
        });
        // A text given by the caller replaces the formatted number; the formatted one is used only
        // when ElemResultatTexte is empty.
        ReportedStep(ReportToDll(fail), [&] { Line += ElemResultatTexte.empty() ? text : ElemResultatTexte; });
    } else if (KeySub == ElementKey::EndOfRow) {
        ElemEntete = Line;
        Line.clear();
        // The report runs before ValueColumn is cleared, so the caller sees the finished row's
        // number and column count. The early return skips the final report, which would show the
        // cleared values.
        report();
        ValueColumn = 0;
        Row = Row >= kElementRows ? 1 : Row + 1;
        return;
    } else if (KeySub == ElementKey::NewTable) {
        // headers_ and values_ are kept here. They are overwritten from column 1 and row 1 as the
        // new table fills, so Value can still return old numbers from rows the new table has not
        // reached.
        ElemEntete = Line;
        Line.clear();
        ValueColumn = 0;
        Row = 0;
        HeaderCount = 0;
    } else if (KeySub == ElementKey::NewRows) {
        ElemEntete = Line;
        Line.clear();
        ValueColumn = 0;
        Row = 0;
    }
    report();
}
