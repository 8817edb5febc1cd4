#pragma once
// The manoeuvre form: thrust arcs, end criteria and perturbations of a case (DPU and DN(13)), the
// third form of the data-entry chain. Built so far: the thrust-arc panel, the criteria panel, the
// help box, the sub-record bar, the perturbations frame (bodies, switches, epoch of time 0, trims),
// activation and Validation, which ends the data-entry chain.
#include <array>
#include <string>

#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/settings/RecordShowing.h"
#include "LumavOrbital/settings/SubRecordForm.h"
#include "LumavOrbital/settings/WritesAfterTheJob.h"
#include "platform/forms/Form.h"

class FrmPulsesForm : public forms::Form {
public:
    FrmPulsesForm();

    // ---- "Thrust arcs" ----
    forms::Frame Cadre4{this, "Cadre4"};
    forms::PictureBox Image2{this, "Image2"};      // "Thrust at Apsides" sketch; holds Label14 and the marks
    forms::Label Label1{this, "Label1"};            // "Number of orbits for arcs"
    forms::Label Etiquette14{this, "Etiquette14"};  // "    Simples"
    forms::TextBox Text1{this, "Text1"};
    forms::Label Label3{this, "Label3"};            // "Doubles"
    forms::TextBox Text3{this, "Text3"};
    forms::Label Etiquette15{this, "Etiquette15"};  // "Half thrust Arc "
    forms::TextBox Text6{this, "Text6"};
    forms::Label Label12{this, "Label12"};          // "Coef beta", hidden
    forms::TextBox Text5{this, "Text5"};            // copy of the half arc, hidden
    forms::Label Label14{this, "Label14"};          // which thruster set fires first
    forms::Label Label15{this, "Label15"};
    forms::Label Etiquette16{this, "Etiquette16"};  // "First thrust Arc Centered on"
    forms::OptionButton Option3{this, "Option3"};   // "ApoAstre"
    forms::OptionButton Option4{this, "Option4"};   // "PeriAstre"
    forms::OptionButton Option13{this, "Option13"}; // "SPP"
    forms::Label Etiquette4{this, "Etiquette4"};    // "n° Apside"
    forms::TextBox Text4{this, "Text4"};
    forms::CheckBox Check5{this, "Check5"};         // "No inertial"
    forms::CheckBox Coche4{this, "Coche4"};         // "Altern. thrust pulses"
    forms::TextBox Text7{this, "Text7"};            // "Shift Oppo.°", disabled
    forms::Frame Frame1{this, "Frame1"};            // the arc modes, borderless
    forms::OptionButton Coche5{this, "Coche5"};     // "degree True Ano."
    forms::OptionButton Check16{this, "Check16"};   // "time minutes wrt Apside"
    forms::OptionButton Coche6{this, "Coche6"};     // "minutes of time"
    forms::OptionButton Coche1{this, "Coche1"};     // "degrees Excentric Ano."
    forms::OptionButton Coche9{this, "Coche9"};     // "Malverin for Nord south"
    forms::CheckBox Check19{this, "Check19"};       // "Mass"
    forms::TextBox Text28{this, "Text28"};          // propellant consumption limit, kg
    forms::CheckBox Check13{this, "Check13"};       // "Arcs specified in file "
    forms::Label Label5{this, "Label5"};            // heading of the time log and the events file
    forms::TextBox Text17{this, "Text17"};          // time log, s
    forms::TextBox Text18{this, "Text18"};          // thrust events file name
    forms::CheckBox Check3{this, "Check3"};         // continuous spiral, never shown
    forms::CheckBox Coche8{this, "Coche8"};         // "Manuel"
    forms::CheckBox Coche7{this, "Coche7"};         // "Variable arc before last one."
    forms::Line Ligne4{this, "Ligne4"};             // apoapsis mark of the sketch
    forms::Line Ligne11{this, "Ligne11"};           // periapsis mark

    // ---- "Criteria for termination" ----
    forms::Frame Cadre1{this, "Cadre1"};
    forms::OptionButton Option1{this, "Option1"};
    forms::OptionButton Option10{this, "Option10"};
    forms::OptionButton Option9{this, "Option9"};
    forms::OptionButton Option8{this, "Option8"};
    forms::OptionButton Option2{this, "Option2"};
    forms::OptionButton Option7{this, "Option7"};
    forms::OptionButton Option5{this, "Option5"};
    forms::OptionButton Option6{this, "Option6"};
    forms::OptionButton Option11{this, "Option11"};
    forms::OptionButton Option12{this, "Option12"};
    forms::OptionButton Option14{this, "Option14"};
    forms::OptionButton Option15{this, "Option15"};
    forms::OptionButton Option16{this, "Option16"};
    forms::TextBox Texte1{this, "Texte1"};          // apoapsis altitude / semi-major axis goal, m
    forms::TextBox Texte10{this, "Texte10"};        // periapsis altitude, m
    forms::TextBox Texte2{this, "Texte2"};          // eccentricity
    forms::Label Etiquette13{this, "Etiquette13"};  // "zero for the minimum"
    forms::TextBox Texte5{this, "Texte5"};          // Ntotal
    forms::Label Label11{this, "Label11"};          // " Ntotal"
    forms::TextBox Texte6{this, "Texte6"};          // duration, s
    forms::TextBox Text19{this, "Text19"};          // thrust reduction factor
    forms::Label Label10{this, "Label10"};          // "ReduceThrust"
    forms::TextBox Text15{this, "Text15"};          // V infinity, m/s
    forms::TextBox Text22{this, "Text22"};          // actual speed, m/s
    forms::TextBox Text23{this, "Text23"};          // velocity increment at perigee, m/s
    forms::TextBox Text21{this, "Text21"};          // actual altitude, m
    forms::Label Label16{this, "Label16"};          // "Altitude"
    forms::Label Label17{this, "Label17"};          // "Isp, Mp"
    forms::TextBox Text26{this, "Text26"};          // Isp of the increment, s
    forms::TextBox Text27{this, "Text27"};          // propellant mass of the increment, kg
    forms::Label Label18{this, "Label18"};          // "Ejected mass"
    forms::TextBox Text29{this, "Text29"};          // mass ejected before the increment, kg
    forms::TextBox Texte3{this, "Texte3"};          // pulses before the criteria apply, hidden
    forms::TextBox Texte13{this, "Texte13"};        // correction factor, hidden
    forms::Frame Frame2{this, "Frame2"};            // "SPP Sun Perigee Pointing"
    forms::TextBox Text20{this, "Text20"};

    // ---- help box ----
    forms::TextBox Text11{this, "Text11"};
    forms::CheckBox Check9{this, "Check9"};

    // ---- sub-record bar, title, saving ----
    forms::TextBox Texte12{this, "Texte12"};        // "n°"
    forms::HScrollBar DéfilementH1{this, "DéfilementH1"};
    forms::Label Etiquette1{this, "Etiquette1"};
    forms::CheckBox Coche10{this, "Coche10"};       // "Replace"
    forms::TextBox Texte11{this, "Texte11"};        // title
    forms::TextBox Text9{this, "Text9"};            // time of the last save
    forms::CommandButton Commande1{this, "Commande1"};  // "Save"
    forms::CheckBox Coche11{this, "Coche11"};       // "Advanced..."
    forms::CommandButton Command1{this, "Command1"};    // "Validation"

    // ---- bodies, switches, epoch (laid out with their panels) ----
    forms::CheckBox Coche2{this, "Coche2"};         // perturbing body 1
    forms::CheckBox Coche3{this, "Coche3"};         // perturbing body 2
    forms::ControlArray<forms::ComboBox> ListeModifiable1{this, "ListeModifiable1", 0, 1};
    forms::TextBox Texte4{this, "Texte4"};
    forms::TextBox Texte7{this, "Texte7"};
    forms::TextBox Texte8{this, "Texte8"};
    forms::TextBox Texte9{this, "Texte9"};
    forms::TextBox Texte15{this, "Texte15"};
    forms::TextBox Texte16{this, "Texte16"};
    forms::TextBox Texte25{this, "Texte25"};
    forms::TextBox Texte14{this, "Texte14"};
    forms::TextBox Texte17{this, "Texte17"};
    forms::TextBox Texte18{this, "Texte18"};
    forms::TextBox Texte19{this, "Texte19"};
    forms::TextBox Texte20{this, "Texte20"};
    forms::TextBox Texte21{this, "Texte21"};
    forms::TextBox Texte26{this, "Texte26"};
    forms::CheckBox Check1{this, "Check1"};         // "Data Vorlane"
    forms::CheckBox Check2{this, "Check2"};         // "J two"
    forms::CheckBox Check4{this, "Check4"};         // "x10"
    forms::CheckBox Check6{this, "Check6"};         // "Eclipse"
    forms::CheckBox Check7{this, "Check7"};         // "Sun Pr."
    forms::CheckBox Check8{this, "Check8"};         // "Equatorial ellipticity "
    forms::CheckBox Check10{this, "Check10"};       // "inclin fixed"
    forms::CheckBox Check12{this, "Check12"};       // "Aero"
    forms::CheckBox Check14{this, "Check14"};       // "Lagrange"
    forms::CheckBox Check15{this, "Check15"};       // "L1 not L2"
    forms::CheckBox Check17{this, "Check17"};       // "F(R)"
    forms::CheckBox Check18{this, "Check18"};       // "PerFlyBy"
    forms::TextBox Text2{this, "Text2"};            // Julian day of time 0
    forms::TextBox Text13{this, "Text13"};          // Sun pressure area, m2
    forms::TextBox Text16{this, "Text16"};          // drag area and atmosphere model
    forms::TextBox Text24{this, "Text24"};          // solar-cell exponent
    forms::TextBox Text25{this, "Text25"};          // fly-by altitude, m
    forms::ControlArray<forms::TextBox> Text8{this, "Text8", 0, 2};  // day, month, year of time 0
    forms::Frame Cadre2{this, "Cadre2"};            // "Complex Perturbations "
    forms::Frame Cadre3{this, "Cadre3"};            // lunar impact calculator, hidden
    forms::Label Etiquette7{this, "Etiquette7"};    // "Time_0 (s)"
    forms::Label Etiquette6{this, "Etiquette6"};    // "Theta°"
    forms::Label Etiquette9{this, "Etiquette9"};    // "RAAN°"
    forms::Label Etiquette17{this, "Etiquette17"};  // "Arg Per.°"
    forms::Label Etiquette8{this, "Etiquette8"};    // "Inclin°"
    forms::Label Etiquette18{this, "Etiquette18"};  // "Ecc."
    forms::Label Etiquette25{this, "Etiquette25"};  // "Period day"
    forms::Label Label4{this, "Label4"};            // heading of the calendar boxes
    forms::Label Label2{this, "Label2"};            // "Longitude°"
    forms::TextBox Text14{this, "Text14"};          // east longitude over the rotating Earth, deg
    forms::CheckBox Check11{this, "Check11"};       // "Plus"
    forms::TextBox Texte22{this, "Texte22"};        // hidden multi-line box at the foot

    // ---- lunar impact calculator and the ephemerides export (FrmPulsesImpact.cpp) ----
    forms::CommandButton Command2{this, "Command2"};  // "ephemerid"
    forms::Label Etiquette20{this, "Etiquette20"};    // "Impact Lunaire"
    forms::PictureBox Image1{this, "Image1"};         // the sketch
    forms::Label Etiquette23{this, "Etiquette23"};    // "DeltaTemps Lune"
    forms::TextBox Texte24{this, "Texte24"};          // Moon time shift after the crossing, s
    forms::Label Etiquette24{this, "Etiquette24"};
    forms::TextBox Texte23{this, "Texte23"};          // crossing time and angle
    double Cadre3HomeLeft = 0, Cadre3HomeTop = 0;     // the calculator's place before it was brought into view
    bool EphemeridesRunning = false;                  // an export is writing (pending events run meanwhile)

    // ---- bodies (FrmPulsesBodies.cpp) ----
    // Appends Npl to list index unless it is the focus body (a non-empty PlanetefoyerName sets the focus).
    void ListeModifiableAll(double index, const std::string& Npl, const std::string& PlanetefoyerName);
    // First entry of list index with the code of its selected entry; 0 when none.
    double NumeroOrdreListIndexMinimum(double index);
    // Shows or hides display group iGroup: 0 labels, 1 body-1 boxes, 2 body-2 boxes.
    void GestionAffichageBox(double iGroup, bool LogicTrue);
    // East longitude (deg) of the start direction over the rotating Earth at day count VORLANE.
    void LongiEarth(double VORLANE, double& LongitudeTerreTournanteDeg);
    // Lagrange trim boxes shown while the Moon is a ticked body.
    void SpecialEML();
    // Fly-by trim box shown for a single body with typed elements in advanced mode.
    void GestionFlyByOptionTrim();
    // The run panel's view of body 1 or 2.
    RunPanel::PerturbingBodyBoxes BodyBoxesOf(int body);

    // Bodies and epoch state of this form instance (kept across Unload).
    std::string BodyListFocusName;
    bool BodyOrbitsTyped = false;
    double SavedDataVorlaneValue = 0;
    std::string DateConflictAnswer;     // "6" Yes, "7" No; asked once per case (cleared by a new case)
    double DateConflictRecord = -1;     // the orbit record number the answer was given for
    bool FillingFromRecord = false;     // the sub-record load is writing the boxes
    bool ValidationPointedAt = false;
    RecordShowing Showing;              // whether an activation shows the stored sub-record again
    std::string AppendedSummary;        // the lines the last Validation appended to RunSummaryText

    // The number boxes that show a plain field of DPU or DN(13): one table per group serves the load
    // (record to boxes) and the store (boxes to record), so that the two stay inverses.
    enum class RecordBoxes { ArcsAndCriteria, Body1, Body2, Extension };
    void ShowRecordBoxes(RecordBoxes group);
    void StoreRecordBoxes(RecordBoxes group);
    // The drag box: area, a blank and the atmosphere model.
    void ShowDragBox();
    void StoreDragBox();
    // The name stored for the body of list index: the first entry naming the same body, else the
    // displayed text (the Sun shares its code with the empty entry).
    std::string StoredBodyName(int index);
    // Shows the Manoeuvre record chosen by the scroll bar (or, in ReadSubRecordMode 1, the case's).
    void LoadPulsesSubRecord();
    // Copies every control into DPU, DN(13) and the run's thrust flag.
    void PulsesControlsToGlobals();
    // Runs fifteen criterion and centring handlers once, as the activation does.
    void AllOptionsOneTime();
    void Option11_ClickHidden();
    // Start and end times (s) of a time log: arcs counted and the first half arc in minutes.
    void readLog(const std::string& StringText17, double& nbarcSimple, double& firstHalfArcMinute);
    static double conv01FalseTrue(int value) { return value != 0 ? 1.0 : 0.0; }
    // Closes the help box and clears every highlight.
    void Text11_MouseMovex();
    // The events file named in Text18. userChoice: typed by the user, who may name a file anywhere
    // (it is copied into the data folder); otherwise (a name from a record) only the copy already in
    // the data folder is read.
    void ReadThrustEventsFile(bool userChoice);

    // Form-level state; it lives as long as the program.
    bool Activating = false;
    ShownSubRecord Edits;  // edits its Manoeuvre record lacks
    WritesAfterTheJob JobReadWrites;  // handler writes a running job would read, kept for its end
    double TimeLogArcCount = 0;
    double TimeLogHalfArc = 0;
    std::string EventsTextRead;  // the Text18 text last handed to the reader

private:
    void Form_Load();
    void FillBodyLists();
    double SelectBodyByName(const std::string& name);
    void SelectInList1(const std::string& name);
    void SunInList1(int switchValue);
    void ListClick(int index);
    void TickForList(int index);
    void Coche2_Click();
    void Coche3_Click();
    void Check1_Click();
    void Check4_Click();
    void Check6_Click();
    void Check7_Click();
    void Check8_Click();
    void Check12_Click();
    void Text2_Change();
    void Text8_Change();
    void Text14_DblClick();
    void ShowMoonFrame();
    void LayOutPerturbations();
    void LayOutImpactCalculator();
    void InstallImpactHandlers();
    void DrawImpactSketch();
    void LunarImpactClick();
    void Texte23_MouseMove();
    void Image1_MouseMove();
    void Command2_Click();
    void InstallPerturbationHandlers();
    void AppendRunSummary();
    void Form_Activate();
    void Command1_Click();
    void Commande1_Click();
    // The thrust arcs the run will fly with the boxes as they stand (Validation's count).
    double RunArcsTotal() const;
    void Texte12_LostFocus();
    void ExclusiveArcOption(double code);
    void RefillArcBoxes();
    void ShowThrusterSetLabels(bool simplesPositive);
    void CriterionHandler(int code);
    // The boxes "DV add at perigee" shows while it is chosen, and the steps "ActAlt >" shows while
    // it is on the form.
    std::array<forms::Control*, 6> PerigeeIncrementBoxes() {
        return {&Label18, &Text29, &Label17, &Text26, &Text27, &Text23};
    }
    std::array<forms::Control*, 6> ActualAltitudeSteps() {
        return {&Option14, &Text22, &Option15, &Text15, &Text21, &Label16};
    }
    // The boxes of the criteria as the activation leaves them before a record's criterion is chosen.
    void CriterionBoxesBeforeAChoice();
    void CentringHandler(int code);
    void ArcModeHandler(forms::OptionButton& option, int code);
    void Coche6_Click();
    void Check13_Click();
    void Text17_Change();
    void Text18_LostFocus();
    void OpenHelp(forms::Control& label, const std::string& text, const std::string& tip);
    void DrawApsidesSketch();
    void InstallHelpHandlers();
    void SpiralChanged();
    void ManualChanged();
    static double ValueOf(const forms::TextBox& box);
    // More thrust arcs than a run can use are refused at Validation, with a message.
    bool ArcsWithinRunLimit();
};

FrmPulsesForm& FrmPulses();

// The browser (FrmListeMa) and the selected-record form (FrmManoeuvres) are reached by name while
// loaded; these answer as for an absent browser otherwise.
bool BrowserIsDirectRun();
int BrowserAdjustValue();
bool AdvancedReRunInProgress();
