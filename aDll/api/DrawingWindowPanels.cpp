// The drawing window's panels: the zoom controls on the toolbar, the back-colour frame, the hidden
// frames (print and view check boxes, the clear-screen and spreadsheet buttons, the magnifier
// read-outs), the bottom toolbar, and the spreadsheet link's choosing commands.
#include <exception>
#include <initializer_list>
#include <string>

#include "aDll/api/ExcelLink.h"
#include "aDll/api/FrmDialogCopy.h"
#include "aDll/api/FrmGraphes.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/XlsPlot.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Printer.h"
#include "platform/runtime/Numbers.h"
#include "shared/ResumeNext.h"

namespace {
// A handler whose failure is reported rather than passed to the toolkit.
template <class F>
auto Reported(const char* name, F&& f) {
    return [name, f] { ReportedStep([name] { DllWarning(std::string(name) + " fail"); }, f); };
}

forms::FontSpec SmallFont() {
    forms::FontSpec f;
    f.Name = "Arial";
    f.Size = 6;
    return f;
}

constexpr int kToolbarImages[17][2] = {{1, 7},  {2, 10}, {3, 4},   {4, 0},   {5, 5},   {6, 6},  {7, 0},  {8, 149}, {9, 105},
                                       {10, 84}, {11, 0}, {12, 3}, {13, 66}, {14, 258}, {15, 0}, {16, 27}, {17, 48}};

// The chooser's path for a start path and a filter; the library's chooser leaves its path box alone
// on a cancel, so a cancel without browsing keeps the start path.
std::string ChoosePath(const std::string& start, const std::string& filter) {
    FrmDialogForm& d = LibraryFrmDialog();
    d.Filter.SetText(filter);
    d.InitDir.SetText(start);
    d.Action.SetValue(forms::vbChecked);
    d.Show(forms::vbModal);
    return d.InitDir.Text();
}
}  // namespace

void FrmGraphesForm::BuildPanels() {
    // Zoom coefficient and trims: two rows of the top toolbar, bars above their captions.
    const forms::FontSpec small = SmallFont();
    for (forms::Control* c : std::initializer_list<forms::Control*>{&HSzoom, &Label3, &HScroll5, &Label4, &VScroll1, &Label5,
                                                                    &HScroll3, &HScroll4, &Text5, &Text10}) {
        c->SetContainer(&Toolbar1);
        c->SetVisible(false);
    }
    HSzoom.Move(13500, 0, 2055, 210);
    HSzoom.SetMax(8000);
    HSzoom.SetLargeChange(100);
    HSzoom.SetValue(1);
    Label3.Move(13500, 210, 2055, 210);
    Label3.SetFont(small);
    Label3.SetCaption("Zoom Coefficient");
    Label3.SetToolTipText("refined ZOOM");
    HScroll5.Move(15615, 0, 1215, 210);
    HScroll5.SetMin(-100);
    HScroll5.SetMax(100);
    HScroll5.SetLargeChange(10);
    Label4.Move(15615, 210, 1215, 210);
    Label4.SetFont(small);
    Label4.SetCaption("Trim center X: ");
    Label4.SetToolTipText("Change a little bit the center position along X");
    VScroll1.Move(16890, 0, 255, 420);
    VScroll1.SetMin(100);
    VScroll1.SetMax(-100);
    VScroll1.SetValue(0);
    VScroll1.SetLargeChange(10);
    Label5.Move(17205, 105, 1215, 210);
    Label5.SetFont(small);
    Label5.SetCaption("Trim center Y: ");
    Label5.SetToolTipText("Change a little bit the center position along Y");
    HScroll3.Move(18480, 0, 615, 210);
    HScroll3.SetValue(9);
    HScroll3.SetLargeChange(3);
    HScroll4.Move(18480, 210, 615, 210);
    HScroll4.SetMax(1000);
    HScroll4.SetLargeChange(100);
    Text5.Move(19140, 0, 795, 210);
    Text5.SetFont(small);
    Text5.SetText("Thrust tic");
    Text10.Move(19140, 210, 795, 210);
    Text10.SetFont(small);
    Text10.SetText("Starting");

    // Rubber-band rectangles, one set of four dotted lines per picture box.
    for (int i = 0; i <= 111; ++i) {
        forms::Line& l = Ligne1(i);
        l.SetContainer(&img(i / 4));
        l.SetBorderStyle(3);
        l.SetVisible(false);
    }

    Toolbar2.SetAlign(forms::vbAlignBottom);
    Toolbar2.Move(0, 8280, 19965, 750);
    Toolbar2.SetVisible(false);
    Toolbar2.SetImageList(&ImageListForToolBarAdd1);
    Toolbar2.AddButton("", forms::tbrDefault, 0, "", "TT");
    Toolbar2.ButtonClick = [this](int) {
        for (int i = 1; i <= 114; ++i) {
            QuietStep([&] { Toolbar2.SetButtonCaption(i, std::to_string(i)); });
            QuietStep([&] {
                ImageListForToolBarAdd1.ListImage(i);  // an image the list does not hold is passed over
                Toolbar2.SetButtonImage(i, i);
            });
        }
    };

    // Back colour of a picture box.
    Frame2.SetVisible(false);
    Frame2.SetCaption("Image BackColor Change");
    Frame2.Move(12240, 3840, 4455, 1695);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Label1, &Text3(0), &Text3(1), &Text3(2), &Text3(3),
                                                                    &Command1(0), &Command1(1)})
        c->SetContainer(&Frame2);
    Label1.SetCaption("Input BackColor Red, Green, Blue: 0 to 255");
    Label1.Move(120, 300, 4215, 255);
    const char* colours[] = {"0", "0", "60"};
    for (int i = 0; i < 3; ++i) {
        Text3(i).Move(120 + 735 * i, 660, 615, 315);
        Text3(i).SetText(colours[i]);
    }
    Text3(3).Move(2325, 660, 1215, 315);
    Text3(3).SetText("Test");
    Command1(0).SetCaption("OK");
    Command1(0).Move(120, 1140, 1095, 375);
    Command1(1).SetCaption("Cancel");
    Command1(1).Move(1335, 1140, 1095, 375);
    Command1.Click = [this](int i) { BackColourButton(i); };

    // The hidden view panel: print and cubic switches, view redraws, the current graph's zoom.
    Frame3.Move(8640, 720, 2655, 3255);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Frame1, &Text1, &Texte1(0), &Texte1(1), &Etiquette3})
        c->SetContainer(&Frame3);
    Frame1.SetCaption("Zoom Current Graph");
    Frame1.SetVisible(false);
    Frame1.Move(120, 1380, 2415, 1095);
    HScroll1.SetContainer(&Frame1);
    HScroll1.Move(120, 300, 2175, 255);
    HScroll1.SetMax(10000);
    HScroll1.SetLargeChange(10);
    HScroll1.SetValue(5000);
    Texte3.SetContainer(&Frame1);
    Texte3.Move(120, 660, 1215, 285);
    Texte3.SetText("1");
    Text1.Move(120, 2580, 1095, 285);
    Texte1(0).Move(1320, 2580, 555, 285);
    Texte1(1).Move(1980, 2580, 555, 285);
    Etiquette3.Move(120, 2925, 2415, 255);
    Check1.Click = Reported("Check1", [this] {
        CurrentRecord().PrinterOff = Check1.Value();
        LastPrinterOff = Check1.Value();
    });
    Check2.Click = Reported("Check2", [this] { CurrentRecord().BonaxeCubique = Check2.Value(); });
    Coche3.MouseDown = [this](int i, int, int shift, double, double) {
        QuietStep([&] {
            if (shift == 1) CurrentWindow = rt::Val(img(kZoomWindow).Tag());
            short w = static_cast<short>(i);  // "Nouvelle vue" redraws window 0, "Autre vue" the double view
            RedrawImageWindow(w);
        });
    };

    // The hidden settings panel.
    Cadre1.Move(8640, 2280, 4455, 4935);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Commande3, &cmdTracer, &Commande2, &Cadre4, &lblLoupe,
                                                                    &lblImage})
        c->SetContainer(&Cadre1);
    cmdPause.Move(2235, 1800, 2100, 375);
    Commande3.SetCaption("Effacer l'écran");
    Commande3.Move(120, 1320, 2040, 375);
    cmdTracer.SetCaption("Graphes Excel");
    cmdTracer.Move(2235, 1320, 2100, 375);
    cmdTracer.SetDefault(true);
    Commande2.SetCaption("Envoyer Img");
    Commande2.Move(120, 1800, 2040, 375);
    Cadre4.SetVisible(false);
    Cadre4.Move(120, 2280, 4215, 1335);
    CmdConfigXls.SetContainer(&Cadre4);
    CmdConfigXls.SetCaption("Configuration Feuille et plage Excel");
    CmdConfigXls.SetVisible(false);
    CmdConfigXls.Move(120, 300, 3975, 375);
    lblLoupe.SetCaption("Zone de Loupe");
    lblLoupe.Move(120, 3690, 4215, 255);
    lblImage.SetCaption("Taille image Loupe");
    lblImage.Move(120, 4290, 4215, 255);
    for (int i = 0; i <= 4; ++i) {
        TxtLoupe(i).SetContainer(&Cadre1);
        TxtLoupe(i).SetVisible(false);
        TxtLoupe(i).Move(120 + 840 * i, 3960, 795, 285);
    }
    for (int i = 0; i <= 3; ++i) {
        TxtImage(i).SetContainer(&Cadre1);
        TxtImage(i).SetVisible(false);
        TxtImage(i).Move(120 + 840 * i, 4560, 795, 285);
    }
    lblLoupe.SetVisible(false);
    lblImage.SetVisible(false);
    Commande3.Click = Reported("Commande3", [this] { ClearScreen(); });
    cmdTracer.Click = Reported("cmdTracer", [] { PlotXlsSheet(); });
    Commande2.Click = Reported("Commande2", [this] { img(0).Refresh(); });
    Cadre3.MouseMove = [this](int, int, double, double) { Cadre3.ZOrder(0); };
    CmdConfigXls.Click = Reported("CmdConfigXls", [this] { CmdConfigXls_Click(); });

    Command8.SetCaption("IconList");
    Command8.SetVisible(false);
    Command8.Move(12240, 5640, 1215, 375);
    Command8.Click = [this] {
        for (int i = 1; i <= Toolbar1.ButtonCount(); ++i) QuietStep([&] { (void)Toolbar1.Button(i).Image; });
    };

    MnuConfig_Excel.Click = [this] { MnuConfig_Excel_Click(); };
    MnuConfig_FichExcel.Click = Reported("MnuConfig_FichExcel", [this] { MnuConfig_FichExcel_Click(); });
    MnuConfig_Imprimante.Click = [] { QuietStep([] { LibraryFrmDialog().Action.SetValue(forms::vbGrayed); }); };
}

void FrmGraphesForm::toolbarSet() {
    for (const auto& e : kToolbarImages) Toolbar1.SetButtonImage(e[0], e[1]);
}

void FrmGraphesForm::ClearScreen() {
    for (int i = 0; i <= static_cast<int>(CurrentWindow); ++i) {
        forms::PictureBox& p = img(i);
        p.Cls();
        p.Move(i * 100 + 10, i * 100 + 10, 800, 800);
    }
    if (LastPrinterOff == 0) {
        forms::Printer.Line(forms::Printer.ScaleLeft(), forms::Printer.ScaleTop(), forms::Printer.ScaleWidth(),
                            forms::Printer.ScaleHeight(), forms::vbWhite, forms::BoxStyle::BF);
    }
    CurrentRecord().PlotRGB.Fill(0);
    cmdTracer.ZOrder(0);
}

bool FrmGraphesForm::CheckLinkChoice(const std::string& text, const std::string& message) {
    if (!text.empty()) {
        lbl1.ZOrder(1);
        lbl1.SetCaption("");
        lbl1.SetVisible(false);
        return true;
    }
    lbl1.SetCaption(message);
    lbl1.SetVisible(true);
    lbl1.ZOrder(0);
    SaveExcelLinkConfig();
    return false;
}

void FrmGraphesForm::CmdConfigXls_Click() {
    LoadExcelLinkConfig();
    if (LinkExcelPath.empty()) MnuConfig_Excel_Click();
    LinkWorkbook = ChoosePath(LinkWorkbook, "*.x*");
    if (!CheckLinkChoice(LinkWorkbook, "You did'nt select the file, Re-try!")) return;
    txt2.SetText(LinkWorkbook);
    SaveExcelLinkConfig();
    const std::string sheet =
        InputBox("Select first the name of a sheet of the workbook " + LinkWorkbook + "  for example: " + "aBri",
                 "Name of the sheet", LinkSheet.empty() ? "aBri" : LinkSheet);
    if (sheet.empty()) {
        CheckLinkChoice("", "You did'nt select the sheet as required  , Re-try!");
        return;
    }
    LinkSheet = sheet;
    txt3.SetText(LinkSheet);
    SaveExcelLinkConfig();
    const std::string range = InputBox("Select a range of cells into " + LinkWorkbook + " [" + LinkSheet + "]" +
                                           "  par exemple " + "D13:F55",
                                       "Range of cells", LinkRange.empty() ? "D13:F55" : LinkRange);
    if (range.find(':') == std::string::npos) {
        CheckLinkChoice("", "You did'nt select the rage of cells as required , please put \":\" between the first "
                            "cell and the las one like A1:C200  , Re-try!");
        return;
    }
    LinkRange = range;
    Txt1.SetText(LinkRange);
    SaveExcelLinkConfig();
}

void FrmGraphesForm::MnuConfig_Excel_Click() {
    QuietStep([] { LoadExcelLinkConfig(); });
    QuietStep([] { LinkExcelPath = ChoosePath(LinkExcelPath, "*.exe"); });
    // The file is written either way: the check saves after an empty choice too.
    QuietStep([this] {
        if (CheckLinkChoice(LinkExcelPath, "Vous n'avez pas sélectionné Excel.exe, Recommancez!")) SaveExcelLinkConfig();
    });
}

void FrmGraphesForm::MnuConfig_FichExcel_Click() {
    CmdConfigXls_Click();
    CmdConfigXls.SetVisible(true);
    SaveExcelLinkConfig();
}
