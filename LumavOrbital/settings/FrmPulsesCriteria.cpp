// The manoeuvre form's end criteria and the centring of the first thrust arc.
#include <cmath>

#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/settings/FrmPulses.h"

namespace {

// Pairs a criterion option's code with the name written into the record beside that code.
struct Criterion {
    int code;
    const char* name;
};
// Codes 3, 4 and 13 have no entry because they go to CentringHandler, not CriterionHandler. Codes
// 15 and 16 share the name "ActualAlt", so the name alone does not tell them apart.
constexpr Criterion kCriteria[] = {{1, "AltApoMaxi"}, {2, "ExcMini"},      {5, "nbpulses"},   {6, "TIME_END"},
                                   {7, "expuisaltapo"}, {8, "AltPerMini"}, {9, "AltPerMaxi"}, {10, "AltApoMini"},
                                   {11, "DemiAxeMaxi"}, {12, "Vinfinity"}, {14, "actualV"},   {15, "ActualAlt"},
                                   {16, "ActualAlt"}};

// Scans the table and returns the first name whose code matches. For example, NameOf(9) gives
// "AltPerMaxi". A code with no entry, such as 3, gives the empty string, and that empty name is
// then stored.
const char* NameOf(int code) {
    for (const Criterion& c : kCriteria)
        if (c.code == code) return c.name;
    return "";
}

// The initial orbit's semi-major axis is compared with this value, in metres, before Sun-perigee
// pointing is set up.
constexpr double kGeoSemiMajorAxis = 42164200;  // m
// An orbit whose semi-major axis differs from kGeoSemiMajorAxis by more than this, in metres, is
// refused for Sun-perigee pointing.
constexpr double kSppTolerance = 1000000;       // m

}  // namespace

// Does nothing while Option11 is chosen. Otherwise it hides Text19 and Label10 and restores
// Texte1's apogee-altitude tip, which undoes what case 11 sets.
void FrmPulsesForm::Option11_ClickHidden() {
    if (Option11.Value()) return;
    Text19.SetVisible(false);
    Label10.SetVisible(false);
    Texte1.SetToolTipText(
        "Criteria: AltApoMaxi or AltApoMini.   Altitude of Apogee in metre. Also taken as SemiMajorAxis for the "
        "\"Continuous orbit transfer\" criterion.");
}

// Stores the chosen criterion, then shows or hides the boxes of that criterion's option. Each case
// reads only its own options, so the boxes of other criteria keep their state.
void FrmPulsesForm::CriterionHandler(int code) {
    // The name and the code are written in the same call, so they are set together.
    JobReadWrites.Write([code] {  // a running job reads it
        DPU.CriterionName = NameOf(code);
        DPU.CriterionCode = code;
    });
    // Codes 12 and 14 are excluded here because they call Option11_ClickHidden themselves, after
    // replacing their tips.
    if (code != 11 && code != 16 && code != 12 && code != 14) Option11_ClickHidden();
    // Text21 stays shown while any of Option12, Option14 or Option15 is chosen, and Label16
    // follows Text21.
    auto altitudeBoxes = [this] {
        Text21.SetVisible(Option12.Value() || Option14.Value() || Option15.Value());
        Label16.SetVisible(Text21.Visible());
    };
    switch (code) {
        case 1:
        // Options 1 and 10 share Texte1, so the box stays shown while either of them is chosen.
        case 10: Texte1.SetVisible(Option1.Value() || Option10.Value()); break;
        case 8:
        case 9: Texte10.SetVisible(Option8.Value() || Option9.Value()); break;
        case 2:
            Texte2.SetVisible(Option2.Value());
            Etiquette13.SetVisible(Option2.Value());
            break;
        case 5:
            Texte5.SetVisible(Option5.Value());
            Label11.SetVisible(Option5.Value());
            break;
        case 6: Texte6.SetVisible(Option6.Value()); break;
        case 11:
            // These defaults are written only when the box reads 0, so a value already entered is
            // kept.
            if (ValueOf(Texte1) == 0) Texte1.SetText("42160000");
            if (ValueOf(Text19) == 0) Text19.SetText("1");
            Text19.SetVisible(true);
            Label10.SetVisible(true);
            Texte1.SetToolTipText(
                " VALUE of semi major axis in metre, that is no more  Altitude ofApogee in metre for Criteria: "
                "AltApoMaxi or AltApoMini.  .");
            break;
        case 12:
            // Codes 12 and 14 share Option12, Text15 and Text21. Their caption and tips are those
            // of whichever of the two codes ran last.
            Option12.SetCaption("V infinity > , then act. altitude >");
            Option12.SetToolTipText(
                "Criteria: Vinfinity >  then Criteria: actual altitude > (V infinite with respect to the focus, then "
                "it is hyperbolic, so Criteria on altitude to finish) ");
            Text15.SetToolTipText(
                "For Criteria Vinfinity. Put the V infinite with respect to the focus in  m/s. After use the  actual "
                "altitude criteria.  Please note that when performing an hyperbolic passage around a perturbing "
                "body, the V infinite wrt focus may be meaningless.");
            Text21.SetToolTipText("For Criteria:  actual altitude criteria (after the Vinfinity)");
            Option11_ClickHidden();
            Text15.SetVisible(Option12.Value());
            altitudeBoxes();
            break;
        case 14:
            Option12.SetCaption("actualV > , then altitude >");
            Option12.SetToolTipText("Step-two of the Special 3-steps Criteria, here: actualV > ");
            Text15.SetToolTipText("For Step-two of the Special 3-steps Criteria, here for Criteria actualV > ");
            Text21.SetToolTipText("For Step-3 of the Special 3-steps Criteria, here for Criteria  actual altitude> ");
            Option14.SetToolTipText(
                "Special 3-steps Criteria: Step-1 actualV criteria (and infinite Isp and 30 thrust) then continue "
                "Step-two, actualV > and ends with step-3: actual altitude >");
            Text22.SetToolTipText(
                "3-steps Criteria: Step-1 actualV criteria (and infinite Isp and 30 thrust to simulate a passive "
                "Encounter) then continue Step-two, actualV > (with nominal Isp, thrust) and ends with step-3: "
                "actual altitude >");
            Option11_ClickHidden();
            Text22.SetVisible(Option14.Value());
            altitudeBoxes();
            break;
        case 15:
            for (forms::Control* c : PerigeeIncrementBoxes()) c->SetVisible(Option15.Value());
            altitudeBoxes();
            break;
        case 16:
            // This reads Visible(), not Value(), so the steps follow whether Option16 is shown,
            // not whether it is chosen. CriterionBoxesBeforeAChoice uses the same rule.
            for (forms::Control* c : ActualAltitudeSteps()) c->SetVisible(Option16.Visible());
            break;
        default: break;
    }
}

// A record's criterion is shown by choosing its option, whose handler shows that option's boxes; the
// options cleared before it run no handler, so the boxes of the criterion shown before would stay.
// The record load first puts the boxes as the activation's handlers leave them with no option
// chosen: each option's own boxes hidden, the steps of "ActAlt >" shown.
void FrmPulsesForm::CriterionBoxesBeforeAChoice() {
    // These are the boxes the 1/10, 8/9, 2, 5, 6 and 11 cases show.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte1, &Texte10, &Texte2, &Etiquette13, &Texte5,
                                                                   &Label11, &Texte6, &Text19, &Label10})
        c->SetVisible(false);
    for (forms::Control* c : PerigeeIncrementBoxes()) c->SetVisible(false);
    for (forms::Control* c : ActualAltitudeSteps()) c->SetVisible(Option16.Visible());
}

// Codes 3 and 4 set Text4 to 1 or 0 and swap the lines Ligne4 and Ligne11. Any other code opens
// Frame2 for Sun-perigee pointing.
void FrmPulsesForm::CentringHandler(int code) {
    JobReadWrites.Write([code] { DPU.FirstArcCentre = code; });  // a running job reads it
    if (code == 3 || code == 4) {
        Text4.SetText(code == 3 ? "1" : "0");
        Ligne11.SetVisible(code == 4);
        Ligne4.SetVisible(code == 3);
        Frame2.SetVisible(false);
        return;
    }
    Frame2.SetVisible(true);
    Frame2.ZOrder(0);
    // Semi-major axis from the two altitudes plus the focus diameter. For example, altitudes
    // 35786000 and 35786000 with radius 6378000 give (71572000 + 12756000) / 2 = 42164000, which
    // is within 1000000 of the reference, so setup proceeds.
    const double a = (DEL.AltPer + DEL.AltApo + 2 * DEL.FocusRadius) / 2;
    // On refusal only the message is shown, but DPU.FirstArcCentre has already been written.
    if (std::fabs(a - kGeoSemiMajorAxis) > kSppTolerance) {
        Text20.SetVisible(true);
        Text20.SetText("Initial orbit too far from GEO. SPP not possible for now");
        return;
    }
    // Sets the half arc to 180 with Coche5 chosen.
    Coche5.SetValue(true);
    Text6.SetText("180");
    // Sun-perigee pointing needs the Moon and the Sun as perturbing bodies.
    if (const double moon = SelectBodyByName("moon"); moon >= 0 && moon < ListeModifiable1(0).ListCount())
        ListeModifiable1(0).SetListIndex(static_cast<int>(moon));
    Coche3.SetValue(forms::vbChecked);
    // The Sun is handled the same way in the second list, and Check1 is checked in any case.
    if (const double sun = SelectBodyByName("sun"); sun >= 0 && sun < ListeModifiable1(1).ListCount())
        ListeModifiable1(1).SetListIndex(static_cast<int>(sun));
    Check1.SetValue(forms::vbChecked);
}

// Runs every handler once, sending 3, 4 and 13 to CentringHandler. Each call also writes the
// record, so afterwards CriterionCode is 9 ("AltPerMaxi") and FirstArcCentre is 4. Because 4 runs
// after 13, Frame2 ends hidden.
void FrmPulsesForm::AllOptionsOneTime() {
    for (int code : {1, 11, 12, 13, 14, 15, 16, 2, 3, 4, 5, 6, 7, 8, 9}) {
        if (code == 3 || code == 4 || code == 13) CentringHandler(code);
        else CriterionHandler(code);
    }
}
