#include "LumavOrbital/postrun/forms/FrmGraphesLegacy.h"

#include <cmath>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/runtime/Numbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"

FrmGraphesLegacyForm& frmGraphesLegacy() { return forms::FormInstance<FrmGraphesLegacyForm>(); }

FrmGraphesLegacyForm::FrmGraphesLegacyForm() : Form("frmGraphesLegacy") {
    SetCaption("Lumav                                                       Brisol");
    SetVisible(false);
    Move(0, 0, 4200, 3300);
    Frame1.Move(120, 120, 2700, 1000);
    HScroll1.Move(120, 300, 2400, 255);
    Texte3.Move(120, 620, 1000, 285);
    Check1.Move(120, 1300, 2000, 255);
    Text1.Move(120, 1650, 1500, 285);
    cmdTracer.Move(120, 2050, 1500, 375);
    cmdPause.Move(1740, 2050, 1215, 375);
    Check1.SetCaption("Printer Off");
    Check1.SetValue(forms::vbChecked);
    Frame1.SetCaption("Zoom Current Graph");
    Frame1.SetVisible(false);
    HScroll1.SetContainer(&Frame1);
    Texte3.SetContainer(&Frame1);
    HScroll1.SetMin(0);
    HScroll1.SetMax(10000);
    HScroll1.SetValue(5000);
    Texte3.SetText("1");
    cmdTracer.SetCaption("Graphes Excel");
    cmdPause.SetCaption("Quitter");

    Check1.Click = [this] { PrinterOffOption = Check1.Value(); };
    HScroll1.Change = [this] {
        Texte3.SetText(rt::CStr(ValText(FormatSignif(std::exp((HScroll1.Value() - 5000) / 100.0), 3))));
    };
    Text1.DblClick = [this] {
        if (!Text1.Tag().empty()) {
            Frame1.SetVisible(false);
            Text1.SetTag("");
        } else {
            Frame1.SetVisible(true);
            Text1.SetTag("Visible");
        }
    };
    // Leaving goes through the program's orderly end, so the logs are saved and the files closed.
    cmdPause.Click = [] { EndProgram(); };
}

void FrmGraphesLegacyForm::QuitFromFileMenu() {
    UnloadForm();
    if (RunMode == 0 || RunMode == 1) EndProgram();
}

int ResizeCursor(double x, double y, double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight) {
    auto zone = [](double v, double origin, double size, double margin, bool positive) {
        if (positive || size >= 0) {
            if (v - origin < margin) return 1;
            if (origin + size - v < margin) return 2;
        } else {
            if (origin - v < margin) return 1;
            if (v - (origin + size) < margin) return 2;
        }
        return 0;
    };
    double mx = std::abs(scaleWidth) * 0.05, my = std::abs(scaleHeight) * 0.05;
    int h = zone(x, scaleLeft, scaleWidth, mx, false), v = zone(y, scaleTop, scaleHeight, my, false);
    if (h != 0 || v != 0) {
        mx *= 3;
        my *= 3;
        h = zone(x, scaleLeft, scaleWidth, mx, true);
        v = zone(y, scaleTop, scaleHeight, my, true);
    }
    if ((h == 1 && v == 1) || (h == 2 && v == 2)) return 8;
    if ((h == 1 && v == 2) || (h == 2 && v == 1)) return 6;
    if (h != 0) return 9;
    if (v != 0) return 7;
    return 0;
}
