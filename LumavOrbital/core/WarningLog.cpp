#include "LumavOrbital/core/WarningLog.h"

#include <functional>

#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/runtime/Files.h"

double WarningFlushCount = 0;
long WarningLogKeptSize = 0;
bool WarningLogWriteFailed = false;

namespace {
constexpr long kMergeLimit = 50000;

// The log of the session: the main log box, and in the porkchop mode, where the alerts go to the
// orbit form's box, that box's newer lines in front of it.
std::string SessionLogText() {
    RunPanel& panel = Panel();
    std::string text = panel.LogText(LogBox::Main);
    if (PorkchopOnlyMode != 1) return text;
    std::string orbit = panel.LogText(LogBox::Orbit);
    if (orbit.empty()) return text;
    if (text.empty()) return orbit;
    if (!orbit.ends_with(NewLineStr)) orbit += NewLineStr;
    return orbit + text;
}
}  // namespace

void FlushWarningLog() {
    if (RunMode != RunModes::Interactive) return;
    try {
        const std::string dir = XlsDocDirectory;
        const bool endsWithSeparator = !dir.empty() && (dir.back() == '\\' || dir.back() == '/');
        const std::string sep = endsWithSeparator ? "" : "\\";
        const std::string warningName = sep + "Warning_Tmp.xls";
        const std::string pathTmp01 = rt::PathInFolder(dir, "Tmp01.txt"),
                          pathWarning = rt::PathInFolder(dir, "Warning_Tmp.xls"),
                          pathTmp00 = rt::PathInFolder(dir, "Tmp00.txt");

        // Each statement: a file in use is reported once per call and tried again once; any other
        // failure (a missing file to delete...) skips the statement.
        // A write of the new log that the disk refuses (writesLog) leaves the old log in place.
        int inUse = 0;
        std::string writeFailure;
        auto step = [&](const std::function<void()>& statement, bool writesLog = false) {
            for (;;) {
                try {
                    statement();
                    return true;
                } catch (const rt::RuntimeError& e) {
                    if (e.Number() == rt::ErrPermissionDenied && ++inUse == 1) {
                        MsgBox("The file " + warningName + " is in use. Please close it or save it to an other name.",
                               vbCritical, "Warning Unable to create a new file...");
                        continue;
                    }
                    if (writesLog && writeFailure.empty() && IsWriteFailure(e)) writeFailure = e.what();
                    return false;
                } catch (const std::exception&) {
                    return false;
                }
            }
        };

        int f = 0;
        step([&] { rt::Kill(pathTmp01); });
        step([&] {
            f = rt::FreeFile();
            rt::Open(pathTmp01, rt::OpenMode::Append, f);
        });
        step([&] { rt::Print(f, SessionLogText()); }, true);
        step([&] { rt::Close(f); }, true);
        // A first log that could not be written whole does not count: the next flush replaces the old log.
        if (writeFailure.empty()) WarningFlushCount += 1;
        step([&] {
            Panel().SetLogToolTip("Log file (see file" + XlsDocDirectory +
                                  "\\Tmp01.txt  or  Warning_Tmp.xls    or     Windows 8... "
                                  "C:\\Users\\@ID\\ AppData\\Local\\VirtualStore\\....  )");
        });
        if (!writeFailure.empty()) {
            step([&] { rt::Kill(pathTmp01); });
        } else if (WarningFlushCount == 1) {
            step([&] { rt::Kill(pathWarning); });
            step([&] { rt::Name(pathTmp01, pathWarning); });
        } else if (WarningLogKeptSize < kMergeLimit) {
            step([&] { WarningLogKeptSize = static_cast<long>(rt::FileLen(pathWarning)); });
            step([&] { rt::Name(pathWarning, pathTmp00); });
            int out = 0, in = 0;
            step([&] {
                out = rt::FreeFile();
                rt::Open(pathTmp01, rt::OpenMode::Append, out);
            });
            step([&] {
                in = rt::FreeFile();
                rt::Open(pathTmp00, rt::OpenMode::Input, in);
            });
            // One step for the whole copy: a file that failed to open ends it instead of spinning.
            step([&] {
                while (!rt::Eof(in)) rt::Print(out, rt::LineInput(in));
            }, true);
            step([&] { rt::Close(out); }, true);
            step([&] { rt::Close(in); });
            if (writeFailure.empty()) {
                step([&] { rt::Name(pathTmp01, pathWarning); });
                step([&] { rt::Kill(pathTmp00); });
            } else {
                // The old log goes back in its place, as it was.
                step([&] { rt::Kill(pathTmp01); });
                step([&] { rt::Name(pathTmp00, pathWarning); });
            }
        }
        if (!writeFailure.empty() && !WarningLogWriteFailed) {
            // Said once in the program: every later flush would meet the same full disk.
            WarningLogWriteFailed = true;
            MsgBox("The warnings log " + pathWarning + " could not be written (" + writeFailure +
                       "); it is left as it was.",
                   vbOKOnly + vbExclamation, "Warnings log not saved");
        }
    } catch (const std::exception&) {
        // Saving the log must never stop the routine that asked for it.
    }
}

void ResetWarningLog() {
    WarningFlushCount = 0;
    WarningLogKeptSize = 0;
    WarningLogWriteFailed = false;
}
