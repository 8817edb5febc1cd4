#include "shared/TextRoutines.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/runtime/Files.h"
#include "platform/runtime/RuntimeError.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

std::string TrimBlanks(const std::string& s) {
    std::size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::size_t LastSeparator(const std::string& s) { return s.find_last_of("\\/"); }

}  // namespace

std::string TrimUcase(const std::string& text) {
    // Character by character, as the toolkit upper-cases: accented letters change, but no letter
    // becomes two (so "ß" stays).
    QString q = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    for (QChar& c : q) c = c.toUpper();
    QByteArray u = q.toUtf8();
    return TrimBlanks(std::string(u.constData(), static_cast<std::size_t>(u.size())));
}

bool TrimUcaseIs(const std::string& text, std::string_view upper) {
    // Outside ASCII a letter may upper-case into an ASCII one ("\u017F" becomes "S"): the full routine.
    for (unsigned char c : text)
        if (c >= 0x80) return TrimUcase(text) == upper;
    std::size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    if (e - b != upper.size()) return false;
    for (std::size_t k = 0; k < upper.size(); ++k) {
        char c = text[b + k];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != upper[k]) return false;
    }
    return true;
}

double SgnNonZero(double x) { return x >= 0 ? 1.0 : -1.0; }

std::string StripQuotes(const std::string& text) {
    std::string s = TrimBlanks(text);
    if (!s.empty() && s.front() == '"' && s.back() == '"') {
        if (s.size() < 2) rt::Raise(rt::ErrInvalidCall, "Invalid procedure call or argument");
        s = s.substr(1, s.size() - 2);
    }
    return s;
}

bool IsUncPath(const std::string& path) {
    return path.size() > 1 && IsSeparator(path[0]) && IsSeparator(path[1]);
}

std::optional<std::string> UncShareRoot(const std::string& path) {
    if (!IsUncPath(path)) return std::nullopt;
    std::size_t p1 = path.find('\\', 2);
    if (p1 == std::string::npos) return std::nullopt;
    std::size_t p2 = path.find('\\', p1 + 1);
    if (p2 == std::string::npos) return path;
    return path.substr(0, p2);
}

std::string PathRoot(const std::string& path) {
    if (IsUncPath(path)) return UncShareRoot(path).value_or(std::string());
    if (!path.empty() && path[0] == '/') return "/";
    return path.substr(0, 2);
}

void AddBackslash(std::string& folder) {
    std::string trimmed = TrimBlanks(folder);
    if (!trimmed.empty() && IsSeparator(trimmed.back())) return;
    std::size_t e = folder.find_last_not_of(' ');
    folder = (e == std::string::npos ? std::string() : folder.substr(0, e + 1)) + "/";
}

bool FileExists(const std::string& path) {
    try {
        std::string p = StripQuotes(path);
        if (!p.empty() && IsSeparator(p.back())) p.pop_back();
        if (p.empty()) return false;
        p = rt::NativePath(p);  // stored paths may use "\" and another case
        std::error_code ec;
        // A folder opens for reading on Linux; it is not a file.
        if (std::filesystem::is_directory(p, ec)) return false;
        std::ifstream f(p, std::ios::binary);
        return f.is_open();
    } catch (const std::exception&) {
        return false;
    }
}

bool DirExists(const std::string& folder) {
    try {
        std::string copy = folder;
        AddBackslash(copy);
        std::error_code ec;
        return std::filesystem::is_directory(rt::NativePath(copy), ec);
    } catch (const std::exception&) {
        return false;
    }
}

void SplitFilePath(const std::string& fullName, std::string& folder, std::string& fileName) {
    std::size_t p = LastSeparator(fullName);
    if (p == std::string::npos) {
        folder.clear();
        fileName = fullName;
    } else {
        folder = fullName.substr(0, p + 1);
        fileName = fullName.substr(p + 1);
    }
}

void PathDir(const std::string& path, std::string& folder) {
    std::size_t p = LastSeparator(path);
    folder = (p == std::string::npos || p == 0) ? std::string() : path.substr(0, p);
}

void SplitPastedRows(const std::string& text, rt::DynArray2<std::string>& cells, double& rows, double& cols) {
    const long lo1 = cells.LBound(1), hi1 = cells.UBound(1), lo2 = cells.LBound(2), hi2 = cells.UBound(2);
    rows = 0;
    cols = 0;
    long row = lo1;
    std::size_t pos = 0;
    while (pos < text.size() && row <= hi1) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        long col = lo2;
        std::size_t start = 0;
        for (;;) {
            const std::size_t tab = line.find('\t', start);
            if (col <= hi2) cells(row, col) = line.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
            ++col;
            if (tab == std::string::npos) break;
            start = tab + 1;
        }
        rows = static_cast<double>(row - lo1 + 1);
        if (row == lo1) cols = static_cast<double>(std::min(col, hi2 + 1) - lo2);
        ++row;
        pos = end;
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
    }
}
