/*
 * The manual manoeuvre form lets the user pick the centre, half-arc, thruster set and thrust
 * orientation of the next thrust arc, and then writes those choices into DCO, DPU, Polar and the
 * thruster flags. Each activation runs PrepareManualManoeuvre, which fills the boxes from
 * OrbitElements, Polar and DCO, unless the hidden Texte8 already holds 1, in which case the typed
 * values are kept. ShowValue and Value work as a pair: a box left unchanged reads back its exact
 * double rather than its rounded text. Validation checks the ranges, copies the boxes back and
 * hides the form, which releases the planner waiting through ManualFormDriver. Two file-level
 * flags last across showings until ResetManualForm clears them.
 */
#include "LumavOrbital/mainwindow/FrmManuel.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/ThrustArcs.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Controls.h"
#include "platform/runtime/Numbers.h"
#include "shared/Alerts.h"
#include "shared/Angles.h"
#include "shared/BoxNumbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/TextRoutines.h"

// Set to 1 once the orbit number has been raised at time zero, so that raise happens at most once
// per run; ResetManualForm clears it.
double ManualInitialPerigeeDone = 0;
// After the first long-run question this is 1, and later questions offer an empty default answer
// instead of the prefilled acceptance.
double ManualLongRunWarned = 0;

FrmManuelForm& frmManuel() { return forms::FormInstance<FrmManuelForm>(); }

namespace {

// Maps any angle into [0, 360), negatives included: -30 gives -30 - 360 * floor(-0.083) = -30 +
// 360 = 330.
double Wrap360(double x) { return x - 360 * std::floor(x / 360); }

std::string NumText(double x) { return GeneralNumber(x); }

// A value as a box shows it: every whole digit, and 7 significant digits at least, so that noise
// in the last digits of a computed value does not overflow the box.
std::string ShortNumText(double x) {
    // log10 of zero or of a non-finite value would give -inf or NaN, so these are formatted
    // directly.
    if (x == 0 || !std::isfinite(x)) return NumText(x);
    // Counts the digits before the point, e.g. 12345.678 gives floor(4.09) + 1 = 5, so max(7, 5) =
    // 7 significant digits and 12345.68 is shown; 123456789.4 keeps 9 digits and shows 123456789.
    const double wholeDigits = std::floor(std::log10(std::fabs(x))) + 1;
    return NumText(RoundSignif(x, std::max(7.0, wholeDigits)));
}

// The true anomaly and the cumulative angles put the vehicle on different sides of the apoapsis
// (a vehicle at the apse itself, or a turn count moved by hand): said in the log, since the
// proposal stands and the user sees and may change it.
std::string SideDisagreement(double phideg, const std::string& proposed) {
    return "Manual manoeuvre: the true anomaly " + ShortNumText(phideg) +
           "\xC2\xB0 and the composite angle O+w+p place the vehicle on different sides of the apoapsis; " +
           proposed + " is proposed.";
}

// Row k-1 holds the three axis names for frame code k, in the same order as the option captions:
// absolute Cartesian, polar orbital, then orbital velocity.
const char* const kAxisLabels[3][3] = {{"EX", "EY", "EZ"}, {"ER", "et", "EH"}, {"-en", "EV", "EH"}};

// Compares the trimmed, upper-cased focus name against both the French and the English name of the
// Sun.
bool FocusIsTheSun() {
    const std::string focus = TrimUcase(DEL.Planetefoyer.Trimmed());
    return focus == TrimUcase("Soleil") || focus == TrimUcase("Sun");
}

// The planner's view of the form: shown modeless, waited on while visible, then unloaded.
class ManualFormDriver final : public ManualManoeuvreForm {
public:
    void ShowModeless() override { frmManuel().Show(); }
    bool Visible() override { return frmManuel().Visible(); }
    void Unload() override { forms::Unload(frmManuel()); }
};

// The one driver handed to the planner by InstallManualForm.
ManualFormDriver TheManualFormDriver;

}  // namespace

// Counts whole turns by subtracting 360 only while the angle is strictly above 360: 725 gives 2
// turns and a rest of 5, 720 gives 1 turn and a rest of 360, and a negative angle gives 0 turns
// and is left unchanged.
void SplitTurns(double angle, double& turns, double& rest) {
    turns = 0;
    while (angle > 360) {
        angle -= 360;
        turns += 1;
    }
    rest = angle;
}

// Remembers the exact value together with the text written, keyed by the box's address, so that
// Value can return the unrounded number later.
void FrmManuelForm::ShowValue(forms::TextBox& box, double value) {
    const std::string text = ShortNumText(value);
    written_[&box] = {text, value};
    box.SetText(text);
}

// Returns the stored double only while the box still shows exactly the text ShowValue put there;
// once the user edits it, the text is parsed instead. For example, a computed 12345.6789 shown as
// 12345.68 reads back as 12345.6789 until it is typed over.
double FrmManuelForm::Value(const forms::TextBox& box) const {
    const auto it = written_.find(&box);
    if (it != written_.end() && it->second.first == box.Text()) return it->second.second;
    return ValText(box.Text());
}

// Each box is checked with its label, which names it to the user; because of && the two frame
// boxes are only checked for whole numbers once every other box passes.
bool FrmManuelForm::BoxesInRange() const {
    return BoxNumbersInRange({{Text8, "deltaTh°"},
                              {Texte16, "i°"},
                              {Texte17, "Om°"},
                              {Text1, "Mass"},
                              {Text4, "Trust per unit"},
                              {Text2, "Number"},
                              {Text3, "Isp"},
                              {Text5, "beta° of thrust vector1"},
                              {Text6, "alpha° of thrust vector1"},
                              {Texte4, "beta° of thrust vector2"},
                              {Texte3, "alpha° of thrust vector2"},
                              {Text7, "Step timel R-Kutta"},
                              {Texte2, "Amplification of the arrows"},
                              {Texte6, "Epsilon (m)"},
                              {Text10, "Epsilon"},
                              {Texte7, "Epsilon (m/s)"},
                              {Texte5, "Thrust efficiency"},
                              {Texte13, "turn n°"},
                              {Texte11, "Center arc angle"},
                              {Texte12, "Half-Arc of thrust"}}) &&
           BoxWholeNumber({Texte9, "frame of thrust vector1"}) && BoxWholeNumber({Texte10, "frame of thrust vector2"});
}

// Also writes DEL.Raan and DEL.ArgPer from OrbitElements. The angle is turns*360 plus the
// vehicle's degrees from Polar[6] + Polar[3]; the perigee is turns*360 plus the wrapped Raan +
// ArgPer. On return the perigee is never after the angle: with T=2, angle 820 and perigee 970, the
// perigee becomes 610.
void CurrentPerigeeAndAngle(double& perigee, double& angle) {
    DEL.Raan = DegPos(OrbitElements.Omega);
    DEL.ArgPer = DegPos(OrbitElements.W);
    auto both = [&] {
        const double T = OrbitElements.OrbitNo;
        angle = T * 360 + DegPos(Polar[6] + Polar[3]);
        perigee = T * 360 + Wrap360(DEL.ArgPer + DEL.Raan);
    };
    // Only at time zero, and only once per reset: a perigee still ahead of the vehicle means the
    // vehicle has not yet begun the counted turn, so the orbit number is raised.
    if (TTEMPS == 0 && ManualInitialPerigeeDone == 0) {
        both();
        if (perigee > angle) {
            OrbitElements.OrbitNo += 1;
            ManualInitialPerigeeDone = 1.0;
        }
    }
    // Recomputed so both values use the orbit number as it now stands.
    both();
    if (perigee > angle) perigee -= 360;
}

// The constructor builds a three-column layout, puts each control into its frame, sets the
// defaults and wires the events. Most boxes are refilled by PrepareManualManoeuvre on activation.
FrmManuelForm::FrmManuelForm() : Form("frmManuel") {
    SetCaption("Manual Manoeuvre");
    SetBorderStyle(1);
    SetVisible(false);
    Move(0, 0, 11640, 7800);

    Cadre1.SetCaption("Location and thrust ORIENTATION for the next thrust arc");
    Cadre1.Move(120, 60, 11280, 7080);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Etiquette1, &Texte1, &Texte8, &Cadre7, &Cadre10, &Cadre8, &Cadre4, &Cadre5, &Cadre2, &Cadre3, &Cadre6,
             &Etiquette11, &Label21, &Commande1, &Commande2, &Commande3})
        c->SetContainer(&Cadre1);
    for (int k = 0; k <= 2; ++k) Label20(k).SetContainer(&Cadre1);
    for (int k = 0; k <= 1; ++k) Label15(k).SetContainer(&Cadre1);

    // Left column: where the vehicle is, the arc centre, the half-arc and the thruster set.
    Etiquette1.SetCaption("Current location on the orbit");
    Etiquette1.Move(120, 300, 3480, 255);
    Texte1.SetText("near apogee");
    Texte1.SetBorderStyle(0);
    Texte1.Move(120, 570, 3480, 285);

    Cadre7.SetCaption("Choice of the next thrust arc centre ");
    Cadre7.Move(120, 960, 3480, 1980);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Option2, &Option3, &Etiquette2, &Etiquette3,
                                                                    &Etiquette4, &Etiquette5, &Texte11, &Texte13,
                                                                    &Texte20})
        c->SetContainer(&Cadre7);
    Option2.SetCaption("Périgée ");
    Option2.Move(120, 300, 1500, 255);
    Option3.SetCaption("Apogée");
    Option3.Move(1740, 300, 1500, 255);
    Etiquette2.SetCaption("Center arc angle");
    Etiquette2.Move(120, 660, 1800, 255);
    Texte11.Move(1980, 630, 1380, 285);
    Etiquette3.SetCaption("turn n° ");
    Etiquette3.Move(120, 990, 1800, 255);
    Texte13.Move(1980, 960, 1380, 285);
    Etiquette4.SetCaption("or Angle of the arc start.");
    Etiquette4.Move(120, 1320, 1800, 255);
    Etiquette4.SetWordWrap(false);
    Texte20.Move(1980, 1290, 1380, 285);
    Etiquette5.SetCaption("Composite Angle O+w+p ");
    Etiquette5.Move(120, 1650, 3240, 255);
    // These starting values stand until preparation fills the centre, turn and start boxes.
    for (forms::TextBox* t : {&Texte11, &Texte13, &Texte20}) t->SetText("12");

    Cadre10.SetCaption("Choice of the Half-Arc of thrust");
    Cadre10.Move(120, 3060, 3480, 1320);
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Texte12, &Coche1, &Coche5, &Coche6, &Etiquette6})
        c->SetContainer(&Cadre10);
    Texte12.SetText("12");
    Texte12.Move(120, 300, 1080, 285);
    Coche1.SetCaption("arc variable");
    Coche1.Move(1320, 315, 2040, 255);
    Coche5.SetCaption("degrees");
    Coche5.Move(120, 660, 1500, 255);
    Coche6.SetCaption("minutes");
    Coche6.Move(1740, 660, 1500, 255);
    Etiquette6.SetCaption("Choice of the Angle of the pulse");
    Etiquette6.Move(120, 990, 3240, 255);

    Cadre8.SetCaption("Choice of the thruster for the next thrust pulse");
    Cadre8.Move(120, 4500, 3600, 720);
    Option4.SetContainer(&Cadre8);
    Option5.SetContainer(&Cadre8);
    Option4.SetCaption("Thruster n°1");
    Option4.Move(120, 330, 1560, 255);
    Option5.SetCaption("Thruster n°2");
    Option5.Move(1800, 330, 1560, 255);

    Commande1.SetCaption("Validation");
    Commande1.SetDefault(true);
    Commande1.Move(120, 5400, 1080, 420);
    Commande2.SetCaption("End of pulses");
    Commande2.Move(1320, 5400, 1200, 420);
    Commande3.SetCaption("Hiden");
    Commande3.Move(2640, 5400, 960, 420);
    Texte8.SetText("Texte8");
    Texte8.SetVisible(false);  // the form's own mark of a prepared showing, not for the user
    Texte8.Move(120, 5940, 1080, 285);

    // Middle column: the orbit and the configuration.
    Cadre2.SetCaption("Orbit");
    Cadre2.Move(3840, 300, 3600, 2760);
    {
        // Seven rows of orbit values; rows 4 and 5 each hold two half-width boxes, so w and O+w+p,
        // and Phi and w+p, sit side by side.
        const char* captions[7] = {"Apo", "Peri", "i° ", "Om°", "w° ,O+w+p°", "Phi°, w+p°", "deltaTh°"};
        forms::TextBox* first[7] = {&Texte14, &Texte15, &Texte16, &Texte17, &Texte18, &Texte19, &Text8};
        forms::TextBox* second[7] = {nullptr, nullptr, nullptr, nullptr, &Texte22, &Texte21, nullptr};
        for (int k = 0; k < 7; ++k) {
            const double y = 300 + 330 * k;
            Etiquette12(k).SetContainer(&Cadre2);
            Etiquette12(k).SetCaption(captions[k]);
            Etiquette12(k).Move(120, y + 15, 1080, 255);
            first[k]->SetContainer(&Cadre2);
            first[k]->SetText("0");
            // A lone box takes 2280 of width; a paired box takes 1080, leaving room for its
            // partner at 2400.
            first[k]->Move(1200, y, second[k] ? 1080 : 2280, 285);
            if (second[k]) {
                second[k]->SetContainer(&Cadre2);
                second[k]->SetText("0");
                second[k]->Move(2400, y, 1080, 285);
            }
        }
    }

    Cadre3.SetCaption("CONFIGURATION for the next thrust arc");
    Cadre3.Move(3840, 3180, 3600, 3240);
    {
        const char* captions[6] = {"Mass", "Isp", "Trust per unit", "Number",
                                   "Amplification of the arrows to visualise the thrust direction and strength.",
                                   "Thrust efficiency"};
        forms::TextBox* boxes[6] = {&Text1, &Text3, &Text4, &Text2, &Texte2, &Texte5};
        const char* defaults[6] = {"2950", "310", "0", "1", "1.0", "1"};
        double y = 300;
        for (int k = 0; k < 6; ++k) {
            // Row 4, the arrow amplification, has a long wrapped label, so it is taller and moves
            // the next row down by 960 instead of 330.
            const double h = k == 4 ? 900 : 255;
            Etiquette13(k).SetContainer(&Cadre3);
            Etiquette13(k).SetCaption(captions[k]);
            Etiquette13(k).SetWordWrap(k == 4);
            Etiquette13(k).Move(120, y + 15, 1800, h);
            boxes[k]->SetContainer(&Cadre3);
            boxes[k]->SetText(defaults[k]);
            boxes[k]->Move(2040, y, 1440, 285);
            y += k == 4 ? 960 : 330;
        }
        // The sun-distance tick box and its value go below the six rows, at the y the loop
        // reached.
        Coche2.SetContainer(&Cadre3);
        Coche2.SetCaption("variable");
        Coche2.Move(120, y + 15, 1800, 255);
        Texte23.SetContainer(&Cadre3);
        Texte23.SetText("1.7");
        Texte23.Move(2040, y, 1440, 285);
        Texte23.SetVisible(false);  // shown while "variable" is ticked
    }

    // Right column: the two thruster sets and their frames, the frame diagram and the step.
    const char* frameCaptions[6] = {"ex ey ez  1 Cartesian absolu", "er et eh   2 Polaire orbital",
                                    "-en ev eh 3 Orbital velocity", "ex ey ez  1 Composite absolu",
                                    "er et eh   2 Polaire orbital", "-en ev eh 3 Orbital velocity"};
    const char* columnTitles[3] = {"beta°", "alpha°", "frame"};
    // For each set the boxes hold beta, alpha and the frame code; option buttons 0-2 belong to set
    // 1 and 3-5 to set 2.
    forms::TextBox* setBoxes[2][3] = {{&Text5, &Text6, &Texte9}, {&Texte4, &Texte3, &Texte10}};
    const char* setDefaults[2][3] = {{"90", "90", "2"}, {"90", "90", "3"}};
    for (int set = 0; set < 2; ++set) {
        forms::Frame& frame = set == 0 ? Cadre4 : Cadre5;
        frame.SetCaption(set == 0 ? "Frame1 orient thrust vector1" : "Frame2 orient thrust vector2");
        frame.Move(7560, 300 + 1920 * set, 3480, 1800);
        for (int k = 0; k < 3; ++k) {
            forms::OptionButton& o = Option1(3 * set + k);
            o.SetContainer(&frame);
            o.SetCaption(frameCaptions[3 * set + k]);
            o.Move(120, 300 + 270 * k, 3240, 255);
            forms::Label& title = Etiquette7(3 * set + k);
            title.SetContainer(&frame);
            title.SetCaption(columnTitles[k]);
            title.Move(120 + 1100 * k, 1140, 1000, 255);
            setBoxes[set][k]->SetContainer(&frame);
            setBoxes[set][k]->SetText(setDefaults[set][k]);
            setBoxes[set][k]->Move(120 + 1100 * k, 1410, 1000, 285);
        }
    }
    Etiquette11.SetCaption("Angles of orientation of the thrust vector in the chosen frame, angles in degrees.");
    Etiquette11.SetWordWrap(true);
    Etiquette11.Move(7560, 4140, 3480, 480);
    for (int k = 0; k <= 2; ++k) {
        Label20(k).SetCaption(std::string("e") + std::to_string(k + 1));
        Label20(k).Move(7560 + 1160 * k, 4680, 1080, 255);
    }
    Label15(0).SetCaption("Beta");
    Label15(0).Move(7560, 4980, 1080, 255);
    Label15(1).SetCaption("Alpha");
    Label15(1).Move(8720, 4980, 1080, 255);
    Label21.SetCaption("F");
    Label21.Move(9880, 4980, 1080, 255);

    Cadre6.SetCaption("Step timel R-Kutta");
    Cadre6.Move(7560, 5340, 3480, 1560);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Text7, &Etiquette14, &Texte6, &Etiquette8,
                                                                    &Texte7, &Etiquette9, &Text10, &Etiquette10})
        c->SetContainer(&Cadre6);
    Text7.SetText("2");
    Text7.Move(120, 300, 900, 285);
    Etiquette14.SetCaption("in degrees;  0  to check the convergence");
    Etiquette14.SetWordWrap(true);
    Etiquette14.Move(1140, 300, 2220, 480);
    Texte6.SetText(".5");
    Texte6.Move(120, 870, 900, 285);
    Etiquette8.SetCaption(" m");
    Etiquette8.Move(1080, 885, 420, 255);
    Texte7.SetText(".0005");
    Texte7.Move(1560, 870, 900, 285);
    Etiquette9.SetCaption(" m/s");
    Etiquette9.Move(2520, 885, 840, 255);
    Text10.SetText(".001");
    Text10.Move(120, 1200, 900, 285);
    Etiquette10.SetCaption("Epsilon");
    Etiquette10.Move(1080, 1215, 1200, 255);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte6, &Texte7, &Text10, &Etiquette8,
                                                                    &Etiquette9, &Etiquette10})
        c->SetVisible(false);

    // Activate fires on every activation, so PrepareManualManoeuvre relies on its Texte8 guard to
    // keep edits made by the user.
    Activate = [this] { PrepareManualManoeuvre(); };
    Option2.Click = [this] { Option2_Click(); };
    Option3.Click = [this] { Option3_Click(); };
    Option1.Click = [this](int i) { Option1_Click(i); };
    // Hovering over any frame option shows the axes for the frame code currently in that set's
    // frame box, not for the option under the mouse.
    Option1.MouseMove = [this](int i, int, int, double, double) {
        ShowAxisLabels(Value(i <= 2 ? Texte9 : Texte10));
    };
    // Clicking the centre box recomputes it as start + half-arc; clicking the start box does the
    // reverse through StartFromCentre.
    Texte11.Click = [this] { Texte11.SetText(ShortNumText(Value(Texte20) + Value(Texte12))); };
    Texte20.Click = [this] { StartFromCentre(); };
    Coche1.Click = [this] { Coche1_Click(); };
    Coche5.Click = [this] { DegreesMinutesClick(Coche5, Coche6); };
    Coche6.Click = [this] { DegreesMinutesClick(Coche6, Coche5); };
    Coche2.Click = [this] { Coche2_Click(); };
    Text4.LostFocus = [this] { Text4_LostFocus(); };
    Text7.Change = [this] { Text7_Change(); };
    Commande1.Click = [this] { Commande1_Click(); };
    Commande2.Click = [this] { Commande2_Click(); };
    Commande3.Click = [this] { Commande3_Click(); };
}

void FrmManuelForm::PrepareManualManoeuvre() {
    if (Value(Texte8) == 1) return;  // this showing is prepared already: keep what the user typed
    LogWarning(" Manual space driver");
    // The sun-distance tick box is visible only when the focus body is the Sun.
    ShowSunBoxOnlyAroundTheSun();
    Coche2.SetValue(SunDistanceThrustFlag != 0 ? forms::vbChecked : forms::vbUnchecked);

    const double w = OrbitElements.W, phi = OrbitElements.Phi;
    ShowValue(Texte14, OrbitElements.AltApo);
    ShowValue(Texte15, OrbitElements.AltPer);
    ShowValue(Texte16, DegPos(Polar[5]));
    ShowValue(Texte17, DegPos(Polar[6]));
    ShowValue(Texte18, DegPos(w));
    ShowValue(Texte19, DegPos(phi));
    // The jump along the orbit is reset to 0 on each preparation, so a jump typed once is applied
    // only at that Validation.
    Text8.SetText("0");
    // The composite angle is w + Om + Phi, all from the current elements, in positive degrees.
    ShowValue(Texte22, DegPos(w + Polar[6] + phi));
    ShowValue(Texte21, DegPos(phi + w));

    ShowValue(Text4, DCO.Pousseeunitaire);
    ShowValue(Text1, Polar[7]);
    ShowValue(Text2, DCO.ThrustersPerSet);
    ShowValue(Text3, DCO.Isp);
    ShowValue(Text5, DCO.BetaSet1);
    ShowValue(Text6, DCO.AlphaSet1);
    ShowValue(Texte4, DCO.BetaSet2);
    ShowValue(Texte3, DCO.AlphaSet2);
    ShowValue(Text7, DCO.IntegrationRungeKuttaStep);
    ShowValue(Texte2, DCO.AmplificationPointe);
    ShowValue(Texte5, DCO.ThrustEfficiency);
    // Written as !(x > 0) so that a NaN, as well as zero or a negative value, is replaced by 0.05
    // before it is shown.
    if (!(DCO.EpsilonRadius > 0)) DCO.EpsilonRadius = 0.05;
    ShowValue(Texte6, DCO.EpsilonRadius);
    ShowValue(Texte7, DCO.EpsilonVelocity);
    ShowValue(Text10, DCO.InThrustFactor);
    ShowValue(Texte9, DCO.ThrusterFrames[1]);
    ShowValue(Texte10, DCO.ThrusterFrames[2]);

    // The velocity frame shows alpha + 90. A frame code without an option button (the composed
    // inertial frame, 4) leaves the set's options clear.
    for (int i = 0; i <= 5; ++i) Option1(i).SetValue(false);
    // Frame code c ticks option c-1 for set 1 and option c+2 for set 2; any code outside the
    // inertial-to-velocity range ticks nothing.
    const long code1 = DCO.ThrusterFrames[1], code2 = DCO.ThrusterFrames[2];
    if (code1 == ThrustFrame::Velocity) ShowValue(Text6, DCO.AlphaSet1 + 90);
    if (code1 >= ThrustFrame::InertialFixed && code1 <= ThrustFrame::Velocity) Option1(code1 - 1).SetValue(true);
    if (code2 == ThrustFrame::Velocity) ShowValue(Texte3, DCO.AlphaSet2 + 90);
    if (code2 >= ThrustFrame::InertialFixed && code2 <= ThrustFrame::Velocity) Option1(code2 + 2).SetValue(true);

    double perigee = 0, angle = 0;
    // Once time runs, angle < perigee+180 means the vehicle is in the half turn after the
    // periapsis. That arc is reported as last centred on the perigee, and the apogee is offered
    // next; the thruster set also alternates from the one last used.
    if (TTEMPS != 0) {
        CurrentPerigeeAndAngle(perigee, angle);
        if (perigee + 180 > angle) {
            Texte1.SetText("Last thrust arc centred around the perigee");
            Option3.SetValue(true);
        } else {
            Texte1.SetText("Last thrust arc centred around the apogee");
            Option2.SetValue(true);
        }
        if (ThrusterSet1On != 0)
            Option5.SetValue(true);
        else
            Option4.SetValue(true);
    } else {
        // At time zero the choice of apse comes from the true anomaly as AngleContinu returns it:
        // a magnitude above 90 is reported as near apogee, and the perigee is offered next.
        CurrentPerigeeAndAngle(perigee, angle);
        const double x = AngleContinu(DegPos(phi), "");
        if (std::fabs(x) > 90) {
            Texte1.SetText(" Near Apogee");
            Option2.SetValue(true);
        } else {
            Texte1.SetText(" Near Perigee");
            Option3.SetValue(true);
        }
        Option4.SetValue(true);
    }

    // On either side of the apse the arc reaches the points whose radius is the semi-major axis.
    const double e = OrbitElements.Ecc;
    // Setting r = a in the conic equation gives cos(nu) = -e, measured from the periapsis, which
    // is 180 - acos(-e) = acos(e) from the apoapsis. With e = 0.5 the half-arc is 120 around the
    // perigee and 60 around the apogee; a circle gives 90 for both.
    const double halfArc = Option2.Value() ? DegPos(std::acos(-e)) : DegPos(std::acos(e));
    // Shows the drawing form's Commande5 while this form waits; Validation and End of pulses hide
    // it again.
    FrmDessin().Commande5.SetVisible(true);
    Coche1.SetValue(forms::vbChecked);
    Texte12.SetText(FormatPattern(halfArc, " ##0.0 "));
    Coche5.SetValue(forms::vbChecked);
    Coche6.SetValue(forms::vbUnchecked);
    // Marks this showing as prepared, so the next activation keeps the boxes.
    Texte8.SetText("1");
    StartFromCentre();
}

// Splits a cumulative angle into an angle within the turn and a turn count, adding a turn at time
// zero: a target of 970 gives 250 and 2 turns, or 3 turns at time zero. The start box is then
// refreshed.
void FrmManuelForm::FillCentre(double target) {
    double turns = 0, rest = 0;
    SplitTurns(target, turns, rest);
    if (TTEMPS == 0) turns += 1;
    Texte11.SetText(FormatPattern(rest, " ##0.0 "));
    Texte13.SetText(FormatPattern(turns, " ##0.0 "));
    StartFromCentre();
}

void FrmManuelForm::Option2_Click() {
    double perigee = 0, angle = 0;
    CurrentPerigeeAndAngle(perigee, angle);
    // CurrentPerigeeAndAngle never leaves the perigee after the vehicle, so this target lies ahead
    // of it.
    FillCentre(perigee + 360);  // the next periapsis
}

// Picks the apoapsis of the current turn while the vehicle is still before it, otherwise the next
// one, 540 past this turn's perigee. With perigee 610 and angle 820, 790 < 820, so the target is
// 1150. A disagreement with the true anomaly is only logged.
void FrmManuelForm::Option3_Click() {
    double perigee = 0, angle = 0;
    CurrentPerigeeAndAngle(perigee, angle);
    const double phideg = DegPos(OrbitElements.Phi);
    double target = 0;
    if (perigee + 180 > angle) {
        target = perigee + 180;
        if (phideg >= 180) LogWarning(SideDisagreement(phideg, "the apoapsis of this turn"));
    } else {
        if (phideg < 180) LogWarning(SideDisagreement(phideg, "the next apoapsis"));
        target = perigee + 540;
    }
    FillCentre(target);
}

// Start = centre - half-arc using the angle within the turn only: a centre of 180 and a half-arc
// of 60 give 120.
void FrmManuelForm::StartFromCentre() { Texte20.SetText(ShortNumText(Value(Texte11) - Value(Texte12))); }

void FrmManuelForm::ShowAxisLabels(double code) {
    // Rounds the code with CLng; codes outside the three labelled frames, such as 4, leave the
    // labels as they are.
    const long k = rt::CLng(code);
    if (k < ThrustFrame::InertialFixed || k > ThrustFrame::Velocity) return;
    for (int i = 0; i <= 2; ++i) Label20(i).SetCaption(kAxisLabels[k - 1][i]);
}

void FrmManuelForm::Option1_Click(int index) {
    // Options 0-2 map to codes 1-3 for set 1, and 3-5 to codes 1-3 for set 2. DCO.CurrentFrame is
    // written at once, before Validation.
    const double code = index <= 2 ? index + 1 : index - 2;
    DCO.CurrentFrame = code;
    ShowAxisLabels(code);
    (index <= 2 ? Texte9 : Texte10).SetText(NumText(code));
}

void FrmManuelForm::Coche1_Click() {
    if (Coche1.Value() == forms::vbChecked) {
        // Ticking stores the current minutes choice (0 or 1) in DPU.MinutesOfTime unless it is
        // already grey, then greys both boxes; unticking restores degrees as 1 - minutes and
        // minutes as the stored value.
        if (Coche6.Value() != forms::vbGrayed) DPU.MinutesOfTime = Coche6.Value();
        Coche5.SetValue(forms::vbGrayed);
        Coche6.SetValue(forms::vbGrayed);
    } else {
        Coche5.SetValue(1 - DPU.MinutesOfTime);
        Coche6.SetValue(DPU.MinutesOfTime);
    }
}

// "degrees" and "minutes" exclude each other; while the arc is variable both stay greyed.
void FrmManuelForm::DegreesMinutesClick(forms::CheckBox& self, forms::CheckBox& other) {
    // While the arc is variable and the other box is grey, this one returns to grey too, and then
    // neither branch below changes anything, since grey is neither ticked nor clear.
    if (Coche1.Value() == forms::vbChecked && other.Value() == forms::vbGrayed) self.SetValue(forms::vbGrayed);
    if (self.Value() == forms::vbChecked)
        other.SetValue(forms::vbUnchecked);
    else if (self.Value() == forms::vbUnchecked)
        other.SetValue(forms::vbChecked);
}

void FrmManuelForm::ShowSunBoxOnlyAroundTheSun() { Coche2.SetVisible(FocusIsTheSun()); }

void FrmManuelForm::Coche2_Click() {
    // Ticking shows the value box; only an empty box sets the flag to 1, and the box is then
    // rewritten from the flag. Unticking clears the flag and hides the box.
    if (Coche2.Value() == forms::vbChecked) {
        Texte23.SetVisible(true);
        if (Texte23.Text().empty()) SunDistanceThrustFlag = 1.0;
        Texte23.SetText(NumText(SunDistanceThrustFlag));
    } else {
        SunDistanceThrustFlag = 0;
        Texte23.SetVisible(false);
    }
    ShowSunBoxOnlyAroundTheSun();
}

void FrmManuelForm::Text4_LostFocus() {
    const auto thrust = BoxNumber({Text4, "Trust per unit"});
    if (!thrust) return;  // said to the user; the thrust stays as it was
    DCO.Pousseeunitaire = *thrust;
    // Only at time zero does a new thrust reset the arrow amplification to its reciprocal: 0.5
    // gives 2, and a zero thrust gives 0 rather than a division by zero.
    if (TTEMPS != 0) return;
    DCO.AmplificationPointe = DCO.Pousseeunitaire == 0 ? 0 : 1 / DCO.Pousseeunitaire;
    Texte2.SetText(FormatPattern(DCO.AmplificationPointe, " #,##0.0##### "));
}

void FrmManuelForm::Text7_Change() {
    const auto typed = BoxNumber({Text7, "Step timel R-Kutta"});
    if (!typed) return;  // said to the user; the accuracy boxes stay as they were
    const double v = *typed;
    // A step of 0, or of exactly ±2.01, asks for the accuracy boxes; any other step hides them and
    // stops here.
    const bool accuracy = v == 0 || v == 2.01 || v == -2.01;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte6, &Texte7, &Etiquette8, &Etiquette9,
                                                                    &Etiquette10})
        c->SetVisible(accuracy);
    if (!accuracy) return;
    const auto distance = BoxNumber({Texte6, "Epsilon (m)"});
    if (!distance) return;  // said to the user, naming the box
    // A zero distance tolerance is replaced by 0.5 m, and a zero velocity tolerance by 0.00005
    // m/s, so the integrator never receives a zero epsilon from these boxes.
    if (*distance == 0) Texte6.SetText(NumText(0.5));
    const auto velocity = BoxNumber({Texte7, "Epsilon (m/s)"});
    if (velocity && *velocity == 0) Texte7.SetText(NumText(0.00005));
}

void FrmManuelForm::Commande1_Click() {
    if (!BoxesInRange()) return;  // the box is named; nothing is applied and the form stays open
    // The jump box is in degrees, while Polar[3] is in radians; the pen is lifted first so the
    // jump leaves no line.
    const double jump = DegToRad(Value(Text8));
    if (jump != 0) {
        DrawVariant zero2d(0.0), zero(0.0);
        Draw().Penup(zero2d, zero);  // the jump along the orbit is not drawn
    }
    Polar[3] += jump;
    Polar[5] = DegToRad(Value(Texte16));
    Polar[6] = DegToRad(Value(Texte17));
    Polar[7] = Value(Text1);
    // The mass goes both into the vehicle state and into the configuration.
    DCO.MASSE_kg = Polar[7];

    DCO.Pousseeunitaire = Value(Text4);
    DCO.ThrustersPerSet = Value(Text2);
    DCO.Isp = Value(Text3);
    DCO.BetaSet1 = Value(Text5);
    DCO.AlphaSet1 = Value(Text6);
    DCO.BetaSet2 = Value(Texte4);
    DCO.AlphaSet2 = Value(Texte3);
    DCO.IntegrationRungeKuttaStep = Value(Text7);
    DCO.AmplificationPointe = Value(Texte2);
    DCO.EpsilonRadius = Value(Texte6);
    DCO.InThrustFactor = Value(Text10);
    if (!(DCO.EpsilonRadius > 0)) DCO.EpsilonRadius = 0.05;
    DCO.EpsilonVelocity = Value(Texte7);
    // Frame codes are rounded with CLng; BoxesInRange has already required whole numbers.
    DCO.ThrusterFrames[1] = static_cast<std::int32_t>(rt::CLng(Value(Texte9)));
    DCO.ThrusterFrames[2] = static_cast<std::int32_t>(rt::CLng(Value(Texte10)));
    DCO.ThrustEfficiency = Value(Texte5);

    // The velocity frame shows alpha + 90: the stored angle is the one typed less 90.
    if (DCO.ThrusterFrames[1] == ThrustFrame::Velocity) DCO.AlphaSet1 = Value(Text6) - 90;
    if (DCO.ThrusterFrames[2] == ThrustFrame::Velocity) DCO.AlphaSet2 = Value(Texte3) - 90;

    // Exactly one set is switched on, and the effective beta is taken from that set.
    if (Option4.Value()) {
        ThrusterSet2On = 0;
        ThrusterSet1On = 1.0;
        ThrustBetaEffective = DCO.BetaSet1;
    } else {
        ThrusterSet2On = 1.0;
        ThrusterSet1On = 0;
        ThrustBetaEffective = DCO.BetaSet2;
    }
    // Cumulative centre angle = turns*360 + angle within the turn: 3 turns and 250 give 1330.
    DPU.ArcCentreAngle = Value(Texte13) * 360 + Value(Texte11);
    DPU.HalfArc = Value(Texte12);

    // A step of 0 asks the integrator to check its convergence: the steps of the arc cannot be
    // counted in advance, so no question is asked.
    if (DCO.IntegrationRungeKuttaStep != 0 && DPU.HalfArc / DCO.IntegrationRungeKuttaStep > 500) {
        // A half-arc of 60 with a step of 0.1 gives 600 steps, over 500, so the question is asked.
        // Only the first time is the acceptance text prefilled.
        const std::string offered = ManualLongRunWarned == 0 ? "yes, I have seen" : "";
        ManualLongRunWarned = 1.0;
        const std::string answer = TrimUcase(InputBox(
            "A long duration computation is foreseen. Do you want to confirm or do you want retry...   Type yes to "
            "continue, stop to stop or no to end the programme",
            "Warning", offered));
        // Only answers starting with Y or O go on. At this point DCO, DPU, Polar and the thruster
        // flags are already written, but the form stays shown and the planner keeps waiting.
        if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'O')) return;  // the form stays open
    }

    // The prepared mark stays set, so a later activation keeps the values the user typed.
    Texte8.SetText("1");
    InitThrustVector("no_init");
    FrmDessin().Commande5.SetVisible(false);
    Hide();  // releases the planner
}

void FrmManuelForm::Commande2_Click() {
    // Raises the end flag and pushes the arc centre one turn further before hiding the form.
    EndOfArcsFlag = 1.0;
    DPU.ArcCentreAngle += 360;
    FrmDessin().Commande5.SetVisible(false);
    SetVisible(false);
}

void FrmManuelForm::Commande3_Click() {
    // Brings up the drawing form while this one stays open.
    FrmDessin().Show();
    FrmDessin().Commande5.SetVisible(true);
}

// Hands the driver to the planner so it can show this form, wait while it is visible, and unload
// it.
void InstallManualForm() { InstallManualManoeuvreForm(&TheManualFormDriver); }

// Clearing both flags lets the next run raise the orbit number at time zero again and prefill the
// long-run answer again.
void ResetManualForm() {
    ManualInitialPerigeeDone = 0;
    ManualLongRunWarned = 0;
}
