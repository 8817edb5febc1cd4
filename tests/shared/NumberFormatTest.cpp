/*
 * Checks the number and date formatting routines and their pattern language: 0 and # digit places,
 * thousands commas, exponents, quoted literals and ";" sections, written out with the locale's
 * marks. The fixture sets a decimal point, comma thousands and month-day-year order, so the
 * expected texts use those; tests that need another locale set it themselves. FormatSignif chooses
 * between fixed and exponent form, and SignificantDigits supplies the correctly rounded digits
 * that formatting rests on. Patterns are kept once read, so one test checks that a kept pattern
 * never serves a different one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "platform/locale/Locale.h"
#include "platform/runtime/Dates.h"
#include "shared/NumberFormat.h"

namespace {

class NumberFormatTest : public ::testing::Test {
protected:
    void SetUp() override { SetLocaleOverride({".", ",", DateOrder::MonthDayYear}); }
    void TearDown() override { ClearLocaleOverride(); }
};

// FormatD6 keeps up to six decimals and drops trailing zeros but not the point ("2."). FormatInt7
// rounds halves away from zero, the K routines group thousands, and FormatDeg3 on a negative puts
// the minus in front of its leading space.
TEST_F(NumberFormatTest, FixedPatternRoutines) {
    struct { std::string got, want; } cases[] = {
        {FormatD6(1.5), " 1.5 "},
        {FormatD6(-1.5), " -1.5 "},
        {FormatD6(0.25), " 0.25 "},
        {FormatD6(2), " 2. "},
        {FormatD6(1.23456789), " 1.234568 "},
        {FormatD9(-0.000000001), " -0.000000001 "},
        {FormatD2(12345.678), " 12345.68 "},
        {FormatD1(0.04), " 0. "},
        {FormatD4(-0.5), " -0.5 "},
        {FormatInt7(2.5), " 3 "},      // halves away from zero
        {FormatInt7(-2.5), " -3 "},
        {FormatK1(1234567.25), " 1,234,567.3 "},
        {FormatK1b(999.96), "1,000. "},
        {FormatK2(-1234.5), " -1,234.5 "},
        {FormatK3(0.0005), " 0.001 "},
        {FormatK1Deg(-45.25), " -45.3 °"},
        {FormatDeg3(12.5), " 12.500 ° "},
        {FormatDeg3(-12.5), "- 12.500 ° "},  // one section: the sign goes in front of everything
        {FormatDeg9(30), " 30.0 ° "},
        {FormatDeg9(1.0 / 3), " 0.333333333 ° "},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// "#" prints nothing for a zero digit (0.5 gives ".5") and "0" pads (-7 gives "-007"). 2.675 gives
// "2.68" although its binary value is just below the half. "E-00" shows no sign for a positive
// exponent. In "### ##0" the gap stays three digits from the right, and digits beyond the pattern
// go in front with no further gap ("1234 567").
TEST_F(NumberFormatTest, PatternLanguage) {
    struct { double v; const char* pattern; const char* want; } cases[] = {
        {0.5, "#.###", ".5"},
        {3, "#.###", "3."},
        {0, "0.000", "0.000"},
        {0.25, "0.### Year", "0.25 Year"},
        {2.675, "0.00", "2.68"},          // decimal digits, not the binary value, decide
        {1e15, "#,##0", "1,000,000,000,000,000"},
        {6378137, "#0.##E+00", "63.78E+05"},
        {0.000123456, "##0.#E+00", "123.5E-06"},
        {999.96, "0.0E+00", "1.0E+03"},
        {1.5, "0.0E-00", "1.5E00"},
        {0, "#0.##E+00", "0.E+00"},
        {-7, "000", "-007"},
        {5, "\"x=\"0", "x=5"},
        // Literals between the digits of the whole part stand at their place from the right.
        {12345, "### ##0", "12 345"},
        {1234567, "### ##0", "1234 567"},
        {-44000, "### ##0", "-44 000"},
        {250.4, " # ##0.", " 250."},
        {1234.5, " # ##0.", " 1 235."},
        {5, "### ##0", "5"},
        {3150, " # m/s", " 3150 m/s"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.v, c.pattern), c.want) << c.pattern << " " << c.v;
}

// The pattern's "." and "," are placeholders: here they come out as the locale's decimal comma and
// no-break space.
TEST_F(NumberFormatTest, PatternsWriteTheLocaleSeparators) {
    SetLocaleOverride({",", "\xC2\xA0", DateOrder::DayMonthYear});
    EXPECT_EQ(FormatD6(1.5), " 1,5 ");
    EXPECT_EQ(FormatK1(1234567.25), " 1\xC2\xA0" "234\xC2\xA0" "567,3 ");
    EXPECT_EQ(FormatSignif(123456, 3), " 123,5E+03 ");
    EXPECT_EQ(GeneralNumber(-0.5), "-0,5");
}

// Patterns are read once and kept: a kept pattern must never serve another pattern, whether the
// patterns alternate, differ only in a few middle characters, come from one buffer rewritten in
// place, or are more than the table holds; the separators are never part of what is kept.
TEST_F(NumberFormatTest, KeptPatternsNeverServeAnotherPattern) {
    // The quoted head and tail make the three patterns the same length, with the same start and
    // end; only their three middle characters differ.
    const std::string head = "\"abcdef\"", tail = " \"ghijklmn\" \"opqr\" \"stuv\"";
    struct { const char* core; const char* want; } alike[] = {{"0.0", "1.3"}, {"00.", "01."}, {"###", "1"}};
    std::string pattern;
    for (int round = 0; round < 4; ++round) {
        SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
        for (const auto& c : alike) {
            // The same string buffer holds each pattern in turn, so its address alone never tells
            // the patterns apart.
            pattern.replace(0, pattern.size(), head + c.core + tail);  // the same buffer, rewritten
            EXPECT_EQ(FormatPattern(1.25, pattern), "abcdef" + std::string(c.want) + " ghijklmn opqr stuv") << c.core;
        }
        // The decimal mark alternates each round, so the same pattern must give "2,5" and "2.5" in
        // turn; the mark is applied at each call, not kept with the pattern.
        SetLocaleOverride({round % 2 ? "," : ".", ",", DateOrder::MonthDayYear});
        EXPECT_EQ(FormatD6(-2.5), round % 2 ? " -2,5 " : " -2.5 ");
        EXPECT_EQ(FormatPattern(2.5, "0.0;(0.0)"), round % 2 ? "2,5" : "2.5");
        EXPECT_EQ(FormatPattern(-2.5, "0.0;(0.0)"), round % 2 ? "(2,5)" : "(2.5)");
    }
    SetLocaleOverride({".", ",", DateOrder::MonthDayYear});
    for (int round = 0; round < 2; ++round) {
        // Two rounds of 300 different patterns: the second round meets every pattern again after
        // the table has been filled. For example, i = 5 gives the pattern "v5=" then 0.0, and
        // -1.25 gives "-v5=1.3", the minus in front of the literal.
        for (int i = 0; i < 300; ++i) {
            const std::string name = "v" + std::to_string(i);
            EXPECT_EQ(FormatPattern(-1.25, "\"" + name + "=\"0." + std::string(static_cast<std::size_t>(i % 4), '0')),
                      "-" + name + "=" + std::string(i % 4 == 0 ? "1." : i % 4 == 1 ? "1.3" : i % 4 == 2 ? "1.25" : "1.250"));
        }
    }
}

// Fifteen significant digits of the exact binary value, halves to even, at the edges of the ranges
// the digits are worked out in.
TEST(SignificantDigits, CorrectlyRoundedFifteenDigits) {
    // e10 is the power of ten of the first digit, and trailing zeros are dropped.
    // 123456789012344.5 is an exact half and goes to the even 4. 9.999999999999999 rounds up to
    // 10, giving "1" with e10 1. 5e-324 is the smallest positive double, and -0.0 gives "0" with
    // 0.
    struct { double v; const char* digits; int e10; } cases[] = {
        {123456789012344.5, "123456789012344", 14},  // an exact half: to even
        {123456789012345.5, "123456789012346", 14},
        {9.999999999999999, "1", 1},                 // carried into the next power of ten
        {0.1 + 0.2, "3", -1},
        {1e15, "1", 15},
        {std::nextafter(1e15, 0.0), "1", 15},
        {1e-7, "1", -7},
        {std::nextafter(1e-7, 0.0), "1", -7},
        {1.7976931348623157e308, "179769313486232", 308},
        {5e-324, "494065645841247", -324},
        {-0.0, "0", 0},
    };
    for (const auto& c : cases) {
        std::string digits;
        // 99 is a seed that a call which never writes e10 would leave behind.
        int e10 = 99;
        SignificantDigits(c.v, digits, e10);
        EXPECT_EQ(digits, c.digits) << c.v;
        EXPECT_EQ(e10, c.e10) << c.v;
    }
    // ApplyNumberPattern takes the decimal and thousands marks as arguments. 9.9999995 rounded to
    // six decimals carries into a new whole digit.
    EXPECT_EQ(ApplyNumberPattern(9.9999995, "0.000000", ".", ""), "10.000000");
    // A negative value takes the second section, which supplies its own brackets in place of a
    // minus.
    EXPECT_EQ(ApplyNumberPattern(-9.99999999e-8, "0.00E+00;(0.00E-00)", ".", ""), "(1.00E-07)");
}

// The exponent forms in these cases use multiples of three (E+03, E-06, E+09), and zero prints as
// "0." for any n.
TEST_F(NumberFormatTest, FormatSignifChoosesFixedOrEngineeringForm) {
    struct { double x; int n; const char* want; } cases[] = {
        {0, 3, " 0. "},
        {0, 7, " 0. "},
        {123.456, 3, " 123.5 "},
        {123456, 3, " 123.5E+03 "},
        {0.000123456, 3, " 123.5E-06 "},
        {0.0123, 3, " 0.0123 "},
        {1000, 2, " 1000. "},
        {-0.0005, 2, " -500.E-06 "},
        {1, 2, " 1. "},
        {-2.5e9, 1, " -2.5E+09 "},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatSignif(c.x, c.n), c.want) << c.x << " n=" << c.n;
}

TEST_F(NumberFormatTest, NonFiniteValuesAreWrittenAsEveryPatternWritesThem) {
    // An infinite force in a status text: no exponent is taken of it, and it reads as what it is.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct { double x; const char* want; } cases[] = {{inf, "Infinity"}, {-inf, "-Infinity"}, {nan, "NaN"}};
    for (const auto& c : cases) {
        // Every n gives the same text for a non-finite value, and it matches FormatD6's.
        for (int n : {0, 3, 15}) EXPECT_EQ(FormatSignif(c.x, n), c.want) << c.x << " n=" << n;
        EXPECT_EQ(FormatSignif(c.x, 3), FormatD6(c.x));
    }
    EXPECT_EQ(RoundSignif(inf, 3), inf);
    EXPECT_EQ(RoundSignif(-inf, 3), -inf);
    EXPECT_TRUE(std::isnan(RoundSignif(nan, 3)));
}

TEST_F(NumberFormatTest, RoundSignif) {
    EXPECT_DOUBLE_EQ(RoundSignif(12345, 2), 12000);
    EXPECT_DOUBLE_EQ(RoundSignif(-0.012345, 3), -0.0123);
    EXPECT_DOUBLE_EQ(RoundSignif(0, 4), 0);
    EXPECT_DOUBLE_EQ(RoundSignif(1000, 2), 1000);
    // 995 to two significant digits carries into the next power of ten.
    EXPECT_DOUBLE_EQ(RoundSignif(995, 2), 1000);
}

TEST_F(NumberFormatTest, DatePatterns) {
    // Serial 45651 is 25 December 2024; serial 1 is 31 December 1899; 60 is 28 February 1900.
    EXPECT_EQ(FormatDateNum(45651.75), "25 12 2024");
    EXPECT_EQ(FormatDateNum(1), "31 12 1899");
    EXPECT_EQ(FormatDateNum(60), "28 02 1900");
    // The whole part of -1.5 counts one day back from serial 0, which is 30 December 1899.
    EXPECT_EQ(FormatDatePattern(-1.5, "dd mm yyyy"), "29 12 1899");
    std::array<std::string, 12> full, abbr;
    for (int m = 0; m < 12; ++m) full[m] = abbr[m] = "m" + std::to_string(m + 1);
    abbr[11] = "déc.";
    // Only December's abbreviation is set apart, showing that FormatDateLong takes the abbreviated
    // names. The names are cleared afterwards for later tests.
    rt::SetMonthNames(full, abbr);
    EXPECT_EQ(FormatDateLong(45651), "25 déc. 2024");
    rt::ClearMonthNames();
}

TEST_F(NumberFormatTest, ArraysOnOneLine) {
    rt::FixedArray<double, 0, 2> a{};
    a[0] = 1.5; a[1] = -2; a[2] = 0;
    // Each element is written with its own padding. The vector case shows an empty array gives
    // empty text.
    EXPECT_EQ(ArrayToText(a), "  1.5   -2.   0. ");
    std::vector<double> none;
    EXPECT_EQ(ArrayToText(none), "");
    Vec3 v{};
    v[1] = 6378137; v[2] = -0.5; v[3] = 0;
    // Vec3 is indexed 1 to 3, and its parts come out in exponent form.
    EXPECT_EQ(Vec3ToText(v), " 63.78E+05 -50.E-02 0.E+00");
}

TEST_F(NumberFormatTest, GeneralForm) {
    EXPECT_EQ(GeneralNumber(0.5), "0.5");
    EXPECT_EQ(GeneralNumber(1234.5), "1234.5");
    // 1e20 is written in exponent form; the smaller values are written plainly.
    EXPECT_EQ(GeneralNumber(1e20), "1E+20");
    EXPECT_EQ(GeneralNumber(-3), "-3");
}

}  // namespace

// Plain point form whatever the locale: a space before non-negatives, no zero before the point,
// exponent form from 1e-05 down and from 1e15 up. No fixture applies here, so the locale override
// is cleared at the end.
TEST(InvariantNumber, PlainFormWithAPointWhateverTheLocale) {
    SetLocaleOverride({",", ".", DateOrder::DayMonthYear});
    struct { double v; const char* want; } cases[] = {
        {0, " 0"}, {1.5, " 1.5"}, {-0.25, "-.25"}, {0.0001, " .0001"}, {0.00001, " 1E-05"},
        {123456789012345, " 123456789012345"}, {1e15, " 1E+15"}, {-2.5e-7, "-2.5E-07"}, {1.0 / 3, " .333333333333333"}};
    for (const auto& c : cases) EXPECT_EQ(InvariantNumber(c.v), c.want) << c.v;
    ClearLocaleOverride();
}
