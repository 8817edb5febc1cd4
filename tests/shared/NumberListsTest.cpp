/*
 * Checks the readers that split a text into numbers or date parts under a locale with a decimal
 * comma and no-break-space thousands, so "2,5" reads 2.5. SplitNumbers returns a 1-based array and
 * a count, ParseNumbers6 requires six single-spaced numbers, and ParseDateText fills year, month
 * and day and builds a normalized date text. The fixture resets the kept separators after setting
 * the locale and again after clearing it.
 */
#include <gtest/gtest.h>

#include "platform/locale/Locale.h"
#include "platform/runtime/FixedArray.h"
#include "platform/runtime/RuntimeError.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberLists.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

class NumberListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLocaleOverride({",", "\xC2\xA0", DateOrder::DayMonthYear});
        ResetLocaleNumbers();
    }
    void TearDown() override {
        ClearLocaleOverride();
        ResetLocaleNumbers();
    }
};

TEST_F(NumberListsTest, SplitNumbersKeepsSlotsForEmptyItems) {
    double count = 0;
    // The double space keeps a slot: the count is 3 but the array runs 1 to 4, and "x" and the
    // extra slot read as 0. A text of only spaces throws.
    auto v = SplitNumbers(" 1  2,5 x", count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(v.LBound(), 1);
    EXPECT_EQ(v.UBound(), 4);
    EXPECT_EQ(v[1], 1);
    EXPECT_EQ(v[2], 2.5);
    EXPECT_EQ(v[3], 0);
    EXPECT_EQ(v[4], 0);
    EXPECT_THROW(SplitNumbers("   ", count), rt::RuntimeError);
    // Day, month, year, hour, minute and second land in slots 1 to 6.
    auto d = ParseDateNumbers("25/12/2024 10:30:15", count);
    EXPECT_EQ(count, 6);
    EXPECT_EQ(d[3], 2024);
    EXPECT_EQ(d[6], 15);
}

TEST_F(NumberListsTest, ParseNumbers6ReadsSixLocaleNumbers) {
    rt::FixedArray<double, 1, 8> values{};
    // Only six numbers are read, so values[7] keeps its 0 although the text holds a seventh. Five
    // numbers, a double space or an unreadable item each throw.
    ParseNumbers6(" 1 2,5 -3 4E2 5 6 7 ", values);
    EXPECT_EQ(values[2], 2.5);
    EXPECT_EQ(values[4], 400);
    EXPECT_EQ(values[6], 6);
    EXPECT_EQ(values[7], 0);
    EXPECT_THROW(ParseNumbers6("1 2 3 4 5", values), rt::RuntimeError);
    EXPECT_THROW(ParseNumbers6("1 2  3 4 5 6", values), rt::RuntimeError);
    EXPECT_THROW(ParseNumbers6("1 2 3 4 5 x", values), rt::RuntimeError);
}

TEST_F(NumberListsTest, ParseDateText) {
    // "25.5" is a day and a half, shown as 12:0:0 in the normalized text. "-" and ":" also split
    // parts, while "10:30" after a space is joined to the year.
    struct { const char* text; double y, m, d; const char* norm; } cases[] = {
        {"25/12/2024", 2024, 12, 25, "25/12/2024 0:0:0"},
        {"25.5-12-2024", 2024, 12, 25.5, "25/12/2024 12:0:0"},
        {"5:3:2024", 2024, 3, 5, "5/3/2024 0:0:0"},
        {"1/2/2024 10:30", 202410, 2, 1, "1/2/202410 0:0:0"},  // a time after the year is no time
    };
    for (const auto& c : cases) {
        double y = 0, m = 0, d = 0;
        std::string n;
        ParseDateText(c.text, y, m, d, n);
        EXPECT_DOUBLE_EQ(y, c.y) << c.text;
        EXPECT_EQ(m, c.m) << c.text;
        EXPECT_EQ(d, c.d) << c.text;
        EXPECT_EQ(n, c.norm) << c.text;
    }
    double y = 7, m = 7, d = 7;
    std::string n = "kept";
    // A single part leaves every output, the normalized text too, unchanged; two parts throw.
    ParseDateText("2024", y, m, d, n);
    EXPECT_EQ(y, 7);
    EXPECT_EQ(n, "kept");
    EXPECT_THROW(ParseDateText("12/2024", y, m, d, n), rt::RuntimeError);
}

TEST_F(NumberListsTest, ADatePartBeyondTheRangeIsSaidByTheReaderAndReadsAsZero) {
    ScriptedDialogs dialogs;
    dialogs.QueueMsgBox(vbOK);
    double y = 0, m = 0, d = 0;
    std::string n;
    // An overflowing year shows one "ERROR n° 6" box and reads as 0, while day and month are kept.
    // DateTextParts returns the raw parts, and none for a single part.
    ParseDateText("25/12/1e400", y, m, d, n);
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].title, "ERROR n° 6");
    EXPECT_EQ(y, 0);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 25);
    EXPECT_EQ(DateTextParts("25/12/1e400"), (std::vector<std::string>{"25", "12", "1e400"}));
    EXPECT_TRUE(DateTextParts("2024").empty());
}

}  // namespace
