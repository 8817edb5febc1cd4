#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/locale/Locale.h"
#include "platform/runtime/Dates.h"
#include "tests/support/RuntimeErrors.h"

namespace {

// English month names and a chosen date order for every test of this file.
class DatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::ResetDates();
        rt::SetMonthNames({"January", "February", "March", "April", "May", "June", "July", "August",
                           "September", "October", "November", "December"},
                          {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
        rt::SetWeekdayNames({"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
                            {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"});
        Order(DateOrder::DayMonthYear);
    }
    void TearDown() override {
        rt::ResetDates();
        ClearLocaleOverride();
    }
    static void Order(DateOrder order) {
        UserLocale l;
        l.dateOrder = order;
        SetLocaleOverride(l);
    }
};

// Ends the test program with a message when the watched work does not return: a loop that never
// ends is a failure to report with its input, not a test that hangs until the runner gives up.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : thread_([this, limit] {
              std::unique_lock lock(mutex_);
              if (!done_cv_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "Still running after %lld s on: %s\n", static_cast<long long>(limit.count()),
                               what_.c_str());
                  std::_Exit(EXIT_FAILURE);
              }
          }) {}
    ~Watchdog() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        done_cv_.notify_all();
        thread_.join();
    }
    void Note(const std::string& what) {
        std::lock_guard lock(mutex_);
        what_ = what;
    }

private:
    std::mutex mutex_;
    std::condition_variable done_cv_;
    bool done_ = false;
    std::string what_;
    std::thread thread_;
};

// Bytes made printable for messages.
std::string Shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out;
}

}  // namespace

TEST_F(DatesTest, SerialsOfKnownDates) {
    struct Case {
        int y, m, d;
        double serial;
    };
    const Case cases[] = {
        {1899, 12, 30, 0},      {1899, 12, 31, 1},     {1900, 1, 1, 2},
        {1900, 12, 31, 366},    // day count 0 (JD 2415384.5) is toolkit date 366
        {2000, 1, 1, 36526},    {1970, 1, 1, 25569},   {9999, 12, 31, 2958465},
        {100, 1, 1, -657434},   {1899, 12, 29, -1},    {2030, 14, 1, 47880},  // month 14 = February 2031
        {2030, 3, 0, 47542},    // day 0 = last day of February
        {99, 1, 1, 36161},      {29, 1, 1, 47119},     // two-digit years: 1999 and 2029
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::DateSerial(c.y, c.m, c.d), c.serial) << c.y << "-" << c.m << "-" << c.d;
    }
    EXPECT_EQ(rt::DateSerial(2031, 2, 1), 47880);
    EXPECT_EQ(rt::DateSerial(2030, 2, 28), 47542);
    EXPECT_EQ(ErrorOf([] { rt::DateSerial(10000, 1, 1); }), rt::ErrInvalidCall);
    EXPECT_EQ(ErrorOf([] { rt::DateSerial(100, 1, 0); }), rt::ErrInvalidCall);

    EXPECT_DOUBLE_EQ(rt::TimeSerial(12, 0, 0), 0.5);
    EXPECT_DOUBLE_EQ(rt::TimeSerial(25, 0, 0), 25.0 / 24);
    EXPECT_DOUBLE_EQ(rt::TimeSerial(0, -30, 0), -30.0 / 1440);
}

TEST_F(DatesTest, TheCalendarRunsFromYear100ToYear9999) {
    const double first = -657434, last = 2958465;  // 1 January 100, 31 December 9999
    struct Case {
        double serial;
        bool inCalendar;
    };
    const Case cases[] = {
        {first, true},          {last, true},          {last + 0.5, true},  {first - 0.5, true},  // time of day 1/1/100
        {last + 1, false},      {first - 1, false},    {last + 1 - 1e-7, false},  // 23:59:59.99 rounds to the next day
        {1e12, false},          {-1e12, false},        {std::nan(""), false}, {HUGE_VAL, false},
        {0, true},              {47880, true},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::IsCalendarDay(c.serial), c.inCalendar) << c.serial;
    // The formatter still takes the runtime's day of slack past each end: what shows a date asks first.
    EXPECT_EQ(rt::FormatDate(last + 1, "dd mm yyyy"), "01 01 10000");
}

TEST_F(DatesTest, PartsRoundTripEveryDayAndTime) {
    // Every day from 1582 to 2100 comes back as the date it was made from.
    for (int y = 1582; y <= 2100; y += 1) {
        for (int m = 1; m <= 12; ++m) {
            for (int d : {1, 15, 28}) {
                // Before 1900 the serial is negative and the time counts away from zero.
                double day = rt::DateSerial(y, m, d), time = rt::TimeSerial(13, 7, 59);
                double s = day < 0 ? day - time : day + time;
                ASSERT_EQ(rt::Year(s), y);
                ASSERT_EQ(rt::Month(s), m);
                ASSERT_EQ(rt::Day(s), d);
                ASSERT_EQ(rt::Hour(s), 13);
                ASSERT_EQ(rt::Minute(s), 7);
                ASSERT_EQ(rt::Second(s), 59);
            }
        }
    }
    // The time is read to the nearest second; a negative serial keeps a positive time.
    double almostMidnight = rt::DateSerial(2004, 3, 21) + 86399.6 / 86400;
    EXPECT_EQ(rt::Day(almostMidnight), 22);
    EXPECT_EQ(rt::Hour(almostMidnight), 0);
    EXPECT_EQ(rt::Day(-1.5), 29);
    EXPECT_EQ(rt::Hour(-1.5), 12);
    EXPECT_EQ(rt::Weekday(rt::DateSerial(2000, 1, 1)), 7);    // a Saturday
    EXPECT_EQ(rt::Weekday(rt::DateSerial(2004, 3, 21)), 1);   // a Sunday
    EXPECT_EQ(rt::Weekday(rt::DateSerial(2004, 3, 21), 2), 7);  // weeks from Monday
}

TEST_F(DatesTest, FormatsWithThePatternsOfTheProgram) {
    // Every date pattern the program writes with. 2 January 2004 was a Friday; the time 09:05:07
    // shows which tokens drop their leading zero.
    const double friday = rt::DateSerial(2004, 1, 2) + rt::TimeSerial(9, 5, 7);
    const double ides = rt::DateSerial(2030, 3, 15) + rt::TimeSerial(12, 5, 9);
    struct Case {
        double serial;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {friday, "dd mmm yyyy", "02 Jan 2004"},
        {friday, "dd mm yyyy", "02 01 2004"},
        {friday, "dd mmm yyyy hh:mm:ss", "02 Jan 2004 09:05:07"},
        {friday, "dd/mm/yyyy", "02/01/2004"},
        {friday, "yyyy-mm-dd", "2004-01-02"},
        {friday, "hh:mm:ss", "09:05:07"},
        {friday, "dd mmm yy", "02 Jan 04"},
        {friday, "d h:m", "2 9:5"},
        {friday, "dd mmm yy h:m", "02 Jan 04 9:5"},
        {friday, " dd/mmm/yyyy", " 02/Jan/2004"},
        {friday, "dd/mmm/yyyy", "02/Jan/2004"},
        {friday, "DD/MM/YYYY h:mm ", "02/01/2004 9:05 "},
        {friday, "yymmdd", "040102"},
        {friday, "hhmmss", "090507"},
        {friday, "DDMMYYYYhhmmss", "02012004090507"},
        {friday, "c", "02/01/2004 09:05:07"},
        // The long weekday and month names and the long time of the log headers and time stamps.
        {friday, "dddd,_d_mmmm,_yyyy", "Friday,_2_January,_2004"},
        {friday, "_ttttt", "_09:05:07"},
        {friday, "dddd d mmmm yyyy", "Friday 2 January 2004"},
        {friday, " ttttt", " 09:05:07"},
        {friday, "dddd, d mmmm, yyyy", "Friday, 2 January, 2004"},
        {friday, "dddd,_d mmmm, yyyy", "Friday,_2 January, 2004"},
        {friday, "ttttt", "09:05:07"},
        {friday, "ddd d", "Fri 2"},
        {rt::DateSerial(1969, 7, 21) + rt::TimeSerial(23, 59, 59), "dddd ttttt", "Monday 23:59:59"},
        {rt::TimeSerial(14, 0, 0), "ttttt", "14:00:00"},
        {ides, "mmmm d, yyyy", "March 15, 2030"},
        {ides, "h:nn AM/PM", "12:05 PM"},
        {ides, "\\d\\a\\y d", "day 15"},
        {ides, "\"at\" hh\"h\"", "at 12h"},
        {rt::DateSerial(2004, 3, 21) + rt::TimeSerial(0, 30, 0), "hh:mm am/pm", "12:30 am"},
        {rt::DateSerial(2004, 1, 2), "d/m/yy", "2/1/04"},
        {ides, "", "15/03/2030 12:05:09"},
        {rt::DateSerial(2004, 3, 21), "", "21/03/2004"},
        {0.75, "", "18:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::FormatDate(c.serial, c.pattern), c.text) << c.pattern;
    // The record's time stamp: the long date, a blank and the long time.
    EXPECT_EQ(rt::FormatDate(friday, "dddd, d mmmm, yyyy") + " " + rt::FormatDate(friday, "ttttt"),
              "Friday, 2 January, 2004 09:05:07");
    Order(DateOrder::MonthDayYear);
    EXPECT_EQ(rt::FormatDate(rt::DateSerial(2004, 3, 21), ""), "03/21/2004");
}

TEST_F(DatesTest, PatternBytesOfAnyValueAreWrittenAndTheFormatEnds) {
    // Bytes above 0x7F (accented letters in UTF-8) once made the pattern reader stand still.
    const double s = rt::DateSerial(2004, 1, 2) + rt::TimeSerial(9, 5, 7);
    struct Case {
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {"dd \xC3\xA9 mm", "02 \xC3\xA9 01"},                 // "é"
        {"\"le\" d mmmm yyyy \xC3\xA0 hh\"h\"", "le 2 January 2004 \xC3\xA0 09h"},  // "à"
        {"d\xFF\xFFm", "2\xFF\xFF" "1"},
        {"\xE9", "\xE9"},
        {"hh\xC2\xB0nn", "09\xC2\xB0" "05"},                 // "°" between hour and minutes
    };
    Watchdog dog(std::chrono::seconds(20));
    for (const Case& c : cases) {
        dog.Note(Shown(c.pattern));
        EXPECT_EQ(rt::FormatDate(s, c.pattern), c.text) << Shown(c.pattern);
    }
    // Every byte between two day tokens: the letters that are tokens give their field, the others
    // are written as they are.
    const std::string tokens = "dDmMyYhHnNsSwWqQcC\"\\aApP";
    for (int b = 1; b < 256; ++b) {
        const std::string pattern = std::string("d") + static_cast<char>(b) + "d";
        dog.Note(Shown(pattern));
        const std::string got = rt::FormatDate(s, pattern);
        if (tokens.find(static_cast<char>(b)) == std::string::npos && b != 't' && b != 'T') {
            EXPECT_EQ(got, "2" + std::string(1, static_cast<char>(b)) + "2") << Shown(pattern);
        }
    }
}

TEST_F(DatesTest, TheGeneralDateTokenShowsWhatTheSerialHolds) {
    // "c" is the general date: the date when there is a whole day, the time when there is a
    // fraction; the date alone is the short date ("ddddd") in the user's order.
    struct Case {
        double serial;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {rt::DateSerial(2030, 3, 15) + rt::TimeSerial(12, 5, 9), "c", "15/03/2030 12:05:09"},
        {rt::DateSerial(2030, 3, 15), "c", "15/03/2030"},
        {0.75, "c", "18:00:00"},
        {0, "c", "00:00:00"},
        {0, "", "00:00:00"},
        {rt::DateSerial(2030, 3, 15), "\"Date: \"c", "Date: 15/03/2030"},
        {rt::DateSerial(2030, 3, 15) + 0.5, "ddddd", "15/03/2030"},
    };
    for (const Case& c : cases) EXPECT_EQ(rt::FormatDate(c.serial, c.pattern), c.text) << c.pattern << " " << c.serial;
    Order(DateOrder::MonthDayYear);
    EXPECT_EQ(rt::FormatDate(rt::DateSerial(2030, 3, 15) + 0.5, "c"), "03/15/2030 12:00:00");
    EXPECT_EQ(rt::FormatDate(rt::DateSerial(2030, 3, 15), "ddddd"), "03/15/2030");
}

TEST_F(DatesTest, ReadsDatesInTheUsersOrder) {
    // The lower bound of the porkchop date window differs with the order; a day above 12 does not.
    EXPECT_EQ(rt::DateValue("4/10/1857"), rt::DateSerial(1857, 10, 4));
    EXPECT_EQ(rt::DateValue("15/3/2030"), rt::DateSerial(2030, 3, 15));
    EXPECT_EQ(rt::DateValue("21/03/2004"), rt::DateSerial(2004, 3, 21));
    Order(DateOrder::MonthDayYear);
    EXPECT_EQ(rt::DateValue("4/10/1857"), rt::DateSerial(1857, 4, 10));
    EXPECT_EQ(rt::DateValue("15/3/2030"), rt::DateSerial(2030, 3, 15));
    EXPECT_EQ(rt::DateValue("1/1/3000"), rt::DateSerial(3000, 1, 1));
    EXPECT_EQ(rt::DateValue("2030-03-15"), rt::DateSerial(2030, 3, 15));  // year first is plain
    Order(DateOrder::DayMonthYear);

    EXPECT_DOUBLE_EQ(rt::DateValue("15 Mar 2030 12:05:09"), rt::DateSerial(2030, 3, 15) + rt::TimeSerial(12, 5, 9));
    EXPECT_DOUBLE_EQ(rt::DateValue("March 15, 2030"), rt::DateSerial(2030, 3, 15));
    EXPECT_DOUBLE_EQ(rt::DateValue("1:30 PM"), rt::TimeSerial(13, 30, 0));
    EXPECT_EQ(rt::DateValue("1/1/30"), rt::DateSerial(1930, 1, 1));
    for (const char* bad : {"", "hello", "31/2/2030", "32/13/2030", "12:75", "1/2/3/4", "15 Xyz 2030"}) {
        EXPECT_EQ(ErrorOf([&] { rt::DateValue(bad); }), rt::ErrTypeMismatch) << bad;
        EXPECT_FALSE(rt::IsDate(bad)) << bad;
    }
    EXPECT_TRUE(rt::IsDate("21/03/2004"));
}

TEST_F(DatesTest, TextsThatAreNoDateAreRefusedNotLoopedOn) {
    // A ':' after no number and a NUL byte once made the reader push empty words for ever.
    const std::string nul(1, '\0');
    struct Case {
        std::string text;
        double serial;  // -1: no date
    };
    const double ides = rt::DateSerial(2030, 3, 15);
    const Case cases[] = {
        {"Date: 15/03/2030", -1},
        {"10 :30", -1},
        {":", -1},
        {":30", -1},
        {"15/03/2030 :", -1},
        {nul, -1},
        {"15/03/2030" + nul, -1},
        {"15" + nul + "/03/2030", -1},
        {"Mar" + nul + " 15 2030", -1},
        {"15/03/2030", ides},
        {"15/03/2030 10:30", ides + rt::TimeSerial(10, 30, 0)},
        {"10:30:", rt::TimeSerial(10, 30, 0)},
        {"15 March 2030", ides},
    };
    Watchdog dog(std::chrono::seconds(20));
    for (const Case& c : cases) {
        dog.Note(Shown(c.text));
        EXPECT_EQ(rt::IsDate(c.text), c.serial >= 0) << Shown(c.text);
        if (c.serial >= 0) EXPECT_DOUBLE_EQ(rt::DateValue(c.text), c.serial) << Shown(c.text);
        else EXPECT_EQ(ErrorOf([&] { rt::DateValue(c.text); }), rt::ErrTypeMismatch) << Shown(c.text);
    }
}

TEST_F(DatesTest, EveryByteAnywhereInADateGivesADateOrError13) {
    // Each byte value put at each place of a date with a time: the reader ends, IsDate agrees
    // with DateValue, and a date read is one the text can mean.
    const std::string base = "15/03/2030 10:30";
    Watchdog dog(std::chrono::seconds(60));
    for (int b = 0; b < 256; ++b) {
        for (std::size_t at = 0; at <= base.size(); ++at) {
            std::string text = base;
            text.insert(at, 1, static_cast<char>(b));
            dog.Note(Shown(text));
            const bool isDate = rt::IsDate(text);
            double serial = 0;
            const int error = ErrorOf([&] { serial = rt::DateValue(text); });
            ASSERT_EQ(isDate, error == 0) << Shown(text);
            if (error) {
                ASSERT_EQ(error, rt::ErrTypeMismatch) << Shown(text);
            } else {
                ASSERT_GE(serial, rt::DateSerial(100, 1, 1)) << Shown(text);
                ASSERT_LE(serial, rt::DateSerial(9999, 12, 31) + 1) << Shown(text);
            }
        }
    }
    // The separators and blanks that a date may hold, anywhere between its fields, read the same.
    for (char sep : {' ', '/', '-', '.', ',', '\t'}) {
        std::string text = base;
        text.insert(2, 1, sep);
        EXPECT_DOUBLE_EQ(rt::DateValue(text), rt::DateSerial(2030, 3, 15) + rt::TimeSerial(10, 30, 0)) << Shown(text);
    }
    EXPECT_FALSE(rt::IsDate(std::string("15/03/2030 10:30") + '\0'));
}

TEST_F(DatesTest, RndFollowsTheRuntimeSequence) {
    // The first numbers of a fresh program and of Rnd(-1), as the original runtime gave them.
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.7055475f);
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.533424f);
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.5795186f);
    EXPECT_FLOAT_EQ(rt::Rnd(0), 0.5795186f);
    EXPECT_FLOAT_EQ(rt::Rnd(-1), 0.224007f);
    EXPECT_FLOAT_EQ(rt::Rnd(-1), 0.224007f);
    // Randomize 0 clears the mixed bits of the fresh seed: the published sequence that follows.
    rt::ResetDates();
    rt::Randomize(0);
    EXPECT_FLOAT_EQ(rt::Rnd(), 0.7641413f);
    EXPECT_FLOAT_EQ(rt::Rnd(), 6000250.0f / 16777216);
    rt::ResetDates();
    rt::Randomize(42);
    float a = rt::Rnd();
    rt::ResetDates();
    rt::Randomize(42);
    EXPECT_EQ(rt::Rnd(), a);
    for (int k = 0; k < 1000; ++k) {
        float r = rt::Rnd();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
    }
}

TEST_F(DatesTest, ClockReadingsAgree) {
    double now = rt::Now();
    double today = rt::Date();
    float t = rt::Timer();
    EXPECT_GE(t, 0.0f);
    EXPECT_LT(t, 86400.0f);
    EXPECT_EQ(std::floor(now), today);  // would only fail across midnight
    EXPECT_NEAR(rt::Time(), now - today, 2.0 / 86400);
    EXPECT_GT(today, rt::DateSerial(2020, 1, 1));
}
