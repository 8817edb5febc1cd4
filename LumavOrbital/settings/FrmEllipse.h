#pragma once
// The orbit form: the log box the alert routines write in porkchop-only mode, and the porkchop log
// and option boxes.
#include "platform/forms/Form.h"

class FrmEllipseForm : public forms::Form {
public:
    FrmEllipseForm();

    // The orbit editor's fields the porkchop grids read: apoapsis and periapsis altitudes (m),
    // inclination, node, argument of periapsis, start angle and final angle (degrees), each with
    // its caption, and the two unit captions.
    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label2{this, "Label2"};
    forms::TextBox Text2{this, "Text2"};
    forms::Label Label3{this, "Label3"};
    forms::TextBox Text3{this, "Text3"};
    forms::Label Label4{this, "Label4"};
    forms::TextBox Text4{this, "Text4"};
    forms::Label Label5{this, "Label5"};
    forms::TextBox Text5{this, "Text5"};
    forms::Label Label6{this, "Label6"};
    forms::TextBox Text6{this, "Text6"};
    forms::Label Etiquette3{this, "Etiquette3"};
    forms::TextBox Text8{this, "Text8"};
    forms::Label Label10{this, "Label10"};  // "metres"
    forms::Label Label11{this, "Label11"};  // "degrees"
    forms::TextBox Warning{this, "Warning"};  // the form's log box
    forms::TextBox Text13{this, "Text13"};    // partial porkchop log
    forms::TextBox Text24{this, "Text24"};    // full porkchop log
    forms::TextBox Text29{this, "Text29"};    // first-leg inclination forcing factor
};

FrmEllipseForm& FrmEllipse();
