#include "LumavOrbital/settings/FrmEllipse.h"

FrmEllipseForm& FrmEllipse() { return forms::FormInstance<FrmEllipseForm>(); }

namespace {

// One row of the orbit editor: the caption left, its box right of it.
void OrbitRow(forms::Label& caption, const char* text, forms::TextBox& box, const char* design, int row) {
    const double top = 120 + row * 360;
    caption.SetCaption(text);
    caption.Move(120, top + 45, 1455, 255);
    box.SetText(design);
    box.Move(1620, top, 1455, 285);
}

}  // namespace

FrmEllipseForm::FrmEllipseForm() : Form("FrmEllipse") {
    SetCaption("Orbits");
    SetVisible(false);
    Move(0, 0, 8040, 4185);

    // Left: the initial orbit, one field a row, units to the right of the first box they apply to.
    OrbitRow(Label1, "ApoAstre Altitude ", Text1, "61000000", 0);
    OrbitRow(Label2, "PeriAstre Altitude", Text2, "200000", 1);
    OrbitRow(Label3, "i°      ", Text3, "28", 2);
    OrbitRow(Label4, "Omega° ", Text4, "0", 3);
    OrbitRow(Label5, "w°    ", Text5, "180", 4);
    OrbitRow(Label6, "Th°", Text6, "0", 5);
    OrbitRow(Etiquette3, "deltaTh°  ", Text8, "350", 6);
    Label10.SetCaption("metres");
    Label10.Move(3150, 165, 900, 255);
    Label11.SetCaption("degrees");
    Label11.Move(3150, 885, 900, 255);

    // Right: the porkchop planner's logs and its forcing factor, then the form's log box.
    Text13.SetText("Log file");
    Text13.Move(4200, 120, 3600, 285);
    Text24.SetText("LOG file");
    Text24.Move(4200, 480, 3600, 285);
    Text29.SetText("0");
    Text29.SetToolTipText(
        "factor for forcing inclination of the first leg of Lambert , put 1 for initial orbit radius * 1/10000");
    Text29.Move(4200, 840, 735, 285);

    Warning.SetMultiLine(true);
    Warning.SetScrollBars(3);
    Warning.SetText("Warning:_Message_from_Subroutines\r\n");
    Warning.SetVisible(false);
    Warning.SetToolTipText("Messages from process");
    Warning.Move(4200, 1200, 3600, 2300);
}
