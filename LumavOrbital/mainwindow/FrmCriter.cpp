/*
 * Builds the end-criterion dialog in code and keeps its message, its two button captions and the
 * user's answer in members. A caller can therefore set the texts before the form loads and read
 * the answer after it unloads. A caller starts each question with Begin, sets the texts through
 * sText1, sChek1 and sChek2, shows the form and then calls ReturnVal. The setters write to the
 * controls at once only while the form is loaded; otherwise Form_Load copies the stored texts in.
 * A button sets its own flag and unloads the form, and Unload resets the texts but leaves the
 * flags for ReturnVal.
 */
#include "LumavOrbital/mainwindow/FrmCriter.h"

#include "platform/forms/Controls.h"

FrmCriterForm& frmCriter() { return forms::FormInstance<FrmCriterForm>(); }

FrmCriterForm::FrmCriterForm() : Form("frmCriter") {
    // One colour serves the form and, through the loop below, all six controls.
    const long background = forms::RGB(255, 224, 192);
    SetCaption("Trajectory completed");
    SetBackColor(background);
    SetBorderStyle(1);
    SetVisible(false);
    // Larger than first designed: the run engine's message is a paragraph, which the box shows
    // whole (scrolling when longer), and the captions need their room at this desktop's fonts.
    Move(0, 0, 6600, 3660);

    Label2.SetCaption("Computation Runge Kutta 5th order: Criteria satisfied. ");
    Label2.Move(120, 60, 6255, 255);
    Label1.SetCaption("Trajectory completed, but if you want, you can continue...");
    Label1.Move(120, 360, 6255, 255);
    Text1.SetMultiLine(true);
    Text1.SetScrollBars(2);
    Text1.SetForeColor(forms::RGB(0, 0, 192));
    Text1.Move(120, 720, 6255, 1695);
    cmdYes.SetCaption("OK to finalise");
    cmdYes.SetDefault(true);
    cmdYes.SetToolTipText("Finalise with adding automatically the orbit reference axes (N: node axis; P: in-orbital "
                          "plane node perpendicular axis; H: for the out of plane (kinetic momentum) axis.");
    cmdYes.Move(120, 2580, 1815, 495);
    cmdPause.SetCaption("Pause now");
    cmdPause.Move(2880, 2580, 1575, 495);
    cmdContinue.SetCaption("Continue");
    cmdContinue.Move(4800, 2580, 1575, 495);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Label2, &Label1, &Text1, &cmdYes, &cmdPause,
                                                                    &cmdContinue})
        c->SetBackColor(background);

    Load = [this] { Form_Load(); };
    cmdYes.Click = [this] { Answered(finalise_); };
    cmdPause.Click = [this] { Answered(pause_); };
    cmdContinue.Click = [this] { Answered(continue_); };
    // The close box sets no flag: the answer stays "finalise". The texts go with the dialog; the
    // answer stays readable until the next question.
    Unload = [this](int&) {
        // With loaded_ false, the setters only store their texts until the next load.
        loaded_ = false;
        message_.clear();
        pauseCaption_ = "Pause now";
        continueCaption_ = "Continue";
    };
}

void FrmCriterForm::Begin() {
    message_.clear();
    pauseCaption_ = "Pause now";
    continueCaption_ = "Continue";
    finalise_ = pause_ = continue_ = false;
    // A dialog already loaded shows the cleared message and the default captions at once.
    if (Loaded()) Form_Load();
}

void FrmCriterForm::Form_Load() {
    loaded_ = true;
    Text1.SetText(message_);
    cmdPause.SetCaption(pauseCaption_);
    cmdContinue.SetCaption(continueCaption_);
}

void FrmCriterForm::sText1(const std::string& text) {
    message_ = text;
    if (loaded_) Text1.SetText(text);
}

void FrmCriterForm::sChek1(const std::string& text) {
    pauseCaption_ = text;
    if (loaded_) cmdPause.SetCaption(text);
}

void FrmCriterForm::sChek2(const std::string& text) {
    continueCaption_ = text;
    if (loaded_) cmdContinue.SetCaption(text);
}

unsigned char FrmCriterForm::ReturnVal() const {
    // Continue wins over pause, and pause over finalise; with no flag set, as after the close box,
    // the answer stays 0.
    unsigned char answer = Finalise;
    if (pause_) answer = Pause;
    if (continue_) answer = Continue;
    return answer;
}

void FrmCriterForm::Answered(bool& flag) {
    // The flag is set before the unload, which does not touch it, so ReturnVal still reads it.
    flag = true;
    forms::Unload(*this);
}
