#include "platform/dialogs/Dialogs.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Answers every dialog with its default button (Ignore for an alert), so an unattended run never
// blocks. When
// LUMAV_UNSCRIPTED_DIALOGS=fail (the test runs set it) a dialog nobody scripted ends the process with
// its prompt, which fails the test that raised it.
class UnattendedResponder final : public DialogResponder {
public:
    int AnswerMsgBox(const std::string& prompt, int buttons, const std::string& title) override {
        Check("MsgBox", prompt);
        std::fprintf(stderr, "[dialog] %s: %s\n", title.c_str(), prompt.c_str());
        // With nobody there to answer, an alert is passed over rather than ending the program.
        if ((buttons & 7) == vbAbortRetryIgnore) return vbIgnore;
        return MsgBoxDefaultResult(buttons);
    }
    std::optional<std::string> AnswerInputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText) override {
        Check("InputBox", prompt);
        std::fprintf(stderr, "[input] %s: %s\n", title.c_str(), prompt.c_str());
        return defaultText;
    }

private:
    static void Check(const char* kind, const std::string& prompt) {
        const char* mode = std::getenv("LUMAV_UNSCRIPTED_DIALOGS");
        if (mode && std::string(mode) == "fail") {
            std::fprintf(stderr, "Unscripted %s: %s\n", kind, prompt.c_str());
            std::fflush(stderr);
            std::abort();
        }
    }
};

UnattendedResponder g_unattended;
DialogResponder* g_responder = nullptr;
// One for the process: both deliverables report into it.
bool g_failureReported = false;

}  // namespace

DialogResponder* SetDialogResponder(DialogResponder* responder) {
    DialogResponder* previous = g_responder;
    g_responder = responder;
    return previous;
}

DialogResponder* CurrentDialogResponder() { return g_responder ? g_responder : &g_unattended; }

int MsgBoxButtonCount(int buttons) {
    switch (buttons & 7) {
        case vbOKOnly: return 1;
        case vbOKCancel: case vbYesNo: case vbRetryCancel: return 2;
        case vbAbortRetryIgnore: case vbYesNoCancel: return 3;
        default: return 1;
    }
}

int MsgBoxButton(int buttons, int position) {
    static const int table[6][3] = {{vbOK, vbOK, vbOK},         {vbOK, vbCancel, vbCancel},
                                    {vbAbort, vbRetry, vbIgnore}, {vbYes, vbNo, vbCancel},
                                    {vbYes, vbNo, vbNo},         {vbRetry, vbCancel, vbCancel}};
    int style = buttons & 7;
    if (style > 5) style = 0;
    if (position < 0) position = 0;
    if (position >= MsgBoxButtonCount(buttons)) position = MsgBoxButtonCount(buttons) - 1;
    return table[style][position];
}

int MsgBoxDefaultResult(int buttons) { return MsgBoxButton(buttons, (buttons >> 8) & 3); }

bool FailureReported() { return g_failureReported; }
void NoteFailureReported() { g_failureReported = true; }
void ResetFailureReported() { g_failureReported = false; }

bool IsFailureBox(int buttons) {
    const int icon = buttons & (vbCritical | vbQuestion | vbInformation);
    return (buttons & 7) == vbAbortRetryIgnore || icon == vbCritical || icon == vbExclamation;
}

int MsgBox(const std::string& prompt, int buttons, const std::string& title) {
    if (IsFailureBox(buttons)) NoteFailureReported();
    return CurrentDialogResponder()->AnswerMsgBox(prompt, buttons, title);
}

std::string InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText) {
    auto answer = CurrentDialogResponder()->AnswerInputBox(prompt, title, defaultText);
    return answer ? *answer : std::string();
}
