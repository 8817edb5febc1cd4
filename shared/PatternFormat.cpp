#include "shared/PatternFormat.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <cstdint>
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

// A pattern read into its sections: the first for zero and positive values, the second (when the
// pattern has one and it is not empty) for negative values. Later sections are not used.
struct ParsedPattern {
    NumberSection first;
    NumberSection second;
    bool hasSecond = false;
};

ParsedPattern ParsePattern(const std::string& pattern) {
    std::vector<std::string> sections = SplitSections(pattern);
    ParsedPattern parsed;
    parsed.first = ParseSection(sections[0]);
    parsed.hasSecond = sections.size() >= 2 && !sections[1].empty();
    if (parsed.hasSecond) parsed.second = ParseSection(sections[1]);
    return parsed;
}

// The patterns read last, so that a pattern written at every step or for every cell is read once.
// Two entries per set of the table, the older one replaced; each thread has its own table.
class PatternCache {
public:
    const ParsedPattern& Get(std::string_view pattern) {
        const std::size_t hash = Hash(pattern);
        Entry* set = &entries_[(hash % kSets) * kWays];
        for (std::size_t w = 0; w < kWays; ++w) {
            Entry& e = set[w];
            if (e.used && e.hash == hash && e.text == pattern) {
                e.stamp = ++clock_;
                return e.parsed;
            }
        }
        Entry* victim = &set[0];
        for (std::size_t w = 1; w < kWays; ++w)
            if (!set[w].used || (victim->used && set[w].stamp < victim->stamp)) victim = &set[w];
        victim->used = false;  // until the entry is whole again
        victim->text.assign(pattern.data(), pattern.size());
        victim->parsed = ParsePattern(victim->text);
        victim->hash = hash;
        victim->used = true;
        victim->stamp = ++clock_;
        return victim->parsed;
    }

private:
    // The length and three words of the text: enough to tell the program's patterns apart, and
    // cheaper than hashing every byte (a collision only costs a comparison).
    static std::size_t Hash(std::string_view text) {
        const std::size_t n = text.size();
        std::uint64_t h = n * 0x9E3779B97F4A7C15ull;
        if (n >= 8) {
            std::uint64_t a, b, c;
            std::memcpy(&a, text.data(), 8);
            std::memcpy(&b, text.data() + (n - 8) / 2, 8);
            std::memcpy(&c, text.data() + n - 8, 8);
            h ^= a;
            h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ull ^ b;
            h = (h ^ (h >> 31)) * 0x94D049BB133111EBull ^ c;
        } else {
            for (char ch : text) h = (h ^ static_cast<unsigned char>(ch)) * 0x100000001B3ull;
        }
        return static_cast<std::size_t>(h ^ (h >> 32));
    }

    static constexpr std::size_t kSets = 32;
    static constexpr std::size_t kWays = 2;
    struct Entry {
        std::size_t hash = 0;
        std::uint64_t stamp = 0;
        bool used = false;
        std::string text;
        ParsedPattern parsed;
    };
    Entry entries_[kSets * kWays];
    std::uint64_t clock_ = 0;
};

using u128 = unsigned __int128;

constexpr u128 Pow10(int n) {
    u128 p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

constexpr u128 kPow10[] = {Pow10(0),  Pow10(1),  Pow10(2),  Pow10(3),  Pow10(4),  Pow10(5),
                           Pow10(6),  Pow10(7),  Pow10(8),  Pow10(9),  Pow10(10), Pow10(11),
                           Pow10(12), Pow10(13), Pow10(14), Pow10(15), Pow10(16), Pow10(17),
                           Pow10(18), Pow10(19), Pow10(20), Pow10(21), Pow10(22)};

// The 15 significant digits of a in [1E-07, 1E+15), correctly rounded (halves to even, as printf
// rounds the exact binary value), in 128-bit integers: a = m * 2^q exactly, so a * 10^s is
// m * 10^s / 2^-q with m * 10^s below 2^127 for s <= 22.
bool DigitsInRange(double a, char* d, int& exponent10) {
    if (!(a >= 1e-7 && a < 1e15)) return false;
    std::uint64_t bits;
    std::memcpy(&bits, &a, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);  // a is positive and normal here
    const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;                  // -q, from 3 to about 77 in this range
    int e10 = ((biased - 1023) * 78913) >> 18;        // floor(log2(a) * log10(2)), or one less
    constexpr std::uint64_t kLow = 100000000000000ull, kHigh = 1000000000000000ull;
    u128 scaled = 0;
    std::uint64_t whole = 0;
    for (int tries = 0; tries < 3; ++tries) {
        const int s = 14 - e10;
        if (s < 0 || s > 22) return false;
        scaled = static_cast<u128>(m) * kPow10[s];
        whole = static_cast<std::uint64_t>(scaled >> shift);
        if (whole >= kHigh) ++e10;
        else if (whole < kLow) --e10;
        else break;
    }
    if (whole < kLow || whole >= kHigh) return false;
    const u128 rest = scaled & ((static_cast<u128>(1) << shift) - 1);
    const u128 half = static_cast<u128>(1) << (shift - 1);
    if (rest > half || (rest == half && (whole & 1))) ++whole;
    if (whole == kHigh) {  // 9.99...95 rounded up to 10
        whole = kLow;
        ++e10;
    }
    for (int i = 14; i >= 0; --i) {
        d[i] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    }
    exponent10 = e10;
    return true;
}

// The significant digits of |value| (see SignificantDigits) into `d` (15 chars at least), their
// count returned. Outside the integer range, to_chars gives the digits printf("%.14e") gives, exactly
// rounded, without the locale.
int DigitsOf(double value, char* d, int& exponent10) {
    const double a = std::fabs(value);
    if (a == 0 || !std::isfinite(a)) {
        d[0] = '0';
        exponent10 = 0;
        return 1;
    }
    if (!DigitsInRange(a, d, exponent10)) {
        char buf[32];
        const auto end = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 14).ptr;
        // "d.ddddddddddddddesXX"
        d[0] = buf[0];
        std::memcpy(d + 1, buf + 2, 14);
        int e = 0;
        for (const char* p = buf + 18; p < end; ++p) e = e * 10 + (*p - '0');
        exponent10 = buf[17] == '-' ? -e : e;
    }
    int n = 15;
    while (n > 1 && d[n - 1] == '0') --n;
    return n;
}

// Appends a fraction of `stored` characters of `digits` followed by `zeros` zeros, less its trailing
// zeros beyond the first `keep` places.
void AppendFraction(std::string& out, const char* digits, std::size_t stored, std::size_t zeros, std::size_t keep) {
    std::size_t total = stored + zeros;
    while (total > keep && (total > stored || digits[total - 1] == '0')) --total;
    if (total <= stored) {
        out.append(digits, total);
    } else {
        out.append(digits, stored);
        out.append(total - stored, '0');
    }
}

void FixedBody(std::string& out, double magnitude, const NumberSection& sec, std::string_view dec,
               std::string_view thou) {
    char d[16];
    int e10 = 0;
    const int n = DigitsOf(magnitude, d, e10);
    const std::size_t f = static_cast<std::size_t>(sec.fracPlaceholders);
    // num[0] is room for a carry out of the first digit; the whole part from num[1], the fraction
    // after it.
    char num[720];
    std::size_t start = 1, intLen = 0, fracLen = 0;
    const int pointPos = magnitude == 0 ? 1 : e10 + 1;
    if (magnitude == 0) {
        num[1] = '0';
        intLen = 1;
    } else if (pointPos <= 0) {
        fracLen = static_cast<std::size_t>(-pointPos);
        std::memset(num + 1, '0', fracLen);
        std::memcpy(num + 1 + fracLen, d, static_cast<std::size_t>(n));
        fracLen += static_cast<std::size_t>(n);
    } else if (pointPos >= n) {
        std::memcpy(num + 1, d, static_cast<std::size_t>(n));
        std::memset(num + 1 + n, '0', static_cast<std::size_t>(pointPos - n));
        intLen = static_cast<std::size_t>(pointPos);
    } else {
        std::memcpy(num + 1, d, static_cast<std::size_t>(n));
        intLen = static_cast<std::size_t>(pointPos);
        fracLen = static_cast<std::size_t>(n - pointPos);
    }
    std::size_t fracZerosAdded = 0;
    // Halves away from zero, on the decimal digits.
    if (fracLen > f) {
        const bool up = num[1 + intLen + f] >= '5';
        fracLen = f;
        if (up) {
            std::size_t i = 1 + intLen + fracLen;
            while (i-- > 1 && num[i] == '9') num[i] = '0';
            if (i == 0) {  // every digit was 9
                num[0] = '1';
                start = 0;
                ++intLen;
            } else {
                ++num[i];
            }
        }
    } else {
        fracZerosAdded = f - fracLen;
    }
    const char* frac = num + start + intLen;
    while (intLen > 0 && num[start] == '0') ++start, --intLen;
    const std::size_t pad =
        static_cast<std::size_t>(sec.intZeros) > intLen ? static_cast<std::size_t>(sec.intZeros) - intLen : 0;
    const std::size_t intBegin = out.size();
    const std::size_t total = pad + intLen;
    if (sec.grouping && !thou.empty() && total > 3) {
        std::size_t group = total % 3 == 0 ? 3 : total % 3;
        for (std::size_t i = 0; i < total; ++i) {
            if (group == 0) {
                out.append(thou);
                group = 3;
            }
            out += i < pad ? '0' : num[start + i - pad];
            --group;
        }
    } else {
        out.append(pad, '0');
        out.append(num + start, intLen);
    }
    // A literal between digit placeholders stands at its place counted from the right, when a digit
    // is written on its left; digits beyond the pattern go before the first placeholder.
    for (const auto& [left, text] : sec.inner) {
        const std::size_t right = static_cast<std::size_t>(sec.intPlaceholders - left);
        if (out.size() - intBegin > right) out.insert(out.size() - right, text);
    }
    if (sec.hasPoint) out.append(dec);
    AppendFraction(out, frac, fracLen, fracZerosAdded, static_cast<std::size_t>(sec.fracZeros));
}

void ExponentBody(std::string& out, double magnitude, const NumberSection& sec, std::string_view dec) {
    char d[16];
    int e10 = 0;
    int n = DigitsOf(magnitude, d, e10);
    const int k = sec.intPlaceholders;
    const int keep = std::max(1, k + sec.fracPlaceholders);
    int expo = 0;
    if (magnitude != 0) {
        if (n > keep) {
            const bool up = d[keep] >= '5';
            n = keep;
            if (up) {
                int i = n;
                while (i-- > 0 && d[i] == '9') d[i] = '0';
                if (i < 0) {  // 9.99 rounded up to 10.0
                    d[0] = '1';
                    ++e10;
                } else {
                    ++d[i];
                }
            }
        }
        expo = e10 - (k - 1);
    } else {
        d[0] = '0';
        n = 1;
    }
    // The digits are d[0, n) followed by zeros up to `keep`.
    const std::size_t kk = static_cast<std::size_t>(std::max(0, k));
    const std::size_t nn = static_cast<std::size_t>(n);
    if (magnitude == 0) {
        out.append(static_cast<std::size_t>(std::max(1, sec.intZeros)), '0');
    } else if (kk <= nn) {
        out.append(d, kk);
    } else {
        out.append(d, nn);
        out.append(kk - nn, '0');
    }
    if (sec.hasPoint) out.append(dec);
    const std::size_t stored = kk < nn ? nn - kk : 0;
    const std::size_t fracLen = static_cast<std::size_t>(keep) - kk;
    AppendFraction(out, d + std::min(kk, nn), stored, fracLen - stored, static_cast<std::size_t>(sec.fracZeros));
    out += 'E';
    if (expo < 0) out += '-'; else if (sec.exponentPlus) out += '+';
    char e[16];
    const auto end = std::to_chars(e, e + sizeof e, expo < 0 ? -expo : expo).ptr;
    const std::size_t len = static_cast<std::size_t>(end - e);
    if (static_cast<std::size_t>(sec.exponentDigits) > len)
        out.append(static_cast<std::size_t>(sec.exponentDigits) - len, '0');
    out.append(e, len);
}

}  // namespace

void SignificantDigits(double value, std::string& digits, int& exponent10) {
    char d[16];
    const int n = DigitsOf(value, d, exponent10);
    digits.assign(d, static_cast<std::size_t>(n));
}

std::string ApplyNumberPattern(double value, std::string_view pattern, std::string_view decimalSep,
                               std::string_view thousandsSep) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    static thread_local PatternCache cache;
    const ParsedPattern& parsed = cache.Get(pattern);
    const bool negative = value < 0;
    const bool useSecond = negative && parsed.hasSecond;
    const NumberSection& sec = useSecond ? parsed.second : parsed.first;
    const double magnitude = std::fabs(value);
    std::string out;
    // A one-section pattern writes the minus sign in front of everything the section writes.
    if (negative && !useSecond) out += '-';
    out += sec.prefix;
    if (sec.exponent) ExponentBody(out, magnitude, sec, decimalSep);
    else FixedBody(out, magnitude, sec, decimalSep, thousandsSep);
    out += sec.suffix;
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
