#pragma once
// The end-criterion dialog: shown modally when an end criterion of the trajectory is met during an
// interactive run. It knows nothing of the run: it shows the texts it is given and returns the
// user's choice.
#include <string>

#include "platform/forms/Form.h"

class FrmCriterForm : public forms::Form {
public:
    FrmCriterForm();

    forms::Label Label2{this, "Label2"};
    forms::Label Label1{this, "Label1"};
    forms::TextBox Text1{this, "Text1"};
    forms::CommandButton cmdYes{this, "cmdYes"};
    forms::CommandButton cmdPause{this, "cmdPause"};
    forms::CommandButton cmdContinue{this, "cmdContinue"};

    // The answers of ReturnVal.
    enum Answer : unsigned char { Finalise = 0, Pause = 1, Continue = 2 };

    // Starts a new question: the texts and the answer flags are forgotten, as for a new dialog.
    void Begin();
    // The message, the pause caption and the continue caption; a form already loaded shows them at once.
    void sText1(const std::string& text);
    void sChek1(const std::string& text);
    void sChek2(const std::string& text);
    // 0 finalise (also when closed without a button), 1 pause, 2 continue.
    unsigned char ReturnVal() const;

private:
    void Form_Load();
    void Answered(bool& flag);

    // Kept in members, so that the caller reads them after the form unloads.
    std::string message_, pauseCaption_ = "Pause now", continueCaption_ = "Continue";
    bool loaded_ = false;
    bool finalise_ = false, pause_ = false, continue_ = false;
};

FrmCriterForm& frmCriter();
