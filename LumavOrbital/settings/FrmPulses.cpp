// The manoeuvre form: its controls at their design values and places, and the handlers' wiring. The
// handlers are in FrmPulsesRecord.cpp (record load and store, Save, activation, Validation),
// FrmPulsesCriteria.cpp (end criteria, first-arc centring), FrmPulsesArcs.cpp (arc modes, time log,
// events file) and FrmPulsesHelp.cpp (help box and tips).
#include "LumavOrbital/settings/FrmPulses.h"

#include <cmath>
#include <exception>

#include "LumavOrbital/settings/FormPlacement.h"
#include "shared/BoxNumbers.h"
#include "shared/LocaleNumbers.h"

FrmPulsesForm& FrmPulses() { return forms::FormInstance<FrmPulsesForm>(); }

namespace {

// Rows of the thrust-arcs frame are 330 apart, starting at 300: Row(0)=300 and Row(7)=2610. Frame1
// starts at Row(7) and is 1200 high, reaching 3810, so the next controls resume at Row(11)=3930
// rather than Row(8).
double Row(int row) { return 300 + row * 330; }

// The sketch: an orbit of eccentricity 0.5 with the periapsis to the right of the focus (twips).
constexpr double kSketchLeft = 11400, kSketchSize = 2640;
constexpr double kSketchA = 1000, kSketchE = 0.5;
constexpr double kSketchFocusX = 1820, kSketchFocusY = 1080;
// Periapsis lies a(1-e) right of the focus and apoapsis lies a(1+e) left of it: 1820+500=2320 and
// 1820-1500=320. The sketch's orbit therefore spans x 320 to 2320 within the 2640-wide picture.
constexpr double kSketchPeriX = kSketchFocusX + kSketchA * (1 - kSketchE);
constexpr double kSketchApoX = kSketchFocusX - kSketchA * (1 + kSketchE);

// Boxes are 285 high and captioned controls 255 high; callers shift boxes 15 up or captions 30
// down so the two line up on a row.
void Box(forms::TextBox& box, forms::Control* frame, double left, double top, double width, const char* text,
         bool visible = true) {
    Place(box, frame, left, top, width, 285);
    box.SetText(text);
    box.SetVisible(visible);
}

void Captioned(forms::Control& c, forms::Control* frame, double left, double top, double width, const char* text,
             bool visible = true) {
    Place(c, frame, left, top, width, 255);
    c.SetCaption(text);
    c.SetVisible(visible);
}

}  // namespace

FrmPulsesForm::FrmPulsesForm() : Form("FrmPulses") {
    SetCaption("Pulses (Logic, End Criteria and Perturbations)");
    SetVisible(false);
    Move(0, 0, 14160, 7200);

    // ---- "Thrust arcs" ----
    Place(Cadre4, nullptr, 120, 120, 5160, 5280);
    Cadre4.SetCaption("Thrust arcs");
    forms::Control* c4 = &Cadre4;
    Captioned(Label1, c4, 120, Row(0) + 30, 2400, "Number of orbits for arcs");
    Captioned(Etiquette14, c4, 120, Row(1) + 30, 1000, "    Simples");
    Box(Text1, c4, 1140, Row(1), 900, "1000");
    Captioned(Label3, c4, 2160, Row(1) + 30, 780, "Doubles");
    Box(Text3, c4, 3000, Row(1), 900, "0");
    Captioned(Etiquette15, c4, 120, Row(2) + 30, 1380, "Half thrust Arc ");
    Box(Text6, c4, 1560, Row(2), 900, "180");
    // Coef beta and its box start hidden; Text5 is kept equal to the half-arc box by Text6's
    // Change handler further down.
    Captioned(Label12, c4, 2580, Row(2) + 30, 900, "Coef beta", false);
    Box(Text5, c4, 3540, Row(2), 600, "1", false);
    Captioned(Label15, c4, 120, Row(3) + 30, 2400, "Start with thruster set N°1");
    Captioned(Etiquette16, c4, 120, Row(4) + 30, 2460, "First thrust Arc Centered on");
    Captioned(Option3, c4, 2640, Row(4) + 30, 1200, "ApoAstre");
    Captioned(Option4, c4, 3900, Row(4) + 30, 1200, "PeriAstre");
    Captioned(Option13, c4, 120, Row(5) + 30, 800, "SPP");
    Captioned(Etiquette4, c4, 1020, Row(5) + 30, 900, "n° Apside");
    Box(Text4, c4, 1980, Row(5), 600, "1.0");
    Captioned(Check5, c4, 2700, Row(5) + 30, 1400, "No inertial");
    Captioned(Coche4, c4, 120, Row(6) + 30, 2400, "Altern. thrust pulses");
    Box(Text7, c4, 2640, Row(6), 600, "0");
    Text7.SetEnabled(false);
    Text7.SetToolTipText("Shift Oppo.°");
    // A borderless sub-frame groups the arc-unit check boxes; the coordinates of its children
    // below are relative to Frame1, not to Cadre4.
    Place(Frame1, c4, 120, Row(7), 4920, 1200);
    Frame1.SetBorderStyle(0);
    forms::Control* f1 = &Frame1;
    Captioned(Coche5, f1, 60, 150, 2160, "degree True Ano.");
    Captioned(Check16, f1, 2280, 150, 2580, "time minutes wrt Apside");
    Captioned(Coche6, f1, 60, 450, 2160, "minutes of time");
    Captioned(Coche1, f1, 2280, 450, 2580, "degrees Excentric Ano.");
    Captioned(Coche9, f1, 60, 750, 2520, "Malverin for Nord south");
    Captioned(Check19, f1, 2640, 750, 900, "Mass");
    // Text28 stays hidden until Check19 is ticked, through Check19's Click handler.
    Box(Text28, f1, 3600, 735, 900, "1440", false);
    Captioned(Check13, c4, 120, Row(11) + 30, 2640, "Arcs specified in file ");
    Captioned(Label5, c4, 120, Row(12) + 30, 4920, "Thrust events log in seconds Tstart  Tend ...", false);
    Place(Text17, c4, 120, Row(13), 2400, 555);
    Text17.SetMultiLine(true);
    // Sample log text of start and end times in seconds, in pairs: 1000 to 1200, then 86400 to
    // 86800.
    Text17.SetText("   1000 1200    86400 86800  \r\n");
    Text17.SetVisible(false);
    Place(Text18, c4, 2640, Row(13), 2400, 555);
    Text18.SetMultiLine(true);
    Text18.SetText("Events File name like   C:\\my.txt   . \r\n");
    Text18.SetVisible(false);
    // Check3 and Coche7 share the Row(14) place, 4920 down, and both start hidden; Coche8 sits
    // beside Check13 at Row(11).
    Captioned(Check3, c4, 120, Row(14), 3600, "Spirale continue, affich. per ou apo", false);
    Captioned(Coche8, c4, 2880, Row(11) + 30, 1000, "Manuel", false);
    Captioned(Coche7, c4, 120, Row(14), 3600, "Variable arc before last one.", false);

    // ---- the "Thrust at Apsides" sketch, right of the criteria: the orbit, its node axis and the
    // apse marks; which mark shows follows the centring option ----
    Place(Image2, nullptr, kSketchLeft, 120, kSketchSize, kSketchSize);
    Image2.SetToolTipText("Thrust at Apsides");
    Image2.SetBackColor(0x00FFFFFF);
    Image2.SetAutoRedraw(true);
    Captioned(Label14, &Image2, 60, kSketchSize - 345, kSketchSize - 180, "Start with thruster set N°1");
    Label14.SetBackColor(0x00FFFFFF);
    // Both apse marks are children of the picture, so their points below are picture coordinates,
    // and both start hidden.
    for (forms::Line* mark : {&Ligne11, &Ligne4}) {
        mark->SetContainer(&Image2);
        mark->SetBorderColor(0x000000FF);
        mark->SetBorderWidth(3);
        mark->SetVisible(false);
    }
    // Each mark is a 300-wide horizontal stroke at the focus height of 1080. Ligne11 is centred on
    // x 2320 for periapsis and Ligne4 on x 320 for apoapsis.
    Ligne11.SetPoints(kSketchPeriX - 150, kSketchFocusY, kSketchPeriX + 150, kSketchFocusY);
    Ligne4.SetPoints(kSketchApoX - 150, kSketchFocusY, kSketchApoX + 150, kSketchFocusY);

    // ---- "Criteria for termination": the options down the left, their boxes beside them ----
    Place(Cadre1, nullptr, 5400, 120, 5880, 5280);
    Cadre1.SetCaption("Criteria for termination");
    forms::Control* c1 = &Cadre1;
    // Criteria rows are 300 apart, starting at 270: crow(12)=3870 for the last option,
    // crow(13)=4170 for the Isp row and crow(14)=4470 for the SPP frame.
    auto crow = [](int r) { return 270.0 + r * 300; };
    struct OptionRow { forms::OptionButton* o; const char* caption; };
    // Table order is row order, not option number: Option10 is row 1 and Option2 is row 4. These
    // thirteen options are the same thirteen the criterion loop below wires by number, so an
    // option added here needs its code there too.
    const OptionRow options[13] = {{&Option1, "Apo. alt. >"},
                                   {&Option10, "Apo. alt.  <"},
                                   {&Option9, "Per. alt. >"},
                                   {&Option8, "Per. alt. <"},
                                   {&Option2, "Eccentricity <"},
                                   {&Option7, "Eccentricity then Apo. alt."},
                                   {&Option5, "Until a total of arcs "},
                                   {&Option6, "Until elapsed seconds"},
                                   {&Option11, "Continuous orbit transfer"},
                                   {&Option12, "V infinity > , then act. altitude >"},
                                   {&Option14, "3-steps V >"},
                                   {&Option15, "DV add at perigee"},
                                   {&Option16, "ActAlt >"}};
    for (int r = 0; r < 13; ++r) Captioned(*options[r].o, c1, 120, crow(r), 3060, options[r].caption);
    // Captions span 120 to 3180, so boxes start at 3240. Using crow(r)-15 centres a 285-high box
    // on the 255-high caption of row r.
    const double bx = 3240;
    // Only the apoapsis-altitude box starts visible; every other criterion box begins hidden.
    Box(Texte1, c1, bx, crow(0) - 15, 1320, "35785825");
    Box(Texte10, c1, bx, crow(2) - 15, 1320, "200000", false);
    Box(Texte2, c1, bx, crow(4) - 15, 1320, "0", false);
    Captioned(Etiquette13, c1, bx, crow(5), 2520, "zero for the minimum", false);
    Box(Texte5, c1, bx, crow(6) - 15, 900, "100", false);
    Captioned(Label11, c1, bx + 960, crow(6), 900, " Ntotal", false);
    Box(Texte6, c1, bx, crow(7) - 15, 1320, "10000000", false);
    Box(Text19, c1, bx, crow(8) - 15, 600, "1", false);
    Captioned(Label10, c1, bx + 660, crow(8), 1380, "ReduceThrust", false);
    Box(Text15, c1, bx, crow(9) - 15, 1320, "0", false);
    Box(Text22, c1, bx, crow(10) - 15, 1320, "0", false);
    Box(Text23, c1, bx, crow(11) - 15, 1320, "0", false);
    Box(Text21, c1, bx, crow(12) - 15, 1320, "0", false);
    Captioned(Label16, c1, bx + 1380, crow(12), 1000, "Altitude", false);
    Captioned(Label17, c1, 120, crow(13), 1020, "Isp, Mp", false);
    Box(Text26, c1, 1200, crow(13) - 15, 900, "292", false);
    Box(Text27, c1, 2160, crow(13) - 15, 900, "0", false);
    Captioned(Label18, c1, 3240, crow(13), 1380, "Ejected mass", false);
    Box(Text29, c1, 4680, crow(13) - 15, 900, "0", false);
    Box(Texte3, c1, 120, crow(14), 600, "0", false);
    Box(Texte13, c1, 780, crow(14), 600, "1", false);
    // The SPP frame takes the bottom of the criteria frame, from 4470 to 5190, inside its 5280
    // height.
    Place(Frame2, c1, 120, crow(14), 5640, 720);
    Frame2.SetCaption("SPP Sun Perigee Pointing");
    Frame2.SetVisible(false);
    Place(Text20, &Frame2, 60, 240, 5520, 400);
    Text20.SetMultiLine(true);
    Text20.SetVisible(false);
    // Default choices are continuous orbit transfer, first arc centred on periapsis, and arcs in
    // degrees of true anomaly. They are set before the Click handlers are assigned further down.
    Option11.SetValue(true);
    Option4.SetValue(true);
    Coche5.SetValue(true);

    // ---- help box, over the criteria ----
    Place(Text11, nullptr, 5400, 120, 5175, 2775);
    Text11.SetMultiLine(true);
    Text11.SetBackColor(0x00FFC0C0);
    Text11.SetFontName("Arial");
    Text11.SetFontSize(6.75);
    Text11.SetVisible(false);
    Place(Check9, nullptr, 5400 + 5175 - 1140, 150, 1080, 255);
    Check9.SetCaption("Check9");
    Check9.SetValue(forms::vbChecked);
    Check9.SetToolTipText("To close that help");
    Check9.SetVisible(false);

    // ---- sub-record bar, title, saving ----
    Place(Texte12, nullptr, 120, 5520, 600, 285);
    Texte12.SetText("n°");
    // The sub-record scroll bar runs over 0..32767 and starts at 25000; each Change loads a
    // sub-record through LoadPulsesSubRecord, wired below.
    Place(DéfilementH1, nullptr, 780, 5520, 2400, 285);
    DéfilementH1.SetMin(0);
    DéfilementH1.SetMax(32767);
    DéfilementH1.SetValue(25000);
    Place(Etiquette1, nullptr, 3300, 5535, 1500, 255);
    Etiquette1.SetCaption("1");
    Etiquette1.SetToolTipText("Sub-record number");
    Place(Coche10, nullptr, 4920, 5535, 1200, 255);
    Coche10.SetCaption("Replace");
    Coche10.SetValue(forms::vbChecked);
    Coche10.SetToolTipText("If checked, the Save command will replace the record");
    Place(Texte11, nullptr, 6240, 5520, 3720, 285);
    Texte11.SetText("Continuous thrust to GEO");
    Place(Text9, nullptr, 120, 5940, 2280, 555);
    Text9.SetMultiLine(true);
    Text9.SetToolTipText("Time stamp of the last save");
    Place(Commande1, nullptr, 2520, 5970, 1080, 375);
    Commande1.SetCaption("Save");
    Place(Coche11, nullptr, 3720, 6030, 1500, 255);
    Coche11.SetCaption("Advanced...");
    Place(Command1, nullptr, 9840, 5940, 1320, 420);
    Command1.SetCaption("Validation");
    Command1.SetDefault(true);

    // LayOutPerturbations gives each element box "0". These lines then put non-zero design values
    // into the inclination pair (23) and the period pair (28 and 365).
    LayOutPerturbations();
    Texte8.SetText("23");
    Texte14.SetText("23");
    Texte25.SetText("28");
    Texte26.SetText("365");
    Text24.SetText("1.8");
    Text25.SetText("70000000");
    Text16.SetText("0");
    Text13.SetText("0");
    for (forms::TextBox* t : {&Texte4, &Texte7, &Texte9, &Texte15, &Texte16, &Texte17, &Texte18, &Texte19, &Texte20,
                              &Texte21})
        t->SetText("0");
    Check14.SetCaption("Lagrange");
    Check15.SetCaption("L1 not L2");

    // ---- handlers ----
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Command1.Click = [this] { Command1_Click(); };
    Commande1.Click = [this] { Commande1_Click(); };
    Texte12.LostFocus = [this] { Texte12_LostFocus(); };
    DéfilementH1.Change = [this] { LoadPulsesSubRecord(); };
    // Each criterion option's Click passes its own number to CriterionHandler; the number is
    // captured by value, so each option keeps its own.
    auto criterion = [this](forms::OptionButton& o, int code) { o.Click = [this, code] { CriterionHandler(code); }; };
    for (int code : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16}) {
        // The code must match a member's name: 14 looks up "Option14". An option's name and its
        // criterion code therefore have to stay in step.
        auto* o = dynamic_cast<forms::OptionButton*>(FindControl("Option" + std::to_string(code)));
        criterion(*o, code);
    }
    // Centring uses codes 3, 4 and 13, the numbers of the ApoAstre, PeriAstre and SPP options.
    Option3.Click = [this] { CentringHandler(3); };
    Option4.Click = [this] { CentringHandler(4); };
    Option13.Click = [this] { CentringHandler(13); };
    // Unlike the other criteria, Option15's perigee-increment boxes follow its value when the
    // mouse passes over it, not on Click. The list of boxes comes from PerigeeIncrementBoxes().
    Option15.MouseMove = [this](int, int, double, double) {
        for (forms::Control* c : PerigeeIncrementBoxes()) c->SetVisible(Option15.Value());
    };
    Check19.Click = [this] { Text28.SetVisible(Check19.Value() == forms::vbChecked); };
    // A non-zero Mp in Text27 greys the text of the perigee DV box to 0x00C0C0C0; a value of zero
    // sets its fore colour back to 0.
    Text27.Change = [this] { Text23.SetForeColor(ValueOf(Text27) != 0 ? 0x00C0C0C0 : 0); };
    // The four arc-unit boxes share ArcModeHandler, each keyed by its own number; Coche6 has a
    // handler of its own.
    Coche5.Click = [this] { ArcModeHandler(Coche5, 5); };
    Coche1.Click = [this] { ArcModeHandler(Coche1, 1); };
    Check16.Click = [this] { ArcModeHandler(Check16, 16); };
    Coche9.Click = [this] { ArcModeHandler(Coche9, 9); };
    Coche6.Click = [this] { Coche6_Click(); };
    Check13.Click = [this] { Check13_Click(); };
    Check3.Click = [this] { SpiralChanged(); };
    Check17.Click = [this] { Text24.SetVisible(Check17.Value() == forms::vbChecked); };
    Coche8.Click = [this] { ManualChanged(); };
    Text1.Change = [this] {
        // When BoxNumber yields no value, the thruster-set labels are left as they were. Otherwise
        // they show only for a positive count, so "0" hides them and "1000" shows them.
        if (const auto arcs = BoxNumber({Text1, Etiquette14.Caption()})) ShowThrusterSetLabels(*arcs > 0);
    };
    // Here Simples is read strictly: a text that is not a number is not positive.
    Text3.Change = [this] {
        // Text1 is read here, not Text3, so editing Doubles re-checks Simples.
        double simples = 0;
        try {
            simples = LocaleStrictNumber(Text1.Text());
        } catch (const std::exception&) {
        }
        ShowThrusterSetLabels(simples > 0);
    };
    // The hidden Coef beta box copies the half-arc text on each change; for example, typing 90
    // into Text6 sets Text5 to 90.
    Text6.Change = [this] { Text5.SetText(Text6.Text()); };
    Text17.Change = [this] { Text17_Change(); };
    Text17.DblClick = [this] { Text17.SetVisible(false); };
    Text18.LostFocus = [this] { Text18_LostFocus(); };
    InstallHelpHandlers();
    InstallPerturbationHandlers();
    InstallImpactHandlers();
}

// "Complex Perturbations " lies over the criteria and is shown by "Advanced...": the bodies and
// their elements on the left, the switches on the right, the epoch and the trims below.
void FrmPulsesForm::LayOutPerturbations() {
    // This is the same rectangle as the criteria frame, (5400,120) at 5880 by 5280, so when shown
    // it covers that frame exactly.
    Place(Cadre2, nullptr, 5400, 120, 5880, 5280);
    Cadre2.SetCaption("Complex Perturbations ");
    Cadre2.SetVisible(false);
    forms::Control* c2 = &Cadre2;
    for (int k = 0; k <= 1; ++k) {
        // Each body list sits 30 above its row because it is 315 high, taller than a 285 box. The
        // check box beside each list selects or unselects that body.
        Place(ListeModifiable1(k), c2, 120, Row(k) - 30, 3000, 315);
        ListeModifiable1(k).SetStyle(2);
    }
    ListeModifiable1(0).SetToolTipText("Select one planet : the Moon for example if the focus is the Earth");
    ListeModifiable1(1).SetToolTipText("Select one planet or star : the Sun for example");
    Captioned(Coche2, c2, 3180, Row(0), 300, "");
    Captioned(Coche3, c2, 3180, Row(1), 300, "");
    for (forms::CheckBox* c : {&Coche2, &Coche3})
        c->SetToolTipText("Click here to select or un select the perturbating body");
    Captioned(Check1, c2, 3600, Row(0), 2160, "Data Vorlane");

    struct ElementRow { forms::Label* label; const char* caption; forms::TextBox* b1; forms::TextBox* b2; };
    // Seven element rows run from Row(2) to Row(8), each with two boxes at x 1320 and 2580. All
    // start hidden with "0", and the constructor changes some of those texts afterwards.
    const ElementRow rows[7] = {{&Etiquette7, "Time_0 (s)", &Texte4, &Texte18},
                                {&Etiquette6, "Theta°", &Texte7, &Texte17},
                                {&Etiquette9, "RAAN°", &Texte9, &Texte21},
                                {&Etiquette17, "Arg Per.°", &Texte15, &Texte19},
                                {&Etiquette8, "Inclin°", &Texte8, &Texte14},
                                {&Etiquette18, "Ecc.", &Texte16, &Texte20},
                                {&Etiquette25, "Period day", &Texte25, &Texte26}};
    for (int r = 0; r < 7; ++r) {
        Captioned(*rows[r].label, c2, 120, Row(r + 2) + 30, 1140, rows[r].caption, false);
        Box(*rows[r].b1, c2, 1320, Row(r + 2), 1200, "0", false);
        Box(*rows[r].b2, c2, 2580, Row(r + 2), 1200, "0", false);
    }
    for (forms::TextBox* t : {&Texte4, &Texte18})
        t->SetToolTipText("Epoch time of the ephemerid (here only the time shift in seconds after the given Julian date)");

    // The switches column starts at 3900. Boxes beside a switch start at sx+1020=4920 and end at
    // 5760, inside the 5880-wide frame.
    const double sx = 3900;
    Captioned(Check2, c2, sx, Row(2), 1860, "J two");
    Captioned(Check8, c2, sx, Row(3), 1860, "Equatorial ellipticity ");
    Check8.SetEnabled(false);
    Captioned(Check4, c2, sx, Row(4), 1860, "x10");
    Captioned(Check10, c2, sx, Row(5), 1860, "inclin fixed");
    Captioned(Check6, c2, sx, Row(6), 1860, "Eclipse");
    Captioned(Check7, c2, sx, Row(7), 960, "Sun Pr.");
    Box(Text13, c2, sx + 1020, Row(7), 840, "0", false);
    Captioned(Check12, c2, sx, Row(8), 960, "Aero");
    Box(Text16, c2, sx + 1020, Row(8), 840, "0", false);
    Captioned(Check17, c2, sx, Row(9), 960, "F(R)", false);
    Box(Text24, c2, sx + 1020, Row(9), 840, "1.8", false);

    Captioned(Label4, c2, 120, Row(10) + 30, 3660, "Day             Month  Year", false);
    // Day, month and year boxes sit at x 120, 1380 and 2640, each 1200 wide; the Julian day box on
    // the same row sits in the switches column.
    for (int k = 0; k <= 2; ++k) Box(Text8(k), c2, 120 + k * 1260, Row(11), 1200, "@ND", false);
    Text8(0).SetToolTipText("Day (and fractional part for the time)");
    Text8(1).SetToolTipText("Month");
    Text8(2).SetToolTipText("Year (4 digit year and sign),  range -4712 to 2100 and more...");
    Box(Text2, c2, sx, Row(11), 1860, "@ND", false);
    Text2.SetToolTipText("Julian day (sometime easier to manage)");
    Captioned(Label2, c2, 120, Row(12) + 30, 1140, "Longitude°", false);
    Box(Text14, c2, 1320, Row(12), 1200, "", false);
    Text14.SetBorderStyle(0);

    Captioned(Check14, c2, 120, Row(13), 1200, "Lagrange", false);
    Captioned(Check15, c2, 1380, Row(13), 1200, "L1 not L2", false);
    Captioned(Check18, c2, 2640, Row(13), 1200, "PerFlyBy", false);
    Box(Text25, c2, sx, Row(13), 1860, "70000000", false);
    LayOutImpactCalculator();

    // Check11 and Texte22 are laid out here but placed on the form itself, in the bottom bar
    // between Advanced... and Validation.
    Captioned(Check11, nullptr, 5340, 6030, 900, "Plus");
    Check11.SetToolTipText("Plus features: colors changes slightly with the time");
    Place(Texte22, nullptr, 6360, 5940, 3360, 555);
    Texte22.SetMultiLine(true);
    Texte22.SetVisible(false);
}

void FrmPulsesForm::DrawApsidesSketch() {
    Image2.Cls();
    // The semi-minor axis is b = a*sqrt(1-e^2) = 1000*sqrt(0.75), about 866. The centre lies a*e =
    // 500 left of the focus, at x 1320.
    const double b = kSketchA * std::sqrt(1 - kSketchE * kSketchE);
    const double cx = kSketchFocusX - kSketchA * kSketchE;
    // A circle of radius a drawn with aspect b/a (about 0.866) gives the ellipse. It spans x 320
    // to 2320, the same ends the apse marks use.
    Image2.Circle(cx, kSketchFocusY, kSketchA, 0x00000000, 0, 2 * M_PI, b / kSketchA);
    Image2.SetDrawStyle(2);  // the node axis, dotted, through the focus
    Image2.Line(kSketchFocusX - 1500, kSketchFocusY + 600, kSketchFocusX + 820, kSketchFocusY - 330, 0x00808080);
    Image2.SetDrawStyle(0);
    // Fill style 0 is used only for the focus dot of radius 50 and is set back to 1 right after,
    // so later drawing uses style 1.
    Image2.SetFillStyle(0);
    Image2.SetFillColor(0x00000000);
    Image2.Circle(kSketchFocusX, kSketchFocusY, 50, 0x00000000);
    Image2.SetFillStyle(1);
    // The labels sit 330 above the focus line, at y 750: "Per" starts at x 1900, left of
    // periapsis, and "Apo" starts at x 440, right of apoapsis.
    Image2.SetCurrentX(kSketchPeriX - 420);
    Image2.SetCurrentY(kSketchFocusY - 330);
    Image2.Print("Per", false);
    Image2.SetCurrentX(kSketchApoX + 120);
    Image2.SetCurrentY(kSketchFocusY - 330);
    Image2.Print("Apo", false);
}
