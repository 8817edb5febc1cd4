#pragma once
// The About window, part of both deliverables. Each deliverable installs its own load routine; in
// the drawing library the window also hosts the page-orientation hint of the 2D printing (frame
// Cadre2: OK sets the Tag of Commande1 to "ok", "Annuler" clears it and hides the window). Its
// text box Texte1 also receives the trace lines of TraceAbout.
#include "platform/forms/Form.h"

class FrmAboutForm : public forms::Form {
public:
    FrmAboutForm();

    forms::Frame fraAbout{this, "fraAbout"};
    forms::Label lblAbout{this, "lblAbout"};
    forms::Label Label1{this, "Label1"};
    forms::Label Label5{this, "Label5"};
    forms::Line Line1{this, "Line1"};
    forms::Label Label2{this, "Label2"};
    forms::Label Label7{this, "Label7"};
    forms::Label Label3{this, "Label3"};
    forms::Label Label6{this, "Label6"};
    forms::Line Line2{this, "Line2"};
    forms::Label Label4{this, "Label4"};
    forms::CommandButton cmdAbout{this, "cmdAbout"};
    // The page-orientation hint.
    forms::Frame Cadre2{this, "Cadre2"};
    forms::Frame Frame1{this, "Frame1"};
    forms::TextBox Texte8{this, "Texte8"};
    forms::TextBox Texte7{this, "Texte7"};
    forms::TextBox Texte6{this, "Texte6"};
    forms::TextBox Texte9{this, "Texte9"};
    forms::CommandButton Commande1{this, "Commande1"};
    forms::CommandButton Commande2{this, "Commande2"};
    forms::TextBox Texte5{this, "Texte5"};
    forms::TextBox Texte4{this, "Texte4"};
    forms::TextBox Texte3{this, "Texte3"};
    // The Julian-day tool (its frame is never shown).
    forms::Frame Cadre1{this, "Cadre1"};
    forms::TextBox Texte1{this, "Texte1"};
    forms::TextBox Texte2{this, "Texte2"};
    forms::TextBox TxtVer{this, "TxtVer"};
    forms::CommandButton CmdJourJulien{this, "CmdJourJulien"};
};

FrmAboutForm& frmAbout();

// The deliverable's own load routine of the window (none: the design texts stay).
using AboutLoadRoutine = void (*)(FrmAboutForm&);
void InstallAboutLoadRoutine(AboutLoadRoutine routine);

// Appends NewLine, the text, three blanks and the value (general form) to frmAbout.Texte1 and shows
// the window.
void TraceAbout(const std::string& text, double value);
// The same with two values; the window's visibility is not changed.
void TraceAbout2(const std::string& text, double value1, double value2);
