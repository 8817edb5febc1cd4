/*
 * Holds the porkchop planner's replaceable grid routines, the panel and window state, and the text
 * readers of its boxes. PorkchopGrids returns the installed routines, or the built-in forwarders
 * that call the transfer module. ParsePanelDates and PanelDatesText convert the "Update" box to
 * and from two date serials. ReadRvText turns an RV text into a position, a velocity and a date.
 * ResolveGoReturnDurations and SynodicPeriod compute trip figures from values already read.
 */
#include "LumavOrbital/settings/PorkchopPlanner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "LumavOrbital/transfer/GoReturn.h"
#include "LumavOrbital/transfer/LevelLines.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"

PorkchopGridRoutines* InstalledPorkchopGrids = nullptr;
double SelectedPanelIndex = 0;
double PorkchopWindowShown = 0;

namespace {
// The transfer routines themselves; the object holds nothing.
PorkchopGridRoutines TransferGridRoutines;
}  // namespace

// While no routines are installed, calls go to the file-local forwarders, so callers never receive
// a null reference.
PorkchopGridRoutines& PorkchopGrids() {
    return InstalledPorkchopGrids != nullptr ? *InstalledPorkchopGrids : TransferGridRoutines;
}
void InstallPorkchopGrids(PorkchopGridRoutines* routines) { InstalledPorkchopGrids = routines; }

// Returns the module to its start state: the built-in routines, panel 0, and the window not shown.
void ResetPorkchopPlanner() {
    InstalledPorkchopGrids = nullptr;
    SelectedPanelIndex = 0;
    PorkchopWindowShown = 0;
}

// Each override forwards to the global routine of the same name. The :: prefix is needed, because
// without it the call would resolve to this member and recurse.
void PorkchopGridRoutines::ComputePorkchop(const std::string& centralBody, std::string& fromBody, std::string& toBody,
                                           const double& firstDeparture, const double& nA, const double& nB,
                                           rt::DynArray<double>& departureDates, rt::DynArray<double>& arrivalDates,
                                           rt::DynArray2<double>& gridDV1, rt::DynArray2<double>& gridDV2,
                                           rt::DynArray2<double>& gridDVTotal, const double& departureStep,
                                           const double& minDuration, const double& modeFlag,
                                           const double& revolutions, double& lastDeparture,
                                           std::string& PorkchopMode, const std::string& linePrefix) {
    ::ComputePorkchop(centralBody, fromBody, toBody, firstDeparture, nA, nB, departureDates, arrivalDates, gridDV1,
                      gridDV2, gridDVTotal, departureStep, minDuration, modeFlag, revolutions, lastDeparture,
                      PorkchopMode, linePrefix);
}

void PorkchopGridRoutines::ScanGoReturnDates(const std::string& centralBody, const std::string& homeBody,
                                             const std::string& destination, const double& firstDeparture,
                                             const double& nA, const double& nB,
                                             rt::DynArray<double>& departureDates, rt::DynArray<double>& returnDates,
                                             rt::DynArray2<double>& gridDepartures,
                                             rt::DynArray2<double>& gridArrivals, rt::DynArray2<double>& gridTotal,
                                             const double& goDays, const double& returnDays,
                                             const double& stayDays, const double& stepDays,
                                             const double& goRevolutions, const double& returnRevolutions) {
    ::ScanGoReturnDates(centralBody, homeBody, destination, firstDeparture, nA, nB, departureDates, returnDates,
                        gridDepartures, gridArrivals, gridTotal, goDays, returnDays, stayDays, stepDays,
                        goRevolutions, returnRevolutions);
}

void PorkchopGridRoutines::ScanGoReturnDatesForced(
    const std::string& centralBody, const std::string& homeBody, const std::string& destination,
    const double& firstDeparture, const double& nA, const double& nB, rt::DynArray<double>& departureDates,
    rt::DynArray<double>& returnDates, rt::DynArray2<double>& gridDepartures, rt::DynArray2<double>& gridArrivals,
    rt::DynArray2<double>& gridTotal, const double& goDays, const double& returnDays, const double& stayDays,
    const double& stepDays, const double& goRevolutions, const double& returnRevolutions,
    const double& rendezvousRadius) {
    ::ScanGoReturnDatesForced(centralBody, homeBody, destination, firstDeparture, nA, nB, departureDates,
                              returnDates, gridDepartures, gridArrivals, gridTotal, goDays, returnDays, stayDays,
                              stepDays, goRevolutions, returnRevolutions, rendezvousRadius);
}

void PorkchopGridRoutines::PlotLevelLines(const rt::DynArray<double>& x, const rt::DynArray<double>& y,
                                          const rt::DynArray2<double>& z, double levelCount, double& lowFactor,
                                          double& highFactor, forms::PictureBox& picture, const std::string& xTitle,
                                          const std::string& yTitle, const std::string& title, double swapAxes,
                                          const std::string& labelFormat) {
    ::PlotLevelLines(x, y, z, levelCount, lowFactor, highFactor, picture, xTitle, yTitle, title, swapAxes,
                     labelFormat);
}

// ---- the "Update" box ----

namespace {

// Turns each character listed in chars into a blank, so the date separators become word breaks.
std::string Replaced(std::string text, const std::string& chars) {
    for (char& c : text)
        if (chars.find(c) != std::string::npos) c = ' ';
    return text;
}

// Day, month and year of "D M Y" (more items after the year are ignored), or empty.
std::optional<double> SideDate(const std::string& side) {
    // Each field is parsed strictly. A missing blank before the month or the year gives empty, and
    // the year takes the text up to the next blank or the end.
    try {
        std::string rest = rt::Trim(side);
        const std::size_t b1 = rest.find(' ');
        if (b1 == std::string::npos) return std::nullopt;
        const double day = LocaleStrictNumber(rest.substr(0, b1));
        rest = rt::Trim(rest.substr(b1 + 1));
        const std::size_t b2 = rest.find(' ');
        if (b2 == std::string::npos) return std::nullopt;
        const double month = LocaleStrictNumber(rest.substr(0, b2));
        rest = rt::Trim(rest.substr(b2 + 1));
        const double year = LocaleStrictNumber(rest.substr(0, rest.find(' ')));
        // The fields are rounded to integers before DateSerial, so "1.6" reads as day 2.
        return rt::DateSerial(rt::CInt(year), rt::CInt(month), rt::CInt(day));
    } catch (const rt::RuntimeError&) {
        return std::nullopt;
    }
}

}  // namespace

// For example, "12/3/2030 @ 1 4 2031" becomes "12 3 2030 @ 1 4 2031" and yields two dates. Without
// an '@', both sides stay empty.
PanelDates ParsePanelDates(const std::string& text) {
    const std::string t = Replaced(text, "/:");
    const std::size_t at = t.find('@');
    if (at == std::string::npos) return {};
    return {SideDate(t.substr(0, at)), SideDate(t.substr(at + 1))};
}

std::string PanelDatesText(double first, double second) {
    return FormatDateNum(first) + " @ " + FormatDateNum(second);
}

// ---- the RV text ----

namespace {

// A decimal number as written into the box: sign, digits with "." or "," as decimal point, exponent.
bool NumberItem(const std::string& s) {
    // Digits before and after the decimal mark are counted together, so ".5" and "5." pass but "."
    // and "+" fail. "1,5" passes, as does "-1.5e+3". An exponent mark needs at least one digit
    // after it ("1e" fails), and any trailing character fails the whole item.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && (s[i] == '.' || s[i] == ',')) {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

}  // namespace

namespace {
std::optional<RvText> ReadRvTextItems(const std::string& text, std::string& why) {
    // Each marker is searched from the start of the text, so the two may appear in either order.
    const std::size_t rv = text.find("RV=\"");
    if (rv == std::string::npos) {
        why = "no RV=\" marker";
        return std::nullopt;
    }
    const std::size_t mmss = text.find("MMSS=\"");
    if (mmss == std::string::npos) {
        why = "no MMSS=\" marker";
        return std::nullopt;
    }
    // Because the MMSS marker was found, mmss + 6 never exceeds the size, so substr cannot throw.
    // A tail shorter than 14 characters gives a shorter date, which the size test rejects.
    const std::string date = text.substr(mmss + 6, 14);
    if (date.size() != 14 || !std::all_of(date.begin(), date.end(), [](unsigned char c) { return std::isdigit(c); })) {
        why = "the date after MMSS= is not 14 digits";
        return std::nullopt;
    }
    // The numbers: blank-separated items after the marker; the closing quote may stick to the last.
    std::vector<double> numbers;
    std::string item;
    const std::string rest = text.substr(rv + 4);
    // Running one step past the end with a blank sentinel flushes a last item that has no
    // delimiter after it. Reading stops after six numbers, so extra items are ignored.
    for (std::size_t i = 0; i <= rest.size() && numbers.size() < 6; ++i) {
        const char c = i < rest.size() ? rest[i] : ' ';
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '"') {
            if (!item.empty()) {
                if (!NumberItem(item)) {
                    why = "\"" + item + "\" is not a number";
                    return std::nullopt;
                }
                const auto number = ValTextInRange(item);
                if (!number) {
                    why = "a number beyond range";
                    return std::nullopt;
                }
                numbers.push_back(*number);
                item.clear();
            }
            // A quote ends the list even when fewer than six numbers were read; the count test
            // below then rejects the text.
            if (c == '"') break;  // the quoted list ends here
        } else {
            item += c;
        }
    }
    if (numbers.size() < 6) {
        why = "fewer than six numbers after RV=";
        return std::nullopt;
    }
    RvText r;
    // The first three numbers fill R and the next three fill V, at indices 1 to 3.
    for (int k = 0; k < 3; ++k) {
        r.R[k + 1] = numbers[k];
        r.V[k + 1] = numbers[k + 3];
    }
    // The date is laid out as DDMMYYYYHHMMSS; for example, "01022030123045" gives day 1, month 2,
    // year 2030, 12:30:45.
    const auto part = [&](int from, int count) { return ValText(date.substr(from, count)); };
    r.day = part(0, 2);
    r.month = part(2, 2);
    r.year = part(4, 4);
    r.hours = part(8, 2);
    r.minutes = part(10, 2);
    r.seconds = part(12, 2);
    // This check rejects a position or velocity component that is not finite.
    for (int k = 1; k <= 3; ++k)
        if (!std::isfinite(r.R[k]) || !std::isfinite(r.V[k])) {
            why = "a number beyond range";
            return std::nullopt;
        }
    return r;
}

}  // namespace

// Runtime errors raised while reading, such as by ValText, become an empty result with the error
// text in why.
std::optional<RvText> ReadRvText(const std::string& text, std::string& why) {
    try {
        return ReadRvTextItems(text, why);
    } catch (const rt::RuntimeError& e) {
        why = e.what();
        return std::nullopt;
    }
}

// ---- go-and-return durations ----

GoReturnDurations ResolveGoReturnDurations(const std::string& label0Caption, const std::string& label1Caption,
                                           double text14, double text15) {
    GoReturnDurations d;
    // The second caption alone decides whether text15 is the return or the stay duration.
    // stayCaseText is set from that choice before the first caption is looked at.
    if (label1Caption.find("Duration Return") != std::string::npos)
        d.returnDays = text15;
    else
        d.stayDays = text15;
    d.stayCaseText = d.returnDays != -1 ? " Return=" : " Stay=";
    // The first caption can name the go, return or stay duration. For example, "Duration Go" with
    // "Duration Stay" gives goDays = text14 and stayDays = text15, with returnDays left at -1. If
    // both captions name the return, text14 overwrites text15.
    if (label0Caption.find("Duration Go") != std::string::npos) {
        d.goDays = text14;
        d.goCaseText = " Go=";
    } else if (label0Caption.find("Duration Return") != std::string::npos) {
        d.returnDays = text14;
        d.goCaseText = " Return=";
    } else {
        d.stayDays = text14;
        d.goCaseText = " Stay=";
    }
    return d;
}

std::optional<double> SynodicPeriod(double fromDays, double toDays) {
    const double difference = fromDays - toDays;
    // A non-finite difference, from an infinite or NaN period, also gives empty.
    if (difference == 0 || !std::isfinite(difference)) return std::nullopt;
    // The result is |P1·P2/(P1−P2)|; for example, 365.25 and 687 give 250926.75 / 321.75 ≈ 779.9
    // days. A product that overflows makes the result infinite, and that case is returned empty.
    const double s = std::fabs(fromDays * toDays / difference);
    if (!std::isfinite(s)) return std::nullopt;
    return s;
}
