/*
 * Builds the variable-thrust panel at construction. Four captioned frames hold formula captions
 * and label-and-box cells that PlaceCell sets out on a three-column grid, with the coefficient
 * boxes seeded from DesignVariableThrustBoxes(). Coche1 shows or hides the Sun-distance frame, and
 * Coche2 the power, thrust and specific-impulse frames. Form_Load reruns both handlers so the
 * frames match the boxes. Coefficients() hands back the fifteen coefficient texts as typed.
 */
#include "LumavOrbital/settings/FrmPropuls.h"

FrmPropulsForm& frmPropuls() { return forms::FormInstance<FrmPropulsForm>(); }

namespace {

// Grid of the coefficient frames: three label-and-box columns.
constexpr double kLabelWidth = 1200, kWideLabelWidth = 1500, kBoxWidth = 1500, kRowHeight = 285;
// A cell is its label, a 60 gap, then its box. Column 0's box spans 1380 to 2880 and column 1's
// spans 4260 to 5760, each ending before the next column starts at 3000 or 5880.
constexpr double kColumnLeft[3] = {120, 3000, 5880};

void PlaceCell(forms::Label& label, forms::TextBox& box, forms::Frame& frame, int column, double top,
               const char* caption, const char* text) {
    // Column 2 gets the wider label, which moves its box to 7440..8940, still inside the 9120-wide
    // frames.
    const double labelWidth = column == 2 ? kWideLabelWidth : kLabelWidth;
    label.SetContainer(&frame);
    // Dropping the 255-high label by 30 puts its bottom level with the bottom of the 285-high box.
    label.Move(kColumnLeft[column], top + 30, labelWidth, 255);
    label.SetCaption(caption);
    box.SetContainer(&frame);
    box.Move(kColumnLeft[column] + labelWidth + 60, top, kBoxWidth, kRowHeight);
    box.SetText(text);
}

void PlaceFormula(forms::Label& label, forms::Frame& frame, double top, const char* caption) {
    label.SetContainer(&frame);
    label.Move(120, top, 8760, 255);
    label.SetCaption(caption);
}

}  // namespace

FrmPropulsForm::FrmPropulsForm() : Form("frmPropuls") {
    SetCaption("Variable Thrust Configuration");
    SetVisible(false);
    Move(1200, 1200, 9480, 8160);
    // Design values for the fifteen coefficient boxes; the two Sun-distance boxes further down
    // take literal texts instead.
    const VariableThrustBoxes d = DesignVariableThrustBoxes();

    Cadre1.Move(120, 120, 9120, 660);
    Cadre1.SetCaption("Thrust Function");
    Coche1.SetContainer(&Cadre1);
    Coche1.Move(120, 300, 3600, 255);
    Coche1.SetCaption("Depends on the Sun distance");
    Coche2.SetContainer(&Cadre1);
    Coche2.Move(3960, 300, 4200, 255);
    Coche2.SetCaption("Depend on the elapsed time in orbit");

    Cadre3.Move(120, 900, 9120, 1740);
    Cadre3.SetCaption("Electrical power Function");
    PlaceFormula(Etiquette1, Cadre3, 270, "Power=maxi( Pmini, P0+p1*dTdays+p2*dTdays^expo1)");
    PlaceFormula(Etiquette2, Cadre3, 540, "dTdays= (Time + Initial_Time)/86400");
    // Box names do not follow the captions: Texte5 is Pmini and Texte6 is Initial_Time.
    // Coefficients() lists the boxes in this same caption order, so a new cell must be added there
    // at the matching place.
    PlaceCell(Etiquette3, Texte5, Cadre3, 0, 900, "Pmini", d.Pmini.c_str());
    PlaceCell(Etiquette4, Texte1, Cadre3, 1, 900, "P0", d.P0.c_str());
    PlaceCell(Etiquette5, Texte2, Cadre3, 2, 900, "p1", d.p1.c_str());
    PlaceCell(Etiquette6, Texte3, Cadre3, 0, 1290, "p2", d.p2.c_str());
    PlaceCell(Etiquette7, Texte4, Cadre3, 1, 1290, "expo1", d.expo1.c_str());
    PlaceCell(Etiquette8, Texte6, Cadre3, 2, 1290, "Initial_Time, s", d.InitialTime.c_str());

    Cadre4.Move(120, 2760, 9120, 1380);
    Cadre4.SetCaption("Thrust Function Coefficients");
    PlaceFormula(Etiquette9, Cadre4, 270, "Coefficient=(Thrust0+c1*Power+c2*Power^expo2)/Thrust");
    PlaceCell(Etiquette10, Texte10, Cadre4, 0, 600, "Thrust0", d.Thrust0.c_str());
    PlaceCell(Etiquette11, Texte11, Cadre4, 1, 600, "c1", d.c1.c_str());
    PlaceCell(Etiquette12, Texte12, Cadre4, 2, 600, "c2", d.c2.c_str());
    PlaceCell(Etiquette13, Texte13, Cadre4, 0, 960, "expo2", d.expo2.c_str());
    PlaceCell(Etiquette14, Texte14, Cadre4, 1, 960, "Thrust", d.Thrust.c_str());

    Cadre5.Move(120, 4260, 9120, 1380);
    Cadre5.SetCaption("Specific Impulse Function ");
    PlaceFormula(Etiquette15, Cadre5, 270, "Isp=Isp0+Isp1*Power+Isp2*Power^expo3");
    PlaceCell(Etiquette16, Texte30, Cadre5, 0, 600, "Isp0", d.Isp0.c_str());
    PlaceCell(Etiquette17, Texte31, Cadre5, 1, 600, "Isp1", d.Isp1.c_str());
    PlaceCell(Etiquette18, Texte32, Cadre5, 2, 600, "Isp2", d.Isp2.c_str());
    PlaceCell(Etiquette19, Texte33, Cadre5, 0, 960, "expo3", d.expo3.c_str());

    Cadre6.Move(120, 5760, 9120, 1020);
    Cadre6.SetCaption("Thrust Function Coefficients");
    PlaceFormula(Etiquette20, Cadre6, 270, "Coefficient=(distance/Sun_distance)^exponent");
    // Texte40 and Texte41 are not among the boxes Coefficients() returns, so what is typed here
    // only shows on the panel.
    PlaceCell(Etiquette21, Texte40, Cadre6, 0, 600, "Sun_distance", "149500000000");
    PlaceCell(Etiquette22, Texte41, Cadre6, 1, 600, "exponent", "2");

    Cadre2.Move(120, 6900, 3600, 720);
    Cadre2.SetCaption("Specific Impulse Function ");

    Load = [this] { Form_Load(); };
    Coche1.Click = [this] { Coche1_Click(); };
    Coche2.Click = [this] { Coche2_Click(); };
}

void FrmPropulsForm::Form_Load() {
    // Each handler sets visibility from its own box alone, so the second pass gives the same
    // result as the first. Together the calls match the frames to the boxes when the form loads,
    // since the constructor sets no frame visibility.
    for (int pass = 0; pass < 2; ++pass) Coche1_Click();
    for (int pass = 0; pass < 2; ++pass) Coche2_Click();
}

void FrmPropulsForm::Coche1_Click() { Cadre6.SetVisible(Coche1.Value() == forms::vbChecked); }

// Shows or hides the coefficient frames only: which laws a run applies is the orbit record's
// variable-power code, set by the orbit form, and ticking this box leaves it alone.
void FrmPropulsForm::Coche2_Click() {
    const bool ticked = Coche2.Value() == forms::vbChecked;
    Cadre3.SetVisible(ticked);
    Cadre4.SetVisible(ticked);
    Cadre5.SetVisible(ticked);
}

// Reads each box's text at the time of the call. No number is checked here, so an empty or
// non-numeric box reaches the caller exactly as typed.
VariableThrustBoxes FrmPropulsForm::Coefficients() const {
    return {Texte5.Text(),  Texte1.Text(),  Texte2.Text(),  Texte3.Text(),  Texte4.Text(),
            Texte6.Text(),  Texte10.Text(), Texte11.Text(), Texte12.Text(), Texte13.Text(),
            Texte14.Text(), Texte30.Text(), Texte31.Text(), Texte32.Text(), Texte33.Text()};
}
