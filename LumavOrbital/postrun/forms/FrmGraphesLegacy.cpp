/*
 * Lays out eleven stacked image boxes, each with a dashed magnifier frame, beside an Excel link
 * panel and option controls, and wires all their events in the constructor. The Excel link
 * settings (program path, workbook, sheet, range) live in shared globals. Form_Load reads them
 * from the settings file in ExcelLinkFolder; the link boxes and the chooser dialogs change them,
 * and each change is written back, though only in an interactive run. The image boxes show their
 * frame on a plain left press and pick a resize cursor from the pointer's place near their edges.
 */
#include "LumavOrbital/postrun/forms/FrmGraphesLegacy.h"

#include <cmath>
#include <fstream>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunState.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/FrmDialog.h"
#include "shared/LinkSettingsFile.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"

FrmGraphesLegacyForm& frmGraphesLegacy() { return forms::FormInstance<FrmGraphesLegacyForm>(); }

namespace {

// A null container keeps the control's current one and a null caption leaves its caption as it is;
// the container is set before the move.
void Place(forms::Control& c, forms::Control* container, double left, double top, double width, double height,
           const char* caption = nullptr) {
    if (container) c.SetContainer(container);
    c.Move(left, top, width, height);
    if (caption) c.SetCaption(caption);
}

// Resolved on each call, so the file follows ExcelLinkFolder when that folder is first filled in
// by LoadLinkSettings.
std::string LinkSettingsPath() { return LinkSettingsFileIn(ExcelLinkFolder); }

}  // namespace

FrmGraphesLegacyForm::FrmGraphesLegacyForm() : Form("frmGraphesLegacy") {
    SetCaption("Lumav                                                       Brisol");
    SetVisible(false);
    Move(0, 0, 12600, 8700);

    MnuFichier.SetCaption("&File");
    MnuConfig_FichExcel.SetCaption("&Open the Excel file");
    MnuConfig_Excel.SetCaption("Path of &EXCEL.EXE ?");
    MnuEnreg_Config.SetCaption("&Save the configuration into BonLumav.ini");
    MnuImprime_graphes.SetCaption("&Imprimer les graphes");
    MnuConfig_Imprimante.SetCaption("&Configuration Impression");
    MnuQuitter_prog.SetCaption("&End");
    MnuAide.SetCaption("&Help");
    MnuLiaison.SetCaption("&Informations");
    MnuHelpBon.SetCaption("&Commentaires");
    // The File and Help headers and End stay enabled; every other menu item starts disabled.
    for (forms::Menu* m : {&MnuConfig_FichExcel, &MnuConfig_Excel, &MnuEnreg_Config, &MnuImprime_graphes,
                           &MnuConfig_Imprimante, &MnuLiaison, &MnuHelpBon})
        m->SetEnabled(false);
    MnuImprime_graphes.SetVisible(false);
    MnuConfig_Imprimante.SetVisible(false);

    // Image box 0 fills the left; the others lie under it until used.
    for (int n = 0; n <= 10; ++n) {
        Place(img(n), nullptr, 120, 120, 7200, 6000);
        img(n).SetBackColor(0x00FFFFFF);
        img(n).SetAutoRedraw(true);
        img(n).SetVisible(n == 0);
        // The magnifier area: the middle of the box, framed by four dashed lines.
        const double l = 7200 / 3.0, r = 2 * l, t = 6000 / 3.0, b = 2 * t;
        // Each row is one side as x1, y1, x2, y2: top, right, bottom, then left, closing the
        // rectangle.
        const double pts[4][4] = {{l, t, r, t}, {r, t, r, b}, {r, b, l, b}, {l, b, l, t}};
        for (int k = 0; k < 4; ++k) {
            forms::Line& line = Ligne1(4 * n + k);
            line.SetContainer(&img(n));
            line.SetPoints(pts[k][0], pts[k][1], pts[k][2], pts[k][3]);
            line.SetBorderStyle(2);
            line.SetVisible(false);
        }
    }
    img(0).SetToolTipText("Mouse: left button shows the magnifier area");

    // The right column starts at 7440, 120 past the image box's right edge (120 + 7200), and ends
    // at 12360 inside the 12600-wide form.
    const double x = 7440, w = 4920;
    Place(Cadre4, nullptr, x, 120, w, 1860, "Excel");
    Place(CmdConfigXls, &Cadre4, 120, 270, w - 240, 375, "Configuration Feuille et plage Excel");
    Place(lblFichier, &Cadre4, 120, 780, 1680, 255, "Fichier sélectionné");
    // Each text box ends at w - 120 (1860 + w - 1980), keeping a 120 margin inside the frame.
    Place(txt2, &Cadre4, 1860, 765, w - 1980, 285);
    Place(lblOnglet, &Cadre4, 120, 1140, 1680, 255, "Onglet");
    Place(txt3, &Cadre4, 1860, 1125, w - 1980, 285);
    Place(lblPlage, &Cadre4, 120, 1500, 1680, 255, "Plage de cellules");
    Place(Txt1, &Cadre4, 1860, 1485, w - 1980, 285);

    Place(Cadre3, nullptr, x, 2100, w, 1800, "");
    Place(OptionLoupe, &Cadre3, 120, 240, 3480, 255, "LOUPE cliquer avec la souris");
    Place(Text3, &Cadre3, 3720, 225, w - 3840, 285);
    Place(CocheCentrage, &Cadre3, 120, 570, 3480, 255, "Centrage Automatique");
    Place(EtiqLoupe, &Cadre3, 120, 960, 1680, 255, "Zone de Loupe");
    // Five boxes 600 apart from 1860; the last ends at 4800, again 120 inside the frame.
    for (int k = 0; k <= 4; ++k) Place(TxtLoupe(k), &Cadre3, 1860 + k * 600, 945, 540, 285);
    Place(EtiqImage, &Cadre3, 120, 1320, 1680, 255, "Taille image Loupe");
    for (int k = 0; k <= 3; ++k) Place(TxtImage(k), &Cadre3, 1860 + k * 600, 1305, 540, 285);

    Place(Check1, nullptr, x, 4020, 2040, 255, "Printer Off");
    // PrinterOffOption follows this box only once it is clicked; the checked start does not set
    // it.
    Check1.SetValue(forms::vbChecked);
    Place(Check2, nullptr, x + 2160, 4020, w - 2160, 255, "Visualisation Cubique");
    Place(Coche3(0), nullptr, x, 4380, 2040, 255, "Nouvelle vue");
    Place(Coche3(1), nullptr, x + 2160, 4380, w - 2160, 255, "Autre vue");
    Place(Coche1, nullptr, x, 4740, 2040, 255, "ref. Vorlane");
    Place(Texte1(0), nullptr, x + 2160, 4725, 1320, 285);
    Place(Texte1(1), nullptr, x + 3600, 4725, w - 3600, 285);
    Place(Text2, nullptr, x, 5100, 2040, 255, "clsLumavDraw09 2003");
    Place(Text1, nullptr, x + 2160, 5085, 1320, 285);
    Place(Etiquette3, nullptr, x + 3600, 5100, 600, 255, "30");
    Etiquette3.SetVisible(false);
    Place(lbl1, nullptr, x, 5460, w, 255, "");
    lbl1.SetVisible(false);

    // Hidden until Text1 is double-clicked; Text1's Tag records whether it is shown.
    Place(Frame1, nullptr, x, 5760, w, 900, "Zoom Current Graph");
    Frame1.SetVisible(false);
    Place(HScroll1, &Frame1, 120, 270, 3000, 255);
    Place(Texte3, &Frame1, 3240, 255, w - 3360, 285);
    // The middle value 5000 gives a zoom of exp(0) = 1, matching Texte3's starting text.
    HScroll1.SetMin(0);
    HScroll1.SetMax(10000);
    HScroll1.SetValue(5000);
    Texte3.SetText("1");

    // The button row lies 120 below the image box, whose bottom is at 6120.
    Place(cmdTracer, nullptr, 120, 6240, 1800, 375, "Graphes Excel");
    Place(Commande2, nullptr, 2040, 6240, 1800, 375, "Envoyer Img");
    Place(Commande3, nullptr, 3960, 6240, 1800, 375, "Effacer l'écran");
    Place(cmdPause, nullptr, 5880, 6240, 1440, 375, "Quitter");
    Place(Warning, nullptr, 120, 6780, 12240, 900);
    Warning.SetMultiLine(true);

    Load = [this] { Form_Load(); };
    // Commande3_Click draws on the printer only while this copy is 0.
    Check1.Click = [this] { PrinterOffOption = Check1.Value(); };
    Check2.Click = [this] {
        // View settings exist for windows 0 to 10; any other current image number leaves them
        // untouched.
        const long window = rt::CLng(CurrentImageNo);
        if (window >= 0 && window <= 10) WindowViewSettings(window).BonaxeCubique = Check2.Value();
    };
    HScroll1.Change = [this] {
        // Zoom is exp((value - 5000) / 100) to 3 significant figures: value 5069 gives exp(0.69),
        // shown as 1.99; the ends give exp(-50) and exp(50).
        Texte3.SetText(rt::CStr(ValText(FormatSignif(std::exp((HScroll1.Value() - 5000) / 100.0), 3))));
    };
    Text1.DblClick = [this] {
        if (!Text1.Tag().empty()) {
            Frame1.SetVisible(false);
            Text1.SetTag("");
        } else {
            Frame1.SetVisible(true);
            Text1.SetTag("Visible");
        }
    };
    // Only clears the PenColourRGB table to 0; nothing is drawn here.
    cmdTracer.Click = [] { PenColourRGB.Fill(0); };
    Commande3.Click = [this] { Commande3_Click(); };
    // Leaving goes through the program's orderly end, so the logs are saved and the files closed.
    cmdPause.Click = [] { EndProgram(); };
    // The form is unloaded first; the program ends only in an interactive or automatic run.
    MnuQuitter_prog.Click = [this] { QuitFromFileMenu(); };
    txt2.Change = [this] { LinkBoxChanged(txt2, ExcelLinkWorkbook); };
    txt3.Change = [this] { LinkBoxChanged(txt3, ExcelLinkSheet); };
    Txt1.Change = [this] { LinkBoxChanged(Txt1, ExcelLinkRange); };
    CmdConfigXls.Click = [this] { CmdConfigXls_Click(); };
    // The menu runs the full configuration, then shows the button and saves once more.
    MnuConfig_FichExcel.Click = [this] {
        CmdConfigXls_Click();
        CmdConfigXls.SetVisible(true);
        SaveLinkSettings();
    };
    MnuConfig_Excel.Click = [this] { ChooseExcelProgram(); };
    MnuEnreg_Config.Click = [this] { SaveLinkSettings(); };
    MnuLiaison.Click = [] {
        MsgBox(std::string("This programme use the data from an excel sheet") +
                   " Better to specify the location of the file Programme EXCEL.EXE... " +
                   " The data should be set into 3 colomns for each coordinate (x,y,z)." +
                   " The number of line is here limited to 3072." +
                   " The keyword interpreted are : RGB# or rgb# for a colour with  #: 0 à 9," +
                   " LIGNE# or ligne# for a line type  #: 0 à 9 for thick lines , #: 10 à 19 for doted lines, or " +
                   " a first cell empty (in the column  X) to indicate a dicontinuity in the plot (Pen Up), " +
                   " an automatically the color is modified.",
               vbInformation + vbOKCancel, "Information on Help");
    };
    MnuHelpBon.Click = [] { MsgBox("", vbInformation + vbOKCancel, "For information on Help !"); };

    // With Shift held, the window number kept in the last image box's Tag becomes the current one.
    for (int k = 0; k <= 1; ++k)
        Coche3(k).MouseDown = [this](int, int shift, double, double) {
            if (shift == forms::vbShiftMask) CurrentImageNo = ValText(img(10).Tag());
        };
    // One handler is shared by both boxes: a click brings both forward and a double click sends
    // both back, each changing Etiquette3's colour.
    Texte1(0).Click = Texte1(1).Click = [this] {
        Texte1(0).ZOrder(0);
        Texte1(1).ZOrder(0);
        Etiquette3.SetForeColor(0x00FF8080);
    };
    Texte1(0).DblClick = Texte1(1).DblClick = [this] {
        Texte1(0).ZOrder(1);
        Texte1(1).ZOrder(1);
        Etiquette3.SetForeColor(0x000000FF);
    };
    Cadre3.MouseMove = [this](int, int, double, double) { Cadre3.ZOrder(0); };
    lbl1.Click = [this] { lbl1.ZOrder(0); };
    Warning.Click = [this] { Warning.ZOrder(0); };
    for (int n = 0; n <= 10; ++n) {
        img(n).MouseDown = [this, n](int button, int shift, double, double) { ImageMouseDown(n, button, shift); };
        img(n).MouseUp = [this, n](int button, int shift, double, double) { ImageMouseUp(n, button, shift); };
        img(n).MouseMove = [this, n](int button, int shift, double px, double py) {
            // The cursor is left alone while the right button or a plain left button is held; with
            // no button, or another combination such as left with Shift, it follows ResizeCursor.
            const bool dragging = button == forms::vbRightButton || (button == 0 && shift == forms::vbShiftMask) ||
                                  (button == forms::vbLeftButton && shift == 0);
            if (button != 0 && dragging) return;
            forms::PictureBox& box = img(n);
            box.SetMousePointer(
                ResizeCursor(px, py, box.ScaleLeft(), box.ScaleTop(), box.ScaleWidth(), box.ScaleHeight()));
        };
    }
}

// Form_Load copies the stored link values into the boxes, where LinkBoxChanged finds them equal
// and saves nothing. In an automatic run, box 0 is brought forward and raised 1100 above the top
// of its container.
void FrmGraphesLegacyForm::Form_Load() {
    LoadLinkSettings();
    txt2.SetText(ExcelLinkWorkbook);
    txt3.SetText(ExcelLinkSheet);
    Txt1.SetText(ExcelLinkRange);
    // Only box 0 got a tooltip in the constructor; the others copy it here.
    for (int n = 1; n <= 10; ++n) img(n).SetToolTipText(img(0).ToolTipText());
    if (RunMode == RunModes::Automatic) {
        SetTop(2250);
        SetLeft(1000);
        img(0).ZOrder(0);
        img(0).SetTop(-1100);
        img(0).SetLeft(15);
    }
}

void FrmGraphesLegacyForm::LoadLinkSettings() {
    // A folder set elsewhere is kept; only an empty one falls back to the current directory.
    if (!LinkFolderKnown || ExcelLinkFolder.empty()) {
        if (ExcelLinkFolder.empty()) ExcelLinkFolder = rt::CurDir();
        LinkFolderKnown = true;
    }
    lbl1.SetVisible(false);
    // Only the first line is read; a missing file leaves all four globals as they were.
    std::ifstream in(LinkSettingsPath(), std::ios::binary);
    if (!in) return;
    std::string line;
    std::getline(in, line);
    // Drops the carriage return of a CRLF line before parsing.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The current values are the parser's starting values, and all four are copied back
    // afterwards.
    LinkSettingsValues v{ExcelExePath, ExcelLinkWorkbook, ExcelLinkSheet, ExcelLinkRange};
    ParseLinkSettingsLine(line, v);
    ExcelExePath = v[0];
    ExcelLinkWorkbook = v[1];
    ExcelLinkSheet = v[2];
    ExcelLinkRange = v[3];
}

bool FrmGraphesLegacyForm::SaveLinkSettings() {
    // Outside an interactive run nothing is written and the result is false.
    if (RunMode != RunModes::Interactive) return false;
    return SaveLinkSettingsIn(ExcelLinkFolder, {ExcelExePath, ExcelLinkWorkbook, ExcelLinkSheet, ExcelLinkRange},
                              linkWriteFailureSaid_);
}

void FrmGraphesLegacyForm::LinkBoxChanged(forms::TextBox& box, std::string& stored) {
    // Equal text means no change, so programmatic fills such as Form_Load's cause no save.
    if (box.Text() == stored) return;
    stored = box.Text();
    SaveLinkSettings();
}

// A non-empty value hides and clears the lbl1 warning and gives true. An empty one shows the
// message in front, still saves the settings, and gives false.
bool FrmGraphesLegacyForm::CheckChoice(const std::string& value, const std::string& message) {
    if (!value.empty()) {
        lbl1.ZOrder(1);
        lbl1.SetCaption("");
        lbl1.SetVisible(false);
        return true;
    }
    lbl1.SetCaption(message);
    lbl1.SetVisible(true);
    lbl1.ZOrder(0);
    SaveLinkSettings();
    return false;
}

namespace {

// The program's file chooser, modal; the chosen path, or `start` when the user cancels.
std::string ChooseFile(const std::string& filter, const std::string& start) {
    FrmDialogForm& d = frmDialog();
    d.InitDir.SetText(start.empty() ? rt::CurDir() : start);
    d.Filename.SetText("");
    d.Filter.SetText(filter);
    d.Action.SetValue(forms::vbChecked);
    d.Show(forms::vbModal);
    // The Cancel mark is cleared so the next use of the dialog is not read as cancelled.
    if (d.Tag() == "Cancel") {
        d.SetTag("");
        return start;
    }
    // On OK with an empty file name the result is empty, which CheckChoice then rejects.
    return d.Filename.Text().empty() ? std::string() : d.InitDir.Text();
}

}  // namespace

void FrmGraphesLegacyForm::ChooseExcelProgram() {
    // The file's values are reloaded as the starting point; any exception is swallowed, so a
    // failed choice leaves the form running.
    try {
        LoadLinkSettings();
        ExcelExePath = ChooseFile("*.exe", ExcelExePath);
        // Cancel keeps the previous path (ChooseFile returns start), so it passes the check and is
        // saved again.
        if (CheckChoice(ExcelExePath, "Vous n'avez pas sélectionné Excel.exe, Recommancez!")) SaveLinkSettings();
    } catch (const std::exception&) {
    }
}

// Each of the three answers is saved as soon as it is accepted, so a later rejection keeps the
// earlier ones. The workbook is stored before its check, so an empty choice is saved empty by
// CheckChoice.
void FrmGraphesLegacyForm::CmdConfigXls_Click() {
    LoadLinkSettings();
    // Without a known Excel program, the user chooses it first.
    if (ExcelExePath.empty()) ChooseExcelProgram();
    ExcelLinkWorkbook = ChooseFile("*.x*", ExcelLinkWorkbook);
    if (!CheckChoice(ExcelLinkWorkbook, "You did'nt select the file, Re-try!")) return;
    txt2.SetText(ExcelLinkWorkbook);
    SaveLinkSettings();
    const std::string sheet =
        InputBox("Select first the name of a sheet of the workbook " + ExcelLinkWorkbook + "  for example: aBri",
                 "Name of the sheet", ExcelLinkSheet.empty() ? "aBri" : ExcelLinkSheet);
    if (!CheckChoice(sheet, "You did'nt select the sheet as required  , Re-try!")) return;
    ExcelLinkSheet = sheet;
    txt3.SetText(sheet);
    SaveLinkSettings();
    std::string range = InputBox("Select a range of cells into " + ExcelLinkWorkbook + " [" + ExcelLinkSheet + "]" +
                                     "  par exemple D13:F55",
                                 "Range of cells", ExcelLinkRange.empty() ? "D13:F55" : ExcelLinkRange);
    // An answer without a colon, such as "D13F55", is emptied so CheckChoice rejects it with the
    // range message.
    if (range.find(':') == std::string::npos) range.clear();
    if (!CheckChoice(range, "You did'nt select the rage of cells as required , please put \":\" between the first "
                            "cell and the las one like A1:C200  , Re-try!"))
        return;
    ExcelLinkRange = range;
    Txt1.SetText(range);
    SaveLinkSettings();
}

void FrmGraphesLegacyForm::ImageMouseDown(int n, int button, int shift) {
    // Only a plain left press shows this box's four frame lines and selects the magnifier option;
    // any press brings the box forward and clears its Tag.
    if (button == forms::vbLeftButton && shift == 0) {
        for (int k = 0; k < 4; ++k) Ligne1(4 * n + k).SetVisible(true);
        OptionLoupe.SetValue(true);
    }
    img(n).ZOrder(0);
    img(n).SetTag("");
}

void FrmGraphesLegacyForm::ImageMouseUp(int n, int button, int shift) {
    // A right release or Shift with no button returns before the Tag is cleared; a combination
    // that is neither these nor a plain left release gets a warning first.
    if (button == forms::vbRightButton || (button == 0 && shift == forms::vbShiftMask)) return;
    if (!(button == forms::vbLeftButton && shift == 0)) UserWarning("A complèter...");
    img(n).SetTag("");
}

void FrmGraphesLegacyForm::Commande3_Click() {
    // The boxes exist for windows 0 to 10 only.
    const long last = std::min(10L, rt::CLng(CurrentImageNo));
    for (long i = 1; i <= last; ++i) {
        forms::PictureBox& box = img(static_cast<int>(i));
        box.Cls();
        // Boxes shrink to 800 square, staggered by 100: box 3 goes to 310, 310.
        box.Move(100.0 * i + 10, 100.0 * i + 10, 800, 800);
        box.SetVisible(false);
    }
    if (PrinterOffOption == 0) {
        forms::PrinterObject& p = forms::Printer;
        // Fills the printer's whole scale area with the same colour as the image boxes'
        // background.
        p.Line(p.ScaleLeft(), p.ScaleTop(), p.ScaleLeft() + p.ScaleWidth(), p.ScaleTop() + p.ScaleHeight(),
               0x00FFFFFF, forms::BoxStyle::BF);
    }
    cmdTracer.ZOrder(0);
}

void FrmGraphesLegacyForm::QuitFromFileMenu() {
    UnloadForm();
    if (RunMode == RunModes::Interactive || RunMode == RunModes::Automatic) EndProgram();
}

// Zone 1 is near the origin edge and zone 2 near the far edge. The first test uses a 5% band; any
// hit widens the band to 15% for the final zones. With scale 0, 0, 7200, 6000: (100, 100) gives h
// = v = 1, hence 8. (100, 3000) gives h = 1 and v = 0 after widening (3000 is over 900 from both
// edges), hence 9. (500, 500) misses the 5% bands (360 and 300), so it gives 0 even though it lies
// inside 15%.
int ResizeCursor(double x, double y, double scaleLeft, double scaleTop, double scaleWidth, double scaleHeight) {
    auto zone = [](double v, double origin, double size, double margin, bool positive) {
        if (positive || size >= 0) {
            if (v - origin < margin) return 1;
            if (origin + size - v < margin) return 2;
        } else {
            if (origin - v < margin) return 1;
            if (v - (origin + size) < margin) return 2;
        }
        return 0;
    };
    double mx = std::abs(scaleWidth) * 0.05, my = std::abs(scaleHeight) * 0.05;
    int h = zone(x, scaleLeft, scaleWidth, mx, false), v = zone(y, scaleTop, scaleHeight, my, false);
    if (h != 0 || v != 0) {
        mx *= 3;
        my *= 3;
        h = zone(x, scaleLeft, scaleWidth, mx, true);
        v = zone(y, scaleTop, scaleHeight, my, true);
    }
    // Top-left or bottom-right corners give 8, the other two corners 6, a side edge alone 9, a top
    // or bottom edge alone 7.
    if ((h == 1 && v == 1) || (h == 2 && v == 2)) return 8;
    if ((h == 1 && v == 2) || (h == 2 && v == 1)) return 6;
    if (h != 0) return 9;
    if (v != 0) return 7;
    return 0;
}
