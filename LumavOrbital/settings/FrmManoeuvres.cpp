// The selected-record form: summary, save options, Save, Validation and the list of all cases.
#include "LumavOrbital/settings/FrmManoeuvres.h"

#include <exception>
#include <vector>

#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordBuffer.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "LumavOrbital/settings/TextTable.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/System.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "shared/Alerts.h"
#include "shared/BoxNumbers.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"

namespace {

// Mouse-pointer shape on the Save button while the record is written; it is set back to 0
// afterwards.
constexpr int kHourglass = 11;

// Selects an option and runs its click behaviour also when it was selected already.
void Choose(forms::OptionButton& option, void (FrmManoeuvresForm::*click)(), FrmManoeuvresForm& form) {
    // Setting an option that is already selected fires no click, so its behaviour is called
    // directly.
    if (option.Value()) (form.*click)();
    else option.SetValue(true);
}

// A data form holding edits that its record lacks: what it validated since its record was shown.
struct EditedDataForm {
    // form is the loaded data form; edits holds what it validated; name is the word used in the
    // question to the user; kind is the record kind to write; saveTime is the save-time field to
    // stamp.
    forms::Form* form;
    ShownSubRecord* edits;
    const char* name;
    int kind;
    double* saveTime;
};

std::vector<EditedDataForm> EditedDataForms() {
    std::vector<EditedDataForm> edited;
    // A form counts only when it is loaded, has the expected type and its Edits report a change;
    // the null typed pointer only carries the type for the cast.
    auto note = [&](const char* formName, const char* name, int kind, double& saveTime, auto* typed) {
        forms::Form* form = LoadedFormNamed(formName);
        auto* data = dynamic_cast<decltype(typed)>(form);
        if (data && data->Edits.Edited()) edited.push_back({form, &data->Edits, name, kind, &saveTime});
    };
    note("frmConfig", "Configuration", KindConfig, DCO.SaveTime, static_cast<FrmConfigForm*>(nullptr));
    note("FrmEllipse", "Orbit", KindOrbit, DEL.SaveTime, static_cast<FrmEllipseForm*>(nullptr));
    note("FrmPulses", "Pulses", KindManoeuvre, DPU.SaveTime, static_cast<FrmPulsesForm*>(nullptr));
    return edited;
}

void SetLoadedControl(const char* formName, const char* controlName, bool visible, bool enabled) {
    // Does nothing when the form or the control is not loaded.
    if (forms::Control* c = LoadedControl(formName, controlName)) {
        c->SetVisible(visible);
        c->SetEnabled(enabled);
    }
}

}  // namespace

FrmManoeuvresForm& FrmManoeuvres() { return forms::FormInstance<FrmManoeuvresForm>(); }

// Lays out the controls and wires every event to its handler; the form starts hidden.
FrmManoeuvresForm::FrmManoeuvresForm() : Form("FrmManoeuvres") {
    SetCaption("Database record selected");
    SetVisible(false);
    Move(0, 0, 9240, 5460);

    Label1.Move(120, 60, 5400, 255);
    Label4.SetCaption("Record content summary");
    Label4.Move(120, 360, 2400, 255);
    Etiquette1.SetCaption("1");
    Etiquette1.Move(2640, 360, 2880, 255);
    const int rowTop[4] = {660, 960, 1260, 1560};
    forms::Label* labels[4] = {&Etiquette2, &Etiquette3, &Etiquette4, &Etiquette5};
    forms::TextBox* numbers[4] = {&Texte2, &Texte3, &Texte4, &Texte5};
    forms::TextBox* titles[4] = {&Texte6, &Texte7, &Texte8, &Texte9};
    LayOutRecordSummaryRows(labels, numbers, titles, rowTop, 3540);
    // The focus number stays hidden, but Save still reads it for the case's focus.
    Texte2.SetVisible(false);
    Texte2.SetEnabled(false);
    Texte6.SetEnabled(false);
    Etiquette6.SetCaption("Built with");
    Etiquette6.Move(120, 1875, 1000, 255);
    Texte10.SetText("LUMAV");
    Texte10.Move(1140, 1860, 1500, 285);
    Texte10.SetToolTipText("Double ckil to update the Release numbers of the software.");
    Etiquette7.SetCaption("Date");
    Etiquette7.Move(2760, 1875, 500, 255);
    Texte11.SetText(" 10 - 10 - 1989");
    Texte11.Move(3300, 1860, 2220, 285);
    Texte11.SetToolTipText("Date when the record was saved.");
    Texte1.SetMultiLine(true);
    Texte1.SetText("Studied case\r\n");
    Texte1.Move(120, 2220, 5400, 555);
    Texte1.SetToolTipText("Title of the database record (64 characters max)");
    Etiquette8.SetCaption("User dataset");
    Etiquette8.Move(120, 2895, 1200, 255);
    Texte13.SetText("1.0001");
    Texte13.Move(1380, 2880, 1300, 285);
    Texte13.SetToolTipText("User dataset number: for the user managment of the computation cases. This is not used "
                           "by the software.");
    Check8.SetCaption("HP");
    Check8.Move(2880, 2895, 700, 255);
    Check8.SetToolTipText("results will be shown with High accuracy");

    Cadre2.SetCaption("Save the database record ");
    Cadre2.Move(5700, 360, 3360, 2280);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Option4, &Option7, &Option6, &Texte12, &Option5,
                                                                    &Commande1})
        c->SetContainer(&Cadre2);
    Option4.SetCaption("Replace the previous");
    Option4.Move(120, 300, 3100, 255);
    Option4.SetToolTipText("If checked, the Save command will replace the record");
    Option7.SetCaption("New record");
    Option7.Move(120, 600, 3100, 255);
    Option6.SetCaption("Replace the n°");
    Option6.Move(120, 900, 1800, 255);
    Texte12.SetText("10");
    Texte12.Move(2000, 885, 1000, 285);
    Texte12.SetToolTipText("Write here the database record number you want to replace");
    Option5.SetCaption("Do not save");
    Option5.Move(120, 1200, 3100, 255);
    Commande1.SetCaption("Save");
    Commande1.Move(120, 1680, 1500, 375);
    Commande1.SetToolTipText("Save the current data in a database record. If replace is checked, the record will be "
                             "updated.");

    Cadre1.SetCaption("Validation options");
    Cadre1.Move(5700, 2760, 3360, 900);
    // The validation options start hidden; Option2, Terminate the Data, is the one in force.
    Cadre1.SetVisible(false);
    Option1.SetContainer(&Cadre1);
    Option2.SetContainer(&Cadre1);
    Option1.SetCaption("Look at other dataset...");
    Option1.Move(120, 240, 3100, 255);
    Option2.SetCaption("Terminate the Data");
    Option2.Move(120, 540, 3100, 255);
    Option2.SetValue(true);
    Command1.SetCaption("Validation");
    Command1.SetDefault(true);
    Command1.Move(5700, 3300, 1800, 375);

    Texte14.SetText("dataset");
    Texte14.SetMultiLine(true);
    Texte14.SetScrollBars(3);
    Texte14.SetFont({"Courier New", 6.75, false, false, false});
    Texte14.Move(120, 3780, 8940, 1200);

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    Option4.Click = [this] { Option4_Click(); };
    Option7.Click = [this] { Option7_Click(); };
    Option6.Click = [this] { Option6_Click(); };
    Option5.Click = [this] { Option5_Click(); };
    // Look at other dataset sets the same scenario code that Form_Load sets.
    Option1.Click = [] { DMA.ScenarioCode = 100; };
    Texte12.LostFocus = [this] { Texte12_LostFocus(); };
    // Editing the title or the dataset while Do not save is chosen switches to Replace the
    // previous, so Validation asks to save the edit.
    auto editedCase = [this] {
        if (Option5.Value()) Option4.SetValue(true);
    };
    Texte1.LostFocus = editedCase;
    Texte13.LostFocus = editedCase;
    Texte10.DblClick = [this] { Texte10_DblClick(); };
    // The HP box is the inverse of NotHighP: ticked (1) stores 0.
    Check8.Click = [this] { DDA.NotHighP = 1 - Check8.Value(); };
    Commande1.Click = [this] { Commande1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Texte14.GotFocus = [this] { ShowRecordList(); };
}

void FrmManoeuvresForm::Form_Load() {
    // Reviewing false makes the first Activate fill the summary.
    Reviewing = false;
    DMA.ScenarioCode = 100;
    Option2.SetValue(true);
    Label1.SetCaption("Sotware Current release :   " + forms::App.Title() + " " + ReleaseNumberText());
}

void FrmManoeuvresForm::ShowSubRecordNumbers() {
    // The record numbers of the sub-records now in memory are kept for comparison with the stored
    // case and shown in the summary boxes.
    CurrentSubRecordNumbers.Focus = DOP.RecordNumber;
    CurrentSubRecordNumbers.Config = DCO.RecordNumber;
    CurrentSubRecordNumbers.Orbit = DEL.RecordNumber;
    CurrentSubRecordNumbers.Manoeuvre = DPU.RecordNumber;
    Texte2.SetText(FormatPattern(DOP.RecordNumber, "#0"));
    Texte3.SetText(FormatPattern(DCO.RecordNumber, "#0"));
    Texte4.SetText(FormatPattern(DEL.RecordNumber, "#0"));
    Texte5.SetText(FormatPattern(DPU.RecordNumber, "#0"));
}

void FrmManoeuvresForm::FillSummary() {
    Etiquette1.SetCaption(SubRecordCaption(DDA.RecordNumber, KindDatabase));
    ShowSubRecordNumbers();
    // The stored master record is read again in mode 1; its sub-record numbers are then compared
    // with those in memory.
    ReadSubRecordMode = 1;
    double recno = DDA.RecordNumber;
    double status = DDA.RecordNumber;
    EslireDd(recno, status, KindDatabase);
    // The flag is 1 when the config, orbit or manoeuvre in memory differs from what the stored
    // case points to. Example: orbit 7 in memory against 5 stored gives 1, and Activate then
    // preselects Replace the previous.
    SubRecordsChangedFlag = (CurrentSubRecordNumbers.Config != DDA.ConfigNumber ||
                             CurrentSubRecordNumbers.Orbit != DDA.OrbitNumber ||
                             CurrentSubRecordNumbers.Manoeuvre != DDA.ManoeuvreNumber)
                                ? 1.0
                                : 0.0;
    ReadSubRecordMode = 0;
    Texte6.SetText(rt::RTrim(DEL.Planetefoyer.Text()));
    Texte7.SetText(rt::RTrim(DCO.Title.Text()));
    Texte8.SetText(rt::RTrim(DEL.Title.Text()));
    Texte9.SetText(rt::RTrim(DPU.Title.Text()));
    Check8.SetValue(1 - DDA.NotHighP);
    Texte1.SetText(rt::RTrim(DDA.Title.Text()));
    Texte10.SetText(rt::RTrim(DDA.BuiltWith.Text()));
    Texte11.SetText(rt::RTrim(DDA.TimeStamp.Text()));
    Texte13.SetText(rt::CStr(DDA.Dataset));
}

void FrmManoeuvresForm::Form_Activate() {
    // The master number and the four sub-record numbers identify the case under review.
    const std::array<double, 5> shownCase = {static_cast<double>(DDA.RecordNumber), static_cast<double>(DOP.RecordNumber),
                                             static_cast<double>(DCO.RecordNumber), static_cast<double>(DEL.RecordNumber),
                                             static_cast<double>(DPU.RecordNumber)};
    // Activating again with the same case under review keeps the user's choices; the summary is
    // refilled only for another case.
    if (Reviewing && shownCase == ReviewedCase) return;
    Reviewing = true;
    ReviewedCase = shownCase;
    FillSummary();
    // A newly reviewed case starts as not left unsaved.
    CaseLeftUnsaved = false;
    // Changed pointers preselect Replace the previous; otherwise Do not save is preselected.
    if (SubRecordsChangedFlag == 1) Choose(Option4, &FrmManoeuvresForm::Option4_Click, *this);
    else Choose(Option5, &FrmManoeuvresForm::Option5_Click, *this);

    SetLoadedFormVisible("FrmListeMa", false);
    SetLoadedFormVisible("FrmPulses", false);
    SetLoadedFormVisible("FrmEllipse", false);
    SetLoadedFormVisible("frmConfig", false);
    // The run control panel belongs to the main window, which loads it; here it is only shown.
    if (forms::Form* control = LoadedFormNamed("FrmControl")) {
        control->Show();
        if (forms::Control* frame = control->FindControl("Frame2")) {
            frame->SetVisible(true);
            frame->ZOrder(0);
        }
        // Showing the panel made it the active window; this form, the one to read, comes back on top.
        forms::SetActiveForm(this);
    }
    // In a direct or automatic run the form validates at once and hides; the main window's
    // Commande12 is shown but disabled.
    if (DirectRunFlag == 1 || RunMode == RunModes::Automatic) {
        Command1_Click();
        Hide();
        SetLoadedControl("FrmDessin", "Commande12", true, false);
    }
}

// ---- save options ----
// Each save choice shows the list of all cases in place: the form keeps its size, so that Save stays
// where the user's pointer is.

void FrmManoeuvresForm::Option4_Click() {
    // Replace the previous targets the case under review.
    SaveRecordNumber = DDA.RecordNumber;
    Texte12.SetText(rt::CStr(SaveRecordNumber));
    ShowRecordList();
}

void FrmManoeuvresForm::Option7_Click() {
    // New record targets one past the last case. With 12 cases that is 13, which Save turns into 0
    // before writing.
    SaveRecordNumber = RecordCounts[KindDatabase] + 1;
    Texte12.SetText(rt::CStr(SaveRecordNumber));
    ShowRecordList();
}

void FrmManoeuvresForm::Option6_Click() {
    // Reads the typed number without checking it; Texte12_LostFocus and Save check it.
    SaveRecordNumber = ValText(Texte12.Text());
    ShowRecordList();
}

void FrmManoeuvresForm::Option5_Click() {
    SaveRecordNumber = DDA.RecordNumber;
    Texte12.SetText(rt::CStr(SaveRecordNumber));
    // Do not save shows no list and puts the window back to its normal size.
    SetWindowState(forms::vbNormal);
}

void FrmManoeuvresForm::Texte12_LostFocus() {
    const auto number = BoxNumber({Texte12, Option6.Caption()});
    if (!number) return;  // said to the user; the record number stays as it was
    SaveRecordNumber = *number;
    // Selecting "Replace the n°" shows the list; already selected, it is shown here.
    if (Option6.Value()) ShowRecordList();
    else Option6.SetValue(true);
}

void FrmManoeuvresForm::Texte10_DblClick() {
    Texte10.SetText(ReleaseId);
    if (!JobRunning()) DDA.BuiltWith = ReleaseId;  // a running job reads it
}

// ---- Save ----

void FrmManoeuvresForm::Commande1_Click() { SaveMasterRecord(); }

// Writes the master record of the case in memory. It returns false when a job runs, a number is
// out of range, the replace number names no case, or the user cancels the sub-record question.
bool FrmManoeuvresForm::SaveMasterRecord() {
    if (JobRunning()) return false;  // the master record and the case in memory are the running job's
    // The numbers Save reads, checked before anything is applied.
    if (!BoxNumbersInRange({{Texte12, Option6.Caption()}, {Texte13, Etiquette8.Caption()}})) return false;
    // The previous stamp is kept so that it can be put back if the write is refused.
    const std::string keptStamp = Texte11.Text();
    Texte10_DblClick();
    const double n = ValText(Texte12.Text());
    // When the box and the target differ, the box wins for the two replace options; for New record
    // or Do not save, the box is reset. Example: New record at 13 with 5 typed shows 13 again.
    if (n != SaveRecordNumber) {
        if (Option4.Value() || Option6.Value()) SaveRecordNumber = n;
        Texte12.SetText(rt::CStr(SaveRecordNumber));
    }
    if (!SaveNumberAllowed()) return false;
    // Only a new record asks about data-form edits that are not saved.
    if (Option7.Value() && !OfferToStoreEditedSubRecords()) return false;
    Commande1.SetMousePointer(kHourglass);
    DDA.Title = Texte1.Text();
    UserDataSetNumber = ValText(Texte13.Text());
    DDA.NotHighP = 1 - Check8.Value();

    if (SaveRecordNumber > RecordCounts[KindDatabase]) DDA.BuiltWith = ReleaseId;
    const double now = rt::Now();
    // The stamp is the long date with the weekday, then the time.
    const std::string stamp = rt::FormatDate(now, "dddd, d mmmm, yyyy") + " " + rt::FormatDate(now, "ttttt");
    DDA.TimeStamp = stamp;
    Texte11.SetText(stamp);
    // The master record points to the sub-records now in memory; the focus number comes from the
    // hidden box.
    DDA.ConfigNumber = DCO.RecordNumber;
    DOP.RecordNumber = static_cast<std::int32_t>(ValText(Texte2.Text()));
    DDA.FocusNumber = DOP.RecordNumber;
    DDA.OrbitNumber = DEL.RecordNumber;
    DDA.ScenarioNumber = DMA.RecordNumber;
    DDA.ManoeuvreNumber = DPU.RecordNumber;
    // Extension pointers 1 to 4 come from DN[11] to DN[14].
    for (int k = 1; k <= 4; ++k) DDA.ExtensionNumbers[k] = DN[10 + k].RecordNumber;
    DDA.Dataset = UserDataSetNumber;
    CurrentSubRecordNumbers.Focus = DDA.FocusNumber;

    // A target past the last case is handed to the store as 0; a -2 left in SaveRecordNumber after
    // the write is taken as a refused write.
    if (SaveRecordNumber > RecordCounts[KindDatabase]) SaveRecordNumber = 0;
    EsEnreg(KindDatabase, SaveRecordNumber);
    if (SaveRecordNumber == -2) {
        // A refused write adds kCannotSave to the title, puts the earlier stamp back and marks the
        // case unsaved for Validation.
        Texte1.SetText(rt::Trim(DDA.Title.Text()) + "  " + kCannotSave);
        Texte11.SetText(keptStamp);
        CaseLeftUnsaved = true;
    } else {
        CaseLeftUnsaved = false;
    }
    Etiquette1.SetCaption(SubRecordCaption(DDA.RecordNumber, KindDatabase));
    Commande1.SetMousePointer(0);
    // After a save the form switches to Do not save and hides that option until Validation's save
    // prompt shows it again.
    Choose(Option5, &FrmManoeuvresForm::Option5_Click, *this);
    Option5.SetVisible(false);
    return true;
}

// A new case points to the sub-records as stored: what the user changed in a data form and did not
// save there would be missing from it. The case the edits started from is never written here: the
// edits go to new sub-records.
bool FrmManoeuvresForm::OfferToStoreEditedSubRecords() {
    const std::vector<EditedDataForm> edited = EditedDataForms();
    if (edited.empty()) return true;

    std::string names;
    // The names are joined in English: one gives "Configuration", two "Configuration and Orbit",
    // three "Configuration, Orbit and Pulses".
    for (std::size_t i = 0; i < edited.size(); ++i)
        names += (i == 0 ? "" : i + 1 == edited.size() ? " and " : ", ") + std::string(edited[i].name);
    const bool one = edited.size() == 1;
    const int answer = MsgBox(
        "The " + names + (one ? " form holds changes that are not saved in its record" : " forms hold changes "
                                "that are not saved in their records") +
            ": the new case would point to the records as stored, without these changes." + NewLineStr +
            "Yes: store the changes as new records of the new case (the case they came from stays as it is)." +
            NewLineStr + "No: save the new case with the records as stored." + NewLineStr + "Cancel: save nothing.",
        vbYesNoCancel | vbExclamation, "New record");
    // Cancel stops the save; No saves the case with the stored sub-records.
    if (answer == vbCancel) return false;
    if (answer != vbYes) return true;
    for (const EditedDataForm& d : edited) {
        // The record in memory is what the form validated, the case the run uses.
        *d.saveTime = rt::Now();
        double number = 0;
        // Each edited form's record is stamped and written with number 0. A refused write stops at
        // once, after any forms already written, and Save does not go on.
        if (WriteSubRecordAndExtension(d.kind, number) != 0) {
            Texte1.SetText(rt::Trim(Texte1.Text()) + "  " + kCannotSave);
            return false;
        }
        // Marks the form's edits as shown, so the form no longer counts as edited.
        d.edits->Shown(*d.form);
    }
    // Refreshes the summary numbers, including the hidden focus box that Save reads.
    ShowSubRecordNumbers();
    return true;
}

// A number typed for "Replace the n°" names a stored case, or nothing is written (the store would
// take a number below 1 as case 1).
bool FrmManoeuvresForm::SaveNumberAllowed() {
    // Only Replace the n° is checked. Example: with 12 cases, a typed 15 or 0 is refused with a
    // message.
    if (!Option6.Value()) return true;
    const double count = RecordCounts[KindDatabase];
    if (SaveRecordNumber >= 1 && SaveRecordNumber <= count) return true;
    MsgBox("There is no case n° " + rt::Trim(Texte12.Text()) + " to replace: type a number from 1 to " +
               rt::CStr(count) + ", or choose \"New record\". Nothing was saved.",
           vbExclamation, "Replace the n°");
    return false;
}

// ---- Validation ----

void FrmManoeuvresForm::Command1_Click() {
    // While a job runs the case waits: validated, it would change what the run's header says of it and
    // offer itself to run.
    if (JobRunning()) return;
    // A case the user declined to save, or whose write was refused, is not the saved record, nor is
    // one whose data forms validated edits their records lack (this form writes the master record
    // alone): the run header must not claim it is.
    auto savedFlag = [this] { return CaseLeftUnsaved || !EditedDataForms().empty() ? 0.0 : -1.0; };
    // 0 marks the case as not the saved record; -1 marks it as saved.
    RecordSavedFlag = savedFlag();
    // In modes up to ReadOnlyData, any save option other than Do not save means the user changed
    // something: the flag is set to 0 and the user is asked.
    if (RunMode <= RunModes::ReadOnlyData && !Option5.Value()) {
        RecordSavedFlag = 0;
        Commande1.SetDefault(true);
        if (!BoxNumbersInRange({{Texte12, Option6.Caption()}})) return;
        const std::string number = Texte12.Text();
        // A target of "0" is taken to mean an empty database.
        const std::string prompt =
            number == "0" ? " You begin to use a virgin database. Do you want to save the current data ?"
                          : " You have changed the data. Do you want to save the n° " + rt::Str(ValText(number));
        const std::string answer =
            InputBox(prompt, "Warning  data not saved ", "Yes to save.  Else click on the option mentioned");
        // An empty answer leaves the form open and validates nothing.
        if (answer.empty()) return;
        const std::string first = rt::UCase(rt::Left(answer, 1));
        // An answer starting with Y or O saves. Any other answer chooses Do not save, marks the
        // case unsaved and stops without validating.
        if (first == "Y" || first == "O") {
            // A refused number leaves the form open for another choice.
            if (!SaveMasterRecord()) return;
            Choose(Option5, &FrmManoeuvresForm::Option5_Click, *this);
            Option5.SetVisible(true);
            // Computed again after the save, because a refused write or edits that are still
            // pending keep the case unsaved.
            RecordSavedFlag = savedFlag();
        } else {
            Choose(Option5, &FrmManoeuvresForm::Option5_Click, *this);
            CaseLeftUnsaved = true;
            return;
        }
    }
    SetWindowState(forms::vbNormal);
    Reviewing = false;
    Hide();
    // Look at other dataset returns to the browser and resets the choice to Terminate the Data.
    // Otherwise the browser is hidden and the main window's run commands are shown, with focus on
    // Commande14.
    if (Option1.Value()) {
        FrmListeMa().Show();
        Option1.SetValue(false);
        Option2.SetValue(true);
    } else {
        SetLoadedFormVisible("FrmListeMa", false);
        // The main window is above this folder: reached by name when it is loaded.
        if (forms::Control* c = LoadedControl("FrmDessin", "Commande13")) {
            c->SetTabIndex(0);
            c->SetVisible(true);
        }
        SetLoadedControl("FrmDessin", "Commande14", true, true);
        SetLoadedControl("FrmDessin", "mnuRun", true, true);
        SetLoadedControl("FrmDessin", "Commande15", true, true);
        if (forms::Control* run = LoadedControl("FrmDessin", "Commande14")) {
            // A focus error is ignored.
            try {
                run->SetFocus();
            } catch (const std::exception&) {
            }
        }
    }
    // The case is buffered and the browser's Create a new one is shown; Command2_Click appends
    // this buffer as a new case.
    BufferCurrentRecords();
    FrmListeMaForm& browser = FrmListeMa();
    browser.Command2.SetCaption("Create a new one");
    browser.Command2.SetVisible(true);
}

// ---- the list of all cases ----

void FrmManoeuvresForm::ShowRecordList() {
    if (JobRunning()) return;  // the list reads every case through memory, where the running case is
    const double keep = DDA.RecordNumber;
    // Every case is read in mode 1, and the case shown is read back afterwards; when no case is
    // shown (0), nothing is read back.
    ReadSubRecordMode = 1;
    std::string list, header;
    try {
        for (double i = 0; i <= RecordCounts[KindDatabase]; i += 1) {
            const double key = i == 0 ? ElementKey::Header : ElementKey::Value;
            if (i >= 1) {
                double recno = i, status = i;
                EslireDd(recno, status, KindDatabase);
            }
            AddTextTableCell(key, i == 0 ? "n°record" : rt::Str(i), 10);
            AddTextTableCell(key, i == 0 ? "Dataset" : rt::Str(DDA.Dataset), 10);
            AddTextTableCell(key, i == 0 ? "Title" : DDA.Title.Text(), 64);
            AddTextTableCell(key, i == 0 ? "TimeStamp" : DDA.TimeStamp.Text(), 35);
            const std::string row = TakeTextTableRow();
            if (i == 0) header = row;
            // Here the rows follow case order, after the header.
            list += NewLineStr + row;
        }
    } catch (const std::exception& e) {
        (void)e;
        UserWarning("ShowRecordList fail");
    }
    double recno = keep, status = keep;
    if (keep >= 1) EslireDd(recno, status, KindDatabase);
    ReadSubRecordMode = 0;
    // The text is set at font size 10, and the previous size is put back afterwards.
    const double size = Texte14.FontSize();
    Texte14.SetFontSize(10);
    Texte14.SetText("Database path:@ " + DataDirectory + NewLineStr + header + list);
    Texte14.SetFontSize(size);
}
