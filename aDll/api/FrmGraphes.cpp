#include "aDll/api/FrmGraphes.h"

#include <exception>
#include <filesystem>

#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/LibraryStart.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/Engine3d.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/System.h"
#include "platform/runtime/Dates.h"
#include "platform/settings/Settings.h"
#include "shared/NumberFormat.h"

FrmGraphesForm& frmGraphes() { return forms::FormInstance<FrmGraphesForm>(); }

bool FrmGraphesLoaded() {
    for (forms::Form* f : forms::LoadedForms())
        if (dynamic_cast<FrmGraphesForm*>(f)) return true;
    return false;
}

void ReadDllDirectorySetting() {
    std::string folder = GetSetting(DrawSettingsApp(), "SettingsDirs", "directory", "C:\\");
    if (folder == "C:\\") {
        std::error_code ec;
        folder = std::filesystem::current_path(ec).string();
    }
    DllDirectorySetting = folder;
    SaveSetting(DrawSettingsApp(), "SettingsDirs", "directory", folder);
}

namespace {
struct ToolbarEntry {
    const char* key;
    int style;
    int image;
    const char* tip;
};
constexpr ToolbarEntry kToolbar1[] = {
    {"select", forms::tbrButtonGroup, 7, "Move with left button, Orient with right"},
    {"pan", forms::tbrButtonGroup, 10, "Pan with Left button, Try the Right button !"},
    {"zoom", forms::tbrButtonGroup, 4, "Zoom with Left button, Try the Right button !"},
    {"", forms::tbrSeparator, 0, ""},
    {"zminus", forms::tbrDefault, 5, "Plot size decrease"},
    {"zplus", forms::tbrDefault, 6, "Plot size increase"},
    {"", forms::tbrSeparator, 0, ""},
    {"lightback", forms::tbrCheck, 149, "Change the background color."},
    {"stop", forms::tbrCheck, 105,
     "Enable or disable the automatic rotation  motion given by the left click.  Use first the left click to stop."},
    {"frozenstart", forms::tbrCheck, 84, "To stop the Redraw"},
    {"", forms::tbrSeparator, 0, ""},
    {"optCub", forms::tbrCheck, 3, "Cubic view: a 3D view along with the 2D projections on the 3 canonical planes"},
    {"lumavxyz", forms::tbrDefault, 66, "Fix the orientation ISO (backward with CTRL key)"},
    {"lumavxy", forms::tbrDefault, 258, "Various orientations (backward with CTRL key)"},
    {"", forms::tbrPlaceholder, 0, ""},
    {"imgspot", forms::tbrDefault, 27, "Copy Image in the clipboard: ready to paste in a document..."},
    {"movieframes", forms::tbrDefault, 48,
     "Save Movie Frames with timestamp in the directory (Adjust the settings and click again here to start the movie)"},
    {"", forms::tbrPlaceholder, 0, ""},
    {"tile", forms::tbrDefault, 54,
     "Show all plots as tiles. You can also double click into the blue part of  the window"},
    {"cascade", forms::tbrDefault, 113,
     "Show all plots in cascade. You can also double click into the blue part of  the window"},
};
}  // namespace

FrmGraphesForm::FrmGraphesForm() : Form("frmGraphes") {
    SetCaption(kDrawLibraryTitle);
    SetVisible(false);
    SetBackColor(0x00FF8080L);
    Move(1200, 1545, 20085, 9915);
    SetAutoRedraw(true);
    SetKeyPreview(true);

    Toolbar1.SetAlign(forms::vbAlignTop);
    Toolbar1.Move(0, 0, 19965, 420);
    Toolbar1.SetImageList(&ImageListForToolBar);
    for (const ToolbarEntry& e : kToolbar1) Toolbar1.AddButton(e.key, e.style, e.image, e.tip);
    Toolbar1.SetButtonValue(Toolbar1.IndexOfKey("pan"), true);
    HScroll2.SetContainer(&Toolbar1);
    HScroll2.Move(7200, 60, 2535, 255);
    HScroll2.SetMin(-32767);
    HScroll2.SetMax(32767);
    HScroll2.SetValue(1);

    forms::FontSpec italic;
    italic.Name = "Arial";
    italic.Size = 8.25;
    italic.Italic = true;
    Text2.SetFont(italic);
    Text2.SetBorderStyle(0);
    Text2.SetForeColor(0x00FFFF80L);
    Text2.SetBackColor(0x00FF8080L);
    Text2.Move(3720, 450, 4800, 255);
    Text2.SetVisible(false);

    const char* tip = "Zoom:Click left    Shift:Click Right   DblClick:New orientation...";
    for (int i = 0; i <= 27; ++i) {
        forms::PictureBox& p = img(i);
        if (i <= 9) p.Move(240 + 120 * i, 720 + 120 * i, 2004, 1692);
        else if (i == kZoomWindow) p.Move(2520, 720, 2004, 1692);
        else p.Move(3240 + 120 * (i - 11), 3000 + 120 * (i - 11), 2004, 1692);
        p.SetBackColor(forms::vbWhite);
        p.SetForeColor(forms::vbBlack);
        p.SetVisible(i == 0);
        p.SetAutoRedraw(true);
    }
    img(0).SetToolTipText(tip);

    Frame3.SetVisible(false);
    Frame3.Move(8640, 720, 2655, 1455);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check1, &Check2, &Coche3(0), &Coche3(1)})
        c->SetContainer(&Frame3);
    Check1.SetCaption("Printer Off");
    Check1.SetValue(forms::vbChecked);
    Check1.Move(120, 240, 2415, 255);
    Check2.SetCaption("Visualisation Cubique");
    Check2.Move(120, 510, 2415, 255);
    Coche3(0).SetCaption("Nouvelle vue");
    Coche3(0).SetToolTipText("For a new view (try shift)");
    Coche3(0).Move(120, 780, 2415, 255);
    Coche3(1).SetCaption("Autre vue");
    Coche3(1).SetToolTipText("Double view (try shift)");
    Coche3(1).Move(120, 1050, 2415, 255);

    Cadre1.SetVisible(false);
    Cadre1.Move(8640, 2280, 3375, 1935);
    Cadre3.SetContainer(&Cadre1);
    Cadre3.Move(120, 240, 3135, 975);
    CocheCentrage.SetContainer(&Cadre3);
    CocheCentrage.SetCaption("Centrage Automatique");
    CocheCentrage.SetValue(forms::vbChecked);
    CocheCentrage.Move(120, 240, 2895, 255);
    OptionLoupe.SetContainer(&Cadre3);
    OptionLoupe.SetCaption("LOUPE cliquer avec la souris");
    OptionLoupe.Move(120, 570, 2895, 255);
    cmdPause.SetContainer(&Cadre1);
    cmdPause.SetCaption("Quitter");
    cmdPause.Move(120, 1380, 1215, 375);

    Text4.SetMultiLine(true);
    Text4.SetScrollBars(2);
    Text4.SetVisible(false);
    Text4.Move(12240, 720, 3735, 3015);

    forms::FontSpec log;
    log.Name = "Arial";
    log.Size = 6;
    Warning.SetFont(log);
    Warning.SetBackColor(0x00C0E0FFL);
    Warning.SetMultiLine(true);
    Warning.SetScrollBars(3);
    Warning.SetVisible(false);
    // Placed inside the window (the designed height reached below the window's bottom edge).
    Warning.Move(0, 360, 3735, 8880);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    Warning.Click = [this] { Warning.ZOrder(0); };
    Text2.Change = [this] { DoubleClickAction(); };
    DblClick = [this] { DoubleClickAction(); };
    // Ends through the program's orderly end (forms unloaded, files closed) rather than killing
    // the host process on the spot.
    cmdPause.Click = [] { forms::End(0); };
    BuildMenus();
}

void FrmGraphesForm::BuildMenus() {
    MnuFich.SetCaption("&File");
    MnuConfig_FichExcel.SetCaption("&Open the Excel file");
    MnuConfig_Excel.SetCaption("Path of  &EXCEL.EXE ?");
    bidon2.SetCaption("-");
    MnuEnreg_Config.SetCaption("&Save the Config into \"BonLumav.ini\"");
    MnuImprime_graphes.SetCaption("&Imprimer les graphes");
    MnuConfig_Imprimante.SetCaption("&Configuration Impression");
    bidon1.SetCaption("-");
    MnuQuitter_prog.SetCaption("&End");
    for (forms::Menu* m : {&MnuConfig_FichExcel, &MnuConfig_Excel, &MnuEnreg_Config, &MnuImprime_graphes,
                           &MnuConfig_Imprimante, &MnuQuitter_prog, &MnuHelpBon})
        m->SetEnabled(false);
    MnuImprime_graphes.SetVisible(false);
    MnuConfig_Imprimante.SetVisible(false);
    mnuWindow.SetCaption("&Window");
    mnuWtile.SetCaption("&Tile");
    mnuWCascade.SetCaption("&Cascade");
    mnuwCopy.SetCaption("&Copy");
    mnuSize.SetCaption("&Sizing");
    MnuAide.SetCaption("&Help");
    MnuLiaison.SetCaption("&Informations");
    MnuHelpBon.SetCaption("&Comments");
    mnuHverbose.SetCaption("&verbose...");

    auto guarded = [](auto&& f) {
        return [f] {
            try {
                f();
            } catch (const std::exception&) {
                DllWarning("frmGraphes menu fail");
            }
        };
    };
    mnuWtile.Click = guarded([this] { mnuWtile_Click(); });
    mnuWCascade.Click = guarded([this] { mnuWCascade_Click(); });
    mnuwCopy.Click = guarded([this] {
        forms::Clipboard.Clear();
        const int n = static_cast<int>(SelectedWindow);
        forms::Clipboard.SetData(img(n >= 0 && n <= 27 ? n : 0).Image());
    });
    mnuSize.Click = guarded([this] { HalveImageWindows(); });
    MnuLiaison.Click = guarded([] {
        MsgBox(std::string("This program is a professional general purpose DLL that diplays the data in a 3 dimensional space.") +
                   " One can use it directly (GlobalMultiUse class) in Microsoft Excel after making a reference to it." +
                   " The user may use the mouse to get a lot of integrated functions : " +
                   "Right click, Left click, Double click, etc...(example: Zoom with the left click selection,  New frame "
                   "orientation and redraw the plot with double clicking on one plot, " +
                   " Cascade or Tile plots by double clicking into the window, ...). " +
                   "The number of points or lines in a plot is not limited, however the memory to perform the plot redraw "
                   "is limited to 98303 points. " +
                   "See the user manual to get more help... ",
               vbInformation, "Help");
    });
    MnuHelpBon.Click = guarded([] {
        MsgBox("Three dimension display software\nLumavOrbital drawing library", vbInformation | vbOKCancel,
               "For information on Help !");
    });
    mnuHverbose.Click = guarded([this] {
        Warning.SetVisible(!Warning.Visible());
        Warning.ZOrder(0);
        const std::string c = mnuHverbose.Caption();
        mnuHverbose.SetCaption(c.find("Not ") == std::string::npos ? "Not " + c : c.substr(4));
    });
    MnuQuitter_prog.Click = guarded([this] {
        forms::Unload(FrmOptions());
        forms::Unload(*this);
    });
}

void FrmGraphesForm::mnuWtile_Click() {
    TileOrCascade(1, 2);
    Text4.SetVisible(false);
}

void FrmGraphesForm::mnuWCascade_Click() { TileOrCascade(0, 2); }

void FrmGraphesForm::HalveImageWindows() {
    for (int i = 0; i <= 27; ++i) {
        forms::PictureBox& p = img(i);
        p.Move(p.Left(), p.Top(), p.Width() * 0.5, p.Height() * 0.5);
    }
}

void FrmGraphesForm::Form_Load() {
    auto skip = [](auto&& f) {
        try {
            f();
        } catch (const std::exception&) {
        }
    };
    skip([&] {
        Text2.SetText("clsLumavDraw_98_.cls " + FormatDatePattern(rt::Date(), "dd/mm/yyyy") + " " +
                      FormatDatePattern(rt::Time(), "hh:nn:ss"));
        Text2.SetVisible(true);
    });
    skip([&] { SetCaption(std::string(kDrawLibraryTitle) + " " + std::to_string(rt::Year(rt::Date()))); });
    DllSettingsSection = "SettingsDirs";
    skip([] { ReadDllDirectorySetting(); });
    MasterOpenCode = DrawVariant(0.0);
    // A new window is a new session: a refused close of an earlier one is no longer pending.
    DllStatus.clear();
    const std::string tip = img(0).ToolTipText();
    for (int i = 1; i <= 27; ++i) img(i).SetToolTipText(tip);
    for (int i = 27; i >= 0; --i) img(i).ZOrder(0);
}

void FrmGraphesForm::Form_QueryUnload(int& Cancel, int) {
    const bool readOnly = !MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 1;
    if (!readOnly) return;
    DllStatus = "Terminate";
    if (DllCommand != "Terminate") Cancel = 1;
}

void FrmGraphesForm::DoubleClickAction() {
    if (WindowMenuTag == "tile") {
        mnuWCascade_Click();
        WindowMenuTag = "cascade";
    } else {
        mnuWtile_Click();
        WindowMenuTag = "tile";
    }
}
