#include "LumavOrbital/settings/ThrustEventsFile.h"

#include <cstdlib>
#include <filesystem>

#include "LumavOrbital/output/NumberListFile.h"
#include "platform/runtime/Strings.h"

namespace fs = std::filesystem;

namespace {

bool IsComment(const std::string& trimmed) {
    return !trimmed.empty() && (trimmed[0] == '$' || trimmed[0] == '%' || trimmed[0] == ';');
}

// The date of a "$DATE" line: the text after the second "$" (or, without one, the first "%").
std::string DateOf(const std::string& trimmed) {
    std::size_t p = trimmed.find('$', 1);
    if (p == std::string::npos) p = trimmed.find('%', 1);
    if (p == std::string::npos) return {};
    return rt::Trim(trimmed.substr(p + 1));
}

}  // namespace

double LeadingNumber(const std::string& token) {
    std::string digits;
    std::size_t i = 0;
    if (i < token.size() && (token[i] == '+' || token[i] == '-')) digits += token[i++];
    bool dot = false, exp = false, any = false;
    for (; i < token.size(); ++i) {
        const char c = token[i];
        if (c == '\t' || c == '\n' || c == ' ') continue;  // stripped, as a number text's blanks are
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && !dot && !exp) {
            digits += c;
            dot = true;
        } else if ((c == 'e' || c == 'E') && any && !exp) {
            exp = true;
            digits += c;
            if (i + 1 < token.size() && (token[i + 1] == '+' || token[i + 1] == '-')) digits += token[++i];
        } else {
            break;
        }
    }
    return any ? std::strtod(digits.c_str(), nullptr) : 0.0;
}

ThrustEvents ParseThrustEvents(const std::vector<std::string>& lines) {
    ThrustEvents ev;
    // The date comes from the header: the comment lines before the first value line.
    for (const std::string& line : lines) {
        const std::string t = rt::Trim(line);
        if (!IsComment(t)) break;
        if (rt::UCase(t.substr(0, 5)) == "$DATE") {
            const std::string date = DateOf(t);
            if (!date.empty()) ev.dateText = date;
        }
    }
    // The values are held in blocks of 100 as the lines are.
    const std::size_t capacity = ((lines.size() + 99) / 100) * 100;
    ev.values = NumberListValues(lines);
    if (ev.values.size() > capacity) ev.overCapacity = true;
    return ev;
}

ThrustEvents ReadThrustEvents(const std::string& path) { return ParseThrustEvents(ReadListFileLines(path)); }

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code ec;
    if (fs::exists(a, ec) && fs::exists(b, ec)) return fs::equivalent(a, b, ec);
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec);
}
