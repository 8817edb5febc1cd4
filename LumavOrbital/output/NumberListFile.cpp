/*
 * Turns blank-separated lists of numbers, given inline or as a file name, into values.
 * ReadNumberListFile trims its text and either tokenises it directly or reads the file's lines
 * through ReadListFileLines and NumberListValues. It then copies the values from index 1 into the
 * caller's array. ParseNumberListText yields the same values from a file's whole text.
 */
#include "LumavOrbital/output/NumberListFile.h"

#include "LumavOrbital/database/DataDirectory.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"

std::vector<double> NumberListTokens(std::string_view line) {
    std::vector<double> values;
    std::size_t pos = 0;
    // Skips blanks, then takes the token up to the next blank: "  1.5  2" gives 1.5 and 2. Only
    // the space character separates tokens.
    for (;;) {
        pos = line.find_first_not_of(' ', pos);
        if (pos == std::string_view::npos) break;
        std::size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        values.push_back(rt::Val(line.substr(pos, end - pos)));
        pos = end;
    }
    return values;
}

namespace {
bool IsCommentOrEmpty(const std::string& trimmed) {
    return trimmed.empty() || trimmed[0] == '%' || trimmed[0] == '$' || trimmed[0] == ';';
}
}  // namespace

std::vector<double> NumberListValues(const std::vector<std::string>& lines) {
    std::vector<double> values;
    for (const std::string& line : lines) {
        const std::string trimmed = rt::Trim(line);
        if (IsCommentOrEmpty(trimmed)) continue;
        for (double v : NumberListTokens(trimmed)) values.push_back(v);
    }
    return values;
}

std::vector<double> ParseNumberListText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The "<=" makes empty text one empty line. A final newline leaves start equal to the size, so
    // it adds one trailing empty line, which NumberListValues drops.
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        lines.emplace_back(text.substr(start, end - start));
        if (end == text.size()) break;
        // CR LF counts as one break; a lone CR or LF counts as one each.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return NumberListValues(lines);
}

std::vector<std::string> ReadListFileLines(const std::string& path) {
    std::vector<std::string> lines;
    const int f = rt::FreeFile();
    rt::Open(path, rt::OpenMode::Input, f);
    try {
        while (!rt::Eof(f)) lines.push_back(rt::LineInput(f));
    } catch (...) {
        rt::Close(f);
        throw;
    }
    rt::Close(f);
    return lines;
}

std::string NumberListPath(const std::string& name) {
    // InStr is 1-based, so a colon at position 2 means a drive letter such as "C:".
    if (rt::InStr(name, ":") == 2) return name;
    return rt::PathInFolder(DataDirectory, name);
}

void ReadNumberListFile(const std::string& text, double& count, rt::DynArray<double>& values, double fromFile) {
    const std::string trimmed = rt::Trim(text);
    std::vector<double> read;
    if (fromFile != 0) {
        read = NumberListValues(ReadListFileLines(NumberListPath(trimmed)));
    } else {
        read = NumberListTokens(trimmed);
    }
    // Stored one by one: the value past the array's end raises, as the list's reader always did.
    for (std::size_t i = 0; i < read.size(); ++i) values[static_cast<long>(i) + 1] = read[i];
    // Set only after every value was stored, so a raise while storing leaves count as it was.
    count = static_cast<double>(read.size());
}
