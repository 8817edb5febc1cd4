#include "platform/runtime/Numbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/locale/Locale.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/RuntimeError.h"

namespace rt {

namespace {

// Shortest text of x with at most `digits` significant digits, exponent form as the runtime wrote it.
// std::to_chars is used because printf follows the process locale's decimal separator.
std::string GeneralForm(double x, int digits) {
    if (x == 0) return "0";  // also -0
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Inf" : "-Inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

}  // namespace

std::string NumberText(double x) { return GeneralForm(x, 15); }

namespace {

// Str's form: the sign or a blank, and no zero before the point of a number below 1.
std::string StrForm(std::string s) {
    if (s.size() > 1 && s[0] == '0' && s[1] == '.') s.erase(0, 1);
    else if (s.size() > 2 && s[0] == '-' && s[1] == '0' && s[2] == '.') s.erase(1, 1);
    return (s[0] == '-') ? s : " " + s;
}

}  // namespace

std::string Str(double x) { return StrForm(GeneralForm(x, 15)); }

std::string Str(float x) { return StrForm(GeneralForm(static_cast<double>(x), 7)); }

std::string PrintForm(double x) {
    std::string s = GeneralForm(x, 15);
    std::size_t point = s.find('.');
    if (point != std::string::npos) s.replace(point, 1, DecimalSeparator());
    return (s[0] == '-' ? s : " " + s) + " ";
}

std::string Str(long long x) {
    std::string s = std::to_string(x);
    return x < 0 ? s : " " + s;
}

double Val(std::string_view text) {
    // Blanks, tabs and line feeds do not count anywhere in the text.
    std::string s;
    s.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n') s += c;

    std::size_t i = 0;
    if (s.size() >= 2 && s[0] == '&') {
        char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(s[1])));
        int base = 0;
        if (kind == 'H') base = 16;
        else if (kind == 'O') base = 8;
        if (base != 0) {
            std::uint64_t v = 0;
            std::size_t n = 0;
            for (i = 2; i < s.size(); ++i) {
                int d = -1;
                char c = s[i];
                if (c >= '0' && c <= '9') d = c - '0';
                else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                if (d < 0 || d >= base) break;
                v = v * base + d;
                ++n;
                if (v > 0xFFFFFFFFull) Raise(ErrOverflow, "Overflow");
            }
            if (n == 0) return 0;
            // A short constant is an Integer and a longer one a Long, both signed.
            bool asInteger = (base == 16) ? n <= 4 : v <= 0xFFFF;
            if (asInteger) return static_cast<double>(static_cast<std::int16_t>(v));
            return static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(v)));
        }
        return 0;
    }

    std::string num;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) num += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num += s[i++]; digits = true; }
    if (i < s.size() && s[i] == '.') {
        num += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { num += s[i++]; digits = true; }
    }
    if (!digits) return 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t j = i + 1;
        std::string exp = "E";
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) exp += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { exp += s[j++]; expDigits = true; }
        if (expDigits) num += exp;
    }
    const char* first = num.data();
    if (*first == '+') ++first;
    double v = 0;
    auto res = std::from_chars(first, num.data() + num.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Too small is zero; too large is the runtime's error. Tell them apart by the decimal
        // magnitude: position of the first significant digit plus the exponent.
        long magnitude = 0;
        std::size_t k = (num[0] == '+' || num[0] == '-') ? 1 : 0;
        std::size_t point = num.find('.');
        std::size_t expPos = num.find('E');
        std::size_t mantEnd = expPos == std::string::npos ? num.size() : expPos;
        std::size_t intEnd = point == std::string::npos ? mantEnd : point;
        while (k < intEnd && num[k] == '0') ++k;
        if (k < intEnd) {
            magnitude = static_cast<long>(intEnd - k);
        } else if (point != std::string::npos) {
            std::size_t f = point + 1;
            while (f < mantEnd && num[f] == '0') ++f;
            magnitude = -static_cast<long>(f - point - 1);
        }
        long e = 0;
        if (expPos != std::string::npos) {
            const char* ep = num.data() + expPos + 1;
            if (*ep == '+') ++ep;
            auto r = std::from_chars(ep, num.data() + num.size(), e);
            if (r.ec == std::errc::result_out_of_range) e = (*ep == '-') ? -100000 : 100000;
        }
        // An exponent near the limits of a long would overflow the sum: the sum then has the
        // exponent's sign, the mantissa's magnitude being far smaller.
        long scale = 0;
        const bool large = __builtin_add_overflow(magnitude, e, &scale) ? e > 0 : scale > 0;
        if (large) Raise(ErrOverflow, "Overflow");
        return 0;
    }
    return v;
}

std::string CStr(double x) {
    std::string s = GeneralForm(x, 15);
    std::size_t point = s.find('.');
    if (point != std::string::npos) s.replace(point, 1, DecimalSeparator());
    return s;
}

std::string CStr(long long x) { return std::to_string(x); }

namespace {

// Half to even at the whole number, whatever the floating-point rounding mode in force.
double RoundHalfEven(double x) {
    double f = std::floor(x);
    double diff = x - f;
    if (diff > 0.5) return f + 1;
    if (diff < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

}  // namespace

int CInt(double x) {
    const auto r = IntegerIfInRange<std::int16_t>(RoundHalfEven(x));
    if (!r) Raise(ErrOverflow, "Overflow");
    return *r;
}

long CLng(double x) {
    const auto r = IntegerIfInRange<std::int32_t>(RoundHalfEven(x));
    if (!r) Raise(ErrOverflow, "Overflow");
    return *r;
}

double Round(double x, int digits) {
    if (digits < 0) Raise(ErrInvalidCall, "Invalid procedure call or argument");
    if (!std::isfinite(x)) Raise(ErrOverflow, "Overflow");
    if (digits > 22) return x;
    double scale = std::pow(10.0, digits);
    double scaled = x * scale;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 4503599627370496.0) return x;  // no fraction left
    return RoundHalfEven(scaled) / scale;
}

double Int(double x) { return std::floor(x); }

double Fix(double x) { return std::trunc(x); }

int Sgn(double x) { return (x > 0) - (x < 0); }

namespace {

std::string InBase(double x, int base) {
    auto v = static_cast<std::uint32_t>(static_cast<std::int32_t>(CLng(x)));
    if (v == 0) return "0";
    std::string out;
    while (v) {
        out += "0123456789ABCDEF"[v % static_cast<unsigned>(base)];
        v /= static_cast<unsigned>(base);
    }
    return std::string(out.rbegin(), out.rend());
}

}  // namespace

std::string Hex(double x) { return InBase(x, 16); }
std::string Oct(double x) { return InBase(x, 8); }

}  // namespace rt
