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

    // Form variables.
    std::string WindowMenuTag;  // "tile" or "cascade": what the double-click action did last

private:
    void Form_Load();
    void Form_QueryUnload(int& Cancel, int UnloadMode);
    void DoubleClickAction();
};

FrmGraphesForm& frmGraphes();
// True while the drawing window is loaded (a read that must not load it).
bool FrmGraphesLoaded();
// The library's settings folder from the registry key `directory` (the exact default "C:\" becomes
// the current directory, written back), into DllDirectorySetting.
void ReadDllDirectorySetting();
