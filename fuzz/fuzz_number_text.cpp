// Numbers as text, both ways: the runtime's Val, Str, CStr and conversions, the locale readers of
// typed numbers, and the number pattern formatter with fuzzed patterns. Written numbers read back:
// to 15 significant digits for the runtime's forms (7 for a Single), to the placeholders of a pattern,
// through every locale's separators.
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "fuzz/FuzzSupport.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Numbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/PatternFormat.h"

namespace {

// Separators of real locales: en_US, fr_FR (no-break space, narrow no-break space), de_DE, de_CH
// (apostrophe and right single quotation mark), none, a blank.
const UserLocale kLocales[] = {
    {".", ",", DateOrder::MonthDayYear},          {",", "\xC2\xA0", DateOrder::DayMonthYear},
    {",", "\xE2\x80\xAF", DateOrder::DayMonthYear}, {",", ".", DateOrder::DayMonthYear},
    {".", "'", DateOrder::DayMonthYear},          {".", "\xE2\x80\x99", DateOrder::DayMonthYear},
    {".", "", DateOrder::YearMonthDay},           {",", " ", DateOrder::DayMonthYear},
};
constexpr std::size_t kLocaleCount = sizeof kLocales / sizeof kLocales[0];

void UseLocale(const UserLocale& l) {
    SetLocaleOverride(l);
    ResetLocaleNumbers();  // ValLocale loads the separators once
}

std::string Num(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// x rounded to `digits` significant decimal digits by the C library, the independent reference of
// what a written number must read back as; an infinity when that rounding leaves the Double range.
double Rounded(double x, int digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", digits - 1, x);
    return std::strtod(buf, nullptr);
}

bool Normal(double x) { return std::isfinite(x) && std::fabs(x) >= 1e-300 && std::fabs(x) <= 1e300; }

// Val of a text the runtime wrote for x: the rounded value, or the overflow error when the rounding
// went past the largest Double (as the runtime's own reader does with "1.79769313486232E+308").
void CheckReadsBack(const std::string& what, const std::string& text, double x, int digits) {
    const double expected = Rounded(x, digits);
    double got = 0;
    int error = 0;
    try {
        got = rt::Val(text);
    } catch (const rt::RuntimeError& e) {
        error = e.Number();
    }
    if (std::isinf(expected)) {
        FUZZ_CHECK(error == rt::ErrOverflow, what + " of " + Num(x) + " = " + fuzz::Shown(text));
        return;
    }
    FUZZ_CHECK(error == 0 && got == expected,
               what + " of " + Num(x) + " = " + fuzz::Shown(text) + " reads " + Num(got) + ", error " +
                   std::to_string(error) + ", expected " + Num(expected));
}

void RuntimeForms(fuzz::Reader& in) {
    UseLocale(kLocales[0]);
    const double x = in.Double();
    if (!std::isfinite(x)) {
        // Written, but not a number to read back.
        (void)rt::Str(x), (void)rt::CStr(x), (void)rt::NumberText(x), (void)rt::PrintForm(x);
        return;
    }
    CheckReadsBack("Str", rt::Str(x), x, 15);
    CheckReadsBack("CStr", rt::CStr(x), x, 15);
    CheckReadsBack("NumberText", rt::NumberText(x), x, 15);
    CheckReadsBack("PrintForm", rt::PrintForm(x), x, 15);
    CheckReadsBack("GeneralNumber", GeneralNumber(x), x, 15);
    CheckReadsBack("InvariantNumber", InvariantNumber(x), x, 15);
    const float f = static_cast<float>(x);
    if (std::isfinite(f)) CheckReadsBack("Str(Single)", rt::Str(f), static_cast<double>(f), 7);
    const long long whole = static_cast<long long>(in.U64() >> (in.U8() % 64));
    FUZZ_CHECK(rt::Val(rt::Str(whole)) == static_cast<double>(whole), std::to_string(whole));
}

void Conversions(fuzz::Reader& in) {
    const double x = in.Double();
    const int digits = static_cast<int>(in.U8()) - 2;
    FUZZ_CHECK(std::fegetround() == FE_TONEAREST, "rounding mode");
    const double r = std::nearbyint(x);  // half to even, the reference of CInt and CLng
    auto errorOf = [](auto call) {
        try {
            call();
        } catch (const rt::RuntimeError& e) {
            return e.Number();
        }
        return 0;
    };
    int value = 0;
    long lvalue = 0;
    const int cintError = errorOf([&] { value = rt::CInt(x); });
    if (std::isnan(x) || r < -32768 || r > 32767) FUZZ_CHECK(cintError == rt::ErrOverflow, "CInt " + Num(x));
    else FUZZ_CHECK(cintError == 0 && value == r, "CInt " + Num(x) + " = " + std::to_string(value));
    const int clngError = errorOf([&] { lvalue = rt::CLng(x); });
    if (std::isnan(x) || r < -2147483648.0 || r > 2147483647.0) FUZZ_CHECK(clngError == rt::ErrOverflow, "CLng " + Num(x));
    else FUZZ_CHECK(clngError == 0 && lvalue == r, "CLng " + Num(x) + " = " + std::to_string(lvalue));

    if (clngError == 0) {
        // Hexadecimal and octal texts read back as the Integer (four digits or fewer) or the Long.
        const std::string hex = rt::Hex(x);
        const auto u = static_cast<std::uint32_t>(static_cast<std::int32_t>(lvalue));
        const double asRead = hex.size() <= 4 ? static_cast<std::int16_t>(u) : static_cast<std::int32_t>(u);
        FUZZ_CHECK(rt::Val("&H" + hex) == asRead, "Hex " + Num(x) + " = " + hex);
        const std::string oct = rt::Oct(x);
        const double octRead = u <= 0xFFFF ? static_cast<std::int16_t>(u) : static_cast<std::int32_t>(u);
        FUZZ_CHECK(rt::Val("&O" + oct) == octRead, "Oct " + Num(x) + " = " + oct);
    }

    double rounded = 0;
    const int roundError = errorOf([&] { rounded = rt::Round(x, digits); });
    if (digits < 0) {
        FUZZ_CHECK(roundError == rt::ErrInvalidCall, "Round digits " + std::to_string(digits));
    } else if (!std::isfinite(x)) {
        FUZZ_CHECK(roundError == rt::ErrOverflow, "Round " + Num(x));
    } else {
        FUZZ_CHECK(roundError == 0 && std::isfinite(rounded), "Round " + Num(x));
        const double half = 0.5 * std::pow(10.0, -digits);
        FUZZ_CHECK(std::fabs(rounded - x) <= half * (1 + 1e-9) + std::fabs(x) * 1e-15,
                   "Round(" + Num(x) + ", " + std::to_string(digits) + ") = " + Num(rounded));
    }
    (void)rt::Int(x), (void)rt::Fix(x), (void)rt::Sgn(x);
}

// A number written with a locale's separators by the pattern formatter reads back, through the
// locale readers, as the same number written plainly reads through Val.
void LocaleReaders(fuzz::Reader& in) {
    const UserLocale& l = kLocales[in.U8() % kLocaleCount];
    const double x = in.Double();
    const int frac = in.U8() % 15;
    if (!std::isfinite(x) || std::fabs(x) >= 1e15) return;
    const std::string hashes(static_cast<std::size_t>(frac), '#');
    const std::string text = ApplyNumberPattern(x, "#,##0." + hashes, l.decimalSeparator, l.thousandsSeparator);
    const double expected = rt::Val(ApplyNumberPattern(x, "0." + hashes, ".", ""));
    UseLocale(l);
    int status = 0;
    const double viaLocale = ValLocale(text, status);
    FUZZ_CHECK(viaLocale == expected, fuzz::Shown(text) + " reads " + Num(viaLocale) + ", expected " + Num(expected) +
                                          " (decimal " + fuzz::Shown(l.decimalSeparator) + ", thousands " +
                                          fuzz::Shown(l.thousandsSeparator) + ")");
    const double strict = LocaleStrictNumber(text);
    FUZZ_CHECK(strict == expected, fuzz::Shown(text) + " strictly reads " + Num(strict) + ", expected " + Num(expected));
    FUZZ_CHECK(FormatPattern(x, "#,##0." + hashes) == text, fuzz::Shown(text));
}

// The readers over any text: a number or the runtime's error, never anything else.
void AnyText(fuzz::Reader& in) {
    const UserLocale& l = kLocales[in.U8() % kLocaleCount];
    UseLocale(l);
    const std::string text = in.Rest();
    FUZZ_RAISES_ONLY_RUNTIME({
        const double v = rt::Val(text);
        FUZZ_CHECK(std::isfinite(v), fuzz::Shown(text));
    });
    FUZZ_RAISES_ONLY_RUNTIME({
        int status = 0;
        const double v = ValLocale(text, status);
        FUZZ_CHECK(std::isfinite(v) && status >= -1 && status <= 1, fuzz::Shown(text));
    });
    FUZZ_RAISES_ONLY_RUNTIME({
        const double v = LocaleStrictNumber(text);
        FUZZ_CHECK(std::isfinite(v), fuzz::Shown(text));
    });
}

// Any pattern over any number: a text, never an error.
void AnyPattern(fuzz::Reader& in) {
    const double x = in.Double();
    const std::string dec = in.U8() & 1 ? "," : ".";
    const std::string thou = in.U8() & 1 ? "\xC2\xA0" : ",";
    const std::string pattern = in.Rest();
    (void)ApplyNumberPattern(x, pattern, dec, thou);
    UseLocale(kLocales[pattern.size() % kLocaleCount]);
    (void)FormatPattern(x, pattern);
}

// Patterns built from their parts: the digits written are the number's, to the last placeholder.
void BuiltPattern(fuzz::Reader& in) {
    const double x = in.Double();
    const std::uint8_t a = in.U8(), b = in.U8(), c = in.U8();
    const int intHashes = a % 4, intZeros = (a >> 2) % 4, fracZeros = b % 7, fracHashes = (b >> 3) % 9;
    const bool grouping = c & 1, point = c & 2, exponent = c & 4, plus = c & 8;
    const int expDigits = 1 + (c >> 4) % 3;
    std::string core = std::string(static_cast<std::size_t>(intHashes), '#');
    if (grouping) core += ",";
    core += std::string(static_cast<std::size_t>(intZeros), '0');
    int fracPlaces = 0;
    if (point) {
        core += "." + std::string(static_cast<std::size_t>(fracZeros), '0') + std::string(static_cast<std::size_t>(fracHashes), '#');
        fracPlaces = fracZeros + fracHashes;
    }
    int intPlaces = intHashes + intZeros;
    if (intPlaces + fracPlaces == 0) {
        core.insert(0, "0");
        intPlaces = 1;
    }
    if (exponent) core += std::string(plus ? "E+" : "E-") + std::string(static_cast<std::size_t>(expDigits), '0');
    const std::string prefix = "\"v=\"", suffix = " \\m";
    const std::string out = ApplyNumberPattern(x, prefix + core + suffix, ".", ",");
    if (!Normal(x) && x != 0) return;

    std::string body = out;
    const bool negative = x < 0;
    if (negative) {
        FUZZ_CHECK(body.rfind("-", 0) == 0, fuzz::Shown(core) + " " + Num(x) + " -> " + fuzz::Shown(out));
        body.erase(0, 1);
    }
    FUZZ_CHECK(body.rfind("v=", 0) == 0 && body.size() >= 4 && body.compare(body.size() - 2, 2, " m") == 0,
               fuzz::Shown(core) + " " + Num(x) + " -> " + fuzz::Shown(out));
    body = body.substr(2, body.size() - 4);
    std::string plain;
    for (char ch : body)
        if (ch != ',') plain += ch;
    double got = rt::Val(plain);
    if (negative) got = -got;
    double bound;
    if (exponent) {
        const int keep = std::max(1, intPlaces + fracPlaces);
        bound = std::fabs(x) * (0.5 * std::pow(10.0, 1 - keep) * (1 + 1e-9) + 6e-15);
    } else {
        bound = 0.5 * std::pow(10.0, -fracPlaces) * (1 + 1e-9) + std::fabs(x) * 6e-15;
    }
    FUZZ_CHECK(std::fabs(got - x) <= bound, fuzz::Shown(core) + " " + Num(x) + " -> " + fuzz::Shown(out) + " reads " + Num(got));
}

// Significant digits: x written with n + 1 of them reads back to within one unit of the last (it is
// rounded twice: to a unit of the base just off 10, then to the pattern's last digit); RoundSignif,
// which rounds once, to within half a unit.
void Significant(fuzz::Reader& in) {
    UseLocale(kLocales[0]);
    const double x = in.Double();
    const int n = in.U8() % 15;  // up to the 15 digits a Double is written with
    const std::string text = FormatSignif(x, n);
    const double r = RoundSignif(x, n + 1);
    if (!Normal(x)) return;
    const double got = rt::Val(text);
    const double bound = std::fabs(x) * (0.5 * std::pow(10.0, -n) * (1 + 1e-9) + 6e-15);
    FUZZ_CHECK(std::fabs(got - x) <= 2 * bound, "FormatSignif(" + Num(x) + ", " + std::to_string(n) + ") = " +
                                                fuzz::Shown(text) + " reads " + Num(got));
    FUZZ_CHECK(std::fabs(r - x) <= bound, "RoundSignif(" + Num(x) + ", " + std::to_string(n + 1) + ") = " + Num(r));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    if (fuzz::SeedFolder()) {
        auto seed = [](const char* name, std::uint8_t mode, auto&& fill) {
            fuzz::Writer w;
            w.U8(mode);
            fill(w);
            fuzz::WriteSeed(name, w.Text());
        };
        seed("forms-third", 0, [](fuzz::Writer& w) { w.Double(1.0 / 3).U64(123456789).U8(3); });
        seed("forms-big", 0, [](fuzz::Writer& w) { w.Double(1.5e300).U64(~0ull).U8(1); });
        seed("conversions-half", 1, [](fuzz::Writer& w) { w.Double(2.5).U8(3); });
        seed("conversions-long", 1, [](fuzz::Writer& w) { w.Double(-2147483648.4).U8(2); });
        seed("locale-fr", 2, [](fuzz::Writer& w) { w.U8(1).Double(-1234567.125).U8(4); });
        seed("locale-de", 2, [](fuzz::Writer& w) { w.U8(3).Double(0.125).U8(3); });
        seed("text-number", 3, [](fuzz::Writer& w) { w.U8(1).Bytes(" \"1 234,5E+3\" "); });
        seed("text-hex", 3, [](fuzz::Writer& w) { w.U8(0).Bytes("&HFFFF8000"); });
        seed("pattern-raw", 4, [](fuzz::Writer& w) { w.Double(-1234.5678).U8(0).U8(1).Bytes(" #,##0.0## \\\xC2\xB0 ;(#)"); });
        seed("pattern-built", 5, [](fuzz::Writer& w) { w.Double(98765.4321).U8(0x05).U8(0x1A).U8(0x27); });
        seed("signif", 6, [](fuzz::Writer& w) { w.Double(6378137.0).U8(4); });
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    switch (in.U8() % 7) {
        case 0: RuntimeForms(in); break;
        case 1: Conversions(in); break;
        case 2: LocaleReaders(in); break;
        case 3: AnyText(in); break;
        case 4: AnyPattern(in); break;
        case 5: BuiltPattern(in); break;
        case 6: Significant(in); break;
    }
    return 0;
}
