#include "shared/FrmAbout.h"

#include "shared/NumberFormat.h"

FrmAboutForm& frmAbout() { return forms::FormInstance<FrmAboutForm>(); }

FrmAboutForm::FrmAboutForm() : Form("frmAbout") {
    SetCaption("A propos LumavOrbital ");
    SetVisible(false);
    SetBackColor(0x00C0C0C0L);
    SetBorderStyle(1);
    Move(0, 0, 6225, 4785);
    SetFont({"MS Sans Serif", 8.25, true, false, false});
    Texte1.SetText("Texte1");
    Texte1.SetFont(Font());
    Texte1.Move(600, 480, 1215, 495);
}

void TraceAbout(const std::string& text, double value) {
    FrmAboutForm& f = frmAbout();
    f.SetVisible(true);
    f.Texte1.SetText(f.Texte1.Text() + "\r\n" + text + "   " + GeneralNumber(value));
}

void TraceAbout2(const std::string& text, double value1, double value2) {
    FrmAboutForm& f = frmAbout();
    f.Texte1.SetText(f.Texte1.Text() + "\r\n" + text + "   " + GeneralNumber(value1) + "   " + GeneralNumber(value2));
}
