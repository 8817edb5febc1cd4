// The orbit form: its controls at their design values and places, and the handlers' wiring. The
// handlers are in FrmEllipseRecord.cpp (record, activation, Validation, Save, log box),
// FrmEllipseOptions.cpp (presets, focus list, hyperbola mode, advanced options, paste, Sun patch)
// and FrmEllipseFields.cpp (linked fields).
#include "LumavOrbital/settings/FrmEllipse.h"

#include "LumavOrbital/settings/FormPlacement.h"

// Builds the orbit form and returns its instance through FormInstance. The constructor sizes the
// form, then goes frame by frame: it places each control at a fixed position and sets its design
// caption, text, value, tool tip and visibility. Event handlers are bound only at the end. RowTop,
// CaptionedBox and Connect lay a caption and box on 360-unit rows inside a frame and draw a
// connector from a box to its unit caption, using positions already set. Many controls are placed
// here hidden for handlers to show later. FocusListNames gives the focus list's names in order.
FrmEllipseForm& FrmEllipse() { return forms::FormInstance<FrmEllipseForm>(); }

// The bodies are listed in this order. Several appear a second time under another spelling or in
// capitals, such as Earth and TERRE.
const char* const FocusListNames[17] = {"Earth",  "Moon",    "Sun",   "Mercury", "Venus",    "Mars",
                                        "Jupiter", "Saturn", "TERRE", "Lune",    "Soleil",   "Mercure",
                                        "Saturne", "Io",     "Europa", "Ganymede", "Callisto"};

namespace {

// A caption and its box on one row of a frame: rows 360 twips apart, the caption level with the text.
double RowTop(int row) { return 300 + row * 360; }

void CaptionedBox(forms::Control* frame, forms::Label& caption, const char* text, forms::TextBox& box,
                  const char* design, int row, double captionWidth, double boxLeft, double boxWidth) {
    // The caption starts 45 below the box's top at the frame's left margin of 120. The box takes
    // the caller's left and width, with a fixed height of 285.
    Place(caption, frame, 120, RowTop(row) + 45, captionWidth, 255);
    caption.SetCaption(text);
    Place(box, frame, boxLeft, RowTop(row), boxWidth, 285);
    box.SetText(design);
}

// A connector from the right edge of a box to a unit caption.
void Connect(forms::Line& line, forms::Control* frame, const forms::Control& box, const forms::Control& unit) {
    // Connect reads both controls' current positions, so it must come after both are placed. For
    // Text1 (left 1800, width 1500, top 300, height 285) the line starts at (3300, 442.5) and ends
    // at Label10's mid-height, 525 + 127.5 = 652.5.
    line.SetContainer(frame);
    line.SetPoints(box.Left() + box.Width(), box.Top() + box.Height() / 2, unit.Left(), unit.Top() + unit.Height() / 2);
}

}  // namespace

FrmEllipseForm::FrmEllipseForm() : Form("FrmEllipse") {
    SetCaption("Orbits");
    SetVisible(false);
    // The form is 15360 by 8160 and is built hidden.
    Move(0, 0, 15360, 8160);

    // ---- "Initial Orbital Parameters": one field a row, unit captions to the right ----
    Place(Frame1, nullptr, 120, 120, 6120, 4860);
    Frame1.SetCaption("Initial Orbital Parameters");
    forms::Control* f1 = &Frame1;
    // Rows 0 to 8 of Frame1 all use a 1620-wide caption and a 1500-wide box at left 1800.
    CaptionedBox(f1, Label1, "ApoAstre Altitude ", Text1, "61000000", 0, 1620, 1800, 1500);
    Label1.SetToolTipText("Apogee or Apohelion altitudes (metre)");
    CaptionedBox(f1, Label2, "PeriAstre Altitude", Text2, "200000", 1, 1620, 1800, 1500);
    CaptionedBox(f1, Label3, "i°      ", Text3, "28", 2, 1620, 1800, 1500);
    Label3.SetToolTipText("Inclination (degrees), w.r.t. the Earth equator for the Earth, else the ecliptic");
    CaptionedBox(f1, Label4, "Omega° ", Text4, "0", 3, 1620, 1800, 1500);
    Label4.SetToolTipText("Right ascension of the ascending node (degrees)");
    CaptionedBox(f1, Label5, "w°    ", Text5, "180", 4, 1620, 1800, 1500);
    Label5.SetToolTipText("Argument of the periapsis (degrees)");
    CaptionedBox(f1, Label6, "Th°", Text6, "0", 5, 1620, 1800, 1500);
    Label6.SetToolTipText("Start point: angle from the ascending node, w + true anomaly (degrees)");
    CaptionedBox(f1, Etiquette3, "deltaTh°  ", Text8, "350", 6, 1620, 1800, 1500);
    Etiquette3.SetToolTipText("Angle of the final point of the last drawn orbit (degrees)");
    // Label10 sits at 525, between rows 0 and 1, so the connectors of both altitude boxes meet on
    // it. Label11 sits at 1605, between rows 3 and 4, and serves the four angle boxes of rows 2 to
    // 5.
    Place(Label10, f1, 3720, RowTop(0) + 225, 780, 255);
    Label10.SetCaption("metres");
    // Etiquette4 and Ligne2 give row 0 a second unit caption further right. Both are built hidden.
    Place(Etiquette4, f1, 4560, RowTop(0) + 45, 1440, 255);
    Etiquette4.SetCaption("metres or m/s");
    Etiquette4.SetVisible(false);
    Place(Label11, f1, 3720, RowTop(3) + 225, 900, 255);
    Label11.SetCaption("degrees");
    Connect(Line1, f1, Text1, Label10);
    Connect(Line2, f1, Text2, Label10);
    Connect(Line3, f1, Text3, Label11);
    Connect(Line4, f1, Text4, Label11);
    Connect(Line5, f1, Text5, Label11);
    Connect(Line6, f1, Text6, Label11);
    Connect(Ligne2, f1, Text1, Etiquette4);
    Ligne2.SetVisible(false);
    CaptionedBox(f1, Label9, "sma", Text30, "61000000", 7, 1620, 1800, 1500);
    Text30.SetToolTipText(
        "Shows or Sets the semi-major axis (sma). When sets , try first to change perigee alttude if>0, else change "
        "apogee altitude");
    CaptionedBox(f1, Label9a, "eccentricity=", Text31, "0", 8, 1620, 1800, 1500);
    Text31.SetToolTipText("Shows only the eccentricity");
    // Row 9 holds the focus list and the Hyperbola box. Rows 10 and 11 hold controls that are
    // built hidden.
    Place(Etiquette5, f1, 120, RowTop(9) + 75, 1620, 255);
    Etiquette5.SetCaption("Starting focus name");
    Place(ListeModifiable1, f1, 1800, RowTop(9), 1500, 315);
    ListeModifiable1.SetStyle(2);  // the user picks a body, cannot type one
    Place(Coche1, f1, 3720, RowTop(9) + 30, 1320, 255);
    Coche1.SetCaption("Hyperbola");
    Coche1.SetToolTipText("Some tools for hyperbolic departures.");
    Place(Label7, f1, 120, RowTop(10) + 75, 5880, 255);
    Label7.SetCaption("Ref. frame : Earth Centered Inertial Equatorial");
    Label7.SetVisible(false);
    Place(Command5, f1, 120, RowTop(11), 600, 315);
    Command5.SetCaption("L2");
    Command5.SetVisible(false);
    Place(Text23, f1, 780, RowTop(11), 5220, 375);
    Text23.SetMultiLine(true);
    Text23.SetText("V, Cj");
    Text23.SetVisible(false);

    // ---- "Useful Orbits" ----
    Place(Frame2, nullptr, 120, 5040, 6120, 1020);
    Frame2.SetCaption("Useful Orbits");
    const char* orbitPresets[6] = {"G.T.O. Ariane IV", "G.T.O. Ariane V", "Circular Orbit GEO",
                                   "LEO Ariane V",     "Customized",      "Moon custom."};
    for (int i = 0; i <= 5; ++i) {
        // Presets sit in three columns 1980 apart and two rows 330 apart, so preset 4 lands at
        // left 2100, top 630.
        Place(Option1(i), &Frame2, 120 + 1980 * (i % 3), 300 + 330 * (i / 3), 1950, 255);
        Option1(i).SetCaption(orbitPresets[i]);
    }
    Option1(2).SetToolTipText(
        "Note: the GEO altitude depends on the model of the Earth gravitation potential: 35 786 034.7 m  for a "
        "simplified  spherical Earth, 35 786 560. m  for a oblate Earth ");
    // The first preset starts checked, before any Click handler is bound.
    Option1(0).SetValue(true);

    // ---- record, title, saving ----
    Place(Texte2, nullptr, 120, 6180, 600, 285);
    Texte2.SetText("n°");
    Texte2.SetToolTipText("Sub-record number");
    Place(DéfilementH1, nullptr, 780, 6180, 2400, 285);
    // The scroll bar ranges from 0 to 32767 and starts at 25000. Etiquette1 beside it starts at 1.
    DéfilementH1.SetMin(0);
    DéfilementH1.SetMax(32767);
    DéfilementH1.SetValue(25000);
    Place(Etiquette1, nullptr, 3300, 6195, 1500, 255);
    Etiquette1.SetCaption("1");
    Place(Coche7, nullptr, 4920, 6195, 1200, 255);
    Coche7.SetCaption("Replace");
    Coche7.SetValue(forms::vbChecked);
    Place(Text7, nullptr, 120, 6600, 3720, 285);
    Text7.SetText("Super GTO inclined 28°");
    Text7.SetToolTipText("Title of the orbit sub-record (32 characters max)");
    Place(Text9, nullptr, 3960, 6540, 2280, 555);
    Text9.SetMultiLine(true);
    Text9.SetText("dateEnreg\r\n");
    Text9.SetToolTipText("Date of the last save");
    Place(Commande1, nullptr, 120, 7200, 1080, 375);
    Commande1.SetCaption("Save");
    Commande1.SetToolTipText(
        "Save the current data in a database sub record. If replace is checked, the sub record will be updated.");
    Place(Coche6, nullptr, 1320, 7260, 1500, 255);
    Coche6.SetCaption("Advanced...");
    Coche6.SetToolTipText(
        "Date selection,... When the Sun is selected as starting focus, this \"Advanced mode...\" allow to display "
        "Porkchops, Opportunity dates plots for a capture by an other planet...");
    Place(Label12, nullptr, 2940, 7260, 240, 255);
    Place(Check11, nullptr, 3240, 7260, 1620, 255);
    Check11.SetCaption("patch Alt % Sun");
    Check11.SetVisible(false);
    Check11.SetToolTipText(
        "For some rare case of records, the Altitude wrt Sun shall be slightly corrected (patch for record cases "
        "saved with old LumavOrbital releases )");
    Place(Combo1, nullptr, 3240, 7200, 1620, 315);
    Combo1.SetText("Combo1");
    Combo1.SetVisible(false);
    Place(Command1, nullptr, 4920, 7170, 1320, 420);
    Command1.SetCaption("Validation");
    Command1.SetDefault(true);
    Command1.SetToolTipText("Click here when completed.");

    // ---- "Visualisation", with its "Useful Values" ----
    Place(Cadre1, nullptr, 6480, 120, 5880, 1800);
    Cadre1.SetCaption("Visualisation");
    // Texte1 is declared with element 0 only. Load adds elements 3 and 2, and captionOfRow maps
    // rows 0, 1 and 2 to elements 0, 3 and 2, so "Radius Max." is element 3.
    Texte1.Load(3);
    Texte1.Load(2);
    const int captionOfRow[3] = {0, 3, 2};
    const char* captions[3] = {"Radius Ref.", "Radius Max.", "Radius Min."};
    const char* tips[3] = {"Radius of the blue reference circle in the equatorial or ecliptic plane (m), 0 = none",
                           "Largest expected radius (m)",
                           "Lowest expected radius (m); altitude plots are drawn w.r.t. it, 0 = w.r.t. the body"};
    const char* radii[3] = {"42000000", "62000000", "0"};
    // Textevisu 0 to 2 hold the radii as text. Element 3 of the same array is placed later, in
    // Cadre4.
    for (int row = 0; row <= 2; ++row) {
        forms::Label& caption = Texte1(captionOfRow[row]);
        Place(caption, &Cadre1, 120, RowTop(row) + 45, 1080, 255);
        caption.SetCaption(captions[row]);
        caption.SetToolTipText(tips[row]);
        Place(Textevisu(row), &Cadre1, 1260, RowTop(row), 1560, 285);
        Textevisu(row).SetText(radii[row]);
    }
    // Check9 gets only a tool tip, no caption.
    Place(Check9, &Cadre1, 120, RowTop(3), 255, 255);
    Check9.SetToolTipText("Large view for other bodies");
    Place(Cadre2, &Cadre1, 3000, 300, 2760, 1230);
    Cadre2.SetCaption("Useful Values");
    const char* viewPresets[6] = {"Earth -> Moon", "GEO Altitude ", "LEO", "Moon", "Transfert GEO", "Mars"};
    const char* viewTips[6] = {
        "Transfer to the Moon.",
        "Values to plot an altitude from GEO - 20 000 m up to  GEO +20 000 m :  i.e. + - 20 000 m around GEO",
        "Values suited for a Low Earth Orbit.",
        "For Moon orbits",
        "Values suited for a classical GTO to GEO transfer.",
        "For Earth Mars orbits"};
    // Left column the long captions (0, 1, 4), right column the short ones (2, 3, 5).
    const int column[6] = {0, 0, 1, 1, 0, 1}, row[6] = {0, 1, 0, 1, 2, 2};
    for (int i = 0; i <= 5; ++i) {
        // The left column is at 60 with width 1560, the right column at 1680 with width 1000.
        // "Transfert GEO" (i = 4) lands at left 60, top 870.
        Place(Option6(i), &Cadre2, column[i] == 0 ? 60 : 1680, 270 + 300 * row[i], column[i] == 0 ? 1560 : 1000, 255);
        Option6(i).SetCaption(viewPresets[i]);
        Option6(i).SetToolTipText(viewTips[i]);
    }

    // ---- "Hyperbolic asymptote " (hyperbola mode) ----
    Place(Cadre3, nullptr, 6480, 2040, 5880, 2160);
    Cadre3.SetCaption("Hyperbolic asymptote ");
    Cadre3.SetVisible(false);
    const char* asymptote[3] = {"Beta North ecliptic°", "Alpha speed earth°", "Beta proposed°"};
    // Rows 0 to 2 are inputs starting at 0. Rows 3 and 4 are empty result boxes 5640 wide.
    for (int i = 0; i <= 2; ++i) {
        Place(Etiquette7(i), &Cadre3, 120, RowTop(i) + 45, 1680, 255);
        Etiquette7(i).SetCaption(asymptote[i]);
        Place(Texte5(i), &Cadre3, 1860, RowTop(i), 1200, 285);
        Texte5(i).SetText("0");
    }
    for (int i = 3; i <= 4; ++i) {
        Place(Texte5(i), &Cadre3, 120, RowTop(i), 5640, 285);
        Texte5(i).SetText("");
        Texte5(i).SetToolTipText("Results");
    }
    // "Calcul" shares row 0 with the first input, to its right at 3240.
    Place(Commande2, &Cadre3, 3240, RowTop(0), 1080, 375);
    Commande2.SetCaption("Calcul");
    Place(Coche2, &Cadre3, 3240, RowTop(1) + 75, 2400, 255);
    Coche2.SetCaption("Inclination only°");
    Coche2.SetVisible(false);
    Coche2.SetToolTipText(
        "Check to compute the hypebola such that the heliocentric inclination change is maximised");

    // ---- advanced options (shown by "Advanced...") ----
    Place(Cadre4, nullptr, 6480, 4320, 5880, 2580);
    Cadre4.SetVisible(false);
    forms::Control* c4 = &Cadre4;
    Place(Check8, c4, 120, RowTop(0), 1200, 255);
    Check8.SetCaption("continue");
    Place(Check7, c4, 1380, RowTop(0), 720, 255);
    Check7.SetCaption("RV");
    Place(Check5, c4, 2160, RowTop(0), 720, 255);
    Check5.SetCaption("Adj");
    Check5.SetToolTipText("Adjust automatically the GEO altitude to keep the longitude constant +-0.01° in 15 days");
    Place(Coche3, c4, 3000, RowTop(0), 1560, 255);
    Coche3.SetCaption("Paste values");
    Coche3.SetVisible(false);
    Coche3.SetToolTipText("To paste the values of a previous case displayed in Excel");
    // Text10 sits 15 above row 0, at 285, level with the check boxes of that row.
    Place(Text10, c4, 4680, RowTop(0) - 15, 600, 285);
    Text10.SetText("2");
    Text10.SetVisible(false);
    Place(Etiquette6(0), c4, 120, RowTop(1) + 45, 1080, 255);
    Etiquette6(0).SetCaption("Julien day");
    Place(Texte3, c4, 1260, RowTop(1), 1680, 285);
    Texte3.SetText("2463500");
    Place(Texte6, c4, 4680, RowTop(1), 600, 285);
    Texte6.SetText("0");
    Texte6.SetVisible(false);
    Place(Etiquette6(1), c4, 120, RowTop(2) + 45, 1500, 255);
    Etiquette6(1).SetCaption("Date of Julien day");
    Place(Texte4(0), c4, 1680, RowTop(2), 1680, 285);
    Texte4(0).SetText("24.5");
    Texte4(0).SetToolTipText("Day with decimal (+1/24 for 1:00 am UT)");
    Place(Texte4(1), c4, 3420, RowTop(2), 480, 285);
    Texte4(1).SetText("9");
    Texte4(1).SetToolTipText("Month");
    Place(Texte4(2), c4, 3960, RowTop(2), 720, 285);
    Texte4(2).SetText("2032");
    Texte4(2).SetToolTipText("Year");
    // Etiquette7(3) belongs to the asymptote array but is placed in Cadre4.
    Place(Etiquette7(3), c4, 120, RowTop(3) + 45, 1320, 255);
    Etiquette7(3).SetCaption("Ellipse drawing");
    // Both ellipse boxes start checked, and their counts in Text11 and Text12 start at 0.
    Place(Coche4, c4, 1500, RowTop(3) + 15, 1440, 255);
    Coche4.SetCaption("before start");
    Coche4.SetValue(forms::vbChecked);
    Coche4.SetToolTipText("For some case, draw a non perturbed ellipse before to compute");
    Place(Text11, c4, 3000, RowTop(3), 600, 285);
    Text11.SetText("0");
    Place(Coche5, c4, 1500, RowTop(4) + 15, 1440, 255);
    Coche5.SetCaption("After last");
    Coche5.SetValue(forms::vbChecked);
    Coche5.SetToolTipText("For some case, draw a non perturbed ellipse after computation");
    Place(Text12, c4, 3000, RowTop(4), 600, 285);
    Text12.SetText("0");
    Place(Etiquette2, c4, 120, RowTop(5) + 45, 4440, 255);
    Etiquette2.SetCaption("Inclination Zoom (Z coordinate Amplification factor) ");
    Place(Textevisu(3), c4, 4620, RowTop(5), 1080, 285);
    Textevisu(3).SetText("1.00");
    // The connectors from "Advanced..." to its frame.
    Ligne1(0).SetPoints(2820, 7387, 6360, 7387);
    Ligne1(1).SetPoints(6360, 7387, 6360, 6900);
    for (int i = 0; i <= 1; ++i) Ligne1(i).SetVisible(false);

    // ---- porkchop planner: logs, forcing factor, the form's log box, and the controls the orbit
    // editor shows and hides (laid out with the planner) ----
    // The partial log holds the planner's last lines; the full log is shown over the whole form.
    Place(Text13, nullptr, 12480, 120, 2640, 690);
    // Text13 scrolls vertically. Text24 and Warning below use both scroll bars.
    Text13.SetMultiLine(true);
    Text13.SetScrollBars(2);
    Text13.SetText("Log file");
    Text13.SetToolTipText("This is a partial log file... Double-click to get the full log");
    // Text24 is not placed here; its opening handler below moves it over the whole form.
    Text24.SetMultiLine(true);
    Text24.SetScrollBars(3);
    Text24.SetText("LOG file");
    Text24.SetToolTipText("Double-Click to hide this log");
    Text24.SetVisible(false);
    Place(Text29, nullptr, 12480, 840, 735, 285);
    Text29.SetText("0");
    Text29.SetToolTipText(
        "factor for forcing inclination of the first leg of Lambert , put 1 for initial orbit radius * 1/10000");
    // Warning is built hidden, in the right column under Text29.
    Place(Warning, nullptr, 12480, 1200, 2640, 2300);
    Warning.SetMultiLine(true);
    Warning.SetScrollBars(3);
    Warning.SetText("Warning:_Message_from_Subroutines\r\n");
    Warning.SetVisible(false);
    Warning.SetToolTipText("Messages from process");
    // Text19 starts at the title box's position and is 6135 wide, so when shown it covers both the
    // title box and the save-time box.
    Place(Text19, nullptr, 120, 6600, 6135, 855);
    Text19.SetMultiLine(true);
    Text19.SetScrollBars(2);
    Text19.SetVisible(false);
    Text19.SetText("Porkchops: choose the departure and arrival in the planner window, then Close to end.");
    Place(Frame5, nullptr, 12480, 3600, 2640, 660);
    Frame5.SetCaption("From...");
    Frame5.SetVisible(false);
    // Option2's only element is index 10.
    Place(Option2(10), &Frame5, 120, 300, 1200, 255);
    Option2(10).SetCaption("Earth");
    Place(Frame3, nullptr, 12480, 4380, 2640, 900);
    Frame3.SetVisible(false);
    // Check1, Check10 and Text25 stack 360 apart in the right column, at 5400, 5760 and 6120, all
    // hidden.
    Place(Check1, nullptr, 12480, 5400, 2640, 255);
    Check1.SetCaption("Update initial Orbit");
    Check1.SetVisible(false);
    Place(Check10, nullptr, 12480, 5760, 2640, 255);
    Check10.SetCaption("Rdv + DV");
    Check10.SetVisible(false);
    Place(Text25, nullptr, 12480, 6120, 1320, 285);
    Text25.SetText("70000000");
    Text25.SetVisible(false);

    // ---- handlers ----
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Deactivate goes straight to Showing rather than through a form handler.
    Deactivate = [this] { Showing.Left(*this); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    Command1.Click = [this] { Command1_Click(); };
    Command1.MouseMove = [this](int Button, int Shift, double X, double Y) { Command1_MouseMove(Button, Shift, X, Y); };
    Commande1.Click = [this] { Commande1_Click(); };
    Texte2.LostFocus = [this] { Texte2_LostFocus(); };
    // Moving the scroll bar shows the chosen record directly.
    DéfilementH1.Change = [this] { ShowOrbitRecord(); };
    Warning.Change = [this] { Warning_Change(); };
    Warning.DblClick = [this] { Warning_DblClick(); };
    // Control-array events pass the index of the clicked element.
    Option1.Click = [this](int Index) { Option1_Click(Index); };
    Option6.Click = [this](int Index) { Option6_Click(Index); };
    ListeModifiable1.Click = [this] { ListeModifiable1_Click(); };
    ListeModifiable1.Change = [this] { ListeModifiable1_Change(); };
    Coche1.Click = [this] { Coche1_Click(); };
    Coche2.Click = [this] { Coche2_Click(); };
    Coche3.Click = [this] { Coche3_Click(); };
    Coche4.Click = [this] { Coche4_Click(); };
    Coche5.Click = [this] { Coche5_Click(); };
    Coche6.Click = [this] { Coche6_Click(); };
    Check5.Click = [this] { Check5_Click(); };
    Check11.Click = [this] { Check11_Click(); };
    Label12.MouseMove = [this](int Button, int Shift, double X, double Y) { Label12_MouseMove(Button, Shift, X, Y); };
    // The hidden combo box's Change and Click do nothing.
    Text1.DblClick = [this] { Text1_DblClick(); };
    Text2.Change = [this] { Text2_Change(); };
    Text30.DblClick = [this] { Text30_DblClick(); };
    Text31.DblClick = [this] { Text31_DblClick(); };
    Texte3.Change = [this] { Texte3_Change(); };
    Texte4.Change = [this](int Index) { Texte4_Change(Index); };
    Textevisu.DblClick = [this](int Index) { Textevisu_DblClick(Index); };
    Texte6.Change = [this] { Texte6_Change(); };
    Commande2.Click = [this] { Commande2_Click(); };
    Command5.Click = [this] { Command5_Click(); };
    // The porkchop logs: the partial one opens the full one, which closes itself.
    Text13.DblClick = [this] {
        // The full log is resized to the form's inner area each time it opens, then brought to the
        // front by ZOrder(0).
        Text24.Move(0, 0, ScaleWidth(), ScaleHeight());
        Text24.SetVisible(true);
        Text24.ZOrder(0);
    };
    Text24.DblClick = [this] {
        Text24.ZOrder(0);
        Text24.SetVisible(false);
    };
}
