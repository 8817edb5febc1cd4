#pragma once
// The manual manoeuvre form: in a manual case the planner shows it before every coast. It shows the
// current orbit and configuration, proposes the next apse as arc centre with a half-arc and a
// thruster set, and on Validation writes the vehicle, the configuration and the arc the user chose.
// Angles of arc centres are cumulative degrees of node + argument of periapsis + true anomaly:
// turns x 360 + the angle within the turn.
#include <map>
#include <string>
#include <utility>

#include "platform/forms/Form.h"

// Form-level values kept for the life of the program (Unload keeps them too).
extern double ManualInitialPerigeeDone;  // 1.0 once the turn count was advanced at time 0
extern double ManualLongRunWarned;       // 1.0 once the long-run question offered its default answer

// Whole turns of 360 degrees in a cumulative angle: a positive angle leaves a rest in (0, 360]; an
// angle of 0 or below is returned unchanged with 0 turns.
void SplitTurns(double angle, double& turns, double& rest);

// The last periapsis passed and the current position, as cumulative angles (degrees) with
// perigee <= angle < perigee + 360. Refreshes DEL.Raan and DEL.ArgPer; at time 0 it may advance the
// turn count once, so that the first periapsis to come is counted in the coming turn.
void CurrentPerigeeAndAngle(double& perigee, double& angle);

class FrmManuelForm : public forms::Form {
public:
    FrmManuelForm();

    forms::Frame Cadre1{this, "Cadre1"};  // "Location and thrust ORIENTATION for the next thrust arc"
    forms::Label Etiquette1{this, "Etiquette1"};
    forms::TextBox Texte1{this, "Texte1"};
    forms::TextBox Texte8{this, "Texte8"};  // "1" once prepared or validated

    forms::Frame Cadre7{this, "Cadre7"};  // arc centre
    forms::OptionButton Option2{this, "Option2"}, Option3{this, "Option3"};
    forms::Label Etiquette2{this, "Etiquette2"}, Etiquette3{this, "Etiquette3"}, Etiquette4{this, "Etiquette4"},
        Etiquette5{this, "Etiquette5"};
    forms::TextBox Texte11{this, "Texte11"}, Texte13{this, "Texte13"}, Texte20{this, "Texte20"};

    forms::Frame Cadre10{this, "Cadre10"};  // half-arc
    forms::TextBox Texte12{this, "Texte12"};
    forms::CheckBox Coche1{this, "Coche1"}, Coche5{this, "Coche5"}, Coche6{this, "Coche6"};
    forms::Label Etiquette6{this, "Etiquette6"};

    forms::Frame Cadre8{this, "Cadre8"};  // thruster set
    forms::OptionButton Option4{this, "Option4"}, Option5{this, "Option5"};

    forms::Frame Cadre4{this, "Cadre4"}, Cadre5{this, "Cadre5"};  // thrust frames of set 1 and set 2
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 0, 5};
    forms::TextBox Text5{this, "Text5"}, Text6{this, "Text6"}, Texte9{this, "Texte9"};
    forms::TextBox Texte4{this, "Texte4"}, Texte3{this, "Texte3"}, Texte10{this, "Texte10"};
    forms::ControlArray<forms::Label> Etiquette7{this, "Etiquette7", 0, 5};  // column titles of the angles
    forms::Label Etiquette11{this, "Etiquette11"};
    forms::ControlArray<forms::Label> Label20{this, "Label20", 0, 2};
    forms::ControlArray<forms::Label> Label15{this, "Label15", 0, 1};
    forms::Label Label21{this, "Label21"};

    forms::Frame Cadre2{this, "Cadre2"};  // "Orbit"
    forms::TextBox Texte14{this, "Texte14"}, Texte15{this, "Texte15"}, Texte16{this, "Texte16"},
        Texte17{this, "Texte17"}, Texte18{this, "Texte18"}, Texte22{this, "Texte22"}, Texte19{this, "Texte19"},
        Texte21{this, "Texte21"}, Text8{this, "Text8"};
    forms::ControlArray<forms::Label> Etiquette12{this, "Etiquette12", 0, 6};

    forms::Frame Cadre3{this, "Cadre3"};  // "CONFIGURATION for the next thrust arc"
    forms::TextBox Text1{this, "Text1"}, Text3{this, "Text3"}, Text4{this, "Text4"}, Text2{this, "Text2"},
        Texte2{this, "Texte2"}, Texte5{this, "Texte5"}, Texte23{this, "Texte23"};
    forms::CheckBox Coche2{this, "Coche2"};
    forms::ControlArray<forms::Label> Etiquette13{this, "Etiquette13", 0, 5};

    forms::Frame Cadre6{this, "Cadre6"};  // "Step timel R-Kutta"
    forms::TextBox Text7{this, "Text7"}, Texte6{this, "Texte6"}, Texte7{this, "Texte7"}, Text10{this, "Text10"};
    forms::Label Etiquette14{this, "Etiquette14"};
    forms::Label Etiquette8{this, "Etiquette8"}, Etiquette9{this, "Etiquette9"}, Etiquette10{this, "Etiquette10"};

    forms::CommandButton Commande1{this, "Commande1"};  // "Validation"
    forms::CommandButton Commande2{this, "Commande2"};  // "End of pulses"
    forms::CommandButton Commande3{this, "Commande3"};  // "Hiden"

    // The activation: fills the form once per showing.
    void PrepareManualManoeuvre();

private:
    // A value written into a box: the box shows it rounded to what its place holds, and the value
    // is read back exact while the box still shows what was written.
    void ShowValue(forms::TextBox& box, double value);
    double Value(const forms::TextBox& box) const;
    std::map<const forms::TextBox*, std::pair<std::string, double>> written_;
    // Every box that Validation reads holds a number in range; the first that does not is named.
    bool BoxesInRange() const;

    void Option2_Click();
    void Option3_Click();
    void FillCentre(double target);
    void Option1_Click(int index);
    void ShowAxisLabels(double code);
    void StartFromCentre();
    void Coche1_Click();
    void DegreesMinutesClick(forms::CheckBox& self, forms::CheckBox& other);
    void Coche2_Click();
    void ShowSunBoxOnlyAroundTheSun();
    void Text4_LostFocus();
    void Text7_Change();
    void Commande1_Click();
    void Commande2_Click();
    void Commande3_Click();
};

FrmManuelForm& frmManuel();

// Hands the form to the next-arc planner.
void InstallManualForm();
void ResetManualForm();
