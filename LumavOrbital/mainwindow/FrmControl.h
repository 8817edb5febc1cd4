#pragma once
// The run-time control panel: the options the run reads while it works.
#include "platform/forms/Form.h"

class FrmControlForm : public forms::Form {
public:
    FrmControlForm();

    forms::TextBox Text5{this, "Text5"};      // notice box
    forms::CheckBox Check12{this, "Check12"};  // "NoAxe"
    forms::Frame Frame2{this, "Frame2"};       // "Orbit Manoeuvres"
    forms::CheckBox Check15{this, "Check15"};  // "in-Orbital plane only "
    forms::CheckBox Check1{this, "Check1"};    // "Rotating earth"
    forms::CheckBox Check5{this, "Check5"};    // "Slow (all orbit)"
    forms::CheckBox Check6{this, "Check6"};    // "Show the Influence ray"
    forms::CheckBox Check17{this, "Check17"};  // "SunEarth"
    forms::CheckBox Check19{this, "Check19"};  // "All steps mod"
    forms::TextBox Text2{this, "Text2"};       // coefficient of the perturbing body's orbit drawing
    forms::TextBox Text3{this, "Text3"};       // interval of the time reference rays
    forms::TextBox Text6{this, "Text6"};       // results modulo (kg or s)
    forms::Label Label3{this, "Label3"};       // unit of Text6, after Check19
    forms::PictureBox Picture1{this, "Picture1"};  // shown while the fast mode may be on

private:
    void Text5_Click();
    void Text5_DblClick();
    void Check15_Click();
    void Check6_Click();
    void Check5_Click();
    void Check19_Click();
};

FrmControlForm& FrmControl();
