/*
 * Spots numbers too large to store before a handler applies any box. BeyondNumberRange rewrites
 * the text as the locale reader sees it, cuts out its leading number in C form and lets strtod
 * judge it. BoxesWithinNumberRange runs it over the boxes in order and stops at the first
 * overflow.
 */
#include "LumavOrbital/settings/BoxRange.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "platform/dialogs/Dialogs.h"
#include "platform/locale/Locale.h"

namespace {

bool Digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

bool BeyondNumberRange(const std::string& text) {
    // What the locale reader ignores: blanks, no-break spaces, the thousands separator, quotes.
    const std::string thousands = ThousandsSeparator(), decimal = DecimalSeparator();
    std::string s;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == ' ' || text[i] == '"') {
            ++i;
        } else if (text.compare(i, 2, "\xC2\xA0") == 0) {
            i += 2;
        } else if (!thousands.empty() && thousands != decimal && text.compare(i, thousands.size(), thousands) == 0) {
            i += thousands.size();
        } else if (!decimal.empty() && text.compare(i, decimal.size(), decimal) == 0) {
            s += '.';
            i += decimal.size();
        } else {
            s += text[i++];
        }
    }
    // The leading number: sign, digits, a decimal mark, digits, an exponent.
    std::string number;
    std::size_t p = 0;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) number += s[p++];
    bool digits = false;
    while (p < s.size() && Digit(s[p])) number += s[p++], digits = true;
    // A comma left after the rewrite is also read as a decimal mark, whatever the locale.
    if (p < s.size() && (s[p] == '.' || s[p] == ',')) {
        number += '.';
        ++p;
        while (p < s.size() && Digit(s[p])) number += s[p++], digits = true;
    }
    // With no digit before the exponent, as in "-" or ".", there is no number, and that counts as
    // within range.
    if (!digits) return false;
    if (p < s.size() && std::string("EeDd").find(s[p]) != std::string::npos) {
        std::size_t q = p + 1;
        std::string exponent = "e";
        if (q < s.size() && (s[q] == '+' || s[q] == '-')) exponent += s[q++];
        // An exponent marker with no digit after it, as in "1e" or "2D+", is dropped, and the
        // mantissa alone is read.
        if (q < s.size() && Digit(s[q])) {
            while (q < s.size() && Digit(s[q])) exponent += s[q++];
            number += exponent;
        }
    }
    // strtod returns HUGE_VAL on overflow, so "1e400" and "1D400" are beyond range, while "1e-400"
    // underflows to a finite value and is not.
    return std::isinf(std::strtod(number.c_str(), nullptr));
}

bool BoxesWithinNumberRange(std::span<const forms::TextBox* const> boxes) {
    for (const forms::TextBox* box : boxes) {
        if (!BeyondNumberRange(box->Text())) continue;
        MsgBox("The box " + box->Name() + " cannot hold \"" + box->Text() +
                   "\": the number is beyond the range of numbers.",
               vbExclamation, "Number out of range");
        return false;
    }
    return true;
}
