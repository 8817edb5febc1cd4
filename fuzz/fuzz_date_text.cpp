// Dates as text, both ways: DateValue and IsDate over any text, FormatDate with any pattern, and a
// date written in the user's order (numbers or month names, with or without its time) that reads
// back as the same serial to the second. The calendar parts are checked against Qt's calendar.
#include <QDate>

#include <array>
#include <cmath>
#include <cstdio>

#include "fuzz/FuzzSupport.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Dates.h"

namespace {

constexpr long kMinSerial = -657434;  // 1 January 100
constexpr long kMaxSerial = 2958465;  // 31 December 9999

const DateOrder kOrders[] = {DateOrder::MonthDayYear, DateOrder::DayMonthYear, DateOrder::YearMonthDay};

std::string Num(double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", x);
    return buf;
}

// A serial of the runtime's range from the input: a whole day, and a time of day (whole seconds)
// whose fraction is taken positive for a negative day.
double SerialFrom(fuzz::Reader& in, long& day, long& seconds) {
    day = kMinSerial + static_cast<long>(in.U32() % static_cast<std::uint32_t>(kMaxSerial - kMinSerial + 1));
    seconds = static_cast<long>(in.U32() % 86400);
    const double time = seconds / 86400.0;
    return day < 0 ? day - time : day + time;
}

// Any text: a serial in the range or the type-mismatch error, and IsDate saying which.
void AnyText(fuzz::Reader& in) {
    SetLocaleOverride({".", ",", kOrders[in.U8() % 3]});
    const std::string text = in.Rest();
    double serial = 0;
    int error = 0;
    try {
        serial = rt::DateValue(text);
    } catch (const rt::RuntimeError& e) {
        error = e.Number();
    }
    FUZZ_CHECK(error == 0 || error == rt::ErrTypeMismatch, fuzz::Shown(text) + " raised " + std::to_string(error));
    FUZZ_CHECK(rt::IsDate(text) == (error == 0), fuzz::Shown(text));
    if (error == 0)
        FUZZ_CHECK(std::isfinite(serial) && serial >= kMinSerial - 1 && serial < kMaxSerial + 1,
                   fuzz::Shown(text) + " -> " + Num(serial));
}

// Any pattern over any serial of the range: a text, or the invalid-call error outside the range.
void AnyPattern(fuzz::Reader& in) {
    SetLocaleOverride({".", ",", kOrders[in.U8() % 3]});
    long day = 0, seconds = 0;
    double serial = SerialFrom(in, day, seconds);
    const std::uint8_t how = in.U8();
    if (how % 4 == 0) serial = in.Double();  // any Double, the range's edges and NaN included
    const std::string pattern = in.Rest();
    FUZZ_RAISES_ONLY_RUNTIME((void)rt::FormatDate(serial, pattern));
}

// The parts of a serial, against Qt's Gregorian calendar; a date written in the user's order reads
// back to the same serial.
void WrittenReadsBack(fuzz::Reader& in) {
    const DateOrder order = kOrders[in.U8() % 3];
    SetLocaleOverride({".", ",", order});
    long day = 0, seconds = 0;
    const double serial = SerialFrom(in, day, seconds);
    const QDate date = QDate(1899, 12, 30).addDays(day);
    const std::string what = "serial " + Num(serial);
    FUZZ_CHECK(rt::Year(serial) == date.year() && rt::Month(serial) == date.month() && rt::Day(serial) == date.day(),
               what + ": " + std::to_string(rt::Year(serial)) + "-" + std::to_string(rt::Month(serial)) + "-" +
                   std::to_string(rt::Day(serial)));
    FUZZ_CHECK(rt::Weekday(serial) == date.dayOfWeek() % 7 + 1, what);
    FUZZ_CHECK(rt::Hour(serial) * 3600 + rt::Minute(serial) * 60 + rt::Second(serial) == seconds, what);
    FUZZ_CHECK(rt::DateSerial(date.year(), date.month(), date.day()) == static_cast<double>(day), what);

    static const char* kPatterns[] = {"", "c", "dd/mm/yyyy hh:nn:ss", "d mmm yyyy h:mm:ss", "mmmm d, yyyy hh:mm:ss",
                                      "yyyy-mm-dd hh:mm:ss AM/PM", "dd mmmm yyyy"};
    const std::size_t pick = in.U8() % (sizeof kPatterns / sizeof kPatterns[0]);
    std::string pattern = kPatterns[pick];
    const bool dayFirst = order == DateOrder::DayMonthYear;
    // Numbers in the user's order read back in it; month names in any.
    if (pick == 2) pattern = dayFirst ? "dd/mm/yyyy hh:nn:ss" : order == DateOrder::MonthDayYear ? "mm/dd/yyyy hh:nn:ss" : "yyyy/mm/dd hh:nn:ss";
    if (pick == 6 && seconds != 0) pattern += " hh:nn:ss";
    // Two-digit years read back inside the window of 1930 to 2029.
    if (date.year() >= 1930 && date.year() <= 2029 && (in.U8() & 1)) {
        const std::size_t y = pattern.find("yyyy");
        if (y != std::string::npos && pattern.compare(0, 4, "yyyy") != 0) pattern.replace(y, 4, "yy");
    }
    const std::string text = rt::FormatDate(serial, pattern);
    double back = 0;
    try {
        back = rt::DateValue(text);
    } catch (const rt::RuntimeError& e) {
        fuzz::Fail("a written date does not read back", what + " as " + fuzz::Shown(pattern) + " = " + fuzz::Shown(text));
    }
    FUZZ_CHECK(std::fabs(back - serial) < 0.5 / 86400,
               what + " as " + fuzz::Shown(pattern) + " = " + fuzz::Shown(text) + " reads " + Num(back));
    FUZZ_CHECK(rt::IsDate(text), fuzz::Shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Init();
    // Month and day names in English whatever the machine's language.
    rt::SetMonthNames({"January", "February", "March", "April", "May", "June", "July", "August", "September",
                       "October", "November", "December"},
                      {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
    if (fuzz::SeedFolder()) {
        auto seed = [](const char* name, std::uint8_t mode, auto&& fill) {
            fuzz::Writer w;
            w.U8(mode);
            fill(w);
            fuzz::WriteSeed(name, w.Text());
        };
        seed("text-numbers", 0, [](fuzz::Writer& w) { w.U8(1).Bytes("15/3/2030 14:05:09"); });
        seed("text-name", 0, [](fuzz::Writer& w) { w.U8(0).Bytes("mar 15, 2030 2:05 pm"); });
        seed("text-iso", 0, [](fuzz::Writer& w) { w.U8(2).Bytes("2030-03-15"); });
        seed("pattern", 1, [](fuzz::Writer& w) { w.U8(1).U32(1000000).U32(50000).U8(1).Bytes("dddd d mmmm yyyy \"at\" h\\h nn AM/PM q w y c"); });
        seed("written", 2, [](fuzz::Writer& w) { w.U8(0).U32(700000).U32(43210).U8(3); });
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Reader in(data, size);
    switch (in.U8() % 3) {
        case 0: AnyText(in); break;
        case 1: AnyPattern(in); break;
        case 2: WrittenReadsBack(in); break;
    }
    return 0;
}
