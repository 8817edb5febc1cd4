#pragma once
// The View form: viewing direction of the current drawing window (two scroll bars or a click in
// the orientation preview), window size, cubic view, printing, movie frames, and the named option
// records of lumavop.set. Its timer validates it once, one interval after it loads.
#include <string>

#include "platform/forms/Form.h"
#include "shared/Vectors.h"

class FrmOptionsForm : public forms::Form {
public:
    FrmOptionsForm();

    forms::TextBox Text7{this, "Text7"};
    forms::TimerControl Timer1{this, "Timer1"};
    forms::CheckBox Coche4{this, "Coche4"};
    forms::Frame Cadre3{this, "Cadre3"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text4{this, "Text4"};
    forms::HScrollBar DéfilementH4{this, "DéfilementH4"};
    forms::CommandButton Commande1{this, "Commande1"};
    forms::CheckBox Coche3{this, "Coche3"};
    forms::Label Etiquette1{this, "Etiquette1"};
    forms::VScrollBar DéfilementH2{this, "DéfilementH2"};
    forms::HScrollBar DéfilementH1{this, "DéfilementH1"};
    forms::CommandButton Commande3{this, "Commande3"};
    forms::CommandButton Commande2{this, "Commande2"};
    forms::ControlArray<forms::Frame> Cadre2{this, "Cadre2", 1, 1};
    forms::TextBox Text6{this, "Text6"};
    forms::TextBox Text5{this, "Text5"};
    forms::CheckBox Check3{this, "Check3"};
    forms::CheckBox Check2{this, "Check2"};
    forms::CheckBox Check1{this, "Check1"};
    forms::TextBox Text3{this, "Text3"};
    forms::TextBox Text1{this, "Text1"};
    forms::CheckBox Coche5{this, "Coche5"};
    forms::CheckBox Coche2{this, "Coche2"};
    forms::CheckBox Coche1{this, "Coche1"};
    forms::ComboBox ListeModifiable1{this, "ListeModifiable1"};
    forms::Label Label2{this, "Label2"};
    forms::Label Label1{this, "Label1"};
    forms::PictureBox Image2{this, "Image2"};
    forms::PictureBox Image1{this, "Image1"};
    forms::Frame Cadre1{this, "Cadre1"};
    forms::TextBox Texte1{this, "Texte1"};
    forms::Label Label3{this, "Label3"};
    forms::Label Etiquette6{this, "Etiquette6"};
    forms::Label Etiquette2{this, "Etiquette2"};
    forms::Label Etiquette4{this, "Etiquette4"};
    forms::Label Etiquette8{this, "Etiquette8"};
    forms::Label Etiquette10{this, "Etiquette10"};
    forms::Label Etiquette9{this, "Etiquette9"};
    forms::Label Etiquette3{this, "Etiquette3"};
    forms::Label Etiquette5{this, "Etiquette5"};
    forms::Line Ligne1{this, "Ligne1"};
    forms::Line Ligne2{this, "Ligne2"};

    // Public members of the form.
    void LireDop();
    void Commande3_Click();
    void RepereTrigo(double asd, double dec);
    void ReperePlot3D(const Vec3& point);
    void RepereDessin3D(double asd, double dec);

    // Form variables (kept across Unload).
    double ActivationAsd = 0, ActivationDec = 0;
    double ActivationPrinterOff = 0;
    double ValidatedReadOnly = 0;
    double ValidatedBySkip = 0;
    double Commande2EventsDone = 0;
    // ReperePlot3D's kept point and screen points.
    Vec3 LastPoint{};
    double ScreenX = 0, ScreenY = 0, PreviousX = 0, PreviousY = 0;

private:
    void Form_Load();
    void Form_Activate();
    void ShowViewAngles(double ra, double dec);
    void TakeRightAscension();
    void TakeDeclination();
    void RedrawPreview();
    void OrientByMouse(int button, double x, double y);
    void ApplyViewForm();
    void DéfilementH4_Change();
    void Commande1_Click();
    void StoreDefaultRecord();
    void ShowRecordPosition();
    void Check2_Click();
    void Check3_Click();
    void Text5_Change();
    void Text6_Change();
    void Text3_Change();
    void Text7_Change();
    void Timer1_Timer();
};

FrmOptionsForm& FrmOptions();
bool FrmOptionsLoaded();

// ---- Library data the form shares --------------------------------------------------------------------
// The chosen view angles in degrees: the two view-angle fields of the option record DOP.
double& ViewAnglesDeg(int i);
// The preview's trigonometry: sin A, sin D, cos A, cos D, cos A sin D, sin D sin A, cos A cos D,
// sin A cos D.
extern rt::FixedArray<double, 1, 8> ViewTrig;
extern double PreviewPenUp, PreviewDistance, PreviewScale;
// The settings folder value of the registry key `directory` (read by the drawing window's
// creation, or by the View form when it loads first).
extern std::string DllDirectorySetting;
extern std::string DllSettingsSection;

void ResetViewOptions();
