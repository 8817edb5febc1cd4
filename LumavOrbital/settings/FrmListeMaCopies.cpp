// The browser's copies: a range of cases to another database, the current case for a colleague, a
// colleague's database opened, and a copy of the case appended to this database.
#include <cstdlib>
#include <exception>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/RecordBuffer.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/System.h"
#include "platform/launch/Launch.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/FrmDialog.h"
#include "shared/LocaleNumbers.h"
#include "shared/ResumeNext.h"
#include "shared/SettingsSaves.h"
#include "shared/TextRoutines.h"

namespace {

// Mouse-pointer shape shown while the copy runs; the copy ends by setting the pointer back to 0.
constexpr int kHourglass = 11;
constexpr long kGrey = 0x00E0E0E0L;

// -1 (up to the last case) for a text beginning with M, else the whole part of its number.
double CopyBound(const std::string& text) {
    // Any exception while reading the text also gives -1, so an unreadable bound means up to the
    // last case. Example: "  max" trims and upper-cases to "MAX", giving -1; "12.7" gives 12.
    try {
        if (rt::Left(TrimUcase(text), 1) == "M") return -1;
        return rt::Int(ValText(text));
    } catch (const std::exception&) {
        return -1;
    }
}

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return home && *home ? home : "/tmp";
}

}  // namespace

void CopyRangeFromTexts(const std::string& firstText, const std::string& lastText, double& first, double& last) {
    first = CopyBound(firstText);
    last = CopyBound(lastText);
    // Only a first bound below -1 is raised to 1; 0 and -1 pass through unchanged. Example: first
    // "-5" becomes 1.
    if (first < -1) first = 1;
    // A last bound of -1 stays as up to the last case; any other last below first is raised to
    // first, so first "7" with last "3" copies case 7 alone.
    if (last < -1 || (last > -1 && last < first)) last = first;
}

void FrmListeMaForm::Check6_Click() {
    // Ticking opens the communication panel and hides this box; the box is unticked again so that
    // the next tick still fires.
    if (Check6.Value() != forms::vbChecked) return;
    Frame5.SetVisible(true);
    Check6.SetVisible(false);
    Check6.SetValue(forms::vbUnchecked);
}

void FrmListeMaForm::Check7_Click() {
    // Check7 stays ticked while the panel is open: unticking it closes the panel, brings Check6
    // back and ticks itself again.
    if (Check7.Value() != forms::vbUnchecked) return;
    Frame5.SetVisible(false);
    Check6.SetVisible(true);
    Check7.SetValue(forms::vbChecked);
}

// While a job runs the database commands below wait: each passes cases through memory, where the
// case the job runs is, or re-points the database folder the job reads.
void FrmListeMaForm::Command3_Click() {
    if (JobRunning()) return;
    forms::Screen.SetMousePointer(kHourglass);
    std::string target = Text2.Text();
    double first = 1, last = -1;
    CopyRangeFromTexts(Text3.Text(), Text4.Text(), first, last);
    // The copy says itself which cases it could not write whole; a raise out of it is said here.
    ReportedStep([&](const std::exception& e) { UserWarning("Command3_Click fail: " + target + "  " + e.what()); },
                 [&] { CopyRecordsToDirectory(target, first, last); });
    // The "OnlyOne" tag marks the one-off copy for a colleague made by Check4_Click, whose folder
    // is not remembered as the new-database folder.
    if (Command3.Tag() != "OnlyOne")
        QuietStep([&] { SaveSettingOrSay(SettingsAppName(), SettingsDirsSection, "NameNewDataBase", Text2.Text()); });
    forms::Screen.SetMousePointer(0);
}

void FrmListeMaForm::Check4_Click() {
    if (Check4.Value() != forms::vbChecked) return;
    // Refused during a job: the box is unticked and nothing is asked.
    if (JobRunning()) {
        Check4.SetValue(forms::vbUnchecked);
        return;
    }
    const double now = rt::Now();
    // Proposes a new folder in the home folder, named from the current date and time, so two
    // exchanges made a second apart get different names.
    const std::string proposed =
        HomeFolder() + "/DataLumav" + rt::FormatDate(now, "yymmdd") + rt::FormatDate(now, "hhmmss");
    const std::string answer = InputBox(
        "Enter the name of a new directory.    (Note: To communicate  the data to a colleague, just zip that "
        "directory and attach the zipped file to an e-mail --because only the settings of the scenario are needed, "
        "the file is very small --)   ",
        "Make a record for a communication with the colleagues", proposed);
    if (!answer.empty()) {
        Text2.SetText(answer);
        Text3.SetText(rt::CStr(DéfilementH1.Value()));
        // The tag is set only for this call, so Command3_Click skips remembering the target
        // folder.
        Command3.SetTag("OnlyOne");
        Command3_Click();
        Command3.SetTag("");
    }
    Check4.SetValue(forms::vbUnchecked);
}

std::string FrmListeMaForm::ChooseColleagueFolder(std::string& zip) {
    std::string path;
    try {
        FrmDialogForm& d = frmDialog();
        d.InitDir.SetText("/");
        d.Filename.SetText("");
        d.Filter.SetText("*.set;*.zip");
        d.Action.SetValue(forms::vbChecked);
        for (forms::Control* c : std::initializer_list<forms::Control*>{&d.Etiquette1(0), &d.Filename, &d.Fichier1,
                                                                        &d.Etiquette1(3), &d.Filter})
            c->SetForeColor(kGrey);
        d.Show(forms::vbModal);
        path = d.Filename.Text();
        // The zip flag comes from the file name's last three letters in any case; the cancel test
        // below clears it again.
        zip = rt::UCase(rt::Right(path, 3)) == "ZIP" ? path : "";
        // The dialog reports a cancel through its tag; the tag is cleared so that its next opening
        // does not read as cancelled.
        if (d.Tag() == "Cancel") {
            d.SetTag("");
            path.clear();
            zip.clear();
        } else if (!path.empty()) {
            // A chosen file is replaced by the folder that holds it, which is what the caller
            // re-points the database to.
            path = d.InitJustDir.Text();
        } else {
            // Nothing chosen: the warning is logged, and the empty path makes the caller stop.
            LogWarning(NbspSpaces("_wrong pathname selected (no database files \"*.set\" exist) "));
        }
    } catch (const std::exception& e) {
        LogWarning("_" + std::string(e.what()) + "  " + path);
    }
    return path;
}

void FrmListeMaForm::Check5_Click() {
    if (Check5.Value() != forms::vbChecked) return;
    if (JobRunning()) {
        Check5.SetValue(forms::vbUnchecked);
        return;
    }
    const std::string old = DataDirectory;
    MsgBox("Please in the next box, select the name of the unzipped directory sent by the colleague.",
           vbInformation, "Information");
    std::string zip;
    std::string path = ChooseColleagueFolder(zip);
    // A zipped database cannot be opened as it is, so the user is asked a second time, for the
    // unzipped folder; the zip flag of that second answer is ignored.
    if (!zip.empty()) {
        std::string again;
        path = ChooseColleagueFolder(again);
    }
    if (path.empty()) {
        Check5.SetValue(forms::vbUnchecked);
        return;
    }
    // Each step below runs on its own with the same logging handler, so a failure in one is logged
    // with the path and the next step still runs.
    const auto logged = [&](const std::exception& e) { LogWarning("_" + std::string(e.what()) + "  " + path); };
    ReportedStep(logged, [&] { Drive1.SetDrive(PathRoot(path)); });
    ReportedStep(logged, [&] { Dir1.SetPath(path); });
    ReportedStep(logged, [&] {
        // The second line, the redirected folder, is shown only when it differs from
        // DataDirectory.
        const std::string redirected = RedirectedFolder(DataDirectory);
        Text5.SetText("Database path :   \r\n" + DataDirectory +
                      (redirected == DataDirectory ? std::string() : NewLineStr + redirected));
    });
    Check5.SetValue(forms::vbUnchecked);
    Text5.SetForeColor(0x00FF0000L);
    Text5.SetFontSize(8);
    LogWarning(NbspSpaces("_The user changes the database pathname from ") + old + " to " + DataDirectory);
}

void FrmListeMaForm::Command2_Click() {
    if (JobRunning()) return;
    std::string failure;
    // The case in memory is buffered first and then appended as a new case; a non-empty failure
    // text means nothing was added.
    QuietStep([&] {
        BufferCurrentRecords();
        failure = AppendBufferedRecords();
    });
    if (!failure.empty()) UserWarning("Command2_Click fail: the copy of the case was not added to the database (" + failure + ")");
    // Create a new one is single-use: it is hidden here and shown again by the selected-record
    // form's Validation after that form buffers the next case.
    Command2.SetVisible(false);
    Command4.SetEnabled(false);
    Check2.SetValue(forms::vbUnchecked);
    Hide();
    Show();
    Texte13.SetText(rt::CStr(DéfilementH1.Max()));
    // The bar's range from the store: the new case is selected even when the go-to box already
    // held that number (no Change, so no selection that would have raised Max).
    SetBarQuietly(static_cast<int>(RecordCounts[KindDatabase]), DéfilementH1.Value());
    // Setting the value to the new maximum selects the appended case.
    DéfilementH1.SetValue(DéfilementH1.Max());
}
