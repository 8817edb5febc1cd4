#pragma once
// The library's drawing window: 28 picture boxes img(0..27), one per drawing window, its toolbar,
// the view controls the engines reach, and the library's log box. Its creation reads the library's
// settings folder and resets the presentation mode; in the read-only presentation mode it refuses
// to close until the client answered "Terminate".
#include <string>

#include "platform/forms/Form.h"

class FrmGraphesForm : public forms::Form {
public:
    FrmGraphesForm();

    forms::ImageList ImageListForToolBar{this, "ImageListForToolBar"};
    forms::Toolbar Toolbar1{this, "Toolbar1"};
    forms::HScrollBar HScroll2{this, "HScroll2"};  // Z amplification, 10^(Value / 8191.75)
    forms::TextBox Text2{this, "Text2"};           // identity line of the build
    forms::ControlArray<forms::TextBox> Text3{this, "Text3", 4, 4};  // the Z amplification caption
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
    // Width and height of every picture box, visible or not, halved.
    void HalveImageWindows();
    // The mouse pointer of picture box n from the position of (x, y) near its edges.
    void SetResizeCursor(long& x, long& y, short& n);

    // Form variables.
    std::string WindowMenuTag;  // "tile" or "cascade": what the double-click action did last
    double SelectedWindow = 0;  // the picture box clicked or focused last
    double ZoomStepFactor = 0;
    double ToolbarWindow = 0;
    double OrientPressCount = 0;  // lumavxy presses since the form loaded
    short LastKeyCode = 0, LastKeyShift = 0;  // the key held down on the form
    double ZoomCentreFlag = 0;

private:
    void Form_Load();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void DoubleClickAction();
    void BuildMenus();
    void BuildLinkBoxes();
    bool linkEdited_ = false;  // a link box changed a value since the file was last written
    void Toolbar1_ButtonClick(int index);
    void ZAmplification(bool redraw);
    void RedrawWithViewAngles();
};

FrmGraphesForm& frmGraphes();
// True while the drawing window is loaded (a read that must not load it).
bool FrmGraphesLoaded();
// The library's settings folder from the registry key `directory` (the exact default "C:\" becomes
// the current directory, written back), into DllDirectorySetting.
void ReadDllDirectorySetting();
