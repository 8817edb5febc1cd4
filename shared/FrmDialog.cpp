/*
 * Runs the file and folder chooser. The caller's InitDir text, read while the form is hidden,
 * positions the folder, drive and file lists. The list events then keep Filename, InitDir and the
 * visited-folder combo in step with each other. Tags on controls ("encours", "memo") mark updates
 * the form makes itself, so the Change and Click handlers these set off return early instead of
 * looping. OK and Cancel write the answer into InitDir, InitJustDir and the form's Tag before
 * hiding.
 */
#include "shared/FrmDialog.h"

#include <exception>

#include "shared/ResumeNext.h"
#include "shared/TextRoutines.h"

namespace {

// Filter text colours: red flags any pattern other than "*.*".
constexpr long kRed = 0x000000FFL;
constexpr long kBlack = 0x00000000L;

// A folder as the lists take it: without a trailing separator, except the root itself.
std::string FolderOf(const std::string& dir) {
    // For example, "/home/x/" gives "/home/x", while "/" stays "/", because a one-character text
    // is never shortened.
    std::string d = dir;
    while (d.size() > 1 && (d.back() == '/' || d.back() == '\\')) d.pop_back();
    return d;
}

}  // namespace

FrmDialogForm& frmDialog() { return forms::FormInstance<FrmDialogForm>(); }

FrmDialogForm::FrmDialogForm(ChooserCopy copy) : Form("frmDialog"), copy_(copy) {
    // The drawing library's copy takes French captions; its other differences lie in Load,
    // Activate and the two buttons.
    const bool library = copy_ == ChooserCopy::DrawingLibrary;
    SetCaption(library ? "Explorer Tree" : "Explorer tree");
    SetVisible(false);
    SetBorderStyle(3);
    Move(0, 0, 6600, 5520);

    Action.SetCaption("Action");
    Action.Move(120, 4560, 1215, 255);
    Action.SetVisible(false);
    InitJustDir.Move(1440, 4560, 1215, 315);
    InitJustDir.SetVisible(false);

    Cadre1.SetCaption("");
    Cadre1.Move(120, 120, 6240, 4320);
    Cadre1.SetVisible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Filename, &Fichier1, &Filter, &InitDir, &Répertoire1, &ListeModifiable1, &Lecteur1, &Commande1,
             &Commande2})
        c->SetContainer(&Cadre1);
    for (auto& l : Etiquette1) l.SetContainer(&Cadre1);

    Etiquette1(0).SetCaption(library ? "Nom de fichier" : "File Name");
    Etiquette1(0).Move(120, 240, 2900, 255);
    Etiquette1(1).SetCaption("");
    Etiquette1(1).Move(120, 3700, 600, 255);
    Etiquette1(1).SetVisible(false);
    Filename.SetText("Filename");
    Filename.Move(120, 500, 2900, 315);
    Fichier1.Move(120, 880, 2900, 2100);
    Etiquette1(3).SetCaption(library ? "Type de fichier" : "File type");
    Etiquette1(3).Move(120, 3060, 2900, 255);
    Filter.SetText("Filter");
    Filter.Move(120, 3320, 2900, 315);

    Etiquette1(4).SetCaption(library ? "Dossier" : "Sub directory");
    Etiquette1(4).Move(3180, 240, 2940, 255);
    InitDir.SetText("InitDir");
    InitDir.Move(3180, 500, 2940, 315);
    Répertoire1.Move(3180, 880, 2940, 1680);
    ListeModifiable1.SetText("ListeModifiable1");
    ListeModifiable1.Move(3180, 2640, 2940, 315);
    Etiquette1(2).SetCaption(library ? "Lecteur" : "Drive");
    Etiquette1(2).Move(3180, 3060, 2940, 255);
    Lecteur1.Move(3180, 3320, 2940, 315);

    Commande1.SetCaption("OK");
    Commande1.SetDefault(true);
    Commande1.Move(3180, 3780, 1335, 375);
    Commande2.SetCaption(library ? "Annuler" : "Cancel");
    Commande2.SetCancel(true);
    Commande2.Move(4785, 3780, 1335, 375);

    Load = [this] {
        if (copy_ == ChooserCopy::Program) SetTag("");
        Filter.SetText("*.*");
    };
    // Only the program's copy clears the Tag at each activation, so a "Cancel" left from an
    // earlier showing is not read as this one's answer.
    if (copy_ == ChooserCopy::Program) Activate = [this] { SetTag(""); };
    Action.Click = [this] { Action_Click(); };
    InitDir.Change = [this] { InitDir_Change(); };
    Filter.Change = [this] { Filter_Change(); };
    Fichier1.Click = [this] { Fichier1_Click(); };
    Répertoire1.Click = [this] { Répertoire1_Click(); };
    Répertoire1.Change = [this] { Répertoire1_Change(); };
    Lecteur1.Change = [this] { Lecteur1_Change(); };
    Commande1.Click = [this] { Commande1_Click(); };
    Commande2.Click = [this] { Commande2_Click(); };
}

void FrmDialogForm::SplitPath(const std::string& full, std::string& dirOut, std::string& fileOut) {
    SplitFilePath(full, dirOut, fileOut);
    // A text without a separator, such as "abc", gives the folder "a" and the file "bc"; an empty
    // text leaves both parts as SplitFilePath set them.
    if (dirOut.empty() && !full.empty()) {
        dirOut = full.substr(0, 1);
        fileOut = full.substr(1);
    }
}

void FrmDialogForm::SelectFileInList(const std::string& name) {
    // The match is exact; with no match, the list selection is left as it was.
    for (int i = 0; i < Fichier1.ListCount(); ++i) {
        if (Fichier1.List(i) == name) {
            QuietStep([&] { Fichier1.SetListIndex(i); });
            return;
        }
    }
}

void FrmDialogForm::Action_Click() {
    // SetValue below raises Click again. The "encours" Tag makes that nested call return, and
    // unticking lets the caller's next tick open the panel once more.
    if (Action.Tag() == "encours") return;
    if (Action.Value() != forms::vbChecked) return;
    Cadre1.SetVisible(true);
    Action.SetTag("encours");
    Action.SetValue(forms::vbUnchecked);
    Action.SetTag("");
}

// The caller's start path: only while the form is hidden; the form's own updates of the box while
// it is open change nothing.
void FrmDialogForm::InitDir_Change() {
    if (Visible() || InitDir.Tag() == "encours") return;
    InitDir.SetTag("encours");
    std::string dir, file;
    SplitPath(InitDir.Text(), dir, file);
    Filename.SetText(file);
    const std::string folder = FolderOf(dir);
    // The folder list is set first, then the drive, then the file list; the file is selected only
    // once the file list shows its folder.
    QuietStep([&] { Répertoire1.SetPath(folder); });
    QuietStep([&] { Lecteur1.SetDrive(PathRoot(InitDir.Text())); });
    QuietStep([&] { Fichier1.SetPath(folder); });
    SelectFileInList(file);
    InitDir.SetTag("");
}

void FrmDialogForm::Filter_Change() {
    QuietStep([&] { Fichier1.SetPattern(Filter.Text()); });
    // Filename is then refreshed, since the new pattern may have dropped the selected file.
    Filter.SetForeColor(Filter.Text() == "*.*" ? kBlack : kRed);
    Fichier1_Click();
}

void FrmDialogForm::Fichier1_Click() {
    const bool ok = QuietStep([&] {
        // With nothing selected, the first file is taken, so Filename follows the list whenever it
        // holds files.
        if (Fichier1.ListIndex() < 0 && Fichier1.ListCount() > 0) Fichier1.SetListIndex(0);
        Filename.SetText(Fichier1.FileName());
    });
    // When the step fails, the name is cleared rather than left over from another folder.
    if (!ok) Filename.SetText("");
}

void FrmDialogForm::Répertoire1_Click() {
    const bool ok = QuietStep([&] {
        const int i = Répertoire1.ListIndex();
        if (i >= 0) Répertoire1.SetPath(Répertoire1.List(i));
        // The "encours" Tag keeps InitDir_Change from repositioning the lists while the box is set
        // from here.
        InitDir.SetTag("encours");
        InitDir.SetText(Répertoire1.Path());
        InitDir.SetTag("");
        Fichier1.SetPath(Répertoire1.Path());
    });
    // Cleared again in case the step stopped before its own clearing.
    InitDir.SetTag("");
    if (!ok) Filename.SetText("");
    Fichier1_Click();
}

void FrmDialogForm::Répertoire1_Change() {
    // "memo" is set while RememberDriveDirectory moves the list, so those moves are not added to
    // the visited folders.
    if (Répertoire1.Tag() == "memo") return;
    ListeModifiable1.AddItem(Répertoire1.Path());
}

// The last folder visited on that drive (on Linux every path is on the root "/").
void FrmDialogForm::RememberDriveDirectory(const std::string& drive) {
    std::string found;
    // The search starts from the newest entry and matches on the first character only. On Linux,
    // where every path starts with "/", this takes the last folder visited.
    for (int i = ListeModifiable1.ListCount() - 1; i >= 0; --i) {
        const std::string p = ListeModifiable1.List(i);
        if (!p.empty() && !drive.empty() && p[0] == drive[0]) {
            found = p;
            break;
        }
    }
    Répertoire1.SetTag("memo");
    QuietStep([&] { Répertoire1.SetPath(drive); });
    if (!found.empty()) QuietStep([&] { Répertoire1.SetPath(found); });
    Répertoire1.SetTag("");
    // Brings InitDir, the file list and Filename in line with the folder now shown.
    Répertoire1_Click();
}

// The remembered folder of the drive is the one shown after a drive change.
void FrmDialogForm::Lecteur1_Change() { RememberDriveDirectory(Lecteur1.Drive()); }

void FrmDialogForm::Commande1_Click() {
    std::string path = Fichier1.Path();
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += "/";
    // The program's copy keeps the caller's text before InitDir is overwritten with the full path.
    if (copy_ == ChooserCopy::Program) InitJustDir.SetText(InitDir.Text());
    // The form is still visible here, so InitDir_Change returns at once and leaves the lists as
    // they are; Hide comes only after.
    InitDir.SetText(path + Filename.Text());
    Hide();
}

void FrmDialogForm::Commande2_Click() {
    if (copy_ == ChooserCopy::DrawingLibrary) {
        Hide();
        return;
    }
    // Clears both paths and sets the Tag "Cancel", the caller's sign that nothing was chosen.
    InitDir.SetText("");
    InitJustDir.SetText("");
    SetTag("Cancel");
    Hide();
}
