#pragma once
// The library's drawing window: 28 picture boxes img(0..27), one per drawing window, and the few
// controls the class and the engines reach. The toolbar, menus, mouse handling and the read-only
// close protocol come with the window's own handlers.
#include "platform/forms/Form.h"

class FrmGraphesForm : public forms::Form {
public:
    FrmGraphesForm();

    forms::ControlArray<forms::PictureBox> img{this, "img", 0, 27};
    forms::TextBox Warning{this, "Warning"};       // the library's log, newest entry first
    forms::TextBox Text2{this, "Text2"};           // release text of ReturnSoftwareIssue
    forms::HScrollBar HScroll2{this, "HScroll2"};  // Z amplification, 10^(Value / 8191.75)
    forms::CheckBox CocheCentrage{this, "CocheCentrage"};
    forms::CheckBox Check1{this, "Check1"};        // "Printer Off"
    forms::CommandButton cmdPause{this, "cmdPause"};
};

FrmGraphesForm& frmGraphes();
// True while the drawing window is loaded (a read that must not load it).
bool FrmGraphesLoaded();
