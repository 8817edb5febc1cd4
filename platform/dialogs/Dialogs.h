#pragma once
// Message and input boxes with the original styles and return codes. Who answers is a responder:
// real Qt dialogs in the running program, a script of answers in tests, and when none is installed
// the unattended responder, which never blocks (it takes the default button, and passes over an
// Abort/Retry/Ignore alert with Ignore).
#include <optional>
#include <string>

enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
    vbApplicationModal = 0,
    vbSystemModal = 4096,
};

enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// Shows a message box; returns the button pressed (vbOK ... vbNo).
int MsgBox(const std::string& prompt, int buttons = vbOKOnly, const std::string& title = "");
// Asks for a text; Cancel gives "".
std::string InputBox(const std::string& prompt, const std::string& title = "", const std::string& defaultText = "");

class DialogResponder {
public:
    virtual ~DialogResponder() = default;
    virtual int AnswerMsgBox(const std::string& prompt, int buttons, const std::string& title) = 0;
    // nullopt stands for Cancel.
    virtual std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& defaultText) = 0;
};

// Installs a responder (nullptr restores the unattended one); returns the previous one.
DialogResponder* SetDialogResponder(DialogResponder* responder);
DialogResponder* CurrentDialogResponder();

// Whether the program has reported a failure to its user since it started: an alert (Abort, Retry,
// Ignore), a box with the critical or the exclamation icon, or a failure that a deliverable's alert
// routine noted without a box. Questions, information boxes and input boxes are no failure. An
// unattended run ends with its exit code for a failure when one was reported.
bool FailureReported();
void NoteFailureReported();
void ResetFailureReported();
// Whether a box of that style reports a failure.
bool IsFailureBox(int buttons);

// The buttons a style shows, in order, and the one its default-button bits select.
int MsgBoxButtonCount(int buttons);
int MsgBoxButton(int buttons, int position);
int MsgBoxDefaultResult(int buttons);
