#pragma once
// The library's drawing window: 28 picture boxes img(0..27), one per drawing window, its toolbar,
// the view controls the engines reach, and the library's log box. Its creation reads the library's
// settings folder and resets the presentation mode; in the read-only presentation mode it refuses
// to close until the client answered "Terminate".
#include <string>

#include "platform/forms/Form.h"

class FrmGraphesForm : public forms::Form {
public:
    static constexpr double kDesignWidth = 20085, kDesignHeight = 9915;
    // Tiles and cascades start here, just below the build stamp Text2 (450 to 705), which a picture
    // starting higher would cover.
    static constexpr double kPicturesTop = 720;
    FrmGraphesForm();

    forms::ImageList ImageListForToolBar{this, "ImageListForToolBar"};
    forms::Toolbar Toolbar1{this, "Toolbar1"};
    forms::HScrollBar HScroll2{this, "HScroll2"};  // Z amplification, 10^(Value / 8191.75)
    forms::TextBox Text2{this, "Text2"};           // identity line of the build
    forms::ControlArray<forms::TextBox> Text3{this, "Text3", 0, 4};  // 0-2 back colour, 3 its swatch, 4 the Z amplification caption
    forms::CommandButton CommandZ2{this, "CommandZ2"};
    forms::ControlArray<forms::PictureBox> img{this, "img", 0, 27};
    forms::Frame Frame3{this, "Frame3"};
    forms::CheckBox Check1{this, "Check1"};        // "Printer Off"
    forms::CheckBox Check2{this, "Check2"};
    forms::ControlArray<forms::CheckBox> Coche3{this, "Coche3", 0, 1};
    forms::Frame Cadre1{this, "Cadre1"};
    forms::Frame Cadre3{this, "Cadre3"};
    forms::CheckBox CocheCentrage{this, "CocheCentrage"};
    forms::OptionButton OptionLoupe{this, "OptionLoupe"};
    forms::CommandButton cmdPause{this, "cmdPause"};
    forms::TextBox Text4{this, "Text4"};
    forms::TextBox Warning{this, "Warning"};       // the library's log, newest entry first

    // Spreadsheet link boxes of the hidden settings panel: edits are kept at once and written to
    // the settings file when the box loses the focus.
    forms::TextBox txt2{this, "txt2"};  // workbook
    forms::TextBox txt3{this, "txt3"};  // sheet
    forms::TextBox Txt1{this, "Txt1"};  // cell range
    forms::Label lbl1{this, "lbl1"};

    // Zoom coefficient and centre trims of the zoom window, shown from the first zoom on.
    forms::HScrollBar HSzoom{this, "HSzoom"};  // Tag: the window the zoom controls act on
    forms::Label Label3{this, "Label3"};
    forms::HScrollBar HScroll5{this, "HScroll5"};
    forms::Label Label4{this, "Label4"};
    forms::VScrollBar VScroll1{this, "VScroll1"};
    forms::Label Label5{this, "Label5"};
    forms::HScrollBar HScroll3{this, "HScroll3"};
    forms::HScrollBar HScroll4{this, "HScroll4"};
    forms::TextBox Text5{this, "Text5"};
    forms::TextBox Text10{this, "Text10"};
    // The rubber-band rectangle of picture box n: lines 4n to 4n + 3.
    forms::ControlArray<forms::Line> Ligne1{this, "Ligne1", 0, 111};
    forms::ImageList ImageListForToolBarAdd1{this, "ImageListForToolBarAdd1"};
    forms::Toolbar Toolbar2{this, "Toolbar2"};

    // Back colour of a picture box; the frame's Tag holds the box's number.
    forms::Frame Frame2{this, "Frame2"};
    forms::Label Label1{this, "Label1"};
    forms::ControlArray<forms::CommandButton> Command1{this, "Command1", 0, 1};

    // The hidden settings panel: the zoom factor of the current graph and the magnifier read-outs.
    forms::Frame Frame1{this, "Frame1"};
    forms::HScrollBar HScroll1{this, "HScroll1"};
    forms::TextBox Texte3{this, "Texte3"};
    forms::TextBox Text1{this, "Text1"};
    forms::ControlArray<forms::TextBox> Texte1{this, "Texte1", 0, 1};
    forms::Label Etiquette3{this, "Etiquette3"};
    forms::ControlArray<forms::TextBox> TxtLoupe{this, "TxtLoupe", 0, 4};
    forms::ControlArray<forms::TextBox> TxtImage{this, "TxtImage", 0, 3};
    forms::Label lblLoupe{this, "lblLoupe"};
    forms::Label lblImage{this, "lblImage"};
    forms::CommandButton Commande3{this, "Commande3"};   // "Effacer l'écran"
    forms::CommandButton cmdTracer{this, "cmdTracer"};   // "Graphes Excel"
    forms::CommandButton Commande2{this, "Commande2"};   // "Envoyer Img"
    forms::Frame Cadre4{this, "Cadre4"};                 // the spreadsheet link
    forms::CommandButton CmdConfigXls{this, "CmdConfigXls"};
    forms::CommandButton Command8{this, "Command8"};     // "IconList"

    forms::Menu MnuFich{this, "MnuFich"};
    forms::Menu MnuConfig_FichExcel{this, "MnuConfig_FichExcel", &MnuFich};
    forms::Menu MnuConfig_Excel{this, "MnuConfig_Excel", &MnuFich};
    forms::Menu bidon2{this, "bidon2", &MnuFich};
    forms::Menu MnuEnreg_Config{this, "MnuEnreg_Config", &MnuFich};
    forms::Menu MnuImprime_graphes{this, "MnuImprime_graphes", &MnuFich};
    forms::Menu MnuConfig_Imprimante{this, "MnuConfig_Imprimante", &MnuFich};
    forms::Menu bidon1{this, "bidon1", &MnuFich};
    forms::Menu MnuQuitter_prog{this, "MnuQuitter_prog", &MnuFich};
    forms::Menu mnuWindow{this, "mnuWindow"};
    forms::Menu mnuWtile{this, "mnuWtile", &mnuWindow};
    forms::Menu mnuWCascade{this, "mnuWCascade", &mnuWindow};
    forms::Menu mnuwCopy{this, "mnuwCopy", &mnuWindow};
    forms::Menu mnuSize{this, "mnuSize", &mnuWindow};
    forms::Menu MnuAide{this, "MnuAide"};
    forms::Menu MnuLiaison{this, "MnuLiaison", &MnuAide};
    forms::Menu MnuHelpBon{this, "MnuHelpBon", &MnuAide};
    forms::Menu mnuHverbose{this, "mnuHverbose", &MnuAide};

    // The Tile entry: also the toolbar's tile button and the double-click action.
    void mnuWtile_Click();
    void mnuWCascade_Click();
    // The factor by which a picture of window `window` framed at width x height (twips) is drawn at
    // the size coefficient `coefficient`: picture box 0 (the client's main view) fills the window
    // below the toolbar, as the window can be on this screen, at a coefficient of 1 or more and is
    // that share of it below 1; other windows are tiled and cascaded side by side and take the
    // coefficient itself.
    double MainPictureFit(int window, double width, double height, double coefficient);
    // The window sized around its visible pictures (at least as wide as its toolbar's controls),
    // inside the screen: no empty stretch beside a picture and no picture cut off at its edge.
    void FitToPictures();
    // The window's size and place brought inside the screen, after the library sized it.
    void KeepOnScreen();
    // Width and height of every picture box, visible or not, halved.
    void HalveImageWindows();
    // The mouse pointer of picture box n from the position of (x, y) near its edges.
    void SetResizeCursor(long& x, long& y, short& n);
    // Images of buttons 1 to 17 of the top toolbar from the design table.
    void toolbarSet();
    void RedrawImageWindow(short& window);
    // The four rubber-band lines of picture box n on the rectangle (x1, y1) - (x2, y2).
    void DrawLoupeRectangle(int n, double x1, double y1, double x2, double y2);
    // True when a colour box of the back-colour frame differs from the value it opened with.
    bool BackColorChanged();
    void EndImageMouseAction(double x, double y, int n);

    // The spreadsheet link's choosing commands.
    void CmdConfigXls_Click();
    void MnuConfig_Excel_Click();
    void MnuConfig_FichExcel_Click();

    // Form variables.
    std::string WindowMenuTag;  // "tile" or "cascade": what the double-click action did last
    double SelectedWindow = 0;  // the picture box clicked or focused last
    double ZoomStepFactor = 0;
    double ToolbarWindow = 0;
    double OrientPressCount = 0;  // lumavxy presses since the form loaded
    short LastKeyCode = 0, LastKeyShift = 0;  // the key held down on the form
    double ZoomCentreFlag = 0;
    int MouseButton = 0;                            // button of the last press on a picture box
    short TrimXPrevious = 0, TrimYPrevious = 0;     // previous values of the trim bars
    short ZoomSourceNumber = 0;

private:
    void Form_Load();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void DoubleClickAction();
    void BuildMenus();
    void FillToolbarImages();
    void BuildLinkBoxes();
    bool linkEdited_ = false;  // a link box changed a value since the file was last written
    bool fillingBackColour_ = false;  // the back-colour boxes are being filled: no preview yet
    void Toolbar1_ButtonClick(int index);
    void ZAmplification(bool redraw);
    void RedrawWithViewAngles();
    void BuildMouseHandlers();
    void BuildPanels();
    void ImageMouseDown(int n, int button, int shift, double x, double y);
    void ImageMouseMove(int n, int button, int shift, double x, double y);
    void ImageMouseUp(int n, int button, int shift, double x, double y);
    void ImageHover(int n, double x, double y, bool raise);
    void ImageDblClick(int n);
    void ImageGotFocus(int n);
    void TrimChanged(bool vertical);
    void Text3Changed(int index);
    void BackColourButton(int index);
    void ClearScreen();
    // Shows the choosing message in lbl1 when text is empty (and saves); false then.
    bool CheckLinkChoice(const std::string& text, const std::string& message);
};

FrmGraphesForm& frmGraphes();
// True while the drawing window is loaded (a read that must not load it).
bool FrmGraphesLoaded();
// Unloads the library's About box and its file chooser where they are loaded (naming them would
// load them first).
void UnloadLibraryDialogs();
// The library's settings folder from the registry key `directory` (the exact default "C:\" becomes
// the current directory, written back), into DllDirectorySetting.
void ReadDllDirectorySetting();
