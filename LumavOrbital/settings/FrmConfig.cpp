// The configuration form: its controls at their design values and places, and the handlers'
// wiring. The handlers are in FrmConfigRecord.cpp (records), FrmConfigSets.cpp (thruster sets and
// sketch) and FrmConfigOptions.cpp (strategies, step, accuracies and the paste box).
#include "LumavOrbital/settings/FrmConfig.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include "LumavOrbital/settings/FormPlacement.h"

// The configuration form as forms::FormInstance hands it out for FrmConfigForm; other code reaches
// the form's controls and handlers through this accessor.
FrmConfigForm& frmConfig() { return forms::FormInstance<FrmConfigForm>(); }

namespace {

// kRed colours the Beta boxes and the adjust-beta check, kBlue the Alpha boxes.
constexpr long kRed = forms::vbRed, kBlue = forms::vbBlue;
constexpr long kDarkRed = forms::RGB(128, 0, 0);
// Pale yellow of the expertise panel, its strategy boxes and Label19.
constexpr long kYellow = forms::RGB(255, 255, 192);

// A small cross: the picture of the box that closes the expertise panel.
QImage CloseCross() {
    // A transparent 16 by 16 image, so only the two strokes show over the panel's yellow.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QPen(QColor(160, 0, 0), 2));
    // Two 2-pixel diagonals between pixels 3 and 12 form the cross in dark red.
    p.drawLine(3, 3, 12, 12);
    p.drawLine(12, 3, 3, 12);
    return image;
}

}  // namespace

// Sets every control to its design text, value and place in twips, then wires the handlers; the
// form starts hidden.
FrmConfigForm::FrmConfigForm() : Form("frmConfig") {
    SetCaption("Configuration");
    SetVisible(false);
    Move(600, 600, 12240, 9240);

    // ---- record browsing and saving ----
    Place(Texte1, nullptr, 120, 120, 600, 285);
    Texte1.SetText("n°");
    Place(DéfilementH1, nullptr, 720, 120, 2400, 285);
    // The scroll bar spans 0 to 32767 and starts at 25000; its Change handler is attached only at
    // the end of the constructor, so setting this value does not run DéfilementH1_Change.
    DéfilementH1.SetMin(0);
    DéfilementH1.SetMax(32767);
    DéfilementH1.SetValue(25000);
    Place(Etiquette1, nullptr, 3240, 135, 1800, 255);
    Etiquette1.SetCaption("1");
    Etiquette1.SetToolTipText("Sub-record number");
    Place(Coche7, nullptr, 5160, 135, 1200, 255);
    Coche7.SetCaption("Replace");
    Coche7.SetValue(forms::vbChecked);
    Place(Commande1, nullptr, 6480, 75, 1080, 375);
    Commande1.SetCaption("Save");
    Place(Label1, nullptr, 120, 570, 560, 255);
    Label1.SetCaption("Title");
    Place(Text8, nullptr, 720, 540, 5400, 285);
    Text8.SetText("Thruster set 1 polar, set 2 velocity frame");
    Text8.SetToolTipText("Title of the sub-record (32 characters max)");
    Place(Label2, nullptr, 6240, 570, 660, 255);
    Label2.SetCaption("Saved");
    Place(Text9, nullptr, 6960, 540, 2400, 285);
    Text9.SetText("dateEnreg");

    // ---- vehicle ----
    struct Field {
        forms::Label& label;
        const char* caption;
        forms::TextBox& box;
        const char* text;
    };
    // Label, caption, box and design text of the six vehicle fields in display order: the first
    // three go in the left column, the last three in the right.
    const Field fields[] = {
        {Label3, "Initial mass (kg)", Text1, "2950"}, {Label4, "Unit thrust (N)", Text4, "1"},
        {Label5, "Specific impulse (s)", Text3, "1600"}, {Label6, "Thrusters per set", Text2, "1"},
        {Label7, "Thrust efficiency", Texte5, "1"},      {Label8, "Arrow amplification", Texte2, ".1"},
    };
    for (int i = 0; i < 6; ++i) {
        // Rows 0 to 2 sit at left 120 and rows 3 to 5 at 3720, 360 twips apart from top 960. Row
        // 4, the arrow amplification, lands at top 960 + 360 = 1320, with its label 30 twips lower
        // and its box at 3720 + 2160 = 5880.
        const double left = i < 3 ? 120 : 3720, top = 960 + 360 * (i % 3);
        Place(fields[i].label, nullptr, left, top + 30, 2100, 255);
        fields[i].label.SetCaption(fields[i].caption);
        Place(fields[i].box, nullptr, left + 2160, top, 1200, 285);
        fields[i].box.SetText(fields[i].text);
    }
    Texte5.SetToolTipText("Total thrust vector efficiency");
    Texte2.SetToolTipText("Amplification of the thrust vector arrow in the 3D view");

    // ---- fixed explanatory sketch: e3 up, e1 to the lower left, e2 to the right ----
    Place(Cadre1, nullptr, 7800, 900, 4080, 1230);
    // Every sketch line starts at (1800, 780) in Cadre1: Ligne3 runs to the e3 label, Ligne1 to e1
    // and Ligne2 to e2.
    Ligne3.SetContainer(&Cadre1);
    Ligne3.SetPoints(1800, 780, 1800, 330);
    Ligne1.SetContainer(&Cadre1);
    Ligne1.SetPoints(1800, 780, 1380, 1020);
    Ligne2.SetContainer(&Cadre1);
    Ligne2.SetPoints(1800, 780, 2580, 870);
    Ligne4.SetContainer(&Cadre1);
    // Ligne4 is magenta like the F label and ends near it at (2340, 420).
    Ligne4.SetPoints(1800, 780, 2340, 420);
    Ligne4.SetBorderColor(forms::vbMagenta);
    Ligne4.SetBorderWidth(2);
    Ligne5.SetContainer(&Cadre1);
    // Ligne5 ends at (2340, 960), straight below the tip of Ligne4, and keeps the default width.
    Ligne5.SetPoints(1800, 780, 2340, 960);
    for (forms::Line* axis : {&Ligne1, &Ligne2, &Ligne3}) axis->SetBorderWidth(2);
    Place(Label20(0), &Cadre1, 900, 900, 450, 195);
    Place(Label20(1), &Cadre1, 2700, 780, 450, 195);
    Place(Label20(2), &Cadre1, 1860, 240, 450, 195);
    Label20(0).SetCaption("e1");
    Label20(1).SetCaption("e2");
    Label20(2).SetCaption("e3");
    Place(Label10, &Cadre1, 1200, 450, 540, 195);
    Label10.SetCaption("Beta");
    Place(Label11, &Cadre1, 1950, 960, 600, 195);
    Label11.SetCaption("Alpha");
    Place(Label12, &Cadre1, 2400, 300, 300, 195);
    Label12.SetCaption("F");
    Label12.SetForeColor(forms::vbMagenta);
    // BackStyle 0, transparent in the VB convention these controls follow, lets the sketch lines
    // show through the labels.
    for (forms::Label* l : {&Label20(0), &Label20(1), &Label20(2), &Label10, &Label11, &Label12}) l->SetBackStyle(0);

    // ---- bands across the form above and below the thruster sets ----
    Place(Texte12(0), nullptr, 0, 2190, 12000, 60);
    Place(Texte12(1), nullptr, 0, 4440, 12000, 60);
    for (int i = 0; i <= 1; ++i) {
        Texte12(i).SetBorderStyle(0);
        Texte12(i).SetBackColor(forms::vbButtonFace);
        // The bands are out of the tab order and locked, so tabbing never gives them the focus and
        // they accept no typing.
        Texte12(i).SetTabStop(false);
        Texte12(i).SetLocked(true);
    }

    // ---- thruster sets ----
    const char* frameTips[3] = {
        "Frame 1: the orientation of the thrust is given with respect to the reference inertial frame.",
        "Frame 2: the orientation of the thrust is given with respect to the local polar frame.",
        "Frame 3: the orientation of the thrust is given with respect to the local velocity. Nota similarly to the "
        "polar frame, the first vector is like the radial vector, i.e.  the opposite of the normal of the velocity"};
    const char* setTip =
        "autour de l'apogee choisir polaire orbitale    autour du perigee choisir vitesse orbitale ";
    Place(Cadre6, nullptr, 120, 2280, 3720, 2100);
    Cadre6.SetCaption("Thrusters set n°1");
    Cadre6.SetToolTipText(setTip);
    Place(Cadre3, nullptr, 3960, 2280, 3720, 2100);
    Cadre3.SetCaption("Thrusters n°2");
    Cadre3.SetToolTipText(setTip);
    const char* set1Captions[6] = {"ex ey ez   1 Inertial absolute", "er et eh    2 Polar orbital",
                                   "-en ev eh  3 Orbital velocity",  "galiléen et orbital",
                                   "-en ev eh 3 Vitesse orbitale",   "-en ev eh 3 Vitesse orbitale"};
    const char* set2Captions[3] = {"ex ey ez1 Iner.", "er et eh 2 Pol.", "-en ev eh3 Vel."};
    // Both option arrays have six members laid out the same way in their frames; only members 0 to
    // 2 get tips, and only those of Option2 get captions.
    for (int i = 0; i <= 5; ++i) {
        // 3 sits where 0 is, 4 and 5 where 1 and 2 are; only the spin strategy chooses 3 (hidden).
        const double top = 270 + 300 * (i % 3);
        Place(Option1(i), &Cadre6, 120, top, 3480, 255);
        Option1(i).SetCaption(set1Captions[i]);
        Place(Option2(i), &Cadre3, 120, top, 3480, 255);
        if (i < 3) {
            Option1(i).SetToolTipText(frameTips[i]);
            Option2(i).SetCaption(set2Captions[i]);
            Option2(i).SetToolTipText(frameTips[i]);
        } else {
            Option1(i).SetVisible(false);
            Option2(i).SetVisible(false);
        }
    }
    // Set 1 starts in frame 2 (Option1 index 1, polar) and set 2 in frame 3 (Option2 index 2,
    // velocity). This matches the frame-code texts "2" and "3" and the default title, so change
    // them together.
    Option1(1).SetValue(true);
    Option2(2).SetValue(true);
    struct SetBoxes {
        forms::Frame& frame;
        forms::Label &betaLabel, &alphaLabel, &frameLabel;
        forms::TextBox &beta, &alpha, &code;
        const char* codeText;
    };
    // One row per thruster set binds its frame, labels and boxes, so a single loop gives both sets
    // the same layout and design values; codeText is the starting frame code.
    const SetBoxes sets[2] = {{Cadre6, Label13, Label14, Label15, Text5, Text6, Texte9, "2"},
                              {Cadre3, Label16, Label17, Label18, Texte4, Texte3, Texte10, "3"}};
    for (const SetBoxes& s : sets) {
        Place(s.betaLabel, &s.frame, 120, 1260, 720, 255);
        s.betaLabel.SetCaption("Beta °");
        Place(s.beta, &s.frame, 840, 1230, 900, 285);
        s.beta.SetText("123.25");
        s.beta.SetForeColor(kRed);
        s.beta.SetToolTipText("Angle Beta °");
        Place(s.alphaLabel, &s.frame, 1860, 1260, 780, 255);
        s.alphaLabel.SetCaption("Alpha °");
        Place(s.alpha, &s.frame, 2640, 1230, 900, 285);
        s.alpha.SetText("90");
        s.alpha.SetForeColor(kBlue);
        s.alpha.SetToolTipText("Angle Alpha °");
        Place(s.frameLabel, &s.frame, 120, 1650, 900, 255);
        s.frameLabel.SetCaption("Frame n°");
        Place(s.code, &s.frame, 1080, 1620, 600, 285);
        s.code.SetText(s.codeText);
        // The frame-code box is disabled, so the user cannot type a code into it.
        s.code.SetEnabled(false);
        s.code.SetToolTipText("Frame number 1 to 3");
    }

    // ---- live sketch, over the explanation it replaces ----
    Place(Label9, nullptr, 7800, 2280, 4080, 660);
    // Word wrap lets the explanation fill the 660-twip-high label over several lines.
    Label9.SetWordWrap(true);
    Label9.SetCaption("Orientation angles of the thrust vector in the chosen frame, angles in degrees.");
    Place(Cadre5, nullptr, 7800, 2280, 4080, 2100);
    // Cadre5 has the same left and top as Label9 and starts hidden, so the explanation shows
    // first.
    Cadre5.SetVisible(false);
    for (int i = 0; i <= 5; ++i) li(i).SetContainer(&Cadre5);
    for (int i = 0; i <= 2; ++i) li(i).SetBorderWidth(2);
    li(3).SetBorderColor(forms::vbMagenta);
    li(3).SetBorderWidth(3);
    li(5).SetBorderWidth(1);
    Place(Label20(3), &Cadre5, 60, 870, 450, 195);
    Place(Label20(4), &Cadre5, 1020, 630, 450, 195);
    Place(Label20(5), &Cadre5, 600, 180, 450, 195);
    // Labels 3 to 5 copy the captions of labels 0 to 2, so e1, e2 and e3 must already be set
    // before this loop runs.
    for (int i = 3; i <= 5; ++i) {
        Label20(i).SetCaption(Label20(i - 3).Caption());
        Label20(i).SetBackStyle(0);
    }

    Place(ChkAdjustBeta, nullptr, 120, 4620, 7560, 255);
    ChkAdjustBeta.SetCaption("Adjust the Beta angle for reaching (at end of the run) a zero inclination ");
    ChkAdjustBeta.SetForeColor(kRed);
    ChkAdjustBeta.SetToolTipText(
        "Trim zero inclination : Check here for Adjusting the out of plane angle Beta for reaching 0° inclination "
        "at end of Orbit Transfer computations ");
    // Coche8 starts ticked, so by default the out-of-plane angle of the inertial frame is taken
    // against the orbital plane, as its tip says.
    Place(Coche8, nullptr, 120, 4950, 7560, 255);
    Coche8.SetCaption("Inertial absolute frame: Out of plane Inertial % orbital plane");
    Coche8.SetValue(forms::vbChecked);
    Coche8.SetToolTipText(
        "For inertial frame, when checked, the program consider the orientation angle of the out of plane thrust "
        "component as inertial (or fixed) w.r.t. the orbital plane. Else that angle is taken  w.r.t. the "
        "equatorial plane");

    // ---- firing mode ----
    Place(Cadre2, nullptr, 120, 5280, 7560, 1260);
    Cadre2.SetCaption("Mode");
    // Neither firing-mode option is selected here; only the Click handlers wired below react to
    // the user's choice.
    Place(Option5, &Cadre2, 120, 270, 7200, 255);
    Option5.SetCaption("Thrusters set 1 and 2  successively or alternatively fired");
    Place(Option4, &Cadre2, 120, 570, 7200, 255);
    Option4.SetCaption("Thrusters set 1 and  2 fired simultaneously ");
    Place(Coche4, &Cadre2, 120, 900, 3000, 255);
    Coche4.SetCaption("Expertise Inclinaison");
    // Coche4 starts ticked while the expertise panel Cadre4 starts hidden; the constructor does
    // not tie the two together.
    Coche4.SetValue(forms::vbChecked);

    // ---- integration step and accuracies ----
    Place(Cadre7, nullptr, 120, 6660, 7560, 1080);
    Cadre7.SetCaption("Degrees step Time step Runge-Kutta ");
    Place(Text7, &Cadre7, 120, 300, 900, 285);
    // The step box starts at 2 (degrees); its tip allows negative values for integrating backwards
    // in time.
    Text7.SetText("2");
    Text7.SetToolTipText(
        "Put 2.01 or 0 or -2.01 in order to be able to master the accuracy in distance and in velocity. Negative "
        "values are accepted (for time reverse integration)");
    Place(Label21, &Cadre7, 1080, 330, 900, 255);
    Label21.SetCaption(" degrees");
    Place(Etiquette10, &Cadre7, 120, 690, 780, 255);
    Etiquette10.SetCaption("Epsilon");
    Etiquette10.SetToolTipText("This is the tolerate error due to the integration process. ");
    Place(Texte6, &Cadre7, 960, 660, 1080, 285);
    Texte6.SetText("0.5");
    Texte6.SetToolTipText("Accuracy in distance...");
    Place(Etiquette8, &Cadre7, 2100, 690, 360, 255);
    Etiquette8.SetCaption(" m");
    Place(Texte7, &Cadre7, 2520, 660, 1200, 285);
    Texte7.SetText("0.0005");
    Texte7.SetToolTipText("Accuracy in velocity, this gives after 64 steps time also an accuracy in distance.");
    Place(Label22, &Cadre7, 3780, 690, 480, 255);
    Label22.SetCaption(" m/s");
    Place(Etiquette9, &Cadre7, 4380, 690, 1380, 255);
    Etiquette9.SetCaption("inThrustFactor");
    Place(Text10, &Cadre7, 5820, 660, 1080, 285);
    Text10.SetText("0.001");
    Text10.SetToolTipText("accuracy factor when thrust (0.001*Epsilon  valid for high thrust for example)");
    // The accuracy boxes and their labels start hidden, leaving only the step box and " degrees"
    // visible in Cadre7.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Etiquette10, &Texte6, &Etiquette8, &Texte7,
                                                                   &Label22, &Etiquette9, &Text10})
        c->SetVisible(false);

    // ---- expertise panel ----
    Place(Cadre4, nullptr, 7800, 4620, 4080, 2700);
    Cadre4.SetCaption("Expertise thrust inclination");
    Cadre4.SetBackColor(kYellow);
    Cadre4.SetVisible(false);
    struct Strategy {
        forms::CheckBox& box;
        const char* caption;
        const char* tip;
    };
    const Strategy strategies[5] = {
        {Coche1, "Optimised Inclinaison wrt Nodes",
         "Cosinusoidal orientation law (cos of the angle centered at the focus wrt the node)"},
        {Coche2, "Inclinaison Constant wrt Nodes", "constant inclination of the thrust with respect to the nodes"},
        {Coche3, "Thrust Orientation following Spin",
         "Just for fun, the spacecraft has a constant spin rate of one turn/orbit"},
        {Coche5, "Optimised Inclinaison only wrt Nodes", "still tbc"},
        {Coche6, "Semi-Galilean, constant wrt Nodes", "still tbc"},
    };
    for (int i = 0; i < 5; ++i) {
        // Each strategy steps 300 twips down from 270, so the fifth, Coche6, sits at 1470, clear
        // of Label19 at 1800.
        Place(strategies[i].box, &Cadre4, 120, 270 + 300 * i, 3840, 255);
        strategies[i].box.SetCaption(strategies[i].caption);
        strategies[i].box.SetToolTipText(strategies[i].tip);
        strategies[i].box.SetBackColor(kYellow);
    }
    // Coche1 starts ticked; Coche5 and Coche6 are laid out but hidden.
    Coche1.SetValue(forms::vbChecked);
    Coche5.SetVisible(false);
    Coche6.SetVisible(false);
    Place(Label19, &Cadre4, 120, 1800, 1080, 255);
    Label19.SetCaption("Décalage °");
    Label19.SetBackColor(kYellow);
    Place(Texte11, &Cadre4, 1260, 1770, 900, 285);
    Texte11.SetText("0");
    // The list's items are added by Form_Load, not here.
    Place(ListeModifiable1, &Cadre4, 120, 2190, 3360, 315);
    Place(Image1, &Cadre4, 3600, 2190, 240, 240);
    // Image1 shows the cross built by CloseCross; its tip and its MouseMove handler are all that
    // this constructor gives it.
    Image1.SetPicture(CloseCross());
    Image1.SetToolTipText("Close the Expertise window");

    // ---- paste box and validation ----
    Place(Texte8, nullptr, 7800, 7440, 4080, 540);
    // The paste box is multi-line so that several pasted rows fit, and it starts hidden; its
    // DblClick handler is wired below, as its tip asks.
    Texte8.SetMultiLine(true);
    Texte8.SetForeColor(kDarkRed);
    Texte8.SetVisible(false);
    Texte8.SetToolTipText(
        "Paste here the copied data from a previous run displayed in Excel (for example from the file Res_tmp.xls). "
        "And then, double click here.");
    Place(Command1, nullptr, 10320, 8160, 1560, 420);
    Command1.SetCaption("VALIDATION");
    // Command1 is the form's default button, which in the VB convention answers the Enter key.
    Command1.SetDefault(true);
    Command1.SetToolTipText("Click here when completed.");

    // ---- handlers ----
    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Deactivate goes straight to Showing.Left with this form, without a Form_ method of its own.
    Deactivate = [this] { Showing.Left(*this); };
    DéfilementH1.Change = [this] { DéfilementH1_Change(); };
    Commande1.Click = [this] { Commande1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command1.MouseMove = [this](int Button, int Shift, double X, double Y) { Command1_MouseMove(Button, Shift, X, Y); };
    Texte1.LostFocus = [this] { Texte1_LostFocus(); };
    Text4.LostFocus = [this] { Text4_LostFocus(); };
    Option1.Click = [this](int Index) { Option1_Click(Index); };
    Option2.Click = [this](int Index) { Option2_Click(Index); };
    Option4.Click = [this] { Option4_Click(); };
    Option5.Click = [this] { Option5_Click(); };
    Coche8.Click = [this] { Coche8_Click(); };
    Coche1.Click = [this] { Coche1_Click(); };
    Coche2.Click = [this] { Coche2_Click(); };
    Coche3.Click = [this] { Coche3_Click(); };
    Coche4.Click = [this] { Coche4_Click(); };
    Coche5.Click = [this] { Coche5_Click(); };
    Coche6.Click = [this] { Coche6_Click(); };
    ChkAdjustBeta.Click = [this] { ChkAdjustBeta_Click(); };
    Coche4.MouseMove = [this](int Button, int Shift, double X, double Y) { Coche4_MouseMove(Button, Shift, X, Y); };
    Image1.MouseMove = [this](int Button, int Shift, double X, double Y) { Image1_MouseMove(Button, Shift, X, Y); };
    Text7.Change = [this] { Text7_Change(); };
    Texte6.Change = [this] { Texte6_Change(); };
    Texte7.Change = [this] { Texte7_Change(); };
    Texte8.DblClick = [this] { Texte8_DblClick(); };
    // Texte12's handler receives the band index: 0 for the upper band, 1 for the lower.
    Texte12.MouseMove = [this](int Index, int Button, int Shift, double X, double Y) {
        Texte12_MouseMove(Index, Button, Shift, X, Y);
    };
    // Pointing at a set labels the axes of its frame; its angle boxes draw its thrust.
    Cadre6.MouseMove = [this](int, int, double, double) { PointedSet(1); };
    Cadre3.MouseMove = [this](int, int, double, double) { PointedSet(2); };
    // Only the visible members 0 to 2 relabel the axes, and they use the frame stored for set 1 in
    // DCO.ThrusterFrames[1], not the member pointed at; Option2 does the same with set 2's entry.
    Option1.MouseMove = [this](int Index, int, int, double, double) {
        if (Index >= 0 && Index <= 2) LabelAxesForFrame(DCO.ThrusterFrames[1]);
    };
    Option2.MouseMove = [this](int Index, int, int, double, double) {
        if (Index >= 0 && Index <= 2) LabelAxesForFrame(DCO.ThrusterFrames[2]);
    };
    // Typing in or pointing at set 1's boxes Text5 and Text6 redraws sketch 1; Texte4 and Texte3
    // below do the same for set 2.
    for (forms::TextBox* box : {&Text5, &Text6}) {
        box->Change = [this] { DrawThrustSketch(1); };
        box->MouseMove = [this](int, int, double, double) { DrawThrustSketch(1); };
    }
    for (forms::TextBox* box : {&Texte4, &Texte3}) {
        box->Change = [this] { DrawThrustSketch(2); };
        box->MouseMove = [this](int, int, double, double) { DrawThrustSketch(2); };
    }
}

void FrmConfigForm::Form_Load() {
    // Runs on the form's Load: it fills the editable list with its six items in this order and
    // selects the first, "Optimise Inclinaison".
    for (const char* item : {"Optimise Inclinaison", "Inclinaison Constante par morceaux",
                             "Orientation poussée Suivant le Spin satellite", "Mars", "Jupiter", "Saturne"})
        ListeModifiable1.AddItem(item);
    ListeModifiable1.SetListIndex(0);
}
