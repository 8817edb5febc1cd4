#pragma once
// The older stand-alone drawing window ("3D from Excel"). The main window keeps its menu entry
// disabled, so it is reached only from code; it draws nothing itself. Its image boxes, magnifier
// and spreadsheet-link boxes behave as they always did.
#include <string>

#include "platform/forms/Form.h"

class FrmGraphesLegacyForm : public forms::Form {
public:
    FrmGraphesLegacyForm();

    // Menus; every entry but "&End" stays disabled.
    forms::Menu MnuFichier{this, "MnuFichier"};  // "&File"
    forms::Menu MnuConfig_FichExcel{this, "MnuConfig_FichExcel", &MnuFichier};
    forms::Menu MnuConfig_Excel{this, "MnuConfig_Excel", &MnuFichier};
    forms::Menu MnuEnreg_Config{this, "MnuEnreg_Config", &MnuFichier};
    forms::Menu MnuImprime_graphes{this, "MnuImprime_graphes", &MnuFichier};
    forms::Menu MnuConfig_Imprimante{this, "MnuConfig_Imprimante", &MnuFichier};
    forms::Menu MnuQuitter_prog{this, "MnuQuitter_prog", &MnuFichier};
    forms::Menu MnuAide{this, "MnuAide"};  // "&Help"
    forms::Menu MnuLiaison{this, "MnuLiaison", &MnuAide};
    forms::Menu MnuHelpBon{this, "MnuHelpBon", &MnuAide};

    // The image boxes, each with the four dashed lines of its magnifier area (4n to 4n+3).
    forms::ControlArray<forms::PictureBox> img{this, "img", 0, 10};
    forms::ControlArray<forms::Line> Ligne1{this, "Ligne1", 0, 43};
    forms::TextBox Warning{this, "Warning"};  // log box

    // Magnifier.
    forms::Frame Cadre3{this, "Cadre3"};
    forms::OptionButton OptionLoupe{this, "OptionLoupe"};      // "LOUPE cliquer avec la souris"
    forms::CheckBox CocheCentrage{this, "CocheCentrage"};      // "Centrage Automatique"
    forms::TextBox Text3{this, "Text3"};
    forms::Label EtiqLoupe{this, "EtiqLoupe"};                 // "Zone de Loupe"
    forms::ControlArray<forms::TextBox> TxtLoupe{this, "TxtLoupe", 0, 4};
    forms::Label EtiqImage{this, "EtiqImage"};                 // "Taille image Loupe"
    forms::ControlArray<forms::TextBox> TxtImage{this, "TxtImage", 0, 3};

    // Spreadsheet link.
    forms::Frame Cadre4{this, "Cadre4"};
    forms::CommandButton CmdConfigXls{this, "CmdConfigXls"};   // "Configuration Feuille et plage Excel"
    forms::Label lblFichier{this, "lblFichier"};               // "Fichier sélectionné"
    forms::TextBox txt2{this, "txt2"};                         // workbook
    forms::Label lblOnglet{this, "lblOnglet"};                 // "Onglet"
    forms::TextBox txt3{this, "txt3"};                         // sheet
    forms::Label lblPlage{this, "lblPlage"};                   // "Plage de cellules"
    forms::TextBox Txt1{this, "Txt1"};                         // cell range

    forms::CheckBox Check1{this, "Check1"};  // "Printer Off"
    forms::CheckBox Check2{this, "Check2"};  // "Visualisation Cubique"
    forms::ControlArray<forms::CheckBox> Coche3{this, "Coche3", 0, 1};  // "Nouvelle vue", "Autre vue"
    forms::CheckBox Coche1{this, "Coche1"};  // "ref. Vorlane"
    forms::ControlArray<forms::TextBox> Texte1{this, "Texte1", 0, 1};
    forms::Label Text2{this, "Text2"};       // "clsLumavDraw09 2003"
    forms::Label Etiquette3{this, "Etiquette3"};  // "30", hidden
    forms::Label lbl1{this, "lbl1"};         // message of the link commands, hidden
    forms::TextBox Text1{this, "Text1"};
    forms::Frame Frame1{this, "Frame1"};     // "Zoom Current Graph"
    forms::HScrollBar HScroll1{this, "HScroll1"};
    forms::TextBox Texte3{this, "Texte3"};   // zoom factor

    forms::CommandButton cmdTracer{this, "cmdTracer"};  // "Graphes Excel"
    forms::CommandButton Commande2{this, "Commande2"};  // "Envoyer Img"
    forms::CommandButton Commande3{this, "Commande3"};  // "Effacer l'écran"
    forms::CommandButton cmdPause{this, "cmdPause"};    // "Quitter"

    // "&End" of the File menu: the form unloads; the program ends (orderly) unless RunMode is 0.5.
    void QuitFromFileMenu();
    // The link settings from BonLumav.ini into the program's values; a missing file changes nothing.
    void LoadLinkSettings();
    // The four link values written whole to BonLumav.ini (outside read-only runs); false when refused
    // or failed (a failure is said, naming the file, once until a write succeeds again).
    bool SaveLinkSettings();
    // Workbook, sheet and range chosen in turn; an empty choice stops with a message in lbl1.
    void CmdConfigXls_Click();

    bool LinkFolderKnown = false;  // the first load takes the current folder

private:
    void Form_Load();
    void LinkBoxChanged(forms::TextBox& box, std::string& stored);
    bool CheckChoice(const std::string& value, const std::string& message);
    void ChooseExcelProgram();
    void ImageMouseDown(int n, int button, int shift);
    void ImageMouseUp(int n, int button, int shift);
    void Commande3_Click();

    bool linkWriteFailureSaid_ = false;  // the last write of BonLumav.ini failed and that was said
};

FrmGraphesLegacyForm& frmGraphesLegacy();

// Mouse pointer over a picture box: the resize zone under (x, y) for a box with the given scale
// origin and size. 0 default, 6 north-east/south-west, 7 north-south, 8 north-west/south-east,
// 9 west-east.
int ResizeCursor(double x, double y, double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight);
