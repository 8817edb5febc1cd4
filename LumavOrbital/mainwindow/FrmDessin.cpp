#include "LumavOrbital/mainwindow/FrmDessin.h"

#include <exception>
#include <iostream>

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/WarningLog.h"
#include "LumavOrbital/database/CaseRecords.h"
#include "LumavOrbital/database/ManoeuvreRecord.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/dynamics/OrbitDrawing.h"
#include "LumavOrbital/engine/ProgramInit.h"
#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/engine/SettingsFile.h"
#include "LumavOrbital/mainwindow/CommandLine.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmManuel.h"
#include "LumavOrbital/mainwindow/HandlerStep.h"
#include "LumavOrbital/mainwindow/PostComputation.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "LumavOrbital/settings/FrmManoeuvres.h"
#include "LumavOrbital/settings/FrmPulses.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/System.h"
#include "platform/launch/Launch.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Files.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Strings.h"
#include "shared/NumberFormat.h"
#include "shared/ResumeNext.h"
#include "shared/Rotations.h"

FrmDessinForm& FrmDessin() { return forms::FormInstance<FrmDessinForm>(); }

std::function<bool(const std::string&)> FolderOpener = OpenWithDesktop;

void ResetMainWindow() {
    FolderOpener = OpenWithDesktop;
    ResetCommandLine();
}

namespace {

constexpr double kShortHeight = 3100;
constexpr double kResultsHeight = 7860;
constexpr double kLogHeight = 7950;
constexpr const char* kReleaseSpan = "1991-2023";

std::string SpacedDigits(const std::string& year) {
    std::string spaced;
    for (char c : year) {
        if (!spaced.empty()) spaced += ' ';
        spaced += c;
    }
    return spaced;
}

void LogBoxDesign(forms::TextBox& box) {
    box.SetMultiLine(true);
    box.SetScrollBars(3);
    box.SetVisible(false);
    box.SetFont({"Small Fonts", 6, false, false, false});
    box.SetForeColor(0x000000FFL);
    box.SetBackColor(0x0080C0FFL);
    box.SetToolTipText("LOG File");
}

void StatusBoxDesign(forms::TextBox& box) {
    box.SetVisible(false);
    box.SetFont({"Small Fonts", 6, false, false, false});
    box.SetToolTipText("Dynamic output of the programme");
}

void SmallButton(forms::CommandButton& b, const char* caption, double left, double top, double width, double height,
                 bool bold = false) {
    b.SetCaption(caption);
    b.Move(left, top, width, height);
    b.SetFont({"Small Fonts", 6, bold, false, false});
}

bool FormShown(const char* name) {
    for (forms::Form* f : forms::LoadedForms())
        if (f->Name() == name) return f->Visible();
    return false;
}

// The box of the settings view keeps the same number as the start-up's reading of the file. The file
// is closed explicitly: a close that fails is said by the caller; on the way out of a failed read it
// is only released.
std::string ReadIniFile() {
    rt::Close(LumavIniFileNumber);
    rt::Open("Lumav.ini", rt::OpenMode::Input, LumavIniFileNumber);
    std::string text;
    try {
        const long long length = rt::LOF(LumavIniFileNumber);
        if (length > 0) text = rt::InputChars(LumavIniFileNumber, static_cast<long>(length));
    } catch (...) {
        try {
            rt::Close(LumavIniFileNumber);
        } catch (const std::exception&) {
            // The read's own failure is the one to say.
        }
        throw;
    }
    rt::Close(LumavIniFileNumber);
    return text;
}

// The text as one Print # of it wrote it (Windows-1252, CR LF after it), written whole beside the
// file and put in its place only once complete: a failure leaves the old file as it was.
void WriteIniFile(const std::string& text) {
    rt::Close(LumavIniFileNumber);
    rt::WriteWholeFile("Lumav.ini", rt::ToCp1252(text) + rt::CrLf);
}

}  // namespace

// "1991-2023" gives "   1 9 9 1 ... 2 0 2 3 ...": the text before the first "-" and the four
// characters after it.
std::string ReleaseBanner(const std::string& span) {
    const std::size_t dash = span.find('-');
    const std::string first = span.substr(0, dash);
    const std::string last = dash == std::string::npos ? std::string() : span.substr(dash + 1, 4);
    std::string banner = "   " + SpacedDigits(first) + " ...";
    if (!last.empty()) banner += " " + SpacedDigits(last) + " ...";
    return banner;
}

FrmDessinForm::FrmDessinForm() : Form("FrmDessin"), MainWindowCommandControls(this) {
    SetVisible(false);
    // Sizable, so that the analyst can make room for the panels and the logs.
    SetBorderStyle(2);
    SetControlBox(true);
    Move(210, 660, 14415, 10815);
    SetBackColor(forms::vbBlack);
    SetFont({"MS Serif", 6.75, false, false, false});

    Commande12.SetCaption("Open Data");
    Commande12.Move(120, 120, 1455, 375);
    Commande12.SetFont({"Arial Black", 8.25, true, false, false});
    Commande12.SetDefault(true);
    Commande12.SetTabIndex(0);
    Commande12.SetToolTipText("Starting with the data base");
    CmdFinLumav.SetCaption("End");
    CmdFinLumav.Move(120, 1080, 1455, 375);
    CmdFinLumav.SetBackColor(forms::RGB(255, 0, 0));
    CmdFinLumav.SetFont({"Small Fonts", 6, true, false, false});
    CmdFinLumav.SetToolTipText("Exit the programme");
    Command9.SetCaption("Stop");
    Command9.Move(6000, 960, 615, 255);
    Command9.SetFont({"Arial", 8.25, false, false, false});
    Command9.SetVisible(false);
    Command9.SetEnabled(false);
    Command9.SetToolTipText(
        "Stop the computation phase, but keep windows and plots in live. A 3DD plot will be shown.");
    Commande13.SetCaption("Lancement LumavMercury");
    Commande13.Move(480, 5880, 1335, 492);
    Commande13.SetFont({"Small Fonts", 6, true, false, false});
    Commande13.SetVisible(false);
    Commande13.SetToolTipText("Ne pas utiliser");

    // Borderless, off the window's right edge: the test commands stay out of reach.
    Frame1.SetBorderStyle(0);
    Frame1.SetBackColor(forms::vbWindowBackground);
    Frame1.Move(15600, 4800, 1692, 1572);
    Frame1.SetVisible(false);

    LogBoxDesign(Warning);
    Warning.Move(3000, 1460, 4575, 5295);
    LogBoxDesign(Warning2);
    Warning2.Move(11760, 7680, 2535, 735);

    Commande7.SetCaption("Pause");
    Commande7.Move(1800, 120, 1335, 375);
    Commande7.SetFont({"Small Fonts", 6, false, false, false});
    Commande7.SetToolTipText("Click here to stop or continue  the programme");

    // The start-up's information box sits under the result panels, inside the window: off its right
    // edge, as first placed, it widened the window by a third for it alone.
    Texte1.SetMultiLine(true);
    Texte1.Move(120, 7800, 3492, 852);
    Texte1.SetVisible(false);
    Texte1.SetFont({"Small Fonts", 6, false, false, false});
    Et1.SetCaption("");
    Et1.SetVisible(false);
    Et1.Move(15480, 7380, 1455, 255);  // under the link box it reports on
    Texte2.SetText("Texte2");
    Texte2.Move(15360, 1320, 1455, 372);
    Texte2.SetVisible(false);
    Texte2.SetFont({"Small Fonts", 6, false, false, false});

    // The status lines, in the free band right of the dashboard and of the log, above the results
    // panel and left of the information frame, five rows of one line each.
    StatusBoxDesign(Texte5);
    Texte5.SetToolTipText("");
    Texte5.Move(7680, 120, 2415, 288);
    StatusBoxDesign(Text2);
    Text2.Move(7680, 420, 2415, 288);
    StatusBoxDesign(Text4);
    Text4.SetText("   1 9 9 1 ... 1 9 9 5 ... 2 0 0 0 ... 2006 ...");
    Text4.Move(7680, 720, 2415, 288);
    StatusBoxDesign(Text1);
    Text1.Move(7680, 1020, 1170, 288);
    StatusBoxDesign(Text3);
    Text3.Move(8880, 1020, 1215, 288);
    StatusBoxDesign(Text8);
    Text8.SetToolTipText("");
    Text8.Move(7590, 1320, 1560, 288);
    Commande6.SetCaption("*RESET*");
    Commande6.Move(16920, 1200, 1335, 372);
    Commande6.SetFont({"Small Fonts", 6, true, true, false});
    Commande6.SetVisible(false);
    Command1.SetCaption("Some Tests");
    Command1.SetContainer(&Frame1);
    Command1.Move(240, 960, 1335, 372);
    Command1.SetBackColor(0x008080FFL);
    Command1.SetFont({"Arial", 6, false, false, false});

    Commande14.SetCaption("Run");
    Commande14.Move(120, 600, 1455, 375);
    Commande14.SetFont({"Arial Black", 8.25, true, false, false});
    Commande14.SetEnabled(false);
    Commande14.SetToolTipText("Main command to run the  Programme");
    Commande15.SetCaption("Run Advanced");
    // Beside Run, in the place of the 3DD button, which is never shown.
    Commande15.Move(1800, 600, 1335, 375);
    Commande15.SetFont(Font());
    Commande15.SetEnabled(false);
    Commande15.SetToolTipText("Main command to run the  Programme");

    LayOutLaunchPanels();
    LayOutAdvancedTools();

    SmallButton(Commande3, "Visual. Log", 3240, 600, 1335, 375);
    Commande3.SetVisible(false);
    Commande3.SetToolTipText("Click here to show a log window with some of the events and warnings");
    Coche1.SetCaption("Printer Off rapide");
    // Left of Porkchops, clear of the porkchop picture.
    Coche1.Move(3240, 180, 1575, 255);
    Coche1.SetFont({"Small Fonts", 6, false, false, false});
    Coche1.SetValue(forms::vbChecked);
    StatusBoxDesign(Text5);
    Text5.Move(9165, 1320, 1020, 288);
    TxtVer.SetMultiLine(true);
    TxtVer.SetScrollBars(3);
    TxtVer.Move(15480, 0, 1335, 1092);
    TxtVer.SetVisible(false);
    TxtVer.SetFont({"Small Fonts", 6, true, false, false});
    TxtVer.SetForeColor(0x000000FFL);
    Cadre2.Move(15480, 3960, 3252, 732);
    Cadre2.SetVisible(false);
    Cadre2.SetBackColor(forms::vbWindowBackground);
    Cadre2.SetFont({"MS Sans Serif", 8.25, true, false, false});
    Option2.SetContainer(&Cadre2);
    Option3.SetContainer(&Cadre2);
    Coche4.SetContainer(&Cadre2);
    // The frame keeps its designed place; inside it the switches are spaced so that none overlaps
    // another and the box's caption fits.
    Option2.SetCaption("Poussee ON");
    Option2.Move(90, 120, 1290, 255);
    Option3.SetCaption("Poussee OFF");
    Option3.Move(90, 390, 1290, 255);
    Coche4.SetCaption("poussée variable%soleil");
    Coche4.Move(1410, 240, 1815, 372);

    SmallButton(cmdvisu, "Visual. Results", 1800, 1080, 1335, 375);
    cmdvisu.SetToolTipText("Click here to show a window with the synthesis of computation results");
    txtRES.SetMultiLine(true);
    txtRES.SetScrollBars(3);
    txtRES.Move(0, 1680, 10000, 5535);
    txtRES.SetVisible(false);
    txtRES.SetFont({"Courier New", 6.75, true, false, false});
    txtRES.SetForeColor(0x000000FFL);
    txtRES.SetToolTipText("Summary Results (see also the file named Res_TMP.xls)");
    SmallButton(Command6, "Open folder result", 3240, 1080, 1335, 375);
    Command6.SetVisible(false);
    Command6.SetToolTipText("Click here to show a window with the synthesis of computation results");
    TextRes2.SetMultiLine(true);
    TextRes2.SetScrollBars(3);
    TextRes2.Move(120, 4320, 6135, 2775);
    TextRes2.SetVisible(false);
    TextRes2.SetFont({"Arial", 8.25, true, false, false});
    TextRes2.SetForeColor(0x000000FFL);
    Frame2.SetCaption("LumavOrbitalInfo");
    Frame2.Move(10200, 240, 4095, 1095);
    Frame2.SetVisible(false);
    Frame2.SetFont({"MS Serif", 6.75, true, false, false});
    Text17.SetContainer(&Frame2);
    Text17.SetBorderStyle(0);
    Text17.SetMultiLine(true);
    Text17.Move(120, 240, 3735, 615);
    Text17.SetFont({"MS Sans Serif", 8.25, true, false, false});
    Text17.SetForeColor(0x00FF0000L);
    Command3.SetCaption("Reset Plots");
    Command3.Move(4920, 480, 975, 252);
    Command3.SetFont({"MS Serif", 8.25, false, false, false});
    SmallButton(Commande8, "Apsides line", 6720, 960, 840, 240);
    Commande8.SetBackColor(0x00FFFF00L);
    Commande8.SetVisible(false);
    SmallButton(Commande9, "Post Computation", 16920, 120, 1335, 375, true);
    Commande9.SetBackColor(0x00FFFF00L);
    Commande9.SetVisible(false);
    SmallButton(Commande5, "Comeback Manual", 16920, 600, 1335, 300);
    Commande5.SetVisible(false);

    tmrStart.SetEnabled(false);
    tmrStart.SetInterval(1);
    tmrIniView.SetEnabled(false);

    mnuFile.SetCaption("&File");
    mnuOpen.SetCaption("&Open Data");
    mnuquitterLumav.SetCaption("&End");
    mnuRunMenu.SetCaption("&Run");
    mnuSet_Data.SetCaption("&Open Data");
    mnuSet_Data.SetVisible(false);
    mnuRun.SetCaption("&Run");
    mnuRun.SetEnabled(false);
    mnuConstellationsSub.SetCaption("&Constellations");
    mnuSun_System.SetCaption("&Sun System");
    mnuOptions.SetCaption("&Options ");
    mnuOpenFolder.SetCaption("&Open folder result files");
    mnuConfig.SetCaption("&Configuration");

    Commande12.Click = [this] { Commande12_Click(); };
    Commande14.Click = [this] { Commande14_Click(); };
    // The record form hands the focus to Run at the end of the data chain; as in the toolkit, a
    // control taking the focus brings its window to the front, which activates it.
    Commande14.GotFocus = [this] {
        if (Shown() && forms::ActiveForm() != this) forms::SetActiveForm(this);
    };
    CmdFinLumav.Click = [this] { CmdFinLumav_Click(); };
    Commande7.Click = [this] { Commande7_Click(); };
    Command9.Click = [this] { Command9_Click(); };
    Commande13.Click = [this] { Commande13_Click(); };
    Texte1.Change = [this] { Texte1_Change(); };
    Texte2.Change = [this] { Texte2_Change(); };
    Text4.Validate = [this](bool&) { Text4_Validate(); };
    cmdvisu.Click = [this] { cmdvisu_Click(); };
    Commande3.Click = [this] { Commande3_Click(); };
    Command6.Click = [this] { Command6_Click(); };
    TextRes2.DblClick = [this] { TextRes2_DblClick(); };
    Warning.Change = [this] { NewLogEntry(Warning, WarningChangeCount); };
    Warning2.Change = [this] { NewLogEntry(Warning2, Warning2ChangeCount); };
    Warning.DblClick = [this] { Warning.SetVisible(false); };
    Warning2.DblClick = [this] { Warning2.SetVisible(false); };
    Command3.Click = [this] { Command3_Click(); };
    Commande8.Click = [this] { Commande8_Click(); };
    Commande5.Click = [this] { Commande5_Click(); };
    // Post Computation replays the last run's points into the tables a run writes, on the run's file
    // numbers, and lets the window work between its records: it is a job of its own, and none starts
    // inside another.
    Commande9.Click = [this] {
        if (JobRunning()) return;
        const SideJob job(*this);
        struct OwnForm {
            OwnForm() { PostComputationRunning = true; }
            ~OwnForm() { PostComputationRunning = false; }
        } const ownForm;
        post_traitement();
    };
    for (forms::Control* c : {static_cast<forms::Control*>(&txtRES), static_cast<forms::Control*>(&TxtVer),
                              static_cast<forms::Control*>(&Warning), static_cast<forms::Control*>(&Warning2)})
        c->MouseMove = [c](int, int, float, float) { c->ZOrder(0); };
    Commande12.MouseMove = [this](int, int, float, float) { HideOptionFrames(); };
    CmdFinLumav.MouseMove = [this](int, int, float, float) { HideOptionFrames(); };
    Commande9.MouseMove = [this](int, int, float, float) { HideOptionFrames(); };
    Commande7.MouseMove = [this](int, int, float, float) {
        if (Commande10.Visible()) Cadre3.SetVisible(true);
        Cadre4.SetVisible(false);
    };
    Frame2.MouseDown = [this](int, int, float x, float y) { moveFrame2(x, y); };
    Frame2.MouseUp = [this](int, int, float x, float y) { moveFrame2(x, y); };
    Frame2.MouseMove = [this](int button, int, float x, float y) {
        if (button == 2) moveFrame2(x, y);
    };
    tmrStart.Timer = [this] { tmrStart_Timer(); };
    tmrIniView.Timer = [this] { tmrIniView_Timer(); };

    mnuOpen.Click = [this] { Commande12_Click(); };
    mnuSet_Data.Click = [this] { Commande12_Click(); };
    mnuquitterLumav.Click = [this] { QuitProgram(); };
    mnuRun.Click = [this] { Commande14_Click(); };
    mnuOpenFolder.Click = [this] { Command6_Click(); };
    mnuConfig.Click = [this] { ShowIniFile(); };

    Load = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    // Closing the main window always ends the program, through End.
    QueryUnload = [this](int&, int) { CmdFinLumav_Click(); };
    SetUpMainWindowCommands();
}

// ---- start-up ----

// The program's start shows the window (its first activation follows); the load itself does not, so
// that a reference to the window's controls does not start the program.
void FrmDessinForm::Form_Load() {
    NewLineStr = "\r\n";
    NbspStr = "\xC2\xA0";
    NoPlot3d = false;
    Commande12.SetTabIndex(0);
    Commande7.SetVisible(false);
    cmdvisu.SetVisible(false);
    ReleaseSpanText = kReleaseSpan;
}

void FrmDessinForm::Form_Activate() {
    RunMode = RunModes::Interactive;
    VersionText = ReleaseNumber();
    ReadCommandLine();
    const char* const fail = "GestionErrordessin";
    ReportedStep(fail, [] { InitProgram("init"); });
    if (HasCmdLineArg == 1) RunMode = RunModes::Automatic;
    ReportedStep(fail, [this] { PrinterOffOption = Coche1.Value(); });
    if (AutoStartDone != 0 || (DirectRunFlag != 1.0 && RunMode != RunModes::Automatic)) return;
    // An activation inside another form's handler (a data form hiding itself in the middle of its
    // validation) leaves the start to the event loop, once that chain has returned.
    if (forms::HandlerScope::Depth() > 1)
        tmrStart.SetEnabled(true);
    else
        StartIfDue();
}

void FrmDessinForm::tmrStart_Timer() {
    if (forms::HandlerScope::Depth() > 1) return;  // fired inside a handler's own wait: later
    // A direct run waits while its data forms are still validating themselves one after the other.
    const bool chainGoesOn = FormShown("frmConfig") || FormShown("FrmEllipse") || FormShown("FrmPulses") ||
                             FormShown("FrmManoeuvres");
    if (RunMode != RunModes::Automatic && AutoStartDone == 0 && DirectRunFlag == 1.0 && !RecordReadyToRun() &&
        chainGoesOn)
        return;
    tmrStart.SetEnabled(false);
    StartIfDue();
}

// An interactive start waits while the record form is still open: a later activation takes it.
void FrmDessinForm::StartIfDue() {
    if (AutoStartDone != 0) return;
    if (RunMode != RunModes::Automatic && !RecordReadyToRun()) return;
    AutomaticStart();
}

// Ready when the data chain has ended: the record form has validated itself, enabled Run and closed.
bool FrmDessinForm::RecordReadyToRun() const {
    return !FormShown("FrmManoeuvres") && Commande12.Visible() && Commande14.Enabled() &&
           (RunMode != RunModes::Automatic || DirectRunFlag == 1.0);
}

void FrmDessinForm::AutomaticStart() {
    AutoStartDone = 1.0;
    const char* const fail = "GestionErrordessin";
    if (RunMode == RunModes::Automatic) ReportedStep(fail, [this] { Commande12_Click(); });
    if (RecordReadyToRun()) {
        bool lagrange = false;
        ReportedStep(fail, [&] { lagrange = FrmPulses().Check14.Value() == forms::vbChecked; });
        if (lagrange)
            ReportedStep(fail, [this] { RunAdvancedForLagrange(); });
        else
            ReportedStep(fail, [this] { Commande14_Click(); });
        // An unattended run ends with its run; the engine may have ended the program already.
        if (RunMode == RunModes::Automatic) {
            const int code = UnattendedExitCode(LastRunFailed ? kExitRunFailed : kExitRunDone);
            EndUnattendedRun(code,
                             code == kExitRunFailed ? "the run of record " + CmdLineRecordArg + " reported a failure" : "");
            return;
        }
        if (DirectRunFlag == 1.0) {
            // The direct run is over: the data forms opened from now on wait for the user again.
            DirectRunFlag = 0;
            return;
        }
    }
    if (RunMode == RunModes::Automatic) {
        std::string why = "record " + CmdLineRecordArg + " could not be opened for an unattended run";
        const std::string problem = RecordArgumentProblem(CmdLineRecordArg);
        if (!problem.empty()) why = problem;
        else if (!FrmListeMa().AutomaticRunRefusal.empty()) why = FrmListeMa().AutomaticRunRefusal;
        EndUnattendedRun(kExitBadRecord, why);
        return;
    }
    // Nothing to run without a validated record: the window stays with the user.
}

void FrmDessinForm::EndUnattendedRun(int exitCode, const std::string& why) {
    if (!why.empty()) {
        std::cerr << "LumavOrbital: " << why << std::endl;
        LogWarning("_Unattended run ended: " + why);
    }
    // What the run leaves, said truly: its messages above and its exit code, no result files.
    if (exitCode != kExitBadRecord)
        std::cerr << "LumavOrbital: record " << CmdLineRecordArg << " ran unattended (exit code " << exitCode
                  << "); an unattended run writes no result files, only the messages above" << std::endl;
    QuietStep([this] { Hide(); });
    EndProgram(exitCode);
}

// The Earth-Moon Lagrange case is run by the adjustment of Run Advanced and its Continue button.
void FrmDessinForm::RunAdvancedForLagrange() {
    Option6.SetValue(true);
    Commande15.SetValue(true);
    Commande16.SetValue(true);
}

// ---- dashboard ----

void FrmDessinForm::HideOptionFrames() {
    Cadre3.SetVisible(false);
    Cadre4.SetVisible(false);
}

void FrmDessinForm::Commande12_Click() {
    // A click that reached Open Data while a job runs: the case it would read and the result files
    // it would open are the running job's.
    if (JobRunning()) return;
    Commande12.SetCaption("Open Data");
    RunSummaryText.clear();
    // Each case opened may be run directly from the browser, as the first one was; the information
    // frame told the case run last.
    if (RunMode != RunModes::Automatic) AutoStartDone = 0;
    Frame2.SetVisible(false);
    Text17.SetText("");
    // A case opened from the database is no picked transfer: its run's window is not titled with one.
    TransferSummary.clear();
    HideOptionFrames();
    Commande4.SetEnabled(false);
    Commande10.SetEnabled(false);
    Commande9.SetVisible(false);
    OpenRunFiles();
    Command6.SetVisible(true);
    const char* const fail = "Set Data fail";
    ReportedStep(fail, [this] { SetHeight(kShortHeight); });
    ReportedStep(fail, [] { FrmListeMa().Show(); });
    ReportedStep(fail, [] { forms::DoEvents(); });
    ReportedStep(fail, [] {
        FrmControlForm& panel = FrmControl();
        panel.Show();
        panel.Frame2.ZOrder(0);
        panel.Frame2.SetVisible(true);
    });
    ReportedStep(fail, [] { FrmListeMa().ZOrder(0); });
}

FrmDessinForm::WindowJob::WindowJob(FrmDessinForm& window)
    : window_(window),
      porkchopsOffered_(window.Command2.Enabled()),
      porkchopPictureOffered_(window.Picture2.Enabled()),
      porkchopsMenuOffered_(window.mnuSun_Porkchops.Enabled()),
      constellationsOffered_(window.Commande4.Enabled()),
      textExportOffered_(window.mnucreeFichClair.Enabled()),
      dateOffered_(window.Texte6.Enabled()),
      julianDayOffered_(window.Texte7.Enabled()),
      todayOffered_(window.Coche5.Enabled()) {
    window.EnableRun(false);
    window.Commande15.SetEnabled(false);
    window.Commande12.SetEnabled(false);
    window.mnuOpen.SetEnabled(false);
    window.mnuSet_Data.SetEnabled(false);
    // The case in memory and its database are the job's. A browser never opened is not loaded for
    // it: its load would set the case's scenario code.
    if (FrmListeMaForm* browser = forms::LoadedFormInstance<FrmListeMaForm>()) browser->HoldCaseCommands(true);
    window.Command2.SetEnabled(false);
    window.Picture2.SetEnabled(false);
    window.mnuSun_Porkchops.SetEnabled(false);
    window.Commande4.SetEnabled(false);
    window.mnucreeFichClair.SetEnabled(false);
    window.Texte6.SetEnabled(false);
    window.Texte7.SetEnabled(false);
    window.Coche5.SetEnabled(false);
}

FrmDessinForm::WindowJob::~WindowJob() {
    window_.mnuOpen.SetEnabled(true);
    if (FrmListeMaForm* browser = forms::LoadedFormInstance<FrmListeMaForm>()) browser->HoldCaseCommands(false);
    window_.Texte6.SetEnabled(dateOffered_);
    window_.Texte7.SetEnabled(julianDayOffered_);
    window_.Coche5.SetEnabled(todayOffered_);
    window_.Command2.SetEnabled(porkchopsOffered_);
    window_.Picture2.SetEnabled(porkchopPictureOffered_);
    window_.mnuSun_Porkchops.SetEnabled(porkchopsMenuOffered_);
    window_.Commande4.SetEnabled(constellationsOffered_);
    window_.mnucreeFichClair.SetEnabled(textExportOffered_);
}

FrmDessinForm::SideJob::KeptOffers::KeptOffers(FrmDessinForm& w)
    : offers_{&w.Commande14, &w.mnuRun, &w.Commande15, &w.Commande12, &w.mnuOpen,
              &w.mnuSet_Data, &w.Commande13, &w.Commande10} {
    for (std::size_t i = 0; i < offers_.size(); ++i) enabled_[i] = offers_[i]->Enabled();
    // The N-body launcher, and the Sun System launch that its menu entry shows, are left shown by
    // these jobs.
    w.Commande13.SetEnabled(false);
    w.Commande10.SetEnabled(false);
}

FrmDessinForm::SideJob::KeptOffers::~KeptOffers() {
    for (std::size_t i = 0; i < offers_.size(); ++i) QuietStep([&] { offers_[i]->SetEnabled(enabled_[i]); });
}

FrmDessinForm::SideJob::SideJob(FrmDessinForm& window) : offers_(window), job_(window) {}

void FrmDessinForm::Commande14_Click() {
    // A click queued before Run went off: a run inside another job would take over its files.
    if (JobRunning()) return;
    const WindowJob job(*this);
    RunSteps();
}

void FrmDessinForm::RunSteps() {
    const char* const fail = " FrmDessin Cmd14 fail";
    LastRunFailed = false;
    const auto report = [&](const std::exception& e) {
        LastRunFailed = true;
        ReportWithErrorNumber(fail)(e);
    };
    ReportedStep(report, [this] {
        Commande15.SetVisible(false);
        Command2.SetVisible(false);
        Commande14.SetCaption("Run");
    });
    std::string caseText;
    ReportedStep(report, [&] {
        Frame2.SetVisible(true);
        FrmManoeuvresForm& record = FrmManoeuvres();
        caseText = rt::Trim(record.Texte1.Text()) + ". Record n°:" + rt::Trim(record.Etiquette1.Caption());
        Text17.SetText(caseText);
    });
    ReportedStep(report, [&] {
        LogWarning(caseText);
        UserWarning("_ Case: " + caseText);
    });
    ReportedStep(report, [this] {
        SetHeight(kShortHeight);
        txtRES.SetToolTipText("Summary Results (see file" + XlsDocDirectory +
                              "/Res_TMP.xls, or its per-user copy when the results folder is write-protected)");
    });
    ReportedStep(report, [this] {
        Commande4.SetVisible(false);
        mnuSet_Data.SetEnabled(false);
        mnuConstellationsSub.SetEnabled(false);
        mnuSun_System.SetEnabled(false);
        Commande8.SetVisible(true);
        Commande10.SetVisible(false);
        Commande9.SetVisible(false);
        Commande12.SetEnabled(false);
        Commande13.SetVisible(false);
        WithdrawPendingPause();
        Commande7.SetVisible(true);
    });
    ReportedStep(report, [this] {
        cmdvisu.SetVisible(true);
        // The run shows its results, whichever panel the last run left open.
        if (cmdvisu.Tag().empty()) cmdvisu_Click();
        txtRES.ZOrder(0);
        Commande3.SetVisible(true);
        Command6.SetVisible(true);
    });
    ReportedStep(report, [this] {
        EnableRun(false);
        Command9.SetVisible(true);
        Command9.SetEnabled(true);
    });
    ReportedStep(report, [this] {
        if (Coche1.Value() == forms::vbChecked) Coche1.SetVisible(false);
        FrmControl().Check11.SetVisible(false);
    });
    ReportedStep(report, [this] {
        NotHighPSetting = DDA.NotHighP;
        OpenDrawingMaster(1);
    });
    // The run's pictures are set up from its own view radii, not drawn over the last run's.
    WindowInitialised = {};
    ReportedStep(report, [] {
        double top = 3000, left = 3000, height = 13500, width = 12500;
        if (PorkchopDrawMode == 1.0) {
            top = 600;
            left = 8.75 * forms::Screen.Width() / forms::Screen.TwipsPerPixelX();
            height = 19000;
            width = 18500;
        }
        CheckDraw(Draw().PositionWindowBri005(top, left, height, width), "PositionWindowBri005");
    });
    ReportedStep(report, [this] {
        for (forms::TextBox* box : {&Text5, &Text8, &Texte5, &Text1, &Text2, &Text3, &Text4}) box->SetVisible(true);
    });
    // Run Advanced borrows the set-up and runs the searches itself.
    if (!Commande14.Tag().empty()) return;

    ReportedStep(report, [] {
        FrmPulses().Check14.SetValue(forms::vbUnchecked);
        FrmControl().Check5.SetValue(forms::vbChecked);
        AdvancedGoalState = 0;
        EccSampleCount = 0;
    });
    ReportedStep(report, [] { RunComputation(); });
    ReportedStep(report, [this] { ShowAfterRunButtons(); });
    // The run files close whatever became of the run, each on its own, then the viewer gets its file.
    CloseResultFiles("FrmDessin Cmd14");
    ReportedStep(report, [] { ShowPlotIn3DD(); });
    ReportedStep(report, [] { rt::CloseAll(); });
    ReportedStep(report, [] {
        const double now = rt::Now();
        UserWarning("_==>Local PC time " + rt::FormatDate(now, "dddd,_d_mmmm,_yyyy") + rt::FormatDate(now, "_ttttt"));
    });
}

// Both clicks set code 1 for the run. The first asks a pause; the second ends a pause that waits for
// the button. A second click when no pause waits any more (the run went on after the pause prompt,
// or Stop ended the wait) only returns the button to its pause state: it must neither ask a new
// pause nor overwrite a Stop.
void FrmDessinForm::Commande7_Click() {
    if (Commande7.Tag().empty()) {
        Commande7.SetCaption("CONTINUE");
        Commande7.SetTag("pausée");
        Arretrunge = StopCode::Pause;
        return;
    }
    Commande7.SetCaption("Pause Runge");
    Commande7.SetTag("");
    SetMousePointer(0);
    const std::string sunSystem = Commande10.Caption();
    const std::string run = Commande14.Caption();
    if (sunSystem == "Sun System" || sunSystem == "Système solaire Run" || run == "Go Lumav" || run == "Run") {
        if (PauseButtonWaits > 0) Arretrunge = StopCode::Pause;
        else if (Arretrunge == StopCode::Pause) Arretrunge = StopCode::Run;  // a pause asked and not yet taken is withdrawn
    } else {
        MercuryContinue(SunGM);
    }
}

void FrmDessinForm::Command9_Click() {
    Arretrunge = StopCode::StopAfterArc;
    StopCommanded = 1;
    DPU.EndTimeLimit = TTEMPS;
    DPU.CriterionName = "TIME_END";
    UserWarning(NbspSpaces("_User commands a STOP"));
}

void FrmDessinForm::CmdFinLumav_Click() {
    CmdFinLumav.SetCaption("End");
    QuitProgram();
}

// The orderly end: the final result row, the files, the log; nothing here may keep the program alive.
void FrmDessinForm::QuitProgram() {
    QuietStep([this] { SetMousePointer(12); });
    QuietStep([] {
        double time = TTEMPS, code = 300;
        std::string label = "DEL.Planetefoyer";
        Results(OrbitElements, time, code, label);
    });
    EndProgram();
}

void FrmDessinForm::Commande13_Click() {
    if (JobRunning()) return;
    const WindowJob job(*this);
    Commande13.SetCaption("Lancement LumavMercury Run");
    SetHeight(kShortHeight);
    Commande4.SetVisible(false);
    Commande12.SetVisible(false);
    Commande13.SetVisible(false);
    Commande9.SetVisible(false);
    WithdrawPendingPause();
    Commande7.SetVisible(true);
    cmdvisu.SetVisible(true);
    Commande10.SetVisible(false);
    if (Coche1.Value() == forms::vbChecked) Coche1.SetVisible(false);
    FrmControl().Show();
    MercuryRun();
    // The run ends on Stop: its files are closed as after Run.
    CloseResultFiles("FrmDessin Cmd13");
    ShowAfterRunButtons();
}

// The menu entry runs what the button runs: it must never outlast the button, or a run could start
// on the case a run has already used (its end criterion spent) or inside Run Advanced.
void FrmDessinForm::EnableRun(bool enabled) {
    Commande14.SetEnabled(enabled);
    mnuRun.SetEnabled(enabled);
}

void FrmDessinForm::ShowStop(bool running) {
    Command9.SetVisible(running);
    if (running) Command9.SetEnabled(true);
}

// Nothing runs any more: Pause and Stop go, the after-run buttons come.
void FrmDessinForm::ShowAfterRunButtons() {
    Commande9.SetVisible(true);
    Commande7.SetVisible(false);
    Command9.SetVisible(false);
    Commande8.SetVisible(true);
}

void FrmDessinForm::Texte1_Change() { Texte1.SetVisible(true); }
void FrmDessinForm::Texte2_Change() { Texte2.SetVisible(true); }

// The status line shows the program's release span again when the focus leaves it: each year
// spelt out digit by digit, as the design text writes them.
void FrmDessinForm::Text4_Validate() { Text4.SetText(ReleaseBanner(ReleaseSpanText)); }

// ---- result and log panels ----

void FrmDessinForm::cmdvisu_Click() {
    QuietStep([this] {
        if (!cmdvisu.Tag().empty()) {
            cmdvisu.SetCaption("Visual. Results");
            cmdvisu.SetTag("");
            txtRES.SetVisible(false);
            SetHeight(kShortHeight);
        } else {
            cmdvisu.SetCaption("Close Results");
            cmdvisu.SetTag("visu");
            txtRES.SetVisible(true);
            SetHeight(kResultsHeight);
        }
    });
}

void FrmDessinForm::Commande3_Click() {
    QuietStep([this] {
        if (!Commande3.Tag().empty()) {
            Commande3.SetCaption("Visual. Log");
            Commande3.SetTag("");
            TxtVer.SetVisible(false);
            Warning.SetVisible(false);
            Warning2.SetVisible(false);
            SetHeight(kShortHeight);
        } else {
            Commande3.SetCaption("Close Log");
            Commande3.SetTag("visu");
            HalfStepCheckFlag = 1.0;
            if (TxtVer.Text().empty()) TxtVer.SetText("Vérifications de convergence Runge-Kutta, méthode du demi-pas");
            Warning.SetVisible(true);
            Warning2.SetVisible(true);
            SetHeight(kLogHeight);
        }
    });
}

// The results folder opens with the desktop's handler: the path goes as one argument, no shell.
void FrmDessinForm::Command6_Click() {
    std::string message, resolved;
    VirtualStorePath(message, "XLS", resolved);
    std::string line = "_ Folder to open: " + XlsDocDirectory;
    if (resolved != XlsDocDirectory) line += " But since Windows 8... and its VirtualStore it is now: " + resolved;
    UserWarning(line);
    if (FolderOpener) FolderOpener(resolved);
}

// A new entry switches the box's colours, so that it shows at a glance.
void FrmDessinForm::NewLogEntry(forms::TextBox& box, double& changeCount) {
    Commande3.SetVisible(true);
    box.SetVisible(true);
    changeCount += 1;
    const bool even = static_cast<long long>(rt::Round(changeCount)) % 2 == 0;
    box.SetForeColor(even ? forms::RGB(128, 0, 128) : forms::RGB(255, 0, 0));
    box.SetBackColor(even ? forms::RGB(192, 255, 255) : forms::RGB(255, 192, 128));
}

// Alternate calls remember a point and move the frame by the displacement since it, keeping the
// frame in the right part of the window.
void FrmDessinForm::moveFrame2(double x, double y) {
    if (InfoDragState != 0) {
        InfoDragX = static_cast<float>(x);
        InfoDragY = static_cast<float>(y);
        InfoDragState = 0;
        return;
    }
    double left = Frame2.Left() + (x - InfoDragX);
    if (x == 0 || left < 10000) left = 10000;
    double top = Frame2.Top() + (y - InfoDragY);
    if (y == 0 || top < 0) top = 300;
    Frame2.Move(left, top, Frame2.Width(), Frame2.Height());
    InfoDragState = 1.0;
}

void FrmDessinForm::Command3_Click() {
    for (int n = 0; n <= 9; ++n) WindowViewSettings(n).Initialised = 0;
}

// The focus's gravitational parameter of the case serves the line of apsides.
void FrmDessinForm::Commande8_Click() {
    Commande8.SetCaption("Apsides line");
    QuietStep([] {
        double mu = DEL.FocusMu;
        PlotApsidesLine(OrbitElements, mu);
    });
}

void FrmDessinForm::Commande5_Click() {
    QuietStep([this] {
        Commande5.SetCaption("Retour tirs DPU.MANUEL");
        frmManuel().Show();
    });
}

// ---- settings file ----

// The box shows the file for a few seconds and then hides, unless it was edited: an edited text stays
// until it is saved (double click) or the box is double-clicked away. A file that cannot be read is
// reported instead of shown.
void FrmDessinForm::ShowIniFile() {
    std::string text;
    try {
        text = ReadIniFile();
    } catch (const std::exception& e) {
        UserWarning("The settings file " + rt::CurDir() + "/Lumav.ini cannot be read: " + e.what());
        return;
    }
    if (iniViewStage_ == 0) {
        iniBoxWidth_ = TextRes2.Width();
        iniFontSize_ = TextRes2.Font().Size;
    }
    TextRes2.SetText("");
    TextRes2.SetWidth(8000);
    forms::FontSpec f = TextRes2.Font();
    f.Size = 10;
    TextRes2.SetFont(f);
    TextRes2.SetVisible(true);
    TextRes2.ZOrder(0);
    TextRes2.SetText(text);
    iniTextShown_ = TextRes2.Text();
    iniViewStage_ = 1;
    tmrIniView.SetEnabled(false);
    tmrIniView.SetInterval(IniViewFirstMs);
    tmrIniView.SetEnabled(true);
}

void FrmDessinForm::tmrIniView_Timer() {
    forms::FontSpec f = TextRes2.Font();
    f.Size = iniFontSize_;
    TextRes2.SetFont(f);
    if (iniViewStage_ == 1) {
        iniViewStage_ = 2;
        tmrIniView.SetEnabled(false);
        tmrIniView.SetInterval(IniViewSecondMs);
        tmrIniView.SetEnabled(true);
        return;
    }
    tmrIniView.SetEnabled(false);
    iniViewStage_ = 0;
    if (TextRes2.Text() != iniTextShown_) return;  // being edited: it stays for the save
    TextRes2.SetVisible(false);
    TextRes2.SetWidth(iniBoxWidth_);
}

void FrmDessinForm::TextRes2_DblClick() {
    if (MsgBox("Do you want to save the record ?", vbYesNoCancel + vbQuestion + vbDefaultButton3, "Record") != vbYes)
        return;
    try {
        WriteIniFile(TextRes2.Text());
    } catch (const std::exception& e) {
        UserWarning("The settings file " + rt::CurDir() + "/Lumav.ini cannot be written: " + e.what());
        return;
    }
    iniTextShown_ = TextRes2.Text();
    // Saved after the view's time: the edit is done, the box goes.
    if (iniViewStage_ == 0) {
        TextRes2.SetVisible(false);
        if (iniBoxWidth_ > 0) TextRes2.SetWidth(iniBoxWidth_);
    }
    InitProgram("init");
}
