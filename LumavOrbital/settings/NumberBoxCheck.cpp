/*
 * Checks the texts of a form's number boxes before their values are used. ReadsAsNumber strips the
 * characters a locale number may carry and matches the rest against a number pattern.
 * NumberBoxesValid applies that check, a range check and an optional positivity check to a list of
 * boxes, and stops with a message at the first failure. PulsesNumberBoxesValid builds that list
 * for the pulses form.
 */
#include "LumavOrbital/settings/NumberBoxCheck.h"

#include <regex>

#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/locale/Locale.h"
#include "shared/LocaleNumbers.h"

namespace {

// Removes every occurrence of what. The search resumes at the erase position because the following
// text has shifted into it. An empty what would be found at p forever, hence the early return.
void EraseAll(std::string& s, const std::string& what) {
    if (what.empty()) return;
    for (std::size_t p = s.find(what); p != std::string::npos; p = s.find(what, p)) s.erase(p, what.size());
}

}  // namespace

bool ReadsAsNumber(const std::string& text) {
    // What the locale reader ignores: blanks, no-break spaces, the thousands separator, quotes.
    std::string s = text;
    EraseAll(s, " ");
    EraseAll(s, "\xC2\xA0");
    EraseAll(s, ThousandsSeparator());
    // Quotes are stripped only when a pair encloses the whole text; a lone quote stays and then
    // fails the pattern.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (s.empty()) return true;
    // Digits with at most one decimal mark (a point or a comma), a sign, an exponent.
    static const std::regex number(R"([+-]?(\d+([.,]\d*)?|[.,]\d+)([EeDd][+-]?\d+)?)");
    // For example, "1 234" becomes "1234" and matches, and so do ".5", "5." and "2D3"; "1.2.3" and
    // "e5" do not.
    return std::regex_match(s, number);
}

bool NumberBoxesValid(std::span<const CheckedBox> boxes) {
    for (const CheckedBox& b : boxes) {
        const std::string text = b.box.Text();
        std::string problem;
        const auto value = ValTextInRange(text);
        // The checks run in this order, so a non-number is reported as such even when
        // ValTextInRange also failed. The test !(*value > 0) also rejects NaN.
        if (!ReadsAsNumber(text)) {
            problem = "is not a number";
        } else if (!value) {
            problem = "is beyond the range of numbers";
        } else if (b.positive && !(*value > 0)) {
            problem = "must be greater than 0";
        }
        if (problem.empty()) continue;
        // The first failing box returns at once, so later boxes are not checked and only one
        // message is shown.
        MsgBox("The box \"" + b.name + "\" " + problem + ": \"" + text +
                   "\". Correct it: nothing was saved or validated.",
               vbExclamation, "Data not valid");
        return false;
    }
    return true;
}

bool PulsesNumberBoxesValid(const FrmPulsesForm& f) {
    // Each entry gives only a box and a name, so positive stays false and these boxes get just the
    // number and range checks. The list order decides which bad box is named first.
    const CheckedBox boxes[] = {
        {f.Text1, "Simples"},
        {f.Text3, "Doubles"},
        {f.Text6, "Half thrust Arc"},
        {f.Text5, "Coef beta"},
        {f.Text4, "n° Apside"},
        {f.Text7, "Shift Oppo.°"},
        {f.Texte1, "apoapsis altitude or semi-major axis goal (m)"},
        {f.Texte10, "periapsis altitude (m)"},
        {f.Texte2, "eccentricity"},
        {f.Texte5, "Ntotal"},
        {f.Texte6, "duration (s)"},
        {f.Text19, "ReduceThrust"},
        {f.Text15, "V infinity (m/s)"},
        {f.Text22, "actual speed (m/s)"},
        {f.Text23, "velocity increment at perigee (m/s)"},
        {f.Text21, "Altitude"},
        {f.Text26, "Isp of the increment at perigee (s)"},
        {f.Text27, "propellant mass of the increment at perigee (kg)"},
        {f.Text29, "Ejected mass"},
        {f.Text28, "propellant consumption limit (kg)"},
        {f.Text24, "solar-cell exponent"},
        {f.Text25, "fly-by altitude (m)"},
        {f.Texte3, "pulses before the criteria apply"},
        {f.Texte13, "correction factor"},
        {f.Text13, "Sun pressure area (m2)"},
        {f.Texte4, "Time_0 (s) of body 1"},
        {f.Texte7, "Theta° of body 1"},
        {f.Texte9, "RAAN° of body 1"},
        {f.Texte15, "Arg Per.° of body 1"},
        {f.Texte8, "Inclin° of body 1"},
        {f.Texte16, "Ecc. of body 1"},
        {f.Texte25, "Period day of body 1"},
        {f.Texte18, "Time_0 (s) of body 2"},
        {f.Texte17, "Theta° of body 2"},
        {f.Texte21, "RAAN° of body 2"},
        {f.Texte19, "Arg Per.° of body 2"},
        {f.Texte14, "Inclin° of body 2"},
        {f.Texte20, "Ecc. of body 2"},
        {f.Texte26, "Period day of body 2"},
    };
    return NumberBoxesValid(boxes);
}
