#pragma once
// The database browser: chooses the database folder and the case, shows a summary of it, lists all
// cases, copies cases to another database or for a colleague, appends a copy of the case, and hands
// the case over to the data-entry chain (the configuration form first).
#include <array>
#include <string>

#include "platform/forms/Form.h"

class FrmListeMaForm : public forms::Form {
public:
    FrmListeMaForm();

    // ---- case selection ----
    forms::HScrollBar DéfilementH1{this, "DéfilementH1"};
    forms::Label Etiquette1{this, "Etiquette1"};  // "Record n° " number / count
    forms::TextBox Texte1{this, "Texte1"};        // case title
    forms::TextBox Text5{this, "Text5"};          // database folder
    forms::Frame Frame2{this, "Frame2"};
    forms::TextBox Text1{this, "Text1"};          // beginners' note
    // ---- summary ----
    forms::Frame Frame3{this, "Frame3"};
    forms::Label Label4{this, "Label4"};
    forms::Label Label3{this, "Label3"};          // current release
    forms::Label Label6{this, "Label6"};          // "Focus"
    forms::Label Label7{this, "Label7"};          // "Config."
    forms::Label Label8{this, "Label8"};          // "Orbit"
    forms::Label Label9{this, "Label9"};          // "Manoeuvre"
    forms::TextBox Texte2{this, "Texte2"};        // focus number (hidden)
    forms::TextBox Texte3{this, "Texte3"};        // config number
    forms::TextBox Texte4{this, "Texte4"};        // orbit number
    forms::TextBox Texte5{this, "Texte5"};        // manoeuvre number
    forms::TextBox Texte6{this, "Texte6"};        // focus body
    forms::TextBox Texte7{this, "Texte7"};        // config title
    forms::TextBox Texte8{this, "Texte8"};        // orbit title
    forms::TextBox Texte9{this, "Texte9"};        // manoeuvre title
    forms::Label Label10{this, "Label10"};        // "Built with"
    forms::TextBox Texte10{this, "Texte10"};
    forms::Label Label11{this, "Label11"};        // "Date"
    forms::TextBox Texte11{this, "Texte11"};
    forms::Label Label12{this, "Label12"};        // "User dataset number"
    forms::TextBox Texte12{this, "Texte12"};
    // ---- go-to box, options, buttons ----
    forms::Label Label5{this, "Label5"};          // "Last run"
    forms::TextBox Texte13{this, "Texte13"};      // go-to box
    forms::CheckBox Check3{this, "Check3"};       // "Details"
    forms::CheckBox Check14{this, "Check14"};     // "Adjust"
    forms::CheckBox Check2{this, "Check2"};       // "Advanced features"
    forms::CheckBox Check6{this, "Check6"};       // "Communicate with others"
    forms::CommandButton Command1{this, "Command1"};  // "Run" / "Validation  and  Update"
    forms::CommandButton Command2{this, "Command2"};  // "Create a new one"
    forms::CommandButton Command4{this, "Command4"};  // "Validation direct"
    // ---- folders and the listing (seen with "Advanced features") ----
    forms::DriveListBox Drive1{this, "Drive1"};
    forms::DirListBox Dir1{this, "Dir1"};
    forms::FileListBox File1{this, "File1"};
    forms::TextBox Texte14{this, "Texte14"};      // text table of all cases
    // ---- communication panel ----
    forms::Frame Frame5{this, "Frame5"};
    forms::CheckBox Check4{this, "Check4"};       // "Make for a colleague"
    forms::CheckBox Check5{this, "Check5"};       // "Read from a colleague"
    forms::CheckBox Check1{this, "Check1"};       // "Copy in a new database"
    forms::CheckBox Check7{this, "Check7"};       // closes the panel
    // ---- copy panel ----
    forms::Frame Frame1{this, "Frame1"};
    forms::Label Label1{this, "Label1"};          // "New Database Dir"
    forms::TextBox Text2{this, "Text2"};          // target folder
    forms::Label Label2{this, "Label2"};          // "Start n°            Last"
    forms::TextBox Text3{this, "Text3"};          // first case
    forms::TextBox Text4{this, "Text4"};          // last case
    forms::CommandButton Command3{this, "Command3"};  // "Copy !"

    // Form-level state: kept when the form is unloaded.
    double ConfigFormPreloaded = 0;  // 1 once the configuration form was loaded in advance
    // Why the record named on the command line cannot run, in words for the command line; empty
    // while none was refused.
    std::string AutomaticRunRefusal;

    // Selects the case at the scroll bar's value: reads it with its sub-records and shows it.
    void SelectCase();
    // Lists every case of DataDirectory into Texte14; -1 selects the last case first.
    void ListDatabaseRecords(double selectMode);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Check3_Click();
    // The commands that read a case into memory or write the database (the scroll bar, the record
    // box, Run, Validation direct, Create a new one, Copy !, the folder lists, the exchange with a
    // colleague) are taken away while a job runs, and given back as they were at its end. Only a
    // loaded browser holds them: one loaded meanwhile shows them, and the routines refuse.
    void HoldCaseCommands(bool held);

private:
    void Form_Load();
    void Form_Activate();
    void GoToRecord();
    void Texte14_DblClick();
    void Dir1_Change();
    void Dir1_Click();
    void Command4_Click();
    // Saves the case chosen and starts the data chain; direct: the data forms validate themselves.
    void HandOver(bool direct);
    void Command1_MouseMove();
    void Check3_MouseMove();
    void Texte1_Change();
    void Texte10_DblClick();
    void Check2_Click();
    void Check6_Click();
    void Check7_Click();
    void Check4_Click();
    void Check5_Click();
    std::string DirectoryNote() const;
    void StartAutomaticRun();
    // Chooses a folder with the file chooser; empty when cancelled. zip is set when the chosen
    // file is a zipped database.
    std::string ChooseColleagueFolder(std::string& zip);
    // Sets the scroll bar's range and value without selecting.
    void SetBarQuietly(int max, int value);

    bool caseCommandsHeld_ = false;
    std::array<bool, 10> caseCommandsOffered_{};
};

FrmListeMaForm& FrmListeMa();

// The first and last case of a copy from the texts of the two boxes: a text beginning with "M"
// (any case, after blanks) means the last case (-1); a first number below -1 becomes 1; a last
// number below -1, or below first, becomes first.
void CopyRangeFromTexts(const std::string& firstText, const std::string& lastText, double& first, double& last);
