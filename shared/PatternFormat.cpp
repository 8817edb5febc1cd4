#include "shared/PatternFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One section of a number pattern, read once into its parts.
struct NumberSection {
    std::string prefix;        // literals before the first placeholder
    std::string suffix;        // literals after it
    // Literals between the placeholders of the whole part ("# ##0."), each with the count of those
    // placeholders to its left, left to right.
    std::vector<std::pair<int, std::string>> inner;
    int intZeros = 0;          // "0" placeholders before the point
    int intPlaceholders = 0;   // all placeholders before the point
    bool grouping = false;
    bool hasPoint = false;
    int fracZeros = 0;         // leading "0" placeholders after the point: digits always written
    int fracPlaceholders = 0;
    bool exponent = false;
    bool exponentPlus = false; // "E+": the sign is written for positive exponents too
    int exponentDigits = 0;
};

NumberSection ParseSection(const std::string& s) {
    NumberSection sec;
    bool seenPlaceholder = false;
    bool zerosRunOpen = true;  // still in the leading run of "0" after the point
    auto literal = [&](const std::string& text) {
        if (seenPlaceholder) sec.suffix += text; else sec.prefix += text;
    };
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            // The escaped character may be several bytes in UTF-8 ("°"): copy the whole character.
            std::size_t len = 1;
            unsigned char lead = static_cast<unsigned char>(s[i + 1]);
            if (lead >= 0xF0) len = 4; else if (lead >= 0xE0) len = 3; else if (lead >= 0xC0) len = 2;
            literal(s.substr(i + 1, len));
            i += len;
        } else if (c == '"') {
            std::size_t end = s.find('"', i + 1);
            if (end == std::string::npos) end = s.size();
            literal(s.substr(i + 1, end - i - 1));
            i = end;
        } else if (c == '0' || c == '#') {
            seenPlaceholder = true;
            if (sec.exponent) {
                ++sec.exponentDigits;
            } else if (sec.hasPoint) {
                ++sec.fracPlaceholders;
                if (c == '0' && zerosRunOpen) ++sec.fracZeros; else zerosRunOpen = false;
            } else {
                if (!sec.suffix.empty()) {
                    sec.inner.emplace_back(sec.intPlaceholders, sec.suffix);
                    sec.suffix.clear();
                }
                ++sec.intPlaceholders;
                if (c == '0') ++sec.intZeros;
            }
        } else if (c == '.' && !sec.hasPoint && !sec.exponent) {
            seenPlaceholder = true;
            sec.hasPoint = true;
        } else if (c == ',' && seenPlaceholder && !sec.hasPoint && !sec.exponent) {
            sec.grouping = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < s.size() && (s[i + 1] == '+' || s[i + 1] == '-') &&
                   seenPlaceholder && !sec.exponent) {
            sec.exponent = true;
            sec.exponentPlus = s[i + 1] == '+';
            ++i;
        } else {
            literal(std::string(1, c));
        }
    }
    return sec;
}

// Adds one unit at the last digit of int+frac, carrying to the left.
void Increment(std::string& intPart, std::string& fracPart) {
    for (std::size_t i = fracPart.size(); i-- > 0;) {
        if (fracPart[i] == '9') { fracPart[i] = '0'; } else { ++fracPart[i]; return; }
    }
    for (std::size_t i = intPart.size(); i-- > 0;) {
        if (intPart[i] == '9') { intPart[i] = '0'; } else { ++intPart[i]; return; }
    }
    intPart.insert(intPart.begin(), '1');
}

std::string Group(const std::string& digits, const std::string& sep) {
    if (sep.empty() || digits.size() <= 3) return digits;
    std::string out;
    std::size_t first = digits.size() % 3;
    if (first == 0) first = 3;
    out = digits.substr(0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) out += sep + digits.substr(i, 3);
    return out;
}

std::string TrimFraction(std::string frac, int keep) {
    while (static_cast<int>(frac.size()) > keep && frac.back() == '0') frac.pop_back();
    return frac;
}

std::string FixedBody(double magnitude, const NumberSection& sec, const std::string& dec,
                      const std::string& thou) {
    std::string digits;
    int e10 = 0;
    SignificantDigits(magnitude, digits, e10);
    const int f = sec.fracPlaceholders;
    std::string intPart, fracPart;
    const int pointPos = magnitude == 0 ? 1 : e10 + 1;
    if (magnitude == 0) {
        intPart = "0";
    } else if (pointPos <= 0) {
        fracPart = std::string(static_cast<std::size_t>(-pointPos), '0') + digits;
    } else if (pointPos >= static_cast<int>(digits.size())) {
        intPart = digits + std::string(static_cast<std::size_t>(pointPos) - digits.size(), '0');
    } else {
        intPart = digits.substr(0, static_cast<std::size_t>(pointPos));
        fracPart = digits.substr(static_cast<std::size_t>(pointPos));
    }
    // Halves away from zero, on the decimal digits.
    if (static_cast<int>(fracPart.size()) > f) {
        bool up = fracPart[static_cast<std::size_t>(f)] >= '5';
        fracPart.resize(static_cast<std::size_t>(f));
        if (up) Increment(intPart, fracPart);
    } else {
        fracPart.append(static_cast<std::size_t>(f) - fracPart.size(), '0');
    }
    std::size_t nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? std::string() : intPart.substr(nz);
    if (static_cast<int>(intPart.size()) < sec.intZeros)
        intPart.insert(0, static_cast<std::size_t>(sec.intZeros) - intPart.size(), '0');
    if (sec.grouping) intPart = Group(intPart, thou);
    // A literal between digit placeholders stands at its place counted from the right, when a digit
    // is written on its left; digits beyond the pattern go before the first placeholder.
    for (const auto& [left, text] : sec.inner) {
        const std::size_t right = static_cast<std::size_t>(sec.intPlaceholders - left);
        if (intPart.size() > right) intPart.insert(intPart.size() - right, text);
    }
    std::string out = intPart;
    if (sec.hasPoint) out += dec;
    out += TrimFraction(fracPart, sec.fracZeros);
    return out;
}

std::string ExponentBody(double magnitude, const NumberSection& sec, const std::string& dec) {
    std::string digits;
    int e10 = 0;
    SignificantDigits(magnitude, digits, e10);
    const int k = sec.intPlaceholders;
    const int keep = std::max(1, k + sec.fracPlaceholders);
    int expo = 0;
    if (magnitude != 0) {
        if (static_cast<int>(digits.size()) > keep) {
            bool up = digits[static_cast<std::size_t>(keep)] >= '5';
            digits.resize(static_cast<std::size_t>(keep));
            if (up) {
                std::string none;
                Increment(digits, none);
                if (static_cast<int>(digits.size()) > keep) {  // 9.99 rounded up to 10.0
                    digits.resize(static_cast<std::size_t>(keep));
                    ++e10;
                }
            }
        }
        expo = e10 - (k - 1);
    } else {
        digits = "0";
    }
    digits.append(static_cast<std::size_t>(std::max(0, keep - static_cast<int>(digits.size()))), '0');
    std::string intPart = digits.substr(0, static_cast<std::size_t>(std::max(0, k)));
    std::string fracPart = digits.substr(static_cast<std::size_t>(std::max(0, k)));
    if (magnitude == 0) intPart = std::string(static_cast<std::size_t>(std::max(1, sec.intZeros)), '0');
    std::string out = intPart;
    if (sec.hasPoint) out += dec;
    out += TrimFraction(fracPart, sec.fracZeros);
    std::string e = std::to_string(std::abs(expo));
    if (static_cast<int>(e.size()) < sec.exponentDigits)
        e.insert(0, static_cast<std::size_t>(sec.exponentDigits) - e.size(), '0');
    out += "E";
    if (expo < 0) out += "-"; else if (sec.exponentPlus) out += "+";
    return out + e;
}

std::vector<std::string> SplitSections(const std::string& pattern) {
    std::vector<std::string> sections(1);
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\' && i + 1 < pattern.size()) {
            sections.back() += c;
            sections.back() += pattern[++i];
            continue;
        }
        if (c == '"') quoted = !quoted;
        if (c == ';' && !quoted) { sections.emplace_back(); continue; }
        sections.back() += c;
    }
    return sections;
}

}  // namespace

void SignificantDigits(double value, std::string& digits, int& exponent10) {
    double a = std::fabs(value);
    if (a == 0 || !std::isfinite(a)) {
        digits = "0";
        exponent10 = 0;
        return;
    }
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.14e", a);
    digits.clear();
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9') digits += *p;
    exponent10 = *p == 'e' ? std::atoi(p + 1) : 0;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string ApplyNumberPattern(double value, const std::string& pattern, const std::string& decimalSep,
                               const std::string& thousandsSep) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    std::vector<std::string> sections = SplitSections(pattern);
    const bool negative = value < 0;
    const bool useSecond = negative && sections.size() >= 2 && !sections[1].empty();
    NumberSection sec = ParseSection(useSecond ? sections[1] : sections[0]);
    double magnitude = std::fabs(value);
    std::string body = sec.exponent ? ExponentBody(magnitude, sec, decimalSep)
                                    : FixedBody(magnitude, sec, decimalSep, thousandsSep);
    std::string out = sec.prefix + body + sec.suffix;
    // A one-section pattern writes the minus sign in front of everything the section writes.
    if (negative && !useSecond) out.insert(0, "-");
    return out;
}

std::string InvariantNumber(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : " Infinity";
    if (value == 0) return " 0";
    const std::string lead = value < 0 ? "-" : " ";
    std::string digits;
    int e10 = 0;
    SignificantDigits(value, digits, e10);
    if (e10 >= 15 || e10 < -4) {
        std::string m = digits.substr(0, 1);
        if (digits.size() > 1) m += "." + digits.substr(1);
        std::string e = std::to_string(std::abs(e10));
        if (e.size() < 2) e.insert(0, "0");
        return lead + m + "E" + (e10 < 0 ? "-" : "+") + e;
    }
    std::string intPart, fracPart;
    if (e10 < 0) {
        fracPart = std::string(static_cast<std::size_t>(-e10 - 1), '0') + digits;
    } else if (e10 + 1 >= static_cast<int>(digits.size())) {
        intPart = digits + std::string(static_cast<std::size_t>(e10 + 1) - digits.size(), '0');
    } else {
        intPart = digits.substr(0, static_cast<std::size_t>(e10 + 1));
        fracPart = digits.substr(static_cast<std::size_t>(e10 + 1));
    }
    return lead + intPart + (fracPart.empty() ? "" : "." + fracPart);
}
