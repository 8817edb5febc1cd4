#pragma once
// The variable-thrust panel: its boxes hold the coefficients of the power, thrust and specific-
// impulse laws that a run reads at every thrust evaluation (through the run panel). It stores
// nothing in the database.
#include "LumavOrbital/runstate/VariableThrustBoxes.h"
#include "platform/forms/Form.h"

class FrmPropulsForm : public forms::Form {
public:
    FrmPropulsForm();

    forms::Frame Cadre1{this, "Cadre1"};  // "Thrust Function"
    forms::CheckBox Coche1{this, "Coche1"};
    forms::CheckBox Coche2{this, "Coche2"};
    forms::Frame Cadre3{this, "Cadre3"};  // electrical power
    forms::Label Etiquette1{this, "Etiquette1"};
    forms::Label Etiquette2{this, "Etiquette2"};
    forms::Label Etiquette3{this, "Etiquette3"};
    forms::TextBox Texte5{this, "Texte5"};  // Pmini
    forms::Label Etiquette4{this, "Etiquette4"};
    forms::TextBox Texte1{this, "Texte1"};  // P0
    forms::Label Etiquette5{this, "Etiquette5"};
    forms::TextBox Texte2{this, "Texte2"};  // p1
    forms::Label Etiquette6{this, "Etiquette6"};
    forms::TextBox Texte3{this, "Texte3"};  // p2
    forms::Label Etiquette7{this, "Etiquette7"};
    forms::TextBox Texte4{this, "Texte4"};  // expo1
    forms::Label Etiquette8{this, "Etiquette8"};
    forms::TextBox Texte6{this, "Texte6"};  // Initial_Time, s
    forms::Frame Cadre4{this, "Cadre4"};    // thrust coefficient
    forms::Label Etiquette9{this, "Etiquette9"};
    forms::Label Etiquette10{this, "Etiquette10"};
    forms::TextBox Texte10{this, "Texte10"};  // Thrust0
    forms::Label Etiquette11{this, "Etiquette11"};
    forms::TextBox Texte11{this, "Texte11"};  // c1
    forms::Label Etiquette12{this, "Etiquette12"};
    forms::TextBox Texte12{this, "Texte12"};  // c2
    forms::Label Etiquette13{this, "Etiquette13"};
    forms::TextBox Texte13{this, "Texte13"};  // expo2
    forms::Label Etiquette14{this, "Etiquette14"};
    forms::TextBox Texte14{this, "Texte14"};  // Thrust
    forms::Frame Cadre5{this, "Cadre5"};      // specific impulse
    forms::Label Etiquette15{this, "Etiquette15"};
    forms::Label Etiquette16{this, "Etiquette16"};
    forms::TextBox Texte30{this, "Texte30"};  // Isp0
    forms::Label Etiquette17{this, "Etiquette17"};
    forms::TextBox Texte31{this, "Texte31"};  // Isp1
    forms::Label Etiquette18{this, "Etiquette18"};
    forms::TextBox Texte32{this, "Texte32"};  // Isp2
    forms::Label Etiquette19{this, "Etiquette19"};
    forms::TextBox Texte33{this, "Texte33"};  // expo3
    forms::Frame Cadre6{this, "Cadre6"};      // Sun distance (shown only)
    forms::Label Etiquette20{this, "Etiquette20"};
    forms::Label Etiquette21{this, "Etiquette21"};
    forms::TextBox Texte40{this, "Texte40"};  // Sun_distance
    forms::Label Etiquette22{this, "Etiquette22"};
    forms::TextBox Texte41{this, "Texte41"};  // exponent
    forms::Frame Cadre2{this, "Cadre2"};      // empty

    // The coefficient boxes as the run reads them.
    VariableThrustBoxes Coefficients() const;

private:
    void Form_Load();
    void Coche1_Click();
    void Coche2_Click();
};

FrmPropulsForm& frmPropuls();
