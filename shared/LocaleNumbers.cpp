#include "shared/LocaleNumbers.h"

#include <algorithm>
#include <cctype>

#include "platform/dialogs/Dialogs.h"
#include "platform/locale/Locale.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"

std::string LoadedDecimalSeparator;
std::string LoadedThousandsSeparator;
double SeparatorsLoaded = 0;

namespace {

const std::string kNbsp = "\xC2\xA0";

void EraseAll(std::string& s, const std::string& what) {
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
}

// Length in bytes of the UTF-8 character that starts at s[p].
std::size_t CharLength(const std::string& s, std::size_t p) {
    unsigned char c = static_cast<unsigned char>(s[p]);
    std::size_t n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(n, s.size() - p);
}

std::size_t CharCount(const std::string& s, std::size_t from) {
    std::size_t n = 0;
    for (std::size_t p = from; p < s.size(); p += CharLength(s, p)) ++n;
    return n;
}

// A failing step shows the runtime's description in an information box and the reading goes on.
void ReportStepFailure(int number, const std::string& description) {
    MsgBox(description, vbInformation, "ERROR n° " + std::to_string(number));
}

}  // namespace

std::string GetLocaleString(int infoNumber) {
    switch (infoNumber) {
        case 14: return DecimalSeparator();
        case 15: return ThousandsSeparator();
        default: return {};
    }
}

void InitLocaleSeparators() {
    LoadedDecimalSeparator = GetLocaleString(14);
    LoadedThousandsSeparator = GetLocaleString(15);
}

namespace {

// Every step of ValLocale but the final reading: the text that Val reads. A failing step is shown
// only when report is set.
std::string NumberPart(const std::string& text, int& status, bool report) {
    auto fail = [report](int number, const std::string& description) {
        if (report) ReportStepFailure(number, description);
    };
    status = -1;
    std::size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    std::string s = text.substr(b, text.find_last_not_of(' ') - b + 1);
    EraseAll(s, " ");
    EraseAll(s, kNbsp);
    if (SeparatorsLoaded == 0) {
        InitLocaleSeparators();
        SeparatorsLoaded = 1;
    }
    if (!LoadedThousandsSeparator.empty()) {
        // For a separator of several characters only the first character of each occurrence goes.
        for (std::size_t p = s.find(LoadedThousandsSeparator); p != std::string::npos;
             p = s.find(LoadedThousandsSeparator, p))
            s.erase(p, CharLength(s, p));
    }
    // Surrounding double quotes; each test on an empty text is an invalid call, and a lone quote
    // cannot lose a character at both ends.
    bool dropFirst = false, dropLast = false;
    if (s.empty()) fail(rt::ErrInvalidCall, "Invalid procedure call or argument");
    else dropFirst = s.front() == '"';
    if (s.empty()) fail(rt::ErrInvalidCall, "Invalid procedure call or argument");
    else dropLast = s.back() == '"';
    if (dropFirst && dropLast && s.size() < 2) {
        fail(rt::ErrInvalidCall, "Invalid procedure call or argument");
    } else {
        if (dropFirst) s.erase(0, 1);
        if (dropLast && !s.empty()) s.pop_back();
    }
    const std::string copy = s;
    std::size_t c = s.find(',');
    if (c == std::string::npos) return s;
    if (s.find('.') != std::string::npos || s.find(',', c + 1) != std::string::npos) {
        status = 0;
        s = copy;
        EraseAll(s, ",");
        return s;
    }
    if (CharCount(s, c + 1) == 3) {
        if (LoadedDecimalSeparator == ",") {
            status = 1;
            s[c] = '.';
        } else {
            status = 0;
            s.erase(c, 1);
        }
    } else {
        status = 1;
        s[c] = '.';
    }
    return s;
}

}  // namespace

double ValLocale(const std::string& text, int& status) {
    const std::string s = NumberPart(text, status, true);
    try {
        return rt::Val(s);
    } catch (const rt::RuntimeError& e) {
        // A number beyond the range of numbers: the reading gives 0, as any failed step does.
        ReportStepFailure(e.Number(), e.what());
        return 0;
    }
}

std::optional<double> ValTextInRange(const std::string& text) {
    int status = -1;
    const std::string s = NumberPart(text, status, false);
    try {
        return rt::Val(s);
    } catch (const rt::RuntimeError& e) {
        if (e.Number() != rt::ErrOverflow) throw;
        return std::nullopt;
    }
}

double ValText(const std::string& text) {
    int status = -1;
    return ValLocale(text, status);
}

double LocaleStrictNumber(const std::string& text) {
    const std::string dec = DecimalSeparator();
    const std::string thou = ThousandsSeparator();
    std::size_t b = text.find_first_not_of(' ');
    std::string s = b == std::string::npos ? std::string() : text.substr(b, text.find_last_not_of(' ') - b + 1);
    std::string plain;
    std::size_t p = 0;
    auto mismatch = [&]() -> double { rt::Raise(rt::ErrTypeMismatch, "Type mismatch"); };
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) plain += s[p++];
    bool digits = false, point = false;
    while (p < s.size()) {
        if (std::isdigit(static_cast<unsigned char>(s[p]))) {
            plain += s[p++];
            digits = true;
        } else if (!point && !dec.empty() && s.compare(p, dec.size(), dec) == 0) {
            plain += '.';
            p += dec.size();
            point = true;
        } else if (!point && digits && !thou.empty() && s.compare(p, thou.size(), thou) == 0 &&
                   p + thou.size() < s.size() && std::isdigit(static_cast<unsigned char>(s[p + thou.size()]))) {
            p += thou.size();
        } else {
            break;
        }
    }
    if (!digits) return mismatch();
    if (p < s.size() && (s[p] == 'E' || s[p] == 'e')) {
        plain += 'E';
        ++p;
        if (p < s.size() && (s[p] == '+' || s[p] == '-')) plain += s[p++];
        bool expDigits = false;
        while (p < s.size() && std::isdigit(static_cast<unsigned char>(s[p]))) {
            plain += s[p++];
            expDigits = true;
        }
        if (!expDigits) return mismatch();
    }
    if (p != s.size()) return mismatch();
    return rt::Val(plain);
}

void ResetLocaleNumbers() {
    LoadedDecimalSeparator.clear();
    LoadedThousandsSeparator.clear();
    SeparatorsLoaded = 0;
}
