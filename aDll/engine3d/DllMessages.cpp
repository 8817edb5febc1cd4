#include "aDll/engine3d/DllMessages.h"

#include <algorithm>
#include <exception>

#include "aDll/api/FrmGraphes.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"

std::string DllLineSep = "\r\n";
double DllContinueFlag = 0;

namespace {
constexpr long kLogKeep = 1024;
}

void LogGraphes(const std::string& text) {
    try {
        DllLineSep = "\r\n";
        forms::TextBox& box = frmGraphes().Warning;
        std::string old = box.Text();
        if (rt::Len(old) > kLogKeep) {
            // A text as long as the box keeps nothing of the old content (never a negative count).
            old = rt::Left(old, std::max(0L, kLogKeep - rt::Len(text)));
        }
        box.SetText(text + DllLineSep + old);
    } catch (const std::exception&) {
        // The log cannot report its own failure; the entry is lost.
    }
}

void EndProgramFromLibrary() {
    try {
        rt::CloseAll();
    } catch (const std::exception&) {
    }
    forms::End(0);
}

void DllWarning(const std::string& text) {
    LogGraphes(text);
    if (!text.empty() && text[0] == '_') return;
    int answer = vbIgnore;
    try {
        answer = MsgBox(text + DllLineSep + "A low level error has been produced, error due to rounding or warning, ..." +
                            ". If this kind of error perdurate, you should think to change the data..." +
                            "   Type Abort to end the programme, Repeat to correct, Ignore to continue.",
                        vbAbortRetryIgnore + vbExclamation, "Light error");
    } catch (const std::exception&) {
        return;  // a box that cannot be shown counts as Ignore
    }
    switch (answer) {
        case vbAbort:
            EndProgramFromLibrary();
            return;
        case vbRetry:
            // The "Correct your data!" box is the pause: the call goes on once it is closed, so a
            // drawing call never waits for a signal nothing gives.
            try {
                MsgBox("Correct your data!", vbOKOnly, "CORRECTION");
                forms::DoEvents();
            } catch (const std::exception&) {
            }
            DllContinueFlag = 0;
            return;
        default:
            return;
    }
}

namespace {
void LibraryUserWarning(const std::string& text, const std::string&) { DllWarning(text); }
void LibraryLogWarning(const std::string& text) { LogGraphes(text); }
}  // namespace

void InstallLibraryAlerts() { InstallAlertRoutines({&LibraryUserWarning, &LibraryLogWarning}); }

void ResetDllMessages() {
    DllLineSep = "\r\n";
    DllContinueFlag = 0;
}
