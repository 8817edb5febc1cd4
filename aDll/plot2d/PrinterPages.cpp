/*
 * Keeps at most one drawing window printing; a record's PrinterOff of 0 means its window prints.
 * SetWindowPrinterOff switches the current window and, once the user agrees, ends another window's
 * document through BonFin, which calls EndDoc. BonaxesWarning is the dialog the 2D engine's failed
 * steps report to, and ShowTimedInfo shows the timed hint. ResetPrinterPages brings back the
 * first-call and default-answer states.
 */
#include "aDll/plot2d/PrinterPages.h"

#include <chrono>
#include <exception>
#include <thread>

#include "aDll/api/ImageWindows.h"
#include "aDll/engine3d/DllMessages.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/forms/Printer.h"
#include "shared/FrmAbout.h"

double PrinterSwitchReady = 0;
std::string LastBonaxesAnswer;
double BonaxesAnswerProposed = 0;
double TimedInfoSeconds = 3;

void SetWindowPrinterOff(double& PrinterOff, std::string& answer) {
    // On the first call after ResetPrinterPages, every window starts as not printing.
    if (PrinterSwitchReady == 0) {
        for (auto& r : ImageWindowRecords) r.PrinterOff = 1;
        PrinterSwitchReady = 1;
    }
    LastPrinterOff = PrinterOff;
    const int current = WindowIndex(CurrentWindow);
    // Any value other than 1 takes this branch, but only 0 makes a window print, because the
    // drawing routines test PrinterOff == 0.
    if (PrinterOff != 1) {
        for (int i = 0; i <= kLastImageWindow; ++i) {
            if (i == current || ImageWindowRecords[i].PrinterOff != 0) continue;
            const int a = MsgBox("Do you want to eject the paper of the other plot, and start a new printing of the "
                                 "current plot now? ",
                                 vbOKCancel, "Already printing an other plot on the Printer");
            // Only the first printing window found is asked about. Cancel leaves every record
            // unchanged and sets answer to "CANCEL".
            if (a != vbOK) {
                answer = "CANCEL";
                return;
            }
            BonFin(i);
            answer = "EJECT";
            break;
        }
        // If the current window was already printing and 0 is asked again, it keeps its open
        // document, since no EndDoc runs for it.
        for (auto& r : ImageWindowRecords) r.PrinterOff = 1;
    } else if (ImageWindowRecords[current].PrinterOff == 0) {
        BonFin(-1);
    }
    ImageWindowRecords[current].PrinterOff = PrinterOff;
}

void BonFin(double window) {
    try {
        const int w = window > -1 ? WindowIndex(window) : WindowIndex(CurrentWindow);
        if (ImageWindowRecords[w].PrinterOff == 0) {
            forms::Printer.EndDoc();
            ImageWindowRecords[w].PrinterOff = 1;
        }
    } catch (const std::exception&) {
        BonaxesWarning("Faute fin Bonaxes");
    }
}

namespace {
bool StartsWithAny(const std::string& s, const char* letters) {
    if (s.empty()) return false;
    for (const char* p = letters; *p; ++p)
        if (s[0] == *p) return true;
    return false;
}
}  // namespace

void BonaxesWarning(const std::string& text) {
    try {
        DllLineSep = "\r\n";
        LogGraphes(text);
        const std::string prompt = text + DllLineSep + "A light error may be produced in the part " + "\"" +
                                   " plot axes... " + "\"" + ". Change the data or try to print no more " +
                                   "   Type yes to continue, stop to stop or  no to abort";
        const std::string title = text + " Warning " + "\"" + "plot axes..." + "\"";
        // The first box proposes a fixed answer, and later boxes propose the last answer typed. An
        // empty answer, or one starting with Y or O, goes on; S ends the program. Anything else,
        // such as "no", asks again, and accepting the proposed "yes to abort" ends the program.
        if (BonaxesAnswerProposed == 0) {
            LastBonaxesAnswer = "yes this was seen!";
            BonaxesAnswerProposed = 1;
        }
        std::string answer = InputBox(prompt, title, LastBonaxesAnswer);
        LastBonaxesAnswer = answer;
        if (answer.empty()) return;
        if (StartsWithAny(answer, "Ss")) {
            EndProgramFromLibrary();
            return;
        }
        if (StartsWithAny(answer, "YyOo")) return;
        answer = InputBox("Do you want really abort, all the plots and the program ?", "Re-warning", "yes to abort");
        LastBonaxesAnswer = answer;
        if (StartsWithAny(answer, "YyOo")) EndProgramFromLibrary();
    } catch (const std::exception&) {
        // The failure box never reports through itself.
    }
}

std::string ShowTimedInfo(const std::string& text) {
    FrmAboutForm& f = frmAbout();
    f.Commande2.SetEnabled(true);
    f.Cadre2.SetVisible(true);
    f.Cadre2.ZOrder(0);
    f.Commande2.ZOrder(0);
    f.fraAbout.SetVisible(false);
    f.Show(forms::vbModeless);
    f.Texte1.SetText(text);
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::duration<double>(TimedInfoSeconds);
    // Polls every 10 ms while processing events. It stops when Commande1's tag reads "ok", when
    // TimedInfoSeconds have passed, or when the program's end is requested.
    while (f.Commande1.Tag() != "ok" && std::chrono::steady_clock::now() - start < limit && !forms::EndRequested()) {
        forms::DoEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (f.Commande1.Tag() != "ok") {
        f.Hide();
        return "";
    }
    // On acceptance, the printer's open document is ended, and any failure there is ignored.
    try {
        forms::Printer.EndDoc();
    } catch (const std::exception&) {
    }
    forms::DoEvents();
    f.Hide();
    return "Reinitialiser";
}

void ResetPrinterPages() {
    PrinterSwitchReady = 0;
    LastBonaxesAnswer.clear();
    BonaxesAnswerProposed = 0;
    TimedInfoSeconds = 3;
}
