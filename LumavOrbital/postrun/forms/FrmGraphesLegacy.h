#pragma once
// The older stand-alone drawing window ("3D from Excel"). The main window keeps its menu entry
// disabled, so it is reached only from code; it draws nothing itself.
#include "platform/forms/Form.h"

class FrmGraphesLegacyForm : public forms::Form {
public:
    FrmGraphesLegacyForm();

    forms::CheckBox Check1{this, "Check1"};  // "Printer Off"
    forms::Frame Frame1{this, "Frame1"};     // "Zoom Current Graph"
    forms::HScrollBar HScroll1{this, "HScroll1"};
    forms::TextBox Texte3{this, "Texte3"};   // zoom factor
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton cmdTracer{this, "cmdTracer"};  // "Graphes Excel"
    forms::CommandButton cmdPause{this, "cmdPause"};    // "Quitter"

    // "&End" of the File menu: the form unloads; the program ends (orderly) unless RunMode is 0.5.
    void QuitFromFileMenu();
};

FrmGraphesLegacyForm& frmGraphesLegacy();

// Mouse pointer over a picture box: the resize zone under (x, y) for a box with the given scale
// origin and size. 0 default, 6 north-east/south-west, 7 north-south, 8 north-west/south-east,
// 9 west-east.
int ResizeCursor(double x, double y, double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight);
