// The manoeuvre form's perturbations frame: the two perturbing-body lists and their element boxes,
// the perturbation switches, the Greenwich longitude, the epoch of time 0 and the Lagrange and
// fly-by trim boxes.
#include <cmath>
#include <vector>

#include "LumavOrbital/settings/SettingsDirs.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BodyTable.h"
#include "shared/Calendar.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/SettingsSaves.h"
#include "shared/TextRoutines.h"
#include "platform/forms/TagMark.h"
#include "platform/runtime/IntegerRange.h"

namespace {

// The entries after the empty one, in list order.
const char* const kBodyEntries[] = {"Earth",
                                    "Moon",
                                    "Mercury",
                                    "Venus",
                                    "Mars",
                                    "Jupiter",
                                    "Saturn",
                                    "Sun",
                                    "Int: Sun, Mer, Ven, Earth, Moon, Mars",
                                    "Ext: Sun, Ven, Earth, Moon, Mars, Jup",
                                    "Far: Earth, Mars, Jup, Sat",
                                    "All: Sun, Mer, Ven, Earth, Moon, Mars, Jup, Sat, Uran, Nep, Pluton",
                                    "Terre",
                                    "Lune",
                                    "Mercure",
                                    "Saturne",
                                    "Soleil"};

// Degrees the Earth turns in one second, as the name says; 3600 s of turning gives 3600 × 360 /
// 86164.0905 ≈ 15.04°.
constexpr double kSiderealDegPerSecond = 360 / 86164.0905;

// Compares the trimmed upper-case text, so " moon " and "Lune" both count as the Moon.
bool IsMoon(const std::string& text) {
    const std::string t = TrimUcase(text);
    return t == "LUNE" || t == "MOON";
}

// Only the "Int:", "Ext:" and "All:" entries count as groups here, by their first two letters;
// "Far:" does not.
bool IsGroup(const std::string& entry) {
    const std::string two = rt::Left(entry, 2);
    return two == "In" || two == "Ex" || two == "Al";
}

std::string Num(double v) { return rt::CStr(v); }

// An epoch as the date question writes it. A box typed key by key passes through days the dates of
// the toolkit cannot hold (before the year 100, after 9999): such a day is given as its Julian day.
std::string EpochQuestionDate(double toolkitDate, double julianDay) {
    if (!rt::IsCalendarDay(toolkitDate)) return "Julian day " + Num(julianDay);
    return FormatDatePattern(toolkitDate, "dd mmm yyyy hh:mm:ss");
}

}  // namespace

// The database browser's "Run" caption (its "Details" box unticked) marks the direct-run hand-over.
bool BrowserIsDirectRun() {
    // Returns false while the browser is not loaded or has no Command1, so a closed browser never
    // reads as a direct run.
    forms::Form* browser = LoadedFormNamed("FrmListeMa");
    if (!browser) return false;
    forms::Control* run = browser->FindControl("Command1");
    return run && run->Caption() == "Run";
}

// The browser's "Adjust" box: -1 while the browser is not loaded.
int BrowserAdjustValue() {
    // Returns -1 also when Check14 is missing or is not a check box, the same as for an absent
    // browser.
    forms::Form* browser = LoadedFormNamed("FrmListeMa");
    if (!browser) return -1;
    auto* adjust = dynamic_cast<forms::CheckBox*>(browser->FindControl("Check14"));
    return adjust ? adjust->Value() : -1;
}

// The main window's Run Advanced keeps its mode in the advanced-run data (1 Earth-Moon L2, 10 fly-by,
// 20 GEO); 0 when no re-run is in progress.
bool AdvancedReRunInProgress() { return AdvancedModes(108) > 0; }

// ---- lists ----

void FrmPulsesForm::ListeModifiableAll(double index, const std::string& Npl, const std::string& PlanetefoyerName) {
    // The focus name persists in BodyListFocusName, so later calls with an empty PlanetefoyerName
    // still skip the focus body. An entry whose code equals the focus body's code is not added.
    // Since the Sun shares its code with the empty entry, a Sun focus drops both the empty entry
    // and "Sun".
    QuietStep([&] {
        if (!PlanetefoyerName.empty()) BodyListFocusName = PlanetefoyerName;
        if (PlanetNumber(BodyListFocusName) == PlanetNumber(Npl)) return;
        ListeModifiable1(static_cast<int>(rt::CLng(index))).AddItem(Npl);
    });
}

void FrmPulsesForm::FillBodyLists() {
    // Both lists get the same entries in the same order, which SelectBodyByName relies on when it
    // searches list 0 for list 1. The empty entry comes first, unless the focus drops it.
    for (int list = 0; list <= 1; ++list) {
        ListeModifiableAll(list, "", DEL.Planetefoyer.Text());
        for (const char* entry : kBodyEntries) ListeModifiableAll(list, entry, "");
        // The "init" tag makes ListClick return at once. Choosing entry 0 below then does not tick
        // boxes or touch Check1 while the lists are still being filled.
        ListeModifiable1(list).SetTag("init");
    }
    for (int list = 0; list <= 1; ++list)
        if (ListeModifiable1(list).ListCount() > 0) ListeModifiable1(list).SetListIndex(0);
    // ListClick checks only list 0's tag, so list 0's tag is the one that guards both lists.
    ListeModifiable1(0).SetTag("");
    ListeModifiable1(1).SetTag("");
}

// Only the entries themselves are searched: the position past the last one is no entry.
double FrmPulsesForm::NumeroOrdreListIndexMinimum(double index) {
    forms::ComboBox& list = ListeModifiable1(static_cast<int>(rt::CLng(index)));
    // If two entries give the same code, the earlier index is returned. A selection that matches
    // nothing also returns 0, so it looks the same as the first entry.
    const double code = PlanetNumber(list.Text());
    for (int i = 0; i < list.ListCount(); ++i)
        if (PlanetNumber(list.List(i)) == code) return i;
    return 0;
}

// Searches list 0 by text (both lists hold the same entries); the position just past the last entry
// reads as the empty text. 0 when nothing matches.
double FrmPulsesForm::SelectBodyByName(const std::string& name) {
    // The search compares at most 32 characters of trimmed, upper-case text. A name with no match
    // returns 0, which is the same answer as a match on the first entry.
    const std::string n = rt::Left(TrimUcase(name), 32);
    forms::ComboBox& list = ListeModifiable1(0);
    // The loop runs one step past the last entry. That step reads as empty text, so an empty name
    // matches there only when no earlier entry is empty.
    for (int i = 0; i <= list.ListCount(); ++i)
        if (rt::Left(TrimUcase(i < list.ListCount() ? list.List(i) : std::string()), 32) == n) return i;
    return 0;
}

// The position past the last entry is no entry: the list then keeps its selection.
void FrmPulsesForm::SelectInList1(const std::string& name) {
    // SunInList1's "" finds the empty entry, normally index 0, and sets list 1 back to it.
    const double i = SelectBodyByName(name);
    if (i < ListeModifiable1(1).ListCount()) QuietStep([&] { ListeModifiable1(1).SetListIndex(static_cast<int>(i)); });
}

void FrmPulsesForm::GestionAffichageBox(double iGroup, bool LogicTrue) {
    std::vector<forms::Control*> group;
    // Any group other than 0, 1 or 2 returns without change. The order of group 2 matches the
    // body-2 boxes in BodyBoxesOf.
    const int g = static_cast<int>(iGroup);
    if (g == 0)
        group = {&Etiquette7, &Etiquette6, &Etiquette9, &Etiquette17, &Etiquette8, &Etiquette18, &Etiquette25};
    else if (g == 1)
        group = {&Texte4, &Texte7, &Texte9, &Texte15, &Texte8, &Texte16, &Texte25};
    else if (g == 2)
        group = {&Texte18, &Texte17, &Texte21, &Texte19, &Texte14, &Texte20, &Texte26};
    else
        return;
    for (forms::Control* c : group) c->SetVisible(LogicTrue);
}

void FrmPulsesForm::TickForList(int index) {
    // The list's own box is ticked while its text is non-empty and unticked when the text is
    // empty. The focus handlers call this too, so typed text keeps the tick in step.
    forms::CheckBox& box = index == 0 ? Coche2 : Coche3;
    box.SetValue(ListeModifiable1(index).Text().empty() ? forms::vbUnchecked : forms::vbChecked);
}

void FrmPulsesForm::ListClick(int index) {
    // This stays silent while FillBodyLists has list 0 tagged "init".
    if (ListeModifiable1(0).Tag() == "init") return;
    const std::string e = ListeModifiable1(index).Text();
    TickForList(index);
    if (IsGroup(e)) {
        // A group chosen in list 2 is moved to list 1, and list 2 goes back to entry 0, so a group
        // is only ever body 1.
        if (index == 1) {
            QuietStep([&] { ListeModifiable1(0).SetListIndex(ListeModifiable1(1).ListIndex()); });
            QuietStep([&] { ListeModifiable1(1).SetListIndex(0); });
        }
        // Check1's value is kept before it is forced on. A later non-group choice restores it, and
        // falls back to 0 when the kept value does not fit an int.
        SavedDataVorlaneValue = Check1.Value();
        Check1.SetValue(forms::vbChecked);
        GestionAffichageBox(1, false);
        GestionAffichageBox(2, false);
    } else {
        QuietStep([&] { Check1.SetValue(rt::IntegerIfInRange<int>(SavedDataVorlaneValue).value_or(0)); });
        ListeModifiable1(0).SetVisible(true);
        ListeModifiable1(1).SetVisible(true);
        GestionAffichageBox(1, true);
        GestionAffichageBox(2, true);
    }
    SpecialEML();
    GestionFlyByOptionTrim();
}

void FrmPulsesForm::ShowMoonFrame() {
    // Cadre3 is shown only while a ticked body is the Moon, whatever the callers set before.
    Cadre3.SetVisible((Coche2.Value() == forms::vbChecked && IsMoon(ListeModifiable1(0).Text())) ||
                      (Coche3.Value() == forms::vbChecked && IsMoon(ListeModifiable1(1).Text())));
}

void FrmPulsesForm::Coche2_Click() {
    // Image2 is hidden first, so it stays hidden when Check1 is ticked and the handler leaves
    // early.
    Image2.SetVisible(false);
    if (Check1.Value() == forms::vbChecked) return;
    const bool v = ListeModifiable1(0).Visible();
    const bool any = Coche2.Value() == forms::vbChecked || Coche3.Value() == forms::vbChecked;
    // The calculator frame or the sketch is brought to the front, whichever is shown next, so the
    // two never overlap visibly.
    if (any)
        Cadre3.ZOrder(0);
    else
        Image2.ZOrder(0);
    GestionAffichageBox(0, any);
    Cadre3.SetVisible(any);
    Image2.SetVisible(!any);
    GestionAffichageBox(1, Coche2.Value() == forms::vbChecked);
    // List 1 is never hidden here: once shown, it stays shown when Coche2 is unticked.
    ListeModifiable1(0).SetVisible(v || Coche2.Value() == forms::vbChecked);
    // This runs after Cadre3.SetVisible(any), so the Moon rule decides in the end whether the
    // frame is shown.
    ShowMoonFrame();
    SpecialEML();
}

void FrmPulsesForm::Coche3_Click() {
    const bool v = ListeModifiable1(1).Visible();
    // List 2 is updated before the Check1 test, so ticking Coche3 shows it even while Check1 is
    // ticked.
    ListeModifiable1(1).SetVisible(v || Coche3.Value() != 0);
    if (Check1.Value() == forms::vbChecked) return;
    Image2.SetVisible(false);
    const bool any = Coche3.Value() == forms::vbChecked || Coche2.Value() == forms::vbChecked;
    GestionAffichageBox(0, any);
    Cadre3.SetVisible(any);
    Image2.SetVisible(!any);
    GestionAffichageBox(2, Coche3.Value() == forms::vbChecked);
    ListeModifiable1(1).SetVisible(v || Coche3.Value() == forms::vbChecked);
    ShowMoonFrame();
}

void FrmPulsesForm::Check1_Click() {
    // Unticked Check1 means the body orbits are typed as elements. This flag is set before the
    // Sun/Moon test, so it changes even when that test ends the handler.
    BodyOrbitsTyped = Check1.Value() != forms::vbChecked;
    // When list 1 holds the Sun and list 2 the Moon, only a warning is logged; no box changes.
    if (TrimUcase(ListeModifiable1(0).Text()) == "SUN" && TrimUcase(ListeModifiable1(1).Text()) == "MOON") {
        LogWarning("_BAD setting for perturbing bodies: Moon shall be first, Sun below");
        return;
    }
    if (!BodyOrbitsTyped) {
        GestionAffichageBox(0, true);
        GestionAffichageBox(1, true);
    }
    GestionAffichageBox(2, BodyOrbitsTyped);

    // Setting Text2 may start Text2_Change, which compares the value with DEL.JulianDayT0.
    QuietStep([&] { Text2.SetText(Num(DEL.JulianDayT0)); });
    // A running job reads the epoch and its day count: they wait for its end, the form goes on
    // with the values it would have stored.
    double dayCount = StartDayCount;
    QuietStep([&] {
        double y = 0, m = 0, d = 0, jd = 0;
        JDToCalendar(DEL.JulianDayT0, y, m, d);
        CalendarToJD(y, m, d, jd, dayCount);
        JobReadWrites.Write([jd, dayCount] {
            StartDayCount = dayCount;
            DEL.JulianDayT0 = jd;
        });
    });
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text2, &Label4, &Text8(0), &Text8(1), &Text8(2)})
        c->SetVisible(!BodyOrbitsTyped);

    const std::string body1 = ListeModifiable1(0).Text();
    const double code1 = PlanetNumber(body1);
    ElementsRecord orbit{};
    bool haveOrbit = false;
    // A position is looked up only for a non-empty body 1 that is not the focus body and whose
    // code divided by ten does not floor to 12345. Otherwise the element boxes keep their text.
    if (code1 != PlanetNumber(DEL.Planetefoyer.Text()) && std::floor(code1 / 10) != 12345 && !body1.empty())
        QuietStep([&] {
            std::string body = body1, label;
            BodyPositionWrtFocus(body, DEL.Planetefoyer.Text(), dayCount, orbit, label);
            haveOrbit = true;
        });
    if (!IsMoon(DEL.Planetefoyer.Text())) {
        // Angles are shown in degrees, and the period in days: an orbit period of 172800 s shows
        // as 2.
        Texte4.SetText(FormatPattern(DPU.Body1Time0, "# ##0.0000"));
        if (haveOrbit) {
            Texte7.SetText(Num(DegPos(orbit.Theta)));
            Texte9.SetText(Num(DegPos(orbit.Omega)));
            Texte15.SetText(Num(DegPos(orbit.W)));
            Texte8.SetText(Num(DegPos(orbit.Incl)));
            Texte16.SetText(Num(orbit.Ecc));
            Texte25.SetText(Num(orbit.Period / 86400));
        }
        ShowRecordBoxes(RecordBoxes::Body2);
        ShowDragBox();
    } else {
        // With the Moon as focus, every body-1 box is emptied, including the time shift.
        for (forms::TextBox* t : {&Texte4, &Texte7, &Texte9, &Texte15, &Texte8, &Texte16, &Texte25}) t->SetText("");
    }
    // Body 1's stored fields are shown only while Check1 is unticked, that is, when the elements
    // are typed.
    if (Check1.Value() == forms::vbUnchecked) ShowRecordBoxes(RecordBoxes::Body1);
    GestionFlyByOptionTrim();
}

RunPanel::PerturbingBodyBoxes FrmPulsesForm::BodyBoxesOf(int body) {
    RunPanel::PerturbingBodyBoxes b;
    // Any body number other than 2 reads as body 1.
    const bool first = body != 2;
    b.selected = (first ? Coche2 : Coche3).Value() == forms::vbChecked;
    b.name = ListeModifiable1(first ? 0 : 1).Text();
    b.shift = (first ? Texte4 : Texte18).Text();
    b.th = (first ? Texte7 : Texte17).Text();
    b.raan = (first ? Texte9 : Texte21).Text();
    b.w = (first ? Texte15 : Texte19).Text();
    b.i = (first ? Texte8 : Texte14).Text();
    b.ecc = (first ? Texte16 : Texte20).Text();
    b.tday = (first ? Texte25 : Texte26).Text();
    return b;
}

// ---- switches ----

void FrmPulsesForm::LongiEarth(double VORLANE, double& LongitudeTerreTournanteDeg) {
    // L is the start direction in degrees. J is the Julian day of the day count, and s is the
    // seconds elapsed in that day. G0 is the angle at the start of the day, built from T, the
    // centuries counted from a reference day. G adds the turning over s seconds, and the result is
    // L − G: 3600 s adds about 15.04°.
    const double L = AngleContinu(DEL.StartAngle + DEL.Raan, "");
    double J = 0;
    DaysToJD(VORLANE, EpochDate, J);
    const double s = (EpochDate - std::floor(EpochDate)) * 86400;
    const double T = (std::floor(J - 2400000.5) - 36934.5) / 36525;
    double G0 = 0.0003871 * T * T + (0.7694 * T + 100.152475) + 360 * (100 * T - std::floor(100 * T));
    G0 = DegPos(DegToRad(G0));
    const double G = AngleContinu(s * kSiderealDegPerSecond + G0, "");
    LongitudeTerreTournanteDeg = AngleContinu(L - G, "");
}

void FrmPulsesForm::Check8_Click() {
    // The grayed state (2) counts as ticked, so the longitude is also shown while "x10" grays the
    // box.
    if (Check8.Value() <= 0) {
        Text14.SetVisible(false);
        Label2.SetVisible(false);
        return;
    }
    double lon = 0;
    LongiEarth(StartDayCount, lon);
    Text14.SetVisible(true);
    Label2.SetVisible(true);
    Text14.SetText(FormatPattern(lon, " ##0.0 \\° "));
}

void FrmPulsesForm::Check4_Click() {
    const int v = Check4.Value();
    // The grayed state is ignored.
    if (v > 1) return;
    if (v == 1) {
        // Ticking "x10" grays Check2 and Check8 if they are ticked, and disables both.
        if (Check2.Value() > 0) Check2.SetValue(forms::vbGrayed);
        if (Check8.Value() > 0) Check8.SetValue(forms::vbGrayed);
        // When neither box was ticked, "x10" unticks itself, because there is nothing to scale.
        if (Check2.Value() != forms::vbGrayed && Check8.Value() != forms::vbGrayed) {
            Check4.SetValue(forms::vbUnchecked);
            return;
        }
        Check2.SetEnabled(false);
        Check8.SetEnabled(false);
        return;
    }
    // Unticking turns grayed boxes back into ticked ones and enables both again.
    if (Check2.Value() > 0) Check2.SetValue(forms::vbChecked);
    if (Check8.Value() > 0) Check8.SetValue(forms::vbChecked);
    Check2.SetEnabled(true);
    Check8.SetEnabled(true);
}

void FrmPulsesForm::Check6_Click() {
    SunInList1(Check6.Value());
}

// Eclipses and the Sun pressure need the Sun known to the run as body 2, not as a perturbing body.
// A stored record already holds the bodies its switches chose: its load leaves them as stored.
void FrmPulsesForm::SunInList1(int switchValue) {
    if (FillingFromRecord) return;
    // Ticking a Sun switch puts the Sun in list 2 and unticks Coche3, so the Sun is not also flown
    // as a perturbing body. Unticking sets list 2 back to the empty entry. A grayed value changes
    // nothing.
    if (switchValue == forms::vbChecked) {
        SelectInList1("SUN");
        QuietStep([&] { Coche3.SetValue(forms::vbUnchecked); });
    } else if (switchValue == forms::vbUnchecked) {
        SelectInList1("");
    }
}

void FrmPulsesForm::Check7_Click() {
    const std::string m = FormatPattern(DCO.InitialMass, "#.# kg");
    // A zero area only brings an information box; the switch stays ticked.
    if (Check7.Value() == forms::vbChecked && ValText(Text13.Text()) == 0)
        QuietStep([&] { MsgBox("For information, the Front area exposed to the sun is nul. The mass is " + m,
                                   vbOKOnly, "Warning"); });
    SunInList1(Check7.Value());
    // The area box is shown only while the Sun pressure switch is ticked.
    Text13.SetVisible(Check7.Value() == forms::vbChecked);
}

void FrmPulsesForm::Check12_Click() {
    const std::string m = FormatPattern(DCO.InitialMass, "#.# kg");
    // A zero drag area only brings an information box; the switch stays ticked.
    if (Check12.Value() == forms::vbChecked && ValText(Text16.Text()) == 0)
        QuietStep([&] {
            MsgBox("For information, the Front area exposed to the Atmosphere is nul. The mass is " + m,
                            vbOKOnly, "Warning");
        });
    Text16.SetVisible(Check12.Value() == forms::vbChecked);
}

// ---- epoch of time 0 ----

void FrmPulsesForm::Text2_Change() {
    // A non-empty tag means another handler is writing Text2: "Travail" from this handler, "Force"
    // from Text8_Change. The rewrite below is then skipped, which stops the two handlers from
    // calling each other endlessly, but the longitude is still refreshed.
    if (Text2.Tag().empty()) {
        // "Travail" while this handler rewrites the epoch boxes, left empty however it leaves: a tag
        // left behind would unlink the boxes for good.
        const forms::TagMark working(Text2, "Travail", forms::TagMark::Clear);
        const double v = ValText(Text2.Text());
        const bool directRun = BrowserIsDirectRun();
        // No question is asked during a direct run from the browser, or when the box already
        // equals the orbit form's epoch.
        if (!directRun && v != DEL.JulianDayT0) {
            // Both epochs straight from their Julian days: no date text, so no dependence on the
            // user's day/month order.
            double orbitDate = 0, manoeuvreDate = 0, jd = 0;
            QuietStep([&] { DaysToJD(DEL.JulianDayT0 - DayCountEpochJD, orbitDate, jd); });
            QuietStep([&] { DaysToJD(v - DayCountEpochJD, manoeuvreDate, jd); });
            // One answer per case: a newly loaded case is asked again.
            if (DateConflictRecord != DEL.RecordNumber) DateConflictAnswer.clear();
            // An advanced re-run always keeps the orbit form's date, with no question asked.
            if (AdvancedReRunInProgress()) DateConflictAnswer = "6";
            if (DateConflictAnswer.empty()) {
                const int answer = MsgBox(
                    " The date read in the Manoeuvre window is:" + EpochQuestionDate(manoeuvreDate, v) +
                        " Do you prefer to keep the Orbit window date (Yes) ? " +
                        EpochQuestionDate(orbitDate, DEL.JulianDayT0),
                    vbYesNo, "date Inconsitency ");
                // The answer is stored as text, so "6" (Yes) or "7" (No) is reused for the rest of
                // the same case.
                DateConflictAnswer = rt::Trim(rt::Str(static_cast<double>(answer)));
                DateConflictRecord = DEL.RecordNumber;
            }
            // Yes puts back the orbit form's epoch and body 1's stored time shift. The nested
            // Change returns early, because the tag is "Travail".
            if (DateConflictAnswer == "6") {
                Text2.SetText(Num(DEL.JulianDayT0));
                Texte4.SetText(Num(DPU.Body1Time0));
            }
        }
        // A running job reads the epoch, its day count and the body's time shift: they wait for its
        // end, the date boxes follow at once.
        double julianDay = DEL.JulianDayT0;
        QuietStep([&] {
            // julianDay keeps DEL.JulianDayT0 if this step stops before the assignment.
            julianDay = ValText(Text2.Text());
            JobReadWrites.Write([julianDay] { DEL.JulianDayT0 = julianDay; });
        });
        // While the sub-record load fills the form, Texte4 still shows the previous record.
        if (!FillingFromRecord)
            QuietStep([&] {
                const double shift = ValText(Texte4.Text());
                JobReadWrites.Write([shift] { DPU.Body1Time0 = shift; });
            });
        QuietStep([&] {
            double y = 0, m = 0, d = 0, jd = 0, dayCount = 0;
            JDToCalendar(julianDay, y, m, d);
            // Each calendar box write starts Text8_Change. That handler stores the date text and
            // epoch, but leaves Text2 alone while its tag is "Travail".
            Text8(2).SetText(Num(y));
            Text8(1).SetText(Num(m));
            Text8(0).SetText(Num(d));
            // With PorkchopOnlyMode 1, the epoch is not sent through the calendar again.
            if (PorkchopOnlyMode != 1) {
                CalendarToJD(y, m, d, jd, dayCount);
                JobReadWrites.Write([jd, dayCount] {
                    StartDayCount = dayCount;
                    DEL.JulianDayT0 = jd;
                });
            }
        });
    }
    // The rotating-Earth longitude depends on the epoch, so it is refreshed after every change,
    // including the tagged ones.
    Check8_Click();
}

void FrmPulsesForm::Text8_Change() {
    // Each of the three boxes fires this handler, so partly typed values also go through the
    // calendar conversion.
    const double y = ValText(Text8(2).Text()), m = ValText(Text8(1).Text()), d = ValText(Text8(0).Text());
    // The run header prints the epoch this form settles on, as it does the orbit form's. A running
    // job reads the text, the epoch and its day count: they wait for its end, Text2 follows at once.
    const std::string dateText =
        "__CalendarDate_at_T=0_@" + FormatPattern(d, "#0.######") + "/" + Text8(1).Text() + "/" + Text8(2).Text();
    JobReadWrites.Write([dateText] { CalendarDateT0Text = dateText; });
    double julianDay = DEL.JulianDayT0;
    // With PorkchopOnlyMode 1, julianDay stays DEL.JulianDayT0, so Text2 gets that value.
    if (PorkchopOnlyMode != 1)
        QuietStep([&] {
            double jd = 0, dayCount = 0;
            CalendarToJD(y, m, d, jd, dayCount);
            julianDay = jd;
            JobReadWrites.Write([jd, dayCount] {
                StartDayCount = dayCount;
                DEL.JulianDayT0 = jd;
            });
        });
    // During Text2_Change, Text2 is not written back, which avoids a loop between the two boxes.
    if (Text2.Tag() == "Travail") return;
    // The "Force" tag lasts for this one write, so Text2_Change skips its rewrite and only
    // refreshes the longitude.
    const forms::TagMark forced(Text2, "Force");
    Text2.SetText(Num(julianDay));
}

void FrmPulsesForm::Text14_DblClick() {
    // The typed longitude is compared with the one at the current epoch. The epoch then moves by
    // the time the Earth needs to turn through the difference: 15.04° more gives about 3600 s, or
    // 0.0417 day earlier.
    const double Lw = DegPos(DegToRad(ValText(Text14.Text())));
    double Lc = 0;
    LongiEarth(StartDayCount, Lc);
    const double julianDay = ValText(Text2.Text());
    JobReadWrites.Write([julianDay] { DEL.JulianDayT0 = julianDay; });  // a running job reads it
    Text2.SetText(Num(julianDay - (Lw - Lc) / kSiderealDegPerSecond / 86400));
}

// ---- trims ----

void FrmPulsesForm::SpecialEML() {
    // The Lagrange boxes hide when no ticked body is the Moon. Check15 is shown only while Check14
    // is set.
    if (!((Coche3.Value() > 0 && IsMoon(ListeModifiable1(1).Text())) ||
          (Coche2.Value() > 0 && IsMoon(ListeModifiable1(0).Text())))) {
        Check14.SetVisible(false);
        Check15.SetVisible(false);
        return;
    }
    Check14.SetVisible(true);
    if (Check14.Value() > 0) Check15.SetVisible(true);
}

void FrmPulsesForm::GestionFlyByOptionTrim() {
    // A single body is a non-empty entry whose first three letters are not those of a group. The
    // trim box then carries the body's name, so "Moon" gives "MoonPer".
    const std::string p = rt::Left(TrimUcase(ListeModifiable1(0).Text()), 3);
    const bool single = p != "FAR" && p != "ALL" && p != "EXT" && p != "INT" && !p.empty();
    // The fly-by trim needs the advanced mode and typed elements (Check1 unticked).
    if (single && Coche11.Value() > 0 && Check1.Value() == forms::vbUnchecked) {
        Check18.SetVisible(true);
        Check18.SetCaption(rt::Trim(ListeModifiable1(0).Text()) + "Per");
    } else {
        Check18.SetVisible(false);
        Check18.SetCaption("");
    }
}

void FrmPulsesForm::InstallPerturbationHandlers() {
    for (int k = 0; k <= 1; ++k) {
        // Each list's focus handlers re-tick its box, so text typed into a list keeps Coche2 or
        // Coche3 in step.
        ListeModifiable1(k).Click = [this, k] { ListClick(k); };
        ListeModifiable1(k).GotFocus = [this, k] { TickForList(k); };
        ListeModifiable1(k).LostFocus = [this, k] { TickForList(k); };
    }
    Coche2.Click = [this] { Coche2_Click(); };
    Coche3.Click = [this] { Coche3_Click(); };
    Check1.Click = [this] { Check1_Click(); };
    // "Advanced..." shows or hides the complex-perturbations frame and the manual switch. It also
    // rechecks the fly-by trim, which needs the advanced mode.
    Coche11.Click = [this] {
        Cadre2.SetVisible(Coche11.Value() > 0);
        Coche8.SetVisible(Coche11.Value() > 0);
        GestionFlyByOptionTrim();
    };
    Check4.Click = [this] { Check4_Click(); };
    // Check10 stays enabled while "x10" is unticked or ticked, and is disabled when it is grayed.
    Check10.Click = [this] { Check10.SetEnabled(Check4.Value() < 2); };
    Check6.Click = [this] { Check6_Click(); };
    Check7.Click = [this] { Check7_Click(); };
    Check8.Click = [this] { Check8_Click(); };
    Check12.Click = [this] { Check12_Click(); };
    Check11.Click = [this] {
        // The "Plus" switch is saved as a setting straight away, so it carries over to later
        // sessions.
        PlusFeaturesFlag = Check11.Value();
        SaveSettingOrSay(SettingsAppName(), "SettingsDirs", "Advanced1", rt::Trim(rt::Str(PlusFeaturesFlag)));
    };
    Text2.Change = [this] { Text2_Change(); };
    for (int k = 0; k <= 2; ++k) Text8(k).Change = [this] { Text8_Change(); };
    Text14.DblClick = [this] { Text14_DblClick(); };
    // A click on body 1's time shift selects it whole, ready to be typed over.
    Texte4.Click = [this] {
        Texte4.SetSelStart(0);
        Texte4.SetSelLength(static_cast<int>(rt::Len(Texte4.Text())));
    };
    Check14.Click = [this] { Check15.SetVisible(Check14.Value() != 0); };
    Check15.Click = [this] {
        // Ticking "L1 not L2" grays the Lagrange box, and unticking it ticks that box again.
        Check14.SetValue(Check15.Value() == forms::vbChecked ? forms::vbGrayed : forms::vbChecked);
    };
    // The fly-by altitude box is shown only while the fly-by trim is ticked.
    Check18.Click = [this] { Text25.SetVisible(Check18.Value() == forms::vbChecked); };
}
