#pragma once
// The configuration form: the spacecraft and thruster configuration of a case (DCO), the first form
// of the data-entry chain. Its handlers read and write DCO and the record store; Validation hands
// over to the orbit form.
#include <array>

#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/settings/RecordShowing.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "LumavOrbital/settings/WritesAfterTheJob.h"
#include "platform/forms/Form.h"

class FrmConfigForm : public forms::Form {
public:
    FrmConfigForm();

    // ---- record browsing and saving ----
    forms::TextBox Texte1{this, "Texte1"};               // sub-record number box, "n°" when unchanged
    forms::HScrollBar DéfilementH1{this, "DéfilementH1"};
    forms::Label Etiquette1{this, "Etiquette1"};         // "n° " record " / " count
    forms::CheckBox Coche7{this, "Coche7"};              // "Replace"
    forms::CommandButton Commande1{this, "Commande1"};   // "Save"
    forms::Label Label1{this, "Label1"};
    forms::TextBox Text8{this, "Text8"};                 // title
    forms::Label Label2{this, "Label2"};
    forms::TextBox Text9{this, "Text9"};                 // time stamp of the last save

    // ---- vehicle ----
    forms::Label Label3{this, "Label3"};
    forms::TextBox Text1{this, "Text1"};    // initial mass, kg
    forms::Label Label4{this, "Label4"};
    forms::TextBox Text4{this, "Text4"};    // thrust of one thruster, N
    forms::Label Label5{this, "Label5"};
    forms::TextBox Text3{this, "Text3"};    // specific impulse, s
    forms::Label Label6{this, "Label6"};
    forms::TextBox Text2{this, "Text2"};    // thrusters per set
    forms::Label Label7{this, "Label7"};
    forms::TextBox Texte5{this, "Texte5"};  // thrust efficiency
    forms::Label Label8{this, "Label8"};
    forms::TextBox Texte2{this, "Texte2"};  // arrow amplification

    // ---- fixed explanatory sketch ----
    forms::Frame Cadre1{this, "Cadre1"};
    forms::Line Ligne1{this, "Ligne1"};     // e1
    forms::Line Ligne2{this, "Ligne2"};     // e2
    forms::Line Ligne3{this, "Ligne3"};     // e3
    forms::Line Ligne4{this, "Ligne4"};     // F
    forms::Line Ligne5{this, "Ligne5"};     // projection of F
    forms::Label Label10{this, "Label10"};  // "Beta"
    forms::Label Label11{this, "Label11"};  // "Alpha"
    forms::Label Label12{this, "Label12"};  // "F"
    // Axis labels: 0 to 2 in the fixed sketch (e1, e2, e3), 3 to 5 in the live one.
    forms::ControlArray<forms::Label> Label20{this, "Label20", 0, 5};

    // ---- bands that show and hide the paste box ----
    forms::ControlArray<forms::TextBox> Texte12{this, "Texte12", 0, 1};

    // ---- thruster sets ----
    forms::Frame Cadre6{this, "Cadre6"};  // set 1
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 0, 5};
    forms::Label Label13{this, "Label13"};
    forms::TextBox Text5{this, "Text5"};    // beta of set 1
    forms::Label Label14{this, "Label14"};
    forms::TextBox Text6{this, "Text6"};    // alpha of set 1 (+90 shown in frame 3)
    forms::Label Label15{this, "Label15"};
    forms::TextBox Texte9{this, "Texte9"};  // frame of set 1
    forms::Frame Cadre3{this, "Cadre3"};    // set 2
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 0, 5};
    forms::Label Label16{this, "Label16"};
    forms::TextBox Texte4{this, "Texte4"};  // beta of set 2
    forms::Label Label17{this, "Label17"};
    forms::TextBox Texte3{this, "Texte3"};  // alpha of set 2 (+90 shown in frame 3)
    forms::Label Label18{this, "Label18"};
    forms::TextBox Texte10{this, "Texte10"};  // frame of set 2

    // ---- live sketch of a set's thrust direction ----
    forms::Label Label9{this, "Label9"};
    forms::Frame Cadre5{this, "Cadre5"};
    forms::ControlArray<forms::Line> li{this, "li", 0, 5};

    forms::CheckBox ChkAdjustBeta{this, "ChkAdjustBeta"};
    forms::CheckBox Coche8{this, "Coche8"};  // out-of-plane angle inertial w.r.t. the orbital plane

    // ---- firing mode ----
    forms::Frame Cadre2{this, "Cadre2"};
    forms::OptionButton Option5{this, "Option5"};  // successive or alternate
    forms::OptionButton Option4{this, "Option4"};  // simultaneous
    forms::CheckBox Coche4{this, "Coche4"};        // "Expertise Inclinaison"

    // ---- integration step and accuracies ----
    forms::Frame Cadre7{this, "Cadre7"};
    forms::TextBox Text7{this, "Text7"};  // step, degrees
    forms::Label Label21{this, "Label21"};
    forms::Label Etiquette10{this, "Etiquette10"};  // "Epsilon"
    forms::TextBox Texte6{this, "Texte6"};          // accuracy in distance, m
    forms::Label Etiquette8{this, "Etiquette8"};
    forms::TextBox Texte7{this, "Texte7"};          // accuracy in velocity, m/s
    forms::Label Label22{this, "Label22"};
    forms::Label Etiquette9{this, "Etiquette9"};    // "inThrustFactor"
    forms::TextBox Text10{this, "Text10"};          // accuracy factor while thrusting

    // ---- expertise panel: inclination strategies ----
    forms::Frame Cadre4{this, "Cadre4"};
    forms::CheckBox Coche1{this, "Coche1"};
    forms::CheckBox Coche2{this, "Coche2"};
    forms::CheckBox Coche3{this, "Coche3"};
    forms::CheckBox Coche5{this, "Coche5"};
    forms::CheckBox Coche6{this, "Coche6"};
    forms::Label Label19{this, "Label19"};
    forms::TextBox Texte11{this, "Texte11"};  // shift angle, degrees
    forms::ComboBox ListeModifiable1{this, "ListeModifiable1"};
    forms::Image Image1{this, "Image1"};

    // ---- paste box and validation ----
    forms::TextBox Texte8{this, "Texte8"};
    forms::CommandButton Command1{this, "Command1"};  // VALIDATION

    // Copies the controls into DCO and the effective thrust angles.
    void StoreConfigFromForm();
    // Unticks every strategy box but the one of the code (1, 2, 3, 5 or 6).
    void ExclusiveInclinationChoice(double code);
    // Draws the axes of the set's frame and the thrust direction of its boxes in Cadre5.
    void DrawThrustSketch(int set);
    void LabelInertialAxes();
    void LabelPolarAxes();
    void LabelVelocityAxes();

    // Form-level state; it lives as long as the program, as the form's own variables did.
    struct SavedOptions {
        std::array<int, 6> values{};  // Option1 values: -1 chosen, 0 not
        double saved = 0;             // 1 once saved
    };
    SavedOptions SpinSavedOptions;
    bool ValidationPreloaded = false;
    bool Activating = false;  // the activation is running
    ShownSubRecord Edits;     // edits its Configuration record lacks
    WritesAfterTheJob JobReadWrites;  // handler writes a running job would read, kept for its end
    RecordShowing Showing;    // whether an activation shows the stored record again
    ConfigRecord MassPasteBackup;

private:
    void Form_Load();
    void Form_Activate();
    void DéfilementH1_Change();
    void Commande1_Click();
    void Command1_Click();
    void Command1_MouseMove(int Button, int Shift, double X, double Y);
    void Texte1_LostFocus();
    void Text4_LostFocus();
    void Option1_Click(int Index);
    void Option2_Click(int Index);
    void Option4_Click();
    void Option5_Click();
    void Coche8_Click();
    void Coche1_Click();
    void Coche2_Click();
    void Coche3_Click();
    void Coche4_Click();
    void Coche5_Click();
    void Coche6_Click();
    void ChkAdjustBeta_Click();
    void Coche4_MouseMove(int Button, int Shift, double X, double Y);
    void Image1_MouseMove(int Button, int Shift, double X, double Y);
    void Text7_Change();
    void Texte6_Change();
    void Texte7_Change();
    void Texte8_DblClick();
    void Texte12_MouseMove(int Index, int Button, int Shift, double X, double Y);

    // Parts of the handlers.
    void LoadShownRecord();
    void ShowFrames();
    void ChooseFrame(int set, int index);
    void LabelAxesForFrame(double frame);
    void PointedSet(int set);
    std::string RecordCaption() const;
};

FrmConfigForm& frmConfig();
