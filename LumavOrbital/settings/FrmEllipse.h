#pragma once
// The orbit form: the initial orbit of a case (DEL), the second form of the data-entry chain, with
// its presets, focus list, hyperbola mode, advanced options and linked fields. The porkchop planner
// shares the form; its log and option boxes are here, its other controls come with the planner.
#include <string>

#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/settings/RecordShowing.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "LumavOrbital/settings/WritesAfterTheJob.h"
#include "platform/forms/Form.h"
#include "shared/Vectors.h"

class FrmEllipseForm : public forms::Form {
public:
    FrmEllipseForm();

    // ---- "Initial Orbital Parameters" ----
    forms::Frame Frame1{this, "Frame1"};
    // Apoapsis (or, in hyperbola mode, the velocity at infinity) and periapsis altitudes (m),
    // inclination, node, argument of periapsis, start angle and final angle (degrees).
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
    forms::Label Label10{this, "Label10"};      // "metres"
    forms::Label Label11{this, "Label11"};      // "degrees"
    forms::Label Etiquette4{this, "Etiquette4"};  // "metres or m/s", hyperbola mode
    forms::Line Line1{this, "Line1"};
    forms::Line Line2{this, "Line2"};
    forms::Line Line3{this, "Line3"};
    forms::Line Line4{this, "Line4"};
    forms::Line Line5{this, "Line5"};
    forms::Line Line6{this, "Line6"};
    forms::Line Ligne2{this, "Ligne2"};
    forms::Label Label9{this, "Label9"};    // "sma"
    forms::TextBox Text30{this, "Text30"};  // semi-major axis, m
    forms::Label Label9a{this, "Label9a"};  // "eccentricity="
    forms::TextBox Text31{this, "Text31"};  // eccentricity
    forms::Label Etiquette5{this, "Etiquette5"};
    forms::ComboBox ListeModifiable1{this, "ListeModifiable1"};  // focus body
    forms::CheckBox Coche1{this, "Coche1"};  // "Hyperbola"
    forms::Label Label7{this, "Label7"};     // reference frame of the focus
    forms::CommandButton Command5{this, "Command5"};  // "L2"
    forms::TextBox Text23{this, "Text23"};            // "V, Cj"

    // ---- "Useful Orbits" ----
    forms::Frame Frame2{this, "Frame2"};
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 0, 5};

    // ---- "Visualisation" ----
    forms::Frame Cadre1{this, "Cadre1"};
    forms::ControlArray<forms::Label> Texte1{this, "Texte1", 0, 0};  // captions 0, 3 and 2
    forms::ControlArray<forms::TextBox> Textevisu{this, "Textevisu", 0, 3};  // 3 sits in Cadre4
    forms::CheckBox Check9{this, "Check9"};  // large view for other bodies
    forms::Frame Cadre2{this, "Cadre2"};     // "Useful Values"
    forms::ControlArray<forms::OptionButton> Option6{this, "Option6", 0, 5};

    // ---- "Hyperbolic asymptote " ----
    forms::Frame Cadre3{this, "Cadre3"};
    forms::ControlArray<forms::Label> Etiquette7{this, "Etiquette7", 0, 3};  // 3 sits in Cadre4
    forms::ControlArray<forms::TextBox> Texte5{this, "Texte5", 0, 4};
    forms::CommandButton Commande2{this, "Commande2"};  // "Calcul"
    forms::CheckBox Coche2{this, "Coche2"};             // "Inclination only°"

    // ---- advanced options ----
    forms::Frame Cadre4{this, "Cadre4"};
    forms::CheckBox Check8{this, "Check8"};  // "continue"
    forms::CheckBox Check7{this, "Check7"};  // "RV"
    forms::CheckBox Check5{this, "Check5"};  // "Adj"
    forms::CheckBox Coche4{this, "Coche4"};  // "before start"
    forms::TextBox Text11{this, "Text11"};   // unperturbed orbits before the run
    forms::CheckBox Coche5{this, "Coche5"};  // "After last"
    forms::TextBox Text12{this, "Text12"};   // unperturbed orbits after the run
    forms::TextBox Text10{this, "Text10"};   // proximity factor
    forms::ControlArray<forms::Label> Etiquette6{this, "Etiquette6", 0, 1};
    forms::TextBox Texte3{this, "Texte3"};   // Julian day of time 0
    forms::ControlArray<forms::TextBox> Texte4{this, "Texte4", 0, 2};  // day, month, year
    forms::TextBox Texte6{this, "Texte6"};   // variable-power flag
    forms::CheckBox Coche3{this, "Coche3"};  // "Paste values"
    forms::Label Etiquette2{this, "Etiquette2"};
    forms::ControlArray<forms::Line> Ligne1{this, "Ligne1", 0, 1};

    // ---- record, title, saving ----
    forms::CheckBox Coche6{this, "Coche6"};  // "Advanced..."
    forms::TextBox Texte2{this, "Texte2"};   // "n°"
    forms::HScrollBar DéfilementH1{this, "DéfilementH1"};
    forms::Label Etiquette1{this, "Etiquette1"};
    forms::CheckBox Coche7{this, "Coche7"};  // "Replace"
    forms::TextBox Text7{this, "Text7"};     // title
    forms::TextBox Text9{this, "Text9"};     // time of the last save
    forms::CommandButton Commande1{this, "Commande1"};  // "Save"
    forms::CommandButton Command1{this, "Command1"};    // "Validation"
    forms::CheckBox Check11{this, "Check11"};  // "patch Alt % Sun"
    forms::Label Label12{this, "Label12"};     // pointing at it shows Check11
    forms::ComboBox Combo1{this, "Combo1"};

    // ---- porkchop planner: its logs and option box, and the controls the orbit editor shows,
    // hides or brings forward ----
    forms::TextBox Text13{this, "Text13"};    // partial porkchop log
    forms::TextBox Text24{this, "Text24"};    // full porkchop log
    forms::TextBox Text29{this, "Text29"};    // first-leg inclination forcing factor
    forms::TextBox Warning{this, "Warning"};  // the form's log box
    forms::Frame Frame3{this, "Frame3"};
    forms::Frame Frame5{this, "Frame5"};      // "From..."
    forms::ControlArray<forms::OptionButton> Option2{this, "Option2", 10, 10};
    forms::CheckBox Check1{this, "Check1"};   // "Update initial Orbit"
    forms::CheckBox Check10{this, "Check10"}; // "Rdv + DV"
    forms::TextBox Text25{this, "Text25"};
    forms::TextBox Text19{this, "Text19"};    // porkchop instructions, shown by the Porkchops command

    // Index of the first focus entry whose name is TrimUcase(name); 0 when none.
    double IndexListeMod(const std::string& name);
    // 1.0 hides the orbit-element inputs (the porkchop planner has none); any other value shows them,
    // all but the hyperbola unit label.
    void ShowOrbitFields(double hide);
    // Beside the porkchop planner's window the form shows only the planner's companions: a column of
    // the note, the focus, the dates, the update box and the logs.
    void LayOutBesidePlanner(const forms::Form& planner);
    // Shows the orbit record chosen by the scroll bar (or, in ReadSubRecordMode 1, the case's).
    void ShowOrbitRecord();
    // Copies every control into DEL, with the period and radius of the chosen focus.
    void ReadOrbitForm();
    // Classical elements (radians) of a position and velocity about a body of parameter mu
    // (FrmEllipseCalculators.cpp).
    void RVtoKepler(double& mu, Vec3& Rxyz, Vec3& Vxyz, double& a, double& E, double& i, double& W, double& Omega,
                    double& nu);

    // Form-level state; it lives as long as the program, as the form's own variables did.
    bool Activating = false;           // the activation is running
    ShownSubRecord Edits;              // edits its Orbit record lacks
    WritesAfterTheJob JobReadWrites;   // handler writes a running job would read, kept for its end
    RecordShowing Showing;             // whether an activation shows the stored record again
    bool ValidationPointedAt = false;  // the first pointing at Validation read the number box
    double LogChanges = 0;             // changes of the log box, for its alternating colours
    std::string DestinationBody;       // the porkchop planner's arrival body, the form's tag at Validation
    OrbitRecord OrbitRecordBackup;     // DEL before "Paste values"
    int RadiusRefCycle = 0;            // reference-radius double-clicks: 1 apoapsis, 2 periapsis, 0 saved
    double SavedRadiusRef = 0;

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void Command1_Click();
    void Command1_MouseMove(int Button, int Shift, double X, double Y);
    void Commande1_Click();
    void Texte2_LostFocus();
    void Warning_Change();
    void Warning_DblClick();
    void Option1_Click(int Index);
    void Option6_Click(int Index);
    void ListeModifiable1_Click();
    void ListeModifiable1_Change();
    void Coche1_Click();
    void Coche2_Click();
    void Coche3_Click();
    void Coche4_Click();
    void Coche5_Click();
    void Coche6_Click();
    void Check5_Click();
    void Check11_Click();
    void Label12_MouseMove(int Button, int Shift, double X, double Y);
    void Text1_DblClick();
    void Text2_Change();
    void Text30_DblClick();
    void Text31_DblClick();
    void Texte3_Change();
    void Texte4_Change(int Index);
    void Textevisu_DblClick(int Index);
    void Texte6_Change();
    // Calculators (FrmEllipseCalculators.cpp): the departure asymptote and the rotating-frame scan.
    void Commande2_Click();
    void Command5_Click();

    // Parts of the handlers.
    void FillFocusList();
    bool EarthFocus();
    void ApsesToAxis();
    void ShowPastedFields(const OrbitRecord& orbit);
    void EndProgramFromForm();
};

FrmEllipseForm& FrmEllipse();

// Names of the focus list, in order.
extern const char* const FocusListNames[17];
