#pragma once
// The last form of the data-entry chain: the case in memory summed up, its master record saved
// (new, in place, or over a numbered record), and the hand-over to the main window's Run.
#include <array>
#include <string>

#include "platform/forms/Form.h"

class FrmManoeuvresForm : public forms::Form {
public:
    FrmManoeuvresForm();

    forms::Label Label1{this, "Label1"};         // current release
    forms::Label Label4{this, "Label4"};         // "Record content summary"
    forms::Label Etiquette2{this, "Etiquette2"}; // "Focus"
    forms::Label Etiquette3{this, "Etiquette3"}; // "Config."
    forms::Label Etiquette4{this, "Etiquette4"}; // "Orbit"
    forms::Label Etiquette5{this, "Etiquette5"}; // "Manoeuvre"
    forms::TextBox Texte2{this, "Texte2"};       // focus number (hidden)
    forms::TextBox Texte3{this, "Texte3"};
    forms::TextBox Texte4{this, "Texte4"};
    forms::TextBox Texte5{this, "Texte5"};
    forms::TextBox Texte6{this, "Texte6"};       // focus body
    forms::TextBox Texte7{this, "Texte7"};
    forms::TextBox Texte8{this, "Texte8"};
    forms::TextBox Texte9{this, "Texte9"};
    forms::Label Etiquette6{this, "Etiquette6"}; // "Built with"
    forms::TextBox Texte10{this, "Texte10"};
    forms::Label Etiquette7{this, "Etiquette7"}; // "Date"
    forms::TextBox Texte11{this, "Texte11"};
    forms::TextBox Texte1{this, "Texte1"};       // case title
    forms::Label Etiquette8{this, "Etiquette8"}; // "User dataset"
    forms::TextBox Texte13{this, "Texte13"};
    forms::CheckBox Check8{this, "Check8"};      // "HP"
    forms::Frame Cadre2{this, "Cadre2"};
    forms::OptionButton Option4{this, "Option4"};  // "Replace the previous"
    forms::OptionButton Option7{this, "Option7"};  // "New record"
    forms::OptionButton Option6{this, "Option6"};  // "Replace the n°"
    forms::TextBox Texte12{this, "Texte12"};
    forms::OptionButton Option5{this, "Option5"};  // "Do not save"
    forms::CommandButton Commande1{this, "Commande1"};  // "Save"
    forms::Label Etiquette1{this, "Etiquette1"};
    forms::Frame Cadre1{this, "Cadre1"};
    forms::OptionButton Option1{this, "Option1"};  // "Look at other dataset..."
    forms::OptionButton Option2{this, "Option2"};  // "Terminate the Data"
    forms::CommandButton Command1{this, "Command1"};  // "Validation"
    forms::TextBox Texte14{this, "Texte14"};      // list of all master records

    // Form-level state: kept when the form is unloaded.
    double SubRecordsChangedFlag = 0;  // 1: a sub-record number differs from the stored master record
    // The case about to run is not the saved record: the user declined to save it, or the write was
    // refused. Cleared by a successful save and at each activation.
    bool CaseLeftUnsaved = false;
    // The case the form shows while it stays on screen (master, focus, configuration, orbit and
    // manoeuvre numbers): coming back to the form from another window keeps the user's edits and save
    // choice; only another case, or a new showing, fills the summary again.
    bool Reviewing = false;
    std::array<double, 5> ReviewedCase{};

    void Commande1_Click();
    void Command1_Click();
    void ShowRecordList();

private:
    void Form_Load();
    void Form_Activate();
    void FillSummary();
    void ShowSubRecordNumbers();  // the sub-record numbers in memory, in the summary rows
    void Option4_Click();
    void Option7_Click();
    void Option6_Click();
    void Option5_Click();
    void Texte12_LostFocus();
    void Texte10_DblClick();
    void SaveChosen();
    bool SaveNumberAllowed();
    bool SaveMasterRecord();  // false when the chosen number was refused and nothing was written
    // Before a new record: edits that the data forms' records lack are said, and stored as new
    // sub-records when the user wants. False when the user cancels or a write is refused.
    bool OfferToStoreEditedSubRecords();
};

FrmManoeuvresForm& FrmManoeuvres();
