#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <functional>
#include <string>

#include "platform/locale/Locale.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/Numbers.h"
#include "tests/support/RuntimeErrors.h"


TEST(Str, WritesTheRuntimeNumberForm) {
    struct Case {
        double x;
        const char* text;
    };
    const Case cases[] = {
        {459, " 459"}, {-459.65, "-459.65"}, {459.001, " 459.001"},  // the runtime's own examples
        {0, " 0"},     {-0.0, " 0"},         {0.5, " .5"},  // no zero before the point
        {1.0 / 3, " .333333333333333"},      {-2.0 / 3, "-.666666666666667"},
        {1e20, " 1E+20"}, {1.5e-7, " 1.5E-07"}, {1.5e-5, " 1.5E-05"}, {0.0001, " .0001"},
        {123456789012345, " 123456789012345"}, {1e15, " 1E+15"}, {-1.25e100, "-1.25E+100"},
        {2463500, " 2463500"}, {0.1 + 0.2, " .3"}, {10.5, " 10.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::Str(c.x), c.text) << c.x;
    EXPECT_EQ(rt::Str(42), " 42");
    EXPECT_EQ(rt::Str(-7L), "-7");
    EXPECT_EQ(rt::Str(1.1f), " 1.1");  // a Single keeps 7 digits
    EXPECT_EQ(rt::Str(-0.25f), "-.25");
    EXPECT_EQ(rt::NumberText(-1.5e-7), "-1.5E-07");
    EXPECT_EQ(rt::NumberText(0.5), "0.5");
}

TEST(Val, ReadsTheLongestNumericPrefix) {
    struct Case {
        const char* text;
        double value;
    };
    const Case cases[] = {
        {"2457", 2457},       {" 2 45 7", 2457},   {"24 and 57", 24},  // the runtime's own examples
        {"1615 198th Street N.E.", 1615198},       {"&HFFFF", -1},      {"&H10000", 65536},
        {"&HFFFFFFFF", -1},   {"&o17", 15},        {"&HZ", 0},          {"-1.5E3x", -1500},
        {"2D2", 200},         {"1e", 1},           {"1.2.3", 1.2},      {".5", 0.5},
        {"-.25", -0.25},      {"+7", 7},           {"1,5", 1},          {"", 0},
        {"abc", 0},           {"  -  3", -3},      {"1E-400", 0},       {"\t12\n3", 123},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::Val(c.text), c.value) << '"' << c.text << '"';
    EXPECT_EQ(ErrorOf([] { rt::Val("1E400"); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::Val("123456789E302"); }), rt::ErrOverflow);
    EXPECT_EQ(ErrorOf([] { rt::Val("0.0000001E-320"); }), 0);
    // Exponents at the limits of a long: too large is still the overflow, too small still zero.
    EXPECT_EQ(ErrorOf([] { rt::Val("23E9223372036854775807"); }), rt::ErrOverflow);
    EXPECT_EQ(rt::Val("0.01E-9223372036854775808"), 0);
    EXPECT_EQ(rt::Val("0.01E-99999999999999999999"), 0);
}

TEST(Rounding, IntegerIfInRangeTruncatesOrGivesNoValue) {
    struct Case {
        double x;
        std::optional<long long> int32, int64;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {2.9, 2, 2},
        {-2.9, -2, -2},
        {2147483647.9, 2147483647, 2147483647},
        {-2147483648.9, -2147483648LL, -2147483648LL},
        {2147483648.0, std::nullopt, 2147483648LL},
        {-2147483649.0, std::nullopt, -2147483649LL},
        {9223372036854775808.0, std::nullopt, std::nullopt},  // 2^63
        {-9223372036854775808.0, std::nullopt, std::numeric_limits<long long>::min()},
        {1e300, std::nullopt, std::nullopt},
        {inf, std::nullopt, std::nullopt},
        {-inf, std::nullopt, std::nullopt},
        {std::nan(""), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto a = rt::IntegerIfInRange<std::int32_t>(c.x);
        const auto b = rt::IntegerIfInRange<std::int64_t>(c.x);
        EXPECT_EQ(a.has_value(), c.int32.has_value()) << c.x;
        if (a && c.int32) EXPECT_EQ(*a, *c.int32) << c.x;
        EXPECT_EQ(b.has_value(), c.int64.has_value()) << c.x;
        if (b && c.int64) EXPECT_EQ(*b, *c.int64) << c.x;
    }
}

TEST(Rounding, HalfToEvenWithOverflowChecks) {
    struct Case {
        double x;
        long cint;
    };
    const Case cases[] = {{2345.5678, 2346}, {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0},
                          {-1.5, -2},        {-2.5, -2}, {3.49, 3}, {32767.4, 32767}, {-32768.5, -32768}};
    for (const Case& c : cases) EXPECT_EQ(rt::CInt(c.x), c.cint) << c.x;
    EXPECT_EQ(rt::CLng(25427.45), 25427);
    EXPECT_EQ(rt::CLng(25427.55), 25428);
    EXPECT_EQ(rt::CLng(-2147483648.0), -2147483648L);
    for (double bad : {32767.5, -32769.0, std::nan("")})
        EXPECT_EQ(ErrorOf([&] { rt::CInt(bad); }), rt::ErrOverflow) << bad;
    EXPECT_EQ(ErrorOf([] { rt::CLng(2147483647.5); }), rt::ErrOverflow);

    EXPECT_EQ(rt::Round(2.5), 2);
    EXPECT_EQ(rt::Round(3.5), 4);
    EXPECT_EQ(rt::Round(-2.5), -2);
    EXPECT_EQ(rt::Round(0.125, 2), 0.12);
    EXPECT_EQ(rt::Round(0.135, 2), 0.14);
    EXPECT_EQ(rt::Round(1234.5678, 1), 1234.6);
    EXPECT_EQ(rt::Round(1e300, 3), 1e300);
    EXPECT_EQ(ErrorOf([] { rt::Round(1.0, -1); }), rt::ErrInvalidCall);

    // Int floors, Fix truncates (the runtime's own examples).
    EXPECT_EQ(rt::Int(99.8), 99);
    EXPECT_EQ(rt::Int(-99.8), -100);
    EXPECT_EQ(rt::Fix(-99.8), -99);
    EXPECT_EQ(rt::Int(-99.2), -100);
    EXPECT_EQ(rt::Sgn(-0.1), -1);
    EXPECT_EQ(rt::Sgn(0), 0);
    EXPECT_EQ(rt::Sgn(12), 1);
}

TEST(Radix, HexAndOctOfLongs) {
    EXPECT_EQ(rt::Hex(459), "1CB");
    EXPECT_EQ(rt::Oct(459), "713");
    EXPECT_EQ(rt::Hex(0), "0");
    EXPECT_EQ(rt::Hex(-1), "FFFFFFFF");
    EXPECT_EQ(rt::Hex(255.5), "100");  // rounded to even first
    EXPECT_EQ(ErrorOf([] { rt::Hex(1e10); }), rt::ErrOverflow);
}

TEST(CStr, UsesTheUsersDecimalSeparator) {
    UserLocale french;
    french.decimalSeparator = ",";
    french.thousandsSeparator = "\u00A0";
    SetLocaleOverride(french);
    EXPECT_EQ(rt::CStr(1.5), "1,5");
    EXPECT_EQ(rt::CStr(-1.5e-7), "-1,5E-07");
    EXPECT_EQ(rt::CStr(12345678), "12345678");
    UserLocale english;
    SetLocaleOverride(english);
    EXPECT_EQ(rt::CStr(0.25), "0.25");
    EXPECT_EQ(rt::CStr(-3L), "-3");
    ClearLocaleOverride();
}
