/*
 * Builds the run-time control panel and holds the tables behind its plot column boxes. The
 * constructor sizes the panel to the options strip alone and lays out, in turn, the left strip,
 * the two option frames and the plot strip. It then gives every control except menus and lines one
 * small font, and only after that wires the handlers. The plot strip and the column lists sit to
 * the right of the narrow width. The column box keys, their defaults and the 39 column names are
 * indexed by box and by column number, and ColumnBoxToolTip turns a box's text into one of those
 * names.
 */
#include "LumavOrbital/mainwindow/FrmControl.h"

#include <initializer_list>

#include "platform/runtime/Strings.h"

FrmControlForm& FrmControl() { return forms::FormInstance<FrmControlForm>(); }

// Entry k belongs to Text1(k): even boxes hold a Y column and odd boxes an X column, as the y/x
// letter and digit of each key show.
const char* const ColumnBoxKeys[8] = {"Graphs2Dy0", "Graphs2Dx1", "Graphs2Dy2", "Graphs2Dx3",
                                      "Graphs2Dy4", "Graphs2Dx5", "Graphs2Dy6", "Graphs2Dx7"};
// Paired Y then X: boxes 0 and 1 plot column 25 against column 11, and boxes 2 and 3 plot column 3
// against column 2.
const char* const ColumnBoxDefaults[8] = {"25", "11", "3", "2", "13", "11", "14", "11"};

// Entry n-1 names result column n. Callers reach a name by index, so the order must match the
// column numbers written in the strings.
const char* const PlotColumnNames[39] = {
    "1 ecc",        "2 altPer(m)",  "3 altApo(m)",  "4 inclin°",     "5 Omega°",      "6 w°",
    "7 phi°",       "8 O+w+p°",     "9 w+p°",       "10 period",     "11 time(s)",    "12 dt(s)",
    "13 mass(kg)",  "14 thrust(N)", "15 halfArc-t°", "16 beta-t°",   "17 moon°",      "18 AnoExc°",
    "19 n°Arc",     "20 O+w°",      "21 mid-t°",    "22 alpha-t°",   "23 Eclip(s)",   "24 sma(m)",
    "25 dV(m/s)",   "26 Lo°",       "27 ra_sma°",   "28 d_sma°",     "29 e_x",        "30 e_y",
    "31 i_x°",      "32 i_y°",      "33 TimeJD",    "34 MeanLo°",    "35 HourDN",     "36 ActAlt(m)",
    "37 ActV(m/s)", "38 t0Perturb(s)", "39 Focus"};

namespace {

// Even column boxes show this hint, both at layout and whenever ColumnBoxToolTip finds no valid
// number.
const char* const kYColumnHint =
    "Put here the Column number for Y: Incl in col 4 ApoAlt 3  period 10 sma 24 deltaV 25 LongitudeGreenwich 26, "
    "sma direction 27,28 ...see Log file format";
const char* const kXColumnHint =
    "Put here the Column number for X:  Ecc in col 1 PerAlt 2   ApoAlt  3  time (s) 11 ...see Log file format";
const char* const kUserPlotHint = "To plot a particular plot, change the Y and X number";
const char* const kModuloHint = "Results in Plots & file regularly modulo mass consumption  (in kg)";
const char* const kZoomHint = "Zoom on the Moon distance wrt Earth, default value Zoom 30";
const char* const kListHint =
    "List of available parameter for 2D plots , the units will be automatically set forthe case to be run.";

// The caption and tooltip of one Check13 box.
struct PlotBoxDesign {
    const char* caption;
    const char* hint;
};
// Index equals the Check13 index, with 0 as the master box. Entries 6, 7, 14 and 15 are the user
// plots; kUserBox in LayOutPlotStrip gives them their column boxes.
const PlotBoxDesign kPlotBoxes[16] = {
    {"Parameter Plots", "Select the plots of parameters for every events written on the Log file"},
    {"Eccentricity(Time)", "Ecc in col 1  time (s) in col 11"},
    {"Inclination  (T)", "Incl° in col 4 (units degrees)"},
    {"RAAN (T)", "RAAN° in col 5  (units degrees)"},
    {"Perigee Arg. (T)", "w° in col 6  (units degrees)"},
    {"SemiMajorAxis (T)", "semi major axis  in col  24"},
    {"User defined  Y versus X", kUserPlotHint},
    {"User def.", kUserPlotHint},
    {"RA Apo.°", "Right Ascension of the semi major axis at the apogee side in col  27  (units degrees)"},
    {"Dec. Apo.°", "Declinaison of the semi major axis at the apogee side in col  28  (units degrees)"},
    {"Ecc Vector", "Eccentricity vector e_x=ecc*cos(Perigee Argumùent + RAAN)   e_y ... sin"},
    {"Incl Vector°", "Inclination vector i_x=Incl°*cos(RAAN)   i_y ... sin  (units: degrees)"},
    {"Apo vs Per", "AltApo versus AltPer i.e. in col  3 versus col 2"},
    {"deltaV (T)", "deltaV versus time  i.e.  col  25 versus col 11"},
    {"User def.", kUserPlotHint},
    {"User def.", kUserPlotHint}};

// Every box is 255 high. An empty hint leaves the tooltip as it was; hint must not be null because
// it is dereferenced.
void Box(forms::CheckBox& box, const char* caption, double left, double top, double width, const char* hint = "") {
    box.SetCaption(caption);
    box.Move(left, top, width, 255);
    if (*hint) box.SetToolTipText(hint);
}

}  // namespace

// Example: " 24 " trims to "24" and gives "24 sma(m)". "024", "40", "0", "" and "2a" all fall back
// to the hint for the box's parity.
std::string ColumnBoxToolTip(const std::string& text, int box) {
    // Only a whole number naming a row of the list picks a label; anything else keeps the hint.
    const std::string t = rt::Trim(text);
    int n = 0;
    // At most two characters keep n within 0 to 99, so it cannot overflow.
    bool whole = !t.empty() && t.size() <= 2;
    for (char ch : t) {
        // A non-digit clears whole but the loop goes on; n is then ignored.
        if (ch < '0' || ch > '9') whole = false;
        else n = n * 10 + (ch - '0');
    }
    if (whole && n >= 1 && n <= 39) return PlotColumnNames[n - 1];
    // Even boxes are Y boxes, matching the hints LayOutPlotStrip sets.
    return box % 2 == 0 ? kYColumnHint : kXColumnHint;
}

FrmControlForm::FrmControlForm() : Form("FrmControl") {
    SetCaption("Lumav Interactive                     Brisol");
    SetVisible(false);
    // The narrow width shows only the options strip; SetPanelWidth widens the panel later.
    Move(120, 6315, kNarrowWidth, 6705);
    LayOutLeftStrip();
    LayOutOrbitFrame();
    LayOutSunSystemFrame();
    LayOutPlotStrip();
    // One small face for every control, so that the three strips keep their captions whole.
    for (forms::Control* c : Controls())
        if (c->GetKind() != forms::Kind::Menu && c->GetKind() != forms::Kind::Line)
            c->SetFont({"Small Fonts", 6.75, false, false, false});
    // Handlers are wired only after every layout has set its captions, values, texts and list
    // items.
    WireHandlers();
}

void FrmControlForm::LayOutLeftStrip() {
    CmdFinLumav.SetCaption("End Lumav");
    CmdFinLumav.SetToolTipText("End of the programme");
    CmdFinLumav.SetVisible(false);
    CmdFinLumav.Move(1500, 5400, 1335, 315);

    // Two columns of boxes across the strip.
    const double column = 1335 + kStripExtra / 2, second = 1500 + kStripExtra / 2;
    Box(Check11, "BigSize", 120, 60, column, "Check here first before any plot, to produce a larger size plot");
    Box(Check12, "NoAxe", second, 60, column, "Check here first before any plot, to not display the axis");
    Box(Check9, "Thrust OFF", 120, 315, column, "Option that allows the user to turn off the propulsion manually.");
    Box(Check20, "Results s", second, 315, column, "To force the results in seconds, not in Years");
    // All sixteen captions and hints are set here, but only box 0 is placed; boxes 1 to 15 are
    // placed in LayOutPlotStrip.
    for (int i = 0; i <= 15; ++i) Check13(i).SetCaption(kPlotBoxes[i].caption), Check13(i).SetToolTipText(kPlotBoxes[i].hint);
    Check13(0).Move(120, 570, column, 255);
    Box(Check14(0), "All Plots", second, 570, column,
        "Plot of all predifined parameters for every events written on the Log file");
    Box(Check14(2), "every day", 120, 825, column,
        "Generate on the Log file events every days (every 86400 s) in order to Plot the parameters more precisely "
        "(useful for some cases)");
    Box(Check18, "write LumavPol", second, 825, column,
        "By default the file LumavPol.xls (with all steps)  is produced. Sometime it may become huge. Uncheck to "
        "interrupt writing on  it.");
    // Ticked at start, so LumavPol.xls is written unless the user unticks it.
    Check18.SetValue(forms::vbChecked);
    Box(Check16, "Visualisation", 120, 1080, column);

    // The radii frame sits at the foot of the strip, under the option frames.
    Cadre1.SetCaption("Visualisation");
    Cadre1.SetVisible(false);
    Cadre1.Move(120, 5400, 2775 + kStripExtra, 690);
    // Texte1 is declared with element 0 only; elements 2 and 3 are loaded here and index 1 never
    // exists. This is why the radius rows pair labels 0, 3 and 2 with boxes 0, 1 and 2.
    Texte1.Load(2);
    Texte1.Load(3);
    struct Radius { int label, box; const char* caption; const char* text; double left; };
    for (const Radius& r : {Radius{0, 0, "Radius Ref.", "42000000", 60}, Radius{3, 1, "Radius Max.", "62000000", 960},
                            Radius{2, 2, "Radius Min.", "0", 1860}}) {
        Texte1(r.label).SetContainer(&Cadre1);
        Texte1(r.label).SetCaption(r.caption);
        Texte1(r.label).Move(r.left, 180, 855, 210);
        Textevisu(r.box).SetContainer(&Cadre1);
        Textevisu(r.box).SetText(r.text);
        Textevisu(r.box).Move(r.left, 405, 855, 255);
    }
    // Only the maximum radius box gets a tooltip.
    Textevisu(1).SetToolTipText("Put here the largest expected value of radius.");

    // The fast-mode marker and the notice come to the front over the option frames when shown.
    Picture1.SetVisible(false);
    Picture1.SetBackColor(forms::vbGreen);
    // Placed at the right end of the Visualisation row (top 1080), where Check16 ends at 2655.
    Picture1.Move(2520 + kStripExtra, 1080, 255, 255);
    Image1.SetContainer(&Picture1);
    Image1.SetStretch(true);
    Image1.Move(0, 0, 255, 255);
    Text5.SetMultiLine(true);
    Text5.SetText("  Warning\r\n");
    Text5.SetVisible(false);
    // Text5, Frame2 and Frame3 all start at (120, 1365), so the notice and the two frames overlap;
    // all three start hidden.
    Text5.Move(120, 1365, 2775 + kStripExtra, 1800);
}

void FrmControlForm::LayOutOrbitFrame() {
    Frame2.SetCaption("Orbit Manoeuvres");
    Frame2.SetVisible(false);
    Frame2.Move(120, 1365, 2775 + kStripExtra, 4020);
    // Each control is moved into the frame before its Move, so the positions that follow are
    // inside Frame2.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check4, &Frame1, &Check8, &Check1, &Check17,
                                                                    &Check3, &Check15, &Check6, &Text3, &Text2,
                                                                    &Check5, &Check19, &Text6, &Label3})
        c->SetContainer(&Frame2);
    Box(Check4, "Thrust component", 120, 240, 2535 + kStripExtra, "When Thrust is shown");
    Check4.SetValue(forms::vbChecked);
    // Hidden with no caption; it holds the three thrust options below.
    Frame1.SetVisible(false);
    Frame1.SetCaption("");
    Frame1.Move(240, 510, 2415 + kStripExtra, 930);
    for (forms::OptionButton* o : {&Option1, &Option5, &Option4}) o->SetContainer(&Frame1);
    Option1.SetCaption("total resultant");
    Option1.Move(120, 180, 2175 + kStripExtra, 240);
    // "total resultant" is the starting choice of the three.
    Option1.SetValue(true);
    Option5.SetCaption("into orbital plane");
    Option5.Move(120, 420, 2175 + kStripExtra, 240);
    Option4.SetCaption("out of orbital plane");
    Option4.Move(120, 660, 2175 + kStripExtra, 240);
    Box(Check8, "Orbit axes", 120, 1470, 2535 + kStripExtra,
        "Plot the fondamental orbit axis : focus-->perigee; kinetic momentum");
    Box(Check1, "Rotating earth", 120, 1740, 2535 + kStripExtra,
        "Shows the trajectory in a frame rotating at the Earth angular rotation speed");
    Box(Check17, "SunEarth", 120, 2010, 1215);
    // Shares the SunEarth row: SunEarth ends at 1335, and this box starts at 1380.
    Box(Check3, "Héliocentric", 1380, 2010, 1275, "Shows the trajectory in an heliocentric  frame");
    Check3.SetVisible(false);
    Box(Check15, "in-Orbital plane only ", 120, 2280, 2535 + kStripExtra,
        "Shows the trajectory in only in the variable orbital plane (useful with J2 perturbation, set by default in "
        "that case)");
    Box(Check6, "Show the Influence ray", 120, 2550, 2535 + kStripExtra,
        "To plot some time reference lines when near the perturbating body");
    // The two ray boxes show under their check box while it is ticked.
    Text3.SetText("20");
    Text3.SetVisible(false);
    Text3.SetToolTipText(
        "Number of steps to plot the time reference rays between spacecraft position and perturbating body position.");
    Text3.Move(360, 2820, 615, 285);
    Text2.SetText("1");
    Text2.SetVisible(false);
    Text2.SetToolTipText("Coefficient to plot the perturbating body orbit");
    Text2.Move(1080, 2820, 615, 285);
    Box(Check5, "Slow (all orbit)", 120, 3135, 2535 + kStripExtra,
        "Show plot & files at each phase event (slow). If not checked, show only every full orbits (faster).  But "
        "warning the tiny changes along one orbit are hidden in any case.");
    Check5.SetValue(forms::vbChecked);
    // Check19 ends at 1815 and Text6 starts at 1860 on the same row. Text6 sits 15 higher so that
    // its 285-high box centres on the 255-high check row.
    Box(Check19, "All steps mod", 120, 3405, 1695,
        "Results all step dt (but modulo xxx s)  for Plots & file --Warning: to be used from time to time due to the "
        "high number of outputs-- But very useful to see the tiny changes along one orbit");
    Text6.SetText("10");
    Text6.SetToolTipText(kModuloHint);
    Text6.Move(1860, 3390, 615, 285);
    // The spaces leave room for Text6 between "modulo" and "kg".
    Label3.SetCaption("Results modulo             kg");
    Label3.SetToolTipText(kModuloHint);
    Label3.Move(120, 3705, 2535, 255);
}

void FrmControlForm::LayOutSunSystemFrame() {
    Frame3.SetCaption("Sun System");
    Frame3.SetVisible(false);
    Frame3.Move(120, 1365, 2775 + kStripExtra, 4020);
    // The same reparent-before-Move order as Frame2; Frame3 occupies Frame2's exact rectangle.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check7, &Label1, &Etiquette3, &DéfilementH1,
                                                                    &Check2, &Check10})
        c->SetContainer(&Frame3);
    Box(Check7, "Clear the graph", 120, 240, 2535 + kStripExtra, "Step by step integration and visualisation");
    Label1.SetCaption("Zoom Distance Earth Moon");
    Label1.SetToolTipText(kZoomHint);
    Label1.Move(120, 540, 1935 + kStripExtra, 255);
    Etiquette3.SetCaption("30");
    Etiquette3.SetToolTipText(kZoomHint);
    Etiquette3.Move(2100 + kStripExtra, 540, 555, 255);
    // Range 1 to 300, starting at 30 to match Etiquette3 and the zoom hint's default.
    DéfilementH1.SetMin(1);
    DéfilementH1.SetMax(300);
    DéfilementH1.SetLargeChange(10);
    DéfilementH1.SetValue(30);
    DéfilementH1.Move(120, 840, 2535 + kStripExtra, 255);
    Box(Check2, "Listing in debugg", 120, 1200, 2535 + kStripExtra, "Step by step integration and visualisation in debugg mode");
    Box(Check10, "S. Vorlane Comparison", 120, 1470, 2535 + kStripExtra, "Comparison Integration results et Vorlane Method");
    // Ticked at start.
    Check10.SetValue(forms::vbChecked);
}

void FrmControlForm::LayOutPlotStrip() {
    // One row per plot box; the user plots carry their Y and X column boxes at the right.
    constexpr int kUserBox[16] = {-1, -1, -1, -1, -1, -1, 0, 2, -1, -1, -1, -1, -1, -1, 4, 6};
    for (int i = 1; i <= 15; ++i) {
        // Box 1 sits at 120 and box 15 at 4320; the Clear Plots row follows at 4680.
        const double top = 120 + (i - 1) * 300;
        Check13(i).Move(3060 + kStripExtra, top, 1875, 255);
        Check13(i).SetVisible(false);
        if (kUserBox[i] < 0) continue;
        for (int k : {kUserBox[i], kUserBox[i] + 1}) {
            Text1(k).SetText(ColumnBoxDefaults[k]);
            Text1(k).SetToolTipText(k % 2 == 0 ? kYColumnHint : kXColumnHint);
            // With the extra width, Y boxes start at 7380 and end at 7755, before the X boxes at
            // 7770. Both end within kPlotWidth (8420). Raising the top by 15 centres each 285-high
            // box on its 255-high check row.
            Text1(k).Move((k % 2 == 0 ? 4980 : 5370) + kStripExtra, top - 15, 375, 285);
            Text1(k).SetVisible(false);
        }
    }
    Box(Check14(1), "Clear Plots", 3060 + kStripExtra, 4680, 1335,
        "Clear but not delete the Plot: events written on the Log file are kept into memory");
    Box(Check26, "Re_init Plots", 4440 + kStripExtra, 4680, 1275, "Clear and delete the Plot: events written on the Log file");
    Label2.SetCaption("Size of the Plots");
    Label2.Move(3060 + kStripExtra, 5010, 1335, 255);
    Text4.SetText("110");
    Text4.SetToolTipText("Size of the 2D plots (100 is a good value)");
    Text4.Move(4440 + kStripExtra, 4995, 615, 285);
    // The strip is seen once the panel widens for it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check14(1), &Check26, &Label2, &Text4})
        c->SetVisible(false);

    // The column lists, seen while a column box has the focus; List3 lies beyond every width.
    List1.Move(5760 + kStripExtra, 120, 1095, 5850);
    List2.Move(6900 + kStripExtra, 120, 1080, 5850);
    List3.Move(8160 + kStripExtra, 120, 1035, 5850);
    // Every list starts disabled and hidden.
    for (forms::ListBox* l : {&List1, &List2, &List3}) {
        l->SetEnabled(false);
        l->SetVisible(false);
    }
    List1.SetToolTipText(kListHint);
    List2.SetToolTipText(kListHint);
    // Columns 1 to 20 go to List1 and columns 21 to 39 to List2, so column 24 is List2 index 3.
    // List3 holds all 39 columns, with column n at index n-1.
    for (int n = 1; n <= 39; ++n) {
        List3.AddItem(PlotColumnNames[n - 1]);
        if (n <= 20)
            List1.AddItem(std::string(PlotColumnNames[n - 1]) + "       ");
        else
            List2.AddItem(PlotColumnNames[n - 1]);
    }
}
