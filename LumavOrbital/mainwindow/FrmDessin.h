#pragma once
// The main window: the controls its alert, status and run routines write.
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "platform/forms/Form.h"

class FrmDessinForm : public forms::Form, public MainWindowCommandControls {
public:
    FrmDessinForm();

    // Dashboard: the column of run buttons at the top left.
    forms::CommandButton Commande12{this, "Commande12"};  // "Open Data"
    forms::CommandButton CmdFinLumav{this, "CmdFinLumav"};  // "End"
    forms::CommandButton Command9{this, "Command9"};      // "Stop"
    forms::CommandButton Commande13{this, "Commande13"};  // "Lancement LumavMercury"
    forms::Frame Frame1{this, "Frame1"};          // hidden container of the test commands
    forms::TextBox Warning{this, "Warning"};      // main log box, newest entry first
    forms::TextBox Warning2{this, "Warning2"};    // second log box (log-only entries)
    forms::CommandButton Commande7{this, "Commande7"};  // Pause / CONTINUE
    forms::TextBox Texte1{this, "Texte1"};        // client end of the spreadsheet link
    forms::Label Et1{this, "Et1"};                // shown once a range has been received
    forms::TextBox Texte5{this, "Texte5"};        // status texts of the running routines
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text3{this, "Text3"};
    forms::TextBox Text4{this, "Text4"};          // status line
    forms::CommandButton Commande6{this, "Commande6"};    // "*RESET*"
    forms::CommandButton Command1{this, "Command1"};      // "Some Tests"
    forms::CommandButton Commande14{this, "Commande14"};  // "Run"
    forms::CommandButton Commande15{this, "Commande15"};  // "Run Advanced"
    forms::CommandButton Commande10{this, "Commande10"};  // "Sun System"
    forms::CommandButton Commande3{this, "Commande3"};    // "Visual. Log"
    forms::CheckBox Coche1{this, "Coche1"};               // "Printer Off rapide"
    forms::TextBox Text5{this, "Text5"};
    forms::TextBox TxtVer{this, "TxtVer"};                // step trace of the second run
    forms::Frame Cadre9{this, "Cadre9"};                  // hidden switches of the second run
    forms::OptionButton Option2{this, "Option2"};      // "Poussee ON"
    forms::OptionButton Option3{this, "Option3"};      // "Poussee OFF"
    forms::CheckBox Coche4{this, "Coche4"};            // "poussée variable%soleil"

private:
    void Form_Activate();
    void Commande7_Click();
    void Texte1_Change();
    void Commande6_Click();
    void Command1_Click();
    void Command9_Click();
    void Commande13_Click();

    // Kept across Unload: the start-up work runs at the program's first activation only.
    bool firstActivationDone = false;
};

FrmDessinForm& FrmDessin();
