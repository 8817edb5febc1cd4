#include "platform/runtime/Dates.h"

#include <QLocale>
#include <QString>

#include <cmath>
#include <cstring>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/locale/Locale.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"

namespace rt {

std::uint32_t RndSeed = 327680;
float RndLast = 0.0f;

namespace {

// Forced month names (module data, cleared by ResetDates).
struct MonthNames {
    std::array<std::string, 12> full;
    std::array<std::string, 12> abbreviated;
};
std::optional<MonthNames> gMonthNames;
struct WeekdayNames {
    std::array<std::string, 7> full;
    std::array<std::string, 7> abbreviated;
};
std::optional<WeekdayNames> gWeekdayNames;

constexpr long kMinSerial = -657434;   // 1 January 100
constexpr long kMaxSerial = 2958465;   // 31 December 9999

[[noreturn]] void RaiseInvalidCall() { Raise(ErrInvalidCall, "Invalid procedure call or argument"); }
[[noreturn]] void RaiseTypeMismatch() { Raise(ErrTypeMismatch, "Type mismatch"); }

long FloorDiv(long a, long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Days from 30 December 1899 of a proleptic Gregorian date.
long SerialOfCivil(long y, long m, long d) {
    y -= m <= 2;
    long era = FloorDiv(y, 400);
    long yoe = y - era * 400;
    long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + 25569;
}

void CivilOfSerial(long serial, int& y, int& m, int& d) {
    long z = serial - 25569 + 719468;
    long era = FloorDiv(z, 146097);
    long doe = z - era * 146097;
    long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return (m == 2 && leap) ? 29 : kDays[m - 1];
}

// The day and the second of the day of a serial, the time rounded to the second.
struct SerialParts {
    long day;
    long seconds;
};

SerialParts SplitSerial(double serial) {
    if (!std::isfinite(serial) || serial < kMinSerial - 1 || serial > kMaxSerial + 1) RaiseInvalidCall();
    double whole = std::trunc(serial);
    long day = static_cast<long>(whole);
    long seconds = std::lround(std::fabs(serial - whole) * 86400.0);
    if (seconds >= 86400) {
        seconds -= 86400;
        day += serial < 0 ? -1 : 1;
    }
    return {day, seconds};
}

int WindowYear(int year) {
    if (year >= 0 && year <= 29) return 2000 + year;
    if (year >= 30 && year <= 99) return 1900 + year;
    return year;
}

std::string TwoDigits(long v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02ld", v % 100);
    return buf;
}

std::tm LocalNow(double* fractionOfSecond) {
    timespec ts {};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::tm tm {};
    localtime_r(&ts.tv_sec, &tm);
    if (fractionOfSecond) *fractionOfSecond = ts.tv_nsec / 1e9;
    return tm;
}

}  // namespace

double DateSerial(int year, int month, int day) {
    long y = WindowYear(year);
    long m0 = static_cast<long>(month) - 1;
    y += FloorDiv(m0, 12);
    long m = m0 - FloorDiv(m0, 12) * 12 + 1;
    long serial = SerialOfCivil(y, m, 1) + (static_cast<long>(day) - 1);
    if (serial < kMinSerial || serial > kMaxSerial) RaiseInvalidCall();
    return static_cast<double>(serial);
}

double TimeSerial(int hour, int minute, int second) {
    long total = static_cast<long>(hour) * 3600 + static_cast<long>(minute) * 60 + second;
    return total / 86400.0;
}

int Year(double serial) {
    int y, m, d;
    CivilOfSerial(SplitSerial(serial).day, y, m, d);
    return y;
}

int Month(double serial) {
    int y, m, d;
    CivilOfSerial(SplitSerial(serial).day, y, m, d);
    return m;
}

int Day(double serial) {
    int y, m, d;
    CivilOfSerial(SplitSerial(serial).day, y, m, d);
    return d;
}

int Hour(double serial) { return static_cast<int>(SplitSerial(serial).seconds / 3600); }
int Minute(double serial) { return static_cast<int>(SplitSerial(serial).seconds / 60 % 60); }
int Second(double serial) { return static_cast<int>(SplitSerial(serial).seconds % 60); }

int Weekday(double serial, int firstDayOfWeek) {
    if (firstDayOfWeek < 1 || firstDayOfWeek > 7) RaiseInvalidCall();
    long day = SplitSerial(serial).day;
    int sunday1 = static_cast<int>(((day + 6) % 7 + 7) % 7) + 1;  // day 0 was a Saturday
    return (sunday1 - firstDayOfWeek + 7) % 7 + 1;
}

double Now() {
    std::tm tm = LocalNow(nullptr);
    return static_cast<double>(SerialOfCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday)) +
           TimeSerial(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

double Date() {
    std::tm tm = LocalNow(nullptr);
    return static_cast<double>(SerialOfCivil(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday));
}

double Time() {
    std::tm tm = LocalNow(nullptr);
    return TimeSerial(tm.tm_hour, tm.tm_min, tm.tm_sec);
}

float Timer() {
    double fraction = 0;
    std::tm tm = LocalNow(&fraction);
    return static_cast<float>(tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec + fraction);
}

// ---- Month names ----------------------------------------------------------------------------------

std::string MonthName(int month, bool abbreviate) {
    if (month < 1 || month > 12) RaiseInvalidCall();
    if (gMonthNames) return abbreviate ? gMonthNames->abbreviated[month - 1] : gMonthNames->full[month - 1];
    return QLocale::system()
        .monthName(month, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat)
        .toStdString();
}

void SetMonthNames(const std::array<std::string, 12>& full, const std::array<std::string, 12>& abbreviated) {
    gMonthNames = MonthNames{full, abbreviated};
}

void ClearMonthNames() { gMonthNames.reset(); }

std::string WeekdayName(int weekday, bool abbreviate) {
    if (weekday < 1 || weekday > 7) RaiseInvalidCall();
    if (gWeekdayNames) return abbreviate ? gWeekdayNames->abbreviated[weekday - 1] : gWeekdayNames->full[weekday - 1];
    // Qt numbers the days from Monday (1) to Sunday (7).
    const int qtDay = weekday == 1 ? 7 : weekday - 1;
    return QLocale::system().dayName(qtDay, abbreviate ? QLocale::ShortFormat : QLocale::LongFormat).toStdString();
}

void SetWeekdayNames(const std::array<std::string, 7>& full, const std::array<std::string, 7>& abbreviated) {
    gWeekdayNames = WeekdayNames{full, abbreviated};
}

void ClearWeekdayNames() { gWeekdayNames.reset(); }

// ---- Reading a date -------------------------------------------------------------------------------

namespace {

struct Token {
    bool number;
    long value;
    int digits;
    std::string text;
};

// Month of a name: the user's names, full or abbreviated, and the English ones; any unambiguous
// beginning of at least three letters counts.
int MonthOfName(const std::string& word) {
    std::string w = UCase(word);
    while (!w.empty() && w.back() == '.') w.pop_back();
    if (Len(w) < 3) return 0;
    static const char* kEnglish[12] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                       "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
    for (int m = 1; m <= 12; ++m) {
        std::vector<std::string> names = {kEnglish[m - 1], UCase(MonthName(m, false)), UCase(MonthName(m, true))};
        for (std::string n : names) {
            while (!n.empty() && n.back() == '.') n.pop_back();
            if (!n.empty() && (n == w || (Len(w) >= 3 && n.rfind(w, 0) == 0))) return m;
        }
    }
    return 0;
}

bool ValidDate(long y, long m, long d) {
    return y >= 100 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(static_cast<int>(y), static_cast<int>(m));
}

long FullYear(const Token& t) { return t.digits <= 2 ? WindowYear(static_cast<int>(t.value)) : t.value; }

// Serial of the date part; false when the tokens make no date.
bool DateOfTokens(const std::vector<Token>& toks, double& serial) {
    std::vector<Token> nums;
    int monthByName = 0;
    for (const Token& t : toks) {
        if (t.number) nums.push_back(t);
        else if (int m = MonthOfName(t.text)) {
            if (monthByName) return false;
            monthByName = m;
        } else {
            return false;
        }
    }
    std::tm now = LocalNow(nullptr);
    long thisYear = now.tm_year + 1900;
    long y = 0, m = 0, d = 0;
    auto accept = [&](long yy, long mm, long dd) {
        if (!ValidDate(yy, mm, dd)) return false;
        y = yy;
        m = mm;
        d = dd;
        return true;
    };
    if (monthByName) {
        m = monthByName;
        if (nums.size() == 2) {
            bool firstIsDay = nums[0].digits <= 2 && nums[0].value <= 31;
            const Token& dayTok = firstIsDay ? nums[0] : nums[1];
            const Token& yearTok = firstIsDay ? nums[1] : nums[0];
            if (!accept(FullYear(yearTok), m, dayTok.value)) return false;
        } else if (nums.size() == 1) {
            bool isDay = nums[0].digits <= 2 && nums[0].value <= 31;
            if (!(isDay ? accept(thisYear, m, nums[0].value) : accept(FullYear(nums[0]), m, 1))) return false;
        } else {
            return false;
        }
    } else if (nums.size() == 3) {
        const Token &a = nums[0], &b = nums[1], &c = nums[2];
        DateOrder order = UserDateOrder();
        if (a.digits >= 3) order = DateOrder::YearMonthDay;
        bool ok = false;
        switch (order) {
            case DateOrder::DayMonthYear:
                ok = accept(FullYear(c), b.value, a.value) || accept(FullYear(c), a.value, b.value);
                break;
            case DateOrder::MonthDayYear:
                ok = accept(FullYear(c), a.value, b.value) || accept(FullYear(c), b.value, a.value);
                break;
            case DateOrder::YearMonthDay:
                ok = accept(FullYear(a), b.value, c.value) || accept(FullYear(a), c.value, b.value);
                break;
        }
        if (!ok) return false;
    } else if (nums.size() == 2) {
        const Token &a = nums[0], &b = nums[1];
        if (b.digits >= 3 || b.value > 31) {
            if (!accept(FullYear(b), a.value, 1)) return false;  // month and year
        } else {
            bool dayFirst = UserDateOrder() == DateOrder::DayMonthYear;
            bool ok = dayFirst ? (accept(thisYear, b.value, a.value) || accept(thisYear, a.value, b.value))
                               : (accept(thisYear, a.value, b.value) || accept(thisYear, b.value, a.value));
            if (!ok) return false;
        }
    } else {
        return false;
    }
    serial = static_cast<double>(SerialOfCivil(y, m, d));
    return true;
}

bool ParseDate(std::string_view text, double& result) {
    // Cut into numbers and words; a run with ":" is the time.
    std::vector<Token> dateToks;
    long hms[3] = {0, 0, 0};
    int timeParts = 0;
    int ampm = 0;  // 1 AM, 2 PM
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '/' || c == '-' || c == '.' || c == ',' || c == '\t') {
            ++i;
            continue;
        }
        if (std::isdigit(c)) {
            std::size_t j = i;
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
            if (j < text.size() && text[j] == ':') {
                if (timeParts) return false;
                // h:m[:s]
                std::size_t k = i;
                while (k < text.size() && timeParts < 3) {
                    std::size_t e = k;
                    while (e < text.size() && std::isdigit(static_cast<unsigned char>(text[e]))) ++e;
                    if (e == k || e - k > 2) return false;
                    hms[timeParts++] = std::stol(std::string(text.substr(k, e - k)));
                    k = e;
                    if (k < text.size() && text[k] == ':') ++k;
                    else break;
                }
                if (timeParts < 2) return false;
                i = k;
                continue;
            }
            if (j - i > 4) return false;
            std::string digits(text.substr(i, j - i));
            dateToks.push_back({true, std::stol(digits), static_cast<int>(j - i), digits});
            i = j;
            continue;
        }
        // A word runs to the next blank, separator or digit. A ':' that follows no number, or a
        // NUL, starts no word and belongs to no date.
        std::size_t j = i;
        while (j < text.size() && text[j] != '\0' && !std::strchr(" /-,\t:0123456789", text[j])) ++j;
        if (j == i) return false;
        std::string word(text.substr(i, j - i));
        std::string up = UCase(word);
        if (up == "AM" || up == "A") ampm = 1;
        else if (up == "PM" || up == "P") ampm = 2;
        else dateToks.push_back({false, 0, 0, word});
        i = j;
    }
    if (dateToks.empty() && !timeParts) return false;
    if (ampm && !timeParts) return false;
    double time = 0;
    if (timeParts) {
        long h = hms[0];
        if (ampm) {
            if (h < 1 || h > 12) return false;
            h = (h % 12) + (ampm == 2 ? 12 : 0);
        }
        if (h > 23 || hms[1] > 59 || hms[2] > 59) return false;
        time = TimeSerial(static_cast<int>(h), static_cast<int>(hms[1]), static_cast<int>(hms[2]));
    }
    double date = 0;
    if (!dateToks.empty() && !DateOfTokens(dateToks, date)) return false;
    result = date < 0 ? date - time : date + time;
    return true;
}

}  // namespace

double DateValue(std::string_view text) {
    double serial = 0;
    if (!ParseDate(text, serial)) RaiseTypeMismatch();
    return serial;
}

bool IsDate(std::string_view text) {
    double serial = 0;
    try {
        return ParseDate(text, serial);
    } catch (const RuntimeError&) {
        return false;
    }
}

// ---- Writing a date -------------------------------------------------------------------------------

namespace {
// The long time of the general date and of "ttttt": 24 hours, two digits each. A fixed form, so
// that time stamps written into records read back the same whatever the user's settings.
constexpr const char* kLongTime = "hh:mm:ss";
}  // namespace

bool IsCalendarDay(double serial) {
    if (!std::isfinite(serial) || serial < kMinSerial - 1 || serial > kMaxSerial + 1) return false;
    const long day = SplitSerial(serial).day;
    return day >= kMinSerial && day <= kMaxSerial;
}

std::string FormatDate(double serial, std::string_view pattern) {
    SerialParts s = SplitSerial(serial);
    const char* shortDate = "dd/mm/yyyy";
    if (UserDateOrder() == DateOrder::MonthDayYear) shortDate = "mm/dd/yyyy";
    else if (UserDateOrder() == DateOrder::YearMonthDay) shortDate = "yyyy-mm-dd";
    if (pattern.empty()) {
        // The general date: the short date in the user's order, the time when there is one; a
        // serial with no whole day (0 included) is a time alone.
        if (s.day == 0) return FormatDate(serial, kLongTime);
        if (s.seconds == 0) return FormatDate(serial, shortDate);
        return FormatDate(serial, std::string(shortDate) + " " + kLongTime);
    }
    int y, mo, d;
    CivilOfSerial(s.day, y, mo, d);
    long hour = s.seconds / 3600, minute = s.seconds / 60 % 60, second = s.seconds % 60;

    auto startsNoCase = [&](std::size_t at, const char* token) {
        std::size_t n = std::strlen(token);
        if (at + n > pattern.size()) return false;
        for (std::size_t k = 0; k < n; ++k)
            if (std::toupper(static_cast<unsigned char>(pattern[at + k])) != token[k]) return false;
        return true;
    };
    bool twelveHour = false;
    for (std::size_t k = 0; k < pattern.size(); ++k)
        if (startsNoCase(k, "AM/PM") || startsNoCase(k, "A/P") || startsNoCase(k, "AMPM")) twelveHour = true;

    // "m" is the minute right after an hour, or right before the seconds.
    auto secondsFollow = [&](std::size_t from) {
        for (std::size_t k = from; k < pattern.size(); ++k) {
            char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[k])));
            if (c == 's') return true;
            if (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 'n' || c == 'w' || c == 'q') return false;
        }
        return false;
    };

    std::string out;
    bool lastWasHour = false;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        // Compared as unsigned bytes, so that a byte above 0x7F (UTF-8 text) makes a run too.
        const int lc = std::tolower(static_cast<unsigned char>(c));
        if (c == '"') {
            std::size_t j = pattern.find('"', i + 1);
            if (j == std::string_view::npos) j = pattern.size();
            out.append(pattern.substr(i + 1, j - i - 1));
            i = j + 1;
            continue;
        }
        if (c == '\\' && i + 1 < pattern.size()) {
            std::size_t j = i + 2;
            while (j < pattern.size() && (static_cast<unsigned char>(pattern[j]) & 0xC0) == 0x80) ++j;
            out.append(pattern.substr(i + 1, j - i - 1));
            i = j;
            continue;
        }
        if (startsNoCase(i, "AM/PM") || startsNoCase(i, "A/P") || startsNoCase(i, "AMPM")) {
            bool pm = hour >= 12;
            bool lower = std::islower(static_cast<unsigned char>(c));
            std::size_t n = startsNoCase(i, "AM/PM") ? 5 : (startsNoCase(i, "AMPM") ? 4 : 3);
            std::string mark = (n == 3) ? (pm ? "P" : "A") : (pm ? "PM" : "AM");
            out += lower ? LCase(mark) : mark;
            i += n;
            continue;
        }
        std::size_t j = i;
        while (j < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[j])) == lc) ++j;
        std::size_t run = j - i;
        bool hourToken = false;
        switch (lc) {
            case 'd':
                if (run == 1) out += std::to_string(d);
                else if (run == 2) out += TwoDigits(d);
                else if (run == 3) out += WeekdayName(Weekday(static_cast<double>(s.day)), true);
                else if (run == 4) out += WeekdayName(Weekday(static_cast<double>(s.day)), false);
                else if (run == 5) out += FormatDate(static_cast<double>(s.day), shortDate);
                else out += FormatDate(static_cast<double>(s.day), "dd/mm/yyyy");
                break;
            case 'm':
                if (run <= 2 && (lastWasHour || secondsFollow(j))) out += run == 1 ? std::to_string(minute) : TwoDigits(minute);
                else if (run == 1) out += std::to_string(mo);
                else if (run == 2) out += TwoDigits(mo);
                else out += MonthName(mo, run == 3);
                break;
            case 'y':
                if (run == 1) out += std::to_string(s.day - SerialOfCivil(y, 1, 1) + 1);
                else if (run == 2) out += TwoDigits(y);
                else out += std::to_string(y);
                break;
            case 'h': {
                long h = hour;
                if (twelveHour) h = (hour % 12 == 0) ? 12 : hour % 12;
                out += run == 1 ? std::to_string(h) : TwoDigits(h);
                hourToken = true;
                break;
            }
            case 'n': out += run == 1 ? std::to_string(minute) : TwoDigits(minute); break;
            case 's': out += run == 1 ? std::to_string(second) : TwoDigits(second); break;
            case 'w': out += std::to_string(Weekday(static_cast<double>(s.day))); break;
            case 'q': out += std::to_string((mo - 1) / 3 + 1); break;
            // "ttttt": the long time.
            case 't':
                if (run == 5) out += FormatDate(static_cast<double>(s.seconds) / 86400.0, kLongTime);
                else out.append(pattern.substr(i, run));
                break;
            // "c": the general date, as with no pattern.
            case 'c':
                for (std::size_t k = 0; k < run; ++k) out += FormatDate(serial, "");
                break;
            default: out.append(pattern.substr(i, run)); break;
        }
        // Separators between an hour and its minutes keep the minute reading of "m".
        if (lc == 'h') lastWasHour = true;
        else if (lc < 0x80 && std::isalpha(lc)) lastWasHour = hourToken;
        i = j;
    }
    return out;
}

// ---- Rnd ------------------------------------------------------------------------------------------

float Rnd(float x) {
    if (x < 0) {
        std::uint32_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        RndSeed = (bits + (bits >> 24)) & 0xFFFFFFu;
    }
    if (x != 0) RndSeed = static_cast<std::uint32_t>((static_cast<std::uint64_t>(RndSeed) * 1140671485u + 12820163u) & 0xFFFFFFu);
    RndLast = static_cast<float>(RndSeed / 16777216.0);
    return RndLast;
}

void Randomize(double n) {
    std::uint64_t bits;
    std::memcpy(&bits, &n, sizeof bits);
    auto high = static_cast<std::uint32_t>(bits >> 32);
    std::uint32_t mixed = ((high & 0xFFFFu) ^ (high >> 16)) << 8;
    RndSeed = (RndSeed & 0xFF0000FFu) | (mixed & 0xFFFF00u);
}

void Randomize() {
    // The timer is mixed in by the bits of its Single, not of a Double.
    float t = Timer();
    std::uint32_t bits;
    std::memcpy(&bits, &t, sizeof bits);
    std::uint32_t mixed = ((bits & 0xFFFFu) << 8) ^ ((bits >> 8) & 0xFFFF00u);
    RndSeed = (RndSeed & 0xFF0000FFu) | mixed;
}

void ResetDates() {
    RndSeed = 327680;
    RndLast = 0.0f;
    gMonthNames.reset();
    gWeekdayNames.reset();
}

}  // namespace rt
