#include "shared/NumberLists.h"

#include <cmath>

#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/LocaleNumbers.h"

namespace {

std::string Trimmed(const std::string& text) {
    std::size_t b = text.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(' ') - b + 1);
}

// Plain invariant form without its leading blank.
std::string Plain(double x) {
    std::string s = rt::Str(x);
    return !s.empty() && s[0] == ' ' ? s.substr(1) : s;
}

}  // namespace

rt::DynArray<double> SplitNumbers(const std::string& text, double& count) {
    const std::string s = Trimmed(text);
    std::vector<std::string> items;
    std::size_t from = 0;
    for (;;) {
        std::size_t p = s.find(' ', from);
        items.push_back(s.substr(from, p == std::string::npos ? std::string::npos : p - from));
        if (p == std::string::npos) break;
        from = p + 1;
    }
    if (s.empty()) items.clear();  // no item: an array of 1 to 0 elements cannot be made
    const long n = static_cast<long>(items.size());
    count = n;
    if (n == 0) rt::Raise(rt::ErrSubscriptOutOfRange, "Subscript out of range");
    rt::DynArray<double> values(1, n);
    long k = 0;
    for (const std::string& item : items) {
        if (item.empty()) continue;
        values[++k] = ValText(item);
    }
    count = k;
    return values;
}

rt::DynArray<double> ParseDateNumbers(const std::string& text, double& count) {
    std::string s = text;
    for (char& c : s)
        if (c == '/' || c == ':') c = ' ';
    return SplitNumbers(s, count);
}

std::string ParseNumbers6Item(const std::string& trimmed, long& start) {
    const std::size_t from = static_cast<std::size_t>(start - 1);
    if (from > trimmed.size()) rt::Raise(rt::ErrTypeMismatch, "Type mismatch");
    std::size_t p = trimmed.find(' ', from);
    if (p == std::string::npos) p = trimmed.size();
    start = static_cast<long>(p) + 2;
    return trimmed.substr(from, p - from);
}

std::vector<std::string> DateTextParts(const std::string& text) {
    std::string sep;
    for (const char* candidate : {"/", "-", ":", " "})
        if (text.find(candidate) != std::string::npos) {
            sep = candidate;
            break;
        }
    if (sep.empty()) return {};
    const std::size_t p1 = text.find(sep);
    const std::size_t p2 = text.find(sep, p1 + 1);
    if (p2 == std::string::npos) rt::Raise(rt::ErrInvalidCall, "Invalid procedure call or argument");
    return {text.substr(0, p1), text.substr(p1 + 1, p2 - p1 - 1), text.substr(p2 + 1)};
}

void ParseDateText(const std::string& text, double& year, double& month, double& day, std::string& normalised) {
    const std::vector<std::string> parts = DateTextParts(text);
    if (parts.empty()) return;
    year = ValText(parts[2]);
    month = ValText(parts[1]);
    day = ValText(parts[0]);
    const double h = (day - std::floor(day)) * 24;
    const double m = (h - std::floor(h)) * 60;
    const double s = std::floor((m - std::floor(m)) * 60);
    normalised = Plain(std::floor(day)) + "/" + Plain(month) + "/" + Plain(year) + " " + Plain(std::floor(h)) + ":" +
                 Plain(std::floor(m)) + ":" + Plain(s);
}
