#include "aDll/api/FrmGraphes.h"

FrmGraphesForm& frmGraphes() { return forms::FormInstance<FrmGraphesForm>(); }

bool FrmGraphesLoaded() {
    for (forms::Form* f : forms::LoadedForms())
        if (dynamic_cast<FrmGraphesForm*>(f)) return true;
    return false;
}

FrmGraphesForm::FrmGraphesForm() : Form("frmGraphes") {
    SetCaption("Lumav");
    SetVisible(false);
    Move(100, 100, 12000, 9000);
    // The picture boxes are cascaded at design; each drawing window sizes its own box.
    for (int i = 0; i <= 27; ++i) {
        forms::PictureBox& p = img(i);
        p.Move(120 + 60 * (i % 10), 600 + 60 * (i % 10), 4800, 4800);
        p.SetBackColor(forms::vbWhite);
        p.SetForeColor(forms::vbBlack);
        p.SetVisible(false);
        p.SetAutoRedraw(true);
    }
    cmdPause.SetCaption("Pause");
    cmdPause.Move(120, 120, 1215, 375);
    CocheCentrage.SetCaption("Centrage Automatique");
    CocheCentrage.Move(1440, 120, 2295, 375);
    CocheCentrage.SetValue(forms::vbChecked);
    Check1.SetCaption("Printer Off");
    Check1.Move(3840, 120, 1335, 375);
    HScroll2.Move(5280, 120, 2535, 255);
    HScroll2.SetMin(-32767);
    HScroll2.SetMax(32767);
    HScroll2.SetValue(1);
    Text2.Move(7920, 120, 2295, 375);
    Text2.SetVisible(false);
    Warning.Move(7920, 600, 3855, 3015);
    Warning.SetMultiLine(true);
    Warning.SetScrollBars(2);
    Warning.SetVisible(false);
}
