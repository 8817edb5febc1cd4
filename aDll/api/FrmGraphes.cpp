/*
 * Builds the library's drawing window: its toolbar, 28 picture boxes, frames, menus and
 * spreadsheet link boxes, and wires their events to the handlers of this class. The constructor
 * lays out the controls, then the Build methods attach menus, link boxes, panels and mouse
 * handlers. Form_Load resets the magnifier and layout, rereads the settings folder and the link
 * file, and fills the link boxes. Toolbar buttons and menu entries act on the picture box in
 * SelectedWindow: they write its ImageWindowRecord and redraw it with the View form suppressed.
 * Sizing helpers fit the window around its visible pictures and keep it on the screen.
 */
#include "aDll/api/FrmGraphes.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "aDll/api/ExcelLink.h"
#include "aDll/api/FrmDialogCopy.h"
#include "aDll/api/ToolbarIcons.h"
#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/OptionRecords.h"
#include "aDll/api/LibraryStart.h"
#include "aDll/engine3d/DllMessages.h"
#include "aDll/engine3d/Engine3d.h"
#include "aDll/engine3d/Magnifier.h"
#include "aDll/engine3d/WindowLayout.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/System.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/FrmAbout.h"
#include "shared/LocaleNumbers.h"
#include <cmath>
#include "platform/runtime/Dates.h"
#include "platform/settings/Settings.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/SettingsSaves.h"

// Naming the form this way can load it; FrmGraphesLoaded only inspects the list of loaded forms
// instead.
FrmGraphesForm& frmGraphes() { return forms::FormInstance<FrmGraphesForm>(); }

bool FrmGraphesLoaded() {
    for (forms::Form* f : forms::LoadedForms())
        if (dynamic_cast<FrmGraphesForm*>(f)) return true;
    return false;
}

// The library's own instances: the program's About box is a form of the same class name.
void UnloadLibraryDialogs() {
    // A null result means the form is not loaded, and its unload is skipped.
    if (FrmAboutForm* about = forms::LoadedFormInstance<FrmAboutForm>()) forms::Unload(*about);
    if (FrmDialogCopyForm* chooser = forms::LoadedFormInstance<FrmDialogCopyForm>()) forms::Unload(*chooser);
}

void ReadDllDirectorySetting() {
    std::string folder = GetSetting(DrawSettingsApp(), "SettingsDirs", "directory", "C:\\");
    // A stored value of exactly "C:\" counts as unset, just like the default, and is replaced by
    // the current directory.
    if (folder == "C:\\") {
        std::error_code ec;
        // With an error code, current_path returns an empty path on failure instead of throwing,
        // so the setting can end up empty.
        folder = std::filesystem::current_path(ec).string();
    }
    DllDirectorySetting = folder;
    // Written back every time, so afterwards the registry holds the resolved folder rather than
    // the default.
    SaveSettingOrSay(DrawSettingsApp(), "SettingsDirs", "directory", folder);
}

namespace {
// One toolbar button: its key, button style, image-list index and tooltip. Separators and
// placeholders have empty keys and image 0.
struct ToolbarEntry {
    const char* key;
    int style;
    int image;
    const char* tip;
};
// The order of this table is the toolbar's order, and each image is an index into
// ImageListForToolBar, whose length comes from the largest index here.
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

// The buttons name their pictures by their index in the image list: the list holds our drawn icons
// at those indices and empty pictures between them.
void FrmGraphesForm::FillToolbarImages() {
    // The list length is the largest image index. With 258 here, 258 pictures are added, most of
    // them empty.
    int last = 0;
    for (const ToolbarEntry& e : kToolbar1) last = std::max(last, e.image);
    QImage empty(ImageListForToolBar.ImageWidth(), ImageListForToolBar.ImageHeight(), QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    // Indices start at 1, so the picture for image i lands at list position i, and every index up
    // to last gets a picture.
    for (int i = 1; i <= last; ++i) {
        QImage icon;
        std::string key;
        // A later entry with the same image index would overwrite key and icon; separators and
        // placeholders never contribute.
        for (const ToolbarEntry& e : kToolbar1)
            if (e.image == i && e.style != forms::tbrSeparator && e.style != forms::tbrPlaceholder) {
                key = e.key;
                icon = ToolbarIcon(rt::LCase(key), ImageListForToolBar.ImageWidth());
            }
        // A slot with no button, or whose icon ToolbarIcon returned null, still gets the
        // transparent picture so that later indices keep their places.
        ImageListForToolBar.Add(icon.isNull() ? empty : icon, key);
    }
}

FrmGraphesForm::FrmGraphesForm() : Form("frmGraphes") {
    SetCaption(kDrawLibraryTitle);
    SetVisible(false);
    SetBackColor(0x00FF8080L);
    Move(1200, 1545, kDesignWidth, kDesignHeight);
    SetAutoRedraw(true);
    SetKeyPreview(true);

    Toolbar1.SetAlign(forms::vbAlignTop);
    Toolbar1.Move(0, 0, 19965, 420);
    Toolbar1.SetImageList(&ImageListForToolBar);
    FillToolbarImages();
    // The images are already in the list when the buttons that name them by index are added.
    for (const ToolbarEntry& e : kToolbar1) Toolbar1.AddButton(e.key, e.style, e.image, e.tip);
    // Pan starts pressed among the three grouped mouse modes.
    Toolbar1.SetButtonValue(Toolbar1.IndexOfKey("pan"), true);
    HScroll2.SetContainer(&Toolbar1);
    HScroll2.Move(7200, 60, 2535, 255);
    // The bar spans -32767 to 32767. Starting at 1 gives an amplification of 10^(1/8191.75), just
    // above 1.
    HScroll2.SetMin(-32767);
    HScroll2.SetMax(32767);
    HScroll2.SetValue(1);
    HScroll2.SetLargeChange(100);
    // A settled change may redraw; scrolling while the thumb is dragged only updates the record
    // and the caption.
    HScroll2.Change = [this] { ZAmplification(true); };
    HScroll2.Scroll = [this] { ZAmplification(false); };
    Text3(4).SetContainer(&Toolbar1);
    Text3(4).SetBorderStyle(0);
    Text3(4).Move(9840, 60, 2040, 300);
    Text3(4).SetText("Amplification along Z");
    Toolbar1.ButtonClick = [this](int index) { Toolbar1_ButtonClick(index); };
    CommandZ2.SetContainer(&Toolbar1);
    CommandZ2.Move(11940, 0, 1455, 375);
    CommandZ2.SetCaption("ZoomCentre");
    CommandZ2.SetToolTipText("enable or disable the zoom at the centre");
    CommandZ2.Click = [this] {
        // 1 - flag flips 0 and 1, and the caption and tooltip follow the new state.
        ZoomCentreFlag = 1 - ZoomCentreFlag;
        const bool on = ZoomCentreFlag == 1;
        CommandZ2.SetToolTipText(on ? "zoom at the centre: enabled " : "zoom at the centre: disabled ");
        CommandZ2.SetCaption(on ? "FullZoom enabled" : "FullZoom disabled");
    };
    // The held key is kept for the toolbar: code 17 (Ctrl) makes the orientation buttons step
    // backward. Releasing any key clears both values.
    KeyDown = [this](int& KeyCode, int Shift) {
        LastKeyCode = static_cast<short>(KeyCode);
        LastKeyShift = static_cast<short>(Shift);
    };
    KeyUp = [this](int&, int) { LastKeyCode = 0; LastKeyShift = 0; };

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
    // Boxes 0 to 9 cascade from (240, 720) in 120-twip steps, box kZoomWindow sits at (2520, 720),
    // and the rest cascade from (3240, 3000). For example, box 12, when it is not kZoomWindow,
    // goes to (3360, 3120).
    for (int i = 0; i <= 27; ++i) {
        forms::PictureBox& p = img(i);
        if (i <= 9) p.Move(240 + 120 * i, 720 + 120 * i, 2004, 1692);
        else if (i == kZoomWindow) p.Move(2520, 720, 2004, 1692);
        else p.Move(3240 + 120 * (i - 11), 3000 + 120 * (i - 11), 2004, 1692);
        p.SetBackColor(forms::vbWhite);
        p.SetForeColor(forms::vbBlack);
        // Only box 0 starts visible.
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
    // Placed inside the window (the designed height reached below the window's bottom edge) and
    // below the toolbar, which would hide its first line.
    Warning.Move(0, 420, 3735, 8820);

    Load = [this] { Form_Load(); };
    QueryUnload = [this](int& Cancel, int UnloadMode) { Form_QueryUnload(Cancel, UnloadMode); };
    // Clicking the log brings it in front of the pictures it may overlap.
    Warning.Click = [this] { Warning.ZOrder(0); };
    // Any change of Text2's text, such as Form_Load's stamp, runs the same tile/cascade toggle as
    // a double click on the form.
    Text2.Change = [this] { DoubleClickAction(); };
    DblClick = [this] { DoubleClickAction(); };
    // Ends through the program's orderly end (forms unloaded, files closed) rather than killing
    // the host process on the spot.
    cmdPause.Click = [] { forms::End(0); };
    BuildMenus();
    BuildLinkBoxes();
    BuildPanels();
    BuildMouseHandlers();
}

void FrmGraphesForm::BuildLinkBoxes() {
    for (forms::TextBox* t : {&txt2, &txt3, &Txt1}) {
        t->SetContainer(&Cadre1);
        t->SetVisible(false);
    }
    lbl1.SetContainer(&Cadre1);
    lbl1.SetVisible(false);
    lbl1.SetWordWrap(true);
    // box and value are captured by reference; they are members of this form and globals, so they
    // outlive the handlers.
    auto bind = [this](forms::TextBox& box, std::string& value) {
        box.Change = [this, &box, &value] {
            // A change that leaves the value as it is marks nothing, so filling the boxes from the
            // globals at load does not count as an edit.
            if (box.Text() == value) return;
            value = box.Text();
            linkEdited_ = true;
        };
        // Written once the edit is committed, not at every keystroke.
        box.LostFocus = [this] {
            // The flag is shared by the three boxes, so leaving any one of them saves edits made
            // in another, and only once.
            if (!linkEdited_) return;
            linkEdited_ = false;
            SaveExcelLinkConfig();
        };
    };
    bind(txt2, LinkWorkbook);
    bind(txt3, LinkSheet);
    bind(Txt1, LinkRange);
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
    // These file entries start disabled, and the two print entries are also hidden.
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

    // Every menu handler runs inside ReportedStep under the one label "frmGraphes menu fail".
    auto guarded = [](auto&& f) { return [f] { ReportedStep(ReportToDll("frmGraphes menu fail"), f); }; };
    mnuWtile.Click = guarded([this] { mnuWtile_Click(); });
    mnuWCascade.Click = guarded([this] { mnuWCascade_Click(); });
    mnuwCopy.Click = guarded([this] {
        forms::Clipboard.Clear();
        // SelectedWindow is a double; any value outside 0 to 27 copies box 0 instead, so 31 copies
        // box 0.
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
        // The log opens beside the pictures, not over them (the window widens to hold it), as far
        // as the screen has room; else at the screen's right edge, over the last pictures.
        if (!Warning.Visible()) {
            // right is the right edge of the furthest visible box, and room is the furthest left
            // the log can start while still fitting on the screen. For example, with right 5000
            // and room 8000 the log goes to 5120; with room 4000 it goes to 4000; a negative room
            // gives 0.
            double right = 0;
            for (int i = 0; i <= 27; ++i)
                if (img(i).Visible()) right = std::max(right, img(i).Left() + img(i).Width());
            const double room = forms::Screen.Width() - Left() - (Width() - ScaleWidth()) - Warning.Width();
            Warning.Move(std::max(0.0, std::min(right + 120, room)), Warning.Top(), Warning.Width(), Warning.Height());
        }
        Warning.SetVisible(!Warning.Visible());
        Warning.ZOrder(0);
        const std::string c = mnuHverbose.Caption();
        // The caption toggles a "Not " prefix: "&verbose..." becomes "Not &verbose...", and back
        // again by dropping the first four characters.
        mnuHverbose.SetCaption(c.find("Not ") == std::string::npos ? "Not " + c : c.substr(4));
    });
    MnuEnreg_Config.Click = guarded([this] {
        // An explicit save clears the pending-edit flag, so the next focus loss does not write the
        // file again.
        linkEdited_ = false;
        SaveExcelLinkConfig();
    });
    MnuQuitter_prog.Click = guarded([this] {
        forms::Unload(FrmOptions());
        forms::Unload(*this);
        UnloadLibraryDialogs();
    });
}

namespace {
// Twips kept free beyond the right and bottom edges of the pictures.
constexpr double kPictureGap = 120;
// The menu bar the window shows above its client area: the form's Height does not count it.
constexpr double kMenuBarHeight = 375;
}  // namespace

double FrmGraphesForm::MainPictureFit(int window, double width, double height, double coefficient) {
    // Only box 0 is fitted. Other windows, and sizes that are zero, negative or NaN, keep the
    // coefficient unchanged.
    if (window != 0 || !(width > 0) || !(height > 0)) return coefficient;
    const forms::PictureBox& p = img(0);
    // The room of the window at its design size at least (so that a window that hugged a smaller
    // picture does not make the next one smaller still), and as tall as most of the screen: the
    // window then grows around the picture. Never more than the screen can show: a larger picture
    // would be cut off behind the scroll bars.
    const double frameW = Width() - ScaleWidth(), frameH = Height() - ScaleHeight();
    const double screenW = forms::Screen.Width(), screenH = forms::Screen.Height();
    double clientW = std::max(ScaleWidth(), kDesignWidth - frameW);
    // Example: with a 28800 x 16200 screen, frame 120 x 600 and client height 9000, clientH =
    // max(9000, 9315, 12360) = 12360 and clientW = 19965. Box 0 at (240, 720) then has room 19605
    // x 11520.
    double clientH = std::max({ScaleHeight(), kDesignHeight - frameH, 0.8 * screenH - frameH});
    if (screenW > 0) clientW = std::min(clientW, screenW - frameW);
    if (screenH > 0) clientH = std::min(clientH, screenH - frameH - kMenuBarHeight);
    const double roomW = clientW - p.Left() - kPictureGap, roomH = clientH - p.Top() - kPictureGap;
    if (!(roomW > 0) || !(roomH > 0)) return coefficient;
    // Continuing the example, a 10000 x 8000 picture gets min(1.96, 1.44) = 1.44 at any
    // coefficient of 1 or more, and 0.72 at coefficient 0.5.
    return std::min(roomW / width, roomH / height) * std::min(coefficient, 1.0);
}

void FrmGraphesForm::FitToPictures() {
    double right = 0, bottom = 0;
    for (int i = 0; i <= 27; ++i) {
        const forms::PictureBox& p = img(i);
        if (!p.Visible()) continue;
        right = std::max(right, p.Left() + p.Width());
        bottom = std::max(bottom, p.Top() + p.Height());
    }
    // With no visible box, the window keeps its size.
    if (!(right > 0)) return;
    // Never narrower than the toolbar's controls.
    const double least = CommandZ2.Left() + CommandZ2.Width() + kPictureGap;
    // Whole pixels, rounded up: a size a hair short of a pixel would lose that pixel row.
    const auto pixels = [](double twips, double perPixel) { return std::ceil(twips / perPixel - 1e-6) * perPixel; };
    SetWidth(pixels(std::max(least, right + kPictureGap) + (Width() - ScaleWidth()), forms::Screen.TwipsPerPixelX()));
    SetHeight(pixels(bottom + kPictureGap + (Height() - ScaleHeight()), forms::Screen.TwipsPerPixelY()));
    // Growing the window can push it past the screen, so it is brought back inside.
    KeepOnScreen();
}

void FrmGraphesForm::KeepOnScreen() {
    const double screenW = forms::Screen.Width(), screenH = forms::Screen.Height();
    if (!(screenW > 0) || !(screenH > 0)) return;
    // The window and the menu bar above its client area on the screen.
    const double tallest = screenH - kMenuBarHeight;
    // Size is clamped before position, so the moves below can always fit the window. For example,
    // on a 28800-wide screen, Left 20000 with Width 12000 becomes Left 16800.
    if (Width() > screenW) SetWidth(screenW);
    if (Height() > tallest) SetHeight(tallest);
    if (Left() + Width() > screenW) SetLeft(screenW - Width());
    if (Top() + Height() > tallest) SetTop(tallest - Height());
    if (Left() < 0) SetLeft(0);
    if (Top() < 0) SetTop(0);
}

void FrmGraphesForm::mnuWtile_Click() {
    TileOrCascade(1, 2);
    // Tiling also hides Text4; cascading leaves it as it is.
    Text4.SetVisible(false);
}

void FrmGraphesForm::mnuWCascade_Click() { TileOrCascade(0, 2); }

void FrmGraphesForm::HalveImageWindows() {
    for (int i = 0; i <= 27; ++i) {
        forms::PictureBox& p = img(i);
        // Positions stay and only sizes halve, hidden boxes included, so each call shrinks them
        // further: 2004 becomes 1002, then 501.
        p.Move(p.Left(), p.Top(), p.Width() * 0.5, p.Height() * 0.5);
    }
}

void FrmGraphesForm::Form_Load() {
    // A window loaded anew has its pictures at their design places and its design size: the
    // magnifier is placed and the window enlarged for it again, and no placement of the former
    // window is the previous one.
    ResetMagnifier();
    ResetWindowLayout();
    QuietStep([&] {
        Text2.SetText("clsLumavDraw_98_.cls " + FormatDatePattern(rt::Date(), "dd/mm/yyyy") + " " +
                      FormatDatePattern(rt::Time(), "hh:nn:ss"));
        Text2.SetVisible(true);
    });
    QuietStep([&] { SetCaption(std::string(kDrawLibraryTitle) + " " + std::to_string(rt::Year(rt::Date()))); });
    DllSettingsSection = "SettingsDirs";
    QuietStep([] { ReadDllDirectorySetting(); });
    // 0 is the mode in which FilesMayBeWritten allows writing. It is set before the link file is
    // loaded, so a missing file may be created empty.
    MasterOpenCode = DrawVariant(0.0);
    LinkDirectory.clear();  // the link directory is taken again at each load
    QuietStep([] { LoadExcelLinkConfig(); });
    QuietStep([&] {
        txt2.SetText(LinkWorkbook);
        txt3.SetText(LinkSheet);
        Txt1.SetText(LinkRange);
    });
    // Cleared after the boxes are filled, so the load itself never counts as an edit.
    linkEdited_ = false;
    // A new window is a new session: a refused close of an earlier one is no longer pending.
    DllStatus.clear();
    const std::string tip = img(0).ToolTipText();
    // Every box shares box 0's mouse-help tooltip.
    for (int i = 1; i <= 27; ++i) img(i).SetToolTipText(tip);
    // Bringing boxes to the front from 27 down to 0 leaves box 0 on top, with lower numbers above
    // higher ones.
    for (int i = 27; i >= 0; --i) img(i).ZOrder(0);
}

void FrmGraphesForm::Form_QueryUnload(int& Cancel, int) {
    // Closing is guarded only when MasterOpenCode is the number 1. DllStatus records the request,
    // and the close is refused unless DllCommand already reads "Terminate".
    const bool readOnly = !MasterOpenCode.IsMissing() && !MasterOpenCode.IsText() && MasterOpenCode.ToDouble() == 1;
    if (!readOnly) return;
    DllStatus = "Terminate";
    if (DllCommand != "Terminate") Cancel = 1;
}

void FrmGraphesForm::DoubleClickAction() {
    // Alternates between the two: any tag other than "tile", including the empty tag at first,
    // tiles, and "tile" cascades.
    if (WindowMenuTag == "tile") {
        mnuWCascade_Click();
        WindowMenuTag = "cascade";
    } else {
        mnuWtile_Click();
        WindowMenuTag = "tile";
    }
}

namespace {
// A redraw the drawing window starts itself: no View form.
void RedrawQuietly(double window, double factor) {
    // The flag is -1 only around the redraw and is set back to 0 afterwards.
    SuppressViewForm = -1;
    QuietStep([&] { RedrawView(static_cast<short>(window), factor); });
    SuppressViewForm = 0;
}

ImageWindowRecord& RecordOf(double window) {
    const int w = WindowIndex(window);
    // An index outside 0 to 27 raises runtime error 9, as an out-of-range array subscript would.
    if (w < 0 || w > 27) rt::Raise(9, "Subscript out of range");
    return ImageWindowRecords[w];
}
}  // namespace

void FrmGraphesForm::Toolbar1_ButtonClick(int index) {
    // Reset on every press, so one zminus press scales the size coefficient by 0.66 and one zplus
    // by 1/0.66, about 1.515.
    ZoomStepFactor = 0.66;
    std::string key;
    QuietStep([&] { key = rt::LCase(Toolbar1.Button(index).Key); });
    // ToolbarWindow keeps the window this press acted on.
    ToolbarWindow = SelectedWindow;
    const double w = ToolbarWindow;
    // Key code 17 is Ctrl, as recorded by KeyDown; it reverses the orientation steps.
    const bool ctrl = LastKeyCode == 17;
    if (key == "zminus" || key == "zplus") {
        const bool minus = key == "zminus";
        QuietStep([&] {
            // An options percentage that reads exactly 1 is replaced by 100 before stepping.
            if (ValText(FrmOptions().Text3.Text()) == 1) FrmOptions().Text3.SetText("100");
        });
        QuietStep([&] {
            const double percent = ValText(FrmOptions().Text3.Text());
            // For example, 100 % with zminus gives a coefficient of 0.66, which the options box
            // then shows as 66.
            RecordOf(w).TailleEcranCoefficient = minus ? ZoomStepFactor * percent / 100 : (percent / 100) / ZoomStepFactor;
        });
        QuietStep([&] { FrmOptions().Text3.SetText(GeneralNumber(RecordOf(w).TailleEcranCoefficient * 100)); });
        // The redraw receives the step factor itself, not the new coefficient.
        RedrawQuietly(w, minus ? ZoomStepFactor : 1 / ZoomStepFactor);
    } else if (key == "lumavxyz") {
        QuietStep([&] {
            // The azimuth is rounded to a multiple of 45° and moved one step forward, or one step
            // back with Ctrl. From 90°, n = 2, so ra is 135, or 45 with Ctrl.
            const int n = rt::CInt((ViewAnglesDeg(1) + 0.0001) / 45);
            const int ra = (n + 1 - 2 * (ctrl ? 1 : 0)) * 45;
            // The value must fit a 16-bit integer; otherwise runtime error 6 is raised.
            if (ra < -32768 || ra > 32767) rt::Raise(6, "Overflow");
            ViewAnglesDeg(1) = ra;
            ViewAnglesDeg(2) = 45;
        });
        QuietStep([&] {
            RecordOf(w).AsdDdeg = ViewAnglesDeg(1);
            RecordOf(w).xInclDdeg = 45;
        });
        RedrawQuietly(w, 1.0);
    } else if (key == "lumavxy") {
        // Presses cycle through 8 views. k % 8 below 4 gives elevation 90, otherwise 0, and the
        // azimuth steps through 0, 90, 180, 270 (negated with Ctrl). For example, press 5 gives
        // elevation 0 and azimuth 90.
        OrientPressCount += 1;
        const long k = static_cast<long>(OrientPressCount);
        ViewAnglesDeg(2) = (k % 8) < 4 ? 90 : 0;
        ViewAnglesDeg(1) = static_cast<double>(k % 4) * (ctrl ? -90 : 90);
        QuietStep([&] {
            RecordOf(w).AsdDdeg = ViewAnglesDeg(1);
            RecordOf(w).xInclDdeg = ViewAnglesDeg(2);
        });
        RedrawQuietly(w, 1.0);
    } else if (key == "imgspot") {
        // Runs the Window > Copy entry's handler, copying the selected box's image.
        QuietStep([&] { mnuwCopy.RaiseClick(); });
    } else if (key == "optcub") {
        FrmOptionsForm& o = FrmOptions();
        // Toggles the options checkbox between 0 and 1 and rereads its proximity text.
        QuietStep([&] { o.Coche5.SetValue(1 - o.Coche5.Value()); });
        QuietStep([&] { dll::DOP.CubicProximity = ValText(o.Text1.Text()); });
        dll::DOP.CubicViewFlag = o.Coche5.Value();
        QuietStep([&] {
            ImageWindowRecord& r = RecordOf(w);
            r.CubicProximity = dll::DOP.CubicProximity;
            r.BonaxeCubique = dll::DOP.CubicViewFlag;
            if (dll::DOP.CubicViewFlag == 1) {
                // The unscaled radii are saved only at the first switch-on, so repeated toggles
                // scale from the originals. For example, radii 2 to 10 at proximity 0.5 give
                // RayonMaxi 6.
                if (r.CubicRadiiSaved == 0) {
                    r.SavedRayonMaxi = r.RayonMaxi;
                    r.SavedRayonMini = r.RayonMini;
                    r.CubicRadiiSaved = 1;
                }
                r.RayonMaxi = (r.SavedRayonMaxi - r.SavedRayonMini) * dll::DOP.CubicProximity + r.SavedRayonMini;
                r.FirstPointDone = 0;
            }
        });
        RedrawQuietly(w, 1.0);
    } else if (key == "tile") {
        QuietStep([&] { mnuWtile_Click(); });
    } else if (key == "cascade") {
        QuietStep([&] { mnuWCascade_Click(); });
    }
}

// 10^(Value / 8191.75): the bar's 32767 steps span four decades.
void FrmGraphesForm::ZAmplification(bool redraw) {
    try {
        // Value 8192 gives about 10, -8192 about 0.1, and 32767 exactly 10^4, since 32767 /
        // 8191.75 = 4.
        const double a = std::pow(10.0, HScroll2.Value() / 8191.75);
        CurrentRecord().AmplificationAxeZ = a;
        Text3(4).SetText("Amplification Z =" + FormatSignif(a, 2));
        // A nonempty Tag on the bar holds off the redraw; the record and the caption are updated
        // all the same.
        if (redraw && HScroll2.Tag().empty()) RedrawWithViewAngles();
    } catch (const std::exception&) {
        // A failure from std::exception is logged as a warning rather than leaving the scroll
        // event.
        DllWarning("HScroll2 fail");
    }
}

void FrmGraphesForm::RedrawWithViewAngles() {
    CurrentWindow = SelectedWindow;
    // Raises error 9 when the selected index is outside 0 to 27, before any angle is written.
    ImageWindowRecord& r = RecordOf(SelectedWindow);
    r.AsdDdeg = ViewAnglesDeg(1);
    r.xInclDdeg = ViewAnglesDeg(2);
    RedrawQuietly(SelectedWindow, 1.0);
}

void FrmGraphesForm::SetResizeCursor(long& x, long& y, short& n) {
    forms::PictureBox& p = img(n);
    const float T = static_cast<float>(p.ScaleTop()), L = static_cast<float>(p.ScaleLeft());
    const float H = static_cast<float>(p.ScaleHeight()), W = static_cast<float>(p.ScaleWidth());
    // zone gives 1 within m of the start edge and 2 within m of the far edge. With a negative size
    // (a reversed scale) the comparisons flip, so start and end still match.
    auto zone = [](double v, float start, float size, double m) {
        int z = 0;
        if (size > 0) {
            if (v < start + m * size) z = 1;
            if (v > start + size - m * size) z = 2;
        } else {
            if (v > start + m * size) z = 1;
            if (v < start + size - m * size) z = 2;
        }
        return z;
    };
    // A pointer is chosen only within 5% of an edge. The zones are then widened to 15%, so a
    // corner is recognised when the other coordinate is within 15% of its edge.
    int zx = zone(x, L, W, 0.05), zy = zone(y, T, H, 0.05);
    int pointer = 0;
    if (zx + zy != 0) {
        zx = zone(x, L, W, 0.15);
        zy = zone(y, T, H, 0.15);
        // Rows are zy and columns zx. For example, near the left edge at mid-height zy is 0 and zx
        // is 1, giving 9; near the top-left corner both are 1, giving 8.
        static constexpr int kPointers[3][3] = {{0, 9, 9}, {7, 8, 6}, {7, 6, 8}};  // [zy][zx]
        pointer = kPointers[zy][zx];
    }
    p.SetMousePointer(pointer);
}
