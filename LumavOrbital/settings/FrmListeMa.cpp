// The browser's layout, start-up, case selection, go-to box, folder lists and hand-over.
#include "LumavOrbital/settings/FrmListeMa.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <iterator>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/CaseSelection.h"
#include "LumavOrbital/database/ConfigRecord.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmConfig.h"
#include "LumavOrbital/settings/FormLookup.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "platform/forms/System.h"
#include "platform/launch/Launch.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Strings.h"
#include "platform/settings/Settings.h"
#include "shared/LocaleNumbers.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/SettingsSaves.h"

namespace {


int WholeNumber(double x) {
    const double r = std::nearbyint(x);
    if (!(r > -2147483648.0 && r < 2147483647.0)) return 0;
    return static_cast<int>(r);
}

// Two texts name the same folder when the file system says so (a trailing separator or a "." in
// one of them is no change of folder).
bool SameFolder(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code ec;
    const bool same = std::filesystem::equivalent(a, b, ec);
    return !ec && same;
}

// The case in memory is now the stored record, no longer the case the data forms validated: Run,
// Run > Run, Run Advanced and the N-body launch wait for the case validated again, as after a run.
void TakeRunAway() {
    for (const char* name : {"Commande14", "mnuRun", "Commande15"})
        if (forms::Control* c = LoadedControl("FrmDessin", name)) c->SetEnabled(false);
    if (forms::Control* c = LoadedControl("FrmDessin", "Commande13")) c->SetVisible(false);
}

}  // namespace

FrmListeMaForm& FrmListeMa() { return forms::FormInstance<FrmListeMaForm>(); }

FrmListeMaForm::FrmListeMaForm() : Form("FrmListeMa") {
    SetCaption("DataBase");
    SetVisible(false);
    SetBackColor(0x00FFC0FFL);
    Move(0, 0, 8625, 3840);

    DéfilementH1.Move(120, 60, 5400, 255);
    DéfilementH1.SetMin(1);
    DéfilementH1.SetMax(32767);
    DéfilementH1.SetValue(25000);
    DéfilementH1.SetLargeChange(10);
    Etiquette1.SetCaption("1");
    Etiquette1.Move(5640, 60, 2760, 255);
    Texte1.SetText("Studied case");
    Texte1.Move(120, 380, 8280, 315);
    Texte1.SetToolTipText("Title of the database record");
    Text5.SetText("");
    Text5.SetBorderStyle(0);
    Text5.SetMultiLine(true);
    Text5.Move(120, 720, 8280, 345);  // a line of the view's font with the box's margins
    Text5.SetToolTipText("This is the name of the directory of the current database. To change, use the checkbox "
                         "\"Advanced features\" and select the directory you want in the tree.");

    Frame2.SetCaption("");
    Frame2.Move(120, 1080, 6000, 2260);
    Text1.SetContainer(&Frame2);
    Text1.SetMultiLine(true);
    Text1.Move(120, 240, 5760, 1860);
    Text1.SetText("Information for beginners: just use the scroll bar to select \r\n"
                  "the scenario example you want... (--also, click on the \r\n"
                  "checkbox \"Details\" to view more...--)\r\n"
                  "\r\n"
                  "And then, click on \"Run\" to run the programme\r\n"
                  "(--or click on \"Validation and Update\" to view the details \r\n"
                  "or to update the settings of the satellite: mass, thrust, \r\n"
                  "orientation, orbit, thrust arcs...--)");

    Frame3.SetCaption("");
    Frame3.Move(120, 1080, 6000, 2260);
    Frame3.SetVisible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{
             &Label4, &Label3, &Label6, &Label7, &Label8, &Label9, &Texte2, &Texte3, &Texte4, &Texte5, &Texte6,
             &Texte7, &Texte8, &Texte9, &Label10, &Texte10, &Label11, &Texte11, &Label12, &Texte12})
        c->SetContainer(&Frame3);
    Label4.SetCaption("Record content summary");
    Label4.Move(120, 180, 2160, 255);
    Label3.SetCaption("");
    // Room for the release line with the program's name, on one line above the Focus row.
    Label3.Move(2340, 180, 3600, 255);
    const int rowTop[4] = {440, 730, 1020, 1310};
    forms::Label* rowLabels[4] = {&Label6, &Label7, &Label8, &Label9};
    forms::TextBox* numbers[4] = {&Texte2, &Texte3, &Texte4, &Texte5};
    forms::TextBox* titles[4] = {&Texte6, &Texte7, &Texte8, &Texte9};
    LayOutRecordSummaryRows(rowLabels, numbers, titles, rowTop, 3900);
    Texte2.SetVisible(false);
    Texte2.SetEnabled(false);
    Texte6.SetEnabled(false);
    Label10.SetCaption("Built with");
    Label10.Move(120, 1615, 1000, 255);
    Texte10.SetText("LUMAV");
    Texte10.Move(1140, 1600, 1900, 285);
    Texte10.SetEnabled(false);
    Texte10.SetToolTipText("Double ckil to update the Release numbers of the software.");
    Label11.SetCaption("Date");
    Label11.Move(3120, 1615, 500, 255);
    Texte11.SetText(" 10 - 10 - 1989");
    Texte11.Move(3660, 1600, 2220, 285);
    Texte11.SetEnabled(false);
    Texte11.SetToolTipText("Date when the record was saved.");
    Label12.SetCaption("User dataset number");
    Label12.Move(120, 1905, 1900, 255);
    Texte12.SetText("1.0001");
    Texte12.Move(2100, 1890, 1300, 285);
    Texte12.SetToolTipText("User dataset number: for the user managment of the computation cases. This is not used "
                           "by the software.");

    Check3.SetCaption("Details");
    Check3.Move(6240, 1100, 1100, 255);
    Check3.SetToolTipText("Shows the sub-records and allows further updates");
    Check14.SetCaption("Adjust");
    Check14.Move(7440, 1100, 960, 255);
    Check14.SetVisible(false);
    Check14.SetToolTipText("Check here to adjust some parameters wrt a goal");
    Label5.SetCaption("Last run");
    Label5.Move(6240, 1450, 1000, 255);
    Label5.SetVisible(false);
    Texte13.SetText("2");
    Texte13.Move(7300, 1420, 1100, 315);
    Texte13.SetVisible(false);
    Texte13.SetToolTipText("Write here the record number to select it immediately");
    Check2.SetCaption("Advanced features");
    Check2.Move(6240, 1800, 2160, 255);
    Check2.SetToolTipText("To select an other database.");
    Check6.SetCaption("Communicate with others");
    Check6.Move(6240, 2120, 2160, 255);
    Check6.SetToolTipText("Allows to communicate to a colleague the current data record , or to read their own cases.");
    Command1.SetCaption("Run");
    Command1.Move(6240, 2460, 2160, 375);
    Command1.SetToolTipText("Go directly to the plot of the trajectory defined by the current database record, without "
                            "any review and/or update of the sub-records");
    Command2.SetCaption("Create a new one");
    Command2.Move(6240, 2940, 2160, 375);
    Command2.SetVisible(false);
    Command2.SetToolTipText("Crée une copie de l'enregistrement en cours dans la base actuelle");
    Command4.SetCaption("Validation direct");
    Command4.Move(6240, 2940, 2160, 375);
    Command4.SetVisible(false);
    Command4.SetDefault(true);
    Command4.SetToolTipText("Go directly to the plot of the trajectory, without any review and/or update of the "
                            "sub-records");

    // Right of and below the design size: shown when "Advanced features" enlarges the form.
    Drive1.Move(8700, 60, 3240, 315);
    Drive1.SetVisible(false);
    Dir1.Move(8700, 440, 3240, 1560);
    Dir1.SetVisible(false);
    File1.Move(8700, 2060, 3240, 1260);
    File1.SetPattern("*.set");
    File1.SetVisible(false);
    Texte14.SetText("dataset");
    Texte14.SetMultiLine(true);
    Texte14.SetScrollBars(3);
    Texte14.SetFont({"Courier New", 6.75, false, false, false});
    Texte14.Move(120, 3480, 8280, 4320);
    Texte14.SetVisible(false);

    Frame5.SetCaption("");
    Frame5.Move(8700, 3480, 3240, 1500);
    Frame5.SetVisible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Check4, &Check5, &Check1, &Check7})
        c->SetContainer(&Frame5);
    Check4.SetCaption("Make for a colleague");
    Check4.Move(120, 200, 3000, 255);
    Check4.SetToolTipText("Make a database with the current record for a colleague.");
    Check5.SetCaption("Read from a colleague");
    Check5.Move(120, 500, 3000, 255);
    Check5.SetToolTipText("To read a database with records from a colleague.");
    Check1.SetCaption("Copy in a new database");
    Check1.Move(120, 800, 3000, 255);
    Check1.SetToolTipText("To create a new database with a selection of records.");
    Check7.SetCaption("");
    Check7.Move(120, 1100, 300, 255);
    Check7.SetValue(forms::vbChecked);
    Check7.SetToolTipText("Close the communication features");

    Frame1.SetCaption("");
    Frame1.Move(8700, 5040, 3240, 2400);
    Frame1.SetVisible(false);
    for (forms::Control* c :
         std::initializer_list<forms::Control*>{&Label1, &Text2, &Label2, &Text3, &Text4, &Command3})
        c->SetContainer(&Frame1);
    Label1.SetCaption("New Database Dir");
    Label1.Move(120, 200, 3000, 255);
    Text2.SetMultiLine(true);
    Text2.SetText("d:\\datatest");
    Text2.Move(120, 480, 3000, 540);
    Label2.SetCaption("Start n°            Last");
    Label2.Move(120, 1100, 3000, 255);
    Text3.SetMultiLine(true);
    Text3.SetText("1");
    Text3.Move(120, 1380, 1400, 360);
    Text3.SetToolTipText("Number of the first database record to be copied.");
    Text4.SetMultiLine(true);
    Text4.SetText("max");
    Text4.Move(1720, 1380, 1400, 360);
    Text4.SetToolTipText("Number of the last database record to be copied. Type M for the maxi of the database");
    Command3.SetCaption("Copy !");
    Command3.Move(120, 1860, 1500, 375);
    Command3.SetToolTipText("Copy some or all the Current Database records and sub records in a New Database.");

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    DéfilementH1.Change = [this] { SelectCase(); };
    DéfilementH1.Scroll = [this] { SelectCase(); };
    Texte13.Change = [this] { GoToRecord(); };
    Texte13.Click = [this] { GoToRecord(); };
    Texte13.DblClick = [this] { GoToRecord(); };
    Texte14.DblClick = [this] { Texte14_DblClick(); };
    Drive1.Change = [this] { QuietStep([&] { Dir1.SetPath(Drive1.Drive()); }); };
    Dir1.Change = [this] { Dir1_Change(); };
    Dir1.Click = [this] { Dir1_Click(); };
    Command1.Click = [this] { Command1_Click(); };
    Command1.MouseMove = [this](int, int, double, double) { Command1_MouseMove(); };
    Command4.Click = [this] { Command4_Click(); };
    Check3.Click = [this] { Check3_Click(); };
    Check3.MouseMove = [this](int, int, double, double) { Check3_MouseMove(); };
    // The pointer ticks "Details" on its way to the box: the click that follows confirms the tick
    // instead of undoing it (the box is unticked here, and the click ticks it again).
    Check3.MouseDown = [this](int, int, double, double) {
        if (Check3.Tag() != "mousemove") return;
        Check3.SetTag("clicked");
        if (Check3.Value() == forms::vbChecked) Check3.SetValue(forms::vbUnchecked);
    };
    Texte1.Change = [this] { Texte1_Change(); };
    Texte10.DblClick = [this] { Texte10_DblClick(); };
    Text5.DblClick = [this] { Check2.SetValue(forms::vbChecked); };
    Check2.Click = [this] { Check2_Click(); };
    Check6.Click = [this] { Check6_Click(); };
    Check7.Click = [this] { Check7_Click(); };
    Check1.Click = [this] { Frame1.SetVisible(Check1.Value() == forms::vbChecked); };
    Text3.Change = [this] { Text4.SetText(Text3.Text()); };
    Command3.Click = [this] { Command3_Click(); };
    Check4.Click = [this] { Check4_Click(); };
    Check5.Click = [this] { Check5_Click(); };
    Command2.Click = [this] { Command2_Click(); };
}

// ---- start-up ----

void FrmListeMaForm::Form_Load() {
    QuietStep([&] {
        const char* home = std::getenv("HOME");
        const std::string fallback = std::string(home ? home : "") + "/DataBaseNew";
        Text2.SetText(GetSetting(SettingsAppName(), SettingsDirsSection, "NameNewDataBase", fallback));
    });
    ReleaseId = forms::App.Title() + "_" + ReleaseNumberText();
    Label3.SetCaption("Software Current release :   " + forms::App.Title() + " " + ReleaseNumberText());
    DMA.ScenarioCode = 100;
    // Loaded while a job runs: its case commands wait for the job's end, as they would had it been
    // loaded before.
    if (JobRunning()) HoldCaseCommands(true);
}

std::string FrmListeMaForm::DirectoryNote() const {
    const std::string redirected = RedirectedFolder(DataDirectory);
    return redirected == DataDirectory ? std::string() : NewLineStr + redirected;
}

void FrmListeMaForm::Form_Activate() {
    // A job runs the case in memory, from the database folder it came from: the browser shows them as
    // they are.
    if (JobRunning()) return;
    QuietStep([&] { Dir1.SetPath(DataDirectory); });
    QuietStep([&] {
        DataDirectory = GetSetting(SettingsAppName(), SettingsDirsSection, "DataSetDirectory", "OK");
        if (DataDirectory == "OK") DataDirectory = Dir1.Path();
    });
    QuietStep([&] { Drive1.SetDrive(DataDirectory); });
    QuietStep([&] { Dir1.SetPath(DataDirectory); });
    SelectCase();
    if (RunMode == RunModes::Automatic) StartAutomaticRun();
    QuietStep([&] { Text5.SetText(DataDirectory + DirectoryNote()); });
    if (Check3.Value() == forms::vbChecked) Check14.SetVisible(false);

    Texte13.SetTag("busy");
    QuietStep([&] {
        const double lastCase =
            WholeNumber(rt::Val(GetSetting(SettingsAppName(), SettingsDirsSection, "LastCase", "0")));
        DDA.LastCase = static_cast<std::int32_t>(lastCase);
        Texte13.SetText(lastCase != 0 ? rt::CStr(lastCase) : rt::CStr(DéfilementH1.Max() / 2.0 + 1));
    });
    Texte13.SetTag("");
}

// An automatic run takes the case number of the command line; a text that is not a case number of
// this database stops the run instead of running another case. Nobody reads a box in that run: the
// refusal is logged once and the main window says it on the command line as the program ends.
void FrmListeMaForm::StartAutomaticRun() {
    double n = 0;
    bool valid = true;
    try {
        n = LocaleStrictNumber(CmdLineRecordArg);
    } catch (const std::exception&) {
        valid = false;
    }
    const int count = WholeNumber(RecordCounts[KindDatabase]);
    if (valid && (n != std::nearbyint(n) || n < 1 || n > count)) valid = false;
    if (!valid) {
        const std::string refusal = "record " + CmdLineRecordArg + " is not a case of the database in " +
                                    DataDirectory +
                                    (count > 0 ? " (it holds cases 1 to " + rt::CStr(count) + ")" : " (it holds none)");
        if (refusal != AutomaticRunRefusal) LogWarning("_Automatic run refused: " + refusal);
        AutomaticRunRefusal = refusal;
        return;
    }
    Texte13.SetText(CmdLineRecordArg);
    DéfilementH1.SetValue(WholeNumber(n));
    SelectCase();
    Command1_Click();
    Hide();
}

// ---- selection ----

void FrmListeMaForm::SetBarQuietly(int max, int value) {
    DéfilementH1.SetTag(kNoChange);
    QuietStep([&] {
        DéfilementH1.SetMax(max);
        DéfilementH1.SetMin(1);
        DéfilementH1.SetValue(value);
    });
    DéfilementH1.SetTag("");
}

void FrmListeMaForm::SelectCase() {
    if (DéfilementH1.Tag() == kNoChange) return;
    if (JobRunning()) {
        // The case in memory is the running job's: the bar goes back to it.
        SetBarQuietly(WholeNumber(RecordCounts[KindDatabase]), DDA.RecordNumber);
        return;
    }
    ReadSelectedCase(DéfilementH1.Value());
    TakeRunAway();
    Etiquette1.SetCaption("Record n° " + FormatPattern(DDA.RecordNumber, "#0    /  ") +
                          FormatPattern(RecordCounts[KindDatabase], " #0 "));
    Texte2.SetText("n° " + FormatPattern(CurrentSubRecordNumbers.Focus, "#0"));
    Texte3.SetText("n° " + FormatPattern(CurrentSubRecordNumbers.Config, "#0"));
    Texte4.SetText("n° " + FormatPattern(CurrentSubRecordNumbers.Orbit, "#0"));
    Texte5.SetText("n° " + FormatPattern(CurrentSubRecordNumbers.Manoeuvre, "#0"));
    UserDataSetNumber = DDA.Dataset;
    Texte12.SetText(rt::Str(DDA.Dataset));
    Texte6.SetText(rt::RTrim(DEL.Planetefoyer.Text()));
    Texte7.SetText(rt::RTrim(DCO.Title.Text()));
    Texte8.SetText(rt::RTrim(DEL.Title.Text()));
    Texte9.SetText(rt::RTrim(DPU.Title.Text()));
    Texte1.SetText(rt::RTrim(DDA.Title.Text()));
    Texte10.SetText(rt::RTrim(DDA.BuiltWith.Text()));
    Texte11.SetText(rt::RTrim(DDA.TimeStamp.Text()));
    SetBarQuietly(WholeNumber(RecordCounts[KindDatabase]), DDA.RecordNumber);
}

// A number within the list selects that case; any other re-selects the current one. The scroll bar
// would clamp a number out of its range to Min or Max, so the range is checked here.
void FrmListeMaForm::GoToRecord() {
    if (!Texte13.Tag().empty()) return;
    QuietStep([&] {
        const int n = WholeNumber(ValText(Texte13.Text()));
        if (n >= DéfilementH1.Min() && n <= DéfilementH1.Max()) DéfilementH1.SetValue(n);
    });
    SelectCase();
    Check3.SetValue(forms::vbUnchecked);
}

// The word under the double click, read from the list itself (the user's clipboard is left alone).
void FrmListeMaForm::Texte14_DblClick() {
    int n = 0;
    QuietStep([&] {
        const std::string word =
            rt::Trim(rt::Mid(Texte14.Text(), Texte14.SelStart() + 1, std::max(Texte14.SelLength(), 0)));
        n = WholeNumber(LocaleStrictNumber(word));
    });
    if (n < 1 || n > DéfilementH1.Max()) return;
    if (n == DéfilementH1.Value()) DéfilementH1.SetValue(1);
    DéfilementH1.SetValue(n);
}

// ---- folders ----

void FrmListeMaForm::Dir1_Change() {
    const std::string p = Dir1.Path();
    if (SameFolder(p, DataDirectory)) return;
    if (JobRunning()) {
        // The running job reads its folder: the list goes back to it.
        QuietStep([&] { Dir1.SetPath(DataDirectory); });
        return;
    }
    DataDirectory = p;
    QuietStep([&] { File1.SetPath(Dir1.Path()); });
    ListDatabaseRecords(-1);
    QuietStep([&] { Text5.SetText(DataDirectory + DirectoryNote()); });
}

void FrmListeMaForm::Dir1_Click() {
    Dir1.SetToolTipText("Use Double click to change the data");
    QuietStep([&] {
        const int i = Dir1.ListIndex();
        Dir1.SetPath(i >= 0 ? Dir1.List(i) : Drive1.Drive());
    });
    QuietStep([&] { Text5.SetText(DataDirectory + DirectoryNote()); });
}

// ---- hand-over ----

void FrmListeMaForm::Command1_Click() { HandOver(Check3.Value() != forms::vbChecked); }

void FrmListeMaForm::Command4_Click() {
    if (JobRunning()) return;
    HandOver(true);
    Hide();
}

namespace {

// The main window starts the direct run once the data chain has returned, whichever window is active
// then.
void ArmDirectStart() {
    for (forms::Form* f : forms::LoadedForms())
        if (f->Name() == "FrmDessin")
            if (forms::Control* start = f->FindControl("tmrStart")) start->SetEnabled(true);
}

}  // namespace

void FrmListeMaForm::HandOver(bool direct) {
    if (JobRunning()) return;  // the data forms would validate another case into the running one
    const bool details = Check3.Value() == forms::vbChecked;
    // A review asked with "Details" shows every form, whatever an earlier direct run left; in the
    // porkchop planner the flag is the planner's own.
    if (direct)
        DirectRunFlag = 1;
    else if (PorkchopOnlyMode == 0)
        DirectRunFlag = 0;
    SetWindowState(forms::vbNormal);
    QuietStep([&] { frmConfig().Show(); });
    QuietStep([&] { SaveSettingOrSay(SettingsAppName(), SettingsDirsSection, "DataSetDirectory", DataDirectory); });
    QuietStep([&] {
        SaveSettingOrSay(SettingsAppName(), SettingsDirsSection, "LastCase", rt::CStr(DéfilementH1.Value()));
    });
    DDA.LastCase = DéfilementH1.Value();
    if (!details) Hide();
    if (DirectRunFlag == 1 && PorkchopOnlyMode == 0 && RunMode != RunModes::Automatic) ArmDirectStart();
}

// The configuration form is loaded while the user moves to "Run", so that Run shows it at once.
void FrmListeMaForm::Command1_MouseMove() {
    if (ConfigFormPreloaded == 1) return;
    ConfigFormPreloaded = 1;
    forms::DoEvents();
    QuietStep([&] { frmConfig(); });
}

void FrmListeMaForm::HoldCaseCommands(bool held) {
    if (held == caseCommandsHeld_ || (held && !Loaded())) return;
    caseCommandsHeld_ = held;
    if (!Loaded()) return;  // unloaded meanwhile: its controls are back at their design values
    forms::Control* const commands[] = {&DéfilementH1, &Texte13, &Command1, &Command2, &Command3,
                                        &Command4,     &Drive1,  &Dir1,     &Check4,   &Check5};
    static_assert(std::size(commands) == std::tuple_size_v<decltype(caseCommandsOffered_)>);
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        if (held) caseCommandsOffered_[i] = commands[i]->Enabled();
        commands[i]->SetEnabled(held ? false : caseCommandsOffered_[i]);
    }
}

void FrmListeMaForm::Check3_Click() {
    const bool ticked = Check3.Value() == forms::vbChecked;
    if (ticked) {
        Frame3.SetVisible(true);
        Command1.SetCaption("Validation  and  Update");
        Command1.SetToolTipText("Allow the user to step by step review and/or update all the sub-records");
    } else {
        Command1.SetCaption("Run");
        Command1.SetToolTipText("Go directly to the plot of the trajectory defined by the current database record, "
                                "without any review and/or update of the sub-records");
        Frame3.SetVisible(false);
    }
    Texte13.SetVisible(ticked);
    Label5.SetVisible(ticked);
    Frame2.SetVisible(!Frame3.Visible());
    Check14.SetVisible(false);
}

void FrmListeMaForm::Check3_MouseMove() {
    if (Check3.Tag().empty()) {
        Check3.SetValue(forms::vbChecked);
        Check3.SetTag("mousemove");
    } else if (Check3.Value() == forms::vbChecked) {
        Check14.SetVisible(false);
    }
}

void FrmListeMaForm::Texte1_Change() {
    if (Texte1.Text().find("EML") != std::string::npos) {
        Check14.SetVisible(true);
    } else {
        Check14.SetVisible(false);
        Check14.SetValue(forms::vbUnchecked);
    }
}

void FrmListeMaForm::Texte10_DblClick() {
    Texte10.SetText(ReleaseId);
    if (!JobRunning()) DDA.BuiltWith = ReleaseId;  // a running job reads it
}
