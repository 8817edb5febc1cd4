#pragma once
// The program's own modal file and folder chooser. A caller sets InitDir (start folder, or folder and
// file), Filename and Filter, ticks Action and shows the form modally; once it hides, the form's Tag
// is "Cancel" when the user cancelled, otherwise InitDir holds the chosen full path, InitJustDir the
// folder it showed and Filename the file name alone. On Linux the drive list holds the root "/".
#include <string>

#include "platform/forms/Form.h"

// The program's chooser, or the drawing library's own copy of it: captioned "Explorer Tree" with
// French labels, its "Annuler" only hides it (no "Cancel" tag, InitDir left as it is), OK sets
// InitDir alone, and its tag is never cleared.
enum class ChooserCopy { Program, DrawingLibrary };

class FrmDialogForm : public forms::Form {
public:
    FrmDialogForm() : FrmDialogForm(ChooserCopy::Program) {}
    explicit FrmDialogForm(ChooserCopy copy);

    forms::CheckBox Action{this, "Action"};      // ticked by the caller: shows the chooser panel
    forms::Frame Cadre1{this, "Cadre1"};
    // Labels 0 "File Name", 2 "Drive", 3 "File type", 4 "Sub directory" (1 is unused).
    forms::ControlArray<forms::Label> Etiquette1{this, "Etiquette1", 0, 4};
    forms::TextBox Filename{this, "Filename"};
    forms::FileListBox Fichier1{this, "Fichier1"};
    forms::TextBox Filter{this, "Filter"};
    forms::TextBox InitDir{this, "InitDir"};
    forms::DirListBox Répertoire1{this, "Répertoire1"};
    forms::ComboBox ListeModifiable1{this, "ListeModifiable1"};  // folders visited, in order
    forms::DriveListBox Lecteur1{this, "Lecteur1"};
    forms::CommandButton Commande1{this, "Commande1"};  // "OK"
    forms::CommandButton Commande2{this, "Commande2"};  // "Cancel"
    forms::TextBox InitJustDir{this, "InitJustDir"};

    // dirOut := the text up to and including its last separator; fileOut := the rest. A text
    // without a separator gives its first character as the folder part.
    static void SplitPath(const std::string& full, std::string& dirOut, std::string& fileOut);
    void SelectFileInList(const std::string& name);
    void RememberDriveDirectory(const std::string& drive);

private:
    const ChooserCopy copy_;
    void Action_Click();
    void InitDir_Change();
    void Filter_Change();
    void Fichier1_Click();
    void Répertoire1_Click();
    void Répertoire1_Change();
    void Lecteur1_Change();
    void Commande1_Click();
    void Commande2_Click();
};

FrmDialogForm& frmDialog();
