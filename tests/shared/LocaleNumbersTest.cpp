/*
 * Checks how ValLocale, ValText, ValTextInRange and LocaleStrictNumber read numbers under three
 * user locales set through SetLocaleOverride. The separators are loaded once and kept, so Use sets
 * the locale and then calls ResetLocaleNumbers, and TearDown clears both for the tests that
 * follow. ValLocale reports a status and shows message boxes on failure; ScriptedDialogs answers
 * and records those boxes. ValTextInRange gives no value instead of a box, and LocaleStrictNumber
 * raises a type mismatch for text it cannot read whole.
 */
#include <gtest/gtest.h>

#include "platform/locale/Locale.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/LocaleNumbers.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

// The no-break space, joined into the texts below as a thousands gap.
const std::string kNbsp = "\xC2\xA0";

// A: decimal comma, no-break space between thousands. B: decimal point, comma between thousands.
// C: decimal point, apostrophe between thousands.
UserLocale LocaleA() { return {",", kNbsp, DateOrder::DayMonthYear}; }
// Locale B takes the comma as its thousands mark, so every comma text in the table reads as a
// whole number there, with status -1.
UserLocale LocaleB() { return {".", ",", DateOrder::MonthDayYear}; }
UserLocale LocaleC() { return {".", "'", DateOrder::DayMonthYear}; }

class ValLocaleTest : public ::testing::Test {
protected:
    // The order matters: the override first, then the reset, so the next read loads the new
    // separators.
    void Use(const UserLocale& l) {
        SetLocaleOverride(l);
        ResetLocaleNumbers();
    }
    void TearDown() override {
        ClearLocaleOverride();
        ResetLocaleNumbers();
    }
};

// One input text with its expected value and status in A, B and C. The status is 1 where a comma
// was read as a decimal mark, 0 where it was read as a thousands mark, and -1 where no comma was
// weighed.
struct Case {
    const char* text;
    double a; int statusA;
    double b; int statusB;
    double c; int statusC;
};

// In C, "3,14159" has five digits after its comma and reads as a decimal (status 1), while "1,234"
// and "2,501" have exactly three and read as thousands (status 0). A reads them as decimals unless
// a point follows, as in "1,234.5". Surrounding quotes are dropped, trailing letters end the
// number ("12abc" gives 12), and ValText gives the same values without a status.
TEST_F(ValLocaleTest, CommaReadingDependsOnTheLocaleAsTabled) {
    const Case cases[] = {
        {"", 0, -1, 0, -1, 0, -1},
        {"    ", 0, -1, 0, -1, 0, -1},
        {" 1 234 567 ", 1234567, -1, 1234567, -1, 1234567, -1},
        {"3,14159", 3.14159, 1, 314159, -1, 3.14159, 1},
        {"1,234", 1.234, 1, 1234, -1, 1234, 0},
        {"1,234.5", 1234.5, 0, 1234.5, -1, 1234.5, 0},
        {"1,234,567", 1234567, 0, 1234567, -1, 1234567, 0},
        {"2,501", 2.501, 1, 2501, -1, 2501, 0},
        {"-1,5", -1.5, 1, -15, -1, -1.5, 1},
        {",5", 0.5, 1, 5, -1, 0.5, 1},
        {"5,", 5, 1, 5, -1, 5, 1},
        {"\"3,14159\"", 3.14159, 1, 314159, -1, 3.14159, 1},
        {"1.5E3", 1500, -1, 1500, -1, 1500, -1},
        {"12abc", 12, -1, 12, -1, 12, -1},
        {"abc", 0, -1, 0, -1, 0, -1},
    };
    for (const Case& k : cases) {
        struct { UserLocale l; double v; int s; const char* name; } runs[] = {
            {LocaleA(), k.a, k.statusA, "A"}, {LocaleB(), k.b, k.statusB, "B"}, {LocaleC(), k.c, k.statusC, "C"}};
        for (const auto& r : runs) {
            Use(r.l);
            // 99 is no valid status, so a call that never writes status fails the check.
            int status = 99;
            EXPECT_DOUBLE_EQ(ValLocale(k.text, status), r.v) << "'" << k.text << "' in locale " << r.name;
            EXPECT_EQ(status, r.s) << "'" << k.text << "' in locale " << r.name;
            EXPECT_DOUBLE_EQ(ValText(k.text), r.v);
        }
    }
}

TEST_F(ValLocaleTest, ThousandsSeparatorsOfTheLocaleAndNoBreakSpacesAreDeleted) {
    Use(LocaleA());
    int status = 0;
    // In A the no-break spaces are deleted and the comma is the decimal mark: 1234567.25 with
    // status 1. In C the apostrophes go, and the point decides, so no comma is weighed (-1).
    EXPECT_DOUBLE_EQ(ValLocale("1" + kNbsp + "234" + kNbsp + "567,25", status), 1234567.25);
    EXPECT_EQ(status, 1);
    Use(LocaleC());
    EXPECT_DOUBLE_EQ(ValLocale("1'234'567.5", status), 1234567.5);
    EXPECT_EQ(status, -1);
}

TEST_F(ValLocaleTest, SeparatorsAreLoadedOnceAndKept) {
    Use(LocaleA());
    EXPECT_DOUBLE_EQ(ValText("2,501"), 2.501);
    // SeparatorsLoaded counts the loads: it is 1 after the first read.
    EXPECT_EQ(SeparatorsLoaded, 1);
    EXPECT_EQ(LoadedDecimalSeparator, ",");
    // Without ResetLocaleNumbers the kept "," stays in use, so "2,501" still reads 2.501, where C
    // would read 2501.
    SetLocaleOverride(LocaleC());  // a change of the settings during a run is not seen
    EXPECT_DOUBLE_EQ(ValText("2,501"), 2.501);
}

// Text of nothing but a no-break space, in B, shows two boxes, each answered by a queued vbOK. The
// first is titled "ERROR n° 5" with vbInformation. The result is 0 with status -1.
TEST_F(ValLocaleTest, TextOfOnlyNoBreakSpacesShowsTwoFailureBoxes) {
    Use(LocaleB());
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK).QueueMsgBox(vbOK);
    int status = 0;
    EXPECT_EQ(ValLocale(kNbsp, status), 0);
    EXPECT_EQ(status, -1);
    ASSERT_EQ(dialogs.shown().size(), 2u);
    EXPECT_EQ(dialogs.shown()[0].title, "ERROR n° 5");
    EXPECT_EQ(dialogs.shown()[0].buttons, vbInformation);
}

TEST_F(ValLocaleTest, LoneQuoteShowsOneFailureBox) {
    Use(LocaleB());
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    int status = 0;
    EXPECT_EQ(ValLocale(" \" ", status), 0);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(dialogs.shown().size(), 1u);
}

// huge is a 1 followed by 310 zeros, beyond the double range like 1e400. Each text, the quoted one
// too, shows one "ERROR n° 6" box saying "Overflow" and reads as 0 with status -1.
TEST_F(ValLocaleTest, NumberBeyondTheRangeShowsOverflowBoxAndReadsAsZero) {
    Use(LocaleB());
    const std::string huge = "1" + std::string(300, '0') + "0000000000";
    for (const std::string& text : {std::string("1e400"), std::string("-1E400"), huge, std::string("\"1e999\"")}) {
        ScriptedDialogs dialogs;
        dialogs.QueueMsgBox(vbOK);
        int status = 99;
        EXPECT_EQ(ValLocale(text, status), 0) << text;
        EXPECT_EQ(status, -1) << text;
        ASSERT_EQ(dialogs.shown().size(), 1u) << text;
        EXPECT_EQ(dialogs.shown()[0].title, "ERROR n° 6");
        EXPECT_EQ(dialogs.shown()[0].prompt, "Overflow");
        EXPECT_EQ(dialogs.shown()[0].buttons, vbInformation);
    }
}

// The reading follows ValText, but an overflow gives an empty optional and no box. Unreadable text
// and a lone no-break space still read as 0.
TEST_F(ValLocaleTest, RangeCheckReadsAsValTextWithoutAnyBox) {
    Use(LocaleA());
    ScriptedDialogs dialogs;  // none expected
    EXPECT_FALSE(ValTextInRange("1e400").has_value());
    EXPECT_FALSE(ValTextInRange("-1,5e400").has_value());
    EXPECT_DOUBLE_EQ(ValTextInRange("1,5e300").value(), 1.5e300);
    EXPECT_DOUBLE_EQ(ValTextInRange("2,501").value(), 2.501);
    EXPECT_DOUBLE_EQ(ValTextInRange("abc").value(), 0);
    EXPECT_DOUBLE_EQ(ValTextInRange(kNbsp).value(), 0);
    EXPECT_TRUE(dialogs.shown().empty());
}

// The strict reading accepts spaces around the number, the locale's thousands gap, the decimal
// comma and an exponent. It refuses empty text, letters, a point (not A's decimal mark), trailing
// characters and a bare "E", each with ErrTypeMismatch.
TEST_F(ValLocaleTest, StrictLocaleConversionRefusesOtherTexts) {
    Use(LocaleA());
    EXPECT_DOUBLE_EQ(LocaleStrictNumber(" -12,5 "), -12.5);
    EXPECT_DOUBLE_EQ(LocaleStrictNumber("1" + kNbsp + "000,5"), 1000.5);
    EXPECT_DOUBLE_EQ(LocaleStrictNumber("1,5E3"), 1500);
    for (const char* bad : {"", "abc", "1.5", "12x", "1,5E"}) {
        try {
            LocaleStrictNumber(bad);
            ADD_FAILURE() << "'" << bad << "' was accepted";
        } catch (const rt::RuntimeError& e) {
            EXPECT_EQ(e.Number(), rt::ErrTypeMismatch);
        }
    }
}

}  // namespace
