/*
 * Sets up the post-run analysis form and drives constellation drawing. The constructor fills the
 * default box texts, lays out the view-preset half on the left and the constellation frame
 * (Cadre4) on the right, and wires every event handler. View presets and Validation write the
 * case's view radii and focus radius (DEL) only when CaseFreeForTheTool allows; otherwise they
 * just fill the boxes. Option10 presets keep their constellation parameters in `working` and
 * mirror them into the frame's boxes. The free function Constellations puts the form in
 * constellation mode, builds a ConstellationRequest from those boxes and the view globals, and
 * calls DrawConstellation, whose callbacks show each shell through ShowShell and a progress text
 * in Texte32.
 */
#include "LumavOrbital/postrun/forms/FrmPostWork.h"

#include <initializer_list>

#include "LumavOrbital/core/Waits.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/postrun/ConstellationDrawing.h"
#include "LumavOrbital/postrun/PostView.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/IntegerRange.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/BoxNumbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"

namespace {
// Background that marks whichever half of the form is not in use: ColoriseFrame gives it to
// Cadre4's controls in view mode and to the view half in constellation mode.
constexpr long kPink = 0xFFC0FFL;
// Two number-to-text forms: Plain goes through rt::CStr and BlankLed through rt::Str;
// ShowViewSettings uses BlankLed for the step, Z amplification and angle boxes.
std::string Plain(double x) { return rt::CStr(x); }
std::string BlankLed(double x) { return rt::Str(x); }
// A label, its caption and its box, placed together by the layout loops of the view half.
struct LabelledBox {
    forms::Label* label;
    const char* caption;
    forms::TextBox* box;
};
}  // namespace

FrmPostWorkForm& frmPostWork() { return forms::FormInstance<FrmPostWorkForm>(); }

FrmPostWorkForm::FrmPostWorkForm() : Form("frmPostWork") {
    SetCaption("After run result analysis tool");
    SetVisible(false);
    Move(0, 0, 5505, 6150);
    // The array gains elements 12 and 20, which the caption, layout and colour loops use alongside
    // 0 to 10.
    Option10.Load(12);
    Option10.Load(20);

    struct Box {
        forms::TextBox* box;
        const char* text;
    };
    for (const Box& b : {Box{&Texte2, " 6478137"}, Box{&Texte4, " 6378137"}, Box{&Texte1, " 15578137"},
                         Box{&Texte3, " 6178137"}, Box{&Texte6, "13000000"}, Box{&Texte8, "1"}, Box{&Texte7, "10"},
                         Box{&Texte30, "10"}, Box{&Texte5, "0"}, Box{&Texte9, "0"}, Box{&Texte10, "0"},
                         Box{&Texte11, "0"}, Box{&Texte18, "12"}, Box{&Texte14, "5"}, Box{&Texte15, "3"},
                         Box{&Texte13, "0"}, Box{&Texte16, "120"}, Box{&Texte12, "116.5"}, Box{&Texte17, "0."},
                         Box{&Texte21, "0."}, Box{&Texte23, "3.75"}, Box{&Texte22, "10"}, Box{&Texte19, "1 520 000"},
                         Box{&Texte20, "1 520 000"}, Box{&Texte24, "50 000"}, Box{&Texte25, "0"}, Box{&Texte27, "1"},
                         Box{&Texte28, "1"}, Box{&Texte29, "1"}, Box{&Text2, "0."}, Box{&Text1, "1"}})
        b.box->SetText(b.text);
    // Default Walker boxes Texte26(0..3), in the order of the heading written at the foot of the
    // frame: T, P, F and span.
    const char* walker[] = {"32", "8", "3", "360"};
    for (int i = 0; i < 4; ++i) Texte26(i).SetText(walker[i]);
    // The constellation copy and shell boxes start hidden; Texte27's Change handler and
    // Option10_Click show them again when a preset has more than one copy.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte27, &Texte28, &Texte29, &Texte31, &Texte32,
                                                                    &Etiquette12(7), &Etiquette12(13),
                                                                    &Etiquette12(14), &Cadre4})
        c->SetVisible(false);
    Check1.SetCaption("Number's satellites");
    Check1.SetValue(forms::vbChecked);
    Coche1.SetCaption("Dotted Axes");
    Coche2.SetCaption("Go!");
    Commande1.SetCaption("Validation");
    Command1.SetCaption("OK");
    Cadre1.SetCaption("Visualisation preset");
    Cadre2.SetCaption("Main focus");
    Cadre3.SetCaption("For a zoom");
    Cadre4.SetCaption("Constellation");
    struct Caption {
        forms::OptionButton* option;
        const char* caption;
    };
    for (const Caption& c : {Caption{&Option1, "Zoom apogee LTO"}, Caption{&Option3, "Earth -> GEO"},
                             Caption{&Option4, "Zoom GEO"}, Caption{&Option5, "Frame earth -> moon"},
                             Caption{&Option2, "Local moon frame "}, Caption{&Option6, "Rep\xC3\xA8re Lune"},
                             Caption{&Option13, "Frame rotating earth"}, Caption{&Option9, "Constellation"},
                             Caption{&Option7, "Earth"}, Caption{&Option8, "Moon"}})
        c.option->SetCaption(c.caption);
    // Every preset option takes its caption from PresetCaption and lives inside the constellation
    // frame.
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 20}) {
        Option10(i).SetCaption(PresetCaption(i));
        Option10(i).SetContainer(&Cadre4);
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Option7, &Option8}) c->SetContainer(&Cadre2);

    // View half on the left, constellation frame on the right (shown in the constellation mode).
    Cadre1.Move(120, 120, 2640, 2700);
    {
        int row = 0;
        for (forms::OptionButton* o : {&Option1, &Option3, &Option4, &Option5, &Option2, &Option6, &Option13,
                                       &Option9}) {
            o->SetContainer(&Cadre1);
            // Rows are 290 twips apart from 300, so the eighth option (Option9) sits at 300 + 290
            // × 7 = 2330, inside Cadre1's height of 2700.
            o->Move(120, 300 + 290 * row++, 2400, 255);
        }
    }
    Cadre2.Move(2880, 120, 2400, 900);
    Option7.Move(120, 300, 1000, 255);
    Option8.Move(1200, 300, 1000, 255);
    Cadre3.Move(2880, 1140, 2400, 1680);
    {
        int row = 0;
        for (const LabelledBox& r :
             {LabelledBox{&Etiquette6, "Radial shift", &Texte5},
              LabelledBox{&Etiquette9, "right ascension \xC2\xB0", &Texte9},
              LabelledBox{&Etiquette10, "inclination\xC2\xB0", &Texte10},
              LabelledBox{&Etiquette11, "rotation propre\xC2\xB0", &Texte11}}) {
            r.label->SetContainer(&Cadre3);
            r.label->SetCaption(r.caption);
            r.label->Move(120, 315 + 330 * row, 1380, 255);
            r.box->SetContainer(&Cadre3);
            r.box->Move(1560, 300 + 330 * row, 720, 285);
            ++row;
        }
    }
    // Below the frames, each box with its label on its left, two to a row.
    {
        int i = 0;
        for (const LabelledBox& r :
             {LabelledBox{&ReferenceRadiusLabel, "Reference radius", &Texte2},
              LabelledBox{&PlanetRadiusLabel, "Planet radius", &Texte4},
              LabelledBox{&MaxRadiusLabel, "Max radius", &Texte1}, LabelledBox{&MinRadiusLabel, "Min radius", &Texte3},
              LabelledBox{&RadialWidthLabel, "Radial width", &Texte6},
              LabelledBox{&MaxDistanceLabel, "Max distance ", &Texte30}}) {
            // Even i takes the left column and odd i the right one, e.g. i = 3 gives x = 2760 and
            // y = 3300.
            const int x = 120 + 2640 * (i % 2), y = 2940 + 360 * (i / 2);
            r.label->SetCaption(r.caption);
            r.label->Move(x, y + 15, 1260, 255);
            r.box->Move(x + 1320, y, 1200, 285);
            ++i;
        }
    }
    AmplificationLabel.SetCaption("Amplification along  Z");
    AmplificationLabel.Move(120, 4035, 1860, 255);
    Texte8.Move(2040, 4020, 600, 285);
    Coche1.Move(2760, 4035, 1500, 255);
    Texte18.Move(4380, 4020, 900, 285);
    Texte18.SetToolTipText(
        "Type of lines:0 for greyed lines  1 normal lines   2 thicked lines   10 full line  11 dashed lines    12 "
        "dotted lines   etc...");
    PointStepLabel.SetCaption("Polar file and line between sat moon every");
    PointStepLabel.Move(120, 4395, 3300, 255);
    Texte7.Move(3480, 4380, 720, 285);
    PointsLabel.SetCaption("points");
    PointsLabel.Move(4260, 4395, 1020, 255);
    // The font of the satellite numbers stays in view below the view settings (the Greenwich box is
    // in the constellation frame).
    FontIncreaseLabel.SetCaption("Font size increase");
    FontIncreaseLabel.Move(120, 4755, 1500, 255);
    Text1.Move(1680, 4740, 960, 285);
    Commande1.Move(4065, 5100, 1215, 375);
    Cadre4.Move(5640, 120, 4800, 5640);
    LayOutConstellationFrame();

    // Each load resets the point step to 1, in both the global and its box, and restores the
    // view-mode size, since Option9 and ShowShell resize the form.
    Load = [this] {
        PostPointStep = 1;
        Texte7.SetText("1");
        SetWidth(5505);
        SetHeight(6150);
    };
    // Zoom angles copied into PostZoomAngles[1..3] by ViewPreset; Option6 passes nullptr, which
    // leaves the current angles as they are.
    const double none[3] = {0, 0, 0}, tilt[3] = {0, 23.5, 0}, geo[3] = {0, 0, 270};
    // Arguments in order: reference radius, max radius, min radius, focus radius, radial shift,
    // point step, Z amplification, zoom angles, whether Texte30 takes rmax − rmin, and the view
    // mode.
    Option1.Click = [=, this] {
        ViewPreset(EarthMoonDistance, 1.2 * EarthMoonDistance, 0, EarthRadius, EarthMoonDistance, 20, 1, tilt, false, 2);
    };
    Option3.Click = [=, this] { ViewPreset(GeoRadius, 1.2 * GeoRadius, 0, EarthRadius, 0, 10, 1, none, true, 3); };
    Option4.Click = [=, this] {
        ViewPreset(GeoRadius, 1.002 * GeoRadius, 0.998 * GeoRadius, EarthRadius, 0, 10, 10000, geo, true, 3);
    };
    Option5.Click = [=, this] {
        ViewPreset(EarthMoonDistance, 1.2 * EarthMoonDistance, 0, EarthRadius, 0, 1, 1, tilt, true, 4);
    };
    Option2.Click = [=, this] { ViewPreset(66000000, EarthMoonDistance, 0, MoonRadius, 0, 10, 1, tilt, true, 7); };
    Option6.Click = [=, this] { ViewPreset(66000000, 100000000, 0, MoonRadius, 0, 10, 1, nullptr, true, 8); };
    Option13.Click = [=, this] { ViewPreset(GeoRadius, 1.2 * GeoRadius, 0, EarthRadius, 0, 10, 1, none, true, 100); };
    // Constellation mode: the view preset is set first (its ColoriseFrame(0) pinks the frame),
    // then ColoriseFrame(1) swaps the colours, the form widens to show Cadre4 and Commande1 hides;
    // Validation then stays reachable through Command1 and Coche2 inside the frame.
    Option9.Click = [=, this] {
        ViewPreset(EarthRadius, EarthRadius + 3000000, EarthRadius - 3000000, EarthRadius, 0, 10, 1, none, false, 3);
        double one = 1.0;
        ColoriseFrame(one);
        SetCaption(" Constellations user settings");
        SetWidth(10650);
        SetHeight(6300);
        Commande1.SetVisible(false);
        Cadre4.SetVisible(true);
    };
    Option7.Click = [this] { FocusPreset(EarthRadius); };
    Option8.Click = [this] { FocusPreset(MoonRadius); };
    Commande1.Click = [this] { Validation(); };
    Command1.Click = [this] { Validation(); };
    Coche2.Click = [this] { Validation(); };
    // A number beyond the range of numbers is said once and leaves the other boxes as they were.
    Texte1.Change = [this] { ShowRadialWidth({Texte1, MaxRadiusLabel.Caption()}); };
    Texte3.Change = [this] { ShowRadialWidth({Texte3, MinRadiusLabel.Caption()}); };
    // A positive radial shift resets the min radius box to "0."; a zero, negative or out-of-range
    // shift leaves it alone.
    Texte5.Change = [this] {
        if (const auto v = BoxNumber({Texte5, Etiquette6.Caption()}); v && *v > 0) Texte3.SetText("0.");
    };
    // A step that is not a number in range, or is 0, reverts to 1 when the box loses focus.
    Texte7.LostFocus = [this] {
        const auto v = BoxNumber({Texte7, PointStepLabel.Caption()});
        if (!v || *v == 0) Texte7.SetText("1");
    };
    // Dotted axes use line type 12 and plain ones type 1, matching the codes listed in Texte18's
    // tooltip.
    Coche1.Click = [this] { Texte18.SetText(Coche1.Value() == forms::vbChecked ? "12" : "1"); };
    // Angular spacing of the satellites in a plane, 360 / S; a 0 count (or text ValText reads as
    // 0) is treated as 1 so there is no division by zero. For example, "5" gives "72".
    Texte14.Change = [this] {
        double s = ValText(Texte14.Text());
        if (s == 0) s = 1;
        Texte23.SetText(FormatPattern(360 / s, "##0.###"));
    };
    // Right-ascension step between planes, 360 / P, with the same guard; the default 3 planes give
    // the default "120".
    Texte15.Change = [this] {
        double p = ValText(Texte15.Text());
        if (p == 0) p = 1;
        Texte16.SetText(FormatPattern(360 / p, "##0.###"));
    };
    // The longitude and anomaly shift boxes matter only for more than one copy of the
    // constellation.
    Texte27.Change = [this] {
        const bool copies = ValText(Texte27.Text()) > 1;
        for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte28, &Texte29, &Etiquette12(13),
                                                                        &Etiquette12(14)})
            c->SetVisible(copies);
    };
    Option10.Click = [this](int index) { Option10_Click(index); };
}

// What the tool writes into the case is read by a running job, unless that job is Post Computation,
// which the tool's settings are for.
namespace {
// True when no job runs, or when the running one is Post Computation.
bool CaseFreeForTheTool() { return !JobRunning() || PostComputationRunning; }
}  // namespace

// The view radii and the focus radius are the case's, which a running job reads: while one runs the
// presets only fill the boxes, and the Validation after the job takes them.
void FrmPostWorkForm::ViewPreset(double ref, double rmax, double rmin, double focus, double shift, double step,
                                 double zoomZ, const double* zoom, bool setTexte30, double mode) {
    if (CaseFreeForTheTool()) {
        DEL.VisuRadii[0] = ref;
        DEL.VisuRadii[1] = rmax;
        DEL.VisuRadii[2] = rmin;
        DEL.VisuRadii[3] = zoomZ;
        DEL.FocusRadius = focus;
    }
    PostRadialShift = shift;
    PostPointStep = step;
    if (zoom)
        for (int i = 0; i < 3; ++i) PostZoomAngles[i + 1] = zoom[i];
    // For Option4 this gives 1.002 × GeoRadius − 0.998 × GeoRadius = 0.004 × GeoRadius.
    if (setTexte30) Texte30.SetText(Plain(rmax - rmin));
    ShowViewSettings(ref, rmax, rmin, zoomZ, focus);
    PostViewMode = mode;
    // ColoriseFrame takes its flag by reference, so a named zero is passed; any flag other than 1
    // gives the view colours.
    double zero = 0;
    ColoriseFrame(zero);
}

// "Radial width" follows both radii; a number beyond the range in the box just changed is said
// once and leaves the width as it was.
void FrmPostWorkForm::ShowRadialWidth(const CaptionedBox& changed) {
    // BoxNumber gives no value for a number out of range; then the width box keeps its text. For
    // example, 15 578 137 and 6 178 137 give a width of 9 400 000.
    if (!BoxNumber(changed)) return;
    Texte6.SetText(FormatPattern(ValText(Texte1.Text()) - ValText(Texte3.Text()), "#,##0."));
}

// Only the focus radius changes; the four view radii shown are the case's current ones.
void FrmPostWorkForm::FocusPreset(double radius) {
    if (CaseFreeForTheTool()) DEL.FocusRadius = radius;  // a running job reads it
    ShowViewSettings(DEL.VisuRadii[0], DEL.VisuRadii[1], DEL.VisuRadii[2], DEL.VisuRadii[3], radius);
}

// Boxes shown are Texte2 reference, Texte1 max, Texte3 min, Texte4 focus, Texte6 width (rmax −
// rmin) and Texte8 Z amplification, plus the radial shift, step and angles taken from the globals.
void FrmPostWorkForm::ShowViewSettings(double ref, double rmax, double rmin, double zoomZ, double focus) {
    Texte2.SetText(FormatPattern(ref, "#,##0."));
    Texte3.SetText(FormatPattern(rmin, "#,##0."));
    Texte4.SetText(FormatPattern(focus, "#,##0."));
    Texte5.SetText(FormatPattern(PostRadialShift, "#,##0."));
    Texte6.SetText(FormatPattern(rmax - rmin, "#,##0."));
    Texte1.SetText(FormatPattern(rmax, "#,##0."));
    Texte7.SetText(BlankLed(PostPointStep));
    Texte8.SetText(BlankLed(zoomZ));
    Texte9.SetText(BlankLed(PostZoomAngles[1]));
    Texte10.SetText(BlankLed(PostZoomAngles[2]));
    Texte11.SetText(BlankLed(PostZoomAngles[3]));
}

void FrmPostWorkForm::Validation() {
    // The view radii and the focus radius are the case's, which a running job reads: the boxes wait
    // for a Validation after the job.
    if (!CaseFreeForTheTool()) return;
    // Every box is read before any value is stored: a number beyond the range is named and the
    // form stays open with nothing changed.
    if (!BoxNumbersInRange({{Texte1, MaxRadiusLabel.Caption()},
                            {Texte2, ReferenceRadiusLabel.Caption()},
                            {Texte3, MinRadiusLabel.Caption()},
                            {Texte4, PlanetRadiusLabel.Caption()},
                            {Texte5, Etiquette6.Caption()},
                            {Texte6, RadialWidthLabel.Caption()},
                            {Texte7, PointStepLabel.Caption()},
                            {Texte8, AmplificationLabel.Caption()},
                            {Texte9, Etiquette9.Caption()},
                            {Texte10, Etiquette10.Caption()},
                            {Texte11, Etiquette11.Caption()},
                            {Texte18, "Type of lines"}}))
        return;
    // Box-to-case mapping: Texte1 max radius goes to VisuRadii[1], Texte2 reference to [0], Texte3
    // min to [2] and Texte8 Z amplification to [3]. Texte6's width is range-checked above but not
    // stored, since it follows from the radii.
    DEL.VisuRadii[1] = ValText(Texte1.Text());
    DEL.VisuRadii[0] = ValText(Texte2.Text());
    DEL.VisuRadii[2] = ValText(Texte3.Text());
    DEL.FocusRadius = ValText(Texte4.Text());
    PostRadialShift = ValText(Texte5.Text());
    PostPointStep = ValText(Texte7.Text());
    DEL.VisuRadii[3] = ValText(Texte8.Text());
    PostZoomAngles[1] = ValText(Texte9.Text());
    PostZoomAngles[2] = ValText(Texte10.Text());
    PostZoomAngles[3] = ValText(Texte11.Text());
    AxisLineType = ValText(Texte18.Text());
    // A successful Validation closes the form; a refused one returns earlier and leaves it open.
    Hide();
}

void FrmPostWorkForm::ColoriseFrame(double& flag) {
    // Only exactly 1.0 selects constellation mode: the view half turns pink and the constellation
    // frame takes the window background. Any other value gives the reverse.
    const bool constellation = flag == 1.0;
    const long view = constellation ? kPink : forms::vbWindowBackground;
    const long other = constellation ? forms::vbWindowBackground : kPink;
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Cadre1, &Cadre2, &Cadre3, &Option1, &Option2,
                                                                    &Option3, &Option4, &Option5, &Option6, &Option7,
                                                                    &Option8, &Option9, &Option13, &Etiquette6,
                                                                    &Etiquette9, &Etiquette10, &Etiquette11, &Texte5,
                                                                    &Texte9, &Texte10, &Texte11})
        c->SetBackColor(view);
    Cadre4.SetBackColor(other);
    for (int i = 0; i <= 14; ++i) Etiquette12(i).SetBackColor(other);
    Etiquette14.SetBackColor(other);
    for (int i = 0; i <= 6; ++i) Option10(i).SetBackColor(other);
    Option10(20).SetBackColor(other);
    for (int i = 0; i <= 2; ++i) Texte26(i).SetBackColor(other);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Texte12, &Texte13, &Texte14, &Texte15, &Texte16, &Texte17, &Texte19, &Texte20, &Texte21, &Texte22,
             &Texte23, &Texte24, &Texte25, &Texte27, &Texte28, &Texte29})
        c->SetBackColor(other);
}

// Each preset first resets the copies to 1 and hides the copy and shell boxes, so nothing from an
// earlier preset stays in view; the index range then picks the source of the parameters.
void FrmPostWorkForm::Option10_Click(int index) {
    lastPreset = index;
    Texte27.SetText("1");
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte31, &Texte32, &Texte27, &Texte28, &Texte29,
                                                                    &Etiquette12(7), &Etiquette12(13),
                                                                    &Etiquette12(14)})
        c->SetVisible(false);
    ConstellationParams p;
    if (index >= 0 && index <= 6) {
        FixedPreset(index, p);
    } else if (index >= 7 && index <= 10) {
        // Large constellation file: its header is shown even when reading fails, any problem is
        // warned, and when the file is found the shell count is shown and the first shell gives
        // the parameters.
        std::string header, problem;
        int count = 0;
        const bool found = ReadLargeConstellationFile(PresetCaption(index), header, count, problem);
        if (!header.empty()) {
            Texte32.SetText(header);
            Texte32.SetVisible(true);
        }
        if (!problem.empty()) UserWarning(problem);
        if (!found) return;
        Texte31.SetText(Plain(count));
        Texte31.SetVisible(true);
        ParamsFromShell(1, p);
    } else if (index == kPresetUser) {
        // The typed boxes, phasing F included: the user's F is kept rather than reset to 1.
        p = BoxParams();
        // User preset: the typed boxes become `working`, the completed Walker values are shown,
        // and the reference radius follows the typed perigee altitude. It returns before the
        // shared tail, so the shape boxes keep the user's text and the copy boxes stay hidden.
        working = p;
        CompleteWalker(working);
        for (int i = 0; i < 4; ++i)
            Texte26(i).SetText(Plain(i == 0 ? working.T : i == 1 ? working.P : i == 2 ? working.F : working.Span));
        const double reference = EarthRadius + DEL.AltPer;
        if (CaseFreeForTheTool()) {  // a running job reads them
            DEL.FocusRadius = EarthRadius;
            DEL.VisuRadii[0] = reference;
        }
        Texte2.SetText(FormatPattern(reference, "#,##0."));
        return;
    } else if (index == kPresetWalker) {
        p = working;
        double T = 0, P = 0, F = 0, span = 0;
        // Walker preset: all four boxes must parse strictly; any failure warns and returns with
        // `working` and the case unchanged.
        try {
            T = LocaleStrictNumber(Texte26(0).Text());
            P = LocaleStrictNumber(Texte26(1).Text());
            F = LocaleStrictNumber(Texte26(2).Text());
            span = LocaleStrictNumber(Texte26(3).Text());
        } catch (const std::exception&) {
            UserWarning("The Walker boxes T, P, F and span must hold numbers.");
            return;
        }
        if (!WalkerPreset(T, P, F, span, p)) {
            UserWarning("The Walker pattern needs T and P above 0, with T a multiple of P.");
            return;
        }
    } else {
        return;
    }
    // The preset's orbit and view are the case's, which a running job reads: while one runs they
    // only fill the boxes, which the constellation and the Validation read.
    const bool caseFree = CaseFreeForTheTool();
    if (caseFree) {
        DEL.AltPer = p.AltPer;
        DEL.AltApo = p.AltApo;
    }
    // Whether or not the case is free, `working` and the Walker boxes always take the completed
    // parameters.
    CompleteWalker(p);
    working = p;
    for (int i = 0; i < 4; ++i) Texte26(i).SetText(Plain(i == 0 ? p.T : i == 1 ? p.P : i == 2 ? p.F : p.Span));
    // Reference radius is the Earth radius plus the perigee altitude, e.g. a 550 000 m perigee
    // gives EarthRadius + 550 000.
    const double reference = EarthRadius + p.AltPer;
    if (caseFree) {
        DEL.FocusRadius = EarthRadius;
        DEL.VisuRadii[0] = reference;
    }
    Texte2.SetText(FormatPattern(reference, "#,##0."));
    // Copy boxes are shown only for a preset with more than one copy; the reset at the top has
    // hidden them otherwise.
    if (p.M > 1)
        for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte27, &Texte28, &Texte29, &Etiquette12(7),
                                                                        &Etiquette12(13), &Etiquette12(14)})
            c->SetVisible(true);
    WriteConstellationBoxes(index);
}

void FrmPostWorkForm::WriteConstellationBoxes(int index) {
    const ConstellationParams& p = working;
    // Indices up to 10 (fixed and file presets) rewrite every shape box and the copy boxes. Higher
    // indices (12 and 20) rewrite only P, S and the phase, so the other typed values stay. The
    // phase is written after Texte14, so a Change on Texte14 cannot leave its 360 / S in Texte23.
    if (index <= 10) {
        WriteShapeBoxes(p, p.AltPer, p.AltApo);
        Texte23.SetText(FormatPattern(p.Phase, "#0.###"));
    } else {
        Texte15.SetText(FormatPattern(p.P, "##0"));
        Texte14.SetText(FormatPattern(p.S, "##0"));
        Texte23.SetText(FormatPattern(p.Phase, "#0.###"));
    }
    // Max radius is 1.03 × apogee altitude plus the reference radius, e.g. 1 520 000 and 7 898 137
    // give 9 463 737.
    Texte1.SetText(FormatPattern(1.03 * ValText(Texte20.Text()) + ValText(Texte2.Text()), "#,##0."));
    if (index <= 10) {
        Texte27.SetText(Plain(p.M));
        Texte28.SetText(Plain(p.NodeShift));
        Texte29.SetText(Plain(p.AnomalyShift));
    }
}

// Altitudes are passed apart from p, though each caller here passes p's own.
void FrmPostWorkForm::WriteShapeBoxes(const ConstellationParams& p, double altPer, double altApo) {
    Texte12.SetText(FormatPattern(p.Inclination, "#0.###"));
    Texte13.SetText(FormatPattern(p.Node, "##0.#"));
    Texte14.SetText(FormatPattern(p.S, "##0"));
    Texte15.SetText(FormatPattern(p.P, "##0"));
    Texte16.SetText(FormatPattern(p.NodeStep, "##0.###"));
    Texte17.SetText(FormatPattern(p.InclinationStep, "#0.###"));
    Texte19.SetText(FormatPattern(altPer, "#####,##0"));
    Texte20.SetText(FormatPattern(altApo, "#####,##0"));
    Texte21.SetText(FormatPattern(p.PerigeeArgument, "#0.###"));
    Texte22.SetText(FormatPattern(p.ShiftPerPlane, "#0.###"));
    Texte24.SetText(FormatPattern(p.AltitudeStep, "#####,##0"));
}

// The constellation frame: the presets on top, then each parameter box with its label on its left,
// two to a row, the Walker boxes under their column heading, and the buttons at the foot.
void FrmPostWorkForm::LayOutConstellationFrame() {
    // Every preset option and frame label uses this small font so that three presets fit on a row
    // of the 4800-twip frame.
    const forms::FontSpec small{"Small Fonts", 6, false, false, false};
    {
        int i = 0;
        for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 20}) {
            Option10(index).SetFont(small);
            // Three columns 1540 apart, rows 225 apart: the thirteenth preset (index 20, i = 12)
            // lands at (120, 1140), ending just above the first parameter row at 1380.
            Option10(index).Move(120 + 1540 * (i % 3), 240 + 225 * (i / 3), 1500, 210);
            ++i;
        }
    }
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Texte12, &Texte13, &Texte14, &Texte15, &Texte16, &Texte17, &Texte19, &Texte20, &Texte21, &Texte22,
             &Texte23, &Texte24, &Texte25, &Texte27, &Texte28, &Texte29, &Texte31, &Texte32, &Text2, &Etiquette14})
        c->SetContainer(&Cadre4);
    for (int k = 0; k <= 3; ++k) Texte26(k).SetContainer(&Cadre4);
    for (int k = 0; k <= 14; ++k) Etiquette12(k).SetContainer(&Cadre4);

    // Rows of a label and its box, two to a row; `top` runs down the frame, and a row whose label
    // takes two lines is taller, its boxes centred on the label.
    constexpr double kBoxHeight = 285, kBoxWidth = 900, kLabelWidth = 1260, kColumn = 2340;
    double top = 1380, rowHeight = 0;
    // row() first moves `top` past the previous row, then sets the new row's height: 405 for a
    // two-line label, 315 for one. The first call leaves top at 1380.
    const auto row = [&](int lines) {
        top += rowHeight;
        rowHeight = lines == 2 ? 405 : 315;
    };
    // Box is centred on its label: for two lines, (405 − 15 − 285) / 2 = 52.5 below the top; for
    // one line, 7.5.
    const auto boxTop = [&] { return top + (rowHeight - 15 - kBoxHeight) / 2; };
    const auto place = [&](forms::Label& label, const char* caption, forms::TextBox& box, int column) {
        const double left = 120 + kColumn * column;
        label.SetCaption(caption);
        label.SetFont(small);
        label.SetWordWrap(true);
        label.Move(left, top, kLabelWidth, rowHeight - 15);
        // Box sits 60 to the right of its 1260-wide label; in column 1 the label starts at 2460
        // and the box spans 3780 to 4680, inside the frame.
        box.Move(left + kLabelWidth + 60, boxTop(), kBoxWidth, kBoxHeight);
    };
    row(2);
    place(Etiquette12(0), "Number of sat/plane", Texte14, 0);
    place(Etiquette12(1), "Number of orbital planes", Texte15, 1);
    row(2);
    place(Etiquette12(2), "Right ascension \xC2\xB0", Texte13, 0);
    place(Etiquette12(3), "Right ascension shift bteween planes \xC2\xB0", Texte16, 1);
    row(2);
    place(Etiquette12(4), "Inclination \xC2\xB0", Texte12, 0);
    place(Etiquette12(5), "Inclination shift between planes \xC2\xB0", Texte17, 1);
    row(2);
    place(Etiquette12(6), "Perigee argument \xC2\xB0", Texte21, 0);
    place(Etiquette12(8), "Phase w+phi wrt planes \xC2\xB0", Texte23, 1);
    row(1);
    place(Etiquette12(9), "Total shift per plane \xC2\xB0", Texte22, 0);
    place(Etiquette14, "AlphaGreenwich", Text2, 1);
    Text2.SetToolTipText("AlphaGreenwich is used to set the first sat with respect to Greenwich (on 3DD tool "
                         "LumavExcelPro)");
    // The perigee and apogee altitudes share a label, and so do their variations.
    const double secondBox = 120 + kLabelWidth + 60 + kBoxWidth + 60;
    row(1);
    place(Etiquette12(10), "Alt Per, Alt apo  (m)", Texte19, 0);
    Texte20.Move(secondBox, boxTop(), kBoxWidth, kBoxHeight);
    row(1);
    place(Etiquette12(11), "Total shit in Alt (m)", Texte24, 0);
    Texte25.Move(secondBox, boxTop(), kBoxWidth, kBoxHeight);
    // The Walker boxes under one heading whose words stand over their boxes.
    row(1);
    Etiquette12(12).SetCaption("  T           P             F        Span\xC2\xB0");
    Etiquette12(12).SetFont(small);
    Etiquette12(12).Move(120, top, 2100, 195);
    // Boxes are 495 apart, matching the spacing of the words in the heading; they start 210 below
    // it.
    for (int k = 0; k <= 3; ++k) Texte26(k).Move(120 + 495 * k, top + 210, 450, kBoxHeight);
    // Covers the heading and the boxes (210 + 285 = 495) plus a gap, so the next row() steps over
    // both.
    rowHeight = 510;
    // The copies of the constellation, then a large constellation's shell count and progress text.
    row(1);
    place(Etiquette12(7), "Multiple Constellation ", Texte27, 0);
    place(Etiquette12(13), "Shift longitude \xC2\xB0", Texte28, 1);
    // The shell texts stay on the left, in view when a large constellation narrows the form to the
    // frame's left part while its shells are drawn.
    row(1);
    // Shell count and progress text fill column 0's label and box space on the row with the
    // mean-anomaly shift.
    Texte31.Move(120, boxTop(), 360, kBoxHeight);
    Texte32.Move(540, boxTop(), 1800, kBoxHeight);
    place(Etiquette12(14), "Shift mean Anomaly \xC2\xB0", Texte29, 1);
    // Traced through the rows, top ends at 4770 + 315 + 45 = 5130, so the buttons end at 5430,
    // inside the frame's 5640 height.
    top += rowHeight + 45;

    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check1, &Command1, &Coche2})
        c->SetContainer(&Cadre4);
    Check1.Move(120, top + 30, 2100, 255);
    Command1.Move(120 + kColumn, top, 975, 300);
    Coche2.Move(120 + kColumn + 1140, top, 975, 300);
}

// Starts from `working`, so fields without a box (T, span, phase) keep their last values. Each box
// is parsed strictly first and falls back to ValText, so bad text still yields a number. The copy
// count is at least 1.
ConstellationParams FrmPostWorkForm::BoxParams() const {
    ConstellationParams p = working;
    auto read = [](const forms::TextBox& box, double& out) {
        try {
            out = LocaleStrictNumber(box.Text());
        } catch (const std::exception&) {
            out = ValText(box.Text());
        }
    };
    read(Texte12, p.Inclination);
    read(Texte13, p.Node);
    read(Texte14, p.S);
    read(Texte15, p.P);
    read(Texte16, p.NodeStep);
    read(Texte17, p.InclinationStep);
    read(Texte19, p.AltPer);
    read(Texte20, p.AltApo);
    read(Texte21, p.PerigeeArgument);
    read(Texte22, p.ShiftPerPlane);
    read(Texte24, p.AltitudeStep);
    read(Texte26(2), p.F);
    p.M = ValText(Texte27.Text());
    p.NodeShift = ValText(Texte28.Text());
    p.AnomalyShift = ValText(Texte29.Text());
    if (p.M < 1) p.M = 1;
    return p;
}

// Only −1 or the user preset shows the form modally for typing; any other preset is selected in
// code, and Coche2 is flipped, whose Click handler is Validation.
void Constellations(double& preset) {
    FrmPostWorkForm& f = frmPostWork();
    f.EnsureLoaded();
    // Z amplification is set to 1 before the form is used, so constellation drawings are not
    // stretched along Z.
    DEL.VisuRadii[3] = 1;
    f.Option9.SetValue(true);
    const int index = static_cast<int>(preset);
    if (preset == -1 || index == kPresetUser) {
        f.Show(forms::vbModal);
    } else {
        f.Option10(index).SetValue(true);
        f.Coche2.SetValue(f.Coche2.Value() == forms::vbChecked ? forms::vbUnchecked : forms::vbChecked);
    }
    // Perigee and apogee altitudes come from the boxes, whatever the preset or the user left
    // there.
    DEL.AltPer = ValText(f.Texte19.Text());
    DEL.AltApo = ValText(f.Texte20.Text());
    ConstellationRequest r;
    r.params = f.BoxParams();
    // Phase is sent as 0, whatever Texte23 shows.
    r.params.Phase = 0;
    // Without a preset the file carries the label of the typed constellation.
    r.caption = PresetCaption(preset == -1 ? kPresetUser : index);
    r.alpha = ValText(f.Text2.Text());
    r.planetRadius = DEL.FocusRadius;
    r.referenceRadius = DEL.VisuRadii[0];
    r.rmax = DEL.VisuRadii[1];
    r.rmin = DEL.VisuRadii[2];
    r.zoomZ = DEL.VisuRadii[3];
    r.radialShift = PostRadialShift;
    for (int i = 0; i < 3; ++i) r.zoomAngles[i] = PostZoomAngles[i + 1];
    r.axisLineType = AxisLineType;
    r.numberSatellites = f.Check1.Value() == forms::vbChecked;
    r.fontIncrease = ValText(f.Text1.Text());
    // The shells of the large constellation last read, whether a preset chose it or the user did
    // in the shown form; any other preset hides the count, so that a count left over is not drawn.
    if (f.Texte31.Visible()) {
        // A count no int holds is as many shells as too many.
        r.shellCount = rt::IntegerIfInRange<int>(ValText(f.Texte31.Text())).value_or(kMaxConstellationShells + 1);
    }
    // The section word: the header text without "Data", up to its first blank.
    std::string section = rt::Trim(rt::Replace(f.Texte32.Text(), "Data", ""));
    if (const std::size_t blank = section.find(' '); blank != std::string::npos) section.resize(blank);
    // Both callbacks hold the form by reference and their own copy of the section word, so they
    // stay valid throughout DrawConstellation.
    r.shellStarted = [&f, section](int n, const ConstellationParams& p) { f.ShowShell(section, n, p); };
    r.progress = [&f, section](int n, long total) {
        // Progress reads section : shell name_n_total; `at` throws for a shell index outside
        // ConstellationShells.
        f.Texte32.SetText(section + " : " + ConstellationShells.at(n).Name + "_" + Plain(n) + "_" +
                          Plain(static_cast<double>(total)));
    };
    DrawConstellation(r);
}

// A shell of a large constellation in the boxes, the form shown beside the drawing with its
// constellation frame in view.
void FrmPostWorkForm::ShowShell(const std::string& section, int n, const ConstellationParams& p) {
    // Called for each shell drawn. Its copy values and altitudes go to the boxes, and the
    // altitudes to the case with no CaseFreeForTheTool check.
    Texte27.SetText(Plain(p.M));
    Texte28.SetText(Plain(p.NodeShift));
    Texte29.SetText(Plain(p.AnomalyShift));
    DEL.AltPer = p.AltPer;
    DEL.AltApo = p.AltApo;
    WriteShapeBoxes(p, p.AltPer, p.AltApo);
    const double T = p.S * p.P;
    // Phase spacing is 360 over all T = S × P satellites, e.g. 22 × 72 = 1584 gives 0.227; a T of
    // 0 shows 0.
    Texte23.SetText(FormatPattern(T > 0 ? 360 / T : 0, "#0.###"));
    Show();
    // Narrowed to 4332 twips, the form shows only the constellation frame, which is moved to its
    // left edge and brought to the front; the form itself is moved far right.
    SetWidth(4332);
    SetHeight(6150);
    Cadre4.SetLeft(20);
    Cadre4.ZOrder(0);
    SetLeft(15000);
    Texte32.SetText(section + " : " + ConstellationShells.at(n).Name + " " + Plain(n));
    float seconds = 0.1f, sleepMs = 100;
    // Pause of 0.1 s, with sleep steps of 100 ms, before the Walker boxes are written.
    WaitSeconds(seconds, sleepMs);
    Texte26(0).SetText(Plain(T));
    Texte26(1).SetText(Plain(p.P));
    Texte26(2).SetText(Plain(1));
    // Walker boxes show T, P, F fixed at 1, and a span of node step × P, e.g. 5° × 72 planes =
    // 360.
    Texte26(3).SetText(Plain(p.NodeStep * p.P));
}
