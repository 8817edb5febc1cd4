#pragma once
// The help window: a short summary of how the program is used.
#include "platform/forms/Form.h"

class FrmHelpForm : public forms::Form {
public:
    FrmHelpForm();

    forms::TextBox Texte1{this, "Texte1"};        // the help text, set at load
    forms::PictureBox Image1{this, "Image1"};     // moving the mouse over it hides the window
    forms::TextBox Textexxx1{this, "Textexxx1"};  // an older summary, beyond the window's width

private:
    void Form_Load();
};

FrmHelpForm& frmHelp();
// Unloads the help window (nothing calls it; the window is only hidden while the program runs).
void UnloadHelp();
