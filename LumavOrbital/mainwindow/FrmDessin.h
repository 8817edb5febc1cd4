#pragma once
// The main window: the run dashboard (Open Data, Run, Pause, Stop, End), the start-up at each
// activation with the automatic start of a record, and the result, log and settings-file panels.
#include <array>
#include <functional>
#include <string>

// The main window: the controls its alert, status and run routines write.
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "platform/forms/Form.h"

class FrmDessinForm : public forms::Form, public MainWindowCommandControls {
public:
    FrmDessinForm();
    // Stop, shown and usable while a run that goes on until the user ends it is under way.
    void ShowStop(bool running);
    // Run and the menu entry Run > Run, enabled and disabled together.
    void EnableRun(bool enabled);

    // Dashboard: the column of run buttons at the top left.
    forms::CommandButton Commande12{this, "Commande12"};  // "Open Data"
    forms::CommandButton CmdFinLumav{this, "CmdFinLumav"};  // "End"
    forms::CommandButton Command9{this, "Command9"};      // "Stop"
    forms::CommandButton Commande13{this, "Commande13"};  // "Lancement LumavMercury"
    forms::Frame Frame1{this, "Frame1"};          // hidden container of the test commands
    forms::TextBox Warning{this, "Warning"};      // main log box, newest entry first
    forms::TextBox Warning2{this, "Warning2"};    // second log box (log-only entries)
    forms::CommandButton Commande7{this, "Commande7"};  // Pause / CONTINUE
    forms::TextBox Texte1{this, "Texte1"};        // client end of the spreadsheet link
    forms::Label Et1{this, "Et1"};                // shown once a range has been received
    forms::TextBox Texte5{this, "Texte5"};        // status texts of the running routines
    forms::TextBox Text1{this, "Text1"};
    forms::TextBox Text2{this, "Text2"};
    forms::TextBox Text3{this, "Text3"};
    forms::TextBox Text4{this, "Text4"};          // status line
    forms::TextBox Text8{this, "Text8"};          // epoch of the run
    forms::CommandButton Commande6{this, "Commande6"};    // "*RESET*"
    forms::CommandButton Command1{this, "Command1"};      // "Some Tests"
    forms::CommandButton Commande14{this, "Commande14"};  // "Run"
    forms::CommandButton Commande15{this, "Commande15"};  // "Run Advanced"
    forms::CommandButton Commande10{this, "Commande10"};  // "Sun System"
    forms::CommandButton Commande4{this, "Commande4"};    // "Constellations"
    forms::CommandButton Command2{this, "Command2"};      // "Porkchops"
    forms::Frame Cadre3{this, "Cadre3"};                  // "Sun System" options
    forms::Frame Cadre4{this, "Cadre4"};                  // "Constellations" options
    forms::CommandButton Commande3{this, "Commande3"};    // "Visual. Log"
    forms::CheckBox Coche1{this, "Coche1"};               // "Printer Off rapide"
    forms::TextBox Text5{this, "Text5"};
    forms::TextBox TxtVer{this, "TxtVer"};                // step trace of the second run
    forms::Frame Cadre2{this, "Cadre2"};                  // hidden switches of the second run
    forms::OptionButton Option2{this, "Option2"};      // "Poussee ON"
    forms::OptionButton Option3{this, "Option3"};      // "Poussee OFF"
    forms::CheckBox Coche4{this, "Coche4"};            // "poussée variable%soleil"

    // Result, log and settings-file panels, and the after-run buttons.
    forms::CommandButton cmdvisu{this, "cmdvisu"};        // "Visual. Results"
    forms::TextBox txtRES{this, "txtRES"};                // summary of results
    forms::CommandButton Command6{this, "Command6"};      // "Open folder result"
    forms::TextBox TextRes2{this, "TextRes2"};            // the settings file, viewed and edited
    forms::Frame Frame2{this, "Frame2"};                  // "LumavOrbitalInfo"
    forms::TextBox Text17{this, "Text17"};                // case title and record number
    forms::CommandButton Command3{this, "Command3"};      // "Reset Plots"
    forms::CommandButton Commande8{this, "Commande8"};    // "Apsides line"
    forms::CommandButton Commande9{this, "Commande9"};    // "Post Computation"
    forms::CommandButton Commande5{this, "Commande5"};    // "Comeback Manual"
    forms::TextBox Texte2{this, "Texte2"};
    // Drives the automatic start from the event loop when the activation that makes it due runs
    // inside another form's handler, and the timed view of the settings file.
    forms::TimerControl tmrStart{this, "tmrStart"};
    forms::TimerControl tmrIniView{this, "tmrIniView"};

    forms::Menu mnuOpen{this, "mnuOpen", &mnuFile};
    forms::Menu mnuquitterLumav{this, "mnuquitterLumav", &mnuFile};
    forms::Menu mnuConstellationsSub{this, "mnuConstellationsSub", &mnuOptions};
    forms::Menu mnuSun_System{this, "mnuSun_System", &mnuOptions};
    forms::Menu mnuOpenFolder{this, "mnuOpenFolder", &mnuOptions};
    forms::Menu mnuConfig{this, "mnuConfig", &mnuOptions};
    forms::Menu mnuSun_Porkchops{this, "mnuSun_Porkchops", &mnuOptions};

    // Run Advanced: the panel of the searches that re-run the whole computation (RunAdvanced.cpp).
    forms::Frame AdvancedTools{this, "AdvancedTools"};
    forms::CommandButton Command7{this, "Command7"};      // "Cancel Advanced"
    forms::CommandButton Commande16{this, "Commande16"};  // "Continue to Run Advanced "
    forms::OptionButton Option4{this, "Option4"};         // eccentricity control (never enabled)
    forms::OptionButton Option5{this, "Option5"};         // GEO beta angle
    forms::OptionButton Option6{this, "Option6"};         // Earth-Moon L2
    forms::OptionButton Option7{this, "Option7"};         // fly-by altitude
    forms::Label Label4{this, "Label4"};
    forms::TextBox Text10{this, "Text10"};                // thrust adjusted (eccentricity monitor)
    forms::Label Label5{this, "Label5"};
    forms::TextBox Text11{this, "Text11"};                // eccentricity trend
    forms::Label Label3{this, "Label3"};
    forms::TextBox Text12{this, "Text12"};                // eccentricity goal
    forms::Label Label6{this, "Label6"};
    forms::TextBox Text13{this, "Text13"};                // fly-by time range (days)
    forms::Label Label7{this, "Label7"};
    forms::TextBox Text15{this, "Text15"};                // fly-by altitude goal (m)
    forms::TextBox Text14{this, "Text14"};                // fly-by search progress
    forms::TextBox Text9{this, "Text9"};                  // GEO search log

    // Sun System panel (LaunchPanels.cpp).
    forms::ControlArray<forms::CheckBox> Coche2{this, "Coche2", 0, 12};  // the bodies
    forms::CheckBox Coche3{this, "Coche3"};               // "All"
    forms::CheckBox Check3{this, "Check3"};               // "Sun Press"
    forms::CheckBox Coche5{this, "Coche5"};               // "Today"
    forms::TextBox Texte6{this, "Texte6"};                // start date, d/m/y
    forms::TextBox Texte7{this, "Texte7"};                // its Julian day
    forms::ControlArray<forms::Label> Etiquette1{this, "Etiquette1", 0, 1};

    // Constellations panel.
    forms::CheckBox Check4{this, "Check4"};               // "Number's satellites"
    forms::ControlArray<forms::OptionButton> Option1{this, "Option1", 0, 12};  // presets
    forms::CommandButton Command4{this, "Command4"};      // "Pause" of the show
    forms::CommandButton Command5{this, "Command5"};      // "Slow"
    forms::PictureBox Picture2{this, "Picture2"};         // porkchop picture, a second Porkchops button

    // Handlers other windows and the automatic start press.
    void Commande12_Click();  // Open Data
    void Commande14_Click();  // Run
    void CmdFinLumav_Click(); // End
    void cmdvisu_Click();
    void Commande3_Click();
    void Command6_Click();
    void ShowIniFile();
    void moveFrame2(double x, double y);
    // Run Advanced and its panel.
    void Commande15_Click();
    void Commande16_Click();
    void Command7_Click();
    // The launches of the Sun System, constellation and porkchop work.
    void Commande10_Click();
    void Commande4_Click();
    void Command2_Click();
    void ConstellationLaunch(double preset);
    // The drawing library's master file for the run mode, and the precision setting passed on.
    void OpenDrawingMaster(double skip);

    // Taken once while the program runs, when the command line names a record or the data forms
    // validated themselves.
    void AutomaticStart();

    // The form's own values, kept across Unload.
    double AutoStartDone = 0;
    std::string ReleaseSpanText;
    float InfoDragX = 0, InfoDragY = 0;
    double InfoDragState = 0;
    double WarningChangeCount = 0, Warning2ChangeCount = 0;
    // True when the last Run reported a failed step (the exit code of an unattended run).
    bool LastRunFailed = false;
    // Set by Cancel Advanced: the search stops after the trial in progress.
    bool AdvancedCancelled = false;
    // The value the search applied last (the final run's), and whether the user ended the program
    // from the search.
    double advancedValue_ = 0;
    bool programEnded_ = false;
    // The two stages of the settings-file view, in milliseconds.
    int IniViewFirstMs = 3000, IniViewSecondMs = 4000;

    // A job of the window under way (a run, Run Advanced, the Sun System or the N-body run): the
    // program's marker that every offer of a job asks, with Run, Run Advanced and Open Data taken
    // away for its length, and Porkchops, the Constellations launch and Results in Text file with
    // them. At its end File > Open Data comes back, as after a run, and the others as they were; Run
    // and Run Advanced wait for a record validated again.
    class WindowJob {
    public:
        explicit WindowJob(FrmDessinForm& window);
        ~WindowJob();
        WindowJob(const WindowJob&) = delete;
        WindowJob& operator=(const WindowJob&) = delete;

    private:
        RunningJob marker_;
        FrmDessinForm& window_;
        // The porkchop planner and the constellation show start jobs of their own; they come back
        // as they were.
        bool porkchopsOffered_, porkchopPictureOffered_, porkchopsMenuOffered_, constellationsOffered_;
        // The text export rebuilds its table from the point file of the last run, which a run
        // rewrites, on the table a run writes.
        bool textExportOffered_;
        // The Sun System panel's date, its Julian day and Today give the start date a job reads at
        // every step: they wait for the job's end.
        bool dateOffered_, julianDayOffered_, todayOffered_;
    };

    // A job that reads the last run's results and writes the tables a run writes, letting the window
    // work as it goes (the text export, its wait on Pause included, and Post Computation): the
    // window's job marker, with the N-body and Sun System launches off too. It spends nothing of the
    // case in memory, so at its end Run, Run Advanced and Open Data come back as they were, not
    // waiting for a record validated again.
    class SideJob {
    public:
        explicit SideJob(FrmDessinForm& window);
        SideJob(const SideJob&) = delete;
        SideJob& operator=(const SideJob&) = delete;

    private:
        // Given back after the marker has ended.
        class KeptOffers {
        public:
            explicit KeptOffers(FrmDessinForm& window);
            ~KeptOffers();
            KeptOffers(const KeptOffers&) = delete;
            KeptOffers& operator=(const KeptOffers&) = delete;

        private:
            std::array<forms::Control*, 8> offers_;
            std::array<bool, 8> enabled_{};
        };
        KeptOffers offers_;
        WindowJob job_;
    };

private:

    // Run's steps: the window prepared for a run, then the run, unless Run Advanced borrows the
    // set-up (Commande14.Tag not empty).
    void RunSteps();
    void Form_Load();
    void Form_Activate();
    void Commande7_Click();
    void Texte1_Change();
    void Texte2_Change();
    void Text4_Validate();
    void Command9_Click();
    void Commande13_Click();
    void ShowAfterRunButtons();
    void QuitProgram();
    void TextRes2_DblClick();
    void NewLogEntry(forms::TextBox& box, double& changeCount);
    void Command3_Click();
    void Commande8_Click();
    void Commande5_Click();
    void HideOptionFrames();
    void tmrStart_Timer();
    void StartIfDue();
    void tmrIniView_Timer();
    bool RecordReadyToRun() const;
    void RunAdvancedForLagrange();
    void EndUnattendedRun(int exitCode, const std::string& why);

    // Run Advanced (RunAdvanced.cpp).
    void LayOutAdvancedTools();
    bool AdvancedTrial(const std::string& statusText, double value);
    void ReportUnmeasuredTrial(double value);
    void LagrangeSearch();
    void GeoBetaSearch();
    void FlybySearch();
    void ShowFlybyGoal();
    // Sun System, Constellations and Porkchops (LaunchPanels.cpp).
    void LayOutLaunchPanels();
    void Commande10_MouseMove();
    void ShowSunSystemPanels();
    void Texte6_Change();
    void Texte7_Change();
    void Coche3_Click();
    void Coche5_Click();
    void mnuConstellationsSub_Click();

    // The settings view: the box's design width and font size while it is enlarged, the text read
    // (an edited box is not hidden), and the stage of its timer.
    double iniBoxWidth_ = 0, iniFontSize_ = 0;
    std::string iniTextShown_;
    int iniViewStage_ = 0;
};

FrmDessinForm& FrmDessin();

// The status line's banner of a release span such as "1991-2023".
std::string ReleaseBanner(const std::string& span);

// Opens a folder with the desktop's handler; tests put a recorder in its place.
extern std::function<bool(const std::string&)> FolderOpener;
void ResetMainWindow();
